// AudioFormat: creation, sample-frame sizes, the two orders and the canonical channel order.
#include "moxmediatypes/AudioFormat.h"

#include "AudioSampleAlignment.h"
#include "moxmediatypes/AudioChannelLabel.h"

#include "AssertCapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <ostream>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace moxmediatypes {
// GoogleTest finds this function by argument-dependent lookup, so it has to stay in the namespace
// of AudioFormat. Failed comparisons then show a format as (48000, {100, 101}, 40) and not as raw
// bytes.
void PrintTo(AudioFormat const& inFormat, std::ostream* outStream) {
    *outStream << "(" << inFormat.GetSampleRate() << ", {";
    for (std::size_t i = 0; i < inFormat.GetChannelLayout().size(); ++i) {
        *outStream << (i == 0 ? "" : ", ") << static_cast<std::uint32_t>(inFormat.GetChannelLayout()[i].mChannelLabel);
    }
    *outStream << "}, " << static_cast<std::int32_t>(inFormat.GetSampleType()) << ")";
}
} // namespace moxmediatypes

namespace {

using namespace moxmediatypes;

// Compared as a whole, including the two spaces after the first sentence.
constexpr char const* kUnknownTypeMessage = "Unknown sample type.  This is probably not an error you should ignore.";

// Also accepts numbers without an enumerator, which the tests for unknown types and for signed
// ordering need.
AudioSampleType Type(std::int32_t inValue) { return static_cast<AudioSampleType>(inValue); }

// Keeps the order and any duplicates of the labels, since both matter to equality and lookup.
ChannelLayout Layout(std::vector<std::uint32_t> const& inLabels) {
    ChannelLayout layout;
    for (std::uint32_t label : inLabels)
        layout.push_back(AudioChannelDescription{static_cast<AudioChannelLabel>(label)});
    return layout;
}

// The reverse of Layout. Plain numbers can be compared with a braced list and are readable in a
// failure message.
std::vector<std::uint32_t> Labels(ChannelLayout const& inLayout) {
    std::vector<std::uint32_t> labels;
    for (AudioChannelDescription const& channel : inLayout)
        labels.push_back(static_cast<std::uint32_t>(channel.mChannelLabel));
    return labels;
}

// A format written as (rate, labels, type).
AudioFormat Format(int inRate, std::vector<std::uint32_t> const& inLabels, std::int32_t inType) {
    AudioFormat format;
    format.SetSampleRate(inRate);
    format.SetChannelLayout(Layout(inLabels));
    format.SetSampleType(Type(inType));
    return format;
}

// The channel count is checked next to the labels, because it has to follow from the layout.
void ExpectFormat(AudioFormat const& inFormat, int inRate, std::vector<std::uint32_t> const& inLabels,
                  std::int32_t inType) {
    EXPECT_EQ(inFormat.GetSampleRate(), inRate);
    EXPECT_EQ(Labels(inFormat.GetChannelLayout()), inLabels);
    EXPECT_EQ(static_cast<std::int32_t>(inFormat.GetSampleType()), inType);
    EXPECT_EQ(inFormat.GetChannelCount(), inLabels.size());
}

// Distinct from 0, which is the rate of a default format.
TEST(AudioFormat, InvalidSampleRateConstant) { EXPECT_EQ(kAudioSampleRate_Invalid, -1); }

TEST(AudioFormat, DefaultFormatHasNoSampleType) {
    AudioFormat const format;
    ExpectFormat(format, 0, {}, 0);

    moxtest::AssertCapture capture;
    // The default type 0 is unknown, so the size is 0 and one report is made. The type is looked
    // up even though the format has no channels.
    EXPECT_EQ(format.GetSampleAlignment(), 0);
    // Stops the test when there is no report, since the next line reads the first one.
    ASSERT_EQ(capture.Count(), 1u);
    moxcore::AssertReport const report = capture.Reports()[0];
    EXPECT_EQ(report.file, "moxmediatypes/src/AudioFormat");
    // Only two parts of the function name are checked, so whatever stands between the namespace
    // and the name is left open.
    EXPECT_NE(report.function.find("moxmediatypes::"), std::string::npos) << report.function;
    EXPECT_NE(report.function.find("GetBytesPerSampleFromSampleType"), std::string::npos) << report.function;
    EXPECT_EQ(report.condition, "false");
    EXPECT_EQ(report.message, kUnknownTypeMessage);
}

TEST(AudioFormat, CreateDefaultAudioFormatLabelsStereoAnd51Only) {
    struct Case {
        std::uint64_t channels;
        int rate;
        std::vector<std::uint32_t> labels;
        int alignment;
    };
    // Only 2 and 6 channels get speaker labels counting up from 100; every other count gets label
    // 0 throughout. The size is the channel count times 4 bytes of float, so 6 channels give 24.
    Case const cases[] = {
        {0, 48000, {}, 0},
        {1, 48000, {0}, 4},
        {2, 48000, {100, 101}, 8},
        {4, 48000, {0, 0, 0, 0}, 16},
        {6, 44100, {100, 101, 102, 103, 104, 105}, 24},
        {8, 96000, {0, 0, 0, 0, 0, 0, 0, 0}, 32},
    };
    moxtest::AssertCapture capture;
    for (Case const& c : cases) {
        SCOPED_TRACE(c.channels);
        AudioFormat const format = AudioFormat::CreateDefaultAudioFormat(c.channels, c.rate);
        ExpectFormat(format, c.rate, c.labels, kAudioSampleType_Float32);
        EXPECT_EQ(format.GetSampleAlignment(), c.alignment);
    }
    // Zero channels give size 0 without a report, because the sample type is a known one.
    EXPECT_EQ(capture.Count(), 0u);
}

TEST(AudioFormat, CreateDefaultAudioFormatRefusesACountNoLayoutCanHold) {
    // 2^62 channels, like the largest 64-bit count below, exceed what the layout container can
    // hold. The container throws before it tries to allocate.
    EXPECT_THROW(AudioFormat::CreateDefaultAudioFormat(4611686018427387904u, 48000), std::length_error);
    EXPECT_THROW(AudioFormat::CreateDefaultAudioFormat(std::numeric_limits<std::uint64_t>::max(), 48000),
                 std::length_error);
}

TEST(AudioFormat, CreateAudioFormatCopiesTheLayout) {
    ChannelLayout layout = Layout({109, 110});
    AudioFormat const format = AudioFormat::CreateAudioFormat(layout, 96000);
    // If the format merely referred to the caller's layout, its labels would vanish here.
    layout.clear();
    // The caller gives no sample type; the result is 40, 32-bit float.
    ExpectFormat(format, 96000, {109, 110}, 40);
}

TEST(AudioFormat, SampleAlignmentFollowsTheSampleType) {
    // Three channels, so the sizes below are three times the 1, 2, 3 and 4 bytes of the types 10,
    // 20, 30 and 40.
    AudioFormat format = Format(48000, {0, 0, 0}, 10);
    moxtest::AssertCapture capture;
    for (auto [type, alignment] : {std::pair{10, 3}, std::pair{20, 6}, std::pair{30, 9}, std::pair{40, 12}}) {
        format.SetSampleType(Type(type));
        EXPECT_EQ(format.GetSampleAlignment(), alignment) << "type " << type;
    }
    EXPECT_EQ(capture.Count(), 0u);

    // Neighbours of valid types, negative values and the lowest int. -40 must not pass as 40.
    for (std::int32_t type : {0, 1, 11, 41, -40, std::numeric_limits<std::int32_t>::min()}) {
        format.SetSampleType(Type(type));
        EXPECT_EQ(format.GetSampleAlignment(), 0) << "type " << type;
        EXPECT_EQ(static_cast<std::int32_t>(format.GetSampleType()), type); // stored unchanged
    }
    // One report for each of the six unknown types; the valid types above added none.
    EXPECT_EQ(capture.Count(), 6u);
    EXPECT_TRUE(capture.Contains("false", kUnknownTypeMessage));
}

// Counts that no layout in memory holds reach the computation directly.
TEST(AudioFormat, SampleAlignmentBeyondTheRangeOfIntIsReportedAndZero) {
    struct Case {
        std::uint64_t channels;
        std::int32_t type;
        int alignment;
    };
    // The largest count that fits for each sample size. For 4 bytes, 536870911 * 4 = 2147483644,
    // and one more channel would pass the int maximum of 2147483647.
    Case const fitting[] = {
        {536870911, 40, 2147483644},
        {715827882, 30, 2147483646},
        {1073741823, 20, 2147483646},
        {2147483647, 10, 2147483647},
    };
    for (Case const& c : fitting) {
        // A new capture for each case, so the count starts from zero every time.
        moxtest::AssertCapture capture;
        EXPECT_EQ(ComputeSampleAlignment(c.channels, Type(c.type)), c.alignment) << c.channels;
        EXPECT_EQ(capture.Count(), 0u);
    }

    // The product does not fit: reported, 0 (not a wrapped or negative size).
    Case const tooLarge[] = {
        {536870912, 40, 0},
        {715827883, 30, 0},
        {1073741824, 20, 0},
    };
    for (Case const& c : tooLarge) {
        moxtest::AssertCapture capture;
        EXPECT_EQ(ComputeSampleAlignment(c.channels, Type(c.type)), 0) << c.channels;
        ASSERT_EQ(capture.Count(), 1u);
        moxcore::AssertReport const report = capture.Reports()[0];
        EXPECT_EQ(report.file, "moxmediatypes/src/AudioFormat");
        // The report names the member function, although the test calls ComputeSampleAlignment
        // directly.
        EXPECT_EQ(report.function, "moxmediatypes::AudioFormat::GetSampleAlignment");
        EXPECT_EQ(report.condition, "alignment <= std::numeric_limits<int>::max()");
    }

    // The count itself does not fit int: the conversion reports it and the result is 0, not
    // the size of the count's low 32 bits.
    for (std::uint64_t channels :
         {std::uint64_t{2147483648u}, std::uint64_t{0x100000003u}, std::numeric_limits<std::uint64_t>::max()}) {
        moxtest::AssertCapture capture;
        // With 1-byte samples the size equals the count, so a truncated 0x100000003 would show up
        // as 3.
        EXPECT_EQ(ComputeSampleAlignment(channels, kAudioSampleType_UInt8), 0) << channels;
        // Exactly one report: the failed conversion does not trigger the check of the product as
        // well.
        EXPECT_EQ(capture.Count(), 1u);
    }
    // ... and an unknown type on top of that is reported too.
    moxtest::AssertCapture capture;
    EXPECT_EQ(ComputeSampleAlignment(0x100000003u, Type(0)), 0);
    // One report from the conversion and one from the type lookup; neither suppresses the other.
    EXPECT_EQ(capture.Count(), 2u);
    EXPECT_TRUE(capture.Contains("false", kUnknownTypeMessage));
}

TEST(AudioFormat, ChannelLookupsPastTheEndGiveFallbacks) {
    AudioFormat const format = Format(48000, {100, 101}, 40);
    EXPECT_EQ(format.GetChannelDescription(1).mChannelLabel, kAudioChannelLabel_FrontRight);
    // Index 2 is the first one past the end of a stereo layout. It gives a discrete channel rather
    // than an exception.
    EXPECT_EQ(format.GetChannelDescription(2).mChannelLabel, kAudioChannelLabel_Discrete);
    EXPECT_EQ(format.GetChannelDescription(std::numeric_limits<std::uint64_t>::max()).mChannelLabel,
              kAudioChannelLabel_Discrete);
    EXPECT_EQ(format.GetChannelIndex(AudioChannelDescription{kAudioChannelLabel_FrontRight}), 1u);
    // A label that is not found gives the channel count, here 2. Callers have to compare the
    // result with the count before they use it as an index.
    EXPECT_EQ(format.GetChannelIndex(AudioChannelDescription{kAudioChannelLabel_FrontCenter}), 2u);
    // With duplicate labels the first match wins, so the answer is 1 and not 2.
    EXPECT_EQ(Format(48000, {0, 101, 101}, 40).GetChannelIndex(AudioChannelDescription{kAudioChannelLabel_FrontRight}),
              1u);

    // Starts longer than the format's layout, which shows that the old contents are replaced and
    // not added to or partly overwritten.
    ChannelLayout out = Layout({1, 2, 3, 4, 5});
    format.GetChannelLayout(out);
    EXPECT_EQ(Labels(out), (std::vector<std::uint32_t>{100, 101}));
}

TEST(AudioFormat, EqualityCopiesAndSwap) {
    AudioFormat const stereo = Format(48000, {100, 101}, 40);
    EXPECT_EQ(stereo, Format(48000, {100, 101}, 40));
    // Each of these formats differs from stereo in one respect: label order, rate, sample type or
    // number of channels.
    EXPECT_NE(stereo, Format(48000, {101, 100}, 40));
    EXPECT_NE(stereo, Format(44100, {100, 101}, 40));
    EXPECT_NE(stereo, Format(48000, {100, 101}, 20));
    EXPECT_NE(stereo, Format(48000, {100}, 40));

    AudioFormat copy(stereo);
    // Changing the copy must not reach the original, so the two cannot share one layout.
    copy.SetChannelLayout(Layout({0}));
    EXPECT_EQ(Labels(stereo.GetChannelLayout()), (std::vector<std::uint32_t>{100, 101}));
    copy = stereo;
    EXPECT_EQ(copy, stereo);
    AudioFormat& self = copy;
    // Self-assignment through an alias has to leave the labels intact.
    copy = self;
    EXPECT_EQ(copy, stereo);

    AudioFormat a = Format(48000, {100, 101}, 40);
    AudioFormat b = Format(44100, {0}, 20);
    a.swap(b);
    EXPECT_EQ(a, Format(44100, {0}, 20));
    EXPECT_EQ(b, Format(48000, {100, 101}, 40));
}

TEST(AudioFormat, NormalizeChannelOrderSortsTheLabelsOnly) {
    // The two zeros are both kept, and the rate and the sample type are not touched.
    AudioFormat format = Format(44100, {105, 100, 0, 101, 0}, 20);
    NormalizeChannelOrder(format);
    EXPECT_EQ(format, Format(44100, {0, 0, 100, 101, 105}, 20));

    // Label values compare unsigned.
    AudioFormat wide = Format(48000, {0xFFFFFFFFu, 0x80000000u, 143, 5}, 40);
    NormalizeChannelOrder(wide);
    EXPECT_EQ(Labels(wide.GetChannelLayout()), (std::vector<std::uint32_t>{5, 143, 0x80000000u, 0xFFFFFFFFu}));

    AudioFormat empty;
    NormalizeChannelOrder(empty);
    EXPECT_EQ(empty, AudioFormat());
}

// ---- Orders -------------------------------------------------------------------------------

TEST(AudioFormat, ExactOrder) {
    // Compares the rate first, then the labels one by one, then the sample type. A later field
    // counts only when all earlier ones are equal.
    AudioFormatExactCompare const before;
    // The lower rate decides, although the labels and the type on the left are greater.
    EXPECT_TRUE(before(Format(44100, {100, 101, 102}, 40), Format(48000, {0}, 10)));
    EXPECT_TRUE(before(Format(48000, {100, 101}, 40), Format(48000, {100, 101, 102}, 10))); // a prefix first
    // The first differing label decides, not the length: 101 comes after 100 even though the left
    // layout is shorter.
    EXPECT_FALSE(before(Format(48000, {101}, 10), Format(48000, {100, 102}, 40)));
    EXPECT_TRUE(before(Format(48000, {100, 102}, 40), Format(48000, {101}, 10)));
    EXPECT_TRUE(before(Format(48000, {100, 101}, 20), Format(48000, {100, 101}, 40)));
    EXPECT_FALSE(before(Format(48000, {100, 101}, 40), Format(48000, {100, 101}, 40)));
    // Rates and types compare signed, labels unsigned.
    EXPECT_TRUE(before(Format(-1, {}, 40), Format(0, {}, 40)));
    EXPECT_TRUE(before(Format(48000, {}, -1), Format(48000, {}, 0)));
    // As a signed number, 0x80000000 would be negative and come before 5.
    EXPECT_TRUE(before(Format(48000, {5}, 40), Format(48000, {0x80000000u}, 40)));
}

TEST(AudioFormat, SimpleOrder) {
    // Compares the rate, then the number of channels, then the sample type. The labels play no
    // part, so different layouts of equal length are equivalent, as a and b below show.
    AudioFormatSimpleCompare const before;
    AudioFormat const a = Format(48000, {101, 100}, 20);
    AudioFormat const b = Format(48000, {0, 0}, 20);
    EXPECT_FALSE(before(a, b));
    EXPECT_FALSE(before(b, a));
    // One channel comes before two, although its sample type is the greater one.
    EXPECT_TRUE(before(Format(48000, {0}, 40), Format(48000, {100, 101}, 10)));
    // Equal counts, so the types decide: 10 before 20.
    EXPECT_TRUE(before(Format(48000, {100, 101}, 10), Format(48000, {0, 0}, 20)));
    EXPECT_TRUE(before(Format(44100, {0, 0, 0}, 40), Format(48000, {0}, 10)));
    EXPECT_TRUE(before(Format(48000, {}, -5), Format(48000, {}, 10)));
}

// Both orders are strict weak orders; in the exact one, equivalence is equality.
TEST(AudioFormat, OrdersAreStrictWeakOrders) {
    // 3 rates, 8 layouts and 4 types give 96 distinct formats. The loops below try every pair and
    // every triple of them.
    std::vector<AudioFormat> formats;
    for (int rate : {-1, 44100, 48000}) {
        for (std::vector<std::uint32_t> const& labels : std::vector<std::vector<std::uint32_t>>{
                 {}, {0}, {0, 0}, {100}, {100, 101}, {101, 100}, {100, 101, 102}, {0xFFFFFFFFu}}) {
            for (std::int32_t type : {-1, 0, 20, 40}) formats.push_back(Format(rate, labels, type));
        }
    }
    AudioFormatExactCompare const exact;
    AudioFormatSimpleCompare const simple;
    // Two formats are equivalent when neither comes before the other, which is how sorted
    // containers recognize duplicates.
    auto equivalent = [](auto const& inOrder, AudioFormat const& inA, AudioFormat const& inB) {
        return !inOrder(inA, inB) && !inOrder(inB, inA);
    };
    for (AudioFormat const& a : formats) {
        EXPECT_FALSE(exact(a, a));
        EXPECT_FALSE(simple(a, a));
        for (AudioFormat const& b : formats) {
            EXPECT_FALSE(exact(a, b) && exact(b, a));
            // If this failed, a set with the exact order could drop a format that differs from one
            // already stored.
            EXPECT_EQ(equivalent(exact, a, b), a == b) << testing::PrintToString(a) << " " << testing::PrintToString(b);
            EXPECT_EQ(equivalent(simple, a, b), a.GetSampleRate() == b.GetSampleRate() &&
                                                    a.GetChannelCount() == b.GetChannelCount() &&
                                                    a.GetSampleType() == b.GetSampleType());
            for (AudioFormat const& c : formats) {
                if (exact(a, b) && exact(b, c)) {
                    EXPECT_TRUE(exact(a, c));
                }
                if (simple(a, b) && simple(b, c)) {
                    EXPECT_TRUE(simple(a, c));
                }
                // Transitive ordering does not imply transitive equivalence. A strict weak order
                // needs both, so this is checked separately.
                if (equivalent(simple, a, b) && equivalent(simple, b, c)) {
                    EXPECT_TRUE(equivalent(simple, a, c));
                }
            }
        }
    }
    // Usable as the order of a sorted container.
    std::set<AudioFormat, AudioFormatExactCompare> const distinct(formats.begin(), formats.end());
    // No two of the 96 formats are merged by the exact order.
    EXPECT_EQ(distinct.size(), formats.size());
    std::set<AudioFormat, AudioFormatSimpleCompare> const coarse(formats.begin(), formats.end());
    // The eight layouts collapse into four lengths: one empty, three with one channel, three with
    // two and one with three. That leaves 48 entries.
    EXPECT_EQ(coarse.size(), 3u * 4u * 4u); // rates, channel counts 0 to 3 and types
}

} // namespace
