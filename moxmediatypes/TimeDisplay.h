#pragma once
// TimeDisplay: how a time is shown to a user (timecode at a nominal or custom frame rate,
// a frame count, feet and frames, audio samples, milliseconds, or following the media).

#include "moxcore/LanguageCheck.h"

#include "moxmediatypes/Export.h"
#include "moxmediatypes/FrameRate.h"

#include <cstdint>
#include <ostream>

namespace moxmediatypes {

enum TimeDisplayType : std::int32_t {
    kTimeDisplay_24Timecode = 100,
    kTimeDisplay_25Timecode = 101,
    kTimeDisplay_2997DropTimecode = 102,
    kTimeDisplay_2997NonDropTimecode = 103,
    kTimeDisplay_30Timecode = 104,
    kTimeDisplay_50Timecode = 105,
    kTimeDisplay_5994DropTimecode = 106,
    kTimeDisplay_5994NonDropTimecode = 107,
    kTimeDisplay_60Timecode = 108,
    kTimeDisplay_Frames = 109,
    kTimeDisplay_23976Timecode = 110,
    kTimeDisplay_16mmFeetFrames = 111,
    kTimeDisplay_35mmFeetFrames = 112,
    kTimeDisplay_48Timecode = 113,
    kTimeDisplay_11988Timecode = 114,
    kTimeDisplay_14985Timecode = 115,
    kTimeDisplay_AudioSamples = 200,
    kTimeDisplay_Milliseconds = 201,
    kTimeDisplay_CustomFrameRateTimecode = 998,
    kTimeDisplay_UseMediaFrameRate = 999
};

class MOXMEDIATYPES_API TimeDisplay {
public:
    // Follows the media (999).
    TimeDisplay() noexcept = default;
    // The display of that type. A custom display (998) made this way has no rate of its
    // own: it gets 30 frames per second and a warning is logged.
    constexpr TimeDisplay(TimeDisplayType inType) : mType(inType) {
        if (inType == kTimeDisplay_CustomFrameRateTimecode) WarnCustomWithoutFrameRate();
    }
    // The same, from a stored code.
    explicit TimeDisplay(unsigned int inCode) : TimeDisplay(static_cast<TimeDisplayType>(inCode)) {}

    TimeDisplay(TimeDisplay const&) noexcept = default;
    TimeDisplay(TimeDisplay&&) noexcept = default;
    TimeDisplay& operator=(TimeDisplay const&) noexcept = default;
    TimeDisplay& operator=(TimeDisplay&&) noexcept = default;

    // For 998, the display that suits the rate (a standard rate gives its standard display,
    // 29.97 and 59.94 fps the drop-frame ones, any other rate a custom display); for every
    // other type the display of that type, whatever the rate.
    static TimeDisplay Create(TimeDisplayType inType, FrameRate inFrameRate);
    // A custom display at that many frames per second; 0 is reported and gives 30.
    static TimeDisplay CreateCustom(unsigned int inFramesPerSecond);

    TimeDisplayType GetType() const noexcept { return mType; }
    // Any type but 998 resets the custom rate to 30; 998 keeps the stored rate.
    void SetType(TimeDisplayType inType) noexcept {
        mType = inType;
        if (inType != kTimeDisplay_CustomFrameRateTimecode) mCustomFramesPerSecond = kDefaultFramesPerSecond;
    }

    unsigned int GetCustomFramesPerSecond() const noexcept { return mCustomFramesPerSecond; }
    // Makes the display a custom one at that rate (0 included, unchecked).
    constexpr void SetCustomFramesPerSecond(unsigned int inFramesPerSecond) noexcept {
        mType = kTimeDisplay_CustomFrameRateTimecode;
        mCustomFramesPerSecond = inFramesPerSecond;
    }

    bool IsCustom() const noexcept { return mType == kTimeDisplay_CustomFrameRateTimecode; }
    // These two name their codes here; the library checks at compile time that they agree
    // with its table of displays.
    constexpr bool IsDropFrame() const noexcept {
        return mType == kTimeDisplay_2997DropTimecode || mType == kTimeDisplay_5994DropTimecode;
    }
    // False for the displays without a built-in rate: frames, feet and frames, audio samples.
    constexpr bool HasFramesPerSecond() const noexcept {
        return mType != kTimeDisplay_Frames && mType != kTimeDisplay_16mmFeetFrames &&
               mType != kTimeDisplay_35mmFeetFrames && mType != kTimeDisplay_AudioSamples;
    }

    // The nominal frames per second (24 for 23.976, 30 for 29.97, 1000 for milliseconds,
    // the custom value for 998). A display without a built-in rate, and one that follows
    // the media, is reported and gives 30.
    unsigned int GetDisplayFramesPerSecond() const;
    // The same for displays with a built-in rate; for the others the rate's frames per
    // second rounded to a whole number, at least 1.
    unsigned int GetDisplayFramesPerSecond(FrameRate const& inFrameRate) const;

    // Equal types, and for custom displays equal rates.
    bool operator==(TimeDisplay const& inOther) const noexcept {
        return mType == inOther.mType && (!IsCustom() || mCustomFramesPerSecond == inOther.mCustomFramesPerSecond);
    }
    bool operator!=(TimeDisplay const& inOther) const noexcept { return !(*this == inOther); }
    // Standard displays in code order, then custom displays by rate, then 999.
    bool operator<(TimeDisplay const& inOther) const noexcept { return Compare(inOther) < 0; }
    bool operator<=(TimeDisplay const& inOther) const noexcept { return Compare(inOther) <= 0; }
    bool operator>(TimeDisplay const& inOther) const noexcept { return Compare(inOther) > 0; }
    bool operator>=(TimeDisplay const& inOther) const noexcept { return Compare(inOther) >= 0; }

private:
    static constexpr std::uint32_t kDefaultFramesPerSecond = 30;

    TimeDisplay(TimeDisplayType inType, unsigned int inCustomFramesPerSecond);
    static void WarnCustomWithoutFrameRate();

    int Compare(TimeDisplay const& inOther) const noexcept {
        if (IsCustom() && inOther.IsCustom()) {
            return mCustomFramesPerSecond < inOther.mCustomFramesPerSecond
                       ? -1
                       : (mCustomFramesPerSecond > inOther.mCustomFramesPerSecond ? 1 : 0);
        }
        return mType < inOther.mType ? -1 : (mType > inOther.mType ? 1 : 0);
    }

    TimeDisplayType mType = kTimeDisplay_UseMediaFrameRate;
    std::uint32_t mCustomFramesPerSecond = kDefaultFramesPerSecond;
};

// The type code as text (never the custom rate).
MOXMEDIATYPES_API std::ostream& operator<<(std::ostream& ioStream, TimeDisplay const& inTimeDisplay);
MOXMEDIATYPES_API std::basic_ostream<unsigned char>& operator<<(std::basic_ostream<unsigned char>& ioStream,
                                                                TimeDisplay const& inTimeDisplay);
MOXMEDIATYPES_API std::wostream& operator<<(std::wostream& ioStream, TimeDisplay const& inTimeDisplay);

} // namespace moxmediatypes
