#pragma once
// The script class "PixelAspectRatio": one PixelAspectRatio, its numerator and denominator
// read and written by scripts as unsigned 32-bit numbers, stored as given (never reduced).
//
//   moxmediatypes.PixelAspectRatio.createPixelAspectRatio(numerator, denominator)
//   par.numerator, par.denominator
//
// A zero denominator is never stored: createPixelAspectRatio gives 1:1 for n:0 (0:0 stays
// 0:0), and setting the denominator to 0 is reported and changes nothing, although the
// setter still answers true. The class has no constructor item and no constants.

#include "moxcore/LanguageCheck.h"

#include "moxmediatypes/Export.h"
#include "moxmediatypes/PixelAspectRatio.h"

#include "moxscripting/ScriptObject.h"

namespace moxmediatypes::scripting {

class MOXMEDIATYPES_API PixelAspectRatioObject : public moxscripting::ScriptObject {
public:
    // 1:1.
    PixelAspectRatioObject();
    ~PixelAspectRatioObject() override;

    static char const* GetClassname();
    static char const* GetDescription();
    static void DefineObject();

    // Replaces the held ratio (every call).
    void Initialize(PixelAspectRatio const& inPixelAspectRatio);

    unsigned int GetNumerator() const;
    unsigned int GetDenominator() const;
    // PixelAspectRatio::SetValue with the other term kept; always true.
    bool SetNumerator(unsigned int inNumerator);
    bool SetDenominator(unsigned int inDenominator);

private:
    // A new object in this object's context holding the ratio (null when the scripting
    // layer gives none; the core null-pointer exception when it gives another class).
    IntrusivePtr<moxscripting::ScriptObject> CreatePixelAspectRatio(unsigned int inNumerator,
                                                                    unsigned int inDenominator);

    PixelAspectRatio mPixelAspectRatio;
};

} // namespace moxmediatypes::scripting
