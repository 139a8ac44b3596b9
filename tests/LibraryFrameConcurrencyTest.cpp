/*
 * Runs starts and stops of the library from several threads at once and checks that none is lost
 * from the shared count. One test holds an outer start so the count stays above zero; the other
 * lets it reach zero repeatedly.
 */
#include "moxmediatypes/ColorSpace.h"
#include "moxmediatypes/LibraryStartup.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

using namespace moxmediatypes;

TEST(LibraryFrameConcurrency, StartsAndStopsFromManyThreads) {
    Initialize(); // held throughout, so the default is never cleared under the threads
    constexpr int kThreads = 16;
    constexpr int kRounds = 200;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([] {
            for (int i = 0; i < kRounds; ++i) {
                Initialize();
                color::ColorSpace const def = color::GetDefaultColorSpace();
                EXPECT_EQ(moxcore::UTF8ToStd8String(def.baseColorProfile.colorProfileName), "BT.709 RGB Full");
                Terminate();
            }
        });
    }
    for (auto& t : threads) t.join();
    // The 16 * 200 = 3200 pairs cancel out, leaving only the start made before the threads.
    EXPECT_EQ(details::GetInitializationCount(), 1);
    Terminate();
    EXPECT_EQ(details::GetInitializationCount(), 0);
}

// Each thread starts before it stops, so the count can't go negative, though threads may cross
// zero in many orders.
TEST(LibraryFrameConcurrency, BalancedPairsFromZeroLeaveTheCountAtZero) {
    constexpr int kThreads = 8;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([] {
            for (int i = 0; i < 100; ++i) {
                Initialize();
                Terminate();
            }
        });
    }
    for (auto& t : threads) t.join();
    EXPECT_EQ(details::GetInitializationCount(), 0);
    EXPECT_EQ(moxcore::UTF8ToStd8String(color::GetDefaultColorSpace().baseColorProfile.colorProfileName),
              "BT.709 RGB Full");
}
