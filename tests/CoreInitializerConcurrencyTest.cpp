// The host's start-up sequence run from two threads at once: it runs serially, so a
// module is never terminated while its init callback runs, nor started again while its
// terminate callback runs.
#include "moxcore/Initializer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace {

// 0 before the callback, 1 while it runs, 2 once it has returned.
enum Phase { kBefore = 0, kRunning = 1, kDone = 2 };

void WaitFor(std::atomic<int> const& inPhase, int inValue) {
    while (inPhase.load() != inValue) std::this_thread::yield();
}

} // namespace

TEST(CoreInitializerConcurrency, TerminatorsWaitForARunningInitializer) {
    std::atomic<int> init{kBefore};
    std::atomic<int> initPhaseAtTerminate{-1};
    moxcore::InitializerRegistrar const registrar(
        "test.slowInit", 0,
        [&] {
            init = kRunning;
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            init = kDone;
            return true;
        },
        [&] { initPhaseAtTerminate = init.load(); }, {}, {});
    std::thread starter([] { moxcore::startup::RunInitializers(); });
    WaitFor(init, kRunning);
    moxcore::startup::RunTerminators();
    starter.join();
    EXPECT_EQ(initPhaseAtTerminate.load(), kDone);
}

TEST(CoreInitializerConcurrency, InitializersWaitForARunningTerminator) {
    std::atomic<int> terminate{kBefore};
    std::atomic<int> inits{0};
    std::atomic<int> terminatePhaseAtSecondInit{-1};
    moxcore::InitializerRegistrar const registrar(
        "test.slowTerminate", 0,
        [&] {
            if (inits.fetch_add(1) == 1) terminatePhaseAtSecondInit = terminate.load();
            return true;
        },
        [&] {
            terminate = kRunning;
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            terminate = kDone;
        },
        {}, {});
    ASSERT_TRUE(moxcore::startup::RunInitializers());
    std::thread stopper([] { moxcore::startup::RunTerminators(); });
    WaitFor(terminate, kRunning);
    EXPECT_TRUE(moxcore::startup::RunInitializers());
    stopper.join();
    EXPECT_EQ(inits.load(), 2);
    EXPECT_EQ(terminatePhaseAtSecondInit.load(), kDone);
    moxcore::startup::RunTerminators();
}
