/*
 * Exposes a bus name, a channel layout and a bus type to scripts through one held
 * AudioBusDescription. A static registrar hands the class to the scripting layer while the library
 * loads, and DefineObject binds each property to a getter and setter pair that works on that
 * member. Native code can fill the object once through Initialize, while the setters may change it
 * at any time. Layouts cross the script border as copies in both directions: reading wraps one in
 * a new layout object, writing takes the labels out of one.
 */
#include "moxmediatypes/scripting/AudioBusDescriptionObject.h"

#include "LoadOrder.h"
#include "detail/ScriptItemWords.h"
#include "detail/ScriptObjectCreation.h"

#include "moxmediatypes/scripting/AudioChannelLayoutObject.h"

#include "moxcore/Diagnostics.h"
#include "moxscripting/moxscripting.h"

#include <utility>

namespace moxmediatypes::scripting {

using moxscripting::ParameterType;
using moxscripting::PropertyType;
using moxscripting::ScriptObject;

namespace {
// Nothing refers to this object by name; constructing it is what registers the class, at the load
// position given by the macro.
moxscripting::factory::ScriptObjectDefinitionRegistrar const sRegistrar
    MOX_LOAD_ORDER(MOX_LOAD_SCRIPT_AUDIO_BUS_DESCRIPTION)(
        new moxscripting::factory::ScriptObjectDefinitionInitiator<AudioBusDescriptionObject>());
} // namespace

AudioBusDescriptionObject::AudioBusDescriptionObject() : ScriptObject(GetClassname()) {}
AudioBusDescriptionObject::~AudioBusDescriptionObject() = default;

char const* AudioBusDescriptionObject::GetClassname() { return "AudioBusDescription"; }
char const* AudioBusDescriptionObject::GetDescription() {
    return "AudioBusDescription represents a named audio channel layout.";
}

void AudioBusDescriptionObject::DefineObject() {
    using namespace moxscripting::definition;
    using Object = IntrusivePtr<ScriptObject>;
    using namespace item;
    SetNamespace<AudioBusDescriptionObject>("moxmediatypes", moxscripting::kScriptNamespaceFlag_None);
    // The class name serves as a second namespace for the static members, which is how TYPE_MAIN
    // is reached as moxmediatypes.AudioBusDescription.TYPE_MAIN.
    SetNamespace<AudioBusDescriptionObject>(GetClassname(), moxscripting::kScriptNamespaceFlag_StaticMembers);
    RegisterConstructor<AudioBusDescriptionObject>("Construct an AudioBusDescription object", kNone);
    RegisterPropertyReadWrite("name", PropertyType<moxcore::UTF16String>(), ParameterType<moxcore::UTF16String>(""),
                              &AudioBusDescriptionObject::GetName, &AudioBusDescriptionObject::SetName, kInstance,
                              kThread, "The name of this bus.", kNone);
    // The parameter type names the expected class, but SetLayout still tests the object it
    // receives.
    RegisterPropertyReadWrite("layout", PropertyType<Object>(),
                              ParameterType<Object>(AudioChannelLayoutObject::GetClassname()),
                              &AudioBusDescriptionObject::GetLayout, &AudioBusDescriptionObject::SetLayout, kInstance,
                              kThread, "The channel layout of this bus.", kNone);
    // The type is held as a signed int and shown to scripts as unsigned.
    RegisterPropertyReadWrite("type", PropertyType<unsigned int>(), ParameterType<unsigned int>(""),
                              &AudioBusDescriptionObject::GetType, &AudioBusDescriptionObject::SetType, kInstance,
                              kThread, "The type of this bus.", kNone);
    RegisterPropertyConst<AudioBusDescriptionObject>("TYPE_MAIN", static_cast<int>(AudioBusDescription::kType_Main),
                                                     kStatic, "Main bus", kNone);
    RegisterPropertyConst<AudioBusDescriptionObject>(
        "TYPE_AUXILIARY", static_cast<int>(AudioBusDescription::kType_Auxiliary), kStatic, "Auxiliary bus", kNone);
}

void AudioBusDescriptionObject::Initialize(AudioBusDescription const& inBusDescription) {
    // The setters do not touch this flag, so values set before the first Initialize are replaced
    // by it.
    if (mInitialized) return;
    mBusDescription = inBusDescription;
    mInitialized = true;
}

AudioBusDescription const& AudioBusDescriptionObject::GetBusDescription() const { return mBusDescription; }

moxcore::UTF16String AudioBusDescriptionObject::GetName() const { return mBusDescription.GetName().ToString(); }

bool AudioBusDescriptionObject::SetName(moxcore::UTF16String const& inName) {
    mBusDescription.SetName(moxcore::ImmutableString::Create(inName));
    return true;
}

AudioBusDescriptionObject::IntrusivePtr<ScriptObject> AudioBusDescriptionObject::GetLayout() const {
    return creation::NewObject<AudioChannelLayoutObject>(GetContextHdl(), mBusDescription.GetLayout(),
                                                         creation::ForeignObject::kThrowNullPtr);
}

bool AudioBusDescriptionObject::SetLayout(IntrusivePtr<ScriptObject> inLayout) {
    // The local pointer holds a reference until the labels have been copied, so the object behind
    // layoutObject stays alive that long.
    IntrusivePtr<ScriptObject> const layout = std::move(inLayout);
    auto const* const layoutObject = dynamic_cast<AudioChannelLayoutObject const*>(layout.get());
    // The cast gives null both for a null argument and for another class, and the exception leaves
    // before SetLayout is reached, so the bus keeps its old layout.
    if (layoutObject == nullptr) moxcore::DoThrowNullPtrException(moxcore::GetTypeName<AudioChannelLayoutObject>());
    mBusDescription.SetLayout(layoutObject->GetAudioChannelLayout());
    return true;
}

int AudioBusDescriptionObject::GetType() const { return static_cast<int>(mBusDescription.GetType()); }

bool AudioBusDescriptionObject::SetType(int inType) {
    mBusDescription.SetType(static_cast<AudioBusDescription::Type>(inType));
    return true;
}

bool AudioBusDescriptionObject::IsEqual(IntrusivePtr<ScriptObject> const& inOther) const {
    auto const* const other = dynamic_cast<AudioBusDescriptionObject const*>(inOther.get());
    // The null test has to come first, as it covers a null or foreign object before the member is
    // read. mInitialized takes no part in the comparison.
    return other != nullptr && other->mBusDescription == mBusDescription;
}

} // namespace moxmediatypes::scripting
