// The cached state of the structured-logging trace switch, under threads that warn while
// another flips the switch.
#include "moxmediatypes/TimeDisplay.h"

#include "moxcore/Diagnostics.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <string>
#include <thread>
#include <utility>
#include <vector>

using namespace moxmediatypes;

namespace {

constexpr char kStructuredLogging[] = "moxcore.StructuredLogging";

// Counts the trace lines of one thread while it lives.
class TraceCounter {
public:
    explicit TraceCounter(std::thread::id inThread)
        : mThread(inThread), mPrevious(moxcore::SetTraceSink([this](int, std::string const&, std::string const&) {
              if (std::this_thread::get_id() == mThread) mCount.fetch_add(1, std::memory_order_relaxed);
          })) {}
    ~TraceCounter() { moxcore::SetTraceSink(std::move(mPrevious)); }
    std::uint64_t Count() const { return mCount.load(std::memory_order_relaxed); }

private:
    std::thread::id const mThread;
    std::atomic<std::uint64_t> mCount{0};
    moxcore::TraceSink mPrevious;
};

// Whether a warning on the counter's thread is traced.
bool WarningIsTraced(TraceCounter const& inCounter) {
    std::uint64_t const before = inCounter.Count();
    TimeDisplay const display(kTimeDisplay_CustomFrameRateTimecode);
    (void)display;
    return inCounter.Count() != before;
}

} // namespace

// Workers make custom displays all along while the main thread flips the switch in short
// bursts; after each burst the main thread's next warnings must follow the switch. A
// worker that read the switch before a flip may store what it read after the flip, but
// with the change count it read before, so the main thread reads the switch again rather
// than take that state. No round waits for another thread, so a busy machine slows the
// rounds no more than it slows the main thread.
TEST(TimeDisplayConcurrency, CachedTraceSwitchSettlesAfterFlips) {
    TraceCounter const counter(std::this_thread::get_id());
    // Half the cores, so that the flipping thread is not starved by spinning workers.
    int const workerCount = std::clamp(static_cast<int>(std::thread::hardware_concurrency() / 2), 2, 8);
    constexpr int kEpisodes = 20000;

    std::atomic<bool> done{false};
    std::vector<std::thread> workers;
    for (int w = 0; w < workerCount; ++w) {
        workers.emplace_back([&] {
            while (!done.load(std::memory_order_relaxed)) {
                TimeDisplay const display(kTimeDisplay_CustomFrameRateTimecode);
                (void)display;
            }
        });
    }

    int wrong = 0;
    bool on = false;
    for (int e = 0; e < kEpisodes; ++e) {
        // A burst of flips, so that some workers still hold an older state.
        for (int flip = 0; flip < 2 + e % 3; ++flip) {
            on = !on;
            moxcore::SetTraceEnabled(kStructuredLogging, on);
        }
        // The first warning after the burst reads the switch; the second takes the cached
        // state, which a worker may have overwritten in between.
        bool const first = WarningIsTraced(counter);
        bool const second = WarningIsTraced(counter);
        if (first != on || second != on) ++wrong;
    }
    done.store(true);
    for (std::thread& worker : workers) worker.join();
    moxcore::SetTraceEnabled(kStructuredLogging, false);
    EXPECT_EQ(wrong, 0) << "bursts after which the cached switch state was wrong, of " << kEpisodes;
}
