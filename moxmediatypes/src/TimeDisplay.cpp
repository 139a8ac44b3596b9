#include "moxmediatypes/TimeDisplay.h"

#include "TimeDisplayRounding.h"
#include "TimeDisplayTable.h"
#include "moxmediatypes/TimeDisplayUtils.h"

#include "moxcore/Diagnostics.h"
#include "moxcore/Serialization.h"
#include "moxcore/Strings.h"

#include <any>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <sstream>
#include <string>

namespace moxmediatypes {

namespace {

constexpr char kSourceFile[] = "moxmediatypes/src/TimeDisplay";
constexpr char kConstructorName[] = "moxmediatypes::TimeDisplay::TimeDisplay";
constexpr char kGetDisplayFramesPerSecondName[] = "moxmediatypes::TimeDisplay::GetDisplayFramesPerSecond";

// The warning of a custom display made without a rate.
constexpr char kStructuredLogging[] = "moxcore.StructuredLogging";
constexpr int kWarningLevel = 4;
constexpr char kWarningText[] = "WARNING: A custom TimeDisplay was created without a frame rate; using default";
constexpr char kWarningExpression[] = "mType == kTimeDisplay_CustomFrameRateTimecode";
constexpr std::uint64_t kWarningDefaultRate = 30;

// The state of the trace switch, re-read only when the core library's trace
// configuration has changed since the last warning. The state is published together with
// the change count it was read at, as one atomic word: bit 0 tells that the word holds a
// state, bit 1 is the state, the high 32 bits are the count. A thread holding an older
// state may overwrite a newer one, but its word then carries an older count, so the next
// warning reads the switch again instead of keeping a wrong state. Two threads warning at
// once may both read the switch, which is harmless.
constexpr std::uint64_t kTraceStateValid = 1;
constexpr std::uint64_t kTraceStateOn = 2;
std::atomic<std::uint64_t> sTraceState{0};

bool StructuredLoggingTraceIsOn() {
    // The count is read before the switch, so the state read below is at least as new as
    // the count it is stored with.
    std::uint64_t const count = moxcore::TraceChangeCount();
    std::uint64_t const cached = sTraceState.load(std::memory_order_acquire);
    if ((cached & kTraceStateValid) != 0 && (cached >> 32) == count) return (cached & kTraceStateOn) != 0;
    // A parent switch ("moxcore") turns this one on too.
    bool const on = moxcore::TraceEnabled(kStructuredLogging, kWarningLevel, true);
    sTraceState.store((count << 32) | kTraceStateValid | (on ? kTraceStateOn : 0), std::memory_order_release);
    return on;
}

// Line end of a trace text; flushes like std::endl.
std::ostream& TraceLineEnd(std::ostream& ioStream) {
    ioStream << "\r\n";
    return ioStream.flush();
}

std::string JSONText(std::any const& inValue) {
    return moxcore::UTF8ToStd8String(moxcore::serialization::GetJSONUTF8String(inValue, false));
}

// The dictionary form of a report, with the call stack; breaks when asked to and a
// debugger is attached, and goes on.
void ReportDictionary(moxcore::Dictionary& ioData) {
    ioData[moxcore::kDebugCallstack] =
        moxcore::StringValue(moxcore::GenerateCallstack(moxcore::GetDefaultCallstackDepth()));
    if (moxcore::BreakAfterAssertDialog(ioData)) moxcore::BreakIntoDebugger();
}

// A 32-bit code as the text of a 64-bit integer: signed when negative, else unsigned.
std::string CodeText(std::int32_t inCode) {
    return inCode < 0 ? std::to_string(static_cast<std::int64_t>(inCode))
                      : std::to_string(static_cast<std::uint64_t>(inCode));
}

moxcore::UTF16String TypeCodeText(TimeDisplay const& inTimeDisplay) {
    return moxcore::NumberToString(static_cast<double>(inTimeDisplay.GetType()), 1, 2, 0, 31);
}

moxcore::UTF8String TypeCodeUTF8Text(TimeDisplay const& inTimeDisplay) {
    moxcore::oUTF16StringStream text;
    text << TypeCodeText(inTimeDisplay);
    return moxcore::UTF16to8(text.str());
}

} // namespace

void TimeDisplay::WarnCustomWithoutFrameRate() {
    // A warning never interrupts construction: a failure to write it is dropped.
    try {
        if (moxcore::LoggingIsEnabled()) {
            moxcore::LogMessage message;
            message.level = kWarningLevel;
            message.file = kSourceFile;
            message.line = __LINE__;
            message.function = kConstructorName;
            message.name = kStructuredLogging;
            message.time = std::chrono::system_clock::now();
            message.threadID = moxcore::GetCurrentThreadID();
            message.text = kWarningText;
            message.data["Default rate"] = moxcore::StringValue(std::to_string(kWarningDefaultRate));
            message.data["expression"] = moxcore::StringValue(kWarningExpression);
            moxcore::Log(message);
        }
        if (StructuredLoggingTraceIsOn()) {
            std::ostringstream text;
            text << kWarningText << ", Default rate: " << JSONText(std::any(kWarningDefaultRate))
                 << ", expression: " << JSONText(std::any(moxcore::AsciiToUTF8(kWarningExpression))) << TraceLineEnd;
            moxcore::Trace(kWarningLevel, kStructuredLogging, text.str());
        }
    } catch (...) {}
}

TimeDisplay::TimeDisplay(TimeDisplayType inType, unsigned int inCustomFramesPerSecond)
    : mType(inType), mCustomFramesPerSecond(inCustomFramesPerSecond) {
    if (inType != kTimeDisplay_CustomFrameRateTimecode) {
        moxcore::Dictionary data = moxcore::CreateDebugDictionary(kSourceFile, __LINE__, kConstructorName);
        data[moxcore::kDebugExpression] = moxcore::StringValue("inType == kTimeDisplay_CustomFrameRateTimecode");
        data["inType"] = moxcore::StringValue(CodeText(inType));
        ReportDictionary(data);
    }
    if (inCustomFramesPerSecond == 0) {
        moxcore::Dictionary data = moxcore::CreateDebugDictionary(kSourceFile, __LINE__, kConstructorName);
        data[moxcore::kDebugExpression] = moxcore::StringValue("isValid");
        data["inCustomFramesPerSecond"] = moxcore::StringValue(std::to_string(std::uint64_t{inCustomFramesPerSecond}));
        ReportDictionary(data);
        mCustomFramesPerSecond = kDefaultFramesPerSecond;
    }
}

TimeDisplay TimeDisplay::Create(TimeDisplayType inType, FrameRate inFrameRate) {
    if (inType == kTimeDisplay_CustomFrameRateTimecode) {
        return GetTimeDisplayForFrameRate(inFrameRate, true, true, kTimeDisplay_2997DropTimecode, false);
    }
    return TimeDisplay(inType);
}

TimeDisplay TimeDisplay::CreateCustom(unsigned int inFramesPerSecond) {
    return TimeDisplay(kTimeDisplay_CustomFrameRateTimecode, inFramesPerSecond);
}

unsigned int TimeDisplay::GetDisplayFramesPerSecond() const {
    details::TimeDisplayEntry const& entry = details::GetTimeDisplayEntry(mType);
    switch (entry.rate) {
    case details::kDisplayRate_Own:
        return entry.framesPerSecond;
    case details::kDisplayRate_Custom:
        return mCustomFramesPerSecond;
    case details::kDisplayRate_Media:
        MOX_REPORT(kSourceFile, kGetDisplayFramesPerSecondName, "HasFramesPerSecond()",
                   "Time display type " << static_cast<std::int32_t>(mType)
                                        << " doesn't have a valid frame rate built into the time display. Use "
                                           "GetFramesPerSecond(FrameRate) instead.");
        return kDefaultFramesPerSecond;
    case details::kDisplayRate_Unhandled:
        break;
    }
    MOX_REPORT(kSourceFile, kGetDisplayFramesPerSecondName, "!HasFramesPerSecond()",
               "Time display " << static_cast<std::int32_t>(mType) << " wasn't handled.");
    return kDefaultFramesPerSecond;
}

unsigned int TimeDisplay::GetDisplayFramesPerSecond(FrameRate const& inFrameRate) const {
    if (HasFramesPerSecond()) return GetDisplayFramesPerSecond();
    if (inFrameRate == kFrameRate_Zero) {
        MOX_REPORT(kSourceFile, kGetDisplayFramesPerSecondName, "inFrameRate != kFrameRate_Zero", "");
    }
    return details::RoundedFramesPerSecond(inFrameRate);
}

std::ostream& operator<<(std::ostream& ioStream, TimeDisplay const& inTimeDisplay) {
    moxcore::UTF8String const text = TypeCodeUTF8Text(inTimeDisplay);
    return ioStream << reinterpret_cast<char const*>(text.c_str());
}

std::basic_ostream<unsigned char>& operator<<(std::basic_ostream<unsigned char>& ioStream,
                                              TimeDisplay const& inTimeDisplay) {
    moxcore::UTF8String const text = TypeCodeUTF8Text(inTimeDisplay);
    ioStream.write(text.data(), static_cast<std::streamsize>(text.size()));
    return ioStream;
}

std::wostream& operator<<(std::wostream& ioStream, TimeDisplay const& inTimeDisplay) {
    return ioStream << TypeCodeText(inTimeDisplay);
}

} // namespace moxmediatypes
