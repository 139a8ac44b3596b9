#pragma once
#include "moxcore/LanguageCheck.h"

#include "moxcore/Export.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>

namespace moxcore {

// Flags that tell the start-up sequence in which contexts a module takes part.
using EInitializerContextFlags = std::uint32_t;

// The name of a module another module must start after; empty for none.
struct DependencyNamePacket {
    char const* name = nullptr;
};

// A module's registration with the host's start-up sequence. Constructing one only
// records the module; the host later runs the start-up sequence (after every library has
// finished loading), which calls the init callbacks in registration order, and the
// shutdown sequence, which calls the terminate callbacks of the started modules in reverse
// order. The host's sequence ignores the dependency list and never calls the third
// callback: a module that must start after another registers after it (load order).
// Destroying the registrar removes the record; a module whose registrar is gone is never
// called.
class MOXCORE_API InitializerRegistrar {
public:
    InitializerRegistrar(char const* inName, EInitializerContextFlags inFlags, std::function<bool()> inInit,
                         std::function<void()> inTerminate, std::function<void()> inThird,
                         std::array<DependencyNamePacket, 16> const& inDependencies);
    ~InitializerRegistrar();
    InitializerRegistrar(InitializerRegistrar const&) = delete;
    InitializerRegistrar& operator=(InitializerRegistrar const&) = delete;

private:
    std::uint64_t mID;
};

// The host's side of the start-up sequence.
namespace startup {
// The two sequences run one at a time: one called while the other runs on another thread
// waits for it to finish (a callback may run a sequence on its own thread).
// Calls the init callback of every registered module not yet started; returns false when
// one of them returned false (the others still run, and a module whose init returned
// false still counts as started).
MOXCORE_API bool RunInitializers();
// Calls the terminate callbacks of the started modules, last started first.
MOXCORE_API void RunTerminators();
// The names of the registered modules, in registration order, and their context flags.
MOXCORE_API std::size_t RegisteredModuleCount();
MOXCORE_API bool IsRegistered(std::string const& inName, EInitializerContextFlags* outFlags = nullptr);
} // namespace startup

} // namespace moxcore
