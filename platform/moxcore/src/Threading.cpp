#include "moxcore/Threading.h"

#include "moxcore/Diagnostics.h"

namespace moxcore {

bool RecursiveMutex::Lock(char const* inLabel, int inTimeoutMilliseconds) {
    if (inTimeoutMilliseconds >= 0 && mMutex.try_lock_for(std::chrono::milliseconds(inTimeoutMilliseconds))) {
        return true;
    }
    if (inTimeoutMilliseconds >= 0) {
        // Callers rely on Lock returning with the mutex held: a lock that takes longer than
        // its timeout is reported (it points at a deadlock or a stuck holder) and waited for.
        oUTF8StringStream message;
        message << "Lock timed out after " << inTimeoutMilliseconds << " ms: " << (inLabel != nullptr ? inLabel : "");
        ReportAssert("moxcore/Threading", __LINE__, "moxcore::RecursiveMutex::Lock", "locked", message.str());
    }
    mMutex.lock();
    return true;
}

void RecursiveMutex::Unlock() { mMutex.unlock(); }

} // namespace moxcore
