/*
 * Publishes a table of pixel formats to scripts and turns four-character codes into format
 * objects. DefineObject registers each table row as a string constant, with ConstantText spelling
 * the numeric name out as characters. A script hands such a string to createPixelFormat, which
 * converts it back to a name and wraps the resulting PixelFormat in a new object. The object
 * offers scripts no properties of its own; native code reads the format with GetPixelFormat.
 */
#include "moxmediatypes/scripting/PixelFormatObject.h"

#include "LoadOrder.h"
#include "detail/ScriptItemWords.h"
#include "detail/ScriptObjectCreation.h"

#include "moxscripting/moxscripting.h"

#include <cstdint>
#include <optional>
#include <string_view>

namespace moxmediatypes::scripting {

using moxscripting::ParameterType;
using moxscripting::PropertyType;
using moxscripting::ScriptObject;

namespace {
// Runs for its constructor's effect during static initialisation. The table below is constexpr, so
// it needs no initialisation at run time and is ready whenever DefineObject reads it.
moxscripting::factory::ScriptObjectDefinitionRegistrar const sRegistrar MOX_LOAD_ORDER(MOX_LOAD_SCRIPT_PIXEL_FORMAT)(
    new moxscripting::factory::ScriptObjectDefinitionInitiator<PixelFormatObject>());

// The formats published as constants, in their order.
struct PublishedFormat {
    // The property name scripts see under the class; renaming one breaks the scripts that use it.
    char const* constant;
    // The numeric form of the code. Scripts get it only as the text ConstantText makes from it.
    PixelFormatName name;
    char const* description;
};
// Letter case is part of a code and tells formats apart: "vuya" is 8-bit with 601 primaries,
// "VUYA" 8-bit with 709, "Vuya" 15-bit, "VUya" 32-bit float with 601 and "vUYa" 32-bit float with
// 709. Codes must never be case-folded or retyped in a tidier form. Each row also has to pair its
// code with the matching constant and description, since nothing here checks that the three agree.
constexpr PublishedFormat kPublishedFormats[] = {
    {"PIXELFORMAT_VUYA_4444_8U", details::PixelFormatNameFromText("vuya"), "VUYA_4444_8u - Alpha, 601 Primaries"},
    {"PIXELFORMAT_VUYP_4444_8U", details::PixelFormatNameFromText("vuyp"),
     "VUYP_4444_8u - Premultiplied Alpha, 601 Primaries"},
    {"PIXELFORMAT_VUYX_4444_8U", details::PixelFormatNameFromText("vuyx"),
     "VUYX_4444_8u - Alpha ignored/opaque, 601 Primaries"},
    {"PIXELFORMAT_VUYA_4444_8U_709", details::PixelFormatNameFromText("VUYA"),
     "VUYA_4444_8u_709 - Alpha, 709 Primaries"},
    {"PIXELFORMAT_VUYP_4444_8U_709", details::PixelFormatNameFromText("vup7"),
     "VUYP_4444_8u_709 - Premultiplied Alpha, 709 Primaries"},
    {"PIXELFORMAT_VUYX_4444_8U_709", details::PixelFormatNameFromText("vux7"),
     "VUYX_4444_8u_709 - Alpha ignored/opaque, 709 Primaries"},
    {"PIXELFORMAT_VUYA_4444_15U", details::PixelFormatNameFromText("Vuya"), "VUYA_4444_15u - Alpha"},
    {"PIXELFORMAT_VUYP_4444_15U", details::PixelFormatNameFromText("Vuyp"), "VUYP_4444_15u - Premultiplied Alpha"},
    {"PIXELFORMAT_VUYX_4444_15U", details::PixelFormatNameFromText("Vuyx"), "VUYX_4444_15u - Alpha ignored/opaque"},
    {"PIXELFORMAT_VUYA_4444_32F", details::PixelFormatNameFromText("VUya"), "VUYA_4444_32f - Alpha, 601 Primaries"},
    {"PIXELFORMAT_VUYP_4444_32F", details::PixelFormatNameFromText("VUyp"),
     "VUYP_4444_32f - Premultiplied Alpha, 601 Primaries"},
    {"PIXELFORMAT_VUYX_4444_32F", details::PixelFormatNameFromText("VUyx"),
     "VUYX_4444_32f - Alpha ignored/opaque, 601 Primaries"},
    {"PIXELFORMAT_VUYA_4444_32F_709", details::PixelFormatNameFromText("vUYa"),
     "VUYA_4444_32f_709 - Alpha, 709 Primaries"},
    {"PIXELFORMAT_VUYP_4444_32F_709", details::PixelFormatNameFromText("VUp7"),
     "VUYP_4444_32f_709 - Premultiplied Alpha, 709 Primaries"},
    {"PIXELFORMAT_VUYX_4444_32F_709", details::PixelFormatNameFromText("VUx7"),
     "VUYX_4444_32f_709 - Alpha ignored/opaque, 709 Primaries"},
    {"PIXELFORMAT_BGRA_4444_8U", details::PixelFormatNameFromText("bgra"), "BGRA_4444_8u - Alpha"},
    {"PIXELFORMAT_BGRP_4444_8U", details::PixelFormatNameFromText("bgrp"), "BGRP_4444_8u - Premultiplied Alpha"},
    {"PIXELFORMAT_BGRX_4444_8U", details::PixelFormatNameFromText("bgrx"), "BGRX_4444_8u - Alpha ignored/opaque"},
    {"PIXELFORMAT_BGRA_4444_15U", details::PixelFormatNameFromText("Bgra"), "BGRA_4444_15u - Alpha"},
    {"PIXELFORMAT_BGRP_4444_15U", details::PixelFormatNameFromText("Bgrp"), "BGRP_4444_15u -\tPremultiplied Alpha"},
    {"PIXELFORMAT_BGRX_4444_15U", details::PixelFormatNameFromText("Bgrx"), "BGRX_4444_15u -\tAlpha ignored/opaque"},
    {"PIXELFORMAT_BGRA_4444_32F", details::PixelFormatNameFromText("BGra"), "BGRA_4444_32f - Alpha"},
    {"PIXELFORMAT_BGRP_4444_32F", details::PixelFormatNameFromText("BGrp"), "BGRP_4444_32f - Premultiplied Alpha"},
    {"PIXELFORMAT_BGRX_4444_32F", details::PixelFormatNameFromText("BGrx"), "BGRX_4444_32f - Alpha ignored/opaque"},
    {"PIXELFORMAT_BGRA_4444_32F_LINEAR", details::PixelFormatNameFromText("BGaL"), "BGRA_4444_32f_Linear - Alpha"},
    {"PIXELFORMAT_BGRP_4444_32F_LINEAR", details::PixelFormatNameFromText("BGpL"),
     "BGRP_4444_32f_Linear - Premultiplied Alpha"},
    {"PIXELFORMAT_BGRX_4444_32F_LINEAR", details::PixelFormatNameFromText("BGxL"),
     "BGRX_4444_32f_Linear - Alpha ignored/opaque"},
    {"PIXELFORMAT_UYVY_422_8U", details::PixelFormatNameFromText("uyvy"), "UYVY_422_8u - 601 Primaries"},
    {"PIXELFORMAT_UYVY_422_8U_709", details::PixelFormatNameFromText("uyv7"), "UYVY_422_8u_709 - 709 Primaries"},
    {"PIXELFORMAT_YUYV_422_8U", details::PixelFormatNameFromText("yuy2"), "YUYV_422_8u - 601 Primaries"},
    {"PIXELFORMAT_YUYV_422_8U_709", details::PixelFormatNameFromText("yuy3"), "YUYV_422_8u_709 - 709 Primaries"},
    {"PIXELFORMAT_UYVY_422_32F", details::PixelFormatNameFromText("UYvy"), "UYVY_422_32f - 601 Primaries"},
    {"PIXELFORMAT_UYVY_422_32F_709", details::PixelFormatNameFromText("UYv7"), "UYVY_422_32f_709 - 709 Primaries"},
    {"PIXELFORMAT_YUYV_422_32F", details::PixelFormatNameFromText("YUy2"), "YUYV_422_32f - 601 Primaries"},
    {"PIXELFORMAT_YUYV_422_32F_709", details::PixelFormatNameFromText("YUy3"), "YUYV_422_32f_709 - 709 Primaries"},
    {"PIXELFORMAT_V210_422_10U", details::PixelFormatNameFromText("v210"), "V210_422_10u - 601 Primaries"},
    {"PIXELFORMAT_V210_422_10U_709", details::PixelFormatNameFromText("v211"), "V210_422_10u_709 - 709 Primaries"},
};
// Stops the build when a row is added or lost without this number being changed too, so the
// published set can't change unnoticed.
static_assert(sizeof kPublishedFormats / sizeof kPublishedFormats[0] == 37, "37 published formats");

// The text of a name, lowest byte first: printable bytes (32 to 127) as they are, a blank
// for a control byte, '?' for a byte of 128 or more.
moxcore::UTF8String ConstantText(PixelFormatName inName) {
    moxcore::UTF8String text;
    for (int shift = 0; shift < 32; shift += 8) {
        // Casting to 32 unsigned bits first makes the shift well defined, and the narrowing then
        // keeps the low eight bits. The name 0x61726762 yields 0x62, 0x67, 0x72 and 0x61 in turn,
        // which spell "bgra". Shifts also make the result independent of the machine's byte order.
        auto const byte = static_cast<unsigned char>(static_cast<std::uint32_t>(inName) >> shift);
        // After the replacement each byte is below 128, so the text is valid UTF-8 with one byte
        // per character. A replaced byte can't be recovered, so such a text would not lead back to
        // its name. The codes in the table hold only letters and digits and pass through
        // unchanged.
        text.push_back(byte < 32     ? static_cast<unsigned char>(' ')
                       : byte >= 128 ? static_cast<unsigned char>('?')
                                     : byte);
    }
    return text;
}
} // namespace

// An object holds the invalid format until Initialize gives it another, so native code that makes
// one directly has to fill it before use.
PixelFormatObject::PixelFormatObject() : ScriptObject(GetClassname()), mPixelFormat(kPixelFormat_Invalid) {}
PixelFormatObject::~PixelFormatObject() = default;

char const* PixelFormatObject::GetClassname() { return "PixelFormat"; }
char const* PixelFormatObject::GetDescription() {
    return "There are fixed sets of supported PixelFormats, choose one. Use with VideoFrame objects.";
}

void PixelFormatObject::DefineObject() {
    using namespace moxscripting::definition;
    using namespace item;
    // The class has only this static-member namespace and no constructor item, so
    // createPixelFormat is the way for a script to make an object.
    SetNamespace<PixelFormatObject>("moxmediatypes", moxscripting::kScriptNamespaceFlag_StaticMembers);
    RegisterMethod("createPixelFormat", ParameterType<moxcore::UTF8String>("formatFourCC"),
                   PropertyType<IntrusivePtr<ScriptObject>>(GetClassname()), &PixelFormatObject::CreatePixelFormat,
                   kStatic, kThread, "Construct a supported PixelFormat", kNone);
    // One loop publishes the whole table, so a new format needs a new row and a new count in the
    // assertion, but no code here.
    for (PublishedFormat const& format : kPublishedFormats) {
        // The constant's value is the four-character text, not a format object:
        // PIXELFORMAT_BGRA_4444_8U reads as "bgra", ready to be passed to createPixelFormat.
        RegisterPropertyConst<PixelFormatObject>(format.constant, ConstantText(format.name), kStatic,
                                                 format.description, kNone);
    }
}

// Turns the text into a name, the name into a format and the format into an object in this
// object's context. The text is passed on with its length, so it needs no terminating zero, and
// the view only borrows the caller's bytes for the conversion.
PixelFormatObject::IntrusivePtr<ScriptObject> PixelFormatObject::CreatePixelFormat(
    moxcore::UTF8String const& inFourCC) {
    // The bytes are combined with shifts, the first one lowest.
    std::optional<PixelFormatName> const name =
        PixelFormatNameFromFourCC(std::string_view(reinterpret_cast<char const*>(inFourCC.data()), inFourCC.size()));
    // Text that gives no name ends here with a null pointer, before any object is made, so a
    // script gets null and not an object holding the invalid format.
    if (!name) return IntrusivePtr<ScriptObject>();
    PixelFormat const format(*name);
    // A null result can also come from the scripting layer giving no object, while an object of
    // another class raises the null-pointer exception. A null alone therefore doesn't prove that
    // the code was bad.
    return creation::NewObject<PixelFormatObject>(GetContextHdl(), format, creation::ForeignObject::kThrowNullPtr);
}

PixelFormat PixelFormatObject::GetPixelFormat() const { return mPixelFormat; }

void PixelFormatObject::Initialize(PixelFormat const& inPixelFormat) { mPixelFormat = inPixelFormat; }

// DefineObject registers no equals item for this class, so the comparison is reached through the
// ScriptObject override. Null and objects of other classes fail the cast and compare unequal.
bool PixelFormatObject::IsEqual(IntrusivePtr<ScriptObject> const& inOther) const {
    auto const* const other = dynamic_cast<PixelFormatObject const*>(inOther.get());
    return other != nullptr && other->mPixelFormat == mPixelFormat;
}

} // namespace moxmediatypes::scripting
