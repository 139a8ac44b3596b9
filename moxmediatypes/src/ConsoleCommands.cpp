// The console commands "moxmediatypes.TimeToTimecode" and "moxmediatypes.TimecodeToTime".

#include "moxmediatypes/ConsoleCommands.h"

#include "LoadOrder.h"
#include "moxmediatypes/Descriptions.h"
#include "moxmediatypes/FrameRate.h"
#include "moxmediatypes/SafeArithmetic.h"
#include "moxmediatypes/TickTime.h"
#include "moxmediatypes/TimeDisplayUtils.h"
#include "moxmediatypes/Timecode.h"

#include <cmath>
#include <limits>
#include <optional>

namespace moxmediatypes::Commands {

// The command texts are created at load in this order: name and usage of each command.
moxcore::UTF16String const TimeToTimecode::kName MOX_LOAD_ORDER(MOX_LOAD_CONSOLE_COMMAND_TEXTS) =
    moxcore::AsciiToUTF16("moxmediatypes.TimeToTimecode");
moxcore::UTF16String const TimeToTimecode::kUsage MOX_LOAD_ORDER(MOX_LOAD_CONSOLE_COMMAND_TEXTS) =
    moxcore::AsciiToUTF16(
        "moxmediatypes.TimeToTimecode [-s] <time> <source_fps> <display_fps> [-d]- This command will convert a time "
        "in frames to a timecode and print it. Time will be interpreted as seconds if -s is specified before the "
        "time. Time display will use drop frame if -d is specified after display_fps");
moxcore::UTF16String const TimecodeToTime::kName MOX_LOAD_ORDER(MOX_LOAD_CONSOLE_COMMAND_TEXTS) =
    moxcore::AsciiToUTF16("moxmediatypes.TimecodeToTime");
moxcore::UTF16String const TimecodeToTime::kUsage MOX_LOAD_ORDER(MOX_LOAD_CONSOLE_COMMAND_TEXTS) =
    moxcore::AsciiToUTF16(
        "moxmediatypes.TimecodeToTime <timecode> <source_fps> <display_fps> [-d]- This command will convert a "
        "timecode string to a time in seconds and frames and print it. <timecode> should be in HH:MM:SS:FF format. "
        "Time display will use drop frame if -d is specified after display_fps");

// Stores the text and the delimiters taken by value, so the tokenizer stays usable after the
// caller's argument strings are gone.
CommandArgumentTokenizer::CommandArgumentTokenizer(moxcore::UTF16String inText, moxcore::UTF16String inDelimiters,
                                                   std::size_t inPosition, bool inSkipRepeatedDelimiters)
    : mText(std::move(inText)), mDelimiters(std::move(inDelimiters)), mPosition(inPosition),
      mSkipRepeatedDelimiters(inSkipRepeatedDelimiters) {}

// Returns the text from the current position up to the next delimiter and moves past it. With "-s
// 10" and a blank as delimiter, the first call finds the blank at 2, returns "-s" and moves to 3;
// the second finds none, returns "10" and marks the tokenizer exhausted. Later calls return an
// empty token.
moxcore::UTF16String CommandArgumentTokenizer::NextToken() {
    moxcore::UTF16String token;
    if (mPosition == kExhausted) return token;
    std::size_t end = mText.size();
    if (!mDelimiters.empty() && mPosition < mText.size()) {
        std::size_t const found = mText.find_first_of(mDelimiters, mPosition);
        if (found != moxcore::UTF16String::npos) end = found;
    }
    // A start position past the end of the text would make assign throw; this test leaves the
    // token empty instead.
    if (mPosition < end) token.assign(mText, mPosition, end - mPosition);
    // When no delimiter was found, end is the text size, so this lands one past the end and the
    // last test below turns it into kExhausted.
    mPosition = end + 1;
    if (mSkipRepeatedDelimiters) {
        while (mPosition < mText.size() && mText.compare(mPosition, 1, mDelimiters) == 0) ++mPosition;
    }
    // Marking the end here, not on the next call, lets IsExhausted answer correctly right after
    // the last token. ReadRatesAndDisplay needs that to tell whether an option follows.
    if (mPosition >= mText.size()) mPosition = kExhausted;
    return token;
}

namespace {

constexpr double kTicksPerSecond = details::kTicksPerSecondDouble;

// An option token: the same length and the same characters, A to Z folded to a to z.
bool MatchesOption(moxcore::UTF16String const& inToken, wchar_t const* inOption) {
    std::size_t const length = std::char_traits<wchar_t>::length(inOption);
    // Equal lengths keep both index reads in the loop within their texts.
    if (inToken.size() != length) return false;
    for (std::size_t i = 0; i < length; ++i) {
        wchar_t c = inToken[i];
        // Only the token is folded, so inOption must be written in lower case: "-S" matches L"-s".
        if (c >= L'A' && c <= L'Z') c = static_cast<wchar_t>(c - L'A' + L'a');
        if (c != inOption[i]) return false;
    }
    return true;
}

// The parameter is a copy because the two trims work in place.
moxcore::UTF16String Trimmed(moxcore::UTF16String inText) {
    moxcore::LeftTrim(inText);
    moxcore::RightTrim(inText);
    return inText;
}

// A number argument: trimmed text read as a double, 0 when it holds no number.
double ReadNumber(moxcore::UTF16String const& inToken) {
    double value = 0.0;
    moxcore::StringToNumber(Trimmed(inToken), value);
    return value;
}

// What both commands read after their first argument: the source rate (with the value as
// typed) and the display.
struct RatesAndDisplay {
    // Kept next to the matched rate because CommandTime divides by the number as typed, while its
    // frame count comes from the matched rate.
    double sourceValue = 0.0;
    FrameRate sourceRate;
    TimeDisplay display;
};

// Takes its tokens in the order source rate, display rate, option, so the caller must already have
// taken the first argument. A missing rate arrives as an empty token.
RatesAndDisplay ReadRatesAndDisplay(CommandArgumentTokenizer& ioTokens) {
    RatesAndDisplay result;
    result.sourceValue = ReadNumber(ioTokens.NextToken());
    result.sourceRate = MatchedFrameRateFromFloat(result.sourceValue);
    FrameRate const displayRate = MatchedFrameRateFromFloat(ReadNumber(ioTokens.NextToken()));
    bool dropFrame = false;
    // The option may be absent; a token other than "-d" also leaves drop frame off.
    if (!ioTokens.IsExhausted()) dropFrame = MatchesOption(ioTokens.NextToken(), L"-d");
    result.display = GetTimeDisplayForFrameRate(displayRate, dropFrame, true, kTimeDisplay_2997DropTimecode, false);
    return result;
}

// A source rate that times can be counted in: neither the no-rate value nor a rate of 0
// ticks per frame (a source value of 0, or text that reads as 0).
bool IsUsableRate(FrameRate const& inRate) { return inRate != kFrameRate_Zero && inRate.GetTicksPerFrame() != 0; }

// The time the time-to-timecode command converts, or nothing when the arguments name no
// time that fits 64-bit ticks (a zero source rate, a value that is not finite, too many
// frames).
std::optional<TickTime> CommandTime(double inTimeValue, bool inSeconds, RatesAndDisplay const& inRates) {
    if (!IsUsableRate(inRates.sourceRate) || !std::isfinite(inTimeValue)) return std::nullopt;
    // 2^63 is exact as a double, while the largest 64-bit integer is not. So the upper test
    // rejects the limit itself with >=, and the lower one still accepts -2^63, which fits.
    constexpr double kLimit = 9223372036854775808.0; // 2^63
    if (inSeconds) {
        // Seconds are snapped to the nearest whole frame before they become ticks. At 25 fps, 1.03
        // seconds is 25.75 frames, rounded to 26, and 26 / 25 gives 1.04 seconds.
        double const frames = std::round(inRates.sourceRate.GetFramesPerSecond() * inTimeValue);
        double const ticks = std::trunc(frames / inRates.sourceValue * kTicksPerSecond);
        // The range test must come before the cast, since converting a double that does not fit to
        // an integer is undefined. A huge but finite input can also overflow to infinity in the
        // product above.
        if (!std::isfinite(ticks) || ticks >= kLimit || ticks < -kLimit) return std::nullopt;
        return TickTime(static_cast<std::int64_t>(ticks));
    }
    // A frame count is cut toward zero, not rounded: 10.9 becomes 10 and -10.9 becomes -10.
    double const frames = std::trunc(inTimeValue);
    if (frames >= kLimit || frames < -kLimit) return std::nullopt;
    std::int64_t ticks = 0;
    // Multiplying integers keeps the tick count exact; a product beyond 64 bits ends as no time
    // instead of wrapping.
    if (!safe::CheckedMul(static_cast<std::int64_t>(frames), inRates.sourceRate.GetTicksPerFrame(), ticks)) {
        return std::nullopt;
    }
    return TickTime(ticks);
}

// Both commands print through here, so a failed conversion gives the same sentence with INVALID as
// its result.
void WriteLine(moxcore::UTF16OutputStream& ioOutput, moxcore::UTF16String const& inSubject,
               RatesAndDisplay const& inRates, moxcore::UTF16String const& inResult) {
    ioOutput << inSubject << L" in a " << inRates.sourceRate << L" fps clip, displayed at "
             << TimeDisplayDescription(inRates.display, kLocalizedDescription_Localized) << L" fps is: " << inResult
             << L'\n';
    ioOutput.flush();
}

moxcore::UTF16String const& InvalidText() {
    static moxcore::UTF16String const sInvalid = moxcore::AsciiToUTF16("INVALID");
    return sInvalid;
}

} // namespace

// Decides from the first token whether it is the option or the time itself; with "-s" the time is
// the second token. The trimmed time text is also echoed in the output line as typed, not as the
// parsed number.
void TimeToTimecode::Execute(moxcore::UTF16String const& inArguments, moxcore::UTF16OutputStream& ioOutput) {
    CommandArgumentTokenizer tokens(inArguments, moxcore::AsciiToUTF16(" "), 0, true);
    moxcore::UTF16String timeText = tokens.NextToken();
    bool const seconds = MatchesOption(timeText, L"-s");
    if (seconds) timeText = tokens.NextToken();
    timeText = Trimmed(timeText);
    double const timeValue = ReadNumber(timeText);
    RatesAndDisplay const rates = ReadRatesAndDisplay(tokens);

    std::optional<TickTime> const time = CommandTime(timeValue, seconds, rates);
    // The namespace is spelled out because inside this member the bare name means the command
    // class, not the conversion function.
    moxcore::UTF16String const timecode =
        time ? moxmediatypes::TimeToTimecode(*time, rates.sourceRate, rates.display, 0) : InvalidText();
    WriteLine(ioOutput, moxcore::AsciiToUTF16("Timecode at time ") + timeText, rates, timecode);
}

void TimecodeToTime::Execute(moxcore::UTF16String const& inArguments, moxcore::UTF16OutputStream& ioOutput) {
    CommandArgumentTokenizer tokens(inArguments, moxcore::AsciiToUTF16(" "), 0, true);
    moxcore::UTF16String const timecodeText = Trimmed(tokens.NextToken());
    RatesAndDisplay const rates = ReadRatesAndDisplay(tokens);

    // The rate is tested before the conversion, and kTime_Invalid then stands for an unusable rate
    // as well as for a conversion that returns that value.
    TickTime const time = IsUsableRate(rates.sourceRate)
                              ? moxmediatypes::TimecodeToTime(timecodeText, rates.sourceRate, rates.display, 0)
                              : kTime_Invalid;
    moxcore::UTF16String result;
    if (time == kTime_Invalid) {
        result = InvalidText();
    } else {
        moxcore::oUTF16StringStream text;
        // Shows one time in two units: 2 seconds at 24 fps reads "2 seconds (48 frames)".
        text << static_cast<double>(time.GetTicks()) / kTicksPerSecond << L" seconds ("
             << time.ToFrame64(rates.sourceRate) << L" frames)";
        result = text.str();
    }
    WriteLine(ioOutput, timecodeText, rates, result);
}

} // namespace moxmediatypes::Commands
