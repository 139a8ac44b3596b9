#pragma once
// PixelAspectRatio: the shape of one pixel as the fraction pixel width / pixel height
// (1/1 square, 10/11 NTSC DV, 2/1 anamorphic). A numerator of 0 stands for a ratio that
// is undetermined or may be anything.

#include "moxcore/LanguageCheck.h"

#include "moxmediatypes/Export.h"

#include "moxcore/Strings.h"

#include <ostream>

namespace moxmediatypes {

// Two unsigned 32-bit terms, stored as given (768/702 stays 768/702). A nonzero
// numerator never stands over a zero denominator; 0/0 may exist.
//
// Equality has a tolerance: two ratios whose values differ by less than 0.001 are equal,
// and every ratio with numerator 0 equals every other such ratio. Such an equality is not
// transitive and the orderings are not a strict weak order, so neither serves as a key:
// no container or sort of the library keys on PixelAspectRatio, and callers must not
// either (compare the terms, or the reduced terms, for that).
class MOXMEDIATYPES_API PixelAspectRatio {
public:
    // Square pixels, 1/1.
    constexpr PixelAspectRatio() noexcept = default;
    // Stores the terms; a nonzero numerator over a zero denominator is reported and
    // gives 1/1.
    constexpr PixelAspectRatio(unsigned int inNumerator, unsigned int inDenominator) noexcept
        : mNumerator(inNumerator), mDenominator(inDenominator) {
        if (mDenominator == 0 && mNumerator != 0) {
            ReportZeroDenominator();
            mNumerator = 1;
            mDenominator = 1;
        }
    }

    constexpr unsigned int GetNumerator() const noexcept { return mNumerator; }
    constexpr unsigned int GetDenominator() const noexcept { return mDenominator; }
    void GetValue(unsigned int& outNumerator, unsigned int& outDenominator) const noexcept {
        outNumerator = mNumerator;
        outDenominator = mDenominator;
    }
    // Stores both terms (a numerator of 0 included); a zero denominator is reported and
    // the value is left unchanged.
    void SetValue(unsigned int inNumerator, unsigned int inDenominator) noexcept;

    // numerator / denominator. A numerator of 0 is reported (and gives 0.0); a zero
    // denominator is reported and gives the largest finite double.
    double ToDouble() const noexcept;

    // The narrow text output as UTF-8.
    moxcore::UTF8String GetDisplayString() const;

private:
    static void ReportZeroDenominator() noexcept;

    unsigned int mNumerator = 1;
    unsigned int mDenominator = 1;
};

// Equality within 0.001 (see the class); the orderings ask equality first, so ratios
// closer than 0.001 are neither < nor > each other.
MOXMEDIATYPES_API bool operator==(PixelAspectRatio const& inLeft, PixelAspectRatio const& inRight) noexcept;
MOXMEDIATYPES_API bool operator!=(PixelAspectRatio const& inLeft, PixelAspectRatio const& inRight) noexcept;
MOXMEDIATYPES_API bool operator<(PixelAspectRatio const& inLeft, PixelAspectRatio const& inRight) noexcept;
MOXMEDIATYPES_API bool operator<=(PixelAspectRatio const& inLeft, PixelAspectRatio const& inRight) noexcept;
MOXMEDIATYPES_API bool operator>(PixelAspectRatio const& inLeft, PixelAspectRatio const& inRight) noexcept;
MOXMEDIATYPES_API bool operator>=(PixelAspectRatio const& inLeft, PixelAspectRatio const& inRight) noexcept;

// The value as decimal text: one decimal for ratios equal to 1/1, 3/2 or 2/1, else up
// to four (at least one).
MOXMEDIATYPES_API std::ostream& operator<<(std::ostream& ioStream, PixelAspectRatio const& inRatio);
MOXMEDIATYPES_API std::basic_ostream<wchar_t>& operator<<(std::basic_ostream<wchar_t>& ioStream,
                                                          PixelAspectRatio const& inRatio);

// The named ratios. Constant-initialised data: usable from any code at any time,
// including while other libraries load.
MOXMEDIATYPES_API extern PixelAspectRatio const kPixelAspectRatio_Unknown;    // 0/2
MOXMEDIATYPES_API extern PixelAspectRatio const kPixelAspectRatio_Any;        // 0/1
MOXMEDIATYPES_API extern PixelAspectRatio const kPixelAspectRatio_Square;     // 1/1
MOXMEDIATYPES_API extern PixelAspectRatio const kPixelAspectRatio_DVNTSC;     // 10/11
MOXMEDIATYPES_API extern PixelAspectRatio const kPixelAspectRatio_DVNTSCWide; // 40/33
MOXMEDIATYPES_API extern PixelAspectRatio const kPixelAspectRatio_DVPAL;      // 768/702
MOXMEDIATYPES_API extern PixelAspectRatio const kPixelAspectRatio_DVPALWide;  // 1024/702
// Legacy values, replaced by CorrectLegacyPixelAspectRatio.
MOXMEDIATYPES_API extern PixelAspectRatio const kPixelAspectRatio_DVNTSC_Incorrect;     // 648/720
MOXMEDIATYPES_API extern PixelAspectRatio const kPixelAspectRatio_DVNTSCWide_Incorrect; // 864/720
MOXMEDIATYPES_API extern PixelAspectRatio const kPixelAspectRatio_DVPAL_Incorrect;      // 768/720
MOXMEDIATYPES_API extern PixelAspectRatio const kPixelAspectRatio_DVPAL_TooPrecise;     // 59/54
MOXMEDIATYPES_API extern PixelAspectRatio const kPixelAspectRatio_DVPALWide_Incorrect;  // 1024/720
MOXMEDIATYPES_API extern PixelAspectRatio const kPixelAspectRatio_Anamorphic;           // 2/1
MOXMEDIATYPES_API extern PixelAspectRatio const kPixelAspectRatio_HDAnamorphic1080;     // 1920/1440
MOXMEDIATYPES_API extern PixelAspectRatio const kPixelAspectRatio_DVCProHD;             // 3/2

} // namespace moxmediatypes
