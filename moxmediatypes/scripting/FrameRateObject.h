#pragma once
// The script class "FrameRate": one FrameRate, shown to scripts as ticks per frame and as
// frames per second.
//
//   new moxmediatypes.FrameRate()                 no rate (kFrameRate_Zero)
//   moxmediatypes.FrameRate.createWithValue(fps)  the rate of that many frames per second
//   rate.ticksPerFrame                            read and write, any 64-bit count
//   rate.value                                    frames per second (0 for no rate)
//   rate.equals(other)                            same count
//
// Native code makes frame-rate objects with TransformObjectIntoScriptingObject<FrameRate>
// and reads them back with mox_scripting_cast<FrameRate>.

#include "moxcore/LanguageCheck.h"

#include "moxmediatypes/Export.h"
#include "moxmediatypes/FrameRate.h"
#include "moxmediatypes/scripting/ScriptTransform.h"

#include "moxscripting/ScriptCastInterface.h"
#include "moxscripting/ScriptObject.h"

#include <cstdint>

// The cast interface is instantiated, and exported, once: by the class's source.
extern template class MOXMEDIATYPES_API moxscripting::ScriptCastInterface<moxmediatypes::FrameRate>;

namespace moxmediatypes::scripting {

class MOXMEDIATYPES_API FrameRateObject : public moxscripting::ScriptObject,
                                          public moxscripting::ScriptCastInterface<FrameRate> {
public:
    FrameRateObject();
    ~FrameRateObject() override;

    static char const* GetClassname();
    static char const* GetDescription();
    static void DefineObject();

    std::int64_t GetTicksPerFrame() const;
    // Stores any count unchanged; always true.
    bool SetTicksPerFrame(std::int64_t inTicksPerFrame);
    // 0 for kFrameRate_Zero, else 254016000000 divided by the count (positive infinity for
    // 0 ticks, a negative rate for a negative count).
    double GetValue() const;
    // A new object in this object's context holding the rate of inFramesPerSecond frames
    // per second (no snapping to the NTSC rates); null when the scripting layer gives none.
    IntrusivePtr<moxscripting::ScriptObject> CreateWithValue(double inFramesPerSecond) const;

    FrameRate GetFrameRate() const;
    // Replaces the held rate (every call).
    void Initialize(FrameRate const& inFrameRate);

    bool CastTo(FrameRate& outFrameRate) const override;
    // True for a frame-rate object with the same count.
    bool IsEqual(IntrusivePtr<moxscripting::ScriptObject> const& inOther) const override;
    // FNV-1a over the count's eight bytes, least significant first.
    std::uint64_t Hash() const override;

private:
    FrameRate mFrameRate;
};

} // namespace moxmediatypes::scripting

// A new frame-rate object holding the rate, in the context of that handle.
MOX_DECLARE_SCRIPT_TRANSFORM(moxmediatypes::FrameRate)
