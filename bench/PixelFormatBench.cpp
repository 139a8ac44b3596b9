// Pixel-format lookups, selection and frame sizes. When libavutil is installed, its
// av_image_get_buffer_size is timed on the same common layouts and dimensions.

#include "moxmediatypes/PixelFormat.h"
#include "moxmediatypes/PixelFormatUtils.h"

#include <benchmark/benchmark.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#if defined(MOX_HAVE_LIBAVUTIL)
extern "C" {
#include <libavutil/imgutils.h>
#include <libavutil/pixfmt.h>
}
#endif

using namespace moxmediatypes;

namespace {

// The reference to an array of five accepts exactly four characters plus the terminator. A shorter
// or longer literal does not compile, and the rows of the tables below fit the same parameter.
constexpr PixelFormatName Name(char const (&inText)[5]) { return details::PixelFormatNameFromText(inText); }

void LookupName(benchmark::State& ioState, PixelFormatName inName) {
    for (auto _ : ioState) {
        // Makes the name opaque to the optimizer in each iteration, so a lookup of a constant name
        // can be neither folded at compile time nor moved out of the loop.
        benchmark::DoNotOptimize(inName);
        benchmark::DoNotOptimize(LookupPropertiesForName(inName));
    }
}

void BM_LookupPropertiesForName_FirstRow(benchmark::State& ioState) { LookupName(ioState, Name("vuya")); }
void BM_LookupPropertiesForName_LastRow(benchmark::State& ioState) { LookupName(ioState, Name("y21f")); }
void BM_LookupPropertiesForName_Miss(benchmark::State& ioState) { LookupName(ioState, Name("zzzz")); }
void BM_LookupPropertiesForName_Custom(benchmark::State& ioState) {
    // Runs before the timed loop, so registration is not measured. The library may call this
    // function several times while it settles on an iteration count, so the same name is
    // registered repeatedly with the same properties.
    RegisterCustomPixelFormatProperties(Name("@bnc"), PixelFormatProperties(0x0801A1));
    LookupName(ioState, Name("@bnc"));
}
BENCHMARK(BM_LookupPropertiesForName_FirstRow);
BENCHMARK(BM_LookupPropertiesForName_LastRow);
BENCHMARK(BM_LookupPropertiesForName_Miss);
BENCHMARK(BM_LookupPropertiesForName_Custom);

void BM_GuessNameForProperties(benchmark::State& ioState) {
    // First row, last row, a shared word (first of its pair wins), a word no row has.
    std::array<PixelFormatProperties, 4> const words = {
        PixelFormatProperties(0x080181), PixelFormatProperties(0x080B23), PixelFormatProperties(0x0E98E3),
        PixelFormatProperties(0x0801A0)};
    // Cycles through 0, 1, 2, 3. The result is therefore the mean of four different cases, and the
    // mask 3 has to change if the number of words does.
    std::size_t i = 0;
    for (auto _ : ioState) {
        benchmark::DoNotOptimize(GuessNameForProperties(words[i]));
        i = (i + 1) & 3;
    }
}
BENCHMARK(BM_GuessNameForProperties);

// The common layouts timed against libavutil, and the dimensions they are timed at.
struct Layout {
    // Four characters and the terminator, the exact array type that Name takes.
    char const fourCC[5];
    int avFormat; // AVPixelFormat, -1 where libavutil has no counterpart
};

#if defined(MOX_HAVE_LIBAVUTIL)
// The cast to int lets Layout and SizeCase be declared without any libavutil type.
#define MOX_AV(FORMAT_) static_cast<int>(FORMAT_)
#else
// The argument is discarded during preprocessing, so the AV_PIX_FMT names need no declaration in a
// build without libavutil.
#define MOX_AV(FORMAT_) -1
#endif

// Only the sizes have to agree between the two columns. For example, YV12 stores V before U and
// YUV420P stores U before V, but both take the same number of bytes.
Layout const kLayouts[] = {
    {"bgra", MOX_AV(AV_PIX_FMT_BGRA)},       {"uyvy", MOX_AV(AV_PIX_FMT_UYVY422)},
    {"yuy2", MOX_AV(AV_PIX_FMT_YUYV422)},    {"nv12", MOX_AV(AV_PIX_FMT_NV12)},
    {"yv12", MOX_AV(AV_PIX_FMT_YUV420P)},    {"p010", MOX_AV(AV_PIX_FMT_P010LE)},
    {"y210", MOX_AV(AV_PIX_FMT_Y210LE)},     {"RGBP", MOX_AV(AV_PIX_FMT_GBRPF32LE)},
    {"ARgP", MOX_AV(AV_PIX_FMT_GBRAPF32LE)},
};
constexpr std::size_t kLayoutCount = sizeof(kLayouts) / sizeof(kLayouts[0]);

struct Dimensions {
    int width;
    int height;
};
constexpr Dimensions kDimensions[] = {{720, 480}, {1280, 720}, {1920, 1080}, {3840, 2160}};
constexpr std::size_t kDimensionCount = sizeof(kDimensions) / sizeof(kDimensions[0]);

// One flattened combination of layout and dimensions. Both size benchmarks walk the same sequence
// of these, so their times compare directly.
struct SizeCase {
    PixelFormat format;
    int avFormat;
    int width;
    int height;
};

// Every layout at every size, padded by repetition to a power of two.
std::vector<SizeCase> MakeSizeCases() {
    std::vector<SizeCase> cases;
    for (Layout const& layout : kLayouts) {
        for (Dimensions const& d : kDimensions) {
            cases.push_back({PixelFormat(Name(layout.fourCC)), layout.avFormat, d.width, d.height});
        }
    }
    // Nine layouts at four sizes give 36 cases, the number the loops above have pushed.
    std::size_t const count = kLayoutCount * kDimensionCount;
    std::size_t padded = 1;
    while (padded < count) padded *= 2;
    // 36 is padded to 64 by appending cases 0 to 27 again. Those are the first seven layouts, bgra
    // to y210, which therefore weigh twice as much in the mean as RGBP and ARgP. Reordering
    // kLayouts changes that weighting. The index i - count stays in range because the next power
    // of two is less than twice count.
    for (std::size_t i = count; i < padded; ++i) cases.push_back(cases[i - count]);
    return cases;
}

void BM_PixelFormatSize(benchmark::State& ioState) {
    std::vector<SizeCase> const cases = MakeSizeCases();
    // Replaces a modulo by a bitwise AND in the timed loop; it wraps correctly only because the
    // case count is a power of two (63 for 64 cases).
    std::size_t const mask = cases.size() - 1;
    std::size_t i = 0;
    for (auto _ : ioState) {
        SizeCase const& c = cases[i];
        benchmark::DoNotOptimize(PixelFormatSize(c.format, c.width, c.height));
        i = (i + 1) & mask;
    }
}
BENCHMARK(BM_PixelFormatSize);

#if defined(MOX_HAVE_LIBAVUTIL)
void BM_av_image_get_buffer_size(benchmark::State& ioState) {
    std::vector<SizeCase> const cases = MakeSizeCases();
    std::size_t const mask = cases.size() - 1;
    std::size_t i = 0;
    for (auto _ : ioState) {
        SizeCase const& c = cases[i];
        // The last argument aligns each line to 64 bytes: a UYVY line of 720 pixels takes 1440
        // bytes and is rounded up to 1472.
        benchmark::DoNotOptimize(
            av_image_get_buffer_size(static_cast<AVPixelFormat>(c.avFormat), c.width, c.height, 64));
        i = (i + 1) & mask;
    }
}
BENCHMARK(BM_av_image_get_buffer_size);
#endif

// Sources of YUV formats and destinations of RGB formats, so that no format is common
// and every pair is costed.
void BM_SelectNearestPixelFormat(benchmark::State& ioState) {
    // Both tables must keep 16 rows, since the indices below are taken modulo 16.
    static constexpr char kSources[][5] = {"vuya", "vuyp", "VUYA", "Vuya", "VUya", "vUYa", "uyvy", "uyv7",
                                           "yuy2", "yuy3", "UYvy", "YUy2", "v210", "v211", "dvn2", "yv12"};
    static constexpr char kDestinations[][5] = {"bgra", "bgrp", "bgrx", "Bgra", "Bgrp", "Bgrx", "BGra", "BGrp",
                                                "BGrx", "BGaL", "argb", "prgb", "xrgb", "Argb", "ARgb", "RGB1"};
    std::size_t const count = static_cast<std::size_t>(ioState.range(0));
    PixelFormatVector sources;
    PixelFormatVector destinations;
    for (std::size_t i = 0; i < count; ++i) {
        sources.push_back(PixelFormat(Name(kSources[i % 16])));
        // 7 and 16 share no factor, so the steps 0, 7, 14, 5 and so on reach all 16 names before
        // repeating. With count 4 the destinations are bgra, BGrp, ARgb and Bgrx.
        destinations.push_back(PixelFormat(Name(kDestinations[(i * 7) % 16])));
    }
    // BGra is reached at i = 10, so it is missing from the destinations at count 4 and present at
    // 16 and 64.
    PixelFormat const preferred(Name("BGra"));
    for (auto _ : ioState) {
        benchmark::DoNotOptimize(
            SelectNearestPixelFormat(sources, preferred, destinations, kRenderQuality_High, false));
    }
}
// The lists form 16, 256 and 4096 pairs. At 64 each name occurs four times in its list.
BENCHMARK(BM_SelectNearestPixelFormat)->Arg(4)->Arg(16)->Arg(64);

} // namespace
