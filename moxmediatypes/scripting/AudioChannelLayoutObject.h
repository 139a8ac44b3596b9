#pragma once
// The script class "AudioChannelLayout": one channel layout, shown to scripts as a
// read-only collection of channel label values, with the constants that name the labels
// (AUDIOCHANNELLABEL_...) and the common layouts (CHANNELLAYOUT_...).
//
//   var Layout = moxmediatypes.AudioChannelLayout;
//   Layout.createCommonAudioChannelLayout(Layout.CHANNELLAYOUT_51)   a common layout, or null
//   Layout.createAudioChannelLayout([100, 101])                      any label values, or null
//   layout.length, layout[i], layout.getLength(), layout.getByIndex(i)
//                                        the labels; -1 outside the layout
//   layout.description                   the layout in words ("5.1 (L, R, C, LFE, Ls, Rs)")
//   Layout.label(100)                    the name of a label ("Left")
//
// Scripts cannot construct layouts with `new`. Native code makes layout objects with
// TransformObjectIntoScriptingObject<ChannelLayout> and reads them back with
// mox_scripting_cast<ChannelLayout>.

#include "moxcore/LanguageCheck.h"

#include "moxmediatypes/AudioChannelLabel.h"
#include "moxmediatypes/Export.h"
#include "moxmediatypes/scripting/ScriptTransform.h"

#include "moxcore/Strings.h"
#include "moxscripting/ScriptCastInterface.h"
#include "moxscripting/ScriptObject.h"
#include "moxscripting/ScriptValues.h"

// The cast interface is instantiated, and exported, once: by the class's source.
extern template class MOXMEDIATYPES_API moxscripting::ScriptCastInterface<moxmediatypes::ChannelLayout>;

namespace moxmediatypes::scripting {

class MOXMEDIATYPES_API AudioChannelLayoutObject : public moxscripting::ScriptObject,
                                                   public moxscripting::ScriptCastInterface<ChannelLayout> {
public:
    AudioChannelLayoutObject();
    ~AudioChannelLayoutObject() override;

    static char const* GetClassname();
    static char const* GetDescription();
    static void DefineObject();

    // The first Initialize (of either form) stores the layout; later calls do nothing.
    void Initialize(ChannelLayout const& inLayout);
    // One channel per value, in order, each value taken as a label unchecked.
    void Initialize(moxscripting::ScriptIntVector const& inLabels);
    // Replaces the layout on every call; the object's first Initialize still runs once.
    void SetAudioChannelLayout(ChannelLayout const& inLayout);
    ChannelLayout const& GetAudioChannelLayout() const;

    int GetLength() const;
    // The label of the channel (its 32 bits read as a signed value); -1 outside the layout.
    int GetByIndex(int inIndex) const;
    // The plain name of any value taken as a label; an empty string, after the report of
    // the label description, for a value that is no label.
    moxcore::UTF16String GetLabel(int inLabel) const;
    moxcore::UTF16String GetLayoutDescription() const;

    // A new layout object in this object's context holding the common layout of that row
    // (0 to 90); null for any other row, or when the scripting layer gives no object.
    IntrusivePtr<moxscripting::ScriptObject> CreateCommonChannelLayout(int inRow) const;
    // A new layout object in this object's context with one channel per label value; null
    // for an empty list, or when the scripting layer gives no object.
    IntrusivePtr<moxscripting::ScriptObject> CreateChannelLayout(moxscripting::ScriptIntVector inLabels) const;

    bool CastTo(ChannelLayout& outLayout) const override;
    // True for a layout object with the same labels in the same order.
    bool IsEqual(IntrusivePtr<moxscripting::ScriptObject> const& inOther) const override;

private:
    bool mInitialized = false;
    ChannelLayout mLayout;
};

} // namespace moxmediatypes::scripting

// A new layout object holding a copy of the layout, in the context of that handle; null
// when there is no such context.
MOX_DECLARE_SCRIPT_TRANSFORM(moxmediatypes::ChannelLayout)
