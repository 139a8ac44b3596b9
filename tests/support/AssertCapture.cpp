/*
 * Swaps recording callbacks into the assertion, log and trace hooks of moxcore and puts the
 * earlier ones back on destruction. The callbacks append under the object's mutex, and the readers
 * take the same mutex, so reports may arrive from other threads during a check. Captures of the
 * same kind that overlap must end in reverse order of creation, or a hook to a dead object is put
 * back.
 */
#include "AssertCapture.h"

namespace moxtest {

// The callback holds this, so the object must stay at one address while the hook is installed.
AssertCapture::AssertCapture() {
    mPrevious = moxcore::SetAssertHook([this](moxcore::AssertReport const& inReport) {
        std::lock_guard<std::mutex> lock(mMutex);
        mReports.push_back(inReport);
        return false;
    });
}

AssertCapture::~AssertCapture() { moxcore::SetAssertHook(mPrevious); }

// Returns a copy, so the caller can walk it without the lock while new reports arrive.
std::vector<moxcore::AssertReport> AssertCapture::Reports() const {
    std::lock_guard<std::mutex> lock(mMutex);
    return mReports;
}

std::size_t AssertCapture::Count() const {
    std::lock_guard<std::mutex> lock(mMutex);
    return mReports.size();
}

bool AssertCapture::Contains(std::string const& inCondition) const {
    std::lock_guard<std::mutex> lock(mMutex);
    for (auto const& r : mReports) {
        if (r.condition == inCondition) return true;
    }
    return false;
}

bool AssertCapture::Contains(std::string const& inCondition, std::string const& inMessage) const {
    std::lock_guard<std::mutex> lock(mMutex);
    for (auto const& r : mReports) {
        if (r.condition == inCondition && r.message == inMessage) return true;
    }
    return false;
}

void AssertCapture::Clear() {
    std::lock_guard<std::mutex> lock(mMutex);
    mReports.clear();
}

LogCapture::LogCapture() {
    mPreviousLog = moxcore::SetLogSink([this](moxcore::LogMessage const& inMessage) {
        std::lock_guard<std::mutex> lock(mMutex);
        mMessages.push_back(inMessage);
    });
    // The integer argument is dropped; name "a" with text "b" is kept as "a: b".
    mPreviousTrace = moxcore::SetTraceSink([this](int, std::string const& inName, std::string const& inText) {
        std::lock_guard<std::mutex> lock(mMutex);
        mTraces.push_back(inName + ": " + inText);
    });
}

LogCapture::~LogCapture() {
    moxcore::SetLogSink(mPreviousLog);
    moxcore::SetTraceSink(mPreviousTrace);
}

std::vector<moxcore::LogMessage> LogCapture::Messages() const {
    std::lock_guard<std::mutex> lock(mMutex);
    return mMessages;
}

std::vector<std::string> LogCapture::Traces() const {
    std::lock_guard<std::mutex> lock(mMutex);
    return mTraces;
}

} // namespace moxtest
