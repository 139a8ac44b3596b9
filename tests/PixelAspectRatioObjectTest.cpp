// The script class "PixelAspectRatio".
#include "AssertCapture.h"
#include "ScriptProbe.h"
#include "ScriptTestSupport.h"

#include "moxmediatypes/PixelAspectRatio.h"
#include "moxmediatypes/scripting/PixelAspectRatioObject.h"
#include "moxscripting/moxscripting.h"
#include "moxscripting/testing/ScriptTesting.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <utility>

using namespace moxscripting;
using namespace moxscripting::testing;
using moxmediatypes::PixelAspectRatio;
using moxmediatypes::scripting::PixelAspectRatioObject;

namespace {

class PixelAspectRatioObjectTest : public moxtest::ScriptContextTest {
protected:
    // Goes through the engine's static call, as a script would, so argument checking and
    // conversion are part of what is tested. The result is null when the call yields no object.
    IntrusivePtr<ScriptObject> Create(unsigned int inNumerator, unsigned int inDenominator) const {
        return AsObject(Engine::CallStatic(context, "PixelAspectRatio", "createPixelAspectRatio",
                                           Args(inNumerator, inDenominator)));
    }
};

// Reads through the script properties, not the native object, so each check of the terms also
// exercises both getters. The 64-bit type holds the full unsigned range, up to 4294967295.
std::pair<std::int64_t, std::int64_t> Terms(IntrusivePtr<ScriptObject> const& inRatio) {
    return {AsInt64(Engine::Get(inRatio, "numerator")), AsInt64(Engine::Get(inRatio, "denominator"))};
}
// Gives expected values the same pair type that Terms returns.
std::pair<std::int64_t, std::int64_t> T(std::int64_t inNumerator, std::int64_t inDenominator) {
    return {inNumerator, inDenominator};
}

} // namespace

TEST(PixelAspectRatioObjectDefinition, HasTheItemsOfTheClass) {
    using K = ScriptValueKind;
    EXPECT_STREQ(PixelAspectRatioObject::GetClassname(), "PixelAspectRatio");
    // The description's "ration" is the class's own text.
    EXPECT_STREQ(PixelAspectRatioObject::GetDescription(), "Pixel aspect ration has a numerator and a denominator.");
    // clang-format off
    moxtest::ExpectDefinition(*Engine::Definition("PixelAspectRatio"), "PixelAspectRatio",
                              "Pixel aspect ration has a numerator and a denominator.",
                              {{"moxmediatypes", 0}, {"PixelAspectRatio", 0x10000}},
                              {
                                  {"createPixelAspectRatio", 0x80044, "Construct a pixel aspect ratio.", K::kObject,
                                   "PixelAspectRatio", {{K::kUnsigned, "numerator"}, {K::kUnsigned, "denominator"}}},
                                  {"numerator", 0x80002, "Pixel aspect ratio numerator.", K::kUnsigned, "",
                                   {{K::kUnsigned, ""}}},
                                  {"denominator", 0x80002, "Pixel aspect ration denominator.", K::kUnsigned, "",
                                   {{K::kUnsigned, ""}}},
                              });
    // clang-format on
}

TEST_F(PixelAspectRatioObjectTest, CreateKeepsTheTermsAndRefusesAZeroDenominator) {
    // Installed before the first creation, so that the count of 0 below covers the accepted
    // ratios, 0:0 among them.
    moxtest::AssertCapture capture;
    EXPECT_EQ(Terms(Create(10, 11)), T(10, 11));
    EXPECT_EQ(Terms(Create(768, 702)), T(768, 702)); // not reduced
    EXPECT_EQ(Terms(Create(4294967295u, 1)), T(4294967295, 1));
    EXPECT_EQ(Terms(Create(0, 0)), T(0, 0));
    EXPECT_EQ(capture.Count(), 0u);
    // A nonzero numerator over zero fails the reported condition, and the object falls back to
    // 1:1. For 0:0 the second half of that condition holds, so it was kept.
    EXPECT_EQ(Terms(Create(4, 0)), T(1, 1));
    EXPECT_TRUE(capture.Contains("mDenominator > 0 || mNumerator == 0"));
    EXPECT_EQ(Create(1, 2)->GetContextHdl(), context->GetHandle());
    // A negative number does not fit an unsigned parameter, and the next call lacks its second
    // argument. Both are refused as parameter errors.
    EXPECT_PARAMETER_ERROR(Engine::CallStatic(context, "PixelAspectRatio", "createPixelAspectRatio", Args(-1.0, 2.0)));
    EXPECT_PARAMETER_ERROR(Engine::CallStatic(context, "PixelAspectRatio", "createPixelAspectRatio", Args(1u)));
}

TEST_F(PixelAspectRatioObjectTest, SettersStoreEachTermAsWritten) {
    auto const ratio = Create(10, 11);
    // Zero is a valid numerator as long as the denominator is above zero.
    EXPECT_TRUE(AsBool(Engine::Set(ratio, "numerator", 0u)));
    EXPECT_EQ(Terms(ratio), T(0, 11));
    EXPECT_TRUE(AsBool(Engine::Set(ratio, "numerator", 6u)));
    EXPECT_TRUE(AsBool(Engine::Set(ratio, "denominator", 4u)));
    // The terms stay 6:4 and are not reduced to 3:2.
    EXPECT_EQ(Terms(ratio), T(6, 4));
    // A zero denominator is reported and changes nothing, and the setter still answers true.
    moxtest::AssertCapture capture;
    EXPECT_TRUE(AsBool(Engine::Set(ratio, "denominator", 0u)));
    EXPECT_EQ(Terms(ratio), T(6, 4));
    EXPECT_TRUE(capture.Contains("inDenominator > 0"));
    // 0:0 keeps its zero denominator, so a new numerator is refused the same way.
    capture.Clear();
    // The capture was cleared just before, because the earlier report carries the same condition
    // text and would satisfy the check below by itself.
    auto const undetermined = Create(0, 0);
    EXPECT_TRUE(AsBool(Engine::Set(undetermined, "numerator", 5u)));
    EXPECT_EQ(Terms(undetermined), T(0, 0));
    EXPECT_TRUE(capture.Contains("inDenominator > 0"));
    // 4294967296 is 2^32, one more than an unsigned term can hold. It is refused as a parameter
    // error, unlike the zero denominator, and the stored terms stay.
    EXPECT_PARAMETER_ERROR(Engine::Set(ratio, "numerator", 4294967296.0));
    EXPECT_EQ(Terms(ratio), T(6, 4));
}

TEST_F(PixelAspectRatioObjectTest, NativeObjectsAndCreationWithoutAPixelAspectRatioObject) {
    // A native object starts as 1:1 until Initialize gives it other terms.
    auto const native = Engine::CreateNative(context, "PixelAspectRatio");
    EXPECT_EQ(Terms(native), T(1, 1));
    // The reference form of the cast throws if the engine made an object of another class.
    auto& object = dynamic_cast<PixelAspectRatioObject&>(*native);
    object.Initialize(PixelAspectRatio(10, 11));
    // Initialize may be called again, and the later ratio replaces the earlier one.
    object.Initialize(PixelAspectRatio(40, 33));
    EXPECT_EQ(Terms(native), T(40, 33));
    // The default equality of script objects: identity.
    EXPECT_FALSE(Create(1, 1)->IsEqual(Create(1, 1)));

    moxtest::HandedObject handed;
    // With the helper in place and no object handed over yet, creation yields null.
    EXPECT_FALSE(Create(1, 2));
    // An object of another class cannot take the terms, and creation throws instead of returning
    // it.
    handed.Hand(Engine::CreateNative(context, "Plain"));
    EXPECT_THROW(Create(1, 2), moxcore::NullPtrException);
    handed.Hand(native);
    // The factory returns the very object it was handed, with its former 40:33 overwritten by the
    // new terms.
    EXPECT_EQ(Create(16, 15), native);
    EXPECT_EQ(Terms(native), T(16, 15));
}
