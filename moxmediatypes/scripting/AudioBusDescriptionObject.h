#pragma once
// The script class "AudioBusDescription": one AudioBusDescription (a bus name, a channel
// layout and a bus type).
//
//   var bus = new moxmediatypes.AudioBusDescription();   name "", no channels, type 0
//   bus.name                          read and write, text
//   bus.layout                        read: a new "AudioChannelLayout" object on every read,
//                                     a copy (changing it leaves the bus alone);
//                                     write: the labels of an "AudioChannelLayout" object
//   bus.type                          read and write, any unsigned 32-bit value
//   moxmediatypes.AudioBusDescription.TYPE_MAIN (0), TYPE_AUXILIARY (1)
//
// Native code fills an object with Initialize and reads it with GetBusDescription.

#include "moxcore/LanguageCheck.h"

#include "moxmediatypes/AudioBusDescription.h"
#include "moxmediatypes/Export.h"

#include "moxcore/Strings.h"
#include "moxscripting/ScriptObject.h"

namespace moxmediatypes::scripting {

class MOXMEDIATYPES_API AudioBusDescriptionObject : public moxscripting::ScriptObject {
public:
    AudioBusDescriptionObject();
    ~AudioBusDescriptionObject() override;

    static char const* GetClassname();
    static char const* GetDescription();
    static void DefineObject();

    // The first call stores a copy of the description; later calls do nothing. The script
    // constructor does not count as a first call.
    void Initialize(AudioBusDescription const& inBusDescription);
    AudioBusDescription const& GetBusDescription() const;

    moxcore::UTF16String GetName() const;
    // Always true.
    bool SetName(moxcore::UTF16String const& inName);
    // A new layout object in this object's context holding a copy of the bus's layout; null
    // when the scripting layer gives none. An object of another class raises the core
    // null-pointer exception.
    IntrusivePtr<moxscripting::ScriptObject> GetLayout() const;
    // Stores a copy of the layout object's labels and gives true. Null, or an object of
    // another class, raises the core null-pointer exception and changes nothing.
    bool SetLayout(IntrusivePtr<moxscripting::ScriptObject> inLayout);
    int GetType() const;
    // Stores any value (scripts write it as an unsigned 32-bit number, kept bit for bit);
    // always true.
    bool SetType(int inType);

    // True for a bus-description object with the same name, labels in the same order and
    // type.
    bool IsEqual(IntrusivePtr<moxscripting::ScriptObject> const& inOther) const override;

private:
    bool mInitialized = false;
    AudioBusDescription mBusDescription;
};

} // namespace moxmediatypes::scripting
