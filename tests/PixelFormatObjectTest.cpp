// The script class "PixelFormat".
#include "ScriptProbe.h"
#include "ScriptTestSupport.h"

#include "moxmediatypes/PixelFormat.h"
#include "moxmediatypes/scripting/PixelFormatObject.h"
#include "moxscripting/moxscripting.h"
#include "moxscripting/testing/ScriptTesting.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

using namespace moxscripting;
using namespace moxscripting::testing;
using moxmediatypes::PixelFormat;
using moxmediatypes::PixelFormatName;
using moxmediatypes::scripting::PixelFormatObject;

namespace {

// The published constants and their FourCC texts, in registration order.
struct Published {
    char const* constant;
    // Case matters here: "vuya", "VUYA", "Vuya" and "vUYa" are four different formats. NameOf
    // reads indexes 0 to 3, so an entry needs four bytes.
    char const* fourCC;
};
// The order is part of the check: entry i is compared with item i + 1 of the class definition, so
// a new constant has to be inserted at the place where the class registers it.
Published const kPublished[] = {
    {"PIXELFORMAT_VUYA_4444_8U", "vuya"},         {"PIXELFORMAT_VUYP_4444_8U", "vuyp"},
    {"PIXELFORMAT_VUYX_4444_8U", "vuyx"},         {"PIXELFORMAT_VUYA_4444_8U_709", "VUYA"},
    {"PIXELFORMAT_VUYP_4444_8U_709", "vup7"},     {"PIXELFORMAT_VUYX_4444_8U_709", "vux7"},
    {"PIXELFORMAT_VUYA_4444_15U", "Vuya"},        {"PIXELFORMAT_VUYP_4444_15U", "Vuyp"},
    {"PIXELFORMAT_VUYX_4444_15U", "Vuyx"},        {"PIXELFORMAT_VUYA_4444_32F", "VUya"},
    {"PIXELFORMAT_VUYP_4444_32F", "VUyp"},        {"PIXELFORMAT_VUYX_4444_32F", "VUyx"},
    {"PIXELFORMAT_VUYA_4444_32F_709", "vUYa"},    {"PIXELFORMAT_VUYP_4444_32F_709", "VUp7"},
    {"PIXELFORMAT_VUYX_4444_32F_709", "VUx7"},    {"PIXELFORMAT_BGRA_4444_8U", "bgra"},
    {"PIXELFORMAT_BGRP_4444_8U", "bgrp"},         {"PIXELFORMAT_BGRX_4444_8U", "bgrx"},
    {"PIXELFORMAT_BGRA_4444_15U", "Bgra"},        {"PIXELFORMAT_BGRP_4444_15U", "Bgrp"},
    {"PIXELFORMAT_BGRX_4444_15U", "Bgrx"},        {"PIXELFORMAT_BGRA_4444_32F", "BGra"},
    {"PIXELFORMAT_BGRP_4444_32F", "BGrp"},        {"PIXELFORMAT_BGRX_4444_32F", "BGrx"},
    {"PIXELFORMAT_BGRA_4444_32F_LINEAR", "BGaL"}, {"PIXELFORMAT_BGRP_4444_32F_LINEAR", "BGpL"},
    {"PIXELFORMAT_BGRX_4444_32F_LINEAR", "BGxL"}, {"PIXELFORMAT_UYVY_422_8U", "uyvy"},
    {"PIXELFORMAT_UYVY_422_8U_709", "uyv7"},      {"PIXELFORMAT_YUYV_422_8U", "yuy2"},
    {"PIXELFORMAT_YUYV_422_8U_709", "yuy3"},      {"PIXELFORMAT_UYVY_422_32F", "UYvy"},
    {"PIXELFORMAT_UYVY_422_32F_709", "UYv7"},     {"PIXELFORMAT_YUYV_422_32F", "YUy2"},
    {"PIXELFORMAT_YUYV_422_32F_709", "YUy3"},     {"PIXELFORMAT_V210_422_10U", "v210"},
    {"PIXELFORMAT_V210_422_10U_709", "v211"},
};

// Creates objects through the script call instead of the C++ class, so that argument conversion
// and the refusal of bad text are tested along with the result. The context comes from the base
// fixture.
class PixelFormatObjectTest : public moxtest::ScriptContextTest {
protected:
    // Gives a null pointer when the text is refused, so callers test the result before they pass
    // it to Held. A wrong argument type surfaces as a parameter error instead.
    IntrusivePtr<ScriptObject> Create(Value inText) const {
        return AsObject(Engine::CallStatic(context, "PixelFormat", "createPixelFormat", Args(std::move(inText))));
    }
    IntrusivePtr<ScriptObject> Create(char const* inText) const {
        return Create(Value(moxcore::Std8ToUTF8String(inText)));
    }
};

// Needs a non-null object. The cast to a reference throws std::bad_cast for an object of another
// class, which fails the test at once. The format is returned by value, so Held(Create("vuya"))
// stays usable after the temporary object is gone.
PixelFormat Held(IntrusivePtr<ScriptObject> const& inObject) {
    return dynamic_cast<PixelFormatObject const&>(*inObject).GetPixelFormat();
}
// The name of four bytes, the first lowest, written out apart from the library.
std::uint32_t NameOf(std::string const& inBytes) {
    std::uint32_t name = 0;
    // Runs from the last byte to the first, so the first one ends in the low 8 bits: "VUYA" grows
    // as 0x41, 0x4159, 0x415955, 0x41595556. The cast to unsigned char matters for bytes from 0x80
    // up, which a signed char would extend with ones over the bytes already collected.
    for (int i = 3; i >= 0; --i) name = name << 8 | static_cast<unsigned char>(inBytes[static_cast<std::size_t>(i)]);
    return name;
}

} // namespace

// A plain TEST without the fixture, since the definition is read from the engine without a script
// context. The item texts are compared literally, including the tab after the dash in the BGRP and
// BGRX 15u descriptions.
TEST(PixelFormatObjectDefinition, HasTheItemsOfTheClass) {
    using K = ScriptValueKind;
    // Shared by the check of the static getter and that of the registered definition, which must
    // both give this text.
    char const* const description =
        "There are fixed sets of supported PixelFormats, choose one. Use with VideoFrame objects.";
    EXPECT_STREQ(PixelFormatObject::GetClassname(), "PixelFormat");
    EXPECT_STREQ(PixelFormatObject::GetDescription(), description);
    // clang-format off
    moxtest::ExpectDefinition(
        *Engine::Definition("PixelFormat"), "PixelFormat", description, {{"moxmediatypes", 0x10000}},
        {
            {"createPixelFormat", 0x80044, "Construct a supported PixelFormat", K::kObject, "PixelFormat",
             {{K::kUTF8String, "formatFourCC"}}},
            {"PIXELFORMAT_VUYA_4444_8U", 0x141, "VUYA_4444_8u - Alpha, 601 Primaries", K::kUTF8String},
            {"PIXELFORMAT_VUYP_4444_8U", 0x141, "VUYP_4444_8u - Premultiplied Alpha, 601 Primaries", K::kUTF8String},
            {"PIXELFORMAT_VUYX_4444_8U", 0x141, "VUYX_4444_8u - Alpha ignored/opaque, 601 Primaries", K::kUTF8String},
            {"PIXELFORMAT_VUYA_4444_8U_709", 0x141, "VUYA_4444_8u_709 - Alpha, 709 Primaries", K::kUTF8String},
            {"PIXELFORMAT_VUYP_4444_8U_709", 0x141, "VUYP_4444_8u_709 - Premultiplied Alpha, 709 Primaries", K::kUTF8String},
            {"PIXELFORMAT_VUYX_4444_8U_709", 0x141, "VUYX_4444_8u_709 - Alpha ignored/opaque, 709 Primaries", K::kUTF8String},
            {"PIXELFORMAT_VUYA_4444_15U", 0x141, "VUYA_4444_15u - Alpha", K::kUTF8String},
            {"PIXELFORMAT_VUYP_4444_15U", 0x141, "VUYP_4444_15u - Premultiplied Alpha", K::kUTF8String},
            {"PIXELFORMAT_VUYX_4444_15U", 0x141, "VUYX_4444_15u - Alpha ignored/opaque", K::kUTF8String},
            {"PIXELFORMAT_VUYA_4444_32F", 0x141, "VUYA_4444_32f - Alpha, 601 Primaries", K::kUTF8String},
            {"PIXELFORMAT_VUYP_4444_32F", 0x141, "VUYP_4444_32f - Premultiplied Alpha, 601 Primaries", K::kUTF8String},
            {"PIXELFORMAT_VUYX_4444_32F", 0x141, "VUYX_4444_32f - Alpha ignored/opaque, 601 Primaries", K::kUTF8String},
            {"PIXELFORMAT_VUYA_4444_32F_709", 0x141, "VUYA_4444_32f_709 - Alpha, 709 Primaries", K::kUTF8String},
            {"PIXELFORMAT_VUYP_4444_32F_709", 0x141, "VUYP_4444_32f_709 - Premultiplied Alpha, 709 Primaries", K::kUTF8String},
            {"PIXELFORMAT_VUYX_4444_32F_709", 0x141, "VUYX_4444_32f_709 - Alpha ignored/opaque, 709 Primaries", K::kUTF8String},
            {"PIXELFORMAT_BGRA_4444_8U", 0x141, "BGRA_4444_8u - Alpha", K::kUTF8String},
            {"PIXELFORMAT_BGRP_4444_8U", 0x141, "BGRP_4444_8u - Premultiplied Alpha", K::kUTF8String},
            {"PIXELFORMAT_BGRX_4444_8U", 0x141, "BGRX_4444_8u - Alpha ignored/opaque", K::kUTF8String},
            {"PIXELFORMAT_BGRA_4444_15U", 0x141, "BGRA_4444_15u - Alpha", K::kUTF8String},
            {"PIXELFORMAT_BGRP_4444_15U", 0x141, "BGRP_4444_15u -\tPremultiplied Alpha", K::kUTF8String},
            {"PIXELFORMAT_BGRX_4444_15U", 0x141, "BGRX_4444_15u -\tAlpha ignored/opaque", K::kUTF8String},
            {"PIXELFORMAT_BGRA_4444_32F", 0x141, "BGRA_4444_32f - Alpha", K::kUTF8String},
            {"PIXELFORMAT_BGRP_4444_32F", 0x141, "BGRP_4444_32f - Premultiplied Alpha", K::kUTF8String},
            {"PIXELFORMAT_BGRX_4444_32F", 0x141, "BGRX_4444_32f - Alpha ignored/opaque", K::kUTF8String},
            {"PIXELFORMAT_BGRA_4444_32F_LINEAR", 0x141, "BGRA_4444_32f_Linear - Alpha", K::kUTF8String},
            {"PIXELFORMAT_BGRP_4444_32F_LINEAR", 0x141, "BGRP_4444_32f_Linear - Premultiplied Alpha", K::kUTF8String},
            {"PIXELFORMAT_BGRX_4444_32F_LINEAR", 0x141, "BGRX_4444_32f_Linear - Alpha ignored/opaque", K::kUTF8String},
            {"PIXELFORMAT_UYVY_422_8U", 0x141, "UYVY_422_8u - 601 Primaries", K::kUTF8String},
            {"PIXELFORMAT_UYVY_422_8U_709", 0x141, "UYVY_422_8u_709 - 709 Primaries", K::kUTF8String},
            {"PIXELFORMAT_YUYV_422_8U", 0x141, "YUYV_422_8u - 601 Primaries", K::kUTF8String},
            {"PIXELFORMAT_YUYV_422_8U_709", 0x141, "YUYV_422_8u_709 - 709 Primaries", K::kUTF8String},
            {"PIXELFORMAT_UYVY_422_32F", 0x141, "UYVY_422_32f - 601 Primaries", K::kUTF8String},
            {"PIXELFORMAT_UYVY_422_32F_709", 0x141, "UYVY_422_32f_709 - 709 Primaries", K::kUTF8String},
            {"PIXELFORMAT_YUYV_422_32F", 0x141, "YUYV_422_32f - 601 Primaries", K::kUTF8String},
            {"PIXELFORMAT_YUYV_422_32F_709", 0x141, "YUYV_422_32f_709 - 709 Primaries", K::kUTF8String},
            {"PIXELFORMAT_V210_422_10U", 0x141, "V210_422_10u - 601 Primaries", K::kUTF8String},
            {"PIXELFORMAT_V210_422_10U_709", 0x141, "V210_422_10u_709 - 709 Primaries", K::kUTF8String},
        });
    // clang-format on
}

// Each constant is the FourCC of a built-in row, and gives that row back: its property
// word, and the descriptive name that opens the constant's description.
TEST_F(PixelFormatObjectTest, EveryConstantIsTheFourCCOfItsBuiltInFormat) {
    auto const& items = Engine::Definition("PixelFormat")->GetItems();
    // The extra item is createPixelFormat, which comes before the constants. This has to be an
    // ASSERT, because the loop indexes items[i + 1] and would run past the end of a shorter list.
    ASSERT_EQ(items.size(), 1 + std::size(kPublished));
    for (std::size_t i = 0; i < std::size(kPublished); ++i) {
        Published const& published = kPublished[i];
        SCOPED_TRACE(published.constant);
        Value const constant = Engine::Constant("PixelFormat", published.constant);
        EXPECT_EQ(AsString(constant), published.fourCC);
        // The constant is handed back exactly as the engine returned it, as a script would do,
        // without a detour through a C++ string.
        auto const format = Create(constant);
        ASSERT_TRUE(format);
        // The expected name comes from the table's text through NameOf, so a byte order mistake in
        // the library cannot cancel itself out.
        auto const name = static_cast<PixelFormatName>(NameOf(published.fourCC));
        EXPECT_EQ(Held(format), PixelFormat(name, moxmediatypes::LookupPropertiesForName(name)));
        // Keeps the comparison above from passing emptily: for a name without a built-in row both
        // sides would hold 0x78000, the word that unknown names get, and would still be equal.
        EXPECT_NE(Held(format).GetProperties().GetWord(), 0x78000u);
        // Skips the factory method at index 0. The cut at " -" turns "VUYA_4444_8u - Alpha, 601
        // Primaries" into "VUYA_4444_8u", and also works where a tab follows the dash. Without a
        // dash, find gives npos and the whole description would be compared.
        std::string const text = items[i + 1]->GetDescription();
        EXPECT_EQ(moxcore::UTF8ToStd8String(moxmediatypes::GetFourCCDescriptiveName(name)),
                  text.substr(0, text.find(" -")));
    }
    // Two literals repeated apart from kPublished, so that a change to that table alone does not
    // move these expectations.
    EXPECT_EQ(AsString(Engine::Constant("PixelFormat", "PIXELFORMAT_V210_422_10U_709")), "v211");
    EXPECT_EQ(AsString(Engine::Constant("PixelFormat", "PIXELFORMAT_VUYA_4444_32F_709")), "vUYa");
}

TEST_F(PixelFormatObjectTest, CreateReadsFourBytesFirstLowest) {
    struct Case {
        char const* text;
        std::uint32_t name;
        std::uint32_t word;
    };
    // Covers names with a built-in row and names without one. The last row shows that bytes which
    // are not valid UTF-8 or not printable are kept as they are: 01 80 20 7F becomes 0x7F208001.
    Case const cases[] = {
        {"VUYA", 0x41595556u, 0x0801A1u},   {"uyvy", NameOf("uyvy"), 0x080881u},      {"badf", 0x66646162u, 0x78000u},
        {"zzzz", NameOf("zzzz"), 0x78000u}, // unknown names are kept, with no known layout
        {"@x18", NameOf("@x18"), 0x78000u}, {"\x01\x80 \x7f", 0x7f208001u, 0x78000u},
    };
    for (auto const& c : cases) {
        auto const format = Create(c.text);
        ASSERT_TRUE(format) << c.text;
        EXPECT_EQ(static_cast<std::uint32_t>(Held(format).GetName()), c.name) << c.text;
        EXPECT_EQ(Held(format).GetProperties().GetWord(), c.word) << c.text;
        // The new object belongs to the context that made the call.
        EXPECT_EQ(format->GetContextHdl(), context->GetHandle());
    }
    // Four UTF-8 bytes, from UTF-8 or from UTF-16 text: one two-byte character and two ASCII.
    EXPECT_EQ(static_cast<std::uint32_t>(Held(Create("\xC3\xA9"
                                                     "ab"))
                                             .GetName()),
              0x6261A9C3u);
    // Three UTF-16 units, but four bytes once converted: C3 A9 61 62. The length rule therefore
    // counts UTF-8 bytes, not characters or units of the incoming text.
    EXPECT_EQ(static_cast<std::uint32_t>(Held(Create(Value(moxcore::UTF16String(L"\u00e9ab")))).GetName()),
              0x6261A9C3u);
    // These hold 0, 3, 5 and 5 bytes; the last has four characters, yet is refused for its fifth
    // byte. Its literal is split because the hex escape would otherwise swallow the letters "abc"
    // as further digits.
    for (char const* const text : {"", "abc", "abcde",
                                   "\xC3\xA9"
                                   "abc"}) {
        EXPECT_FALSE(Create(text)) << '"' << text << '"';
    }
    // A number is not turned into text, although the digits 1234 would make four bytes. It raises
    // a parameter error, whereas text of the wrong length just gives null.
    EXPECT_PARAMETER_ERROR(Create(Value(1234.0)));
}

TEST_F(PixelFormatObjectTest, CustomNamesGetTheirRegisteredWord) {
    // Holds only while nothing in the process has registered "@i18". The registration below takes
    // no context and is not undone here, so other tests should use names of their own.
    EXPECT_EQ(Held(Create("@i18")).GetProperties().GetWord(), 0x78000u);
    moxmediatypes::RegisterCustomPixelFormatProperties(NameOf("@i18"), moxmediatypes::PixelFormatProperties(0x080181));
    EXPECT_EQ(Held(Create("@i18")).GetProperties().GetWord(), 0x080181u);
}

TEST_F(PixelFormatObjectTest, EqualityComparesNameAndWord) {
    // An object made without createPixelFormat starts out with the invalid format. Its name is
    // spelled "badf" and its word is 0x78000, which is why creating from that text gives an equal
    // object below.
    auto const invalid = Engine::CreateNative(context, "PixelFormat");
    EXPECT_EQ(Held(invalid), moxmediatypes::kPixelFormat_Invalid);
    EXPECT_TRUE(Create("badf")->IsEqual(invalid));
    EXPECT_TRUE(Create("vuya")->IsEqual(Create("vuya")));
    EXPECT_FALSE(Create("vuya")->IsEqual(Create("vuyp")));
    EXPECT_FALSE(Create("vuya")->IsEqual(Create("VUYA")));
    // An object of another class and a null pointer both compare as unequal; neither may throw.
    EXPECT_FALSE(Create("vuya")->IsEqual(Engine::Construct(context, "FrameRate")));
    EXPECT_FALSE(Create("vuya")->IsEqual(IntrusivePtr<ScriptObject>()));
    // The same name with another word is another format.
    auto const other = Create("vuya");
    // The script method takes the word from the lookup for the name, so it cannot produce this
    // pairing. Initialize overwrites the value held by the object in place, keeping the name and
    // setting the word to 1.
    dynamic_cast<PixelFormatObject&>(*other).Initialize(
        PixelFormat(Held(other).GetName(), moxmediatypes::PixelFormatProperties(1)));
    EXPECT_FALSE(Create("vuya")->IsEqual(other));
}

TEST_F(PixelFormatObjectTest, CreationWithoutAPixelFormatObject) {
    // Has to be created before handed exists, because from then on createPixelFormat works with
    // the object that was handed over, or with none.
    auto const existing = Create("vuya");
    moxtest::HandedObject handed;
    // With nothing handed over, the call gives null and does not throw.
    EXPECT_FALSE(Create("vuya"));
    handed.Hand(Engine::CreateNative(context, "Plain"));
    // An object is there but is not a PixelFormat, and that is an exception, unlike the missing
    // object above.
    EXPECT_THROW(Create("vuya"), moxcore::NullPtrException);
    EXPECT_FALSE(Create("abc")); // refused before any object is asked for
    handed.Hand(existing);
    // The very object that was handed over comes back, not a copy, so the new value is also
    // visible through existing, which held "vuya" until now.
    EXPECT_EQ(Create("uyvy"), existing); // Initialize replaces the value
    EXPECT_EQ(Held(existing).GetProperties().GetWord(), 0x080881u);
}
