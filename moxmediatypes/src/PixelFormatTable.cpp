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
#include <iterator>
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

// The words of the table as they were written before the rows named their fields.
constexpr std::uint32_t kTodaysWords[] = {
    0x080181 /* vuya */,
    0x080281 /* vuyp */,
    0x080381 /* vuyx */,
    0x0801A1 /* VUYA */,
    0x0802A1 /* vup7 */,
    0x0803A1 /* vux7 */,
    0x080185 /* Vuya */,
    0x080285 /* Vuyp */,
    0x080385 /* Vuyx */,
    0x2800A7 /* sv44 */,
    0x280087 /* sv46 */,
    0x2801A7 /* s4as */,
    0x280187 /* s4a6 */,
    0x2802A7 /* s4ps */,
    0x280287 /* s4p6 */,
    0x2803A7 /* s4xs */,
    0x280387 /* s4x6 */,
    0x08019B /* VUya */,
    0x08029B /* VUyp */,
    0x08039B /* VUyx */,
    0x0801BB /* vUYa */,
    0x0802BB /* VUp7 */,
    0x0803BB /* VUx7 */,
    0x080120 /* bgra */,
    0x080220 /* bgrp */,
    0x080320 /* bgrx */,
    0x080124 /* Bgra */,
    0x080224 /* Bgrp */,
    0x080324 /* Bgrx */,
    0x08013A /* BGra */,
    0x08023A /* BGrp */,
    0x08033A /* BGrx */,
    0x08413A /* BGaL */,
    0x08423A /* BGpL */,
    0x08433A /* BGxL */,
    0x082120 /* argb */,
    0x082220 /* prgb */,
    0x082320 /* xrgb */,
    0x082124 /* Argb */,
    0x082224 /* Prgb */,
    0x082324 /* Xrgb */,
    0x08213A /* ARgb */,
    0x08223A /* PRgb */,
    0x08233A /* XRgb */,
    0x08613A /* ARgL */,
    0x08623A /* PRgL */,
    0x08633A /* XRgL */,
    0x48213A /* ARgP */,
    0x48203A /* RGBP */,
    0x080022 /* RGB1 */,
    0x080881 /* uyvy */,
    0x0808A1 /* uyv7 */,
    0x082881 /* yuy2 */,
    0x0828A1 /* yuy3 */,
    0x08089B /* UYvy */,
    0x0808BB /* UYv7 */,
    0x08289B /* YUy2 */,
    0x0828BB /* YUy3 */,
    0x080883 /* v210 */,
    0x0808A3 /* v211 */,
    0x080823 /* v21f */,
    0x089081 /* dvn2 */,
    0x091081 /* dvp2 */,
    0x0B9081 /* dvn5 */,
    0x0C1081 /* dvp5 */,
    0x0990A1 /* dvn7 */,
    0x0A10A1 /* dvp7 */,
    0x0A90A1 /* dvn1 */,
    0x0B10A1 /* dvp1 */,
    0x0C9881 /* yvi2 */,
    0x0D1881 /* yv12 */,
    0x0C9801 /* yvif */,
    0x0D1801 /* yv1f */,
    0x0C98A1 /* yvi7 */,
    0x0D18A1 /* yv17 */,
    0x0C9821 /* yviF */,
    0x0D1821 /* yv1F */,
    0x0D9881 /* Yvi2 */,
    0x0E1881 /* Yv12 */,
    0x0D9801 /* Yvif */,
    0x0E1801 /* Yv1f */,
    0x0D98A1 /* Yvi7 */,
    0x0E18A1 /* Yv17 */,
    0x0D9821 /* YviF */,
    0x0E1821 /* Yv1F */,
    0x0E9881 /* nvi3 */,
    0x0F1881 /* nv13 */,
    0x0E9801 /* nvi1 */,
    0x0F1801 /* nv11 */,
    0x0E98A1 /* nvi2 */,
    0x0F18A1 /* nv12 */,
    0x0E9821 /* nvi0 */,
    0x0F1821 /* nv10 */,
    0x0EB881 /* Nvi3 */,
    0x0F3881 /* Nv13 */,
    0x0EB801 /* Nvi1 */,
    0x0F3801 /* Nv11 */,
    0x0EB8A1 /* Nvi2 */,
    0x0F38A1 /* Nv12 */,
    0x0EB821 /* Nvi0 */,
    0x0F3821 /* Nv10 */,
    0x280BA3 /* p210 */,
    0x280B23 /* p21f */,
    0x280B87 /* sv20 */,
    0x280BA7 /* sv22 */,
    0x0E98A3 /* p0i0 */,
    0x0F18A3 /* p010 */,
    0x0E9823 /* p0if */,
    0x0F1823 /* p01f */,
    0x0E98C3 /* P0i0 */,
    0x0F18C3 /* P010 */,
    0x0E9843 /* P0if */,
    0x0F1843 /* P01f */,
    0x0E98E3 /* POi0 */,
    0x0F18E3 /* PO10 */,
    0x0E9863 /* POif */,
    0x0F1863 /* PO1f */,
    0x0E98E3 /* Phl0 */,
    0x0F18E3 /* PHL0 */,
    0x0E9863 /* Phlf */,
    0x0F1863 /* PHLf */,
    0x080BA3 /* y210 */,
    0x080B23 /* y21f */
};
static_assert(std::size(kTodaysWords) == kBuiltInCount, "one word per row");

constexpr bool EveryRowHasTodaysWord() {
    for (std::size_t row = 0; row < kBuiltInCount; ++row) {
        if (kBuiltInPixelFormats[row].properties != kTodaysWords[row]) return false;
    }
    return true;
}
static_assert(EveryRowHasTodaysWord(), "the fields of every row make the word it had");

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
