#include "moxmediatypes/Descriptions.h"

#include "AudioChannelLabelTable.h"

#include "moxcore/Diagnostics.h"
#include "moxcore/Localizer.h"

#include <cstddef>
#include <iterator>

namespace moxmediatypes {

namespace {

constexpr char const* kSourceFile = "src/Descriptions";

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

moxcore::UTF16String AudioChannelLabelDescription(AudioChannelLabel inAudioChannelLabel, bool inMnemonic) {
    std::size_t const entry = details::GetAudioChannelLabelEntryIndex(inAudioChannelLabel);
    if (entry >= std::size(kAudioChannelLabelTexts)) {
        MOX_REPORT(kSourceFile, "moxmediatypes::AudioChannelLabelDescription", "false", "Unrecognized channel label");
        return moxcore::UTF16String();
    }
    AudioChannelLabelTexts const& texts = kAudioChannelLabelTexts[entry];
    return moxcore::Localizer::Get().GetString(inMnemonic ? texts.mnemonicKey : texts.descriptionKey);
}

} // namespace moxmediatypes
