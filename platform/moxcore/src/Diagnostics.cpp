/*
 * Routes assertions, log messages and traces to replaceable callbacks kept in one mutex-guarded
 * structure. The dispatching functions copy the callback under the lock and call it after release,
 * so a callback may itself log, assert or replace a hook. Assertion entry points pack their input
 * into an AssertReport, and the hook's answer decides whether the caller should break. Two atomics
 * beside the structure let callers ask about logging and trace changes without taking the mutex.
 */
#include "moxcore/Diagnostics.h"

#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cxxabi.h>
#include <execinfo.h>
#include <fstream>
#include <mutex>
#include <set>
#include <sstream>
#include <thread>

namespace moxcore {

char const* const kDebugSourceFile = "SourceFile";
char const* const kDebugSourceLine = "SourceLine";
char const* const kDebugSourceFunction = "SourceFunction";
char const* const kDebugExpression = "Expression";
char const* const kDebugCallstack = "Callstack";

namespace {

// Returning false means that ReportAssert does not raise a trap while this default is installed.
bool DefaultAssertHook(AssertReport const& inReport) {
    std::fprintf(stderr, "assertion: %s:%d %s: %s%s%s\n", inReport.file.c_str(), inReport.line,
                 inReport.function.c_str(), inReport.condition.c_str(), inReport.message.empty() ? "" : " - ",
                 inReport.message.c_str());
    return false;
}

struct Hooks {
    std::mutex mutex;
    AssertHook assertHook = DefaultAssertHook;
    LogSink logSink;
    TraceSink traceSink;
    std::set<std::string> traces;
};

Hooks& GetHooks() {
    // Built on first use, so static initializers elsewhere can already set hooks or assert.
    static Hooks sHooks;
    return sHooks;
}

// Counts SetTraceEnabled calls with a non-null name, including those that leave the set as it was.
std::atomic<std::uint32_t> sTraceChangeCount{0};
// Mirrors whether logSink is set, and is written only while the mutex is held.
std::atomic<bool> sLoggingEnabled{false};

bool CallAssertHook(AssertReport const& inReport) {
    AssertHook hook;
    {
        std::lock_guard<std::mutex> lock(GetHooks().mutex);
        hook = GetHooks().assertHook;
    }
    return hook ? hook(inReport) : false;
}

} // namespace

AssertHook SetAssertHook(AssertHook inHook) {
    std::lock_guard<std::mutex> lock(GetHooks().mutex);
    AssertHook previous = std::move(GetHooks().assertHook);
    // An empty hook restores the default, so there is a hook to call after any replacement; the
    // previous one is returned for the caller to put back.
    GetHooks().assertHook = inHook ? std::move(inHook) : AssertHook(DefaultAssertHook);
    return previous;
}

bool DoSimpleAssert(char const* inFile, int inLine, char const* inFunction, char const* inCondition,
                    UTF8String const& inMessage) {
    AssertReport report;
    // Building a std::string from a null pointer is undefined, so null texts become empty ones.
    report.file = inFile != nullptr ? inFile : "";
    report.line = inLine;
    report.function = inFunction != nullptr ? inFunction : "";
    report.condition = inCondition != nullptr ? inCondition : "";
    report.message = UTF8ToStd8String(inMessage);
    return CallAssertHook(report);
}

bool IsDebuggerAttached() noexcept {
    // A tracer shows in /proc/self/status as a non-zero TracerPid.
    std::FILE* f = std::fopen("/proc/self/status", "r");
    // If the status file cannot be opened the answer is "not attached", which keeps the callers
    // from raising a trap.
    if (f == nullptr) return false;
    char line[256];
    bool attached = false;
    while (std::fgets(line, sizeof line, f) != nullptr) {
        if (std::strncmp(line, "TracerPid:", 10) == 0) {
            // The label is 10 characters long; atoi skips the white space after it, so "TracerPid:
            // 0" gives false and "TracerPid: 412" gives true.
            attached = std::atoi(line + 10) != 0;
            break;
        }
    }
    std::fclose(f);
    return attached;
}

void BreakIntoDebugger() noexcept {
    // Without a debugger to catch it, SIGTRAP would by default end the process.
    if (IsDebuggerAttached()) std::raise(SIGTRAP);
}

Dictionary CreateDebugDictionary(char const* inFile, int inLine, char const* inFunction) {
    Dictionary d;
    d[kDebugSourceFile] = StringValue(inFile != nullptr ? inFile : "");
    // The line number is stored as text like the other values; BreakAfterAssertDialog parses it
    // back.
    d[kDebugSourceLine] = StringValue(std::to_string(inLine));
    d[kDebugSourceFunction] = StringValue(inFunction != nullptr ? inFunction : "");
    return d;
}

int GetDefaultCallstackDepth() noexcept { return 32; }

// Gives raw return addresses, one per line, without symbol names. The depth is capped at 128, the
// size of the frame array, and zero or less gives an empty string.
std::string GenerateCallstack(int inDepth) {
    if (inDepth <= 0) return std::string();
    if (inDepth > 128) inDepth = 128;
    void* frames[128];
    int n = ::backtrace(frames, inDepth);
    std::ostringstream s;
    for (int i = 0; i < n; ++i) s << frames[i] << '\n';
    return s.str();
}

bool BreakAfterAssertDialog(Dictionary const& inData) {
    AssertReport report;
    auto get = [&](char const* key) {
        auto it = inData.find(key);
        return it == inData.end() ? std::string() : it->second.str();
    };
    report.file = get(kDebugSourceFile);
    report.line = std::atoi(get(kDebugSourceLine).c_str());
    report.function = get(kDebugSourceFunction);
    report.condition = get(kDebugExpression);
    // The whole dictionary goes along, so the hook can also read entries that have no field of
    // their own, such as the call stack.
    report.data = inData;
    return CallAssertHook(report);
}

void ReportAssert(char const* inFile, int inLine, char const* inFunction, char const* inCondition,
                  UTF8String const& inMessage) {
    // The hook runs first, and the status file is read only when it answers true.
    if (DoSimpleAssert(inFile, inLine, inFunction, inCondition, inMessage) && IsDebuggerAttached()) {
        std::raise(SIGTRAP);
    }
}

mox_exception::mox_exception(std::string const& inMessage, std::int32_t inCode)
    : std::runtime_error(inMessage), mCode(inCode) {}

void mox_exception::AddAdditionalData(Dictionary const& inData) {
    // A key already present takes the new value; other earlier entries stay.
    for (auto const& entry : inData) mData[entry.first] = entry.second;
}

void ThrowError(std::string const& inMessage) { throw InputContractError(inMessage); }

void DoThrowNullPtrException(std::string const& inTypeName) {
    throw NullPtrException("Null pointer or object of the wrong type: " + inTypeName);
}

std::string DemangleTypeName(char const* inMangled) {
    int status = 0;
    // With a null buffer the demangler allocates the result with malloc, so it is copied into a
    // string and then freed. On failure the mangled name is returned unchanged.
    char* name = abi::__cxa_demangle(inMangled, nullptr, nullptr, &status);
    std::string result = (status == 0 && name != nullptr) ? name : inMangled;
    std::free(name);
    return result;
}

// ---- Logging and tracing -------------------------------------------------------------

LogSink SetLogSink(LogSink inSink) {
    std::lock_guard<std::mutex> lock(GetHooks().mutex);
    LogSink previous = std::move(GetHooks().logSink);
    GetHooks().logSink = std::move(inSink);
    // Set inside the lock, so that two concurrent calls cannot leave the flag disagreeing with the
    // sink stored last.
    sLoggingEnabled.store(static_cast<bool>(GetHooks().logSink), std::memory_order_release);
    return previous;
}

bool LoggingIsEnabled() noexcept { return sLoggingEnabled.load(std::memory_order_acquire); }

void Log(LogMessage const& inMessage) {
    LogSink sink;
    {
        std::lock_guard<std::mutex> lock(GetHooks().mutex);
        sink = GetHooks().logSink;
    }
    // Tested again here because the sink may have been removed after the caller checked
    // LoggingIsEnabled.
    if (sink) sink(inMessage);
}

void LogException(std::exception const& inException, StringValue const& inContext, std::string* outDescription) {
    std::string description = inException.what();
    // The description is handed out even when logging is off.
    if (outDescription != nullptr) *outDescription = description;
    if (!LoggingIsEnabled()) return;
    LogMessage message;
    message.name = "Exception";
    message.text = inContext.str() + ": " + description;
    message.data["context"] = inContext;
    message.data["description"] = StringValue(description);
    message.threadID = GetCurrentThreadID();
    Log(message);
}

std::uint32_t TraceChangeCount() noexcept { return sTraceChangeCount.load(std::memory_order_acquire); }

// The unnamed level has no effect on the answer. With parents included, "a.b.c" is looked up as
// "a.b.c", "a.b" and then "a", and the first one found enables it; without them only the full name
// counts.
bool TraceEnabled(char const* inName, int, bool inIncludeParents) {
    if (inName == nullptr) return false;
    std::string name = inName;
    std::lock_guard<std::mutex> lock(GetHooks().mutex);
    for (;;) {
        if (GetHooks().traces.count(name) != 0) return true;
        std::size_t const dot = name.rfind('.');
        if (!inIncludeParents || dot == std::string::npos) return false;
        name.erase(dot);
    }
}

void SetTraceEnabled(char const* inName, bool inEnabled) {
    if (inName == nullptr) return;
    {
        std::lock_guard<std::mutex> lock(GetHooks().mutex);
        if (inEnabled) {
            GetHooks().traces.insert(inName);
        } else {
            GetHooks().traces.erase(inName);
        }
    }
    // Raised after the set has changed, so a thread that sees the new count and asks TraceEnabled
    // again gets the new state.
    sTraceChangeCount.fetch_add(1, std::memory_order_acq_rel);
}

TraceSink SetTraceSink(TraceSink inSink) {
    std::lock_guard<std::mutex> lock(GetHooks().mutex);
    TraceSink previous = std::move(GetHooks().traceSink);
    GetHooks().traceSink = std::move(inSink);
    return previous;
}

// Does not consult TraceEnabled: text passed here is written whether or not its name is enabled.
void Trace(int inLevel, char const* inName, std::string const& inText) {
    TraceSink sink;
    {
        std::lock_guard<std::mutex> lock(GetHooks().mutex);
        sink = GetHooks().traceSink;
    }
    if (sink) {
        sink(inLevel, inName != nullptr ? inName : "", inText);
    } else {
        std::fprintf(stderr, "trace %s: %s\n", inName != nullptr ? inName : "", inText.c_str());
    }
}

std::uint64_t GetCurrentThreadID() noexcept {
    // This is a hash of the library's thread id, not the system's thread number, and it may recur
    // once a thread has ended.
    return static_cast<std::uint64_t>(std::hash<std::thread::id>()(std::this_thread::get_id()));
}

} // namespace moxcore
