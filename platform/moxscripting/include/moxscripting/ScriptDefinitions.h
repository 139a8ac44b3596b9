#pragma once
// The process-wide registry of script classes.
//
// Each class of a library hands the registry an initiator through a load-time registrar.
// The registration functions do not run while libraries load: the registry runs the ones
// still pending on first use (creating a context, looking a class up, listing classes),
// once each, in the order their registrars were made (load order), on the calling thread,
// while it holds its lock; so no two threads ever define a class at once.

#include "moxcore/LanguageCheck.h"

#include "moxscripting/Export.h"
#include "moxscripting/ScriptDefinitionBase.h"

#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace moxscripting {

namespace factory {
class ScriptObjectDefinitionInitiatorBase;
}

class MOXSCRIPTING_API ScriptDefinitions {
public:
    static ScriptDefinitions& GetInstance();
    ScriptDefinitions(ScriptDefinitions const&) = delete;
    ScriptDefinitions& operator=(ScriptDefinitions const&) = delete;

    // Runs the pending registrations (see above). A registration that throws is reported
    // and the next one runs.
    void RunPendingRegistrations();

    // Adds a class under its name (a second definition of one name replaces the first,
    // after a report).
    void AddObjectDefinition(std::string const& inName, IntrusivePtr<ScriptObjectDefinitionBase> const& inDefinition);
    // The class of that name, or null (runs the pending registrations first).
    IntrusivePtr<ScriptObjectDefinitionBase> GetObjectDefinition(std::string_view inName);
    // Every class, in registration order (runs the pending registrations first).
    std::vector<IntrusivePtr<ScriptObjectDefinitionBase>> GetObjectDefinitions();

    // The component definitions that registration adds to the class whose compiler type
    // name is given (none unless a host added some).
    std::vector<IntrusivePtr<ScriptObjectDefinitionBase>> GetScriptComponentGroupDefinitions(
        std::string const& inTypeName);
    void AddScriptComponentGroupDefinition(std::string const& inTypeName,
                                           IntrusivePtr<ScriptObjectDefinitionBase> const& inDefinition);

    // Defines class T and adds it (definition/ScriptObjectDefinition.h).
    template <typename T>
    void RegisterDefinition();

    // Set by every registration: the classes changed since a host last cleared it (hosts
    // that publish classes of libraries loaded late poll it).
    bool DefinitionsChanged() const;
    void ClearDefinitionsChanged();

    // For the registrars: a pending registration, and its removal (which also removes the
    // classes it added).
    std::uint64_t AddRegistration(IntrusivePtr<factory::ScriptObjectDefinitionInitiatorBase> const& inInitiator);
    void RemoveRegistration(std::uint64_t inID);

private:
    ScriptDefinitions();
    ~ScriptDefinitions();
    void RunPendingLocked();

    struct Registration {
        std::uint64_t id;
        IntrusivePtr<factory::ScriptObjectDefinitionInitiatorBase> initiator;
        bool ran;
        std::vector<std::string> classNames;
    };
    struct ComponentGroup {
        std::string typeName;
        IntrusivePtr<ScriptObjectDefinitionBase> definition;
    };

    mutable std::recursive_mutex mMutex;
    std::atomic<bool> mHasPending{false};
    std::uint64_t mNextID = 1;
    std::uint64_t mRunningID = 0;
    std::vector<Registration> mRegistrations;
    std::vector<std::pair<std::string, IntrusivePtr<ScriptObjectDefinitionBase>>> mDefinitions;
    std::vector<ComponentGroup> mComponentGroups;
    bool mDefinitionsChanged = false;
};

} // namespace moxscripting
