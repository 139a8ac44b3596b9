// Feeds arbitrary text to every reader of the colour JSON forms, and writes back what they
// read. None of them may crash or let an exception escape.
#include "moxmediatypes/ColorManagementSettings.h"
#include "moxmediatypes/ColorSpace.h"
#include "moxmediatypes/GamutMapControls.h"

#include "moxcore/Diagnostics.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

using namespace moxmediatypes::color;

namespace {

// Reports of bad input are expected; they are counted instead of printed.
bool InstallQuietAssertHook() {
    moxcore::SetAssertHook([](moxcore::AssertReport const&) { return false; });
    return true;
}

// A reader or writer that throws is a fault: stop at once.
template <typename F>
void MustNotThrow(F inCall) {
    try {
        inCall();
    } catch (...) {
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* inData, std::size_t inSize) {
    static bool const sQuiet = InstallQuietAssertHook();
    (void)sQuiet;
    moxcore::UTF8String const text(inData, inSize);

    MustNotThrow([&] {
        ColorSpace const colorSpace = ColorSpaceFromSerializedString(text);
        // What was read must write and read back to the same content GUID.
        moxcore::UTF8String const written = colorSpace.ToSerializedString();
        if (ColorSpaceFromSerializedString(written).ToGuid() != colorSpace.ToGuid()) std::abort();
    });
    MustNotThrow([&] {
        ColorManagementSettings const settings = ColorManagementSettingsFromSerializedString(text);
        if (ColorManagementSettingsFromSerializedString(settings.ToSerializedString()) != settings) std::abort();
    });
    MustNotThrow([&] {
        ToneMapControls const controls = ToneMapControlsFromSerializedString(text);
        (void)controls.ToSerializedString();
        (void)controls.ToGuid();
    });
    MustNotThrow([&] {
        GamutMappingControls const controls = GamutMapControlsFromSerializedString(text);
        (void)controls.ToSerializedString();
        (void)controls.ToGuid();
    });
    return 0;
}
