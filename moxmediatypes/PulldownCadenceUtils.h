#pragma once
// Pulldown: film at 4/5 of a video rate (23.976 fps in 29.97 fps video) is carried in
// groups of 4 film frames in 5 video frames, one video position of each group staying
// empty. The cadence says which position that is (its phase) and whether the mapping
// flags the video frame that directly follows it.

#include "moxcore/LanguageCheck.h"

#include "moxmediatypes/Export.h"
#include "moxmediatypes/FrameRate.h"
#include "moxmediatypes/TickTime.h"

#include <cstdint>

namespace moxmediatypes {

// Phase p leaves video position (2 - p) modulo 5 of each group empty:
//   phase 0: film 0 1 2 3 at video 0 1 3 4 (2 empty)
//   phase 1: film 0 1 2 3 at video 0 2 3 4 (1 empty)
//   phase 2: film 0 1 2 3 at video 1 2 3 4 (0 empty)
//   phase 3: film 0 1 2 3 at video 0 1 2 3 (4 empty)
//   phase 4: film 0 1 2 3 at video 0 1 2 4 (3 empty)
// The flagged cadences (1 to 5) report the frame after the empty position; the others
// (6 to 10) never do.
enum PulldownCadence : std::int32_t {
    kPulldownCadence_Phase1 = 1,
    kPulldownCadence_Phase2 = 2,
    kPulldownCadence_Phase3 = 3,
    kPulldownCadence_Phase4 = 4,
    kPulldownCadence_Phase0 = 5,
    kPulldownCadence_Phase4Unflagged = 6,
    kPulldownCadence_Phase0Unflagged = 7,
    kPulldownCadence_Phase1Unflagged = 8,
    kPulldownCadence_Phase2Unflagged = 9,
    kPulldownCadence_Phase3Unflagged = 10,
};

// The time of the video frame at inVideoFrameRate that carries the film frame at
// inFilmTime; the film rate is 4/5 of the video rate, and the film frame number is
// truncated toward zero. outFollowsEmptyFrame is set to whether the video frame directly
// follows the empty position of its group (always false for the unflagged cadences and
// for video frames before frame 1). Film frames before zero fall into the groups below
// zero the same way (floor division by 4). A cadence outside 1 to 10 is reported and
// maps like kPulldownCadence_Phase0.
MOXMEDIATYPES_API TickTime MapPulldownFrameTo2997Frame(TickTime inFilmTime, FrameRate inVideoFrameRate,
                                                       PulldownCadence inCadence, bool& outFollowsEmptyFrame);

} // namespace moxmediatypes
