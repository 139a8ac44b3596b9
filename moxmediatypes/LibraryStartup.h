#pragma once
// Starting and stopping the library.
//
// Loading the library registers it with the host's start-up sequence under the name
// "moxmediatypes": the host's start-up then calls Initialize and adds the console commands
// "moxmediatypes.TimeToTimecode" and "moxmediatypes.TimecodeToTime"; its shutdown removes
// them and calls Terminate. A host may also call Initialize and Terminate itself: they
// keep a start count, so nested pairs are harmless, and they may be called from any thread.

#include "moxcore/LanguageCheck.h"

#include "moxmediatypes/Export.h"

#include <cstdint>

namespace moxmediatypes {

// Starts the library, or counts one more start. The start that finds the count at zero
// installs the default colour space "BT.709 RGB Full". If installing it throws, the
// exception reaches the caller and the count is unchanged.
MOXMEDIATYPES_API void Initialize();

// Counts one stop. The stop that brings the count to zero empties the colour-space cache
// (the default colour space stays installed). A stop without a matching start is reported
// and still counted.
MOXMEDIATYPES_API void Terminate();

namespace details {
// The start count (unmatched Initialize calls), for tests and diagnostics.
MOXMEDIATYPES_API std::int32_t GetInitializationCount();
} // namespace details

} // namespace moxmediatypes
