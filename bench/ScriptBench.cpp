// The cost of a script binding: a script loop that reads fr.value and sets
// fr.ticksPerFrame, run on a frame-rate object through the bindings, on an object whose
// two properties are hand-written Duktape functions doing the same work on the same
// native object, and on a plain script object; and, through the C++ facade, one property
// read and one method call. Each script benchmark iteration runs the loop kLoop times:
// per_loop_ns is the time of one loop iteration (one read and one write), and the
// allocation counters are given per loop iteration too.
//
// Two tick-time loops do the same against hand-written functions: t.add(u), which makes a
// new tick-time object (native object and script value) on every call, and
// TickTime.timeToTimecode(t, rate, display) at 29.97 fps drop frame, which reads three
// native values and returns the timecode text.

#include "support/AllocationCounters.h"

#include "moxcore/SafeArithmetic.h"
#include "moxmediatypes/FrameRate.h"
#include "moxmediatypes/TimeDisplay.h"
#include "moxmediatypes/Timecode.h"
#include "moxmediatypes/scripting/FrameRateObject.h"
#include "moxmediatypes/scripting/TickTimeObject.h"
#include "moxscripting/ScriptContext.h"
#include "moxscripting/testing/ScriptTesting.h"

#include <benchmark/benchmark.h>
#include <duktape.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

using namespace moxscripting;
using namespace moxscripting::testing;
using moxmediatypes::scripting::FrameRateObject;
using moxmediatypes::scripting::TickTimeObject;

namespace {

constexpr int kLoop = 10000;

// The hand-written binding: the native object behind a hidden property, the same value
// conversion and range test as the bindings.
constexpr char const* kNativeKey = DUK_HIDDEN_SYMBOL("native");

FrameRateObject* NativeOf(duk_context* inContext) {
    duk_push_this(inContext);
    duk_get_prop_string(inContext, -1, kNativeKey);
    auto* const object = static_cast<FrameRateObject*>(duk_get_pointer(inContext, -1));
    duk_pop_2(inContext);
    if (object == nullptr) (void)duk_type_error(inContext, "not a frame rate");
    return object;
}

duk_ret_t HandWrittenValue(duk_context* inContext) {
    duk_push_number(inContext, NativeOf(inContext)->GetValue());
    return 1;
}

duk_ret_t HandWrittenSetTicks(duk_context* inContext) {
    double const number = duk_require_number(inContext, 0);
    std::int64_t ticks = 0;
    if (std::trunc(number) != number) return duk_range_error(inContext, "not an integer");
    if (!moxcore::safe::CheckedCast(number, ticks)) return duk_range_error(inContext, "out of range");
    NativeOf(inContext)->SetTicksPerFrame(ticks);
    return 0;
}

// Hand-written tick times: a script object with a hidden pointer to a native tick-time
// object, which it holds a reference to until its finalizer runs; add makes a new one.
constexpr char const* kTickKey = DUK_HIDDEN_SYMBOL("tick");
constexpr char const* kRateKey = DUK_HIDDEN_SYMBOL("rate");
constexpr char const* kDisplayKey = DUK_HIDDEN_SYMBOL("display");
constexpr char const* kPrototypeKey = DUK_HIDDEN_SYMBOL("handTickTime");
constexpr char const* kFinalizerKey = DUK_HIDDEN_SYMBOL("handTickTimeFinalizer");
// The prototype and the finalizer of the hand-written tick times, made once (kept reachable
// from the global stash).
void* sHandPrototype = nullptr;
void* sHandFinalizer = nullptr;

void* HiddenPointer(duk_context* inContext, duk_idx_t inIndex, char const* inKey) {
    void* pointer = nullptr;
    if (duk_is_object(inContext, inIndex)) {
        duk_get_prop_string(inContext, inIndex, inKey);
        pointer = duk_get_pointer(inContext, -1);
        duk_pop(inContext);
    }
    if (pointer == nullptr) (void)duk_type_error(inContext, "not the value wanted");
    return pointer;
}

duk_ret_t HandTickTimeFinalizer(duk_context* inContext) {
    duk_get_prop_string(inContext, 0, kTickKey);
    if (auto* const object = static_cast<TickTimeObject*>(duk_get_pointer(inContext, -1))) object->ReleaseRefCount();
    return 0;
}

// Pushes a new hand-written tick time holding inTime.
void PushHandTickTime(duk_context* inContext, moxmediatypes::TickTime inTime) {
    auto* const object = new TickTimeObject();
    object->AddRefCount();
    object->Initialize(inTime);
    duk_push_object(inContext);
    duk_push_heapptr(inContext, sHandPrototype);
    duk_set_prototype(inContext, -2);
    duk_push_pointer(inContext, object);
    duk_put_prop_string(inContext, -2, kTickKey);
    duk_push_heapptr(inContext, sHandFinalizer);
    duk_set_finalizer(inContext, -2);
}

duk_ret_t HandWrittenAdd(duk_context* inContext) {
    duk_push_this(inContext);
    auto const* const self = static_cast<TickTimeObject*>(HiddenPointer(inContext, -1, kTickKey));
    auto const* const other = static_cast<TickTimeObject*>(HiddenPointer(inContext, 0, kTickKey));
    PushHandTickTime(inContext, self->GetTickTime() + other->GetTickTime());
    return 1;
}

// The timecode text as UTF-8 in a buffer of plain chars, so that no C++ object lives in the
// frame of the Duktape call that pushes it.
std::size_t TimecodeText(TickTimeObject const& inTime, FrameRateObject const& inRate,
                         moxmediatypes::TimeDisplay const& inDisplay, char (&outText)[64]) noexcept {
    try {
        std::string const text = moxcore::UTF16ToStd8String(moxmediatypes::TimeToTimecode(
            inTime.GetTickTime(), inRate.GetFrameRate(), inDisplay, moxmediatypes::TimecodeStyleFlags(0)));
        return text.copy(outText, sizeof outText);
    } catch (...) {
        return 0;
    }
}

duk_ret_t HandWrittenTimeToTimecode(duk_context* inContext) {
    auto const* const time = static_cast<TickTimeObject*>(HiddenPointer(inContext, 0, kTickKey));
    auto const* const rate = static_cast<FrameRateObject*>(HiddenPointer(inContext, 1, kRateKey));
    auto const* const display = static_cast<moxmediatypes::TimeDisplay*>(HiddenPointer(inContext, 2, kDisplayKey));
    char text[64];
    duk_push_lstring(inContext, text, TimecodeText(*time, *rate, *display, text));
    return 1;
}

struct Fixture {
    Fixture()
        : context(ScriptContext::Create()), native(new FrameRateObject()), ntsc(new FrameRateObject()),
          dropFrame(moxmediatypes::kTimeDisplay_2997DropTimecode) {
        auto* const heap = static_cast<duk_context*>(context->GetEngineHandle());
        ntsc->SetTicksPerFrame(8475667200);
        // hand = an object whose value and ticksPerFrame are the hand-written functions.
        duk_push_global_object(heap);
        duk_push_object(heap);
        duk_push_pointer(heap, native.get());
        duk_put_prop_string(heap, -2, kNativeKey);
        duk_push_string(heap, "value");
        duk_push_c_function(heap, HandWrittenValue, 0);
        duk_def_prop(heap, -3, DUK_DEFPROP_HAVE_GETTER);
        duk_push_string(heap, "ticksPerFrame");
        duk_push_c_function(heap, HandWrittenSetTicks, 1);
        duk_def_prop(heap, -3, DUK_DEFPROP_HAVE_SETTER);
        duk_put_prop_string(heap, -2, "hand");
        // handT and handU: hand-written tick times of 1.5 s and one frame; handRate and
        // handDisplay: 29.97 fps and its drop-frame display; handTickTime.timeToTimecode.
        duk_push_global_stash(heap);
        duk_push_object(heap);
        duk_push_c_function(heap, HandWrittenAdd, 1);
        duk_put_prop_string(heap, -2, "add");
        sHandPrototype = duk_get_heapptr(heap, -1);
        duk_put_prop_string(heap, -2, kPrototypeKey);
        duk_push_c_function(heap, HandTickTimeFinalizer, 1);
        sHandFinalizer = duk_get_heapptr(heap, -1);
        duk_put_prop_string(heap, -2, kFinalizerKey);
        duk_pop(heap);
        PushHandTickTime(heap, moxmediatypes::TickTime(381024000000));
        duk_put_prop_string(heap, -2, "handT");
        PushHandTickTime(heap, moxmediatypes::TickTime(8475667200));
        duk_put_prop_string(heap, -2, "handU");
        duk_push_object(heap);
        duk_push_pointer(heap, ntsc.get());
        duk_put_prop_string(heap, -2, kRateKey);
        duk_put_prop_string(heap, -2, "handRate");
        duk_push_object(heap);
        duk_push_pointer(heap, &dropFrame);
        duk_put_prop_string(heap, -2, kDisplayKey);
        duk_put_prop_string(heap, -2, "handDisplay");
        duk_push_object(heap);
        duk_push_c_function(heap, HandWrittenTimeToTimecode, 3);
        duk_put_prop_string(heap, -2, "timeToTimecode");
        duk_put_prop_string(heap, -2, "handTickTime");
        duk_pop(heap);
        Check(
            context->Run("var bound = new moxmediatypes.FrameRate();"
                         "var plain = { value: 24, ticksPerFrame: 10584000000 };"
                         "function loop(o, n) { var s = 0;"
                         "  for (var i = 0; i < n; ++i) { s += o.value; o.ticksPerFrame = 10584000000; }"
                         "  return s; }"
                         "function empty(n) { var s = 0; for (var i = 0; i < n; ++i) { s += i; } return s; }"
                         "var TickTime = moxmediatypes.TickTime;"
                         "var boundT = TickTime.createWithSeconds(1.5);"
                         "var boundU = TickTime.createWithTicksNumber(8475667200);"
                         "var boundRate = new moxmediatypes.FrameRate(); boundRate.ticksPerFrame = 8475667200;"
                         "var boundDisplay = new moxmediatypes.TimeDisplay(); boundDisplay.type = 102;"
                         "function addLoop(t, u, n) { var s = null;"
                         "  for (var i = 0; i < n; ++i) { s = t.add(u); } return s; }"
                         "function timecodeLoop(T, t, r, d, n) { var s = '';"
                         "  for (var i = 0; i < n; ++i) { s = T.timeToTimecode(t, r, d); } return s; }"
                         // Both ways give the same timecode of the same sum.
                         "var viaBindings = timecodeLoop(TickTime, addLoop(boundT, boundU, 1), boundRate,"
                         "  boundDisplay, 1);"
                         "var viaHand = timecodeLoop(handTickTime, addLoop(handT, handU, 1), handRate, handDisplay, 1);"
                         "if (viaBindings !== '00;00;01;15' || viaHand !== viaBindings)"
                         "  throw new Error('the two ways differ: ' + viaBindings + ' ' + viaHand);",
                         "setup.js"));
    }
    static void Check(ScriptRunResult const& inResult) {
        if (!inResult.succeeded) {
            std::fprintf(stderr, "script failed: %s\n", inResult.text.c_str());
            std::abort();
        }
    }
    IntrusivePtr<ScriptContext> context;
    IntrusivePtr<FrameRateObject> native;
    IntrusivePtr<FrameRateObject> ntsc;
    moxmediatypes::TimeDisplay dropFrame;
};

Fixture& GetFixture() {
    static Fixture* const sFixture = new Fixture();
    return *sFixture;
}

void ScriptLoop(benchmark::State& ioState, char const* inCall) {
    Fixture& fixture = GetFixture();
    std::string const source = std::string(inCall) + "(" + std::to_string(kLoop) + ")";
    std::uint64_t const recycled = moxcore::MemoryRecycler::GetAllocationCount();
    std::uint64_t const heap = moxbench::tHeapAllocations;
    for (auto _ : ioState) {
        ScriptRunResult result = fixture.context->Run(source, "loop.js");
        benchmark::DoNotOptimize(result);
    }
    double const loops = static_cast<double>(ioState.iterations()) * kLoop;
    ioState.counters["per_loop_ns"] =
        benchmark::Counter(loops, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    ioState.counters["recycled_allocs"] =
        static_cast<double>(moxcore::MemoryRecycler::GetAllocationCount() - recycled) / loops;
    ioState.counters["heap_allocs"] = static_cast<double>(moxbench::tHeapAllocations - heap) / loops;
}

void BM_ScriptLoop_Bindings(benchmark::State& ioState) { ScriptLoop(ioState, "loop.bind(null, bound)"); }
void BM_ScriptLoop_HandWritten(benchmark::State& ioState) { ScriptLoop(ioState, "loop.bind(null, hand)"); }
void BM_ScriptLoop_PlainObject(benchmark::State& ioState) { ScriptLoop(ioState, "loop.bind(null, plain)"); }
void BM_ScriptLoop_Empty(benchmark::State& ioState) { ScriptLoop(ioState, "empty"); }
void BM_ScriptAdd_Bindings(benchmark::State& ioState) { ScriptLoop(ioState, "addLoop.bind(null, boundT, boundU)"); }
void BM_ScriptAdd_HandWritten(benchmark::State& ioState) { ScriptLoop(ioState, "addLoop.bind(null, handT, handU)"); }
void BM_ScriptTimeToTimecode_Bindings(benchmark::State& ioState) {
    ScriptLoop(ioState, "timecodeLoop.bind(null, TickTime, boundT, boundRate, boundDisplay)");
}
void BM_ScriptTimeToTimecode_HandWritten(benchmark::State& ioState) {
    ScriptLoop(ioState, "timecodeLoop.bind(null, handTickTime, handT, handRate, handDisplay)");
}

void BM_Facade_GetValue(benchmark::State& ioState) {
    auto const rate = Engine::Construct(GetFixture().context, "FrameRate");
    moxbench::AllocationCounters const counters(ioState);
    for (auto _ : ioState) {
        Value value = Engine::Get(rate, "value");
        benchmark::DoNotOptimize(value);
    }
}

void BM_Facade_CallEquals(benchmark::State& ioState) {
    auto const rate = Engine::Construct(GetFixture().context, "FrameRate");
    ScriptArguments const arguments = Args(Engine::Construct(GetFixture().context, "FrameRate"));
    moxbench::AllocationCounters const counters(ioState);
    for (auto _ : ioState) {
        Value value = Engine::Call(rate, "equals", arguments);
        benchmark::DoNotOptimize(value);
    }
}

} // namespace

BENCHMARK(BM_ScriptLoop_Bindings);
BENCHMARK(BM_ScriptLoop_HandWritten);
BENCHMARK(BM_ScriptLoop_PlainObject);
BENCHMARK(BM_ScriptLoop_Empty);
BENCHMARK(BM_ScriptAdd_Bindings);
BENCHMARK(BM_ScriptAdd_HandWritten);
BENCHMARK(BM_ScriptTimeToTimecode_Bindings);
BENCHMARK(BM_ScriptTimeToTimecode_HandWritten);
BENCHMARK(BM_Facade_GetValue);
BENCHMARK(BM_Facade_CallEquals);
