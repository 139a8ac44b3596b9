/*
 * Presents one AudioFormat to scripts as a sample rate, a bit depth and a channel layout object.
 * Whichever of Construct and Initialize runs first fills the format and then creates the child
 * layout object; later calls to either change nothing. The channel layout is held twice, in
 * mFormat and in the child, and SetChannelLayout updates both. Bit depths are translated to and
 * from sample types on the way in and out, and the child stays locked until the destructor
 * releases it.
 */
#include "moxmediatypes/scripting/AudioFormatObject.h"

#include "LoadOrder.h"
#include "detail/ScriptItemWords.h"
#include "detail/ScriptObjectCreation.h"

#include "moxmediatypes/AudioChannelLayoutUtils.h"
#include "moxmediatypes/scripting/AudioChannelLayoutObject.h"

#include "moxcore/SafeArithmetic.h"
#include "moxscripting/moxscripting.h"

namespace moxmediatypes::scripting {

using moxscripting::ParameterType;
using moxscripting::PropertyType;
using moxscripting::ScriptObject;

namespace {

moxscripting::factory::ScriptObjectDefinitionRegistrar const sRegistrar MOX_LOAD_ORDER(MOX_LOAD_SCRIPT_AUDIO_FORMAT)(
    new moxscripting::factory::ScriptObjectDefinitionInitiator<AudioFormatObject>());

// Bit depths as scripts see them, and the sample type each stands for.
constexpr unsigned int kBitDepth8 = 8;
constexpr unsigned int kBitDepth16 = 16;
constexpr unsigned int kBitDepth24 = 24;
constexpr unsigned int kBitDepth32 = 32;

// Rounds a depth up to the next supported one, with everything above 24 taken as floating point: 0
// to 8 give UInt8, 12 gives Int16, 20 gives Int24 and 64 gives Float32. The order of the tests
// matters, since each relies on the smaller depths having returned already.
constexpr AudioSampleType SampleTypeForBitDepth(unsigned int inBitDepth) noexcept {
    if (inBitDepth <= kBitDepth8) return kAudioSampleType_UInt8;
    if (inBitDepth <= kBitDepth16) return kAudioSampleType_Int16;
    if (inBitDepth <= kBitDepth24) return kAudioSampleType_Int24;
    return kAudioSampleType_Float32;
}

// The way back from SampleTypeForBitDepth. A depth set as 20 therefore reads back as 24, and one
// set as 64 reads back as 32.
constexpr unsigned int BitDepthOfSampleType(AudioSampleType inSampleType) noexcept {
    switch (inSampleType) {
    case kAudioSampleType_UInt8:
        return kBitDepth8;
    case kAudioSampleType_Int16:
        return kBitDepth16;
    case kAudioSampleType_Int24:
        return kBitDepth24;
    case kAudioSampleType_Float32:
        return kBitDepth32;
    }
    // Reached only for a value outside the four cases, which SampleTypeForBitDepth never produces.
    return 0;
}

// The rate as the format holds it: the same 32 bits, as a signed value.
constexpr int SampleRateOf(unsigned int inSamplerate) noexcept { return moxcore::safe::LowInt32(inSamplerate); }

} // namespace

AudioFormatObject::AudioFormatObject() : ScriptObject(GetClassname()) {}

// Gives back the lock taken in CreateChildLayout. The unlock comes before the reset because the
// handle no longer leads to the object afterwards. The handle is null when neither Construct nor
// Initialize ran, or when no child could be created.
AudioFormatObject::~AudioFormatObject() {
    if (mChannelLayout) {
        mChannelLayout->UnlockObject();
        mChannelLayout.reset();
    }
}

char const* AudioFormatObject::GetClassname() { return "AudioFormat"; }
char const* AudioFormatObject::GetDescription() {
    return "AudioFormat describes the format in the form of the sample rate, the bit depth and the channel layout.";
}

void AudioFormatObject::DefineObject() {
    using namespace moxscripting::definition;
    using Object = IntrusivePtr<ScriptObject>;
    using namespace item;
    char const* const layoutClass = AudioChannelLayoutObject::GetClassname();
    SetNamespace<AudioFormatObject>("moxmediatypes", moxscripting::kScriptNamespaceFlag_None);
    SetNamespace<AudioFormatObject>(GetClassname(), moxscripting::kScriptNamespaceFlag_StaticMembers);
    // The constructor's first parameter is spelled "samplerate", the property "sampleRate".
    RegisterConstructor(ParameterType<unsigned int>(44100u, "samplerate"),
                        ParameterType<unsigned int>(kBitDepth32, "bitDepth"),
                        ParameterType<Object>(layoutClass, "channelLayout", nullptr), &AudioFormatObject::Construct,
                        "Constructs a new AudioFormat object.", kNone);
    RegisterPropertyReadWrite("sampleRate", PropertyType<unsigned int>(), ParameterType<unsigned int>(""),
                              &AudioFormatObject::GetSamplerate, &AudioFormatObject::SetSamplerate, kInstance, kThread,
                              "Samplerate", kNone);
    RegisterPropertyReadWrite(
        "bitDepth", PropertyType<unsigned int>(), ParameterType<unsigned int>(""), &AudioFormatObject::GetSampleType,
        &AudioFormatObject::SetSampleType, kInstance, kThread,
        "Bit depth of a sample as well as its data format. Always normalized to 8 bit unsigned "
        "integer, 16 bit signed integer little endian, 24 bit signed integer little endian, packed "
        "or 32 bit floating point (range -1.0 to 1.0)",
        kNone);
    RegisterPropertyReadWrite("channelLayout", PropertyType<Object>(), ParameterType<Object>(layoutClass),
                              &AudioFormatObject::GetChannelLayout, &AudioFormatObject::SetChannelLayout, kInstance,
                              kThread, "Channel layout", kNone);
    RegisterPropertyConst<AudioFormatObject>("SAMPLETYPE_8", kBitDepth8, kStatic, "8 bit unsigned integer", kNone);
    RegisterPropertyConst<AudioFormatObject>("SAMPLETYPE_16", kBitDepth16, kStatic, "16 bit signed integer", kNone);
    RegisterPropertyConst<AudioFormatObject>("SAMPLETYPE_24", kBitDepth24, kStatic, "24 bit signed integer", kNone);
    RegisterPropertyConst<AudioFormatObject>("SAMPLETYPE_32", kBitDepth32, kStatic, "32 bit floating point", kNone);
}

// With the registered defaults, a script that passes no arguments gets 44100, 32 bit floating
// point and stereo.
bool AudioFormatObject::Construct(unsigned int inSamplerate, unsigned int inBitDepth,
                                  IntrusivePtr<ScriptObject> const& inChannelLayout) {
    // Running the rest a second time would overwrite mChannelLayout with a new locked child, and
    // the old one would never be unlocked by the destructor.
    if (mInitialized) return true;
    mInitialized = true;
    auto const* const layoutObject = dynamic_cast<AudioChannelLayoutObject const*>(inChannelLayout.get());
    mFormat.SetSampleRate(SampleRateOf(inSamplerate));
    mFormat.SetSampleType(SampleTypeForBitDepth(inBitDepth));
    // A null handle and an object of another class both end in the stereo layout here, whereas
    // SetChannelLayout refuses them.
    mFormat.SetChannelLayout(layoutObject != nullptr ? layoutObject->GetAudioChannelLayout()
                                                     : CreateStereoChannelLayout());
    // Has to follow the setters above, because the child takes its labels from mFormat.
    CreateChildLayout();
    return true;
}

// The native counterpart of Construct, sharing its mInitialized flag. The format is taken over
// whole, without the bit depth rounding or the stereo fallback.
void AudioFormatObject::Initialize(AudioFormat const& inFormat) {
    if (mInitialized) return;
    mInitialized = true;
    mFormat = inFormat;
    CreateChildLayout();
}

// The format's layout object, in the format's context, locked from now until the format
// goes.
void AudioFormatObject::CreateChildLayout() {
    mChannelLayout = creation::NewObject<AudioChannelLayoutObject>(GetContextHdl(), mFormat.GetChannelLayout(),
                                                                   creation::ForeignObject::kThrowNullPtr);
    // Creation can yield null; then there is nothing to lock, and GetChannelLayout returns null.
    if (mChannelLayout) mChannelLayout->LockObject();
}

// Refers to the member, so a caller that keeps the reference sees later property changes and must
// not outlive this object.
AudioFormat const& AudioFormatObject::GetAudioFormat() const { return mFormat; }

// Hands out the child itself rather than a new object for each read, so a script that keeps it
// sees the labels of a layout assigned later.
AudioFormatObject::IntrusivePtr<ScriptObject> const& AudioFormatObject::GetChannelLayout() const {
    return mChannelLayout;
}

// Takes over only the labels of the given object: the child keeps its identity, and the given
// object is not stored. Null or an object of another class gives false and leaves the format
// alone.
bool AudioFormatObject::SetChannelLayout(IntrusivePtr<ScriptObject> const& inChannelLayout) {
    auto const* const layoutObject = dynamic_cast<AudioChannelLayoutObject const*>(inChannelLayout.get());
    if (layoutObject == nullptr) return false;
    mFormat.SetChannelLayout(layoutObject->GetAudioChannelLayout());
    auto* const child = dynamic_cast<AudioChannelLayoutObject*>(mChannelLayout.get());
    if (child == nullptr) return false;
    // Initialize would not do here, since a layout object ignores it after the first time. Reading
    // the layout back from mFormat gives the child what the format now holds.
    child->SetAudioChannelLayout(mFormat.GetChannelLayout());
    return true;
}

// The cast undoes the signed reading made by SampleRateOf: a rate held as -1 comes out as
// 4294967295.
unsigned int AudioFormatObject::GetSamplerate() const { return static_cast<unsigned int>(mFormat.GetSampleRate()); }

bool AudioFormatObject::SetSamplerate(unsigned int inSamplerate) {
    // A rate of zero is refused and the earlier rate stays.
    if (inSamplerate == 0) return false;
    mFormat.SetSampleRate(SampleRateOf(inSamplerate));
    return true;
}

unsigned int AudioFormatObject::GetSampleType() const { return BitDepthOfSampleType(mFormat.GetSampleType()); }

// No depth is refused, because SampleTypeForBitDepth has a type for each value; hence the constant
// true.
bool AudioFormatObject::SetSampleType(unsigned int inBitDepth) {
    mFormat.SetSampleType(SampleTypeForBitDepth(inBitDepth));
    return true;
}

// Compares the formats alone, so two objects with different child objects can still be equal. Null
// or an object of another class is unequal.
bool AudioFormatObject::IsEqual(IntrusivePtr<ScriptObject> const& inOther) const {
    auto const* const other = dynamic_cast<AudioFormatObject const*>(inOther.get());
    return other != nullptr && other->mFormat == mFormat;
}

} // namespace moxmediatypes::scripting
