#pragma once
// The parts of an item's flag word that every script class of the library registers its
// items with: instance or static, run on the thread that runs the context, no item flag.

#include "moxscripting/ScriptObject.h"

namespace moxmediatypes::scripting::item {

constexpr unsigned int kInstance = moxscripting::kScriptObjectPropertyModifier_Instance;
constexpr unsigned int kStatic = moxscripting::kScriptObjectPropertyModifier_Static;
constexpr unsigned int kThread = moxscripting::kItemThreadOption_ContextThread;
constexpr unsigned int kNone = moxscripting::kScriptItemFlag_None;

} // namespace moxmediatypes::scripting::item
