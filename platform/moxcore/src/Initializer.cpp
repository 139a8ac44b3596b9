#include "moxcore/Initializer.h"

#include <algorithm>
#include <mutex>
#include <vector>

namespace moxcore {

namespace {

struct Module {
    std::uint64_t id;
    std::string name;
    EInitializerContextFlags flags;
    std::function<bool()> init;
    std::function<void()> terminate;
    bool started = false;
};

struct Registry {
    // Held through a whole start-up or shutdown sequence, so that the two never overlap:
    // a module is not terminated while its init callback runs, nor started again while
    // its terminate callback runs. Recursive, so that a callback may run the sequence.
    std::recursive_mutex sequence;
    // Guards the records; never held while a callback runs.
    std::mutex mutex;
    std::vector<Module> modules;
    std::vector<std::uint64_t> startOrder;
    std::uint64_t nextID = 1;
};

Registry& GetRegistry() {
    static Registry* sRegistry = new Registry(); // outlives every library's unload
    return *sRegistry;
}

} // namespace

// The third callback and the dependencies are not kept: the sequence never reads them.
InitializerRegistrar::InitializerRegistrar(char const* inName, EInitializerContextFlags inFlags,
                                           std::function<bool()> inInit, std::function<void()> inTerminate,
                                           std::function<void()>, std::array<DependencyNamePacket, 16> const&) {
    Registry& r = GetRegistry();
    std::lock_guard<std::mutex> lock(r.mutex);
    mID = r.nextID++;
    r.modules.push_back(
        Module{mID, inName != nullptr ? inName : "", inFlags, std::move(inInit), std::move(inTerminate), false});
}

InitializerRegistrar::~InitializerRegistrar() {
    Registry& r = GetRegistry();
    std::lock_guard<std::mutex> lock(r.mutex);
    r.modules.erase(std::remove_if(r.modules.begin(), r.modules.end(), [&](Module const& m) { return m.id == mID; }),
                    r.modules.end());
    r.startOrder.erase(std::remove(r.startOrder.begin(), r.startOrder.end(), mID), r.startOrder.end());
}

namespace startup {

bool RunInitializers() {
    Registry& r = GetRegistry();
    std::lock_guard<std::recursive_mutex> sequence(r.sequence);
    bool allSucceeded = true;
    for (;;) {
        // Callbacks run without the registry lock, so they may register commands or modules.
        std::function<bool()> init;
        std::uint64_t id = 0;
        {
            std::lock_guard<std::mutex> lock(r.mutex);
            auto it = std::find_if(r.modules.begin(), r.modules.end(), [](Module const& m) { return !m.started; });
            if (it == r.modules.end()) break;
            it->started = true;
            init = it->init;
            id = it->id;
            r.startOrder.push_back(id);
        }
        if (init && !init()) allSucceeded = false;
    }
    return allSucceeded;
}

void RunTerminators() {
    Registry& r = GetRegistry();
    std::lock_guard<std::recursive_mutex> sequence(r.sequence);
    for (;;) {
        std::function<void()> terminate;
        {
            std::lock_guard<std::mutex> lock(r.mutex);
            if (r.startOrder.empty()) break;
            std::uint64_t const id = r.startOrder.back();
            r.startOrder.pop_back();
            auto it = std::find_if(r.modules.begin(), r.modules.end(), [&](Module const& m) { return m.id == id; });
            if (it == r.modules.end()) continue;
            it->started = false;
            terminate = it->terminate;
        }
        if (terminate) terminate();
    }
}

std::size_t RegisteredModuleCount() {
    Registry& r = GetRegistry();
    std::lock_guard<std::mutex> lock(r.mutex);
    return r.modules.size();
}

bool IsRegistered(std::string const& inName, EInitializerContextFlags* outFlags) {
    Registry& r = GetRegistry();
    std::lock_guard<std::mutex> lock(r.mutex);
    for (Module const& m : r.modules) {
        if (m.name == inName) {
            if (outFlags != nullptr) *outFlags = m.flags;
            return true;
        }
    }
    return false;
}

} // namespace startup
} // namespace moxcore
