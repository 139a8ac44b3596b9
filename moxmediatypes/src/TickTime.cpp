#include "moxmediatypes/TickTime.h"

#include "StandardRates.h"

#include "moxcore/Diagnostics.h"

#include <sstream>

namespace moxmediatypes {

namespace {
constexpr char const* kSourceFile = "moxmediatypes/src/TickTime";
} // namespace

void TickTime::Report(Failure inFailure) noexcept {
    char const* function = "";
    char const* condition = "";
    char const* message = "";
    switch (inFailure) {
    case Failure::kConstructorZeroRate:
        function = "moxmediatypes::TickTime::TickTime";
        condition = "inFrameRate != kFrameRate_Zero";
        break;
    case Failure::kAddFramesZeroRate:
        function = "moxmediatypes::TickTime::AddFrames";
        condition = "inFrameRate != kFrameRate_Zero";
        break;
    case Failure::kAlignToFrameZeroRate:
        function = "moxmediatypes::TickTime::AlignToFrame";
        condition = "inFrameRate != kFrameRate_Zero";
        message = "Invalid Frame Rate (0 fps)";
        break;
    case Failure::kAlignToFrameNoTicks:
        function = "moxmediatypes::TickTime::AlignToFrame";
        condition = "ticksPerFrame != 0";
        message = "Invalid Frame Rate";
        break;
    case Failure::kAlignToFrameCeilZeroRate:
        function = "moxmediatypes::TickTime::AlignToFrameCeil";
        condition = "inFrameRate != kFrameRate_Zero";
        message = "Invalid Frame Rate (0 fps)";
        break;
    case Failure::kAlignToFrameCeilNoTicks:
        function = "moxmediatypes::TickTime::AlignToFrameCeil";
        condition = "ticksPerFrame != 0";
        message = "Invalid Frame Rate";
        break;
    case Failure::kAlignToNearestFrameZeroRate:
        function = "moxmediatypes::TickTime::AlignToNearestFrame";
        condition = "inFrameRate != kFrameRate_Zero";
        message = "Invalid Frame Rate (0 fps)";
        break;
    case Failure::kAlignToNearestFrameNoTicks:
        function = "moxmediatypes::TickTime::AlignToNearestFrame";
        condition = "inFrameRate.GetTicksPerFrame() != 0";
        message = "Invalid Frame Rate";
        break;
    case Failure::kToFrame64NoTicks:
        function = "moxmediatypes::TickTime::ToFrame64";
        condition = "inFrameRate.GetTicksPerFrame() != 0";
        break;
    case Failure::kToFrame32OutOfRange:
        function = "moxmediatypes::TickTime::ToFrame32";
        condition = "frame64 < std::numeric_limits<std::int32_t>::max()";
        break;
    case Failure::kCalculateFrameRateNoFrames:
        function = "moxmediatypes::TickTime::CalculateFrameRate";
        condition = "false";
        break;
    }
    // A report must never escape as an exception from a noexcept operation; a report
    // that cannot be made (no memory for its text) is dropped.
    try {
        MOX_REPORT(kSourceFile, function, condition, message);
    } catch (...) {}
}

void PrintTo(TickTime const& inTime, std::ostream* ioStream) {
    if (ioStream == nullptr) return;
    *ioStream << static_cast<long long>(inTime.GetTicks()) << " ticks";
}

namespace details {

std::string ExplainTickTimeWithFrameRate(TickTime const& inTime, FrameRate const& inFrameRate) {
    std::ostringstream text;
    if (inFrameRate == kFrameRate_Zero) {
        text << "which is " << inTime.GetSeconds() << " seconds";
        return text.str();
    }
    // The standard sample rates are counted in samples.
    bool const audio = kStandardSampleRates.Contains(inFrameRate.GetTicksPerFrame());
    double const ticksPerFrame = static_cast<double>(inFrameRate.GetTicksPerFrame());
    text << "which is " << static_cast<double>(inTime.GetTicks()) / ticksPerFrame << " "
         << (audio ? "samples" : "frames") << " at " << kTicksPerSecondDouble / ticksPerFrame << (audio ? "Hz" : "fps");
    return text.str();
}

} // namespace details

} // namespace moxmediatypes
