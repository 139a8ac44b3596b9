// The script class "TickTime".
#include "AssertCapture.h"
#include "ScriptProbe.h"
#include "ScriptTestSupport.h"

#include "moxmediatypes/FrameRate.h"
#include "moxmediatypes/TickTime.h"
#include "moxmediatypes/TimeDisplay.h"
#include "moxmediatypes/scripting/FrameRateObject.h"
#include "moxmediatypes/scripting/TickTimeObject.h"
#include "moxmediatypes/scripting/TimeDisplayObject.h"
#include "moxscripting/moxscripting.h"
#include "moxscripting/testing/ScriptTesting.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <locale>
#include <string>

using namespace moxscripting;
using namespace moxscripting::testing;
using moxmediatypes::FrameRate;
using moxmediatypes::TickTime;
using moxmediatypes::TimeDisplay;
using moxmediatypes::scripting::CreateTickTimeObject;
using moxmediatypes::scripting::CreateTimeDisplayObject;
using moxmediatypes::scripting::TickTimeObject;

namespace {

// The two ends of the 64-bit range are used to see whether an operation wraps, saturates or
// clamps. They are not the script constants TIME_MAX and TIME_MIN, which stand at plus and minus
// kHundredHours.
constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
constexpr std::int64_t kSecond = 254016000000;
// This is minus 400000 seconds, beyond the minus 360000 seconds of TIME_MIN. A clamp to the
// hundred-hour range therefore turns it into an ordinary time, which the alignment test relies on.
constexpr std::int64_t kInvalid = -101606400000000000;
// 360000 seconds x 254016000000 ticks, the value of TIME_MAX and, negated, of TIME_MIN.
constexpr std::int64_t kHundredHours = 91445760000000000;
constexpr std::int64_t kFrame24 = 10584000000; // ticks per frame at 24 fps
constexpr double kInfinity = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Supplies the objects and the calls for the tests. Methods and properties are reached through
// Engine, as a script would reach them, so argument checks and conversions take part in each
// result.
class TickTimeObjectTest : public moxtest::ScriptContextTest {
protected:
    IntrusivePtr<ScriptObject> Time(std::int64_t inTicks) const {
        return CreateTickTimeObject(TickTime(inTicks), context->GetHandle());
    }
    // Takes ticks per frame, not frames per second: 24 fps is Rate(kFrame24). Two arguments stand
    // for no usable rate, 0 and kMax, the latter being the tick count of kFrameRate_Zero.
    IntrusivePtr<ScriptObject> Rate(std::int64_t inTicksPerFrame) const {
        return utility::TransformObjectIntoScriptingObject<FrameRate>()(FrameRate::FromTicksPerFrame(inTicksPerFrame),
                                                                        context->GetHandle());
    }
    IntrusivePtr<ScriptObject> Display(moxmediatypes::TimeDisplayType inType) const {
        return CreateTimeDisplayObject(TimeDisplay(inType), context);
    }
    // Suits the static methods that return an object. timeToTimecode returns text, so the tests
    // call Engine::CallStatic for it directly.
    IntrusivePtr<ScriptObject> Static(std::string const& inMethod, ScriptArguments const& inArguments) const {
        return AsObject(Engine::CallStatic(context, "TickTime", inMethod, inArguments));
    }
    IntrusivePtr<ScriptObject> Constant(std::string const& inName) const {
        return AsObject(Engine::GetStatic(context, "TickTime", inName));
    }
    // Works for instance methods and also for static ones, when the target is the class's factory
    // object or an instance.
    static IntrusivePtr<ScriptObject> Call(IntrusivePtr<ScriptObject> const& inTime, std::string const& inMethod,
                                           ScriptArguments const& inArguments) {
        return AsObject(Engine::Call(inTime, inMethod, inArguments));
    }
};

// Reads the count as a 64-bit integer, not as a double, so values such as kMax - 1 can be compared
// exactly.
std::int64_t Ticks(IntrusivePtr<ScriptObject> const& inTime) { return AsInt64(Engine::Get(inTime, "ticksNumber")); }
std::string TicksText(IntrusivePtr<ScriptObject> const& inTime) { return AsString(Engine::Get(inTime, "ticks")); }

// The hash written out apart from the library: FNV-1a over the eight bytes, then mixed.
std::uint64_t ModelHash(std::int64_t inTicks) {
    // The cast to unsigned keeps the two's complement bits of a negative count, and it makes the
    // shifts below shift in zeros from both sides.
    std::uint64_t const h = moxtest::Fnv1a(static_cast<std::uint64_t>(inTicks), 8);
    // Each term uses the same unmixed h, so this is a single step: feeding one shifted result into
    // the next would give another hash.
    return h ^ (h << 13) ^ (h >> 7) ^ 0x9e3779b97f4a7c15ull;
}

// Tells whether a failed conversion between script classes was reported. It looks through all
// reports because others may have been captured too, and it compares the source, function,
// condition and empty message, so an unrelated report doesn't count.
bool IsCastMismatch(moxtest::AssertCapture const& inCapture) {
    for (auto const& report : inCapture.Reports()) {
        if (report.file == "moxscripting/ScriptCastInterface" &&
            report.function == "moxscripting::mox_scripting_cast" &&
            report.condition == "castable || (inOnCastInterfaceMismatch == MismatchHandling::kSilent)" &&
            report.message.empty()) {
            return true;
        }
    }
    return false;
}

} // namespace

TEST(TickTimeObjectDefinition, HasTheItemsOfTheClass) {
    using K = ScriptValueKind;
    EXPECT_STREQ(TickTimeObject::GetClassname(), "TickTime");
    EXPECT_STREQ(TickTimeObject::GetDescription(), "TickTime class");
    // These rows are shared by several methods below. The comparison covers the parameter name and
    // the class name as well as the kind, so renaming a parameter changes the definition under
    // test.
    moxtest::ParameterRow const rate{K::kObject, "frameRate", "FrameRate"};
    moxtest::ParameterRow const tickTime{K::kObject, "tickTime", "TickTime"};
    // The same rate parameter with an empty name, which is how the two timecode conversions and
    // the two alignments declare it. Giving it a name would no longer match their definitions.
    moxtest::ParameterRow const anonymousRate{K::kObject, "", "FrameRate"};
    // clang-format off
    moxtest::ExpectDefinition(
        *Engine::Definition("TickTime"), "TickTime", "TickTime class", {{"moxmediatypes", 0}},
        {
            {"TickTime", 0x80, "Constructs a TickTime object"},
            {"createWithFrameAndFrameRate", 0x80044, "Constructs a TickTime object with a frame and a frame rate.",
             K::kObject, "TickTime", {{K::kInt64, "frameCount"}, rate}},
            {"createWithSeconds", 0x80044, "Constructs a TickTime object with seconds.", K::kObject, "TickTime",
             {{K::kDouble, "seconds"}}},
            {"createWithTicks", 0x80044, "Constructs a TickTime object with ticks as a string.", K::kObject, "TickTime",
             {{K::kUTF16String, "ticks"}}},
            {"createWithTicksNumber", 0x80044, "Constructs a TickTime object with ticks as a number.", K::kObject, "",
             {{K::kInt64, "ticksNumber"}}},
            {"seconds", 0x80001, "Get the TickTime in seconds", K::kDouble},
            {"equals", 0x80004, "Returns true if the given TickTime is equal to the TickTime object", K::kBool, "",
             {tickTime}},
            {"ticks", 0x80001, "Get the TickTime in ticks as a string", K::kUTF16String},
            {"ticksNumber", 0x80001, "Get the TickTime in ticks as a number", K::kInt64},
            {"timecodeToTime", 0x80044, "Convert a timecode string to a TickTime using the current display format",
             K::kObject, "TickTime",
             {{K::kUTF16String, "TimecodeString"}, anonymousRate, {K::kObject, "", "TimeDisplay"}}},
            {"timeToTimecode", 0x80044, "Convert a TickTime to a string using the current display format",
             K::kUTF16String, "",
             {{K::kObject, "", "TickTime"}, anonymousRate, {K::kObject, "", "TimeDisplay"}}},
            {"toFrame", 0x80004, "Convert the TickTime to a frame number with respect to the provided frame rate.",
             K::kInt64, "", {rate}},
            {"alignToNearestFrame", 0x80004,
             "AlignToNearestFrame will return a TickTime that is aligned to the nearest frame boundary greater than or "
             "less than the given time, for a given frame rate by rounding any fractional portion.",
             K::kObject, "TickTime", {anonymousRate}},
            {"alignToFrame", 0x80004,
             "alignToFrame will return a TickTime that is aligned to the nearest frame boundary less than the given "
             "time, for a given frame rate by rounding any fractional portion.",
             K::kObject, "TickTime", {anonymousRate}},
            {"add", 0x80004, "Add another TickTime to this one and return it. This TickTime is not modified.", K::kObject,
             "TickTime", {tickTime}},
            {"subtract", 0x80004, "Subtract another TickTime from this one and return it. This TickTime is not modified.",
             K::kObject, "TickTime", {tickTime}},
            {"multiply", 0x80004, "Multiply this TickTime with a factor and return it. This TickTime is not modified.",
             K::kObject, "TickTime", {{K::kDouble, "factor"}}},
            {"divide", 0x80004,
             "Divide this TickTime by a divisor and return it. In case of a division by zero, TIME_INVALID is returned. "
             "This TickTime is not modified.",
             K::kObject, "TickTime", {{K::kDouble, "divisor"}}},
            {"TIME_ZERO", 0x80041, "Zero Tick Time Constant", K::kObject},
            {"TIME_ONE_SECOND", 0x80041, "One Second Tick Time Constant", K::kObject},
            {"TIME_ONE_MINUTE", 0x80041, "One Minute Tick Time Constant", K::kObject},
            {"TIME_ONE_HOUR", 0x80041, "One Hour Tick Time Constant", K::kObject},
            {"TIME_MAX", 0x80041, "Max Tick Time Constant", K::kObject},
            {"TIME_MIN", 0x80041, "Min Tick Time Constant", K::kObject},
            {"TIME_INVALID", 0x80041, "Invalid Tick Time Constant", K::kObject},
        });
    // clang-format on
}

TEST_F(TickTimeObjectTest, NewObjectHoldsZeroTicks) {
    auto const time = Engine::Construct(context, "TickTime");
    EXPECT_EQ(Ticks(time), 0);
    EXPECT_EQ(TicksText(time), "0");
    EXPECT_EQ(AsDouble(Engine::Get(time, "seconds")), 0.0);
}

// Each read must give a separate object with the same value. The test therefore compares the two
// pointers for difference, and the counts, equals and the hashes for agreement.
TEST_F(TickTimeObjectTest, EveryStaticPropertyGivesANewObjectOnEachRead) {
    struct Case {
        char const* name;
        std::int64_t ticks;
    };
    // The expected counts follow from the second: a minute is 60 x 254016000000 = 15240960000000,
    // an hour 60 times that.
    Case const cases[] = {{"TIME_ZERO", 0},
                          {"TIME_ONE_SECOND", kSecond},
                          {"TIME_ONE_MINUTE", 15240960000000},
                          {"TIME_ONE_HOUR", 914457600000000},
                          {"TIME_MAX", kHundredHours},
                          {"TIME_MIN", -kHundredHours},
                          {"TIME_INVALID", kInvalid}};
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        auto const first = Constant(c.name);
        auto const second = Constant(c.name);
        // Stops here when a read gave null, because the next checks dereference both objects.
        ASSERT_TRUE(first && second);
        EXPECT_NE(first, second);
        EXPECT_EQ(first->GetContextHdl(), context->GetHandle());
        EXPECT_EQ(Ticks(first), c.ticks);
        EXPECT_TRUE(AsBool(Engine::Call(first, "equals", Args(second))));
        EXPECT_EQ(first->Hash(), second->Hash());
    }
    // The negative limit is also read as text, which shows the sign and all digits without passing
    // through a number.
    EXPECT_EQ(TicksText(Constant("TIME_MIN")), "-91445760000000000");
    EXPECT_EQ(AsDouble(Engine::Get(Constant("TIME_ONE_HOUR"), "seconds")), 3600.0);
}

TEST_F(TickTimeObjectTest, TicksTextIsTheExactCountAndCreateWithTicksReadsItBack) {
    // Counts beyond 2^53 survive the text exactly, where a script number would round them.
    for (std::int64_t const ticks :
         {std::int64_t{-1}, std::int64_t{0}, std::int64_t{9007199254740993}, kInvalid, kMax, kMin, kMax - 1}) {
        // 9007199254740993 is 2^53 + 1, the first whole number a double can't hold. A detour
        // through a double would give a text ending in 992.
        std::string const text = TicksText(Time(ticks));
        EXPECT_EQ(text, std::to_string(ticks));
        // Reading back covers both ends of the range. The text of kMin is the harder one, because
        // its digits without the sign don't fit in 64 signed bits.
        EXPECT_EQ(Ticks(Static("createWithTicks", Args(moxcore::Std8ToUTF16String(text)))), ticks) << text;
    }
    EXPECT_EQ(TicksText(Static("createWithTicksNumber", Args(std::int64_t{-1}))), "-1");
}

TEST_F(TickTimeObjectTest, CreateWithTicksReadsALeadingCountOrGivesZero) {
    struct Case {
        char const* text;
        std::int64_t ticks;
    };
    // Reading skips leading blanks, takes one sign and then decimal digits, and stops at the first
    // other character: "42abc" gives 42, and "0x10" gives 0 because it stops at the x. A sign must
    // touch its digits, so "- 5" gives 0. A count outside the 64-bit range also gives 0 instead of
    // saturating: 9223372036854775807 would be read, one more is not.
    Case const cases[] = {
        {"123", 123},
        {" -7", -7},
        {"+5", 5},
        {"42abc", 42},
        {"\t\n 8 9", 8},
        {"007", 7},
        {"-9223372036854775808", kMin},
        {"abc", 0},
        {"", 0},
        {"-", 0},
        {"- 5", 0},
        {"0x10", 0},
        {"1,234", 1}, // no grouping, whatever the process locale
        {"9223372036854775808", 0},
        {"-9223372036854775809", 0},
        {"99999999999999999999999", 0},
    };
    for (auto const& c : cases) {
        EXPECT_EQ(Ticks(Static("createWithTicks", Args(c.text))), c.ticks) << '"' << c.text << '"';
    }
    // A process locale that groups digits changes nothing.
    struct Grouping : std::numpunct<wchar_t> {
        // With this facet and groups of three digits, a stream using the global locale would read
        // "1,234" as 1234. The expected 1 shows that the conversion doesn't depend on it.
        wchar_t do_thousands_sep() const override { return L','; }
        std::string do_grouping() const override { return "\3"; }
    };
    // The new locale owns the facet and deletes it, so there is no delete here. The global locale
    // belongs to the whole process, which is why the previous one is kept and put back after the
    // check.
    std::locale const previous = std::locale::global(std::locale(std::locale::classic(), new Grouping()));
    // This is an EXPECT and not an ASSERT, so a failure still reaches the line that restores the
    // locale.
    EXPECT_EQ(Ticks(Static("createWithTicks", Args("1,234"))), 1);
    std::locale::global(previous);
    // UTF-8 text converts like UTF-16 text.
    EXPECT_EQ(Ticks(Static("createWithTicks", Args(moxcore::Std8ToUTF8String("77")))), 77);
    // A number is not turned into text for this parameter; the call is refused.
    EXPECT_PARAMETER_ERROR(Static("createWithTicks", Args(12.0)));
}

// seconds x 254016000000 goes through TickTime's own double-to-ticks conversion: NaN gives
// kTime_Invalid and values beyond the 64-bit range saturate, never an out-of-range cast.
TEST_F(TickTimeObjectTest, CreateWithSecondsTruncatesAndSaturates) {
    struct Case {
        double seconds;
        std::int64_t ticks;
    };
    // Fractions of a tick are dropped toward zero: 1e-12 seconds is about 0.25 ticks and gives 0,
    // with either sign. There is no clamp to a hundred hours, since 3.6e7 seconds gives
    // 9144576000000000000 ticks, just below kMax.
    Case const cases[] = {
        {1.5, 381024000000}, {-0.5, -127008000000},     {1e-12, 0},
        {-1e-12, 0},         {360000.0, kHundredHours}, {3.6e7, 9144576000000000000}, // 10000 hours still fits
        {1e300, kMax},       {kInfinity, kMax},         {-1e300, kMin},
        {-kInfinity, kMin},  {kNaN, kInvalid},
    };
    for (auto const& c : cases) {
        EXPECT_EQ(Ticks(Static("createWithSeconds", Args(c.seconds))), c.ticks) << c.seconds;
    }
}

TEST_F(TickTimeObjectTest, CreateWithFrameAndFrameRateMultipliesAndWrapsWithoutARate) {
    // 48 x 10584000000 is 508032000000 ticks, which is two seconds. The next call shows that
    // negative frame counts are multiplied in the same way.
    EXPECT_EQ(Ticks(Static("createWithFrameAndFrameRate", Args(std::int64_t{48}, Rate(kFrame24)))), 2 * kSecond);
    EXPECT_EQ(Ticks(Static("createWithFrameAndFrameRate", Args(std::int64_t{-3}, Rate(kFrame24)))), -3 * kFrame24);
    // No rate (null, or kFrameRate_Zero): reported, and the product of the largest count
    // wraps in two's complement.
    struct Case {
        std::int64_t frames;
        std::int64_t ticks;
    };
    // Without a rate one frame lasts kMax ticks, which is 2^63 - 1. Two frames make 2^64 - 2,
    // which wraps to -2, and three make 3 x 2^63 - 3, which wraps to 2^63 - 3, or kMax - 2.
    Case const cases[] = {{1, kMax}, {0, 0}, {2, -2}, {3, kMax - 2}, {-1, -kMax}, {kMin, kMin}};
    for (auto const& c : cases) {
        for (bool const nullRate : {true, false}) {
            // A new capture for each call ensures that the report found below comes from this call
            // and not from an earlier round. It is expected even for 0 frames, where the product
            // alone would look normal.
            moxtest::AssertCapture capture;
            ScriptArguments const arguments =
                nullRate ? Args(c.frames, nullptr)
                         : Args(c.frames, Rate(moxmediatypes::kFrameRate_Zero.GetTicksPerFrame()));
            EXPECT_EQ(Ticks(Static("createWithFrameAndFrameRate", arguments)), c.ticks) << c.frames;
            EXPECT_TRUE(capture.Contains("inFrameRate != kFrameRate_Zero"));
        }
    }
}

TEST_F(TickTimeObjectTest, ToFrameCountsWholeFramesTowardZero) {
    EXPECT_EQ(AsInt64(Engine::Call(Time(kSecond), "toFrame", Args(Rate(kFrame24)))), 24);
    EXPECT_EQ(AsInt64(Engine::Call(Time(-1), "toFrame", Args(Rate(kFrame24)))), 0);
    // One tick beyond the first negative frame still gives -1. Rounding down instead of toward
    // zero would give -2, and -1 for the single tick before it.
    EXPECT_EQ(AsInt64(Engine::Call(Time(-kFrame24 - 1), "toFrame", Args(Rate(kFrame24)))), -1);
    {
        // This capture has its own block so that its count covers the null call alone.
        moxtest::AssertCapture capture;
        EXPECT_EQ(AsInt64(Engine::Call(Time(kSecond), "toFrame", Args(nullptr))), 0);
        EXPECT_EQ(capture.Count(), 0u); // no rate is 0 frames, without a report
    }
    moxtest::AssertCapture capture;
    // A rate object with 0 ticks per frame also gives 0 frames but is reported, unlike the null
    // above. The check has to come before the division, which would otherwise divide by zero.
    EXPECT_EQ(AsInt64(Engine::Call(Time(kSecond), "toFrame", Args(Rate(0)))), 0);
    EXPECT_TRUE(capture.Contains("inFrameRate.GetTicksPerFrame() != 0"));
}

TEST_F(TickTimeObjectTest, AlignmentsGiveNewObjectsAndLeaveTheirOwnUnchanged) {
    struct Case {
        char const* method;
        std::int64_t ticks;
        std::int64_t aligned;
    };
    // alignToFrame cuts toward zero, so -1 goes to 0 and not to the frame before.
    // alignToNearestFrame rounds a half away from zero: 5292000000 ticks go up to one frame, one
    // tick less goes to 0. kInvalid is exactly -9600000 frames at 24 fps, so alignToFrame leaves
    // it as it is, while the nearest-frame method clamps it to minus a hundred hours.
    Case const cases[] = {
        {"alignToFrame", kFrame24 + 1, kFrame24},
        {"alignToFrame", -1, 0},
        {"alignToFrame", kInvalid, kInvalid},
        {"alignToNearestFrame", kFrame24 / 2 - 1, 0},
        {"alignToNearestFrame", kFrame24 / 2, kFrame24},
        {"alignToNearestFrame", -kFrame24 / 2, -kFrame24},
        {"alignToNearestFrame", kInvalid, -kHundredHours}, // clamped to TIME_MIN
        {"alignToNearestFrame", kMax, kHundredHours},
    };
    for (auto const& c : cases) {
        auto const time = Time(c.ticks);
        auto const aligned = Call(time, c.method, Args(Rate(kFrame24)));
        EXPECT_EQ(Ticks(aligned), c.aligned) << c.method << " " << c.ticks;
        // Even when the aligned value equals the input, as for kInvalid with alignToFrame, the
        // result must be another object.
        EXPECT_NE(aligned, time);
        EXPECT_EQ(Ticks(time), c.ticks);
    }
    // Without a usable rate the value comes back unchanged (not clamped), after a report.
    for (char const* const method : {"alignToFrame", "alignToNearestFrame"}) {
        for (bool const nullRate : {true, false}) {
            moxtest::AssertCapture capture;
            EXPECT_EQ(Ticks(Call(Time(kMax), method, Args(nullRate ? Rate(kMax) : Rate(0)))), kMax) << method;
            EXPECT_EQ(Ticks(Call(Time(kMax), method, Args(nullptr))), kMax) << method;
            // Two calls were made under this capture, one with an unusable rate object and one
            // with null, so at least two reports are expected.
            EXPECT_GE(capture.Count(), 2u) << method;
        }
    }
}

// Sums and differences wrap in two's complement; the double product and quotient use
// TickTime's own conversion (truncated, NaN gives kTime_Invalid, beyond the range saturates).
TEST_F(TickTimeObjectTest, ArithmeticMakesNewObjects) {
    auto const sum = Call(Constant("TIME_ONE_SECOND"), "add", Args(Constant("TIME_ONE_MINUTE")));
    EXPECT_EQ(Ticks(sum), 61 * kSecond);
    EXPECT_EQ(Ticks(Call(Constant("TIME_ZERO"), "subtract", Args(Constant("TIME_ONE_SECOND")))), -kSecond);
    // One object serves for both calls below, and each still finds 5 ticks in it.
    auto const time = Time(5);
    EXPECT_EQ(Ticks(Call(time, "add", Args(nullptr))), 5); // null is 0 ticks
    // A missing argument counts as null and so as 0 ticks.
    EXPECT_EQ(Ticks(Call(time, "subtract", Args())), 5);
    EXPECT_EQ(Ticks(Call(Time(kMax), "add", Args(Time(1)))), kMin);
    EXPECT_EQ(Ticks(Call(Time(kMin), "subtract", Args(Time(1)))), kMax);
    // 2 x -2^63 is -2^64, which is 0 in 64 bits.
    EXPECT_EQ(Ticks(Call(Time(kMin), "add", Args(Time(kMin)))), 0);

    struct Case {
        char const* method;
        std::int64_t ticks;
        double operand;
        std::int64_t result;
    };
    // The double result is cut toward zero, so 3 x 0.5 gives 1 and -3 x 0.5 gives -1. A division
    // by zero gives kInvalid whatever the signs, although 5 / 0.0 is infinity in floating point
    // and would saturate to kMax; the divisor has to be tested separately. 0 x infinity is NaN and
    // so invalid, while kSecond / 1e-300 overflows to infinity and saturates.
    Case const cases[] = {
        {"multiply", 3, 0.5, 1},
        {"multiply", -3, 0.5, -1},
        {"multiply", kSecond, 2.0, 2 * kSecond},
        {"multiply", kMax, 2.0, kMax},
        {"multiply", kMax, -2.0, kMin},
        {"multiply", 1, kInfinity, kMax},
        {"multiply", -1, kInfinity, kMin},
        {"multiply", 1, kNaN, kInvalid},
        {"multiply", 0, kInfinity, kInvalid},
        {"divide", 5, 2.0, 2},
        {"divide", -5, 2.0, -2},
        {"divide", 5, 0.0, kInvalid},
        {"divide", 5, -0.0, kInvalid},
        {"divide", 0, 0.0, kInvalid},
        {"divide", 5, kNaN, kInvalid},
        {"divide", 5, kInfinity, 0},
        {"divide", kSecond, 1e-300, kMax},
        {"divide", kSecond, -1e-300, kMin},
    };
    for (auto const& c : cases) {
        auto const operand = Time(c.ticks);
        EXPECT_EQ(Ticks(Call(operand, c.method, Args(c.operand))), c.result)
            << c.method << " " << c.ticks << " " << c.operand;
        // The operand is read again after the call, to show that the method didn't store the
        // result in it.
        EXPECT_EQ(Ticks(operand), c.ticks);
    }
}

TEST_F(TickTimeObjectTest, AnObjectOfTheWrongClassIsReportedAndRefused) {
    auto const time = Time(kSecond);
    auto const rate = Rate(kFrame24);
    auto const display = Display(moxmediatypes::kTimeDisplay_25Timecode);
    auto const plain = Engine::CreateNative(context, "Plain");
    struct Case {
        IntrusivePtr<ScriptObject> target;
        char const* method;
        ScriptArguments arguments;
    };
    // Each row has one argument of the wrong class, and between them the rows cover each object
    // parameter of the methods listed. In the first timecodeToTime row it is the rate, in the
    // second the display. The static methods run on the factory object, so one loop can call all
    // rows.
    Case const cases[] = {
        {time, "add", Args(rate)},
        {time, "subtract", Args(plain)},
        {time, "toFrame", Args(time)},
        {time, "alignToFrame", Args(display)},
        {time, "alignToNearestFrame", Args(plain)},
        {Engine::Factory(context, "TickTime"), "createWithFrameAndFrameRate", Args(std::int64_t{1}, time)},
        {Engine::Factory(context, "TickTime"), "timecodeToTime", Args("00:00:01:00", display, display)},
        {Engine::Factory(context, "TickTime"), "timecodeToTime", Args("00:00:01:00", rate, rate)},
        {Engine::Factory(context, "TickTime"), "timeToTimecode", Args(rate, rate, display)},
        {Engine::Factory(context, "TickTime"), "timeToTimecode", Args(time, rate, time)},
    };
    for (auto const& c : cases) {
        // A new capture for each row, so that a mismatch reported for one method can't make the
        // next one pass.
        moxtest::AssertCapture capture;
        EXPECT_PARAMETER_ERROR(Engine::Call(c.target, c.method, c.arguments)) << c.method;
        EXPECT_TRUE(IsCastMismatch(capture)) << c.method;
    }
    // The member behind add, called directly.
    auto const* const native = dynamic_cast<TickTimeObject const*>(time.get());
    // The pointer is used right below, so a failed cast has to end the test here.
    ASSERT_NE(native, nullptr);
    moxtest::AssertCapture capture;
    // Calling Add without the engine shows that the method itself refuses the object, and not just
    // the argument checks in front of it.
    EXPECT_PARAMETER_ERROR(native->Add(rate));
    EXPECT_TRUE(IsCastMismatch(capture));
    // Equality asks for no value: another class is simply not equal.
    capture.Clear();
    // The reports of Add were cleared before this, so the count of zero below speaks for the two
    // comparisons alone.
    EXPECT_FALSE(native->IsEqual(rate));
    EXPECT_FALSE(AsBool(Engine::Call(time, "equals", Args(plain))));
    EXPECT_EQ(capture.Count(), 0u);
}

TEST_F(TickTimeObjectTest, TimecodeConversionsRoundTripDropFrame) {
    auto const ntsc = Rate(8475667200);
    auto const dropFrame = Display(moxmediatypes::kTimeDisplay_2997DropTimecode);
    // Drop-frame skips the numbers 00 and 01 at the start of each minute except every tenth.
    // Frames 0 to 1799 fill the first minute, so frame 1800 is written 00;01;00;02.
    auto const frame1800 = Static("createWithFrameAndFrameRate", Args(std::int64_t{1800}, ntsc));
    EXPECT_EQ(AsString(Engine::CallStatic(context, "TickTime", "timeToTimecode", Args(frame1800, ntsc, dropFrame))),
              "00;01;00;02");
    auto const back = Static("timecodeToTime", Args("00;01;00;02", ntsc, dropFrame));
    EXPECT_TRUE(AsBool(Engine::Call(back, "equals", Args(frame1800))));
    // Text that can't be read gives the invalid time and not an error, so a caller has to compare
    // the result with TIME_INVALID.
    EXPECT_EQ(Ticks(Static("timecodeToTime", Args("garbage", ntsc, dropFrame))), kInvalid);
    // Null objects are 0 ticks, no rate and the display that follows the media.
    EXPECT_EQ(
        AsString(Engine::CallStatic(context, "TickTime", "timeToTimecode",
                                    Args(nullptr, Rate(10160640000), Display(moxmediatypes::kTimeDisplay_25Timecode)))),
        "00:00:00:00");
    auto const twentyFive = Rate(10160640000);
    // With a null display the format follows the rate: one second at 25 fps is 25 frames, which is
    // written as one full second.
    EXPECT_EQ(
        AsString(Engine::CallStatic(context, "TickTime", "timeToTimecode", Args(Time(kSecond), twentyFive, nullptr))),
        "00:00:01:00");
    EXPECT_EQ(Ticks(Static("timecodeToTime", Args("00:00:01:00", twentyFive, nullptr))), kSecond);
}

TEST_F(TickTimeObjectTest, EqualsComparesCountsExactly) {
    // The invalid time equals itself, unlike a floating-point NaN, because just the tick counts
    // are compared.
    EXPECT_TRUE(AsBool(Engine::Call(Constant("TIME_INVALID"), "equals", Args(Constant("TIME_INVALID")))));
    EXPECT_FALSE(AsBool(Engine::Call(Time(1), "equals", Args(Time(2)))));
    // Null is not equal to zero ticks here, although add and subtract take null as 0 ticks. The
    // direct call to IsEqual below must agree.
    EXPECT_FALSE(AsBool(Engine::Call(Time(0), "equals", Args(nullptr))));
    EXPECT_FALSE(Time(0)->IsEqual(IntrusivePtr<ScriptObject>()));
    // An argument that is no object is a parameter error, whereas an object of another class gives
    // false.
    EXPECT_PARAMETER_ERROR(Engine::Call(Time(0), "equals", Args(0.0)));
}

TEST_F(TickTimeObjectTest, HashIsTheMixedFnv1aOfTheCount) {
    struct Case {
        std::int64_t ticks;
        std::uint64_t hash;
    };
    // Computed apart from the library.
    Case const cases[] = {{0, 0xc8a74b787438d1a3ull},        {1, 0xb0ccf1576dae466eull},
                          {-1, 0xb08af693e5171338ull},       {kSecond, 0x2f9bad693420c573ull},
                          {kInvalid, 0xeb55ca49e74f076bull}, {kHundredHours, 0xfc65d8e4a7bde49cull},
                          {kMax, 0xa08a77931820f56bull},     {kMin, 0xd8a7ca781f0b8e90ull}};
    for (auto const& c : cases) {
        // The literal fixes the hash value itself. The comparison with ModelHash below fixes the
        // formula, so a change to the shared FNV helper can't go unnoticed.
        EXPECT_EQ(Time(c.ticks)->Hash(), c.hash) << c.ticks;
        EXPECT_EQ(Time(c.ticks)->Hash(), ModelHash(c.ticks)) << c.ticks;
    }
}

// Every creation, static or not, makes its object in the context of the object it runs on.
TEST_F(TickTimeObjectTest, NewObjectsLiveInTheContextOfTheObjectCalled) {
    auto const other = Engine::NewContext();
    auto const there = CreateTickTimeObject(TickTime(kSecond), other->GetHandle());
    for (char const* const method : {"add", "subtract"}) {
        // The argument lives in the fixture's context and the target in the other one, so the
        // result shows that the target decides and not the argument.
        EXPECT_EQ(Call(there, method, Args(Time(1)))->GetContextHdl(), other->GetHandle()) << method;
    }
    EXPECT_EQ(Call(there, "multiply", Args(2.0))->GetContextHdl(), other->GetHandle());
    EXPECT_EQ(Call(there, "alignToFrame", Args(Rate(kFrame24)))->GetContextHdl(), other->GetHandle());
    // A static method run on an instance of the other context creates there too.
    EXPECT_EQ(Call(there, "createWithSeconds", Args(1.0))->GetContextHdl(), other->GetHandle());
    // Reading a static property through an instance follows the same rule as calling a static
    // method on one.
    EXPECT_EQ(AsObject(Engine::Get(there, "TIME_ZERO"))->GetContextHdl(), other->GetHandle());
    EXPECT_EQ(Static("createWithTicksNumber", Args(std::int64_t{3}))->GetContextHdl(), context->GetHandle());
}

TEST_F(TickTimeObjectTest, NativeCreationCastAndInitialize) {
    for (std::int64_t const ticks : {std::int64_t{0}, kInvalid, kMax, kMin}) {
        auto const time =
            utility::TransformObjectIntoScriptingObject<TickTime>()(TickTime(ticks), context->GetHandle());
        ASSERT_TRUE(time);
        // The value is read twice, by the cast and by the object's own getter, and both must give
        // the full 64 bits, including the extremes.
        EXPECT_EQ(mox_scripting_cast<TickTime>(time, MismatchHandling::kThrow).GetTicks(), ticks);
        EXPECT_EQ(dynamic_cast<TickTimeObject const&>(*time).GetTickTime().GetTicks(), ticks);
    }
    // A null object converts to 0 ticks even with kThrow, which is for objects of another class.
    // This is why null operands count as zero in add and subtract.
    EXPECT_EQ(mox_scripting_cast<TickTime>(nullptr, MismatchHandling::kThrow).GetTicks(), 0);
    TickTimeObject object;
    object.Initialize(TickTime(5));
    // Initialize may run again on an object that already has a value, and the last value replaces
    // the earlier one. The timecodeToTime case at the end of the next test depends on this.
    object.Initialize(TickTime(7));
    EXPECT_EQ(object.GetTicksNumber(), 7);
}

// When the scripting layer gives nothing, or an object of another class, every creation
// gives null, except timecodeToTime, whose initializer raises the null-pointer exception
// for another class.
TEST_F(TickTimeObjectTest, CreationWithoutATickTimeObject) {
    // This object must exist before anything is handed over, because a tick time created
    // afterwards would come back as null.
    auto const time = Time(kSecond);
    auto const rate = Rate(kFrame24);
    auto const factory = Engine::Factory(context, "TickTime");
    IntrusivePtr<ScriptObject> const foreign = Engine::CreateNative(context, "Plain");
    moxtest::HandedObject handed;
    // The two rounds differ in what creation receives, nothing or an object of class Plain. Both
    // must end in null for the creations below, so callers have to test the result before using
    // it.
    for (bool const giveForeign : {false, true}) {
        handed.Hand(giveForeign ? foreign : IntrusivePtr<ScriptObject>());
        SCOPED_TRACE(giveForeign ? "foreign" : "none");
        EXPECT_FALSE(CreateTickTimeObject(TickTime(1), context->GetHandle()));
        EXPECT_FALSE(Call(factory, "createWithSeconds", Args(1.0)));
        EXPECT_FALSE(Call(factory, "createWithTicks", Args("5")));
        EXPECT_FALSE(Call(factory, "createWithTicksNumber", Args(std::int64_t{5})));
        EXPECT_FALSE(Call(factory, "createWithFrameAndFrameRate", Args(std::int64_t{5}, rate)));
        EXPECT_FALSE(AsObject(Engine::Get(factory, "TIME_ONE_SECOND")));
        // The operand is a valid tick time, so the null can only come from creating the result and
        // not from the argument.
        for (char const* const method : {"add", "subtract"}) EXPECT_FALSE(Call(time, method, Args(time)));
        for (char const* const method : {"multiply", "divide"}) EXPECT_FALSE(Call(time, method, Args(2.0)));
        for (char const* const method : {"alignToFrame", "alignToNearestFrame"})
            EXPECT_FALSE(Call(time, method, Args(rate)));
        // With nothing to initialize, timecodeToTime returns null like the others. Given a foreign
        // object, it goes on to initialize it as a tick time, finds none and throws.
        if (giveForeign) {
            EXPECT_THROW(Call(factory, "timecodeToTime", Args("00:00:01:00", rate, nullptr)),
                         moxcore::NullPtrException);
        } else {
            EXPECT_FALSE(Call(factory, "timecodeToTime", Args("00:00:01:00", rate, nullptr)));
        }
    }
    // Handed a tick-time object that exists already, the creation sets its value.
    handed.Hand(time);
    // The result is compared by pointer: the call must return the handed object itself, whose one
    // second is then replaced by the two seconds of the timecode.
    EXPECT_EQ(
        Call(factory, "timecodeToTime", Args("00:00:02:00", rate, Display(moxmediatypes::kTimeDisplay_24Timecode))),
        time);
    EXPECT_EQ(Ticks(time), 2 * kSecond);
}
