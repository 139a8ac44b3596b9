// Builds two channel layouts from arbitrary bytes (known labels, unused values and any
// 32-bit value) and runs every layout function on them, checking what must always hold:
// maps are permutations or injective, matrices have their sizes and rows of weight 0 or 1.
#include "FuzzSupport.h"

#include "moxmediatypes/AudioChannelLabel.h"
#include "moxmediatypes/AudioChannelLayoutUtils.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace {

using namespace moxmediatypes;

// Reads labels until a byte with the top bit set ends the layout: small bytes pick among
// a few common labels (so that labels repeat), others give the byte's value or four bytes
// of any 32-bit value.
ChannelLayout ReadLayout(std::uint8_t const*& ioData, std::uint8_t const* inEnd) {
    static constexpr std::uint32_t kCommon[] = {0, 100, 101, 102, 103, 104, 105, 131, 132, 135};
    ChannelLayout layout;
    while (ioData < inEnd && layout.size() < 300) {
        std::uint8_t const byte = *ioData++;
        if (byte & 0x80) break;
        std::uint32_t value = 0;
        if (byte < 0x40) {
            value = kCommon[byte % std::size(kCommon)];
        } else if (byte < 0x7F) {
            value = byte + 64u; // 0x40..0x7E: 128 to 190, unused values past the enumeration included
        } else {
            for (int i = 0; i < 4 && ioData < inEnd; ++i) value = (value << 8) | *ioData++;
        }
        layout.push_back(AudioChannelDescription{static_cast<AudioChannelLabel>(value)});
    }
    return layout;
}

void CheckMatrix(ChannelConversionMatrix const& inMatrix, std::size_t inRows, std::size_t inColumns) {
    MOX_FUZZ_CHECK(inMatrix.size() == inRows);
    for (ChannelConversionRow const& row : inMatrix) {
        MOX_FUZZ_CHECK(row.size() == inColumns);
        double sum = 0;
        for (double weight : row) {
            MOX_FUZZ_CHECK(std::isfinite(weight) && weight >= 0.0 && weight <= 1.0);
            sum += weight;
        }
        MOX_FUZZ_CHECK(sum == 0.0 || std::fabs(sum - 1.0) < 1e-9);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* inData, std::size_t inSize) {
    moxfuzz::SilenceReports();

    std::uint8_t const* data = inData;
    std::uint8_t const* const end = inData + inSize;
    ChannelLayout const source = ReadLayout(data, end);
    ChannelLayout const destination = ReadLayout(data, end);

    bool const same = ContainsSameChannelsIgnoreOrder(source, destination);
    MOX_FUZZ_CHECK(same == ContainsSameChannelsIgnoreOrder(destination, source));

    ChannelIndexMap map;
    bool const ordered = RemapChannelOrdering(source, destination, map);
    MOX_FUZZ_CHECK(ordered == same);
    if (ordered) {
        MOX_FUZZ_CHECK(map.size() == destination.size());
        std::vector<bool> used(source.size(), false);
        for (std::size_t d = 0; d < map.size(); ++d) {
            MOX_FUZZ_CHECK(map[d] < source.size() && !used[map[d]] && source[map[d]] == destination[d]);
            used[map[d]] = true;
        }
    }

    map.clear();
    if (RemapChannelLabelOrdering(source, destination, map)) {
        MOX_FUZZ_CHECK(map.size() == source.size());
        std::vector<bool> used(destination.size(), false);
        std::size_t assigned = 0;
        for (std::size_t k : map) {
            if (k == kNoChannelIndex) continue;
            MOX_FUZZ_CHECK(k < destination.size() && !used[k]);
            used[k] = true;
            ++assigned;
        }
        MOX_FUZZ_CHECK(assigned == std::min(source.size(), destination.size()));
    } else {
        MOX_FUZZ_CHECK(source.empty() || destination.empty());
    }

    ChannelLayout named;
    if (ReplaceDiscreteLabelsWithDestinationLayoutLabels(source, destination, named)) {
        MOX_FUZZ_CHECK(named.size() == source.size());
        for (std::size_t i = 0; i < source.size(); ++i) {
            if (source[i].mChannelLabel != kAudioChannelLabel_Discrete) MOX_FUZZ_CHECK(named[i] == source[i]);
        }
    }

    ChannelConversionMatrix matrix;
    ComputeChannelConversionMatrix(source, destination, matrix);
    CheckMatrix(matrix, destination.size(), source.size());
    ComputeChannelConversionMatrix(destination, source, matrix); // into a used matrix
    CheckMatrix(matrix, source.size(), destination.size());

    for (std::size_t i = 0; i <= source.size(); ++i) (void)GetChannelName(source, i);
    for (AudioChannelDescription const& channel : source) {
        AudioChannelLabel const label = channel.mChannelLabel;
        MOX_FUZZ_CHECK(LeftRightPair(LeftRightPair(label)) == label ||
                       LeftRightPair(label) == kAudioChannelLabel_Discrete);
        MOX_FUZZ_CHECK(IsStereoPair(label, LeftRightPair(label)) == IsStereoPair(LeftRightPair(label), label));
        (void)FrontBackPair(label);
        (void)TopMiddlePair(label);
        (void)TopBottomPair(label);
        (void)BottomMiddlePair(label);
    }
    return 0;
}
