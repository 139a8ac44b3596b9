// The script class "FrameRate".
#include "AssertCapture.h"
#include "ScriptProbe.h"
#include "ScriptTestSupport.h"

#include "moxmediatypes/FrameRate.h"
#include "moxmediatypes/scripting/FrameRateObject.h"
#include "moxscripting/moxscripting.h"
#include "moxscripting/testing/ScriptTesting.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

using namespace moxscripting;
using namespace moxscripting::testing;
using moxmediatypes::FrameRate;
using moxmediatypes::scripting::FrameRateObject;

namespace {

// The two ends of the range have meanings of their own in these tests: the largest count is what a
// new object or a rate of zero holds, and the smallest stands for a quotient that cannot be
// converted.
constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();

// Goes through the static script method and not the C++ class, so the argument conversion of the
// script layer is part of what is tested.
IntrusivePtr<ScriptObject> RateOf(IntrusivePtr<ScriptContext> const& inContext, double inFramesPerSecond) {
    return AsObject(Engine::CallStatic(inContext, "FrameRate", "createWithValue", Args(inFramesPerSecond)));
}
// Reads the exact 64-bit count, which shows differences of a single tick that the floating-point
// "value" could blur.
std::int64_t Ticks(IntrusivePtr<ScriptObject> const& inRate) { return AsInt64(Engine::Get(inRate, "ticksPerFrame")); }

// FNV-1a over the count's eight bytes, apart from the library's.
std::uint64_t Fnv1a(std::int64_t inCount) { return moxtest::Fnv1a(static_cast<std::uint64_t>(inCount), 8); }

} // namespace

// Scripts depend on these names, types and parameter lists, so a changed entry here is a change to
// the script interface.
TEST(FrameRateObject, DefinitionHasTheItemsOfTheClass) {
    using K = ScriptValueKind;
    EXPECT_STREQ(FrameRateObject::GetClassname(), "FrameRate");
    EXPECT_STREQ(FrameRateObject::GetDescription(), "FrameRate class");
    // clang-format off
    moxtest::ExpectDefinition(
        *Engine::Definition("FrameRate"), "FrameRate", "FrameRate class", {{"moxmediatypes", 0}},
        {
            {"FrameRate", 0x80, "Constructs a FrameRateObject object"},
            {"ticksPerFrame", 0x80002, "Read/Write property to get/set ticks per frame.", K::kInt64, "", {{K::kInt64, ""}}},
            {"value", 0x80001, "Get the number of frames per second.", K::kDouble},
            {"createWithValue", 0x80044, "Create frame rate object with a value", K::kObject, "FrameRate",
             {{K::kDouble, "value"}}},
            {"equals", 0x80004, "Returns true if the given FrameRate is equal to this FrameRate object", K::kBool, "",
             {{K::kObject, "frameRate", "FrameRate"}}},
        });
    // clang-format on
}

TEST(FrameRateObject, NewObjectHoldsNoRate) {
    auto const rate = Engine::Construct(Engine::NewContext(), "FrameRate");
    // The largest count marks the absence of a rate, and "value" gives exactly 0 for it instead of
    // a tiny quotient.
    EXPECT_EQ(Ticks(rate), kMax);
    EXPECT_EQ(AsDouble(Engine::Get(rate, "value")), 0.0);
}

// The count is 254016000000 divided by the frames per second, cut toward zero: 24 gives
// 10584000000. The sign is kept, so -25 gives -10160640000. Zero of either sign gives the largest
// count instead of a division by zero, and an infinite rate gives 0.
TEST(FrameRateObject, CreateWithValueDividesWithoutSnapping) {
    auto const context = Engine::NewContext();
    struct Case {
        double framesPerSecond;
        std::int64_t ticks;
    };
    Case const cases[] = {
        {24.0, 10584000000},
        {25.0, 10160640000},
        {30.0, 8467200000},
        {60.0, 4233600000},
        {1000.0, 254016000},
        {0.5, 508032000000},
        {-25.0, -10160640000},
        {0.0, kMax},
        {-0.0, kMax},
        {29.97, static_cast<std::int64_t>(254016000000.0 / 29.97)},
        {23.976, static_cast<std::int64_t>(254016000000.0 / 23.976)},
        {std::numeric_limits<double>::infinity(), 0},
        {-std::numeric_limits<double>::infinity(), 0},
        {254016000000.0 * 2, 0}, // a quotient below one tick truncates to 0
    };
    for (auto const& c : cases) {
        EXPECT_EQ(Ticks(RateOf(context, c.framesPerSecond)), c.ticks) << c.framesPerSecond;
    }
    // 8475667200 is the count of 30000/1001 and 10594584000 that of 24000/1001. The decimals 29.97
    // and 23.976 are near those rates but must not be rounded to them.
    EXPECT_NE(Ticks(RateOf(context, 29.97)), 8475667200);
    EXPECT_NE(Ticks(RateOf(context, 23.976)), 10594584000);
    // Cutting the quotient loses part of a tick, so 29.97 comes back close but not equal. The
    // whole quotients for 24 and -25 come back exactly.
    EXPECT_NEAR(AsDouble(Engine::Get(RateOf(context, 29.97), "value")), 29.97, 1e-6);
    EXPECT_NE(AsDouble(Engine::Get(RateOf(context, 29.97), "value")), 29.97);
    EXPECT_EQ(AsDouble(Engine::Get(RateOf(context, 24.0), "value")), 24.0);
    EXPECT_EQ(AsDouble(Engine::Get(RateOf(context, -25.0), "value")), -25.0);
}

// The quotient is range-tested before it is converted: NaN and quotients beyond the 64-bit
// range give the smallest count, never an out-of-range conversion.
TEST(FrameRateObject, CreateWithValueGivesTheSmallestCountForQuotientsBeyondTheRange) {
    auto const context = Engine::NewContext();
    // For 1e-9 the quotient is about 2.5e20, far above the 64-bit limit of about 9.2e18. The sign
    // plays no part in the result: 1e-9 and -1e-9 both give the smallest count.
    for (double const framesPerSecond :
         {1e-9, -1e-9, 1e-300, std::numeric_limits<double>::denorm_min(), std::numeric_limits<double>::quiet_NaN()}) {
        EXPECT_EQ(Ticks(RateOf(context, framesPerSecond)), kMin) << framesPerSecond;
    }
    // The largest quotient that fits is kept: 254016000000 / 2.7551e-8 is just below 2^63.
    EXPECT_GT(Ticks(RateOf(context, 2.7541e-8)), 0);
}

TEST(FrameRateObject, CreateWithValueMakesANewObjectInTheContextItRunsIn) {
    auto const context = Engine::NewContext();
    // The factory is the object that static calls run on, so the test can check that it is neither
    // returned nor changed.
    auto const factory = Engine::Factory(context, "FrameRate");
    auto const rate = RateOf(context, 25.0);
    ASSERT_TRUE(rate);
    EXPECT_NE(rate, factory);
    EXPECT_EQ(rate->GetContextHdl(), context->GetHandle());
    EXPECT_EQ(Ticks(factory), kMax); // the object it ran on is unchanged
    // An instance can run it too, in its own context.
    auto const other = Engine::NewContext();
    auto const instance = Engine::Construct(other, "FrameRate");
    // The result belongs to the context of the instance it was called on, not to the context used
    // earlier in the test.
    EXPECT_EQ(AsObject(Engine::Call(instance, "createWithValue", Args(24.0)))->GetContextHdl(), other->GetHandle());
}

TEST(FrameRateObject, TicksPerFrameStoresAnyCount) {
    auto const rate = Engine::Construct(Engine::NewContext(), "FrameRate");
    // The setter takes any 64-bit count as it is, including zero, negative counts and the two that
    // carry a special meaning elsewhere.
    for (std::int64_t const ticks : {std::int64_t{0}, std::int64_t{-1}, kMin, kMax, std::int64_t{8475667200}}) {
        EXPECT_TRUE(AsBool(Engine::Set(rate, "ticksPerFrame", ticks)));
        EXPECT_EQ(Ticks(rate), ticks);
    }
    EXPECT_TRUE(AsBool(Engine::Set(rate, "ticksPerFrame", 0)));
    // A count of zero is stored without complaint, and reading the rate then divides by it, which
    // gives infinity.
    EXPECT_EQ(AsDouble(Engine::Get(rate, "value")), std::numeric_limits<double>::infinity());
    Engine::Set(rate, "ticksPerFrame", std::int64_t{8475667200});
    // Exact equality holds because 254016000000 / 8475667200 is the same fraction as 30000/1001,
    // and both divisions round to the same double.
    EXPECT_EQ(AsDouble(Engine::Get(rate, "value")), 30000.0 / 1001.0);
    Engine::Set(rate, "ticksPerFrame", std::int64_t{-10584000000});
    EXPECT_EQ(AsDouble(Engine::Get(rate, "value")), -24.0);
    // Refused are a fraction, NaN, a number above the 64-bit range, a string and an empty value.
    // Nothing is rounded, clamped or parsed from text.
    for (std::any const& refused : {std::any(0.5), std::any(std::numeric_limits<double>::quiet_NaN()), std::any(1e19),
                                    std::any(moxcore::AsciiToUTF16("25")), std::any()}) {
        EXPECT_PARAMETER_ERROR(Engine::Set(rate, "ticksPerFrame", refused));
    }
    // The rate set before the loop is still there, so a refused value leaves the object as it was.
    EXPECT_EQ(AsDouble(Engine::Get(rate, "value")), -24.0);
}

TEST(FrameRateObject, EqualsComparesCountsAndHashFollowsThem) {
    auto const context = Engine::NewContext();
    auto const a = RateOf(context, 25.0);
    auto const b = RateOf(context, 25.0);
    EXPECT_TRUE(AsBool(Engine::Call(a, "equals", Args(b))));
    EXPECT_TRUE(a->IsEqual(b));
    EXPECT_EQ(a->Hash(), b->Hash());
    // Changes b alone, which shows that two objects made from the same value do not share their
    // count.
    Engine::Set(b, "ticksPerFrame", 1);
    EXPECT_FALSE(AsBool(Engine::Call(a, "equals", Args(b))));
    // A null argument and a missing one both mean "not equal" and raise no error, whereas the
    // number at the end of the test is a parameter error because it is no object.
    EXPECT_FALSE(AsBool(Engine::Call(a, "equals", Args(nullptr))));
    EXPECT_FALSE(AsBool(Engine::Call(a, "equals")));
    // An object of another class is never equal.
    EXPECT_FALSE(AsBool(Engine::Call(a, "equals", Args(Engine::CreateNative(context, "Plain")))));
    EXPECT_PARAMETER_ERROR(Engine::Call(a, "equals", Args(25.0)));
}

TEST(FrameRateObject, HashIsFnv1aOfTheCountsBytes) {
    auto const context = Engine::NewContext();
    auto const rate = Engine::Construct(context, "FrameRate");
    struct Case {
        std::int64_t ticks;
        std::uint64_t hash;
    };
    // Computed apart from the library.
    Case const cases[] = {{0, 0xa8c7f832281a39c5ull},           {1, 0x89cd31291d2aefa4ull},
                          {10584000000, 0x0c5207bf6a86ca20ull}, {10160640000, 0xe326c4a4998ea213ull},
                          {kMax, 0x8cf59a8bfca461bdull},        {-1, 0x8cf51a8bfca3883dull}};
    // One object serves for all cases, so the hash has to follow the current count and not one
    // remembered from an earlier pass.
    for (auto const& c : cases) {
        Engine::Set(rate, "ticksPerFrame", c.ticks);
        EXPECT_EQ(rate->Hash(), c.hash) << c.ticks;
        // Checked against the fixed numbers and against a second calculation, so a mistake in one
        // of them shows up as a disagreement.
        EXPECT_EQ(rate->Hash(), Fnv1a(c.ticks)) << c.ticks;
    }
}

TEST(FrameRateObject, CastGivesTheHeldCount) {
    auto const context = Engine::NewContext();
    for (std::int64_t const ticks : {kMax, std::int64_t{10584000000}, std::int64_t{0}, kMin}) {
        // Wraps a C++ rate in a script object made in the context named by the handle; the cast
        // below takes the rate out again. The largest and smallest counts must survive the round
        // trip like ordinary ones.
        auto const rate = utility::TransformObjectIntoScriptingObject<FrameRate>()(FrameRate::FromTicksPerFrame(ticks),
                                                                                   context->GetHandle());
        ASSERT_TRUE(rate);
        EXPECT_EQ(mox_scripting_cast<FrameRate>(rate, MismatchHandling::kThrow).GetTicksPerFrame(), ticks);
        EXPECT_EQ(Ticks(rate), ticks);
        auto const* const native = dynamic_cast<FrameRateObject const*>(rate.get());
        // An ASSERT, because the next line dereferences the pointer, which is null if the object
        // is of another class.
        ASSERT_NE(native, nullptr);
        EXPECT_EQ(native->GetFrameRate().GetTicksPerFrame(), ticks);
    }
}

TEST(FrameRateObject, InitializeReplacesTheRateOnEveryCall) {
    // Built directly, without an engine or context, since setting and reading the count needs
    // neither.
    FrameRateObject object;
    object.Initialize(FrameRate::FromTicksPerFrame(5));
    object.Initialize(FrameRate::FromTicksPerFrame(7));
    // The second call wins: Initialize is not limited to the first use, and 5 is replaced by 7.
    EXPECT_EQ(object.GetTicksPerFrame(), 7);
}

TEST(FrameRateObject, CreationGivesNullWhenTheScriptingLayerGivesNoFrameRateObject) {
    auto const context = Engine::NewContext();
    auto const factory = Engine::Factory(context, "FrameRate");
    utility::TransformObjectIntoScriptingObject<FrameRate> const transform;
    EXPECT_FALSE(transform(moxmediatypes::kFrameRate_Zero, 0)); // no such context
    // Made before handed exists, because the creations below then give null or whatever object was
    // handed over.
    IntrusivePtr<ScriptObject> foreign = Engine::Construct(context, "FrameRate");
    moxtest::HandedObject handed;
    // Nothing has been handed over yet, so creation yields no object, and both the script method
    // and the transform pass that on as null.
    EXPECT_FALSE(AsObject(Engine::Call(factory, "createWithValue", Args(25.0))));
    EXPECT_FALSE(transform(FrameRate::FromTicksPerFrame(1), context->GetHandle()));
    // An object of another class: the initializer skips it and the result is null.
    IntrusivePtr<ScriptObject> const other = Engine::CreateNative(context, "Plain");
    handed.Hand(other);
    EXPECT_FALSE(transform(FrameRate::FromTicksPerFrame(1), context->GetHandle()));
    EXPECT_FALSE(AsObject(Engine::Call(factory, "createWithValue", Args(25.0))));
    // The library's own object is initialized and returned.
    handed.Hand(foreign);
    // The very object handed over comes back, now holding 3 ticks, so the transform fills in the
    // object it is given and makes no copy.
    EXPECT_EQ(transform(FrameRate::FromTicksPerFrame(3), context->GetHandle()), foreign);
    EXPECT_EQ(Ticks(foreign), 3);
}
