#pragma once
// Display text of the library's value types, looked up through the core localizer. Every
// text comes from a key that carries its own English text, so a host without translations
// gets English.

#include "moxcore/LanguageCheck.h"

#include "moxmediatypes/AudioChannelLabel.h"
#include "moxmediatypes/AudioChannelMap.h"
#include "moxmediatypes/ColorManagementSettings.h"
#include "moxmediatypes/ColorSpace.h"
#include "moxmediatypes/Export.h"
#include "moxmediatypes/FrameRate.h"
#include "moxmediatypes/PixelAspectRatio.h"
#include "moxmediatypes/PixelFormat.h"
#include "moxmediatypes/RenderQuality.h"
#include "moxmediatypes/TimeDisplay.h"

#include "moxcore/Geometry.h"
#include "moxcore/Strings.h"

#include <cstdint>

namespace moxmediatypes {

// Chooses between localized text and plain English. Only kLocalizedDescription_Localized
// (1) asks for localized text; every other value gives plain English, which needs no lookup.
enum LocalizedDescription : std::uint8_t { kLocalizedDescription_Unlocalized = 0, kLocalizedDescription_Localized = 1 };

// The field order of a video frame.
enum FieldType : std::int32_t {
    kFieldType_Invalid = -1,         // field presence unknown
    kFieldType_NoFields = 0,         // progressive frames
    kFieldType_UpperFirst = 1,       // interlaced, upper field first
    kFieldType_LowerFirst = 2,       // interlaced, lower field first
    kFieldType_UnknownDominance = 3, // interlaced, unknown dominance
    kFieldType_Any = 4               // any field order
};

// The alpha kind of a frame. Only AlphaDescription reads it; every value other than
// straight and premultiplied is described as no alpha.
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

// The short name of a channel label as UTF-8 ("L", "LFE", "Vhl"), looked up; Discrete and
// AmbisonicsHOA are "*" and need no lookup. A value without an enumerator is reported
// (with its value) and gets the abbreviation of ProximityRight, "Pr".
MOXMEDIATYPES_API moxcore::UTF8String AudioChannelLabelAbbreviations(AudioChannelLabel inAudioChannelLabel);

// The same abbreviations as plain English, never looked up; an unknown value is reported
// and gives "Pr".
MOXMEDIATYPES_API moxcore::UTF8String AudioChannelLabelAbbreviationsUnlocalized(AudioChannelLabel inAudioChannelLabel);

// A layout in words: "Mono" or "<n> Channels" when no channel has a label; otherwise
// "Stereo" for exactly L R, "5.1 (...)" for the six broadcast 5.1 labels in any order,
// "SMPTE DTV (...)" for exactly its eight labels in order, and "<n> Channel(s) (...)" with
// the channels' abbreviations (the first seven and "..." from nine channels on).
MOXMEDIATYPES_API moxcore::UTF16String AudioChannelLayoutDescription(ChannelLayout const& inLayout);

// Every channel's plain abbreviation followed by a comma, without blanks ("L,R,"); the
// empty layout gives an empty string. Never looked up.
MOXMEDIATYPES_API moxcore::UTF16String AudioChannelLayoutDescriptionUnlocalized(ChannelLayout const& inLayout);

// A set of audio streams, one layout each: "(No Audio Streams)", the one layout's
// description, "<m> x <layout>" when all are equal, "<first> + <second>" for two streams,
// else "<m> Audio Streams".
MOXMEDIATYPES_API moxcore::UTF16String AudioChannelConfigurationDescription(ChannelLayoutList const& inStreams);

// The name of ambisonic channel inChannel ("Ambisonic ACN 3"), or abbreviated ("AMB3").
// The number is shown as given.
MOXMEDIATYPES_API moxcore::UTF16String GetAmbisonicsAudioChannelLabelDescription(unsigned long long inChannel,
                                                                                 bool inAbbreviated);

// One label per device channel 0 to inChannelCount - 1, joined by the localized list
// delimiter (", "): "_" when the map routes nothing to the device channel, "?" when it
// routes a position past the end of inLayout, else the abbreviation of that layout
// channel's label, or its 1-based number for a Discrete channel.
MOXMEDIATYPES_API moxcore::UTF8String GetChannelMappingLabels(ChannelMap const& inChannelMap,
                                                              unsigned int inChannelCount,
                                                              ChannelLayout const& inLayout);

// ---- Video --------------------------------------------------------------------------------

// A pixel format in words: "Any Pixel Format", "Custom Pixel Format (<FourCC>)", "Unknown
// Pixel Format", or the layout's text ("VUYA 4444 8u 601", "NTSC DV", "YUV 420 MPEG2
// Frame", ...) with the depth, matrix, linear, range and plane suffixes of ordinary and
// 4:2:0 MPEG formats. A FourCC is shown from its most significant byte down, so the
// characters of a name appear in reverse order. Also what a PixelFormat writes to streams.
MOXMEDIATYPES_API moxcore::UTF16String PixelFormatDescription(PixelFormat inPixelFormat);

// The name of a well-known ratio with the ratio's text ("D1/DV NTSC (0.9091)"), else
// "Other Aspect Ratio (<ratio>)".
MOXMEDIATYPES_API moxcore::UTF16String PixelAspectRatioDescription(PixelAspectRatio inPixelAspectRatio);

// "Straight Alpha", "Premultiplied Alpha", or "None" for every other value.
MOXMEDIATYPES_API moxcore::UTF16String AlphaDescription(AlphaChannel const& inAlphaChannel);

// "Draft" to "Max". An unknown value is reported and gives an empty string.
MOXMEDIATYPES_API moxcore::UTF16String RenderQualityDescription(RenderQuality inRenderQuality);

// "<width>w <height>h", followed by " (<ratio>)" unless the ratio is unknown (numerator 0).
// The rectangle's left and top are not shown.
MOXMEDIATYPES_API moxcore::UTF16String VideoFrameSizeDescription(moxcore::geom::RectT<int> inFrameRect,
                                                                 PixelAspectRatio inPixelAspectRatio);

// ---- Colour management --------------------------------------------------------------------

// The names of the colour-management settings, localized or plain English. A value
// without a name is reported (with its value) and gives an empty string.
MOXMEDIATYPES_API moxcore::UTF16String GetColorManagementSystemDescription(color::ColorManagementSystem inSystem,
                                                                           LocalizedDescription inLocalized);
MOXMEDIATYPES_API moxcore::UTF16String GetLUTInterpolationMethodDescription(color::LUTInterpolationMethod inMethod,
                                                                            LocalizedDescription inLocalized);
MOXMEDIATYPES_API moxcore::UTF16String GetSDRGammaDescription(color::SDRGamma inGamma,
                                                              LocalizedDescription inLocalized);

// "Enabled" or "Disabled" as UTF-8; plain English is the key's own English text.
MOXMEDIATYPES_API moxcore::UTF8String GetColorAwareEffectsEnabledDescription(color::ColorAwareEffectsEnabled inEnabled,
                                                                             LocalizedDescription inLocalized);

// The graphics-white level in nits, with its HLG and PQ signal levels unless inLevelOnly
// ("203 (75% HLG, 58% PQ)"). Never localized. An unknown level is reported and gives an
// empty string.
MOXMEDIATYPES_API moxcore::UTF16String GetGraphicsWhiteLuminanceDescription(color::GraphicsWhiteLuminance inLuminance,
                                                                            bool inLevelOnly);

// The name of the colour space's base profile, as it is; never localized. An empty name
// is reported.
MOXMEDIATYPES_API moxcore::UTF16String GetColorSpaceDescription(color::ColorSpace const& inColorSpace);

} // namespace moxmediatypes
