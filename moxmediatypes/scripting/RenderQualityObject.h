#pragma once
// The script class "RenderQuality": the five render qualities as constants of the class,
// moxmediatypes.RenderQuality.DRAFT (1), LOW, MEDIUM, HIGH and MAX (5). It has no
// constructor, properties or methods, and holds no value.

#include "moxcore/LanguageCheck.h"

#include "moxmediatypes/Export.h"

#include "moxscripting/ScriptObject.h"

namespace moxmediatypes::scripting {

class MOXMEDIATYPES_API RenderQualityObject : public moxscripting::ScriptObject {
public:
    RenderQualityObject();
    ~RenderQualityObject() override;

    static char const* GetClassname();
    static char const* GetDescription();
    static void DefineObject();
};

} // namespace moxmediatypes::scripting
