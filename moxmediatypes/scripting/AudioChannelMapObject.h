#pragma once
// The script class "AudioChannelMap": one ChannelMap, shown to scripts as the source
// channel of each channel (its mapping; -1 for none).
//
//   new moxmediatypes.AudioChannelMap()       no channels
//   new moxmediatypes.AudioChannelMap(other)  a copy of another channel map
//   map.channelCount                          the number of channels
//   map.getMapping(i)                         the mapping of channel i; -1 for a negative i
//                                             or i equal to the count; an i above the count
//                                             raises a ParameterError
//   map.setMapping(i, source)                 stores any source for 0 <= i < count; does
//                                             nothing (and gives true) for a negative i or
//                                             i equal to the count; raises above the count
//   moxmediatypes.AudioChannelMap.SOURCECHANNELINDEX_NOMATCH (-1), SOURCECHANNELINDEX_OUTOFRANGE (-2)
//
// Scripts cannot add channels. Native code fills an object with Initialize or
// ConstructFromMappings and reads it with GetChannelMap.

#include "moxcore/LanguageCheck.h"

#include "moxmediatypes/AudioChannelMap.h"
#include "moxmediatypes/Export.h"

#include "moxscripting/ScriptObject.h"
#include "moxscripting/ScriptValues.h"

namespace moxmediatypes::scripting {

class MOXMEDIATYPES_API AudioChannelMapObject : public moxscripting::ScriptObject {
public:
    AudioChannelMapObject();
    ~AudioChannelMapObject() override;

    static char const* GetClassname();
    static char const* GetDescription();
    static void DefineObject();

    // The script constructor: a copy of the other map, or an empty map for null; an object
    // of another class raises the core null-pointer exception and changes nothing. Runs on
    // every call; true.
    bool Construct(IntrusivePtr<moxscripting::ScriptObject> const& inChannelMap);
    // A map of one channel per entry (labelled as ChannelMap(int) labels them) with the
    // entries as mappings; true. More entries than an int counts raise std::length_error.
    bool ConstructFromMappings(moxscripting::ScriptIntVector const& inMappings);
    // Replaces the map with a copy, on every call.
    void Initialize(ChannelMap const& inChannelMap);
    ChannelMap const& GetChannelMap() const;

    // True for a channel-map object with the same labels and mappings.
    bool IsEqual(IntrusivePtr<moxscripting::ScriptObject> const& inOther) const override;

private:
    int GetChannelCount() const;
    int GetMapping(int inIndex) const;
    bool SetMapping(int inIndex, int inMapping);

    ChannelMap mChannelMap;
};

} // namespace moxmediatypes::scripting
