// Codec families of FourCCs, and the translation of alternative codes.

#include "moxmediatypes/CodecFamilies.h"

#include "LoadOrder.h"

#include <algorithm>
#include <array>
#include <cstddef>

namespace moxmediatypes {

namespace {

constexpr std::uint32_t F(char const (&inCode)[5]) noexcept { return details::CodecFourCC(inCode); }

// The most codes of one family (XDCAM HD); unused places of a row hold 0, which is no code.
constexpr std::size_t kMaxCodesPerFamily = 19;

struct CodecFamily {
    char const* name;
    std::array<std::uint32_t, kMaxCodesPerFamily> codes;
};

// Every family with every one of its codes, spelled out one by one (no code lies in two
// families). The first 37 are video families, the next 15 audio families, and the last
// row names every code that is in no other row.
constexpr CodecFamily kCodecFamilies[] = {
    {"DNxHD", {F("AVdn")}},
    {"DNxHR", {F("AVdh")}},
    {"HDV",
     {F("HDV1"), F("HDV2"), F("hdv1"), F("hdv2"), F("hdv3"), F("hdv4"), F("hdv5"), F("hdv6"), F("hdv7"), F("hdv8"),
      F("hdv9"), F("hdva")}},
    {"ProRes", {F("ap4h"), F("ap4x"), F("apch"), F("apcn"), F("apco"), F("apcs")}},
    {"ProRes RAW", {F("aprh"), F("aprn")}},
    {"XDCAM HD",
     {F("xd59"), F("xd5a"), F("xd5b"), F("xd5c"), F("xd5d"), F("xd5e"), F("xd5f"), F("xdh2"), F("xdhd"), F("xdv1"),
      F("xdv2"), F("xdv3"), F("xdv4"), F("xdv5"), F("xdv6"), F("xdv7"), F("xdv8"), F("xdv9"), F("xdva")}},
    {"XDCAM EX", {F("XCEX"), F("xdvb"), F("xdvc"), F("xdvd"), F("xdve"), F("xdvf")}},
    {"DV", {F("05vd"), F("1hvd"), F("25vd"), F("dsv2"), F("dsvd"), F("dsvn"), F("dsvp"), F("dv5n"), F("dv5p")}},
    {"DVCPRO HD", {F("dvh2"), F("dvh3"), F("dvh5"), F("dvh6"), F("dvhp"), F("dvhq"), F("dvn1"), F("dvn5"), F("dvn7")}},
    {"Sony RAW", {F("SRAW")}},
    {"Sony XOCN", {F("XOCN")}},
    {"REDCODE RAW", {F("REDC")}},
    {"N-RAW", {F("NRAW")}},
    {"ARRIRAW", {F("ARRI")}},
    {"AVC-Intra",
     {F("ai12"), F("ai13"), F("ai15"), F("ai16"), F("ai1p"), F("ai1q"), F("ai52"), F("ai53"), F("ai55"), F("ai56"),
      F("ai5p"), F("ai5q"), F("avci")}},
    {"Blackmagic RAW", {F("BRAW")}},
    {"Canon RAW", {F("CRAW")}},
    {"Cineform", {F("CFHD")}},
    {"JPEG", {F("jpeg")}},
    {"JPEG 2000", {F("jp2c")}},
    {"PNG", {F("png ")}},
    {"TIFF", {F("tiff")}},
    {"GIF", {F("gif ")}},
    {"Targa", {F("tvjp")}},
    {"Motion JPEG", {F("mjpg")}},
    {"MPEG 1", {F("MPG1")}},
    {"MPEG 2", {F("MPEG"), F("MPIN")}},
    {"MPEG 4", {F("HPIN"), F("MPG4")}},
    {"H.264", {F("H264"), F("avc1")}},
    {"HEVC", {F("HEVC")}},
    {"Cineon / DPX", {F("DPX ")}},
    {"AVC Long GOP", {F("AG17"), F("AG1t"), F("AG57"), F("AG5t"), F("av10"), F("avl0"), F("avl2"), F("avl5")}},
    {"Uncompressed YUV",
     {F("012v"), F("2VUY"), F("2YUY"), F("2vuy"), F("3YUY"), F("UYVY"), F("VUYI"), F("YUV2"), F("YV12"), F("YVYU"),
      F("v210"), F("yvyu")}},
    {"Run length encoding", {F("ELRM"), F("rle ")}},
    {"IMX", {F("imx ")}},
    {"Microsoft Video1", {F("CVSM")}},
    {"Windows media video", {F("wmv ")}},
    {"AAC", {F("AAC "), F("aac ")}},
    {"Uncompressed (PCM)",
     {F("16be"), F("16le"), F("23lf"), F("23ni"), F("42ni"), F("46lf"), F("PCM "), F("fl32"), F("fl64"), F("in24"),
      F("in32"), F("lpcm"), F("pcm "), F("raw "), F("twos")}},
    {"MPEG Audio", {F(".mp1"), F(".mp2"), F(".mp3"), F("mp1 "), F("mp2 "), F("mp4a")}},
    {"Dolby Digital", {F("ac-3")}},
    {"Dolby Digital Plus", {F("ec-3")}},
    {"Apple Lossless", {F("alac")}},
    {"IMA 4:1 ADPCM", {F("ima4")}},
    {"MACE 3:1", {F("MAC3")}},
    {"MACE 6:1", {F("MAC6")}},
    {"Mu-Law PCM", {F("ulaw")}},
    {"A-Law PCM", {F("alaw")}},
    {"ADPCM", {F("apcm")}},
    {"Microsoft GSM", {F("gsm ")}},
    {"Windows Media Audio", {F("wma ")}},
    {"WAVE compressed", {F("wavc")}},
    {"unknown", {}}, // every other code
};

constexpr std::size_t kFamilyCount = std::size(kCodecFamilies);
static_assert(kFamilyCount == 53);
constexpr std::size_t kUnknownFamily = kFamilyCount - 1;

// The codes of all families, sorted, each with the index of its family.
struct CodeEntry {
    std::uint32_t code;
    std::size_t family;
};

constexpr std::size_t CountCodes() noexcept {
    std::size_t count = 0;
    for (CodecFamily const& family : kCodecFamilies) {
        for (std::uint32_t code : family.codes) {
            count += code != 0 ? 1 : 0;
        }
    }
    return count;
}
constexpr std::size_t kCodeCount = CountCodes();
static_assert(kCodeCount == 162);

constexpr std::array<CodeEntry, kCodeCount> MakeCodeIndex() noexcept {
    std::array<CodeEntry, kCodeCount> index{};
    std::size_t count = 0;
    for (std::size_t family = 0; family < kFamilyCount; ++family) {
        for (std::uint32_t code : kCodecFamilies[family].codes) {
            if (code == 0) {
                continue;
            }
            // Insertion sort: the table is small and this runs at compile time.
            std::size_t at = count++;
            while (at > 0 && index[at - 1].code > code) {
                index[at] = index[at - 1];
                --at;
            }
            index[at] = CodeEntry{code, family};
        }
    }
    return index;
}
constexpr std::array<CodeEntry, kCodeCount> kCodeIndex = MakeCodeIndex();

constexpr bool CodesAreUnique() noexcept {
    for (std::size_t i = 1; i < kCodeCount; ++i) {
        if (kCodeIndex[i - 1].code == kCodeIndex[i].code) {
            return false;
        }
    }
    return true;
}
static_assert(CodesAreUnique(), "a code is listed in two families");

std::array<std::string, kFamilyCount> MakeFamilyNames() {
    std::array<std::string, kFamilyCount> names;
    for (std::size_t family = 0; family < kFamilyCount; ++family) {
        names[family] = kCodecFamilies[family].name;
    }
    return names;
}

// The family names, created at load in the order of the table and destroyed at unload.
std::array<std::string, kFamilyCount> const sCodecFamilyNames MOX_LOAD_ORDER(MOX_LOAD_CODEC_FAMILY_NAMES) =
    MakeFamilyNames();

} // namespace

std::string GetCodecFamilyName(unsigned int inFourCC) {
    std::uint32_t const code = inFourCC;
    auto const found =
        std::lower_bound(kCodeIndex.begin(), kCodeIndex.end(), code,
                         [](CodeEntry const& inEntry, std::uint32_t inCode) { return inEntry.code < inCode; });
    if (found != kCodeIndex.end() && found->code == code) {
        return sCodecFamilyNames[found->family];
    }
    return sCodecFamilyNames[kUnknownFamily];
}

unsigned int TranslateFourCC(unsigned int inFourCC) {
    // "cva1" to "cva4": four consecutive codes.
    static_assert(F("cva4") - F("cva1") == 3);
    if (inFourCC >= F("cva1") && inFourCC <= F("cva4")) {
        return F("avci");
    }
    if (inFourCC == F("MCPT")) {
        return F("MPEG");
    }
    return inFourCC;
}

} // namespace moxmediatypes
