/*
 * Builds channel layouts, answers questions about their labels and works out how the channels of
 * one layout feed another. The standard creators are generated from two macro tables, whose
 * entries become label arrays that MakeLayout turns into layouts. Partner lookups and speaker
 * distances come from tables computed at compile time, so a query at run time is an array read.
 * The remapping and relabelling functions build their result in a local and swap it out at the
 * end, so a false return leaves the output as it was. The matrix functions write straight into the
 * caller's matrix, with a row per destination channel and a column per source channel.
 */
#include "moxmediatypes/AudioChannelLayoutUtils.h"

#include "LoadOrder.h"

#include "moxmediatypes/AudioChannelLabel.h"
#include "moxmediatypes/Descriptions.h"

#include "AudioChannelLabelTable.h"

#include "moxcore/Diagnostics.h"
#include "moxcore/Strings.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <iterator>
#include <limits>
#include <numeric>
#include <set>
#include <utility>

namespace moxmediatypes {

namespace {

constexpr char const* kSourceFile = "moxmediatypes/src/AudioChannelLayoutUtils";

// The unsigned value serves as an array index. One upper-bound test is then enough, as a negative
// value would turn into a very large index.
constexpr std::uint32_t LabelValue(AudioChannelLabel inLabel) noexcept { return static_cast<std::uint32_t>(inLabel); }

// Both labels sit at (0, 0, 0) in the grid for want of a real place. The matrix code uses this
// test to keep them out of the nearest-speaker search: with a source of L, R and LFE, a front
// center at (0, 0, 2) is at squared distance 4 from all three and would otherwise take a third of
// its signal from LFE.
constexpr bool IsLowFrequency(AudioChannelLabel inLabel) noexcept {
    return inLabel == kAudioChannelLabel_LowFrequency || inLabel == kAudioChannelLabel_LFE2;
}

// ---- Partner maps ------------------------------------------------------------------------

struct LabelPair {
    // The order inside a pair carries no meaning for lookups, since MakePartnerTable stores both
    // directions.
    AudioChannelLabel first;
    AudioChannelLabel second;
};

// The partner of every label value below the label limit; Discrete where there is none.
using PartnerTable = std::array<AudioChannelLabel, details::kAudioChannelLabelLimit>;

// Each label of a map is a known, non-Discrete label and appears in one pair at most, so
// the map built from the pairs is symmetric.
template <std::size_t N>
constexpr bool PairsAreDisjoint(LabelPair const (&inPairs)[N]) noexcept {
    std::array<bool, details::kAudioChannelLabelLimit> used{};
    for (LabelPair const& pair : inPairs) {
        for (AudioChannelLabel label : {pair.first, pair.second}) {
            // Discrete is the answer for "no partner", so a pair holding it could not be told from
            // a missing one. The test for a known label also keeps the index into the array below
            // its limit, so it has to come before the array is read.
            if (label == kAudioChannelLabel_Discrete || !details::IsKnownAudioChannelLabel(label)) return false;
            // A second appearance would let a later pair overwrite an earlier one in
            // MakePartnerTable: A could still point to B while B points to C.
            if (used[LabelValue(label)]) return false;
            used[LabelValue(label)] = true;
        }
    }
    return true;
}

template <std::size_t N>
constexpr PartnerTable MakePartnerTable(LabelPair const (&inPairs)[N]) noexcept {
    PartnerTable table{};
    // Filled explicitly, so the meaning of an empty slot does not depend on Discrete having the
    // value zero. Label values that fall between enumerators get the same answer.
    for (auto& partner : table) partner = kAudioChannelLabel_Discrete;
    for (LabelPair const& pair : inPairs) {
        // The pair FrontLeft, FrontRight fills two slots: FrontLeft's with FrontRight and
        // FrontRight's with FrontLeft.
        table[LabelValue(pair.first)] = pair.second;
        table[LabelValue(pair.second)] = pair.first;
    }
    return table;
}

// Values at or past the table's end are answered like labels without a partner, so a caller may
// pass a label value that has no enumerator.
constexpr AudioChannelLabel LookUpPartner(PartnerTable const& inTable, AudioChannelLabel inLabel) noexcept {
    std::uint32_t const value = LabelValue(inLabel);
    return value < inTable.size() ? inTable[value] : kAudioChannelLabel_Discrete;
}

// Mirror images across the listener's middle, plus the two low-frequency channels, which count as
// a pair although they share one grid point. Labels on the middle line, such as FrontCenter and
// TopCenter, are absent and so get Discrete.
constexpr LabelPair kLeftRightPairs[] = {
    {kAudioChannelLabel_FrontLeft, kAudioChannelLabel_FrontRight},
    {kAudioChannelLabel_LowFrequency, kAudioChannelLabel_LFE2},
    {kAudioChannelLabel_BackLeft, kAudioChannelLabel_BackRight},
    {kAudioChannelLabel_FrontLeftOfCenter, kAudioChannelLabel_FrontRightOfCenter},
    {kAudioChannelLabel_SideLeft, kAudioChannelLabel_SideRight},
    {kAudioChannelLabel_TopFrontLeft, kAudioChannelLabel_TopFrontRight},
    {kAudioChannelLabel_TopBackLeft, kAudioChannelLabel_TopBackRight},
    {kAudioChannelLabel_FrontLeftWide, kAudioChannelLabel_FrontRightWide},
    {kAudioChannelLabel_LeftHeight, kAudioChannelLabel_RightHeight},
    {kAudioChannelLabel_RearSurroundLeft, kAudioChannelLabel_RearSurroundRight},
    {kAudioChannelLabel_LeftTotal, kAudioChannelLabel_RightTotal},
    {kAudioChannelLabel_BottomFrontLeft, kAudioChannelLabel_BottomFrontRight},
    {kAudioChannelLabel_ProximityLeft, kAudioChannelLabel_ProximityRight},
};
// The side labels have no entry, as they lie on the line between front and back. The channels
// beside the front center are paired with the rear surrounds, because the back pair is already the
// partner of FrontLeft and FrontRight and a label may appear once per map.
constexpr LabelPair kFrontBackPairs[] = {
    {kAudioChannelLabel_FrontLeft, kAudioChannelLabel_BackLeft},
    {kAudioChannelLabel_FrontRight, kAudioChannelLabel_BackRight},
    {kAudioChannelLabel_FrontCenter, kAudioChannelLabel_BackCenter},
    {kAudioChannelLabel_FrontLeftOfCenter, kAudioChannelLabel_RearSurroundLeft},
    {kAudioChannelLabel_FrontRightOfCenter, kAudioChannelLabel_RearSurroundRight},
    {kAudioChannelLabel_TopFrontLeft, kAudioChannelLabel_TopBackLeft},
    {kAudioChannelLabel_TopFrontRight, kAudioChannelLabel_TopBackRight},
    {kAudioChannelLabel_TopFrontCenter, kAudioChannelLabel_TopBackCenter},
};
// The vertical axis needs three maps, since a label can have a partner on two other levels and a
// table holds one per label. FrontLeft leads to TopFrontLeft in this map and to BottomFrontLeft in
// kBottomMiddlePairs, while kTopBottomPairs joins those two directly.
constexpr LabelPair kTopMiddlePairs[] = {
    {kAudioChannelLabel_FrontLeft, kAudioChannelLabel_TopFrontLeft},
    {kAudioChannelLabel_FrontRight, kAudioChannelLabel_TopFrontRight},
    {kAudioChannelLabel_FrontCenter, kAudioChannelLabel_TopFrontCenter},
    {kAudioChannelLabel_BackLeft, kAudioChannelLabel_TopBackLeft},
    {kAudioChannelLabel_BackRight, kAudioChannelLabel_TopBackRight},
    {kAudioChannelLabel_BackCenter, kAudioChannelLabel_TopBackCenter},
};
// The bottom level has front labels alone, so the top back labels get Discrete from this map
// although they have a partner in kTopMiddlePairs.
constexpr LabelPair kTopBottomPairs[] = {
    {kAudioChannelLabel_TopFrontLeft, kAudioChannelLabel_BottomFrontLeft},
    {kAudioChannelLabel_TopFrontRight, kAudioChannelLabel_BottomFrontRight},
    {kAudioChannelLabel_TopFrontCenter, kAudioChannelLabel_BottomFrontCenter},
};
constexpr LabelPair kBottomMiddlePairs[] = {
    {kAudioChannelLabel_FrontLeft, kAudioChannelLabel_BottomFrontLeft},
    {kAudioChannelLabel_FrontRight, kAudioChannelLabel_BottomFrontRight},
    {kAudioChannelLabel_FrontCenter, kAudioChannelLabel_BottomFrontCenter},
};

// Checked while compiling, so a pair added twice or with an unknown label stops the build instead
// of giving lookups that work in one direction.
static_assert(PairsAreDisjoint(kLeftRightPairs) && PairsAreDisjoint(kFrontBackPairs) &&
                  PairsAreDisjoint(kTopMiddlePairs) && PairsAreDisjoint(kTopBottomPairs) &&
                  PairsAreDisjoint(kBottomMiddlePairs),
              "each label has one partner at most on each axis");

constexpr PartnerTable kLeftRightPartners = MakePartnerTable(kLeftRightPairs);
constexpr PartnerTable kFrontBackPartners = MakePartnerTable(kFrontBackPairs);
constexpr PartnerTable kTopMiddlePartners = MakePartnerTable(kTopMiddlePairs);
constexpr PartnerTable kTopBottomPartners = MakePartnerTable(kTopBottomPairs);
constexpr PartnerTable kBottomMiddlePartners = MakePartnerTable(kBottomMiddlePairs);

// ---- Standard layouts -----------------------------------------------------------------------

// The short names of the labels in the layout tables (the spelled creators' abbreviations).
namespace abbreviations {
// These short names stay in a namespace of their own, and each generated creator opens it inside
// its body, so names like D or L do not leak into the rest of the source.
constexpr AudioChannelLabel D = kAudioChannelLabel_Discrete;
constexpr AudioChannelLabel L = kAudioChannelLabel_FrontLeft;
constexpr AudioChannelLabel R = kAudioChannelLabel_FrontRight;
constexpr AudioChannelLabel C = kAudioChannelLabel_FrontCenter;
constexpr AudioChannelLabel LFE = kAudioChannelLabel_LowFrequency;
// Ls and Rs stand for the back pair, while the side pair is Lsd and Rsd. Mixing them up would move
// a speaker in the grid from (-2, 0, -2) to (-2, 0, 0) and change the distances used by the
// conversion matrix.
constexpr AudioChannelLabel Ls = kAudioChannelLabel_BackLeft;
constexpr AudioChannelLabel Rs = kAudioChannelLabel_BackRight;
constexpr AudioChannelLabel Cs = kAudioChannelLabel_BackCenter;
constexpr AudioChannelLabel Lc = kAudioChannelLabel_FrontLeftOfCenter;
constexpr AudioChannelLabel Rc = kAudioChannelLabel_FrontRightOfCenter;
constexpr AudioChannelLabel Lsd = kAudioChannelLabel_SideLeft;
constexpr AudioChannelLabel Rsd = kAudioChannelLabel_SideRight;
constexpr AudioChannelLabel Ts = kAudioChannelLabel_TopCenter;
constexpr AudioChannelLabel Vhl = kAudioChannelLabel_TopFrontLeft;
constexpr AudioChannelLabel Vhr = kAudioChannelLabel_TopFrontRight;
constexpr AudioChannelLabel Vhc = kAudioChannelLabel_TopFrontCenter;
constexpr AudioChannelLabel Tbl = kAudioChannelLabel_TopBackLeft;
constexpr AudioChannelLabel Tbr = kAudioChannelLabel_TopBackRight;
constexpr AudioChannelLabel Tbc = kAudioChannelLabel_TopBackCenter;
constexpr AudioChannelLabel Tsl = kAudioChannelLabel_LeftHeight;
constexpr AudioChannelLabel Tsr = kAudioChannelLabel_RightHeight;
constexpr AudioChannelLabel Rls = kAudioChannelLabel_RearSurroundLeft;
constexpr AudioChannelLabel Rrs = kAudioChannelLabel_RearSurroundRight;
constexpr AudioChannelLabel LFE2 = kAudioChannelLabel_LFE2;
constexpr AudioChannelLabel Lt = kAudioChannelLabel_LeftTotal;
constexpr AudioChannelLabel Rt = kAudioChannelLabel_RightTotal;
constexpr AudioChannelLabel AmbW = kAudioChannelLabel_AmbisonicsW;
constexpr AudioChannelLabel AmbX = kAudioChannelLabel_AmbisonicsX;
constexpr AudioChannelLabel AmbY = kAudioChannelLabel_AmbisonicsY;
constexpr AudioChannelLabel AmbZ = kAudioChannelLabel_AmbisonicsZ;
constexpr AudioChannelLabel Bfl = kAudioChannelLabel_BottomFrontLeft;
constexpr AudioChannelLabel Bfc = kAudioChannelLabel_BottomFrontCenter;
constexpr AudioChannelLabel Bfr = kAudioChannelLabel_BottomFrontRight;
constexpr AudioChannelLabel Pl = kAudioChannelLabel_ProximityLeft;
constexpr AudioChannelLabel Pr = kAudioChannelLabel_ProximityRight;
} // namespace abbreviations

// The array order becomes the channel order, and the count is deduced from the array, so the two
// cannot disagree.
template <std::size_t N>
ChannelLayout MakeLayout(AudioChannelLabel const (&inLabels)[N]) {
    ChannelLayout layout;
    layout.reserve(N);
    for (AudioChannelLabel label : inLabels) layout.push_back(AudioChannelDescription{label});
    return layout;
}

} // namespace

// ENTRY_(creator, channel count, labels in channel order): the standard layouts but
// Create51ChannelLayout, which is the broadcast 5.1 layout.
#define MOX_NAMED_CHANNEL_LAYOUTS(ENTRY_)                                                                    \
    ENTRY_(CreateMonoChannelLayout, 1, D)                                                                    \
    ENTRY_(CreateStereoChannelLayout, 2, L, R)                                                               \
    ENTRY_(CreateMatrixStereoChannelLayout, 2, Lt, Rt)                                                       \
    ENTRY_(CreateQuadraphonicChannelLayout, 4, L, R, Ls, Rs)                                                 \
    ENTRY_(CreatePentagonalChannelLayout, 5, L, R, Ls, Rs, C)                                                \
    ENTRY_(CreateHexagonalChannelLayout, 6, L, R, Ls, Rs, C, Cs)                                             \
    ENTRY_(CreateOctagonalChannelLayout, 8, L, R, Ls, Rs, C, Cs, Lsd, Rsd)                                   \
    ENTRY_(CreateCubeChannelLayout, 8, L, R, Ls, Rs, Vhl, Vhr, Tbl, Tbr)                                     \
    ENTRY_(CreateLegacy51ChannelLayout, 6, L, R, Ls, Rs, C, LFE)                                             \
    ENTRY_(CreateBroadcast51ChannelLayout, 6, L, R, C, LFE, Ls, Rs)                                          \
    ENTRY_(Create7_1ChannelLayout, 8, L, R, C, LFE, Ls, Rs, Lc, Rc)                                          \
    ENTRY_(Create7_1ItuChannelLayout, 8, L, R, C, LFE, Ls, Rs, Rls, Rrs)                                     \
    ENTRY_(Create7_1MpegChannelLayout, 8, C, Lc, Rc, L, R, Ls, Rs, LFE)                                      \
    ENTRY_(Create7_1EMagicChannelLayout, 8, L, R, Ls, Rs, C, LFE, Lc, Rc)                                    \
    ENTRY_(CreateSmpteDtvChannelLayout, 8, L, R, C, LFE, Ls, Rs, Lt, Rt)                                     \
    ENTRY_(CreateAmbisonicsBFormatChannelLayout, 4, AmbW, AmbX, AmbY, AmbZ)                                  \
    ENTRY_(CreateVST10_2ChannelLayout, 12, L, R, C, LFE, Ls, Rs, Vhl, Vhc, Vhr, Tbl, Tbr, LFE2)              \
    ENTRY_(CreateVST10_2_PlusChannelLayout, 14, L, R, C, LFE, Ls, Rs, Lc, Rc, Vhl, Vhc, Vhr, Tbl, Tbr, LFE2) \
    ENTRY_(Create_VST_7_1_Cine_Center_High_Layout, 8, L, R, C, LFE, Ls, Rs, Cs, Vhc)                         \
    ENTRY_(Create_VST_7_1_Cine_Front_High_Layout, 8, L, R, C, LFE, Ls, Rs, Vhl, Vhr)                         \
    ENTRY_(Create_VST_7_1_Cine_Side_High_Layout, 8, L, R, C, LFE, Ls, Rs, Tsl, Tsr)                          \
    ENTRY_(Create_VST_7_1_Cine_Top_Center_Layout, 8, L, R, C, LFE, Ls, Rs, Cs, Ts)                           \
    ENTRY_(CreateSMPTEDigitalCinema1Channel, 16, D, D, C, D, D, D, D, D, D, D, D, D, D, D, D, D)             \
    ENTRY_(CreateSMPTEDigitalCinema2Channel, 16, Lt, Rt, D, D, D, D, D, D, D, D, D, D, D, D, D, D)           \
    ENTRY_(CreateSMPTEDigitalCinema4Channel, 16, L, R, C, D, Cs, D, D, D, D, D, D, D, D, D, D, D)            \
    ENTRY_(CreateSMPTEDigitalCinema6Channel, 16, L, R, C, LFE, Ls, Rs, D, D, D, D, D, D, D, D, D, D)         \
    ENTRY_(CreateSMPTEDigitalCinema7Channel, 16, L, R, C, LFE, Ls, Rs, D, D, Cs, D, D, D, D, D, D, D)        \
    ENTRY_(CreateSMPTEDigitalCinema8Channel, 16, L, R, C, LFE, Ls, Rs, Lc, Rc, D, D, D, D, D, D, D, D)       \
    ENTRY_(CreateSMPTEDigitalCinema9Channel, 16, L, R, C, LFE, Ls, Rs, Lc, Rc, Cs, D, D, D, D, D, D, D)

// ENTRY_(creator, channel count, labels): the creators whose names spell their labels.
#define MOX_SPELLED_CHANNEL_LAYOUTS(ENTRY_)                                                                            \
    ENTRY_(Create_Bfl_Bfr_ChannelLayout, 2, Bfl, Bfr)                                                                  \
    ENTRY_(Create_C_LFE_ChannelLayout, 2, C, LFE)                                                                      \
    ENTRY_(Create_Lc_Rc_ChannelLayout, 2, Lc, Rc)                                                                      \
    ENTRY_(Create_Ls_Rs_ChannelLayout, 2, Ls, Rs)                                                                      \
    ENTRY_(Create_Lsd_Rsd_ChannelLayout, 2, Lsd, Rsd)                                                                  \
    ENTRY_(Create_Tbl_Tbr_ChannelLayout, 2, Tbl, Tbr)                                                                  \
    ENTRY_(Create_Tsl_Tsr_ChannelLayout, 2, Tsl, Tsr)                                                                  \
    ENTRY_(Create_Vhl_Vhr_ChannelLayout, 2, Vhl, Vhr)                                                                  \
    ENTRY_(Create_C_L_R_ChannelLayout, 3, C, L, R)                                                                     \
    ENTRY_(Create_L_C_R_ChannelLayout, 3, L, C, R)                                                                     \
    ENTRY_(Create_L_R_C_ChannelLayout, 3, L, R, C)                                                                     \
    ENTRY_(Create_L_R_Cs_ChannelLayout, 3, L, R, Cs)                                                                   \
    ENTRY_(Create_L_R_LFE_ChannelLayout, 3, L, R, LFE)                                                                 \
    ENTRY_(Create_C_L_R_Cs_ChannelLayout, 4, C, L, R, Cs)                                                              \
    ENTRY_(Create_L_C_R_Cs_ChannelLayout, 4, L, C, R, Cs)                                                              \
    ENTRY_(Create_L_C_R_LFE_ChannelLayout, 4, L, C, R, LFE)                                                            \
    ENTRY_(Create_L_R_C_Cs_ChannelLayout, 4, L, R, C, Cs)                                                              \
    ENTRY_(Create_L_R_C_LFE_ChannelLayout, 4, L, R, C, LFE)                                                            \
    ENTRY_(Create_L_R_Cs_LFE_ChannelLayout, 4, L, R, Cs, LFE)                                                          \
    ENTRY_(Create_L_R_LFE_Cs_ChannelLayout, 4, L, R, LFE, Cs)                                                          \
    ENTRY_(Create_C_L_R_Ls_Rs_ChannelLayout, 5, C, L, R, Ls, Rs)                                                       \
    ENTRY_(Create_L_C_R_Cs_LFE_ChannelLayout, 5, L, C, R, Cs, LFE)                                                     \
    ENTRY_(Create_L_C_R_Ls_Rs_ChannelLayout, 5, L, C, R, Ls, Rs)                                                       \
    ENTRY_(Create_L_R_C_LFE_Cs_ChannelLayout, 5, L, R, C, LFE, Cs)                                                     \
    ENTRY_(Create_L_R_C_Ls_Rs_ChannelLayout, 5, L, R, C, Ls, Rs)                                                       \
    ENTRY_(Create_L_R_LFE_Ls_Rs_ChannelLayout, 5, L, R, LFE, Ls, Rs)                                                   \
    ENTRY_(Create_L_R_Ls_Rs_C_ChannelLayout, 5, L, R, Ls, Rs, C)                                                       \
    ENTRY_(Create_L_R_Ls_Rs_LFE_ChannelLayout, 5, L, R, Ls, Rs, LFE)                                                   \
    ENTRY_(Create_C_L_R_Ls_Rs_Cs_ChannelLayout, 6, C, L, R, Ls, Rs, Cs)                                                \
    ENTRY_(Create_C_L_R_Ls_Rs_LFE_ChannelLayout, 6, C, L, R, Ls, Rs, LFE)                                              \
    ENTRY_(Create_L_C_R_Ls_Rs_LFE_ChannelLayout, 6, L, C, R, Ls, Rs, LFE)                                              \
    ENTRY_(Create_L_R_C_Ls_Rs_Cs_ChannelLayout, 6, L, R, C, Ls, Rs, Cs)                                                \
    ENTRY_(Create_L_R_Ls_Rs_Lsd_Rsd_ChannelLayout, 6, L, R, Ls, Rs, Lsd, Rsd)                                          \
    ENTRY_(Create_C_L_R_Ls_Rs_Cs_LFE_ChannelLayout, 7, C, L, R, Ls, Rs, Cs, LFE)                                       \
    ENTRY_(Create_C_L_R_Ls_Rs_Rls_Rrs_ChannelLayout, 7, C, L, R, Ls, Rs, Rls, Rrs)                                     \
    ENTRY_(Create_L_R_C_LFE_Ls_Rs_Cs_ChannelLayout, 7, L, R, C, LFE, Ls, Rs, Cs)                                       \
    ENTRY_(Create_L_R_C_Ls_Rs_Lc_Rc_ChannelLayout, 7, L, R, C, Ls, Rs, Lc, Rc)                                         \
    ENTRY_(Create_L_R_C_Ls_Rs_Lsd_Rsd_ChannelLayout, 7, L, R, C, Ls, Rs, Lsd, Rsd)                                     \
    ENTRY_(Create_L_R_LFE_Ls_Rs_Lsd_Rsd_ChannelLayout, 7, L, R, LFE, Ls, Rs, Lsd, Rsd)                                 \
    ENTRY_(Create_L_R_Ls_Rs_C_Lc_Rc_ChannelLayout, 7, L, R, Ls, Rs, C, Lc, Rc)                                         \
    ENTRY_(Create_L_R_Ls_Rs_C_Rls_Rrs_ChannelLayout, 7, L, R, Ls, Rs, C, Rls, Rrs)                                     \
    ENTRY_(Create_C_L_R_Ls_Rs_Rls_Rrs_Cs_ChannelLayout, 8, C, L, R, Ls, Rs, Rls, Rrs, Cs)                              \
    ENTRY_(Create_L_R_C_LFE_Ls_Rs_Lsd_Rsd_ChannelLayout, 8, L, R, C, LFE, Ls, Rs, Lsd, Rsd)                            \
    ENTRY_(Create_L_R_C_LFE_Ls_Rs_Pl_Pr_ChannelLayout, 8, L, R, C, LFE, Ls, Rs, Pl, Pr)                                \
    ENTRY_(Create_L_R_C_Ls_Rs_Cs_Lsd_Rsd_ChannelLayout, 8, L, R, C, Ls, Rs, Cs, Lsd, Rsd)                              \
    ENTRY_(Create_L_R_C_Ls_Rs_Lc_Rc_Cs_ChannelLayout, 8, L, R, C, Ls, Rs, Lc, Rc, Cs)                                  \
    ENTRY_(Create_L_R_C_LFE_Ls_Rs_Cs_Lsd_Rsd_ChannelLayout, 9, L, R, C, LFE, Ls, Rs, Cs, Lsd, Rsd)                     \
    ENTRY_(Create_L_R_C_LFE_Ls_Rs_Lc_Rc_Cs_ChannelLayout, 9, L, R, C, LFE, Ls, Rs, Lc, Rc, Cs)                         \
    ENTRY_(Create_L_R_C_Ls_Rs_Vhl_Vhr_Tbl_Tbr_ChannelLayout, 9, L, R, C, Ls, Rs, Vhl, Vhr, Tbl, Tbr)                   \
    ENTRY_(Create_L_R_LFE_Ls_Rs_Vhl_Vhc_Vhr_Bfc_ChannelLayout, 9, L, R, LFE, Ls, Rs, Vhl, Vhc, Vhr, Bfc)               \
    ENTRY_(Create_L_R_C_LFE_Ls_Rs_Lsd_Rsd_Tsl_Tsr_ChannelLayout, 10, L, R, C, LFE, Ls, Rs, Lsd, Rsd, Tsl, Tsr)         \
    ENTRY_(Create_L_R_C_LFE_Ls_Rs_Vhl_Vhr_Tbl_Tbr_ChannelLayout, 10, L, R, C, LFE, Ls, Rs, Vhl, Vhr, Tbl, Tbr)         \
    ENTRY_(Create_L_R_C_Ls_Rs_Ts_Vhl_Vhr_Tbl_Tbr_ChannelLayout, 10, L, R, C, Ls, Rs, Ts, Vhl, Vhr, Tbl, Tbr)           \
    ENTRY_(Create_L_R_C_LFE_Ls_Rs_Ts_Vhl_Vhr_Tbl_Tbr_ChannelLayout, 11, L, R, C, LFE, Ls, Rs, Ts, Vhl, Vhr, Tbl, Tbr)  \
    ENTRY_(Create_L_R_C_Ls_Rs_Ts_Vhl_Vhc_Vhr_Tbl_Tbr_ChannelLayout, 11, L, R, C, Ls, Rs, Ts, Vhl, Vhc, Vhr, Tbl, Tbr)  \
    ENTRY_(Create_L_R_C_LFE_Ls_Rs_Ts_Vhl_Vhc_Vhr_Tbl_Tbr_ChannelLayout, 12, L, R, C, LFE, Ls, Rs, Ts, Vhl, Vhc, Vhr,   \
           Tbl, Tbr)                                                                                                   \
    ENTRY_(Create_L_R_C_Ls_Rs_Cs_Ts_Vhl_Vhc_Vhr_Tbl_Tbr_ChannelLayout, 13, L, R, C, Ls, Rs, Cs, Ts, Vhl, Vhc, Vhr,     \
           Tbl, Tbc, Tbr)                                                                                              \
    ENTRY_(Create_L_R_C_LFE_Ls_Rs_Cs_Ts_Vhl_Vhc_Vhr_Tbl_Tbr_ChannelLayout, 14, L, R, C, LFE, Ls, Rs, Cs, Ts, Vhl, Vhc, \
           Vhr, Tbl, Tbc, Tbr)

// Turns one table entry into a function. The labels come last and variadic because their number
// differs per entry. The written count serves as a cross-check: the entry
// (CreateStereoChannelLayout, 2, L, R) gives an array of two labels that matches its 2, while a
// label dropped from the list would stop the build with a message naming the creator.
#define MOX_DEFINE_CHANNEL_LAYOUT(NAME_, COUNT_, ...)                                      \
    ChannelLayout NAME_() {                                                                \
        using namespace abbreviations;                                                     \
        static constexpr AudioChannelLabel kLabels[] = {__VA_ARGS__};                      \
        static_assert(std::size(kLabels) == COUNT_, #NAME_ " holds " #COUNT_ " channels"); \
        return MakeLayout(kLabels);                                                        \
    }
// Expanded outside the unnamed namespaces, since the creators need external linkage to be called
// from other sources, as the bus descriptions do.
MOX_NAMED_CHANNEL_LAYOUTS(MOX_DEFINE_CHANNEL_LAYOUT)
MOX_SPELLED_CHANNEL_LAYOUTS(MOX_DEFINE_CHANNEL_LAYOUT)
#undef MOX_DEFINE_CHANNEL_LAYOUT

ChannelLayout Create51ChannelLayout() { return CreateBroadcast51ChannelLayout(); }

namespace {
// Expands the same tables again with an entry macro that ignores its arguments and yields +1, so a
// table of three entries would become 0 +1 +1 +1, which is 3.
#define MOX_COUNT_CHANNEL_LAYOUT(...) +1
constexpr std::size_t kNamedChannelLayoutCount = 0 MOX_NAMED_CHANNEL_LAYOUTS(MOX_COUNT_CHANNEL_LAYOUT);
constexpr std::size_t kSpelledChannelLayoutCount = 0 MOX_SPELLED_CHANNEL_LAYOUTS(MOX_COUNT_CHANNEL_LAYOUT);
#undef MOX_COUNT_CHANNEL_LAYOUT
// The extra 1 is Create51ChannelLayout, which is written by hand and so is not in the table.
static_assert(kNamedChannelLayoutCount + 1 == 30, "30 named layouts, Create51ChannelLayout included");
static_assert(kSpelledChannelLayoutCount == 58, "58 spelled layouts");
} // namespace

ChannelLayout CreateMultichannelLayout(int inNumChannels) {
    if (inNumChannels < 0) {
        MOX_REPORT(kSourceFile, "moxmediatypes::CreateMultichannelLayout", "inNumChannels >= 0",
                   "Invalid Number of Channels: " << inNumChannels);
        // Clamping has to come before the conversion below: -1 converted to std::size_t would ask
        // for the largest possible number of channels. With the clamp a negative count gives an
        // empty layout.
        inNumChannels = 0;
    }
    return ChannelLayout(static_cast<std::size_t>(inNumChannels));
}

// Gives the counts 1, 2, 4, 6 and 8 a standard layout and sends other counts to
// CreateMultichannelLayout. So 6 comes back as L, R, C, LFE, Ls, Rs, while 3 or 5 gets that many
// default-made channels.
ChannelLayout CreateMultichannelLayoutWithDefaultLabels(std::size_t inNumChannels) {
    switch (inNumChannels) {
    case 1:
        return CreateMonoChannelLayout();
    case 2:
        return CreateStereoChannelLayout();
    case 4:
        return CreateQuadraphonicChannelLayout();
    case 6:
        return CreateBroadcast51ChannelLayout();
    case 8:
        // Eight channels mean the ITU variant here, ending in Rls and Rrs, and not
        // Create7_1ChannelLayout, which ends in Lc and Rc.
        return Create7_1ItuChannelLayout();
    default:
        break;
    }
    // A count that int cannot hold is refused rather than wrapped into another count.
    if (inNumChannels > static_cast<std::size_t>(std::numeric_limits<int>::max())) {
        MOX_REPORT(kSourceFile, "moxmediatypes::CreateMultichannelLayoutWithDefaultLabels",
                   "inNumChannels <= std::numeric_limits<int>::max()", "Invalid Number of Channels: " << inNumChannels);
        return ChannelLayout();
    }
    // The test above has bounded the count, so this conversion keeps its value; 0 passes through
    // and gives an empty layout.
    return CreateMultichannelLayout(static_cast<int>(inNumChannels));
}

// ---- Labels and queries ---------------------------------------------------------------------

namespace {
// Built from the label table at load, in its place in the library's load order; never
// changed afterwards.
AudioChannelDescriptionSet const sSupportedAudioChannelDescriptions MOX_LOAD_ORDER(MOX_LOAD_SUPPORTED_CHANNEL_LABELS) =
    [] {
        AudioChannelDescriptionSet supported;
        // Going through the label table ties this set to the enumeration: a label added to the
        // table is supported without a change here. The table is a compile-time constant, so
        // reading it during load depends on no other object.
        for (details::AudioChannelLabelEntry const& entry : details::kAudioChannelLabelTable) {
            supported.insert(AudioChannelDescription{entry.label});
        }
        return supported;
    }();
} // namespace

// The reference is to the one shared set, which stays valid while the library is loaded.
AudioChannelDescriptionSet const& GetSupportedAudioChannelDescriptions() { return sSupportedAudioChannelDescriptions; }

// This and the four lookups after it differ in their table alone. They work in both directions and
// give Discrete for a label without a partner on that axis, so a caller should test for Discrete
// before using the result as a speaker.
AudioChannelLabel LeftRightPair(AudioChannelLabel inLabel) noexcept {
    return LookUpPartner(kLeftRightPartners, inLabel);
}
AudioChannelLabel FrontBackPair(AudioChannelLabel inLabel) noexcept {
    return LookUpPartner(kFrontBackPartners, inLabel);
}
AudioChannelLabel TopMiddlePair(AudioChannelLabel inLabel) noexcept {
    return LookUpPartner(kTopMiddlePartners, inLabel);
}
AudioChannelLabel TopBottomPair(AudioChannelLabel inLabel) noexcept {
    return LookUpPartner(kTopBottomPartners, inLabel);
}
AudioChannelLabel BottomMiddlePair(AudioChannelLabel inLabel) noexcept {
    return LookUpPartner(kBottomMiddlePartners, inLabel);
}

// The order of the arguments does not matter, because the partner table is symmetric. The Discrete
// tests are needed since Discrete doubles as "no partner": without them TopCenter and Discrete
// would pass as a pair, as would Discrete with itself. LowFrequency and LFE2 do count as a pair.
bool IsStereoPair(AudioChannelLabel inFirst, AudioChannelLabel inSecond) noexcept {
    return inFirst != kAudioChannelLabel_Discrete && inSecond != kAudioChannelLabel_Discrete &&
           LeftRightPair(inFirst) == inSecond;
}

// Adds up the channels over the whole list, so a stereo and a 5.1 layout give 2 + 6 = 8; an empty
// list gives 0.
std::size_t GetChannelCount(ChannelLayoutList const& inLayouts) noexcept {
    std::size_t count = 0;
    for (ChannelLayout const& layout : inLayouts) count += layout.size();
    return count;
}

bool HasChannelLabel(ChannelLayout const& inLayout, AudioChannelLabel inLabel) noexcept {
    return std::any_of(inLayout.begin(), inLayout.end(), [inLabel](AudioChannelDescription const& inChannel) {
        return inChannel.mChannelLabel == inLabel;
    });
}

// One labelled channel is enough. An empty layout has no labelling, and neither has the standard
// mono layout, whose single channel is Discrete; ComputeChannelConversionMatrix therefore treats
// one-channel layouts apart.
bool HasChannelLabeling(ChannelLayout const& inLayout) noexcept {
    return std::any_of(inLayout.begin(), inLayout.end(), [](AudioChannelDescription const& inChannel) {
        return inChannel.mChannelLabel != kAudioChannelLabel_Discrete;
    });
}

// Looks for LowFrequency alone, so a layout whose one low-frequency channel is LFE2 gives false.
bool HasLFEChannel(ChannelLayout const& inLayout) noexcept {
    return HasChannelLabel(inLayout, kAudioChannelLabel_LowFrequency);
}

moxcore::UTF8String GetChannelName(ChannelLayout const& inLayout, std::size_t inChannelIndex) {
    // An index past the end gives an empty name, and the test keeps the read below inside the
    // layout.
    if (inChannelIndex >= inLayout.size()) return moxcore::UTF8String();
    AudioChannelLabel const label = inLayout[inChannelIndex].mChannelLabel;
    if (label == kAudioChannelLabel_Discrete) {
        // The 1-based channel number; the index is below the size, so adding 1 cannot wrap.
        char digits[24];
        std::to_chars_result const written =
            std::to_chars(digits, digits + sizeof digits, static_cast<unsigned long long>(inChannelIndex) + 1);
        // std::to_chars writes no terminating zero, so the length comes from the end pointer it
        // returns. The buffer is large enough, as a 64-bit number has at most 20 digits. A
        // Discrete channel at index 2 is named "3".
        return moxcore::UTF8String(reinterpret_cast<unsigned char const*>(digits),
                                   static_cast<std::size_t>(written.ptr - digits));
    }
    return moxcore::UTF16to8(AudioChannelLabelDescription(label, false));
}

// ---- Comparison and remapping ---------------------------------------------------------------

namespace {

// The indices 0 to n - 1 of a layout's channels ordered by label, channel order kept among
// equal labels: the k-th index of a label's run is its k-th channel with that label.
ChannelIndexMap ChannelsByLabel(ChannelLayout const& inLayout) {
    ChannelIndexMap order(inLayout.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    // Stability is what keeps equal labels in channel order, and both remapping functions rely on
    // it to pair the first with the first and the second with the second. For the layout R, L, R
    // the result is 1, 0, 2.
    std::stable_sort(order.begin(), order.end(), [&inLayout](std::size_t inLeft, std::size_t inRight) {
        return inLayout[inLeft] < inLayout[inRight];
    });
    return order;
}

// Which labels a layout holds: a bit per label of the enumeration, a set for other values.
class LabelPresence {
public:
    bool Contains(AudioChannelLabel inLabel) const {
        std::size_t const entry = details::GetAudioChannelLabelEntryIndex(inLabel);
        // Known labels are answered from the bit word; the set is searched for values without an
        // enumerator, so it stays empty for ordinary layouts.
        if (entry < details::kAudioChannelLabelCount) return (mKnown >> entry) & 1u;
        return mOther.count(LabelValue(inLabel)) != 0;
    }
    void Add(AudioChannelLabel inLabel) {
        std::size_t const entry = details::GetAudioChannelLabelEntryIndex(inLabel);
        if (entry < details::kAudioChannelLabelCount) {
            // The one being shifted has to be 64 bits wide, as the entry index goes up to 37 and
            // would overrun a 32-bit integer. Adding a label twice changes nothing.
            mKnown |= std::uint64_t{1} << entry;
        } else {
            mOther.insert(LabelValue(inLabel));
        }
    }

private:
    static_assert(details::kAudioChannelLabelCount <= 64, "a bit per label");
    std::uint64_t mKnown = 0;
    std::set<std::uint32_t, std::less<std::uint32_t>, moxcore::STLAllocator<std::uint32_t>> mOther;
};

} // namespace

// Compares the layouts with their repeats counted, not as plain sets: L, R, R and L, L, R have
// equal sizes and the same two labels, but sorted they differ in the second place, so the answer
// is false. Two empty layouts give true.
bool ContainsSameChannelsIgnoreOrder(ChannelLayout const& inSource, ChannelLayout const& inDestination) {
    if (inSource.size() != inDestination.size()) return false;
    std::size_t const count = inSource.size();
    // Sort copies of the labels: on the stack for common sizes.
    constexpr std::size_t kInlineChannels = 64;
    if (count <= kInlineChannels) {
        // The arrays are left without initial values, so the sorts and the comparison must stay
        // within the first count elements that the loop fills.
        std::array<std::uint32_t, kInlineChannels> source;
        std::array<std::uint32_t, kInlineChannels> destination;
        for (std::size_t i = 0; i < count; ++i) {
            source[i] = LabelValue(inSource[i].mChannelLabel);
            destination[i] = LabelValue(inDestination[i].mChannelLabel);
        }
        std::sort(source.begin(), source.begin() + count);
        std::sort(destination.begin(), destination.begin() + count);
        return std::equal(source.begin(), source.begin() + count, destination.begin());
    }
    // Beyond 64 channels the layouts themselves are copied and sorted, since the inputs are const
    // and must keep their order.
    ChannelLayout source(inSource);
    ChannelLayout destination(inDestination);
    std::sort(source.begin(), source.end());
    std::sort(destination.begin(), destination.end());
    return source == destination;
}

bool RemapChannelOrdering(ChannelLayout const& inSource, ChannelLayout const& inDestination, ChannelIndexMap& outMap) {
    // The n-th destination channel with a label takes the n-th source channel with that
    // label (Discrete included), so that every source channel is used exactly once.
    if (inSource.size() != inDestination.size()) return false;
    // With both sides in label order, equal places hold corresponding channels. For source L, R, C
    // and destination C, L, R the orders are 0, 1, 2 and 1, 2, 0, which gives the map 2, 0, 1:
    // destination channel 0 (C) takes source channel 2.
    ChannelIndexMap const sourceOrder = ChannelsByLabel(inSource);
    ChannelIndexMap const destinationOrder = ChannelsByLabel(inDestination);
    ChannelIndexMap map(inDestination.size());
    for (std::size_t k = 0; k < destinationOrder.size(); ++k) {
        // The first difference in label order proves that some label occurs more often on one
        // side, so no full pairing exists.
        if (inSource[sourceOrder[k]] != inDestination[destinationOrder[k]]) return false;
        // The map is indexed by destination channel and holds source channels, the reverse of what
        // RemapChannelLabelOrdering gives.
        map[destinationOrder[k]] = sourceOrder[k];
    }
    // Reached on success alone, so the caller's map is not left half written. Two empty layouts
    // succeed with an empty map.
    outMap.swap(map);
    return true;
}

// Finds a destination channel for each source channel as far as there is room, by label first and
// by position for the rest. For source L, R, C and destination C, L, LFE the matching pass puts L
// at 1 and C at 0, the leftover pass gives R the free channel 2, and the map is 1, 2, 0. Unlike
// RemapChannelOrdering it accepts different sizes and labels that do not match.
bool RemapChannelLabelOrdering(ChannelLayout const& inSource, ChannelLayout const& inDestination,
                               ChannelIndexMap& outMap) {
    if (inSource.empty() || inDestination.empty()) return false;
    std::size_t const destinationCount = inDestination.size();
    // Source channels that find no place keep kNoChannelIndex: L, R, C onto L, R gives 0, 1,
    // kNoChannelIndex. A user of the map has to test for it before indexing with an entry.
    ChannelIndexMap map(inSource.size(), kNoChannelIndex);

    // Matching pass. The destination channels of one label are taken in channel order, so the
    // first free one of a label is the next one of its run in the label order; taken[k]
    // holds the destination channels given away, nextInRun[r] the next free place of the
    // run that starts at r.
    ChannelIndexMap const destinationOrder = ChannelsByLabel(inDestination);
    ChannelIndexMap nextInRun(destinationCount, 0);
    std::vector<unsigned char, moxcore::STLAllocator<unsigned char>> taken(destinationCount, 0);
    ChannelIndexMap unmatched;
    for (std::size_t i = 0; i < inSource.size(); ++i) {
        AudioChannelDescription const channel = inSource[i];
        // A binary search over the sorted indices, comparing the channels they stand for. It finds
        // the start of this label's run or, when the label is absent, the first channel that sorts
        // after it.
        auto const run =
            std::lower_bound(destinationOrder.begin(), destinationOrder.end(), channel,
                             [&inDestination](std::size_t inIndex, AudioChannelDescription const& inValue) {
                                 return inDestination[inIndex] < inValue;
                             });
        std::size_t const runStart = static_cast<std::size_t>(run - destinationOrder.begin());
        // A search that ran off the end gives a runStart equal to the count, for which nextInRun
        // has no element, so that case must not read it. Otherwise the place is the run's start
        // plus the number of its channels already given away.
        std::size_t const place = runStart == destinationCount ? destinationCount : runStart + nextInRun[runStart];
        // The comparison covers two cases at once: an absent label, where the place belongs to a
        // later label, and a used-up run, where it has moved on to the next one. In both the
        // channel goes to the leftover pass.
        if (place < destinationCount && inDestination[destinationOrder[place]] == channel) {
            std::size_t const k = destinationOrder[place];
            ++nextInRun[runStart];
            map[i] = k;
            taken[k] = 1;
        } else {
            // Leftovers have to wait until the matching pass is over; placed at once, one could
            // take a channel that a later source channel matches by label.
            unmatched.push_back(i);
        }
    }

    // Leftover pass: the first destination channels not taken yet, in order.
    std::size_t next = 0;
    // The position in next moves forward alone, so the pass reads the taken marks once in total
    // however many channels are left over.
    for (std::size_t i : unmatched) {
        while (next < destinationCount && taken[next]) ++next;
        // The destination is full, and the remaining source channels keep the kNoChannelIndex they
        // started with.
        if (next == destinationCount) break;
        map[i] = next;
        taken[next] = 1;
    }

    outMap.swap(map);
    return true;
}

// Gives the Discrete channels of the source, in channel order, the destination labels that the
// source does not have yet. Source L, Discrete, Discrete with destination L, R, C skips L and
// becomes L, R, C. Labels that were there stay where they are, and false means that nothing was
// relabelled and outLayout is unchanged.
bool ReplaceDiscreteLabelsWithDestinationLayoutLabels(ChannelLayout const& inSource, ChannelLayout const& inDestination,
                                                      ChannelLayout& outLayout) {
    ChannelLayout result(inSource);
    auto isDiscrete = [](AudioChannelDescription const& inChannel) {
        return inChannel.mChannelLabel == kAudioChannelLabel_Discrete;
    };
    auto current = std::find_if(result.begin(), result.end(), isDiscrete);
    if (current == result.end()) return false;

    LabelPresence present;
    // Has to cover the whole source before relabelling starts, so that a label standing after the
    // first Discrete channel is not handed out a second time.
    for (AudioChannelDescription const& channel : result) present.Add(channel.mChannelLabel);

    bool relabelled = false;
    for (AudioChannelDescription const& channel : inDestination) {
        if (current == result.end()) break;
        // A label the result already holds is skipped: Discrete too, since the result
        // still holds the current Discrete channel.
        if (present.Contains(channel.mChannelLabel)) continue;
        current->mChannelLabel = channel.mChannelLabel;
        // Recorded at once, so a label that the destination repeats is given out a single time.
        present.Add(channel.mChannelLabel);
        relabelled = true;
        // The search goes on after the channel just relabelled. Once it reaches the end, the loop
        // stops and further destination labels go unused.
        current = std::find_if(current + 1, result.end(), isDiscrete);
    }
    // Discrete channels were found, but the destination had no new label for them.
    if (!relabelled) return false;
    outLayout.swap(result);
    return true;
}

// ---- Channel conversion matrix --------------------------------------------------------------

namespace {

// Square of the distance between two grid points. Grid coordinates are whole numbers, so
// comparing squared distances as integers orders and ties the distances exactly.
constexpr int SquaredDistance(SpeakerPosition const& inA, SpeakerPosition const& inB) noexcept {
    // The coordinates widen to int before the subtraction. From FrontLeft (-2, 0, 2) to SideRight
    // (2, 0, 0) the differences are -4, 0 and 2, which gives 16 + 0 + 4 = 20.
    int const dx = inA.x - inB.x;
    int const dy = inA.y - inB.y;
    int const dz = inA.z - inB.z;
    return dx * dx + dy * dy + dz * dz;
}

// The place of a label in the squared-distance table: its table entry, or for a value
// without an enumerator the entry of Discrete, which sits at the listening position too.
constexpr std::uint8_t PlaceOf(AudioChannelLabel inLabel) noexcept {
    std::size_t const entry = details::GetAudioChannelLabelEntryIndex(inLabel);
    // Falling back to entry 0 keeps the result a valid row number, so PlaceOf can index the
    // distance table without a further test.
    return static_cast<std::uint8_t>(entry < details::kAudioChannelLabelCount ? entry : 0);
}
static_assert(details::kAudioChannelLabelTable[0].label == kAudioChannelLabel_Discrete &&
                  details::kAudioChannelLabelTable[0].position == SpeakerPosition{},
              "entry 0 is Discrete, at the listening position");

// The squared distances between the points of every two labels (at most 4 * 4 * 3 = 48).
using DistanceRow = std::array<std::uint8_t, details::kAudioChannelLabelCount>;
using DistanceTable = std::array<DistanceRow, details::kAudioChannelLabelCount>;

constexpr DistanceTable MakeDistanceTable() noexcept {
    DistanceTable table{};
    for (std::size_t a = 0; a < details::kAudioChannelLabelCount; ++a) {
        for (std::size_t b = 0; b < details::kAudioChannelLabelCount; ++b) {
            // The narrowing keeps the value, since 48 fits in eight bits. The table is symmetric
            // with zeros on its diagonal, and labels that share a grid point, such as FrontLeft
            // and FrontLeftWide, also get 0.
            table[a][b] = static_cast<std::uint8_t>(SquaredDistance(details::kAudioChannelLabelTable[a].position,
                                                                    details::kAudioChannelLabelTable[b].position));
        }
    }
    return table;
}
constexpr DistanceTable kSquaredDistances = MakeDistanceTable();

// Gives outMatrix inRows rows of inColumns zeros, reusing the storage it already has.
void ResetMatrix(ChannelConversionMatrix& outMatrix, std::size_t inRows, std::size_t inColumns) {
    outMatrix.resize(inRows);
    // The assignment covers rows left from an earlier use as well, so no old weight survives a
    // second call with the same matrix.
    for (ChannelConversionRow& row : outMatrix) row.assign(inColumns, 0.0);
}

// A source channel as the nearest-speaker search sees it.
struct SourceSpeaker {
    std::uint8_t place; // its row of the squared-distance table
    bool placed;        // labelled and not low-frequency: it may feed a speaker it does not match
};

// The source speakers of a layout, on the stack for common sizes.
class SourceSpeakers {
public:
    // Looks up the place of each source channel once, before the destination loop, which would
    // otherwise repeat the lookup for every row. A label value without an enumerator counts as
    // placed, at the listening position.
    explicit SourceSpeakers(ChannelLayout const& inSource) {
        SourceSpeaker* speakers = mInline.data();
        if (inSource.size() > mInline.size()) {
            // The vector is sized once, before its address is taken, so the pointer kept in
            // mSpeakers stays valid.
            mHeap.resize(inSource.size());
            speakers = mHeap.data();
        }
        for (std::size_t s = 0; s < inSource.size(); ++s) {
            AudioChannelLabel const label = inSource[s].mChannelLabel;
            speakers[s].place = PlaceOf(label);
            speakers[s].placed = label != kAudioChannelLabel_Discrete && !IsLowFrequency(label);
        }
        mSpeakers = speakers;
    }
    // Copying is ruled out because mSpeakers may point into this object's own array; a copied
    // pointer would still refer to the source object.
    SourceSpeakers(SourceSpeakers const&) = delete;
    SourceSpeakers& operator=(SourceSpeakers const&) = delete;
    SourceSpeaker const& operator[](std::size_t inIndex) const noexcept { return mSpeakers[inIndex]; }

private:
    // Layouts of up to 32 channels need no heap storage. The elements have no initial values, so
    // an index must stay below the source's channel count.
    std::array<SourceSpeaker, 32> mInline;
    std::vector<SourceSpeaker, moxcore::STLAllocator<SourceSpeaker>> mHeap;
    SourceSpeaker const* mSpeakers = nullptr;
};

} // namespace

void CreateIdentityChannelConversionMatrix(std::size_t inNumSourceChannels, std::size_t inNumDestinationChannels,
                                           ChannelConversionMatrix& outMatrix) {
    // Rows are destinations and columns are sources, so the destination count is passed first.
    ResetMatrix(outMatrix, inNumDestinationChannels, inNumSourceChannels);
    // The diagonal ends at the smaller side. Two sources into six destinations fill rows 0 and 1
    // and leave four silent; six sources into two destinations leave source channels 2 to 5
    // unused.
    std::size_t const diagonal = std::min(inNumSourceChannels, inNumDestinationChannels);
    for (std::size_t k = 0; k < diagonal; ++k) outMatrix[k][k] = 1.0;
}

// Fills each destination row on its own, by the first rule that fits: one source channel taken
// alone at weight 1, an average over equally near speakers, or silence. From broadcast 5.1 to
// stereo, L and R find their own labels, so each row holds a single 1 and the other four channels
// go unused. From stereo to L, R, C, the center is equally far from both and its row is 0.5, 0.5.
void ComputeChannelConversionMatrix(ChannelLayout const& inSource, ChannelLayout const& inDestination,
                                    ChannelConversionMatrix& outMatrix) {
    std::size_t const sourceCount = inSource.size();
    std::size_t const destinationCount = inDestination.size();

    // Too little labelling on one side: channel for channel.
    if (sourceCount != 1 && destinationCount != 1 &&
        (!HasChannelLabeling(inSource) || !HasChannelLabeling(inDestination))) {
        // Without labels on both sides there are no positions to compare. One-channel layouts are
        // kept out of this branch, so that mono can feed or collect several channels instead of
        // pairing with channel 0 alone.
        CreateIdentityChannelConversionMatrix(sourceCount, destinationCount, outMatrix);
        return;
    }

    ResetMatrix(outMatrix, destinationCount, sourceCount);
    SourceSpeakers const speakers(inSource);
    std::size_t destinationDiscretes = 0;
    for (std::size_t d = 0; d < destinationCount; ++d) {
        AudioChannelLabel const wanted = inDestination[d].mChannelLabel;
        ChannelConversionRow& row = outMatrix[d];
        // Counted before the scan, so the rank starts at 1 like that of the source. For source L,
        // Discrete, Discrete and destination Discrete, L, Discrete, destination channel 0 takes
        // source channel 1 and destination channel 2 takes source channel 2.
        if (wanted == kAudioChannelLabel_Discrete) ++destinationDiscretes;

        // One scan of the source. A channel taken alone ends it: the single Discrete source
        // channel, the Discrete source channel of the same rank as this Discrete destination
        // channel, or the first source channel with this label. Meanwhile a labelled
        // destination channel other than low frequency looks for its nearest placed source
        // speakers.
        bool const searching = wanted != kAudioChannelLabel_Discrete && !IsLowFrequency(wanted);
        DistanceRow const& distances = kSquaredDistances[PlaceOf(wanted)];
        // The source count stands for "none found". Weights are written after the scan, so a match
        // found late does not have to undo shares given to nearer speakers before it.
        std::size_t alone = sourceCount;
        std::size_t sourceDiscretes = 0;
        int best = std::numeric_limits<int>::max();
        std::size_t chosen = 0;
        for (std::size_t s = 0; s < sourceCount; ++s) {
            AudioChannelLabel const label = inSource[s].mChannelLabel;
            if (label == kAudioChannelLabel_Discrete) {
                ++sourceDiscretes;
                // A lone Discrete source feeds every destination channel whatever its label, so
                // mono into stereo gives two rows with a single 1. With more sources a Discrete
                // channel is used by a Discrete destination alone.
                if (sourceCount == 1 ||
                    (wanted == kAudioChannelLabel_Discrete && sourceDiscretes == destinationDiscretes)) {
                    alone = s;
                    break;
                }
                continue;
            }
            if (label == wanted) {
                alone = s;
                break;
            }
            // For a Discrete or low-frequency destination the scan goes on, but just to look for
            // an exact match.
            if (!searching || !speakers[s].placed) continue;
            int const distance = distances[speakers[s].place];
            // A nearer speaker restarts the count at 0, and the test after it then counts that
            // speaker, so chosen is the number of speakers tied at the best distance. Distances
            // 16, 4, 4 take it through 1, 1 and 2.
            if (distance < best) {
                best = distance;
                chosen = 0;
            }
            if (distance == best) ++chosen;
        }
        if (alone < sourceCount) {
            row[alone] = 1.0;
            continue;
        }
        // With several destination channels, an unmatched Discrete one stays silent, since it has
        // no position to search from.
        if (wanted == kAudioChannelLabel_Discrete) {
            // A single Discrete destination channel without a match averages every source.
            if (destinationCount == 1 && sourceCount != 0) {
                // Stereo into mono gives the row 0.5, 0.5. The average covers all source channels,
                // low-frequency ones included, and the test for a source count of 0 keeps the
                // division defined.
                std::fill(row.begin(), row.end(), 1.0 / static_cast<double>(sourceCount));
            }
            continue;
        }
        // Happens for a low-frequency destination without its own label in the source, and for a
        // source that has no placed speaker. Leaving here also avoids dividing by zero.
        if (chosen == 0) continue; // nothing to share: the row stays silent
        double const weight = 1.0 / static_cast<double>(chosen);
        // The second scan picks out the tied speakers by the same distances, so it finds exactly
        // the number counted and the weights add up to 1. A side left at (-2, 0, 0) fed from L, R,
        // Ls, Rs is at squared distances 4, 20, 4, 20, so L and Ls get 0.5 each.
        for (std::size_t s = 0; s < sourceCount; ++s) {
            if (speakers[s].placed && distances[speakers[s].place] == best) row[s] = weight;
        }
    }
}

} // namespace moxmediatypes
