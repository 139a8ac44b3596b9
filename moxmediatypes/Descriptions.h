#pragma once
// Display text of the library's value types, looked up through the core localizer. Every
// text comes from a key that carries its own English text, so a host without translations
// gets English.

#include "moxmediatypes/AudioChannelLabel.h"
#include "moxmediatypes/Export.h"
#include "moxmediatypes/FrameRate.h"
#include "moxmediatypes/TimeDisplay.h"

#include "moxcore/Strings.h"

#include <cstdint>

namespace moxmediatypes {

// Chooses between localized text and plain English. Only kLocalizedDescription_Localized
// (1) asks for localized text; every other value gives plain English, which needs no lookup.
enum LocalizedDescription : std::uint8_t {
    kLocalizedDescription_Unlocalized = 0,
    kLocalizedDescription_Localized = 1
};

// The field order of a video frame.
enum FieldType : std::int32_t {
    kFieldType_Invalid = -1,          // field presence unknown
    kFieldType_NoFields = 0,          // progressive frames
    kFieldType_UpperFirst = 1,        // interlaced, upper field first
    kFieldType_LowerFirst = 2,        // interlaced, lower field first
    kFieldType_UnknownDominance = 3,  // interlaced, unknown dominance
    kFieldType_Any = 4                // any field order
};

// The alpha kind of a frame.
enum AlphaChannel : std::int32_t {
    kAlphaChannel_None = 0,
    kAlphaChannel_Straight = 1,
    kAlphaChannel_Premultiplied = 2
};

// ---- Time and fields ----------------------------------------------------------------------

// The name of a time display ("29.97 fps Drop-Frame Timecode"; plain English
// "29.97 fps Drop-Frame"). A custom display shows its rate when localized ("45 fps
// Timecode") and is "Custom fps" in plain English. A display without a name (999, which
// follows the media, or an unknown code) is reported and gives an empty string.
MOXMEDIATYPES_API moxcore::UTF16String TimeDisplayDescription(TimeDisplay inTimeDisplay,
                                                              LocalizedDescription inLocalized);

// A rate as "<frames per second>fps", or as "<samples per second>Hz" when a frame lasts
// 31752000 ticks or fewer (8000 or more per second; zero and negative counts too). The
// number is the rate's text output. Always localized; every rate has a description.
MOXMEDIATYPES_API moxcore::UTF16String FrameRateDescription(FrameRate inFrameRate);

// The name of a field order ("Upper Field First"). An unknown value is reported and gives
// an empty string.
MOXMEDIATYPES_API moxcore::UTF16String FieldTypeDescription(FieldType inFieldType, LocalizedDescription inLocalized);

// ---- Audio --------------------------------------------------------------------------------

// The display name of a channel label ("Left" for FrontLeft), or with inMnemonic its menu
// form, which marks the access key with "&" ("&Left"). A value without an enumerator is
// reported and gives an empty string.
MOXMEDIATYPES_API moxcore::UTF16String AudioChannelLabelDescription(AudioChannelLabel inAudioChannelLabel,
                                                                    bool inMnemonic);

} // namespace moxmediatypes
