// The scripting layer from several threads: registration runs once while threads race to
// use the registry first, references are counted across threads, contexts are found by
// handle while others go, and contexts run scripts on threads of their own.
#include "moxcore/RefCounted.h"
#include "moxmediatypes/scripting/FrameRateObject.h"
#include "moxscripting/moxscripting.h"
#include "moxscripting/testing/ScriptTesting.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

using namespace moxscripting;
using namespace moxscripting::testing;

namespace {

// The checks compare against this count, and the first test's start gate waits for it, so every
// thread started must reach that gate.
constexpr int kThreads = 8;
// Atomic because the definition may run on whichever racing thread gets there first.
std::atomic<int> sDefineRuns{0};

class CountedObject : public ScriptObject {
public:
    CountedObject() : ScriptObject(GetClassname()) {}
    static char const* GetClassname() { return "Counted"; }
    static char const* GetDescription() { return "Counts its registrations"; }
    static void DefineObject() {
        ++sDefineRuns;
        definition::SetNamespace<CountedObject>("moxmediatypes", 0);
    }
};
// Built during static initialization, so the initiator is handed over before any test body starts.
factory::ScriptObjectDefinitionRegistrar const sRegistrar(
    new factory::ScriptObjectDefinitionInitiator<CountedObject>());

template <typename Body>
void RunOnThreads(Body inBody) {
    // Each thread gets its own copy of the body, so results have to go through reference captures.
    // Joining before returning keeps the captured locals of the caller alive for as long as a
    // thread uses them.
    std::vector<std::thread> threads;
    for (int i = 0; i < kThreads; ++i) threads.emplace_back(inBody, i);
    for (auto& thread : threads) thread.join();
}

} // namespace

// This test runs first in its program: no registration has run before the threads start.
TEST(ScriptingConcurrency, RegistrationRunsOnceWhileThreadsRaceToUseTheRegistry) {
    ASSERT_STREQ(moxmediatypes::scripting::FrameRateObject::GetClassname(), "FrameRate");
    std::atomic<int> ready{0};
    std::atomic<int> complete{0};
    RunOnThreads([&](int inIndex) {
        // A start gate: threads spin until the eighth arrival, so the first uses of the registry
        // overlap as closely as possible.
        ++ready;
        while (ready.load() < kThreads) std::this_thread::yield();
        bool found = false;
        // Indices 0, 2, 4 and 6 enter through a new context, the odd ones through the definitions
        // directly, so both entry paths compete to be first.
        if (inIndex % 2 == 0) {
            auto const context = ScriptContext::Create();
            found = static_cast<bool>(context->GetFactoryObject("Counted"));
        } else {
            found = static_cast<bool>(ScriptDefinitions::GetInstance().GetObjectDefinition("FrameRate"));
        }
        // Finding one name is not enough: a thread that saw a half-filled registry would come up
        // short here and not be counted.
        auto const definitions = ScriptDefinitions::GetInstance().GetObjectDefinitions();
        if (found && definitions.size() >= 4) ++complete;
    });
    EXPECT_EQ(sDefineRuns.load(), 1);
    EXPECT_EQ(complete.load(), kThreads);
}

TEST(ScriptingConcurrency, ReferencesAreCountedAcrossThreads) {
    auto const context = Engine::NewContext();
    IntrusivePtr<ScriptObject> const shared = Engine::Construct(context, "FrameRate");
    RunOnThreads([&shared](int) {
        // Eight threads make 160000 rounds of copy, move and release on one object. A lost update
        // in the count would leave it off from 1 at the end.
        for (int i = 0; i < 20000; ++i) {
            IntrusivePtr<ScriptObject> copy = shared;
            IntrusivePtr<ScriptObject> moved = std::move(copy);
        }
    });
    EXPECT_EQ(shared->GetRefCount(), 1u);
}

TEST(ScriptingConcurrency, ContextsAreFoundByHandleWhileOthersGo) {
    // The temporary pointer is dropped at the end of this statement, so the finder can start from
    // a handle whose context has already gone.
    std::atomic<int> lastHandle{ScriptContext::Create()->GetHandle()};
    std::atomic<bool> stop{false};
    std::thread finder([&] {
        while (!stop.load()) {
            int const handle = lastHandle.load();
            // With a last handle of 10 this tries 6 to 11. A null result is an expected outcome
            // and is skipped.
            for (int h = handle - 4; h <= handle + 1; ++h) {
                if (auto const context = ScriptContext::FromHandle(h)) (void)context->GetHandle();
            }
        }
    });
    RunOnThreads([&](int) {
        for (int i = 0; i < 500; ++i) {
            auto const context = ScriptContext::Create();
            lastHandle.store(context->GetHandle());
            auto const rate = utility::TransformObjectIntoScriptingObject<moxmediatypes::FrameRate>()(
                moxmediatypes::FrameRate(25.0), context->GetHandle());
            // Records the failure without leaving the loop, so the remaining rounds still run.
            if (!rate) ADD_FAILURE() << "no object";
        }
    });
    // Must precede the join, since the finder loops until it sees this flag.
    stop.store(true);
    finder.join();
}

TEST(ScriptingConcurrency, ContextsRunScriptsOnThreadsOfTheirOwn) {
    std::atomic<int> passed{0};
    RunOnThreads([&passed](int inIndex) {
        auto const context = ScriptContext::Create();
        // Rates run from 1 to 8, one per thread, so a value leaking between contexts would spoil
        // the total. Index 2 gives rate 3 and an expected total of 600.
        std::string const fps = std::to_string(inIndex + 1);
        ScriptRunResult const result =
            context->Run("var total = 0;"
                         "for (var i = 0; i < 200; ++i) {"
                         "  var rate = moxmediatypes.FrameRate.createWithValue(" +
                             fps +
                             ");"
                             "  rate.ticksPerFrame = rate.ticksPerFrame; total += rate.value;"
                             "}"
                             "total === 200 * " +
                             fps,
                         "thread.js");
        // The type is checked before the cast because a mismatched any_cast throws, and an
        // exception leaving a thread's function ends the whole program.
        if (result.succeeded && result.value.type() == typeid(bool) && std::any_cast<bool>(result.value)) ++passed;
    });
    EXPECT_EQ(passed.load(), kThreads);
}
