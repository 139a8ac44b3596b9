#pragma once
// Symbol visibility of the core layer: everything is hidden unless marked.
#include "moxcore/LanguageCheck.h"

#define MOXCORE_API __attribute__((visibility("default")))
