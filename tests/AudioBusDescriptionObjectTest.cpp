// The script class "AudioBusDescription".
#include "AudioScriptSupport.h"
#include "AudioTestSupport.h"
#include "ScriptProbe.h"
#include "ScriptTestSupport.h"

#include "moxmediatypes/AudioBusDescription.h"
#include "moxmediatypes/AudioChannelLayoutUtils.h"
#include "moxmediatypes/scripting/AudioBusDescriptionObject.h"
#include "moxmediatypes/scripting/AudioChannelLayoutObject.h"
#include "moxscripting/moxscripting.h"
#include "moxscripting/testing/ScriptTesting.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

using namespace moxscripting;
using namespace moxscripting::testing;
using moxmediatypes::AudioBusDescription;
using moxmediatypes::ChannelLayout;
using moxmediatypes::scripting::AudioBusDescriptionObject;
using moxmediatypes::scripting::AudioChannelLayoutObject;
using moxtest::LayoutObject;
using moxtest::LayoutOf;
using moxtest::audio::Layout;

namespace {

// This one name serves as the key for the definition, the constants, construction and native
// creation, so every test addresses the same registered class.
constexpr char const kClass[] = "AudioBusDescription";

// The definition declares `name` as UTF-16 text, so the literal is converted before it goes into
// the std::any. A bare char const* would arrive as a pointer, which is another type.
std::any Text(char const* inText) { return moxcore::Std8ToUTF16String(inText); }
// Reaches past the script properties to the native value, so a test can tell what is stored from
// what a getter shows. The cast is to a reference: an object of another class throws
// std::bad_cast. The result is used while the caller still holds the object.
AudioBusDescription const& Held(IntrusivePtr<ScriptObject> const& inBus) {
    return dynamic_cast<AudioBusDescriptionObject const&>(*inBus).GetBusDescription();
}
// The type comes as a plain number, and the cast accepts it unchecked. 0 and 1 are the values the
// definition test expects for TYPE_MAIN and TYPE_AUXILIARY.
AudioBusDescription Bus(char const* inName, ChannelLayout const& inLayout, int inType) {
    return AudioBusDescription(moxcore::ImmutableString::Create(moxcore::Std8ToUTF16String(inName)), inLayout,
                               static_cast<AudioBusDescription::Type>(inType));
}
// Makes the object from the native side and fills it with Initialize, where Engine::Construct
// leaves a default bus. The object must be fresh, because a second Initialize has no effect.
IntrusivePtr<ScriptObject> Initialized(IntrusivePtr<ScriptContext> const& inContext, AudioBusDescription const& inBus) {
    auto object = Engine::CreateNative(inContext, kClass);
    dynamic_cast<AudioBusDescriptionObject&>(*object).Initialize(inBus);
    return object;
}

} // namespace

TEST(AudioBusDescriptionObject, DefinitionHasTheItemsOfTheClass) {
    using K = ScriptValueKind;
    // The same text is expected from the static getter and from the registered definition, so the
    // two cannot drift apart unnoticed.
    std::string const description = "AudioBusDescription represents a named audio channel layout.";
    EXPECT_STREQ(AudioBusDescriptionObject::GetClassname(), kClass);
    EXPECT_EQ(AudioBusDescriptionObject::GetDescription(), description);
    // clang-format off
    moxtest::ExpectDefinition(*Engine::Definition(kClass), kClass, description,
                              {{"moxmediatypes", 0}, {"AudioBusDescription", 0x10000}},
                              {
                                  {"AudioBusDescription", 0x80, "Construct an AudioBusDescription object"},
                                  {"name", 0x80002, "The name of this bus.", K::kUTF16String, "", {{K::kUTF16String, ""}}},
                                  {"layout", 0x80002, "The channel layout of this bus.", K::kObject, "",
                                   {{K::kObject, "", "AudioChannelLayout"}}},
                                  {"type", 0x80002, "The type of this bus.", K::kUnsigned, "", {{K::kUnsigned, ""}}},
                                  {"TYPE_MAIN", 0x141, "Main bus", K::kInt},
                                  {"TYPE_AUXILIARY", 0x141, "Auxiliary bus", K::kInt},
                              });
    // clang-format on
    EXPECT_EQ(std::any_cast<int>(Engine::Constant(kClass, "TYPE_MAIN")), 0);
    // std::any_cast throws unless the constant holds exactly an int, so these lines fix the type
    // of the constants as well as their values. The `type` property, by contrast, is unsigned.
    EXPECT_EQ(std::any_cast<int>(Engine::Constant(kClass, "TYPE_AUXILIARY")), 1);
}

TEST(AudioBusDescriptionObject, NewBusHasNoNameNoChannelsAndTypeMain) {
    auto const context = Engine::NewContext();
    auto const bus = Engine::Construct(context, kClass);
    EXPECT_EQ(AsString(Engine::Get(bus, "name")), "");
    EXPECT_EQ(Engine::Length(AsObject(Engine::Get(bus, "layout"))), 0);
    EXPECT_EQ(AsInt64(Engine::Get(bus, "type")), 0);
    // Comparing the whole native value catches a default that differs even where the three script
    // properties above look right.
    EXPECT_TRUE(Held(bus) == AudioBusDescription());
}

TEST(AudioBusDescriptionObject, NameAndTypeStoreWhatTheyAreGiven) {
    auto const bus = Engine::Construct(Engine::NewContext(), kClass);
    EXPECT_TRUE(AsBool(Engine::Set(bus, "name", Text("Surround 5.1 In"))));
    EXPECT_EQ(AsString(Engine::Get(bus, "name")), "Surround 5.1 In");
    // Read from the native side, the name is UTF-8, so this checks the conversion on the way in
    // without relying on the getter to undo it.
    EXPECT_EQ(Held(bus).GetName().ToUTF8String(), moxcore::AsciiToUTF8("Surround 5.1 In"));
    // Characters outside ASCII would be lost in a narrow conversion, so the result is compared as
    // UTF-16 here.
    EXPECT_TRUE(AsBool(Engine::Set(bus, "name", moxcore::UTF16String(L"Entr\u00e9e \u266b"))));
    EXPECT_EQ(AsU16(Engine::Get(bus, "name")), moxcore::UTF16String(L"Entr\u00e9e \u266b"));
    // Empty text is a valid name and replaces the former one; it is not taken as "no change".
    EXPECT_TRUE(AsBool(Engine::Set(bus, "name", Text(""))));
    EXPECT_EQ(AsString(Engine::Get(bus, "name")), "");
    // A number is refused as a name and not turned into the text "5".
    EXPECT_PARAMETER_ERROR(Engine::Set(bus, "name", 5));
    // The type is held as a signed int and shown as unsigned: every value keeps its bits.
    struct Case {
        unsigned int written;
        int held;
    };
    // The last two cases lie above the largest int: 2147483648 has just the top bit set and is
    // held as the smallest int, and 4294967295 has all bits set and is held as -1.
    for (Case const c : {Case{7, 7}, Case{1, 1}, Case{0, 0}, Case{2147483648u, std::numeric_limits<int>::min()},
                         Case{4294967295u, -1}}) {
        EXPECT_TRUE(AsBool(Engine::Set(bus, "type", c.written)));
        // The value is read as 64 bits wide, so 4294967295 comes back as itself and cannot be
        // confused with -1.
        EXPECT_EQ(AsInt64(Engine::Get(bus, "type")), c.written);
        EXPECT_EQ(static_cast<int>(Held(bus).GetType()), c.held);
    }
    // A script cannot write -1 directly, although 4294967295 is stored with the same bits.
    // Out-of-range numbers are refused and not wrapped.
    EXPECT_PARAMETER_ERROR(Engine::Set(bus, "type", -1));
    // A fraction is refused too; cutting it off would silently store 0.
    EXPECT_PARAMETER_ERROR(Engine::Set(bus, "type", 0.5));
}

// Every read of the layout makes a new layout object, a copy: changing it leaves the bus
// alone. Writing copies the labels of the object given, which is not kept.
TEST(AudioBusDescriptionObject, LayoutIsACopyBothWays) {
    // The counter must exist before the first layout object is made, since `six` has to be among
    // those it counts. `before` is the base, so the later checks are differences and do not depend
    // on what was alive already.
    moxtest::LayoutObjectCounter const counter;
    int const before = counter.Live();
    auto const context = Engine::NewContext();
    auto const bus = Engine::Construct(context, kClass);
    auto const six = AsObject(
        Engine::CallStatic(context, "AudioChannelLayout", "createCommonAudioChannelLayout",
                           Args(std::any_cast<int>(Engine::Constant("AudioChannelLayout", "CHANNELLAYOUT_51")))));
    EXPECT_TRUE(AsBool(Engine::Set(bus, "layout", six)));
    EXPECT_EQ(Held(bus).GetLayout(), moxmediatypes::Create51ChannelLayout());
    // The source is cut down to one channel after the assignment. Had the bus kept the object, the
    // reads below would show that one channel and not the six.
    dynamic_cast<AudioChannelLayoutObject&>(*six).SetAudioChannelLayout(Layout({moxtest::audio::FL}));
    {
        // The inner block ends the life of both copies, which lets the count after it show that
        // the bus holds on to neither.
        auto const first = AsObject(Engine::Get(bus, "layout"));
        auto const second = AsObject(Engine::Get(bus, "layout"));
        ASSERT_TRUE(first && second);
        EXPECT_NE(first, second);
        EXPECT_NE(first, six);
        // Two reads give different objects with equal content, so a script has to compare layouts
        // by value and not by identity.
        EXPECT_TRUE(first->IsEqual(second));
        // The new layout object belongs to the context of its bus.
        EXPECT_EQ(first->GetContextHdl(), context->GetHandle());
        EXPECT_EQ(LayoutOf(first), moxmediatypes::Create51ChannelLayout());
        dynamic_cast<AudioChannelLayoutObject&>(*first).SetAudioChannelLayout(Layout({moxtest::audio::FC}));
        EXPECT_EQ(LayoutOf(AsObject(Engine::Get(bus, "layout"))), moxmediatypes::Create51ChannelLayout());
        // Three are alive: `six`, `first` and `second`. The one read in the line above was a
        // temporary and is already gone.
        EXPECT_EQ(counter.Live(), before + 3);
    }
    EXPECT_EQ(counter.Live(), before + 1); // the copies went; `six` was made by the counter too
    // A format's own layout object may be given; the bus takes its labels, not the object.
    auto const format = Engine::Construct(context, "AudioFormat");
    // The bus held 5.1 until here, so the stereo layout found at the end can only have come from
    // the format. Giving the format another layout afterwards must not reach the bus.
    EXPECT_TRUE(AsBool(Engine::Set(bus, "layout", Engine::Get(format, "channelLayout"))));
    Engine::Set(format, "channelLayout", LayoutObject(context, Layout({moxtest::audio::LFE})));
    EXPECT_EQ(Held(bus).GetLayout(), moxmediatypes::CreateStereoChannelLayout());
}

TEST(AudioBusDescriptionObject, SettingALayoutOfAnotherClassRaisesAndChangesNothing) {
    auto const context = Engine::NewContext();
    auto const bus = Initialized(context, Bus("Main", moxmediatypes::CreateStereoChannelLayout(), 0));
    // A null object, an empty value and objects of two other classes, one of them a bus itself,
    // all end in the same exception. The number tried after the loop is refused as a parameter
    // error instead.
    for (std::any const& refused :
         {std::any(IntrusivePtr<ScriptObject>()), std::any(), std::any(Engine::Construct(context, "FrameRate")),
          std::any(Engine::Construct(context, kClass))}) {
        EXPECT_THROW(Engine::Set(bus, "layout", refused), moxcore::NullPtrException);
        EXPECT_EQ(Held(bus).GetLayout(), moxmediatypes::CreateStereoChannelLayout());
    }
    EXPECT_PARAMETER_ERROR(Engine::Set(bus, "layout", 6));
    // Calling the setter directly shows that null is refused even without the engine in between.
    EXPECT_THROW(dynamic_cast<AudioBusDescriptionObject&>(*bus).SetLayout(IntrusivePtr<ScriptObject>()),
                 moxcore::NullPtrException);
}

TEST(AudioBusDescriptionObject, EqualityNeedsNameLabelsInOrderAndType) {
    auto const context = Engine::NewContext();
    AudioBusDescription const main = Bus("Main", moxmediatypes::CreateStereoChannelLayout(), 0);
    auto const a = Initialized(context, main);
    EXPECT_TRUE(a->IsEqual(Initialized(context, main)));
    // From here each comparison changes one part of `main`: the name, then the order of the same
    // two labels, then the type.
    EXPECT_FALSE(a->IsEqual(Initialized(context, Bus("Aux", moxmediatypes::CreateStereoChannelLayout(), 0))));
    EXPECT_FALSE(a->IsEqual(Initialized(context, Bus("Main", Layout({moxtest::audio::FR, moxtest::audio::FL}), 0))));
    EXPECT_FALSE(a->IsEqual(Initialized(context, Bus("Main", moxmediatypes::CreateStereoChannelLayout(), 1))));
    // Null and an object of another class compare unequal; neither raises.
    EXPECT_FALSE(a->IsEqual(nullptr));
    EXPECT_FALSE(a->IsEqual(AsObject(Engine::Get(a, "layout"))));
    // A bus built from a script equals the native one.
    auto const built = Engine::Construct(context, kClass);
    // The type is left alone, so the equality also relies on a new bus having type 0, as `main`
    // does.
    Engine::Set(built, "name", Text("Main"));
    Engine::Set(built, "layout", LayoutObject(context, moxmediatypes::CreateStereoChannelLayout()));
    EXPECT_TRUE(built->IsEqual(a));
}

// The constructor item is no initialisation: the first Initialize after it still fills
// the bus, and only the first.
TEST(AudioBusDescriptionObject, OnlyTheFirstInitializeFillsTheBus) {
    auto const context = Engine::NewContext();
    auto const bus = Engine::Construct(context, kClass);
    // A setter call does not count as initialisation either: the Initialize below still takes
    // effect and replaces this 5 with 1.
    Engine::Set(bus, "type", 5);
    auto& object = dynamic_cast<AudioBusDescriptionObject&>(*bus);
    AudioBusDescription const first = Bus("First", moxmediatypes::CreateStereoChannelLayout(), 1);
    object.Initialize(first);
    EXPECT_TRUE(object.GetBusDescription() == first);
    // The second call is ignored without an error, so a caller gets no sign that its values were
    // dropped.
    object.Initialize(Bus("Second", moxmediatypes::Create51ChannelLayout(), 0));
    EXPECT_TRUE(object.GetBusDescription() == first);
    // The setters still change an initialised bus.
    Engine::Set(bus, "name", Text("Renamed"));
    EXPECT_EQ(AsString(Engine::Get(bus, "name")), "Renamed");
}

TEST(AudioBusDescriptionObject, LayoutReadWhenTheScriptingLayerGivesNoLayoutObject) {
    auto const context = Engine::NewContext();
    auto const bus = Initialized(context, Bus("Main", moxmediatypes::CreateStereoChannelLayout(), 0));
    {
        // While nothing has been handed over, the layout read yields a null object and does not
        // raise. An object of the wrong class, handed over next, does raise.
        moxtest::HandedObject handed;
        EXPECT_FALSE(AsObject(Engine::Get(bus, "layout")));
        handed.Hand(Engine::CreateNative(context, "Plain"));
        EXPECT_THROW(Engine::Get(bus, "layout"), moxcore::NullPtrException);
    }
    // A bus made outside any context gives no layout object.
    AudioBusDescriptionObject loose;
    // Without a context there is nothing to create the layout object in, and the getter answers
    // null.
    EXPECT_FALSE(loose.GetLayout());
}
