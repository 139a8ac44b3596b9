#pragma once
// ChannelMap: which device channel each channel of an audio stream goes to.
//
// Position i of the map stands for channel i of the stream. It holds the speaker labels
// that channel carries (as a rule one) and the device channel assigned to it, or -1 when
// none is. Device channel indices are not validated: any value may be stored, and several
// positions may share one.

#include "moxcore/LanguageCheck.h"

#include "moxmediatypes/AudioChannelLabel.h"
#include "moxmediatypes/Export.h"

#include <cstdint>
#include <vector>

namespace moxmediatypes {

class MOXMEDIATYPES_API ChannelMap {
public:
    // No positions.
    ChannelMap();
    // inNumChannels positions without assignments, labelled in the default label order
    // (FrontLeft, FrontRight, FrontCenter, LowFrequency, BackLeft, BackRight,
    // FrontLeftOfCenter, FrontRightOfCenter, ...); positions from 36 on carry the value
    // 0xFFFFFFFF, which is no label. A negative count throws std::length_error.
    explicit ChannelMap(int inNumChannels);
    // One position per channel of the layout, each labelled with its channel's label and
    // without an assignment.
    explicit ChannelMap(ChannelLayout inLayout);
    ChannelMap(ChannelMap const& inOther);
    ChannelMap& operator=(ChannelMap const& inOther);
    virtual ~ChannelMap();

    // Same assignments and same label lists, position by position.
    bool operator==(ChannelMap const& inOther) const;
    bool operator!=(ChannelMap const& inOther) const;
    // Same assignments; labels are not looked at.
    bool IsMappingEqual(ChannelMap const& inOther) const;

    // The device channel of a position; -1 for a position outside the map.
    int operator[](int inChannel) const;
    // The first position assigned to the device channel; -1 when there is none.
    int Find(int inDeviceChannel) const;
    // A copy of the label list of a position; empty for a position outside the map.
    ChannelLayout GetChannelLayout(int inChannel) const;
    int GetNumberOfChannels() const;
    // The number of labels carried by the positions that have a device channel (an
    // assignment of 0 or more).
    int GetNumberOfAssignments() const;
    // The device channel of the first position that carries the label; -1 when no
    // position carries it (or that position has no assignment).
    int GetSourceChannelIndexForChannelLabel(AudioChannelLabel inLabel) const;
    // GetSourceChannelIndexForChannelLabel of the label at inIndex of the default label
    // order; -2 for an index outside 0 to 35.
    int GetSourceChannelIndexForChannelLabelIndex(int inIndex) const;

    // Assigns a device channel to a position. A position outside the map is reported and
    // changes nothing.
    void SetChannel(int inChannel, int inDeviceChannel);
    // Replaces the label list of a position with a copy of inLayout. A position outside
    // the map is reported and changes nothing.
    void SetChannelLayout(int inChannel, ChannelLayout& inLayout);
    // Appends a position with a copy of the layout and the device channel. Nothing is
    // validated. If an allocation fails, the map is left as it was.
    void AddChannel(ChannelLayout const& inLayout, int inDeviceChannel);
    // Moves the label to the position of the device channel: the label leaves the first
    // position that carries it (which goes when it carries nothing else), then joins the
    // first position assigned to the device channel, or a new position at the end when
    // there is none. A negative device channel only removes the label. If an allocation
    // fails, the map is left as it was.
    void SetDeviceChannelIndexForChannelLabel(AudioChannelLabel inLabel, int inDeviceChannel);

    // Position i on device channel i: the mono, stereo and broadcast 5.1 labels for 1, 2
    // and 6 channels, the default label order for any other count. A negative count throws
    // std::length_error.
    static ChannelMap CreateDefaultChannelMap(int inNumChannels);

private:
    // Element i of each belongs to position i; the two always have the same length.
    std::vector<ChannelLayout> mChannelLayouts;
    std::vector<std::int32_t> mAssignments;
};

} // namespace moxmediatypes
