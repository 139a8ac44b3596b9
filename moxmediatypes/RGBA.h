#pragma once
// An RGBA colour of four floats.
#include "moxcore/LanguageCheck.h"

#include "moxmediatypes/Export.h"

namespace moxmediatypes::color {

// Components are stored as red, blue, green, alpha; no range is enforced.
class MOXMEDIATYPES_API RGBA {
public:
    constexpr RGBA(float inRed = 0.0f, float inGreen = 0.0f, float inBlue = 0.0f, float inAlpha = 1.0f) noexcept
        : mRed(inRed), mBlue(inBlue), mGreen(inGreen), mAlpha(inAlpha) {}

    constexpr float Red() const noexcept { return mRed; }
    constexpr float Green() const noexcept { return mGreen; }
    constexpr float Blue() const noexcept { return mBlue; }
    constexpr float Alpha() const noexcept { return mAlpha; }
    void SetRed(float inValue) noexcept { mRed = inValue; }
    void SetGreen(float inValue) noexcept { mGreen = inValue; }
    void SetBlue(float inValue) noexcept { mBlue = inValue; }
    void SetAlpha(float inValue) noexcept { mAlpha = inValue; }

    // Float comparison of each component: a NaN component is unequal to everything.
    constexpr bool operator==(RGBA const& inOther) const noexcept {
        return mRed == inOther.mRed && mGreen == inOther.mGreen && mBlue == inOther.mBlue && mAlpha == inOther.mAlpha;
    }
    constexpr bool operator!=(RGBA const& inOther) const noexcept { return !(*this == inOther); }

private:
    float mRed;
    float mBlue;
    float mGreen;
    float mAlpha;
};

} // namespace moxmediatypes::color
