#include "moxcore/Threading.h"

namespace moxcore {

bool RecursiveMutex::Lock(char const*, int inTimeoutMilliseconds) {
    if (inTimeoutMilliseconds < 0) {
        mMutex.lock();
        return true;
    }
    return mMutex.try_lock_for(std::chrono::milliseconds(inTimeoutMilliseconds));
}

void RecursiveMutex::Unlock() { mMutex.unlock(); }

} // namespace moxcore
