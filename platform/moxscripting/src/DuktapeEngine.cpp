#include "DuktapeEngine.h"

#include "ScriptValueText.h"

#include "moxscripting/ScriptDefinitions.h"
#include "moxscripting/ScriptException.h"
#include "moxscripting/ScriptTransferTypes.h"

#include "moxcore/Diagnostics.h"
#include "moxcore/Strings.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <stdexcept>
#include <typeinfo>
#include <utility>

namespace moxscripting::detail {

namespace {

// Arrays given as arguments are read element by element; longer ones are refused.
constexpr duk_size_t kMaxArrayArgumentLength = 65536;
// Item and class numbers travel in a function's 16-bit magic.
constexpr std::size_t kMaxMagic = 65536;

constexpr char const* kClassesKey = DUK_HIDDEN_SYMBOL("moxscriptingClasses");
constexpr char const* kPinsKey = DUK_HIDDEN_SYMBOL("moxscriptingPins");
constexpr char const* kProxyKey = DUK_HIDDEN_SYMBOL("moxscriptingProxy");
constexpr char const* kNamespacesKey = DUK_HIDDEN_SYMBOL("moxscriptingNamespaces");

// The constructor passes the engine as the heap's user data, so the engine is found from whichever
// context of the heap a trampoline is called with.
DuktapeEngine* EngineOf(duk_context* inContext) noexcept {
    duk_memory_functions functions;
    duk_get_memory_functions(inContext, &functions);
    return static_cast<DuktapeEngine*>(functions.udata);
}

// Duktape keeps a function's magic as a signed 16-bit number, so numbers above 32767 are stored as
// negative ones and CurrentMagic undoes that: 40000 is stored as -25536 and read back as 40000.
// The pair is exact for 0 to 65535, which is why BindClass stops at kMaxMagic.
duk_int_t Magic(std::uint32_t inNumber) noexcept {
    return static_cast<duk_int_t>(static_cast<std::int16_t>(static_cast<std::uint16_t>(inNumber)));
}
std::uint32_t CurrentMagic(duk_context* inContext) noexcept {
    return static_cast<std::uint16_t>(duk_get_current_magic(inContext));
}

// The heap's memory functions; their user data is the engine. Duktape never reallocates an
// object's own block (only its property table and buffers); a block it does reallocate may
// move, so it is no script value from then on.
void* Allocate(void*, duk_size_t inSize) { return std::malloc(inSize); }
void* Reallocate(void* inEngine, void* inBlock, duk_size_t inSize) {
    if (inBlock != nullptr) static_cast<DuktapeEngine*>(inEngine)->OnHeapFree(inBlock);
    return std::realloc(inBlock, inSize);
}
void Free(void* inEngine, void* inBlock) {
    if (inBlock != nullptr) static_cast<DuktapeEngine*>(inEngine)->OnHeapFree(inBlock);
    std::free(inBlock);
}
void Fatal(void*, char const* inMessage) {
    std::fprintf(stderr, "moxscripting: fatal script engine error: %s\n", inMessage != nullptr ? inMessage : "");
    std::abort();
}

// Duktape holds text as extended UTF-8: each UTF-16 code unit of a script string as its
// own sequence (a surrogate pair as two three-byte sequences); text made from C may hold
// four-byte sequences too. Decoding gives the script's UTF-16 code units; bytes that are
// no sequence become U+FFFD.
UTF16String DecodeDukText(char const* inText, std::size_t inLength) {
    // The byte count is an upper bound for the number of units, since no sequence gives more units
    // than it has bytes (four bytes give at most two), so the text does not grow while decoding.
    UTF16String text;
    text.reserve(inLength);
    auto const* p = reinterpret_cast<unsigned char const*>(inText);
    auto const* const end = p + inLength;
    while (p < end) {
        unsigned int const lead = *p;
        if (lead < 0x80) {
            text.push_back(static_cast<wchar_t>(lead));
            ++p;
            continue;
        }
        // A length of 0 marks a byte that cannot start a sequence, such as a stray continuation
        // byte 0x80.
        int length = 0;
        std::uint32_t point = 0;
        if ((lead & 0xE0) == 0xC0) {
            length = 2;
            point = lead & 0x1F;
        } else if ((lead & 0xF0) == 0xE0) {
            length = 3;
            point = lead & 0x0F;
        } else if ((lead & 0xF8) == 0xF0) {
            length = 4;
            point = lead & 0x07;
        }
        // The remaining length is checked before the loop reads p[k], so a sequence cut off at the
        // end of the text is not read past its end.
        bool valid = length != 0 && end - p >= length;
        for (int k = 1; valid && k < length; ++k) {
            if ((p[k] & 0xC0) != 0x80) valid = false;
            point = (point << 6) | (p[k] & 0x3F);
        }
        // Just the lead byte is skipped, so decoding picks up again at the next byte: C3 41 gives
        // U+FFFD and then "A", not one lost character.
        if (!valid) {
            text.push_back(static_cast<wchar_t>(0xFFFD));
            ++p;
            continue;
        }
        p += length;
        if (point <= 0xFFFF) {
            text.push_back(static_cast<wchar_t>(point));
        } else if (point <= 0x10FFFF) {
            // Splits a code point above 0xFFFF into a surrogate pair. F0 9F 98 80 decodes to
            // 0x1F600; less 0x10000 that is 0xF600, whose upper bits give 0xD83D and whose lower
            // ten bits give 0xDE00.
            point -= 0x10000;
            text.push_back(static_cast<wchar_t>(0xD800 + (point >> 10)));
            text.push_back(static_cast<wchar_t>(0xDC00 + (point & 0x3FF)));
        } else {
            text.push_back(static_cast<wchar_t>(0xFFFD));
        }
    }
    return text;
}

// UTF-16 code units to Duktape text, one sequence per unit, so that a script sees exactly
// those units (lone surrogates included).
void EncodeDukText(UTF16String const& inText, std::string& outText) {
    outText.clear();
    outText.reserve(inText.size());
    for (wchar_t const unit : inText) {
        auto code = static_cast<std::uint32_t>(unit);
        // Applies where wchar_t is wider than 16 bits: such a value is no UTF-16 code unit, and
        // the three-byte form below could not hold it.
        if (code > 0xFFFF) code = 0xFFFD;
        if (code < 0x80) {
            outText.push_back(static_cast<char>(code));
        } else if (code < 0x800) {
            outText.push_back(static_cast<char>(0xC0 | (code >> 6)));
            outText.push_back(static_cast<char>(0x80 | (code & 0x3F)));
        } else {
            // Surrogates take this branch like other units: 0xD83D becomes ED A0 BD. Joining a
            // pair into one four-byte sequence here would change the length and the units a script
            // sees.
            outText.push_back(static_cast<char>(0xE0 | (code >> 12)));
            outText.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
            outText.push_back(static_cast<char>(0x80 | (code & 0x3F)));
        }
    }
}

// Duktape text as UTF-8 (a surrogate pair becomes one four-byte sequence).
std::string DukTextToUTF8(char const* inText, std::size_t inLength) {
    return moxcore::UTF16ToStd8String(DecodeDukText(inText, inLength));
}

// A property key that names an element: a non-negative integer up to INT_MAX, as a number
// (Duktape hands numeric keys to proxy traps as numbers) or as its canonical text.
bool IndexKey(duk_context* inContext, duk_idx_t inIndex, int& outIndex) noexcept {
    if (duk_get_type(inContext, inIndex) == DUK_TYPE_NUMBER) {
        double const number = duk_get_number(inContext, inIndex);
        if (!(number >= 0.0 && number <= static_cast<double>(INT_MAX)) ||
            number != static_cast<double>(static_cast<int>(number))) {
            return false;
        }
        outIndex = static_cast<int>(number);
        return true;
    }
    if (duk_get_type(inContext, inIndex) != DUK_TYPE_STRING || duk_is_symbol(inContext, inIndex)) return false;
    duk_size_t length = 0;
    char const* const text = duk_get_lstring(inContext, inIndex, &length);
    if (text == nullptr || length == 0 || length > 10 || (length > 1 && text[0] == '0')) return false;
    std::int64_t value = 0;
    for (duk_size_t i = 0; i < length; ++i) {
        if (text[i] < '0' || text[i] > '9') return false;
        value = value * 10 + (text[i] - '0');
    }
    if (value > INT_MAX) return false;
    outIndex = static_cast<int>(value);
    return true;
}

// ---- Trampolines: Duktape's entries into the bindings (plain-value frames only) ----------------

// The heap pointer of the call's "this" value (null when it is no object).
void* ThisHeapPtr(duk_context* inContext) {
    duk_push_this(inContext);
    void* const self = duk_get_heapptr(inContext, -1);
    duk_pop(inContext);
    return self;
}

// The depth is read before InvokeItem because that call takes a frame. Both ways out put the depth
// back to this value, so it does not matter whether InvokeItem failed before or after taking its
// frame.
duk_ret_t GetterTrampoline(duk_context* inContext) {
    DuktapeEngine* const engine = EngineOf(inContext);
    std::size_t const depth = engine->Depth();
    void* const self = ThisHeapPtr(inContext);
    if (!engine->InvokeItem(inContext, CurrentMagic(inContext), DuktapeEngine::Mode::kGetter, 0, self)) {
        return engine->ThrowPending(inContext, depth);
    }
    return engine->PushResultAndEnd(inContext, depth);
}

// The function is made with one parameter, so the assigned value is at index 0 and the argument
// count is 1. The frame's bool result is checked inside InvokeItem and is not handed to the
// script.
duk_ret_t SetterTrampoline(duk_context* inContext) {
    DuktapeEngine* const engine = EngineOf(inContext);
    std::size_t const depth = engine->Depth();
    void* const self = ThisHeapPtr(inContext);
    if (!engine->InvokeItem(inContext, CurrentMagic(inContext), DuktapeEngine::Mode::kSetter, 1, self)) {
        return engine->ThrowPending(inContext, depth);
    }
    engine->EndCall(depth);
    return 0;
}

duk_ret_t ReadOnlySetterTrampoline(duk_context* inContext) {
    DuktapeEngine* const engine = EngineOf(inContext);
    engine->SetItemError(DUK_ERR_TYPE_ERROR, CurrentMagic(inContext), "it is read-only");
    return engine->ThrowPending(inContext, engine->Depth());
}

// The method is made with DUK_VARARGS, so the stack top on entry is the number of arguments the
// script passed. ConvertArguments later drops those beyond the item's parameters.
duk_ret_t MethodTrampoline(duk_context* inContext) {
    DuktapeEngine* const engine = EngineOf(inContext);
    std::size_t const depth = engine->Depth();
    duk_idx_t const count = duk_get_top(inContext);
    void* const self = ThisHeapPtr(inContext);
    if (!engine->InvokeItem(inContext, CurrentMagic(inContext), DuktapeEngine::Mode::kMethod, count, self)) {
        return engine->ThrowPending(inContext, depth);
    }
    return engine->PushResultAndEnd(inContext, depth);
}

// Reads the stored value directly: no frame is taken and "this" is not looked at, so a constant
// can also be read through the prototype without an object. A constant with no stored value reads
// as undefined.
duk_ret_t ConstantTrampoline(duk_context* inContext) {
    DuktapeEngine* const engine = EngineOf(inContext);
    std::uint32_t const item = CurrentMagic(inContext);
    if (item >= engine->ItemCount()) return 0;
    ScriptVariant const* const variant = engine->Item(item).item->GetConstantValue();
    std::any const* const value = variant != nullptr ? GetScriptResult(*variant) : nullptr;
    if (value == nullptr) return 0;
    if (!engine->PushValue(inContext, *value)) return engine->ThrowPending(inContext, engine->Depth());
    return 1;
}

duk_ret_t ConstructorTrampoline(duk_context* inContext) {
    DuktapeEngine* const engine = EngineOf(inContext);
    std::size_t const depth = engine->Depth();
    std::uint32_t const classIndex = CurrentMagic(inContext);
    if (!duk_is_constructor_call(inContext)) {
        engine->SetClassError(DUK_ERR_TYPE_ERROR, classIndex, "a script class is created with new");
        return engine->ThrowPending(inContext, depth);
    }
    if (!engine->Construct(inContext, classIndex, duk_get_top(inContext)))
        return engine->ThrowPending(inContext, depth);
    return engine->PushResultAndEnd(inContext, depth);
}

// Proxy traps of collection objects: obj[i] runs the index item; every other key goes to
// the object behind the proxy.
duk_ret_t ProxyGetTrap(duk_context* inContext) { // (target, key, receiver)
    int index = 0;
    // The trap's target is the plain object behind the proxy. RegisterScriptValue maps both
    // pointers to the native object, so InvokeIndex finds it from the target.
    if (IndexKey(inContext, 1, index)) {
        DuktapeEngine* const engine = EngineOf(inContext);
        std::size_t const depth = engine->Depth();
        if (!engine->InvokeIndex(inContext, CurrentMagic(inContext), duk_get_heapptr(inContext, 0), index)) {
            return engine->ThrowPending(inContext, depth);
        }
        return engine->PushResultAndEnd(inContext, depth);
    }
    // The key is copied because duk_get_prop consumes it. Accessors reached this way run with the
    // target as "this", another reason the target must be in mNativeOf beside the proxy.
    duk_dup(inContext, 1);
    duk_get_prop(inContext, 0);
    return 1;
}

duk_ret_t ProxySetTrap(duk_context* inContext) { // (target, key, value, receiver)
    int index = 0;
    if (IndexKey(inContext, 1, index)) {
        DuktapeEngine* const engine = EngineOf(inContext);
        engine->SetItemError(DUK_ERR_TYPE_ERROR, CurrentMagic(inContext), "the elements are read-only");
        return engine->ThrowPending(inContext, engine->Depth());
    }
    duk_dup(inContext, 1);
    duk_dup(inContext, 2);
    duk_put_prop(inContext, 0);
    duk_push_true(inContext);
    return 1;
}

duk_ret_t PrintTrampoline(duk_context* inContext) {
    DuktapeEngine* const engine = EngineOf(inContext);
    if (engine->IsEnding()) {
        engine->SetError(DUK_ERR_ERROR, nullptr, DuktapeEngine::kEndingMessage);
        return engine->ThrowPending(inContext, engine->Depth());
    }
    duk_idx_t const count = duk_get_top(inContext);
    // Every argument is text before the line is begun: a conversion may run script code
    // that prints lines of its own.
    for (duk_idx_t i = 0; i < count; ++i) duk_safe_to_lstring(inContext, i, nullptr);
    for (duk_idx_t i = 0; i < count; ++i) {
        duk_size_t length = 0;
        char const* const text = duk_get_lstring(inContext, i, &length);
        engine->AppendPrint(text, length, i > 0);
    }
    engine->FlushPrint();
    return 0;
}

// The holder must be given as a non-negative stack index, because the pushes below would shift a
// negative one. Getter and setter carry the same item number, so either can find the item and name
// it in an error.
void DefineAccessor(duk_context* inContext, duk_idx_t inHolder, char const* inName, duk_c_function inGetter,
                    duk_c_function inSetter, std::uint32_t inItem) {
    duk_push_string(inContext, inName);
    duk_push_c_function(inContext, inGetter, 0);
    duk_set_magic(inContext, -1, Magic(inItem));
    duk_push_c_function(inContext, inSetter, 1);
    duk_set_magic(inContext, -1, Magic(inItem));
    duk_def_prop(inContext, inHolder,
                 DUK_DEFPROP_HAVE_GETTER | DUK_DEFPROP_HAVE_SETTER | DUK_DEFPROP_SET_ENUMERABLE |
                     DUK_DEFPROP_SET_CONFIGURABLE | DUK_DEFPROP_FORCE);
}

// Keeps a heap object reachable for the heap's whole life.
void KeepReachable(duk_context* inContext, duk_idx_t inValue) {
    inValue = duk_normalize_index(inContext, inValue);
    duk_push_global_stash(inContext);
    duk_get_prop_string(inContext, -1, kClassesKey);
    duk_dup(inContext, inValue);
    duk_put_prop_index(inContext, -2, static_cast<duk_uarridx_t>(duk_get_length(inContext, -2)));
    duk_pop_2(inContext);
}

// Borrowed pointers into Run's arguments, valid for the protected call. The struct has no
// destructor, so a script error that jumps out of the trampoline leaves nothing undone.
struct RunState {
    char const* source;
    std::size_t length;
    char const* fileName;
};

// Compiling happens inside the protected call too, so a syntax error reaches Run by the same path
// as an error thrown while the script runs. The value left on the stack is the script's completion
// value.
duk_ret_t RunTrampoline(duk_context* inContext, void* inState) {
    auto const* const state = static_cast<RunState const*>(inState);
    duk_push_string(inContext, state->fileName);
    duk_compile_lstring_filename(inContext, 0, state->source, state->length);
    duk_call(inContext, 0);
    return 1;
}

// Reading a property or converting it can run script code, so this is called under
// ErrorInfoTrampoline's protection. An undefined or null field leaves the output as it was.
void ReadErrorField(duk_context* inContext, DuktapeEngine* inEngine, char const* inKey, std::string& outField) {
    duk_get_prop_string(inContext, 0, inKey);
    if (!duk_is_undefined(inContext, -1) && !duk_is_null(inContext, -1)) {
        duk_size_t length = 0;
        char const* const text = duk_safe_to_lstring(inContext, -1, &length);
        inEngine->SetRunField(outField, text, length);
    }
    duk_pop(inContext);
}

// A protected call shares its caller's stack frame, so index 0 is the error only because Run
// starts with an empty stack. A script may throw anything: for throw "x", text and message are
// both "x" and errorName stays empty.
duk_ret_t ErrorInfoTrampoline(duk_context* inContext, void* inEngine) { // (error)
    auto* const engine = static_cast<DuktapeEngine*>(inEngine);
    ScriptRunResult& result = engine->RunResult();
    // The conversion to text overwrites its stack slot, so it works on a copy; the original object
    // is still needed for the fields below.
    duk_dup(inContext, 0);
    duk_size_t length = 0;
    char const* const text = duk_safe_to_lstring(inContext, -1, &length);
    engine->SetRunField(result.text, text, length);
    if (!duk_is_object(inContext, 0)) engine->SetRunField(result.message, text, length);
    duk_pop(inContext);
    if (duk_is_object(inContext, 0)) {
        ReadErrorField(inContext, engine, "name", result.errorName);
        ReadErrorField(inContext, engine, "message", result.message);
        ReadErrorField(inContext, engine, "fileName", result.fileName);
        ReadErrorField(inContext, engine, "stack", result.stack);
        duk_get_prop_string(inContext, 0, "lineNumber");
        if (duk_is_number(inContext, -1)) result.lineNumber = static_cast<int>(duk_get_int(inContext, -1));
        duk_pop(inContext);
    }
    return 0;
}

duk_ret_t SetupTrampoline(duk_context* inContext, void*) {
    duk_push_global_stash(inContext);
    duk_push_array(inContext);
    duk_put_prop_string(inContext, -2, kClassesKey);
    duk_push_object(inContext);
    duk_put_prop_string(inContext, -2, kPinsKey);
    // The namespace objects by name (without a prototype, so that any name is a plain key).
    duk_push_bare_object(inContext);
    duk_put_prop_string(inContext, -2, kNamespacesKey);
    duk_pop(inContext);
    duk_push_global_object(inContext);
    duk_push_c_function(inContext, PrintTrampoline, DUK_VARARGS);
    duk_put_prop_string(inContext, -2, "print");
    duk_pop(inContext);
    return 0;
}

// Pushes the namespace object of that name: the one this heap made or found on first use
// (the global of that name when it is an object, else a new object made that global).
// False, with nothing pushed, when the global of that name is another kind of value.
bool PushNamespace(duk_context* inContext, char const* inName) {
    duk_push_global_stash(inContext);
    duk_get_prop_string(inContext, -1, kNamespacesKey);
    duk_remove(inContext, -2);
    if (duk_get_prop_string(inContext, -1, inName) != 0) {
        duk_remove(inContext, -2);
        return true;
    }
    duk_pop(inContext);
    duk_push_global_object(inContext);
    duk_get_prop_string(inContext, -1, inName);
    if (duk_is_undefined(inContext, -1)) {
        duk_pop(inContext);
        duk_push_object(inContext);
        duk_dup_top(inContext);
        duk_put_prop_string(inContext, -3, inName);
    } else if (!duk_is_object(inContext, -1)) {
        duk_pop_3(inContext);
        return false;
    }
    duk_remove(inContext, -2); // the global object
    duk_dup_top(inContext);
    duk_put_prop_string(inContext, -3, inName);
    duk_remove(inContext, -2); // the namespaces
    return true;
}

struct PublishState {
    DuktapeEngine* engine;
    std::uint32_t classIndex;
    char const* space; // null: the global object
};

// Publishes a class (its class object, made on first use) in one namespace.
duk_ret_t PublishTrampoline(duk_context* inContext, void* inState) {
    auto const* const state = static_cast<PublishState const*>(inState);
    // (The class list is read afresh after each step that may run script code.)
    if (state->space == nullptr) {
        duk_push_global_object(inContext);
    } else if (!PushNamespace(inContext, state->space)) {
        return 0;
    }
    if (state->engine->Class(state->classIndex).constructor == nullptr) {
        state->engine->PublishClass(inContext, state->classIndex);
    } else {
        duk_push_heapptr(inContext, state->engine->Class(state->classIndex).constructor);
    }
    duk_put_prop_string(inContext, -2, state->engine->Class(state->classIndex).definition->GetName().c_str());
    duk_pop(inContext);
    return 0;
}

struct PinState {
    DuktapeEngine* engine;
    void* scriptValue;
    bool pin;
};

duk_ret_t PinTrampoline(duk_context* inContext, void* inState) {
    auto const* const state = static_cast<PinState const*>(inState);
    state->engine->PinLocked(inContext, state->scriptValue, state->pin);
    return 0;
}

// ---- Error texts ------------------------------------------------------------------------------------

// The class name with its article: "a FrameRate", "an AudioFormat".
std::string WithArticleText(char const* inClassName) {
    std::string const name = inClassName != nullptr ? inClassName : "";
    bool const vowel = !name.empty() && std::strchr("AEIOUaeiou", name.front()) != nullptr;
    return (vowel ? "an " : "a ") + name;
}

// What a script gave where an object of a class was expected: "null", "a TickTime", "a
// number", ...
std::string GivenText(std::any const* inValue) {
    if (inValue == nullptr || !inValue->has_value()) return "null";
    if (auto const* object = std::any_cast<IntrusivePtr<ScriptObject>>(inValue)) {
        return *object ? WithArticleText((*object)->GetClassName()) : std::string("null");
    }
    return DescribeValue(*inValue);
}

// Which arguments may be named as what went wrong.
struct Blame {
    bool null;              // a null object counts too
    std::string_view named; // not empty: only a parameter whose class this text names
};

// The first object parameter of inItem that names a class and whose argument is an object
// of another class (or null, as inBlame says): its index, or the number of parameters.
std::size_t MismatchedArgument(ScriptItemDefinitionBase const& inItem, ScriptArguments const& inArguments,
                               Blame const& inBlame) {
    ParameterTypeList const& parameters = inItem.GetParameterTypes();
    for (std::size_t i = 0; i < parameters.size(); ++i) {
        ParameterType_Base const* const parameter = parameters[i].get();
        if (parameter == nullptr || parameter->GetKind() != ScriptValueKind::kObject) continue;
        std::string const& expected = parameter->GetClassName();
        if (expected.empty()) continue;
        if (!inBlame.named.empty() && inBlame.named.find(expected) == std::string_view::npos) continue;
        std::any const* const argument = ParameterType_Base::Find(i, &inArguments);
        auto const* const object = argument != nullptr ? std::any_cast<IntrusivePtr<ScriptObject>>(argument) : nullptr;
        if (object != nullptr && *object) {
            if (expected != (*object)->GetClassName()) return i;
        } else if (inBlame.null && (argument == nullptr || object != nullptr)) {
            return i;
        }
    }
    return parameters.size();
}

} // namespace

// ---- Arrays ---------------------------------------------------------------------------------------

struct ArrayRead {
    DuktapeEngine* engine;
    duk_idx_t index;
    ScriptArray* elements;
    bool tooLong;
    bool failed;
};

// Runs protected (a getter of an element may run script code and throw).
duk_ret_t ReadArrayElements(duk_context* inContext, void* inState) {
    auto* const state = static_cast<ArrayRead*>(inState);
    duk_size_t const length = duk_get_length(inContext, state->index);
    // The length is refused before an element is read: 65536 elements are accepted, 65537 set
    // tooLong. The flag lets ConvertValue report this apart from a read that failed.
    if (length > kMaxArrayArgumentLength) {
        state->tooLong = true;
        return 0;
    }
    for (duk_size_t i = 0; i < length; ++i) {
        duk_get_prop_index(inContext, state->index, static_cast<duk_uarridx_t>(i));
        if (!state->engine->AppendElement(inContext, *state->elements)) {
            state->failed = true;
            return 0;
        }
        duk_pop(inContext);
    }
    return 0;
}

// Adds the slot first and converts into it in place, so the value on top of the stack ends up in
// the last element. It catches its own exceptions because a C++ exception must not travel through
// Duktape's frames.
bool DuktapeEngine::AppendElement(duk_context* inContext, ScriptArray& ioElements) noexcept {
    try {
        ioElements.push_back(std::make_shared<std::any>());
    } catch (...) {
        SetError(DUK_ERR_RANGE_ERROR, nullptr, "out of memory");
        return false;
    }
    return ConvertValue(inContext, -1, *ioElements.back());
}

// ---- The engine -------------------------------------------------------------------------------------

void LockChanges::Add(ScriptObjectBase& ioObject) noexcept {
    // An object without a script value has no pin to change: nothing is queued (and the
    // object is not kept). The lock count's change before this read, and PushObject's new
    // value before its read of the lock count, are sequentially consistent: one of the two
    // reads sees the other's change.
    if (!ioObject.HasScriptValue() || !ioObject.TryAddRefCount()) return;
    IntrusivePtr<ScriptObjectBase> reference(&ioObject, false);
    try {
        std::lock_guard<std::mutex> const lock(mMutex);
        mObjects.try_emplace(&ioObject, std::move(reference));
        mPending.store(true, std::memory_order_release);
    } catch (...) {
        // A change that cannot be queued is lost: the pin stays as it was (no memory is
        // touched; a value may live on, or go, against its lock).
    }
    // A reference that was not queued is released here, outside the lock: it may be the
    // last one.
}

void LockChanges::Take(Objects& ioObjects) noexcept {
    std::lock_guard<std::mutex> const lock(mMutex);
    ioObjects.swap(mObjects);
    mPending.store(false, std::memory_order_release);
}

DuktapeEngine::DuktapeEngine(ScriptContext& ioContext) : mContext(ioContext), mLockChanges(*ioContext.mLockChanges) {
    mHeap = duk_create_heap(Allocate, Reallocate, Free, this, Fatal);
    if (mHeap == nullptr) throw std::bad_alloc();
    if (duk_safe_call(mHeap, SetupTrampoline, this, 0, 1) != DUK_EXEC_SUCCESS) {
        duk_destroy_heap(mHeap);
        mHeap = nullptr;
        throw std::runtime_error("moxscripting: the script engine could not be set up");
    }
    duk_pop(mHeap);
    try {
        SyncClasses();
    } catch (...) {
        mDestroying = true;
        duk_destroy_heap(mHeap);
        mHeap = nullptr;
        ReleaseFreed();
        ReleaseAll();
        throw;
    }
}

DuktapeEngine::~DuktapeEngine() {
    mDestroying = true;
    // Destroying the heap runs the finalizers scripts set (in which nothing of the context
    // may be used any more) and frees every script value; their native objects are released
    // after it.
    if (mHeap != nullptr) duk_destroy_heap(mHeap);
    mHeap = nullptr;
    ReleaseFreed();
    ReleaseAll();
    mFrames.clear();
    mClasses.clear();
}

void DuktapeEngine::ReleaseAll() noexcept {
    std::unordered_map<ScriptObject*, ScriptValue> values;
    values.swap(mScriptValueOf);
    mNativeOf.clear();
    for (auto const& entry : values) {
        entry.first->CountScriptValue(-1);
        entry.first->ReleaseRefCount();
    }
}

void DuktapeEngine::OnHeapFree(void* inBlock) noexcept {
    if (mNativeOf.empty()) return;
    auto const found = mNativeOf.find(inBlock);
    if (found == mNativeOf.end()) return;
    ScriptObject* const object = found->second;
    mNativeOf.erase(found);
    auto const value = mScriptValueOf.find(object);
    if (value == mScriptValueOf.end()) return;
    // The proxy and the object behind it go together: the one freed first ends both.
    mNativeOf.erase(value->second.value != inBlock ? value->second.value : value->second.target);
    mScriptValueOf.erase(value);
    object->CountScriptValue(-1);
    // (The capacity is there: see mReleases.)
    mReleases.push_back(object);
}

void DuktapeEngine::ReleaseFreed() noexcept {
    // A release may run a destructor, which may unlock objects; that only queues changes.
    while (!mReleases.empty()) {
        ScriptObject* const object = mReleases.back();
        mReleases.pop_back();
        object->ReleaseRefCount();
    }
}

void DuktapeEngine::SafePoint(duk_context* inContext) noexcept {
    if (mDestroying) return;
    if (mLockChanges.Pending()) ApplyLockChanges(inContext);
    ReleaseFreed();
}

void DuktapeEngine::ApplyLockChanges(duk_context* inContext) noexcept {
    // (The pins are set through protected calls, which never throw past this frame.)
    LockChanges::Objects changed;
    mLockChanges.Take(changed);
    for (auto const& entry : changed) {
        auto* const object = dynamic_cast<ScriptObject*>(entry.first);
        auto const found = object != nullptr ? mScriptValueOf.find(object) : mScriptValueOf.end();
        if (found == mScriptValueOf.end()) continue; // no script value: made pinned when it is
        PinState state{this, found->second.value, entry.first->IsLocked()};
        if (duk_check_stack(inContext, 8) == 0) continue;
        duk_safe_call(inContext, PinTrampoline, &state, 0, 1);
        duk_pop(inContext);
    }
}

void DuktapeEngine::SyncClasses() {
    std::vector<IntrusivePtr<ScriptObjectDefinitionBase>> const definitions =
        ScriptDefinitions::GetInstance().GetObjectDefinitions();
    for (auto const& definition : definitions) {
        if (mClassOf.find(definition.get()) == mClassOf.end()) BindClass(definition);
    }
    if (mPendingPublish.empty()) return;
    // (Taken first: publishing may run script code, which may come back here.)
    std::vector<std::uint32_t> pending;
    pending.swap(mPendingPublish);
    for (std::uint32_t const classIndex : pending) {
        std::vector<std::string> spaces;
        try {
            spaces = mClasses[classIndex].definition->GetScriptNamespaces();
        } catch (...) {
            continue; // (out of memory: the class waits to be reached through its objects)
        }
        // Each namespace in a protected call of its own: one that cannot take the class
        // (a frozen object, a setter that throws) leaves the others.
        std::size_t const count = spaces.empty() ? 1 : spaces.size();
        for (std::size_t k = 0; k < count; ++k) {
            PublishState state{this, classIndex, spaces.empty() ? nullptr : spaces[k].c_str()};
            if (duk_check_stack(mHeap, 8) == 0) continue;
            duk_safe_call(mHeap, PublishTrampoline, &state, 0, 1);
            duk_pop(mHeap);
        }
    }
}

std::uint32_t DuktapeEngine::BindClass(IntrusivePtr<ScriptObjectDefinitionBase> const& inDefinition) noexcept {
    if (!inDefinition) return kNoClass;
    auto const found = mClassOf.find(inDefinition.get());
    if (found != mClassOf.end()) return found->second;
    try {
        auto const& items = inDefinition->GetItems();
        if (mItems.size() + items.size() > kMaxMagic || mClasses.size() + 1 > kMaxMagic) {
            moxcore::ReportAssert("moxscripting/DuktapeEngine", __LINE__,
                                  "moxscripting::detail::DuktapeEngine::BindClass", "items < 65536",
                                  moxcore::AsciiToUTF8("Too many script items in one context"));
            return kNoClass;
        }
        mItems.reserve(mItems.size() + items.size());
        mClasses.reserve(mClasses.size() + 1);
        mPendingPublish.reserve(mPendingPublish.size() + 1);
        auto const classIndex = static_cast<std::uint32_t>(mClasses.size());
        mClassOf.emplace(inDefinition.get(), classIndex);
        ClassBinding binding;
        binding.definition = inDefinition;
        binding.firstItem = static_cast<std::uint32_t>(mItems.size());
        for (auto const& item : items) {
            unsigned int const kind = item->GetKind();
            if (kind == kScriptItemKind_Constructor) {
                if (binding.constructorItem == nullptr) binding.constructorItem = item.get();
                continue;
            }
            if (kind == kScriptItemKind_CollectionIndex && binding.indexItem == nullptr) binding.indexItem = item.get();
            mItems.push_back(ItemBinding{item.get(), classIndex});
        }
        binding.itemCount = static_cast<std::uint32_t>(mItems.size()) - binding.firstItem;
        mClasses.push_back(std::move(binding));
        mPendingPublish.push_back(classIndex);
        return classIndex;
    } catch (...) {
        return kNoClass;
    }
}

// Finds the class by the object's definition and binds it on demand when the last SyncClasses did
// not see it. kNoClass is a valid outcome: PushObject then makes a plain object without the
// class's members.
std::uint32_t DuktapeEngine::ClassOf(ScriptObject* inObject) noexcept {
    ScriptObjectDefinitionBase* const definition = inObject->GetDefinitionPointer();
    if (definition == nullptr) return kNoClass;
    auto const found = mClassOf.find(definition);
    if (found != mClassOf.end()) return found->second;
    return BindClass(IntrusivePtr<ScriptObjectDefinitionBase>(definition));
}

void DuktapeEngine::PublishClass(duk_context* inContext, std::uint32_t inClass) {
    duk_require_stack(inContext, 16);
    duk_push_c_function(inContext, ConstructorTrampoline, DUK_VARARGS);
    duk_idx_t const constructor = duk_get_top_index(inContext);
    duk_set_magic(inContext, constructor, Magic(inClass));
    duk_push_string(inContext, "name");
    duk_push_string(inContext, mClasses[inClass].definition->GetName().c_str());
    duk_def_prop(inContext, constructor, DUK_DEFPROP_HAVE_VALUE | DUK_DEFPROP_FORCE | DUK_DEFPROP_SET_CONFIGURABLE);
    duk_push_object(inContext);
    duk_idx_t const prototype = duk_get_top_index(inContext);
    duk_push_string(inContext, "constructor");
    duk_dup(inContext, constructor);
    duk_def_prop(inContext, prototype,
                 DUK_DEFPROP_HAVE_VALUE | DUK_DEFPROP_SET_WRITABLE | DUK_DEFPROP_SET_CONFIGURABLE |
                     DUK_DEFPROP_CLEAR_ENUMERABLE);
    duk_push_string(inContext, "prototype");
    duk_dup(inContext, prototype);
    duk_def_prop(inContext, constructor,
                 DUK_DEFPROP_HAVE_VALUE | DUK_DEFPROP_FORCE | DUK_DEFPROP_CLEAR_WRITABLE |
                     DUK_DEFPROP_CLEAR_ENUMERABLE | DUK_DEFPROP_CLEAR_CONFIGURABLE);
    void* handler = nullptr;
    std::uint32_t const first = mClasses[inClass].firstItem;
    std::uint32_t const last = first + mClasses[inClass].itemCount;
    for (std::uint32_t index = first; index < last; ++index) {
        ScriptItemDefinitionBase const* const item = mItems[index].item;
        duk_idx_t const holder = item->IsStatic() ? constructor : prototype;
        char const* const name = item->GetName().c_str();
        switch (item->GetKind()) {
        case kScriptItemKind_ReadOnlyProperty:
        case kScriptItemKind_CollectionLength:
            DefineAccessor(inContext, holder, name, GetterTrampoline, ReadOnlySetterTrampoline, index);
            break;
        case kScriptItemKind_ReadWriteProperty:
            DefineAccessor(inContext, holder, name, GetterTrampoline, SetterTrampoline, index);
            break;
        case kScriptItemKind_Constant:
            DefineAccessor(inContext, holder, name, ConstantTrampoline, ReadOnlySetterTrampoline, index);
            break;
        case kScriptItemKind_Method:
            duk_push_string(inContext, name);
            duk_push_c_function(inContext, MethodTrampoline, DUK_VARARGS);
            duk_set_magic(inContext, -1, Magic(index));
            duk_def_prop(inContext, holder,
                         DUK_DEFPROP_HAVE_VALUE | DUK_DEFPROP_SET_WRITABLE | DUK_DEFPROP_SET_CONFIGURABLE |
                             DUK_DEFPROP_CLEAR_ENUMERABLE | DUK_DEFPROP_FORCE);
            break;
        case kScriptItemKind_CollectionIndex:
            if (handler == nullptr && item == mClasses[inClass].indexItem) {
                duk_push_object(inContext);
                duk_push_c_function(inContext, ProxyGetTrap, 3);
                duk_set_magic(inContext, -1, Magic(index));
                duk_put_prop_string(inContext, -2, "get");
                duk_push_c_function(inContext, ProxySetTrap, 4);
                duk_set_magic(inContext, -1, Magic(index));
                duk_put_prop_string(inContext, -2, "set");
                handler = duk_get_heapptr(inContext, -1);
                KeepReachable(inContext, -1);
                duk_pop(inContext);
            }
            break;
        default:
            break;
        }
    }
    KeepReachable(inContext, constructor);
    KeepReachable(inContext, prototype);
    SetClassHeapObjects(inClass, duk_get_heapptr(inContext, constructor), duk_get_heapptr(inContext, prototype),
                        handler);
    duk_pop(inContext); // the prototype; the class object stays
}

void DuktapeEngine::SetClassHeapObjects(std::uint32_t inClass, void* inConstructor, void* inPrototype,
                                        void* inHandler) noexcept {
    mClasses[inClass].constructor = inConstructor;
    mClasses[inClass].prototype = inPrototype;
    mClasses[inClass].proxyHandler = inHandler;
}

DuktapeEngine::CallFrame* DuktapeEngine::BeginCall() noexcept {
    // Within a run, the run's reference holds the context for the whole call; a call from
    // elsewhere (a host's own entry into the heap) takes one of its own, never reviving a
    // context whose end has begun.
    IntrusivePtr<ScriptContext> context;
    if (!mDestroying && !mRunning && mContext.TryAddRefCount()) context = IntrusivePtr<ScriptContext>(&mContext, false);
    if (mDestroying || (!mRunning && !context)) {
        SetError(DUK_ERR_ERROR, nullptr, kEndingMessage);
        return nullptr;
    }
    try {
        while (mFrames.size() <= mDepth) mFrames.push_back(std::make_unique<CallFrame>());
    } catch (...) {
        SetError(DUK_ERR_RANGE_ERROR, nullptr, "out of memory");
        return nullptr;
    }
    CallFrame* const frame = mFrames[mDepth++].get();
    frame->context = std::move(context);
    return frame;
}

bool DuktapeEngine::FinishCall(duk_context* inContext, CallFrame& ioFrame, bool inResult) noexcept {
    ClearArguments(ioFrame);
    ioFrame.target.reset();
    // A lock the item took is applied before the script goes on.
    AtSafePoint(inContext);
    // (The host that entered the heap holds the context too: this is never the last
    // reference.)
    ioFrame.context.reset();
    return inResult;
}

bool DuktapeEngine::ConvertValue(duk_context* inContext, duk_idx_t inIndex, std::any& outValue) noexcept {
    try {
        switch (duk_get_type(inContext, inIndex)) {
        case DUK_TYPE_NONE:
        case DUK_TYPE_UNDEFINED:
        case DUK_TYPE_NULL:
            outValue.reset();
            return true;
        case DUK_TYPE_BOOLEAN:
            outValue = duk_get_boolean(inContext, inIndex) != 0;
            return true;
        case DUK_TYPE_NUMBER:
            outValue = static_cast<double>(duk_get_number(inContext, inIndex));
            return true;
        case DUK_TYPE_STRING: {
            if (duk_is_symbol(inContext, inIndex)) {
                outValue = ScriptForeignValue{};
                return true;
            }
            duk_size_t length = 0;
            char const* const text = duk_get_lstring(inContext, inIndex, &length);
            outValue = DecodeDukText(text, length);
            return true;
        }
        case DUK_TYPE_OBJECT: {
            auto const found = mNativeOf.find(duk_get_heapptr(inContext, inIndex));
            if (found != mNativeOf.end()) {
                outValue = IntrusivePtr<ScriptObject>(found->second);
                return true;
            }
            if (!duk_is_array(inContext, inIndex) || mReadingArray) {
                outValue = ScriptForeignValue{};
                return true;
            }
            ScriptArray elements;
            ArrayRead state{this, duk_normalize_index(inContext, inIndex), &elements, false, false};
            if (duk_check_stack(inContext, 4) == 0) {
                SetError(DUK_ERR_RANGE_ERROR, nullptr, "out of memory");
                return false;
            }
            mReadingArray = true;
            duk_int_t const status = duk_safe_call(inContext, ReadArrayElements, &state, 0, 1);
            mReadingArray = false;
            duk_pop(inContext);
            if (state.tooLong) {
                SetError(DUK_ERR_ERROR, "ParameterError", "an array of more than 65536 elements");
                return false;
            }
            if (status != DUK_EXEC_SUCCESS || state.failed) {
                if (status != DUK_EXEC_SUCCESS)
                    SetError(DUK_ERR_ERROR, "ParameterError", "an array whose elements cannot be read");
                return false;
            }
            outValue = std::move(elements);
            return true;
        }
        default:
            outValue = ScriptForeignValue{};
            return true;
        }
    } catch (...) {
        SetError(DUK_ERR_RANGE_ERROR, nullptr, "out of memory");
        return false;
    }
}

bool DuktapeEngine::ConvertArguments(duk_context* inContext, CallFrame& ioFrame, duk_idx_t inCount,
                                     std::size_t inWanted, CallSite const& inSite) noexcept {
    std::size_t const count = std::min(static_cast<std::size_t>(inCount < 0 ? 0 : inCount), inWanted);
    try {
        if (ioFrame.arguments.size() < count) ioFrame.arguments.resize(count);
    } catch (...) {
        SetError(DUK_ERR_RANGE_ERROR, nullptr, "out of memory");
        return false;
    }
    // Slots past the given arguments stay empty, which is how a missing argument reads.
    for (std::size_t i = 0; i < ioFrame.arguments.size(); ++i) {
        std::shared_ptr<std::any>& slot = ioFrame.arguments[i];
        if (!slot || slot.use_count() != 1) {
            try {
                slot = std::make_shared<std::any>();
            } catch (...) {
                SetError(DUK_ERR_RANGE_ERROR, nullptr, "out of memory");
                return false;
            }
        }
        if (i >= count) {
            slot->reset();
        } else if (!ConvertValue(inContext, static_cast<duk_idx_t>(i), *slot)) {
            // A value that is refused as it is read (an array) names its argument.
            if (mErrorName != nullptr) {
                try {
                    PrefixError(ArgumentLabel(inSite, i));
                } catch (...) {}
            }
            ClearArguments(ioFrame);
            return false;
        }
    }
    return true;
}

void DuktapeEngine::ClearArguments(CallFrame& ioFrame) noexcept {
    for (auto& slot : ioFrame.arguments) {
        if (slot) slot->reset();
    }
}

ScriptObjectBase* DuktapeEngine::TargetOf(std::uint32_t inItem, void* inThis) noexcept {
    ItemBinding const& binding = mItems[inItem];
    if (binding.item->IsStatic()) {
        ClassBinding& owner = mClasses[binding.classIndex];
        if (!owner.factory) {
            try {
                owner.factory = mContext.GetFactoryObject(owner.definition);
            } catch (...) {
                CaptureException(CallSite{inItem, binding.classIndex, false}, nullptr);
                return nullptr;
            }
        }
        if (!owner.factory) SetError(DUK_ERR_TYPE_ERROR, nullptr, "the class has no factory object");
        return owner.factory.get();
    }
    auto const found = mNativeOf.find(inThis);
    if (found == mNativeOf.end()) {
        SetError(DUK_ERR_TYPE_ERROR, nullptr, "used on a value that is no script object");
        return nullptr;
    }
    if (found->second->GetDefinitionPointer() != mClasses[binding.classIndex].definition.get()) {
        SetOtherClassError(*found->second);
        return nullptr;
    }
    return found->second;
}

namespace {
// Points at the result any inside a frame's variant, or is null when there is none yet. Callers
// reset it before a call because frames are reused: an item that leaves no result would otherwise
// return that of an earlier call.
std::any* ResultSlot(ScriptVariant& ioVariant) noexcept {
    auto const found = ioVariant.find(GetScriptResultKey());
    if (found == ioVariant.end() || !found->second) return nullptr;
    return found->second.get();
}
} // namespace

template <typename Body>
bool DuktapeEngine::InCall(duk_context* inContext, CallSite const& inSite, Body const& inBody) noexcept {
    CallFrame* const frame = BeginCall();
    if (frame == nullptr) return false;
    bool done = false;
    try {
        done = inBody(*frame);
    } catch (...) {
        CaptureException(inSite, &frame->arguments);
        done = false;
    }
    if (!done) NameFailedCall(inSite);
    return FinishCall(inContext, *frame, done);
}

bool DuktapeEngine::InvokeItem(duk_context* inContext, std::uint32_t inItem, Mode inMode, duk_idx_t inArgumentCount,
                               void* inThis) noexcept {
    if (inItem >= mItems.size()) {
        SetError(DUK_ERR_TYPE_ERROR, nullptr, "unknown script item");
        return false;
    }
    CallSite const site{inItem, mItems[inItem].classIndex, inMode == Mode::kSetter};
    return InCall(inContext, site, [&](CallFrame& ioFrame) {
        ScriptItemDefinitionBase const* const item = mItems[inItem].item;
        // The target is held for the whole call: converting the arguments may run script code.
        ioFrame.target = TargetOf(inItem, inThis);
        if (!ioFrame.target) return false;
        std::size_t const wanted = inMode == Mode::kSetter ? 1 : item->GetParameterTypes().size();
        if (!ConvertArguments(inContext, ioFrame, inArgumentCount, wanted, site)) return false;
        if (std::any* const slot = ResultSlot(ioFrame.result)) slot->reset();
        if (inMode == Mode::kSetter) {
            item->InvokeSetter(&ioFrame.arguments, &ioFrame.result, ioFrame.target.get());
            // A failed assignment is never silent: a refused value (or a setter that did not
            // run) raises.
            std::any const* const result = GetScriptResult(ioFrame.result);
            bool const* const accepted = result != nullptr ? std::any_cast<bool>(result) : nullptr;
            if (accepted == nullptr || !*accepted) {
                SetRefusal(DUK_ERR_TYPE_ERROR, site, ioFrame.arguments, "the value assigned was refused");
                return false;
            }
        } else {
            item->InvokeGetter(&ioFrame.arguments, &ioFrame.result, ioFrame.target.get());
        }
        return true;
    });
}

bool DuktapeEngine::InvokeIndex(duk_context* inContext, std::uint32_t inItem, void* inTarget, int inIndex) noexcept {
    if (inItem >= mItems.size()) {
        SetError(DUK_ERR_TYPE_ERROR, nullptr, "unknown script item");
        return false;
    }
    return InCall(inContext, CallSite{inItem, mItems[inItem].classIndex, false}, [&](CallFrame& ioFrame) {
        ioFrame.target = TargetOf(inItem, inTarget);
        if (!ioFrame.target) return false;
        if (ioFrame.arguments.empty()) ioFrame.arguments.resize(1);
        if (!ioFrame.arguments[0] || ioFrame.arguments[0].use_count() != 1) {
            ioFrame.arguments[0] = std::make_shared<std::any>();
        }
        ClearArguments(ioFrame);
        *ioFrame.arguments[0] = inIndex;
        if (std::any* const slot = ResultSlot(ioFrame.result)) slot->reset();
        mItems[inItem].item->InvokeGetter(&ioFrame.arguments, &ioFrame.result, ioFrame.target.get());
        return true;
    });
}

bool DuktapeEngine::Construct(duk_context* inContext, std::uint32_t inClass, duk_idx_t inArgumentCount) noexcept {
    if (inClass >= mClasses.size()) {
        SetError(DUK_ERR_TYPE_ERROR, nullptr, "unknown script class");
        return false;
    }
    CallSite const site{kNoItem, inClass, false};
    return InCall(inContext, site, [&](CallFrame& ioFrame) {
        ScriptItemDefinitionBase const* const constructor = mClasses[inClass].constructorItem;
        if (constructor == nullptr) {
            SetError(DUK_ERR_TYPE_ERROR, nullptr, "the class has no constructor");
            return false;
        }
        if (!ConvertArguments(inContext, ioFrame, inArgumentCount, constructor->GetParameterTypes().size(), site)) {
            return false;
        }
        // (The context is held by the call or by the run: a reference taken here is safe.)
        IntrusivePtr<ScriptObject> const object =
            mClasses[inClass].definition->CreateInstance(IntrusivePtr<ScriptContext>(&mContext));
        if (!object) {
            SetError(DUK_ERR_ERROR, nullptr, "no object could be created");
            return false;
        }
        if (std::any* const slot = ResultSlot(ioFrame.result)) slot->reset();
        constructor->InvokeGetter(&ioFrame.arguments, &ioFrame.result, object.get());
        std::any const* const result = GetScriptResult(ioFrame.result);
        bool const* const accepted = result != nullptr ? std::any_cast<bool>(result) : nullptr;
        if (accepted != nullptr && !*accepted) {
            SetError(DUK_ERR_TYPE_ERROR, nullptr, "the arguments were refused");
            return false;
        }
        StoreScriptResult(ioFrame.result, std::any(object));
        return true;
    });
}

// inDepth is the depth before the call, which is also the index of its frame: a call at depth 0
// used mFrames[0] and raised mDepth to 1. The depth goes back after the value is pushed, so code
// entering the engine meanwhile cannot overwrite the result.
duk_ret_t DuktapeEngine::PushResultAndEnd(duk_context* inContext, std::size_t inDepth) {
    std::any* const value = ResultSlot(mFrames[inDepth]->result);
    bool const pushed = value != nullptr ? PushValue(inContext, *value) : (duk_push_undefined(inContext), true);
    if (value != nullptr) value->reset();
    mDepth = inDepth;
    if (!pushed) return ThrowPending(inContext, inDepth);
    return 1;
}

// Raises the recorded error and does not come back, since duk_throw leaves the function; the
// return value just lets trampolines write "return". Depending on the build, Duktape may unwind by
// longjmp, so callers must hold no C++ object with a destructor here.
duk_ret_t DuktapeEngine::ThrowPending(duk_context* inContext, std::size_t inDepth) {
    mDepth = inDepth;
    // The message is passed through "%s" because it can hold text from native exceptions, where a
    // percent sign would otherwise be read as a format.
    duk_push_error_object_raw(inContext, mErrorCode, nullptr, 0, "%s", mErrorMessage.c_str());
    if (mErrorName != nullptr) {
        duk_push_string(inContext, mErrorName);
        duk_put_prop_string(inContext, -2, "name");
    }
    return duk_throw(inContext);
}

// Selects by the exact type in the any, with no conversion between kinds, and pushes undefined for
// a kind it does not know. Whole numbers become doubles, so a 64-bit value beyond 2^53 can be
// rounded: 9007199254740993 arrives as 9007199254740992.
bool DuktapeEngine::PushValue(duk_context* inContext, std::any const& inValue) {
    if (!inValue.has_value()) {
        duk_push_undefined(inContext);
        return true;
    }
    std::type_info const& type = inValue.type();
    if (type == typeid(double)) {
        duk_push_number(inContext, *std::any_cast<double>(&inValue));
    } else if (type == typeid(std::int64_t)) {
        duk_push_number(inContext, static_cast<double>(*std::any_cast<std::int64_t>(&inValue)));
    } else if (type == typeid(bool)) {
        duk_push_boolean(inContext, *std::any_cast<bool>(&inValue) ? 1 : 0);
    } else if (type == typeid(int)) {
        duk_push_number(inContext, static_cast<double>(*std::any_cast<int>(&inValue)));
    } else if (type == typeid(unsigned int)) {
        duk_push_number(inContext, static_cast<double>(*std::any_cast<unsigned int>(&inValue)));
    } else if (type == typeid(float)) {
        duk_push_number(inContext, static_cast<double>(*std::any_cast<float>(&inValue)));
    } else if (type == typeid(IntrusivePtr<ScriptObject>)) {
        return PushObject(inContext, std::any_cast<IntrusivePtr<ScriptObject>>(&inValue)->get());
    } else if (type == typeid(UTF16String) || type == typeid(UTF8String)) {
        // The text is built in the member mText by a function that does not throw.
        // duk_push_lstring may raise a script error, and a local string would then not be freed.
        if (!EncodeText(inValue)) return false;
        duk_push_lstring(inContext, mText.data(), mText.size());
    } else {
        duk_push_undefined(inContext);
    }
    return true;
}

bool DuktapeEngine::EncodeText(std::any const& inValue) noexcept {
    try {
        if (auto const* text = std::any_cast<UTF16String>(&inValue)) {
            EncodeDukText(*text, mText);
        } else if (auto const* utf8 = std::any_cast<UTF8String>(&inValue)) {
            EncodeDukText(moxcore::UTF8to16(*utf8), mText);
        } else {
            mText.clear();
        }
        return true;
    } catch (...) {
        SetError(DUK_ERR_RANGE_ERROR, nullptr, "out of memory");
        return false;
    }
}

bool DuktapeEngine::PushObject(duk_context* inContext, ScriptObject* inObject) {
    if (inObject == nullptr) {
        duk_push_null(inContext);
        return true;
    }
    auto const found = mScriptValueOf.find(inObject);
    if (found != mScriptValueOf.end()) {
        duk_push_heapptr(inContext, found->second.value);
        return true;
    }
    std::uint32_t const classIndex = ClassOf(inObject);
    if (classIndex != kNoClass && mClasses[classIndex].prototype == nullptr) {
        // A class registered after this heap published its classes.
        PublishClass(inContext, classIndex);
        duk_pop(inContext);
    }
    duk_push_object(inContext);
    if (classIndex != kNoClass) {
        duk_push_heapptr(inContext, mClasses[classIndex].prototype);
        duk_set_prototype(inContext, -2);
    }
    void* const target = duk_get_heapptr(inContext, -1);
    void* proxy = nullptr;
    if (classIndex != kNoClass && mClasses[classIndex].proxyHandler != nullptr) {
        duk_dup(inContext, -1);
        duk_push_heapptr(inContext, mClasses[classIndex].proxyHandler);
        duk_push_proxy(inContext, 0);
        proxy = duk_get_heapptr(inContext, -1);
        // The object holds its proxy (and the proxy its object), so that the two go
        // together, whichever of them a script holds.
        duk_dup(inContext, -1);
        duk_put_prop_string(inContext, -3, kProxyKey);
        duk_remove(inContext, -2);
    }
    if (!RegisterScriptValue(inObject, target, proxy)) {
        SetError(DUK_ERR_RANGE_ERROR, nullptr, "out of memory");
        return false;
    }
    // (See LockChanges::Add.)
    if (inObject->IsLocked()) PinLocked(inContext, proxy != nullptr ? proxy : target, true);
    return true;
}

bool DuktapeEngine::RegisterScriptValue(ScriptObject* inObject, void* inTarget, void* inProxy) noexcept {
    bool targetAdded = false;
    bool proxyAdded = false;
    try {
        // Room for this object's release, made now: the free function cannot allocate.
        std::size_t const releases = mReleases.size() + mScriptValueOf.size() + 1;
        if (mReleases.capacity() < releases) mReleases.reserve(std::max(releases, 2 * mReleases.capacity()));
        targetAdded = mNativeOf.emplace(inTarget, inObject).second;
        if (inProxy != nullptr) proxyAdded = mNativeOf.emplace(inProxy, inObject).second;
        mScriptValueOf.emplace(inObject, ScriptValue{inProxy != nullptr ? inProxy : inTarget, inTarget});
    } catch (...) {
        if (targetAdded) mNativeOf.erase(inTarget);
        if (proxyAdded) mNativeOf.erase(inProxy);
        return false;
    }
    inObject->AddRefCount();
    inObject->CountScriptValue(1);
    return true;
}

// Stores the script value in the stash under the text of its address, so that locking keeps it
// alive without a script variable. Pins are not counted: pinning twice writes the same entry, and
// one unpin removes it.
void DuktapeEngine::PinLocked(duk_context* inContext, void* inScriptValue, bool inPin) {
    char key[32];
    std::snprintf(key, sizeof key, "%p", inScriptValue);
    duk_push_global_stash(inContext);
    duk_get_prop_string(inContext, -1, kPinsKey);
    if (inPin) {
        duk_push_heapptr(inContext, inScriptValue);
        duk_put_prop_string(inContext, -2, key);
    } else {
        duk_del_prop_string(inContext, -1, key);
    }
    duk_pop_2(inContext);
}

// Records the error that ThrowPending raises later. The name is kept as a pointer, so it must be a
// string literal or otherwise outlive the throw; the message is copied. If the copy fails, the
// code and name survive with an empty message.
void DuktapeEngine::SetError(duk_errcode_t inCode, char const* inName, std::string_view inMessage) noexcept {
    mErrorCode = inCode;
    mErrorName = inName;
    try {
        mErrorMessage.assign(inMessage.data(), inMessage.size());
    } catch (...) {
        mErrorMessage.clear();
    }
}

void DuktapeEngine::SetItemError(duk_errcode_t inCode, std::uint32_t inItem, char const* inWhat) noexcept {
    SetError(inCode, nullptr, inWhat);
    if (inItem < mItems.size()) PrefixError(SiteName(CallSite{inItem, mItems[inItem].classIndex, false}));
}

void DuktapeEngine::SetClassError(duk_errcode_t inCode, std::uint32_t inClass, char const* inWhat) noexcept {
    SetError(inCode, nullptr, inWhat);
    if (inClass >= mClasses.size()) return;
    try {
        PrefixError(mClasses[inClass].definition->GetScriptName());
    } catch (...) {}
}

std::string DuktapeEngine::SiteName(CallSite const& inSite) const noexcept {
    try {
        if (inSite.item >= mItems.size()) {
            // A constructor, as a script calls it.
            if (inSite.classIndex >= mClasses.size()) return std::string();
            return "new " + mClasses[inSite.classIndex].definition->GetScriptName();
        }
        ScriptItemDefinitionBase const& item = *mItems[inSite.item].item;
        std::string const& owner = mClasses[inSite.classIndex].definition->GetName();
        if (item.GetKind() == kScriptItemKind_CollectionIndex) return owner + "[index]";
        return owner + "." + item.GetName();
    } catch (...) {
        return std::string();
    }
}

ScriptItemDefinitionBase const* DuktapeEngine::SiteItem(CallSite const& inSite) const noexcept {
    if (inSite.item < mItems.size()) return mItems[inSite.item].item;
    return inSite.classIndex < mClasses.size() ? mClasses[inSite.classIndex].constructorItem : nullptr;
}

std::string DuktapeEngine::ArgumentLabel(CallSite const& inSite, std::size_t inIndex) const {
    if (inSite.assigned) return "the value assigned";
    ScriptItemDefinitionBase const* const item = SiteItem(inSite);
    ParameterTypeList const* const parameters = item != nullptr ? &item->GetParameterTypes() : nullptr;
    std::string const none;
    std::string const& name = parameters != nullptr && inIndex < parameters->size() && (*parameters)[inIndex]
                                  ? (*parameters)[inIndex]->GetName()
                                  : none;
    return ArgumentText(inIndex, name);
}

void DuktapeEngine::NameFailedCall(CallSite const& inSite) noexcept { PrefixError(SiteName(inSite)); }

void DuktapeEngine::SetOtherClassError(ScriptObject const& inObject) noexcept {
    try {
        SetError(DUK_ERR_TYPE_ERROR, nullptr,
                 "used on an object of another class (" + WithArticleText(inObject.GetClassName()) + ")");
    } catch (...) {
        SetError(DUK_ERR_TYPE_ERROR, nullptr, "used on an object of another class");
    }
}

void DuktapeEngine::PrefixError(std::string const& inWhere) noexcept {
    if (inWhere.empty()) return;
    try {
        if (mErrorMessage.empty()) mErrorMessage = "failed without a message";
        mErrorMessage.insert(0, inWhere + ": ");
    } catch (...) {
        // (Out of memory: the message stays as it is.)
    }
}

std::string DuktapeEngine::Mismatch(CallSite const& inSite, ScriptArguments const& inArguments, bool inNull,
                                    std::string_view inNamed, bool inLabelled) const {
    ScriptItemDefinitionBase const* const item = SiteItem(inSite);
    if (item == nullptr) return std::string();
    std::size_t const index = MismatchedArgument(*item, inArguments, Blame{inNull, inNamed});
    if (index >= item->GetParameterTypes().size()) return std::string();
    std::string const reason = "expected " + WithArticleText(item->GetParameterTypes()[index]->GetClassName().c_str()) +
                               ", got " + GivenText(ParameterType_Base::Find(index, &inArguments));
    return inLabelled ? ArgumentLabel(inSite, index) + ": " + reason : reason;
}

std::string DuktapeEngine::DescribeRefusal(CallSite const& inSite, ScriptArguments const* inArguments,
                                           std::string const& inMessage, bool inNullPointer) const {
    ScriptItemDefinitionBase const* const item = SiteItem(inSite);
    if (item == nullptr || inArguments == nullptr) return inMessage.empty() ? "the arguments were refused" : inMessage;
    ParameterTypeList const& parameters = item->GetParameterTypes();
    if (inNullPointer || inMessage.empty()) {
        // The item found an object of another class (or null) where a parameter names a
        // class. A null-pointer exception names the type it expected: only an argument
        // of a parameter whose class that type's name holds is taken for its cause.
        std::string const mismatch = inNullPointer ? Mismatch(inSite, *inArguments, true, inMessage, true)
                                                   : Mismatch(inSite, *inArguments, false, std::string_view(), true);
        if (!mismatch.empty()) return mismatch;
        if (!inMessage.empty()) return inMessage;
        return inSite.assigned ? "the value assigned was refused" : "the arguments were refused";
    }
    for (std::size_t i = 0; i < parameters.size(); ++i) {
        ParameterType_Base const* const parameter = parameters[i].get();
        if (parameter == nullptr) continue;
        std::string const argument = ArgumentText(i, parameter->GetName());
        if (inMessage.compare(0, argument.size() + 2, argument + ": ") != 0) continue;
        std::string reason = inMessage.substr(argument.size() + 2);
        // A converter's refusal of a value that is no object names the class it expects.
        std::any const* const given = ParameterType_Base::Find(i, inArguments);
        if (parameter->GetKind() == ScriptValueKind::kObject && !parameter->GetClassName().empty() &&
            given != nullptr && reason == std::string(kExpectedScriptObject) + ", got " + DescribeValue(*given)) {
            reason =
                "expected " + WithArticleText(parameter->GetClassName().c_str()) + ", got " + DescribeValue(*given);
        }
        return ArgumentLabel(inSite, i) + ": " + reason;
    }
    return inMessage;
}

void DuktapeEngine::SetRefusal(duk_errcode_t inCode, CallSite const& inSite, ScriptArguments const& inArguments,
                               char const* inWhat) noexcept {
    try {
        // A value assigned to a parameter that names a class: what came instead.
        std::string const mismatch = Mismatch(inSite, inArguments, true, std::string_view(), false);
        if (!mismatch.empty()) {
            SetError(inCode, nullptr, std::string(inWhat) + " (" + mismatch + ")");
            return;
        }
    } catch (...) {}
    SetError(inCode, nullptr, inWhat);
}

void DuktapeEngine::CaptureException(CallSite const& inSite, ScriptArguments const* inArguments) noexcept {
    try {
        throw;
    } catch (ParameterErrorException const& inException) {
        SetDescribedError(DUK_ERR_ERROR, "ParameterError", inSite, inArguments, inException.what(), false);
    } catch (moxcore::NullPtrException const& inException) {
        SetDescribedError(DUK_ERR_ERROR, "NullPointerError", inSite, inArguments, inException.what(), true);
    } catch (std::bad_alloc const&) {
        SetError(DUK_ERR_RANGE_ERROR, nullptr, "out of memory");
    } catch (std::domain_error const& inException) {
        // boost::bad_rational among them.
        SetError(DUK_ERR_RANGE_ERROR, nullptr, inException.what());
    } catch (std::range_error const& inException) {
        SetError(DUK_ERR_RANGE_ERROR, nullptr, inException.what());
    } catch (std::out_of_range const& inException) {
        SetError(DUK_ERR_RANGE_ERROR, nullptr, inException.what());
    } catch (std::overflow_error const& inException) {
        SetError(DUK_ERR_RANGE_ERROR, nullptr, inException.what());
    } catch (std::exception const& inException) {
        SetError(DUK_ERR_ERROR, nullptr, inException.what());
    } catch (...) {
        SetError(DUK_ERR_ERROR, nullptr, "unknown native exception");
    }
}

void DuktapeEngine::SetDescribedError(duk_errcode_t inCode, char const* inName, CallSite const& inSite,
                                      ScriptArguments const* inArguments, char const* inMessage,
                                      bool inNullPointer) noexcept {
    try {
        SetError(inCode, inName, DescribeRefusal(inSite, inArguments, inMessage, inNullPointer));
    } catch (...) {
        SetError(inCode, inName, inMessage);
    }
}

void DuktapeEngine::AppendPrint(char const* inText, std::size_t inLength, bool inSeparate) noexcept {
    try {
        if (inSeparate) mPrintLine.push_back(' ');
        if (inText != nullptr) mPrintLine += DukTextToUTF8(inText, inLength);
    } catch (...) {
        // Output that cannot be made is dropped.
    }
}

// A sink receives the line without a line break, while stdout gets one added. The line is cleared
// either way, so a failed output does not run into the next print.
void DuktapeEngine::FlushPrint() noexcept {
    try {
        if (mContext.mPrintSink) {
            mContext.mPrintSink(mPrintLine);
        } else {
            mPrintLine.push_back('\n');
            std::fwrite(mPrintLine.data(), 1, mPrintLine.size(), stdout);
            std::fflush(stdout);
        }
    } catch (...) {
        // A sink that throws loses the line.
    }
    mPrintLine.clear();
}

void DuktapeEngine::SetRunField(std::string& outField, char const* inText, std::size_t inLength) noexcept {
    try {
        outField = inText != nullptr ? DukTextToUTF8(inText, inLength) : std::string();
    } catch (...) {
        outField.clear();
    }
}

ScriptRunResult DuktapeEngine::FailedRun(std::string const& inMessage) {
    ScriptRunResult result;
    result.errorName = "Error";
    result.message = inMessage;
    result.text = "Error: " + inMessage;
    return result;
}

ScriptRunResult DuktapeEngine::Run(std::string_view inSource, std::string const& inFileName) {
    if (IsEnding()) return FailedRun(kEndingMessage);
    // (A native item or print sink that runs a script of the context it runs in.)
    if (mRunning) return FailedRun("a script of this context is running already");
    mRunResult = ScriptRunResult();
    // Classes registered since the last run are published first.
    SyncClasses();
    RunState state{inSource.data(), inSource.size(), inFileName.c_str()};
    if (duk_check_stack(mHeap, 8) == 0) throw std::bad_alloc();
    mRunning = true;
    mDepth = 0;
    // Lock changes made since the last run (on any thread) apply before script code runs.
    AtSafePoint(mHeap);
    duk_int_t const status = duk_safe_call(mHeap, RunTrampoline, &state, 0, 1);
    if (status == DUK_EXEC_SUCCESS) {
        mRunResult.succeeded = true;
        std::any value;
        if (ConvertValue(mHeap, -1, value)) mRunResult.value = std::move(value);
        duk_pop(mHeap);
    } else {
        // The error is the one argument of the protected read of its fields.
        duk_safe_call(mHeap, ErrorInfoTrampoline, this, 1, 1);
        duk_pop(mHeap);
        if (mRunResult.errorName.empty() && mRunResult.text.empty()) mRunResult.text = mRunResult.message;
    }
    AtSafePoint(mHeap);
    mRunning = false;
    return std::move(mRunResult);
}

} // namespace moxscripting::detail
