// The script class "TimeRange".
#include "AssertCapture.h"
#include "ScriptProbe.h"
#include "ScriptTestSupport.h"

#include "moxmediatypes/TickTime.h"
#include "moxmediatypes/TimeRange.h"
#include "moxmediatypes/scripting/TickTimeObject.h"
#include "moxmediatypes/scripting/TimeRangeObject.h"
#include "moxscripting/moxscripting.h"
#include "moxscripting/testing/ScriptTesting.h"

#include <gtest/gtest.h>

#include <cstdint>

using namespace moxscripting;
using namespace moxscripting::testing;
using moxmediatypes::TickTime;
using moxmediatypes::TimeRange;
using moxmediatypes::scripting::CreateTimeRangeObject;
using moxmediatypes::scripting::TimeRangeObject;

namespace {

// Ticks in one second, the unit from which the expected times below are built.
constexpr std::int64_t kSecond = 254016000000;
// Minus 400000 seconds in ticks. It lies below the lower limit of 100 hours (360000 seconds), so
// it cannot be mistaken for a bounded time; the getters are expected to give it for an unset end.
constexpr std::int64_t kInvalid = -101606400000000000;

// Reads the tick count through the script property of the returned object, so a check sees what a
// script would see and not the native value.
std::int64_t Ticks(Value const& inTime) { return AsInt64(Engine::Get(AsObject(inTime), "ticksNumber")); }

struct Ends {
    std::int64_t start;
    std::int64_t end;
    std::int64_t duration;
};
// Calls the three getters through the engine, so the expected duration is checked against what the
// object reports and not derived here from the two ends.
void ExpectEnds(IntrusivePtr<ScriptObject> const& inRange, Ends const& inEnds) {
    EXPECT_EQ(Ticks(Engine::Call(inRange, "getStartTime")), inEnds.start);
    EXPECT_EQ(Ticks(Engine::Call(inRange, "getEndTime")), inEnds.end);
    EXPECT_EQ(Ticks(Engine::Call(inRange, "getDuration")), inEnds.duration);
}

} // namespace

TEST(TimeRangeObject, DefinitionHasTheItemsOfTheClass) {
    using K = ScriptValueKind;
    EXPECT_STREQ(TimeRangeObject::GetClassname(), "TimeRange");
    EXPECT_STREQ(TimeRangeObject::GetDescription(), "TimeRange class");
    // clang-format off
    moxtest::ExpectDefinition(*Engine::Definition("TimeRange"), "TimeRange", "TimeRange class", {{"moxmediatypes", 0}},
                              {
                                  {"TimeRange", 0x80, "Constructs a TimeRange object"},
                                  {"getStartTime", 0x80004, "Returns the start time of the TimeRange object", K::kObject},
                                  {"getEndTime", 0x80004, "Returns the end time of the TimeRange object", K::kObject},
                                  {"getDuration", 0x80004, "Returns the duration of the TimeRange object", K::kObject},
                              });
    // clang-format on
}

TEST(TimeRangeObject, NewObjectHoldsTheUnsetRange) {
    auto const context = Engine::NewContext();
    // The capture starts before the object is constructed, so the count below covers both the
    // construction and the getter calls.
    moxtest::AssertCapture capture;
    auto const range = Engine::Construct(context, "TimeRange");
    ExpectEnds(range, {kInvalid, kInvalid, kInvalid});
    EXPECT_EQ(capture.Count(), 0u); // the checking constructor accepts the unset ends
    // An object made natively, without a context, starts with the same unset range as one
    // constructed by the engine.
    EXPECT_EQ(TimeRangeObject().GetTimeRange(), TimeRange());
}

TEST(TimeRangeObject, NativeRangesAreStoredUncheckedAndReadBack) {
    auto const context = Engine::NewContext();
    moxtest::AssertCapture capture;
    // Ends that fail the check (backwards, beyond 100 hours) are reported once, when the
    // range is made, and then stored by the object as they are.
    TimeRange const backwards(TickTime(3 * kSecond), TickTime(kSecond));
    // 400000 seconds are about 111 hours, past the limit of 100 hours, though the ends are in the
    // right order.
    TimeRange const beyond(TickTime(0), TickTime(kSecond * 400000));
    EXPECT_EQ(capture.Count(), 2u);
    // Drops the two expected reports, so that the zero count at the end proves that copying,
    // storing and reading these ranges does not check them again.
    capture.Clear();
    struct Case {
        TimeRange range;
        Ends ends;
    };
    // An unset end makes the duration kInvalid, while a backwards pair is simply subtracted: 1 s -
    // 3 s = -2 s.
    Case const cases[] = {
        {TimeRange(TickTime(kSecond), TickTime(3 * kSecond)), {kSecond, 3 * kSecond, 2 * kSecond}},
        {TimeRange(moxmediatypes::kTime_Invalid, TickTime(kSecond)), {kInvalid, kSecond, kInvalid}},
        {TimeRange(TickTime(kSecond)), {kSecond, kInvalid, kInvalid}},
        {backwards, {3 * kSecond, kSecond, -2 * kSecond}},
        {beyond, {0, kSecond * 400000, kSecond * 400000}},
    };
    for (auto const& c : cases) {
        auto const range = CreateTimeRangeObject(c.range, context->GetHandle());
        ASSERT_TRUE(range);
        EXPECT_EQ(range->GetContextHdl(), context->GetHandle());
        ExpectEnds(range, c.ends);
        EXPECT_EQ(mox_scripting_cast<TimeRange>(range, MismatchHandling::kThrow), c.range);
        auto const transformed =
            utility::TransformObjectIntoScriptingObject<TimeRange>()(c.range, context->GetHandle());
        // The cast to a reference throws if the transformed object is of another class, so a wrong
        // type fails the test instead of giving a null pointer.
        EXPECT_EQ(dynamic_cast<TimeRangeObject const&>(*transformed).GetTimeRange(), c.range);
    }
    TimeRangeObject object;
    object.Initialize(TimeRange(TickTime(5), TickTime(7)));
    object.Initialize(backwards); // replaced on every call
    EXPECT_EQ(object.GetTimeRange(), backwards);
    EXPECT_EQ(capture.Count(), 0u);
}

TEST(TimeRangeObject, EveryGetterCallGivesANewTickTimeInTheRangesContext) {
    auto const context = Engine::NewContext();
    auto const range = CreateTimeRangeObject(TimeRange(TickTime(kSecond), TickTime(3 * kSecond)), context->GetHandle());
    auto const first = AsObject(Engine::Call(range, "getStartTime"));
    auto const second = AsObject(Engine::Call(range, "getStartTime"));
    // Both pointers are used below, so the test has to stop here if a getter gave no object.
    ASSERT_TRUE(first && second);
    EXPECT_NE(first, second);
    // The two results are different objects with the same time, hence unequal as pointers but
    // equal through the script method.
    EXPECT_TRUE(AsBool(Engine::Call(first, "equals", Args(second))));
    EXPECT_EQ(first->GetContextHdl(), context->GetHandle());
    EXPECT_STREQ(first->GetClassName(), "TickTime");
    // The default equality of script objects: identity.
    auto const other = CreateTimeRangeObject(TimeRange(TickTime(kSecond), TickTime(3 * kSecond)), context->GetHandle());
    EXPECT_FALSE(range->IsEqual(other));
    EXPECT_TRUE(range->IsEqual(range));
}

TEST(TimeRangeObject, CastToCopiesAndKeepsTheHeldRange) {
    TimeRangeObject object;
    TimeRange const held(TickTime(kSecond), TickTime(2 * kSecond));
    object.Initialize(held);
    // The second pass would fail if the cast moved the range out, because a moved-from range is
    // unset.
    for (int read = 0; read < 2; ++read) {
        TimeRange out;
        EXPECT_TRUE(object.CastTo(out));
        EXPECT_EQ(out, held);
        EXPECT_EQ(object.GetTimeRange(), held);
    }
    // A time-range object holds no tick time.
    auto const context = Engine::NewContext();
    moxtest::AssertCapture capture;
    auto const range = CreateTimeRangeObject(held, context->GetHandle());
    // The argument is a script object, but of the wrong class, so the call must end in a parameter
    // error, and the failed cast is also reported.
    EXPECT_PARAMETER_ERROR(Engine::Call(
        moxmediatypes::scripting::CreateTickTimeObject(TickTime(0), context->GetHandle()), "add", Args(range)));
    EXPECT_TRUE(capture.Contains("castable || (inOnCastInterfaceMismatch == MismatchHandling::kSilent)"));
}

TEST(TimeRangeObject, CreationWithoutTheObjectsItNeeds) {
    auto const context = Engine::NewContext();
    TimeRange const held(TickTime(kSecond), TickTime(2 * kSecond));
    // Made before anything is handed over, so that the getters below are called on a working
    // object.
    auto const range = CreateTimeRangeObject(held, context->GetHandle());
    EXPECT_FALSE(CreateTimeRangeObject(held, 0)); // no such context
    moxtest::HandedObject handed;
    // The first pass hands over a null object and the second an object of another class; creation
    // must give an empty pointer in both.
    for (bool const giveForeign : {false, true}) {
        handed.Hand(giveForeign ? Engine::CreateNative(context, "Plain") : IntrusivePtr<ScriptObject>());
        EXPECT_FALSE(CreateTimeRangeObject(held, context->GetHandle()));
        // A getter has to create a tick time for its result, so it gives no object under the same
        // conditions, even though the range itself is intact.
        for (char const* const getter : {"getStartTime", "getEndTime", "getDuration"}) {
            EXPECT_FALSE(AsObject(Engine::Call(range, getter))) << getter;
        }
    }
}
