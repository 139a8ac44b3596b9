// The sets of standard rates: the tick counts they are made of, each set's members, and
// the functions that answer from them, over every standard rate and its neighbours one
// tick away.
#include "StandardRates.h"

#include "moxmediatypes/AudioFrameRateUtils.h"
#include "moxmediatypes/FrameRate.h"
#include "moxmediatypes/TickTime.h"
#include "moxmediatypes/TimeDisplay.h"
#include "moxmediatypes/TimeDisplayUtils.h"
#include "moxmediatypes/Timecode.h"

#include "AssertCapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <set>
#include <sstream>
#include <string>
#include <vector>

using namespace moxmediatypes;

namespace {

// Pairs the length of one sample in ticks with its rate in samples per second. In each row of
// kSampleRates the two multiply to the 254016000000 ticks of one second, for example 5292000 x
// 48000, so a new row must keep that product exact.
struct TicksAndRate {
    std::int64_t ticks;
    std::uint32_t perSecond;
};

// Written out here, apart from the code: the sample rates slowest first.
constexpr TicksAndRate kSampleRates[] = {
    {31752000, 8000}, {23040000, 11025}, {15876000, 16000}, {11520000, 22050}, {7938000, 32000},
    {5760000, 44100}, {5292000, 48000},  {2880000, 88200},  {2646000, 96000},  {1323000, 192000},
};

// One video rate with its printed text and the display expected without and with drop-frame. The
// two displays differ in the 29.97 and 59.94 rows and are equal in the others.
struct VideoCase {
    std::int64_t ticks;
    char const* fps;
    TimeDisplayType display;
    TimeDisplayType dropFrameDisplay;
};

// The order is slowest first because MembersOfEachSet compares this table with the library's index
// by index. A fractional rate is a whole rate stretched by 1001/1000: 24 fps takes 10584000000
// ticks, so 23.976 fps takes 10584000 x 1001 = 10594584000.
constexpr VideoCase kVideoRates[] = {
    {21189168000, "11.988", kTimeDisplay_11988Timecode, kTimeDisplay_11988Timecode},
    {16951334400, "14.985", kTimeDisplay_14985Timecode, kTimeDisplay_14985Timecode},
    {10594584000, "23.976", kTimeDisplay_23976Timecode, kTimeDisplay_23976Timecode},
    {10584000000, "24.00", kTimeDisplay_24Timecode, kTimeDisplay_24Timecode},
    {10160640000, "25.00", kTimeDisplay_25Timecode, kTimeDisplay_25Timecode},
    {8475667200, "29.97", kTimeDisplay_2997NonDropTimecode, kTimeDisplay_2997DropTimecode},
    {8467200000, "30.00", kTimeDisplay_30Timecode, kTimeDisplay_30Timecode},
    {5292000000, "48.00", kTimeDisplay_48Timecode, kTimeDisplay_48Timecode},
    {5080320000, "50.00", kTimeDisplay_50Timecode, kTimeDisplay_50Timecode},
    {4237833600, "59.94", kTimeDisplay_5994NonDropTimecode, kTimeDisplay_5994DropTimecode},
    {4233600000, "60.00", kTimeDisplay_60Timecode, kTimeDisplay_60Timecode},
};

// Every standard rate, 119.88 fps and one millisecond, each with its neighbours.
std::vector<std::int64_t> AllRatesAndNeighbours() {
    // These two values are in neither table, so they start the list by hand. They belong to no
    // standard set and check that the lookups also turn down a plausible rate.
    std::vector<std::int64_t> ticks = {2118916800, 254016000};
    for (TicksAndRate const& rate : kSampleRates) ticks.push_back(rate.ticks);
    for (VideoCase const& rate : kVideoRates) ticks.push_back(rate.ticks);
    std::vector<std::int64_t> all;
    // A neighbour one tick away must not pass for the rate itself: 5292000 ticks is 48000 Hz,
    // while 5291999 and 5292001 are not. The 23 rates become 69 values.
    for (std::int64_t const t : ticks) all.insert(all.end(), {t - 1, t, t + 1});
    return all;
}

// Compares exactly, without tolerance, so the neighbours of a member count as outside the set.
bool IsOneOf(std::int64_t inTicks, std::vector<std::int64_t> const& inSet) {
    return std::find(inSet.begin(), inSet.end(), inTicks) != inSet.end();
}

// Cuts a run of rows out of kSampleRates by position: (3, 7) is 22050 to 192000 Hz, and (0, 9) is
// 8000 to 96000 Hz. The run must stay within the ten rows, and inserting a row shifts the
// positions that the tests pass.
std::vector<std::int64_t> SampleRateTicks(std::size_t inFirst, std::size_t inCount) {
    std::vector<std::int64_t> ticks;
    for (std::size_t i = inFirst; i < inFirst + inCount; ++i) ticks.push_back(kSampleRates[i].ticks);
    return ticks;
}

// Goes through the stream operator of FrameRate, so the tests check the text that printing a rate
// gives.
std::string Text(FrameRate const& inRate) {
    std::ostringstream text;
    text << inRate;
    return text.str();
}

} // namespace

TEST(StandardRates, TickCounts) {
    struct Named {
        std::int64_t ticks;
        std::int64_t expected;
    };
    // The expected counts are literals, not products of the library's own constants, so a mistake
    // in those constants can't appear on both sides of the comparison.
    for (Named const& n : {
             Named{details::kTicks_11_988fps, 21189168000}, Named{details::kTicks_14_985fps, 16951334400},
             Named{details::kTicks_23_976fps, 10594584000}, Named{details::kTicks_24fps, 10584000000},
             Named{details::kTicks_25fps, 10160640000},     Named{details::kTicks_29_97fps, 8475667200},
             Named{details::kTicks_30fps, 8467200000},      Named{details::kTicks_48fps, 5292000000},
             Named{details::kTicks_50fps, 5080320000},      Named{details::kTicks_59_94fps, 4237833600},
             Named{details::kTicks_60fps, 4233600000},      Named{details::kTicks_119_88fps, 2118916800},
             Named{details::kTicks_1000fps, 254016000},     Named{details::kTicks_8000Hz, 31752000},
             Named{details::kTicks_11025Hz, 23040000},      Named{details::kTicks_16000Hz, 15876000},
             Named{details::kTicks_22050Hz, 11520000},      Named{details::kTicks_32000Hz, 7938000},
             Named{details::kTicks_44100Hz, 5760000},       Named{details::kTicks_48000Hz, 5292000},
             Named{details::kTicks_88200Hz, 2880000},       Named{details::kTicks_96000Hz, 2646000},
             Named{details::kTicks_192000Hz, 1323000},
         }) {
        EXPECT_EQ(n.ticks, n.expected);
    }
    FrameRate const named[] = {kFrameRate_Audio8000,  kFrameRate_Audio11025, kFrameRate_Audio16000,
                               kFrameRate_Audio22050, kFrameRate_Audio32000, kFrameRate_Audio44100,
                               kFrameRate_Audio48000, kFrameRate_Audio88200, kFrameRate_Audio96000};
    // The index pairs each named rate with its row, so both lists must keep the same order. There
    // are nine names, which leaves the tenth row, 192000 Hz, out of this loop.
    for (std::size_t i = 0; i < std::size(named); ++i) EXPECT_EQ(named[i].GetTicksPerFrame(), kSampleRates[i].ticks);
}

// Each set holds exactly its rates, slowest first.
TEST(StandardRates, MembersOfEachSet) {
    // Collects a set's tick counts in the set's own order, so the comparisons below check order
    // and size as well as content.
    auto const members = [](details::SampleRateSet const& inSet) {
        std::vector<std::int64_t> ticks;
        for (details::SampleRate const& rate : inSet) {
            // A sample length must divide the second without remainder, otherwise the stored hertz
            // would be only an approximation of the ticks.
            EXPECT_EQ(rate.ticksPerSample * rate.hertz, details::kTicksPerSecond);
            ticks.push_back(rate.ticksPerSample);
        }
        return ticks;
    };
    EXPECT_EQ(members(details::kStandardSampleRates), SampleRateTicks(0, 10));
    EXPECT_EQ(members(details::kNativeAudioRates), SampleRateTicks(0, 9));
    EXPECT_EQ(members(details::kTimeDisplayAudioRates), SampleRateTicks(3, 7));

    // This has to stop the test on failure, because the loop indexes both tables with one counter
    // and would run past the end of a shorter library table.
    ASSERT_EQ(std::size(details::kStandardVideoRates), std::size(kVideoRates));
    for (std::size_t i = 0; i < std::size(kVideoRates); ++i) {
        EXPECT_EQ(details::kStandardVideoRates[i].ticksPerFrame, kVideoRates[i].ticks) << i;
        EXPECT_EQ(details::kStandardVideoRates[i].display, kVideoRates[i].display) << i;
        EXPECT_EQ(details::kStandardVideoRates[i].dropFrameDisplay, kVideoRates[i].dropFrameDisplay) << i;
    }
}

// The explanation of a time counts samples at the ten sample rates, frames at any other.
TEST(StandardRates, ExplanationCallsTheTenSampleRatesAudio) {
    std::vector<std::int64_t> const audio = SampleRateTicks(0, 10);
    for (std::int64_t const ticks : AllRatesAndNeighbours()) {
        std::string const text =
            details::ExplainTickTimeWithFrameRate(kTime_OneSecond, FrameRate::FromTicksPerFrame(ticks));
        // The length and the last character of the text are looked at only after the search has
        // succeeded, so an empty text can't reach back() here or substr() in the next statement.
        bool const samples = text.find(" samples at ") != std::string::npos && text.back() == 'z';
        bool const frames = text.find(" frames at ") != std::string::npos && text.substr(text.size() - 3) == "fps";
        EXPECT_EQ(samples, IsOneOf(ticks, audio)) << ticks << ": " << text;
        // Exactly one of the two forms must match. Without this check, a text of neither form
        // would pass for every rate outside the audio set.
        EXPECT_NE(samples, frames) << ticks << ": " << text;
    }
}

TEST(StandardRates, IsFrameRateAudioAcceptsTheSevenFastestSampleRates) {
    std::vector<std::int64_t> const audio = SampleRateTicks(3, 7);
    // The three slowest sample rates are among these values and must be refused: 22050 Hz at
    // 11520000 ticks is audio here, 16000 Hz at 15876000 ticks is not.
    for (std::int64_t const ticks : AllRatesAndNeighbours()) {
        EXPECT_EQ(IsFrameRateAudio(FrameRate::FromTicksPerFrame(ticks)), IsOneOf(ticks, audio)) << ticks;
    }
}

TEST(StandardRates, NativeRatesAreTheNineUpTo96000Hz) {
    std::vector<std::int64_t> const native = SampleRateTicks(0, 9);
    std::vector<std::int64_t> listed;
    // The listed rates are compared as a sequence, so GetNativeFrameRates must return them slowest
    // first and without duplicates.
    for (FrameRate const& rate : GetNativeFrameRates()) listed.push_back(rate.GetTicksPerFrame());
    EXPECT_EQ(listed, native);
    // Only a native rate is its own best native rate.
    for (std::int64_t const ticks : AllRatesAndNeighbours()) {
        moxtest::AssertCapture capture;
        FrameRate const rate = FrameRate::FromTicksPerFrame(ticks);
        // For a rate outside the set, the test asks just that the answer differs from the rate,
        // not which native rate is chosen.
        EXPECT_EQ(FindBestNativeAudioRate(rate) == rate, IsOneOf(ticks, native)) << ticks;
    }
}

// Each video rate has its display, and each display its rate; every other rate gets the
// audio-samples display, the millisecond display or a custom one.
TEST(StandardRates, VideoRatesAndTheirDisplays) {
    for (VideoCase const& rate : kVideoRates) {
        FrameRate const frameRate = FrameRate::FromTicksPerFrame(rate.ticks);
        // The second argument selects the drop-frame form: at 8475667200 ticks, false gives the
        // 29.97 non-drop display and the next call, with true, gives the drop one.
        EXPECT_EQ(GetTimeDisplayForFrameRate(frameRate, false, true, kTimeDisplay_2997DropTimecode, false).GetType(),
                  rate.display);
        EXPECT_EQ(GetTimeDisplayForFrameRate(frameRate, true, true, kTimeDisplay_2997DropTimecode, false).GetType(),
                  rate.dropFrameDisplay);
        // The zero rate is passed as the other argument, so the expected rate can only come from
        // the display. Both displays of a row must lead back to the same rate.
        EXPECT_EQ(GetFrameRateForTimeDisplay(TimeDisplay(rate.display), kFrameRate_Zero), frameRate);
        EXPECT_EQ(GetFrameRateForTimeDisplay(TimeDisplay(rate.dropFrameDisplay), kFrameRate_Zero), frameRate);
        EXPECT_EQ(Text(frameRate), rate.fps);
    }
    std::set<std::int64_t> video;
    for (VideoCase const& rate : kVideoRates) video.insert(rate.ticks);
    for (std::int64_t const ticks : AllRatesAndNeighbours()) {
        // Only the exact video rates are skipped. Their neighbours stay in and must get the custom
        // display, since one tick off is no longer a standard rate.
        if (video.count(ticks) != 0) continue;
        TimeDisplayType const type = GetTimeDisplayForFrameRate(FrameRate::FromTicksPerFrame(ticks), true, true,
                                                                kTimeDisplay_2997DropTimecode, true)
                                         .GetType();
        // The millisecond rate is singled out first, then the seven fastest sample rates. What
        // remains is custom, including 119.88 fps and the sample rates 8000, 11025 and 16000 Hz.
        TimeDisplayType const expected = ticks == 254016000                      ? kTimeDisplay_Milliseconds
                                         : IsOneOf(ticks, SampleRateTicks(3, 7)) ? kTimeDisplay_AudioSamples
                                                                                 : kTimeDisplay_CustomFrameRateTimecode;
        EXPECT_EQ(type, expected) << ticks;
    }
    EXPECT_EQ(GetFrameRateForTimeDisplay(TimeDisplay(kTimeDisplay_Milliseconds), kFrameRate_Zero).GetTicksPerFrame(),
              254016000);
}

// The NTSC rates: measured values snap to them, and three of them print three decimals.
TEST(StandardRates, NTSCRates) {
    struct Case {
        double measured;
        std::int64_t ticks;
        char const* text;
    };
    // The measured value need not be exact: 11.99 still has to give the 21189168000 ticks of
    // 11.988 fps.
    for (Case const& c :
         {Case{11.99, 21189168000, "11.988"}, Case{14.985, 16951334400, "14.985"}, Case{23.976, 10594584000, "23.976"},
          Case{29.97, 8475667200, "29.97"}, Case{59.94, 4237833600, "59.94"}, Case{119.88, 2118916800, "119.88"}}) {
        FrameRate const rate = MatchedFrameRateFromFloat(c.measured);
        EXPECT_EQ(rate.GetTicksPerFrame(), c.ticks) << c.measured;
        EXPECT_EQ(Text(rate), c.text) << c.measured;
    }
}

// The ten sample rates are counted in whole samples of their own rate: the last sample of
// a second is written with all its digits, and reads back.
TEST(StandardRates, SampleDisplayCountsEachSampleRate) {
    for (TicksAndRate const& rate : kSampleRates) {
        FrameRate const frameRate = FrameRate::FromTicksPerFrame(rate.ticks);
        TimeDisplay const samples(kTimeDisplay_AudioSamples);
        EXPECT_EQ(samples.GetDisplayFramesPerSecond(frameRate), rate.perSecond);
        // Samples count from zero, so the last one in a second is the rate minus one. At 48000 Hz
        // that is sample 47999, or 254010708000 ticks, one sample short of a full second.
        TickTime const lastSample(static_cast<std::int64_t>(rate.perSecond) - 1, frameRate);
        std::string const text = moxcore::UTF16ToStd8String(TimeToTimecode(lastSample, frameRate, samples, 0));
        // The sample field is as wide as its number needs: "00:00:00:7999" at 8000 Hz and
        // "00:00:00:191999" at 192000 Hz.
        EXPECT_EQ(text, "00:00:00:" + std::to_string(rate.perSecond - 1)) << rate.perSecond;
        EXPECT_EQ(TimecodeToTime(moxcore::Std8ToUTF16String(text), frameRate, samples, 0), lastSample) << text;
    }
}
