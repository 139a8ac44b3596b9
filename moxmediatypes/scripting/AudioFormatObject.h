#pragma once
// The script class "AudioFormat": one AudioFormat, shown to scripts as a sample rate, a
// bit depth and a channel layout.
//
//   new moxmediatypes.AudioFormat(samplerate = 44100, bitDepth = 32, channelLayout = null)
//                          no layout object (or an object of another class) gives stereo
//   format.sampleRate      read and write; writing 0 is refused
//   format.bitDepth        read 8, 16, 24 or 32 (0 for a sample type that is none of the
//                          four); writing up to 8 gives 8-bit unsigned integers, up to 16
//                          16-bit integers, up to 24 packed 24-bit integers, anything above
//                          32-bit floats
//   format.channelLayout   the format's own "AudioChannelLayout" object, the same object
//                          for the format's whole life; writing copies the labels of
//                          another layout object into it (null, or an object of another
//                          class, is refused)
//   moxmediatypes.AudioFormat.SAMPLETYPE_8, SAMPLETYPE_16, SAMPLETYPE_24, SAMPLETYPE_32
//                          the bit depths 8, 16, 24 and 32
//
// Native code fills an object with Initialize and reads it with GetAudioFormat.

#include "moxcore/LanguageCheck.h"

#include "moxmediatypes/AudioFormat.h"
#include "moxmediatypes/Export.h"

#include "moxscripting/ScriptObject.h"

namespace moxmediatypes::scripting {

class MOXMEDIATYPES_API AudioFormatObject : public moxscripting::ScriptObject {
public:
    AudioFormatObject();
    // Unlocks and releases the layout object, then destroys the format.
    ~AudioFormatObject() override;

    static char const* GetClassname();
    static char const* GetDescription();
    static void DefineObject();

    // The script constructor. The first call of Construct or Initialize fills the format
    // (the rate unchecked, 0 included; the sample type for the bit depth; a copy of the
    // layout object's labels, or stereo) and creates the format's layout object in its
    // context, locked while the format lives; later calls do nothing. True.
    bool Construct(unsigned int inSamplerate, unsigned int inBitDepth,
                   IntrusivePtr<moxscripting::ScriptObject> const& inChannelLayout);
    // The first call of Construct or Initialize copies the format as it is (the sample type
    // unmapped) and creates the layout object; later calls do nothing.
    void Initialize(AudioFormat const& inFormat);
    AudioFormat const& GetAudioFormat() const;

    // The format's layout object; null before Construct or Initialize, and when the
    // scripting layer gave none.
    IntrusivePtr<moxscripting::ScriptObject> const& GetChannelLayout() const;
    // Copies the labels of a layout object into the format and into the format's own layout
    // object; true. False, with nothing changed, for null or an object of another class;
    // false, with the format changed, when the format has no layout object.
    bool SetChannelLayout(IntrusivePtr<moxscripting::ScriptObject> const& inChannelLayout);
    // The rate's 32 bits, read as unsigned.
    unsigned int GetSamplerate() const;
    // False for 0, which leaves the rate as it is; any other rate is stored bit for bit.
    bool SetSamplerate(unsigned int inSamplerate);
    // The bit depth of the sample type: 8, 16, 24, 32, or 0 for any other sample type.
    unsigned int GetSampleType() const;
    // The sample type for the bit depth (see above); always true.
    bool SetSampleType(unsigned int inBitDepth);

    // True for a format object with the same rate, sample type and labels in the same order.
    bool IsEqual(IntrusivePtr<moxscripting::ScriptObject> const& inOther) const override;

private:
    void CreateChildLayout();

    bool mInitialized = false;
    AudioFormat mFormat;
    IntrusivePtr<moxscripting::ScriptObject> mChannelLayout;
};

} // namespace moxmediatypes::scripting
