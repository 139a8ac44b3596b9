#include "moxmediatypes/scripting/RenderQualityObject.h"

#include "LoadOrder.h"
#include "detail/ScriptItemWords.h"

#include "moxmediatypes/RenderQuality.h"
#include "moxscripting/moxscripting.h"

namespace moxmediatypes::scripting {

namespace {
// Constructing this object performs the registration, so it has to stay although no code names it.
moxscripting::factory::ScriptObjectDefinitionRegistrar const sRegistrar MOX_LOAD_ORDER(MOX_LOAD_SCRIPT_RENDER_QUALITY)(
    new moxscripting::factory::ScriptObjectDefinitionInitiator<RenderQualityObject>());
} // namespace

RenderQualityObject::RenderQualityObject() : ScriptObject(GetClassname()) {}
RenderQualityObject::~RenderQualityObject() = default;

char const* RenderQualityObject::GetClassname() { return "RenderQuality"; }
char const* RenderQualityObject::GetDescription() { return "RenderQuality enum"; }

void RenderQualityObject::DefineObject() {
    using moxscripting::definition::RegisterPropertyConst;
    using namespace item;
    moxscripting::definition::SetNamespace<RenderQualityObject>("moxmediatypes",
                                                                moxscripting::kScriptNamespaceFlag_StaticMembers);
    RegisterPropertyConst<RenderQualityObject>("DRAFT", static_cast<int>(kRenderQuality_Draft), kStatic,
                                               "Render Quality Draft", kNone);
    RegisterPropertyConst<RenderQualityObject>("LOW", static_cast<int>(kRenderQuality_Low), kStatic,
                                               "Render Quality Low", kNone);
    RegisterPropertyConst<RenderQualityObject>("MEDIUM", static_cast<int>(kRenderQuality_Medium), kStatic,
                                               "Render Quality Medium", kNone);
    RegisterPropertyConst<RenderQualityObject>("HIGH", static_cast<int>(kRenderQuality_High), kStatic,
                                               "Render Quality High", kNone);
    RegisterPropertyConst<RenderQualityObject>("MAX", static_cast<int>(kRenderQuality_Max), kStatic,
                                               "Render Quality Max", kNone);
}

} // namespace moxmediatypes::scripting
