#pragma once
// The script class "RatioTime": one ratio time (seconds as a fraction of 64-bit integers),
// shown to scripts as its value (numerator) and scale (denominator), always in lowest
// terms with a positive scale.
//
//   moxmediatypes.RatioTime.createRatioTime(value, scale)   value/scale reduced; a scale
//                                                           of 0 raises a RangeError
//   ratio.value = v       v over the current scale, reduced again (the scale can change)
//   ratio.scale = s       the current value over s, reduced; 0 is refused
//
// A fraction that cannot be reduced within 64 bits (the smallest 64-bit value over -1 or
// over an odd negative scale, -1 or the smallest value over the smallest value) is refused
// before the fraction type sees it: createRatioTime raises boost::bad_rational, the scale
// setter returns false and keeps the ratio.

#include "moxcore/LanguageCheck.h"

#include "moxmediatypes/Export.h"
#include "moxmediatypes/RatioTime.h"

#include "moxscripting/ScriptObject.h"

#include <cstdint>

namespace moxmediatypes::scripting {

class MOXMEDIATYPES_API RatioTimeObject : public moxscripting::ScriptObject {
public:
    // 0/1.
    RatioTimeObject();
    ~RatioTimeObject() override;

    static char const* GetClassname();
    static char const* GetDescription();
    static void DefineObject();

    std::int64_t GetValue() const;
    // Always true.
    bool SetValue(std::int64_t inValue);
    std::int64_t GetScale() const;
    // False (the ratio unchanged) for 0 and for a fraction that cannot be reduced within 64
    // bits; raises boost::bad_rational when the reduced scale would be -2^63.
    bool SetScale(std::int64_t inScale);

    // Replaces the held ratio (every call).
    void Initialize(RatioTime const& inRatioTime);

private:
    // A new object in this object's context holding inValue/inScale reduced (null when the
    // scripting layer gives none). Raises boost::bad_rational for a scale of 0 and for a
    // fraction that cannot be held.
    IntrusivePtr<moxscripting::ScriptObject> CreateRatioTime(std::int64_t inValue, std::int64_t inScale);

    RatioTime mRatioTime;
};

} // namespace moxmediatypes::scripting
