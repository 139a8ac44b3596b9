#include "moxmediatypes/AudioFrameRateUtils.h"

#include "StandardRates.h"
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

using details::kNativeAudioRates;
using details::SampleRate;

constexpr FrameRate RateOf(SampleRate const& inRate) noexcept {
    return FrameRate::FromTicksPerFrame(inRate.ticksPerSample);
}

// The named rates are the native rates, in the same order.
constexpr FrameRate kNamedNativeRates[] = {kFrameRate_Audio8000,  kFrameRate_Audio11025, kFrameRate_Audio16000,
                                           kFrameRate_Audio22050, kFrameRate_Audio32000, kFrameRate_Audio44100,
                                           kFrameRate_Audio48000, kFrameRate_Audio88200, kFrameRate_Audio96000};
constexpr bool NamedRatesAreTheNativeRates() noexcept {
    if (std::size(kNamedNativeRates) != kNativeAudioRates.size()) return false;
    for (std::size_t i = 0; i < kNativeAudioRates.size(); ++i) {
        if (kNamedNativeRates[i] != RateOf(kNativeAudioRates[i])) return false;
    }
    return true;
}
static_assert(NamedRatesAreTheNativeRates(), "kFrameRate_Audio8000 to kFrameRate_Audio96000, slowest first");

constexpr FrameRate kSlowestNativeRate = RateOf(kNativeAudioRates.Slowest());
constexpr FrameRate kFastestNativeRate = RateOf(kNativeAudioRates.Fastest());
// Twice 88200 Hz, whose best rate is 88200 Hz rather than the fastest.
constexpr std::int64_t kTicksPerSample176400 = static_cast<std::int64_t>(details::kTicksPerSecondDouble / 176400.0);
static_assert(kTicksPerSample176400 == 1440000, "176400 Hz has whole ticks per sample");

// How many times a rate may divide a native rate for the native rate to be its best.
constexpr std::uint32_t kLargestMultiple = 16;

constexpr bool IsNativeAudioRate(FrameRate const& inRate) noexcept {
    return kNativeAudioRates.Contains(inRate.GetTicksPerFrame());
}

FrameRate BestNativeAudioRate(FrameRate const& inRate) {
    std::int64_t const ticks = inRate.GetTicksPerFrame();
    if (IsNativeAudioRate(inRate)) return inRate;
    if (ticks < kFastestNativeRate.GetTicksPerFrame()) {
        return ticks == kTicksPerSample176400 ? kFrameRate_Audio88200 : kFastestNativeRate;
    }

    // The whole part of the rate: at most 96000 here; 0 below 1 Hz and for no rate.
    std::uint32_t const audioRateInt =
        static_cast<std::uint32_t>(details::kTicksPerSecondDouble / static_cast<double>(ticks));
    if (audioRateInt > 0) {
        // The slowest faster native rate that is a whole multiple of the rate.
        for (SampleRate const& native : kNativeAudioRates) {
            if (native.ticksPerSample >= ticks) continue;
            if (native.hertz % audioRateInt == 0 && native.hertz / audioRateInt <= kLargestMultiple)
                return RateOf(native);
        }
    } else {
        MOX_REPORT(kSourceFile, kFunction, "audioRateInt > 0", "");
    }

    // The next native rate up.
    if (ticks > kSlowestNativeRate.GetTicksPerFrame()) return kSlowestNativeRate;
    for (std::size_t i = 0; i + 1 < kNativeAudioRates.size(); ++i) {
        if (ticks < kNativeAudioRates[i].ticksPerSample && ticks > kNativeAudioRates[i + 1].ticksPerSample) {
            return RateOf(kNativeAudioRates[i + 1]);
        }
    }
    return inRate; // unreachable: every tick count in range lies between two native rates or on one
}

} // namespace

FrameRateSet GetNativeFrameRates() {
    FrameRateSet rates;
    for (SampleRate const& native : kNativeAudioRates) rates.insert(rates.end(), RateOf(native));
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
