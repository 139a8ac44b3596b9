#pragma once
// The sets of standard rates that the library singles out, each stated once and made of
// the tick counts of FrameRate.h:
//
//   kStandardSampleRates    the ten standard sample rates, 8000 Hz to 192000 Hz: the rates
//                           that the explanation of a time counts in samples
//   kNativeAudioRates       the nine native rates, 8000 Hz to 96000 Hz
//   kTimeDisplayAudioRates  the seven rates that IsFrameRateAudio accepts, 22050 Hz to
//                           192000 Hz, which get the audio-samples display
//   kStandardVideoRates     the eleven video rates that have a time display of their own,
//                           with their displays (the rates are those of the table of the
//                           time displays)

#include "TimeDisplayTable.h"
#include "moxmediatypes/FrameRate.h"
#include "moxmediatypes/TimeDisplay.h"

#include <cstddef>
#include <cstdint>
#include <iterator>

namespace moxmediatypes::details {

// ---- Sample rates ------------------------------------------------------------------------

struct SampleRate {
    std::int64_t ticksPerSample;
    std::uint32_t hertz;
};

// Consecutive rows of the sample-rate table, slowest first.
struct SampleRateSet {
    SampleRate const* first;
    std::size_t count;

    constexpr SampleRate const* begin() const noexcept { return first; }
    constexpr SampleRate const* end() const noexcept { return first + count; }
    constexpr std::size_t size() const noexcept { return count; }
    constexpr SampleRate const& operator[](std::size_t inIndex) const noexcept { return first[inIndex]; }
    constexpr SampleRate const& Slowest() const noexcept { return first[0]; }
    constexpr SampleRate const& Fastest() const noexcept { return first[count - 1]; }

    // Exact lookup of a tick count.
    constexpr bool Contains(std::int64_t inTicksPerSample) const noexcept {
        for (SampleRate const& rate : *this) {
            if (rate.ticksPerSample == inTicksPerSample) return true;
        }
        return false;
    }
};

// X(hertz) for every standard sample rate, slowest first: the rows of the table below,
// and the cases of a switch where a lookup must be quick.
#define MOX_STANDARD_SAMPLE_RATES(X) \
    X(8000) X(11025) X(16000) X(22050) X(32000) X(44100) X(48000) X(88200) X(96000) X(192000)

// The sets below are runs of this table.
inline constexpr SampleRate kSampleRateTable[] = {
#define MOX_SAMPLE_RATE_ROW(HZ_) {kTicks_##HZ_##Hz, HZ_},
    MOX_STANDARD_SAMPLE_RATES(MOX_SAMPLE_RATE_ROW)
#undef MOX_SAMPLE_RATE_ROW
};

inline constexpr SampleRateSet kStandardSampleRates{kSampleRateTable, 10};
inline constexpr SampleRateSet kNativeAudioRates{kSampleRateTable, 9};
inline constexpr SampleRateSet kTimeDisplayAudioRates{kSampleRateTable + 3, 7};

constexpr bool SampleRatesAreExactAndSlowestFirst() noexcept {
    for (std::size_t i = 0; i < kStandardSampleRates.size(); ++i) {
        SampleRate const& rate = kStandardSampleRates[i];
        if (rate.ticksPerSample * rate.hertz != kTicksPerSecond) return false;
        if (i > 0 && !(kStandardSampleRates[i - 1].ticksPerSample > rate.ticksPerSample)) return false;
    }
    return true;
}
static_assert(sizeof(kSampleRateTable) / sizeof(kSampleRateTable[0]) == 10, "ten standard sample rates");
static_assert(SampleRatesAreExactAndSlowestFirst(), "whole ticks per sample, slowest first");
static_assert(kNativeAudioRates.Slowest().hertz == 8000 && kNativeAudioRates.Fastest().hertz == 96000,
              "the native rates run from 8000 Hz to 96000 Hz");
static_assert(kTimeDisplayAudioRates.Slowest().hertz == 22050 && kTimeDisplayAudioRates.Fastest().hertz == 192000,
              "the audio rates of the time displays run from 22050 Hz to 192000 Hz");

// ---- Video rates -------------------------------------------------------------------------

// A video rate with its display; the two rates with a drop-frame form carry both displays.
struct VideoRate {
    std::int64_t ticksPerFrame;
    TimeDisplayType display;
    TimeDisplayType dropFrameDisplay;
};

// A rate of the table of the time displays, with its display and its drop-frame display
// (the same display for a rate with one form).
constexpr VideoRate VideoRateOf(TimeDisplayType inDisplay, TimeDisplayType inDropFrameDisplay) noexcept {
    return {GetTimeDisplayEntry(inDisplay).ticksPerFrame, inDisplay, inDropFrameDisplay};
}
constexpr VideoRate VideoRateOf(TimeDisplayType inDisplay) noexcept { return VideoRateOf(inDisplay, inDisplay); }

// In the order a rate is matched against them.
inline constexpr VideoRate kStandardVideoRates[] = {
    VideoRateOf(kTimeDisplay_11988Timecode),
    VideoRateOf(kTimeDisplay_14985Timecode),
    VideoRateOf(kTimeDisplay_23976Timecode),
    VideoRateOf(kTimeDisplay_24Timecode),
    VideoRateOf(kTimeDisplay_25Timecode),
    VideoRateOf(kTimeDisplay_2997NonDropTimecode, kTimeDisplay_2997DropTimecode),
    VideoRateOf(kTimeDisplay_30Timecode),
    VideoRateOf(kTimeDisplay_48Timecode),
    VideoRateOf(kTimeDisplay_50Timecode),
    VideoRateOf(kTimeDisplay_5994NonDropTimecode, kTimeDisplay_5994DropTimecode),
    VideoRateOf(kTimeDisplay_60Timecode),
};

// Slowest first; each drop-frame display pairs with the non-drop-frame display of its
// rate; every display with a video rate of its own (all but milliseconds) is here once.
constexpr bool VideoRatesMatchTheDisplays() noexcept {
    std::size_t listed = 0;
    for (std::size_t i = 0; i < std::size(kStandardVideoRates); ++i) {
        VideoRate const& rate = kStandardVideoRates[i];
        TimeDisplayEntry const& display = GetTimeDisplayEntry(rate.display);
        TimeDisplayEntry const& dropFrame = GetTimeDisplayEntry(rate.dropFrameDisplay);
        if (display.rate != kDisplayRate_Own || display.dropFrame == kDropFrame_Drop) return false;
        if (i > 0 && !(kStandardVideoRates[i - 1].ticksPerFrame > rate.ticksPerFrame)) return false;
        if (rate.display == rate.dropFrameDisplay) {
            if (display.dropFrame != kDropFrame_None) return false;
            ++listed;
        } else {
            if (dropFrame.dropFrame != kDropFrame_Drop || dropFrame.ticksPerFrame != rate.ticksPerFrame) return false;
            listed += 2;
        }
    }
    std::size_t own = 0;
    for (TimeDisplayEntry const& entry : kTimeDisplayTable) {
        if (entry.rate == kDisplayRate_Own && entry.type != kTimeDisplay_Milliseconds) ++own;
    }
    return listed == own;
}
static_assert(VideoRatesMatchTheDisplays(), "the video rates are the rates of the timecode displays, slowest first");

} // namespace moxmediatypes::details
