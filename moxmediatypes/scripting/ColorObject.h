#pragma once
// The script class "ColorObject": one RGBA colour of four floats, read and written by
// scripts component by component, with no range enforced.
//
//   new moxmediatypes.ColorObject(red, green, blue, alpha)   defaults 0, 0, 0, 1
//   color.red, color.green, color.blue, color.alpha          read and write
//   color.equals(other)                                       within a float tolerance
//
// Native code makes colour objects with CreateColorObject or
// TransformObjectIntoScriptingObject<color::RGBA>.

#include "moxcore/LanguageCheck.h"

#include "moxmediatypes/Export.h"
#include "moxmediatypes/RGBA.h"
#include "moxmediatypes/scripting/ScriptTransform.h"

#include "moxscripting/ScriptObject.h"

namespace moxmediatypes::scripting {

class MOXMEDIATYPES_API ColorObject : public moxscripting::ScriptObject {
public:
    // Red 0, green 0, blue 0, alpha 1.
    ColorObject();
    ~ColorObject() override;

    static char const* GetClassname();
    static char const* GetDescription();
    static void DefineObject();

    // Stores the four components; always true.
    bool Construct(float inRed, float inGreen, float inBlue, float inAlpha);

    float GetRed() const;
    float GetGreen() const;
    float GetBlue() const;
    float GetAlpha() const;
    // Each stores the value unchanged and returns true.
    bool SetRed(float inRed);
    bool SetGreen(float inGreen);
    bool SetBlue(float inBlue);
    bool SetAlpha(float inAlpha);

    color::RGBA GetColorRGBA() const;
    // Replaces the held colour (every call).
    void Initialize(color::RGBA const& inColor);

    // True for a colour object whose components (alpha, red, green, blue) each pass the
    // test with e = 2^-23: |b - a| <= e, or |b - a| < max(|a|, |b|) x e, all in single
    // precision. A NaN component never passes, so such a colour equals nothing, itself
    // included.
    bool IsEqual(IntrusivePtr<moxscripting::ScriptObject> const& inOther) const override;

private:
    color::RGBA mColor;
};

// A new colour object holding the colour, in the context of that handle; null when the
// scripting layer gives no colour object.
MOXMEDIATYPES_API moxcore::utility::IntrusivePtr<moxscripting::ScriptObject> CreateColorObject(
    color::RGBA const& inColor, int inContextHandle);

} // namespace moxmediatypes::scripting

// A new colour object holding the colour, in the context of that handle.
MOX_DECLARE_SCRIPT_TRANSFORM(moxmediatypes::color::RGBA)
