#pragma once
// The script class "PixelFormat": one PixelFormat (a FourCC name and its property word).
//
//   moxmediatypes.PixelFormat.createPixelFormat("VUYA")   the format of a four-byte FourCC
//                                                         text (null for any other length)
//   moxmediatypes.PixelFormat.PIXELFORMAT_VUYA_4444_8U    "vuya", and 36 more FourCCs of
//                                                         built-in formats
//   a.equals(b)... through IsEqual: same name and same property word
//
// Any four bytes make a format: a name that the built-in table and the custom registry do
// not know gets the word of no known layout (0x78000). The class has no constructor item.

#include "moxcore/LanguageCheck.h"

#include "moxmediatypes/Export.h"
#include "moxmediatypes/PixelFormat.h"

#include "moxcore/Strings.h"
#include "moxscripting/ScriptObject.h"

namespace moxmediatypes::scripting {

class MOXMEDIATYPES_API PixelFormatObject : public moxscripting::ScriptObject {
public:
    // kPixelFormat_Invalid.
    PixelFormatObject();
    ~PixelFormatObject() override;

    static char const* GetClassname();
    static char const* GetDescription();
    static void DefineObject();

    PixelFormat GetPixelFormat() const;
    // Replaces the held format (every call).
    void Initialize(PixelFormat const& inPixelFormat);

    // True for a pixel-format object with the same name and property word.
    bool IsEqual(IntrusivePtr<moxscripting::ScriptObject> const& inOther) const override;

private:
    // A new object in this object's context holding the format whose name is the four
    // bytes of the text (first byte lowest), with LookupPropertiesForName's word; null for
    // a text of another length, and when the scripting layer gives no object (the core
    // null-pointer exception when it gives another class).
    IntrusivePtr<moxscripting::ScriptObject> CreatePixelFormat(moxcore::UTF8String const& inFourCC);

    PixelFormat mPixelFormat;
};

} // namespace moxmediatypes::scripting
