#pragma once
// The script class "TickTime": one TickTime, shown to scripts as seconds, as a 64-bit
// count and as the decimal text of the count (exact beyond 2^53, where a script number is
// not). No item changes an object's value: arithmetic and alignment give new objects.
//
//   new moxmediatypes.TickTime()                          0 ticks
//   TickTime.createWithSeconds(s) / createWithTicks("n") / createWithTicksNumber(n)
//   TickTime.createWithFrameAndFrameRate(frames, rate)
//   TickTime.timecodeToTime(text, rate, display), TickTime.timeToTimecode(t, rate, display)
//   TickTime.TIME_ZERO ... TIME_INVALID                   a new object on every read
//   t.seconds, t.ticks, t.ticksNumber, t.equals(u), t.toFrame(rate)
//   t.add(u), t.subtract(u), t.multiply(x), t.divide(x), t.alignToFrame(rate), ...
//
// Object arguments are read with mox_scripting_cast: null stands for 0 ticks, no rate
// (kFrameRate_Zero) or the default display; an object of a class that holds no such value
// is reported and raises ParameterErrorException.

#include "moxcore/LanguageCheck.h"

#include "moxmediatypes/Export.h"
#include "moxmediatypes/TickTime.h"
#include "moxmediatypes/scripting/ScriptTransform.h"

#include "moxcore/Strings.h"
#include "moxscripting/ScriptCastInterface.h"
#include "moxscripting/ScriptObject.h"

#include <cstdint>

// The cast interface is instantiated, and exported, once: by the class's source.
extern template class MOXMEDIATYPES_API moxscripting::ScriptCastInterface<moxmediatypes::TickTime>;

namespace moxmediatypes::scripting {

class MOXMEDIATYPES_API TickTimeObject : public moxscripting::ScriptObject,
                                         public moxscripting::ScriptCastInterface<TickTime> {
public:
    TickTimeObject();
    ~TickTimeObject() override;

    static char const* GetClassname();
    static char const* GetDescription();
    static void DefineObject();

    // Factories: each gives a new object in this object's context (null when the scripting
    // layer gives none).
    // inFrameCount frames at the rate (a null rate is no rate: reported, and the wrapped
    // product is kept).
    IntrusivePtr<moxscripting::ScriptObject> CreateWithFrameAndFrameRate(
        std::int64_t inFrameCount, IntrusivePtr<moxscripting::ScriptObject> const& inFrameRate) const;
    // seconds x 254016000000 truncated toward zero; NaN gives kTime_Invalid, values beyond
    // the 64-bit range saturate.
    IntrusivePtr<moxscripting::ScriptObject> CreateWithSeconds(double inSeconds) const;
    // The count read from the start of the text (blanks skipped, an optional sign, decimal
    // digits; the rest ignored); 0 when no count can be read or it leaves the 64-bit range.
    IntrusivePtr<moxscripting::ScriptObject> CreateWithTicks(moxcore::UTF16String const& inTicks) const;
    IntrusivePtr<moxscripting::ScriptObject> CreateWithTicksNumber(std::int64_t inTicks) const;

    double GetSeconds() const;
    // The count in decimal ("-91445760000000000").
    moxcore::UTF16String GetTicks() const;
    std::int64_t GetTicksNumber() const;

    // TimecodeToTime and TimeToTimecode with formatting flags 0. A new object that the
    // scripting layer gives of another class raises the core null-pointer exception.
    IntrusivePtr<moxscripting::ScriptObject> TimecodeToTime(
        moxcore::UTF16String const& inTimecode, IntrusivePtr<moxscripting::ScriptObject> const& inFrameRate,
        IntrusivePtr<moxscripting::ScriptObject> const& inTimeDisplay) const;
    moxcore::UTF16String TimeToTimecode(IntrusivePtr<moxscripting::ScriptObject> const& inTime,
                                        IntrusivePtr<moxscripting::ScriptObject> const& inFrameRate,
                                        IntrusivePtr<moxscripting::ScriptObject> const& inTimeDisplay) const;

    std::int64_t ToFrame(IntrusivePtr<moxscripting::ScriptObject> const& inFrameRate) const;
    // New objects holding the aligned time; the reports of TickTime's alignments apply.
    IntrusivePtr<moxscripting::ScriptObject> AlignToNearestFrame(
        IntrusivePtr<moxscripting::ScriptObject> const& inFrameRate) const;
    IntrusivePtr<moxscripting::ScriptObject> AlignToFrame(
        IntrusivePtr<moxscripting::ScriptObject> const& inFrameRate) const;
    // Sums and differences wrap in two's complement.
    IntrusivePtr<moxscripting::ScriptObject> Add(IntrusivePtr<moxscripting::ScriptObject> const& inTime) const;
    IntrusivePtr<moxscripting::ScriptObject> Subtract(IntrusivePtr<moxscripting::ScriptObject> const& inTime) const;
    // TickTime's double product and quotient: truncated toward zero, NaN gives
    // kTime_Invalid, beyond the range saturates; a divisor of 0 gives kTime_Invalid.
    IntrusivePtr<moxscripting::ScriptObject> Multiply(double inFactor) const;
    IntrusivePtr<moxscripting::ScriptObject> Divide(double inDivisor) const;

    TickTime GetTickTime() const;
    // Replaces the held time (every call).
    void Initialize(TickTime const& inTime);

    bool CastTo(TickTime& outTime) const override;
    // True for a tick-time object with the same count (TIME_INVALID equals itself).
    bool IsEqual(IntrusivePtr<moxscripting::ScriptObject> const& inOther) const override;
    // FNV-1a over the count's eight bytes (least significant first), then mixed:
    // h ^ (h << 13) ^ (h >> 7) ^ 0x9e3779b97f4a7c15. 0 ticks hash to 0xc8a74b787438d1a3.
    std::uint64_t Hash() const override;

private:
    // The TIME_ properties: a new object holding kTicks on every read.
    template <std::int64_t kTicks>
    IntrusivePtr<moxscripting::ScriptObject> GetConstantTime() const;

    TickTime mTickTime;
};

// A new tick-time object holding the time, in the context of that handle; null when the
// scripting layer gives no tick-time object.
MOXMEDIATYPES_API moxcore::utility::IntrusivePtr<moxscripting::ScriptObject> CreateTickTimeObject(
    TickTime const& inTime, int inContextHandle);

} // namespace moxmediatypes::scripting

// A new tick-time object holding the time, in the context of that handle.
MOX_DECLARE_SCRIPT_TRANSFORM(moxmediatypes::TickTime)
