// Content GUIDs of colour spaces, the colour-space cache under contention, and JSON round
// trips of a colour space with and without the serialization cache.
#include "moxmediatypes/ColorSpace.h"
#include "moxmediatypes/SerializationCache.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <string>

using namespace moxmediatypes;
using namespace moxmediatypes::color;

namespace {

ColorSpace MakeColorSpace(std::size_t inProfileBytes, std::string const& inName = "BT.709 RGB Full") {
    ColorSpace colorSpace;
    colorSpace.baseColorProfile.colorProfileName = moxcore::Std8ToUTF8String(inName);
    colorSpace.baseProfileType = inProfileBytes == 0 ? kBaseProfileType_Tagged : kBaseProfileType_ICC;
    colorSpace.colorSpaceMetadata.SetPeakLuminance(static_cast<PeakLuminance>(1000));
    if (inProfileBytes != 0) {
        colorSpace.baseColorProfile.profileDataBuffer = moxcore::RecycledMemory::Create(inProfileBytes);
        auto* bytes = static_cast<unsigned char*>(colorSpace.baseColorProfile.profileDataBuffer->GetData());
        for (std::size_t i = 0; i < inProfileBytes; ++i) bytes[i] = static_cast<unsigned char>(i * 31 + 7);
    }
    return colorSpace;
}

// Arguments: profile bytes 0, 3 KB and 1 MB.
void ProfileSizes(benchmark::internal::Benchmark* ioBenchmark) { ioBenchmark->Arg(0)->Arg(3 * 1024)->Arg(1024 * 1024); }

// Every call hashes the whole content: both cached GUIDs are emptied first.
void BM_ColorSpaceToGuidCold(benchmark::State& ioState) {
    ColorSpace colorSpace = MakeColorSpace(static_cast<std::size_t>(ioState.range(0)));
    for (auto _ : ioState) {
        colorSpace.cachedGuid.Reset();
        colorSpace.baseColorProfile.cachedGuid.Reset();
        benchmark::DoNotOptimize(colorSpace.ToGuid());
    }
    ioState.SetBytesProcessed(static_cast<std::int64_t>(ioState.iterations()) * ioState.range(0));
}
BENCHMARK(BM_ColorSpaceToGuidCold)->Apply(ProfileSizes);

void BM_ColorSpaceToGuidWarm(benchmark::State& ioState) {
    ColorSpace const colorSpace = MakeColorSpace(static_cast<std::size_t>(ioState.range(0)));
    colorSpace.ToGuid();
    for (auto _ : ioState) benchmark::DoNotOptimize(colorSpace.ToGuid());
}
BENCHMARK(BM_ColorSpaceToGuidWarm)->Apply(ProfileSizes);

// Each thread adds its own colour space and retrieves it again: one lock each.
void BM_ColorSpaceCacheAddAndRetrieve(benchmark::State& ioState) {
    ColorSpace const own = MakeColorSpace(0, "cache bench " + std::to_string(ioState.thread_index()));
    own.ToGuid();
    for (auto _ : ioState) {
        moxcore::Guid const guid = AddColorSpaceToCache(own);
        benchmark::DoNotOptimize(RetrieveColorSpaceFromCache(guid));
    }
    ioState.SetItemsProcessed(static_cast<std::int64_t>(ioState.iterations()) * 2);
}
BENCHMARK(BM_ColorSpaceCacheAddAndRetrieve)->Threads(1)->Threads(4)->Threads(16)->UseRealTime();

void BM_GetDefaultColorSpace(benchmark::State& ioState) {
    if (ioState.thread_index() == 0) SetDefaultColorSpace(MakeColorSpace(0));
    for (auto _ : ioState) benchmark::DoNotOptimize(GetDefaultColorSpace());
}
BENCHMARK(BM_GetDefaultColorSpace)->Threads(1)->Threads(4)->Threads(16)->UseRealTime();

// Write a colour space (whose text is not yet cached) and read the text back.
void BM_ColorSpaceJSONRoundTrip(benchmark::State& ioState) {
    ColorSpace colorSpace = MakeColorSpace(static_cast<std::size_t>(ioState.range(0)));
    for (auto _ : ioState) {
        colorSpace.cachedSerializedString.Reset();
        moxcore::UTF8String const text = colorSpace.ToSerializedString();
        benchmark::DoNotOptimize(ColorSpaceFromSerializedString(text));
    }
}
BENCHMARK(BM_ColorSpaceJSONRoundTrip)->Apply(ProfileSizes);

// The same round trip through the colour-space serialization cache: the text is looked up
// by value and the value by text, and written or read only when missing.
void BM_ColorSpaceJSONRoundTripCached(benchmark::State& ioState) {
    auto& cache = SerializationCache::GetColorSpaceCache();
    ColorSpace const colorSpace = MakeColorSpace(static_cast<std::size_t>(ioState.range(0)));
    for (auto _ : ioState) {
        std::optional<moxcore::UTF8String> text = cache.FindText(colorSpace);
        if (!text) {
            text = ColorSpace(colorSpace).ToSerializedString();
            cache.Add(*text, colorSpace);
        }
        std::optional<ColorSpace> read = cache.FindValue(*text);
        if (!read) {
            read = ColorSpaceFromSerializedString(*text);
            cache.Add(*text, *read);
        }
        benchmark::DoNotOptimize(read);
    }
    SerializationCache::ClearAll();
}
BENCHMARK(BM_ColorSpaceJSONRoundTripCached)->Apply(ProfileSizes);

} // namespace
