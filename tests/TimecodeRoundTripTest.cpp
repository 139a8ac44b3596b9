// Every frame of a whole timecode day, written as timecode text and read back, names the
// frame it came from: each standard display, custom displays at 1, 2, 11, 100 and 1000
// frames per second, at the common video rates and at 48 and 96 kHz.
//
// A source at a video rate is counted in its own frames; audio shown with a display of
// its own rate is counted in frames of that nominal rate, so there the day is walked in
// those frames. Days of more than kExhaustiveLabels labels (audio counted in samples), and
// the milliseconds of audio, are walked with a stride, their first and last seconds in
// full. The larger groups are cut into parts, one test each. Builds without
// optimisation (the sanitizer builds of CI) take every kDebugStride-th label.
//
// The millisecond display writes the millisecond a frame starts in. Video frames last
// longer than a millisecond: every frame of a day is written and read back. Audio samples
// are shorter: a millisecond names the first sample that starts at or after it, and the
// day is walked by milliseconds, each read back from the text of that sample. Both are
// walked again below zero, written with the explicit sign.

#include "moxmediatypes/TimeDisplayUtils.h"
#include "moxmediatypes/Timecode.h"

#include "AssertCapture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

using namespace moxmediatypes;

namespace {

#ifdef NDEBUG
constexpr std::int64_t kDebugStride = 1;
#else
constexpr std::int64_t kDebugStride = 101;
#endif
constexpr std::int64_t kExhaustiveLabels = 90000000;
constexpr std::int64_t kStridedLabels = 2000000;

struct Source {
    char const* name;
    std::int64_t ticksPerFrame;
    bool audio;
};
Source const kSources[] = {
    {"23_976", 10594584000, false}, {"24", 10584000000, false}, {"25", 10160640000, false},
    {"29_97", 8475667200, false},   {"30", 8467200000, false},  {"50", 5080320000, false},
    {"59_94", 4237833600, false},   {"60", 4233600000, false},  {"48000Hz", 5292000, true},
    {"96000Hz", 2646000, true},
};
// The millisecond display: the video rates, most of them with frames that do not start on
// whole milliseconds, and audio with (48 and 96 kHz) and without (44.1 kHz) whole samples
// in a millisecond.
Source const kMillisecondSources[] = {
    {"23_976", 10594584000, false}, {"24", 10584000000, false}, {"25", 10160640000, false},
    {"29_97", 8475667200, false},   {"30", 8467200000, false},  {"50", 5080320000, false},
    {"59_94", 4237833600, false},   {"60", 4233600000, false},  {"119_88", 2118916800, false},
    {"44100Hz", 5760000, true},     {"48000Hz", 5292000, true}, {"96000Hz", 2646000, true},
};
constexpr std::int64_t kTicksPerDay = std::int64_t{254016000000} * 86400;

enum class Group { kStandard, kWithoutOwnRate, kCustom, kCustom1000, kMilliseconds };

std::vector<TimeDisplay> Displays(Group inGroup) {
    std::vector<TimeDisplay> displays;
    auto add = [&](std::initializer_list<TimeDisplayType> inTypes) {
        for (TimeDisplayType const type : inTypes) displays.push_back(TimeDisplay(type));
    };
    switch (inGroup) {
    case Group::kStandard:
        add({kTimeDisplay_24Timecode, kTimeDisplay_25Timecode, kTimeDisplay_2997DropTimecode,
             kTimeDisplay_2997NonDropTimecode, kTimeDisplay_30Timecode, kTimeDisplay_50Timecode,
             kTimeDisplay_5994DropTimecode, kTimeDisplay_5994NonDropTimecode, kTimeDisplay_60Timecode,
             kTimeDisplay_23976Timecode, kTimeDisplay_48Timecode, kTimeDisplay_11988Timecode,
             kTimeDisplay_14985Timecode});
        break;
    case Group::kWithoutOwnRate:
        add({kTimeDisplay_Frames, kTimeDisplay_16mmFeetFrames, kTimeDisplay_35mmFeetFrames, kTimeDisplay_AudioSamples});
        break;
    case Group::kCustom:
        for (unsigned int const fps : {1u, 2u, 11u, 100u}) displays.push_back(TimeDisplay::CreateCustom(fps));
        break;
    case Group::kCustom1000:
        displays.push_back(TimeDisplay::CreateCustom(1000));
        break;
    case Group::kMilliseconds:
        add({kTimeDisplay_Milliseconds});
        break;
    }
    return displays;
}

char const* GroupName(Group inGroup) {
    switch (inGroup) {
    case Group::kStandard:
        return "Standard";
    case Group::kWithoutOwnRate:
        return "FramesFeetSamples";
    case Group::kCustom:
        return "Custom";
    case Group::kCustom1000:
        return "Custom1000";
    case Group::kMilliseconds:
        return "Milliseconds";
    }
    return "";
}

// The ticks per label: audio shown with a display of its own rate counts frames of the
// display's nominal rate, everything else counts frames of the source.
std::int64_t TicksPerLabel(Source const& inSource, TimeDisplay const& inDisplay) {
    if (inSource.audio && inDisplay.HasFramesPerSecond()) {
        return static_cast<std::int64_t>(254016000000.0 / static_cast<double>(inDisplay.GetDisplayFramesPerSecond()));
    }
    return inSource.ticksPerFrame;
}

// The labels of one timecode day. For milliseconds, the labels (frames, or milliseconds
// of audio) that start within the day.
std::int64_t LabelsPerDay(FrameRate const& inRate, TimeDisplay const& inDisplay, std::int64_t inTicksPerLabel) {
    if (inDisplay.GetType() == kTimeDisplay_2997DropTimecode) return 107892 * 24;
    if (inDisplay.GetType() == kTimeDisplay_5994DropTimecode) return 215784 * 24;
    if (inDisplay.GetType() == kTimeDisplay_Milliseconds) return (kTicksPerDay + inTicksPerLabel - 1) / inTicksPerLabel;
    return std::int64_t{inDisplay.GetDisplayFramesPerSecond(inRate)} * 86400;
}

// How a day is walked: the ticks of a label, whether the time of a label moves up onto
// the first frame of the source at or after it (milliseconds of audio), and the sign.
struct Walk {
    FrameRate rate;
    TimeDisplay display;
    std::int64_t ticksPerLabel;
    bool onSourceFrames;
    bool negative;
};

TickTime LabelTime(Walk const& inWalk, std::int64_t inLabel) {
    std::int64_t ticks = inLabel * inWalk.ticksPerLabel;
    if (inWalk.onSourceFrames) {
        std::int64_t const ticksPerFrame = inWalk.rate.GetTicksPerFrame();
        ticks = (ticks + ticksPerFrame - 1) / ticksPerFrame * ticksPerFrame;
    }
    return TickTime(inWalk.negative ? -ticks : ticks);
}

struct Outcome {
    std::int64_t checked = 0;
    std::int64_t failures = 0;
    std::string firstFailure;
};

void RoundTrip(Walk const& inWalk, std::int64_t inFirst, std::int64_t inEnd, std::int64_t inStride,
               Outcome& ioOutcome) {
    TimecodeStyleFlags const style = inWalk.negative ? kTimecodeStyle_ExplicitSign : 0;
    for (std::int64_t label = inFirst; label < inEnd; label += inStride) {
        TickTime const time = LabelTime(inWalk, label);
        moxcore::UTF16String const text = TimeToTimecode(time, inWalk.rate, inWalk.display, style);
        TickTime const back = TimecodeToTime(text, inWalk.rate, inWalk.display, 0);
        ++ioOutcome.checked;
        if (back != time && ioOutcome.failures++ == 0) {
            std::ostringstream description;
            description << "label " << label << " written as " << std::string(text.begin(), text.end())
                        << " reads back as " << back.GetTicks() << " ticks, not " << time.GetTicks();
            ioOutcome.firstFailure = description.str();
        }
    }
}

// One test: a source, a group of displays, and one part of the day (the larger groups
// are cut into parts that ctest runs side by side).
struct Case {
    Source source;
    Group group;
    int part;
    int parts;
};

[[maybe_unused]] void PrintTo(Case const& inCase, std::ostream* ioStream) {
    *ioStream << inCase.source.name << " " << GroupName(inCase.group) << " part " << inCase.part + 1 << " of "
              << inCase.parts;
}

class TimecodeRoundTrip : public ::testing::TestWithParam<Case> {};

TEST_P(TimecodeRoundTrip, EveryLabelOfADay) {
    Case const& c = GetParam();
    FrameRate const rate = FrameRate::FromTicksPerFrame(c.source.ticksPerFrame);
    moxtest::AssertCapture capture;
    for (TimeDisplay const& display : Displays(c.group)) {
        std::ostringstream name;
        name << "display " << display << " at " << display.GetDisplayFramesPerSecond(rate) << " fps";
        SCOPED_TRACE(name.str());
        std::int64_t const ticksPerLabel = TicksPerLabel(c.source, display);
        std::int64_t const labels = LabelsPerDay(rate, display, ticksPerLabel);
        std::int64_t const first = labels * c.part / c.parts;
        std::int64_t const end = labels * (c.part + 1) / c.parts;
        bool const milliseconds = c.group == Group::kMilliseconds;
        // Below zero only for milliseconds, whose sign is applied to the magnitude.
        for (bool const negative : {false, true}) {
            if (negative && !milliseconds) continue;
            SCOPED_TRACE(negative ? "below zero" : "above zero");
            Walk const walk{rate, display, ticksPerLabel, milliseconds && c.source.audio, negative};
            Outcome outcome;
            // Milliseconds of audio are walked with the stride as well.
            if (labels <= kExhaustiveLabels && !(milliseconds && c.source.audio)) {
                RoundTrip(walk, first, end, kDebugStride, outcome);
            } else {
                // The first and last seconds in full, the rest with an odd stride.
                std::int64_t const second = display.GetDisplayFramesPerSecond(rate);
                std::int64_t const stride = (labels / kStridedLabels) | 1;
                RoundTrip(walk, 0, second, kDebugStride, outcome);
                RoundTrip(walk, second, labels - second, stride * kDebugStride, outcome);
                RoundTrip(walk, labels - second, labels, kDebugStride, outcome);
            }
            EXPECT_EQ(outcome.failures, 0) << outcome.firstFailure;
            EXPECT_GT(outcome.checked, 0);
        }
    }
    EXPECT_EQ(capture.Count(), 0u);
}

std::vector<Case> AllCases() {
    std::vector<Case> cases;
    auto add = [&](Source const& inSource, Group inGroup, int inParts) {
        for (int part = 0; part < inParts; ++part) cases.push_back(Case{inSource, inGroup, part, inParts});
    };
    for (Source const& source : kSources) {
        add(source, Group::kStandard, 2);
        add(source, Group::kWithoutOwnRate, 1);
        add(source, Group::kCustom, 1);
        add(source, Group::kCustom1000, 4);
    }
    for (Source const& source : kMillisecondSources) add(source, Group::kMilliseconds, 1);
    return cases;
}

INSTANTIATE_TEST_SUITE_P(ByRate, TimecodeRoundTrip, ::testing::ValuesIn(AllCases()),
                         [](::testing::TestParamInfo<Case> const& inInfo) {
                             std::string name =
                                 std::string(inInfo.param.source.name) + "_" + GroupName(inInfo.param.group);
                             if (inInfo.param.parts > 1) name += "_" + std::to_string(inInfo.param.part + 1);
                             return name;
                         });

} // namespace
