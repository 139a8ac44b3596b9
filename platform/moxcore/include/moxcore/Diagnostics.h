#pragma once
#include "moxcore/LanguageCheck.h"

#include "moxcore/Export.h"
#include "moxcore/Strings.h"

#include <chrono>
#include <cstdint>
#include <exception>
#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <typeinfo>

namespace moxcore {

// Text value of a dictionary entry or a log context.
struct StringValue {
    StringValue() = default;
    StringValue(char const* inText) : mText(inText ? inText : "") {}
    StringValue(std::string inText) : mText(std::move(inText)) {}
    std::string const& str() const noexcept { return mText; }
    bool operator==(StringValue const& inOther) const { return mText == inOther.mText; }
    std::string mText;
};

// Named values attached to a report, an exception or a log message.
using Dictionary = std::map<std::string, StringValue>;

// Well-known keys of a debug dictionary.
MOXCORE_API extern char const* const kDebugSourceFile;
MOXCORE_API extern char const* const kDebugSourceLine;
MOXCORE_API extern char const* const kDebugSourceFunction;
MOXCORE_API extern char const* const kDebugExpression;
MOXCORE_API extern char const* const kDebugCallstack;

// One failed precondition as the assertion facility receives it.
struct AssertReport {
    std::string file;
    int line = 0;
    std::string function;
    std::string condition;
    std::string message;
    Dictionary data; // the named values of the dictionary form; empty otherwise
};

// The assertion facility. A hook sees every report; it returns true to ask for a break.
// The default hook writes one line to stderr and never asks for a break. Installing a
// hook returns the previous one. The hook is process-wide; tests install it around a
// block of code (see the test support's capture).
using AssertHook = std::function<bool(AssertReport const&)>;
MOXCORE_API AssertHook SetAssertHook(AssertHook inHook);

// Reports a failed precondition; true asks for a break.
MOXCORE_API bool DoSimpleAssert(char const* inFile, int inLine, char const* inFunction, char const* inCondition,
                                UTF8String const& inMessage);
MOXCORE_API bool IsDebuggerAttached() noexcept;
// Breaks into the debugger when one is attached; does nothing otherwise.
MOXCORE_API void BreakIntoDebugger() noexcept;

// Dictionary form of a report.
MOXCORE_API Dictionary CreateDebugDictionary(char const* inFile, int inLine, char const* inFunction);
MOXCORE_API int GetDefaultCallstackDepth() noexcept;
MOXCORE_API std::string GenerateCallstack(int inDepth);
// Reports the dictionary (condition under kDebugExpression); true asks for a break.
MOXCORE_API bool BreakAfterAssertDialog(Dictionary const& inData);

// Reports, then breaks when asked to and a debugger is attached; always goes on.
MOXCORE_API void ReportAssert(char const* inFile, int inLine, char const* inFunction, char const* inCondition,
                              UTF8String const& inMessage);

// The exception type of the suite: a message and a signed 32-bit code, with optional
// debug data.
class MOXCORE_API mox_exception : public std::runtime_error {
public:
    static constexpr std::int32_t kDefaultCode = static_cast<std::int32_t>(0xF865001Eu);
    explicit mox_exception(std::string const& inMessage, std::int32_t inCode = kDefaultCode);
    std::int32_t GetCode() const noexcept { return mCode; }
    void AddAdditionalData(Dictionary const& inData);
    Dictionary const& GetAdditionalData() const noexcept { return mData; }

private:
    std::int32_t mCode;
    Dictionary mData;
};

// Raised by ThrowError: a broken input contract.
class MOXCORE_API InputContractError : public mox_exception {
public:
    using mox_exception::mox_exception;
};

// Raised by DoThrowNullPtrException: an object was not of the expected type.
class MOXCORE_API NullPtrException : public mox_exception {
public:
    using mox_exception::mox_exception;
};

[[noreturn]] MOXCORE_API void ThrowError(std::string const& inMessage);
[[noreturn]] MOXCORE_API void DoThrowNullPtrException(std::string const& inTypeName);

// The printable name of a type (demangled).
MOXCORE_API std::string DemangleTypeName(char const* inMangled);
template <typename T>
std::string GetTypeName() {
    return DemangleTypeName(typeid(T).name());
}

// ---- Logging and tracing -------------------------------------------------------------

struct LogMessage {
    std::string name; // what is logged, e.g. a message identifier
    std::string text; // human-readable text
    Dictionary data;  // structured fields
    std::uint64_t threadID = 0;
    // Where and when it was logged (left empty by writers that don't say).
    int level = 0;
    std::string file;
    int line = 0;
    std::string function;
    std::chrono::system_clock::time_point time{};
};

using LogSink = std::function<void(LogMessage const&)>;
using TraceSink = std::function<void(int inLevel, std::string const& inName, std::string const& inText)>;

// Logging is enabled while a sink is installed (tests install one); without a sink
// nothing is logged.
MOXCORE_API LogSink SetLogSink(LogSink inSink);
MOXCORE_API bool LoggingIsEnabled() noexcept;
MOXCORE_API void Log(LogMessage const& inMessage);
MOXCORE_API void LogException(std::exception const& inException, StringValue const& inContext,
                              std::string* outDescription = nullptr);

// Trace switches by name. TraceChangeCount grows each time a switch changes, so a
// caller may cache a switch's state and re-read it only when the count moved. Names are
// dotted paths; with inIncludeParents a switch is also on when one of its parents is
// ("moxcore" turns on "moxcore.StructuredLogging"). Levels are accepted and not told apart.
MOXCORE_API std::uint32_t TraceChangeCount() noexcept;
MOXCORE_API bool TraceEnabled(char const* inName, int inLevel, bool inIncludeParents);
MOXCORE_API void SetTraceEnabled(char const* inName, bool inEnabled);
MOXCORE_API TraceSink SetTraceSink(TraceSink inSink);
MOXCORE_API void Trace(int inLevel, char const* inName, std::string const& inText);

MOXCORE_API std::uint64_t GetCurrentThreadID() noexcept;

} // namespace moxcore

// Reports a failed precondition with a source file, a function name, the condition
// text and a message streamed into an oUTF8StringStream, then goes on.
#define MOX_REPORT(FILE_, FUNCTION_, CONDITION_TEXT_, MESSAGE_)                                        \
    do {                                                                                               \
        ::moxcore::oUTF8StringStream moxReportMessage_;                                                \
        moxReportMessage_ << MESSAGE_;                                                                 \
        ::moxcore::ReportAssert(FILE_, __LINE__, FUNCTION_, CONDITION_TEXT_, moxReportMessage_.str()); \
    } while (false)

#define MOX_CHECK(CONDITION_, FILE_, FUNCTION_, CONDITION_TEXT_, MESSAGE_) \
    do {                                                                   \
        if (!(CONDITION_)) {                                               \
            MOX_REPORT(FILE_, FUNCTION_, CONDITION_TEXT_, MESSAGE_);       \
        }                                                                  \
    } while (false)
