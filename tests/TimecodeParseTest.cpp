// Timecode parsing: every form the reader takes, what it rejects, and texts that would
// overflow.

#include "HeapAllocationCounter.h"
#include "moxmediatypes/Timecode.h"

#include "AssertCapture.h"

#include "moxcore/Memory.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <limits>
#include <new>
#include <string>
#include <vector>

using moxtest::tHeapAllocations;

using namespace moxmediatypes;

namespace {

constexpr std::int64_t kTicksPerSecond = 254016000000;
// 24000/1001 frames per second: 254016000000 * 1001 / 24000 ticks. The 29.97 rate below is made
// the same way from 30000/1001, so both are whole numbers of ticks.
constexpr std::int64_t k23976 = 10594584000;
constexpr std::int64_t k24 = 10584000000;
constexpr std::int64_t k2997 = 8475667200;

FrameRate R(std::int64_t inTicksPerFrame) { return FrameRate::FromTicksPerFrame(inTicksPerFrame); }
TickTime Ticks(std::int64_t inTicks) { return TickTime(inTicks); }
TickTime Frames(std::int64_t inFrames, std::int64_t inTicksPerFrame) { return TickTime(inFrames * inTicksPerFrame); }
TimeDisplay D(TimeDisplayType inType) { return TimeDisplay(inType); }
TimeDisplay Custom(unsigned int inFramesPerSecond) { return TimeDisplay::CreateCustom(inFramesPerSecond); }

// Widens character by character, which is right for the plain ASCII texts passed to it. Other
// characters are tested with wide strings built directly.
moxcore::UTF16String W(std::string const& inText) { return moxcore::UTF16String(inText.begin(), inText.end()); }
std::string Narrow(moxcore::UTF16String const& inText) { return std::string(inText.begin(), inText.end()); }
// inCount samples (or frames) of the rate.
TickTime Samples(std::int64_t inCount, FrameRate inRate) { return TickTime(inCount * inRate.GetTicksPerFrame()); }

// The order of the arguments is that of TimecodeToTime: the rate gives the length of a frame, the
// display says how the text is divided into fields.
TickTime Parse(std::string const& inText, FrameRate inRate, TimeDisplay inDisplay, unsigned int inFlags = 0) {
    return TimecodeToTime(W(inText), inRate, inDisplay, inFlags);
}
TickTime Parse24(std::string const& inText, unsigned int inFlags = 0) {
    return Parse(inText, R(k24), D(kTimeDisplay_24Timecode), inFlags);
}

// A text and the frame it names, counted in frames of the source rate that the test passes.
struct Row {
    char const* text;
    std::int64_t frames;
};

} // namespace

TEST(TimecodeParse, FullAndOverflowingFields) {
    moxtest::AssertCapture capture;
    // A field may exceed its usual maximum and carries into the next: 120 seconds are 2880 frames
    // at 24. The total then wraps at a day, so 2073600 frames (24 * 86400) read as 0 and 25 hours
    // and 1 frame as 3600 * 24 + 1 = 86401.
    Row const rows[] = {
        {"00:00:00:00", 0},     {"00:00:00:24", 24},      {"00:00:00:25", 25},     {"00:00:00:48", 48},
        {"00:00:00:100", 100},  {"00:00:60:00", 1440},    {"00:00:120:00", 2880},  {"00:00:3600:00", 86400},
        {"00:60:00:00", 86400}, {"00:120:00:00", 172800}, {"24:00:00:00", 0},      {"25:00:00:01", 86401},
        {"01:02:03:04", 89356}, {"23:59:59:23", 2073599}, {"00:00:00:2073600", 0}, {"48:00:00:05", 5},
    };
    for (Row const& row : rows) EXPECT_EQ(Parse24(row.text), Frames(row.frames, k24)) << row.text;
    EXPECT_EQ(Parse("00:00:00:30", R(k2997), D(kTimeDisplay_2997NonDropTimecode)), Frames(30, k2997));
    EXPECT_EQ(Parse("00:00:00:30", R(k2997), D(kTimeDisplay_2997DropTimecode)), Frames(30, k2997));
    EXPECT_EQ(Parse("00;00;00;60", R(k2997), D(kTimeDisplay_2997DropTimecode)), Frames(60, k2997));
    // The display decides how many labels make a second, but a label stands for one frame of the
    // source. 24 labels are therefore 24 frames of the 23.976 rate, slightly longer than a second.
    EXPECT_EQ(Parse("00:00:00:24", R(k23976), D(kTimeDisplay_24Timecode)), Frames(24, k23976));
    EXPECT_EQ(Parse("00:00:00:30", R(k23976), D(kTimeDisplay_2997DropTimecode)), Frames(30, k23976));
    EXPECT_EQ(capture.Count(), 0u);
}

TEST(TimecodeParse, ShortenedAndBareTexts) {
    // Digits without separators are split into pairs from the right: "10000" is 1:00:00, one
    // minute or 1440 frames. With separators the fields are also filled from the right and an
    // empty one counts as 0, so "1::2" is 60 * 24 + 2 = 1442. A leading separator, as in ":102",
    // makes the rest a plain frame count. The separators may be mixed.
    Row const rows[] = {
        {"24", 24},         {"100", 24},          {"1:00", 24},
        {"1;01", 25},       {"1.02", 26},         {"+100", 24},
        {"-101", -25},      {":102", 102},        {"-:102", -102},
        {"1000", 240},      {"10000", 1440},      {"100000", 14400},
        {"1000000", 86400}, {"10000000", 864000}, {"24000000", 0},
        {"1:", 24},         {"1::2", 1442},       {"::5", 5},
        {"1:2:3", 1491},    {"1.2;3:4", 89356},   {"0000000000000000000000000024", 24},
        {"010203", 1491},   {"::::", 0},
    };
    for (Row const& row : rows) EXPECT_EQ(Parse24(row.text), Frames(row.frames, k24)) << row.text;
}

TEST(TimecodeParse, BareDigitsFillTheFieldsFromTheRight) {
    // A source at the display's own rate: one second is "1" followed by as many zeros as
    // the frame field has digits.
    struct Case {
        // The frame field is as wide as the highest label, fps - 1. At 10 that is 9, one digit, so
        // "10" is one second; at 11 it is 10, two digits, so "100" is needed. The fields above it
        // take two digits each: "1000" at 10 is 1 minute, 0 seconds and 0 frames, 600 in all.
        unsigned int fps;
        char const* text;
        std::int64_t frames;
    } const cases[] = {
        {5, "10", 5},
        {95, "100", 95},
        {995, "1000", 995},
        {9995, "10000", 9995},
        {99995, "100000", 99995},
        {999995, "1000000", 999995},
        {10, "10", 10},
        {100, "100", 100},
        {1000, "1000", 1000},
        {10000, "10000", 10000},
        {100000, "100000", 100000},
        {1000000, "1000000", 1000000},
        {10, "100", 100},
        {10, "1000", 600},
        {10, "10000", 6000},
        {10, "100000", 36000},
        {10, "9", 9},
        {2, "15", 7},
        {11, "100", 11},
        {101, "1000", 101},
        // At 1 frame per second the frame field has no digits.
        {1, "130", 90},
        {1, "7", 7},
        {1, "0", 0},
        {1, "10000", 3600},
    };
    for (Case const& c : cases) {
        // The division drops a remainder for some rates, such as 4 ticks at 11 frames per second.
        // The expected time is built from the same rate, so the rounding does not matter.
        FrameRate const rate = R(kTicksPerSecond / c.fps);
        EXPECT_EQ(Parse(c.text, rate, Custom(c.fps)), TickTime(c.frames, rate)) << c.fps << " " << c.text;
    }
}

TEST(TimecodeParse, StyleFlagsReadBack) {
    // Texts with leading fields or zeros left out, as well as signed ones, have to give the same
    // frame as the full form: "0:12:05" is 12 * 24 + 5 = 293.
    Row const rows[] = {{"00:01:00", 24}, {"0:00", 0},          {"1:00", 24},         {"+1:00", 24},
                        {"-1:00", -24},   {"0:01:00", 24},      {"1:00:00", 1440},    {"10:00:00", 14400},
                        {"0:12:05", 293}, {"-00:00:00:01", -1}, {"1:00:00:02", 86402}};
    for (Row const& row : rows) EXPECT_EQ(Parse24(row.text), Frames(row.frames, k24)) << row.text;
    // With this flag the text names the frame before the time, so reading adds one frame: 23
    // becomes 24. For a negative text the frame is added away from zero, as the next check shows.
    EXPECT_EQ(Parse24("00:00:00:23", kTimecodeStyle_PreviousFrame), Frames(24, k24));
    EXPECT_EQ(Parse24("-00:00:00:23", kTimecodeStyle_PreviousFrame), Frames(-24, k24));
    EXPECT_EQ(Parse24("00:00:00:00", kTimecodeStyle_PreviousFrame), Frames(1, k24));
    EXPECT_EQ(Parse("00:00:01:00", R(k2997), D(kTimeDisplay_2997DropTimecode)), Frames(30, k2997));
    // Only the previous-frame bit changes the reading.
    EXPECT_EQ(Parse24("00:00:01:00", 0xFFFFFFFFu & ~kTimecodeStyle_PreviousFrame), Frames(24, k24));
}

TEST(TimecodeParse, ConversionTextsReadBackToTheirFirstFrame) {
    moxtest::AssertCapture capture;
    // 57 minutes 36 seconds are 3456 seconds, and 3456 * 25 = 86400 labels, each taken as one
    // frame of the source.
    EXPECT_EQ(Parse("00:57:36:00", R(k23976), D(kTimeDisplay_25Timecode)), Frames(86400, k23976));
    FrameRate const audio96 = kFrameRate_Audio96000;
    // With an audio source a label covers many samples: 96000 / 24 = 4000. The 23.976 display
    // gives the same count, so its label length here comes from the nominal 24 and not from the
    // fractional rate.
    for (TimeDisplayType const type : {kTimeDisplay_24Timecode, kTimeDisplay_23976Timecode}) {
        EXPECT_EQ(Parse("00:00:00:01", audio96, D(type)), Samples(4000, audio96));
        EXPECT_EQ(Parse("00:00:00:23", audio96, D(type)), Samples(92000, audio96));
        EXPECT_EQ(Parse("00:00:01:00", audio96, D(type)), Samples(96000, audio96));
    }
    TimeDisplay const drop = D(kTimeDisplay_2997DropTimecode);
    // The drop-frame display counts a nominal 30 labels per second: 96000 / 30 = 3200 samples for
    // one label and 16000 for five.
    EXPECT_EQ(Parse("00;00;00;05", audio96, drop), Samples(16000, audio96));
    EXPECT_EQ(Parse("00;00;01;00", audio96, drop), Samples(96000, audio96));
    // This label is frame 1800 after the dropped numbers are taken out, and 1800 * 3200 = 5760000
    // samples.
    EXPECT_EQ(Parse("00;01;00;02", audio96, drop), Samples(5760000, audio96));
    TimeDisplay const ms = D(kTimeDisplay_Milliseconds);
    FrameRate const audio8 = kFrameRate_Audio8000;
    // 254016000000 / 1323000 = 192000 samples per second.
    FrameRate const audio192 = R(1323000);
    struct Ms {
        char const* text;
        std::int64_t samples8;
        std::int64_t samples192;
    } const msRows[] = {{"00:00:00.001", 8, 192}, {"00:00:00.999", 7992, 191808}, {"00:00:01.001", 8008, 192192}};
    for (Ms const& row : msRows) {
        EXPECT_EQ(Parse(row.text, audio8, ms), Samples(row.samples8, audio8)) << row.text;
        EXPECT_EQ(Parse(row.text, audio192, ms), Samples(row.samples192, audio192)) << row.text;
    }
    EXPECT_EQ(capture.Count(), 0u);
}

TEST(TimecodeParse, MillisecondsReadBackToTheFirstFrameAtOrAfterThem) {
    moxtest::AssertCapture capture;
    TimeDisplay const ms = D(kTimeDisplay_Milliseconds);
    FrameRate const audio44 = kFrameRate_Audio44100;
    struct MsRow {
        char const* text;
        FrameRate rate;
        TickTime time;
    } const rows[] = {
        // Frame 1 at 24 fps starts at 41.67 ms and is written .041; milliseconds that
        // fall within a frame name the frame after it.
        {"00:00:00.041", R(k24), Frames(1, k24)},
        {"00:00:00.042", R(k24), Frames(2, k24)},
        {"00:00:00.083", R(k24), Frames(2, k24)},
        {"00:00:00.100", R(k24), Frames(3, k24)},
        {"-00:00:00.041", R(k24), Frames(-1, k24)},
        {"-00:00:00.042", R(k24), Frames(-2, k24)},
        {"00:00:00.000", R(k24), Ticks(0)},
        {"-00:00:00.000", R(k24), Ticks(0)},
        // On a frame boundary the millisecond is that frame: 25 fps frames last 40 ms.
        {"00:00:00.040", R(10160640000), Frames(1, 10160640000)},
        {"00:00:00.041", R(k23976), Frames(1, k23976)},
        {"00:00:00.033", R(k2997), Frames(1, k2997)},
        {"00:00:00.034", R(k2997), Frames(2, k2997)},
        // At 44.1 kHz sample 44 (0.998 ms) is written .000; 1 ms is sample 45 (1.020 ms),
        // 10 ms sample 441 exactly.
        {"00:00:00.001", audio44, Samples(45, audio44)},
        {"00:00:00.002", audio44, Samples(89, audio44)},
        {"00:00:00.010", audio44, Samples(441, audio44)},
        {"-00:00:00.001", audio44, Samples(-45, audio44)},
        {"00:00:01.001", kFrameRate_Audio48000, Samples(48048, kFrameRate_Audio48000)},
    };
    // Reading rounds up to a frame start because writing cuts the milliseconds off. Frame 1 at 24
    // fps is written .041, and rounding 41 ms down would give frame 0. Negative texts mirror this
    // and round away from zero.
    for (MsRow const& row : rows) EXPECT_EQ(Parse(row.text, row.rate, ms), row.time) << row.text;
    // The frame a text names is written with that text.
    EXPECT_EQ(Narrow(TimeToTimecode(Samples(45, audio44), audio44, ms, 0)), "00:00:00.001");
    // The sample before it shows the other side of the limit: 0.998 ms is cut to .000, so .001
    // cannot stand for it.
    EXPECT_EQ(Narrow(TimeToTimecode(Samples(44, audio44), audio44, ms, 0)), "00:00:00.000");
    // A boundary past the largest tick count does not fit.
    EXPECT_EQ(Parse("00:00:00.001", R(std::numeric_limits<std::int64_t>::min()), ms), kTime_Invalid);
    EXPECT_EQ(capture.Count(), 0u);
}

TEST(TimecodeParse, DropFrameLabels) {
    moxtest::AssertCapture capture;
    FrameRate const rate = R(k2997);
    TimeDisplay const drop = D(kTimeDisplay_2997DropTimecode);
    // Two labels are dropped in each minute except every tenth. One minute and label 02 is 1800 +
    // 2 - 2 = 1800, ten minutes are 18000 - 2 * 9 = 17982 frames and an hour is 108000 - 108 =
    // 107892. The dropped label 00;01;00;00 reads as the first label that exists in that minute,
    // frame 1800.
    Row const rows[] = {{"00;01;00;02", 1800}, {"00;00;59;29", 1799}, {"00;10;00;00", 17982},  {"00;19;59;29", 35963},
                        {"00;02;00;02", 3598}, {"00;01;59;29", 3597}, {"00;11;00;02", 19782},  {"01;00;00;00", 107892},
                        {"00;01;00;00", 1800}, {"00:01:00:02", 1800}, {"23;59;59;29", 2589407}};
    for (Row const& row : rows) EXPECT_EQ(Parse(row.text, rate, drop), Frames(row.frames, k2997)) << row.text;
    EXPECT_EQ(capture.Count(), 0u);
    // The other dropped label is reported, and the same subtraction gives 1800 + 1 - 2 = 1799. It
    // comes after the zero count above, so its report does not disturb that check.
    EXPECT_EQ(Parse("00;01;00;01", rate, drop), Frames(1799, k2997));
    EXPECT_TRUE(capture.Contains("inFrames != 1", ""));
}

TEST(TimecodeParse, WithinTheDayAndOneHour) {
    // 43126 seconds at 30 labels plus 26 give 1293806; without drop frames nothing is subtracted.
    EXPECT_EQ(Parse("11:58:46:26", R(k2997), D(kTimeDisplay_2997NonDropTimecode)), Frames(1293806, k2997));
    FrameRate const fps4 = R(kTicksPerSecond / 4);
    // The display has 2 labels per second although the source has 4 frames, so 86340 seconds give
    // 172680 source frames.
    EXPECT_EQ(Parse("23:59:00:0", fps4, Custom(2)), TickTime(172680, fps4));
    EXPECT_EQ(Parse("23:59:59:0", fps4, Custom(2)), TickTime(172798, fps4));
    EXPECT_EQ(Parse24("00:00:00:23"), Frames(23, k24));
    // "01:00:00:" and a zero frame field: the display's frames per second times 3600
    // frames of the source, beyond the +-100 hour range where the source is slow.
    for (double const sourceFps : {0.1, 3.8, 23.976, 119.88, 1000.0}) {
        FrameRate const rate(sourceFps);
        for (unsigned int const fps : {1u, 11u, 100u, 1001u}) {
            // Writes as many zeros as the highest label fps - 1 has digits: two for 100, whose
            // highest is 99, and four for 1001, whose highest is 1000.
            std::string const zeros(fps <= 10 ? 1 : fps <= 100 ? 2 : fps <= 1000 ? 3 : 4, '0');
            EXPECT_EQ(Parse("01:00:00:" + zeros, rate, Custom(fps)), TickTime(std::int64_t{fps} * 3600, rate))
                << sourceFps << " " << fps;
        }
        EXPECT_EQ(Parse("01:00:00:00", rate, D(kTimeDisplay_25Timecode)), TickTime(25 * 3600, rate));
    }
}

TEST(TimecodeParse, FrameCountsAndRejectedTexts) {
    moxtest::AssertCapture capture;
    // A sign is accepted at the front alone, so "1:-2" and "--1" fail. Spaces, letters, a fifth
    // field and a sign without digits fail as well. The reader rejects the whole text and does not
    // keep the part it could read.
    char const* const rejected[] = {"-",         "+",        ":",     ";",   ".",   "-:",   "+;",  "-.",
                                    "1:2:3:4:5", "1:2:3:4:", ":::::", "1a",  "a1",  "1 2",  " 1",  "1 ",
                                    "1:-2",      "1:+2",     "--1",   "+-1", "1e5", "0x10", "1,5", "1/2"};
    for (char const* text : rejected) EXPECT_EQ(Parse24(text), kTime_Invalid) << text;
    // An empty text is a zero time and not an error, unlike a lone sign or separator. With the
    // frame display this holds even without a usable rate.
    EXPECT_EQ(Parse24(""), Ticks(0));
    EXPECT_EQ(Parse("", kFrameRate_Zero, D(kTimeDisplay_Frames)), Ticks(0));
    TimeDisplay const frames = D(kTimeDisplay_Frames);
    // The frame display takes one number, with or without a separator in front; a second field
    // makes the text invalid.
    EXPECT_EQ(Parse("1:00", R(k24), frames), kTime_Invalid);
    EXPECT_EQ(Parse(":1:00", R(k24), frames), kTime_Invalid);
    // 25 stays 25 here, as there is no second to carry into.
    EXPECT_EQ(Parse("25", R(k24), frames), Frames(25, k24));
    EXPECT_EQ(Parse(":25", R(k24), frames), Frames(25, k24));
    EXPECT_EQ(Parse("-25", R(k24), frames), Frames(-25, k24));
    EXPECT_EQ(Parse("+25", R(k24), frames), Frames(25, k24));
    EXPECT_EQ(Parse("25", R(k24), frames, kTimecodeStyle_PreviousFrame), Frames(26, k24));
    // A frame count is not wrapped at a day, and its frames are the source's.
    EXPECT_EQ(Parse("5000000", R(k24), frames), Frames(5000000, k24));
    EXPECT_EQ(Parse(":5000000", kFrameRate_Audio48000, D(kTimeDisplay_24Timecode)),
              Samples(5000000, kFrameRate_Audio48000));
    // The previous-frame bit of a negative count: written one frame earlier, read one
    // frame further from zero.
    EXPECT_EQ(Narrow(TimeToTimecode(Frames(-25, k24), R(k24), frames, kTimecodeStyle_PreviousFrame)), "-26");
    EXPECT_EQ(Parse("-26", R(k24), frames, kTimecodeStyle_PreviousFrame), Frames(-27, k24));
    EXPECT_EQ(capture.Count(), 0u);
}

TEST(TimecodeParse, FeetAndFrames) {
    moxtest::AssertCapture capture;
    FrameRate const rate = R(k24);
    TimeDisplay const feet35 = D(kTimeDisplay_35mmFeetFrames);
    // A foot of 35mm film has 16 frames, so 12+05 is 12 * 16 + 5 = 197. This reader is lenient: a
    // part that cannot be read counts as 0, as in "x+05", and text after the digits is ignored.
    // Without a separator the last two digits are the frames. A leading minus covers both parts,
    // so -1+01 is -17, while a minus on the frames is subtracted from the feet: 16 - 5 = 11.
    Row const rows[] = {{"12+05", 197}, {"1205", 197},    {"12:05", 197}, {"12;05", 197},
                        {"12.05", 197}, {"+12+05", 197},  {"-1+01", -17}, {"5", 5},
                        {"05", 5},      {"0+20", 20},     {"x+05", 5},    {"12+", 192},
                        {"+5", 5},      {" 12+ 05", 197}, {"12+5x", 197}, {"-", 0},
                        {"+", 0},       {"-+5", -5},      {"1+-5", 11},   {"99999999999999999999+05", 5}};
    for (Row const& row : rows) EXPECT_EQ(Parse(row.text, rate, feet35), Frames(row.frames, k24)) << row.text;
    // A second separator is one of the few things this reader rejects.
    EXPECT_EQ(Parse("1+2+3", rate, feet35), kTime_Invalid);
    EXPECT_EQ(Parse("1+2:3", rate, feet35), kTime_Invalid);
    // The 16mm display counts 40 frames to the foot.
    EXPECT_EQ(Parse("1+00", rate, D(kTimeDisplay_16mmFeetFrames)), Frames(40, k24));
    EXPECT_EQ(Parse("12+04", rate, feet35, kTimecodeStyle_PreviousFrame), Frames(197, k24));
    // For feet and frames the previous-frame flag moves a zero count down to -1, while a timecode
    // of zero is moved up to 1. A positive count goes up by one and a negative one down.
    EXPECT_EQ(Parse("0+00", rate, feet35, kTimecodeStyle_PreviousFrame), Frames(-1, k24));
    EXPECT_EQ(Parse("-1+01", rate, feet35, kTimecodeStyle_PreviousFrame), Frames(-18, k24));
    EXPECT_EQ(capture.Count(), 0u);
}

TEST(TimecodeParse, FieldsBeyond32BitsCarryExactly) {
    FrameRate const rate = R(k24);
    // 2^32 seconds are 23296 seconds past a whole number of days.
    EXPECT_EQ(Parse24("00:00:4294967296:00"), Frames(23296 * 24, k24));
    // Hours repeat after 24, and 2^32 % 24 = 16, so this reads as 16 hours. In the next check
    // minutes repeat after 1440, and 2^32 % 1440 = 256.
    EXPECT_EQ(Parse24("4294967296:00:00:00"), Frames((4294967296 % 24) * 3600 * 24, k24));
    EXPECT_EQ(Parse24("00:4294967296:00:00"), Frames((4294967296 % 1440) * 60 * 24, k24));
    std::uint64_t const max64 = std::numeric_limits<std::uint64_t>::max();
    // The frames are split first into seconds and a remainder, then the seconds are reduced to one
    // day. The remainder is 15, because 2^64 - 1 leaves 15 when divided by 24.
    std::int64_t const dayFrames = static_cast<std::int64_t>((max64 / 24) % 86400 * 24 + max64 % 24);
    EXPECT_EQ(Parse24("00:00:00:18446744073709551615"), Frames(dayFrames, k24));
    // The sum of the four largest fields is more than 3661 times 2^64 seconds, so the expected
    // value needs 128 bits. A reader that added them in 64 bits would wrap and give another time.
    unsigned __int128 const m = max64;
    unsigned __int128 const seconds = m * 3600 + m * 60 + m + m / 24;
    EXPECT_EQ(Parse24("18446744073709551615:18446744073709551615:18446744073709551615:18446744073709551615"),
              Frames(static_cast<std::int64_t>(seconds % 86400) * 24 + static_cast<std::int64_t>(m % 24), k24));
    EXPECT_EQ(Parse("18446744073709551615:00:00:00", rate, D(kTimeDisplay_24Timecode)),
              Frames(static_cast<std::int64_t>(max64 % 24) * 3600 * 24, k24));
}

TEST(TimecodeParse, TimesBeyond64BitsAreInvalid) {
    moxtest::AssertCapture capture;
    FrameRate const rate = R(k24);
    TimeDisplay const frames = D(kTimeDisplay_Frames);
    // A field beyond 64 bits.
    EXPECT_EQ(Parse24("00:00:00:18446744073709551616"), kTime_Invalid);
    EXPECT_EQ(Parse24("99999999999999999999999999999"), kTime_Invalid);
    EXPECT_EQ(Parse24("18446744073709551616:00:00:00"), kTime_Invalid);
    // A frame count whose ticks pass 64 bits.
    EXPECT_EQ(Parse("871444825", rate, frames), Frames(871444825, k24));
    EXPECT_EQ(Parse("871444826", rate, frames), kTime_Invalid);
    EXPECT_EQ(Parse("-871444826", rate, frames), kTime_Invalid);
    EXPECT_EQ(Parse(":9223372036854775807", rate, D(kTimeDisplay_24Timecode)), kTime_Invalid);
    // At one tick per frame the number in the text is the tick count itself, which puts the limits
    // of the type within reach.
    EXPECT_EQ(Parse("9223372036854775807", R(1), frames), Ticks(std::numeric_limits<std::int64_t>::max()));
    EXPECT_EQ(Parse("-9223372036854775807", R(1), frames), Ticks(-std::numeric_limits<std::int64_t>::max()));
    EXPECT_EQ(Parse("9223372036854775808", R(1), frames), kTime_Invalid);
    // The smallest 64-bit number would fit as a tick count, but a plain frame count is limited to
    // the same size on both sides of zero.
    EXPECT_EQ(Parse("-9223372036854775808", R(1), frames), kTime_Invalid);
    EXPECT_EQ(Parse("18446744073709551615", R(1), frames), kTime_Invalid);
    // The added frame of the previous-frame bit.
    EXPECT_EQ(Parse("9223372036854775806", R(1), frames, kTimecodeStyle_PreviousFrame),
              Ticks(std::numeric_limits<std::int64_t>::max()));
    // The text itself fits, and it is the frame added by the flag that overflows. The overflow
    // must give the invalid time and not wrap to a negative one.
    EXPECT_EQ(Parse("9223372036854775807", R(1), frames, kTimecodeStyle_PreviousFrame), kTime_Invalid);
    EXPECT_EQ(Parse("18446744073709551615", R(1), frames, kTimecodeStyle_PreviousFrame), kTime_Invalid);
    // Two such frames are 8 * 10^18 ticks and still fit, three are 12 * 10^18 and do not. The
    // limit is thus reached with tiny labels, and the flag turns label 02 into the third frame.
    FrameRate const slow = R(4000000000000000000);
    EXPECT_EQ(Parse("00:00:00:01", slow, D(kTimeDisplay_24Timecode), kTimecodeStyle_PreviousFrame),
              Ticks(8000000000000000000));
    EXPECT_EQ(Parse("00:00:00:02", slow, D(kTimeDisplay_24Timecode)), Ticks(8000000000000000000));
    EXPECT_EQ(Parse("00:00:00:02", slow, D(kTimeDisplay_24Timecode), kTimecodeStyle_PreviousFrame), kTime_Invalid);
    EXPECT_EQ(Parse("-00:00:00:02", slow, D(kTimeDisplay_24Timecode), kTimecodeStyle_PreviousFrame), kTime_Invalid);
    EXPECT_EQ(Parse("00:00:00:03", slow, D(kTimeDisplay_24Timecode)), kTime_Invalid);
    EXPECT_EQ(Parse("00;00;00;03", slow, D(kTimeDisplay_2997DropTimecode)), kTime_Invalid);
    EXPECT_EQ(Parse("00:00:00.100", R(k24), D(kTimeDisplay_Milliseconds)), Frames(3, k24));
    // Feet and frames beyond 32 bits count in 64 bits, as far as their ticks fit.
    TimeDisplay const feet35 = D(kTimeDisplay_35mmFeetFrames);
    FrameRate const fast = R(1000);
    // 134217727 * 16 + 15 = 2147483647, the largest 32-bit count. The next foot would wrap to a
    // negative number in 32 bits.
    EXPECT_EQ(Parse("134217727+15", fast, feet35), Ticks(std::int64_t{2147483647} * 1000));
    EXPECT_EQ(Parse("134217728+00", fast, feet35), Ticks(std::int64_t{2147483648} * 1000));
    EXPECT_EQ(Parse("-134217728+01", fast, feet35), Ticks(std::int64_t{-2147483649} * 1000));
    EXPECT_EQ(Parse("0+4294967296", fast, feet35), Ticks(std::int64_t{4294967296} * 1000));
    // 576460752303423 * 16 + 7 = 9223372036854775 frames of 1000 ticks still fit; the next whole
    // foot is 9 frames further and no longer does.
    EXPECT_EQ(Parse("576460752303423+07", fast, feet35), Ticks(std::int64_t{9223372036854775} * 1000));
    EXPECT_EQ(Parse("576460752303424+00", fast, feet35), kTime_Invalid);
    EXPECT_EQ(Parse("576460752303423488+00", fast, feet35), kTime_Invalid);
    EXPECT_EQ(Parse("576460752303423487+15", R(1), feet35), Ticks(std::numeric_limits<std::int64_t>::max()));
    EXPECT_EQ(Parse("-576460752303423487+15", R(1), feet35), Ticks(-std::numeric_limits<std::int64_t>::max()));
    // Unlike a plain frame count, feet and frames reach the smallest 64-bit number:
    // 576460752303423488 * 16 = 2^63.
    EXPECT_EQ(Parse("-576460752303423488+00", R(1), feet35), Ticks(std::numeric_limits<std::int64_t>::min()));
    EXPECT_EQ(Parse("0+00", R(1), feet35, kTimecodeStyle_PreviousFrame), Ticks(-1));
    EXPECT_EQ(Parse("576460752303423487+15", R(1), feet35, kTimecodeStyle_PreviousFrame), kTime_Invalid);
    EXPECT_EQ(Parse("134217727+15", rate, feet35), kTime_Invalid); // the frames fit 32 bits, their ticks don't
    // Feet beyond 64 bits of frames, brought back into range by the frames after them.
    EXPECT_EQ(Parse("576460752303423488+-1", R(1), feet35), Ticks(std::numeric_limits<std::int64_t>::max()));
    // The sign applies to the whole sum: -(2^63 - 1). The text below it is -(2^63 + 1), one past
    // the smallest number, and is rejected.
    EXPECT_EQ(Parse("-576460752303423488+-1", R(1), feet35), Ticks(-std::numeric_limits<std::int64_t>::max()));
    EXPECT_EQ(Parse("-576460752303423488+01", R(1), feet35), kTime_Invalid);
    EXPECT_EQ(capture.Count(), 0u);
}

TEST(TimecodeParse, ZeroRates) {
    moxtest::AssertCapture capture;
    // Frames without a rate have no length: only a zero time can be read.
    EXPECT_EQ(Parse("00:00:00:00", kFrameRate_Zero, D(kTimeDisplay_24Timecode)), Ticks(0));
    EXPECT_TRUE(capture.Contains("inFrameRate != kFrameRate_Zero"));
    // Five frames of unknown length have no time, so the result is invalid and not 0. The flag in
    // the next check has the same effect on a zero text, because it adds a frame.
    EXPECT_EQ(Parse("00:00:00:05", kFrameRate_Zero, D(kTimeDisplay_24Timecode)), kTime_Invalid);
    EXPECT_EQ(Parse("00:00:00:00", kFrameRate_Zero, D(kTimeDisplay_24Timecode), kTimecodeStyle_PreviousFrame),
              kTime_Invalid);
    EXPECT_EQ(Parse("5", kFrameRate_Zero, D(kTimeDisplay_Frames)), kTime_Invalid);
    EXPECT_EQ(Parse("0+01", kFrameRate_Zero, D(kTimeDisplay_35mmFeetFrames)), kTime_Invalid);
    EXPECT_EQ(Parse("0+00", kFrameRate_Zero, D(kTimeDisplay_35mmFeetFrames)), Ticks(0));
    // Following the media without a rate is reported and reads as 29.97 drop frame.
    capture.Clear();
    EXPECT_EQ(Parse("00;00;00;00", kFrameRate_Zero, TimeDisplay()), Ticks(0));
    EXPECT_TRUE(capture.Contains("!inCheckFrameRate"));
    // Milliseconds don't need the source rate; the alignment reports it and leaves the time.
    capture.Clear();
    // One millisecond is 254016000 ticks, whatever the source rate.
    EXPECT_EQ(Parse("00:00:00.005", kFrameRate_Zero, D(kTimeDisplay_Milliseconds)), Samples(5, R(254016000)));
    EXPECT_TRUE(capture.Contains("inFrameRate != kFrameRate_Zero", "Invalid Frame Rate (0 fps)"));
    // A rate of 0 ticks per frame makes every frame 0 ticks long.
    EXPECT_EQ(Parse("00:00:01:00", R(0), D(kTimeDisplay_24Timecode)), Ticks(0));
}

TEST(TimecodeParse, ZeroAndOneFramesPerSecond) {
    moxtest::AssertCapture capture;
    TimeDisplay zero = Custom(1);
    zero.SetCustomFramesPerSecond(0);
    // No labels per second: the frames are the whole count, and the bare-digit split puts
    // every digit into the seconds and above, which count nothing.
    EXPECT_EQ(Parse("00:00:00:100", R(k24), zero), Frames(100, k24));
    // The 7 seconds hold 7 * 0 labels, so the 100 frames are all that counts.
    EXPECT_EQ(Parse("00:00:07:100", R(k24), zero), Frames(100, k24));
    EXPECT_EQ(Parse("12345", R(k24), zero), Ticks(0));
    // With displayFPS at 0 no frame number can meet this condition, so the report appears while
    // the text is still read.
    EXPECT_TRUE(capture.Contains("inFrames < displayFPS", ""));
    // Without labels per second there is no day to wrap at, so the frame field reaches the 64-bit
    // maximum and one more is invalid.
    EXPECT_EQ(Parse("00:00:00:9223372036854775807", R(1), zero), Ticks(std::numeric_limits<std::int64_t>::max()));
    EXPECT_EQ(Parse("00:00:00:9223372036854775808", R(1), zero), kTime_Invalid);
    EXPECT_EQ(Parse("-00:00:00:9223372036854775807", R(1), zero), Ticks(-std::numeric_limits<std::int64_t>::max()));
    // Audio under a display of 0 frames per second is counted without a rate.
    EXPECT_EQ(Parse("00:00:00:00", kFrameRate_Audio48000, zero), Ticks(0));
    // A label cannot be turned into samples without a display rate, so a single frame is invalid
    // where zero is still read as zero.
    EXPECT_EQ(Parse("00:00:00:01", kFrameRate_Audio48000, zero), kTime_Invalid);
}

TEST(TimecodeParse, ArbitraryText) {
    FrameRate const rate = R(k24);
    TimeDisplay const display = D(kTimeDisplay_24Timecode);
    std::size_t const million = 1000000;
    // Leading zeros add nothing, however many there are. Overflow has to be judged by the value
    // and not by the number of digits, as the 1 in front of the same zeros shows.
    EXPECT_EQ(TimecodeToTime(moxcore::UTF16String(million, L'0'), rate, display, 0), Ticks(0));
    EXPECT_EQ(TimecodeToTime(L"1" + moxcore::UTF16String(million, L'0'), rate, display, 0), kTime_Invalid);
    EXPECT_EQ(TimecodeToTime(moxcore::UTF16String(million, L':'), rate, display, 0), kTime_Invalid);
    // The last two digits are the 55 frames, and the 999998 before them are the feet.
    EXPECT_EQ(TimecodeToTime(moxcore::UTF16String(million, L'5'), rate, D(kTimeDisplay_35mmFeetFrames), 0),
              Ticks(55 * k24)); // feet out of range read as 0
    EXPECT_EQ(TimecodeToTime(moxcore::UTF16String(million, L'+'), rate, D(kTimeDisplay_35mmFeetFrames), 0),
              kTime_Invalid);
    moxcore::UTF16String withNul = W("00:00:00:00");
    // Replaces the second separator. A reader that stopped at the null character would see "00:00"
    // and return 0, so an invalid result shows that the full length of the string is used.
    withNul[5] = L'\0';
    EXPECT_EQ(TimecodeToTime(withNul, rate, display, 0), kTime_Invalid);
    EXPECT_EQ(TimecodeToTime(moxcore::UTF16String(1, L'\0'), rate, display, 0), kTime_Invalid);
    // The feet reader treats the null character like other unreadable text and counts it as 0.
    EXPECT_EQ(TimecodeToTime(moxcore::UTF16String(1, L'\0'), rate, D(kTimeDisplay_35mmFeetFrames), 0), Ticks(0));
    // Digits of other scripts, full-width separators and surrogates are not timecode.
    for (wchar_t const c : {L'\x0661', L'\xFF11', L'\xFF1A', L'\xD800', L'\xDC00', L'\xFFFF'}) {
        moxcore::UTF16String text = W("00:00:01:00");
        // Index 4 is the last digit of the minutes, so the character stands where a digit is
        // expected, with valid text on both sides.
        text[4] = c;
        EXPECT_EQ(TimecodeToTime(text, rate, display, 0), kTime_Invalid) << static_cast<int>(c);
    }
}

TEST(TimecodeParse, RatioTime) {
    EXPECT_EQ(TimecodeToRatioTime(W("00:00:01:00"), R(k24), D(kTimeDisplay_24Timecode), 0), RatioTime(1));
    // One frame at 29.97 is kept as the exact fraction of a second.
    EXPECT_EQ(TimecodeToRatioTime(W("00;00;00;01"), R(k2997), D(kTimeDisplay_2997DropTimecode), 0),
              RatioTime(1001, 30000));
    // A rejected text gives the unset time in seconds, -400000, so callers have to test for that
    // value; there is no separate error.
    EXPECT_EQ(TimecodeToRatioTime(W("x"), R(k24), D(kTimeDisplay_24Timecode), 0), RatioTime(-400000));
}

TEST(TimecodeParse, AllocatesNothing) {
    struct Case {
        moxcore::UTF16String text;
        FrameRate rate;
        TimeDisplay display;
        unsigned int flags;
    };
    // The strings are built here, before the counters are read, so their own allocations are not
    // counted. The cases go through the different readers and the drop, sample and millisecond
    // conversions, and the last one is a rejected text, so failing must not allocate either.
    std::vector<Case> const cases = {
        {W("01;02;03;04"), R(k2997), D(kTimeDisplay_2997DropTimecode), 0},
        {W("-01:02:03:04"), R(k24), D(kTimeDisplay_24Timecode), kTimecodeStyle_PreviousFrame},
        {W("01:02:03:04567"), kFrameRate_Audio48000, D(kTimeDisplay_AudioSamples), 0},
        {W("01:02:03.456"), kFrameRate_Audio48000, D(kTimeDisplay_Milliseconds), 0},
        {W("1020304"), R(k24), Custom(1001), 0},
        {W(" 12+05"), R(k24), D(kTimeDisplay_35mmFeetFrames), 0},
        {W("123456789"), R(k24), D(kTimeDisplay_Frames), 0},
        {W("01:02:03:04"), R(k2997), TimeDisplay(), 0},
        {W("01:02:03:x"), R(k24), D(kTimeDisplay_24Timecode), 0},
    };
    for (Case const& c : cases) {
        std::uint64_t const before = moxcore::MemoryRecycler::GetAllocationCount();
        // Two counters are compared, because memory may come from the library's recycler or
        // straight from the heap.
        std::uint64_t const heapBefore = tHeapAllocations;
        // Called directly with the stored text; the Parse helper would build a new string between
        // the two readings of the counters.
        TickTime const time = TimecodeToTime(c.text, c.rate, c.display, c.flags);
        EXPECT_EQ(moxcore::MemoryRecycler::GetAllocationCount(), before) << time.GetTicks();
        EXPECT_EQ(tHeapAllocations, heapBefore) << time.GetTicks();
    }
}
