#pragma once
// Internal operations of the colour-space cache, for the library's start and stop.

namespace moxmediatypes::color {

// Removes every colour space from the cache; the default colour space stays installed.
// Takes the cache's mutex: callers that hold the start-count lock take it first.
void ClearColorSpaceCache();

} // namespace moxmediatypes::color
