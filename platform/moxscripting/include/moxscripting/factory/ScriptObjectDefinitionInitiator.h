#pragma once
// Registrars and initiators: how a library hands its script classes to the registry when
// it loads. One load-time registrar per class:
//
//   moxscripting::factory::ScriptObjectDefinitionRegistrar const sRegistrar(
//       new moxscripting::factory::ScriptObjectDefinitionInitiator<MyObject>());

#include "moxcore/LanguageCheck.h"

#include "moxscripting/Export.h"
#include "moxscripting/ScriptDefinitions.h"
#include "moxscripting/definition/ScriptObjectDefinition.h"

#include "moxcore/RefCounted.h"

#include <cstdint>
#include <functional>
#include <typeindex>

namespace moxscripting::factory {

class MOXSCRIPTING_API ScriptObjectDefinitionInitiatorBase : public moxcore::utility::RefCountedObject {
public:
    // A function that registers the class with the registry.
    virtual std::function<void()> GetRegistrationFunction() = 0;
    // The native type of the class.
    virtual std::type_index GetObjectType() const = 0;

protected:
    ~ScriptObjectDefinitionInitiatorBase() override;
};

template <typename T>
class MOXSCRIPTING_API ScriptObjectDefinitionInitiator : public ScriptObjectDefinitionInitiatorBase {
public:
    std::function<void()> GetRegistrationFunction() override {
        ScriptDefinitions* registry = &ScriptDefinitions::GetInstance();
        return [registry] { registry->RegisterDefinition<T>(); };
    }
    std::type_index GetObjectType() const override { return std::type_index(typeid(T)); }
};

// Keeps an initiator in the registry while it lives (from load to unload). Destroying it
// removes the pending registration, or the classes it registered.
class MOXSCRIPTING_API ScriptObjectDefinitionRegistrar {
public:
    explicit ScriptObjectDefinitionRegistrar(IntrusivePtr<ScriptObjectDefinitionInitiatorBase> const& inInitiator);
    ~ScriptObjectDefinitionRegistrar();
    ScriptObjectDefinitionRegistrar(ScriptObjectDefinitionRegistrar const&) = delete;
    ScriptObjectDefinitionRegistrar& operator=(ScriptObjectDefinitionRegistrar const&) = delete;

private:
    std::uint64_t mID;
};

} // namespace moxscripting::factory
