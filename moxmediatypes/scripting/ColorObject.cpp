/*
 * Gives scripts one RGBA colour as an object with four float properties and an equals method.
 * DefineObject binds the script names to the members, and the getters, setters, Construct and
 * IsEqual all work on the single held colour. Native code enters through CreateColorObject, which
 * the transform macro at the end ties to color::RGBA. Values pass through without clamping, so
 * tolerance matters only in IsEqual, which compares component by component with ComponentsMatch.
 */
#include "moxmediatypes/scripting/ColorObject.h"

#include "LoadOrder.h"
#include "detail/ScriptItemWords.h"
#include "detail/ScriptObjectCreation.h"

#include "moxscripting/moxscripting.h"

#include <algorithm>
#include <cmath>

namespace moxmediatypes::scripting {

using moxscripting::ParameterType;
using moxscripting::PropertyType;
using moxscripting::ScriptObject;

using ObjectPtr = ColorObject::IntrusivePtr<ScriptObject>;

ObjectPtr CreateColorObject(color::RGBA const& inColor, int inContextHandle) {
    // kSkip makes a scripting-layer object of another class come back as null instead of raising
    // an exception, so callers must test the result.
    return creation::NewObject<ColorObject>(inContextHandle, inColor, creation::ForeignObject::kSkip);
}

namespace {
// Nothing refers to this object by name: its constructor does the work during static
// initialisation, at the place the load-order mark gives it. Removing it would leave the class
// unregistered.
moxscripting::factory::ScriptObjectDefinitionRegistrar const sRegistrar
    MOX_LOAD_ORDER(MOX_LOAD_SCRIPT_COLOR)(new moxscripting::factory::ScriptObjectDefinitionInitiator<ColorObject>());

// One component pair within the single-precision machine epsilon, absolutely or relative
// to the larger magnitude; NaN fails both tests.
bool ComponentsMatch(float inOwn, float inOther) noexcept {
    constexpr float kEpsilon = 1.1920929e-07f;
    // Two infinities of the same sign subtract to NaN, so an infinite component fails both tests
    // even against itself.
    float const difference = std::fabs(inOther - inOwn);
    // The absolute test serves values near zero. For 0 against 0 the relative test below would ask
    // 0 > 0 and fail. The tolerance isn't transitive: 0 matches 2^-23 and 2^-23 matches 2^-22, but
    // 0 doesn't match 2^-22.
    if (kEpsilon >= difference) return true;
    // The bound grows with the values. At 1000 it is about 0.000119, so the next float up
    // (0.000061 away) matches and the one after it (0.000122 away) doesn't.
    return std::max(std::fabs(inOwn), std::fabs(inOther)) * kEpsilon > difference;
}
} // namespace

// The same opaque black as the constructor defaults in DefineObject; change both together, or
// script-made and native default colours will differ.
ColorObject::ColorObject() : ScriptObject(GetClassname()), mColor(0.0f, 0.0f, 0.0f, 1.0f) {}
ColorObject::~ColorObject() = default;

char const* ColorObject::GetClassname() { return "ColorObject"; }
char const* ColorObject::GetDescription() { return "Color class"; }

void ColorObject::DefineObject() {
    using namespace moxscripting::definition;
    using namespace item;
    SetNamespace<ColorObject>("moxmediatypes", moxscripting::kScriptNamespaceFlag_None);
    // The parameters bind by position, so their order must stay that of Construct. The range
    // stands only in the help text: 1.5 or -0.2 reaches Construct as it is.
    RegisterConstructor(ParameterType<float>(0.0f, "Red"), ParameterType<float>(0.0f, "Green"),
                        ParameterType<float>(0.0f, "Blue"), ParameterType<float>(1.0f, "Alpha"),
                        &ColorObject::Construct,
                        "Construct a Color Object with parameters for Red, Green, Blue, and Alpha values which are in "
                        "range [0.0-1.0] ",
                        kNone);
    RegisterPropertyReadWrite("red", PropertyType<float>(), ParameterType<float>("inRed"), &ColorObject::GetRed,
                              &ColorObject::SetRed, kInstance, kThread,
                              "Read/Write property to get/set red value of color object", kNone);
    RegisterPropertyReadWrite("green", PropertyType<float>(), ParameterType<float>("inGreen"), &ColorObject::GetGreen,
                              &ColorObject::SetGreen, kInstance, kThread,
                              "Read/Write property to get/set green value of color object", kNone);
    RegisterPropertyReadWrite("blue", PropertyType<float>(), ParameterType<float>("inBlue"), &ColorObject::GetBlue,
                              &ColorObject::SetBlue, kInstance, kThread,
                              "Read/Write property to get/set blue value of color object", kNone);
    RegisterPropertyReadWrite("alpha", PropertyType<float>(), ParameterType<float>("inAlpha"), &ColorObject::GetAlpha,
                              &ColorObject::SetAlpha, kInstance, kThread,
                              "Read/Write property to get/set alpha value of color object", kNone);
    RegisterMethod("equals", ParameterType<IntrusivePtr<ScriptObject>>(GetClassname(), "colorObject"),
                   PropertyType<bool>(), &ColorObject::IsEqual, kInstance, kThread,
                   "Returns true if the given ColorObject is equal to this ColorObject", kNone);
}

bool ColorObject::Construct(float inRed, float inGreen, float inBlue, float inAlpha) {
    mColor = color::RGBA(inRed, inGreen, inBlue, inAlpha);
    return true;
}

float ColorObject::GetRed() const { return mColor.Red(); }
float ColorObject::GetGreen() const { return mColor.Green(); }
float ColorObject::GetBlue() const { return mColor.Blue(); }
float ColorObject::GetAlpha() const { return mColor.Alpha(); }

bool ColorObject::SetRed(float inRed) {
    mColor.SetRed(inRed);
    return true;
}
bool ColorObject::SetGreen(float inGreen) {
    mColor.SetGreen(inGreen);
    return true;
}
bool ColorObject::SetBlue(float inBlue) {
    mColor.SetBlue(inBlue);
    return true;
}
bool ColorObject::SetAlpha(float inAlpha) {
    mColor.SetAlpha(inAlpha);
    return true;
}

color::RGBA ColorObject::GetColorRGBA() const { return mColor; }

void ColorObject::Initialize(color::RGBA const& inColor) { mColor = inColor; }

bool ColorObject::IsEqual(ObjectPtr const& inOther) const {
    // The cast gives null both for a null pointer and for an object of another class, so one test
    // covers the two cases.
    auto const* const other = dynamic_cast<ColorObject const*>(inOther.get());
    if (other == nullptr) return false;
    color::RGBA const& theirs = other->mColor;
    return ComponentsMatch(mColor.Alpha(), theirs.Alpha()) && ComponentsMatch(mColor.Red(), theirs.Red()) &&
           ComponentsMatch(mColor.Green(), theirs.Green()) && ComponentsMatch(mColor.Blue(), theirs.Blue());
}

} // namespace moxmediatypes::scripting

MOX_DEFINE_SCRIPT_TRANSFORM(moxmediatypes::color::RGBA, moxmediatypes::scripting::CreateColorObject)
