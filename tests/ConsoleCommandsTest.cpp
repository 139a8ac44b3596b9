/*
 * Runs the two timecode console commands on argument text and compares the line each one writes.
 * The expected lines are put together from the library's own display descriptions and timecode
 * conversion, so the tests pin down argument parsing, the choice of rate and display type and the
 * layout of the line. Arguments pass through a tokenizer, which is tested first because its
 * treatment of spaces and missing text decides what the commands see. The last test sends the same
 * command through the shared registry and expects the same output as a direct run.
 */
#include "moxmediatypes/ConsoleCommands.h"
#include "AssertCapture.h"
#include "moxcore/Console.h"
#include "moxmediatypes/Descriptions.h"
#include "moxmediatypes/TimeDisplay.h"
#include "moxmediatypes/Timecode.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace moxmediatypes;
using moxcore::AsciiToUTF16;
using moxcore::UTF16String;

namespace {

// Each call uses a new command and a new stream, so no state carries over between lines. The
// result must be 0 even for unusable arguments, since those are reported in the text as INVALID
// and not through the result.
template <typename Command>
std::string Run(std::string const& inArguments) {
    moxcore::UTF16OutputStream out;
    Command command;
    command.Execute(moxcore::Std8ToUTF16String(inArguments), out);
    EXPECT_EQ(command.GetResult(), 0);
    return moxcore::UTF16ToStd8String(out.Text());
}

std::string TimeToTimecodeLine(std::string const& inArguments) { return Run<Commands::TimeToTimecode>(inArguments); }
std::string TimecodeToTimeLine(std::string const& inArguments) { return Run<Commands::TimecodeToTime>(inArguments); }

std::string Description(TimeDisplayType inType) {
    return moxcore::UTF16ToStd8String(TimeDisplayDescription(TimeDisplay(inType), kLocalizedDescription_Localized));
}

// The frame count and the conversion share one matched rate, so 100 here means 100 frames of the
// clip itself. Passing 29.97 lets the matching pick the frame rate, as a rate typed on the command
// line is also only a decimal.
std::string Timecode(std::int64_t inFrames, double inFps, TimeDisplayType inType) {
    FrameRate const rate = MatchedFrameRateFromFloat(inFps);
    return moxcore::UTF16ToStd8String(TimeToTimecode(TickTime(inFrames, rate), rate, TimeDisplay(inType), 0));
}

} // namespace

TEST(CommandArgumentTokenizer, SplitsAtSpaces) {
    struct Case {
        char const* text;
        std::vector<std::string> tokens;
    };
    // A run of spaces separates once, and trailing spaces add no token. A leading space does yield
    // an empty first token, and empty text yields one empty token instead of none.
    for (Case const& c : {Case{"100 25 25", {"100", "25", "25"}}, Case{"100   25  25  ", {"100", "25", "25"}},
                          Case{" 100 25", {"", "100", "25"}}, Case{"", {""}}, Case{"one", {"one"}}}) {
        UTF16String const text = moxcore::Std8ToUTF16String(c.text);
        Commands::CommandArgumentTokenizer tokens(text, AsciiToUTF16(" "), 0, true);
        std::vector<std::string> got;
        while (!tokens.IsExhausted()) got.push_back(moxcore::UTF16ToStd8String(tokens.NextToken()));
        EXPECT_EQ(got, c.tokens) << c.text;
        // Reading past the end is allowed and gives empty text, so a command can ask for an
        // optional argument without checking first.
        EXPECT_TRUE(tokens.NextToken().empty());
    }
}

// The tokenizer keeps its own text: one made from a temporary, or whose source string
// is changed and freed afterwards, still gives the original tokens (ASan would see a
// read of the freed string).
TEST(CommandArgumentTokenizer, KeepsItsOwnText) {
    Commands::CommandArgumentTokenizer fromTemporary(moxcore::Std8ToUTF16String("a long first token 25"),
                                                     AsciiToUTF16(" "), 0, true);
    auto source = std::make_unique<UTF16String>(moxcore::Std8ToUTF16String("00:00:01:00 25 25 -d"));
    Commands::CommandArgumentTokenizer fromFreed(*source, AsciiToUTF16(" "), 0, true);
    // Overwriting the text before freeing it makes a tokenizer that merely pointed at the source
    // return x characters, so the test can fail even without a sanitizer.
    source->assign(source->size(), L'x');
    source.reset();
    std::vector<std::string> got;
    while (!fromTemporary.IsExhausted()) got.push_back(moxcore::UTF16ToStd8String(fromTemporary.NextToken()));
    while (!fromFreed.IsExhausted()) got.push_back(moxcore::UTF16ToStd8String(fromFreed.NextToken()));
    EXPECT_EQ(got, (std::vector<std::string>{"a", "long", "first", "token", "25", "00:00:01:00", "25", "25", "-d"}));
}

TEST(ConsoleCommands, TimeToTimecodeWritesOneLine) {
    std::string const line = TimeToTimecodeLine("100 25 25");
    EXPECT_EQ(line, "Timecode at time 100 in a 25.00 fps clip, displayed at " + Description(kTimeDisplay_25Timecode) +
                        " fps is: " + Timecode(100, 25, kTimeDisplay_25Timecode) + "\n");
}

TEST(ConsoleCommands, SecondsAndDropFrameOptions) {
    // 1.5 s at 25 fps is 37.5 frames, taken up to 38; -S works like -s.
    std::string const expected = " fps is: " + Timecode(38, 25, kTimeDisplay_25Timecode) + "\n";
    for (char const* args : {"-s 1.5 25 25", "-S 1.5 25 25"}) {
        std::string const line = TimeToTimecodeLine(args);
        // The 22 characters reach one letter past the number, so the time must be echoed as "1.5":
        // a form such as "1.50" would not match.
        EXPECT_EQ(line.substr(0, 22), "Timecode at time 1.5 i") << args;
        EXPECT_EQ(line.substr(line.size() - expected.size()), expected) << args;
    }
    struct Case {
        char const* args;
        TimeDisplayType type;
    };
    // The drop-frame switch works in either case, but only directly after the two rates: behind
    // "-x" it has no effect. At 25 fps it changes nothing, and the 25 fps timecode is shown.
    for (Case const& c : {Case{"100 29.97 29.97 -d", kTimeDisplay_2997DropTimecode},
                          Case{"100 29.97 29.97 -D", kTimeDisplay_2997DropTimecode},
                          Case{"100 29.97 29.97", kTimeDisplay_2997NonDropTimecode},
                          Case{"100 29.97 29.97 -x -d", kTimeDisplay_2997NonDropTimecode},
                          Case{"100 25 25 -d", kTimeDisplay_25Timecode}}) {
        std::string const line = TimeToTimecodeLine(c.args);
        std::string const expected = "displayed at " + Description(c.type) + " fps is: " +
                                     Timecode(100, c.type == kTimeDisplay_25Timecode ? 25 : 29.97, c.type) + "\n";
        EXPECT_NE(line.find(expected), std::string::npos) << c.args << ": " << line;
    }
}

TEST(ConsoleCommands, ZeroDisplayRateIsReportedAndShownAs2997Drop) {
    // The capture must exist before the command runs, or the report made while the rate is being
    // chosen would not be collected.
    moxtest::AssertCapture capture;
    std::string const line = TimeToTimecodeLine("100 29.97 0");
    EXPECT_TRUE(capture.Contains("!inCheckFrameRate"));
    EXPECT_NE(line.find("displayed at " + Description(kTimeDisplay_2997DropTimecode) + " fps is: "), std::string::npos);
}

TEST(ConsoleCommands, TimecodeToTimeWritesSecondsAndFrames) {
    // One second of timecode at 25 fps is 25 frames, and the line gives both numbers.
    EXPECT_EQ(TimecodeToTimeLine("00:00:01:00 25 25"), "00:00:01:00 in a 25.00 fps clip, displayed at " +
                                                           Description(kTimeDisplay_25Timecode) +
                                                           " fps is: 1 seconds (25 frames)\n");
    std::string const bad = TimecodeToTimeLine("not-a-timecode 25 25");
    // The compared ending, " fps is: INVALID" with its newline, is 17 characters long.
    EXPECT_EQ(bad.substr(bad.size() - 17), " fps is: INVALID\n");
}

TEST(ConsoleCommands, UnusableArgumentsGiveInvalid) {
    moxtest::AssertCapture capture; // reports of the rate choice are expected
    // Covers a zero or non-numeric clip rate, times that are not finite, and finite ones too large
    // to hold. For example, -9.3e18 lies just below the smallest signed 64-bit value, about
    // -9.22e18. The last case has a normal time but a rate close to zero.
    for (char const* args : {"100 0 25", "100 abc 25", "-s 1 0 25", "nan 25 25", "inf 25 25", "-s inf 25 25",
                             "1e300 25 25", "-9.3e18 25 25", "-s 1e300 25 25", "100 1e-300 25"}) {
        std::string const line = TimeToTimecodeLine(args);
        EXPECT_EQ(line.substr(line.size() - 17), " fps is: INVALID\n") << args << ": " << line;
    }
    for (char const* args : {"00:00:01:00 0 25", "00:00:01:00 abc 25"}) {
        std::string const line = TimecodeToTimeLine(args);
        EXPECT_EQ(line.substr(line.size() - 17), " fps is: INVALID\n") << args << ": " << line;
    }
    // Missing arguments read as empty text: a source of 0.
    std::string const line = TimeToTimecodeLine("");
    EXPECT_EQ(line.substr(line.size() - 17), " fps is: INVALID\n");
}

TEST(ConsoleCommands, RegisteredCommandsRunThroughTheRegistry) {
    moxcore::console::CommandRegistry::RegisterCommandClass<Commands::TimeToTimecode>();
    moxcore::UTF16OutputStream out;
    // Starts at -1 so that the 0 expected below must have been written by the call.
    int result = -1;
    ASSERT_TRUE(moxcore::console::CommandRegistry::ExecuteLine(AsciiToUTF16("moxmediatypes.TimeToTimecode 100 25 25"),
                                                               out, &result));
    EXPECT_EQ(result, 0);
    EXPECT_EQ(moxcore::UTF16ToStd8String(out.Text()), TimeToTimecodeLine("100 25 25"));
    // The registry is shared by the whole process, so the command is taken out again to leave it
    // as other tests expect.
    EXPECT_TRUE(moxcore::console::CommandRegistry::UnregisterCommand(Commands::TimeToTimecode::kName));
}
