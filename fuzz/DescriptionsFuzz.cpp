// Calls every description with values chosen from arbitrary bytes: enumeration values of
// the tables, their neighbours and any 32-bit value; channel labels and layouts; channel
// maps; pixel formats; aspect ratios and frame sizes; colour settings and colour-space
// names. Half of the inputs run under a localizer that translates every key into text
// taken from the input (placeholders included). Checked on every call: the text is valid
// UTF-16 (or UTF-8); without a translation, the fallbacks of values outside the tables,
// the shape of the texts that have one, and identical bytes from the three text outputs of
// a pixel format.
#include "FuzzSupport.h"

#include "AudioChannelLabelTable.h"
#include "DescriptionText.h"
#include "moxmediatypes/AudioChannelLabel.h"
#include "moxmediatypes/AudioChannelLayoutUtils.h"
#include "moxmediatypes/AudioChannelMap.h"
#include "moxmediatypes/ColorManagementSettings.h"
#include "moxmediatypes/ColorSpace.h"
#include "moxmediatypes/Descriptions.h"
#include "moxmediatypes/FrameRate.h"
#include "moxmediatypes/PixelAspectRatio.h"
#include "moxmediatypes/PixelFormat.h"
#include "moxmediatypes/RenderQuality.h"
#include "moxmediatypes/TimeDisplay.h"

#include "moxcore/Diagnostics.h"
#include "moxcore/Geometry.h"
#include "moxcore/Localizer.h"
#include "moxcore/Strings.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace moxmediatypes;

// Every element a UTF-16 code unit, surrogates in pairs.
bool IsValidUTF16(moxcore::UTF16String const& inText) {
    // The index moves twice for a surrogate pair: once inside the body for the second half and
    // once in the loop header. A low surrogate seen at the top of the body is therefore one
    // without a high surrogate before it.
    for (std::size_t i = 0; i < inText.size(); ++i) {
        // wchar_t is 32 bits wide on some platforms, so an element can hold more than a code unit.
        // The cast also turns a negative element into a large number, which the next test refuses.
        std::uint32_t const unit = static_cast<std::uint32_t>(inText[i]);
        if (unit > 0xFFFF) return false;
        if (unit >= 0xDC00 && unit <= 0xDFFF) return false;
        if (unit >= 0xD800 && unit <= 0xDBFF) {
            // A high surrogate in last place has no partner. This must be tested before the index
            // advances. For example, D83D DE00 passes, while D83D alone returns false here.
            if (i + 1 == inText.size()) return false;
            std::uint32_t const next = static_cast<std::uint32_t>(inText[++i]);
            if (next < 0xDC00 || next > 0xDFFF) return false;
        }
    }
    return true;
}

// Validity is judged by a round trip: the text must come back byte for byte from UTF-16. The
// answer thus rests on the two moxcore conversions, not on a decoder written here.
bool IsValidUTF8(moxcore::UTF8String const& inText) { return moxcore::UTF16to8(moxcore::UTF8to16(inText)) == inText; }

// Hands its argument back, so a check can wrap a call in the middle of an expression. The
// overloads let the string type choose the matching test; text that fails it aborts the run.
moxcore::UTF16String Checked(moxcore::UTF16String inText) {
    MOX_FUZZ_CHECK(IsValidUTF16(inText));
    return inText;
}
moxcore::UTF8String Checked(moxcore::UTF8String inText) {
    MOX_FUZZ_CHECK(IsValidUTF8(inText));
    return inText;
}

// Narrows a text for comparison with plain literals, and aborts the run on a unit of 128 or more.
// Callers must use it where a translation cannot show through, since translated text may hold any
// character.
std::string Ascii(moxcore::UTF16String const& inText) {
    std::string text;
    for (wchar_t c : inText) {
        // The cast matters where wchar_t is signed: a negative element would otherwise pass as
        // less than 128.
        MOX_FUZZ_CHECK(static_cast<std::uint32_t>(c) < 128);
        text.push_back(static_cast<char>(c));
    }
    return text;
}

std::string Ascii(moxcore::UTF8String const& inText) {
    // Reading the bytes as unsigned char keeps 0x80 to 0xFF above the limit; as signed char they
    // would be negative and pass.
    for (unsigned char c : inText) MOX_FUZZ_CHECK(c < 128);
    return std::string(inText.begin(), inText.end());
}

// Searching backwards from position 0 can match at index 0 alone, so the rest of the text is not
// scanned.
bool HasPrefix(std::string const& inText, char const* inPrefix) { return inText.rfind(inPrefix, 0) == 0; }

// Translates every key into one text, when it has one.
class FuzzLocalizer : public moxcore::Localizer {
public:
    // Ignores the key. While inactive it returns false and leaves outText untouched. While active
    // it reports success even if mTranslation is empty, which is why the checks for non-empty text
    // are mostly limited to untranslated runs.
    bool Lookup(moxcore::UTF8String const&, moxcore::UTF16String& outText) const override {
        if (!mActive) return false;
        outText = mTranslation;
        return true;
    }
    // The object outlives a single input, so the entry point must set both fields again before it
    // describes anything.
    bool mActive = false;
    moxcore::UTF16String mTranslation;
};

// Installs the localizer on the first call and returns the same object afterwards, so each input
// can change its fields without installing another one.
FuzzLocalizer& Translator() {
    static FuzzLocalizer* const sLocalizer = [] {
        auto localizer = std::make_shared<FuzzLocalizer>();
        // The raw pointer has to be taken before the move, which leaves the local shared_ptr
        // empty. It stays usable as long as the installed localizer is kept.
        FuzzLocalizer* const raw = localizer.get();
        moxcore::Localizer::SetLocalizer(std::move(localizer)); // kept until the process ends
        return raw;
    }();
    return *sLocalizer;
}

// Assertion reports counted by the hook since the process started. It is not reset between inputs,
// so a check takes a snapshot before the calls and compares the difference.
std::size_t sReports = 0;

// A value of the list (the table's values and their neighbours) or any 32-bit value.
std::uint32_t PickValue(FuzzedDataProvider& ioData, std::initializer_list<std::int64_t> inInteresting) {
    // Choices 0 to 191, three quarters of them, take an entry of the list; the rest read four more
    // bytes as a raw value. With the input used up the choice is 0, which gives the first entry.
    std::uint8_t const choice = ioData.ConsumeIntegral<std::uint8_t>();
    // The list must not be empty because of the modulo. Its 64-bit entries let -1 and 0xFFFFFFFF
    // both be written as they are; the cast wraps -1 to 0xFFFFFFFF, and callers cast back to a
    // signed type where they need one.
    if (choice < 192) return static_cast<std::uint32_t>(inInteresting.begin()[choice % inInteresting.size()]);
    return ioData.ConsumeIntegral<std::uint32_t>();
}

LocalizedDescription PickLocalized(FuzzedDataProvider& ioData) {
    // Bytes below 128 give 0 or 1 by their lowest bit; the others go through unchanged, as 128 to
    // 255.
    std::uint8_t const value = ioData.ConsumeIntegral<std::uint8_t>();
    return static_cast<LocalizedDescription>(value < 128 ? value & 1 : value);
}

AudioChannelLabel PickLabel(FuzzedDataProvider& ioData) {
    return static_cast<AudioChannelLabel>(
        PickValue(ioData, {0,   1,   99,  100, 101, 102, 103, 104, 105, 109,        110,        119,
                           120, 126, 127, 132, 133, 141, 142, 143, 144, 0x7FFFFFFF, 0x80000000, 0xFFFFFFFF}));
}

ChannelLayout PickLayout(FuzzedDataProvider& ioData) {
    ChannelLayout layout;
    // Choices 3 and 4 leave the layout empty, so that it is built below from picked labels alone.
    switch (ioData.ConsumeIntegralInRange<int>(0, 4)) {
    case 0:
        layout = CreateStereoChannelLayout();
        break;
    case 1:
        layout = CreateBroadcast51ChannelLayout();
        break;
    case 2:
        layout = CreateSmpteDtvChannelLayout();
        break;
    default:
        break;
    }
    // An empty layout gets up to 40 labels, enough to reach the shortened descriptions of nine
    // channels or more. A preset gets at most two, so it often stays whole or nearly so.
    std::size_t const extra = ioData.ConsumeIntegralInRange<std::size_t>(0, layout.empty() ? 40 : 2);
    for (std::size_t i = 0; i < extra; ++i) layout.push_back(AudioChannelDescription{PickLabel(ioData)});
    // Exchanging the ends gives a preset's channels in another order. The size is tested first, so
    // a layout of one channel or none reads no byte for the choice.
    if (layout.size() > 1 && ioData.ConsumeBool()) std::swap(layout.front(), layout.back());
    return layout;
}

void DescribeTime(FuzzedDataProvider& ioData, bool inTranslated) {
    TimeDisplay display;
    display.SetType(static_cast<TimeDisplayType>(
        PickValue(ioData, {0, 99, 100, 108, 109, 115, 116, 199, 200, 201, 202, 997, 998, 999, 1000})));
    // The frame rate is read for custom displays alone, so the bytes that follow take another
    // meaning when the type changes.
    if (display.IsCustom()) display.SetCustomFramesPerSecond(ioData.ConsumeIntegral<std::uint32_t>());
    // The result is dropped: Checked has already done the one test made on this text.
    Checked(TimeDisplayDescription(display, PickLocalized(ioData)));

    moxcore::UTF16String const rate =
        Checked(FrameRateDescription(FrameRate::FromTicksPerFrame(ioData.ConsumeIntegral<std::int64_t>())));
    // The text must end in one of the two units with something in front of it, so a bare "fps"
    // fails. Both endings cannot hold at once, so the inequality means that exactly one was found.
    if (!inTranslated) {
        std::string const text = Ascii(rate);
        bool const fps = text.size() > 3 && text.substr(text.size() - 3) == "fps";
        bool const hz = text.size() > 2 && text.substr(text.size() - 2) == "Hz";
        MOX_FUZZ_CHECK(fps != hz);
    }

    // The list covers the known range -1 to 4 and one value on either side. The signed cast brings
    // back -2 and -1 from their wrapped form.
    std::int32_t const field = static_cast<std::int32_t>(PickValue(ioData, {-2, -1, 0, 1, 2, 3, 4, 5}));
    bool const known = field >= -1 && field <= 4;
    bool const empty = Checked(FieldTypeDescription(static_cast<FieldType>(field), PickLocalized(ioData))).empty();
    // An unknown value must give no text even under a translation. The opposite is asked only
    // without one, because a translation may itself be empty.
    if (!known) MOX_FUZZ_CHECK(empty);
    if (known && !inTranslated) MOX_FUZZ_CHECK(!empty);
}

void DescribeAudio(FuzzedDataProvider& ioData, bool inTranslated) {
    AudioChannelLabel const label = PickLabel(ioData);
    bool const known = details::IsKnownAudioChannelLabel(label);
    // The snapshot must come right before the three calls. Another call that reports between here
    // and the comparison would upset the count.
    std::size_t const before = sReports;
    moxcore::UTF16String const name = Checked(AudioChannelLabelDescription(label, ioData.ConsumeBool()));
    moxcore::UTF8String const abbreviation = Checked(AudioChannelLabelAbbreviations(label));
    std::string const plain = Ascii(AudioChannelLabelAbbreviationsUnlocalized(label));
    // One report from each of the three for an unknown label, none for a known one.
    MOX_FUZZ_CHECK(sReports - before == (known ? 0 : 3));
    MOX_FUZZ_CHECK(!plain.empty());
    // Outside the table the unlocalized abbreviation falls back to "Pr" while the full name is
    // empty. Both hold with a translation active too.
    if (!known) MOX_FUZZ_CHECK(plain == "Pr" && name.empty());
    if (!inTranslated) {
        MOX_FUZZ_CHECK(Ascii(abbreviation) == plain);
        if (known) MOX_FUZZ_CHECK(!name.empty());
    }

    ChannelLayout const layout = PickLayout(ioData);
    ChannelLayout const other = PickLayout(ioData);
    moxcore::UTF16String const description = Checked(AudioChannelLayoutDescription(layout));
    // The expected text is rebuilt channel by channel, with a comma after each one, the last
    // included. Two unknown labels give "Pr,Pr,", and an empty layout gives an empty text.
    std::string unlocalized;
    for (AudioChannelDescription const& channel : layout) {
        unlocalized += Ascii(AudioChannelLabelAbbreviationsUnlocalized(channel.mChannelLabel)) + ",";
    }
    MOX_FUZZ_CHECK(Ascii(Checked(AudioChannelLayoutDescriptionUnlocalized(layout))) == unlocalized);
    if (!inTranslated) {
        std::string const text = Ascii(description);
        MOX_FUZZ_CHECK(!text.empty());
        // From nine channels on, a layout with labeling must have its list cut short, which shows
        // as an ellipsis before the closing parenthesis.
        if (layout.size() >= 9 && HasChannelLabeling(layout)) {
            MOX_FUZZ_CHECK(text.size() > 4 && text.substr(text.size() - 4) == "...)");
        }
    }

    ChannelLayoutList streams;
    std::size_t const streamCount = ioData.ConsumeIntegralInRange<std::size_t>(0, 5);
    // Drawing from just two layouts makes repeated streams common, next to mixed ones.
    for (std::size_t i = 0; i < streamCount; ++i) streams.push_back(ioData.ConsumeBool() ? layout : other);
    moxcore::UTF16String const configuration = Checked(AudioChannelConfigurationDescription(streams));
    // A single stream must read exactly like its layout. This can be compared under a translation
    // too, because the translator does not change while an input runs.
    if (streamCount == 1) MOX_FUZZ_CHECK(configuration == AudioChannelLayoutDescription(streams.front()));

    unsigned long long const channel = ioData.ConsumeIntegral<unsigned long long>();
    bool const abbreviated = ioData.ConsumeBool();
    moxcore::UTF16String const ambisonic = Checked(GetAmbisonicsAudioChannelLabelDescription(channel, abbreviated));
    if (!inTranslated) {
        // The number follows the prefix in decimal, with no upper limit on the channel: 3 gives
        // "AMB3" when abbreviated and "Ambisonic ACN 3" otherwise.
        MOX_FUZZ_CHECK(Ascii(ambisonic) == (abbreviated ? "AMB" : "Ambisonic ACN ") + std::to_string(channel));
    }

    // A map of a few positions routed to device channels near 0, negative ones, or any int.
    ChannelMap map;
    std::size_t const positions = ioData.ConsumeIntegralInRange<std::size_t>(0, 12);
    for (std::size_t i = 0; i < positions; ++i) {
        // The cast to int restores the negative entries that PickValue wrapped. Several positions
        // may get the same device channel, and the list holds both ends of the int range.
        int const device =
            static_cast<int>(PickValue(ioData, {-1, 0, 1, 2, 3, 4, 5, 6, 7, 0x7FFFFFFF, -0x7FFFFFFF - 1}));
        map.AddChannel(ChannelLayout(), device);
    }
    // The count is drawn independently of the map, so it can be larger or smaller than the number
    // of routed positions.
    unsigned int const count = ioData.ConsumeIntegralInRange<unsigned int>(0, 64);
    moxcore::UTF8String const labels = Checked(GetChannelMappingLabels(map, count, layout));
    if (!inTranslated) {
        std::string const text = Ascii(labels);
        std::size_t delimiters = 0;
        // Each search resumes two characters on, just past the delimiter found. A count of 3 must
        // give two delimiters, and a count of 0 an empty text. This relies on no label containing
        // ", " itself.
        for (std::size_t at = text.find(", "); at != std::string::npos; at = text.find(", ", at + 2)) ++delimiters;
        MOX_FUZZ_CHECK(count == 0 ? text.empty() : delimiters + 1 == count);
    }
    // Any device channel, those above the int range included.
    std::uint32_t const device = ioData.ConsumeIntegral<std::uint32_t>();
    moxcore::UTF8String const one = Checked(details::ChannelMappingLabel(map, device, layout));
    // The map stores int channels, so a device above that range can match none and must give "_".
    // Converted to int, 0xFFFFFFFF would be -1, a value the map may well hold; this catches such a
    // match.
    if (device > 0x7FFFFFFFu) MOX_FUZZ_CHECK(Ascii(one) == "_");
}

PixelFormat PickPixelFormat(FuzzedDataProvider& ioData) {
    std::uint32_t name = ioData.ConsumeIntegral<std::uint32_t>();
    switch (ioData.ConsumeIntegralInRange<int>(0, 3)) {
    case 0:
        // Only the low byte of the name is replaced; the other three stay as drawn.
        name = (name & ~0xFFu) | '@';
        break; // custom names
    case 1:
        name = (name & ~0xFFu) | '_';
        break;
    default:
        break;
    }
    std::uint32_t word = ioData.ConsumeIntegral<std::uint32_t>();
    switch (ioData.ConsumeIntegralInRange<int>(0, 3)) {
    case 0:
        // Half of the choices force concrete validity. The others keep the word as drawn, so
        // wildcards can still occur.
        word = details::PropertyWord::WithValidity(word, details::PropertyWord::kValidityConcrete);
        break;
    case 1:
        // Keeps the low 19 bits and clears everything above them before setting the validity,
        // where the case before starts from the whole word.
        word = (word & 0x7FFFF) | details::PropertyWord::kValidityConcrete;
        break;
    default:
        break;
    }
    return PixelFormat(static_cast<PixelFormatName>(name), PixelFormatProperties(word));
}

void DescribeVideo(FuzzedDataProvider& ioData, bool inTranslated) {
    PixelFormat const format = PickPixelFormat(ioData);
    moxcore::UTF16String const description = Checked(PixelFormatDescription(format));
    // The reference for both byte streams below; the wide stream is compared with the UTF-16 text
    // itself.
    moxcore::UTF8String const utf8 = moxcore::UTF16to8(description);
    std::ostringstream narrow;
    narrow << format;
    MOX_FUZZ_CHECK(narrow.str() == std::string(utf8.begin(), utf8.end()));
    std::basic_ostringstream<unsigned char> bytes;
    static_cast<std::basic_ostream<unsigned char>&>(bytes) << format;
    MOX_FUZZ_CHECK(bytes.str() == std::basic_string<unsigned char>(utf8.begin(), utf8.end()));
    std::wostringstream wide;
    wide << format;
    MOX_FUZZ_CHECK(wide.str() == std::wstring(description.begin(), description.end()));
    if (!inTranslated) {
        std::string const text = Ascii(description);
        for (char c : text) MOX_FUZZ_CHECK(c >= 32);
        std::uint32_t const word = format.GetProperties().GetWord();
        bool const wildcard = details::PropertyWord::GetValidity(word) == details::PropertyWord::kValidityWildcard;
        if (IsCustomPixelFormatName(format.GetName()) && !wildcard) {
            // The prefix takes 21 characters and the closing parenthesis one, so a length of 26
            // leaves exactly four for the name.
            MOX_FUZZ_CHECK(text.size() == 26 && HasPrefix(text, "Custom Pixel Format (") && text.back() == ')');
        }
        // The wildcard text wins over a custom name, which is why the check above excludes
        // wildcards.
        if (wildcard) MOX_FUZZ_CHECK(text == "Any Pixel Format");
    }

    unsigned int const numerator = PickValue(ioData, {0, 1, 2, 3, 4, 10, 40, 768, 1024, 1920, 0xFFFFFFFF});
    unsigned int const denominator = PickValue(ioData, {0, 1, 2, 3, 11, 33, 702, 1440, 0xFFFFFFFF});
    PixelAspectRatio const ratio(numerator, denominator);
    Checked(PixelAspectRatioDescription(ratio));
    moxcore::geom::RectT<int> const rect(ioData.ConsumeIntegral<int>(), ioData.ConsumeIntegral<int>(),
                                         ioData.ConsumeIntegral<int>(), ioData.ConsumeIntegral<int>());
    moxcore::UTF16String const size = Checked(VideoFrameSizeDescription(rect, ratio));
    if (!inTranslated) {
        // Sizes appear as given, zero and negative ones included: -5 by 10 starts with "-5w 10h".
        // Only the start is compared, as the rest of the text is not modelled here.
        std::string const dimensions = std::to_string(rect.width) + "w " + std::to_string(rect.height) + "h";
        MOX_FUZZ_CHECK(HasPrefix(Ascii(size), dimensions.c_str()));
    }

    std::int32_t const alpha = static_cast<std::int32_t>(PickValue(ioData, {-1, 0, 1, 2, 3, 7}));
    moxcore::UTF16String const alphaText = Checked(AlphaDescription(static_cast<AlphaChannel>(alpha)));
    if (!inTranslated) {
        // Every value other than 1 and 2 must read "None", those outside the enumeration included.
        MOX_FUZZ_CHECK(Ascii(alphaText) == (alpha == 1   ? "Straight Alpha"
                                            : alpha == 2 ? "Premultiplied Alpha"
                                                         : "None"));
    }

    std::int32_t const quality = static_cast<std::int32_t>(PickValue(ioData, {-1, 0, 1, 2, 3, 4, 5, 6}));
    std::size_t const before = sReports;
    moxcore::UTF16String const qualityText = Checked(RenderQualityDescription(static_cast<RenderQuality>(quality)));
    bool const known = quality >= 1 && quality <= 5;
    // Values 1 to 5 must be silent and others give exactly one report, with or without a
    // translation.
    MOX_FUZZ_CHECK(sReports - before == (known ? 0 : 1));
    if (!known) MOX_FUZZ_CHECK(qualityText.empty());
}

void DescribeColor(FuzzedDataProvider& ioData, bool inTranslated) {
    struct Result {
        bool empty;
        std::size_t reports;
    };
    // Measures one call: whether its text is empty and how many reports it caused. Being generic,
    // it accepts either string type, and Checked picks the matching test.
    auto run = [](auto inDescribe) {
        std::size_t const before = sReports;
        bool const empty = Checked(inDescribe()).empty();
        return Result{empty, sReports - before};
    };
    // A value outside the table gives an empty text after one report, whatever is asked.
    auto expect = [inTranslated](Result inResult, bool inKnown) {
        MOX_FUZZ_CHECK(inResult.reports == (inKnown ? 0u : 1u));
        if (!inKnown) MOX_FUZZ_CHECK(inResult.empty);
        if (inKnown && !inTranslated) MOX_FUZZ_CHECK(!inResult.empty);
    };

    // One choice is shared by the descriptions below that take it, so they run under the same
    // setting.
    LocalizedDescription const localized = PickLocalized(ioData);
    std::int32_t const system = static_cast<std::int32_t>(PickValue(ioData, {-1, 0, 1, 2, 99}));
    expect(run([&] {
               return GetColorManagementSystemDescription(static_cast<color::ColorManagementSystem>(system), localized);
           }),
           system == 0 || system == 1);
    std::uint32_t const method = PickValue(ioData, {0, 1, 2, 0xFFFFFFFF});
    expect(run([&] {
               return GetLUTInterpolationMethodDescription(static_cast<color::LUTInterpolationMethod>(method),
                                                           localized);
           }),
           method <= 1);
    // The known values are sparse, so the list adds close misses (195, 241) and the negated 196.
    std::int32_t const gamma = static_cast<std::int32_t>(PickValue(ioData, {0, 195, 196, 220, 240, 241, -196}));
    expect(run([&] { return GetSDRGammaDescription(static_cast<color::SDRGamma>(gamma), localized); }),
           gamma == 196 || gamma == 220 || gamma == 240);
    std::uint32_t const white = PickValue(ioData, {0, 100, 200, 203, 300, 301});
    bool const levelOnly = ioData.ConsumeBool();
    expect(run([&] {
               return GetGraphicsWhiteLuminanceDescription(static_cast<color::GraphicsWhiteLuminance>(white),
                                                           levelOnly);
           }),
           white == 100 || white == 203 || white == 300);

    bool const enabled = ioData.ConsumeBool();
    moxcore::UTF8String const effects = Checked(GetColorAwareEffectsEnabledDescription(
        enabled ? color::kColorAwareEffects_Enabled : color::kColorAwareEffects_Disabled, localized));
    // When the caller asks for unlocalized text, an active translator must have no effect, so the
    // comparison is made then as well.
    if (!inTranslated || !details::IsLocalized(localized)) {
        MOX_FUZZ_CHECK(Ascii(effects) == (enabled ? "Enabled" : "Disabled"));
    }

    color::ColorSpace colorSpace;
    std::string const name = ioData.ConsumeRandomLengthString(64);
    colorSpace.baseColorProfile.colorProfileName = moxcore::Std8ToUTF8String(name);
    Result const described = run([&] { return GetColorSpaceDescription(colorSpace); });
    // The text must be empty exactly when the name is, and only an empty name may report. As this
    // holds under a translation too, an empty translation must not blank a named colour space.
    MOX_FUZZ_CHECK(described.empty == name.empty() && described.reports == (name.empty() ? 1u : 0u));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* inData, std::size_t inSize) {
    // Installed once, before any description runs. Unlike the shared silent hook, this one counts,
    // and the report checks depend on that. Returning false asks for no break, so the run goes on
    // after a report.
    static bool const sHooked = [] {
        moxcore::SetAssertHook([](moxcore::AssertReport const&) {
            ++sReports;
            return false;
        });
        return true;
    }();
    (void)sHooked;

    FuzzedDataProvider data(inData, inSize);
    FuzzLocalizer& translator = Translator();
    // The first byte chooses a translation for every key, its text taken from the input.
    translator.mActive = data.ConsumeIntegral<std::uint8_t>() & 1;
    // Drops the text of the previous input, since the localizer is shared by all of them.
    translator.mTranslation.clear();
    if (translator.mActive) {
        std::string const text = data.ConsumeRandomLengthString(48);
        translator.mTranslation = moxcore::UTF8to16(moxcore::Std8ToUTF8String(text));
    }
    bool const translated = translator.mActive;

    // The four steps draw from one provider, each starting where the one before stopped. Adding or
    // moving a read changes what later bytes of a saved input mean.
    DescribeTime(data, translated);
    DescribeAudio(data, translated);
    DescribeVideo(data, translated);
    DescribeColor(data, translated);
    return 0;
}
