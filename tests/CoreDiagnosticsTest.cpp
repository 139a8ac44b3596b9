/*
 * Checks the diagnostics layer from the receiving end: a capture object collects the reports, log
 * messages and traces made while it is in scope, and the tests inspect their fields. Reports
 * arrive by two routes, the macros and a filled dictionary, and both end up in the same capture.
 * Trace switches are global, so the test that sets them also turns them off again.
 */
#include "AssertCapture.h"
#include "moxcore/Diagnostics.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <string>

using namespace moxcore;

TEST(CoreDiagnostics, HookCapturesEveryField) {
    moxtest::AssertCapture capture;
    MOX_REPORT("moxmediatypes/src/X", "moxmediatypes::X::Y", "a != b", "value " << 42);
    // A condition that holds produces no report, so the count below stays at 1.
    MOX_CHECK(1 + 1 == 2, "f", "g", "never", "");
    ASSERT_EQ(capture.Count(), 1u);
    AssertReport const r = capture.Reports()[0];
    EXPECT_EQ(r.file, "moxmediatypes/src/X");
    EXPECT_EQ(r.function, "moxmediatypes::X::Y");
    EXPECT_EQ(r.condition, "a != b");
    EXPECT_EQ(r.message, "value 42");
    EXPECT_GT(r.line, 0);
}

TEST(CoreDiagnostics, DictionaryForm) {
    moxtest::AssertCapture capture;
    Dictionary d = CreateDebugDictionary("file", 7, "func");
    d[kDebugExpression] = StringValue("isValid");
    d["inFramesPerSecond"] = StringValue("0");
    EXPECT_FALSE(BreakAfterAssertDialog(d));
    ASSERT_EQ(capture.Count(), 1u);
    AssertReport const r = capture.Reports()[0];
    EXPECT_EQ(r.condition, "isValid");
    EXPECT_EQ(r.line, 7);
    EXPECT_EQ(r.data.at("inFramesPerSecond").str(), "0");
}

TEST(CoreDiagnostics, ExceptionsCarryCodeAndData) {
    try {
        mox_exception e("bad range");
        Dictionary d;
        d[kDebugExpression] = StringValue("StartAndEndAreValid");
        e.AddAdditionalData(d);
        throw e;
    } catch (std::runtime_error const& caught) {
        // The cast to a reference throws std::bad_cast if the caught object is not a
        // mox_exception, so a sliced or converted exception would fail the test.
        auto const& e = dynamic_cast<mox_exception const&>(caught);
        EXPECT_STREQ(e.what(), "bad range");
        EXPECT_EQ(static_cast<std::uint32_t>(e.GetCode()), 0xF865001Eu);
        EXPECT_EQ(e.GetAdditionalData().at(kDebugExpression).str(), "StartAndEndAreValid");
    }
    EXPECT_THROW(ThrowError("contract"), InputContractError);
    EXPECT_THROW(DoThrowNullPtrException(GetTypeName<int>()), NullPtrException);
}

TEST(CoreDiagnostics, LoggingAndTraceSwitches) {
    EXPECT_FALSE(TraceEnabled("test.switch", 0, false));
    std::uint32_t const before = TraceChangeCount();
    SetTraceEnabled("test.switch", true);
    EXPECT_NE(TraceChangeCount(), before);
    EXPECT_TRUE(TraceEnabled("test.switch", 0, false));
    SetTraceEnabled("test.switch", false);
    SetTraceEnabled("test", true);
    // The last argument lets a switch inherit from its parent name: "test" is on, so "test.switch"
    // counts as on although it is off itself. With false, only its own setting matters.
    EXPECT_TRUE(TraceEnabled("test.switch", 0, true));
    EXPECT_FALSE(TraceEnabled("test.switch", 0, false));
    SetTraceEnabled("test", false);
    {
        moxtest::LogCapture logs;
        EXPECT_TRUE(LoggingIsEnabled());
        std::string description;
        LogException(std::runtime_error("boom"), StringValue("ctx"), &description);
        EXPECT_EQ(description, "boom");
        ASSERT_EQ(logs.Messages().size(), 1u);
        EXPECT_EQ(logs.Messages()[0].data.at("context").str(), "ctx");
        Trace(1, "t", "text");
        ASSERT_EQ(logs.Traces().size(), 1u);
    }
    // Logging is enabled only while a capture is listening, so it is off again once the scope
    // above has closed.
    EXPECT_FALSE(LoggingIsEnabled());
}
