// Tone- and gamut-mapping controls: values, GUIDs and JSON forms.
#include "moxmediatypes/GamutMapControls.h"
#include "ColorTestSupport.h"

#include "AssertCapture.h"

#include "moxcore/Guid.h"
#include "moxcore/Serialization.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>

using namespace moxmediatypes::color;
using moxcore::Guid;
using moxcore::UTF8String;
namespace ser = moxcore::serialization;

namespace {

using moxtest::HashBytes;
using moxtest::Member;
using moxtest::Members;
using moxtest::U8;
using moxtest::Word;

// Gives the word that a float adds to the hashed text: its bit pattern, not its rounded value. The
// memcpy reads the bits without breaking the aliasing rules.
std::string FloatWord(float inValue) {
    std::uint32_t bits = 0;
    std::memcpy(&bits, &inValue, sizeof(bits));
    return Word(bits);
}

// Compares with exact float equality, so -0.0 passes for 0.0 and a NaN field fails. Checks that
// need to see the sign of a zero use std::signbit instead.
void ExpectFields(ToneMapControls const& inControls, float inPeak, float inGain, float inDesaturation,
                  std::int32_t inAlgorithm, float inKnee, int inVersion, std::string const& inWhat) {
    EXPECT_EQ(inControls.peak, inPeak) << inWhat;
    EXPECT_EQ(inControls.gain, inGain) << inWhat;
    EXPECT_EQ(inControls.desaturation, inDesaturation) << inWhat;
    EXPECT_EQ(inControls.algorithmType, inAlgorithm) << inWhat;
    EXPECT_EQ(inControls.knee, inKnee) << inWhat;
    EXPECT_EQ(inControls.GetVersion(), inVersion) << inWhat;
}

// The default has peak, gain and desaturation at 1, no algorithm, a knee of 0 and the current
// version, 100. Failed reads are also expected to return exactly this.
void ExpectDefault(ToneMapControls const& inControls, std::string const& inWhat) {
    ExpectFields(inControls, 1.0f, 1.0f, 1.0f, 0, 0.0f, 100, inWhat);
}

// The readers put these prefixes before the cause of a failure. Where the cause is known the tests
// compare the whole message, otherwise only the prefix.
char const* const kToneReadFailure = "ToneMapControls Deserialization ToneMapControlsFromSerializedString Failed: ";
char const* const kGamutReadFailure =
    "GamutMappingControls Deserialization GamutMapControlsFromSerializedString Failed: ";

// Looks through all captured reports, so other reports may come before or after the match. A
// message shorter than the prefix simply does not match, because compare stops at its end.
bool HasReportStartingWith(moxtest::AssertCapture const& inCapture, std::string const& inPrefix) {
    for (auto const& report : inCapture.Reports()) {
        if (report.condition == "false" && report.file == "src/GamutMapControls" &&
            report.message.compare(0, inPrefix.size(), inPrefix) == 0) {
            return true;
        }
    }
    return false;
}

} // namespace

TEST(GamutMapControlsTest, ValuesAndVersions) {
    ToneMapControls controls;
    ExpectDefault(controls, "default");
    EXPECT_EQ(GetFirstToneMapControlsVersion(), 1);
    EXPECT_EQ(GetToneMapControlsCurrentVersion(), 100);
    // Version 1 is also what a reader gives to text that has no version member.
    controls.ResetToUnserializedVersion();
    EXPECT_EQ(controls.GetVersion(), 1);
    controls.ResetToCurrentVersion();
    EXPECT_EQ(controls.GetVersion(), 100);
    // A version between the first and the current one is stored as given.
    controls.SetVersion(7);
    EXPECT_EQ(controls.GetVersion(), 7);

    ToneMapControls custom(2.0f, 3.0f, 0.5f, kToneMapAlgorithmType_AdjustableKnee, 0.5f, 42);
    ExpectFields(custom, 2.0f, 3.0f, 0.5f, 5, 0.5f, 42, "custom");
    EXPECT_FALSE(custom.IsNoOp());
    EXPECT_TRUE(IsKneeAdjustable(custom.algorithmType));
    EXPECT_FALSE(IsKneeAdjustable(static_cast<ToneMapAlgorithmType>(4)));
    // Only peak, gain and desaturation go back to 1. The algorithm, the knee and the version keep
    // their values.
    custom.ResetOutputToneMappingControlsToDefault();
    ExpectFields(custom, 1.0f, 1.0f, 1.0f, 5, 0.5f, 42, "reset");
    EXPECT_TRUE(ToneMapControls().IsNoOp());

    GamutMappingControls gamut;
    EXPECT_TRUE(gamut.IsNoOp());
    EXPECT_EQ(gamut.GetToneMapControlsVersion(), 100);
    // The version belongs to the nested tone-map controls; the outer type only passes it through.
    gamut.SetToneMapControlsVersion(3);
    EXPECT_EQ(gamut.toneMapControls.GetVersion(), 3);
    // The whole is a no-op only when both halves are. A compression type alone ends it, and so
    // does a tone-map algorithm whose numeric controls are all neutral.
    EXPECT_FALSE(GamutMappingControls(ToneMapControls(), static_cast<GamutCompressionAlgorithmType>(1)).IsNoOp());
    EXPECT_FALSE(GamutMappingControls(ToneMapControls(1, 1, 1, static_cast<ToneMapAlgorithmType>(2)),
                                      kGamutCompressionAlgorithmType_None)
                     .IsNoOp());
}

// A control counts as undefined when peak, gain, desaturation or knee is exactly -1. Zero is a
// defined value.
TEST(GamutMapControlsTest, UndefinedControls) {
    EXPECT_FALSE(ToneMapControls().IsAnyControlUndefined());
    EXPECT_FALSE(ToneMapControls(0, 0, 0, kToneMapAlgorithmType_None, 0).IsAnyControlUndefined());
    EXPECT_TRUE(ToneMapControls(1, 1, 1, kToneMapAlgorithmType_None, -1.0f).IsAnyControlUndefined());
    EXPECT_TRUE(ToneMapControls(-1.0f).IsAnyControlUndefined());
    EXPECT_TRUE(ToneMapControls(1, -1.0f).IsAnyControlUndefined());
    EXPECT_TRUE(ToneMapControls(1, 1, -1.0f).IsAnyControlUndefined());
    // The float next to -1 on the side of zero is already defined, so the check has no tolerance.
    EXPECT_FALSE(ToneMapControls(std::nextafter(-1.0f, 0.0f)).IsAnyControlUndefined());
    float const nan = std::numeric_limits<float>::quiet_NaN();
    // NaN compares unequal to -1 and therefore does not count as undefined.
    EXPECT_FALSE(ToneMapControls(nan, nan, nan, kToneMapAlgorithmType_None, nan).IsAnyControlUndefined());
}

TEST(GamutMapControlsTest, GuidPieces) {
    ToneMapControls const controls(2.0f, 0.5f, 0.25f, kToneMapAlgorithmType_AdjustableKnee, 0.75f, 100);
    Guid const tone = controls.ToGuid();
    // The hash takes the type name, then the fields in this order: peak, gain, desaturation,
    // algorithm, knee, version. Changing the order, the width or the name would change every GUID.
    EXPECT_EQ(tone, HashBytes("ToneMapControls" + FloatWord(2.0f) + FloatWord(0.5f) + FloatWord(0.25f) + Word(5) +
                              FloatWord(0.75f) + Word(100)));
    // The outer GUID hashes the 16 bytes of the inner one, not its fields again, so any change to
    // the tone-map hash carries over. The explicit length keeps zero bytes in the string.
    auto const toneBytes = moxcore::GuidToBytes(tone);
    GamutMappingControls const gamut(controls, static_cast<GamutCompressionAlgorithmType>(3));
    EXPECT_EQ(gamut.ToGuid(), HashBytes("GamutMappingControls" +
                                        std::string(reinterpret_cast<char const*>(toneBytes.data()), 16) + Word(3)));
}

TEST(GamutMapControlsTest, EveryFieldChangesTheGuid) {
    ToneMapControls const base;
    EXPECT_EQ(base.ToGuid(), ToneMapControls().ToGuid());
    // Six copies of the default, each with one field changed. All must differ from the base and
    // from each other, which also catches two fields that add the same bytes in interchangeable
    // places.
    std::vector<ToneMapControls> changed(6, base);
    changed[0].peak = 2;
    changed[1].gain = 2;
    changed[2].desaturation = 2;
    changed[3].knee = 0.5f;
    changed[4].algorithmType = static_cast<ToneMapAlgorithmType>(1);
    // The version is part of the identity: equal controls with different versions have different
    // GUIDs.
    changed[5].SetVersion(1);
    for (std::size_t i = 0; i < changed.size(); ++i) {
        EXPECT_NE(changed[i].ToGuid(), base.ToGuid()) << i;
        for (std::size_t j = 0; j < i; ++j) EXPECT_NE(changed[i].ToGuid(), changed[j].ToGuid()) << i << " " << j;
    }
    GamutMappingControls const gamut;
    EXPECT_NE(GamutMappingControls(changed[0], kGamutCompressionAlgorithmType_None).ToGuid(), gamut.ToGuid());
    EXPECT_NE(GamutMappingControls(base, static_cast<GamutCompressionAlgorithmType>(1)).ToGuid(), gamut.ToGuid());
    EXPECT_EQ(GamutMappingControls(base, kGamutCompressionAlgorithmType_None).ToGuid(), gamut.ToGuid());
}

TEST(GamutMapControlsTest, WritesOnlyWhatDiffersAndTheVersion) {
    // The version is written even when nothing else differs, since a missing one reads as 1.
    // Without it the default, version 100, would come back as version 1.
    ser::JSONObject const plain = Members(ToneMapControls().ToSerializedString());
    ASSERT_EQ(plain.size(), 1u);
    EXPECT_EQ(ser::AnyToUInt64(Member(plain, "version")), 100u);

    // Every field differs from its default here, so all six members appear.
    ToneMapControls const controls(2.5f, 0.5f, 0.25f, kToneMapAlgorithmType_AdjustableKnee, 0.75f, 7);
    ser::JSONObject const all = Members(controls.ToSerializedString());
    EXPECT_EQ(all.size(), 6u);
    // 2.5 is exact in binary, so the widened value can be compared directly. The any_cast throws
    // if the member was parsed as another type.
    EXPECT_EQ(std::any_cast<double>(Member(all, "peak")), 2.5);
    EXPECT_EQ(ser::AnyToUInt64(Member(all, "algorithmType")), 5u);
    EXPECT_EQ(ser::AnyToUInt64(Member(all, "version")), 7u);

    // The gamut-mapping form is the tone-map form with one more member.
    GamutMappingControls const gamut(controls, static_cast<GamutCompressionAlgorithmType>(-2));
    ser::JSONObject const gamutMembers = Members(gamut.ToSerializedString());
    EXPECT_EQ(gamutMembers.size(), 7u);
    // A negative enum value is sign-extended to 64 bits: -2 is read here as 18446744073709551614.
    EXPECT_EQ(ser::AnyToUInt64(Member(gamutMembers, "gamutCompressionAlgorithmType")), static_cast<std::uint64_t>(-2));
    EXPECT_EQ(Members(GamutMappingControls().ToSerializedString()).size(), 1u);
}

TEST(GamutMapControlsTest, RoundTrips) {
    moxtest::AssertCapture capture;
    // 0.1f, 0.3f and 0.7f have no exact binary form, so the text must carry enough digits to
    // restore the same bits. The negative version must survive as well.
    ToneMapControls const controls(2.5f, 0.1f, 0.3f, kToneMapAlgorithmType_AdjustableKnee, 0.7f, -4);
    ToneMapControls const read = ToneMapControlsFromSerializedString(controls.ToSerializedString());
    // The GUID covers all fields, so comparing GUIDs compares the whole value at once.
    EXPECT_EQ(read.ToGuid(), controls.ToGuid());
    ExpectDefault(ToneMapControlsFromSerializedString(ToneMapControls().ToSerializedString()), "default");

    GamutMappingControls const gamut(controls, static_cast<GamutCompressionAlgorithmType>(9));
    GamutMappingControls const readGamut = GamutMapControlsFromSerializedString(gamut.ToSerializedString());
    EXPECT_EQ(readGamut.ToGuid(), gamut.ToGuid());
    // Either form reads as the other.
    EXPECT_EQ(ToneMapControlsFromSerializedString(gamut.ToSerializedString()).ToGuid(), controls.ToGuid());
    EXPECT_EQ(GamutMapControlsFromSerializedString(controls.ToSerializedString()).toneMapControls.ToGuid(),
              controls.ToGuid());
    EXPECT_EQ(capture.Count(), 0u);
}

// -0.0 equals 0.0, and the writer leaves a knee equal to its default out: a signed zero
// hashes as 0.0, so equal values keep one GUID through their JSON.
TEST(GamutMapControlsTest, SignedZeroKeepsItsGuidThroughTheJSON) {
    moxtest::AssertCapture capture;
    // Each pass gives one control a negative zero and its twin a positive one. The index picks the
    // same field in both pointer arrays, so their order must stay alike.
    for (int field = 0; field < 4; ++field) {
        ToneMapControls negative(1.0f, 1.0f, 1.0f, kToneMapAlgorithmType_AdjustableKnee, 0.0f, 2);
        ToneMapControls positive = negative;
        float* const controls[] = {&negative.peak, &negative.gain, &negative.desaturation, &negative.knee};
        float* const positives[] = {&positive.peak, &positive.gain, &positive.desaturation, &positive.knee};
        *controls[field] = -0.0f;
        *positives[field] = 0.0f;
        EXPECT_EQ(negative.ToGuid(), positive.ToGuid()) << field;
        // For peak, gain and desaturation a zero differs from the default of 1 and is written. For
        // the knee it equals the default and is left out, so the value reads back as 0.0.
        ToneMapControls const read = ToneMapControlsFromSerializedString(negative.ToSerializedString());
        EXPECT_EQ(read.ToGuid(), negative.ToGuid()) << field;

        GamutMappingControls const gamut(negative, static_cast<GamutCompressionAlgorithmType>(1));
        EXPECT_EQ(gamut.ToGuid(), GamutMappingControls(positive, gamut.gamutCompressionAlgorithmType).ToGuid());
        EXPECT_EQ(GamutMapControlsFromSerializedString(gamut.ToSerializedString()).ToGuid(), gamut.ToGuid()) << field;
    }
    // Read from text, written and read again.
    ToneMapControls const first = ToneMapControlsFromSerializedString(U8(R"({"knee":-0.0,"version":2})"));
    // The reader keeps the sign, which an equality check could not show. The next write drops the
    // knee, yet the GUID stays the same.
    EXPECT_TRUE(std::signbit(first.knee));
    EXPECT_EQ(ToneMapControlsFromSerializedString(first.ToSerializedString()).ToGuid(), first.ToGuid());
    GamutMappingControls const gamut = GamutMapControlsFromSerializedString(U8(R"({"knee":-0.0,"version":2})"));
    EXPECT_EQ(GamutMapControlsFromSerializedString(gamut.ToSerializedString()).ToGuid(), gamut.ToGuid());
    EXPECT_EQ(capture.Count(), 0u);
}

TEST(GamutMapControlsTest, ReadsMembers) {
    moxtest::AssertCapture capture;
    // An empty object is valid and gives the default controls, but with version 1, not the current
    // 100.
    ExpectFields(ToneMapControlsFromSerializedString(U8("{}")), 1, 1, 1, 0, 0, 1, "{}");
    // Integer JSON numbers are accepted for float controls, and a negative gain is not rejected.
    ExpectFields(ToneMapControlsFromSerializedString(U8(R"({"peak": 2, "gain": -3, "knee": 0.5, "version": 100})")), 2,
                 -3, 1, 0, 0.5f, 100, "integers");
    // 4294967301 is 2^32 + 5. Only the low 32 bits are kept, which leaves 5.
    ExpectFields(ToneMapControlsFromSerializedString(U8(R"({"algorithmType": 4294967301})")), 1, 1, 1, 5, 0, 1,
                 "low bits");
    // The members may also sit one level down, inside a SerializerWrappedObject member.
    ExpectFields(ToneMapControlsFromSerializedString(U8(R"({"SerializerWrappedObject": {"desaturation": 0.25}})")), 1,
                 1, 0.25f, 0, 0, 1, "wrapped");
    // The largest finite float is still accepted, while 1e39 in the failure cases is beyond it.
    ExpectFields(ToneMapControlsFromSerializedString(U8(R"({"peak": 3.4028234663852886e38})")),
                 std::numeric_limits<float>::max(), 1, 1, 0, 0, 1, "largest float");
    GamutMappingControls const gamut =
        GamutMapControlsFromSerializedString(U8(R"({"gamutCompressionAlgorithmType": 2, "version": 100})"));
    EXPECT_EQ(gamut.gamutCompressionAlgorithmType, 2);
    ExpectDefault(gamut.toneMapControls, "gamut");
    EXPECT_EQ(capture.Count(), 0u);
}

TEST(GamutMapControlsTest, ReadFailuresGiveTheDefault) {
    // These texts all parse as JSON but have a member of the wrong type, a number outside the
    // float range, or something other than an object where one is needed.
    for (char const* text : {
             R"({"peak": "2"})",
             R"({"peak": true})",
             R"({"peak": null})",
             R"({"peak": {}})",
             R"({"algorithmType": 1.5})",
             R"({"version": "100"})",
             R"({"knee": 1e39})",
             R"({"gain": -1e300})",
             R"([])",
             R"(null)",
             R"({"SerializerWrappedObject": 5})",
         }) {
        // Both captures are created anew for each text, so the counts below belong to a single
        // read.
        moxtest::AssertCapture capture;
        moxtest::LogCapture log;
        // A failed read returns the complete default with version 100, unlike an empty object,
        // which gets version 1.
        ExpectDefault(ToneMapControlsFromSerializedString(U8(text)), text);
        EXPECT_EQ(capture.Count(), 1u) << text;
        EXPECT_TRUE(HasReportStartingWith(capture, kToneReadFailure)) << text;
        // The assertion form stops the test here, because the next check indexes the first
        // message.
        ASSERT_EQ(log.Messages().size(), 1u) << text;
        EXPECT_EQ(log.Messages()[0].data.at("context").str(),
                  "moxmediatypes::color::ToneMapControlsFromSerializedString");

        moxtest::AssertCapture gamutCapture;
        GamutMappingControls const gamut = GamutMapControlsFromSerializedString(U8(text));
        ExpectDefault(gamut.toneMapControls, text);
        EXPECT_EQ(gamut.gamutCompressionAlgorithmType, 0);
        EXPECT_TRUE(HasReportStartingWith(gamutCapture, kGamutReadFailure)) << text;
    }
    // A wrong type in the member that only the gamut form has makes that read fail as a whole too.
    moxtest::AssertCapture capture;
    EXPECT_EQ(GamutMapControlsFromSerializedString(U8(R"({"gamutCompressionAlgorithmType": "1"})")).ToGuid(),
              GamutMappingControls().ToGuid());
    EXPECT_TRUE(HasReportStartingWith(capture, kGamutReadFailure));
}

TEST(GamutMapControlsTest, TextThatIsNotJSON) {
    // The explicit length of 3 keeps the zero byte after the closing brace, which must not be
    // taken for the end of the text. The last text has balanced brackets, but nested 1000 deep it
    // is rejected as well.
    for (std::string const& text : {std::string(), std::string("{"), std::string("peak"), std::string("{}\0", 3),
                                    std::string(1000, '[') + std::string(1000, ']')}) {
        moxtest::AssertCapture capture;
        ExpectDefault(ToneMapControlsFromSerializedString(U8(text)), text);
        auto const reports = capture.Reports();
        // Text that does not parse gives two reports, first from the serializer and then from the
        // reader. A failure on a well-formed text gives the tone-map reader only one.
        ASSERT_EQ(reports.size(), 2u) << text;
        EXPECT_EQ(reports[0].condition, "v");
        EXPECT_EQ(reports[0].message, "class moxmediatypes::color::ToneMapControls");
        EXPECT_EQ(reports[0].function,
                  "moxcore::serialization::Serializer<class moxmediatypes::color::ToneMapControls>::FromUTF8String");
        EXPECT_EQ(reports[1].message, std::string(kToneReadFailure) + "JSON not well-formed");
        EXPECT_EQ(reports[1].function, "moxmediatypes::color::ToneMapControlsFromSerializedString");

        moxtest::AssertCapture gamutCapture;
        // The returned value is ignored; this part checks only the reports, which name the outer
        // type.
        GamutMapControlsFromSerializedString(U8(text));
        auto const gamutReports = gamutCapture.Reports();
        ASSERT_EQ(gamutReports.size(), 2u) << text;
        EXPECT_EQ(gamutReports[0].message, "class moxmediatypes::color::GamutMappingControls");
        EXPECT_EQ(gamutReports[1].message, std::string(kGamutReadFailure) + "JSON not well-formed");
    }
}

// JSON has no notation for NaN or infinity, so the writer returns an empty string and reports the
// failure instead of producing text that no reader could parse.
TEST(GamutMapControlsTest, NonFiniteControlsAreNotWritten) {
    float const inf = std::numeric_limits<float>::infinity();
    float const nan = std::numeric_limits<float>::quiet_NaN();
    // Each entry puts one non-finite value into a different control: peak, gain, desaturation and
    // knee in turn. Everything before it is neutral, so that control alone causes the failure.
    for (ToneMapControls const& controls : {ToneMapControls(nan), ToneMapControls(1, inf), ToneMapControls(1, 1, -inf),
                                            ToneMapControls(1, 1, 1, kToneMapAlgorithmType_None, nan)}) {
        moxtest::AssertCapture capture;
        moxtest::LogCapture log;
        EXPECT_TRUE(controls.ToSerializedString().empty());
        ASSERT_EQ(capture.Count(), 1u);
        auto const report = capture.Reports()[0];
        EXPECT_EQ(report.function, "moxmediatypes::color::ToneMapControls::ToSerializedString");
        // Searching backward from position 0 can match only at the start, so this checks the
        // prefix and leaves the rest of the message open.
        EXPECT_EQ(report.message.rfind("ToneMapControls serialization failed", 0), 0u) << report.message;
        EXPECT_EQ(log.Messages().size(), 1u);

        moxtest::AssertCapture gamutCapture;
        // A non-finite control in the nested part makes the outer write fail too, under the outer
        // type's own message.
        EXPECT_TRUE(GamutMappingControls(controls, kGamutCompressionAlgorithmType_None).ToSerializedString().empty());
        EXPECT_TRUE(gamutCapture.Contains("false", "GamutMappingControls serialization failed"));
    }
}
