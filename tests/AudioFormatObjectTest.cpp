// The script class "AudioFormat" and the layout object each format keeps.
#include "AssertCapture.h"
#include "AudioScriptSupport.h"
#include "AudioTestSupport.h"
#include "ScriptProbe.h"
#include "ScriptTestSupport.h"

#include "moxmediatypes/AudioChannelLayoutUtils.h"
#include "moxmediatypes/AudioFormat.h"
#include "moxmediatypes/scripting/AudioChannelLayoutObject.h"
#include "moxmediatypes/scripting/AudioFormatObject.h"
#include "moxscripting/moxscripting.h"
#include "moxscripting/testing/ScriptTesting.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

using namespace moxscripting;
using namespace moxscripting::testing;
using moxmediatypes::AudioFormat;
using moxmediatypes::AudioSampleType;
using moxmediatypes::ChannelLayout;
using moxmediatypes::scripting::AudioChannelLayoutObject;
using moxmediatypes::scripting::AudioFormatObject;
using moxtest::LayoutObject;
using moxtest::LayoutOf;
using moxtest::audio::Layout;

namespace {

// The tests use this one name to look up the definition and its constants and to construct
// objects, and the first test ties it to GetClassname.
constexpr char const kClass[] = "AudioFormat";

// Reads the native format inside the script object without going through the script properties, so
// a test can compare the two views. The cast is to a reference: an object of another class throws
// std::bad_cast rather than giving a null pointer.
AudioFormat const& Held(IntrusivePtr<ScriptObject> const& inFormat) {
    return dynamic_cast<AudioFormatObject const&>(*inFormat).GetAudioFormat();
}
// Goes through the script property, so the getter is exercised too. The result is a null pointer
// when the format holds no layout object.
IntrusivePtr<ScriptObject> Child(IntrusivePtr<ScriptObject> const& inFormat) {
    return AsObject(Engine::Get(inFormat, "channelLayout"));
}
// Takes the sample type as a plain number, so a test can also build a format with a type such as
// 0, which no bit depth maps to.
AudioFormat FormatOf(int inRate, int inSampleType, ChannelLayout const& inLayout) {
    AudioFormat format;
    format.SetSampleRate(inRate);
    format.SetSampleType(static_cast<AudioSampleType>(inSampleType));
    format.SetChannelLayout(inLayout);
    return format;
}

} // namespace

TEST(AudioFormatObject, DefinitionHasTheItemsOfTheClass) {
    using K = ScriptValueKind;
    // The same text is expected from the static getter and from the registered definition, so a
    // change to the wording has to reach both.
    std::string const description =
        "AudioFormat describes the format in the form of the sample rate, the bit depth and the channel layout.";
    EXPECT_STREQ(AudioFormatObject::GetClassname(), kClass);
    EXPECT_EQ(AudioFormatObject::GetDescription(), description);
    // clang-format off
    moxtest::ExpectDefinition(
        *Engine::Definition(kClass), kClass, description, {{"moxmediatypes", 0}, {"AudioFormat", 0x10000}},
        {
            {"AudioFormat", 0x80, "Constructs a new AudioFormat object.", K::kBool, "",
             {{K::kUnsigned, "samplerate", "", true},
              {K::kUnsigned, "bitDepth", "", true},
              {K::kObject, "channelLayout", "AudioChannelLayout", true}}},
            {"sampleRate", 0x80002, "Samplerate", K::kUnsigned, "", {{K::kUnsigned, ""}}},
            {"bitDepth", 0x80002,
             "Bit depth of a sample as well as its data format. Always normalized to 8 bit unsigned integer, 16 bit signed "
             "integer little endian, 24 bit signed integer little endian, packed or 32 bit floating point (range -1.0 to "
             "1.0)",
             K::kUnsigned, "", {{K::kUnsigned, ""}}},
            {"channelLayout", 0x80002, "Channel layout", K::kObject, "", {{K::kObject, "", "AudioChannelLayout"}}},
            {"SAMPLETYPE_8", 0x141, "8 bit unsigned integer", K::kUnsigned},
            {"SAMPLETYPE_16", 0x141, "16 bit signed integer", K::kUnsigned},
            {"SAMPLETYPE_24", 0x141, "24 bit signed integer", K::kUnsigned},
            {"SAMPLETYPE_32", 0x141, "32 bit floating point", K::kUnsigned},
        });
    // clang-format on
    for (unsigned int const depth : {8u, 16u, 24u, 32u}) {
        // The constants hold the bit depth, not the native sample type: SAMPLETYPE_24 is 24, while
        // the native type for that depth is 30. The any_cast matches the exact type, so a constant
        // registered as a signed int would throw here.
        EXPECT_EQ(std::any_cast<unsigned int>(Engine::Constant(kClass, "SAMPLETYPE_" + std::to_string(depth))), depth);
    }
}

// Every argument is optional. The test constructs with none, with all three and with only the
// leading ones, then with arguments that cannot be converted.
TEST(AudioFormatObject, ConstructorDefaultsToStereo32BitFloatAt44100) {
    auto const context = Engine::NewContext();
    auto const format = Engine::Construct(context, kClass);
    EXPECT_EQ(AsInt64(Engine::Get(format, "sampleRate")), 44100);
    EXPECT_EQ(AsInt64(Engine::Get(format, "bitDepth")), 32);
    EXPECT_EQ(Held(format).GetSampleType(), moxmediatypes::kAudioSampleType_Float32);
    // The layout is held twice, in the child object that scripts see and in the native format.
    // Both have to show stereo, or scripts and native code would disagree about the same format.
    EXPECT_EQ(LayoutOf(Child(format)), moxmediatypes::CreateStereoChannelLayout());
    EXPECT_EQ(Held(format).GetChannelLayout(), moxmediatypes::CreateStereoChannelLayout());

    // A depth of 12 has no sample type of its own. It is raised to the next one, so 16 is read
    // back.
    auto const given =
        Engine::Construct(context, kClass, Args(96000u, 12u, LayoutObject(context, Layout({moxtest::audio::FC}))));
    EXPECT_EQ(AsInt64(Engine::Get(given, "sampleRate")), 96000);
    EXPECT_EQ(AsInt64(Engine::Get(given, "bitDepth")), 16);
    EXPECT_EQ(LayoutOf(Child(given)), Layout({moxtest::audio::FC}));
    // No layout object, or an object of another class, gives stereo; nothing is raised.
    for (auto const& other : {IntrusivePtr<ScriptObject>(), Engine::CreateNative(context, "Plain"),
                              Engine::Construct(context, "AudioBusDescription")}) {
        // The constructor is more lenient than the channelLayout setter, which answers false for a
        // null or foreign object. Here the format is still made and falls back to stereo.
        EXPECT_EQ(LayoutOf(Child(Engine::Construct(context, kClass, Args(48000, 24, other)))),
                  moxmediatypes::CreateStereoChannelLayout());
    }
    // The rate is taken unchecked, 0 included.
    EXPECT_EQ(AsInt64(Engine::Get(Engine::Construct(context, kClass, Args(0)), "sampleRate")), 0);
    // A negative rate, a depth of 2^32 (one past the unsigned 32-bit range) and a number in place
    // of the layout object all end in a parameter error. None of them wraps or falls back to a
    // default.
    EXPECT_PARAMETER_ERROR(Engine::Construct(context, kClass, Args(-1)));
    EXPECT_PARAMETER_ERROR(Engine::Construct(context, kClass, Args(44100, 4294967296.0)));
    EXPECT_PARAMETER_ERROR(Engine::Construct(context, kClass, Args(44100, 16, 5)));
}

// Writes each depth, then checks the stored sample type and the depth read back. The value read is
// the normalized one, so it can differ from the value written.
TEST(AudioFormatObject, BitDepthMapsToTheFourSampleTypes) {
    auto const format = Engine::Construct(Engine::NewContext(), kClass);
    struct Case {
        unsigned int written;
        int sampleType;
        unsigned int read;
    };
    // Each row is the depth written, the native type and the depth read. Values round up to the
    // next supported depth: 8 stays 8, 9 becomes type 20 and reads as 16, 17 becomes type 30 and
    // reads as 24. Everything above 24 becomes 32-bit float, up to the largest unsigned value.
    Case const cases[] = {{0, 10, 8},   {1, 10, 8},   {8, 10, 8},   {9, 20, 16},  {12, 20, 16},         {16, 20, 16},
                          {17, 30, 24}, {24, 30, 24}, {25, 40, 32}, {32, 40, 32}, {4294967295u, 40, 32}};
    for (auto const& c : cases) {
        EXPECT_TRUE(AsBool(Engine::Set(format, "bitDepth", c.written))) << c.written;
        EXPECT_EQ(static_cast<int>(Held(format).GetSampleType()), c.sampleType) << c.written;
        EXPECT_EQ(AsInt64(Engine::Get(format, "bitDepth")), c.read) << c.written;
    }
    // A negative number, 2^32, a fraction and an empty value raise an error, unlike an odd but
    // valid depth such as 12, which is rounded.
    for (std::any const& refused : {std::any(-1), std::any(4294967296.0), std::any(16.5), std::any()}) {
        EXPECT_PARAMETER_ERROR(Engine::Set(format, "bitDepth", refused));
    }
    // Still the depth left by the last row of the table, so none of the refused writes reached the
    // format.
    EXPECT_EQ(AsInt64(Engine::Get(format, "bitDepth")), 32);
}

TEST(AudioFormatObject, SampleRateRefusesZeroAndKeepsAll32Bits) {
    // Starts from a rate of 0, which the constructor accepts and the setter does not.
    auto const format = Engine::Construct(Engine::NewContext(), kClass, Args(0u));
    EXPECT_EQ(AsInt64(Engine::Get(format, "sampleRate")), 0);
    // Refusal is a false result and not an exception, so a caller that ignores the result does not
    // notice that the old rate is still in place.
    EXPECT_FALSE(AsBool(Engine::Set(format, "sampleRate", 0)));
    EXPECT_EQ(AsInt64(Engine::Get(format, "sampleRate")), 0);
    EXPECT_TRUE(AsBool(Engine::Set(format, "sampleRate", 44100)));
    EXPECT_FALSE(AsBool(Engine::Set(format, "sampleRate", 0)));
    EXPECT_EQ(AsInt64(Engine::Get(format, "sampleRate")), 44100);
    // The format holds a signed rate: the largest values keep their bits.
    EXPECT_TRUE(AsBool(Engine::Set(format, "sampleRate", 4294967295u)));
    // 4294967295 is stored as the int -1 and turned back into unsigned on reading, so the script
    // gets the number it wrote while native code sees a negative rate.
    EXPECT_EQ(AsInt64(Engine::Get(format, "sampleRate")), 4294967295);
    EXPECT_EQ(Held(format).GetSampleRate(), -1);
    // 2^31 is the first value with the sign bit set, so it becomes the lowest int.
    EXPECT_TRUE(AsBool(Engine::Set(format, "sampleRate", 2147483648u)));
    EXPECT_EQ(Held(format).GetSampleRate(), std::numeric_limits<int>::min());
}

// Construct and Initialize both fill the format and create the child, and whichever runs first
// wins. The first half starts with Initialize, the second with Construct, and each then tries both
// again.
TEST(AudioFormatObject, OnlyTheFirstConstructOrInitializeFillsTheFormat) {
    auto const context = Engine::NewContext();
    AudioFormat const native = FormatOf(22050, 0, Layout({moxtest::audio::LFE}));
    // CreateNative runs neither of the two, so the object has no child yet.
    auto const initialized = Engine::CreateNative(context, kClass);
    auto& object = dynamic_cast<AudioFormatObject&>(*initialized);
    EXPECT_FALSE(object.GetChannelLayout());
    object.Initialize(native);
    EXPECT_EQ(object.GetAudioFormat(), native); // the sample type is neither mapped nor tested
    // Type 0 corresponds to no bit depth, and the property reports it as 0.
    EXPECT_EQ(AsInt64(Engine::Get(initialized, "bitDepth")), 0);
    auto const child = object.GetChannelLayout();
    ASSERT_TRUE(child);
    // The child belongs to the same script context as its format.
    EXPECT_EQ(child->GetContextHdl(), context->GetHandle());
    object.Initialize(FormatOf(48000, 20, moxmediatypes::CreateStereoChannelLayout()));
    // A late Construct still returns true although it changes nothing, so the result does not tell
    // whether the arguments were used.
    EXPECT_TRUE(object.Construct(96000, 16, IntrusivePtr<ScriptObject>()));
    EXPECT_EQ(object.GetAudioFormat(), native);
    EXPECT_EQ(object.GetChannelLayout(), child);

    auto const constructed = Engine::Construct(context, kClass, Args(48000u, 24u));
    auto& built = dynamic_cast<AudioFormatObject&>(*constructed);
    auto const first = built.GetChannelLayout();
    EXPECT_TRUE(built.Construct(96000, 8, LayoutObject(context, moxmediatypes::Create51ChannelLayout())));
    built.Initialize(native);
    // The values of the first construction: depth 24 became type 30 and the missing layout became
    // stereo. The later rate, depth and 5.1 layout left no trace.
    EXPECT_EQ(built.GetAudioFormat(), FormatOf(48000, 30, moxmediatypes::CreateStereoChannelLayout()));
    EXPECT_EQ(built.GetChannelLayout(), first);
}

// The child is an object with a fixed identity and changing contents. A script that keeps a
// reference to it sees each new layout without reading the property again.
TEST(AudioFormatObject, SettingTheLayoutCopiesItIntoTheSameChildObject) {
    auto const context = Engine::NewContext();
    auto const format = Engine::Construct(context, kClass);
    // Taken before any write, so the later comparisons show that the object itself is never
    // exchanged.
    auto const child = Child(format);
    ASSERT_TRUE(child);
    EXPECT_EQ(Child(format), child);
    auto const six = LayoutObject(context, moxmediatypes::Create51ChannelLayout());
    EXPECT_TRUE(AsBool(Engine::Set(format, "channelLayout", six)));
    EXPECT_EQ(Child(format), child);
    EXPECT_NE(child, six);
    // The object fetched earlier now has six channels, one per label of the 5.1 layout.
    EXPECT_EQ(Engine::Length(child), 6);
    EXPECT_EQ(Held(format).GetChannelLayout(), moxmediatypes::Create51ChannelLayout());
    // The object given is not kept: changing it later leaves the format alone.
    dynamic_cast<AudioChannelLayoutObject&>(*six).SetAudioChannelLayout(Layout({moxtest::audio::FL}));
    EXPECT_EQ(LayoutOf(child), moxmediatypes::Create51ChannelLayout());
    // Null and objects of other classes are refused and change nothing.
    for (std::any const& refused :
         {std::any(IntrusivePtr<ScriptObject>()), std::any(), std::any(Engine::CreateNative(context, "Plain")),
          std::any(Engine::Construct(context, kClass))}) {
        // The setter answers false for an empty value and for any object that is not a layout,
        // another format included. Both the native format and the child are checked, since a
        // half-done write would leave them different.
        EXPECT_FALSE(AsBool(Engine::Set(format, "channelLayout", refused)));
        EXPECT_EQ(Held(format).GetChannelLayout(), moxmediatypes::Create51ChannelLayout());
        EXPECT_EQ(LayoutOf(child), moxmediatypes::Create51ChannelLayout());
    }
    // A number is not an object at all, so it raises a parameter error instead of returning false.
    EXPECT_PARAMETER_ERROR(Engine::Set(format, "channelLayout", 5));
    // Its own layout object back is accepted and changes nothing.
    EXPECT_TRUE(AsBool(Engine::Set(format, "channelLayout", child)));
    EXPECT_EQ(LayoutOf(child), moxmediatypes::Create51ChannelLayout());
}

TEST(AudioFormatObject, EqualityComparesRateSampleTypeAndLabelsNotChildObjects) {
    auto const context = Engine::NewContext();
    auto const a = Engine::Construct(context, kClass, Args(48000, 16));
    // Depth 9 is normalized to 16, so both formats hold the same sample type and compare equal
    // despite the different arguments.
    auto const b = Engine::Construct(context, kClass, Args(48000, 9));
    EXPECT_TRUE(a->IsEqual(b));
    EXPECT_NE(Child(a), Child(b));
    // The same two labels in reverse order make a different layout.
    Engine::Set(b, "channelLayout", LayoutObject(context, Layout({moxtest::audio::FR, moxtest::audio::FL})));
    EXPECT_FALSE(a->IsEqual(b));
    // Each difference is undone before the next is made, so every unequal result has exactly one
    // cause.
    Engine::Set(b, "channelLayout", LayoutObject(context, moxmediatypes::CreateStereoChannelLayout()));
    EXPECT_TRUE(a->IsEqual(b));
    Engine::Set(b, "sampleRate", 48001);
    EXPECT_FALSE(a->IsEqual(b));
    Engine::Set(b, "sampleRate", 48000);
    Engine::Set(b, "bitDepth", 24);
    EXPECT_FALSE(a->IsEqual(b));
    // A null pointer, a layout object and a plain object are simply unequal; none of them raises
    // an error.
    EXPECT_FALSE(a->IsEqual(nullptr));
    EXPECT_FALSE(a->IsEqual(Child(a)));
    EXPECT_FALSE(a->IsEqual(Engine::CreateNative(context, "Plain")));
}

// ---- The format's layout object -----------------------------------------------------------------

// The child lives exactly as long as its format: locked while the format lives, unlocked
// and released when it goes. Run under ASan, leak checks show that none is left behind.
TEST(AudioFormatObject, TheChildLayoutIsLockedForTheFormatsLifeAndGoesWithIt) {
    moxtest::AssertCapture const reports; // a child destroyed while locked would be reported
    moxtest::LayoutObjectCounter const counter;
    // Counts are compared with this starting value, so layout objects alive elsewhere do not
    // disturb the test.
    int const before = counter.Live();
    auto context = Engine::NewContext();
    {
        auto format = Engine::Construct(context, kClass);
        // A raw pointer on purpose of the count: a counted pointer kept here would hold the child
        // alive past the reset below.
        auto const* const child = Child(format).get();
        ASSERT_NE(child, nullptr);
        EXPECT_EQ(counter.Live(), before + 1);
        EXPECT_TRUE(child->IsLocked());
        Engine::Set(format, "channelLayout", LayoutObject(context, moxmediatypes::Create51ChannelLayout()));
        EXPECT_EQ(counter.Live(), before + 1); // the object given is gone, the child stays
        format.reset();
        EXPECT_EQ(counter.Live(), before);
    }
    // From a script: one child per format, the same script value on every read (properties
    // a script gives it survive collection), gone once its format is.
    auto const run = [&context](char const* inSource) { return moxtest::RunOk(context, inSource); };
    // After first is cleared, only the format refers to the child. The note property can survive
    // only if the script value stays attached to the child. Collection runs twice because Duktape
    // may free an object with a finalizer only in a pass after the one that finalizes it.
    run("var f = new moxmediatypes.AudioFormat(48000, 16);"
        "var first = f.channelLayout; first.note = 'kept'; first = null; Duktape.gc(); Duktape.gc();");
    EXPECT_EQ(counter.Live(), before + 1);
    EXPECT_TRUE(AsBool(run("f.channelLayout.note === 'kept' && f.channelLayout === f.channelLayout")));
    // The 4 selects a predefined layout and is not a channel count: the layout copied into the
    // child has six channels.
    run("f.channelLayout = moxmediatypes.AudioChannelLayout.createCommonAudioChannelLayout(4); Duktape.gc(); Duktape.gc();");
    EXPECT_EQ(counter.Live(), before + 1);
    EXPECT_TRUE(AsBool(run("f.channelLayout.note === 'kept' && f.channelLayout.length === 6")));
    run("var held = f.channelLayout; f = null; Duktape.gc(); Duktape.gc();");
    EXPECT_EQ(counter.Live(), before + 1); // the script still holds the child
    EXPECT_TRUE(AsBool(run("held.length === 6 && held.description === '5.1 (L, R, C, LFE, Ls, Rs)'")));
    run("held = null; Duktape.gc(); Duktape.gc();");
    EXPECT_EQ(counter.Live(), before);
    // Formats still alive when their context goes take their children with them.
    run("var kept = [new moxmediatypes.AudioFormat(), new moxmediatypes.AudioFormat()];"
        "kept[0].channelLayout.owner = kept[0];");
    EXPECT_EQ(counter.Live(), before + 2);
    context.reset();
    EXPECT_EQ(counter.Live(), before);
    EXPECT_EQ(reports.Count(), 0u);
}

TEST(AudioFormatObject, AFormatThatOutlivesItsContextReleasesItsChild) {
    moxtest::AssertCapture const reports;
    moxtest::LayoutObjectCounter const counter;
    int const before = counter.Live();
    auto context = Engine::NewContext();
    auto format = Engine::Construct(context, kClass);
    moxtest::RunOk(context, "1");
    context.reset();
    // The native pointer keeps the format alive, and the format keeps its child, even though their
    // context is gone.
    EXPECT_EQ(counter.Live(), before + 1);
    EXPECT_EQ(LayoutOf(Child(format)), moxmediatypes::CreateStereoChannelLayout());
    format.reset();
    EXPECT_EQ(counter.Live(), before);
    EXPECT_EQ(reports.Count(), 0u);
}

// Without a layout object from the scripting layer the format holds none; an object of
// another class raises the null-pointer exception.
TEST(AudioFormatObject, WithoutAChildTheFormatStillTakesALayout) {
    auto const context = Engine::NewContext();
    {
        // While this object lives, it decides what the scripting layer returns when a format asks
        // for its layout object. Nothing has been handed over yet, so the format gets none.
        moxtest::HandedObject handed;
        auto const format = Engine::Construct(context, kClass, Args(48000u));
        EXPECT_FALSE(Child(format));
        // Goes around that override to obtain a real layout object for the setter.
        auto const six = utils::CreateScriptObjectWithoutOverride(context->GetHandle(), "AudioChannelLayout");
        dynamic_cast<AudioChannelLayoutObject&>(*six).Initialize(moxmediatypes::Create51ChannelLayout());
        // False does not mean refused here: without a child the setter reports false, yet the
        // native format takes the 5.1 layout.
        EXPECT_FALSE(AsBool(Engine::Set(format, "channelLayout", six)));
        EXPECT_EQ(Held(format).GetChannelLayout(), moxmediatypes::Create51ChannelLayout());
        EXPECT_FALSE(Child(format));

        handed.Hand(Engine::CreateNative(context, "Plain"));
        EXPECT_THROW(Engine::Construct(context, kClass), moxcore::NullPtrException);
        // Creating the bare object asks for no child, so the exception comes only from Initialize.
        auto const initialized = Engine::CreateNative(context, kClass);
        EXPECT_THROW(dynamic_cast<AudioFormatObject&>(*initialized).Initialize(AudioFormat()),
                     moxcore::NullPtrException);
        EXPECT_FALSE(Child(initialized));
    }

    // A format made outside any context has no child either.
    AudioFormatObject loose;
    loose.Initialize(FormatOf(8000, 10, moxmediatypes::CreateStereoChannelLayout()));
    EXPECT_FALSE(loose.GetChannelLayout());
    // The script object answers with the bit depth, 8, for the native type 10. AudioFormat has a
    // method of the same name that returns the native type.
    EXPECT_EQ(loose.GetSampleType(), 8u);
}
