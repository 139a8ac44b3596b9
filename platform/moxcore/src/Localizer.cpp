/*
 * Turns a key into display text through one localizer shared by the whole process.
 * Localizer::GetString asks Lookup first and falls back on the English text carried in the key
 * itself. Get and SetLocalizer work on the same slot under its mutex, so localizers can be swapped
 * while other threads fetch them.
 */
#include "moxcore/Localizer.h"

#include <atomic>
#include <cstring>
#include <mutex>
#include <vector>

namespace moxcore {

namespace {

struct LocalizerSlot {
    std::mutex mutex;
    std::shared_ptr<Localizer> current;
    // Every localizer ever installed stays alive, so that a reference from Get() held by
    // one thread survives another thread's SetLocalizer.
    std::vector<std::shared_ptr<Localizer>> installed;
};

LocalizerSlot& GetSlot() {
    static LocalizerSlot sSlot;
    return sSlot;
}

Localizer& BuiltIn() {
    static Localizer sBuiltIn;
    return sBuiltIn;
}

// The English text: everything after the first "=", or the whole key.
UTF16String EnglishText(unsigned char const* inKey, std::size_t inLength) {
    // Only the first "=" splits the key: "Sum=a=b" gives "a=b", and a key ending in "=" gives an
    // empty text.
    for (std::size_t i = 0; i < inLength; ++i) {
        if (inKey[i] == '=') return UTF8to16(inKey + i + 1, inLength - i - 1);
    }
    return UTF8to16(inKey, inLength);
}

} // namespace

Localizer::~Localizer() = default;

bool Localizer::Lookup(UTF8String const&, UTF16String&) const { return false; }

Localizer& Localizer::Get() {
    LocalizerSlot& slot = GetSlot();
    std::lock_guard<std::mutex> lock(slot.mutex);
    return slot.current ? *slot.current : BuiltIn();
}

std::shared_ptr<Localizer> Localizer::SetLocalizer(std::shared_ptr<Localizer> inLocalizer) {
    LocalizerSlot& slot = GetSlot();
    std::lock_guard<std::mutex> lock(slot.mutex);
    std::shared_ptr<Localizer> previous = std::move(slot.current);
    // A null argument is not recorded; it only clears current, after which Get() returns BuiltIn()
    // again.
    if (inLocalizer) slot.installed.push_back(inLocalizer);
    slot.current = std::move(inLocalizer);
    return previous;
}

UTF16String Localizer::GetString(UTF8String const& inKey) const {
    UTF16String translated;
    if (Lookup(inKey, translated)) return translated;
    return EnglishText(inKey.data(), inKey.size());
}

UTF16String Localizer::GetString(char const* inKey) const { return GetString(AsciiToUTF8(inKey)); }

// Splits at the first "=" as EnglishText does, but consults no Localizer.
UTF8String GetNonLocalizedStringUTF8(char const* inKey) {
    if (inKey == nullptr) return UTF8String();
    char const* eq = std::strchr(inKey, '=');
    return AsciiToUTF8(eq != nullptr ? eq + 1 : inKey);
}

char const* Locale::Default() noexcept { return "en_US"; }

} // namespace moxcore
