// Fuzzer-built scripts run in a real script context, through the Duktape engine. The bytes
// choose statements of a small grammar: constructors, static items, and every item of every
// registered class (walked from the registry) called on objects of its class, of other
// classes, on proxies and plain values; arguments of every kind, among them arrays whose
// element getters run script code (dropping objects, collecting garbage, calling items
// again) while an item converts them; Duktape.fin read, called and replaced; coroutines;
// garbage collection between statements. Between runs the host locks, unlocks and drops
// the objects a run gave it. An input ends with a check that every counted object goes once
// nothing holds it, or with the context ended while objects are alive and finalizers are
// pending (in which the grammar's statements run too). Besides the library's classes there
// are those of the scripting layer's suites: "Probe" (a collection, with a child object it
// locks on request) and "Tally" (no collection), which count their objects alive.
//
// The scripts check what must hold and report through fault(): an object of a class that
// an item of its own class does not accept ("no script object", "another class"), and an
// item of one class that runs on an object of another. A crash, a sanitizer report, a leak,
// or a counted object left alive fails as well.

#include "FuzzSupport.h"
#include "ScriptProbe.h"

#include "moxmediatypes/scripting/FrameRateObject.h"
#include "moxscripting/moxscripting.h"

#include <duktape.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

using namespace moxscripting;

namespace {

// ---- The registry, as the grammar names it -------------------------------------------------------

// An item as the grammar calls it: its class (by number in the registry's order), name and
// number of parameters.
struct Item {
    std::size_t owner;
    std::string name;
    std::size_t parameters;
};

// Every class and item of the registry, by the kind of statement that calls it.
struct Registry {
    std::vector<std::string> classes;
    std::vector<std::string> spaces; // per class, the namespace a script reaches it in ("": a global)
    std::vector<std::string> reads;  // per class, an instance property ("" for none)
    std::vector<Item> constructors;
    std::vector<Item> methods;     // instance methods
    std::vector<Item> getters;     // instance properties (length included)
    std::vector<Item> setters;     // read-write instance properties
    std::vector<Item> statics;     // static methods
    std::vector<Item> staticReads; // constants and static properties
};

Registry const& Items() {
    static Registry const sRegistry = [] {
        Registry registry;
        for (auto const& definition : ScriptDefinitions::GetInstance().GetObjectDefinitions()) {
            std::size_t const owner = registry.classes.size();
            registry.classes.push_back(definition->GetName());
            std::vector<std::string> const spaces = definition->GetScriptNamespaces();
            registry.spaces.push_back(spaces.empty() ? std::string() : spaces.front());
            registry.reads.emplace_back();
            for (auto const& item : definition->GetItems()) {
                Item const described{owner, item->GetName(), item->GetParameterTypes().size()};
                bool const isStatic = item->IsStatic();
                switch (item->GetKind()) {
                case kScriptItemKind_Constructor:
                    registry.constructors.push_back(described);
                    break;
                case kScriptItemKind_Method:
                    (isStatic ? registry.statics : registry.methods).push_back(described);
                    break;
                case kScriptItemKind_ReadOnlyProperty:
                case kScriptItemKind_ReadWriteProperty:
                case kScriptItemKind_CollectionLength:
                    (isStatic ? registry.staticReads : registry.getters).push_back(described);
                    if (!isStatic && item->GetKind() == kScriptItemKind_ReadWriteProperty)
                        registry.setters.push_back(described);
                    if (!isStatic && registry.reads[owner].empty()) registry.reads[owner] = described.name;
                    break;
                case kScriptItemKind_Constant:
                    registry.staticReads.push_back(described);
                    break;
                default:
                    break;
                }
            }
        }
        return registry;
    }();
    return sRegistry;
}

// A script string literal of plain text.
std::string Quoted(std::string const& inText) {
    std::string quoted = "'";
    for (char const c : inText) {
        if (c == '\'' || c == '\\') quoted.push_back('\\');
        quoted.push_back(c);
    }
    return quoted + "'";
}

// The helpers every script of an input starts with. C(k) is class k; reg(o) marks an object
// an item gave with its class (o.__c) and its own heap pointer (o.__h: a script's proxy in
// front of it reads the marks through, but is not the object); check(o) reads a property of
// that class on it; callm/callg/calls call an item of class k with any "this" and report one
// that runs on an object of another class.
std::string Prelude() {
    std::string classes;
    std::string spaces;
    std::string reads;
    for (std::size_t k = 0; k < Items().classes.size(); ++k) {
        classes += (k == 0 ? "" : ", ") + Quoted(Items().classes[k]);
        spaces += (k == 0 ? "" : ", ") + Quoted(Items().spaces[k]);
        reads += std::string(k == 0 ? "" : ", ") + (Items().reads[k].empty() ? "null" : Quoted(Items().reads[k]));
    }
    return "var G = this, v = [null, null, null, null], keep = [], ending = false;"
           "var classes = [" +
           classes + "], spaces = [" + spaces + "], reads = [" + reads +
           "];"
           "function C(k) { var s = spaces[k] === '' ? G : G[spaces[k]]; return s ? s[classes[k]] : undefined; }"
           "function own(o) {"
           "  return o !== null && typeof o === 'object' && typeof o.__c === 'number' && o.__h === Duktape.info(o).hptr; }"
           "function reg(o) {"
           "  if (o === null || typeof o !== 'object' || own(o)) return o;"
           "  for (var k = 0; k < classes.length; ++k) {"
           "    if (C(k) && o instanceof C(k)) { o.__c = k; o.__h = Duktape.info(o).hptr; break; } }"
           "  return o; }"
           "function refused(e) { return e instanceof TypeError && /no script object|another class/.test(e.message); }"
           "function check(o) {"
           "  if (!own(o) || reads[o.__c] === null) return;"
           "  try { Object.getOwnPropertyDescriptor(C(o.__c).prototype, reads[o.__c]).get.call(o); }"
           "  catch (e) { if (refused(e)) fault(classes[o.__c] + ' refuses its own object: ' + e.message); } }"
           "function foreign(k, self, what) {"
           "  if (own(self) && self.__c !== k)"
           "    fault(classes[k] + '.' + what + ' ran on an object of ' + classes[self.__c]); }"
           "function callm(k, n, self, args) { var r = C(k).prototype[n].apply(self, args); foreign(k, self, n); return r; }"
           "function callg(k, n, self) {"
           "  var r = Object.getOwnPropertyDescriptor(C(k).prototype, n).get.call(self); foreign(k, self, n); return r; }"
           "function calls(k, n, self, x) { Object.getOwnPropertyDescriptor(C(k).prototype, n).set.call(self, x); foreign(k, self, n); }"
           "function running(body, x) { var a = [x, 1];"
           "  Object.defineProperty(a, 0, {get: function () { try { body(); } catch (e) {} return x; }}); return a; }"
           "function detach(o) { var f = Duktape.fin(o); if (typeof f === 'function') f(o); }"
           "function texty(body) { return {toString: function () { try { body(); } catch (e) {} return 'texty'; }}; }";
}

// ---- The grammar ----------------------------------------------------------------------------------

// The script's variables: v[0] to v[3].
constexpr std::size_t kSlots = 4;

class Builder {
public:
    explicit Builder(moxfuzz::Reader& ioInput) : mInput(ioInput) {}

    std::uint8_t Byte() { return mInput.Read<std::uint8_t>(); }
    std::size_t Pick(std::size_t inCount) { return inCount == 0 ? 0 : Byte() % inCount; }
    bool AtEnd() const { return mInput.AtEnd(); }

    std::string Slot() { return "v[" + std::to_string(Pick(kSlots)) + "]"; }
    Item const& Choose(std::vector<Item> const& inItems) { return inItems[Pick(inItems.size())]; }
    // The class object's member, and the class number with the item's name (for callm etc.).
    static std::string Member(Item const& inItem) {
        return "C(" + std::to_string(inItem.owner) + ")[" + Quoted(inItem.name) + "]";
    }
    static std::string Named(Item const& inItem) { return std::to_string(inItem.owner) + ", " + Quoted(inItem.name); }
    std::string ClassIndex() { return std::to_string(Pick(Items().classes.size())); }

    // A new object of some class (most constructors have defaults), or a counted one.
    std::string Fresh() {
        switch (Byte() % 4) {
        case 0:
            return "reg(moxtest.Probe.make(" + std::to_string(Byte() % 20) + "))";
        case 1:
            return "reg(new moxtest.Tally(" + std::to_string(Byte() % 20) + "))";
        default:
            return "reg(new (C(" + std::to_string(Choose(Items().constructors).owner) + "))())";
        }
    }

    std::string Argument(int inDepth) {
        switch (Byte() % 15) {
        case 0:
            return std::to_string(static_cast<int>(Byte() % 43) - 2);
        case 1: {
            static char const* const kNumbers[] = {"NaN",
                                                   "Infinity",
                                                   "-Infinity",
                                                   "1e300",
                                                   "-0",
                                                   "0.5",
                                                   "9007199254740993",
                                                   "9223372036854775808",
                                                   "4294967296",
                                                   "-2147483649",
                                                   "29.97",
                                                   "48000"};
            return kNumbers[Pick(sizeof kNumbers / sizeof kNumbers[0])];
        }
        case 2: {
            static char const* const kTexts[] = {"''",   "'a'",        "'00:00:01:00'", "'\\ud800'",
                                                 "'25'", "'x\\u00e9'", "'-1'"};
            return kTexts[Pick(sizeof kTexts / sizeof kTexts[0])];
        }
        case 3:
        case 4:
            return Slot();
        case 5:
            return Byte() % 2 == 0 ? "null" : "undefined";
        case 6: {
            std::string const first = std::to_string(Byte() % 9);
            return "[" + first + ", " + std::to_string(Byte() % 120) + ", 101]";
        }
        case 7: { // an array whose element getter runs script code while the item converts it
            if (inDepth >= 2) return "[1]";
            std::string const body = Statement(inDepth + 1);
            std::string const element = Argument(inDepth + 1);
            return "running(function () { " + body + " }, " + element + ")";
        }
        case 8:
            return "new Proxy(" + Slot() + " || {}, {})";
        case 9:
            return Byte() % 2 == 0 ? "{}" : "C(" + ClassIndex() + ")";
        case 10:
            return Byte() % 2 == 0 ? "true" : "C(" + ClassIndex() + ").prototype";
        case 11:
            return inDepth < 2 ? "texty(function () { " + Statement(inDepth + 1) + " })" : "'t'";
        case 12:
            return "keep[" + std::to_string(Byte() % 4) + "]";
        case 13: { // a value whose finalizer, if it has one, has just been run on it
            std::string const slot = Slot();
            return "(detach(" + slot + "), " + slot + ")";
        }
        default:
            return Fresh();
        }
    }

    std::string Arguments(std::size_t inWanted, int inDepth) {
        // Mostly as many as wanted; now and then one fewer or more.
        std::size_t count = inWanted;
        std::uint8_t const change = Byte() % 8;
        if (change == 0 && count > 0) --count;
        if (change == 1) ++count;
        std::string text;
        for (std::size_t i = 0; i < count; ++i) text += (i == 0 ? "" : ", ") + Argument(inDepth);
        return text;
    }

    // One statement (an expression or a block, complete in itself). (Each piece is made in
    // its own step, so that the bytes are read in the order the text is written.)
    std::string Statement(int inDepth) {
        std::string const target = Slot();
        switch (Byte() % (inDepth == 0 ? 32 : 28)) {
        case 0:
        case 1:
        case 2: {
            Item const& item = Choose(Items().constructors);
            // (Half of them with no arguments: most constructors have defaults.)
            std::string const arguments = Byte() % 2 == 0 ? std::string() : Arguments(item.parameters, inDepth);
            return target + " = reg(new (C(" + std::to_string(item.owner) + "))(" + arguments + "))";
        }
        case 3:
            return target + " = " + Fresh();
        case 4:
        case 5: {
            Item const& item = Choose(Items().statics);
            std::string const arguments = Arguments(item.parameters, inDepth);
            return target + " = reg(" + Member(item) + "(" + arguments + "))";
        }
        case 6:
            return target + " = reg(" + Member(Choose(Items().staticReads)) + ")";
        case 7:
        case 8:
        case 9: {
            Item const& item = Choose(Items().methods);
            std::string const self = Argument(inDepth);
            std::string const arguments = Arguments(item.parameters, inDepth);
            return target + " = reg(callm(" + Named(item) + ", " + self + ", [" + arguments + "]))";
        }
        case 10: {
            Item const& item = Choose(Items().getters);
            return target + " = reg(callg(" + Named(item) + ", " + Argument(inDepth) + "))";
        }
        case 11: {
            Item const& item = Choose(Items().setters);
            std::string const self = Argument(inDepth);
            std::string const value = Argument(inDepth);
            return "calls(" + Named(item) + ", " + self + ", " + value + ")";
        }
        case 12:
            return "check(" + target + ")";
        case 13:
            return "Duktape.gc()";
        case 14:
            return target + " = null";
        case 15:
            return target + "[" + std::to_string(Byte() % 10) + "] + " + target + ".length";
        case 16:
        case 17: // the finalizer a value has: read, kept, or called on anything
            switch (Byte() % 5) {
            case 0:
                return "keep.push(Duktape.fin(" + target + "))";
            case 1:
            case 2:
                return "detach(" + target + ")";
            case 3:
                return target + " = " + Fresh() + "; detach(" + target + ")";
            default: {
                std::string const argument = Argument(inDepth);
                return "var f = Duktape.fin(" + target + "); if (typeof f === 'function') f(" + argument + ")";
            }
            }
        case 18:
        case 19: { // a finalizer of the script's own, on a value held or a new one
            std::string const fresh = Byte() % 2 == 0 ? target + " = " + Fresh() + "; " : std::string();
            std::string const body = inDepth < 2 ? Statement(inDepth + 1) : std::string("keep.push(o)");
            return fresh + "Duktape.fin(" + target + ", function (o) { if (ending) return; " + body + "; })";
        }
        case 20:
            return "print(" + Arguments(Byte() % 3, inDepth) + ")";
        case 21:
            return "keep.push(" + Argument(inDepth) + ")";
        case 22:
            return target + " = " + Slot();
        case 23:
            return "keep = []";
        case 24:
        case 25:
            return target + " = reg(reg(moxtest.Probe.make(" + std::to_string(Byte() % 20) + ")).child())";
        case 26:
            return target + " = reg(" + target + ".child())";
        case 27:
            return target + ".lockChild(" + std::to_string(Byte() % 2) + ")";
        case 28: { // a coroutine that yields between two statements, left suspended now and then
            std::string const first = Statement(inDepth + 1);
            std::string const second = Statement(inDepth + 1);
            std::string const argument = Argument(inDepth);
            std::string const end = Byte() % 2 == 0 ? " Duktape.Thread.resume(t);" : " keep.push(t);";
            return "var t = new Duktape.Thread(function (x) { " + first + "; Duktape.Thread.yield(x); " + second +
                   "; }); Duktape.Thread.resume(t, " + argument + ");" + end;
        }
        default: {
            std::string const other = Slot();
            return "check(" + target + "); check(" + other + ")";
        }
        }
    }

    // Statements up to the end of a run.
    std::string Run() {
        std::string text;
        for (int count = 0; count < 24 && !AtEnd(); ++count) {
            std::uint8_t const next = Byte();
            if (next % 16 == 0) break; // the run ends here
            text += "try { (function () { " + Statement(0) + "; })(); } catch (e) {}\n";
            if (next % 8 == 1) text += "Duktape.gc();\n";
        }
        // Every object the script holds still answers for itself; the run's value is one of
        // them, for the host to hold.
        return text + "v.forEach(check); keep.forEach(check);\n" + Slot() + ";\n";
    }

private:
    moxfuzz::Reader& mInput;
};

// ---- The host -----------------------------------------------------------------------------------

void ScriptCheckFailed(char const* inWhat) {
    std::fprintf(stderr, "script check failed: %s\n", inWhat != nullptr ? inWhat : "");
    bool const scriptChecksHold = false;
    MOX_FUZZ_CHECK(scriptChecksHold);
}

duk_ret_t Fault(duk_context* inContext) {
    ScriptCheckFailed(duk_safe_to_string(inContext, 0));
    return 0;
}

// An object the host holds, with the locks it took.
struct Held {
    IntrusivePtr<ScriptObject> object;
    int locks = 0;
};

void Release(std::vector<Held>& ioHeld) {
    for (Held& held : ioHeld) {
        while (held.locks-- > 0) held.object->UnlockObject();
    }
    ioHeld.clear();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    moxfuzz::SilenceReports();
    (void)moxmediatypes::scripting::FrameRateObject::GetClassname(); // keeps the library linked
    ScriptDefinitions::GetInstance().RunPendingRegistrations();
    // Every kind of statement has items to choose from.
    Registry const& items = Items();
    for (auto const* const list :
         {&items.constructors, &items.methods, &items.getters, &items.setters, &items.statics, &items.staticReads}) {
        MOX_FUZZ_CHECK(!list->empty());
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* inData, std::size_t inSize) {
    static std::string const sPrelude = Prelude();
    moxfuzz::Reader input(inData, inSize);
    Builder builder(input);
    std::uint8_t const mode = builder.Byte();
    auto const live = [] { return moxtest::gLiveProbes.load() + moxtest::gLiveTallies.load(); };
    int const liveBefore = live();
    // Finalizers that run while the context ends, with objects still alive (chosen first,
    // so that the statements of the runs cannot use up the bytes).
    std::string ending;
    for (int i = 0; mode % 4 < 2 && i < 2; ++i) {
        std::string const first = builder.Statement(1);
        std::string const second = builder.Statement(1);
        ending += "try { var o = {}; Duktape.fin(o, function () { try { " + first + "; } catch (e) {} try { " + second +
                  "; } catch (e) {} }); keep.push(o); } catch (e) {}\n";
    }
    std::vector<Held> held;
    {
        IntrusivePtr<ScriptContext> context = ScriptContext::Create();
        context->SetPrintSink([](std::string const&) {});
        auto* const heap = static_cast<duk_context*>(context->GetEngineHandle());
        duk_push_c_function(heap, Fault, 1);
        duk_put_global_string(heap, "fault");
        MOX_FUZZ_CHECK(context->Run(sPrelude, "prelude.js").succeeded);
        for (int runs = 0; runs < 6 && !builder.AtEnd(); ++runs) {
            ScriptRunResult const result = context->Run(builder.Run(), "fuzz.js");
            // Between runs, the host holds, locks, unlocks and drops objects the runs gave.
            if (auto const* const object = std::any_cast<IntrusivePtr<ScriptObject>>(&result.value)) {
                if (*object && held.size() < 8) held.push_back(Held{*object, 0});
            }
            if (!held.empty()) {
                Held& chosen = held[builder.Pick(held.size())];
                switch (builder.Byte() % 4) {
                case 0:
                    chosen.object->LockObject();
                    ++chosen.locks;
                    break;
                case 1:
                    if (chosen.locks > 0) {
                        chosen.object->UnlockObject();
                        --chosen.locks;
                    }
                    break;
                case 2:
                    if (chosen.locks == 0) {
                        std::swap(chosen, held.back());
                        held.pop_back();
                    }
                    break;
                default:
                    break;
                }
            }
        }
        Release(held);
        if (mode % 2 == 0) {
            // Everything the script held goes, and every counted object with it but the two
            // factory objects (a pin follows its lock one run later).
            (void)context->GetFactoryObject(moxtest::ProbeObject::GetClassname());
            (void)context->GetFactoryObject(moxtest::TallyObject::GetClassname());
            int const expected = liveBefore + 2;
            context->Run("ending = true; v = []; keep = []; Duktape.gc(); Duktape.gc(); 0", "end.js");
            for (int runs = 0; runs < 12 && live() > expected; ++runs) context->Run("Duktape.gc(); 0", "end.js");
            if (live() != expected) std::fprintf(stderr, "objects left: %d\n", live() - expected);
            MOX_FUZZ_CHECK(live() == expected);
            context->Run("ending = false; 0", "end.js");
        }
        if (!ending.empty()) context->Run(ending, "ending.js");
    }
    // The context has gone, and every counted object with it.
    MOX_FUZZ_CHECK(live() == liveBefore);
    return 0;
}
