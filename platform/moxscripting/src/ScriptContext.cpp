#include "moxscripting/ScriptContext.h"

#include "DuktapeEngine.h"

#include "moxscripting/ScriptDefinitionBase.h"
#include "moxscripting/ScriptDefinitions.h"
#include "moxscripting/ScriptObject.h"
#include "moxscripting/utils/CreateScriptObject.h"

#include <atomic>
#include <cstdio>
#include <mutex>
#include <unordered_map>

namespace moxscripting {

namespace {

// The live contexts by handle. Never destroyed, so that a context that outlives the
// statics of this library still finds it.
struct ContextTable {
    std::mutex mutex;
    std::unordered_map<int, ScriptContext*> contexts;
};
ContextTable& GetContextTable() {
    static ContextTable* const sTable = new ContextTable();
    return *sTable;
}
// Starts at 1 because FromHandle treats 0 as no context.
std::atomic<int> sNextHandle{1};

} // namespace

IntrusivePtr<ScriptContext> ScriptContext::Create() {
    ScriptDefinitions::GetInstance().RunPendingRegistrations();
    return IntrusivePtr<ScriptContext>(new ScriptContext());
}

IntrusivePtr<ScriptContext> ScriptContext::FromHandle(int inHandle) {
    if (inHandle == 0) return IntrusivePtr<ScriptContext>();
    ContextTable& table = GetContextTable();
    // The lock spans the lookup and TryAddRefCount. A context being destroyed must take the same
    // lock to leave the table, so the pointer found here still refers to an existing object.
    std::lock_guard<std::mutex> const lock(table.mutex);
    auto const found = table.contexts.find(inHandle);
    // A context whose last reference is gone is on its way out: it is not handed out again.
    if (found == table.contexts.end() || !found->second->TryAddRefCount()) return IntrusivePtr<ScriptContext>();
    // TryAddRefCount has already counted this reference, so the pointer takes it over (false)
    // instead of adding a second one that would never be released.
    return IntrusivePtr<ScriptContext>(found->second, false);
}

ScriptContext::ScriptContext()
    : mHandle(sNextHandle.fetch_add(1, std::memory_order_relaxed)),
      mLockChanges(std::make_unique<detail::LockChanges>()) {
    ContextTable& table = GetContextTable();
    std::lock_guard<std::mutex> const lock(table.mutex);
    table.contexts.emplace(mHandle, this);
}

ScriptContext::~ScriptContext() {
    {
        ContextTable& table = GetContextTable();
        std::lock_guard<std::mutex> const lock(table.mutex);
        table.contexts.erase(mHandle);
    }
    // The heap first: the objects its values held go with it. Then the factory objects, and
    // the lock changes that came too late (released here, outside the queue's lock).
    mEngine.reset();
    mFactories.clear();
    detail::LockChanges::Objects lateChanges;
    mLockChanges->Take(lateChanges);
}

IntrusivePtr<ScriptObject> ScriptContext::GetFactoryObject(std::string const& inClassName) {
    return GetFactoryObject(ScriptDefinitions::GetInstance().GetObjectDefinition(inClassName));
}

IntrusivePtr<ScriptObject> ScriptContext::GetFactoryObject(
    IntrusivePtr<ScriptObjectDefinitionBase> const& inDefinition) {
    if (!inDefinition) return IntrusivePtr<ScriptObject>();
    auto const found = mFactories.find(inDefinition.get());
    if (found != mFactories.end()) return found->second;
    // A context whose end has begun makes nothing (and takes no new reference to itself).
    if (!TryAddRefCount()) return IntrusivePtr<ScriptObject>();
    IntrusivePtr<ScriptContext> const self(this, false);
    IntrusivePtr<ScriptObject> factory = inDefinition->CreateFactoryInstance(self);
    if (factory) mFactories.emplace(inDefinition.get(), factory);
    return factory;
}

detail::DuktapeEngine& ScriptContext::Engine() {
    if (!mEngine) mEngine = std::make_unique<detail::DuktapeEngine>(*this);
    return *mEngine;
}

ScriptRunResult ScriptContext::Run(std::string_view inSource, std::string const& inFileName) {
    if (!TryAddRefCount()) return detail::DuktapeEngine::FailedRun(detail::DuktapeEngine::kEndingMessage);
    IntrusivePtr<ScriptContext> const keepAlive(this, false);
    return Engine().Run(inSource, inFileName);
}

ScriptRunResult ScriptContext::RunFile(std::string const& inPath) {
    // The whole file or nothing: a path that does not open, and one that opens but fails to
    // read (a folder, a device error), are both refused.
    std::string text;
    bool read = false;
    if (std::FILE* const file = std::fopen(inPath.c_str(), "rb")) {
        char buffer[65536];
        std::size_t count = 0;
        while ((count = std::fread(buffer, 1, sizeof buffer, file)) > 0) text.append(buffer, count);
        read = std::ferror(file) == 0;
        std::fclose(file);
    }
    if (!read) {
        ScriptRunResult result;
        result.errorName = "IOError";
        result.message = "cannot read the script file";
        result.fileName = inPath;
        result.text = "IOError: cannot read the script file " + inPath;
        return result;
    }
    return Run(text, inPath);
}

void ScriptContext::SetPrintSink(PrintSink inSink) { mPrintSink = std::move(inSink); }

void* ScriptContext::GetEngineHandle() {
    // (No heap is made for a context whose end has begun.)
    if (GetRefCount() == 0) return mEngine ? mEngine->GetHandle() : nullptr;
    return Engine().GetHandle();
}

void ScriptContext::OnObjectLockChanged(ScriptObjectBase& ioObject, bool) noexcept { mLockChanges->Add(ioObject); }

// ---- Creation from native code ------------------------------------------------------------

namespace utils {

namespace {
std::mutex sOverrideMutex;
// Callers must hold sOverrideMutex while they use the returned reference.
CreateScriptObjectOverride& GetOverride() {
    static CreateScriptObjectOverride* const sOverride = new CreateScriptObjectOverride();
    return *sOverride;
}
} // namespace

CreateScriptObjectOverride SetCreateScriptObjectOverrideForTesting(CreateScriptObjectOverride inOverride) {
    std::lock_guard<std::mutex> const lock(sOverrideMutex);
    CreateScriptObjectOverride previous = std::move(GetOverride());
    GetOverride() = std::move(inOverride);
    return previous;
}

IntrusivePtr<ScriptObject> CreateScriptObjectWithoutOverride(int inContextHandle, char const* inClassName) {
    IntrusivePtr<ScriptContext> const context = ScriptContext::FromHandle(inContextHandle);
    // The name is tested before the definition lookup, because building a string view from a null
    // pointer is undefined.
    if (!context || inClassName == nullptr) return IntrusivePtr<ScriptObject>();
    IntrusivePtr<ScriptObjectDefinitionBase> const definition =
        ScriptDefinitions::GetInstance().GetObjectDefinition(inClassName);
    if (!definition) return IntrusivePtr<ScriptObject>();
    return definition->CreateInstance(context);
}

IntrusivePtr<ScriptObject> CreateScriptObject(int inContextHandle, char const* inClassName,
                                              ScriptObjectInitializer const& inInitializer) {
    CreateScriptObjectOverride override;
    {
        std::lock_guard<std::mutex> const lock(sOverrideMutex);
        override = GetOverride();
    }
    IntrusivePtr<ScriptObject> const object = override
                                                  ? override(inContextHandle, inClassName)
                                                  : CreateScriptObjectWithoutOverride(inContextHandle, inClassName);
    if (object && inInitializer) inInitializer(object);
    return object;
}

} // namespace utils

} // namespace moxscripting
