// The built-in pixel-format table, its lookups in both directions, the registry of custom
// pixel formats, and the text output of a pixel format.

#include "moxmediatypes/PixelFormat.h"

#include "moxmediatypes/Descriptions.h"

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

struct BuiltInPixelFormat {
    std::uint32_t name;
    std::uint32_t properties;
    char const* descriptiveName;
};

constexpr BuiltInPixelFormat Row(char const (&inFourCC)[5], std::uint32_t inProperties, char const* inDescriptiveName) {
    return {static_cast<std::uint32_t>(details::PixelFormatNameFromText(inFourCC)), inProperties, inDescriptiveName};
}

// The built-in formats in table order; both lookups give the first row that matches.
constexpr BuiltInPixelFormat kBuiltInPixelFormats[] = {
    Row("vuya", 0x080181, "VUYA_4444_8u"),
    Row("vuyp", 0x080281, "VUYP_4444_8u"),
    Row("vuyx", 0x080381, "VUYX_4444_8u"),
    Row("VUYA", 0x0801A1, "VUYA_4444_8u_709"),
    Row("vup7", 0x0802A1, "VUYP_4444_8u_709"),
    Row("vux7", 0x0803A1, "VUYX_4444_8u_709"),
    Row("Vuya", 0x080185, "VUYA_4444_15u"),
    Row("Vuyp", 0x080285, "VUYP_4444_15u"),
    Row("Vuyx", 0x080385, "VUYX_4444_15u"),
    Row("sv44", 0x2800A7, "Invalid"),
    Row("sv46", 0x280087, "Invalid"),
    Row("s4as", 0x2801A7, "Invalid"),
    Row("s4a6", 0x280187, "Invalid"),
    Row("s4ps", 0x2802A7, "Invalid"),
    Row("s4p6", 0x280287, "Invalid"),
    Row("s4xs", 0x2803A7, "Invalid"),
    Row("s4x6", 0x280387, "Invalid"),
    Row("VUya", 0x08019B, "VUYA_4444_32f"),
    Row("VUyp", 0x08029B, "VUYP_4444_32f"),
    Row("VUyx", 0x08039B, "VUYX_4444_32f"),
    Row("vUYa", 0x0801BB, "VUYA_4444_32f_709"),
    Row("VUp7", 0x0802BB, "VUYP_4444_32f_709"),
    Row("VUx7", 0x0803BB, "VUYX_4444_32f_709"),
    Row("bgra", 0x080120, "BGRA_4444_8u"),
    Row("bgrp", 0x080220, "BGRP_4444_8u"),
    Row("bgrx", 0x080320, "BGRX_4444_8u"),
    Row("Bgra", 0x080124, "BGRA_4444_15u"),
    Row("Bgrp", 0x080224, "BGRP_4444_15u"),
    Row("Bgrx", 0x080324, "BGRX_4444_15u"),
    Row("BGra", 0x08013A, "BGRA_4444_32f"),
    Row("BGrp", 0x08023A, "BGRP_4444_32f"),
    Row("BGrx", 0x08033A, "BGRX_4444_32f"),
    Row("BGaL", 0x08413A, "BGRA_4444_32f_Linear"),
    Row("BGpL", 0x08423A, "BGRP_4444_32f_Linear"),
    Row("BGxL", 0x08433A, "BGRX_4444_32f_Linear"),
    Row("argb", 0x082120, "ARGB_4444_8u"),
    Row("prgb", 0x082220, "PRGB_4444_8u"),
    Row("xrgb", 0x082320, "XRGB_4444_8u"),
    Row("Argb", 0x082124, "ARGB_4444_15u"),
    Row("Prgb", 0x082224, "PRGB_4444_15u"),
    Row("Xrgb", 0x082324, "XRGB_4444_15u"),
    Row("ARgb", 0x08213A, "ARGB_4444_32f"),
    Row("PRgb", 0x08223A, "PRGB_4444_32f"),
    Row("XRgb", 0x08233A, "XRGB_4444_32f"),
    Row("ARgL", 0x08613A, "ARGB_4444_32f_Linear"),
    Row("PRgL", 0x08623A, "PRGB_4444_32f_Linear"),
    Row("XRgL", 0x08633A, "XRGB_4444_32f_Linear"),
    Row("ARgP", 0x48213A, "ARGB_4444_32f_Planar"),
    Row("RGBP", 0x48203A, "RGB_444_32f_Planar"),
    Row("RGB1", 0x080022, "RGB_444_10u"),
    Row("uyvy", 0x080881, "UYVY_422_8u"),
    Row("uyv7", 0x0808A1, "UYVY_422_8u_709"),
    Row("yuy2", 0x082881, "YUYV_422_8u"),
    Row("yuy3", 0x0828A1, "YUYV_422_8u_709"),
    Row("UYvy", 0x08089B, "UYVY_422_32f"),
    Row("UYv7", 0x0808BB, "UYVY_422_32f_709"),
    Row("YUy2", 0x08289B, "YUYV_422_32f"),
    Row("YUy3", 0x0828BB, "YUYV_422_32f_709"),
    Row("v210", 0x080883, "V210_422_10u"),
    Row("v211", 0x0808A3, "V210_422_10u_709"),
    Row("v21f", 0x080823, "Invalid"),
    Row("dvn2", 0x089081, "NTSCDV25"),
    Row("dvp2", 0x091081, "PALDV25"),
    Row("dvn5", 0x0B9081, "NTSCDV50"),
    Row("dvp5", 0x0C1081, "PALDV50"),
    Row("dvn7", 0x0990A1, "NTSC_DV100_720p"),
    Row("dvp7", 0x0A10A1, "PAL_DV100_720p"),
    Row("dvn1", 0x0A90A1, "NTSC_DV100_1080i"),
    Row("dvp1", 0x0B10A1, "PAL_DV100_1080i"),
    Row("yvi2", 0x0C9881, "YUV_420_MPEG2_FIELD"),
    Row("yv12", 0x0D1881, "YUV_420_MPEG2_FRAME"),
    Row("yvif", 0x0C9801, "YUV_420_MPEG2_FIELD_FullRange"),
    Row("yv1f", 0x0D1801, "YUV_420_MPEG2_FRAME_FullRange"),
    Row("yvi7", 0x0C98A1, "YUV_420_MPEG2_FIELD_709"),
    Row("yv17", 0x0D18A1, "YUV_420_MPEG2_FRAME_709"),
    Row("yviF", 0x0C9821, "YUV_420_MPEG2_FIELD_FullRange_709"),
    Row("yv1F", 0x0D1821, "YUV_420_MPEG2_FRAME_FullRange_709"),
    Row("Yvi2", 0x0D9881, "YUV_420_MPEG4_FIELD"),
    Row("Yv12", 0x0E1881, "YUV_420_MPEG4_FRAME"),
    Row("Yvif", 0x0D9801, "YUV_420_MPEG4_FIELD_FullRange"),
    Row("Yv1f", 0x0E1801, "YUV_420_MPEG4_FRAME_FullRange"),
    Row("Yvi7", 0x0D98A1, "YUV_420_MPEG4_FIELD_709"),
    Row("Yv17", 0x0E18A1, "YUV_420_MPEG4_FRAME_709"),
    Row("YviF", 0x0D9821, "YUV_420_MPEG4_FIELD_FullRange_709"),
    Row("Yv1F", 0x0E1821, "YUV_420_MPEG4_FRAME_FullRange_709"),
    Row("nvi3", 0x0E9881, "NV12_MPEG4_FIELD"),
    Row("nv13", 0x0F1881, "NV12_MPEG4_FRAME"),
    Row("nvi1", 0x0E9801, "NV12_MPEG4_FIELD_FullRange"),
    Row("nv11", 0x0F1801, "NV12_MPEG4_FRAME_FullRange"),
    Row("nvi2", 0x0E98A1, "NV12_MPEG4_FIELD_709"),
    Row("nv12", 0x0F18A1, "NV12_MPEG4_FRAME_709"),
    Row("nvi0", 0x0E9821, "NV12_MPEG4_FIELD_709_FullRange"),
    Row("nv10", 0x0F1821, "NV12_MPEG4_FRAME_709_FullRange"),
    Row("Nvi3", 0x0EB881, "YVU_420_BIPLANAR_MPEG4_FIELD"),
    Row("Nv13", 0x0F3881, "YVU_420_BIPLANAR_MPEG4_FRAME"),
    Row("Nvi1", 0x0EB801, "YVU_420_BIPLANAR_MPEG4_FIELD_FullRange"),
    Row("Nv11", 0x0F3801, "YVU_420_BIPLANAR_MPEG4_FRAME_FullRange"),
    Row("Nvi2", 0x0EB8A1, "YVU_420_BIPLANAR_MPEG4_FIELD_709"),
    Row("Nv12", 0x0F38A1, "YVU_420_BIPLANAR_MPEG4_FRAME_709"),
    Row("Nvi0", 0x0EB821, "YVU_420_BIPLANAR_MPEG4_FIELD_709_FullRange"),
    Row("Nv10", 0x0F3821, "YVU_420_BIPLANAR_MPEG4_FRAME_709_FullRange"),
    Row("p210", 0x280BA3, "P210_422_BIPLANAR_10"),
    Row("p21f", 0x280B23, "Invalid"),
    Row("sv20", 0x280B87, "Invalid"),
    Row("sv22", 0x280BA7, "Invalid"),
    Row("p0i0", 0x0E98A3, "P010_MPEG4_FIELD_709"),
    Row("p010", 0x0F18A3, "P010_MPEG4_FRAME_709"),
    Row("p0if", 0x0E9823, "P010_MPEG4_FIELD_709_FullRange"),
    Row("p01f", 0x0F1823, "P010_MPEG4_FRAME_709_FullRange"),
    Row("P0i0", 0x0E98C3, "P010_MPEG4_FIELD_2020"),
    Row("P010", 0x0F18C3, "P010_MPEG4_FRAME_2020"),
    Row("P0if", 0x0E9843, "P010_MPEG4_FIELD_2020_FullRange"),
    Row("P01f", 0x0F1843, "P010_MPEG4_FRAME_2020_FullRange"),
    Row("POi0", 0x0E98E3, "P010_MPEG4_FIELD_HDR"),
    Row("PO10", 0x0F18E3, "P010_MPEG4_FRAME_HDR"),
    Row("POif", 0x0E9863, "P010_MPEG4_FIELD_FullRange"),
    Row("PO1f", 0x0F1863, "P010_MPEG4_FRAME_FullRange"),
    Row("Phl0", 0x0E98E3, "P010_MPEG4_FIELD_HDR_HLG"),
    Row("PHL0", 0x0F18E3, "P010_MPEG4_FRAME_HDR_HLG"),
    Row("Phlf", 0x0E9863, "P010_MPEG4_FIELD_FullRange_HLG"),
    Row("PHLf", 0x0F1863, "P010_MPEG4_FRAME_FullRange_HLG"),
    Row("y210", 0x080BA3, "Invalid"),
    Row("y21f", 0x080B23, "Invalid"),
};

constexpr std::size_t kBuiltInCount = std::size(kBuiltInPixelFormats);
static_assert(kBuiltInCount == 123, "the built-in table has 123 rows");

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
