#pragma once
#include "moxcore/LanguageCheck.h"

#include "moxcore/Export.h"

#include <chrono>
#include <mutex>
#include <string>

namespace moxcore {

// A recursive mutex whose Lock carries a label (for diagnostics) and a timeout in
// milliseconds. Lock always returns with the mutex held (true): a lock not taken within
// the timeout is reported with its label and then waited for.
class MOXCORE_API RecursiveMutex {
public:
    RecursiveMutex() = default;
    RecursiveMutex(RecursiveMutex const&) = delete;
    RecursiveMutex& operator=(RecursiveMutex const&) = delete;

    bool Lock(char const* inLabel, int inTimeoutMilliseconds);
    void Unlock();

private:
    std::recursive_timed_mutex mMutex;
};

// Holds a RecursiveMutex for a scope; Locked() tells whether it was taken.
class RecursiveMutexLock {
public:
    RecursiveMutexLock(RecursiveMutex& inMutex, char const* inLabel, int inTimeoutMilliseconds)
        : mMutex(inMutex), mLocked(inMutex.Lock(inLabel, inTimeoutMilliseconds)) {}
    ~RecursiveMutexLock() {
        if (mLocked) mMutex.Unlock();
    }
    RecursiveMutexLock(RecursiveMutexLock const&) = delete;
    RecursiveMutexLock& operator=(RecursiveMutexLock const&) = delete;
    bool Locked() const noexcept { return mLocked; }

private:
    RecursiveMutex& mMutex;
    bool mLocked;
};

} // namespace moxcore
