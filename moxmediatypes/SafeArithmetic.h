#pragma once
// The overflow-safe helpers of the core layer serve the library too: one set for all.
// Add new helpers to moxcore/SafeArithmetic.h (this name is an alias and cannot be reopened).
#include "moxcore/LanguageCheck.h"

#include "moxcore/SafeArithmetic.h"

namespace moxmediatypes {
namespace safe = ::moxcore::safe;
} // namespace moxmediatypes
