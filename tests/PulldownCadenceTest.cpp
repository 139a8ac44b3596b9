#include "AssertCapture.h"
#include "moxmediatypes/PulldownCadenceUtils.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <vector>

using namespace moxmediatypes;

namespace {

constexpr std::int64_t kFilmTicks = 10594584000; // 23.976 fps
constexpr std::int64_t kVideoTicks = 8475667200; // 29.97 fps
FrameRate const k2997 = FrameRate::FromTicksPerFrame(kVideoTicks);

struct Mapped {
    std::int64_t videoFrame;
    bool flag;
};

// Maps a film frame (at 23.976 fps) into 29.97 fps video; the result must lie on a
// video frame boundary.
Mapped Map(std::int64_t inFilmFrame, std::int32_t inCadence, std::int64_t inOffsetTicks = 0) {
    bool flag = true; // the function must set it
    TickTime const t = MapPulldownFrameTo2997Frame(TickTime(inFilmFrame * kFilmTicks + inOffsetTicks), k2997,
                                                   static_cast<PulldownCadence>(inCadence), flag);
    EXPECT_EQ(t.GetTicks() % kVideoTicks, 0) << inFilmFrame;
    return {t.GetTicks() / kVideoTicks, flag};
}

struct CadenceCase {
    std::int32_t cadence;
    std::vector<std::int64_t> videoFrames; // of film frames 0 to 8
    std::set<std::int64_t> flaggedFilmFrames;
};

std::vector<CadenceCase> const kFlaggedCadences = {
    {5, {0, 1, 3, 4, 5, 6, 8, 9, 10}, {2, 6}},    {1, {0, 2, 3, 4, 5, 7, 8, 9, 10}, {1, 5}},
    {2, {1, 2, 3, 4, 6, 7, 8, 9, 11}, {0, 4, 8}}, {3, {0, 1, 2, 3, 5, 6, 7, 8, 10}, {4, 8}},
    {4, {0, 1, 2, 4, 5, 6, 7, 9, 10}, {3, 7}},
};

} // namespace

TEST(PulldownCadence, FlaggedCadencesMapFilmFramesAndFlagTheFrameAfterTheGap) {
    moxtest::AssertCapture capture;
    for (CadenceCase const& c : kFlaggedCadences) {
        for (std::int64_t film = 0; film <= 8; ++film) {
            Mapped const m = Map(film, c.cadence);
            EXPECT_EQ(m.videoFrame, c.videoFrames[static_cast<std::size_t>(film)]) << c.cadence << " " << film;
            EXPECT_EQ(m.flag, c.flaggedFilmFrames.count(film) == 1) << c.cadence << " " << film;
        }
    }
    EXPECT_EQ(capture.Count(), 0u);
}

TEST(PulldownCadence, UnflaggedCadencesMapLikeTheirFlaggedPhaseWithoutTheFlag) {
    // 6 to 10 have the phases of cadences 4, 5, 1, 2 and 3.
    std::vector<std::pair<std::int32_t, std::int32_t>> const pairs = {{6, 4}, {7, 5}, {8, 1}, {9, 2}, {10, 3}};
    for (auto const& [unflagged, flagged] : pairs) {
        for (std::int64_t film = -9; film <= 40; ++film) {
            EXPECT_EQ(Map(film, unflagged).videoFrame, Map(film, flagged).videoFrame) << unflagged << " " << film;
            EXPECT_FALSE(Map(film, unflagged).flag) << unflagged << " " << film;
        }
    }
}

TEST(PulldownCadence, FlagMeansThePreviousVideoFrameCarriesNoFilmFrame) {
    for (std::int32_t cadence = 1; cadence <= 5; ++cadence) {
        std::set<std::int64_t> carried;
        for (std::int64_t film = 0; film < 80; ++film) carried.insert(Map(film, cadence).videoFrame);
        for (std::int64_t film = 0; film < 76; ++film) {
            Mapped const m = Map(film, cadence);
            bool const followsGap = m.videoFrame >= 1 && carried.count(m.videoFrame - 1) == 0;
            EXPECT_EQ(m.flag, followsGap) << cadence << " " << film;
        }
    }
}

TEST(PulldownCadence, TimeInsideAFilmFrameMapsLikeItsStart) {
    for (std::int32_t cadence = 1; cadence <= 10; ++cadence) {
        for (std::int64_t film = 0; film <= 8; ++film) {
            Mapped const start = Map(film, cadence);
            Mapped const inside = Map(film, cadence, kFilmTicks - 1);
            EXPECT_EQ(inside.videoFrame, start.videoFrame) << cadence << " " << film;
            EXPECT_EQ(inside.flag, start.flag) << cadence << " " << film;
        }
    }
}

TEST(PulldownCadence, CadenceOutOfRangeIsReportedAndMapsLikePhaseZero) {
    for (std::int32_t cadence : {0, 11, -1, 1000}) {
        for (std::int64_t film = 0; film <= 8; ++film) {
            moxtest::AssertCapture capture;
            Mapped const m = Map(film, cadence);
            Mapped const expected = Map(film, 5);
            EXPECT_EQ(m.videoFrame, expected.videoFrame) << cadence << " " << film;
            EXPECT_EQ(m.flag, expected.flag) << cadence << " " << film;
            auto const reports = capture.Reports();
            ASSERT_EQ(reports.size(), 1u);
            EXPECT_EQ(reports[0].file, "moxmediatypes/src/PulldownCadenceUtils");
            EXPECT_EQ(reports[0].function, "moxmediatypes::MapPulldownFrameTo2997Frame");
            EXPECT_EQ(reports[0].condition, "false");
            EXPECT_EQ(reports[0].message, "");
        }
    }
}

TEST(PulldownCadence, FilmFramesBeforeZeroFollowTheSameCadence) {
    moxtest::AssertCapture capture;
    // Cadence 5 (phase 0): film -8 to -1 fill the two groups below zero.
    std::vector<std::int64_t> const expected = {-10, -9, -7, -6, -5, -4, -2, -1};
    for (std::int64_t film = -8; film <= -1; ++film) {
        EXPECT_EQ(Map(film, 5).videoFrame, expected[static_cast<std::size_t>(film + 8)]) << film;
    }
    // Every cadence repeats every 4 film frames and 5 video frames, across zero too.
    for (std::int32_t cadence = 1; cadence <= 10; ++cadence) {
        for (std::int64_t film = -40; film <= 8; ++film) {
            EXPECT_EQ(Map(film + 4, cadence).videoFrame, Map(film, cadence).videoFrame + 5) << cadence << " " << film;
        }
        for (std::int64_t film = -40; film < 0; ++film) EXPECT_FALSE(Map(film, cadence).flag) << cadence << film;
    }
    // A film time a little before zero is in film frame 0 (truncation toward zero).
    EXPECT_EQ(Map(0, 5, -1).videoFrame, 0);
    EXPECT_EQ(capture.Count(), 0u);
}

TEST(PulldownCadence, VideoFramesBeyond32BitsAreExact) {
    // At 1000 ticks per video frame the film rate is 1250 ticks per frame, so film frame
    // 2000000001 lies in group 500000000, at video frame 2500000001 or so.
    FrameRate const fastVideo = FrameRate::FromTicksPerFrame(1000);
    bool flag = true;
    TickTime const t = MapPulldownFrameTo2997Frame(TickTime(std::int64_t{2000000001} * 1250), fastVideo,
                                                   kPulldownCadence_Phase1, flag);
    // Phase 1 puts film position 1 at video position 2, which follows the empty position 1.
    EXPECT_EQ(t.GetTicks(), (std::int64_t{2500000000} + 2) * 1000);
    EXPECT_TRUE(flag);
}

TEST(PulldownCadence, FilmRateIsFourFifthsOfTheVideoRate) {
    // 30 fps video carries 24 fps film: film frame 4 (4 * 10584000000 ticks) is at video
    // frame 5 (5 * 8467200000 ticks).
    bool flag = false;
    FrameRate const k30 = FrameRate::FromTicksPerFrame(8467200000);
    EXPECT_EQ(MapPulldownFrameTo2997Frame(TickTime(4 * 10584000000), k30, kPulldownCadence_Phase0, flag),
              TickTime(5 * 8467200000));
    EXPECT_EQ(MapPulldownFrameTo2997Frame(TickTime(4 * 10584000000 - 1), k30, kPulldownCadence_Phase0, flag),
              TickTime(4 * 8467200000));
    // At 29.97 the film frame length is exactly 10594584000 ticks.
    EXPECT_EQ(MapPulldownFrameTo2997Frame(TickTime(kFilmTicks), k2997, kPulldownCadence_Phase0, flag),
              TickTime(kVideoTicks));
    EXPECT_EQ(MapPulldownFrameTo2997Frame(TickTime(kFilmTicks - 1), k2997, kPulldownCadence_Phase0, flag), TickTime(0));
}

TEST(PulldownCadence, VideoRateWithoutFramesMapsToFilmFrameZeroAndReports) {
    // The film rate is then without frames too, so every time is film frame 0; the video
    // time is the video position times the largest count, after the TickTime report.
    for (auto const& [cadence, ticks] : {std::pair{kPulldownCadence_Phase0, std::int64_t{0}},
                                         std::pair{kPulldownCadence_Phase2, kFrameRate_Zero.GetTicksPerFrame()}}) {
        moxtest::AssertCapture capture;
        bool flag = true;
        TickTime const t = MapPulldownFrameTo2997Frame(TickTime(123456789012), kFrameRate_Zero, cadence, flag);
        EXPECT_EQ(t, TickTime(ticks)) << cadence;
        ASSERT_EQ(capture.Count(), 1u) << cadence;
        EXPECT_EQ(capture.Reports()[0].file, "moxmediatypes/src/TickTime");
    }
}
