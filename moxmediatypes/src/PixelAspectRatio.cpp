#include "moxmediatypes/PixelAspectRatio.h"

#include "moxcore/Diagnostics.h"
#include "moxcore/Strings.h"

#include <cmath>
#include <limits>
#include <sstream>
#include <string>

namespace moxmediatypes {

namespace {
constexpr char const* kSourceFile = "moxmediatypes/src/PixelAspectRatio";
// Ratios whose values differ by less than this are equal.
constexpr double kEqualityTolerance = 0.001;
} // namespace

// constexpr definitions of extern declarations: constant-initialised, so they exist
// before any code of the process runs and need no order of initialisation.
constexpr PixelAspectRatio kPixelAspectRatio_Unknown(0, 2);
// Compares equal to kPixelAspectRatio_Unknown, because operator== treats all zero numerators
// alike; only the denominator tells the two apart.
constexpr PixelAspectRatio kPixelAspectRatio_Any(0, 1);
constexpr PixelAspectRatio kPixelAspectRatio_Square(1, 1);
constexpr PixelAspectRatio kPixelAspectRatio_DVNTSC(10, 11);
constexpr PixelAspectRatio kPixelAspectRatio_DVNTSCWide(40, 33);
constexpr PixelAspectRatio kPixelAspectRatio_DVPAL(768, 702);
constexpr PixelAspectRatio kPixelAspectRatio_DVPALWide(1024, 702);
constexpr PixelAspectRatio kPixelAspectRatio_DVNTSC_Incorrect(648, 720);
constexpr PixelAspectRatio kPixelAspectRatio_DVNTSCWide_Incorrect(864, 720);
constexpr PixelAspectRatio kPixelAspectRatio_DVPAL_Incorrect(768, 720);
// About 1.0926, against 1.0940 for kPixelAspectRatio_DVPAL. The gap of 0.0014 exceeds the equality
// tolerance, so the two are distinct values to operator==.
constexpr PixelAspectRatio kPixelAspectRatio_DVPAL_TooPrecise(59, 54);
constexpr PixelAspectRatio kPixelAspectRatio_DVPALWide_Incorrect(1024, 720);
constexpr PixelAspectRatio kPixelAspectRatio_Anamorphic(2, 1);
// Kept unreduced; it equals 4/3 under operator== since only the quotient counts.
constexpr PixelAspectRatio kPixelAspectRatio_HDAnamorphic1080(1920, 1440);
constexpr PixelAspectRatio kPixelAspectRatio_DVCProHD(3, 2);

void PixelAspectRatio::ReportZeroDenominator() noexcept {
    MOX_REPORT(kSourceFile, "moxmediatypes::PixelAspectRatio::PixelAspectRatio", "mDenominator > 0 || mNumerator == 0",
               "");
}

void PixelAspectRatio::SetValue(unsigned int inNumerator, unsigned int inDenominator) noexcept {
    // A rejected call leaves both terms as they were, so the old ratio stays in force.
    if (inDenominator == 0) {
        MOX_REPORT(kSourceFile, "moxmediatypes::PixelAspectRatio::SetValue", "inDenominator > 0", "");
        return;
    }
    mNumerator = inNumerator;
    mDenominator = inDenominator;
}

double PixelAspectRatio::ToDouble() const noexcept {
    MOX_CHECK(mNumerator > 0, kSourceFile, "moxmediatypes::PixelAspectRatio::ToDouble", "mNumerator > 0",
              "Okay to ignore.  PAR could be unknown or any.");
    MOX_CHECK(mDenominator > 0, kSourceFile, "moxmediatypes::PixelAspectRatio::ToDouble", "mDenominator > 0", "");
    // Also catches 0/0, which would otherwise give NaN. The largest double places a zero
    // denominator above every ordinary ratio when ordering.
    if (mDenominator == 0) return std::numeric_limits<double>::max();
    return static_cast<double>(mNumerator) / static_cast<double>(mDenominator);
}

moxcore::UTF8String PixelAspectRatio::GetDisplayString() const {
    std::ostringstream text;
    text << *this;
    return moxcore::Std8ToUTF8String(text.str());
}

bool operator==(PixelAspectRatio const& inLeft, PixelAspectRatio const& inRight) noexcept {
    unsigned int const ln = inLeft.GetNumerator();
    unsigned int const rn = inRight.GetNumerator();
    // Zero numerators are settled before any division: 0/1 equals 0/2, and neither equals a
    // nonzero ratio however small.
    if (ln == 0 || rn == 0) return ln == 0 && rn == 0;
    unsigned int const ld = inLeft.GetDenominator();
    unsigned int const rd = inRight.GetDenominator();
    // Only nonzero numerators get here, so 3/0 equals 5/0 but no finite ratio.
    if (ld == 0 || rd == 0) return ld == 0 && rd == 0;
    // All four terms are nonzero here, so this is ToDouble without its reports.
    double const l = static_cast<double>(ln) / static_cast<double>(ld);
    double const r = static_cast<double>(rn) / static_cast<double>(rd);
    // Equality does not carry over a chain: 1.0000 and 1.0007 are equal, as are 1.0007 and 1.0014,
    // but 1.0000 and 1.0014 are not.
    return std::fabs(l - r) < kEqualityTolerance;
}

bool operator!=(PixelAspectRatio const& inLeft, PixelAspectRatio const& inRight) noexcept {
    return !(inLeft == inRight);
}

bool operator<(PixelAspectRatio const& inLeft, PixelAspectRatio const& inRight) noexcept {
    return !(inLeft == inRight) && inLeft.ToDouble() < inRight.ToDouble();
}

bool operator<=(PixelAspectRatio const& inLeft, PixelAspectRatio const& inRight) noexcept {
    return inLeft == inRight || inLeft.ToDouble() < inRight.ToDouble();
}

bool operator>(PixelAspectRatio const& inLeft, PixelAspectRatio const& inRight) noexcept {
    return !(inLeft == inRight) && inLeft.ToDouble() > inRight.ToDouble();
}

bool operator>=(PixelAspectRatio const& inLeft, PixelAspectRatio const& inRight) noexcept {
    return inLeft == inRight || inLeft.ToDouble() > inRight.ToDouble();
}

std::ostream& operator<<(std::ostream& ioStream, PixelAspectRatio const& inRatio) {
    // The choice uses the tolerant equality, so 2001/2000 (1.0005) is formatted like the square
    // ratio.
    int const decimals = (inRatio == kPixelAspectRatio_Square || inRatio == kPixelAspectRatio_DVCProHD ||
                          inRatio == kPixelAspectRatio_Anamorphic)
                             ? 1
                             : 4;
    moxcore::UTF8String const text = moxcore::NumberToUTF8String(inRatio.ToDouble(), 1, decimals, 0, 31);
    ioStream << reinterpret_cast<char const*>(text.c_str());
    return ioStream;
}

std::basic_ostream<wchar_t>& operator<<(std::basic_ostream<wchar_t>& ioStream, PixelAspectRatio const& inRatio) {
    // Formatting first into a narrow stream keeps the wide text identical to the narrow one.
    std::ostringstream narrow;
    narrow << inRatio;
    std::string const bytes = narrow.str();
    moxcore::UTF16String const wide =
        moxcore::UTF8to16(reinterpret_cast<unsigned char const*>(bytes.data()), bytes.size());
    ioStream << wide.c_str();
    return ioStream;
}

} // namespace moxmediatypes
