// The cached state of the structured-logging trace switch, under threads that warn while
// another flips the switch.
#include "moxmediatypes/TimeDisplay.h"

#include "moxcore/Diagnostics.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

using namespace moxmediatypes;

namespace {

constexpr char kStructuredLogging[] = "moxcore.StructuredLogging";

// Counts trace lines while it lives.
class TraceCounter {
public:
    TraceCounter()
        : mPrevious(moxcore::SetTraceSink(
              [this](int, std::string const&, std::string const&) { mCount.fetch_add(1, std::memory_order_relaxed); })) {}
    ~TraceCounter() { moxcore::SetTraceSink(std::move(mPrevious)); }
    std::uint64_t Count() const { return mCount.load(std::memory_order_relaxed); }

private:
    std::atomic<std::uint64_t> mCount{0};
    moxcore::TraceSink mPrevious;
};

bool WarningIsTraced(TraceCounter const& inCounter) {
    std::uint64_t const before = inCounter.Count();
    TimeDisplay const display(kTimeDisplay_CustomFrameRateTimecode);
    (void)display;
    return inCounter.Count() != before;
}

} // namespace

// Workers make custom displays while the main thread flips the switch in short bursts;
// each time the workers pause after a burst, the next warning must follow the switch.
TEST(TimeDisplayConcurrency, CachedTraceSwitchSettlesAfterFlips) {
    TraceCounter const counter;
    // Half the cores, so that the flipping thread is not starved by spinning workers.
    int const workerCount = std::clamp(static_cast<int>(std::thread::hardware_concurrency() / 2), 2, 8);
    constexpr int kEpisodes = 20000;

    // Workers wait (asleep) for the next episode, then make displays while it runs.
    std::mutex mutex;
    std::condition_variable wake;
    std::condition_variable pausedChanged;
    int episode = 0;
    int paused = 0;
    bool done = false;
    std::atomic<bool> running{false};
    std::vector<std::thread> workers;
    for (int w = 0; w < workerCount; ++w) {
        workers.emplace_back([&] {
            int seen = 0;
            for (;;) {
                {
                    std::unique_lock<std::mutex> lock(mutex);
                    ++paused;
                    pausedChanged.notify_one();
                    wake.wait(lock, [&] { return done || episode != seen; });
                    if (done) return;
                    seen = episode;
                    --paused;
                    pausedChanged.notify_one();
                }
                while (running.load()) {
                    TimeDisplay const display(kTimeDisplay_CustomFrameRateTimecode);
                    (void)display;
                }
            }
        });
    }
    auto const waitForPaused = [&](int inCount) {
        std::unique_lock<std::mutex> lock(mutex);
        pausedChanged.wait(lock, [&] { return paused == inCount; });
    };

    int wrong = 0;
    bool on = false;
    for (int e = 0; e < kEpisodes; ++e) {
        {
            std::lock_guard<std::mutex> lock(mutex);
            running.store(true);
            ++episode;
        }
        wake.notify_all();
        waitForPaused(0);
        // A burst of flips, so that some workers still hold an older state.
        for (int flip = 0; flip < 2 + e % 3; ++flip) {
            on = !on;
            moxcore::SetTraceEnabled(kStructuredLogging, on);
        }
        running.store(false);
        waitForPaused(workerCount);
        if (WarningIsTraced(counter) != on || WarningIsTraced(counter) != on) ++wrong;
    }
    {
        std::lock_guard<std::mutex> lock(mutex);
        done = true;
    }
    wake.notify_all();
    for (std::thread& worker : workers) worker.join();
    moxcore::SetTraceEnabled(kStructuredLogging, false);
    EXPECT_EQ(wrong, 0) << "pauses after which the cached switch state was wrong, of " << kEpisodes;
}
