// The cost of a script binding: a script loop that reads fr.value and sets
// fr.ticksPerFrame, run on a frame-rate object through the bindings, on an object whose
// two properties are hand-written Duktape functions doing the same work on the same
// native object, and on a plain script object; and, through the C++ facade, one property
// read and one method call. Each script benchmark iteration runs the loop kLoop times:
// per_loop_ns is the time of one loop iteration (one read and one write), and the
// allocation counters are given per loop iteration too.

#include "support/AllocationCounters.h"

#include "moxcore/SafeArithmetic.h"
#include "moxmediatypes/FrameRate.h"
#include "moxmediatypes/scripting/FrameRateObject.h"
#include "moxscripting/ScriptContext.h"
#include "moxscripting/testing/ScriptTesting.h"

#include <benchmark/benchmark.h>
#include <duktape.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

using namespace moxscripting;
using namespace moxscripting::testing;
using moxmediatypes::scripting::FrameRateObject;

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

struct Fixture {
    Fixture() : context(ScriptContext::Create()), native(new FrameRateObject()) {
        auto* const heap = static_cast<duk_context*>(context->GetEngineHandle());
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
        duk_pop(heap);
        Check(context->Run("var bound = new moxmediatypes.FrameRate();"
                           "var plain = { value: 24, ticksPerFrame: 10584000000 };"
                           "function loop(o, n) { var s = 0;"
                           "  for (var i = 0; i < n; ++i) { s += o.value; o.ticksPerFrame = 10584000000; }"
                           "  return s; }"
                           "function empty(n) { var s = 0; for (var i = 0; i < n; ++i) { s += i; } return s; }",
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
BENCHMARK(BM_Facade_GetValue);
BENCHMARK(BM_Facade_CallEquals);
