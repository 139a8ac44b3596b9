// Tick arithmetic, frame conversions and frame-rate scaling. Each benchmark reports two
// counters that must stay 0: "recycled_allocs", the pool allocations (MemoryRecycler's
// count), and "heap_allocs", calls of the global operator new counted by this program,
// both per iteration of the timed loop.

#include "moxcore/Memory.h"
#include "moxmediatypes/FrameRate.h"
#include "moxmediatypes/TickTime.h"
#include "support/AllocationCounters.h"

#include <benchmark/benchmark.h>

#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <new>
#include <random>

namespace {

using namespace moxmediatypes;
using moxbench::AllocationCounters;

constexpr std::size_t kInputCount = 1024; // a power of two: inputs cycle with a mask

// Times within plus or minus 100 hours, and the usual rates.
struct Inputs {
    // The arrays are parallel: an operation usually combines the elements at one index.
    std::array<TickTime, kInputCount> times;
    std::array<std::int64_t, kInputCount> frames;
    std::array<int, kInputCount> factors;
    std::array<FrameRate, kInputCount> rates;
    std::array<double, kInputCount> framesPerSecond;

    Inputs() {
        // The fixed seed makes runs repeatable with one standard library. The engine's sequence is
        // standardized but the distributions are not, so another library may produce other inputs.
        std::mt19937_64 random(20240607);
        // One second is 254016000000 ticks, and 360000 seconds of them are the 91445760000000000
        // used here.
        std::uniform_int_distribution<std::int64_t> time(-91445760000000000, 91445760000000000);
        // 8640000 frames are 100 hours at 24 frames per second, but only 180 seconds at 48000 per
        // second.
        std::uniform_int_distribution<std::int64_t> frame(-8640000, 8640000);
        // Starts at 1, so a factor is never zero and can serve as a divisor.
        std::uniform_int_distribution<int> factor(1, 1000);
        FrameRate const usual[] = {FrameRate::FromTicksPerFrame(10584000000),
                                   FrameRate::FromTicksPerFrame(8475667200),
                                   FrameRate::FromTicksPerFrame(10594584000),
                                   FrameRate::FromTicksPerFrame(10160640000),
                                   kFrameRate_Audio48000,
                                   kFrameRate_Audio44100,
                                   FrameRate::FromTicksPerFrame(4237833600),
                                   kFrameRate_Audio96000};
        // Rounded decimals, as a measurement would give them. One second divided by 29.97 is about
        // 8475675676 ticks, while the exact 30000/1001 rate has 8475667200.
        double const measured[] = {23.976, 24.0, 25.0, 29.97, 30.0, 59.94, 60.0, 119.88};
        for (std::size_t i = 0; i < kInputCount; ++i) {
            times[i] = TickTime(time(random));
            frames[i] = frame(random);
            // Odd indices get a negative factor, so both signs are exercised.
            factors[i] = factor(random) * ((i & 1) ? -1 : 1);
            // Eight rates divide 1024 evenly, so each is used 128 times.
            rates[i] = usual[i % std::size(usual)];
            // Holds each value for three indices: 0 to 2 use 23.976, 3 to 5 use 24.0, and the
            // pattern restarts at 24.
            framesPerSecond[i] = measured[(i / 3) % std::size(measured)];
        }
    }
};

Inputs const& GetInputs() {
    // Built once, on the first call, and shared read-only, so the benchmarks see identical data
    // and lambdas may keep references to it.
    static Inputs const sInputs;
    return sInputs;
}

// Runs inOperation(i) for a cycling index i in the timed loop.
template <typename Operation>
void Run(benchmark::State& ioState, Operation inOperation) {
    // Ensures the inputs exist before counting begins, even for an operation that has not asked
    // for them itself.
    GetInputs();
    std::size_t i = 0;
    {
        // The inner block ends the lifetime of the counters right after the loop, so the reporting
        // below it falls outside.
        AllocationCounters counters(ioState);
        for (auto _ : ioState) {
            benchmark::DoNotOptimize(inOperation(i));
            // Wraps from 1023 to 0 without a division, which would add to the short operations
            // being timed.
            i = (i + 1) & (kInputCount - 1);
        }
    }
    // One item is one call of inOperation, even where that call performs several arithmetic steps.
    ioState.SetItemsProcessed(static_cast<std::int64_t>(ioState.iterations()));
}

// ---- TickTime arithmetic -------------------------------------------------------------

void BM_TickTimeAddSubtract(benchmark::State& ioState) {
    Inputs const& in = GetInputs();
    Run(ioState, [&](std::size_t i) {
        // The mask wraps the neighbour of index 1023 to 0. A sum of two inputs stays within 200
        // hours, about 1.8e17 ticks, far inside 64 bits.
        return (in.times[i] + in.times[(i + 1) & (kInputCount - 1)] - kTime_OneSecond).GetTicks();
    });
}
BENCHMARK(BM_TickTimeAddSubtract);

void BM_TickTimeMultiplyInt(benchmark::State& ioState) {
    Inputs const& in = GetInputs();
    Run(ioState, [&](std::size_t i) { return (in.times[i] * in.factors[i]).GetTicks(); });
}
BENCHMARK(BM_TickTimeMultiplyInt);

void BM_TickTimeMultiplyDouble(benchmark::State& ioState) {
    Inputs const& in = GetInputs();
    // The inputs reach far beyond 2^53 ticks, about 9.8 hours, above which a double no longer
    // holds every integer exactly.
    Run(ioState, [&](std::size_t i) { return (in.times[i] * 1.001).GetTicks(); });
}
BENCHMARK(BM_TickTimeMultiplyDouble);

void BM_TickTimeDivideInt(benchmark::State& ioState) {
    Inputs const& in = GetInputs();
    // Dividends and divisors of both signs are covered, so quotients that are negative before
    // rounding occur too.
    Run(ioState, [&](std::size_t i) { return (in.times[i] / in.factors[i]).GetTicks(); });
}
BENCHMARK(BM_TickTimeDivideInt);

void BM_TickTimeDivideDouble(benchmark::State& ioState) {
    Inputs const& in = GetInputs();
    Run(ioState, [&](std::size_t i) { return (in.times[i] / in.framesPerSecond[i]).GetTicks(); });
}
BENCHMARK(BM_TickTimeDivideDouble);

void BM_TickTimeRatio(benchmark::State& ioState) {
    Inputs const& in = GetInputs();
    // Two times divide to a plain number, so there is no GetTicks here. The offset of 7 pairs
    // different elements; index 1020 wraps to 3.
    Run(ioState, [&](std::size_t i) { return in.times[i] / in.times[(i + 7) & (kInputCount - 1)]; });
}
BENCHMARK(BM_TickTimeRatio);

void BM_DurationToTicks(benchmark::State& ioState) {
    Inputs const& in = GetInputs();
    Run(ioState, [&](std::size_t i) {
        // There are 254.016 ticks in a nanosecond, so dividing by 254 gives durations of nearly
        // the same length, up to about 360023 seconds. That integer division is part of the
        // measured time.
        return TickTime::DurationToTicks(std::chrono::nanoseconds(in.times[i].GetTicks() / 254)).GetTicks();
    });
}
BENCHMARK(BM_DurationToTicks);

// ---- Frame conversions ---------------------------------------------------------------

void BM_TickTimeFromFrames(benchmark::State& ioState) {
    Inputs const& in = GetInputs();
    Run(ioState, [&](std::size_t i) { return TickTime(in.frames[i], in.rates[i]).GetTicks(); });
}
BENCHMARK(BM_TickTimeFromFrames);

void BM_TickTimeAddFrames(benchmark::State& ioState) {
    Inputs const& in = GetInputs();
    Run(ioState, [&](std::size_t i) {
        // AddFrames changes its object, so it works on a copy and the shared inputs stay as they
        // are. The alignment benchmarks below copy for the same reason.
        TickTime t = in.times[i];
        t.AddFrames(in.frames[i], in.rates[i]);
        return t.GetTicks();
    });
}
BENCHMARK(BM_TickTimeAddFrames);

void BM_ToFrame64(benchmark::State& ioState) {
    Inputs const& in = GetInputs();
    // The rates include audio ones: 100 hours at 96000 per second is 34560000000 frames, more than
    // 32 bits can hold.
    Run(ioState, [&](std::size_t i) { return in.times[i].ToFrame64(in.rates[i]); });
}
BENCHMARK(BM_ToFrame64);

void BM_ToFrame32(benchmark::State& ioState) {
    Inputs const& in = GetInputs();
    // Frame numbers of the valid range at video rates fit in 32 bits: nothing is reported.
    Run(ioState, [&](std::size_t i) { return in.times[i].ToFrame32(FrameRate::FromTicksPerFrame(10584000000)); });
}
BENCHMARK(BM_ToFrame32);

void BM_AlignToFrame(benchmark::State& ioState) {
    Inputs const& in = GetInputs();
    Run(ioState, [&](std::size_t i) {
        TickTime t = in.times[i];
        t.AlignToFrame(in.rates[i]);
        return t.GetTicks();
    });
}
BENCHMARK(BM_AlignToFrame);

// Takes the same times and rates as BM_AlignToFrame and BM_AlignToNearestFrame, so differences
// between the three come from the rounding direction.
void BM_AlignToFrameCeil(benchmark::State& ioState) {
    Inputs const& in = GetInputs();
    Run(ioState, [&](std::size_t i) {
        TickTime t = in.times[i];
        t.AlignToFrameCeil(in.rates[i]);
        return t.GetTicks();
    });
}
BENCHMARK(BM_AlignToFrameCeil);

void BM_AlignToNearestFrame(benchmark::State& ioState) {
    Inputs const& in = GetInputs();
    Run(ioState, [&](std::size_t i) {
        TickTime t = in.times[i];
        t.AlignToNearestFrame(in.rates[i]);
        return t.GetTicks();
    });
}
BENCHMARK(BM_AlignToNearestFrame);

void BM_CalculateFrameRate(benchmark::State& ioState) {
    Inputs const& in = GetInputs();
    Run(ioState, [&](std::size_t i) {
        FrameRate rate;
        // The count is unsigned, so the sign is removed before the cast; casting -5 directly would
        // give a number near 2^64. The result comes back through the second argument.
        in.times[i].CalculateFrameRate(static_cast<std::uint64_t>(in.factors[i] < 0 ? -in.factors[i] : in.factors[i]),
                                       rate);
        return rate.GetTicksPerFrame();
    });
}
BENCHMARK(BM_CalculateFrameRate);

// ---- FrameRate -----------------------------------------------------------------------

void BM_FrameRateFromFramesPerSecond(benchmark::State& ioState) {
    Inputs const& in = GetInputs();
    Run(ioState, [&](std::size_t i) { return FrameRate(in.framesPerSecond[i]).GetTicksPerFrame(); });
}
BENCHMARK(BM_FrameRateFromFramesPerSecond);

void BM_MatchedFrameRateFromFloat(benchmark::State& ioState) {
    Inputs const& in = GetInputs();
    // Uses the same inputs as BM_FrameRateFromFramesPerSecond, so the difference between the two
    // is the cost of matching.
    Run(ioState, [&](std::size_t i) { return MatchedFrameRateFromFloat(in.framesPerSecond[i]).GetTicksPerFrame(); });
}
BENCHMARK(BM_MatchedFrameRateFromFloat);

void BM_FrameRateScaling(benchmark::State& ioState) {
    Inputs const& in = GetInputs();
    Run(ioState, [&](std::size_t i) {
        FrameRate const rate = (in.rates[i] * 2) / in.factors[i];
        // Adding the two tick counts has no meaning as a rate; it keeps both scalings in the
        // observed result so that neither is optimized away.
        return (rate * 1.5).GetTicksPerFrame() + (rate / 0.5).GetTicksPerFrame();
    });
}
BENCHMARK(BM_FrameRateScaling);

void BM_FramesPerSecondAndRatio(benchmark::State& ioState) {
    Inputs const& in = GetInputs();
    Run(ioState, [&](std::size_t i) {
        // The rates repeat every eight indices, so an offset of 3 always pairs two different
        // entries, also across the wrap at 1024. Index 0 compares 24 with 25 frames per second.
        return in.rates[i].GetFramesPerSecond() + GetFrameRateRatio(in.rates[i], in.rates[(i + 3) & (kInputCount - 1)]);
    });
}
BENCHMARK(BM_FramesPerSecondAndRatio);

} // namespace
