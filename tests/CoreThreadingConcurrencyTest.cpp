// The core layer's lock across threads; also run under ThreadSanitizer.
#include "AssertCapture.h"
#include "moxcore/Threading.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

using namespace moxcore;

// A second thread waits on the mutex that this thread holds twice, so its wait must outlast the 20
// ms limit.
TEST(CoreThreadingConcurrency, RecursiveMutexReportsATimeoutAndStillLocks) {
    moxtest::AssertCapture capture;
    RecursiveMutex m;
    ASSERT_TRUE(m.Lock("outer", 100));
    ASSERT_TRUE(m.Lock("inner", 100)); // recursive
    std::atomic<bool> taken{false};
    std::thread t([&] {
        taken = m.Lock("other", 20);
        m.Unlock();
    });
    while (capture.Count() == 0) std::this_thread::yield();
    // The report comes out while both levels are still held, so Lock has timed out but not
    // returned.
    EXPECT_FALSE(taken);
    EXPECT_EQ(capture.Reports()[0].message, "Lock timed out after 20 ms: other");
    // One Unlock answers each Lock; the waiter gets the mutex only after the second.
    m.Unlock();
    m.Unlock();
    t.join();
    EXPECT_TRUE(taken);
}
