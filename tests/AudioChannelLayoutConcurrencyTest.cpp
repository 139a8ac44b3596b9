// Channel-layout functions called from many threads at once, the first use of the
// supported-label set included.
#include "moxmediatypes/AudioChannelLabel.h"
#include "moxmediatypes/AudioChannelLayoutUtils.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace moxmediatypes;

TEST(AudioChannelLayoutConcurrencyTest, ThreadsShareTheLabelSetAndComputeAlike) {
    constexpr int kThreads = 8;
    std::atomic<int> ready{0};
    std::atomic<int> failures{0};
    // Sized before the threads start, so each thread writes its own element and the vector never
    // reallocates; no lock is needed.
    std::vector<AudioChannelDescriptionSet const*> sets(kThreads, nullptr);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        // The index is captured by value, since the loop changes it while threads run; the rest is
        // shared by reference.
        threads.emplace_back([&, t] {
            // Each thread reports in and then waits for all eight, so the first calls overlap as
            // closely as possible.
            ready.fetch_add(1);
            while (ready.load() < kThreads) std::this_thread::yield();
            // The set is built on the first of these calls, whichever thread makes it.
            sets[t] = &GetSupportedAudioChannelDescriptions();
            if (sets[t]->size() != 38) failures.fetch_add(1);
            for (int i = 0; i < 200; ++i) {
                ChannelConversionMatrix matrix;
                ComputeChannelConversionMatrix(Create7_1ItuChannelLayout(), CreateStereoChannelLayout(), matrix);
                // Two output rows are expected, with the first two inputs passed at full gain.
                if (matrix.size() != 2 || matrix[0][0] != 1.0 || matrix[1][1] != 1.0) failures.fetch_add(1);
                ChannelIndexMap map;
                if (!RemapChannelOrdering(CreateBroadcast51ChannelLayout(), CreateLegacy51ChannelLayout(), map) ||
                    map.size() != 6 || map[4] != 2) {
                    failures.fetch_add(1);
                }
                moxcore::UTF8String const name = GetChannelName(CreateStereoChannelLayout(), 1);
                if (std::string(name.begin(), name.end()) != "Right") failures.fetch_add(1);
            }
        });
    }
    // Joining comes first: it ends all use of the captured locals and makes the plain writes to
    // sets visible here.
    for (std::thread& thread : threads) thread.join();
    EXPECT_EQ(failures.load(), 0);
    for (AudioChannelDescriptionSet const* set : sets) EXPECT_EQ(set, sets[0]);
}

} // namespace
