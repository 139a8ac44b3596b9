/*
 * Lets scripts read and change one ChannelMap that each object holds as its own member.
 * DefineObject binds the script names to the member functions below, and script calls arrive
 * through those bindings. Construct, ConstructFromMappings and Initialize each replace the whole
 * map, as often as they are called, while GetMapping and SetMapping work on single channels of the
 * map then held. The number of channels changes only through such a replacement.
 */
#include "moxmediatypes/scripting/AudioChannelMapObject.h"

#include "LoadOrder.h"
#include "detail/ScriptItemWords.h"

#include "moxcore/Diagnostics.h"
#include "moxscripting/moxscripting.h"

#include <cstddef>
#include <limits>
#include <stdexcept>

namespace moxmediatypes::scripting {

using moxscripting::ParameterType;
using moxscripting::PropertyType;
using moxscripting::ScriptObject;

namespace {
// Nothing reads this constant; it exists for the effect of its constructor, which hands the
// class's definition to the scripting layer during static initialization.
moxscripting::factory::ScriptObjectDefinitionRegistrar const sRegistrar
    MOX_LOAD_ORDER(MOX_LOAD_SCRIPT_AUDIO_CHANNEL_MAP)(
        new moxscripting::factory::ScriptObjectDefinitionInitiator<AudioChannelMapObject>());
} // namespace

AudioChannelMapObject::AudioChannelMapObject() : ScriptObject(GetClassname()) {}
AudioChannelMapObject::~AudioChannelMapObject() = default;

char const* AudioChannelMapObject::GetClassname() { return "AudioChannelMap"; }
char const* AudioChannelMapObject::GetDescription() { return "AudioChannelMap represents a channel map."; }

void AudioChannelMapObject::DefineObject() {
    using namespace moxscripting::definition;
    using namespace item;
    SetNamespace<AudioChannelMapObject>("moxmediatypes", moxscripting::kScriptNamespaceFlag_None);
    SetNamespace<AudioChannelMapObject>(GetClassname(), moxscripting::kScriptNamespaceFlag_StaticMembers);
    // The nullptr default lets a script leave the argument out; Construct then receives null and
    // gives an empty map.
    RegisterConstructor(ParameterType<IntrusivePtr<ScriptObject>>(GetClassname(), "channelMap", nullptr),
                        &AudioChannelMapObject::Construct, "Construct an AudioChannelMap object.", kNone);
    // Registered as static, so scripts read both constants from the class name without creating an
    // object.
    RegisterPropertyConst<AudioChannelMapObject>("SOURCECHANNELINDEX_NOMATCH", -1, kStatic, "No match", kNone);
    RegisterPropertyConst<AudioChannelMapObject>("SOURCECHANNELINDEX_OUTOFRANGE", -2, kStatic, "Out of range", kNone);
    RegisterPropertyReadonly("channelCount", PropertyType<int>(), &AudioChannelMapObject::GetChannelCount, kInstance,
                             kThread, "Return the number of mapped channels.", kNone);
    RegisterMethod("getMapping", ParameterType<int>("index"), PropertyType<int>(), &AudioChannelMapObject::GetMapping,
                   kInstance, kThread, "Return the mapping of the channel at <index>.", kNone);
    RegisterMethod("setMapping", ParameterType<int>("index"), ParameterType<int>("mapping"), PropertyType<bool>(),
                   &AudioChannelMapObject::SetMapping, kInstance, kThread, "Set the mapping of the channel at <index>.",
                   kNone);
}

bool AudioChannelMapObject::Construct(IntrusivePtr<ScriptObject> const& inChannelMap) {
    if (!inChannelMap) {
        mChannelMap = ChannelMap();
        return true;
    }
    // Null was dealt with above, so a null result here can only mean an object of another class.
    auto const* const other = dynamic_cast<AudioChannelMapObject const*>(inChannelMap.get());
    // This call has to leave by exception, because the next line dereferences other.
    if (other == nullptr) moxcore::DoThrowNullPtrException(moxcore::GetTypeName<AudioChannelMapObject>());
    mChannelMap = other->mChannelMap;
    return true;
}

bool AudioChannelMapObject::ConstructFromMappings(moxscripting::ScriptIntVector const& inMappings) {
    // The count is an int: a longer list is refused before anything changes.
    if (inMappings.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) {
        throw std::length_error("moxmediatypes::scripting::AudioChannelMapObject: too many mappings");
    }
    int const count = static_cast<int>(inMappings.size());
    // The map is filled as a local and assigned last, so an exception on the way leaves
    // mChannelMap as it was. The entries [1, 0] give two channels, channel 0 mapped to source 1
    // and channel 1 to source 0.
    ChannelMap map(count);
    for (int i = 0; i < count; ++i) map.SetChannel(i, inMappings[static_cast<std::size_t>(i)]);
    mChannelMap = map;
    return true;
}

void AudioChannelMapObject::Initialize(ChannelMap const& inChannelMap) { mChannelMap = inChannelMap; }

// The reference is to the member itself: it lasts no longer than this object and shows later
// changes to the map.
ChannelMap const& AudioChannelMapObject::GetChannelMap() const { return mChannelMap; }

int AudioChannelMapObject::GetChannelCount() const { return mChannelMap.GetNumberOfChannels(); }

// The bound is the count itself: an index equal to it passes and reads as no match.
int AudioChannelMapObject::GetMapping(int inIndex) const {
    if (inIndex > mChannelMap.GetNumberOfChannels()) throw moxscripting::ParameterErrorException();
    return mChannelMap[inIndex];
}

// As in GetMapping, an index equal to the count (or negative) passes the test; the map then
// reports the position it does not have and stays as it is.
bool AudioChannelMapObject::SetMapping(int inIndex, int inMapping) {
    if (inIndex > mChannelMap.GetNumberOfChannels()) throw moxscripting::ParameterErrorException();
    mChannelMap.SetChannel(inIndex, inMapping);
    return true;
}

// The cast also yields null for a null handle, so null compares unequal, like an object of another
// class.
bool AudioChannelMapObject::IsEqual(IntrusivePtr<ScriptObject> const& inOther) const {
    auto const* const other = dynamic_cast<AudioChannelMapObject const*>(inOther.get());
    return other != nullptr && other->mChannelMap == mChannelMap;
}

} // namespace moxmediatypes::scripting
