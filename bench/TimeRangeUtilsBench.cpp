// InvertTimeRangeVector over lists of 10, 1000 and 100000 ranges, with and without a
// total range. The cost is linear in the number of ranges (items per second stay level
// across the sizes), and each call allocates once: "recycled_allocs" is the pool
// allocations per call and must stay 1.

#include "moxcore/Memory.h"
#include "moxmediatypes/TimeRangeUtils.h"

#include <benchmark/benchmark.h>

#include <cstdint>

namespace {

constexpr std::int64_t kOneSecond = 254016000000;

// n one-second ranges with one-second gaps, starting at 1 s; within plus or minus 100
// hours for every size used here.
moxmediatypes::TimeRangeVector MakeRanges(std::int64_t inCount) {
    moxmediatypes::TimeRangeVector ranges;
    ranges.reserve(static_cast<std::size_t>(inCount));
    for (std::int64_t i = 0; i < inCount; ++i) {
        ranges.emplace_back(moxmediatypes::TickTime((2 * i + 1) * kOneSecond),
                            moxmediatypes::TickTime((2 * i + 2) * kOneSecond));
    }
    return ranges;
}

void Report(benchmark::State& ioState, std::uint64_t inAllocationsBefore) {
    double const allocations = static_cast<double>(moxcore::MemoryRecycler::GetAllocationCount() - inAllocationsBefore);
    ioState.counters["recycled_allocs"] = benchmark::Counter(allocations, benchmark::Counter::kAvgIterations);
    ioState.SetItemsProcessed(ioState.iterations() * ioState.range(0));
}

void BM_InvertTimeRangeVector(benchmark::State& ioState) {
    moxmediatypes::TimeRangeVector const ranges = MakeRanges(ioState.range(0));
    std::uint64_t const before = moxcore::MemoryRecycler::GetAllocationCount();
    for (auto _ : ioState) {
        moxmediatypes::TimeRangeVector gaps = moxmediatypes::InvertTimeRangeVector(ranges);
        benchmark::DoNotOptimize(gaps.data());
        benchmark::ClobberMemory();
    }
    Report(ioState, before);
}

void BM_InvertTimeRangeVectorWithTotal(benchmark::State& ioState) {
    moxmediatypes::TimeRangeVector const ranges = MakeRanges(ioState.range(0));
    moxmediatypes::TimeRange const total(moxmediatypes::TickTime(0),
                                         moxmediatypes::TickTime((2 * ioState.range(0) + 2) * kOneSecond));
    std::uint64_t const before = moxcore::MemoryRecycler::GetAllocationCount();
    for (auto _ : ioState) {
        moxmediatypes::TimeRangeVector gaps = moxmediatypes::InvertTimeRangeVector(ranges, total);
        benchmark::DoNotOptimize(gaps.data());
        benchmark::ClobberMemory();
    }
    Report(ioState, before);
}

} // namespace

BENCHMARK(BM_InvertTimeRangeVector)->Arg(10)->Arg(1000)->Arg(100000);
BENCHMARK(BM_InvertTimeRangeVectorWithTotal)->Arg(10)->Arg(1000)->Arg(100000);
