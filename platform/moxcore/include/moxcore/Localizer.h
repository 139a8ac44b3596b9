#pragma once
#include "moxcore/LanguageCheck.h"

#include "moxcore/Export.h"
#include "moxcore/Strings.h"

#include <memory>

namespace moxcore {

// Looks up display text by key. A key has the form "$$$/group/name=English text"; the
// lookup gives the translation of the whole key, or else the English text after the
// first "=" (the whole key when it has none).
class MOXCORE_API Localizer {
public:
    virtual ~Localizer();
    // The translation of inKey, or false when there is none.
    virtual bool Lookup(UTF8String const& inKey, UTF16String& outText) const;

    // The process-wide localizer. SetLocalizer installs another (tests do) and returns
    // the previous; null restores the built-in one, which has no translations. Installed
    // localizers live until the process ends, so a reference from Get() stays valid.
    static Localizer& Get();
    static std::shared_ptr<Localizer> SetLocalizer(std::shared_ptr<Localizer> inLocalizer);

    // The text of inKey: its translation or its English text.
    UTF16String GetString(UTF8String const& inKey) const;
    UTF16String GetString(char const* inKey) const;
};

// The English text of a key as UTF-8, with no lookup.
MOXCORE_API UTF8String GetNonLocalizedStringUTF8(char const* inKey);

// The default locale (the built-in localizer's only one).
struct MOXCORE_API Locale {
    static char const* Default() noexcept;
};

} // namespace moxcore
