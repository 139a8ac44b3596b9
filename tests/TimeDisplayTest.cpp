/*
 * Checks how a time display keeps its type code and its custom rate in step, and which frame rate,
 * order, text and warnings follow from the two. Most tests run a table of types or rates through
 * the native class and compare exact results. Misuse does not stop a test: an AssertCapture or
 * LogCapture collects the reports made while it lives, so it must exist before the call it
 * observes, and its count adds up over the calls. The trace switch outlives a single test, so the
 * tests here turn it on only through TraceSwitch, which turns it off at the end of its scope.
 */
#include "moxmediatypes/TimeDisplay.h"

#include "AssertCapture.h"

#include "moxcore/Diagnostics.h"
#include "moxcore/Strings.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

using namespace moxmediatypes;

namespace {

// Assert reports and log messages give the source path without an extension, and the tests compare
// it exactly.
constexpr char kSourceFile[] = "moxmediatypes/src/TimeDisplay";
// One name serves three purposes: the switch to flip, the name in the log message and the prefix
// of the trace line.
constexpr char kStructuredLogging[] = "moxcore.StructuredLogging";
constexpr char kWarningText[] = "WARNING: A custom TimeDisplay was created without a frame rate; using default";

// A second has 254016000000 ticks, so 10584000000 ticks per frame are 24 fps and 5292000 are 48000
// fps. Fewer ticks mean a faster rate.
FrameRate Ticks(std::int64_t inTicksPerFrame) { return FrameRate::FromTicksPerFrame(inTicksPerFrame); }

// Turns the structured-logging trace switch on for its lifetime.
class TraceSwitch {
public:
    TraceSwitch() { moxcore::SetTraceEnabled(kStructuredLogging, true); }
    // Writes off rather than an earlier state, so two of these must not be nested: the inner one
    // would end tracing for the outer one.
    ~TraceSwitch() { moxcore::SetTraceEnabled(kStructuredLogging, false); }
};

} // namespace

TEST(TimeDisplay, DefaultFollowsTheMediaAndIsNotHandled) {
    TimeDisplay const display;
    EXPECT_EQ(display.GetType(), kTimeDisplay_UseMediaFrameRate);
    EXPECT_EQ(display.GetCustomFramesPerSecond(), 30u);
    // Type 999 counts as having a rate although none belongs to it. The calls below therefore pass
    // that check, find no rate for the code, report it as not handled and fall back to 30.
    EXPECT_TRUE(display.HasFramesPerSecond());
    moxtest::AssertCapture capture;
    EXPECT_EQ(display.GetDisplayFramesPerSecond(), 30u);
    // The media rate given here is 24 fps, yet the answer stays 30: this overload does not use the
    // media rate for type 999 either, and it adds the second report.
    EXPECT_EQ(display.GetDisplayFramesPerSecond(Ticks(10584000000)), 30u);
    ASSERT_EQ(capture.Count(), 2u);
    moxcore::AssertReport const report = capture.Reports()[0];
    EXPECT_EQ(report.file, kSourceFile);
    EXPECT_EQ(report.function, "moxmediatypes::TimeDisplay::GetDisplayFramesPerSecond");
    // The condition is the negated one. Types such as kTimeDisplay_Frames, which have no built-in
    // rate, report the plain "HasFramesPerSecond()" instead, so the two cases can be told apart.
    EXPECT_EQ(report.condition, "!HasFramesPerSecond()");
    EXPECT_EQ(report.message, "Time display 999 wasn't handled.");
    // A code outside the table is treated the same way.
    EXPECT_EQ(TimeDisplay(static_cast<TimeDisplayType>(-5)).GetDisplayFramesPerSecond(), 30u);
    EXPECT_TRUE(capture.Contains("!HasFramesPerSecond()", "Time display -5 wasn't handled."));
}

TEST(TimeDisplay, NominalFramesPerSecondWithoutARate) {
    struct Case {
        TimeDisplayType type;
        unsigned int fps;
    };
    // The nominal rate is the whole number of frames counted in a second of timecode: 29.97 gives
    // 30, 23.976 gives 24 and 11.988 gives 12, for drop and non-drop types alike. Milliseconds
    // count as 1000 frames.
    Case const cases[] = {
        {kTimeDisplay_24Timecode, 24},       {kTimeDisplay_25Timecode, 25},
        {kTimeDisplay_2997DropTimecode, 30}, {kTimeDisplay_2997NonDropTimecode, 30},
        {kTimeDisplay_30Timecode, 30},       {kTimeDisplay_50Timecode, 50},
        {kTimeDisplay_5994DropTimecode, 60}, {kTimeDisplay_5994NonDropTimecode, 60},
        {kTimeDisplay_60Timecode, 60},       {kTimeDisplay_23976Timecode, 24},
        {kTimeDisplay_48Timecode, 48},       {kTimeDisplay_11988Timecode, 12},
        {kTimeDisplay_14985Timecode, 15},    {kTimeDisplay_Milliseconds, 1000},
    };
    // One capture spans the whole loop, so the count of 0 at the end covers every type and both
    // overloads.
    moxtest::AssertCapture capture;
    for (Case const& c : cases) {
        TimeDisplay const display(c.type);
        EXPECT_TRUE(display.HasFramesPerSecond()) << c.type;
        EXPECT_EQ(display.GetDisplayFramesPerSecond(), c.fps) << c.type;
        // A built-in rate wins over any media rate.
        EXPECT_EQ(display.GetDisplayFramesPerSecond(Ticks(5292000)), c.fps) << c.type;
        // Even the zero rate goes unreported here, because a type with a built-in rate has no need
        // of the media rate. The types without one do report it.
        EXPECT_EQ(display.GetDisplayFramesPerSecond(kFrameRate_Zero), c.fps) << c.type;
        EXPECT_EQ(display.IsDropFrame(),
                  c.type == kTimeDisplay_2997DropTimecode || c.type == kTimeDisplay_5994DropTimecode)
            << c.type;
    }
    EXPECT_EQ(capture.Count(), 0u);
}

TEST(TimeDisplay, DisplaysWithoutABuiltInRateReportAndGive30) {
    for (TimeDisplayType type :
         {kTimeDisplay_Frames, kTimeDisplay_16mmFeetFrames, kTimeDisplay_35mmFeetFrames, kTimeDisplay_AudioSamples}) {
        TimeDisplay const display(type);
        EXPECT_FALSE(display.HasFramesPerSecond()) << type;
        // A new capture for each type starts from 0, so the single report belongs to the type at
        // hand.
        moxtest::AssertCapture capture;
        EXPECT_EQ(display.GetDisplayFramesPerSecond(), 30u) << type;
        ASSERT_EQ(capture.Count(), 1u) << type;
        EXPECT_EQ(capture.Reports()[0].condition, "HasFramesPerSecond()");
        EXPECT_EQ(capture.Reports()[0].message, "Time display type " + std::to_string(type) +
                                                    " doesn't have a valid frame rate built into the time display. Use "
                                                    "GetFramesPerSecond(FrameRate) instead.");
    }
}

TEST(TimeDisplay, FramesPerSecondFromTheMediaRate) {
    struct Case {
        std::int64_t ticksPerFrame;
        unsigned int fps;
    };
    // The rate is 254016000000 divided by the ticks, rounded and held between 1 and 2147483647.
    // With 119 ticks that is about 2134588235.3 and fits; with 118 it is about 2152677966 and is
    // cut to the upper limit. Ticks(0) also gives the upper limit without a report, so it is not
    // the same as kFrameRate_Zero, which counts as 0 fps. Negative ticks end at the lower limit.
    Case const cases[] = {
        {10594584000, 24}, // 23.976 fps
        {8475667200, 30},  // 29.97 fps
        {5292000, 48000},  // 48 kHz
        {508032000000, 1}, // 0.5 fps rounds up to 1
        {635040000000, 1}, // 0.4 fps rounds to 0: at least 1
        {119, 2134588235}, // the fastest rate within 32 bits
        // Rounding clamps first: these used to leave the 32-bit range of the rounding.
        {118, 2147483647},
        {1, 2147483647},
        {0, 2147483647},
        {-10584000000, 1},
        {std::numeric_limits<std::int64_t>::min(), 1},
    };
    moxtest::AssertCapture capture;
    for (TimeDisplayType type :
         {kTimeDisplay_Frames, kTimeDisplay_16mmFeetFrames, kTimeDisplay_35mmFeetFrames, kTimeDisplay_AudioSamples}) {
        for (Case const& c : cases) {
            EXPECT_EQ(TimeDisplay(type).GetDisplayFramesPerSecond(Ticks(c.ticksPerFrame)), c.fps)
                << type << " at " << c.ticksPerFrame;
        }
    }
    EXPECT_EQ(capture.Count(), 0u);
    // The rate without frames is reported, counts as 0 fps and so gives 1.
    EXPECT_EQ(TimeDisplay(kTimeDisplay_Frames).GetDisplayFramesPerSecond(kFrameRate_Zero), 1u);
    ASSERT_EQ(capture.Count(), 1u);
    EXPECT_EQ(capture.Reports()[0].condition, "inFrameRate != kFrameRate_Zero");
    EXPECT_EQ(capture.Reports()[0].message, "");
    EXPECT_EQ(capture.Reports()[0].function, "moxmediatypes::TimeDisplay::GetDisplayFramesPerSecond");
}

TEST(TimeDisplay, CustomDisplays) {
    moxtest::AssertCapture capture;
    TimeDisplay const custom24 = TimeDisplay::CreateCustom(24);
    EXPECT_EQ(custom24.GetType(), kTimeDisplay_CustomFrameRateTimecode);
    EXPECT_EQ(custom24.GetCustomFramesPerSecond(), 24u);
    EXPECT_EQ(custom24.GetDisplayFramesPerSecond(), 24u);
    // The media rate here is 48000 fps; a custom display keeps to its own 24, as the types with a
    // built-in rate do.
    EXPECT_EQ(custom24.GetDisplayFramesPerSecond(Ticks(5292000)), 24u);
    EXPECT_TRUE(custom24.IsCustom());
    EXPECT_FALSE(custom24.IsDropFrame());
    EXPECT_EQ(capture.Count(), 0u);

    // 0 is reported in the dictionary form and replaced by 30.
    TimeDisplay const zero = TimeDisplay::CreateCustom(0);
    EXPECT_EQ(zero.GetType(), kTimeDisplay_CustomFrameRateTimecode);
    EXPECT_EQ(zero.GetCustomFramesPerSecond(), 30u);
    ASSERT_EQ(capture.Count(), 1u);
    moxcore::AssertReport const report = capture.Reports()[0];
    EXPECT_EQ(report.condition, "isValid");
    EXPECT_EQ(report.file, kSourceFile);
    EXPECT_EQ(report.function, "moxmediatypes::TimeDisplay::TimeDisplay");
    EXPECT_GT(report.line, 0);
    // The condition text says only "isValid", so the refused value has to travel in the report's
    // data. The type is left out of it.
    ASSERT_EQ(report.data.count("inCustomFramesPerSecond"), 1u);
    EXPECT_EQ(report.data.at("inCustomFramesPerSecond").str(), "0");
    EXPECT_EQ(report.data.count("inType"), 0u);
    EXPECT_EQ(report.data.count(moxcore::kDebugCallstack), 1u);
}

TEST(TimeDisplay, SettersKeepTheInvariants) {
    moxtest::AssertCapture capture;
    TimeDisplay display(kTimeDisplay_25Timecode);
    // The setter takes 0 as it is and makes the display custom, without the report and the
    // replacement by 30 that CreateCustom(0) brings.
    display.SetCustomFramesPerSecond(0);
    EXPECT_EQ(display.GetType(), kTimeDisplay_CustomFrameRateTimecode);
    EXPECT_EQ(display.GetCustomFramesPerSecond(), 0u);
    // The lower limit of 1 applies to rates worked out from the media, not to a stored custom
    // rate, so callers can get 0 here.
    EXPECT_EQ(display.GetDisplayFramesPerSecond(), 0u);

    display.SetCustomFramesPerSecond(48);
    // Any type other than custom resets the stored rate to 30. The 48 is lost for good: going back
    // to custom below finds 30.
    display.SetType(kTimeDisplay_24Timecode);
    EXPECT_EQ(display.GetType(), kTimeDisplay_24Timecode);
    EXPECT_EQ(display.GetCustomFramesPerSecond(), 30u);
    display.SetType(kTimeDisplay_CustomFrameRateTimecode);
    EXPECT_EQ(display.GetType(), kTimeDisplay_CustomFrameRateTimecode);
    EXPECT_EQ(display.GetCustomFramesPerSecond(), 30u);
    display.SetCustomFramesPerSecond(120);
    // Setting the custom type on a display that is already custom is no change of type, so the 120
    // must survive.
    display.SetType(kTimeDisplay_CustomFrameRateTimecode);
    EXPECT_EQ(display.GetCustomFramesPerSecond(), 120u);
    EXPECT_EQ(capture.Count(), 0u);

    // A stored code builds the same display as its type.
    EXPECT_EQ(TimeDisplay(100u), TimeDisplay(kTimeDisplay_24Timecode));
    EXPECT_EQ(TimeDisplay(201u).GetType(), kTimeDisplay_Milliseconds);
}

TEST(TimeDisplay, Equality) {
    EXPECT_EQ(TimeDisplay::CreateCustom(1), TimeDisplay::CreateCustom(1));
    EXPECT_NE(TimeDisplay::CreateCustom(1), TimeDisplay::CreateCustom(2));
    EXPECT_EQ(TimeDisplay(kTimeDisplay_24Timecode), TimeDisplay(kTimeDisplay_24Timecode));
    EXPECT_NE(TimeDisplay(kTimeDisplay_23976Timecode), TimeDisplay(kTimeDisplay_24Timecode));
    // Both displays count 24 frames a second, but equality looks at the type and not at the
    // resulting rate. The same holds for milliseconds against a custom 1000.
    EXPECT_NE(TimeDisplay(kTimeDisplay_23976Timecode), TimeDisplay::CreateCustom(24));
    EXPECT_NE(TimeDisplay(kTimeDisplay_Milliseconds), TimeDisplay::CreateCustom(1000));
    EXPECT_NE(TimeDisplay(kTimeDisplay_24Timecode), TimeDisplay::CreateCustom(24));
}

TEST(TimeDisplay, OrderIsTotalAndAgreesWithEquality) {
    // Holds the displays in the ascending order expected of them, so the position in the list is
    // the expected rank. A new type has to be added at its place in the order, not just at the
    // end.
    std::vector<TimeDisplay> ordered;
    for (TimeDisplayType type :
         {kTimeDisplay_24Timecode, kTimeDisplay_25Timecode, kTimeDisplay_2997DropTimecode,
          kTimeDisplay_2997NonDropTimecode, kTimeDisplay_30Timecode, kTimeDisplay_50Timecode,
          kTimeDisplay_5994DropTimecode, kTimeDisplay_5994NonDropTimecode, kTimeDisplay_60Timecode, kTimeDisplay_Frames,
          kTimeDisplay_23976Timecode, kTimeDisplay_16mmFeetFrames, kTimeDisplay_35mmFeetFrames, kTimeDisplay_48Timecode,
          kTimeDisplay_11988Timecode, kTimeDisplay_14985Timecode, kTimeDisplay_AudioSamples,
          kTimeDisplay_Milliseconds}) {
        ordered.emplace_back(type);
    }
    // Custom displays share the type 998, so the rate decides among them, and it does so as a
    // number: 120 comes before 1000.
    for (unsigned int fps : {1u, 24u, 120u, 1000u, 1001u, 10001u}) ordered.push_back(TimeDisplay::CreateCustom(fps));
    ordered.emplace_back(); // 999 follows every custom display
    for (std::size_t i = 0; i < ordered.size(); ++i) {
        TimeDisplay const& a = ordered[i];
        // A display compared with itself must be equal and neither less nor greater, also through
        // the operators that include equality.
        EXPECT_TRUE(a == a && a <= a && a >= a) << i;
        EXPECT_FALSE(a != a || a < a || a > a) << i;
        // Each pair is checked once from either side with all six operators. The 25 displays make
        // 300 pairs, which leaves no gap in which the order could contradict equality.
        for (std::size_t j = i + 1; j < ordered.size(); ++j) {
            TimeDisplay const& b = ordered[j];
            EXPECT_TRUE(a < b && a <= b && a != b) << i << " before " << j;
            EXPECT_FALSE(a == b || a > b || a >= b) << i << " before " << j;
            EXPECT_TRUE(b > a && b >= a && b != a) << j << " after " << i;
            EXPECT_FALSE(b == a || b < a || b <= a) << j << " after " << i;
        }
    }
}

TEST(TimeDisplay, CreateChoosesADisplayOnlyForCustom) {
    moxtest::AssertCapture capture;
    // A media rate that matches a built-in type gives that type and not a custom display: 24 fps
    // here, and 29.97 fps below, where the drop-frame type is chosen over the non-drop one.
    EXPECT_EQ(TimeDisplay::Create(kTimeDisplay_CustomFrameRateTimecode, Ticks(10584000000)),
              TimeDisplay(kTimeDisplay_24Timecode));
    EXPECT_EQ(TimeDisplay::Create(kTimeDisplay_CustomFrameRateTimecode, Ticks(8475667200)),
              TimeDisplay(kTimeDisplay_2997DropTimecode));
    // No built-in type fits 12.5 fps, so the result is custom with the rate rounded up to 13.
    EXPECT_EQ(TimeDisplay::Create(kTimeDisplay_CustomFrameRateTimecode, FrameRate(12.5)),
              TimeDisplay::CreateCustom(13));
    // A type other than custom comes back unchanged whatever the media rate is. The zero rate
    // after the loop is not even reported, since nothing has to be chosen from it.
    for (std::int64_t ticks : {std::int64_t{10584000000}, std::int64_t{5292000}, std::int64_t{1}}) {
        EXPECT_EQ(TimeDisplay::Create(kTimeDisplay_50Timecode, Ticks(ticks)), TimeDisplay(kTimeDisplay_50Timecode));
    }
    EXPECT_EQ(TimeDisplay::Create(kTimeDisplay_50Timecode, kFrameRate_Zero), TimeDisplay(kTimeDisplay_50Timecode));
    EXPECT_EQ(capture.Count(), 0u);
    // Without a rate, the fallback of the display choice after its report.
    EXPECT_EQ(TimeDisplay::Create(kTimeDisplay_CustomFrameRateTimecode, kFrameRate_Zero),
              TimeDisplay(kTimeDisplay_2997DropTimecode));
    EXPECT_TRUE(capture.Contains("!inCheckFrameRate"));
}

TEST(TimeDisplay, TextIsTheTypeCode) {
    struct Case {
        TimeDisplay display;
        char const* text;
    };
    // The text holds the type code alone, so custom 24 and custom 1001 both print 998 and the rate
    // cannot be read back from it. A code outside the known types prints with its sign.
    Case const cases[] = {
        {TimeDisplay(kTimeDisplay_24Timecode), "100"},
        {TimeDisplay::CreateCustom(24), "998"},
        {TimeDisplay::CreateCustom(1001), "998"},
        {TimeDisplay(), "999"},
        {TimeDisplay(static_cast<TimeDisplayType>(-7)), "-7"},
    };
    for (Case const& c : cases) {
        std::ostringstream narrow;
        narrow << c.display;
        EXPECT_EQ(narrow.str(), c.text);
        std::wostringstream wide;
        wide << c.display;
        EXPECT_EQ(wide.str(), std::wstring(moxcore::AsciiToUTF16(c.text).c_str()));
        moxcore::oUTF8StringStream utf8;
        // The cast presents the stream as its unsigned char base, so the output operator is
        // exercised for a third character type after char and wchar_t.
        static_cast<std::basic_ostream<unsigned char>&>(utf8) << c.display;
        EXPECT_EQ(moxcore::UTF8ToStd8String(utf8.str()), c.text);
    }
}

TEST(TimeDisplay, CustomWithoutARateWarnsThroughLogAndTrace) {
    moxtest::LogCapture log;
    TraceSwitch trace;
    // Thread and time are taken around the constructor on the same thread, so the message can be
    // shown to stem from this very call without knowing its exact time.
    std::uint64_t const thread = moxcore::GetCurrentThreadID();
    auto const before = std::chrono::system_clock::now();
    TimeDisplay const display(kTimeDisplay_CustomFrameRateTimecode);
    auto const after = std::chrono::system_clock::now();
    EXPECT_EQ(display.GetType(), kTimeDisplay_CustomFrameRateTimecode);
    EXPECT_EQ(display.GetCustomFramesPerSecond(), 30u);

    std::vector<moxcore::LogMessage> const messages = log.Messages();
    ASSERT_EQ(messages.size(), 1u);
    moxcore::LogMessage const& message = messages[0];
    EXPECT_EQ(message.level, 4);
    EXPECT_EQ(message.file, kSourceFile);
    EXPECT_GT(message.line, 0);
    EXPECT_EQ(message.function, "moxmediatypes::TimeDisplay::TimeDisplay");
    EXPECT_EQ(message.name, kStructuredLogging);
    EXPECT_EQ(message.text, kWarningText);
    EXPECT_EQ(message.threadID, thread);
    EXPECT_TRUE(message.time >= before && message.time <= after);
    // The rate used instead and the expression that led to the warning travel as data, not inside
    // the text.
    ASSERT_EQ(message.data.size(), 2u);
    EXPECT_EQ(message.data.begin()->first, "Default rate");
    EXPECT_EQ(message.data.at("Default rate").str(), "30");
    EXPECT_EQ(message.data.at("expression").str(), "mType == kTimeDisplay_CustomFrameRateTimecode");

    std::vector<std::string> const traces = log.Traces();
    ASSERT_EQ(traces.size(), 1u);
    // The trace line joins the switch name, the text and the data into one string and ends it with
    // a carriage return and a line feed. The number stays bare, while the expression stands in
    // quotes.
    EXPECT_EQ(traces[0], std::string(kStructuredLogging) + ": " + kWarningText +
                             ", Default rate: 30, expression: \"mType == kTimeDisplay_CustomFrameRateTimecode\"\r\n");

    // The code constructor warns the same way; the other types and CreateCustom never do.
    TimeDisplay const fromCode(998u);
    EXPECT_EQ(log.Messages().size(), 2u);
    for (TimeDisplayType type : {kTimeDisplay_24Timecode, kTimeDisplay_Frames, kTimeDisplay_UseMediaFrameRate}) {
        TimeDisplay const other(type);
        (void)other;
    }
    TimeDisplay const custom = TimeDisplay::CreateCustom(25);
    TimeDisplay copy = custom;
    // The source was itself built as custom without a rate, but copying takes over its finished
    // state, so neither the copy nor the assignment warns again. The count stays at 2: one for
    // display and one for fromCode.
    copy = display;
    EXPECT_EQ(log.Messages().size(), 2u);
    EXPECT_EQ(log.Traces().size(), 2u);
}

TEST(TimeDisplay, TraceFollowsTheSwitch) {
    moxtest::LogCapture log;
    {
        // This warning reads the switch while it is off and so leaves an "off" state in the cache,
        // which the next block must not go on using. The test relies on earlier tests having left
        // the switch off.
        TimeDisplay const first(kTimeDisplay_CustomFrameRateTimecode);
        (void)first;
    }
    // Switch off (never set): logged, not traced.
    EXPECT_EQ(log.Messages().size(), 1u);
    EXPECT_EQ(log.Traces().size(), 0u);
    {
        TraceSwitch trace;
        // The first warning after the flip has to notice the change and read the switch again; the
        // next one can use the state kept from it. Both must be traced.
        TimeDisplay const second(kTimeDisplay_CustomFrameRateTimecode);
        TimeDisplay const third(kTimeDisplay_CustomFrameRateTimecode);
        (void)second;
        (void)third;
        EXPECT_EQ(log.Traces().size(), 2u);
    }
    // Switched off again: the cached state is re-read.
    TimeDisplay const fourth(kTimeDisplay_CustomFrameRateTimecode);
    (void)fourth;
    // The log takes all four warnings whatever the switch says; only the two made while it was on
    // reach the trace.
    EXPECT_EQ(log.Messages().size(), 4u);
    EXPECT_EQ(log.Traces().size(), 2u);
}
