// The conversion matrix from 5.1 to stereo.
#include <moxmediatypes/moxmediatypes.h>

#include <cstddef>
#include <cstdio>
#include <string>

using namespace moxmediatypes;

int main() {
    ChannelLayout const source = Create51ChannelLayout(); // L R C LFE Ls Rs
    ChannelLayout const destination = CreateStereoChannelLayout();
    ChannelConversionMatrix matrix;
    ComputeChannelConversionMatrix(source, destination, matrix);

    // One row per destination channel, one weight per source channel.
    for (std::size_t row = 0; row < matrix.size(); ++row) {
        std::printf("%s:\n", moxcore::UTF8ToStd8String(GetChannelName(destination, row)).c_str());
        for (std::size_t column = 0; column < matrix[row].size(); ++column) {
            std::printf("  %-22s %.2f\n", moxcore::UTF8ToStd8String(GetChannelName(source, column)).c_str(),
                        matrix[row][column]);
        }
    }
    std::printf("The matrix routes each destination channel from the source channel with the same label\n"
                "(else the nearest speakers, in equal shares); it is no downmix: the centre, LFE and\n"
                "surround channels are left out, and mixing the samples is the caller's work.\n");
    return 0;
}
