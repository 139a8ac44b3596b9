/*
 * Checks how TimeDisplay, TickTime and TimeRange are written to JSON and read back. Values pass
 * either through JSONConvert, which works on a std::any tree in memory, or through Serializer,
 * which goes by way of text and a parser. A missing member is reported and read as a default, a
 * member of the wrong type throws std::bad_any_cast, and text that does not parse throws
 * std::runtime_error. Of the three types, TimeDisplay alone also accepts a bare integer and turns
 * a wrong type at the top level into the default display.
 */
#include "AssertCapture.h"
#include "moxmediatypes/MediaTypesMarshaler.h"

#include <gtest/gtest.h>

#include <any>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>
#include <typeinfo>
#include <vector>

using namespace moxmediatypes;
namespace ser = moxcore::serialization;

namespace {

constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
constexpr char kMarshalerFile[] = "moxmediatypes/MediaTypesMarshaler";
// Has to match character for character, the word class in the template argument included. It is
// compared with the function of a report and with the context of a log entry.
constexpr char kDisplayReader[] = "moxcore::serialization::JSONConvert<class moxmediatypes::TimeDisplay>::FromJSON";

moxcore::UTF16String W(std::string const& inText) { return moxcore::Std8ToUTF16String(inText); }

// These three helpers start from text, so the parser decides how a number is held before the
// reader sees it.
TimeDisplay DisplayFrom(std::string const& inText) { return ser::Serializer<TimeDisplay>::FromString(W(inText)); }
TickTime TickTimeFrom(std::string const& inText) { return ser::Serializer<TickTime>::FromString(W(inText)); }
TimeRange RangeFrom(std::string const& inText) { return ser::Serializer<TimeRange>::FromString(W(inText)); }

ser::JSONObject const& Object(std::any const& inValue) { return ser::AsObject(inValue); }
// The result refers to a value reached through a pointer local to this function, so inValue must
// stay alive while the reference is in use.
std::any const& Member(std::any const& inValue, char const* inKey) {
    ser::JSONValuePtr const v = ser::GetVariantInObject(Object(inValue), inKey);
    // Turns a missing key into an exception that names it, instead of dereferencing a null
    // pointer.
    if (!v) throw std::runtime_error(std::string("no member ") + inKey);
    return *v;
}

// Codes 100 to 115, among them 100 for 24 fps and 101 for 25 fps. Custom (998) and milliseconds
// (201) lie outside this run, so tests add them where needed.
std::vector<TimeDisplayType> StandardTypes() {
    std::vector<TimeDisplayType> types;
    for (int code = 100; code <= 115; ++code) types.push_back(static_cast<TimeDisplayType>(code));
    return types;
}

} // namespace

// ---- TimeDisplay ----------------------------------------------------------------------

TEST(TimeDisplayJSON, DisplaysRoundTripThroughText) {
    moxtest::AssertCapture capture;
    // Custom displays go in through CreateCustom because their frame count has to survive the trip
    // along with the code.
    std::vector<TimeDisplay> displays;
    for (TimeDisplayType type : StandardTypes()) displays.emplace_back(type);
    displays.emplace_back(kTimeDisplay_AudioSamples);
    displays.emplace_back(kTimeDisplay_Milliseconds);
    displays.emplace_back(kTimeDisplay_UseMediaFrameRate);
    for (unsigned int fps : {1u, 100u, 1000u}) displays.push_back(TimeDisplay::CreateCustom(fps));
    displays.emplace_back(static_cast<TimeDisplayType>(-5)); // a code outside the table, negative

    for (TimeDisplay const& display : displays) {
        moxcore::UTF16String const text = ser::Serializer<TimeDisplay>::ToString(display);
        EXPECT_FALSE(text.empty());
        TimeDisplay const back = ser::Serializer<TimeDisplay>::FromString(text);
        EXPECT_EQ(back, display) << display.GetType();
        // Displays that are not custom store no fps, so for them this checks that reading restores
        // the same default as construction.
        EXPECT_EQ(back.GetCustomFramesPerSecond(), display.GetCustomFramesPerSecond()) << display.GetType();
    }
    EXPECT_EQ(capture.Count(), 0u);
}

// The old form is a bare integer holding the type code, with no object around it.
TEST(TimeDisplayJSON, OldFormIntegerReadsAsItsDisplay) {
    moxtest::AssertCapture capture;
    for (TimeDisplayType type : StandardTypes()) {
        EXPECT_EQ(DisplayFrom(std::to_string(static_cast<int>(type))), TimeDisplay(type)) << type;
    }
    EXPECT_EQ(DisplayFrom("999"), TimeDisplay());
    // The low 32 bits of the integer, in either representation.
    EXPECT_EQ(DisplayFrom("4294967397").GetType(), kTimeDisplay_25Timecode); // 2^32 + 101
    // The text -1 is held signed and 18446744073709551615, which is 2^64 - 1, unsigned. The low 32
    // bits are ones in both, which reads as -1.
    EXPECT_EQ(DisplayFrom("-1").GetType(), static_cast<TimeDisplayType>(-1));
    EXPECT_EQ(DisplayFrom("18446744073709551615").GetType(), static_cast<TimeDisplayType>(-1));
    EXPECT_EQ(capture.Count(), 0u);
}

// A bare 998 says custom but has no place for a frame count, so the display gets 30 and a warning
// is logged.
TEST(TimeDisplayJSON, OldFormCustomCodeWarnsAndGets30) {
    moxtest::LogCapture log;
    TimeDisplay const display = DisplayFrom("998");
    EXPECT_TRUE(display.IsCustom());
    EXPECT_EQ(display.GetCustomFramesPerSecond(), 30u);
    // Searches for the warning without fixing the number of messages, so other log lines do not
    // break the test.
    bool warned = false;
    for (auto const& m : log.Messages()) {
        if (m.text == "WARNING: A custom TimeDisplay was created without a frame rate; using default") warned = true;
    }
    EXPECT_TRUE(warned);
}

TEST(TimeDisplayJSON, WriterProducesTheMembersOfTheForm) {
    std::any const custom = ser::JSONConvert<TimeDisplay>::ToJSON(TimeDisplay::CreateCustom(1000));
    EXPECT_EQ(Object(custom).size(), 2u);
    // The cast demands the exact held type, so these lines also fix that the writer stores
    // unsigned 64-bit integers; a signed or 32-bit value would throw.
    EXPECT_EQ(std::any_cast<std::uint64_t>(Member(custom, "fps")), 1000u);
    EXPECT_EQ(std::any_cast<std::uint64_t>(Member(custom, "type")), 998u);

    std::any const milliseconds = ser::JSONConvert<TimeDisplay>::ToJSON(TimeDisplay(kTimeDisplay_Milliseconds));
    // The frame count is left out for a display that is not custom, which leaves type as the
    // single member.
    EXPECT_EQ(Object(milliseconds).size(), 1u);
    EXPECT_EQ(std::any_cast<std::uint64_t>(Member(milliseconds, "type")), 201u);

    // Both stand for 1000 frames per second, but types 998 and 201 have to remain different
    // displays after reading.
    EXPECT_NE(ser::JSONConvert<TimeDisplay>::FromJSON(custom), ser::JSONConvert<TimeDisplay>::FromJSON(milliseconds));

    // A negative code is widened with its sign and held unsigned.
    std::any const negative = ser::JSONConvert<TimeDisplay>::ToJSON(TimeDisplay(static_cast<TimeDisplayType>(-2)));
    // -2 becomes 2^64 - 2 = 18446744073709551614, whose low 32 bits are -2 again when read as
    // signed.
    EXPECT_EQ(std::any_cast<std::uint64_t>(Member(negative, "type")), 18446744073709551614u);

    EXPECT_EQ(ser::Serializer<TimeDisplay>::ToUTF8String(TimeDisplay(kTimeDisplay_25Timecode)),
              moxcore::AsciiToUTF8("{\"type\":101}"));
}

TEST(TimeDisplayJSON, ObjectMembersAreRead) {
    moxtest::AssertCapture capture;
    EXPECT_EQ(DisplayFrom(R"({"type":998,"fps":24})"), TimeDisplay::CreateCustom(24));
    // An fps next to a type that is not custom is dropped: the 48 is not taken over and the
    // default 30 stays.
    TimeDisplay const ignored = DisplayFrom(R"({"type":100,"fps":48})");
    EXPECT_EQ(ignored.GetType(), kTimeDisplay_24Timecode);
    EXPECT_EQ(ignored.GetCustomFramesPerSecond(), 30u);
    // The wrapper may hold either the object or the old bare integer.
    EXPECT_EQ(DisplayFrom(R"({"SerializerWrappedObject":{"type":101}})"), TimeDisplay(kTimeDisplay_25Timecode));
    EXPECT_EQ(DisplayFrom(R"({"SerializerWrappedObject":105})"), TimeDisplay(kTimeDisplay_50Timecode));
    EXPECT_EQ(capture.Count(), 0u);
}

// Both cases end at 30 but through different assertions. The separate blocks give each its own
// capture, so the counts do not mix.
TEST(TimeDisplayJSON, CustomWithoutOrWithZeroFpsGets30AfterAReport) {
    {
        moxtest::AssertCapture capture;
        TimeDisplay const display = DisplayFrom(R"({"type":998})");
        EXPECT_EQ(display, TimeDisplay::CreateCustom(30));
        auto const reports = capture.Reports();
        ASSERT_EQ(reports.size(), 1u);
        EXPECT_EQ(reports[0].file, kMarshalerFile);
        EXPECT_EQ(reports[0].function, kDisplayReader);
        EXPECT_EQ(reports[0].condition, "moxcore::serialization::ObjectHasProperty(arguments, \"fps\")");
        EXPECT_EQ(reports[0].message, "Custom time displays need the fps to be stored.");
    }
    {
        moxtest::AssertCapture capture;
        // The key is present this time, so the property check passes and the zero is caught by the
        // isValid assertion.
        TimeDisplay const display = DisplayFrom(R"({"type":998,"fps":0})");
        EXPECT_TRUE(display.IsCustom());
        EXPECT_EQ(display.GetCustomFramesPerSecond(), 30u);
        ASSERT_EQ(capture.Count(), 1u);
        EXPECT_EQ(capture.Reports()[0].condition, "isValid");
    }
}

// Without a type the code reads as 0 after the general missing-key report. Code 0 is not custom,
// so the 24 is ignored and 30 stays.
TEST(TimeDisplayJSON, ObjectWithoutTypeReadsAsCodeZero) {
    moxtest::AssertCapture capture;
    TimeDisplay const display = DisplayFrom(R"({"fps":24})");
    EXPECT_EQ(display.GetType(), static_cast<TimeDisplayType>(0));
    EXPECT_EQ(display.GetCustomFramesPerSecond(), 30u);
    ASSERT_EQ(capture.Count(), 1u);
    EXPECT_TRUE(capture.Contains("v.get()", "Unable to find key: type"));
}

// For a top-level value that is neither object nor integer the reader handles the
// std::bad_any_cast itself: it logs it, reports it and returns the default display.
TEST(TimeDisplayJSON, OtherJSONTypesFallBackToTheDefaultAfterALogAndAReport) {
    for (std::string const text : {"\"word\"", "1.5", "true", "[101]", "null"}) {
        // Both captures are created anew for each text, so the counts of 1 below hold per text.
        moxtest::AssertCapture capture;
        moxtest::LogCapture log;
        EXPECT_EQ(DisplayFrom(text), TimeDisplay()) << text;
        auto const reports = capture.Reports();
        ASSERT_EQ(reports.size(), 1u) << text;
        EXPECT_EQ(reports[0].file, kMarshalerFile);
        EXPECT_EQ(reports[0].function, kDisplayReader);
        EXPECT_EQ(reports[0].condition, "false");
        // The text of what() depends on the standard library in use, so it is asked for and not
        // spelled out.
        std::string const prefix = "Exception while trying to deserialize a TimeDisplay: ";
        EXPECT_EQ(reports[0].message, prefix + std::bad_any_cast().what()) << text;
        auto const messages = log.Messages();
        ASSERT_EQ(messages.size(), 1u) << text;
        EXPECT_EQ(messages[0].data.at("context").str(), kDisplayReader);
        EXPECT_EQ(messages[0].data.at("description").str(), std::bad_any_cast().what());
    }
}

// Inside an object the same exception reaches the caller, with neither fallback nor report. Even
// 100.0 is refused, because a number with a fraction part is not held as an integer.
TEST(TimeDisplayJSON, MembersOfTheWrongTypeThrowBadAnyCast) {
    moxtest::AssertCapture capture;
    EXPECT_THROW(DisplayFrom(R"({"type":"100"})"), std::bad_any_cast);
    EXPECT_THROW(DisplayFrom(R"({"type":100.0})"), std::bad_any_cast);
    EXPECT_THROW(DisplayFrom(R"({"type":null})"), std::bad_any_cast);
    // "fps" is read before the type is looked at.
    EXPECT_THROW(DisplayFrom(R"({"type":100,"fps":"24"})"), std::bad_any_cast);
    EXPECT_THROW(DisplayFrom(R"({"type":998,"fps":[24]})"), std::bad_any_cast);
    EXPECT_EQ(capture.Count(), 0u);
}

// ---- TickTime and TimeRange -----------------------------------------------------------

TEST(TickTimeJSON, TicksRoundTripInBothRepresentations) {
    for (std::int64_t ticks :
         {std::int64_t{0}, std::int64_t{1}, std::int64_t{-254016000000}, kMax, kMin, kTime_Invalid.GetTicks()}) {
        // In memory the writer holds a signed 64-bit integer whatever the sign, so the reader has
        // to accept this as well as the parser's unsigned form.
        std::any const value = ser::JSONConvert<TickTime>::ToJSON(TickTime(ticks));
        EXPECT_EQ(Object(value).size(), 1u);
        EXPECT_EQ(std::any_cast<std::int64_t>(Member(value, "ticks")), ticks);
        EXPECT_EQ(ser::JSONConvert<TickTime>::FromJSON(value), TickTime(ticks));
        // Parsed text holds a non-negative integer as unsigned.
        EXPECT_EQ(ser::Serializer<TickTime>::FromString(ser::Serializer<TickTime>::ToString(TickTime(ticks))),
                  TickTime(ticks));
    }
    // 2^64 - 1 does not fit a signed 64-bit integer; its bits are taken over unchanged and give
    // -1.
    EXPECT_EQ(TickTimeFrom(R"({"ticks":18446744073709551615})"), TickTime(-1));
}

// The key in the text is tick, not ticks, so the lookup fails. Absence is reported and read as 0,
// whereas a present value of the wrong type throws.
TEST(TickTimeJSON, MissingTicksReadAsZeroAfterAReport) {
    moxtest::AssertCapture capture;
    EXPECT_EQ(TickTimeFrom(R"({"tick":5})"), TickTime(0));
    ASSERT_EQ(capture.Count(), 1u);
    EXPECT_TRUE(capture.Contains("v.get()", "Unable to find key: ticks"));
}

// Unlike a time display, a tick time has no bare-integer form, so the text 5 is a wrong shape too.
TEST(TickTimeJSON, WrongShapesThrowBadAnyCast) {
    moxtest::AssertCapture capture;
    for (std::string const text :
         {"5", "\"5\"", "[5]", "null", R"({"ticks":"5"})", R"({"ticks":5.5})", R"({"ticks":{}})"}) {
        EXPECT_THROW(TickTimeFrom(text), std::bad_any_cast) << text;
    }
    EXPECT_EQ(capture.Count(), 0u);
}

TEST(TimeRangeJSON, RangeRoundTrips) {
    // Runs from -1 second to 2 seconds, at 254016000000 ticks per second.
    TimeRange const range(TickTime(-254016000000), TickTime(508032000000));
    std::any const value = ser::JSONConvert<TimeRange>::ToJSON(range);
    EXPECT_EQ(Object(value).size(), 2u);
    EXPECT_EQ(std::any_cast<std::int64_t>(Member(Member(value, "mStart"), "ticks")), -254016000000);
    EXPECT_EQ(std::any_cast<std::int64_t>(Member(Member(value, "mEnd"), "ticks")), 508032000000);
    EXPECT_EQ(ser::JSONConvert<TimeRange>::FromJSON(value), range);
    EXPECT_EQ(ser::Serializer<TimeRange>::FromString(ser::Serializer<TimeRange>::ToString(range)), range);
    EXPECT_EQ(ser::Serializer<TimeRange>::FromString(ser::Serializer<TimeRange>::ToString(TimeRange())), TimeRange());
}

TEST(TimeRangeJSON, StoredEndsAreTakenWithoutTheCheck) {
    moxtest::AssertCapture capture;
    // The start is 10 seconds and the end 5. They are neither swapped nor reported, so code that
    // uses a stored range cannot rely on the start coming first.
    TimeRange const backwards = RangeFrom(R"({"mStart":{"ticks":2540160000000},"mEnd":{"ticks":1270080000000}})");
    EXPECT_EQ(backwards.GetStart(), TickTime(2540160000000));
    EXPECT_EQ(backwards.GetEnd(), TickTime(1270080000000));
    // The span of 2^64 - 1 ticks does not fit a signed 64-bit integer, yet both ends come back
    // unchanged.
    TimeRange const huge =
        RangeFrom(R"({"mStart":{"ticks":-9223372036854775808},"mEnd":{"ticks":9223372036854775807}})");
    EXPECT_EQ(huge.GetStart(), TickTime(kMin));
    EXPECT_EQ(huge.GetEnd(), TickTime(kMax));
    EXPECT_EQ(capture.Count(), 0u);
}

TEST(TimeRangeJSON, MissingMemberReadsAsZeroAfterAReport) {
    moxtest::AssertCapture capture;
    // The absent mEnd costs one report, with no second one for the ticks inside it.
    TimeRange const range = RangeFrom(R"({"mStart":{"ticks":7}})");
    EXPECT_EQ(range.GetStart(), TickTime(7));
    EXPECT_EQ(range.GetEnd(), TickTime(0));
    ASSERT_EQ(capture.Count(), 1u);
    EXPECT_TRUE(capture.Contains("v.get()", "Unable to find key: mEnd"));

    capture.Clear();
    TimeRange const empty = RangeFrom("{}");
    EXPECT_EQ(empty.GetStart(), TickTime(0));
    EXPECT_EQ(empty.GetEnd(), TickTime(0));
    auto const reports = capture.Reports();
    // The order of the reports fixes the order of reading, mStart before mEnd.
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_EQ(reports[0].message, "Unable to find key: mStart");
    EXPECT_EQ(reports[1].message, "Unable to find key: mEnd");
}

TEST(TimeRangeJSON, WrongShapesThrowBadAnyCast) {
    moxtest::AssertCapture capture;
    // A null mEnd counts as present with a wrong type, not as missing. In the last text mEnd is
    // absent, but the throw at mStart comes first, so no missing-key report is made.
    for (std::string const text : {"1", "[]", "\"range\"", R"({"mStart":5,"mEnd":{"ticks":1}})",
                                   R"({"mStart":{"ticks":1},"mEnd":null})", R"({"mStart":{"ticks":true}})"}) {
        EXPECT_THROW(RangeFrom(text), std::bad_any_cast) << text;
    }
    EXPECT_EQ(capture.Count(), 0u);
}

// ---- Text that is not JSON ------------------------------------------------------------

TEST(TimeJSON, TextThatIsNotJSONThrowsRuntimeError) {
    // Very deep nesting is refused with the same error as malformed text, both at the top level
    // and inside a member.
    std::string const deep = std::string(100000, '[') + std::string(100000, ']');
    std::string const deepMember = R"({"ticks":)" + std::string(5000, '[') + std::string(5000, ']') + "}";
    for (std::string const& text : {std::string("abc"), std::string(""), std::string("{\"type\":"), deep, deepMember,
                                    std::string("{\"type\":101} x")}) {
        moxtest::AssertCapture capture;
        // Written out by hand so that the message can be compared too. std::bad_any_cast does not
        // derive from std::runtime_error, so it would not be caught here.
        try {
            DisplayFrom(text);
            ADD_FAILURE() << "no exception for " << text.substr(0, 20);
        } catch (std::runtime_error const& e) {
            EXPECT_STREQ(e.what(), "JSON not well-formed");
        }
        EXPECT_THROW(TickTimeFrom(text), std::runtime_error);
        EXPECT_THROW(RangeFrom(text), std::runtime_error);
        // The three reads make one report each. The fallback of TimeDisplay does not apply,
        // because parsing fails before there is a value to convert.
        EXPECT_EQ(capture.Count(), 3u);
        EXPECT_TRUE(capture.Contains("v"));
    }
}

// 200 levels parse while 5000 do not, so the parser's limit lies between them. Below it the text
// is valid JSON and the failure is one of type.
TEST(TimeJSON, NestingWithinTheParserLimitIsAWrongType) {
    std::string const nested = std::string(200, '[') + std::string(200, ']');
    moxtest::AssertCapture capture;
    EXPECT_THROW(TickTimeFrom(R"({"ticks":)" + nested + "}"), std::bad_any_cast);
    EXPECT_THROW(DisplayFrom(R"({"type":)" + nested + "}"), std::bad_any_cast);
    // At the top level the array meets the fallback of the TimeDisplay reader, which returns the
    // default display instead of throwing.
    EXPECT_EQ(DisplayFrom(nested), TimeDisplay());
}
