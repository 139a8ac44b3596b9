/*
 * Checks that a lookup gives the English text behind the first equals sign by default, and that a
 * localizer installed at run time answers instead until the previous one is put back.
 */
#include "moxcore/Localizer.h"
#include "moxcore/Strings.h"

#include <gtest/gtest.h>

#include <memory>

using namespace moxcore;

namespace {
class MarkingLocalizer : public Localizer {
public:
    bool Lookup(UTF8String const& inKey, UTF16String& outText) const override {
        outText = AsciiToUTF16("[") + UTF8to16(inKey) + AsciiToUTF16("]");
        return true;
    }
};
} // namespace

TEST(CoreLocalizer, EnglishTextOrTranslation) {
    EXPECT_EQ(Localizer::Get().GetString("$$$/moxmediatypes/A/B=Left = L"), AsciiToUTF16("Left = L"));
    EXPECT_EQ(Localizer::Get().GetString("no equals"), AsciiToUTF16("no equals"));
    EXPECT_EQ(UTF8ToStd8String(GetNonLocalizedStringUTF8("$$$/x/y=Plain")), "Plain");
    // The localizer is process-wide, so the previous one is kept and restored; otherwise later
    // tests would get bracketed text.
    auto previous = Localizer::SetLocalizer(std::make_shared<MarkingLocalizer>());
    EXPECT_EQ(Localizer::Get().GetString("$$$/x/y=Z"), AsciiToUTF16("[$$$/x/y=Z]"));
    Localizer::SetLocalizer(previous);
    EXPECT_EQ(Localizer::Get().GetString("$$$/x/y=Z"), AsciiToUTF16("Z"));
}
