// The script class "AudioChannelMap".
#include "AssertCapture.h"
#include "AudioTestSupport.h"
#include "ScriptProbe.h"
#include "ScriptTestSupport.h"

#include "moxmediatypes/AudioChannelMap.h"
#include "moxmediatypes/scripting/AudioChannelMapObject.h"
#include "moxscripting/moxscripting.h"
#include "moxscripting/testing/ScriptTesting.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

using namespace moxscripting;
using namespace moxscripting::testing;
using moxmediatypes::ChannelMap;
using moxmediatypes::scripting::AudioChannelMapObject;

namespace {

// The name is passed to the engine to look up the definition and to create objects, and the first
// test checks that it equals the native class name.
constexpr char const kClass[] = "AudioChannelMap";

// Reads the count through the script property, so the tests see what a script would see and not
// the native map directly.
int Count(IntrusivePtr<ScriptObject> const& inMap) {
    return static_cast<int>(AsInt64(Engine::Get(inMap, "channelCount")));
}
// A parameter error raised by the script call passes through here, which lets the tests wrap this
// helper in EXPECT_PARAMETER_ERROR.
int Mapping(IntrusivePtr<ScriptObject> const& inMap, int inIndex) {
    return static_cast<int>(AsInt64(Engine::Call(inMap, "getMapping", Args(inIndex))));
}
// The result is what the script method returns. True doesn't prove that a value was stored: an
// index equal to the count, or a negative one, also gives true and leaves the map as it was.
bool SetMapping(IntrusivePtr<ScriptObject> const& inMap, int inIndex, int inMapping) {
    return AsBool(Engine::Call(inMap, "setMapping", Args(inIndex, inMapping)));
}
// The cast is to a reference, so an object of another class throws std::bad_cast instead of giving
// null. The reference owns nothing, so the caller's pointer must outlive it.
AudioChannelMapObject& Native(IntrusivePtr<ScriptObject> const& inMap) {
    return dynamic_cast<AudioChannelMapObject&>(*inMap);
}
// The script constructor takes only an optional channelMap object, so a list of mappings has to go
// in through the native method after the object is created.
IntrusivePtr<ScriptObject> FromMappings(IntrusivePtr<ScriptContext> const& inContext,
                                        std::vector<int> const& inMappings) {
    auto map = Engine::CreateNative(inContext, kClass);
    // EXPECT_TRUE does not stop the test, so the map is returned even when this step fails.
    EXPECT_TRUE(Native(map).ConstructFromMappings(ScriptIntVector(inMappings.begin(), inMappings.end())));
    return map;
}

} // namespace

TEST(AudioChannelMapObject, DefinitionHasTheItemsOfTheClass) {
    using K = ScriptValueKind;
    EXPECT_STREQ(AudioChannelMapObject::GetClassname(), kClass);
    EXPECT_STREQ(AudioChannelMapObject::GetDescription(), "AudioChannelMap represents a channel map.");
    // clang-format off
    moxtest::ExpectDefinition(
        *Engine::Definition(kClass), kClass, "AudioChannelMap represents a channel map.",
        {{"moxmediatypes", 0}, {"AudioChannelMap", 0x10000}},
        {
            {"AudioChannelMap", 0x80, "Construct an AudioChannelMap object.", K::kBool, "",
             {{K::kObject, "channelMap", "AudioChannelMap", true}}},
            {"SOURCECHANNELINDEX_NOMATCH", 0x141, "No match", K::kInt},
            {"SOURCECHANNELINDEX_OUTOFRANGE", 0x141, "Out of range", K::kInt},
            {"channelCount", 0x80001, "Return the number of mapped channels.", K::kInt},
            {"getMapping", 0x80004, "Return the mapping of the channel at <index>.", K::kInt, "", {{K::kInt, "index"}}},
            {"setMapping", 0x80004, "Set the mapping of the channel at <index>.", K::kBool, "",
             {{K::kInt, "index"}, {K::kInt, "mapping"}}},
        });
    // clang-format on
    EXPECT_EQ(std::any_cast<int>(Engine::Constant(kClass, "SOURCECHANNELINDEX_NOMATCH")), -1);
    // any_cast needs the exact type, so these lines also check that the constants are held as int.
    EXPECT_EQ(std::any_cast<int>(Engine::Constant(kClass, "SOURCECHANNELINDEX_OUTOFRANGE")), -2);
}

// The bound of both methods is the count itself: an index equal to it (or negative) passes
// and reads as no match, or is reported by the map and changes nothing; only an index
// above the count raises.
TEST(AudioChannelMapObject, AnEmptyMapAnswersIndexZeroAndRaisesAboveIt) {
    auto const map = Engine::Construct(Engine::NewContext(), kClass);
    EXPECT_EQ(Count(map), 0);
    EXPECT_EQ(Mapping(map, 0), -1);
    EXPECT_EQ(Mapping(map, -1), -1);
    EXPECT_PARAMETER_ERROR(Mapping(map, 1));
    moxtest::AssertCapture reports;
    // With a count of 0, index 0 equals the count. It therefore gets past the parameter check and
    // is turned down by the map itself, which the capture records.
    EXPECT_TRUE(SetMapping(map, 0, 3));
    EXPECT_TRUE(reports.Contains("valid"));
    EXPECT_EQ(Count(map), 0);
    EXPECT_PARAMETER_ERROR(SetMapping(map, 1, 3));
}

TEST(AudioChannelMapObject, MappingsReadAndWriteInsideTheCount) {
    auto const context = Engine::NewContext();
    // Channel 0 maps to 2, channel 1 has no match and channel 2 maps to 0.
    auto const map = FromMappings(context, {2, -1, 0});
    EXPECT_EQ(Count(map), 3);
    EXPECT_EQ(Mapping(map, 0), 2);
    EXPECT_EQ(Mapping(map, 1), -1);
    EXPECT_EQ(Mapping(map, 2), 0);
    EXPECT_EQ(Mapping(map, 3), -1);
    EXPECT_EQ(Mapping(map, -1), -1);
    EXPECT_EQ(Mapping(map, std::numeric_limits<int>::min()), -1);
    EXPECT_PARAMETER_ERROR(Mapping(map, 4));
    EXPECT_PARAMETER_ERROR(Mapping(map, std::numeric_limits<int>::max()));
    EXPECT_TRUE(SetMapping(map, 1, 5));
    EXPECT_EQ(Mapping(map, 1), 5);
    {
        // The block limits the capture to the two writes below, at index 3 (the count) and at -1,
        // each of which adds one report.
        moxtest::AssertCapture reports;
        EXPECT_TRUE(SetMapping(map, 3, 9));
        EXPECT_TRUE(SetMapping(map, -1, 9));
        EXPECT_EQ(reports.Count(), 2u);
        EXPECT_TRUE(reports.Contains("valid"));
    }
    EXPECT_PARAMETER_ERROR(SetMapping(map, 4, 9));
    // Any mapping is stored.
    for (int const mapping : {-1, -2, 1000, std::numeric_limits<int>::min()}) {
        // The values include -2, the out of range constant, so a stored mapping can equal either
        // constant.
        EXPECT_TRUE(SetMapping(map, 2, mapping));
        EXPECT_EQ(Mapping(map, 2), mapping);
    }
    EXPECT_EQ(Count(map), 3);
    // Index 1 still holds the 5 written earlier, so the refused writes and the writes to index 2
    // did not touch it.
    EXPECT_EQ(Native(map).GetChannelMap()[1], 5);
    EXPECT_PARAMETER_ERROR(Engine::Call(map, "setMapping", Args(0)));
    // A fractional index raises an error; it is not cut down to 0.
    EXPECT_PARAMETER_ERROR(Engine::Call(map, "getMapping", Args(0.5)));
}

TEST(AudioChannelMapObject, ConstructFromMappingsLabelsChannelsAsAMapOfThatCount) {
    auto const context = Engine::NewContext();
    auto const map = FromMappings(context, {4, 5});
    ChannelMap expected(2);
    expected.SetChannel(0, 4);
    expected.SetChannel(1, 5);
    // Equality covers the labels as well as the mappings, so the expected map must be built from
    // the count 2 to get the same labels.
    EXPECT_TRUE(Native(map).GetChannelMap() == expected);
    EXPECT_EQ(Native(map).GetChannelMap().GetChannelLayout(1), moxtest::audio::Layout({moxtest::audio::FR}));
    // It replaces the map on every call.
    EXPECT_TRUE(Native(map).ConstructFromMappings(ScriptIntVector{}));
    EXPECT_EQ(Count(map), 0);
}

TEST(AudioChannelMapObject, CopiesAreEqualUntilOneChanges) {
    auto const context = Engine::NewContext();
    auto const original = FromMappings(context, {2, -1, 0});
    auto const copy = Engine::Construct(context, kClass, Args(original));
    EXPECT_TRUE(copy->IsEqual(original));
    // The copy now has 7 at index 0 while the original keeps 2, which shows that they share no
    // storage.
    EXPECT_TRUE(SetMapping(copy, 0, 7));
    EXPECT_EQ(Mapping(original, 0), 2);
    EXPECT_FALSE(copy->IsEqual(original));
    EXPECT_FALSE(original->IsEqual(copy));
    // The same mappings under other labels are another map.
    auto const relabelled = Engine::CreateNative(context, kClass);
    ChannelMap labelled(moxtest::audio::Layout({moxtest::audio::BL, moxtest::audio::BR, moxtest::audio::FC}));
    // Only channels 0 and 2 are set, so matching {2, -1, 0} relies on channel 1 starting at -1.
    labelled.SetChannel(0, 2);
    labelled.SetChannel(2, 0);
    Native(relabelled).Initialize(labelled);
    EXPECT_EQ(Count(relabelled), 3);
    EXPECT_FALSE(relabelled->IsEqual(original));
    // Null and an object of another class compare as unequal without raising, whereas Construct
    // throws for another class.
    EXPECT_FALSE(original->IsEqual(nullptr));
    EXPECT_FALSE(original->IsEqual(Engine::CreateNative(context, "Plain")));
}

TEST(AudioChannelMapObject, ConstructRunsOnEveryCallAndRefusesOtherClasses) {
    auto const context = Engine::NewContext();
    auto const source = FromMappings(context, {1, 0});
    auto const map = Engine::Construct(context, kClass, Args(source));
    EXPECT_EQ(Count(map), 2);
    // A null source is accepted and empties the map, taking the count from 2 to 0.
    EXPECT_TRUE(Native(map).Construct(IntrusivePtr<ScriptObject>()));
    EXPECT_EQ(Count(map), 0);
    EXPECT_TRUE(Native(map).Construct(source));
    EXPECT_EQ(Count(map), 2);
    for (auto const& other : {Engine::CreateNative(context, "Plain"), Engine::Construct(context, "AudioFormat")}) {
        // The native call and the script constructor refuse another class with the same exception.
        EXPECT_THROW(Native(map).Construct(other), moxcore::NullPtrException);
        EXPECT_THROW(Engine::Construct(context, kClass, Args(other)), moxcore::NullPtrException);
        // The refused Construct leaves the earlier contents in place.
        EXPECT_EQ(Count(map), 2);
    }
    // A number is not an object at all, so it ends in a parameter error and not in the null
    // pointer exception above.
    EXPECT_PARAMETER_ERROR(Engine::Construct(context, kClass, Args(3)));
}

TEST(AudioChannelMapObject, InitializeReplacesTheMapOnEveryCall) {
    auto const context = Engine::NewContext();
    auto const map = Engine::Construct(context, kClass);
    Native(map).Initialize(ChannelMap(4));
    EXPECT_EQ(Count(map), 4);
    // The second map is smaller, so a count of 2 shows replacement; merging or appending would
    // leave 4 or more.
    Native(map).Initialize(ChannelMap(2));
    EXPECT_EQ(Count(map), 2);
    EXPECT_TRUE(Native(map).GetChannelMap() == ChannelMap(2));
}
