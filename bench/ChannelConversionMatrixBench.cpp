// ComputeChannelConversionMatrix on common layout pairs, into a matrix that is reused from
// call to call and into a new matrix per call, with the allocations per call; beside it
// libswresample's swr_build_matrix on the pairs it supports, when it is installed.
#include "moxmediatypes/AudioChannelLabel.h"
#include "moxmediatypes/AudioChannelLayoutUtils.h"

#include "moxcore/Memory.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#if defined(MOX_HAVE_LIBSWRESAMPLE)
extern "C" {
#include <libavutil/channel_layout.h>
#include <libswresample/swresample.h>
}
#endif

namespace {

using namespace moxmediatypes;

// Builds a layout whose labels are consecutive numeric values: inFirst 127 and inCount 16 give 127
// to 142. An inCount of 0 gives an empty layout.
ChannelLayout LayoutOfValues(std::uint32_t inFirst, std::uint32_t inCount) {
    ChannelLayout layout;
    for (std::uint32_t i = 0; i < inCount; ++i) {
        layout.push_back(AudioChannelDescription{static_cast<AudioChannelLabel>(inFirst + i)});
    }
    return layout;
}

// Both members have the same type and the functions below fill them by position, so swapping them
// still compiles and silently measures the opposite conversion.
struct LayoutPair {
    ChannelLayout source;
    ChannelLayout destination;
};

LayoutPair StereoToMono() {
    // The parentheses pick the count-and-value form: one channel, labelled front centre.
    return {CreateStereoChannelLayout(), ChannelLayout(1, AudioChannelDescription{kAudioChannelLabel_FrontCenter})};
}
LayoutPair FiveOneToStereo() { return {CreateBroadcast51ChannelLayout(), CreateStereoChannelLayout()}; }
// This pair and the next use the same two layouts in opposite directions, so going to fewer
// speakers and going to more are timed separately.
LayoutPair SevenOneToFiveOne() { return {Create7_1ItuChannelLayout(), CreateBroadcast51ChannelLayout()}; }
LayoutPair FiveOneToSevenOne() { return {CreateBroadcast51ChannelLayout(), Create7_1ItuChannelLayout()}; }
// Sixteen ear-level and height speakers (100 to 115) to sixteen other speakers (127 to
// 142): no label matches, so every row searches for its nearest speakers.
LayoutPair SixteenToSixteen() { return {LayoutOfValues(100, 16), LayoutOfValues(127, 16)}; }

// Call it after the timed loop, with a count taken just before that loop. The difference is
// divided by the number of iterations: 3000 allocations over 1000 iterations show as 3.
void SetAllocationsPerCall(benchmark::State& ioState, std::uint64_t inBefore) {
    ioState.counters["allocs/call"] =
        benchmark::Counter(static_cast<double>(moxcore::MemoryRecycler::GetAllocationCount() - inBefore),
                           benchmark::Counter::kAvgIterations);
}

template <LayoutPair (*kPair)()>
void BM_ComputeReused(benchmark::State& ioState) {
    // The layouts are built here, ahead of the count and the loop, so their cost appears in
    // neither.
    LayoutPair const pair = kPair();
    ChannelConversionMatrix matrix;
    // An untimed first call gives the matrix its size. Without it, the allocation of that first
    // sizing would be averaged into allocs/call.
    ComputeChannelConversionMatrix(pair.source, pair.destination, matrix);
    std::uint64_t const before = moxcore::MemoryRecycler::GetAllocationCount();
    for (auto _ : ioState) {
        ComputeChannelConversionMatrix(pair.source, pair.destination, matrix);
        // Letting the data pointer escape and then clobbering memory makes the compiler treat the
        // coefficients as read, so it cannot drop the writes.
        benchmark::DoNotOptimize(matrix.data());
        benchmark::ClobberMemory();
    }
    SetAllocationsPerCall(ioState, before);
}

template <LayoutPair (*kPair)()>
void BM_ComputeFresh(benchmark::State& ioState) {
    LayoutPair const pair = kPair();
    std::uint64_t const before = moxcore::MemoryRecycler::GetAllocationCount();
    for (auto _ : ioState) {
        // Constructed inside the loop on purpose: allocating and freeing the storage belongs to
        // the time and to the count. The gap to the reused variant for the same pair is the price
        // of a new matrix.
        ChannelConversionMatrix matrix;
        ComputeChannelConversionMatrix(pair.source, pair.destination, matrix);
        benchmark::DoNotOptimize(matrix.data());
        benchmark::ClobberMemory();
    }
    SetAllocationsPerCall(ioState, before);
}

// Name replaces the generated template name. The last path component matches the one used for
// swr_build_matrix, so results for the same conversion can be set side by side.
BENCHMARK_TEMPLATE(BM_ComputeReused, StereoToMono)->Name("Compute/reused/stereo_to_mono");
BENCHMARK_TEMPLATE(BM_ComputeReused, FiveOneToStereo)->Name("Compute/reused/5.1_to_stereo");
BENCHMARK_TEMPLATE(BM_ComputeReused, SevenOneToFiveOne)->Name("Compute/reused/7.1_to_5.1");
BENCHMARK_TEMPLATE(BM_ComputeReused, FiveOneToSevenOne)->Name("Compute/reused/5.1_to_7.1");
BENCHMARK_TEMPLATE(BM_ComputeReused, SixteenToSixteen)->Name("Compute/reused/16_to_16");
BENCHMARK_TEMPLATE(BM_ComputeFresh, StereoToMono)->Name("Compute/fresh/stereo_to_mono");
BENCHMARK_TEMPLATE(BM_ComputeFresh, FiveOneToStereo)->Name("Compute/fresh/5.1_to_stereo");
BENCHMARK_TEMPLATE(BM_ComputeFresh, SevenOneToFiveOne)->Name("Compute/fresh/7.1_to_5.1");
BENCHMARK_TEMPLATE(BM_ComputeFresh, FiveOneToSevenOne)->Name("Compute/fresh/5.1_to_7.1");
BENCHMARK_TEMPLATE(BM_ComputeFresh, SixteenToSixteen)->Name("Compute/fresh/16_to_16");

#if defined(MOX_HAVE_LIBSWRESAMPLE)
// Its default centre and surround levels (-3 dB), no LFE mix.
constexpr double kMinus3dB = 0.70710678118654752440;

// The Debian build writes a whole 64 x 64 block whatever stride it is given, so it gets a
// 64 x 64 matrix with stride 64.
void BM_SwrBuildMatrix(benchmark::State& ioState, std::uint64_t inSource, std::uint64_t inDestination) {
    // 4096 doubles, 32 KB, allocated once outside the loop, so the timing covers the coefficient
    // computation and not the buffer.
    std::vector<double> matrix(64 * 64);
    for (auto _ : ioState) {
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
#endif
        // After the two mix levels come LFE level 0.0, maximum value 1.0 and volume 1.0. The
        // stride counts doubles, not bytes, and must stay equal to the row length of the buffer
        // above.
        int const result = swr_build_matrix(inSource, inDestination, kMinus3dB, kMinus3dB, 0.0, 1.0, 1.0, matrix.data(),
                                            64, AV_MATRIX_ENCODING_NONE, nullptr);
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif
        // SkipWithError only marks the run as failed. The range-based loop has to be left
        // explicitly, hence the break.
        if (result < 0) {
            ioState.SkipWithError("swr_build_matrix failed");
            break;
        }
        benchmark::DoNotOptimize(matrix.data());
        benchmark::ClobberMemory();
    }
}

BENCHMARK_CAPTURE(BM_SwrBuildMatrix, stereo_to_mono, AV_CH_LAYOUT_STEREO, AV_CH_LAYOUT_MONO)
    ->Name("swr_build_matrix/stereo_to_mono");
BENCHMARK_CAPTURE(BM_SwrBuildMatrix, five_one_to_stereo, AV_CH_LAYOUT_5POINT1_BACK, AV_CH_LAYOUT_STEREO)
    ->Name("swr_build_matrix/5.1_to_stereo");
// The source has side and back pairs while this 5.1 variant has only the back pair, so the side
// channels must be folded in.
BENCHMARK_CAPTURE(BM_SwrBuildMatrix, seven_one_to_five_one, AV_CH_LAYOUT_7POINT1, AV_CH_LAYOUT_5POINT1_BACK)
    ->Name("swr_build_matrix/7.1_to_5.1");
#endif

} // namespace
