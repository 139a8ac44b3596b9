// The two console commands, run through the command registry after the start-up
// sequence, on arbitrary argument text (UTF-16 units, NULs and unpaired surrogates
// included) and on argument lists built from numbers, rates and options. Every run must
// succeed with result 0 and write one line: the subject it was given (the first argument,
// trimmed, as a model of the tokenizer finds it), the clip and display, and a result that
// is "INVALID", a timecode, or seconds and frames. A frame count of the first day written
// as timecode and read back at the same rates gives the same frame count.
#include "FuzzSupport.h"

#include "moxcore/Console.h"
#include "moxcore/Initializer.h"
#include "moxcore/Strings.h"

#include <cstdint>
#include <string>
#include <vector>

namespace {

using moxcore::UTF16String;

UTF16String const kTimeToTimecode = moxcore::AsciiToUTF16("moxmediatypes.TimeToTimecode");
UTF16String const kTimecodeToTime = moxcore::AsciiToUTF16("moxmediatypes.TimecodeToTime");

// Splits at single spaces, runs of spaces after a token counting as one.
std::vector<UTF16String> Tokens(UTF16String const& inText) {
    std::vector<UTF16String> tokens;
    std::size_t position = 0;
    for (;;) {
        std::size_t const space = inText.find(L' ', position);
        tokens.push_back(inText.substr(position, space == UTF16String::npos ? UTF16String::npos : space - position));
        if (space == UTF16String::npos) break;
        position = inText.find_first_not_of(L' ', space + 1);
        if (position == UTF16String::npos) break;
    }
    return tokens;
}

UTF16String Trimmed(UTF16String inText) {
    auto const space = [](wchar_t c) {
        return c == L' ' || c == L'\t' || c == L'\r' || c == L'\n' || c == L'\v' || c == L'\f';
    };
    while (!inText.empty() && space(inText.back())) inText.pop_back();
    std::size_t first = 0;
    while (first < inText.size() && space(inText[first])) ++first;
    return inText.substr(first);
}

bool IsOption(UTF16String const& inToken, wchar_t inLetter) {
    return inToken.size() == 2 && inToken[0] == L'-' && (inToken[1] | 0x20) == inLetter;
}

bool OnlyOf(UTF16String const& inText, wchar_t const* inCharacters) {
    return !inText.empty() && inText.find_first_not_of(inCharacters) == UTF16String::npos;
}

struct Line {
    UTF16String subject;
    UTF16String result;
};

// Runs a command line and checks the shape of what it writes.
Line Run(UTF16String const& inCommand, UTF16String const& inArguments) {
    moxcore::UTF16OutputStream output;
    int result = -1;
    MOX_FUZZ_CHECK(moxcore::console::CommandRegistry::ExecuteLine(inCommand + L' ' + inArguments, output, &result));
    MOX_FUZZ_CHECK(result == 0);
    UTF16String const text = output.Text();
    MOX_FUZZ_CHECK(!text.empty() && text.back() == L'\n');
    std::size_t const clip = text.find(L" in a ");
    std::size_t const is = text.rfind(L" fps is: ");
    MOX_FUZZ_CHECK(clip != UTF16String::npos && is != UTF16String::npos && clip < is);
    MOX_FUZZ_CHECK(text.find(L" fps clip, displayed at ", clip) < is);
    return Line{text.substr(0, clip), text.substr(is + 9, text.size() - is - 10)};
}

void CheckTimeToTimecode(UTF16String const& inArguments) {
    Line const line = Run(kTimeToTimecode, inArguments);
    std::vector<UTF16String> const tokens = Tokens(inArguments);
    UTF16String time = tokens[0];
    if (IsOption(time, L's')) time = tokens.size() > 1 ? tokens[1] : UTF16String();
    MOX_FUZZ_CHECK(line.subject == moxcore::AsciiToUTF16("Timecode at time ") + Trimmed(time));
    MOX_FUZZ_CHECK(line.result == moxcore::AsciiToUTF16("INVALID") ||
                   (line.result.size() <= 40 && OnlyOf(line.result, L"0123456789:;.+-")));
}

// The frames of "<seconds> seconds (<frames> frames)", or false for "INVALID".
bool CheckTimecodeToTime(UTF16String const& inArguments, std::int64_t& outFrames) {
    Line const line = Run(kTimecodeToTime, inArguments);
    MOX_FUZZ_CHECK(line.subject == Trimmed(Tokens(inArguments)[0]));
    if (line.result == moxcore::AsciiToUTF16("INVALID")) return false;
    // " seconds (" is 10 units, " frames)" 8.
    std::size_t const open = line.result.find(L" seconds (");
    MOX_FUZZ_CHECK(open != UTF16String::npos && line.result.size() >= open + 19);
    MOX_FUZZ_CHECK(line.result.compare(line.result.size() - 8, 8, L" frames)") == 0);
    UTF16String const frames = line.result.substr(open + 10, line.result.size() - open - 18);
    MOX_FUZZ_CHECK(OnlyOf(frames, L"-0123456789"));
    outFrames = std::stoll(moxcore::UTF16ToStd8String(frames));
    return true;
}

struct Rate {
    char const* text;
    std::int64_t labelsPerDay; // frames of the first day at the display of this rate (with -d for drop)
    std::int64_t dropLabelsPerDay;
};

constexpr Rate kRates[] = {
    {"24", 24 * 86400, 24 * 86400},
    {"25", 25 * 86400, 25 * 86400},
    {"29.97", 30 * 86400, 107892 * 24},
    {"30", 30 * 86400, 30 * 86400},
    {"50", 50 * 86400, 50 * 86400},
    {"59.94", 60 * 86400, 215784 * 24},
    {"23.976", 24 * 86400, 24 * 86400},
    {"60", 60 * 86400, 60 * 86400},
    {"0", 0, 0},
    {"-25", 0, 0},
    {"1e400", 0, 0},
    {"nan", 0, 0},
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* inData, std::size_t inSize) {
    moxfuzz::SilenceReports();
    static bool const sStarted = [] {
        moxcore::startup::RunInitializers(); // registers the commands
        return true;
    }();
    (void)sStarted;

    moxfuzz::Reader reader(inData, inSize);
    std::uint8_t const mode = reader.Read<std::uint8_t>();
    if (mode < 96) {
        // Arbitrary text: 16-bit units, low byte first.
        UTF16String text;
        while (!reader.AtEnd()) text.push_back(static_cast<wchar_t>(reader.Read<std::uint16_t>()));
        CheckTimeToTimecode(text);
        std::int64_t frames = 0;
        (void)CheckTimecodeToTime(text, frames);
        return 0;
    }

    // A frame count (or seconds) at a rate from the list, written and read back.
    std::uint8_t const rateChoice = reader.Read<std::uint8_t>();
    std::uint8_t const options = reader.Read<std::uint8_t>();
    std::int64_t const count = reader.Read<std::int32_t>() % (options & 0x80 ? 6000000 : 3000);
    Rate const& rate = kRates[rateChoice % (sizeof(kRates) / sizeof(kRates[0]))];
    bool const seconds = (options & 1) != 0;
    bool const drop = (options & 2) != 0;
    std::string const rates = std::string(" ") + rate.text + " " + rate.text + (drop ? " -d" : "");
    UTF16String const arguments = moxcore::AsciiToUTF16((seconds ? "-s " : "") + std::to_string(count) + rates);
    CheckTimeToTimecode(arguments);

    moxcore::UTF16OutputStream output;
    moxcore::console::CommandRegistry::ExecuteLine(kTimeToTimecode + L' ' + arguments, output);
    UTF16String const text = output.Text();
    UTF16String const timecode = text.substr(text.rfind(L" fps is: ") + 9, text.size() - text.rfind(L" fps is: ") - 10);
    std::int64_t const labels = drop ? rate.dropLabelsPerDay : rate.labelsPerDay;
    if (seconds || timecode == moxcore::AsciiToUTF16("INVALID") || count < 0 || count >= labels) return 0;
    std::int64_t frames = -1;
    MOX_FUZZ_CHECK(CheckTimecodeToTime(timecode + moxcore::AsciiToUTF16(rates), frames));
    MOX_FUZZ_CHECK(frames == count);
    return 0;
}
