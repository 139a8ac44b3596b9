#include "moxcore/Threading.h"

#include "moxcore/Diagnostics.h"

namespace moxcore {

bool RecursiveMutex::Lock(char const* inLabel, int inTimeoutMilliseconds) {
    if (mMutex.try_lock()) return true;
    if (inTimeoutMilliseconds >= 0) {
        // The deadline is taken on the system clock: the steady-clock wait locks through a
        // call that thread checkers do not see, so they would take every lock for missing.
        auto const deadline = std::chrono::system_clock::now() + std::chrono::milliseconds(inTimeoutMilliseconds);
        if (mMutex.try_lock_until(deadline)) return true;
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
