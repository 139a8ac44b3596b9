#include "moxmediatypes/AudioFrameRateUtils.h"

#include "moxmediatypes/FrameRate.h"

#include "moxcore/Diagnostics.h"
#include "moxcore/Memory.h"

#include <cstddef>
#include <cstdint>
#include <iterator>

namespace moxmediatypes {

namespace {

constexpr char const* kSourceFile = "moxmediatypes/src/AudioFrameRateUtils";
constexpr char const* kFunction = "moxmediatypes::FindBestNativeAudioRate";

struct NativeAudioRate {
    FrameRate rate;
    std::uint32_t hertz;
};

// The slowest first.
constexpr NativeAudioRate kNativeAudioRates[] = {
    {kFrameRate_Audio8000, 8000},   {kFrameRate_Audio11025, 11025}, {kFrameRate_Audio16000, 16000},
    {kFrameRate_Audio22050, 22050}, {kFrameRate_Audio32000, 32000}, {kFrameRate_Audio44100, 44100},
    {kFrameRate_Audio48000, 48000}, {kFrameRate_Audio88200, 88200}, {kFrameRate_Audio96000, 96000},
};
constexpr std::size_t kNativeAudioRateCount = std::size(kNativeAudioRates);

constexpr bool NativeRatesAreExact() noexcept {
    for (NativeAudioRate const& native : kNativeAudioRates) {
        if (native.rate.GetTicksPerFrame() * native.hertz != details::kTicksPerSecond) return false;
    }
    for (std::size_t i = 1; i < kNativeAudioRateCount; ++i) {
        if (!(kNativeAudioRates[i - 1].rate < kNativeAudioRates[i].rate)) return false;
    }
    return true;
}
static_assert(NativeRatesAreExact(), "whole ticks per sample, slowest first");

constexpr FrameRate kSlowestNativeRate = kNativeAudioRates[0].rate;
constexpr FrameRate kFastestNativeRate = kNativeAudioRates[kNativeAudioRateCount - 1].rate;
// Twice 88200 Hz, whose best rate is 88200 Hz rather than the fastest.
constexpr std::int64_t kTicksPerSample176400 = static_cast<std::int64_t>(details::kTicksPerSecondDouble / 176400.0);
static_assert(kTicksPerSample176400 == 1440000, "176400 Hz has whole ticks per sample");

// How many times a rate may divide a native rate for the native rate to be its best.
constexpr std::uint32_t kLargestMultiple = 16;

constexpr bool IsNativeAudioRate(FrameRate const& inRate) noexcept {
    for (NativeAudioRate const& native : kNativeAudioRates) {
        if (native.rate == inRate) return true;
    }
    return false;
}

FrameRate BestNativeAudioRate(FrameRate const& inRate) {
    std::int64_t const ticks = inRate.GetTicksPerFrame();
    if (IsNativeAudioRate(inRate)) return inRate;
    if (ticks < kFastestNativeRate.GetTicksPerFrame()) {
        return ticks == kTicksPerSample176400 ? kFrameRate_Audio88200 : kFastestNativeRate;
    }

    // The whole part of the rate: at most 96000 here; 0 below 1 Hz and for no rate.
    std::uint32_t const audioRateInt = static_cast<std::uint32_t>(details::kTicksPerSecondDouble / static_cast<double>(ticks));
    if (audioRateInt > 0) {
        // The slowest faster native rate that is a whole multiple of the rate.
        for (NativeAudioRate const& native : kNativeAudioRates) {
            if (native.rate.GetTicksPerFrame() >= ticks) continue;
            if (native.hertz % audioRateInt == 0 && native.hertz / audioRateInt <= kLargestMultiple) return native.rate;
        }
    } else {
        MOX_REPORT(kSourceFile, kFunction, "audioRateInt > 0", "");
    }

    // The next native rate up.
    if (ticks > kSlowestNativeRate.GetTicksPerFrame()) return kSlowestNativeRate;
    for (std::size_t i = 0; i + 1 < kNativeAudioRateCount; ++i) {
        if (ticks < kNativeAudioRates[i].rate.GetTicksPerFrame() &&
            ticks > kNativeAudioRates[i + 1].rate.GetTicksPerFrame()) {
            return kNativeAudioRates[i + 1].rate;
        }
    }
    return inRate; // unreachable: every tick count in range lies between two native rates or on one
}

} // namespace

FrameRateSet GetNativeFrameRates() {
    FrameRateSet rates;
    for (NativeAudioRate const& native : kNativeAudioRates) rates.insert(rates.end(), native.rate);
    return rates;
}

FrameRate FindBestNativeAudioRate(FrameRate const& inRate) {
    FrameRate const bestNativeRate = BestNativeAudioRate(inRate);
    if (!IsNativeAudioRate(bestNativeRate)) {
        MOX_REPORT(kSourceFile, kFunction, "IsNativeAudioRate(bestNativeRate)", "");
        moxcore::ThrowError(
            "$$$/moxcore/utility/Error/Contract/InputContractViolation=An input contract violation has occurred!");
    }
    return bestNativeRate;
}

} // namespace moxmediatypes
