// The bytes of a 1920x1080 frame in a few pixel formats, named by their FourCC text.
#include <moxmediatypes/moxmediatypes.h>

#include <cstdio>
#include <optional>
#include <string>

using namespace moxmediatypes;

int main() {
    for (char const* fourCC : {"bgra", "BGra", "uyvy", "v210", "yv12", "nv12"}) {
        std::optional<PixelFormatName> const name = PixelFormatNameFromFourCC(fourCC);
        if (!name) return 1; // not four characters
        PixelFormat const format(*name);
        std::printf("%s  %-22s %9zu bytes\n", fourCC,
                    moxcore::UTF8ToStd8String(GetFourCCDescriptiveName(*name)).c_str(),
                    PixelFormatSize(format, 1920, 1080));
    }
    return 0;
}
