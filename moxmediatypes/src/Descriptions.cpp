/*
 * Turns media values such as frame rates, channel layouts, pixel formats and colour settings into
 * display texts. Most functions find a row in a constant table and then hand its key or literal to
 * the lookup and formatting helpers of moxmediatypes::details. Larger texts are built from smaller
 * ones: a stream configuration from its layouts, a layout from its channel abbreviations, a pixel
 * format from a body and its suffixes. The tables are positional, so compile-time checks tie many
 * of them to the enumeration or bit field that indexes them. A value without a text is usually
 * reported and gives an empty string, though a few functions fall back to a default text.
 */
#include "moxmediatypes/Descriptions.h"

#include "AudioChannelLabelTable.h"
#include "DescriptionText.h"
#include "TimeDisplayTable.h"

#include "moxmediatypes/AudioChannelLayoutUtils.h"

#include "moxcore/Diagnostics.h"
#include "moxcore/Localizer.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <iterator>

namespace moxmediatypes {

namespace {

using details::kDescriptionsSourceFile;

// ---- Frame rates -------------------------------------------------------------------------

// A frame of 8000 frames per second: rates at least this fast are described in Hz.
constexpr std::int64_t kAudioRateTicksPerFrameLimit = details::kTicks_8000Hz;

// ---- Field types -------------------------------------------------------------------------

struct FieldTypeTexts {
    // The localizer is asked with this whole text, so changing one letter, in the name or in the
    // English after "=", asks for a different key.
    char const* key;
    // Not always the English of the key: for no fields the key says "No Fields (Progressive Scan)"
    // and this says "Progressive Scan". The two must be kept separately.
    char const* plainEnglish;
};

// Indexed by the field type plus 1 (kFieldType_Invalid to kFieldType_Any).
constexpr FieldTypeTexts kFieldTypeTexts[] = {
    {"$$$/moxmediatypes/FieldType/Invald=Field Presence Unknown", "Field Presence Unknown"},
    {"$$$/moxmediatypes/FieldType/NoFields=No Fields (Progressive Scan)", "Progressive Scan"},
    {"$$$/moxmediatypes/FieldType/UpperFirst=Upper Field First", "Upper Field First"},
    {"$$$/moxmediatypes/FieldType/LowerFirst=Lower Field First", "Lower Field First"},
    {"$$$/moxmediatypes/FieldType/UnknownDominance=Fields (Unknown Dominance)", "Unknown Dominance"},
    {"$$$/moxmediatypes/FieldType/Any=Any Field Order", "Any Field Order"},
};
// FieldTypeDescription indexes the table by position, so a field type added within this range
// without a row stops the build instead of shifting or overrunning the texts.
static_assert(std::size(kFieldTypeTexts) == static_cast<std::size_t>(kFieldType_Any - kFieldType_Invalid + 1),
              "one entry per field type");

// ---- Channel labels ----------------------------------------------------------------------

// X(name, display name, menu form, abbreviation): every label in label order. The name is
// the key name of the label's texts, the enumerator without its prefix. An abbreviation of
// "*" (Discrete, AmbisonicsHOA) has no key: it is never looked up.
#define MOX_AUDIO_CHANNEL_LABEL_TEXTS(X)                                          \
    X(Discrete, "Mono", "&Mono", "*")                                             \
    X(FrontLeft, "Left", "&Left", "L")                                            \
    X(FrontRight, "Right", "&Right", "R")                                         \
    X(FrontCenter, "Center", "&Center", "C")                                      \
    X(LowFrequency, "Low Frequency Effects", "Low Fre&quency Effects", "LFE")     \
    X(BackLeft, "Left Surround", "L&eft Surround", "Ls")                          \
    X(BackRight, "Right Surround", "Ri&ght Surround", "Rs")                       \
    X(BackCenter, "Center Surround", "Ce&nter Surround", "Cs")                    \
    X(FrontLeftOfCenter, "Left Center", "&Left Center", "Lc")                     \
    X(FrontRightOfCenter, "Right Center", "&Right Center", "Rc")                  \
    X(SideLeft, "Left Surround Direct", "Left Surround &Direct", "Lsd")           \
    X(SideRight, "Right Surround Direct", "Right Surround &Direct", "Rsd")        \
    X(TopCenter, "Top Center Surround", "Top Center S&urround", "Ts")             \
    X(TopFrontLeft, "Vertical Height Left", "Vertical Height &Left", "Vhl")       \
    X(TopFrontRight, "Vertical Height Right", "Vertical Height &Right", "Vhr")    \
    X(TopFrontCenter, "Vertical Height Center", "Vertical Height &Center", "Vhc") \
    X(TopBackLeft, "Top Back Left", "Top Back L&eft", "Tbl")                      \
    X(TopBackRight, "Top Back Right", "Top Back Ri&ght", "Tbr")                   \
    X(TopBackCenter, "Top Back Center", "Top Back &Center", "Tbc")                \
    X(FrontLeftWide, "Left Wide", "Left W&ide", "Lw")                             \
    X(FrontRightWide, "Right Wide", "Right Wi&de", "Rw")                          \
    X(LeftHeight, "Top Side Left", "Top Side Le&ft", "Tsl")                       \
    X(RightHeight, "Top Side Right", "Top Side Rig&ht", "Tsr")                    \
    X(RearSurroundLeft, "Rear Surround Left", "Rear Surround &Left", "Rls")       \
    X(RearSurroundRight, "Rear Surround Right", "Rear Surround &Right", "Rrs")    \
    X(LFE2, "Low Frequency Effects 2", "Low Frequency Effects &2", "LFE2")        \
    X(LeftTotal, "Left Total", "Left &Total", "Lt")                               \
    X(RightTotal, "Right Total", "Right T&otal", "Rt")                            \
    X(AmbisonicsW, "Ambisonics W", "Ambisonics &W", "W")                          \
    X(AmbisonicsX, "Ambisonics X", "Ambisonics &X", "X")                          \
    X(AmbisonicsY, "Ambisonics Y", "Ambisonics &Y", "Y")                          \
    X(AmbisonicsZ, "Ambisonics Z", "Ambisonics &Z", "Z")                          \
    X(BottomFrontLeft, "Bottom Front Left", "&Bottom Front Left", "Bfl")          \
    X(BottomFrontCenter, "Bottom Front Center", "B&ottom Front Center", "Bfc")    \
    X(BottomFrontRight, "Bottom Front Right", "Bo&ttom Front Right", "Bfr")       \
    X(ProximityLeft, "Proximity Left", "&Proximity Left", "Pl")                   \
    X(ProximityRight, "Proximity Right", "Pro&ximity Right", "Pr")                \
    X(AmbisonicsHOA, "Higher Order Ambisonics", "Higher Order &Ambisonics", "*")

// One row of texts for a channel label. Rows are found by position, using the index that the label
// table gives for a label.
struct AudioChannelLabelTexts {
    // Read only by the compile-time order check below; the lookups do not search for it.
    AudioChannelLabel label;
    char const* descriptionKey;  // "$$$/moxmediatypes/AudioChannelLabel/<name>=<display name>"
    // The "&" in the menu form stands before the letter that selects the item.
    char const* mnemonicKey;     // "$$$/moxmediatypes/AudioChannelLabelMnemonic/<name>=<menu form>"
    // Also the text shown when abbreviationKey is null, which is how "*" reaches the user.
    char const* abbreviation;    // plain English
    char const* abbreviationKey; // "$$$/moxmediatypes/AudioChannelLabelAbbreviations/<abbr>=<abbr>", or null
};

// The second character is read only when the first is "*", so an empty string is not read past its
// end. Written by hand because it must run at compile time.
constexpr bool IsNoAbbreviation(char const* inAbbreviation) noexcept {
    return inAbbreviation[0] == '*' && inAbbreviation[1] == '\0';
}
constexpr char const* AbbreviationKeyUnlessNone(char const* inAbbreviation, char const* inKey) noexcept {
    return IsNoAbbreviation(inAbbreviation) ? nullptr : inKey;
}

// The macro pastes the label name and its texts into keys. BackLeft, for example, gets
// "$$$/moxmediatypes/AudioChannelLabel/BackLeft=Left Surround" and the abbreviation key ending in
// "/Ls=Ls".
constexpr AudioChannelLabelTexts kAudioChannelLabelTexts[] = {
#define MOX_AUDIO_CHANNEL_LABEL_TEXT_ENTRY(NAME_, DESCRIPTION_, MNEMONIC_, ABBREVIATION_)        \
    {kAudioChannelLabel_##NAME_, "$$$/moxmediatypes/AudioChannelLabel/" #NAME_ "=" DESCRIPTION_, \
     "$$$/moxmediatypes/AudioChannelLabelMnemonic/" #NAME_ "=" MNEMONIC_, ABBREVIATION_,         \
     AbbreviationKeyUnlessNone(ABBREVIATION_,                                                    \
                               "$$$/moxmediatypes/AudioChannelLabelAbbreviations/" ABBREVIATION_ "=" ABBREVIATION_)},
    MOX_AUDIO_CHANNEL_LABEL_TEXTS(MOX_AUDIO_CHANNEL_LABEL_TEXT_ENTRY)
#undef MOX_AUDIO_CHANNEL_LABEL_TEXT_ENTRY
};

// The texts are indexed like the label table: same labels, same order.
constexpr bool LabelTextsFollowLabelTable() noexcept {
    // Comparing the sizes first keeps the loop inside both tables.
    if (std::size(kAudioChannelLabelTexts) != details::kAudioChannelLabelCount) return false;
    for (std::size_t i = 0; i < details::kAudioChannelLabelCount; ++i) {
        if (kAudioChannelLabelTexts[i].label != details::kAudioChannelLabelTable[i].label) return false;
    }
    return true;
}
// The index comes from the label table but is used on the texts, so two swapped rows would
// silently show the wrong speaker. A new label needs a row in both tables at the same position.
static_assert(LabelTextsFollowLabelTable(), "one text entry per label, in the order of the label table");

// Adds the comparison result as 0 or 1, so it counts the rows whose key is not null.
constexpr std::size_t CountAbbreviationKeys() noexcept {
    std::size_t count = 0;
    for (AudioChannelLabelTexts const& texts : kAudioChannelLabelTexts) count += texts.abbreviationKey != nullptr;
    return count;
}
// 38 labels less the two with "*" leave 36. A new label with an abbreviation raises the count, and
// this number must follow.
static_assert(CountAbbreviationKeys() == 36, "36 abbreviations are looked up; Discrete and AmbisonicsHOA are \"*\"");

// The label whose abbreviation stands in for a value without an enumerator.
constexpr std::size_t kAbbreviationFallbackEntry =
    details::GetAudioChannelLabelEntryIndex(kAudioChannelLabel_ProximityRight);

// The texts of a label for its abbreviation; a value without an enumerator is reported
// (by inFunction, with the value) and gets those of ProximityRight.
AudioChannelLabelTexts const& AbbreviationTexts(AudioChannelLabel inAudioChannelLabel, char const* inFunction) {
    std::size_t entry = details::GetAudioChannelLabelEntryIndex(inAudioChannelLabel);
    // An index at or past the end means the value has no row.
    if (entry >= std::size(kAudioChannelLabelTexts)) {
        MOX_REPORT(kDescriptionsSourceFile, inFunction, "inAudioChannelLabel == kAudioChannelLabel_ProximityRight",
                   static_cast<std::uint32_t>(inAudioChannelLabel));
        // The function returns a reference to an existing row in every case, so its callers read
        // the result without a test. An unknown label therefore shows as "Pr", not as an empty
        // text.
        entry = kAbbreviationFallbackEntry;
    }
    return kAudioChannelLabelTexts[entry];
}

// Shared by the single-label function and AudioChannelLayoutDescriptionUnlocalized, so a report
// caused by the layout function carries this name too.
constexpr char const* kAbbreviationsUnlocalizedFunction = "moxmediatypes::AudioChannelLabelAbbreviationsUnlocalized";

// ---- Channel layouts and streams ---------------------------------------------------------

// The layout texts by number of channels; the templates fill @0, @1, ... with the channels'
// abbreviations.
constexpr char const* kMonoLayoutKey = "$$$/moxmediatypes/AudioChannelLayout/Mono=Mono";
// Used for layouts without labels, where the count is all there is to show: six channels give "6
// Channels".
constexpr char const* kUnlabelledLayoutKey = "$$$/moxmediatypes/AudioChannelLayout/NChannels=@0 Channels";
constexpr char const* kStereoLayoutKey = "$$$/moxmediatypes/AudioChannelLayout/Stereo=Stereo";
// Filled in the layout's own channel order, with commas, unlike the numbered templates.
constexpr char const* kBroadcast51LayoutKey =
    "$$$/moxmediatypes/kChannelConfigurationNameTemplate_51=5.1 (@0, @1, @2, @3, @4, @5)";
constexpr char const* kSmpteDtvLayoutKey = "$$$/moxmediatypes/SmpteDtv=SMPTE DTV (@0 @1 @2 @3 @4 @5 @6 @7)";
// Nine or more channels: @0 is the count, @1 to @7 the first seven abbreviations.
constexpr char const* kManyChannelsLayoutKey =
    "$$$/moxmediatypes/AudioChannelLayout/kChannelConfigurationNameTemplate_N=@0 Channels (@1 @2 @3 @4 @5 @6 @7...)";

// Indexed by the number of channels, 1 to 8.
constexpr char const* kLabelledLayoutKeys[] = {
    nullptr,
    "$$$/moxmediatypes/AudioChannelLayout/kChannelConfigurationNameTemplate_1=1 Channel (@0)",
    "$$$/moxmediatypes/AudioChannelLayout/kChannelConfigurationNameTemplate_2=2 Channels (@0 @1)",
    "$$$/moxmediatypes/AudioChannelLayout/kChannelConfigurationNameTemplate_3=3 Channels (@0 @1 @2)",
    "$$$/moxmediatypes/AudioChannelLayout/kChannelConfigurationNameTemplate_4=4 Channels (@0 @1 @2 @3)",
    "$$$/moxmediatypes/AudioChannelLayout/kChannelConfigurationNameTemplate_5=5 Channels (@0 @1 @2 @3 @4)",
    "$$$/moxmediatypes/AudioChannelLayout/kChannelConfigurationNameTemplate_6=6 Channels (@0 @1 @2 @3 @4 @5)",
    "$$$/moxmediatypes/AudioChannelLayout/kChannelConfigurationNameTemplate_7=7 Channels (@0 @1 @2 @3 @4 @5 @6)",
    "$$$/moxmediatypes/AudioChannelLayout/kChannelConfigurationNameTemplate_8=8 Channels (@0 @1 @2 @3 @4 @5 @6 @7)",
};
// Entry 0 is a null filler that lets a channel count be its own index, so the largest listed count
// is one less than the table size.
constexpr std::size_t kMostListedChannels = std::size(kLabelledLayoutKeys) - 1;
// The eight cases of NumberedLayoutDescription and the size of the Abbreviations array depend on
// this number, so a longer table also needs a longer switch.
static_assert(kMostListedChannels == 8, "one template for each count of one to eight channels");
// A layout of nine or more channels shows the first seven.
constexpr std::size_t kChannelsListedOfMany = 7;

// The abbreviations of the first inCount channels, in channel order.
using Abbreviations = std::array<moxcore::UTF8String, kMostListedChannels>;
// Looks up the localized abbreviation of each of the first inCount channels; the remaining array
// entries stay empty. inCount may exceed neither the layout's size nor eight, as nothing here
// checks it. The caller passes seven for a layout of nine or more channels and the exact count for
// a smaller one.
Abbreviations FirstAbbreviations(ChannelLayout const& inLayout, std::size_t inCount) {
    Abbreviations abbreviations;
    for (std::size_t i = 0; i < inCount; ++i) {
        abbreviations[i] = AudioChannelLabelAbbreviations(inLayout[i].mChannelLabel);
    }
    return abbreviations;
}

// A layout of 1 to 8 labelled channels in its numbered template.
moxcore::UTF16String NumberedLayoutDescription(char const* inKey, Abbreviations const& inA, std::size_t inCount) {
    // The formatter takes its texts as separate arguments, whose number is fixed at compile time,
    // so each count needs its own call. inCount must be 1 to 8 and must match the placeholders of
    // the key.
    switch (inCount) {
    case 1:
        return details::FormatLocalizedString(inKey, inA[0]);
    case 2:
        return details::FormatLocalizedString(inKey, inA[0], inA[1]);
    case 3:
        return details::FormatLocalizedString(inKey, inA[0], inA[1], inA[2]);
    case 4:
        return details::FormatLocalizedString(inKey, inA[0], inA[1], inA[2], inA[3]);
    case 5:
        return details::FormatLocalizedString(inKey, inA[0], inA[1], inA[2], inA[3], inA[4]);
    case 6:
        return details::FormatLocalizedString(inKey, inA[0], inA[1], inA[2], inA[3], inA[4], inA[5]);
    case 7:
        return details::FormatLocalizedString(inKey, inA[0], inA[1], inA[2], inA[3], inA[4], inA[5], inA[6]);
    // Eight channels, the largest count the caller passes.
    default:
        return details::FormatLocalizedString(inKey, inA[0], inA[1], inA[2], inA[3], inA[4], inA[5], inA[6], inA[7]);
    }
}

constexpr char const* kNoStreamsKey = "$$$/moxmediatypes/AudioChannelConfiguration/Empty=(No Audio Streams)";
// The count comes first, then the description all streams share, as in "2 x Stereo".
constexpr char const* kMatchingStreamsKey = "$$$/moxmediatypes/AudioChannelConfiguration/NMatchingStreams=@0 x @1";
constexpr char const* kTwoStreamsKey = "$$$/moxmediatypes/AudioChannelConfiguration/TwoStreams=@0 + @1";
constexpr char const* kStreamsKey = "$$$/moxmediatypes/AudioChannelConfiguration/NAudioStreams=@0 Audio Streams";

// ---- Pixel formats -----------------------------------------------------------------------

namespace pw = details::PropertyWord;

// The name's four bytes from the most significant down: a byte below 32 shows as a blank,
// one of 128 or more as "?". (The first character of a name is its lowest byte, so the
// characters show in reverse order.)
moxcore::UTF16String FourCCText(PixelFormat inPixelFormat) {
    // For a name whose bytes are a, b, c, d from the lowest up, the value is 0x64636261 and the
    // text is "dcba".
    std::uint32_t const name = static_cast<std::uint32_t>(inPixelFormat.GetName());
    moxcore::UTF16String text(4, L' ');
    for (std::size_t i = 0; i < 4; ++i) {
        // The shifts are 24, 16, 8 and 0, one per character from left to right.
        std::uint32_t const byte = (name >> (24 - 8 * i)) & 0xFF;
        // Values from 32 to 127 pass through as they are. Replacing the others one for one keeps
        // the text at four characters, so the position of an odd byte stays visible.
        text[i] = byte < 32 ? L' ' : byte >= 128 ? L'?' : static_cast<wchar_t>(byte);
    }
    return text;
}

// "BGR" or "RGB", "VUY" or "YUV", with the alpha letter after it, or before it in the
// swapped order ("BGRA", "ARGB").
moxcore::UTF16String ComponentOrderDescription(PixelFormat inPixelFormat) {
    // All the choices below are read from the packed property word: the swapped order, YUV or RGB,
    // and the alpha kind.
    std::uint32_t const word = inPixelFormat.GetProperties().GetWord();
    bool const swapped = pw::IsSwappedOrder(word);
    char const* const base = pw::IsYUV(word) ? (swapped ? "YUV" : "VUY") : (swapped ? "RGB" : "BGR");
    // Stays empty for an alpha kind not listed in the switch, so such a format shows just its
    // three components.
    char const* alpha = "";
    switch (pw::GetAlphaKind(word)) {
    case 1:
        alpha = "A";
        break;
    case 2:
        alpha = "P";
        break;
    case pw::kAlphaIgnored:
        alpha = "X";
        break;
    default:
        break;
    }
    // The swapped order mirrors the whole text, letter included: a YUV format of alpha kind 2
    // reads "VUYP" normally and "PYUV" when swapped.
    moxcore::UTF16String text = details::PlainEnglish(swapped ? alpha : base);
    text += details::PlainEnglish(swapped ? base : alpha);
    return text;
}

moxcore::UTF16String SubsamplingDescription(PixelFormat inPixelFormat) {
    // Only the two subsamplings with a case have a text here; another code, 4:2:0 included, is
    // reported and adds nothing. The MPEG 4:2:0 classes name their sampling in the class text and
    // do not pass through here.
    switch (pw::GetSubsamplingCode(inPixelFormat.GetProperties().GetWord())) {
    case kSubsampling_444:
        return details::PlainEnglish("4444");
    case kSubsampling_422:
        return details::PlainEnglish("422");
    default:
        MOX_REPORT(kDescriptionsSourceFile, "moxmediatypes::`anonymous-namespace'::SubsamplingDescription", "false",
                   "Unrecognized subsampling");
        return moxcore::UTF16String();
    }
}

// Indexed by the depth code; codes 6 and 7 name no depth.
constexpr char const* kChannelBitDepthTexts[] = {"8", "10", "15", "16", "24", "32"};
// ChannelBitDepthDescription indexes by the raw code, so the order must follow the codes: code 0
// is "8" and code 1 is "10".
static_assert(std::size(kChannelBitDepthTexts) == pw::kDepthCode32 + 1, "one text per depth code up to 32 bits");

moxcore::UTF16String ChannelBitDepthDescription(PixelFormat inPixelFormat) {
    std::uint32_t const code = pw::GetDepthCode(inPixelFormat.GetProperties().GetWord());
    // The field can hold codes beyond the table, so the index is tested before use; such a code is
    // reported and leaves the depth out.
    if (code >= std::size(kChannelBitDepthTexts)) {
        MOX_REPORT(kDescriptionsSourceFile, "moxmediatypes::`anonymous-namespace'::ChannelBitDepthDescription", "false",
                   "Unrecognized channel bit depth");
        return moxcore::UTF16String();
    }
    return details::PlainEnglish(kChannelBitDepthTexts[code]);
}

// Follows the depth without a blank, so the pair reads "8u" for unsigned 8-bit channels or "32f"
// for floating-point ones.
moxcore::UTF16String ChannelTypeDescription(PixelFormat inPixelFormat) {
    return details::PlainEnglish(pw::IsFloat(inPixelFormat.GetProperties().GetWord()) ? "f" : "u");
}

// Indexed by the matrix code; the two bits leave no code without a text.
constexpr char const* kColorMatrixTexts[] = {"601", "709", "2020", "2020 HDR"};
// Mask and shift give the largest code, 3, so four texts cover every value. That is what lets
// ColorMatrixDescription index the table without a range test.
static_assert(std::size(kColorMatrixTexts) == (pw::kMatrixMask >> pw::kMatrixShift) + 1, "one text per matrix code");

moxcore::UTF16String ColorMatrixDescription(PixelFormat inPixelFormat) {
    return details::PlainEnglish(kColorMatrixTexts[pw::GetMatrixCode(inPixelFormat.GetProperties().GetWord())]);
}

// The body of the text of a format by its layout class.
enum class LayoutClassText : std::uint8_t {
    kComponents,        // component order and subsampling
    kPlain,             // a plain literal, never looked up
    kKey,               // a key without placeholders
    kUnknownCompressed, // a key with the FourCC text
};

// The kind tells PixelFormatDescription how to use the text, since a literal and a key have the
// same C++ type. Passing one as the other would look up a plain name or show a raw key.
struct LayoutClassTexts {
    LayoutClassText kind;
    // Null for the component class, whose text is put together from the property word.
    char const* text; // the literal or the key
};

// Indexed by the layout class; its four bits leave no class without a text.
constexpr LayoutClassTexts kLayoutClassTexts[] = {
    {LayoutClassText::kComponents, nullptr},
    {LayoutClassText::kPlain, "NTSC DV"},
    {LayoutClassText::kPlain, "PAL DV"},
    {LayoutClassText::kPlain, "NTSC DV 100 (720p)"},
    {LayoutClassText::kPlain, "PAL DV 100 (720p)"},
    {LayoutClassText::kPlain, "NTSC DV 100 (1080i)"},
    {LayoutClassText::kPlain, "PAL DV 100 (1080i)"},
    {LayoutClassText::kPlain, "NTSC DV 50"},
    {LayoutClassText::kPlain, "PAL DV 50"},
    {LayoutClassText::kKey, "$$$/moxmediatypes/PixelFormat/MPEG2Field=YUV 420 MPEG2 Field"},
    {LayoutClassText::kKey, "$$$/moxmediatypes/PixelFormat/MPEG2Frame=YUV 420 MPEG2 Frame"},
    {LayoutClassText::kKey, "$$$/moxmediatypes/PixelFormat/MPEG4Field=YUV 420 MPEG4 Field"},
    {LayoutClassText::kKey, "$$$/moxmediatypes/PixelFormat/MPEG4Frame=YUV 420 MPEG4 Frame"},
    {LayoutClassText::kKey, "$$$/moxmediatypes/PixelFormat/MPEG4FieldBiPlanar=YUV 420 MPEG4 Field BiPlanar"},
    {LayoutClassText::kKey, "$$$/moxmediatypes/PixelFormat/MPEG4FrameBiPlanar=YUV 420 MPEG4 Frame BiPlanar"},
    {LayoutClassText::kUnknownCompressed,
     "$$$/moxmediatypes/PixelFormat/UnknownCompressed=Unknown Compressed Pixel Format (@0)"},
};
// The largest class is 15, so sixteen rows cover the field and the table can be indexed without a
// test.
static_assert(std::size(kLayoutClassTexts) == (pw::kLayoutClassMask >> pw::kLayoutClassShift) + 1,
              "one text per layout class");

// The MPEG classes whose 4:2:0 YUV formats get suffixes.
constexpr std::uint32_t kFirstMPEGLayoutClass = 9;
// These two numbers are positions in kLayoutClassTexts: row 9 is the MPEG2 field text and row 14
// the MPEG4 bi-planar frame text. Moving rows in that table means changing them as well.
constexpr std::uint32_t kLastMPEGLayoutClass = 14;

// Depth, type, matrix, linear, range and plane suffixes are shown for concrete ordinary
// formats and for 4:2:0 YUV formats of the MPEG classes.
constexpr bool HasSuffixes(std::uint32_t inWord) noexcept {
    std::uint32_t const layoutClass = pw::GetLayoutClass(inWord);
    // Class 0 is the one whose body is built from components. A format of that class that is not
    // concrete fails this test and the class test below, so it gets the body alone.
    if (pw::IsConcrete(inWord) && layoutClass == 0) return true;
    // This branch does not ask for a concrete format. Classes 1 to 8 and 15 fail it, so "NTSC DV",
    // for example, stands without a depth or a matrix.
    return pw::IsYUV(inWord) && layoutClass >= kFirstMPEGLayoutClass && layoutClass <= kLastMPEGLayoutClass &&
           pw::GetSubsamplingCode(inWord) == kSubsampling_420;
}

// Adds the details in a fixed order: depth and type, matrix, linear, range, planes. For an 8-bit
// unsigned YUV format with matrix code 1 and full range it adds " 8u 709 Full Range" in English.
// Each part brings its own leading blank, so a part that is left out leaves no gap.
void AppendSuffixes(moxcore::UTF16String& ioText, PixelFormat inPixelFormat) {
    std::uint32_t const word = inPixelFormat.GetProperties().GetWord();
    ioText += L' ';
    ioText += ChannelBitDepthDescription(inPixelFormat);
    ioText += ChannelTypeDescription(inPixelFormat);
    // The matrix code is shown for YUV formats alone; an RGB format skips it even though its
    // property word has the same bits.
    if (pw::IsYUV(word)) {
        ioText += L' ';
        ioText += ColorMatrixDescription(inPixelFormat);
    }
    if (pw::IsLinear(word)) {
        ioText += L' ';
        ioText += details::GetLocalizedString("$$$/moxmediatypes/PixelFormat/Linear=Linear");
    }
    // Limited range is the silent case: only its absence is written, so a text without "Full
    // Range" means limited range.
    if (!pw::IsLimitedRange(word)) {
        ioText += L' ';
        ioText += details::GetLocalizedString("$$$/moxmediatypes/PixelFormat/FullRange=Full Range");
    }
    // Written when the two chroma components share a plane.
    if (pw::GetInterleavingCode(word) == static_cast<std::uint32_t>(Interleaving::kInterleavedChroma)) {
        ioText += L' ';
        ioText += details::GetLocalizedString("$$$/moxmediatypes/PixelFormat/BiPlanar=BiPlanar");
    }
}

// ---- Pixel aspect ratios, alpha, render quality, frame sizes ------------------------------

struct PixelAspectRatioKey {
    // A pointer, because the address of a global ratio is a compile-time constant even if its
    // value is not. The ratio itself is read when a description is asked for.
    PixelAspectRatio const* ratio;
    char const* key;
};

// Compared in this order; the first equal ratio names it.
constexpr PixelAspectRatioKey kPixelAspectRatioKeys[] = {
    {&kPixelAspectRatio_Square, "$$$/moxmediatypes/PixelAspectRatioFormat/Square=Square Pixels (@0)"},
    {&kPixelAspectRatio_DVNTSC, "$$$/moxmediatypes/PixelAspectRatioFormat/D1NTSC=D1/DV NTSC (@0)"},
    {&kPixelAspectRatio_DVNTSCWide,
     "$$$/moxmediatypes/PixelAspectRatioFormat/D1NTSCWideScreen=D1/DV NTSC Widescreen 16:9 (@0)"},
    {&kPixelAspectRatio_DVPAL, "$$$/moxmediatypes/PixelAspectRatioFormat/D1PAL=D1/DV PAL (@0)"},
    {&kPixelAspectRatio_DVPALWide, "$$$/moxmediatypes/PixelAspectRatioFormat/D1PALWide=D1/DV PAL Widescreen 16:9 (@0)"},
    {&kPixelAspectRatio_Anamorphic, "$$$/moxmediatypes/PixelAspectRatioFormat/Anamorphic=Anamorphic 2:1 (@0)"},
    {&kPixelAspectRatio_HDAnamorphic1080,
     "$$$/moxmediatypes/PixelAspectRatioFormat/HDAnamorphic1080=HD Anamorphic 1080 (@0)"},
    {&kPixelAspectRatio_DVCProHD, "$$$/moxmediatypes/PixelAspectRatioFormat/DVCProHD=DVCPRO HD (@0)"},
};
static_assert(std::size(kPixelAspectRatioKeys) == 8, "eight named ratios");
// Also the starting choice of PixelAspectRatioDescription, kept when no named ratio is equal.
constexpr char const* kOtherPixelAspectRatioKey =
    "$$$/moxmediatypes/PixelAspectRatioFormat/Other=Other Aspect Ratio (@0)";

// Indexed by the render quality minus 1 (draft to max).
constexpr char const* kRenderQualityKeys[] = {
    "$$$/moxmediatypes/RenderQuality/Draft=Draft",   "$$$/moxmediatypes/RenderQuality/Low=Low",
    "$$$/moxmediatypes/RenderQuality/Medium=Medium", "$$$/moxmediatypes/RenderQuality/High=High",
    "$$$/moxmediatypes/RenderQuality/Max=Max",
};
// The index is the quality minus kRenderQuality_Draft, so the five keys must stay in the order of
// the enumeration, without gaps.
static_assert(std::size(kRenderQualityKeys) == kRenderQuality_Max - kRenderQuality_Draft + 1,
              "one key per render quality");

// ---- Colour management -------------------------------------------------------------------

// A value of a colour-setting enumeration with its key and plain English.
struct SettingTexts {
    // 64 bits hold signed and unsigned 32-bit values unchanged: -1 stays -1 and 4294967295 stays
    // itself, so neither can be mistaken for the other when compared or reported.
    std::int64_t value;
    char const* key;
    char const* plainEnglish;
};

// The text of a setting's value, localized or plain; a value without a name is reported by
// inFunction with inMessage followed by the value (signed or unsigned, as the enumeration
// is: both fit a 64-bit value) and gives an empty string.
template <std::size_t N>
moxcore::UTF16String DescribeSetting(SettingTexts const (&inTable)[N], std::int64_t inValue,
                                     LocalizedDescription inLocalized, char const* inFunction, char const* inMessage) {
    // A search by value, not an index, so these enumerations may have gaps or start at any number,
    // and the row order does not matter.
    for (SettingTexts const& texts : inTable) {
        if (texts.value == inValue) return details::LocalizedOrPlainEnglish(inLocalized, texts.key, texts.plainEnglish);
    }
    // The message and the value are passed as one streamed expression that the macro places in its
    // output chain; outside such a chain it would not compile. The report then ends with the
    // number.
    MOX_REPORT(kDescriptionsSourceFile, inFunction, "false", inMessage << inValue);
    return moxcore::UTF16String();
}

constexpr SettingTexts kColorManagementSystemTexts[] = {
    {color::kColorManagementSystem_Native, "$$$/moxmediatypes/ColorManagementSystem/Quorlan=Quorlan color managed",
     "Quorlan color managed"},
    {color::kColorManagementSystem_OCIO, "$$$/moxmediatypes/ColorManagementSystem/OCIO=OCIO color managed",
     "OCIO color managed"},
};
// This check fixes the number of rows but is not tied to the enumeration. A new system needs its
// row added by hand, and until then DescribeSetting reports it at run time.
static_assert(std::size(kColorManagementSystemTexts) == 2, "two colour-management systems have a name");

constexpr SettingTexts kLUTInterpolationMethodTexts[] = {
    {color::kLUTInterpolationMethod_Trilinear, "$$$/moxmediatypes/LUTInterpolationMethod/TriLinear=Trilinear",
     "Trilinear"},
    {color::kLUTInterpolationMethod_Tetrahedral,
     "$$$/moxmediatypes/LUTInterpolationMethod/Tetrahedral=Tetrahedral (requires GPU acceleration)", "Tetrahedral"},
};
// The English in the key mentions the GPU requirement and the plain literal does not, so a change
// to one of them may not suit the other.
static_assert(std::size(kLUTInterpolationMethodTexts) == 2, "two interpolation methods have a name");

constexpr SettingTexts kSDRGammaTexts[] = {
    {color::kSDRGamma_196, "$$$/moxmediatypes/SDRGamma/Rec709A=1.96 (QuickTime)", "1.96 (QuickTime)"},
    {color::kSDRGamma_220, "$$$/moxmediatypes/SDRGamma/WebDelivery=2.2 (Web)", "2.2 (Web)"},
    {color::kSDRGamma_240, "$$$/moxmediatypes/SDRGamma/Broadcast=2.4 (Broadcast)", "2.4 (Broadcast)"},
};
static_assert(std::size(kSDRGammaTexts) == 3, "three SDR gammas have a name");

// Both texts are plain English literals, used without a lookup in every language.
struct GraphicsWhiteTexts {
    color::GraphicsWhiteLuminance level;
    char const* levelOnly;
    // The percentages are written out, not computed, so a new level needs its own figures here.
    char const* withSignalLevels; // the level with its HLG and PQ signal percentages
};

constexpr GraphicsWhiteTexts kGraphicsWhiteTexts[] = {
    {color::kGraphicsWhiteLuminance_100, "100", "100 (63% HLG, 51% PQ)"},
    {color::kGraphicsWhiteLuminance_203, "203", "203 (75% HLG, 58% PQ)"},
    {color::kGraphicsWhiteLuminance_300, "300", "300 (81% HLG, 62% PQ)"},
};
static_assert(std::size(kGraphicsWhiteTexts) == 3, "three graphics-white levels have a text");

} // namespace

// ---- Time and fields ---------------------------------------------------------------------

moxcore::UTF16String TimeDisplayDescription(TimeDisplay inTimeDisplay, LocalizedDescription inLocalized) {
    details::TimeDisplayEntry const& entry = details::GetTimeDisplayEntry(inTimeDisplay.GetType());
    // A null key marks a table entry without a text. Testing it first keeps the null pointer away
    // from the formatting below.
    if (entry.key == nullptr) {
        MOX_REPORT(kDescriptionsSourceFile, "moxmediatypes::TimeDisplayDescription", "false",
                   "Unrecognized video time display format");
        return moxcore::UTF16String();
    }
    // The custom display has no rate of its own in the table; the number comes from the value
    // passed in, so a custom display of 48 frames per second puts "48" in the key's placeholder.
    if (entry.rate == details::kDisplayRate_Custom) {
        // The key shows the rate; the plain text does not.
        if (!details::IsLocalized(inLocalized)) return details::PlainEnglish(entry.plainEnglish);
        return details::FormatLocalizedString(entry.key,
                                              details::UnsignedText(inTimeDisplay.GetDisplayFramesPerSecond()));
    }
    return details::LocalizedOrPlainEnglish(inLocalized, entry.key, entry.plainEnglish);
}

moxcore::UTF16String FrameRateDescription(FrameRate inFrameRate) {
    // The rate's own text output; a rate of 0 ticks per frame writes as infinitely fast.
    moxcore::UTF16String const rate = details::StreamedText(inFrameRate);
    // More ticks per frame means a slower rate, so the test reads backwards: 25 frames per second
    // lies above the limit and gets "fps", while 48000 lies below it and gets "Hz". Exactly 8000
    // is not above the limit, so it is in Hz too.
    if (inFrameRate.GetTicksPerFrame() > kAudioRateTicksPerFrameLimit) {
        return details::FormatLocalizedString("$$$/moxmediatypes/FrameRateFormat/Video=@0fps", rate);
    }
    return details::FormatLocalizedString("$$$/moxmediatypes/FrameRateFormat/Audio=@0Hz", rate);
}

moxcore::UTF16String FieldTypeDescription(FieldType inFieldType, LocalizedDescription inLocalized) {
    // Subtracting in 64 bits moves the first type to index 0 and cannot wrap; a value below the
    // range turns negative and is caught by the next test.
    std::int64_t const index = static_cast<std::int64_t>(inFieldType) - kFieldType_Invalid;
    if (index < 0 || index >= static_cast<std::int64_t>(std::size(kFieldTypeTexts))) {
        MOX_REPORT(kDescriptionsSourceFile, "moxmediatypes::FieldTypeDescription", "false", "Unrecognized field type");
        return moxcore::UTF16String();
    }
    FieldTypeTexts const& texts = kFieldTypeTexts[static_cast<std::size_t>(index)];
    return details::LocalizedOrPlainEnglish(inLocalized, texts.key, texts.plainEnglish);
}

// ---- Audio -------------------------------------------------------------------------------

moxcore::UTF16String AudioChannelLabelDescription(AudioChannelLabel inAudioChannelLabel, bool inMnemonic) {
    std::size_t const entry = details::GetAudioChannelLabelEntryIndex(inAudioChannelLabel);
    if (entry >= std::size(kAudioChannelLabelTexts)) {
        MOX_REPORT(kDescriptionsSourceFile, "moxmediatypes::AudioChannelLabelDescription", "false",
                   "Unrecognized channel label");
        return moxcore::UTF16String();
    }
    AudioChannelLabelTexts const& texts = kAudioChannelLabelTexts[entry];
    // FrontCenter gives "&Center" for a menu and "Center" otherwise, in English. There is no plain
    // variant, so the result always comes from the localizer.
    return details::GetLocalizedString(inMnemonic ? texts.mnemonicKey : texts.descriptionKey);
}

moxcore::UTF8String AudioChannelLabelAbbreviations(AudioChannelLabel inAudioChannelLabel) {
    AudioChannelLabelTexts const& texts =
        AbbreviationTexts(inAudioChannelLabel, "moxmediatypes::AudioChannelLabelAbbreviations");
    // Discrete and AmbisonicsHOA have no key, so their "*" is returned directly and is the same in
    // every language.
    if (texts.abbreviationKey == nullptr) return moxcore::AsciiToUTF8(texts.abbreviation);
    return details::GetLocalizedStringUTF8(texts.abbreviationKey);
}

moxcore::UTF8String AudioChannelLabelAbbreviationsUnlocalized(AudioChannelLabel inAudioChannelLabel) {
    // Reads the same row as the localized function but takes the literal, so the result does not
    // depend on the language of the user interface.
    return moxcore::AsciiToUTF8(AbbreviationTexts(inAudioChannelLabel, kAbbreviationsUnlocalizedFunction).abbreviation);
}

moxcore::UTF16String AudioChannelLayoutDescription(ChannelLayout const& inLayout) {
    std::size_t const channels = inLayout.size();
    // Without labels there are no abbreviations to list, so a single channel is "Mono" and other
    // counts show the number only.
    if (!HasChannelLabeling(inLayout)) {
        if (channels == 1) return details::GetLocalizedString(kMonoLayoutKey);
        return details::FormatLocalizedString(kUnlabelledLayoutKey, details::UnsignedLongLongText(channels));
    }
    // The count is compared first, so the stereo layout is built only for two channels. Two
    // labelled channels that differ from it go on to the "2 Channels" template.
    if (channels == 2 && inLayout == CreateStereoChannelLayout()) return details::GetLocalizedString(kStereoLayoutKey);
    // Must come before the template lookup, whose table ends at eight. A twelve-channel layout
    // shows its count, seven abbreviations and "...".
    if (channels > kMostListedChannels) {
        Abbreviations const a = FirstAbbreviations(inLayout, kChannelsListedOfMany);
        return details::FormatLocalizedString(kManyChannelsLayoutKey, details::UnsignedLongLongText(channels), a[0],
                                              a[1], a[2], a[3], a[4], a[5], a[6]);
    }
    // The numbered template is the default; the branches below replace it only for a layout they
    // recognize.
    char const* key = kLabelledLayoutKeys[channels];
    // 5.1 in any order of its labels, shown in the layout's own order; SMPTE DTV only in its
    // own order.
    if (channels == 6 && ContainsSameChannelsIgnoreOrder(inLayout, CreateBroadcast51ChannelLayout())) {
        key = kBroadcast51LayoutKey;
    } else if (channels == 8 && inLayout == CreateSmpteDtvChannelLayout()) {
        key = kSmpteDtvLayoutKey;
    }
    // The two special keys use as many placeholders as the numbered ones for the same count, six
    // and eight, so one formatter serves all of them.
    return NumberedLayoutDescription(key, FirstAbbreviations(inLayout, channels), channels);
}

// Joins the untranslated abbreviations with a comma after each one, the last included: left and
// right give "L,R,". An empty layout gives an empty string, and no lookup is made, so the text is
// the same in every language.
moxcore::UTF16String AudioChannelLayoutDescriptionUnlocalized(ChannelLayout const& inLayout) {
    moxcore::UTF8String text;
    for (AudioChannelDescription const& channel : inLayout) {
        // The UTF-8 string type holds unsigned characters, hence the cast. The abbreviations are
        // ASCII, so their bytes are already valid UTF-8.
        text += reinterpret_cast<unsigned char const*>(
            AbbreviationTexts(channel.mChannelLabel, kAbbreviationsUnlocalizedFunction).abbreviation);
        text += ',';
    }
    return moxcore::UTF8to16(text);
}

// Describes all streams of a clip at once: no streams, one, several equal ones, two different
// ones, or just a count. The order of the tests matters, because each later case assumes that the
// earlier ones failed.
moxcore::UTF16String AudioChannelConfigurationDescription(ChannelLayoutList const& inStreams) {
    std::size_t const streams = inStreams.size();
    if (streams == 0) return details::GetLocalizedString(kNoStreamsKey);
    // Made before the count is tested because three of the results below use it; front() needs the
    // empty check above.
    moxcore::UTF16String const first = AudioChannelLayoutDescription(inStreams.front());
    if (streams == 1) return first;
    // Looks for the first pair of neighbours that differ. If there is none, every stream equals
    // the next one and so all are equal.
    bool const allEqual =
        std::adjacent_find(inStreams.begin(), inStreams.end(), std::not_equal_to<ChannelLayout>()) == inStreams.end();
    // Comes before the two-stream case, so two stereo streams read "2 x Stereo" and not "Stereo +
    // Stereo".
    if (allEqual) {
        return details::FormatLocalizedString(kMatchingStreamsKey, details::UnsignedLongLongText(streams), first);
    }
    if (streams == 2) {
        return details::FormatLocalizedString(kTwoStreamsKey, first, AudioChannelLayoutDescription(inStreams[1]));
    }
    // Three or more streams with at least one difference show only their number, for example "3
    // Audio Streams".
    return details::FormatLocalizedString(kStreamsKey, details::UnsignedLongLongText(streams));
}

// The number is shown exactly as passed, with nothing added: channel 4 gives "Ambisonic ACN 4", or
// "AMB4" when abbreviated.
moxcore::UTF16String GetAmbisonicsAudioChannelLabelDescription(unsigned long long inChannel, bool inAbbreviated) {
    return details::FormatLocalizedString(inAbbreviated ? "$$$/moxmediatypes/AmbisonicsAbbreviatedChannelName=AMB@0"
                                                        : "$$$/moxmediatypes/AmbisonicsChannelName=Ambisonic ACN @0",
                                          details::UnsignedLongLongText(inChannel));
}

// Gives one label per device channel, in channel order. If a stereo layout's first channel is
// routed to device channel 0 and nothing to channel 1, a count of 2 gives "L, _" in English. A
// count of 0 gives an empty string.
moxcore::UTF8String GetChannelMappingLabels(ChannelMap const& inChannelMap, unsigned int inChannelCount,
                                            ChannelLayout const& inLayout) {
    details::LabelList labels;
    // An unsigned index: every device channel up to the largest count is visited, and none
    // becomes a negative int (those above the int range are "_").
    for (std::uint32_t channel = 0; channel < inChannelCount; ++channel) {
        labels.push_back(details::ChannelMappingLabel(inChannelMap, channel, inLayout));
    }
    return details::JoinLabelsWithLocalizedDelimiter(labels);
}

// ---- Video -------------------------------------------------------------------------------

moxcore::UTF16String PixelFormatDescription(PixelFormat inPixelFormat) {
    std::uint32_t const word = inPixelFormat.GetProperties().GetWord();
    // The wildcard is answered first, before the name or the layout class is looked at, since it
    // stands for no single format.
    if (pw::GetValidity(word) == pw::kValidityWildcard) {
        return details::GetLocalizedString("$$$/moxmediatypes/PixelFormat/Any=Any Pixel Format");
    }
    // The FourCC text fills its placeholder in one pass, so a name that shows "@0" or "@1"
    // comes out as it is.
    if (IsCustomPixelFormatName(inPixelFormat.GetName())) {
        return details::FormatLocalizedString("$$$/moxmediatypes/PixelFormat/Custom=Custom Pixel Format (@0)",
                                              FourCCText(inPixelFormat));
    }
    // Tested after the custom name, so a custom format shows its four characters even when its
    // validity bits are 0.
    if (pw::GetValidity(word) == 0) {
        return details::GetLocalizedString("$$$/moxmediatypes/PixelFormat/Unknown=Unknown Pixel Format");
    }
    // The class field is four bits wide and the table has sixteen rows, so this index needs no
    // test.
    LayoutClassTexts const& body = kLayoutClassTexts[pw::GetLayoutClass(word)];
    moxcore::UTF16String text;
    // Each kind uses body.text differently, and the component kind must not use it at all, as it
    // is null there.
    switch (body.kind) {
    case LayoutClassText::kComponents:
        // Builds texts such as "BGRA 4444", to which the suffixes are added at the end.
        text = ComponentOrderDescription(inPixelFormat);
        text += L' ';
        text += SubsamplingDescription(inPixelFormat);
        break;
    case LayoutClassText::kPlain:
        text = details::PlainEnglish(body.text);
        break;
    case LayoutClassText::kKey:
        text = details::GetLocalizedString(body.text);
        break;
    case LayoutClassText::kUnknownCompressed:
        // An unknown compressed format still shows its four characters, so it can be told from
        // others.
        text = details::FormatLocalizedString(body.text, FourCCText(inPixelFormat));
        break;
    }
    // Suffixes go after the body even when that body is a translated text, so their order is the
    // same in every language.
    if (HasSuffixes(word)) AppendSuffixes(text, inPixelFormat);
    return text;
}

moxcore::UTF16String PixelAspectRatioDescription(PixelAspectRatio inPixelAspectRatio) {
    // Starts as the text for an unnamed ratio, so the loop only has to replace it on a match.
    char const* key = kOtherPixelAspectRatioKey;
    for (PixelAspectRatioKey const& named : kPixelAspectRatioKeys) {
        // Exact equality: a ratio merely close to a named one keeps the "Other" text. Its value is
        // shown either way, through the placeholder in the key.
        if (inPixelAspectRatio == *named.ratio) {
            key = named.key;
            break;
        }
    }
    return details::FormatLocalizedString(key, details::StreamedText(inPixelAspectRatio));
}

moxcore::UTF16String AlphaDescription(AlphaChannel const& inAlphaChannel) {
    switch (inAlphaChannel) {
    case kAlphaChannel_Straight:
        return details::GetLocalizedString("$$$/moxmediatypes/AlphaChannel/Straight=Straight Alpha");
    case kAlphaChannel_Premultiplied:
        return details::GetLocalizedString("$$$/moxmediatypes/AlphaChannel/Premultiplied=Premultiplied Alpha");
    // Other alpha values also read as "None", without a report.
    default:
        return details::GetLocalizedString("$$$/moxmediatypes/AlphaChannel/None=None");
    }
}

moxcore::UTF16String RenderQualityDescription(RenderQuality inRenderQuality) {
    // Both ends are checked before the subtraction below, so the cast to an unsigned index cannot
    // turn a low value into a huge one.
    if (inRenderQuality < kRenderQuality_Draft || inRenderQuality > kRenderQuality_Max) {
        MOX_REPORT(kDescriptionsSourceFile, "moxmediatypes::RenderQualityDescription", "false",
                   "Unrecognized render quality");
        return moxcore::UTF16String();
    }
    return details::GetLocalizedString(
        kRenderQualityKeys[static_cast<std::size_t>(inRenderQuality - kRenderQuality_Draft)]);
}

moxcore::UTF16String VideoFrameSizeDescription(moxcore::geom::RectT<int> inFrameRect,
                                               PixelAspectRatio inPixelAspectRatio) {
    moxcore::UTF16String const width = details::StreamedText(inFrameRect.width);
    moxcore::UTF16String const height = details::StreamedText(inFrameRect.height);
    // A known ratio is added in parentheses. With an unknown one, a frame of 1920 by 1080 reads
    // just "1920w 1080h".
    if (inPixelAspectRatio != kPixelAspectRatio_Unknown) {
        return details::FormatLocalizedString("$$$/moxmediatypes/VideoFrameSizeFormatPAR=@0w @1h (@2)", width, height,
                                              details::StreamedText(inPixelAspectRatio));
    }
    return details::FormatLocalizedString("$$$/moxmediatypes/VideoFrameSizeFormat=@0w @1h", width, height,
                                          moxcore::UTF16String());
}

// ---- Colour management -------------------------------------------------------------------

moxcore::UTF16String GetColorManagementSystemDescription(color::ColorManagementSystem inSystem,
                                                         LocalizedDescription inLocalized) {
    // Cast to a signed type here, and to an unsigned one for the interpolation method, so that
    // each value widens to 64 bits with its own sign and is reported as the number it is.
    return DescribeSetting(kColorManagementSystemTexts, static_cast<std::int32_t>(inSystem), inLocalized,
                           "moxmediatypes::GetColorManagementSystemDescription",
                           "Unsupported Color management systems: ");
}

moxcore::UTF16String GetLUTInterpolationMethodDescription(color::LUTInterpolationMethod inMethod,
                                                          LocalizedDescription inLocalized) {
    return DescribeSetting(kLUTInterpolationMethodTexts, static_cast<std::uint32_t>(inMethod), inLocalized,
                           "moxmediatypes::GetLUTInterpolationMethodDescription",
                           "Unsupported LUT Interpolation method: ");
}

moxcore::UTF16String GetSDRGammaDescription(color::SDRGamma inGamma, LocalizedDescription inLocalized) {
    // The gamma table holds both texts in full, the number and its use, so nothing is formatted
    // here.
    return DescribeSetting(kSDRGammaTexts, static_cast<std::int32_t>(inGamma), inLocalized,
                           "moxmediatypes::GetSDRGammaDescription", "Unsupported SDR Gamma used: ");
}

moxcore::UTF8String GetColorAwareEffectsEnabledDescription(color::ColorAwareEffectsEnabled inEnabled,
                                                           LocalizedDescription inLocalized) {
    // Only the enabled value is tested; another value reads as disabled and is not reported.
    char const* const key = inEnabled == color::kColorAwareEffects_Enabled
                                ? "$$$/moxmediatypes/AdvancedSequenceSettings/ColorAwareEffects/Enabled=Enabled"
                                : "$$$/moxmediatypes/AdvancedSequenceSettings/ColorAwareEffects/Disabled=Disabled";
    // Plain English is the key's own English text.
    return details::IsLocalized(inLocalized) ? details::GetLocalizedStringUTF8(key)
                                             : moxcore::GetNonLocalizedStringUTF8(key);
}

// A short or a long text of the same level: 203 gives "203", or "203 (75% HLG, 58% PQ)" when
// inLevelOnly is false. A level without a row is reported with its number and gives an empty
// string.
moxcore::UTF16String GetGraphicsWhiteLuminanceDescription(color::GraphicsWhiteLuminance inLuminance, bool inLevelOnly) {
    for (GraphicsWhiteTexts const& texts : kGraphicsWhiteTexts) {
        if (texts.level == inLuminance) {
            return details::PlainEnglish(inLevelOnly ? texts.levelOnly : texts.withSignalLevels);
        }
    }
    MOX_REPORT(kDescriptionsSourceFile, "moxmediatypes::GetGraphicsWhiteLuminanceDescription", "false",
               "Unsupported graphics white setting: " << static_cast<std::uint32_t>(inLuminance));
    return moxcore::UTF16String();
}

// Shows the name of the base colour profile as it is stored, converted to UTF-16 without a
// translation.
moxcore::UTF16String GetColorSpaceDescription(color::ColorSpace const& inColorSpace) {
    moxcore::UTF8String const& name = inColorSpace.baseColorProfile.colorProfileName;
    // An empty name is reported but does not stop the call; the conversion below then returns an
    // empty string.
    if (name.empty()) {
        MOX_REPORT(kDescriptionsSourceFile, "moxmediatypes::GetColorSpaceDescription", "false",
                   "GetColorSpaceDescription::colorSpace has empty mName");
    }
    return moxcore::UTF8to16(name);
}

} // namespace moxmediatypes
