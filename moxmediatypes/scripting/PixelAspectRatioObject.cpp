/*
 * Lets scripts create a pixel aspect ratio and edit its two terms. With no constructor registered,
 * script objects come from createPixelAspectRatio, which builds the value first and then an object
 * around it. Each setter changes one term by handing both to PixelAspectRatio::SetValue, so the
 * value class alone decides what is accepted.
 */
#include "moxmediatypes/scripting/PixelAspectRatioObject.h"

#include "LoadOrder.h"
#include "detail/ScriptItemWords.h"
#include "detail/ScriptObjectCreation.h"

#include "moxscripting/moxscripting.h"

namespace moxmediatypes::scripting {

using moxscripting::ParameterType;
using moxscripting::PropertyType;
using moxscripting::ScriptObject;

namespace {
moxscripting::factory::ScriptObjectDefinitionRegistrar const sRegistrar
    MOX_LOAD_ORDER(MOX_LOAD_SCRIPT_PIXEL_ASPECT_RATIO)(
        new moxscripting::factory::ScriptObjectDefinitionInitiator<PixelAspectRatioObject>());
} // namespace

PixelAspectRatioObject::PixelAspectRatioObject() : ScriptObject(GetClassname()) {}
PixelAspectRatioObject::~PixelAspectRatioObject() = default;

char const* PixelAspectRatioObject::GetClassname() { return "PixelAspectRatio"; }
char const* PixelAspectRatioObject::GetDescription() {
    return "Pixel aspect ration has a numerator and a denominator.";
}

void PixelAspectRatioObject::DefineObject() {
    using namespace moxscripting::definition;
    using namespace item;
    SetNamespace<PixelAspectRatioObject>("moxmediatypes", moxscripting::kScriptNamespaceFlag_None);
    // This second call gives the static members a namespace of their own, which is why scripts
    // write moxmediatypes.PixelAspectRatio.createPixelAspectRatio.
    SetNamespace<PixelAspectRatioObject>("PixelAspectRatio", moxscripting::kScriptNamespaceFlag_StaticMembers);
    RegisterMethod("createPixelAspectRatio", ParameterType<unsigned int>("numerator"),
                   ParameterType<unsigned int>("denominator"), PropertyType<IntrusivePtr<ScriptObject>>(GetClassname()),
                   &PixelAspectRatioObject::CreatePixelAspectRatio, kStatic, kThread, "Construct a pixel aspect ratio.",
                   kNone);
    RegisterPropertyReadWrite("numerator", PropertyType<unsigned int>(), ParameterType<unsigned int>(""),
                              &PixelAspectRatioObject::GetNumerator, &PixelAspectRatioObject::SetNumerator, kInstance,
                              kThread, "Pixel aspect ratio numerator.", kNone);
    RegisterPropertyReadWrite("denominator", PropertyType<unsigned int>(), ParameterType<unsigned int>(""),
                              &PixelAspectRatioObject::GetDenominator, &PixelAspectRatioObject::SetDenominator,
                              kInstance, kThread, "Pixel aspect ration denominator.", kNone);
}

PixelAspectRatioObject::IntrusivePtr<ScriptObject> PixelAspectRatioObject::CreatePixelAspectRatio(
    unsigned int inNumerator, unsigned int inDenominator) {
    // The zero-denominator rule is applied here, before any object exists: 5:0 becomes 1:1, and
    // the new object receives the corrected value.
    PixelAspectRatio const value(inNumerator, inDenominator);
    // Unlike the colour and frame-rate objects, an object of another class raises an exception
    // here instead of giving null.
    return creation::NewObject<PixelAspectRatioObject>(GetContextHdl(), value, creation::ForeignObject::kThrowNullPtr);
}

void PixelAspectRatioObject::Initialize(PixelAspectRatio const& inPixelAspectRatio) {
    mPixelAspectRatio = inPixelAspectRatio;
}

unsigned int PixelAspectRatioObject::GetNumerator() const { return mPixelAspectRatio.GetNumerator(); }
unsigned int PixelAspectRatioObject::GetDenominator() const { return mPixelAspectRatio.GetDenominator(); }

bool PixelAspectRatioObject::SetNumerator(unsigned int inNumerator) {
    // Setting the terms in turn stores the ratio between them: going from 1:1 to 10:11 passes
    // through 10:1. On a 0:0 ratio a numerator of 5 is offered as 5:0 and refused, so the
    // denominator must be set first.
    mPixelAspectRatio.SetValue(inNumerator, mPixelAspectRatio.GetDenominator());
    return true;
}

bool PixelAspectRatioObject::SetDenominator(unsigned int inDenominator) {
    // A zero denominator is reported and refused by the value; the setter answers true all
    // the same.
    mPixelAspectRatio.SetValue(mPixelAspectRatio.GetNumerator(), inDenominator);
    // A script can't learn of a refusal from this answer; reading the denominator back shows
    // whether the write took effect.
    return true;
}

} // namespace moxmediatypes::scripting
