#include "moxmediatypes/PulldownCadenceUtils.h"

#include "moxmediatypes/SafeArithmetic.h"

#include "moxcore/Diagnostics.h"

#include <cstdint>

namespace moxmediatypes {

namespace {

// Video position (0 to 4 within a group of 5) of each film frame of a group of 4, by phase.
constexpr std::uint32_t kPhaseTable[5][4] = {
    {0, 1, 3, 4}, {0, 2, 3, 4}, {1, 2, 3, 4}, {0, 1, 2, 3}, {0, 1, 2, 4},
};

struct CadenceInfo {
    std::int32_t phase;
    bool flagged;
};

} // namespace

TickTime MapPulldownFrameTo2997Frame(TickTime inFilmTime, FrameRate inVideoFrameRate, PulldownCadence inCadence,
                                     bool& outFollowsEmptyFrame) {
    // The film rate: 4/5 of the video frames per second.
    double const filmFramesPerSecond = inVideoFrameRate.GetFramesPerSecond() * 4.0 / 5.0;
    FrameRate const filmRate = FrameRate(filmFramesPerSecond);
    std::int32_t const filmFrame = inFilmTime.ToFrame32(filmRate);

    CadenceInfo cadence{0, true};
    switch (inCadence) {
    case kPulldownCadence_Phase1:
        cadence = {1, true};
        break;
    case kPulldownCadence_Phase2:
        cadence = {2, true};
        break;
    case kPulldownCadence_Phase3:
        cadence = {3, true};
        break;
    case kPulldownCadence_Phase4:
        cadence = {4, true};
        break;
    case kPulldownCadence_Phase0:
        cadence = {0, true};
        break;
    case kPulldownCadence_Phase4Unflagged:
        cadence = {4, false};
        break;
    case kPulldownCadence_Phase0Unflagged:
        cadence = {0, false};
        break;
    case kPulldownCadence_Phase1Unflagged:
        cadence = {1, false};
        break;
    case kPulldownCadence_Phase2Unflagged:
        cadence = {2, false};
        break;
    case kPulldownCadence_Phase3Unflagged:
        cadence = {3, false};
        break;
    default:
        MOX_REPORT("moxmediatypes/src/PulldownCadenceUtils", "moxmediatypes::MapPulldownFrameTo2997Frame", "false", "");
        break;
    }

    outFollowsEmptyFrame = false;
    // Floor division keeps the position within the group at 0 to 3 for frames before zero;
    // the video frame is computed in 64 bits, so no film frame number can overflow it.
    std::int64_t const group = safe::FloorDiv(filmFrame, 4);
    std::int64_t const position = safe::FloorMod(filmFrame, 4);
    std::uint32_t const videoPosition = kPhaseTable[cadence.phase][position];
    std::int64_t const videoFrame = static_cast<std::int64_t>(videoPosition) + group * 5;
    if (cadence.flagged && videoFrame >= 1) {
        outFollowsEmptyFrame = (videoPosition + static_cast<std::uint32_t>(cadence.phase)) % 5 == 3;
    }
    return TickTime(videoFrame, inVideoFrameRate);
}

} // namespace moxmediatypes
