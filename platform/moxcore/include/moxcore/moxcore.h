#pragma once
// The whole core layer.
#include "moxcore/LanguageCheck.h"

#include "moxcore/Console.h"
#include "moxcore/Diagnostics.h"
#include "moxcore/Export.h"
#include "moxcore/Geometry.h"
#include "moxcore/Guid.h"
#include "moxcore/Initializer.h"
#include "moxcore/Localizer.h"
#include "moxcore/Memory.h"
#include "moxcore/Numbers.h"
#include "moxcore/Serialization.h"
#include "moxcore/Strings.h"
#include "moxcore/Threading.h"
