#include "moxmediatypes/Descriptions.h"

#include "AudioChannelLabelTable.h"
#include "DescriptionText.h"

#include "moxcore/Diagnostics.h"

#include <cstddef>
#include <cstdint>
#include <iterator>

namespace moxmediatypes {

namespace {

using details::kDescriptionsSourceFile;

// ---- Time displays -----------------------------------------------------------------------

struct TimeDisplayTexts {
    TimeDisplayType type;
    char const* key;
    char const* plainEnglish; // the timecode displays name their rate alone
};

constexpr TimeDisplayTexts kTimeDisplayTexts[] = {
    {kTimeDisplay_24Timecode, "$$$/moxmediatypes/TimeDisplay/24=24 fps Timecode", "24 fps"},
    {kTimeDisplay_25Timecode, "$$$/moxmediatypes/TimeDisplay/25=25 fps Timecode", "25 fps"},
    {kTimeDisplay_2997DropTimecode, "$$$/moxmediatypes/TimeDisplay/2997DF=29.97 fps Drop-Frame Timecode",
     "29.97 fps Drop-Frame"},
    {kTimeDisplay_2997NonDropTimecode, "$$$/moxmediatypes/TimeDisplay/2997NDF=29.97 fps Non-Drop-Frame Timecode",
     "29.97 fps Non-Drop-Frame"},
    {kTimeDisplay_30Timecode, "$$$/moxmediatypes/TimeDisplay/30=30 fps Timecode", "30 fps"},
    {kTimeDisplay_50Timecode, "$$$/moxmediatypes/TimeDisplay/50=50 fps Timecode", "50 fps"},
    {kTimeDisplay_5994DropTimecode, "$$$/moxmediatypes/TimeDisplay/5994DF=59.94 fps Drop-Frame Timecode",
     "59.94 fps Drop-Frame"},
    {kTimeDisplay_5994NonDropTimecode, "$$$/moxmediatypes/TimeDisplay/5994NDF=59.94 fps Non-Drop-Frame Timecode",
     "59.94 fps Non-Drop-Frame"},
    {kTimeDisplay_60Timecode, "$$$/moxmediatypes/TimeDisplay/60=60 fps Timecode", "60 fps"},
    {kTimeDisplay_Frames, "$$$/moxmediatypes/TimeDisplay/Frames=Frames", "Frames"},
    {kTimeDisplay_23976Timecode, "$$$/moxmediatypes/TimeDisplay/23976=23.976 fps Timecode", "23.976 fps"},
    {kTimeDisplay_16mmFeetFrames, "$$$/moxmediatypes/TimeDisplay/16mmFeetFrames=Feet + Frames 16 mm",
     "Feet + Frames 16 mm"},
    {kTimeDisplay_35mmFeetFrames, "$$$/moxmediatypes/TimeDisplay/35mmFeetFrames=Feet + Frames 35 mm",
     "Feet + Frames 35 mm"},
    {kTimeDisplay_48Timecode, "$$$/moxmediatypes/TimeDisplay/48=48 fps Timecode", "48 fps"},
    {kTimeDisplay_11988Timecode, "$$$/moxmediatypes/TimeDisplay/11988=11.988 fps Timecode", "11.988 fps"},
    {kTimeDisplay_14985Timecode, "$$$/moxmediatypes/TimeDisplay/14985=14.985 fps Timecode", "14.985 fps"},
    {kTimeDisplay_AudioSamples, "$$$/moxmediatypes/TimeDisplay/AudioSamples=Audio Samples", "Audio Samples"},
    {kTimeDisplay_Milliseconds, "$$$/moxmediatypes/TimeDisplay/Milliseconds=Milliseconds", "Milliseconds"},
};

TimeDisplayTexts const* FindTimeDisplayTexts(TimeDisplayType inType) noexcept {
    for (TimeDisplayTexts const& texts : kTimeDisplayTexts) {
        if (texts.type == inType) return &texts;
    }
    return nullptr;
}

// ---- Frame rates -------------------------------------------------------------------------

// A frame of 8000 frames per second: rates at least this fast are described in Hz.
constexpr std::int64_t kAudioRateTicksPerFrameLimit = 31752000;

// ---- Field types -------------------------------------------------------------------------

struct FieldTypeTexts {
    char const* key;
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
static_assert(std::size(kFieldTypeTexts) == static_cast<std::size_t>(kFieldType_Any - kFieldType_Invalid + 1),
              "one entry per field type");

// ---- Channel labels ----------------------------------------------------------------------

// X(name, display name, menu form): every label in label order. The name is the key name
// of the label's texts, the enumerator without its prefix.
#define MOX_AUDIO_CHANNEL_LABEL_TEXTS(X)                                         \
    X(Discrete, "Mono", "&Mono")                                                 \
    X(FrontLeft, "Left", "&Left")                                                \
    X(FrontRight, "Right", "&Right")                                             \
    X(FrontCenter, "Center", "&Center")                                          \
    X(LowFrequency, "Low Frequency Effects", "Low Fre&quency Effects")           \
    X(BackLeft, "Left Surround", "L&eft Surround")                               \
    X(BackRight, "Right Surround", "Ri&ght Surround")                            \
    X(BackCenter, "Center Surround", "Ce&nter Surround")                         \
    X(FrontLeftOfCenter, "Left Center", "&Left Center")                          \
    X(FrontRightOfCenter, "Right Center", "&Right Center")                       \
    X(SideLeft, "Left Surround Direct", "Left Surround &Direct")                 \
    X(SideRight, "Right Surround Direct", "Right Surround &Direct")              \
    X(TopCenter, "Top Center Surround", "Top Center S&urround")                  \
    X(TopFrontLeft, "Vertical Height Left", "Vertical Height &Left")             \
    X(TopFrontRight, "Vertical Height Right", "Vertical Height &Right")          \
    X(TopFrontCenter, "Vertical Height Center", "Vertical Height &Center")       \
    X(TopBackLeft, "Top Back Left", "Top Back L&eft")                            \
    X(TopBackRight, "Top Back Right", "Top Back Ri&ght")                         \
    X(TopBackCenter, "Top Back Center", "Top Back &Center")                      \
    X(FrontLeftWide, "Left Wide", "Left W&ide")                                  \
    X(FrontRightWide, "Right Wide", "Right Wi&de")                               \
    X(LeftHeight, "Top Side Left", "Top Side Le&ft")                             \
    X(RightHeight, "Top Side Right", "Top Side Rig&ht")                          \
    X(RearSurroundLeft, "Rear Surround Left", "Rear Surround &Left")             \
    X(RearSurroundRight, "Rear Surround Right", "Rear Surround &Right")          \
    X(LFE2, "Low Frequency Effects 2", "Low Frequency Effects &2")               \
    X(LeftTotal, "Left Total", "Left &Total")                                    \
    X(RightTotal, "Right Total", "Right T&otal")                                 \
    X(AmbisonicsW, "Ambisonics W", "Ambisonics &W")                              \
    X(AmbisonicsX, "Ambisonics X", "Ambisonics &X")                              \
    X(AmbisonicsY, "Ambisonics Y", "Ambisonics &Y")                              \
    X(AmbisonicsZ, "Ambisonics Z", "Ambisonics &Z")                              \
    X(BottomFrontLeft, "Bottom Front Left", "&Bottom Front Left")                \
    X(BottomFrontCenter, "Bottom Front Center", "B&ottom Front Center")          \
    X(BottomFrontRight, "Bottom Front Right", "Bo&ttom Front Right")             \
    X(ProximityLeft, "Proximity Left", "&Proximity Left")                        \
    X(ProximityRight, "Proximity Right", "Pro&ximity Right")                     \
    X(AmbisonicsHOA, "Higher Order Ambisonics", "Higher Order &Ambisonics")

struct AudioChannelLabelTexts {
    AudioChannelLabel label;
    char const* descriptionKey; // "$$$/moxmediatypes/AudioChannelLabel/<name>=<display name>"
    char const* mnemonicKey;    // "$$$/moxmediatypes/AudioChannelLabelMnemonic/<name>=<menu form>"
};

constexpr AudioChannelLabelTexts kAudioChannelLabelTexts[] = {
#define MOX_AUDIO_CHANNEL_LABEL_TEXT_ENTRY(NAME_, DESCRIPTION_, MNEMONIC_)                  \
    {kAudioChannelLabel_##NAME_, "$$$/moxmediatypes/AudioChannelLabel/" #NAME_ "=" DESCRIPTION_, \
     "$$$/moxmediatypes/AudioChannelLabelMnemonic/" #NAME_ "=" MNEMONIC_},
    MOX_AUDIO_CHANNEL_LABEL_TEXTS(MOX_AUDIO_CHANNEL_LABEL_TEXT_ENTRY)
#undef MOX_AUDIO_CHANNEL_LABEL_TEXT_ENTRY
};

// The texts are indexed like the label table: same labels, same order.
constexpr bool LabelTextsFollowLabelTable() noexcept {
    if (std::size(kAudioChannelLabelTexts) != details::kAudioChannelLabelCount) return false;
    for (std::size_t i = 0; i < details::kAudioChannelLabelCount; ++i) {
        if (kAudioChannelLabelTexts[i].label != details::kAudioChannelLabelTable[i].label) return false;
    }
    return true;
}
static_assert(LabelTextsFollowLabelTable(), "one text entry per label, in the order of the label table");

} // namespace

// ---- Time and fields ---------------------------------------------------------------------

moxcore::UTF16String TimeDisplayDescription(TimeDisplay inTimeDisplay, LocalizedDescription inLocalized) {
    TimeDisplayType const type = inTimeDisplay.GetType();
    if (type == kTimeDisplay_CustomFrameRateTimecode) {
        if (!details::IsLocalized(inLocalized)) return details::PlainEnglish("Custom fps");
        return details::FormatLocalizedString("$$$/moxmediatypes/TimeDisplay/Custom=@0 fps Timecode",
                                              details::UnsignedText(inTimeDisplay.GetDisplayFramesPerSecond()));
    }
    TimeDisplayTexts const* texts = FindTimeDisplayTexts(type);
    if (texts == nullptr) {
        MOX_REPORT(kDescriptionsSourceFile, "moxmediatypes::TimeDisplayDescription", "false",
                   "Unrecognized video time display format");
        return moxcore::UTF16String();
    }
    return details::LocalizedOrPlainEnglish(inLocalized, texts->key, texts->plainEnglish);
}

moxcore::UTF16String FrameRateDescription(FrameRate inFrameRate) {
    // The rate's own text output; a rate of 0 ticks per frame writes as infinitely fast.
    moxcore::UTF16String const rate = details::StreamedText(inFrameRate);
    if (inFrameRate.GetTicksPerFrame() > kAudioRateTicksPerFrameLimit) {
        return details::FormatLocalizedString("$$$/moxmediatypes/FrameRateFormat/Video=@0fps", rate);
    }
    return details::FormatLocalizedString("$$$/moxmediatypes/FrameRateFormat/Audio=@0Hz", rate);
}

moxcore::UTF16String FieldTypeDescription(FieldType inFieldType, LocalizedDescription inLocalized) {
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
    return details::GetLocalizedString(inMnemonic ? texts.mnemonicKey : texts.descriptionKey);
}

} // namespace moxmediatypes
