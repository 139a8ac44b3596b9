// The script class "RatioTime".
#include "ScriptProbe.h"
#include "ScriptTestSupport.h"

#include "moxmediatypes/RatioTime.h"
#include "moxmediatypes/scripting/RatioTimeObject.h"
#include "moxscripting/moxscripting.h"
#include "moxscripting/testing/ScriptTesting.h"

#include <boost/rational.hpp>
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <numeric>
#include <optional>
#include <string>
#include <utility>

using namespace moxscripting;
using namespace moxscripting::testing;
using moxmediatypes::RatioTime;
using moxmediatypes::scripting::RatioTimeObject;

namespace {

// The ends of the 64-bit range. kMin has no positive counterpart, so a ratio whose sign must flip
// fits only if a common factor shrinks it first: kMin/-2 becomes 2^62/1, while kMin/-1 would need
// 2^63.
constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();

class RatioTimeObjectTest : public moxtest::ScriptContextTest {
protected:
    // Goes through the static script method, so a boost::bad_rational raised there reaches the
    // test. The result can be empty, as the HandedObject test below shows.
    IntrusivePtr<ScriptObject> Create(std::int64_t inValue, std::int64_t inScale) const {
        return AsObject(Engine::CallStatic(context, "RatioTime", "createRatioTime", Args(inValue, inScale)));
    }
};

// Reads both properties back through the engine, so one comparison covers the value and scale a
// script would see.
std::pair<std::int64_t, std::int64_t> Held(IntrusivePtr<ScriptObject> const& inRatio) {
    return {AsInt64(Engine::Get(inRatio, "value")), AsInt64(Engine::Get(inRatio, "scale"))};
}

// The fraction value/scale in lowest terms with a positive scale, computed in 128 bits
// apart from the library; nothing when either term of it leaves the 64-bit range.
__extension__ using Int128 = __int128;
// Needs a non-zero scale unless the value is zero: 5/0 would come out as 1/0, so the caller
// filters zero scales first.
std::optional<std::pair<std::int64_t, std::int64_t>> Reduced(std::int64_t inValue, std::int64_t inScale) {
    Int128 value = inValue;
    Int128 scale = inScale;
    // Zero is 0/1 whatever the scale. Returning here also keeps 0/0 from reaching a division by a
    // zero divisor.
    if (value == 0) return std::make_pair(std::int64_t{0}, std::int64_t{1});
    // The sign moves to the value before reducing. In 128 bits even kMin can be negated, giving
    // 2^63.
    if (scale < 0) {
        value = -value;
        scale = -scale;
    }
    auto const magnitude = static_cast<unsigned __int128>(value < 0 ? -value : value);
    // Euclid's algorithm on the magnitudes: b moves into a and the remainder into b until b is
    // zero, leaving the greatest common divisor in a. For 3/-6 the pair runs (3, 6), (6, 3), (3,
    // 0), so the divisor is 3 and the result -1/2.
    unsigned __int128 a = magnitude;
    unsigned __int128 b = static_cast<unsigned __int128>(scale);
    while (b != 0) a = std::exchange(b, a % b);
    // The divisor is cast back to signed because dividing by an unsigned 128-bit number would
    // convert a negative value to unsigned first.
    value /= static_cast<Int128>(a);
    scale /= static_cast<Int128>(a);
    // The range is checked only after reducing, so 2/kMin passes as -1/2^62 but 1/kMin fails with
    // scale 2^63. The scale is positive by now and needs no lower bound.
    if (value < kMin || value > kMax || scale > kMax) return std::nullopt;
    return std::make_pair(static_cast<std::int64_t>(value), static_cast<std::int64_t>(scale));
}

// Returns the error text so that tests can tell the reasons for refusal apart. A call that raises
// nothing gives "no error", which then fails the comparison; exceptions of other types pass
// through.
std::string WhatOf(IntrusivePtr<ScriptContext> const& inContext, std::int64_t inValue, std::int64_t inScale) {
    try {
        Engine::CallStatic(inContext, "RatioTime", "createRatioTime", Args(inValue, inScale));
    } catch (boost::bad_rational const& inError) {
        return inError.what();
    }
    return "no error";
}

} // namespace

TEST(RatioTimeObjectDefinition, HasTheItemsOfTheClass) {
    using K = ScriptValueKind;
    EXPECT_STREQ(RatioTimeObject::GetClassname(), "RatioTime");
    EXPECT_STREQ(RatioTimeObject::GetDescription(), "Ratio time has a value and time scale.");
    // clang-format off
    moxtest::ExpectDefinition(*Engine::Definition("RatioTime"), "RatioTime", "Ratio time has a value and time scale.",
                              {{"moxmediatypes", 0}, {"RatioTime", 0x10000}},
                              {
                                  {"createRatioTime", 0x80044, "Construct a ratio time.", K::kObject, "RatioTime",
                                   {{K::kInt64, "value"}, {K::kInt64, "scale"}}},
                                  {"value", 0x80002, "Ratio time value.", K::kInt64, "", {{K::kInt64, ""}}},
                                  {"scale", 0x80002, "Ratio time scale.", K::kInt64, "", {{K::kInt64, ""}}},
                              });
    // clang-format on
}

TEST_F(RatioTimeObjectTest, CreateRatioTimeHoldsTheReducedFraction) {
    struct Case {
        std::int64_t value;
        std::int64_t scale;
        std::int64_t heldValue;
        std::int64_t heldScale;
    };
    // The kMin rows turn on 2^63 having no factor but two: kMin/3 stays as it is, while kMin/-6
    // loses one factor of two and becomes 2^62/3.
    Case const cases[] = {
        {1001, 30000, 1001, 30000},
        {2, 4, 1, 2},
        {0, 5, 0, 1},
        {3, -6, -1, 2},
        {-4, -6, 2, 3},
        {2, kMin, -1, 4611686018427387904},
        {0, kMin, 0, 1},
        {kMin, 1, kMin, 1},
        {kMin, 3, kMin, 3},
        {kMin, -2, 4611686018427387904, 1},
        {kMin, -6, 4611686018427387904, 3},
        {kMax, kMax, 1, 1},
        {kMax, -1, -kMax, 1},
        {-kMax, kMax, -1, 1},
    };
    for (auto const& c : cases) {
        auto const ratio = Create(c.value, c.scale);
        // An empty result ends the test here, before the pointer is dereferenced below.
        ASSERT_TRUE(ratio) << c.value << "/" << c.scale;
        EXPECT_EQ(Held(ratio), std::make_pair(c.heldValue, c.heldScale)) << c.value << "/" << c.scale;
        EXPECT_EQ(ratio->GetContextHdl(), context->GetHandle());
    }
}

TEST_F(RatioTimeObjectTest, ARatioThatCannotBeHeldRaisesBadRational) {
    EXPECT_EQ(WhatOf(context, 5, 0), "bad rational: zero denominator");
    // A zero scale is reported as such even with kMin as the value, ahead of the refusal of pairs
    // that cannot be reduced.
    EXPECT_EQ(WhatOf(context, kMin, 0), "bad rational: zero denominator");
    // An odd value shares no factor with kMin, so the scale stays at kMin and its sign cannot move
    // to the value.
    EXPECT_EQ(WhatOf(context, 1, kMin), "bad rational: non-zero singular denominator");
    EXPECT_EQ(WhatOf(context, 3, kMin), "bad rational: non-zero singular denominator");
    // Pairs the fraction type cannot reduce in 64 bits (a trap in its greatest common
    // divisor, or a negation out of range) are refused before it sees them.
    for (auto const& pair :
         {std::make_pair(kMin, std::int64_t{-1}), std::make_pair(std::int64_t{-1}, kMin), std::make_pair(kMin, kMin),
          std::make_pair(kMin, std::int64_t{-3}), std::make_pair(kMin, -kMax)}) {
        // This text differs from both messages above, which shows which check refused the pair.
        EXPECT_EQ(WhatOf(context, pair.first, pair.second), "bad rational: value and scale cannot be reduced")
            << pair.first << "/" << pair.second;
    }
}

// Every pair of interesting terms agrees with the model: the reduced fraction where it
// fits 64 bits, boost::bad_rational where it does not (and for the smallest value over
// itself, which reduces to 1/1 but is refused with the others).
TEST_F(RatioTimeObjectTest, CreateRatioTimeAgreesWithAWideModel) {
    // Each term is used both as value and as scale. Some large terms share factors with small
    // ones: 1001/kMax has the common factor 7 and reduces to 143/1317624576693539401.
    std::int64_t const terms[] = {0,
                                  1,
                                  -1,
                                  2,
                                  -2,
                                  3,
                                  -3,
                                  6,
                                  -6,
                                  1001,
                                  30000,
                                  kMax,
                                  -kMax,
                                  kMin,
                                  kMin / 2,
                                  kMin + 1,
                                  kMax - 1,
                                  std::int64_t{1} << 62,
                                  -(std::int64_t{1} << 62)};
    for (std::int64_t const value : terms) {
        for (std::int64_t const scale : terms) {
            SCOPED_TRACE(std::to_string(value) + "/" + std::to_string(scale));
            auto const expected = scale == 0 || (value == kMin && scale == kMin) ? std::nullopt : Reduced(value, scale);
            if (!expected) {
                EXPECT_THROW(Create(value, scale), boost::bad_rational);
                continue;
            }
            EXPECT_EQ(Held(Create(value, scale)), *expected);
        }
    }
}

TEST_F(RatioTimeObjectTest, SettingTheValueReducesAgain) {
    auto const ratio = Create(1, 2);
    // The new value is combined with the held scale and reduced: 2/2 becomes 1/1.
    EXPECT_TRUE(AsBool(Engine::Set(ratio, "value", std::int64_t{2})));
    EXPECT_EQ(Held(ratio), std::make_pair(std::int64_t{1}, std::int64_t{1}));
    auto const fine = Create(1, 30000);
    // 0/30000 reduces to 0/1, so the next value set is taken over 1.
    EXPECT_TRUE(AsBool(Engine::Set(fine, "value", std::int64_t{0})));
    EXPECT_EQ(Held(fine), std::make_pair(std::int64_t{0}, std::int64_t{1}));
    EXPECT_TRUE(AsBool(Engine::Set(fine, "value", std::int64_t{1001})));
    EXPECT_EQ(Held(fine), std::make_pair(std::int64_t{1001}, std::int64_t{1})); // the scale 30000 is gone
    auto const third = Create(1, 3);
    EXPECT_TRUE(AsBool(Engine::Set(third, "value", kMin)));
    EXPECT_EQ(Held(third), std::make_pair(kMin, std::int64_t{3}));
    // A fractional number is a parameter error; it is not rounded to an integer.
    EXPECT_PARAMETER_ERROR(Engine::Set(third, "value", 0.5));
}

TEST_F(RatioTimeObjectTest, SettingTheScaleRefusesZeroAndWhatCannotBeReduced) {
    auto const ratio = Create(1, 3);
    EXPECT_TRUE(AsBool(Engine::Set(ratio, "scale", std::int64_t{-6})));
    EXPECT_EQ(Held(ratio), std::make_pair(std::int64_t{-1}, std::int64_t{6}));
    // The setter answers false for a zero scale, whereas createRatioTime raises bad_rational for
    // it.
    EXPECT_FALSE(AsBool(Engine::Set(ratio, "scale", std::int64_t{0})));
    EXPECT_EQ(Held(ratio), std::make_pair(std::int64_t{-1}, std::int64_t{6}));
    // -1 over the smallest value, and the smallest value over -1, itself or an odd negative
    // scale: refused, the ratio unchanged.
    EXPECT_FALSE(AsBool(Engine::Set(ratio, "scale", kMin)));
    EXPECT_EQ(Held(ratio), std::make_pair(std::int64_t{-1}, std::int64_t{6}));
    auto const smallest = Create(kMin, 1);
    for (std::int64_t const scale : {std::int64_t{-1}, kMin, std::int64_t{-3}, -kMax}) {
        EXPECT_FALSE(AsBool(Engine::Set(smallest, "scale", scale))) << scale;
        EXPECT_EQ(Held(smallest), std::make_pair(kMin, std::int64_t{1}));
    }
    // The same kMin value accepts an even negative scale, since halving both terms makes the
    // negation fit.
    EXPECT_TRUE(AsBool(Engine::Set(smallest, "scale", std::int64_t{-2})));
    EXPECT_EQ(Held(smallest), std::make_pair(std::int64_t{4611686018427387904}, std::int64_t{1}));
    // An odd value over the smallest value leaves the fraction type's own error, the ratio
    // unchanged.
    auto const one = Create(1, 5);
    EXPECT_THROW(Engine::Set(one, "scale", kMin), boost::bad_rational);
    EXPECT_EQ(Held(one), std::make_pair(std::int64_t{1}, std::int64_t{5}));
    // An even value over kMin can be held, here as -1/2^62, so the setter accepts it.
    EXPECT_TRUE(AsBool(Engine::Set(Create(2, 1), "scale", kMin)));
}

TEST_F(RatioTimeObjectTest, TheScaleIsNeverZeroOrNegative) {
    auto const ratio = Create(7, 1);
    // The steps act on one ratio, so each starts from the last result: 7/1, -7/1, zero refused,
    // 1/2, 1/kMax, -1/kMax, -1/2. The setter's answer is ignored because the zero step is expected
    // to fail.
    for (std::int64_t const scale :
         {std::int64_t{-1}, std::int64_t{0}, std::int64_t{-14}, kMax, -kMax, std::int64_t{2}}) {
        Engine::Set(ratio, "scale", scale);
        EXPECT_GT(AsInt64(Engine::Get(ratio, "scale")), 0) << scale;
    }
}

TEST_F(RatioTimeObjectTest, NativeObjectsAndCreationWithoutARatioTimeObject) {
    RatioTimeObject object;
    // A native object starts as 0/1, a valid ratio even before Initialize.
    EXPECT_EQ(object.GetValue(), 0);
    EXPECT_EQ(object.GetScale(), 1);
    object.Initialize(RatioTime(1001, 30000));
    // A second Initialize replaces the ratio outright.
    object.Initialize(RatioTime(5, 7));
    EXPECT_EQ(object.GetValue(), 5);
    EXPECT_EQ(object.GetScale(), 7);
    // Neither equality nor hash looks at the ratio.
    auto const a = Create(1, 2);
    auto const b = Create(1, 2);
    EXPECT_FALSE(a->IsEqual(b));
    // From here on this helper decides which object creation receives, so a and b have to be made
    // before it. With nothing handed over, Create returns an empty pointer.
    moxtest::HandedObject handed;
    EXPECT_FALSE(Create(1, 2));
    // An object of another class cannot take the ratio, and creation throws instead of returning
    // it.
    handed.Hand(Engine::CreateNative(context, "Plain"));
    EXPECT_THROW(Create(1, 2), moxcore::NullPtrException);
    EXPECT_THROW(Create(1, 0), boost::bad_rational); // raised before any object is asked for
    handed.Hand(a);
    // The handed object itself comes back, its earlier 1/2 overwritten by 3/9 reduced to 1/3.
    EXPECT_EQ(Create(3, 9), a);
    EXPECT_EQ(Held(a), std::make_pair(std::int64_t{1}, std::int64_t{3}));
}
