// The host's start-up sequence: registration order, and what it leaves unread.
#include "moxcore/Initializer.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

TEST(CoreInitializer, RunsInRegistrationOrderAndIgnoresDependenciesAndTheThirdCallback) {
    std::vector<std::string> calls;
    int thirdCalls = 0;
    // The first module names the second as a dependency; the sequence does not read it.
    std::array<moxcore::DependencyNamePacket, 16> dependsOnSecond{};
    dependsOnSecond[0].name = "test.second";
    moxcore::InitializerRegistrar const first(
        "test.first", 2,
        [&] {
            calls.push_back("init first");
            return true;
        },
        [&] { calls.push_back("terminate first"); }, [&] { ++thirdCalls; }, dependsOnSecond);
    moxcore::InitializerRegistrar const second(
        "test.second", 0,
        [&] {
            calls.push_back("init second");
            return false; // a failing init is still terminated
        },
        [&] { calls.push_back("terminate second"); }, [&] { ++thirdCalls; }, {});
    moxcore::EInitializerContextFlags flags = 0;
    EXPECT_TRUE(moxcore::startup::IsRegistered("test.first", &flags));
    EXPECT_EQ(flags, 2u);

    EXPECT_FALSE(moxcore::startup::RunInitializers());
    EXPECT_TRUE(moxcore::startup::RunInitializers()); // nothing left to start
    moxcore::startup::RunTerminators();
    moxcore::startup::RunTerminators(); // nothing left to stop
    EXPECT_EQ(calls, (std::vector<std::string>{"init first", "init second", "terminate second", "terminate first"}));
    EXPECT_EQ(thirdCalls, 0);
}

TEST(CoreInitializer, AModuleWhoseRegistrarIsGoneIsNeverCalled) {
    int calls = 0;
    {
        moxcore::InitializerRegistrar const gone(
            "test.gone", 0,
            [&] {
                ++calls;
                return true;
            },
            [&] { ++calls; }, {}, {});
    }
    EXPECT_FALSE(moxcore::startup::IsRegistered("test.gone"));
    moxcore::startup::RunInitializers();
    moxcore::startup::RunTerminators();
    EXPECT_EQ(calls, 0);
}
