// The script engine: how registered classes look to a script, how values, errors and
// objects cross between a script and native code, and that objects live exactly as long
// as something holds them.
#include "AssertCapture.h"
#include "ScriptProbe.h"
#include "ScriptTestSupport.h"

#include "moxmediatypes/scripting/FrameRateObject.h"
#include "moxscripting/ScriptContext.h"
#include "moxscripting/ScriptException.h"
#include "moxscripting/testing/ScriptTesting.h"

#include <duktape.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <thread>
#include <vector>

using namespace moxscripting;
using namespace moxscripting::testing;
using moxtest::RunFails;
using moxtest::RunOk;

namespace {

// A context whose print(...) lines are kept.
struct Context {
    // The sink captures this, so the object must stay where it was made: in a copy, the shared
    // script context would still write to the lines of the first one.
    Context() : context(ScriptContext::Create()) {
        context->SetPrintSink([this](std::string const& inLine) { lines.push_back(inLine); });
    }
    IntrusivePtr<ScriptContext> context;
    std::vector<std::string> lines;
};

// Only a real boolean true counts. A check that yields a truthy 1 or a string is false here, and
// the type test keeps any_cast from throwing on it.
bool RunBool(IntrusivePtr<ScriptContext> const& inContext, std::string const& inSource) {
    std::any const value = RunOk(inContext, inSource);
    return value.type() == typeid(bool) && std::any_cast<bool>(value);
}

// Every line of the source must be true.
void ExpectAllTrue(IntrusivePtr<ScriptContext> const& inContext, std::string const& inSetup,
                   std::vector<std::string> const& inChecks) {
    // The setup runs once, and the checks run one by one in the same context, so the globals it
    // declares with var are visible to all of them. Checks with side effects also influence the
    // ones after them.
    RunOk(inContext, inSetup);
    for (auto const& check : inChecks) EXPECT_TRUE(RunBool(inContext, check)) << check;
}

} // namespace

// ---- What a script sees ----------------------------------------------------------------------

TEST(ScriptEngine, EveryClassIsAMemberOfTheNamespaceObject) {
    // (Naming a class of the library keeps the program linked to it.)
    ASSERT_STREQ(moxmediatypes::scripting::FrameRateObject::GetClassname(), "FrameRate");
    Context c;
    ExpectAllTrue(c.context, "",
                  {"typeof moxtest.Probe === 'function'", "typeof moxtest.Plain === 'function'",
                   "moxtest.Probe.name === 'Probe'", "typeof moxmediatypes.FrameRate === 'function'",
                   "Object.keys(moxtest).indexOf('Probe') >= 0", "Object.keys(moxmediatypes).indexOf('Probe') < 0",
                   "Object.keys(moxmediatypes).indexOf('FrameRate') >= 0"});
}

// A class is published in each namespace its definition registered (a global object made on
// first use), except a static-members namespace named after the class itself, which is the
// class object; a class that registered none is a global of its own name.
TEST(ScriptEngine, ClassesArePublishedUnderTheNamespacesTheyRegistered) {
    Context c;
    ExpectAllTrue(c.context, "",
                  {"moxother.Plain === moxtest.Plain", "Object.keys(moxother).join() === 'Plain'",
                   "typeof Probe === 'undefined' && moxtest.Probe.Probe === undefined",
                   "typeof AudioFormat === 'undefined' && moxmediatypes.AudioFormat.AudioFormat === undefined",
                   "typeof Loose === 'function' && Loose.name === 'Loose' && Loose.ping() === 2",
                   "typeof moxmediatypes.Loose === 'undefined' && typeof moxtest.Loose === 'undefined'",
                   "moxmediatypes.PixelFormat.PIXELFORMAT_VUYA_4444_8U === 'vuya'"});
    EXPECT_EQ(Engine::Definition("Probe")->GetScriptName(), "moxtest.Probe");
    EXPECT_EQ(Engine::Definition("Plain")->GetScriptNamespaces(), (std::vector<std::string>{"moxtest", "moxother"}));
    EXPECT_EQ(Engine::Definition("Loose")->GetScriptName(), "Loose");
    EXPECT_TRUE(Engine::Definition("Loose")->GetScriptNamespaces().empty());
    for (char const* const name : {"AudioFormat", "PixelFormat", "RenderQuality", "TickTime"}) {
        EXPECT_EQ(Engine::Definition(name)->GetScriptName(), std::string("moxmediatypes.") + name);
    }
}

TEST(ScriptEngine, NewRunsTheConstructorItemAndFailsWithoutOne) {
    Context c;
    ExpectAllTrue(c.context, "var p = new moxtest.Probe(4); var q = new moxtest.Probe(5, 9);",
                  {"p.number === 4 && p.count === 7", "q.count === 9", "p instanceof moxtest.Probe",
                   "p.constructor === moxtest.Probe"});
    auto const noConstructor = RunFails(c.context, "new moxtest.Plain();");
    EXPECT_EQ(noConstructor.errorName, "TypeError");
    EXPECT_EQ(noConstructor.message, "new moxtest.Plain: the class has no constructor");
    EXPECT_EQ(RunFails(c.context, "moxtest.Probe(1);").errorName, "TypeError");
    EXPECT_EQ(RunFails(c.context, "new moxtest.Probe(-1);").message, "new moxtest.Probe: the arguments were refused");
    EXPECT_EQ(RunFails(c.context, "new moxtest.Probe();").errorName, "ParameterError");
}

TEST(ScriptEngine, ConstantsAndStaticItemsAreMembersOfTheClassObject) {
    Context c;
    ExpectAllTrue(c.context, "var P = moxtest.Probe;",
                  {"P.ANSWER === 42", "P.BIG === 4000000000", "P.NAME === 'probe'", "P.make(12).number === 12",
                   "P.make(1) instanceof P", "typeof P.instances === 'number'", "new P(1).ANSWER === undefined"});
    EXPECT_EQ(RunFails(c.context, "moxtest.Probe.ANSWER = 1;").message, "Probe.ANSWER: it is read-only");
    EXPECT_EQ(RunFails(c.context, "moxtest.Probe.instances = 1;").errorName, "TypeError");
}

TEST(ScriptEngine, InstancePropertiesAndMethodsAreMembersOfTheObjects) {
    Context c;
    ExpectAllTrue(c.context, "var p = new moxtest.Probe(1); p.ratio = 0.25; p.count = 3000000000;",
                  {"p.ratio === 0.25", "p.count === 3000000000", "p.sum(1, 2, 3) === 6", "p.total([1, 2, 3]) === 6",
                   "p.echo(p) === p", "p.echo() === null", "p.echo(null) === null", "p.sum(1, 2, 3, 'extra') === 6"});
    EXPECT_EQ(RunFails(c.context, "p.number = 2;").message, "Probe.number: it is read-only");
}

TEST(ScriptEngine, ASetterThatRefusesItsValueRaises) {
    Context c;
    RunOk(c.context, "var p = new moxtest.Probe(1); p.ratio = 0.5;");
    auto const refused = RunFails(c.context, "p.ratio = -1;");
    EXPECT_EQ(refused.errorName, "TypeError");
    EXPECT_EQ(refused.message, "Probe.ratio: the value assigned was refused");
    EXPECT_TRUE(RunBool(c.context, "p.ratio === 0.5"));
    // A setter borrowed onto an object of another class runs nothing, which raises too.
    auto const borrowed = RunFails(c.context, "Object.getOwnPropertyDescriptor(moxtest.Probe.prototype, 'ratio').set"
                                              ".call(moxtest.Probe.make(1).child(), 1);"
                                              "Object.getOwnPropertyDescriptor(moxtest.Probe.prototype, 'ratio').set"
                                              ".call(new moxmediatypes.FrameRate(), 1);");
    EXPECT_EQ(borrowed.errorName, "TypeError");
}

TEST(ScriptEngine, ItemsOnValuesThatAreNoScriptObjectRaise) {
    Context c;
    RunOk(c.context, "var getter = Object.getOwnPropertyDescriptor(moxtest.Probe.prototype, 'number').get;");
    auto const plain = RunFails(c.context, "getter.call({});");
    EXPECT_EQ(plain.errorName, "TypeError");
    EXPECT_EQ(plain.message, "Probe.number: used on a value that is no script object");
}

// An item borrowed onto an object of another class raises, as on a plain object.
TEST(ScriptEngine, ItemsOnAnObjectOfAnotherClassRaise) {
    Context c;
    RunOk(c.context, "var T = moxmediatypes.TickTime, rate = new moxmediatypes.FrameRate(), t = T.createWithSeconds(1);"
                     "function accessor(C, name) { return Object.getOwnPropertyDescriptor(C.prototype, name); }");
    struct Case {
        char const* source;
        char const* message;
    };
    for (Case const& borrowed : {
             Case{"T.prototype.add.call(rate, t);", "TickTime.add: used on an object of another class (a FrameRate)"},
             Case{"accessor(T, 'seconds').get.call(rate);",
                  "TickTime.seconds: used on an object of another class (a FrameRate)"},
             Case{"accessor(moxtest.Probe, 'length').get.call(t);",
                  "Probe.length: used on an object of another class (a TickTime)"},
             Case{"accessor(moxtest.Probe, 'ratio').set.call(t, 1);",
                  "Probe.ratio: used on an object of another class (a TickTime)"},
             Case{"moxtest.Plain.prototype.ping.call(new moxtest.Probe(1));",
                  "Plain.ping: used on an object of another class (a Probe)"},
         }) {
        auto const result = RunFails(c.context, borrowed.source);
        EXPECT_EQ(result.errorName, "TypeError") << borrowed.source;
        EXPECT_EQ(result.message, borrowed.message) << borrowed.source;
    }
    // The objects themselves are unharmed.
    EXPECT_TRUE(RunBool(c.context, "t.add(t).seconds === 2 && rate.value === rate.value"));
}

// ---- Values -----------------------------------------------------------------------------------

TEST(ScriptEngine, NumbersConvertExactlyOrAreRefused) {
    Context c;
    RunOk(c.context, "var p = new moxtest.Probe(1);");
    for (char const* const refused : {"p.count = -1;", "p.count = 0.5;", "p.count = NaN;", "p.count = 4294967296;",
                                      "p.count = '1';", "p.count = true;", "p.ticks = 1e19;", "p.ticks = Infinity;",
                                      "p.gain = 1e39;", "p.sum(1, 2);", "p.sum(1, 2, {});"}) {
        auto const result = RunFails(c.context, refused);
        EXPECT_EQ(result.errorName, "ParameterError") << refused;
    }
    ExpectAllTrue(c.context, "p.count = -0; p.gain = Infinity;",
                  {"p.count === 0", "p.gain === Infinity", "(p.gain = 0.1, Math.abs(p.gain - 0.1) < 1e-7)"});
}

TEST(ScriptEngine, A64BitValueReadAndWrittenBackKeepsItsValue) {
    Context c;
    // A script number is a double and cannot hold 2^63 - 1; the nearest one is 2^63, just outside
    // the signed range. Writing that back must give 2^63 - 1 again instead of being refused, or
    // copying a property onto itself would fail.
    RunOk(c.context, "var r = new moxmediatypes.FrameRate(); var before = r.ticksPerFrame; r.ticksPerFrame = before;");
    auto const rate = AsObject(RunOk(c.context, "r"));
    EXPECT_EQ(AsInt64(Engine::Get(rate, "ticksPerFrame")), std::numeric_limits<std::int64_t>::max());
    // -2^63 is a power of two and so exact as a double, which makes the lower end reachable
    // without any adjustment.
    RunOk(c.context, "r.ticksPerFrame = -9223372036854775808;");
    EXPECT_EQ(AsInt64(Engine::Get(rate, "ticksPerFrame")), std::numeric_limits<std::int64_t>::min());
    RunOk(c.context, "r.ticksPerFrame = 9007199254740992;");
    EXPECT_EQ(AsInt64(Engine::Get(rate, "ticksPerFrame")), 9007199254740992);
}

TEST(ScriptEngine, TextKeepsItsUTF16CodeUnits) {
    Context c;
    RunOk(c.context,
          "var p = new moxtest.Probe(1); p.label = 'a\\u00e9\\ud83d\\ude00\\ud800'; p.tag = 'x\\u00e9\\ud83d\\ude00';");
    ExpectAllTrue(c.context, "",
                  {"p.label.length === 5", "p.label.charCodeAt(3) === 0xde00", "p.label.charCodeAt(4) === 0xd800",
                   "p.tag === 'x\\u00e9\\ud83d\\ude00'"});
    auto const probe = AsObject(RunOk(c.context, "p"));
    EXPECT_EQ(AsString(Engine::Get(probe, "tag")), "x\xC3\xA9\xF0\x9F\x98\x80");
    UTF16String const label = AsU16(Engine::Get(probe, "label"));
    ASSERT_EQ(label.size(), 5u);
    EXPECT_EQ(label[2], wchar_t(0xD83D));
    EXPECT_EQ(label[4], wchar_t(0xD800));
}

TEST(ScriptEngine, ArraysConvertElementByElement) {
    Context c;
    RunOk(c.context, "var p = new moxtest.Probe(1);");
    EXPECT_TRUE(RunBool(c.context, "p.total([]) === 0 && p.total([1, -2, 3]) === 2"));
    for (char const* const refused :
         {"p.total([1, 2.5]);", "p.total([1, 'x']);", "p.total([1, , 3]);", "p.total([[1]]);",
          "p.total({length: 1, 0: 1});", "p.total(new Array(70000));",
          "var a = [1]; Object.defineProperty(a, 0, {get: function () { throw 1; }}); p.total(a);"}) {
        EXPECT_EQ(RunFails(c.context, refused).errorName, "ParameterError") << refused;
    }
    // An element's getter may call the bindings while the array is read.
    EXPECT_TRUE(RunBool(c.context,
                        "var b = [0, 0]; Object.defineProperty(b, 1, {get: function () { return p.sum(1, 2, 3); }});"
                        "p.total(b) === 6"));
}

// ---- Errors -----------------------------------------------------------------------------------

TEST(ScriptEngine, NativeExceptionsAreCatchableErrorsWithTheirMessage) {
    Context c;
    RunOk(c.context, "var p = new moxtest.Probe(1);"
                     "function failure(kind) { try { p.fail(kind); } catch (e) {"
                     "  return [e instanceof Error, e.name, e.message].join('|'); } return 'none'; }");
    auto const failure = [&c](int inKind) {
        return AsString(RunOk(c.context, "failure(" + std::to_string(inKind) + ")"));
    };
    EXPECT_EQ(failure(1), "true|ParameterError|Probe.fail: refused by the probe");
    EXPECT_EQ(failure(2), "true|NullPointerError|Probe.fail: Null pointer or object of the wrong type: ProbeObject");
    EXPECT_EQ(failure(3), "true|RangeError|Probe.fail: bad rational: zero denominator");
    EXPECT_EQ(failure(4), "true|Error|Probe.fail: a plain failure");
    EXPECT_EQ(failure(5), "true|Error|Probe.fail: unknown native exception");
    EXPECT_EQ(failure(0), "none");
}

// Every error a script meets names the item (its class and name, "new <namespace>.<Class>"
// for a constructor, "<Class>[index]" for an element), the argument by position and name
// (or the value assigned), what was expected and what was given, and keeps its name. The
// exceptions the classes throw stay as they are: only the script's text grows.
TEST(ScriptEngine, ErrorsNameTheItemTheArgumentAndWhatCame) {
    Context c;
    RunOk(c.context,
          "var M = moxmediatypes, T = M.TickTime, t = T.createWithSeconds(1), rate = M.FrameRate.createWithValue(25),"
          "  display = new M.TimeDisplay(), layout = M.AudioChannelLayout.createCommonAudioChannelLayout(2),"
          "  bus = new M.AudioBusDescription(), format = new M.AudioFormat(48000, 16, layout),"
          "  ratio = M.PixelAspectRatio.createPixelAspectRatio(1, 1), map = new M.AudioChannelMap(),"
          "  p = new moxtest.Probe(1);");
    struct Case {
        char const* source;
        char const* name;
        char const* message;
    };
    moxtest::AssertCapture const reports; // (the classes' own reports of an object they cannot read)
    for (
        Case const& wrong : {
            // An object of another class, read with a cast the object lacks.
            Case{"T.timeToTimecode(t, t, display);", "ParameterError",
                 "TickTime.timeToTimecode: argument 1: expected a FrameRate, got a TickTime"},
            Case{"T.timeToTimecode(t, rate, rate);", "ParameterError",
                 "TickTime.timeToTimecode: argument 2: expected a TimeDisplay, got a FrameRate"},
            Case{"t.add(rate);", "ParameterError",
                 "TickTime.add: argument 0 (tickTime): expected a TickTime, got a FrameRate"},
            Case{"t.toFrame(t);", "ParameterError",
                 "TickTime.toFrame: argument 0 (frameRate): expected a FrameRate, got a TickTime"},
            // ... or found null where it needed one of its class.
            Case{
                "new M.AudioChannelMap(rate);", "NullPointerError",
                "new moxmediatypes.AudioChannelMap: argument 0 (channelMap): expected an AudioChannelMap, got a FrameRate"},
            Case{"bus.layout = rate;", "NullPointerError",
                 "AudioBusDescription.layout: the value assigned: expected an AudioChannelLayout, got a FrameRate"},
            Case{"bus.layout = null;", "NullPointerError",
                 "AudioBusDescription.layout: the value assigned: expected an AudioChannelLayout, got null"},
            Case{
                "format.channelLayout = rate;", "TypeError",
                "AudioFormat.channelLayout: the value assigned was refused (expected an AudioChannelLayout, got a FrameRate)"},
            // Values that are no object where a parameter names a class.
            Case{"rate.equals(25);", "ParameterError",
                 "FrameRate.equals: argument 0 (frameRate): expected a FrameRate, got a number"},
            Case{"T.timeToTimecode(t, 'x', display);", "ParameterError",
                 "TickTime.timeToTimecode: argument 1: expected a FrameRate, got text"},
            // Arguments the converters refuse.
            Case{"T.createWithSeconds();", "ParameterError",
                 "TickTime.createWithSeconds: argument 0 (seconds): missing"},
            Case{"T.createWithSeconds('abc');", "ParameterError",
                 "TickTime.createWithSeconds: argument 0 (seconds): expected a number, got text"},
            Case{"p.sum(1, 2);", "ParameterError", "Probe.sum: argument 2 (c): missing"},
            Case{"p.total(new Array(70000));", "ParameterError",
                 "Probe.total: argument 0 (values): an array of more than 65536 elements"},
            Case{"new M.AudioFormat('x', 16, layout);", "ParameterError",
                 "new moxmediatypes.AudioFormat: argument 0 (samplerate): expected a number, got text"},
            Case{"ratio.numerator = -3;", "ParameterError",
                 "PixelAspectRatio.numerator: the value assigned: out of range"},
            Case{"rate.ticksPerFrame = 1.5;", "ParameterError",
                 "FrameRate.ticksPerFrame: the value assigned: not an integer"},
            // What the items refuse themselves.
            Case{"map.getMapping(1);", "ParameterError", "AudioChannelMap.getMapping: the arguments were refused"},
            Case{"M.RatioTime.createRatioTime(5, 0);", "RangeError",
                 "RatioTime.createRatioTime: bad rational: zero denominator"},
            Case{"p[13];", "RangeError", "Probe[index]: no element 13"},
            Case{"p.fail(4);", "Error", "Probe.fail: a plain failure"},
            Case{"p.fail(2);", "NullPointerError", "Probe.fail: Null pointer or object of the wrong type: ProbeObject"},
            Case{"new moxtest.Probe(-1);", "TypeError", "new moxtest.Probe: the arguments were refused"},
            // What the engine refuses.
            Case{"layout[0] = 1;", "TypeError", "AudioChannelLayout[index]: the elements are read-only"},
            Case{"M.RenderQuality.DRAFT = 3;", "TypeError", "RenderQuality.DRAFT: it is read-only"},
            Case{"new M.PixelAspectRatio();", "TypeError",
                 "new moxmediatypes.PixelAspectRatio: the class has no constructor"},
            Case{"M.TickTime(1);", "TypeError", "moxmediatypes.TickTime: a script class is created with new"},
        }) {
        auto const result = RunFails(c.context, wrong.source);
        EXPECT_EQ(result.errorName, wrong.name) << wrong.source;
        EXPECT_EQ(result.message, wrong.message) << wrong.source;
    }
    EXPECT_TRUE(reports.Contains("castable || (inOnCastInterfaceMismatch == MismatchHandling::kSilent)"));
    // The classes' own exception for the first case is as it was, without a message.
    auto const time = AsObject(RunOk(c.context, "t"));
    auto const frameRate = AsObject(RunOk(c.context, "rate"));
    try {
        Engine::Call(time, "add", Args(frameRate));
        ADD_FAILURE() << "a frame rate was added to a tick time";
    } catch (ParameterErrorException const& inException) {
        EXPECT_STREQ(inException.what(), "");
    }
}

TEST(ScriptEngine, UncaughtErrorsTellWhereTheyWereRaised) {
    Context c;
    auto const native = c.context->Run("var p = new moxtest.Probe(1);\n\np.fail(1);\n", "where.js");
    EXPECT_FALSE(native.succeeded);
    EXPECT_EQ(native.errorName, "ParameterError");
    EXPECT_EQ(native.fileName, "where.js");
    EXPECT_EQ(native.lineNumber, 3);
    EXPECT_EQ(native.text, "ParameterError: Probe.fail: refused by the probe");
    auto const thrown = c.context->Run("\nthrow new RangeError('mine');", "thrown.js");
    EXPECT_EQ(thrown.errorName, "RangeError");
    EXPECT_EQ(thrown.lineNumber, 2);
    auto const syntax = c.context->Run("var x = ;", "syntax.js");
    EXPECT_EQ(syntax.errorName, "SyntaxError");
    auto const value = c.context->Run("throw 5;", "value.js");
    EXPECT_FALSE(value.succeeded);
    EXPECT_EQ(value.text, "5");
    auto const missing = c.context->RunFile("/no/such/script.js");
    EXPECT_EQ(missing.errorName, "IOError");
}

TEST(ScriptEngine, PrintWritesItsArgumentsSeparatedByOneBlank) {
    Context c;
    // Calling print without arguments still produces a line, an empty one, so two lines are
    // expected.
    RunOk(c.context, "print('a', 1, true, null, 'b\\u00e9\\ud83d\\ude00'); print();");
    ASSERT_EQ(c.lines.size(), 2u);
    EXPECT_EQ(c.lines[0], "a 1 true null b\xC3\xA9\xF0\x9F\x98\x80");
    EXPECT_EQ(c.lines[1], "");
}

// Every argument is converted before the line is begun, so a print that runs inside a
// conversion gives a line of its own, ahead of the outer one.
TEST(ScriptEngine, APrintInsideAnArgumentsConversionKeepsTheOuterLineWhole) {
    Context c;
    RunOk(
        c.context,
        "print('a', {toString: function () { print('inner'); return 'outer'; }}, 'b');"
        "print({toString: function () { print('x', {toString: function () { print('deepest'); return 'y'; }}); return 'z'; }});");
    EXPECT_EQ(c.lines, (std::vector<std::string>{"inner", "a outer b", "deepest", "x y", "z"}));
}

TEST(ScriptEngine, CompletionValueComesBackAsANativeValue) {
    Context c;
    EXPECT_EQ(AsDouble(RunOk(c.context, "1 + 2")), 3.0);
    EXPECT_EQ(AsString(RunOk(c.context, "'x' + 'y'")), "xy");
    auto const probe = AsObject(RunOk(c.context, "moxtest.Probe.make(8)"));
    ASSERT_TRUE(probe);
    EXPECT_EQ(AsInt64(Engine::Get(probe, "number")), 8);
    EXPECT_TRUE(IsEmpty(RunOk(c.context, "undefined")));
}

// ---- Collections --------------------------------------------------------------------------------

TEST(ScriptEngine, CollectionsAnswerLengthAndIndexLive) {
    Context c;
    ExpectAllTrue(c.context, "var p = new moxtest.Probe(1);",
                  {"p.length === 3", "p[0] === 0 && p[2] === 20", "p[3] === -1 && p[100] === -1",
                   "p['-1'] === undefined", "(p.resize(5), p.length === 5 && p[4] === 40)",
                   "(p.extra = 'kept', p.extra === 'kept')", "p.sum(1, 1, 1) === 3", "p instanceof moxtest.Probe",
                   "p.echo(p) === p"});
    EXPECT_EQ(RunFails(c.context, "p[0] = 1;").message, "Probe[index]: the elements are read-only");
    EXPECT_EQ(RunFails(c.context, "p.length = 1;").message, "Probe.length: it is read-only");
}

// ---- Lifetime ----------------------------------------------------------------------------------

TEST(ScriptEngine, ObjectsLiveWhileAScriptHoldsThemAndAreReleasedAfter) {
    int const before = moxtest::gLiveProbes.load();
    {
        Context c;
        // (Each step collects in a run of its own: a running script still holds the value
        // of its last expression.)
        RunOk(c.context, "var kept = new moxtest.Probe(1); for (var i = 0; i < 2000; ++i) moxtest.Probe.make(i); 0;");
        RunOk(c.context, "Duktape.gc();");
        // The one kept, and the class's factory object, which ran make.
        EXPECT_EQ(moxtest::gLiveProbes.load(), before + 2);
        RunOk(c.context, "var cycle = {}; cycle.self = cycle; cycle.probe = new moxtest.Probe(2); cycle = null;"
                         "var list = new moxtest.Probe(3); list.self = list; list = null; 0;");
        RunOk(c.context, "Duktape.gc();");
        EXPECT_EQ(moxtest::gLiveProbes.load(), before + 2);
        RunOk(c.context, "var last = new moxtest.Probe(4); var second = last.child();");
        EXPECT_EQ(moxtest::gLiveProbes.load(), before + 4);
    }
    // The context went with the values its script still held.
    EXPECT_EQ(moxtest::gLiveProbes.load(), before);
}

TEST(ScriptEngine, OneNativeObjectIsOneScriptValue) {
    Context c;
    ExpectAllTrue(c.context, "var p = new moxtest.Probe(1);",
                  {"p.child() === p.child()", "p.echo(p.child()) === p.child()"});
    auto const probe = AsObject(RunOk(c.context, "p"));
    // The value native code hands back into the script is the script's own.
    IntrusivePtr<ScriptObject> const child = AsObject(Engine::Call(probe, "child"));
    EXPECT_EQ(AsObject(RunOk(c.context, "p.child()")), child);
}

TEST(ScriptEngine, ALockedObjectKeepsItsScriptValue) {
    Context c;
    ExpectAllTrue(c.context, "var p = new moxtest.Probe(1); p.child().note = 'kept'; p.lockChild(1); Duktape.gc();",
                  {"p.child().note === 'kept'"});
    ExpectAllTrue(c.context, "p.child().note = 'locked'; Duktape.gc();", {"p.child().note === 'locked'"});
    // Unlocked, the script value goes once nothing holds it; the next read gives a new one.
    ExpectAllTrue(c.context, "p.lockChild(0); Duktape.gc();", {"p.child().note === undefined"});
    // Locked before it has a script value: the value made later is kept.
    ExpectAllTrue(c.context,
                  "var q = new moxtest.Probe(2); q.lockChild(0); q.child(); q.lockChild(1);"
                  "var fresh = new moxtest.Probe(3); var child = fresh.child(); fresh.lockChild(1);"
                  "child.note = 'early'; child = null; Duktape.gc();",
                  {"fresh.child().note === 'early'"});
}

// ---- Lifetime against hostile scripts --------------------------------------------------------

namespace {
// What the native function record(text), which a test adds to a heap as a host adds
// functions of its own, was handed.
std::vector<std::string> gRecorded;
duk_ret_t Record(duk_context* inContext) {
    duk_size_t length = 0;
    char const* const text = duk_safe_to_lstring(inContext, 0, &length);
    try {
        gRecorded.emplace_back(text, length);
    } catch (...) {}
    return 0;
}
void AddRecord(IntrusivePtr<ScriptContext> const& inContext) {
    auto* const heap = static_cast<duk_context*>(inContext->GetEngineHandle());
    duk_push_c_function(heap, Record, 1);
    duk_put_global_string(heap, "record");
}

} // namespace

// Duktape.fin gives a script nothing of the engine's: calling what it reads, from anywhere
// (an element getter while an item converts its arguments included), leaves every object
// answering for itself.
TEST(ScriptEngine, NoScriptCanReachTheEnginesFinalizerOrDetachAnObject) {
    Context c;
    RunOk(c.context,
          "var t = moxmediatypes.TickTime.createWithSeconds(1);"
          "var l = moxmediatypes.AudioChannelLayout.createCommonAudioChannelLayout(2);"
          "function detach(v) { var f = Duktape.fin(v); if (typeof f === 'function') f(v); }"
          "function running(body) { var a = [0];"
          "  Object.defineProperty(a, 0, {get: function () { body(); Duktape.gc(); return 2; }}); return a; }"
          "function attempt(body) { try { body(); } catch (e) {} }");
    for (
        char const* const check :
        {"(attempt(function () { t.multiply(running(function () { detach(t); })); }), t.seconds === 1)",
         "(attempt(function () { t.add(running(function () { detach(t); t = null; })); }), t === null)",
         "(t = moxmediatypes.TickTime.createWithSeconds(1), true)",
         "Duktape.fin(t) === undefined && Duktape.fin(l) === undefined && Duktape.fin(moxmediatypes.TickTime) === undefined",
         "(detach(t), t.seconds === 1)", "(detach(l), l.length === 6 && l.getLength() === 6)",
         "(attempt(function () { l.getByIndex(running(function () { detach(l); })); }), l.length === 6)",
         "(attempt(function () { l.getByIndex(running(function () { var k = l; l = null; detach(k); })); }), l === null)"}) {
        EXPECT_TRUE(RunBool(c.context, check)) << check;
    }
    EXPECT_TRUE(RunBool(c.context, "Duktape.gc(); t.seconds === 1"));
}

// A finalizer a script sets on an object replaces nothing of the engine's: once the value
// is gone its native object goes, and a new value at the same address is itself. (A
// collection object is a proxy, and Duktape runs no finalizer a script sets on a proxy.)
TEST(ScriptEngine, AScriptFinalizerLeavesNeitherTheNativeObjectNorItsIdentityBehind) {
    int const before = moxtest::gLiveProbes.load();
    Context c;
    RunOk(c.context, "var P = moxtest.Probe, T = moxmediatypes.TickTime, saved = null, finalized = 0;"
                     "for (var i = 0; i < 500; ++i) { var p = P.make(5); Duktape.fin(p, function () {}); } p = null;"
                     "var rescued = T.createWithSeconds(6);"
                     "Duktape.fin(rescued, function (o) { ++finalized; saved = o; }); rescued = null; 0;");
    RunOk(c.context, "Duktape.gc(); Duktape.gc();");
    // The class's factory object only.
    EXPECT_EQ(moxtest::gLiveProbes.load(), before + 1);
    // A value its finalizer rescued is still itself.
    EXPECT_TRUE(RunBool(c.context, "finalized === 1 && saved.seconds === 6 && saved instanceof T"));
    EXPECT_TRUE(RunBool(
        c.context,
        "var ok = true;"
        "for (var round = 0; round < 4; ++round) {"
        "  for (var i = 0; i < 300; ++i) { var t = T.createWithSeconds(5); Duktape.fin(t, function () {}); }"
        "  t = null; Duktape.gc(); Duktape.gc();"
        "  for (var i = 0; i < 300; ++i) ok = ok && T.createWithSeconds(1).seconds === 1 && P.make(i).number === i;"
        "}"
        "ok"));
}

// Duktape frees a value whose last reference goes inside a coroutine without running a
// finalizer on it; the value takes its native object and its identity with it all the same.
TEST(ScriptEngine, AValueDroppedInACoroutineTakesItsNativeObjectWithIt) {
    int const before = moxtest::gLiveTallies.load();
    Context c;
    RunOk(c.context,
          "function inCoroutine(body) { Duktape.Thread.resume(new Duktape.Thread(body)); }"
          "for (var i = 0; i < 300; ++i) inCoroutine(function () { var t = new moxtest.Tally(i); t = null; });"
          "var ok = true;"
          "for (var i = 0; i < 300; ++i) inCoroutine(function () {"
          "  ok = ok && new moxtest.Tally(i).number === i && new moxtest.Tally(7).number === 7; });"
          "0;");
    RunOk(c.context, "Duktape.gc();");
    EXPECT_EQ(moxtest::gLiveTallies.load(), before);
    EXPECT_TRUE(RunBool(c.context, "ok"));
}

// Destroying a heap runs the finalizers of what is left; in them, every item, constructor,
// static item and print refuses with an error, and nothing comes back to the context.
TEST(ScriptEngine, FinalizersThatRunWhileAContextEndsCannotReenterIt) {
    int const before = moxtest::gLiveProbes.load();
    gRecorded.clear();
    std::vector<std::string> lines;
    {
        IntrusivePtr<ScriptContext> context = ScriptContext::Create();
        context->SetPrintSink([&lines](std::string const& inLine) { lines.push_back(inLine); });
        AddRecord(context);
        RunOk(context, "function attempt(body) { try { body(); record('ran'); } catch (e) { record(String(e)); } }"
                       "var held = new moxtest.Probe(3);"
                       "var keep = {}; Duktape.fin(keep, function () {"
                       "  attempt(function () { new moxtest.Probe(1); });"
                       "  attempt(function () { moxtest.Probe.make(2); });"
                       "  attempt(function () { return moxtest.Probe.instances; });"
                       "  attempt(function () { print('late'); });"
                       "  attempt(function () { return held.number; });"
                       "  attempt(function () { return held[0]; });"
                       "});"
                       "var time = moxmediatypes.TickTime.createWithSeconds(1);"
                       "Duktape.fin(time, function (o) { attempt(function () { return o.seconds; }); }); 0;");
    }
    EXPECT_EQ(moxtest::gLiveProbes.load(), before);
    EXPECT_TRUE(lines.empty());
    EXPECT_EQ(gRecorded, std::vector<std::string>(7, "Error: the script context is ending"));
}

// A lock changed on another thread is applied on the context's thread, when it next runs;
// the last change wins, however many came before it.
TEST(ScriptEngine, LocksChangedOnOtherThreadsApplyWhenTheContextNextRuns) {
    Context c;
    IntrusivePtr<ScriptObject> const child =
        AsObject(RunOk(c.context, "var p = new moxtest.Probe(1), held = p.child(); held.note = 'kept'; held"));
    std::thread([&child] { child->LockObject(); }).join();
    ExpectAllTrue(c.context, "held = null; Duktape.gc();", {"p.child().note === 'kept'"});
    std::thread([&child] {
        child->UnlockObject();
        child->LockObject();
        child->UnlockObject();
    }).join();
    ExpectAllTrue(c.context, "Duktape.gc();", {"p.child().note === undefined"});
}

// A native object a host drops on another thread may unlock what it held; the object it
// unlocked goes once its script value does.
TEST(ScriptEngine, AnObjectReleasedOnAnotherThreadLetsGoOfWhatItLocked) {
    int const before = moxtest::gLiveProbes.load();
    Context c;
    IntrusivePtr<ScriptObject> parent = AsObject(
        RunOk(c.context, "var p = new moxtest.Probe(1), held = p.child(); held.note = 'x'; p.lockChild(1); p"));
    RunOk(c.context, "p = null; held = null; Duktape.gc();");
    EXPECT_EQ(moxtest::gLiveProbes.load(), before + 2);
    std::thread([moved = std::move(parent)]() mutable { moved.reset(); }).join();
    RunOk(c.context, "Duktape.gc();");
    EXPECT_EQ(moxtest::gLiveProbes.load(), before);
}

TEST(ScriptEngine, ContextsAreIndependent) {
    Context a;
    Context b;
    RunOk(a.context, "var x = 1; moxtest.Probe.extra = 2;");
    EXPECT_TRUE(RunBool(b.context, "typeof x === 'undefined' && moxtest.Probe.extra === undefined"));
    // Objects made by a script belong to its context.
    auto const probe = AsObject(RunOk(a.context, "moxtest.Probe.make(5)"));
    EXPECT_EQ(probe->GetContextHdl(), a.context->GetHandle());
}

namespace {
class LateObject : public ScriptObject {
public:
    LateObject() : ScriptObject(GetClassname()) {}
    static char const* GetClassname() { return "Late"; }
    static char const* GetDescription() { return "Registered after a heap was made"; }
    static void DefineObject() {
        definition::SetNamespace<LateObject>("moxnumber", 0);
        definition::SetNamespace<LateObject>("moxfrozen", 0);
        definition::SetNamespace<LateObject>("moxlate", 0);
        definition::RegisterConstructor<LateObject>("Constructs a late object", kScriptItemFlag_None);
    }
};
} // namespace

TEST(ScriptEngine, AClassRegisteredLaterIsPublishedOnTheNextRun) {
    Context c;
    EXPECT_TRUE(RunBool(c.context, "typeof moxlate === 'undefined'"));
    // Of the namespaces it names, a script has made two globals of its own meanwhile.
    RunOk(c.context, "var moxnumber = 5; var moxfrozen = Object.freeze({});");
    factory::ScriptObjectDefinitionRegistrar const registrar(
        new factory::ScriptObjectDefinitionInitiator<LateObject>());
    // The new namespace is made then; a global that is no object takes no class, a frozen
    // object refuses it, and neither keeps the class from the others.
    ExpectAllTrue(c.context, "",
                  {"new moxlate.Late() instanceof moxlate.Late", "moxnumber === 5 && moxfrozen.Late === undefined"});
}

TEST(ScriptEngine, AScriptCannotRunWhileAnotherRunsInTheSameContext) {
    Context c;
    std::string nested;
    // This replaces the sink set by Context. Because print calls it synchronously, the inner Run
    // starts while the outer script is still on the stack.
    c.context->SetPrintSink([&](std::string const&) { nested = c.context->Run("1", "nested.js").text; });
    RunOk(c.context, "print('x');");
    // The inner run is refused through its result, and the outer one still succeeds, as RunOk
    // requires.
    EXPECT_EQ(nested, "Error: a script of this context is running already");
}
