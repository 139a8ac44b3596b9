// Descriptions of the colour-management settings and of colour spaces.
#include "moxmediatypes/ColorManagementSettings.h"
#include "moxmediatypes/ColorSpace.h"
#include "moxmediatypes/Descriptions.h"

#include "AssertCapture.h"
#include "DescriptionTestSupport.h"
#include "TestLocalizer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace moxmediatypes;

using moxtest::Text;

constexpr LocalizedDescription kLocalized = kLocalizedDescription_Localized;
// Plain text is expected for each value other than the localized one, including two given as bare
// numbers.
LocalizedDescription const kPlainValues[] = {kLocalizedDescription_Unlocalized, static_cast<LocalizedDescription>(2),
                                             static_cast<LocalizedDescription>(255)};

// The English part of the key and the plain text are kept apart because they can differ:
// Tetrahedral mentions GPU acceleration in its key but not in its plain form.
struct SettingCase {
    // Wide enough for the signed settings and the unsigned one alike: -1 and 0xFFFFFFFF stay
    // different values until the cast to the enumeration.
    std::int64_t value;
    char const* key;
    char const* english; // the key's English text
    char const* plain;
};

// One of the three enumerated settings, called with a value of its enumeration.
using SettingDescription = std::function<moxcore::UTF16String(std::int64_t, LocalizedDescription)>;

// Holds what the shared tests need for one setting. The function name and the message prefix must
// match the report exactly, the prefix being followed by the value in decimal.
struct Setting {
    char const* function;
    SettingDescription describe;
    std::vector<SettingCase> named;
    std::vector<std::int64_t> unnamed;
    char const* messagePrefix;
};

std::vector<Setting> const kSettings = {
    {"moxmediatypes::GetColorManagementSystemDescription",
     [](std::int64_t v, LocalizedDescription l) {
         return GetColorManagementSystemDescription(static_cast<color::ColorManagementSystem>(v), l);
     },
     {{0, "$$$/moxmediatypes/ColorManagementSystem/Quorlan=Quorlan color managed", "Quorlan color managed",
       "Quorlan color managed"},
      {1, "$$$/moxmediatypes/ColorManagementSystem/OCIO=OCIO color managed", "OCIO color managed",
       "OCIO color managed"}},
     {99, -1, 2, INT32_MIN, INT32_MAX},
     "Unsupported Color management systems: "},
    {"moxmediatypes::GetLUTInterpolationMethodDescription",
     [](std::int64_t v, LocalizedDescription l) {
         return GetLUTInterpolationMethodDescription(static_cast<color::LUTInterpolationMethod>(v), l);
     },
     {{0, "$$$/moxmediatypes/LUTInterpolationMethod/TriLinear=Trilinear", "Trilinear", "Trilinear"},
      {1, "$$$/moxmediatypes/LUTInterpolationMethod/Tetrahedral=Tetrahedral (requires GPU acceleration)",
       "Tetrahedral (requires GPU acceleration)", "Tetrahedral"}},
     {2, 0xFFFFFFFF, 0x80000000},
     "Unsupported LUT Interpolation method: "},
    {"moxmediatypes::GetSDRGammaDescription",
     [](std::int64_t v, LocalizedDescription l) { return GetSDRGammaDescription(static_cast<color::SDRGamma>(v), l); },
     {{196, "$$$/moxmediatypes/SDRGamma/Rec709A=1.96 (QuickTime)", "1.96 (QuickTime)", "1.96 (QuickTime)"},
      {220, "$$$/moxmediatypes/SDRGamma/WebDelivery=2.2 (Web)", "2.2 (Web)", "2.2 (Web)"},
      {240, "$$$/moxmediatypes/SDRGamma/Broadcast=2.4 (Broadcast)", "2.4 (Broadcast)", "2.4 (Broadcast)"}},
     {241, 0, -240, INT32_MIN},
     "Unsupported SDR Gamma used: "},
};

TEST(ColorDescriptions, SettingsLocalizedAndPlain) {
    // No localizer is installed for this first half, so localized text comes out as the part of
    // the key after the equals sign. The capture confirms that named values raise no report.
    moxtest::AssertCapture capture;
    for (Setting const& s : kSettings) {
        for (SettingCase const& c : s.named) {
            EXPECT_EQ(Text(s.describe(c.value, kLocalized)), c.english) << s.function << " " << c.value;
            for (LocalizedDescription plain : kPlainValues) {
                EXPECT_EQ(Text(s.describe(c.value, plain)), c.plain) << s.function << " " << c.value;
            }
        }
    }
    EXPECT_EQ(capture.Count(), 0u);

    // Only localized text is looked up, with the whole key.
    auto localizer = std::make_shared<moxtest::TestLocalizer>();
    moxtest::ScopedLocalizer installed(localizer);
    for (Setting const& s : kSettings) {
        for (SettingCase const& c : s.named) {
            // Emptied for each case, so that the list checked below holds the one key of the
            // localized call. A lookup made by any of the three plain calls would add a second
            // entry.
            localizer->Clear();
            EXPECT_EQ(Text(s.describe(c.value, kLocalized)), std::string("<") + c.key + ">");
            for (LocalizedDescription plain : kPlainValues) EXPECT_EQ(Text(s.describe(c.value, plain)), c.plain);
            EXPECT_EQ(localizer->Keys(), std::vector<std::string>{c.key});
        }
    }
}

TEST(ColorDescriptions, UnnamedSettingsAreReportedWithTheirValue) {
    auto localizer = std::make_shared<moxtest::TestLocalizer>();
    moxtest::ScopedLocalizer installed(localizer);
    for (Setting const& s : kSettings) {
        // The number in the message comes from the 64-bit value: 0xFFFFFFFF must appear as
        // 4294967295 for the interpolation method, while INT32_MIN must appear as -2147483648 for
        // the signed settings.
        for (std::int64_t value : s.unnamed) {
            for (LocalizedDescription localized : {kLocalized, kLocalizedDescription_Unlocalized}) {
                // Created anew for each call, so the single report found belongs to this value and
                // this kind of text.
                moxtest::AssertCapture capture;
                EXPECT_TRUE(s.describe(value, localized).empty()) << s.function << " " << value;
                // Signed settings show their sign, the unsigned interpolation method none.
                EXPECT_TRUE(moxtest::HasOneDescriptionReport(capture, s.function, "false",
                                                             s.messagePrefix + std::to_string(value)))
                    << s.function << " " << value;
            }
        }
    }
    // Values without a name are turned away before any lookup, even when localized text was asked
    // for.
    EXPECT_EQ(localizer->Count(), 0u);
}

// Unlike the settings above, these have no separate plain wording: both forms share the text after
// the equals sign, so changing the key's English changes the plain text too.
TEST(ColorDescriptions, ColorAwareEffectsTakePlainEnglishFromTheirKey) {
    struct Case {
        color::ColorAwareEffectsEnabled value;
        char const* key;
        char const* english;
    };
    Case const cases[] = {
        {color::kColorAwareEffects_Enabled,
         "$$$/moxmediatypes/AdvancedSequenceSettings/ColorAwareEffects/Enabled=Enabled", "Enabled"},
        {color::kColorAwareEffects_Disabled,
         "$$$/moxmediatypes/AdvancedSequenceSettings/ColorAwareEffects/Disabled=Disabled", "Disabled"},
    };
    for (Case const& c : cases) {
        EXPECT_EQ(Text(GetColorAwareEffectsEnabledDescription(c.value, kLocalized)), c.english);
        for (LocalizedDescription plain : kPlainValues) {
            EXPECT_EQ(Text(GetColorAwareEffectsEnabledDescription(c.value, plain)), c.english);
        }
    }

    auto localizer = std::make_shared<moxtest::TestLocalizer>();
    moxtest::ScopedLocalizer installed(localizer);
    // Just one of the two keys gets a translation. The other comes back in angle brackets, which
    // shows that the whole key reached the localizer.
    localizer->Translate(cases[1].key, "D\xC3\xA9sactiv\xC3\xA9");
    EXPECT_EQ(Text(GetColorAwareEffectsEnabledDescription(cases[0].value, kLocalized)),
              std::string("<") + cases[0].key + ">");
    EXPECT_EQ(Text(GetColorAwareEffectsEnabledDescription(cases[1].value, kLocalized)), "D\xC3\xA9sactiv\xC3\xA9");
    // Keys are recorded in the order of the calls, one for each of the two localized requests.
    EXPECT_EQ(localizer->Keys(), (std::vector<std::string>{cases[0].key, cases[1].key}));
    // Plain English is the key's English text, with no lookup.
    localizer->Clear();
    EXPECT_EQ(Text(GetColorAwareEffectsEnabledDescription(cases[1].value, kLocalizedDescription_Unlocalized)),
              "Disabled");
    EXPECT_EQ(localizer->Count(), 0u);
}

TEST(ColorDescriptions, GraphicsWhiteIsNeverLocalized) {
    auto localizer = std::make_shared<moxtest::TestLocalizer>();
    moxtest::ScopedLocalizer installed(localizer);
    struct Case {
        std::uint32_t level;
        char const* withSignalLevels;
    };
    moxtest::AssertCapture capture;
    // The second argument chooses the short form: 203 gives "203 (75% HLG, 58% PQ)" with false and
    // "203" with true.
    for (Case const c :
         {Case{100, "100 (63% HLG, 51% PQ)"}, Case{203, "203 (75% HLG, 58% PQ)"}, Case{300, "300 (81% HLG, 62% PQ)"}}) {
        auto const level = static_cast<color::GraphicsWhiteLuminance>(c.level);
        EXPECT_EQ(Text(GetGraphicsWhiteLuminanceDescription(level, false)), c.withSignalLevels);
        EXPECT_EQ(Text(GetGraphicsWhiteLuminanceDescription(level, true)), std::to_string(c.level));
    }
    EXPECT_EQ(capture.Count(), 0u);
    // 200 and 101 lie close to named levels and must not be rounded to them; the last value must
    // be reported unsigned, as 4294967295.
    for (std::uint32_t level : {200u, 0u, 101u, 0xFFFFFFFFu}) {
        for (bool levelOnly : {false, true}) {
            // One capture serves the whole loop, so it is emptied before each call; otherwise the
            // second call would already find two reports.
            capture.Clear();
            EXPECT_TRUE(
                GetGraphicsWhiteLuminanceDescription(static_cast<color::GraphicsWhiteLuminance>(level), levelOnly)
                    .empty());
            EXPECT_TRUE(moxtest::HasOneDescriptionReport(
                capture, "moxmediatypes::GetGraphicsWhiteLuminanceDescription", "false",
                "Unsupported graphics white setting: " + std::to_string(level)))
                << level;
        }
    }
    EXPECT_EQ(localizer->Count(), 0u);
}

// Sets the profile name that the description is read from; a space left at its defaults has an
// empty name and serves as the failing case below.
color::ColorSpace Named(std::string const& inName) {
    color::ColorSpace colorSpace;
    colorSpace.baseColorProfile.colorProfileName = moxcore::Std8ToUTF8String(inName);
    colorSpace.baseProfileType = color::kBaseProfileType_Tagged;
    return colorSpace;
}

TEST(ColorDescriptions, ColorSpacesShowTheirProfileName) {
    auto localizer = std::make_shared<moxtest::TestLocalizer>();
    moxtest::ScopedLocalizer installed(localizer);
    moxtest::AssertCapture capture;
    // The name is returned as it stands. The next case looks like a localization key with a
    // placeholder and must still come back whole, including the part before the equals sign.
    EXPECT_EQ(Text(GetColorSpaceDescription(Named("BT.709 RGB Full"))), "BT.709 RGB Full");
    // Nothing is added, looked up or filled in.
    EXPECT_EQ(Text(GetColorSpaceDescription(Named("$$$/moxmediatypes/X=@0 Rec. 2100 \xE2\x80\x94 PQ"))),
              "$$$/moxmediatypes/X=@0 Rec. 2100 \xE2\x80\x94 PQ");
    // Malformed UTF-8 comes out as replacement characters.
    EXPECT_EQ(GetColorSpaceDescription(Named("a\xFF")), (moxcore::UTF16String{L'a', L'\xFFFD'}));
    // Checked before the failing call, which proves that malformed text raises no report and that
    // the one found below comes from the empty name.
    EXPECT_EQ(capture.Count(), 0u);

    EXPECT_TRUE(GetColorSpaceDescription(color::ColorSpace()).empty());
    EXPECT_TRUE(moxtest::HasOneDescriptionReport(capture, "moxmediatypes::GetColorSpaceDescription", "false",
                                                 "GetColorSpaceDescription::colorSpace has empty mName"));
    // Covers the whole test: neither the names nor the failure led to a lookup.
    EXPECT_EQ(localizer->Count(), 0u);
}

} // namespace
