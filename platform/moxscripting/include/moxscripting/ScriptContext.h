#pragma once
// A script context: one script engine heap (Duktape) with the registered classes
// published in it, the factory objects of those classes, and a handle by which objects
// and native code find the context again. A context is used by one thread at a time;
// different contexts may run on different threads at once. Its objects are the exception:
// any thread may lock, unlock and release them at any time, whatever the context's thread
// does meanwhile. A lock change is queued, never applied on the thread that made it; the
// context's thread applies it when it next enters the heap (before script code runs, and
// after each item call, so a lock an item takes holds before the script goes on).
//
// A context lives while references to it are held; the objects of its scripts hold none
// (they name it by handle). Its end begins when the last reference goes: from then on it
// is never handed out again, and in the finalizers of scripts that run while its heap is
// destroyed every item, constructor, static item and print raises an Error ("the script
// context is ending").
//
// In a script, every registered class is <namespace>.<ClassName>, in each namespace its
// definition registered (see ScriptNamespaceFlag), or a global of its own name when it
// registered none: `new` creates an object through the class's constructor item;
// constants, static methods and static properties are members of the class object;
// instance properties and methods are members of the objects; a collection's length item
// is obj.length and its index item obj[i]. A native exception raised by an item is a
// catchable script error (named "ParameterError" for a ParameterErrorException,
// "NullPointerError" for a null-pointer exception, a RangeError for a range or domain
// error); a setter that refuses its value, and any item used on a value that is no object
// of its class, raise a TypeError. Every such error's message first names the item
// ("<Class>.<item>: ", "new <namespace>.<Class>: " for a constructor, "<Class>[index]: "
// for an element), then the argument by position and name ("argument 1 (frameRate)", "the
// value assigned" for a setter) with what was expected and what came ("expected a
// FrameRate, got a TickTime"), or else the exception's own message. print(...) writes its
// arguments, separated by one blank, and a newline; each is made text before the line is
// begun. An object's script value lives as long as the script holds it (or its object is
// locked); the engine sets no finalizer on it, so Duktape.fin reads nothing of the
// engine's.

#include "moxcore/LanguageCheck.h"

#include "moxscripting/Export.h"
#include "moxscripting/ScriptValues.h"

#include "moxcore/RefCounted.h"

#include <any>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace moxscripting {

class ScriptObject;
class ScriptObjectBase;
class ScriptObjectDefinitionBase;
namespace detail {
class DuktapeEngine;
class LockChanges;
} // namespace detail

// What running a script gave.
struct ScriptRunResult {
    bool succeeded = false;
    // The completion value of a script that ran to its end (the value of its last
    // expression statement), as the script engine hands values over.
    std::any value;
    // An uncaught error: its name ("ParameterError", "TypeError", ...; empty when the
    // script threw a value that is no error object), message, where it was raised, its
    // text as a script shows it ("Name: message") and the script's call stack.
    std::string errorName;
    std::string message;
    std::string fileName;
    int lineNumber = 0;
    std::string text;
    std::string stack;

    explicit operator bool() const noexcept { return succeeded; }
};

class MOXSCRIPTING_API ScriptContext : public moxcore::utility::RefCountedObject {
public:
    // A new context (also runs the registrations that are still pending).
    static IntrusivePtr<ScriptContext> Create();
    // The live context with that handle, or null.
    static IntrusivePtr<ScriptContext> FromHandle(int inHandle);

    // Handles start at 1 and are never reused in a process.
    int GetHandle() const noexcept { return mHandle; }

    // The factory object of a class in this context, created on first use; static items
    // run on it. Null for a class that is not registered.
    IntrusivePtr<ScriptObject> GetFactoryObject(std::string const& inClassName);
    IntrusivePtr<ScriptObject> GetFactoryObject(IntrusivePtr<ScriptObjectDefinitionBase> const& inDefinition);

    // Runs script text (fileName names it in error reports and stacks).
    ScriptRunResult Run(std::string_view inSource, std::string const& inFileName);
    // Runs a script file; a file that cannot be read fails with the name "IOError".
    ScriptRunResult RunFile(std::string const& inPath);

    // Where print(...) writes: each call gives one line (without its newline). By default
    // the line and a newline go to standard output.
    using PrintSink = std::function<void(std::string const& inLine)>;
    void SetPrintSink(PrintSink inSink);

    // The engine's own handle (a duk_context*), for hosts that add native functions of
    // their own to the heap. The heap is made on first use.
    void* GetEngineHandle();

    // An object's lock changed (see ScriptObjectBase::LockObject), on any thread: the
    // change waits for the context's thread, which makes the object's pin follow its lock
    // state then (so the order and number of changes do not matter).
    void OnObjectLockChanged(ScriptObjectBase& ioObject, bool inLocked) noexcept;

private:
    ScriptContext();
    ~ScriptContext() override;
    detail::DuktapeEngine& Engine();

    friend class detail::DuktapeEngine;

    int const mHandle;
    std::map<ScriptObjectDefinitionBase const*, IntrusivePtr<ScriptObject>> mFactories;
    std::unique_ptr<detail::LockChanges> const mLockChanges;
    std::unique_ptr<detail::DuktapeEngine> mEngine;
    PrintSink mPrintSink;
};

} // namespace moxscripting
