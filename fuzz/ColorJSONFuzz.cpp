// Feeds arbitrary text to every reader of the colour JSON forms, and writes back what they
// read. None of them may crash or let an exception escape.
#include "FuzzSupport.h"

#include "moxmediatypes/ColorManagementSettings.h"
#include "moxmediatypes/ColorSpace.h"
#include "moxmediatypes/GamutMapControls.h"

#include <cstddef>
#include <cstdint>
#include <exception>
#include <string>

using namespace moxmediatypes::color;

namespace {

// A reader or writer that throws is a fault: stop at once, naming the form and the exception.
template <typename F>
void MustNotThrow(char const* inForm, F inCall) {
    std::string escaped;
    try {
        inCall();
    } catch (std::exception const& inException) {
        escaped = std::string("exception: ") + inException.what();
    } catch (...) {
        escaped = "an exception of no standard type";
    }
    MOX_FUZZ_CHECK_MSG(escaped.empty(), std::string(inForm) + ": " + escaped);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* inData, std::size_t inSize) {
    // Reports of bad input are expected; they are not printed.
    moxfuzz::SilenceReports();
    moxcore::UTF8String const text(inData, inSize);

    MustNotThrow("colour space", [&] {
        ColorSpace const colorSpace = ColorSpaceFromSerializedString(text);
        // What was read must write and read back to the same content GUID.
        moxcore::UTF8String const written = colorSpace.ToSerializedString();
        MOX_FUZZ_CHECK(ColorSpaceFromSerializedString(written).ToGuid() == colorSpace.ToGuid());
    });
    MustNotThrow("colour management settings", [&] {
        ColorManagementSettings const settings = ColorManagementSettingsFromSerializedString(text);
        MOX_FUZZ_CHECK(ColorManagementSettingsFromSerializedString(settings.ToSerializedString()) == settings);
    });
    MustNotThrow("tone-map controls", [&] {
        ToneMapControls const controls = ToneMapControlsFromSerializedString(text);
        (void)controls.ToSerializedString();
        (void)controls.ToGuid();
    });
    MustNotThrow("gamut-map controls", [&] {
        GamutMappingControls const controls = GamutMapControlsFromSerializedString(text);
        (void)controls.ToSerializedString();
        (void)controls.ToGuid();
    });
    return 0;
}
