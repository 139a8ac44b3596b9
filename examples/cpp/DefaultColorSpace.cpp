// The default colour space that Initialize installs, and its JSON text.
#include <moxmediatypes/moxmediatypes.h>

#include <cstdio>
#include <string>

using namespace moxmediatypes;

int main() {
    std::printf("before Initialize: %s\n", color::GetDefaultColorSpace().empty() ? "no default" : "a default");

    Initialize(); // a host's start-up sequence does this; calls nest, each with its Terminate
    color::ColorSpace const space = color::GetDefaultColorSpace();
    std::printf("after Initialize: \"%s\", type %s, %s\n",
                moxcore::UTF8ToStd8String(space.baseColorProfile.colorProfileName).c_str(),
                moxcore::UTF8ToStd8String(space.GetColorSpaceTypeString()).c_str(),
                space.IsLinear() ? "linear" : "not linear");
    std::printf("%s\n", moxcore::UTF8ToStd8String(space.ToSerializedString()).c_str());
    Terminate();
    return 0;
}
