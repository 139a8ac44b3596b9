// The built-in pixel-format table, its lookups in both directions, the registry of custom
// pixel formats, and the text output of a pixel format.

#include "moxmediatypes/PixelFormat.h"

#include "moxmediatypes/Descriptions.h"

#include "PixelFormatTable.h"

#include "moxcore/Memory.h"
#include "moxcore/Strings.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <ostream>
#include <utility>

namespace moxmediatypes {

unsigned int const kPixelFormatFourCC_Any = details::kFourCCAnyValue;
unsigned int const kPixelFormatFourCC_Invalid = details::kFourCCInvalidValue;

namespace {

namespace pw = details::PropertyWord;

using BuiltInPixelFormat = details::PixelFormatTable::Row;
constexpr auto const& kBuiltInPixelFormats = details::PixelFormatTable::kRows;
constexpr std::size_t kBuiltInCount = details::PixelFormatTable::kRowCount;

// ---- Perfect-hash indexes, built at compile time -------------------------------------
// Each index maps the hash of a key to the row that holds it: one multiplication, one
// byte load and one comparison, whatever the key. The multiplier was chosen so that no
// two different names, and no two different property words, share a slot; the build
// checks it. A word that several rows share keeps the first of them, so both lookups
// still give the first matching row in table order.

constexpr int kSlotBits = 10;
constexpr std::size_t kSlotCount = std::size_t{1} << kSlotBits;
constexpr std::uint8_t kNoRow = 0xFF;
static_assert(kBuiltInCount < kNoRow, "row numbers fit a byte");

constexpr std::size_t SlotOf(std::uint32_t inKey) noexcept {
    return static_cast<std::uint32_t>(inKey * 0xB0FD26F9u) >> (32 - kSlotBits);
}

struct PerfectIndex {
    std::array<std::uint8_t, kSlotCount> rows{};
    bool collisionFree = true;
};

template <typename KeyOf>
constexpr PerfectIndex BuildIndex(KeyOf inKeyOf) {
    PerfectIndex index;
    for (std::uint8_t& row : index.rows) row = kNoRow;
    for (std::size_t row = 0; row < kBuiltInCount; ++row) {
        std::uint32_t const key = inKeyOf(kBuiltInPixelFormats[row]);
        std::uint8_t& slot = index.rows[SlotOf(key)];
        if (slot == kNoRow) {
            slot = static_cast<std::uint8_t>(row);
        } else if (inKeyOf(kBuiltInPixelFormats[slot]) != key) {
            index.collisionFree = false;
        } // else a later row with the same key: the first one stays
    }
    return index;
}

constexpr std::uint32_t NameOf(BuiltInPixelFormat const& inRow) noexcept { return inRow.name; }
constexpr std::uint32_t PropertiesOf(BuiltInPixelFormat const& inRow) noexcept { return inRow.properties; }

constexpr PerfectIndex kByName = BuildIndex(NameOf);
constexpr PerfectIndex kByProperties = BuildIndex(PropertiesOf);
static_assert(kByName.collisionFree && kByProperties.collisionFree, "the multiplier separates every key");

// The first row whose key is inKey, or null.
template <typename KeyOf>
inline BuiltInPixelFormat const* FindRow(PerfectIndex const& inIndex, KeyOf inKeyOf, std::uint32_t inKey) noexcept {
    std::uint8_t const row = inIndex.rows[SlotOf(inKey)];
    if (row == kNoRow) return nullptr;
    BuiltInPixelFormat const& candidate = kBuiltInPixelFormats[row];
    return inKeyOf(candidate) == inKey ? &candidate : nullptr;
}

constexpr bool IndexFindsTheFirstRow(PerfectIndex const& inIndex, std::uint32_t (*inKeyOf)(BuiltInPixelFormat const&)) {
    for (std::size_t row = 0; row < kBuiltInCount; ++row) {
        std::uint32_t const key = inKeyOf(kBuiltInPixelFormats[row]);
        std::size_t first = 0;
        while (inKeyOf(kBuiltInPixelFormats[first]) != key) ++first;
        if (inIndex.rows[SlotOf(key)] != first) return false;
    }
    return true;
}
static_assert(IndexFindsTheFirstRow(kByName, NameOf) && IndexFindsTheFirstRow(kByProperties, PropertiesOf),
              "each index finds the first row of every key");

// ---- Custom registry -----------------------------------------------------------------

using Registry = std::map<unsigned int, PixelFormatProperties, std::less<unsigned int>,
                          moxcore::STLAllocator<std::pair<unsigned int const, PixelFormatProperties>>>;

// Guards every access to the registry; an operation must not call back into it.
std::mutex sRegistryMutex;

Registry& GetRegistry() {
    static Registry sRegistry;
    return sRegistry;
}

// Runs an operation on the registry under its lock.
template <typename Operation>
void AccessRegistry(Operation&& inOperation) {
    Registry& registry = GetRegistry();
    std::lock_guard<std::mutex> lock(sRegistryMutex);
    std::forward<Operation>(inOperation)(registry);
}

PixelFormatProperties LookupRegisteredCustomPixelFormatProperties(unsigned int inName) {
    PixelFormatProperties result;
    AccessRegistry([&](Registry& ioRegistry) {
        auto const found = ioRegistry.find(inName);
        if (found != ioRegistry.end()) result = found->second;
    });
    return result;
}

} // namespace

PixelFormatProperties LookupPropertiesForName(PixelFormatName inName) {
    std::uint32_t const name = inName;
    if (name == details::kFourCCAnyValue) return PixelFormatProperties(pw::kWildcardWord);
    if (name == details::kFourCCInvalidValue) return PixelFormatProperties(pw::kUnknownWord);
    if (IsCustomPixelFormatName(inName)) return LookupRegisteredCustomPixelFormatProperties(name);
    BuiltInPixelFormat const* const row = FindRow(kByName, NameOf, name);
    return PixelFormatProperties(row != nullptr ? row->properties : pw::kUnknownWord);
}

PixelFormatName GuessNameForProperties(PixelFormatProperties inProperties) {
    std::uint32_t const word = inProperties.mWord;
    std::uint32_t const validity = pw::GetValidity(word);
    if (validity == pw::kValidityWildcard) return static_cast<PixelFormatName>(details::kFourCCAnyValue);
    if (validity == 0 || pw::GetLayoutClass(word) == pw::kLayoutClassUnknown)
        return static_cast<PixelFormatName>(details::kFourCCInvalidValue);
    BuiltInPixelFormat const* const row = FindRow(kByProperties, PropertiesOf, word);
    return static_cast<PixelFormatName>(row != nullptr ? row->name : details::kFourCCInvalidValue);
}

moxcore::UTF8String GetFourCCDescriptiveName(PixelFormatName inName) {
    char const* text = "Invalid";
    std::uint32_t const name = inName;
    BuiltInPixelFormat const* const row = FindRow(kByName, NameOf, name);
    if (row != nullptr) text = row->descriptiveName;
    return moxcore::UTF8String(reinterpret_cast<unsigned char const*>(text));
}

void RegisterCustomPixelFormatProperties(unsigned int inName, PixelFormatProperties inProperties) {
    AccessRegistry([&](Registry& ioRegistry) { ioRegistry[inName] = inProperties; });
}

unsigned int FindCustomPixelFormatByProperties(PixelFormatProperties inProperties) {
    unsigned int result = details::kFourCCInvalidValue;
    AccessRegistry([&](Registry& ioRegistry) {
        for (auto const& entry : ioRegistry) {
            if (entry.second == inProperties) {
                result = entry.first;
                break;
            }
        }
    });
    return result;
}

// ---- Text output -------------------------------------------------------------------------

std::ostream& operator<<(std::ostream& ioStream, PixelFormat const& inPixelFormat) {
    moxcore::UTF8String const text = moxcore::UTF16to8(PixelFormatDescription(inPixelFormat));
    ioStream.write(reinterpret_cast<char const*>(text.data()), static_cast<std::streamsize>(text.size()));
    return ioStream;
}

std::basic_ostream<unsigned char>& operator<<(std::basic_ostream<unsigned char>& ioStream,
                                              PixelFormat const& inPixelFormat) {
    moxcore::UTF8String const text = moxcore::UTF16to8(PixelFormatDescription(inPixelFormat));
    ioStream.write(text.data(), static_cast<std::streamsize>(text.size()));
    return ioStream;
}

std::basic_ostream<wchar_t>& operator<<(std::basic_ostream<wchar_t>& ioStream, PixelFormat const& inPixelFormat) {
    moxcore::UTF16String const text = PixelFormatDescription(inPixelFormat);
    ioStream.write(text.data(), static_cast<std::streamsize>(text.size()));
    return ioStream;
}

} // namespace moxmediatypes
