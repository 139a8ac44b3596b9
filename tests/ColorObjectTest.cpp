// The script class "ColorObject".
#include "ScriptProbe.h"
#include "ScriptTestSupport.h"

#include "moxmediatypes/RGBA.h"
#include "moxmediatypes/scripting/ColorObject.h"
#include "moxscripting/moxscripting.h"
#include "moxscripting/testing/ScriptTesting.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace moxscripting;
using namespace moxscripting::testing;
using moxmediatypes::color::RGBA;
using moxmediatypes::scripting::ColorObject;
using moxmediatypes::scripting::CreateColorObject;

namespace {

class ColorObjectTest : public moxtest::ScriptContextTest {
protected:
    IntrusivePtr<ScriptObject> Color(float inRed, float inGreen, float inBlue, float inAlpha) const {
        return CreateColorObject(RGBA(inRed, inGreen, inBlue, inAlpha), context->GetHandle());
    }
};

float Component(IntrusivePtr<ScriptObject> const& inColor, char const* inName) {
    return static_cast<float>(AsDouble(Engine::Get(inColor, inName)));
}
void ExpectComponents(IntrusivePtr<ScriptObject> const& inColor, float inRed, float inGreen, float inBlue,
                      float inAlpha) {
    EXPECT_EQ(Component(inColor, "red"), inRed);
    EXPECT_EQ(Component(inColor, "green"), inGreen);
    EXPECT_EQ(Component(inColor, "blue"), inBlue);
    EXPECT_EQ(Component(inColor, "alpha"), inAlpha);
}

// Each step moves to the next representable float, so the distance grows with the value: one step
// above 1.0 is 2^-23, and one step above 1000.0 is 2^-14.
float FloatsAbove(float inValue, int inSteps) {
    for (int i = 0; i < inSteps; ++i) inValue = std::nextafter(inValue, std::numeric_limits<float>::infinity());
    return inValue;
}

} // namespace

TEST(ColorObjectDefinition, HasTheItemsOfTheClass) {
    using K = ScriptValueKind;
    EXPECT_STREQ(ColorObject::GetClassname(), "ColorObject");
    EXPECT_STREQ(ColorObject::GetDescription(), "Color class");
    // clang-format off
    moxtest::ExpectDefinition(
        *Engine::Definition("ColorObject"), "ColorObject", "Color class", {{"moxmediatypes", 0}},
        {
            {"ColorObject", 0x80,
             "Construct a Color Object with parameters for Red, Green, Blue, and Alpha values which are in range "
             "[0.0-1.0] ",
             K::kBool, "",
             {{K::kFloat, "Red", "", true}, {K::kFloat, "Green", "", true}, {K::kFloat, "Blue", "", true},
              {K::kFloat, "Alpha", "", true}}},
            {"red", 0x80002, "Read/Write property to get/set red value of color object", K::kFloat, "",
             {{K::kFloat, "inRed"}}},
            {"green", 0x80002, "Read/Write property to get/set green value of color object", K::kFloat, "",
             {{K::kFloat, "inGreen"}}},
            {"blue", 0x80002, "Read/Write property to get/set blue value of color object", K::kFloat, "",
             {{K::kFloat, "inBlue"}}},
            {"alpha", 0x80002, "Read/Write property to get/set alpha value of color object", K::kFloat, "",
             {{K::kFloat, "inAlpha"}}},
            {"equals", 0x80004, "Returns true if the given ColorObject is equal to this ColorObject", K::kBool, "",
             {{K::kObject, "colorObject", "ColorObject"}}},
        });
    // clang-format on
}

TEST_F(ColorObjectTest, ConstructorTakesFourComponentsWithDefaults) {
    // An object created natively, without the script constructor, already has the default
    // components, opaque black.
    ExpectComponents(Engine::CreateNative(context, "ColorObject"), 0.0f, 0.0f, 0.0f, 1.0f);
    ExpectComponents(Engine::Construct(context, "ColorObject", Args(0.9, 0.5, 0.4, 1.0)), 0.9f, 0.5f, 0.4f, 1.0f);
    ExpectComponents(Engine::Construct(context, "ColorObject", Args(0.25)), 0.25f, 0.0f, 0.0f, 1.0f);
    // A null argument counts as left out, so green takes its default while blue still gets its own
    // value.
    ExpectComponents(Engine::Construct(context, "ColorObject", Args(1.0, nullptr, 0.5)), 1.0f, 0.0f, 0.5f, 1.0f);
    ExpectComponents(Engine::Construct(context, "ColorObject"), 0.0f, 0.0f, 0.0f, 1.0f);
    // 1e39 is above the largest float, about 3.4e38, and is refused instead of becoming infinity.
    EXPECT_PARAMETER_ERROR(Engine::Construct(context, "ColorObject", Args(1e39)));
    EXPECT_PARAMETER_ERROR(Engine::Construct(context, "ColorObject", Args("red")));
}

TEST_F(ColorObjectTest, SettersStoreAnyValueUnchanged) {
    auto const color = Engine::Construct(context, "ColorObject");
    for (char const* const name : {"red", "green", "blue", "alpha"}) {
        // The setters do not clamp to the range from 0 to 1 that the constructor's description
        // names. Even infinity is stored.
        for (float const value : {2.5f, -1.0f, 0.0f, std::numeric_limits<float>::infinity()}) {
            EXPECT_TRUE(AsBool(Engine::Set(color, name, value))) << name;
            EXPECT_EQ(Component(color, name), value) << name;
        }
        EXPECT_TRUE(AsBool(Engine::Set(color, name, 0.75)));
    }
    ExpectComponents(color, 0.75f, 0.75f, 0.75f, 0.75f);
    EXPECT_PARAMETER_ERROR(Engine::Set(color, "red", 1e300));
    // A refused value leaves the component as it was.
    EXPECT_EQ(Component(color, "red"), 0.75f);
}

// Each component passes within the single-precision epsilon, absolutely or relative to the
// larger magnitude.
TEST_F(ColorObjectTest, EqualsHasAFloatTolerance) {
    struct Case {
        RGBA a;
        RGBA b;
        bool equal;
    };
    // The epsilon is 2^-23, about 1.19e-7. One step above 1.0 differs by just that and passes; two
    // steps do not. At 1000 the tolerance is about 1.19e-4, so one step of 6.1e-5 passes and two,
    // 1.22e-4, fail. Near 0 the absolute test lets 1e-07 pass. Below 1 the steps are finer: 0.4
    // needs five of them, because four make exactly the epsilon.
    Case const cases[] = {
        {RGBA(1.0f, 0.5f, 0.25f, 1.0f), RGBA(FloatsAbove(1.0f, 1), 0.5f, 0.25f, 1.0f), true},
        {RGBA(1.0f, 0.5f, 0.25f, 1.0f), RGBA(FloatsAbove(1.0f, 2), 0.5f, 0.25f, 1.0f), false},
        {RGBA(0.5f, 0.5f, 0.5f, 1.0f), RGBA(0.5001f, 0.5f, 0.5f, 1.0f), false},
        {RGBA(1000.0f, 0.0f, 0.0f, 1.0f), RGBA(FloatsAbove(1000.0f, 1), 0.0f, 0.0f, 1.0f), true},
        {RGBA(1000.0f, 0.0f, 0.0f, 1.0f), RGBA(FloatsAbove(1000.0f, 2), 0.0f, 0.0f, 1.0f), false},
        {RGBA(0.0f, 0.0f, 0.0f, 1.0f), RGBA(1e-07f, 0.0f, 0.0f, 1.0f), true},
        {RGBA(0.0f, 0.0f, 0.0f, 0.0f), RGBA(-0.0f, -0.0f, -0.0f, -0.0f), true},
        {RGBA(0.2f, 0.4f, 0.6f, 0.8f), RGBA(0.2f, 0.4f, 0.6f, FloatsAbove(0.8f, 3)), false},
        {RGBA(0.2f, 0.4f, 0.6f, 0.8f), RGBA(0.2f, 0.4f, FloatsAbove(0.6f, 3), 0.8f), false},
        {RGBA(0.2f, 0.4f, 0.6f, 0.8f), RGBA(0.2f, FloatsAbove(0.4f, 5), 0.6f, 0.8f), false},
    };
    for (auto const& c : cases) {
        auto const a = Color(c.a.Red(), c.a.Green(), c.a.Blue(), c.a.Alpha());
        auto const b = Color(c.b.Red(), c.b.Green(), c.b.Blue(), c.b.Alpha());
        EXPECT_EQ(AsBool(Engine::Call(a, "equals", Args(b))), c.equal) << c.b.Red() << " " << c.b.Alpha();
        // Asked the other way round and through the native method, so the comparison has to be
        // symmetric and the same for scripts and C++.
        EXPECT_EQ(b->IsEqual(a), c.equal);
    }
}

TEST_F(ColorObjectTest, ANaNComponentIsNeverEqualNotEvenToItself) {
    float const nan = std::numeric_limits<float>::quiet_NaN();
    for (int component = 0; component < 4; ++component) {
        float values[4] = {0.1f, 0.2f, 0.3f, 0.4f};
        values[component] = nan;
        auto const color = Color(values[0], values[1], values[2], values[3]);
        // The object is compared with itself, so a shortcut for identical objects would break this
        // rule.
        EXPECT_FALSE(AsBool(Engine::Call(color, "equals", Args(color)))) << component;
    }
    auto const plain = Color(0.1f, 0.2f, 0.3f, 0.4f);
    EXPECT_TRUE(AsBool(Engine::Call(plain, "equals", Args(plain))));
    // Null and an object of another class are simply not equal, while a number is no object at all
    // and is a parameter error.
    EXPECT_FALSE(AsBool(Engine::Call(plain, "equals", Args(nullptr))));
    EXPECT_FALSE(AsBool(Engine::Call(plain, "equals", Args(Engine::Construct(context, "FrameRate")))));
    EXPECT_PARAMETER_ERROR(Engine::Call(plain, "equals", Args(1.0)));
}

TEST_F(ColorObjectTest, NativeCreationCopiesTheColourAndInitializeReplacesIt) {
    auto const color =
        utility::TransformObjectIntoScriptingObject<RGBA>()(RGBA(0.9f, 0.5f, 0.4f, 1.0f), context->GetHandle());
    ASSERT_TRUE(color);
    EXPECT_EQ(color->GetContextHdl(), context->GetHandle());
    ExpectComponents(color, 0.9f, 0.5f, 0.4f, 1.0f);
    auto& native = dynamic_cast<ColorObject&>(*color);
    native.Initialize(RGBA(0.1f, 0.2f, 0.3f, 0.4f));
    ExpectComponents(color, 0.1f, 0.2f, 0.3f, 0.4f);
    EXPECT_EQ(native.GetColorRGBA(), RGBA(0.1f, 0.2f, 0.3f, 0.4f));

    EXPECT_FALSE(CreateColorObject(RGBA(), 0)); // no such context
    moxtest::HandedObject handed;
    EXPECT_FALSE(CreateColorObject(RGBA(), context->GetHandle()));
    handed.Hand(Engine::CreateNative(context, "Plain"));
    EXPECT_FALSE(CreateColorObject(RGBA(), context->GetHandle()));
}
