#pragma once
// The text machinery of the descriptions. Internal to the library.
//
// A description key is a constant 8-bit text "$$$/moxmediatypes/<group>[/<name>]=<English>":
// the whole key, English text included, is what the core localizer is asked for, and it
// gives the translation or else the English text after the "=". "@0" to "@9" in the text
// stand for the argument texts of the call and are filled in one left-to-right pass, so an
// argument that itself holds "@1" (a custom pixel-format name can) stays as it is.
// Functions that offer plain English return a literal of their own instead, with no
// lookup. Nothing is cached: every call looks its keys up afresh.

#include "moxmediatypes/Descriptions.h"

#include "moxcore/Localizer.h"
#include "moxcore/Memory.h"
#include "moxcore/Strings.h"

#include <boost/lexical_cast.hpp>

#include <algorithm>
#include <array>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace moxmediatypes::details {

// The source file named in the reports of the description functions.
inline constexpr char const* kDescriptionsSourceFile = "src/Descriptions";

// ---- Lookup -------------------------------------------------------------------------------

// The text of a key: its translation, or its English text.
inline moxcore::UTF16String GetLocalizedString(char const* inKey) { return moxcore::Localizer::Get().GetString(inKey); }

// The same as UTF-8.
inline moxcore::UTF8String GetLocalizedStringUTF8(char const* inKey) {
    return moxcore::UTF16to8(GetLocalizedString(inKey));
}

// ---- Placeholders -------------------------------------------------------------------------

inline constexpr std::size_t kPlaceholderCount = 10; // "@0" to "@9"

// One replacement text per placeholder digit.
using ReplacementList = std::array<moxcore::UTF16String, kPlaceholderCount>;

// Argument texts are UTF-16, or UTF-8 converted to UTF-16.
inline moxcore::UTF16String ToArgumentText(moxcore::UTF16String const& inText) { return inText; }
inline moxcore::UTF16String ToArgumentText(moxcore::UTF8String const& inText) { return moxcore::UTF8to16(inText); }

// The text of a key with "@0" filled by the first argument text, "@1" by the second, and so
// on; placeholders without an argument become empty.
template <typename... ArgumentTexts>
moxcore::UTF16String FormatLocalizedString(char const* inKey, ArgumentTexts const&... inArguments) {
    static_assert(sizeof...(ArgumentTexts) >= 1 && sizeof...(ArgumentTexts) <= kPlaceholderCount,
                  "one to ten argument texts");
    ReplacementList const replacements{ToArgumentText(inArguments)...};
    return moxcore::ReplaceInString(GetLocalizedString(inKey), replacements);
}

// ---- Localized text or plain English ------------------------------------------------------

constexpr bool IsLocalized(LocalizedDescription inLocalized) noexcept {
    return static_cast<unsigned>(inLocalized) == static_cast<unsigned>(kLocalizedDescription_Localized);
}

// A plain-English literal (ASCII) as UTF-16.
inline moxcore::UTF16String PlainEnglish(char const* inLiteral) { return moxcore::AsciiToUTF16(inLiteral); }

// The text of inKey when localized text is asked for, else the plain literal, with no lookup.
inline moxcore::UTF16String LocalizedOrPlainEnglish(LocalizedDescription inLocalized, char const* inKey,
                                                    char const* inPlainEnglish) {
    return IsLocalized(inLocalized) ? GetLocalizedString(inKey) : PlainEnglish(inPlainEnglish);
}

// ---- Numbers ------------------------------------------------------------------------------

// Stream and channel counts, ambisonic channel numbers: "%llu" (at most 20 digits).
inline moxcore::UTF16String UnsignedLongLongText(unsigned long long inValue) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%llu", inValue);
    return moxcore::AsciiToUTF16(buffer);
}

// The rate of a custom time display: "%u".
inline moxcore::UTF16String UnsignedText(unsigned int inValue) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%u", inValue);
    return moxcore::AsciiToUTF16(buffer);
}

// 1-based channel numbers of channel-mapping labels, as UTF-8. Taken as 64 bits so that the
// number after the largest int position is written rather than overflowing; every int
// gives the same digits as "%i".
inline moxcore::UTF8String ChannelNumberUTF8Text(long long inValue) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%lld", inValue);
    return moxcore::AsciiToUTF8(buffer);
}

// Frame sizes, frame rates and pixel aspect ratios: the value's narrow-stream text
// (boost::lexical_cast), as UTF-16. An integer gives its decimal digits, with "-" before a
// negative value and no grouping.
template <typename Value>
moxcore::UTF16String StreamedText(Value const& inValue) {
    return moxcore::Std8ToUTF16String(boost::lexical_cast<std::string>(inValue));
}

// ---- Lists --------------------------------------------------------------------------------

using LabelList = std::vector<moxcore::UTF8String, moxcore::STLAllocator<moxcore::UTF8String>>;

inline constexpr std::size_t kJoinedLabelsReserve = 256;

// The labels with one delimiter between each two: none before the first or after the last;
// no labels give an empty string.
inline moxcore::UTF8String JoinLabels(LabelList const& inLabels, moxcore::UTF8String const& inDelimiter) {
    moxcore::UTF8String joined;
    if (inLabels.empty()) return joined;
    std::size_t length = inLabels.front().size();
    for (std::size_t i = 1; i < inLabels.size(); ++i) length += inDelimiter.size() + inLabels[i].size();
    joined.reserve(std::max(length, kJoinedLabelsReserve));
    joined.append(inLabels.front());
    for (std::size_t i = 1; i < inLabels.size(); ++i) {
        joined.append(inDelimiter);
        joined.append(inLabels[i]);
    }
    return joined;
}

// The labels joined by the localized list delimiter (", " in English), looked up once per list.
inline moxcore::UTF8String JoinLabelsWithLocalizedDelimiter(LabelList const& inLabels) {
    return JoinLabels(inLabels, GetLocalizedStringUTF8("$$$/moxmediatypes/ChannelMapDelimiter=, "));
}

// ---- Channel-mapping labels ---------------------------------------------------------------

// The label of one device channel: "_" when no position of the map is routed to it, "?"
// when the routed position lies past the end of the layout, else the abbreviation of that
// layout channel's label, or its 1-based number for a Discrete channel. A device channel
// above the int range cannot be routed (assignments are ints), so it is "_" without asking
// the map: converting it to int would give a negative channel that the map may hold.
inline moxcore::UTF8String ChannelMappingLabel(ChannelMap const& inChannelMap, std::uint32_t inDeviceChannel,
                                               ChannelLayout const& inLayout) {
    if (inDeviceChannel > static_cast<std::uint32_t>(INT_MAX)) return moxcore::AsciiToUTF8("_");
    int const position = inChannelMap.Find(static_cast<int>(inDeviceChannel));
    if (position < 0) return moxcore::AsciiToUTF8("_");
    if (static_cast<std::size_t>(position) >= inLayout.size()) return moxcore::AsciiToUTF8("?");
    AudioChannelLabel const label = inLayout[static_cast<std::size_t>(position)].mChannelLabel;
    if (label != kAudioChannelLabel_Discrete) return AudioChannelLabelAbbreviations(label);
    return ChannelNumberUTF8Text(static_cast<long long>(position) + 1);
}

} // namespace moxmediatypes::details
