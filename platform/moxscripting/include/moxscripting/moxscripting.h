#pragma once
// What a script class needs: objects, contexts, definitions and their registration,
// converters, cast interfaces and creation.
#include "moxcore/LanguageCheck.h"

#include "moxscripting/Export.h"
#include "moxscripting/ScriptCastInterface.h"
#include "moxscripting/ScriptContext.h"
#include "moxscripting/ScriptDefinitionBase.h"
#include "moxscripting/ScriptDefinitions.h"
#include "moxscripting/ScriptException.h"
#include "moxscripting/ScriptObject.h"
#include "moxscripting/ScriptTransferTypes.h"
#include "moxscripting/ScriptValues.h"
#include "moxscripting/definition/ScriptObjectDefinition.h"
#include "moxscripting/definition/ScriptObjectDefinitionUtils.h"
#include "moxscripting/factory/ScriptObjectDefinitionInitiator.h"
#include "moxscripting/utility/TransformObjectIntoScriptingObject.h"
#include "moxscripting/utils/CreateScriptObject.h"
