/*
 * Checks the lookups that turn a frame rate into a time display and back, plus the frame field
 * width, the duration display and the predicates. Most tests are tables: a loop feeds rows to the
 * library and streams the row's input so that a failure names it. An AssertCapture created before
 * the calls collects assertion reports, which lets a test demand silence or an exact report. It
 * keeps counting until Clear is called, so the order of calls, counts and clears matters. Rates
 * are mostly given as ticks per frame, at 254016000000 ticks per second.
 */
#include "moxmediatypes/TimeDisplayUtils.h"

#include "AssertCapture.h"

#include "moxcore/Memory.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <sstream>
#include <string>

using namespace moxmediatypes;

namespace {

// Compared as whole text with the file field of the reports; it carries no extension.
constexpr char kSourceFile[] = "moxmediatypes/src/TimeDisplayUtils";

// Builds a rate from its exact tick count, so no floating-point rounding enters the expected
// values: 24 fps is 254016000000 / 24 = 10584000000 ticks. Zero and negative counts are passed on
// unchanged, which the edge rows rely on.
FrameRate Ticks(std::int64_t inTicksPerFrame) { return FrameRate::FromTicksPerFrame(inTicksPerFrame); }

// The usual arguments of the library's own callers.
TimeDisplay ForRate(FrameRate inFrameRate, bool inDropFrame = true, bool inAllowMilliseconds = false) {
    // The third argument turns on the report for a rate without frames, and the fourth is the
    // display returned in that case. Tests that need another fallback or a silent lookup call the
    // library function directly.
    return GetTimeDisplayForFrameRate(inFrameRate, inDropFrame, true, kTimeDisplay_2997DropTimecode,
                                      inAllowMilliseconds);
}

TimeDisplay D(TimeDisplayType inType) { return TimeDisplay(inType); }
TimeDisplay Custom(unsigned int inFramesPerSecond) { return TimeDisplay::CreateCustom(inFramesPerSecond); }

// Formats through the rate's own stream operator, so the expected report message follows that
// operator's output.
std::string RateText(FrameRate inFrameRate) {
    std::ostringstream text;
    text << inFrameRate;
    return text.str();
}

} // namespace

// Rates with a display of their own map to it; the rest become a custom display with a whole
// number of frames. Of the rates listed, 29.97 and 59.94 fps are the two where inDropFrame changes
// the result.
TEST(TimeDisplayUtils, DisplayForEachRate) {
    struct Case {
        std::int64_t ticksPerFrame;
        TimeDisplay dropFrame;    // with inDropFrame true
        TimeDisplay nonDropFrame; // with inDropFrame false
    };
    // Custom counts are 254016000000 / ticks, rounded to nearest with halves going up, and held
    // between 1 and 2147483647. 20321280000 ticks is 12.5 fps and gives 13; 635040000000 is 0.4
    // fps, which would round to 0 and gives 1. At 119 ticks the quotient 2134588235.29 still fits,
    // while 118 ticks gives about 2152677966 and is cut to 2147483647. Zero ticks lands on the
    // upper bound and negative counts on the lower one.
    Case const cases[] = {
        {21189168000, D(kTimeDisplay_11988Timecode), D(kTimeDisplay_11988Timecode)},
        {16951334400, D(kTimeDisplay_14985Timecode), D(kTimeDisplay_14985Timecode)},
        {10594584000, D(kTimeDisplay_23976Timecode), D(kTimeDisplay_23976Timecode)},
        {10584000000, D(kTimeDisplay_24Timecode), D(kTimeDisplay_24Timecode)},
        {10160640000, D(kTimeDisplay_25Timecode), D(kTimeDisplay_25Timecode)},
        {8475667200, D(kTimeDisplay_2997DropTimecode), D(kTimeDisplay_2997NonDropTimecode)},
        {8467200000, D(kTimeDisplay_30Timecode), D(kTimeDisplay_30Timecode)},
        {5292000000, D(kTimeDisplay_48Timecode), D(kTimeDisplay_48Timecode)},
        {5080320000, D(kTimeDisplay_50Timecode), D(kTimeDisplay_50Timecode)},
        {4237833600, D(kTimeDisplay_5994DropTimecode), D(kTimeDisplay_5994NonDropTimecode)},
        {4233600000, D(kTimeDisplay_60Timecode), D(kTimeDisplay_60Timecode)},
        {2118916800, Custom(120), Custom(120)},  // 119.88 fps
        {2116800000, Custom(120), Custom(120)},  // 120 fps
        {20321280000, Custom(13), Custom(13)},   // 12.5 fps
        {635040000000, Custom(1), Custom(1)},    // 0.4 fps
        {254016000, Custom(1000), Custom(1000)}, // 1000 fps without milliseconds
        {1270080000, Custom(200), Custom(200)},
        // The seven audio rates.
        {11520000, D(kTimeDisplay_AudioSamples), D(kTimeDisplay_AudioSamples)},
        {7938000, D(kTimeDisplay_AudioSamples), D(kTimeDisplay_AudioSamples)},
        {5760000, D(kTimeDisplay_AudioSamples), D(kTimeDisplay_AudioSamples)},
        {5292000, D(kTimeDisplay_AudioSamples), D(kTimeDisplay_AudioSamples)},
        {2880000, D(kTimeDisplay_AudioSamples), D(kTimeDisplay_AudioSamples)},
        {2646000, D(kTimeDisplay_AudioSamples), D(kTimeDisplay_AudioSamples)},
        {1323000, D(kTimeDisplay_AudioSamples), D(kTimeDisplay_AudioSamples)},
        // 8, 11.025 and 16 kHz are not audio rates here.
        {31752000, Custom(8000), Custom(8000)},
        {23040000, Custom(11025), Custom(11025)},
        {15876000, Custom(16000), Custom(16000)},
        // Rounding clamps first: no rate leaves the 32-bit range of the rounding.
        {119, Custom(2134588235), Custom(2134588235)},
        {118, Custom(2147483647), Custom(2147483647)},
        {1, Custom(2147483647), Custom(2147483647)},
        {0, Custom(2147483647), Custom(2147483647)},
        {-10584000000, Custom(1), Custom(1)},
        {std::numeric_limits<std::int64_t>::min(), Custom(1), Custom(1)},
    };
    // Zero and negative tick counts have to pass without a report too, unlike kFrameRate_Zero,
    // which is a different value.
    moxtest::AssertCapture capture;
    for (Case const& c : cases) {
        EXPECT_EQ(ForRate(Ticks(c.ticksPerFrame), true), c.dropFrame) << c.ticksPerFrame;
        EXPECT_EQ(ForRate(Ticks(c.ticksPerFrame), false), c.nonDropFrame) << c.ticksPerFrame;
        // The frame count gets its own comparison, so a wrong count shows up whatever the equality
        // operator takes into account.
        EXPECT_EQ(ForRate(Ticks(c.ticksPerFrame), true).GetCustomFramesPerSecond(),
                  c.dropFrame.GetCustomFramesPerSecond());
    }
    EXPECT_EQ(capture.Count(), 0u);
}

// Measured rates snapped to the exact NTSC rates find their standard displays.
TEST(TimeDisplayUtils, DisplayForMeasuredRates) {
    struct Case {
        double fps;
        TimeDisplay expected;
    };
    // The snap has a narrow reach. The exact rate is 30000 / 1001, about 29.97003: 29.975 lies
    // some 0.00497 above it and is snapped, while 29.965 lies some 0.00503 below it and rounds to
    // Custom(30). 119.88 gives Custom(120) with or without the snap, since that rate has no
    // display of its own.
    Case const cases[] = {
        {11.988, D(kTimeDisplay_11988Timecode)},
        {14.985, D(kTimeDisplay_14985Timecode)},
        {23.976, D(kTimeDisplay_23976Timecode)},
        {23.98, D(kTimeDisplay_23976Timecode)},
        {24.0, D(kTimeDisplay_24Timecode)},
        {25.0, D(kTimeDisplay_25Timecode)},
        {29.97, D(kTimeDisplay_2997DropTimecode)},
        {29.975, D(kTimeDisplay_2997DropTimecode)},
        {30.0, D(kTimeDisplay_30Timecode)},
        {59.94, D(kTimeDisplay_5994DropTimecode)},
        {60.0, D(kTimeDisplay_60Timecode)},
        {119.88, Custom(120)},
        {29.965, Custom(30)},
        {48000.0, D(kTimeDisplay_AudioSamples)},
    };
    for (Case const& c : cases) {
        EXPECT_EQ(ForRate(MatchedFrameRateFromFloat(c.fps)), c.expected) << c.fps;
    }
}

// 254016000 ticks is one millisecond, that is 1000 fps. This rate has two possible displays, and
// the last argument picks between them; the drop-frame flag has no say in it.
TEST(TimeDisplayUtils, MillisecondsOnlyWhenAllowed) {
    EXPECT_EQ(ForRate(Ticks(254016000), true, true), D(kTimeDisplay_Milliseconds));
    EXPECT_EQ(ForRate(Ticks(254016000), false, true), D(kTimeDisplay_Milliseconds));
    EXPECT_EQ(ForRate(Ticks(254016000), true, false), Custom(1000));
    // Standard rates still win when milliseconds are allowed.
    EXPECT_EQ(ForRate(Ticks(10584000000), true, true), D(kTimeDisplay_24Timecode));
    EXPECT_EQ(ForRate(kFrameRate_Audio48000, true, true), D(kTimeDisplay_AudioSamples));
}

// A rate without frames gives the fallback display whether or not the caller asked for the check;
// the check decides about the report alone.
TEST(TimeDisplayUtils, RateWithoutFramesGivesTheFallback) {
    moxtest::AssertCapture capture;
    EXPECT_EQ(ForRate(kFrameRate_Zero), D(kTimeDisplay_2997DropTimecode));
    // Stops the test when the count is wrong, since the next line indexes the first report.
    ASSERT_EQ(capture.Count(), 1u);
    moxcore::AssertReport const report = capture.Reports()[0];
    EXPECT_EQ(report.file, kSourceFile);
    EXPECT_EQ(report.function, "moxmediatypes::GetTimeDisplayForFrameRate");
    EXPECT_EQ(report.condition, "!inCheckFrameRate");
    EXPECT_EQ(report.message, "Invalid frame rate passed to GetTimeDisplayForFrameRate: " + RateText(kFrameRate_Zero));
    // Empties the capture so that the zero count below covers just the two lookups made with the
    // check off.
    capture.Clear();

    EXPECT_EQ(GetTimeDisplayForFrameRate(kFrameRate_Zero, true, false, kTimeDisplay_25Timecode, false),
              D(kTimeDisplay_25Timecode));
    EXPECT_EQ(GetTimeDisplayForFrameRate(kFrameRate_Zero, false, false, kTimeDisplay_Frames, true),
              D(kTimeDisplay_Frames));
    EXPECT_EQ(capture.Count(), 0u);
    // A bare type cannot carry a frame count, so a custom fallback comes back as Custom(1).
    TimeDisplay const custom =
        GetTimeDisplayForFrameRate(kFrameRate_Zero, true, false, kTimeDisplay_CustomFrameRateTimecode, false);
    EXPECT_EQ(custom, Custom(1));
    EXPECT_EQ(custom.GetCustomFramesPerSecond(), 1u);
    // With the check on, the result is the same and one report is added. The lookup before it had
    // the check off, so the count of 1 below belongs to this call.
    EXPECT_EQ(GetTimeDisplayForFrameRate(kFrameRate_Zero, true, true, kTimeDisplay_CustomFrameRateTimecode, false),
              Custom(1));
    EXPECT_EQ(capture.Count(), 1u);
}

// The reverse lookup loses what a rate cannot express: the drop and non-drop forms of 29.97 fps
// both give 8475667200 ticks, and those of 59.94 fps both give 4237833600.
TEST(TimeDisplayUtils, FrameRateForEachDisplay) {
    struct Case {
        TimeDisplay display;
        std::int64_t ticksPerFrame;
    };
    // Custom rows divide the ticks of one second by the frame count in integers. 254016000000 / 7
    // is exactly 36288000000, whereas 254016000000 / 1001 is about 253762237.76 and is cut to
    // 253762237.
    Case const cases[] = {
        {D(kTimeDisplay_24Timecode), 10584000000},
        {D(kTimeDisplay_25Timecode), 10160640000},
        {D(kTimeDisplay_2997DropTimecode), 8475667200},
        {D(kTimeDisplay_2997NonDropTimecode), 8475667200},
        {D(kTimeDisplay_30Timecode), 8467200000},
        {D(kTimeDisplay_50Timecode), 5080320000},
        {D(kTimeDisplay_5994DropTimecode), 4237833600},
        {D(kTimeDisplay_5994NonDropTimecode), 4237833600},
        {D(kTimeDisplay_60Timecode), 4233600000},
        {D(kTimeDisplay_23976Timecode), 10594584000},
        {D(kTimeDisplay_48Timecode), 5292000000},
        {D(kTimeDisplay_11988Timecode), 21189168000},
        {D(kTimeDisplay_14985Timecode), 16951334400},
        {D(kTimeDisplay_Milliseconds), 254016000},
        {Custom(7), 254016000000 / 7},
        {Custom(1001), 254016000000 / 1001},
        {Custom(1), 254016000000},
    };
    moxtest::AssertCapture capture;
    for (Case const& c : cases) {
        // The media rate does not matter for displays with a rate of their own.
        EXPECT_EQ(GetFrameRateForTimeDisplay(c.display, Ticks(10160640000)).GetTicksPerFrame(), c.ticksPerFrame)
            << c.display;
        // With kFrameRate_Zero as the media rate the rows must still be silent, so the rate is not
        // even checked for these displays; a report would break the zero count below.
        EXPECT_EQ(GetFrameRateForTimeDisplay(c.display, kFrameRate_Zero).GetTicksPerFrame(), c.ticksPerFrame)
            << c.display;
    }
    // A custom count of zero has no frame length to compute, so kFrameRate_Zero is expected, and
    // without a report.
    TimeDisplay zero;
    zero.SetCustomFramesPerSecond(0);
    EXPECT_EQ(GetFrameRateForTimeDisplay(zero, Ticks(10160640000)), kFrameRate_Zero);
    // Displays without a rate of their own give the media's.
    for (TimeDisplayType type :
         {kTimeDisplay_Frames, kTimeDisplay_16mmFeetFrames, kTimeDisplay_35mmFeetFrames, kTimeDisplay_AudioSamples}) {
        EXPECT_EQ(GetFrameRateForTimeDisplay(D(type), Ticks(10160640000)), Ticks(10160640000)) << type;
    }
    EXPECT_EQ(capture.Count(), 0u);

    // A display that borrows the media's rate needs one. The zero rate is still returned, but
    // after a report that has a condition and no message.
    EXPECT_EQ(GetFrameRateForTimeDisplay(D(kTimeDisplay_Frames), kFrameRate_Zero), kFrameRate_Zero);
    ASSERT_EQ(capture.Count(), 1u);
    EXPECT_EQ(capture.Reports()[0].function, "moxmediatypes::GetFrameRateForTimeDisplay");
    EXPECT_EQ(capture.Reports()[0].condition, "inFrameRate != kFrameRate_Zero");
    EXPECT_EQ(capture.Reports()[0].message, "");
    capture.Clear();

    // Neither a default display nor a code outside the named types, such as 300, gives a rate.
    // Both end in an assertion whose condition text is false, and the media rate is not used as a
    // substitute.
    EXPECT_EQ(GetFrameRateForTimeDisplay(TimeDisplay(), Ticks(10584000000)), kFrameRate_Zero);
    EXPECT_EQ(GetFrameRateForTimeDisplay(D(static_cast<TimeDisplayType>(300)), Ticks(10584000000)), kFrameRate_Zero);
    ASSERT_EQ(capture.Count(), 2u);
    EXPECT_EQ(capture.Reports()[0].condition, "false");
    EXPECT_EQ(capture.Reports()[0].message, "");
    EXPECT_EQ(capture.Reports()[0].file, kSourceFile);
}

// The result takes its base from the rate and its drop-frame choice from the given display. Frame
// counts and feet-and-frames are kept as they are unless alwaysUseFrameRate is set.
TEST(TimeDisplayUtils, DurationDisplay) {
    FrameRate const ntsc = Ticks(8475667200);
    FrameRate const film = Ticks(10584000000);
    struct Case {
        FrameRate rate;
        TimeDisplay display;
        bool alwaysUseFrameRate;
        TimeDisplay expected;
    };
    // At 29.97 fps a 59.94 drop display gives 29.97 drop: the base follows the rate, the drop
    // choice follows the display. A default display is not drop-frame, so it gives the non-drop
    // form. At 24 fps the drop choice has no effect, and 12.5 fps rounds to Custom(13) as in the
    // plain lookup.
    Case const cases[] = {
        {ntsc, D(kTimeDisplay_2997NonDropTimecode), false, D(kTimeDisplay_2997NonDropTimecode)},
        {ntsc, D(kTimeDisplay_2997DropTimecode), false, D(kTimeDisplay_2997DropTimecode)},
        {ntsc, TimeDisplay(), false, D(kTimeDisplay_2997NonDropTimecode)},
        {ntsc, D(kTimeDisplay_Frames), false, D(kTimeDisplay_Frames)},
        {ntsc, D(kTimeDisplay_Frames), true, D(kTimeDisplay_2997NonDropTimecode)},
        {ntsc, D(kTimeDisplay_35mmFeetFrames), false, D(kTimeDisplay_35mmFeetFrames)},
        {ntsc, D(kTimeDisplay_16mmFeetFrames), true, D(kTimeDisplay_2997NonDropTimecode)},
        {ntsc, D(kTimeDisplay_5994DropTimecode), true, D(kTimeDisplay_2997DropTimecode)},
        {film, D(kTimeDisplay_2997DropTimecode), false, D(kTimeDisplay_24Timecode)},
        {FrameRate(12.5), D(kTimeDisplay_24Timecode), false, Custom(13)},
    };
    moxtest::AssertCapture capture;
    for (Case const& c : cases) {
        EXPECT_EQ(GetDurationTimeDisplay(c.rate, c.display, c.alwaysUseFrameRate), c.expected)
            << c.display << " at " << c.rate;
    }
    EXPECT_EQ(capture.Count(), 0u);
    // Without a rate the given 24 fps display is not kept: the 29.97 drop fallback is returned,
    // along with the report of the rate lookup.
    EXPECT_EQ(GetDurationTimeDisplay(kFrameRate_Zero, D(kTimeDisplay_24Timecode), false),
              D(kTimeDisplay_2997DropTimecode));
    EXPECT_TRUE(capture.Contains("!inCheckFrameRate"));
}

// The width is the number of digits in the highest frame number, which is one less than the frames
// per second because counting starts at 0.
TEST(TimeDisplayUtils, FrameFieldWidth) {
    struct Case {
        TimeDisplay display;
        unsigned int width;
    };
    // The width grows just past the powers of ten: Custom(100) counts 0 to 99 and needs 2 digits,
    // Custom(101) reaches 100 and needs 3. 11.988 fps counts as 12 frames, so its last frame is
    // 11. The largest unsigned count ends at 4294967294, which has 10 digits.
    Case const cases[] = {
        {D(kTimeDisplay_24Timecode), 2},
        {D(kTimeDisplay_2997DropTimecode), 2},
        {D(kTimeDisplay_Milliseconds), 3},
        {D(kTimeDisplay_11988Timecode), 2},
        {Custom(1), 1},
        {Custom(2), 1},
        {Custom(10), 1},
        {Custom(11), 2},
        {Custom(100), 2},
        {Custom(101), 3},
        {Custom(1000), 3},
        {Custom(1001), 4},
        {Custom(4294967295u), 10},
    };
    moxtest::AssertCapture capture;
    for (Case const& c : cases) {
        EXPECT_EQ(GetTimeDisplayFrameStringWidth(c.display), c.width) << c.display;
        // The media rate passed here is 48 kHz, which would give 5 digits, so equal widths show
        // that it is ignored for these displays.
        EXPECT_EQ(GetTimeDisplayFrameStringWidth(c.display, Ticks(5292000)), c.width) << c.display;
    }
    // One less than zero would wrap around in unsigned arithmetic to 4294967295 and give 10
    // digits; a width of 1 is expected instead.
    TimeDisplay zero;
    zero.SetCustomFramesPerSecond(0);
    EXPECT_EQ(GetTimeDisplayFrameStringWidth(zero), 1u);
    // Audio samples and frames with the default argument are timecode-like: no report.
    EXPECT_EQ(GetTimeDisplayFrameStringWidth(D(kTimeDisplay_AudioSamples), kFrameRate_Audio48000), 5u);
    EXPECT_EQ(capture.Count(), 0u);

    // The frame count is not timecode in the strict sense: reported, then the media's rate.
    EXPECT_EQ(GetTimeDisplayFrameStringWidth(D(kTimeDisplay_Frames), Ticks(10584000000)), 2u);
    ASSERT_EQ(capture.Count(), 1u);
    EXPECT_EQ(capture.Reports()[0].file, kSourceFile);
    EXPECT_EQ(capture.Reports()[0].function, "moxmediatypes::GetTimeDisplayFrameStringWidth");
    EXPECT_EQ(capture.Reports()[0].condition, "IsHMSFTimeDisplay(inTimeDisplay, false)");
    EXPECT_EQ(capture.Reports()[0].message, "");
    capture.Clear();
    // Without a rate it also takes the 30 fps fallback of the display, after its own report.
    EXPECT_EQ(GetTimeDisplayFrameStringWidth(D(kTimeDisplay_35mmFeetFrames)), 2u);
    EXPECT_EQ(capture.Count(), 2u);
    EXPECT_TRUE(capture.Contains("HasFramesPerSecond()"));
    capture.Clear();
    // A default display also yields 2 digits, after failing two assertions. The condition with the
    // exclamation mark is the negation of the one reported for the feet display above, so the two
    // cases end in different assertions.
    EXPECT_EQ(GetTimeDisplayFrameStringWidth(TimeDisplay(), Ticks(10584000000)), 2u);
    EXPECT_TRUE(capture.Contains("IsHMSFTimeDisplay(inTimeDisplay, false)"));
    EXPECT_TRUE(capture.Contains("!HasFramesPerSecond()"));
}

TEST(TimeDisplayUtils, Predicates) {
    struct Case {
        TimeDisplayType type;
        bool hmsf;       // with frames allowed
        bool strictHmsf; // without
        bool feetFrames;
        bool dropFrameApplicable;
        bool dropFrame;
        bool audio;
    };
    // The HMSF answer behaves like an exclusion: code 0 is none of the named types and still
    // counts, while feet-and-frames and the media-rate type do not. The plain frame count is the
    // one row where the second argument changes the answer. Milliseconds count as audio together
    // with samples.
    Case const cases[] = {
        {kTimeDisplay_24Timecode, true, true, false, false, false, false},
        {kTimeDisplay_25Timecode, true, true, false, false, false, false},
        {kTimeDisplay_2997DropTimecode, true, true, false, true, true, false},
        {kTimeDisplay_2997NonDropTimecode, true, true, false, true, false, false},
        {kTimeDisplay_30Timecode, true, true, false, false, false, false},
        {kTimeDisplay_50Timecode, true, true, false, false, false, false},
        {kTimeDisplay_5994DropTimecode, true, true, false, true, true, false},
        {kTimeDisplay_5994NonDropTimecode, true, true, false, true, false, false},
        {kTimeDisplay_60Timecode, true, true, false, false, false, false},
        {kTimeDisplay_Frames, true, false, false, false, false, false},
        {kTimeDisplay_23976Timecode, true, true, false, false, false, false},
        {kTimeDisplay_16mmFeetFrames, false, false, true, false, false, false},
        {kTimeDisplay_35mmFeetFrames, false, false, true, false, false, false},
        {kTimeDisplay_48Timecode, true, true, false, false, false, false},
        {kTimeDisplay_11988Timecode, true, true, false, false, false, false},
        {kTimeDisplay_14985Timecode, true, true, false, false, false, false},
        {kTimeDisplay_AudioSamples, true, true, false, false, false, true},
        {kTimeDisplay_Milliseconds, true, true, false, false, false, true},
        {kTimeDisplay_CustomFrameRateTimecode, true, true, false, false, false, false},
        {kTimeDisplay_UseMediaFrameRate, false, false, false, false, false, false},
        {static_cast<TimeDisplayType>(0), true, true, false, false, false, false},
    };
    for (Case const& c : cases) {
        // The custom row needs a display with a frame count, so it does not go through D.
        TimeDisplay const display = c.type == kTimeDisplay_CustomFrameRateTimecode ? Custom(24) : D(c.type);
        // The call without the second argument must agree with the one that passes true, which
        // pins down the default.
        EXPECT_EQ(IsHMSFTimeDisplay(display), c.hmsf) << c.type;
        EXPECT_EQ(IsHMSFTimeDisplay(display, true), c.hmsf) << c.type;
        EXPECT_EQ(IsHMSFTimeDisplay(display, false), c.strictHmsf) << c.type;
        EXPECT_EQ(IsFeetFramesDisplay(display), c.feetFrames) << c.type;
        EXPECT_EQ(IsDropFrameApplicableForTimeDisplay(display), c.dropFrameApplicable) << c.type;
        EXPECT_EQ(IsTimeDisplayDropFrame(display), c.dropFrame) << c.type;
        EXPECT_EQ(IsTimeDisplayFormatAudio(display), c.audio) << c.type;
    }
}

// The accepted values are 22.05, 32, 44.1, 48, 88.2, 96 and 192 kHz, for example 254016000000 /
// 48000 = 5292000 ticks.
TEST(TimeDisplayUtils, AudioRates) {
    for (std::int64_t ticks : {11520000, 7938000, 5760000, 5292000, 2880000, 2646000, 1323000}) {
        EXPECT_TRUE(IsFrameRateAudio(Ticks(ticks))) << ticks;
    }
    // The sign counts, so -5292000 is refused although 5292000 is 48 kHz. 5292000000 ticks is a
    // thousand times longer and is plain 48 fps.
    for (FrameRate rate : {kFrameRate_Audio8000, kFrameRate_Audio11025, kFrameRate_Audio16000, kFrameRate_Zero,
                           Ticks(5292000000), Ticks(0), Ticks(-5292000)}) {
        EXPECT_FALSE(IsFrameRateAudio(rate)) << rate.GetTicksPerFrame();
    }
}

TEST(TimeDisplayUtils, LookupsAllocateNothing) {
    // kFrameRate_Zero does not belong in this list: with the check on it would take the reporting
    // path, which builds a message text.
    FrameRate const rates[] = {Ticks(21189168000), Ticks(8475667200), Ticks(4237833600), Ticks(254016000),
                               Ticks(5292000),     Ticks(31752000),   Ticks(2118916800), Ticks(0),
                               Ticks(1),           Ticks(-7)};
    // Read after the rates are set up and again right after the loops. No EXPECT stands in
    // between, so just the lookups run between the two readings.
    std::uint64_t const before = moxcore::MemoryRecycler::GetAllocationCount();
    // Adding up the results keeps them in use, so the calls are not made for nothing.
    unsigned int sum = 0;
    for (FrameRate const& rate : rates) {
        for (bool dropFrame : {false, true}) {
            for (bool milliseconds : {false, true}) {
                TimeDisplay const display =
                    GetTimeDisplayForFrameRate(rate, dropFrame, true, kTimeDisplay_2997DropTimecode, milliseconds);
                sum += GetTimeDisplayFrameStringWidth(display, rate);
                sum += IsFrameRateAudio(rate) ? 1u : 0u;
                sum += IsHMSFTimeDisplay(display) ? 1u : 0u;
                sum += GetDurationTimeDisplay(rate, display, true).GetCustomFramesPerSecond();
                sum += static_cast<unsigned int>(GetFrameRateForTimeDisplay(display, rate).GetTicksPerFrame() & 1);
            }
        }
    }
    EXPECT_EQ(moxcore::MemoryRecycler::GetAllocationCount(), before);
    // A frame field is at least 1 digit wide, so the sum is positive once the loops have run.
    EXPECT_GT(sum, 0u);
}
