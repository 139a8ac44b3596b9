#include "moxmediatypes/scripting/TickTimeObject.h"

#include "LoadOrder.h"
#include "detail/Fnv1aHash.h"
#include "detail/ScriptItemWords.h"
#include "detail/ScriptObjectCreation.h"

#include "moxmediatypes/FrameRate.h"
#include "moxmediatypes/TimeDisplay.h"
#include "moxmediatypes/Timecode.h"
#include "moxmediatypes/scripting/FrameRateObject.h"

#include "moxscripting/moxscripting.h"

#include <charconv>
#include <cstdint>
#include <locale>

namespace moxmediatypes::scripting {

using moxscripting::MismatchHandling;
using moxscripting::mox_scripting_cast;
using moxscripting::ParameterType;
using moxscripting::PropertyType;
using moxscripting::ScriptObject;

using ObjectPtr = TickTimeObject::IntrusivePtr<ScriptObject>;

ObjectPtr CreateTickTimeObject(TickTime const& inTime, int inContextHandle) {
    return creation::NewObject<TickTimeObject>(inContextHandle, inTime, creation::ForeignObject::kSkip);
}

namespace {
moxscripting::factory::ScriptObjectDefinitionRegistrar const sRegistrar MOX_LOAD_ORDER(MOX_LOAD_SCRIPT_TICK_TIME)(
    new moxscripting::factory::ScriptObjectDefinitionInitiator<TickTimeObject>());

FrameRate RateOf(ObjectPtr const& inObject) {
    return mox_scripting_cast<FrameRate>(inObject, MismatchHandling::kThrow);
}
TickTime TimeOf(ObjectPtr const& inObject) { return mox_scripting_cast<TickTime>(inObject, MismatchHandling::kThrow); }
TimeDisplay DisplayOf(ObjectPtr const& inObject) {
    return mox_scripting_cast<TimeDisplay>(inObject, MismatchHandling::kThrow);
}

// Derived from the ticks per second so that it follows any change of the tick unit.
constexpr std::int64_t kOneMinuteTicks = details::kTicksPerSecond * 60;
} // namespace

// The member mTickTime is not named here, so a new object starts with the default its declaration
// provides, until Initialize replaces it.
TickTimeObject::TickTimeObject() : ScriptObject(GetClassname()) {}
TickTimeObject::~TickTimeObject() = default;

char const* TickTimeObject::GetClassname() { return "TickTime"; }
char const* TickTimeObject::GetDescription() { return "TickTime class"; }

// The tick count is a template argument because a registered getter takes no parameters: each
// constant gets its own instantiation and thereby its own function to register. Every read creates
// a new object in the reader's context, so two reads of TIME_ZERO are equal through equals but are
// not the same object.
template <std::int64_t kTicks>
ObjectPtr TickTimeObject::GetConstantTime() const {
    return CreateTickTimeObject(TickTime(kTicks), GetContextHdl());
}

void TickTimeObject::DefineObject() {
    using namespace moxscripting::definition;
    using Object = IntrusivePtr<ScriptObject>;
    using namespace item;
    char const* const kFrameRate = FrameRateObject::GetClassname();

    SetNamespace<TickTimeObject>("moxmediatypes", moxscripting::kScriptNamespaceFlag_None);
    RegisterConstructor<TickTimeObject>("Constructs a TickTime object", kNone);
    RegisterMethod("createWithFrameAndFrameRate", ParameterType<std::int64_t>("frameCount"),
                   ParameterType<Object>(kFrameRate, "frameRate"), PropertyType<Object>(GetClassname()),
                   &TickTimeObject::CreateWithFrameAndFrameRate, kStatic, kThread,
                   "Constructs a TickTime object with a frame and a frame rate.", kNone);
    RegisterMethod("createWithSeconds", ParameterType<double>("seconds"), PropertyType<Object>(GetClassname()),
                   &TickTimeObject::CreateWithSeconds, kStatic, kThread, "Constructs a TickTime object with seconds.",
                   kNone);
    RegisterMethod("createWithTicks", ParameterType<moxcore::UTF16String>("ticks"),
                   PropertyType<Object>(GetClassname()), &TickTimeObject::CreateWithTicks, kStatic, kThread,
                   "Constructs a TickTime object with ticks as a string.", kNone);
    RegisterMethod("createWithTicksNumber", ParameterType<std::int64_t>("ticksNumber"), PropertyType<Object>(),
                   &TickTimeObject::CreateWithTicksNumber, kStatic, kThread,
                   "Constructs a TickTime object with ticks as a number.", kNone);
    RegisterPropertyReadonly("seconds", PropertyType<double>(), &TickTimeObject::GetSeconds, kInstance, kThread,
                             "Get the TickTime in seconds", kNone);
    RegisterMethod("equals", ParameterType<Object>("TickTime", "tickTime"), PropertyType<bool>(),
                   &TickTimeObject::IsEqual, kInstance, kThread,
                   "Returns true if the given TickTime is equal to the TickTime object", kNone);
    RegisterPropertyReadonly("ticks", PropertyType<moxcore::UTF16String>(), &TickTimeObject::GetTicks, kInstance,
                             kThread, "Get the TickTime in ticks as a string", kNone);
    RegisterPropertyReadonly("ticksNumber", PropertyType<std::int64_t>(), &TickTimeObject::GetTicksNumber, kInstance,
                             kThread, "Get the TickTime in ticks as a number", kNone);
    RegisterMethod("timecodeToTime", ParameterType<moxcore::UTF16String>("TimecodeString"),
                   ParameterType<Object>("FrameRate"), ParameterType<Object>("TimeDisplay"),
                   PropertyType<Object>(GetClassname()), &TickTimeObject::TimecodeToTime, kStatic, kThread,
                   "Convert a timecode string to a TickTime using the current display format", kNone);
    RegisterMethod("timeToTimecode", ParameterType<Object>("TickTime"), ParameterType<Object>("FrameRate"),
                   ParameterType<Object>("TimeDisplay"), PropertyType<moxcore::UTF16String>(),
                   &TickTimeObject::TimeToTimecode, kStatic, kThread,
                   "Convert a TickTime to a string using the current display format", kNone);
    RegisterMethod("toFrame", ParameterType<Object>(kFrameRate, "frameRate"), PropertyType<std::int64_t>(),
                   &TickTimeObject::ToFrame, kInstance, kThread,
                   "Convert the TickTime to a frame number with respect to the provided frame rate.", kNone);
    RegisterMethod("alignToNearestFrame", ParameterType<Object>("FrameRate"), PropertyType<Object>(GetClassname()),
                   &TickTimeObject::AlignToNearestFrame, kInstance, kThread,
                   "AlignToNearestFrame will return a TickTime that is aligned to the nearest frame boundary greater "
                   "than or less than the given time, for a given frame rate by rounding any fractional portion.",
                   kNone);
    RegisterMethod("alignToFrame", ParameterType<Object>("FrameRate"), PropertyType<Object>(GetClassname()),
                   &TickTimeObject::AlignToFrame, kInstance, kThread,
                   "alignToFrame will return a TickTime that is aligned to the nearest frame boundary less than the "
                   "given time, for a given frame rate by rounding any fractional portion.",
                   kNone);
    RegisterMethod("add", ParameterType<Object>("TickTime", "tickTime"), PropertyType<Object>(GetClassname()),
                   &TickTimeObject::Add, kInstance, kThread,
                   "Add another TickTime to this one and return it. This TickTime is not modified.", kNone);
    RegisterMethod("subtract", ParameterType<Object>("TickTime", "tickTime"), PropertyType<Object>(GetClassname()),
                   &TickTimeObject::Subtract, kInstance, kThread,
                   "Subtract another TickTime from this one and return it. This TickTime is not modified.", kNone);
    RegisterMethod("multiply", ParameterType<double>("factor"), PropertyType<Object>(GetClassname()),
                   &TickTimeObject::Multiply, kInstance, kThread,
                   "Multiply this TickTime with a factor and return it. This TickTime is not modified.", kNone);
    RegisterMethod("divide", ParameterType<double>("divisor"), PropertyType<Object>(GetClassname()),
                   &TickTimeObject::Divide, kInstance, kThread,
                   "Divide this TickTime by a divisor and return it. In case of a division by zero, TIME_INVALID is "
                   "returned. This TickTime is not modified.",
                   kNone);
    RegisterPropertyReadonly("TIME_ZERO", PropertyType<Object>(), &TickTimeObject::GetConstantTime<0>, kStatic, kThread,
                             "Zero Tick Time Constant", kNone);
    RegisterPropertyReadonly("TIME_ONE_SECOND", PropertyType<Object>(),
                             &TickTimeObject::GetConstantTime<kTime_OneSecond.GetTicks()>, kStatic, kThread,
                             "One Second Tick Time Constant", kNone);
    RegisterPropertyReadonly("TIME_ONE_MINUTE", PropertyType<Object>(),
                             &TickTimeObject::GetConstantTime<kOneMinuteTicks>, kStatic, kThread,
                             "One Minute Tick Time Constant", kNone);
    RegisterPropertyReadonly("TIME_ONE_HOUR", PropertyType<Object>(),
                             &TickTimeObject::GetConstantTime<kTime_OneHour.GetTicks()>, kStatic, kThread,
                             "One Hour Tick Time Constant", kNone);
    RegisterPropertyReadonly("TIME_MAX", PropertyType<Object>(),
                             &TickTimeObject::GetConstantTime<details::kTimeValidRangeTicks>, kStatic, kThread,
                             "Max Tick Time Constant", kNone);
    RegisterPropertyReadonly("TIME_MIN", PropertyType<Object>(),
                             &TickTimeObject::GetConstantTime<-details::kTimeValidRangeTicks>, kStatic, kThread,
                             "Min Tick Time Constant", kNone);
    RegisterPropertyReadonly("TIME_INVALID", PropertyType<Object>(),
                             &TickTimeObject::GetConstantTime<kTime_Invalid.GetTicks()>, kStatic, kThread,
                             "Invalid Tick Time Constant", kNone);
}

ObjectPtr TickTimeObject::CreateWithFrameAndFrameRate(std::int64_t inFrameCount, ObjectPtr const& inFrameRate) const {
    return CreateTickTimeObject(TickTime(inFrameCount, RateOf(inFrameRate)), GetContextHdl());
}

ObjectPtr TickTimeObject::CreateWithSeconds(double inSeconds) const {
    // The multiplication takes place in double, so the precision of large times is limited before
    // TicksFromDouble turns the product into whole ticks. For 1.5 seconds the product is one and a
    // half times the ticks of a second.
    return CreateTickTimeObject(TickTime(details::TicksFromDouble(inSeconds * details::kTicksPerSecondDouble)),
                                GetContextHdl());
}

ObjectPtr TickTimeObject::CreateWithTicks(moxcore::UTF16String const& inTicks) const {
    // A formatted extraction in the C locale: no grouping, whatever the process locale.
    moxcore::iUTF16StringStream stream(inTicks);
    // Must come before the extraction, which uses the stream's locale at that moment. In the
    // classic locale "1,000" is read as 1, because the comma ends the number.
    stream.imbue(std::locale::classic());
    std::int64_t ticks = 0;
    // Reading stops at the first character that cannot continue the number and the rest is
    // ignored, so "12abc" gives 12 ticks.
    stream >> ticks;
    // Empty text and text without a leading number fail and become 0. A number beyond 64 bits also
    // fails, but the extraction has then stored the nearest limit, and this line replaces it with
    // 0.
    if (stream.fail()) ticks = 0;
    return CreateTickTimeObject(TickTime(ticks), GetContextHdl());
}

ObjectPtr TickTimeObject::CreateWithTicksNumber(std::int64_t inTicks) const {
    return CreateTickTimeObject(TickTime(inTicks), GetContextHdl());
}

double TickTimeObject::GetSeconds() const { return mTickTime.GetSeconds(); }

moxcore::UTF16String TickTimeObject::GetTicks() const {
    // The longest result is the smallest 64-bit value, 19 digits and a sign, so 20 characters fit
    // with room to spare and the conversion cannot run out of space.
    char digits[32];
    std::to_chars_result const written = std::to_chars(digits, digits + sizeof digits, mTickTime.GetTicks());
    // No terminator is written by to_chars, so the end must come from written.ptr. The iterator
    // pair widens each character to one UTF-16 unit, which is correct because the output is plain
    // ASCII.
    return moxcore::UTF16String(digits, written.ptr);
}

std::int64_t TickTimeObject::GetTicksNumber() const { return mTickTime.GetTicks(); }

ObjectPtr TickTimeObject::TimecodeToTime(moxcore::UTF16String const& inTimecode, ObjectPtr const& inFrameRate,
                                         ObjectPtr const& inTimeDisplay) const {
    FrameRate const rate = RateOf(inFrameRate);
    TimeDisplay const display = DisplayOf(inTimeDisplay);
    TickTime const time = moxmediatypes::TimecodeToTime(inTimecode, rate, display, TimecodeStyleFlags(0));
    // Unlike the other creations, an object of another class is not skipped.
    return creation::NewObject<TickTimeObject>(GetContextHdl(), time, creation::ForeignObject::kThrowNullPtr);
}

moxcore::UTF16String TickTimeObject::TimeToTimecode(ObjectPtr const& inTime, ObjectPtr const& inFrameRate,
                                                    ObjectPtr const& inTimeDisplay) const {
    // The time comes from the argument, not from mTickTime, in keeping with the static
    // registration. If several arguments are wrong, the time is the first to throw, then the rate,
    // then the display.
    TickTime const time = TimeOf(inTime);
    FrameRate const rate = RateOf(inFrameRate);
    TimeDisplay const display = DisplayOf(inTimeDisplay);
    return moxmediatypes::TimeToTimecode(time, rate, display, TimecodeStyleFlags(0));
}

std::int64_t TickTimeObject::ToFrame(ObjectPtr const& inFrameRate) const {
    return mTickTime.ToFrame64(RateOf(inFrameRate));
}

ObjectPtr TickTimeObject::AlignToNearestFrame(ObjectPtr const& inFrameRate) const {
    // The native alignment changes its object in place, so it works on a copy; this object keeps
    // its time and the script gets the aligned one as a new object.
    TickTime aligned = mTickTime;
    aligned.AlignToNearestFrame(RateOf(inFrameRate));
    return CreateTickTimeObject(aligned, GetContextHdl());
}

ObjectPtr TickTimeObject::AlignToFrame(ObjectPtr const& inFrameRate) const {
    TickTime aligned = mTickTime;
    // Differs from AlignToNearestFrame in the native call alone; the copy is needed for the same
    // reason.
    aligned.AlignToFrame(RateOf(inFrameRate));
    return CreateTickTimeObject(aligned, GetContextHdl());
}

ObjectPtr TickTimeObject::Add(ObjectPtr const& inTime) const {
    // Nothing is clamped or checked here: results near the ends of the range are whatever the
    // native operator yields. The same holds for Subtract and Multiply.
    return CreateTickTimeObject(mTickTime + TimeOf(inTime), GetContextHdl());
}

ObjectPtr TickTimeObject::Subtract(ObjectPtr const& inTime) const {
    return CreateTickTimeObject(mTickTime - TimeOf(inTime), GetContextHdl());
}

ObjectPtr TickTimeObject::Multiply(double inFactor) const {
    return CreateTickTimeObject(mTickTime * inFactor, GetContextHdl());
}

ObjectPtr TickTimeObject::Divide(double inDivisor) const {
    // A divisor of zero is passed on as it is, so the TIME_INVALID result promised in the item's
    // description rests on the native division operator.
    return CreateTickTimeObject(mTickTime / inDivisor, GetContextHdl());
}

TickTime TickTimeObject::GetTickTime() const { return mTickTime; }

void TickTimeObject::Initialize(TickTime const& inTime) { mTickTime = inTime; }

// Hands out a copy of the time. It cannot fail, since every object of this class holds a time,
// hence the constant true.
bool TickTimeObject::CastTo(TickTime& outTime) const {
    outTime = mTickTime;
    return true;
}

bool TickTimeObject::IsEqual(ObjectPtr const& inOther) const {
    // A null argument and an object of another class both give a null pointer here and so compare
    // as unequal, without an exception.
    auto const* const other = dynamic_cast<TickTimeObject const*>(inOther.get());
    return other != nullptr && other->mTickTime == mTickTime;
}

// Depends on the tick count alone, so two objects with the same ticks get the same hash. If
// equality ever takes in more than the ticks, this function has to be considered with it.
std::uint64_t TickTimeObject::Hash() const {
    std::uint64_t const hash = details::Fnv1a64LittleEndian(static_cast<std::uint64_t>(mTickTime.GetTicks()), 8);
    // Both shifts start from the unmodified hash, and the values are unsigned, so bits pushed out
    // on the left are simply dropped. The exclusive-or terms can stand in any order without
    // changing the result.
    return hash ^ (hash << 13) ^ (hash >> 7) ^ 0x9e3779b97f4a7c15ull;
}

} // namespace moxmediatypes::scripting

// An explicit instantiation has to stand in a namespace that encloses the template's own, which is
// why it follows the closing brace above. It generates the members of the cast interface for
// TickTime in this translation unit.
template class moxscripting::ScriptCastInterface<moxmediatypes::TickTime>;

MOX_DEFINE_SCRIPT_TRANSFORM(moxmediatypes::TickTime, moxmediatypes::scripting::CreateTickTimeObject)
