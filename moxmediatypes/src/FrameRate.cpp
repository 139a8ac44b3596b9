/*
 * Snaps a floating-point rate to an exact NTSC tick count when it is close to one, and prints
 * rates to narrow, byte and wide streams. The three stream operators share one text helper, so
 * their decimals agree; the two 8-bit ones convert its UTF-16 result to UTF-8 before writing.
 */
#include "moxmediatypes/FrameRate.h"

#include "moxcore/Strings.h"

#include <cmath>
#include <string>

namespace moxmediatypes {

namespace {

// The NTSC rates (n x 1000/1001) with their exact tick counts, in the order they are tried.
struct NTSCRate {
    double framesPerSecond;
    std::int64_t ticksPerFrame;
};
constexpr NTSCRate kNTSCRates[] = {
    {11.988011988011989, details::kTicks_11_988fps}, {14.985014985014985, details::kTicks_14_985fps},
    {23.976023976023978, details::kTicks_23_976fps}, {29.97002997002997, details::kTicks_29_97fps},
    {59.94005994005994, details::kTicks_59_94fps},   {119.88011988011988, details::kTicks_119_88fps},
};
// Wide enough for rounded input such as 23.98, which is about 0.004 from 23.976, yet too narrow
// for 12, which is about 0.012 from 11.988.
constexpr double kNTSCTolerance = 0.005;

// Flag word of the number-to-text conversion for the rate text.
constexpr std::uint32_t kNumberFlags = 4;
constexpr int kNumberMaxLength = 31;

moxcore::UTF16String FrameRateText(FrameRate const& inFrameRate) {
    // Ticks are compared because integers match exactly, with no rounding of the double to allow
    // for.
    std::int64_t const ticks = inFrameRate.GetTicksPerFrame();
    // 23.976, 11.988 and 14.985 need a third decimal; 29.97, 59.94 and 119.88 do not.
    int const decimals =
        (ticks == details::kTicks_23_976fps || ticks == details::kTicks_11_988fps || ticks == details::kTicks_14_985fps)
            ? 3
            : 2;
    return moxcore::NumberToString(inFrameRate.GetFramesPerSecond(), 1, decimals, kNumberFlags, kNumberMaxLength);
}

} // namespace

FrameRate MatchedFrameRateFromFloat(double inFramesPerSecond) noexcept {
    for (NTSCRate const& rate : kNTSCRates) {
        if (std::fabs(inFramesPerSecond - rate.framesPerSecond) <= kNTSCTolerance) {
            return FrameRate::FromTicksPerFrame(rate.ticksPerFrame);
        }
    }
    // Whole rates such as 24 or 25 end here, as does NaN, whose comparisons are all false.
    return FrameRate(inFramesPerSecond);
}

std::ostream& operator<<(std::ostream& ioStream, FrameRate const& inFrameRate) {
    moxcore::oUTF16StringStream wide;
    wide << FrameRateText(inFrameRate);
    moxcore::UTF8String const utf8 = moxcore::UTF16to8(wide.str());
    ioStream << std::string(reinterpret_cast<char const*>(utf8.data()), utf8.size());
    return ioStream;
}

std::basic_ostream<unsigned char>& operator<<(std::basic_ostream<unsigned char>& ioStream,
                                              FrameRate const& inFrameRate) {
    moxcore::oUTF16StringStream wide;
    wide << FrameRateText(inFrameRate);
    moxcore::UTF8String const utf8 = moxcore::UTF16to8(wide.str());
    // Unformatted output: a field width set on the stream is ignored here, while the std::string
    // insertion above pads to it.
    ioStream.write(utf8.data(), static_cast<std::streamsize>(utf8.size()));
    return ioStream;
}

std::wostream& operator<<(std::wostream& ioStream, FrameRate const& inFrameRate) {
    ioStream << FrameRateText(inFrameRate);
    return ioStream;
}

} // namespace moxmediatypes
