// The native audio rates and the best native rate for any audio rate.
#include "moxmediatypes/AudioFrameRateUtils.h"
#include "HeapAllocationCounter.h"

#include "moxmediatypes/FrameRate.h"

#include "AssertCapture.h"
#include "moxcore/Memory.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <new>
#include <vector>

namespace {

using namespace moxmediatypes;

// A rate is held as ticks per frame, a whole number: 48000 Hz is 254016000000 / 48000 = 5292000
// ticks.
constexpr std::int64_t kTicksPerSecond = 254016000000;

FrameRate Hertz(double inHertz) { return FrameRate(inHertz); }
// More ticks per frame mean a slower rate, so one tick more than a native rate's count gives a
// rate just below it.
FrameRate Ticks(std::int64_t inTicks) { return FrameRate::FromTicksPerFrame(inTicks); }

// Kept from slowest to fastest, because the first test compares this order with the library's set
// element by element.
FrameRate const kNative[] = {kFrameRate_Audio8000,  kFrameRate_Audio11025, kFrameRate_Audio16000,
                             kFrameRate_Audio22050, kFrameRate_Audio32000, kFrameRate_Audio44100,
                             kFrameRate_Audio48000, kFrameRate_Audio88200, kFrameRate_Audio96000};

// The comparison is exact: a rate one tick away from a native one does not count as native.
bool IsNative(FrameRate const& inRate) {
    for (FrameRate const& native : kNative) {
        if (native == inRate) return true;
    }
    return false;
}

struct Case {
    char const* name;
    FrameRate rate;
    FrameRate best;
};

// Compares tick counts, so a mismatch prints whole numbers beside the case name, and EXPECT_EQ
// lets the remaining cases run.
void ExpectBest(std::vector<Case> const& inCases) {
    for (Case const& c : inCases) {
        EXPECT_EQ(FindBestNativeAudioRate(c.rate).GetTicksPerFrame(), c.best.GetTicksPerFrame())
            << c.name << " (" << c.rate.GetTicksPerFrame() << " ticks)";
    }
}

TEST(AudioFrameRateUtils, NativeRatesRunFromSlowestToFastest) {
    FrameRateSet const rates = GetNativeFrameRates();
    std::vector<FrameRate> const listed(rates.begin(), rates.end());
    EXPECT_EQ(listed, std::vector<FrameRate>(std::begin(kNative), std::end(kNative)));
    // A new set each time.
    FrameRateSet changed = GetNativeFrameRates();
    // Emptying this set must not reach what later calls return.
    changed.clear();
    EXPECT_EQ(GetNativeFrameRates().size(), 9u);
}

// A native rate can divide a faster one, as 8000 divides 16000, yet it has to come back as itself
// and without a report.
TEST(AudioFrameRateUtils, NativeRatesAreTheirOwnBest) {
    moxtest::AssertCapture capture;
    for (FrameRate const& native : kNative) EXPECT_EQ(FindBestNativeAudioRate(native), native);
    EXPECT_EQ(capture.Count(), 0u);
}

// No native rate is fast enough here. Exactly 176400 Hz gives 88200 Hz, half of it, while 352800
// Hz, also a multiple of 88200, gives 96000 Hz. Tick counts of zero or below are less than the
// 2646000 of 96000 Hz and so are treated as faster.
TEST(AudioFrameRateUtils, RatesAbove96000HzTakeTheFastest) {
    moxtest::AssertCapture capture;
    ExpectBest({
        {"100000 Hz", Hertz(100000.0), kFrameRate_Audio96000},
        {"176400 Hz", Hertz(176400.0), kFrameRate_Audio88200},
        {"192000 Hz", Hertz(192000.0), kFrameRate_Audio96000},
        {"twice 176400 Hz", kFrameRate_Audio88200 * 4, kFrameRate_Audio96000},
        {"just above 96000 Hz", Ticks(2645999), kFrameRate_Audio96000},
        {"0 ticks", Ticks(0), kFrameRate_Audio96000},
        {"negative ticks", Ticks(-2646000), kFrameRate_Audio96000},
        {"the most negative ticks", Ticks(std::numeric_limits<std::int64_t>::min()), kFrameRate_Audio96000},
    });
    // The division leaves no remainder, so the 176400 Hz case above is that rate exactly and not a
    // neighbour of it.
    EXPECT_EQ(Hertz(176400.0).GetTicksPerFrame(), 1440000);
    EXPECT_EQ(capture.Count(), 0u);
}

// Apart from 1 Hz, none of these rates divides a native rate once its fraction is dropped, so the
// first native rate that is no slower is taken. 1 Hz divides all nine, and the lowest of them is
// 8000 Hz.
TEST(AudioFrameRateUtils, OtherRatesTakeTheNextNativeRateUp) {
    moxtest::AssertCapture capture;
    ExpectBest({
        {"9000 Hz", Hertz(9000.0), kFrameRate_Audio11025},
        {"15000 Hz", Hertz(15000.0), kFrameRate_Audio16000},
        {"22000 Hz", Hertz(22000.0), kFrameRate_Audio22050},
        {"30000 Hz", Hertz(30000.0), kFrameRate_Audio32000},
        {"44000 Hz", Hertz(44000.0), kFrameRate_Audio44100},
        {"47000 Hz", Hertz(47000.0), kFrameRate_Audio48000},
        {"88000 Hz", Hertz(88000.0), kFrameRate_Audio88200},
        {"88500 Hz", Hertz(88500.0), kFrameRate_Audio96000},
        {"just below 96000 Hz", Ticks(2646001), kFrameRate_Audio96000},
        {"just below 48000 Hz", Ticks(5292001), kFrameRate_Audio48000},
        {"just below 8000 Hz", Ticks(31752001), kFrameRate_Audio8000},
        {"1 Hz", Hertz(1.0), kFrameRate_Audio8000},
    });
    // The quotient is 11546181.8, so this also shows that the conversion truncates. The stored
    // rate lies slightly above 22000 Hz, and its whole part is still 22000.
    EXPECT_EQ(Hertz(22000.0).GetTicksPerFrame(), 11546181);
    EXPECT_EQ(Hertz(88500.0).GetTicksPerFrame(), 2870237);
    EXPECT_EQ(capture.Count(), 0u);
}

// A whole multiple wins over a nearer rate: 12000 Hz passes over 16000 and 32000 and gives 48000,
// four times itself. The division is tried on whole hertz, so 11025 / 2 = 5512.5 counts as 5512,
// which divides no native rate, and the next rate up, 8000 Hz, is the answer.
TEST(AudioFrameRateUtils, TheLowestWholeMultipleComesBeforeTheNextRateUp) {
    moxtest::AssertCapture capture;
    ExpectBest({
        {"half of 8000 Hz", kFrameRate_Audio8000 / 2, kFrameRate_Audio8000},
        {"a quarter of 48000 Hz", kFrameRate_Audio48000 / 4, kFrameRate_Audio48000},
        {"a sixteenth of 48000 Hz", kFrameRate_Audio48000 / 16, kFrameRate_Audio48000},
        {"a third of 22050 Hz", kFrameRate_Audio22050 / 3, kFrameRate_Audio22050},
        {"a third of 44100 Hz", kFrameRate_Audio44100 / 3, kFrameRate_Audio44100},
        {"a sixteenth of 8000 Hz", kFrameRate_Audio8000 / 16, kFrameRate_Audio8000},
        {"half of 48000 Hz", kFrameRate_Audio48000 / 2, kFrameRate_Audio48000},
        {"a twentieth of 8000 Hz", kFrameRate_Audio8000 / 20, kFrameRate_Audio8000},
        {"half of 11025 Hz", kFrameRate_Audio11025 / 2, kFrameRate_Audio8000},
        {"a seventeenth of 96000 Hz", kFrameRate_Audio96000 / 17, kFrameRate_Audio8000},
        {"a fifth of 44100 Hz", kFrameRate_Audio44100 / 5, kFrameRate_Audio44100},
        {"24000 Hz", Hertz(24000.0), kFrameRate_Audio48000},
        // Tested by its whole part, 8000 Hz, of which 16000 Hz is a multiple.
        {"just above 8000 Hz", Ticks(31751999), kFrameRate_Audio16000},
    });
    EXPECT_EQ(capture.Count(), 0u);
}

// Below 1 Hz the whole part is 0, which cannot be used as a divisor, so the slowest native rate is
// returned with a report. kFrameRate_Zero ends here, whereas Ticks(0) gives the fastest rate and
// no report.
TEST(AudioFrameRateUtils, RatesBelowOneHertzAreReported) {
    for (FrameRate const& rate : {kFrameRate_Zero, Ticks(508032000000), Ticks(kTicksPerSecond + 1)}) {
        // One capture for each rate, so that the count of 1 and the first report belong to this
        // rate alone.
        moxtest::AssertCapture capture;
        EXPECT_EQ(FindBestNativeAudioRate(rate), kFrameRate_Audio8000) << rate.GetTicksPerFrame();
        ASSERT_EQ(capture.Count(), 1u);
        moxcore::AssertReport const report = capture.Reports()[0];
        EXPECT_EQ(report.file, "moxmediatypes/src/AudioFrameRateUtils");
        EXPECT_EQ(report.function, "moxmediatypes::FindBestNativeAudioRate");
        EXPECT_EQ(report.condition, "audioRateInt > 0");
        EXPECT_EQ(report.message, "");
    }
}

TEST(AudioFrameRateUtils, EveryRateGetsANativeRateNoSlowerThanItself) {
    moxtest::AssertCapture capture;
    // Runs from about 97700 Hz down to about 7940 Hz, a little past both ends of the native range.
    for (std::int64_t ticks = 2600000; ticks < 32000000; ticks += 997) {
        FrameRate const best = FindBestNativeAudioRate(Ticks(ticks));
        ASSERT_TRUE(IsNative(best)) << ticks;
        // Above 96000 Hz the result has to be slower than the rate itself, so the comparison is
        // made only inside the native range.
        if (ticks >= kFrameRate_Audio96000.GetTicksPerFrame() && ticks <= kFrameRate_Audio8000.GetTicksPerFrame()) {
            EXPECT_LE(best.GetTicksPerFrame(), ticks) << ticks;
        }
    }
    EXPECT_EQ(capture.Count(), 0u);
}

TEST(AudioFrameRateUtils, FindingTheBestRateAllocatesNothing) {
    // The list is complete before the counters are read, because growing it allocates.
    std::vector<FrameRate> rates(std::begin(kNative), std::end(kNative));
    for (double hertz : {100000.0, 176400.0, 9000.0, 22000.0, 47000.0, 88500.0, 1.0, 12000.0})
        rates.push_back(Hertz(hertz));
    for (int divisor : {2, 3, 4, 16, 20}) rates.push_back(kFrameRate_Audio48000 / divisor);
    rates.push_back(Ticks(0));

    std::uint64_t const recycledBefore = moxcore::MemoryRecycler::GetAllocationCount();
    // Read last before the loop and first after it, so that the calls for the recycler's count
    // stay outside the measured stretch.
    std::uint64_t const newBefore = moxtest::tHeapAllocations;
    std::int64_t sum = 0;
    // The sum uses every result without running a test macro, which might allocate, between the
    // two readings.
    for (FrameRate const& rate : rates) sum += FindBestNativeAudioRate(rate).GetTicksPerFrame();
    std::uint64_t const newAfter = moxtest::tHeapAllocations;
    std::uint64_t const recycledAfter = moxcore::MemoryRecycler::GetAllocationCount();
    EXPECT_EQ(newAfter, newBefore);
    EXPECT_EQ(recycledAfter, recycledBefore);
    EXPECT_GT(sum, 0);

    // The counter sees what the library allocates.
    FrameRateSet const set = GetNativeFrameRates();
    // Without these two checks the test would also pass with counters that never move.
    EXPECT_GT(moxtest::tHeapAllocations, newAfter);
    EXPECT_GT(moxcore::MemoryRecycler::GetAllocationCount(), recycledAfter);
}

} // namespace
