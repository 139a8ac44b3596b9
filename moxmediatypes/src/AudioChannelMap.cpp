/*
 * Keeps two parallel vectors with one entry per map position: the list of labels the position
 * carries, and the device channel it is assigned to. Queries by position index the vectors
 * directly, while queries by label scan the lists and settle on the first position that carries
 * the label. Maps built from a count or a layout start with no assignments, and the default-map
 * factory then assigns each position to the device channel of the same number. Code that changes
 * the number of positions must change both vectors together, because the queries use an index
 * checked against one vector to read the other.
 */
#include "moxmediatypes/AudioChannelMap.h"

#include "moxmediatypes/AudioChannelLabel.h"
#include "moxmediatypes/AudioChannelLayoutUtils.h"

#include "moxcore/Diagnostics.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <limits>
#include <stdexcept>
#include <utility>

namespace moxmediatypes {

namespace {

constexpr char const* kSourceFile = "moxmediatypes/src/AudioChannelMap";

// The label of each position of a map made from a channel count.
constexpr AudioChannelLabel kDefaultChannelLabelOrder[] = {
    kAudioChannelLabel_FrontLeft,
    kAudioChannelLabel_FrontRight,
    kAudioChannelLabel_FrontCenter,
    kAudioChannelLabel_LowFrequency,
    kAudioChannelLabel_BackLeft,
    kAudioChannelLabel_BackRight,
    kAudioChannelLabel_FrontLeftOfCenter,
    kAudioChannelLabel_FrontRightOfCenter,
    kAudioChannelLabel_BackCenter,
    kAudioChannelLabel_SideLeft,
    kAudioChannelLabel_SideRight,
    kAudioChannelLabel_TopCenter,
    kAudioChannelLabel_TopFrontLeft,
    kAudioChannelLabel_TopFrontCenter,
    kAudioChannelLabel_TopFrontRight,
    kAudioChannelLabel_TopBackLeft,
    kAudioChannelLabel_TopBackCenter,
    kAudioChannelLabel_TopBackRight,
    kAudioChannelLabel_FrontLeftWide,
    kAudioChannelLabel_FrontRightWide,
    kAudioChannelLabel_LeftHeight,
    kAudioChannelLabel_RightHeight,
    kAudioChannelLabel_RearSurroundLeft,
    kAudioChannelLabel_RearSurroundRight,
    kAudioChannelLabel_LFE2,
    kAudioChannelLabel_LeftTotal,
    kAudioChannelLabel_RightTotal,
    kAudioChannelLabel_AmbisonicsW,
    kAudioChannelLabel_AmbisonicsX,
    kAudioChannelLabel_AmbisonicsY,
    kAudioChannelLabel_AmbisonicsZ,
    kAudioChannelLabel_BottomFrontLeft,
    kAudioChannelLabel_BottomFrontCenter,
    kAudioChannelLabel_BottomFrontRight,
    kAudioChannelLabel_ProximityLeft,
    kAudioChannelLabel_ProximityRight,
};
// Bounds both uses of the table: the constructor falls back to kNoDefaultLabel from this position
// on, and the lookup by label index refuses it.
constexpr int kDefaultChannelLabelCount = static_cast<int>(std::size(kDefaultChannelLabelOrder));
static_assert(kDefaultChannelLabelCount == 36, "every label but Discrete and AmbisonicsHOA");

// The label of positions past the default order: a value that is no label.
constexpr AudioChannelLabel kNoDefaultLabel = static_cast<AudioChannelLabel>(0xFFFFFFFFu);

// Queries also return this value for a position that is out of range, so callers cannot tell the
// two cases apart by the result.
constexpr std::int32_t kUnassigned = -1;

ChannelLayout SingleLabel(AudioChannelLabel inLabel) {
    ChannelLayout layout;
    layout.push_back(AudioChannelDescription{inLabel});
    return layout;
}

// Compares whole descriptions, with the one searched for built from the label alone.
bool Carries(ChannelLayout const& inLabels, AudioChannelLabel inLabel) {
    return std::find(inLabels.begin(), inLabels.end(), AudioChannelDescription{inLabel}) != inLabels.end();
}

// Makes room for one more element without changing the contents, so that the push_back
// that follows cannot fail. Grows geometrically, like push_back itself.
template <typename Vector>
void ReserveOneMore(Vector& ioVector) {
    // Spare capacity is enough: a later push_back then neither reallocates nor moves the existing
    // elements.
    if (ioVector.size() < ioVector.capacity()) return;
    std::size_t const size = ioVector.size();
    // Doubles with a floor of 4, so sizes 0 and 1 reserve 4 and a full vector of 6 reserves 12.
    // Past half of max_size doubling would exceed the limit, so only one more element is asked
    // for.
    std::size_t const grown = size > ioVector.max_size() / 2 ? size + 1 : std::max<std::size_t>(2 * size, 4);
    ioVector.reserve(grown);
}

// Saturates at the largest int, so a huge size cannot turn into a negative count.
int ToInt(std::size_t inValue) noexcept {
    return inValue > static_cast<std::size_t>(std::numeric_limits<int>::max()) ? std::numeric_limits<int>::max()
                                                                               : static_cast<int>(inValue);
}

} // namespace

ChannelMap::ChannelMap() = default;

// Gives each position one label and no device channel. With 38 channels, positions 0 to 35 take
// the default order and positions 36 and 37 carry kNoDefaultLabel.
ChannelMap::ChannelMap(int inNumChannels) {
    // Refused before anything is built, whatever the standard library would make of it.
    if (inNumChannels < 0) throw std::length_error("moxmediatypes::ChannelMap: negative channel count");
    std::size_t const count = static_cast<std::size_t>(inNumChannels);
    mChannelLayouts.reserve(count);
    for (int i = 0; i < inNumChannels; ++i) {
        mChannelLayouts.push_back(
            SingleLabel(i < kDefaultChannelLabelCount ? kDefaultChannelLabelOrder[i] : kNoDefaultLabel));
    }
    mAssignments.assign(count, kUnassigned);
}

// Each channel of the layout becomes a position of its own with a single label, in layout order;
// an empty layout gives an empty map.
ChannelMap::ChannelMap(ChannelLayout inLayout) {
    mAssignments.assign(inLayout.size(), kUnassigned);
    mChannelLayouts.reserve(inLayout.size());
    for (AudioChannelDescription const& channel : inLayout)
        mChannelLayouts.push_back(SingleLabel(channel.mChannelLabel));
}

ChannelMap::ChannelMap(ChannelMap const& inOther) = default;

ChannelMap& ChannelMap::operator=(ChannelMap const& inOther) {
    if (this != &inOther) {
        // Copy first: a failed copy leaves this map as it was.
        std::vector<ChannelLayout> layouts(inOther.mChannelLayouts);
        std::vector<std::int32_t> assignments(inOther.mAssignments);
        mChannelLayouts.swap(layouts);
        mAssignments.swap(assignments);
    }
    return *this;
}

ChannelMap::~ChannelMap() = default;

// Order matters both among positions and within a label list: the same labels listed in another
// order make the maps unequal.
bool ChannelMap::operator==(ChannelMap const& inOther) const {
    return mAssignments == inOther.mAssignments && mChannelLayouts == inOther.mChannelLayouts;
}

bool ChannelMap::operator!=(ChannelMap const& inOther) const { return !(*this == inOther); }

// Ignores labels: two maps with assignments 0, 1 match here even if one carries FrontLeft and the
// other FrontCenter at position 0.
bool ChannelMap::IsMappingEqual(ChannelMap const& inOther) const { return mAssignments == inOther.mAssignments; }

int ChannelMap::operator[](int inChannel) const {
    if (inChannel < 0 || static_cast<std::size_t>(inChannel) >= mAssignments.size()) return kUnassigned;
    return mAssignments[static_cast<std::size_t>(inChannel)];
}

// The reverse of operator[]: the first position assigned to the device channel, or -1 if there is
// none. Passing -1 finds the first unassigned position.
int ChannelMap::Find(int inDeviceChannel) const {
    auto const found = std::find(mAssignments.begin(), mAssignments.end(), inDeviceChannel);
    return found == mAssignments.end() ? -1 : static_cast<int>(found - mAssignments.begin());
}

// Returns a copy, so changing the result does not change the map; a position out of range gives an
// empty layout.
ChannelLayout ChannelMap::GetChannelLayout(int inChannel) const {
    if (inChannel < 0 || static_cast<std::size_t>(inChannel) >= mChannelLayouts.size()) return ChannelLayout();
    return mChannelLayouts[static_cast<std::size_t>(inChannel)];
}

int ChannelMap::GetNumberOfChannels() const { return ToInt(mAssignments.size()); }

// Counts labels, not positions: a position on device channel 0 with two labels adds 2, and an
// unassigned one adds nothing.
int ChannelMap::GetNumberOfAssignments() const {
    std::size_t count = 0;
    for (std::size_t i = 0; i < mAssignments.size(); ++i) {
        if (mAssignments[i] >= 0) count += mChannelLayouts[i].size();
    }
    return ToInt(count);
}

// The first position carrying the label decides, even when it is unassigned and a later one is
// not. A result of -1 therefore means either no such label or an unassigned position.
int ChannelMap::GetSourceChannelIndexForChannelLabel(AudioChannelLabel inLabel) const {
    for (std::size_t i = 0; i < mChannelLayouts.size(); ++i) {
        if (Carries(mChannelLayouts[i], inLabel)) return mAssignments[i];
    }
    return -1;
}

// The index refers to the default label order, not to a position in this map: 2 asks for
// FrontCenter wherever it sits. An index outside that table gives -2, which keeps it distinct from
// the -1 for a label without a device channel.
int ChannelMap::GetSourceChannelIndexForChannelLabelIndex(int inIndex) const {
    if (inIndex < 0 || inIndex >= kDefaultChannelLabelCount) return -2;
    return GetSourceChannelIndexForChannelLabel(kDefaultChannelLabelOrder[inIndex]);
}

// The position must already exist, since this does not grow the map. The device channel is stored
// unchecked, and a negative one makes the position count as unassigned.
void ChannelMap::SetChannel(int inChannel, int inDeviceChannel) {
    bool const valid = inChannel >= 0 && static_cast<std::size_t>(inChannel) < mAssignments.size();
    if (!valid) {
        MOX_REPORT(kSourceFile, "moxmediatypes::ChannelMap::SetChannel", "valid", "");
        return;
    }
    mAssignments[static_cast<std::size_t>(inChannel)] = inDeviceChannel;
}

// Replaces the whole label list of one position and leaves its assignment alone. The argument is
// only read; the copy is made before the swap, so a failed copy changes nothing.
void ChannelMap::SetChannelLayout(int inChannel, ChannelLayout& inLayout) {
    if (!(inChannel >= 0 && static_cast<std::size_t>(inChannel) < mChannelLayouts.size())) {
        MOX_REPORT(kSourceFile, "moxmediatypes::ChannelMap::SetChannelLayout",
                   "inChannel >= 0 && inChannel < static_cast<std::int32_t>(mChannelLayouts.size())", "");
        return;
    }
    ChannelLayout& target = mChannelLayouts[static_cast<std::size_t>(inChannel)];
    if (&target == &inLayout) return;
    ChannelLayout copy(inLayout);
    target.swap(copy);
}

void ChannelMap::AddChannel(ChannelLayout const& inLayout, int inDeviceChannel) {
    // Everything that may fail happens before the first vector grows, or is undone.
    ChannelLayout copy(inLayout);
    mAssignments.push_back(inDeviceChannel);
    try {
        mChannelLayouts.push_back(std::move(copy));
    } catch (...) {
        // Without this a failed second push_back would leave an assignment with no label list at
        // the same index.
        mAssignments.pop_back();
        throw;
    }
}

// Moves a label to a device channel, merging it into the first position already on that channel or
// else appending a new position. Positions can therefore shift: with FrontLeft on 0 and FrontRight
// on 1, moving FrontLeft to 1 leaves one position carrying FrontRight, FrontLeft. Only the first
// occurrence of the label is moved.
void ChannelMap::SetDeviceChannelIndexForChannelLabel(AudioChannelLabel inLabel, int inDeviceChannel) {
    std::size_t const count = mChannelLayouts.size();

    // Where the label is now: position p, at index k of its list.
    std::size_t p = count;
    std::size_t k = 0;
    for (std::size_t i = 0; i < count; ++i) {
        ChannelLayout const& labels = mChannelLayouts[i];
        auto const found = std::find(labels.begin(), labels.end(), AudioChannelDescription{inLabel});
        if (found != labels.end()) {
            p = i;
            k = static_cast<std::size_t>(found - labels.begin());
            break;
        }
    }
    bool const present = p < count;
    // Decided before any change, because the search for the destination, the removal and the index
    // correction all depend on the same answer.
    bool const removesPosition = present && mChannelLayouts[p].size() == 1;

    // Takes the label out of position p, and the position out of the map when it carries
    // nothing else. Allocates nothing, so it cannot fail.
    auto removeLabel = [&]() noexcept {
        if (!present) return;
        if (removesPosition) {
            mChannelLayouts.erase(mChannelLayouts.begin() + static_cast<std::ptrdiff_t>(p));
            mAssignments.erase(mAssignments.begin() + static_cast<std::ptrdiff_t>(p));
        } else {
            ChannelLayout& labels = mChannelLayouts[p];
            labels.erase(labels.begin() + static_cast<std::ptrdiff_t>(k));
        }
    };

    // A negative device channel takes the label out of the map rather than keeping it as
    // unassigned.
    if (inDeviceChannel < 0) {
        removeLabel();
        return;
    }

    // Where the label goes: the first position, once p is gone, on the device channel.
    std::size_t q = count;
    for (std::size_t i = 0; i < count; ++i) {
        // A position about to vanish cannot be the destination. So a label alone on device channel
        // 0 that is set to 0 again joins another position on 0, or moves to a new one at the end.
        if (removesPosition && i == p) continue;
        if (mAssignments[i] == inDeviceChannel) {
            q = i;
            break;
        }
    }

    if (q < count) {
        ChannelLayout& target = mChannelLayouts[q];
        if (present && q == p) {
            // The label leaves and rejoins the same list: unless the list carries it twice,
            // its first occurrence moves to the end.
            auto const first = target.begin() + static_cast<std::ptrdiff_t>(k);
            if (std::find(first + 1, target.end(), AudioChannelDescription{inLabel}) != target.end()) {
                target.erase(first);
            } else {
                // Rotating by one needs no allocation: A, B, C with A moving becomes B, C, A.
                std::rotate(first, first + 1, target.end());
            }
            return;
        }
        // The destination already has the label, so adding it again would create a duplicate;
        // dropping the old occurrence is enough.
        if (Carries(target, inLabel)) {
            removeLabel();
            return;
        }
        ReserveOneMore(target); // the only step that may fail: nothing has changed yet
        removeLabel();
        // A removed position before q moved q's list (with its storage) down by one.
        std::size_t const destination = removesPosition && p < q ? q - 1 : q;
        mChannelLayouts[destination].push_back(AudioChannelDescription{inLabel});
        return;
    }

    // A new position on the device channel; everything that may fail comes first.
    ChannelLayout labels = SingleLabel(inLabel);
    ReserveOneMore(mAssignments);
    ReserveOneMore(mChannelLayouts);
    removeLabel();
    // Both vectors have room by now, so these two appends do not reallocate and the vectors stay
    // the same length.
    mAssignments.push_back(inDeviceChannel);
    mChannelLayouts.push_back(std::move(labels));
}

// A negative count reaches the default case, where the constructor throws; zero gives an empty
// map.
ChannelMap ChannelMap::CreateDefaultChannelMap(int inNumChannels) {
    ChannelMap map = [inNumChannels] {
        switch (inNumChannels) {
        case 1:
            return ChannelMap(CreateMonoChannelLayout());
        case 2:
            return ChannelMap(CreateStereoChannelLayout());
        case 6:
            return ChannelMap(CreateBroadcast51ChannelLayout());
        default:
            return ChannelMap(inNumChannels);
        }
    }();
    // The constructors leave positions unassigned; this makes the map an identity, position 0 on
    // device channel 0 and so on.
    for (int i = 0; i < inNumChannels; ++i) map.SetChannel(i, i);
    return map;
}

} // namespace moxmediatypes
