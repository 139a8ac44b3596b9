#pragma once
#include "moxcore/Diagnostics.h"

#include <mutex>
#include <string>
#include <vector>

namespace moxtest {

// Records every assertion report made while it lives (from any thread) and restores the
// previous hook when it goes. Reports are not printed.
class AssertCapture {
public:
    AssertCapture();
    ~AssertCapture();
    AssertCapture(AssertCapture const&) = delete;
    AssertCapture& operator=(AssertCapture const&) = delete;

    std::vector<moxcore::AssertReport> Reports() const;
    std::size_t Count() const;
    // True when some report has this condition (and, when given, this message).
    bool Contains(std::string const& inCondition) const;
    bool Contains(std::string const& inCondition, std::string const& inMessage) const;
    void Clear();

private:
    mutable std::mutex mMutex;
    std::vector<moxcore::AssertReport> mReports;
    moxcore::AssertHook mPrevious;
};

// Records every structured log message and trace line while it lives; logging counts as
// enabled meanwhile.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    std::vector<moxcore::LogMessage> Messages() const;
    std::vector<std::string> Traces() const;

private:
    mutable std::mutex mMutex;
    std::vector<moxcore::LogMessage> mMessages;
    std::vector<std::string> mTraces;
    moxcore::LogSink mPreviousLog;
    moxcore::TraceSink mPreviousTrace;
};

} // namespace moxtest
