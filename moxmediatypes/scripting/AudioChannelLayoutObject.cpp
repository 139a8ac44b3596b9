/*
 * Gives scripts an ordered list of audio channel labels, with named constants for the labels and
 * for ready-made layouts. Two constexpr tables are the source: their texts, values and counts are
 * checked at compile time, then static objects copy them into vectors while the library loads.
 * DefineObject turns the vectors into script constants, and CreateCommonChannelLayout uses such a
 * constant as an index back into the same vector. Each object holds one layout, filled once
 * through either Initialize overload or replaced through SetAudioChannelLayout. The script calls
 * that make layouts return new objects, or null for a bad index or an empty label list.
 */
#include "moxmediatypes/scripting/AudioChannelLayoutObject.h"

#include "LoadOrder.h"
#include "detail/ScriptItemWords.h"
#include "detail/ScriptObjectCreation.h"

#include "moxmediatypes/AudioChannelLayoutUtils.h"
#include "moxmediatypes/Descriptions.h"

#include "moxcore/Memory.h"
#include "moxcore/SafeArithmetic.h"
#include "moxscripting/moxscripting.h"

#include <boost/function.hpp>

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <utility>
#include <vector>

namespace moxmediatypes::scripting {

using moxscripting::ParameterType;
using moxscripting::PropertyType;
using moxscripting::ScriptIntVector;
using moxscripting::ScriptObject;

namespace {

// ---- The two constant tables ------------------------------------------------------------------

// A label constant: its identifier, the label value and the display name, which is the
// constant's description.
struct AudioChannelLabelEntry {
    // The script-visible name of the constant, kept as a bare pointer to a string literal. Copying
    // an entry into the vector copies the pointer, not the text.
    char const* mIdentifier;
    // Registered with scripts as an int. IsEnumerator limits it to 0, 100 to 119 and 127 to 143,
    // and no two rows may share a value.
    std::int32_t mLabelValue;
    // Also the vocabulary against which the common-layout descriptions are checked. Changing its
    // letters means changing the identifier and the descriptions that use the name, or the static
    // assertions fail.
    char const* mDisplayName;
};

// The label constants in the order scripts see them (not label order).
constexpr AudioChannelLabelEntry kAudioChannelLabelRows[] = {
    {"AUDIOCHANNELLABEL_DISCRETE", kAudioChannelLabel_Discrete, "Discrete"},
    {"AUDIOCHANNELLABEL_FRONTLEFT", kAudioChannelLabel_FrontLeft, "Front-Left"},
    {"AUDIOCHANNELLABEL_FRONTRIGHT", kAudioChannelLabel_FrontRight, "Front-Right"},
    {"AUDIOCHANNELLABEL_FRONTCENTER", kAudioChannelLabel_FrontCenter, "Front-Center"},
    {"AUDIOCHANNELLABEL_LOWFREQUENCY", kAudioChannelLabel_LowFrequency, "Low-Frequency"},
    {"AUDIOCHANNELLABEL_BACKLEFT", kAudioChannelLabel_BackLeft, "Back-Left"},
    {"AUDIOCHANNELLABEL_BACKRIGHT", kAudioChannelLabel_BackRight, "Back-Right"},
    {"AUDIOCHANNELLABEL_FRONTLEFTOFCENTER", kAudioChannelLabel_FrontLeftOfCenter, "Front-Left-Of-Center"},
    {"AUDIOCHANNELLABEL_FRONTRIGHTOFCENTER", kAudioChannelLabel_FrontRightOfCenter, "Front-Right-Of-Center"},
    {"AUDIOCHANNELLABEL_BACKCENTER", kAudioChannelLabel_BackCenter, "Back-Center"},
    {"AUDIOCHANNELLABEL_SIDELEFT", kAudioChannelLabel_SideLeft, "Side-Left"},
    {"AUDIOCHANNELLABEL_SIDERIGHT", kAudioChannelLabel_SideRight, "Side-Right"},
    {"AUDIOCHANNELLABEL_TOPCENTER", kAudioChannelLabel_TopCenter, "Top-Center"},
    {"AUDIOCHANNELLABEL_TOPFRONTLEFT", kAudioChannelLabel_TopFrontLeft, "Top-Front-Left"},
    {"AUDIOCHANNELLABEL_TOPFRONTCENTER", kAudioChannelLabel_TopFrontCenter, "Top-Front-Center"},
    {"AUDIOCHANNELLABEL_TOPFRONTRIGHT", kAudioChannelLabel_TopFrontRight, "Top-Front-Right"},
    {"AUDIOCHANNELLABEL_TOPBACKLEFT", kAudioChannelLabel_TopBackLeft, "Top-Back-Left"},
    {"AUDIOCHANNELLABEL_TOPBACKCENTER", kAudioChannelLabel_TopBackCenter, "Top-Back-Center"},
    {"AUDIOCHANNELLABEL_TOPBACKRIGHT", kAudioChannelLabel_TopBackRight, "Top-Back-Right"},
    {"AUDIOCHANNELLABEL_FRONTLEFTWIDE", kAudioChannelLabel_FrontLeftWide, "Front-Left-Wide"},
    {"AUDIOCHANNELLABEL_FRONTRIGHTWIDE", kAudioChannelLabel_FrontRightWide, "Front-Right-Wide"},
    {"AUDIOCHANNELLABEL_LEFTHEIGHT", kAudioChannelLabel_LeftHeight, "Left-Height"},
    {"AUDIOCHANNELLABEL_RIGHTHEIGHT", kAudioChannelLabel_RightHeight, "Right-Height"},
    {"AUDIOCHANNELLABEL_REARSURROUNDLEFT", kAudioChannelLabel_RearSurroundLeft, "Rear-Surround-Left"},
    {"AUDIOCHANNELLABEL_REARSURROUNDRIGHT", kAudioChannelLabel_RearSurroundRight, "Rear-Surround-Right"},
    {"AUDIOCHANNELLABEL_LFE2", kAudioChannelLabel_LFE2, "LFE2"},
    {"AUDIOCHANNELLABEL_LEFTTOTAL", kAudioChannelLabel_LeftTotal, "Left-Total"},
    {"AUDIOCHANNELLABEL_RIGHTTOTAL", kAudioChannelLabel_RightTotal, "Right-Total"},
    {"AUDIOCHANNELLABEL_AMBISONIC_W", kAudioChannelLabel_AmbisonicsW, "Ambisonic-W"},
    {"AUDIOCHANNELLABEL_AMBISONIC_X", kAudioChannelLabel_AmbisonicsX, "Ambisonic-X"},
    {"AUDIOCHANNELLABEL_AMBISONIC_Y", kAudioChannelLabel_AmbisonicsY, "Ambisonic-Y"},
    {"AUDIOCHANNELLABEL_AMBISONIC_Z", kAudioChannelLabel_AmbisonicsZ, "Ambisonic-Z"},
    {"AUDIOCHANNELLABEL_BOTTOMFRONTLEFT", kAudioChannelLabel_BottomFrontLeft, "Bottom-Front-Left"},
    {"AUDIOCHANNELLABEL_BOTTOMFRONTCENTER", kAudioChannelLabel_BottomFrontCenter, "Bottom-Front-Center"},
    {"AUDIOCHANNELLABEL_BOTTOMFRONTRIGHT", kAudioChannelLabel_BottomFrontRight, "Bottom-Front-Right"},
    {"AUDIOCHANNELLABEL_PROXIMITYLEFT", kAudioChannelLabel_ProximityLeft, "Proximity-Left"},
    {"AUDIOCHANNELLABEL_PROXIMITYRIGHT", kAudioChannelLabel_ProximityRight, "Proximity-Right"},
};

// A row of the common-layout table as written: a fixed creator (and no channel count), or
// the number of Discrete channels of the layout (and no creator).
struct CommonChannelLayoutRow {
    // Must start with CHANNELLAYOUT_ and differ from the identifier of every other row;
    // CommonLayoutTableIsSound tests both.
    char const* identifier;
    // A plain function pointer, which a constexpr table can hold where a boost::function could
    // not. It is null in rows made by Discrete.
    ChannelLayout (*creator)();
    // Zero marks a row with a creator of its own; a positive count marks a row whose layout is
    // made from the count alone. The code that tells the two kinds apart looks at this field and
    // not at the pointer.
    int discreteChannels;
    // Becomes the description of the script constant. The compile-time check compares its leading
    // number with the names that follow but does not call the creator, so the agreement between
    // this text and the layout the creator returns has to be kept by hand.
    char const* description;
};
// Builds a row for a layout with its own creator. Writing rows through Named and Discrete keeps
// the two kinds apart, since neither lets a row carry both a creator and a channel count.
constexpr CommonChannelLayoutRow Named(char const* inIdentifier, ChannelLayout (*inCreator)(),
                                       char const* inDescription) {
    return {inIdentifier, inCreator, 0, inDescription};
}
// A row of no channels would be taken for a fixed one: it does not compile.
constexpr CommonChannelLayoutRow Discrete(char const* inIdentifier, int inChannels, char const* inDescription) {
    // A throw that is reached cannot be part of a constant expression, and the constexpr table
    // needs one. A count of 0 in the table is therefore a build error and not an exception at load
    // time.
    if (inChannels <= 0) throw "a row of Discrete channels has at least one";
    // The null creator is not called: the positive count sends this row to the lambda in
    // MakeCommonChannelLayoutEntries.
    return {inIdentifier, nullptr, inChannels, inDescription};
}

// The common layouts; a row's position is the value of its constant. The descriptions stand
// as they are, the double blank of the broadcast 5.1 row included.
// clang-format off
constexpr CommonChannelLayoutRow kCommonChannelLayoutRows[] = {
    Named("CHANNELLAYOUT_MONO", &CreateMonoChannelLayout,
          "1 Channel Configuration Discrete"),
    Named("CHANNELLAYOUT_STEREO", &CreateStereoChannelLayout,
          "2 Channel Configuration Front-Left Front-Right"),
    Named("CHANNELLAYOUT_LEGACY51", &CreateLegacy51ChannelLayout,
          "6 Channel Configuration Front-Left Front-Right Back-Left Back-Right Front-Center Low-Frequency"),
    Named("CHANNELLAYOUT_BROADCAST51", &CreateBroadcast51ChannelLayout,
          "6 Channel Configuration Front-Left  Front-Right Front-Center Low-Frequency Back-Left Back-Right"),
    Named("CHANNELLAYOUT_51", &Create51ChannelLayout,
          "6 Channel Configuration Front-Left Front-Right Front-Center Low-Frequency Back-Left Back-Right"),
    Named("CHANNELLAYOUT_MATRIXSTEREO", &CreateMatrixStereoChannelLayout,
          "2 Channel Configuration Left-Total Right-Total"),
    Named("CHANNELLAYOUT_LS_RS", &Create_Ls_Rs_ChannelLayout,
          "2 Channel Configuration Back-Left Back-Right"),
    Named("CHANNELLAYOUT_LC_RC", &Create_Lc_Rc_ChannelLayout,
          "2 Channel Configuration Front-Left-Of-Center Front-Right-Of-Center"),
    Named("CHANNELLAYOUT_LSD_RSD", &Create_Lsd_Rsd_ChannelLayout,
          "2 Channel Configuration Side-Left Side-Right"),
    Named("CHANNELLAYOUT_C_LFE", &Create_C_LFE_ChannelLayout,
          "2 Channel Configuration Front-Center Low-Frequency"),
    Named("CHANNELLAYOUT_VHL_VHR", &Create_Vhl_Vhr_ChannelLayout,
          "2 Channel Configuration Top-Front-Left Top-Front-Right"),
    Named("CHANNELLAYOUT_TSL_TSR", &Create_Tsl_Tsr_ChannelLayout,
          "2 Channel Configuration Left-Height Right-Height"),
    Named("CHANNELLAYOUT_TBL_TBR", &Create_Tbl_Tbr_ChannelLayout,
          "2 Channel Configuration Top-Back-Left Top-Back-Right"),
    Named("CHANNELLAYOUT_BFL_BFR", &Create_Bfl_Bfr_ChannelLayout,
          "2 Channel Configuration Bottom-Front-Left Bottom-Front-Right"),
    Named("CHANNELLAYOUT_L_R_C", &Create_L_R_C_ChannelLayout,
          "3 Channel Configuration Front-Left Front-Right Front-Center"),
    Named("CHANNELLAYOUT_C_L_R", &Create_C_L_R_ChannelLayout,
          "3 Channel Configuration Front-Center Front-Left Front-Right"),
    Named("CHANNELLAYOUT_L_C_R", &Create_L_C_R_ChannelLayout,
          "3 Channel Configuration Front-Left Front-Center Front-Right"),
    Named("CHANNELLAYOUT_L_R_CS", &Create_L_R_Cs_ChannelLayout,
          "3 Channel Configuration Front-Left Front-Right Back-Center"),
    Named("CHANNELLAYOUT_L_R_LFE", &Create_L_R_LFE_ChannelLayout,
          "3 Channel Configuration Front-Left Front-Right Low-Frequency"),
    Discrete("CHANNELLAYOUT_4_DISCRETE_CHANNELS", 4,
             "4 Channel Configuration Discrete Discrete Discrete Discrete"),
    Named("CHANNELLAYOUT_QUADRAPHONIC", &CreateQuadraphonicChannelLayout,
          "4 Channel Configuration Front-Left Front-Right Back-Left Back-Right"),
    Named("CHANNELLAYOUT_L_R_C_CS", &Create_L_R_C_Cs_ChannelLayout,
          "4 Channel Configuration Front-Left Front-Right Front-Center Back-Center"),
    Named("CHANNELLAYOUT_C_L_R_CS", &Create_C_L_R_Cs_ChannelLayout,
          "4 Channel Configuration Front-Center Front-Left Front-Right Back-Center"),
    Named("CHANNELLAYOUT_L_C_R_CS", &Create_L_C_R_Cs_ChannelLayout,
          "4 Channel Configuration Front-Left Front-Center Front-Right Back-Center"),
    Named("CHANNELLAYOUT_L_R_LFE_CS", &Create_L_R_LFE_Cs_ChannelLayout,
          "4 Channel Configuration Front-Left Front-Right Low-Frequency Back-Center"),
    Named("CHANNELLAYOUT_L_R_CS_LFE", &Create_L_R_Cs_LFE_ChannelLayout,
          "4 Channel Configuration Front-Left Front-Right Back-Center Low-Frequency"),
    Named("CHANNELLAYOUT_L_R_C_LFE", &Create_L_R_C_LFE_ChannelLayout,
          "4 Channel Configuration Front-Left Front-Right Front-Center Low-Frequency"),
    Named("CHANNELLAYOUT_L_C_R_LFE", &Create_L_C_R_LFE_ChannelLayout,
          "4 Channel Configuration Front-Left Front-Center Front-Right Low-Frequency"),
    Named("CHANNELLAYOUT_AMBISONICSBFORMAT", &CreateAmbisonicsBFormatChannelLayout,
          "4 Channel Configuration Ambisonic-W Ambisonic-X Ambisonic-Y Ambisonic-Z"),
    Named("CHANNELLAYOUT_PENTAGONAL", &CreatePentagonalChannelLayout,
          "5 Channel Configuration Front-Left Front-Right Back-Left Back-Right Front-Center"),
    Named("CHANNELLAYOUT_L_R_C_LS_RS", &Create_L_R_C_Ls_Rs_ChannelLayout,
          "5 Channel Configuration Front-Left Front-Right Front-Center Back-Left Back-Right"),
    Named("CHANNELLAYOUT_L_R_LS_RS_C", &Create_L_R_Ls_Rs_C_ChannelLayout,
          "5 Channel Configuration Front-Left Front-Right Back-Left Back-Right Front-Center"),
    Named("CHANNELLAYOUT_L_C_R_LS_RS", &Create_L_C_R_Ls_Rs_ChannelLayout,
          "5 Channel Configuration Front-Left Front-Center Front-Right Back-Left Back-Right"),
    Named("CHANNELLAYOUT_C_L_R_LS_RS", &Create_C_L_R_Ls_Rs_ChannelLayout,
          "5 Channel Configuration Front-Center Front-Left Front-Right Back-Left Back-Right"),
    Named("CHANNELLAYOUT_L_R_LFE_LS_RS", &Create_L_R_LFE_Ls_Rs_ChannelLayout,
          "5 Channel Configuration Front-Left Front-Right Low-Frequency Back-Left Back-Right"),
    Named("CHANNELLAYOUT_L_R_C_LFE_CS", &Create_L_R_C_LFE_Cs_ChannelLayout,
          "5 Channel Configuration Front-Left Front-Right Front-Center Low-Frequency Back-Center"),
    Named("CHANNELLAYOUT_L_C_R_CS_LFE", &Create_L_C_R_Cs_LFE_ChannelLayout,
          "5 Channel Configuration Front-Left Front-Center Front-Right Back-Center Low-Frequency"),
    Named("CHANNELLAYOUT_L_R_LS_RS_LFE", &Create_L_R_Ls_Rs_LFE_ChannelLayout,
          "5 Channel Configuration Front-Left Front-Right Back-Left Back-Right Low-Frequency"),
    Named("CHANNELLAYOUT_L_C_R_LS_RS_LFE", &Create_L_C_R_Ls_Rs_LFE_ChannelLayout,
          "6 Channel Configuration Front-Left Front-Center Front-Right Back-Left Back-Right Low-Frequency"),
    Named("CHANNELLAYOUT_C_L_R_LS_RS_LFE", &Create_C_L_R_Ls_Rs_LFE_ChannelLayout,
          "6 Channel Configuration Front-Center Front-Left Front-Right Back-Left Back-Right Low-Frequency"),
    Named("CHANNELLAYOUT_C_L_R_LS_RS_CS", &Create_C_L_R_Ls_Rs_Cs_ChannelLayout,
          "6 Channel Configuration Front-Center Front-Left Front-Right Back-Left Back-Right Back-Center"),
    Named("CHANNELLAYOUT_HEXAGONAL", &CreateHexagonalChannelLayout,
          "6 Channel Configuration Front-Left Front-Right Back-Left Back-Right Front-Center Back-Center"),
    Named("CHANNELLAYOUT_L_R_C_LS_RS_CS", &Create_L_R_C_Ls_Rs_Cs_ChannelLayout,
          "6 Channel Configuration Front-Left Front-Right Front-Center Back-Left Back-Right Back-Center"),
    Named("CHANNELLAYOUT_L_R_LS_RS_LSD_RSD", &Create_L_R_Ls_Rs_Lsd_Rsd_ChannelLayout,
          "6 Channel Configuration Front-Left Front-Right Back-Left Back-Right Side-Left Side-Right"),
    Named("CHANNELLAYOUT_L_R_C_LFE_LS_RS_CS", &Create_L_R_C_LFE_Ls_Rs_Cs_ChannelLayout,
          "7 Channel Configuration Front-Left Front-Right Front-Center Low-Frequency Back-Left Back-Right Back-Center"),
    Named("CHANNELLAYOUT_L_R_LFE_LS_RS_LSD_RSD", &Create_L_R_LFE_Ls_Rs_Lsd_Rsd_ChannelLayout,
          "7 Channel Configuration Front-Left Front-Right Low-Frequency Back-Left Back-Right Side-Left Side-Right"),
    Named("CHANNELLAYOUT_L_R_LS_RS_C_RLS_RRS", &Create_L_R_Ls_Rs_C_Rls_Rrs_ChannelLayout,
          "7 Channel Configuration Front-Left Front-Right Back-Left Back-Right Front-Center Rear-Surround-Left Rear-Surround-Right"),
    Named("CHANNELLAYOUT_L_R_LS_RS_C_LC_RC", &Create_L_R_Ls_Rs_C_Lc_Rc_ChannelLayout,
          "7 Channel Configuration Front-Left Front-Right Back-Left Back-Right Front-Center Front-Left-Of-Center Front-Right-Of-Center"),
    Named("CHANNELLAYOUT_L_R_C_LS_RS_LC_RC", &Create_L_R_C_Ls_Rs_Lc_Rc_ChannelLayout,
          "7 Channel Configuration Front-Left Front-Right Front-Center Back-Left Back-Right Front-Left-Of-Center Front-Right-Of-Center"),
    Named("CHANNELLAYOUT_C_L_R_LS_RS_CS_LFE", &Create_C_L_R_Ls_Rs_Cs_LFE_ChannelLayout,
          "7 Channel Configuration Front-Center Front-Left Front-Right Back-Left Back-Right Back-Center Low-Frequency"),
    Named("CHANNELLAYOUT_C_L_R_LS_RS_RLS_RRS", &Create_C_L_R_Ls_Rs_Rls_Rrs_ChannelLayout,
          "7 Channel Configuration Front-Center Front-Left Front-Right Back-Left Back-Right Rear-Surround-Left Rear-Surround-Right"),
    Named("CHANNELLAYOUT_L_R_C_LS_RS_LSD_RSD", &Create_L_R_C_Ls_Rs_Lsd_Rsd_ChannelLayout,
          "7 Channel Configuration Front-Left Front-Right Front-Center Back-Left Back-Right Side-Left Side-Right"),
    Discrete("CHANNELLAYOUT_8_DISCRETE_CHANNELS", 8,
             "8 Channel Configuration Discrete Discrete Discrete Discrete Discrete Discrete Discrete Discrete"),
    Named("CHANNELLAYOUT_7_1", &Create7_1ChannelLayout,
          "8 Channel Configuration Front-Left Front-Right Front-Center Low-Frequency Back-Left Back-Right Front-Left-Of-Center Front-Right-Of-Center"),
    Named("CHANNELLAYOUT_7_1MPEG", &Create7_1MpegChannelLayout,
          "8 Channel Configuration Front-Center Front-Left-Of-Center Front-Right-Of-Center Front-Left Front-Right Back-Left Back-Right Low-Frequency"),
    Named("CHANNELLAYOUT_7_1ITU", &Create7_1ItuChannelLayout,
          "8 Channel Configuration Front-Left Front-Right Front-Center Low-Frequency Back-Left Back-Right Rear-Surround-Left Rear-Surround-Right"),
    Named("CHANNELLAYOUT_L_R_C_LFE_LS_RS_LSD_RSD", &Create_L_R_C_LFE_Ls_Rs_Lsd_Rsd_ChannelLayout,
          "8 Channel Configuration Front-Left Front-Right Front-Center Low-Frequency Back-Left Back-Right Side-Left Side-Right"),
    Named("CHANNELLAYOUT_L_R_C_LFE_LS_RS_PL_PR", &Create_L_R_C_LFE_Ls_Rs_Pl_Pr_ChannelLayout,
          "8 Channel Configuration Front-Left Front-Right Front-Center Low-Frequency Back-Left Back-Right Proximity-Left Proximity-Right"),
    Named("CHANNELLAYOUT_7_1EMAGIC", &Create7_1EMagicChannelLayout,
          "8 Channel Configuration Front-Left Front-Right Back-Left Back-Right Front-Center Low-Frequency Front-Left-Of-Center Front-Right-Of-Center"),
    Named("CHANNELLAYOUT_SMPTEDTV", &CreateSmpteDtvChannelLayout,
          "8 Channel Configuration Front-Left Front-Right Front-Center Low-Frequency Back-Left Back-Right Left-Total Right-Total"),
    Named("CHANNELLAYOUT_OCTAGONAL", &CreateOctagonalChannelLayout,
          "8 Channel Configuration Front-Left Front-Right Back-Left Back-Right Front-Center Back-Center Side-Left Side-Right"),
    Named("CHANNELLAYOUT_C_L_R_LS_RS_RLS_RRS_CS", &Create_C_L_R_Ls_Rs_Rls_Rrs_Cs_ChannelLayout,
          "8 Channel Configuration Front-Center Front-Left Front-Right Back-Left Back-Right Rear-Surround-Left Rear-Surround-Right Back-Center"),
    Named("CHANNELLAYOUT_L_R_C_LS_RS_LC_RC_CS", &Create_L_R_C_Ls_Rs_Lc_Rc_Cs_ChannelLayout,
          "8 Channel Configuration Front-Left Front-Right Front-Center Back-Left Back-Right Front-Left-Of-Center Front-Right-Of-Center Back-Center"),
    Named("CHANNELLAYOUT_L_R_C_LS_RS_CS_LSD_RSD", &Create_L_R_C_Ls_Rs_Cs_Lsd_Rsd_ChannelLayout,
          "8 Channel Configuration Front-Left Front-Right Front-Center Back-Left Back-Right Back-Center Side-Left Side-Right"),
    Named("CHANNELLAYOUT_CUBE", &CreateCubeChannelLayout,
          "8 Channel Configuration Front-Left Front-Right Back-Left Back-Right Top-Front-Left Top-Front-Right Top-Back-Left Top-Back-Right"),
    Named("CHANNELLAYOUT_VST_7_1_CINE_TOP_CENTER", &Create_VST_7_1_Cine_Top_Center_Layout,
          "8 Channel Configuration Front-Left Front-Right Front-Center Low-Frequency Back-Left Back-Right Back-Center Top-Center"),
    Named("CHANNELLAYOUT_VST_7_1_CINE_CENTER_HIGH", &Create_VST_7_1_Cine_Center_High_Layout,
          "8 Channel Configuration Front-Left Front-Right Front-Center Low-Frequency Back-Left Back-Right Back-Center Top-Front-Center"),
    Named("CHANNELLAYOUT_VST_7_1_CINE_FRONT_HIGH", &Create_VST_7_1_Cine_Front_High_Layout,
          "8 Channel Configuration Front-Left Front-Right Front-Center Low-Frequency Back-Left Back-Right Top-Front-Left Top-Front-Right"),
    Named("CHANNELLAYOUT_VST_7_1_CINE_SIDE_HIGH", &Create_VST_7_1_Cine_Side_High_Layout,
          "8 Channel Configuration Front-Left Front-Right Front-Center Low-Frequency Back-Left Back-Right Left-Height Right-Height"),
    Named("CHANNELLAYOUT_L_R_C_LFE_LS_RS_LC_RC_CS", &Create_L_R_C_LFE_Ls_Rs_Lc_Rc_Cs_ChannelLayout,
          "9 Channel Configuration Front-Left Front-Right Front-Center Low-Frequency Back-Left Back-Right Front-Left-Of-Center Front-Right-Of-Center Back-Center"),
    Named("CHANNELLAYOUT_L_R_C_LFE_LS_RS_CS_LSD_RSD", &Create_L_R_C_LFE_Ls_Rs_Cs_Lsd_Rsd_ChannelLayout,
          "9 Channel Configuration Front-Left Front-Right Front-Center Low-Frequency Back-Left Back-Right Back-Center Side-Left Side-Right"),
    Named("CHANNELLAYOUT_L_R_LFE_LS_RS_VHL_VHC_VHR_BFC", &Create_L_R_LFE_Ls_Rs_Vhl_Vhc_Vhr_Bfc_ChannelLayout,
          "9 Channel Configuration Front-Left Front-Right Low-Frequency Back-Left Back-Right Top-Front-Left Top-Front-Center Top-Front-Right Bottom-Front-Center"),
    Named("CHANNELLAYOUT_L_R_C_LS_RS_VHL_VHR_TBL_TBR", &Create_L_R_C_Ls_Rs_Vhl_Vhr_Tbl_Tbr_ChannelLayout,
          "9 Channel Configuration Front-Left Front-Right Front-Center Back-Left Back-Right Top-Front-Left Top-Front-Right Top-Back-Left Top-Back-Right"),
    Named("CHANNELLAYOUT_L_R_C_LFE_LS_RS_VHL_VHR_TBL_TBR", &Create_L_R_C_LFE_Ls_Rs_Vhl_Vhr_Tbl_Tbr_ChannelLayout,
          "10 Channel Configuration Front-Left Front-Right Front-Center Low-Frequency Back-Left Back-Right Top-Front-Left Top-Front-Right Top-Back-Left Top-Back-Right"),
    Named("CHANNELLAYOUT_L_R_C_LFE_LS_RS_LSD_RSD_TSL_TSR", &Create_L_R_C_LFE_Ls_Rs_Lsd_Rsd_Tsl_Tsr_ChannelLayout,
          "10 Channel Configuration Front-Left Front-Right Front-Center Low-Frequency Back-Left Back-Right Side-Left Side-Right Left-Height Right-Height"),
    Named("CHANNELLAYOUT_L_R_C_LS_RS_TS_VHL_VHR_TBL_TBR", &Create_L_R_C_Ls_Rs_Ts_Vhl_Vhr_Tbl_Tbr_ChannelLayout,
          "10 Channel Configuration Front-Left Front-Right Front-Center Back-Left Back-Right Top-Center Top-Front-Left Top-Front-Right Top-Back-Left Top-Back-Right"),
    Named("CHANNELLAYOUT_L_R_C_LFE_LS_RS_TS_VHL_VHR_TBL_TBR", &Create_L_R_C_LFE_Ls_Rs_Ts_Vhl_Vhr_Tbl_Tbr_ChannelLayout,
          "11 Channel Configuration Front-Left Front-Right Front-Center Low-Frequency Back-Left Back-Right Top-Center Top-Front-Left Top-Front-Right Top-Back-Left Top-Back-Right"),
    Named("CHANNELLAYOUT_L_R_C_LS_RS_TS_VHL_VHC_VHR_TBL_TBR", &Create_L_R_C_Ls_Rs_Ts_Vhl_Vhc_Vhr_Tbl_Tbr_ChannelLayout,
          "11 Channel Configuration Front-Left Front-Right Front-Center Back-Left Back-Right Top-Center Top-Front-Left Top-Front-Center Top-Front-Right Top-Back-Left Top-Back-Right"),
    Named("CHANNELLAYOUT_VST10_2", &CreateVST10_2ChannelLayout,
          "12 Channel Configuration Front-Left Front-Right Front-Center Low-Frequency Back-Left Back-Right Top-Front-Left Top-Front-Center Top-Front-Right Top-Back-Left Top-Back-Right LFE2"),
    Named("CHANNELLAYOUT_L_R_C_LFE_LS_RS_TS_VHL_VHC_VHR_TBL_TBR", &Create_L_R_C_LFE_Ls_Rs_Ts_Vhl_Vhc_Vhr_Tbl_Tbr_ChannelLayout,
          "12 Channel Configuration Front-Left Front-Right Front-Center Low-Frequency Back-Left Back-Right Top-Center Top-Front-Left Top-Front-Center Top-Front-Right Top-Back-Left Top-Back-Right"),
    Named("CHANNELLAYOUT_L_R_C_LS_RS_CS_TS_VHL_VHC_VHR_TBL_TBR", &Create_L_R_C_Ls_Rs_Cs_Ts_Vhl_Vhc_Vhr_Tbl_Tbr_ChannelLayout,
          "13 Channel Configuration Front-Left Front-Right Front-Center Back-Left Back-Right Back-Center Top-Center Top-Front-Left Top-Front-Center Top-Front-Right Top-Back-Left Top-Back-Center Top-Back-Right"),
    Named("CHANNELLAYOUT_VST10_2_PLUS", &CreateVST10_2_PlusChannelLayout,
          "14 Channel Configuration Front-Left Front-Right Front-Center Low-Frequency Back-Left Back-Right Front-Left-Of-Center Front-Right-Of-Center Top-Front-Left Top-Front-Center Top-Front-Right Top-Back-Left Top-Back-Right LFE2"),
    Named("CHANNELLAYOUT_L_R_C_LFE_LS_RS_CS_TS_VHL_VHC_VHR_TBL_TBR", &Create_L_R_C_LFE_Ls_Rs_Cs_Ts_Vhl_Vhc_Vhr_Tbl_Tbr_ChannelLayout,
          "14 Channel Configuration Front-Left Front-Right Front-Center Low-Frequency Back-Left Back-Right Back-Center Top-Center Top-Front-Left Top-Front-Center Top-Front-Right Top-Back-Left Top-Back-Center Top-Back-Right"),
    Named("CHANNELLAYOUT_SMPTEDIGITALCINEMA1", &CreateSMPTEDigitalCinema1Channel,
          "16 Channel Configuration Discrete Discrete Front-Center Discrete Discrete Discrete Discrete Discrete Discrete Discrete Discrete Discrete Discrete Discrete Discrete Discrete"),
    Named("CHANNELLAYOUT_SMPTEDIGITALCINEMA2", &CreateSMPTEDigitalCinema2Channel,
          "16 Channel Configuration Left-Total Right-Total Discrete Discrete Discrete Discrete Discrete Discrete Discrete Discrete Discrete Discrete Discrete Discrete Discrete Discrete"),
    Named("CHANNELLAYOUT_SMPTEDIGITALCINEMA4", &CreateSMPTEDigitalCinema4Channel,
          "16 Channel Configuration Front-Left Front-Right Front-Center Discrete Back-Center Discrete Discrete Discrete Discrete Discrete Discrete Discrete Discrete Discrete Discrete Discrete"),
    Named("CHANNELLAYOUT_SMPTEDIGITALCINEMA6", &CreateSMPTEDigitalCinema6Channel,
          "16 Channel Configuration Front-Left Front-Right Front-Center Low-Frequency Back-Left Back-Right Discrete Discrete Discrete Discrete Discrete Discrete Discrete Discrete Discrete Discrete"),
    Named("CHANNELLAYOUT_SMPTEDIGITALCINEMA7", &CreateSMPTEDigitalCinema7Channel,
          "16 Channel Configuration Front-Left Front-Right Front-Center Low-Frequency Back-Left Back-Right Discrete Discrete Back-Center Discrete Discrete Discrete Discrete Discrete Discrete Discrete"),
    Named("CHANNELLAYOUT_SMPTEDIGITALCINEMA8", &CreateSMPTEDigitalCinema8Channel,
          "16 Channel Configuration Front-Left Front-Right Front-Center Low-Frequency Back-Left Back-Right Front-Left-Of-Center Front-Right-Of-Center Discrete Discrete Discrete Discrete Discrete Discrete Discrete Discrete"),
    Named("CHANNELLAYOUT_SMPTEDIGITALCINEMA9", &CreateSMPTEDigitalCinema9Channel,
          "16 Channel Configuration Front-Left Front-Right Front-Center Low-Frequency Back-Left Back-Right Front-Left-Of-Center Front-Right-Of-Center Back-Center Discrete Discrete Discrete Discrete Discrete Discrete Discrete"),
    Discrete("CHANNELLAYOUT_32_DISCRETE_CHANNELS", 32,
             "32 Channel Configuration Discrete Discrete Discrete Discrete Discrete Discrete Discrete Discrete Discrete Discrete Discrete Discrete Discrete Discrete Discrete Discrete Discrete Discrete Discrete Discrete Discrete Discrete Discrete Discrete Discrete Discrete Discrete Discrete Discrete Discrete Discrete Discrete"),
};
// clang-format on

// ---- What the compiler checks of the tables ---------------------------------------------------

constexpr bool Equal(char const* inFirst, char const* inSecond) {
    // std::strcmp cannot be used in a constant expression, so the texts are walked by hand. The
    // loop ends at the first difference or at the end of the first text: "ab" against "abc" stops
    // with the terminator facing 'c', and the answer is false.
    while (*inFirst != '\0' && *inFirst == *inSecond) {
        ++inFirst;
        ++inSecond;
    }
    // The two characters can be equal here only when both are terminators, that is, when the texts
    // ended together.
    return *inFirst == *inSecond;
}
// The text after the prefix, or null when the text does not start with it.
constexpr char const* After(char const* inText, char const* inPrefix) {
    while (*inPrefix != '\0') {
        // A text shorter than the prefix fails here, because its terminator differs from the
        // prefix character, so the walk does not run past the end of the text.
        if (*inText != *inPrefix) return nullptr;
        ++inText;
        ++inPrefix;
    }
    // Points into inText and not at a copy. "CHANNELLAYOUT_51" with the prefix "CHANNELLAYOUT_"
    // gives "51"; a text equal to the prefix gives a pointer to its terminator, which is still not
    // null.
    return inText;
}
// Compares a stretch of a longer text, which has no terminator of its own, with a whole terminated
// text. Both must end together: "Front-Left" against "Front-Left-Of-Center" gets through the loop
// and then fails on the hyphen that is left.
constexpr bool EqualRange(char const* inBegin, char const* inEnd, char const* inText) {
    for (; inBegin != inEnd; ++inBegin, ++inText) {
        // The terminator test comes first and keeps the walk inside inText when the range is the
        // longer of the two.
        if (*inText == '\0' || *inText != *inBegin) return false;
    }
    return *inText == '\0';
}
// Changes only a to z, so capitals, and digits such as the 2 of "LFE2", pass through as they are.
// std::toupper is not constexpr and could not serve the checks below.
constexpr char Upper(char inCharacter) {
    return inCharacter >= 'a' && inCharacter <= 'z' ? static_cast<char>(inCharacter - 'a' + 'A') : inCharacter;
}

// Both counts are taken from the arrays themselves, so adding or removing a row trips a
// static_assert below until the expected number there is changed too.
constexpr std::size_t kLabelCount = std::size(kAudioChannelLabelRows);
constexpr std::size_t kCommonLayoutCount = std::size(kCommonChannelLayoutRows);

// The identifier spells the display name: "AUDIOCHANNELLABEL_", then the name in capitals,
// each hyphen dropped or written as an underscore.
constexpr bool IdentifierSpellsName(AudioChannelLabelEntry const& inRow) {
    // Both texts are walked at once, the name leading. "Front-Left" matches FRONTLEFT because its
    // hyphen uses up nothing, and "Ambisonic-W" matches AMBISONIC_W because its hyphen uses up the
    // underscore.
    char const* identifier = After(inRow.mIdentifier, "AUDIOCHANNELLABEL_");
    if (identifier == nullptr) return false;
    for (char const* name = inRow.mDisplayName; *name != '\0'; ++name) {
        if (*name == '-') {
            if (*identifier == '_') ++identifier;
            continue;
        }
        // An identifier that ends too early also fails here, since its terminator equals no
        // character of the name.
        if (*identifier != Upper(*name)) return false;
        ++identifier;
    }
    // Characters left over mean that the identifier says more than the name, as FRONTLEFTWIDE
    // would for "Front-Left".
    return *identifier == '\0';
}
// A label of the enumeration: Discrete, 100 to 119 or 127 to 143.
constexpr bool IsEnumerator(std::int32_t inValue) {
    // The bounds are inclusive and admit 1 + 20 + 17 = 38 values, one more than the table has
    // rows. A value in the gap from 120 to 126 is refused.
    return inValue == 0 || (inValue >= 100 && inValue <= 119) || (inValue >= 127 && inValue <= 143);
}
// Tests each row by itself and then against the rows before it; a single bad row or a repeated
// value makes the whole answer false.
constexpr bool LabelTableIsSound() {
    for (std::size_t i = 0; i < kLabelCount; ++i) {
        if (!IdentifierSpellsName(kAudioChannelLabelRows[i]) || !IsEnumerator(kAudioChannelLabelRows[i].mLabelValue)) {
            return false;
        }
        // j stays below i, so each pair is compared once and a row is not compared with itself,
        // which would always look like a duplicate.
        for (std::size_t j = 0; j < i; ++j) {
            if (kAudioChannelLabelRows[j].mLabelValue == kAudioChannelLabelRows[i].mLabelValue) return false;
        }
    }
    return true;
}
// Searches the label table by display name. An empty range matches no row, as no display name is
// empty, and DescriptionNamesItsChannels relies on that to refuse stray blanks.
constexpr bool IsLabelName(char const* inBegin, char const* inEnd) {
    for (auto const& row : kAudioChannelLabelRows) {
        if (EqualRange(inBegin, inEnd, row.mDisplayName)) return true;
    }
    return false;
}
// "<n> Channel Configuration", then n display names of the label table, one blank before
// each (two before the second name of the one row that has them); the rows made of
// Discrete channels name only "Discrete".
constexpr bool DescriptionNamesItsChannels(CommonChannelLayoutRow const& inRow, bool inDoubleBlank) {
    char const* text = inRow.description;
    int count = 0;
    // Refuses a missing number and a leading zero, so count is at least 1 once the digits have
    // been read.
    if (*text < '1' || *text > '9') return false;
    while (*text >= '0' && *text <= '9') count = count * 10 + (*text++ - '0');
    // The digits are now folded into count; for "16" it went 0, 1, 16. The fixed words are matched
    // without a blank at their end, because the loop takes the blank before each name itself.
    text = After(text, " Channel Configuration");
    if (text == nullptr) return false;
    int names = 0;
    while (*text != '\0') {
        if (*text++ != ' ') return false;
        // With the flag set, a second blank is required, not just allowed, before the second name,
        // when names is 1. Anywhere else an extra blank leaves an empty name, which the label
        // search refuses.
        if (names == 1 && inDoubleBlank && *text++ != ' ') return false;
        char const* const begin = text;
        while (*text != '\0' && *text != ' ') ++text;
        // The name reaches up to the next blank or the end of the text. A blank at the very end of
        // a description gives an empty name here and fails as well.
        if (!IsLabelName(begin, text)) return false;
        // Applies only to rows made from a count. A row with its own creator may use the name
        // Discrete too, as CHANNELLAYOUT_MONO does.
        if (inRow.discreteChannels > 0 && !EqualRange(begin, text, "Discrete")) return false;
        ++names;
    }
    // The written number must equal the names counted and, for a row made from a count, that count
    // as well. The row of 8 Discrete channels needs "8", eight names and 8 in discreteChannels.
    return names == count && (inRow.discreteChannels == 0 || count == inRow.discreteChannels);
}
// Tests the prefix, the description and the count of each row, then compares its identifier with
// those of the rows before it.
constexpr bool CommonLayoutTableIsSound() {
    for (std::size_t i = 0; i < kCommonLayoutCount; ++i) {
        CommonChannelLayoutRow const& row = kCommonChannelLayoutRows[i];
        if (After(row.identifier, "CHANNELLAYOUT_") == nullptr) return false;
        // The row with this identifier is the one read with the double-blank rule. Renaming that
        // row, or reducing its two blanks to one, makes the check fail unless this line changes
        // too.
        if (!DescriptionNamesItsChannels(row, Equal(row.identifier, "CHANNELLAYOUT_BROADCAST51"))) return false;
        // Named writes 0 and Discrete refuses anything below 1, so this matters for a row written
        // directly as a braced list.
        if (row.discreteChannels < 0) return false;
        for (std::size_t j = 0; j < i; ++j) {
            // A repeated identifier would make DefineObject register two constants under one name.
            if (Equal(kCommonChannelLayoutRows[j].identifier, row.identifier)) return false;
        }
    }
    return true;
}
// The argument picks the kind: true counts the rows with their own creator, false the rows made
// from a count. The two results always add up to the size of the table.
constexpr std::size_t CountRows(bool inNamed) {
    std::size_t count = 0;
    // The comparison with inNamed is worked out before the conditional, so a row adds 1 exactly
    // when its kind is the one asked for.
    for (auto const& row : kCommonChannelLayoutRows) count += (row.discreteChannels == 0) == inNamed ? 1 : 0;
    return count;
}

// One for Discrete, 20 for 100 to 119 and 16 for 127 to 142 make 37.
static_assert(kLabelCount == 37, "37 label constants: Discrete, 100 to 119 and 127 to 142");
// A failed assertion stops the build, so a slip that these functions detect does not reach a
// running script.
static_assert(LabelTableIsSound(), "each label constant spells its name and holds a label of its own");
// Pins the last row. With 37 distinct values out of the 38 that IsEnumerator admits, exactly one
// admitted label is left without a constant.
static_assert(Equal(kAudioChannelLabelRows[kLabelCount - 1].mIdentifier, "AUDIOCHANNELLABEL_PROXIMITYRIGHT"),
              "the higher-order ambisonics label has no constant");
// Positions start at 0, so 91 rows give the constants 0 to 90. A new row needs this number raised,
// and one of the two counts below with it.
static_assert(kCommonLayoutCount == 91,
              "91 common layouts, CHANNELLAYOUT_MONO (0) to CHANNELLAYOUT_32_DISCRETE_CHANNELS (90)");
// The sum, 88 + 3 = 91, would stay the same if a row changed from one kind to the other; the
// separate counts notice such a change.
static_assert(CountRows(true) == 88 && CountRows(false) == 3, "88 fixed creators and three rows of Discrete channels");
static_assert(CommonLayoutTableIsSound(), "each common layout names its channels and has an identifier of its own");
// Fixes both ends of the range of values. Swapping two rows between them passes this test but
// exchanges the values of their constants, so the order in the middle has to be kept by hand.
static_assert(Equal(kCommonChannelLayoutRows[0].identifier, "CHANNELLAYOUT_MONO") &&
                  Equal(kCommonChannelLayoutRows[kCommonLayoutCount - 1].identifier,
                        "CHANNELLAYOUT_32_DISCRETE_CHANNELS"),
              "the first and the last common layout");

// ---- The tables as the library holds them ---------------------------------------------------

using AudioChannelLabelEntries = std::vector<AudioChannelLabelEntry, moxcore::STLAllocator<AudioChannelLabelEntry>>;

// A common layout: its identifier, the function that makes the layout, and the description
// of its constant.
struct CommonChannelLayoutEntry {
    // Takes the creator by value and moves it into place, so a caller that passes a temporary or a
    // moved object avoids copying the function object.
    CommonChannelLayoutEntry(char const* inIdentifier, boost::function<ChannelLayout()> inCreator,
                             char const* inDescription)
        : mIdentifier(inIdentifier), mCreator(std::move(inCreator)), mDescription(inDescription) {}

    // Points at the same literal as the table row, as mDescription does; an entry owns no text.
    char const* mIdentifier;
    // Holds either kind of creator: a plain function pointer, or a lambda with a captured count,
    // which does not convert to a function pointer.
    boost::function<ChannelLayout()> mCreator;
    char const* mDescription;
};
using CommonChannelLayoutEntries =
    std::vector<CommonChannelLayoutEntry, moxcore::STLAllocator<CommonChannelLayoutEntry>>;

// Gives each row a creator that is called in the same way whatever its kind. The order of the rows
// must be kept, since the value of a layout constant is a position in the result.
CommonChannelLayoutEntries MakeCommonChannelLayoutEntries() {
    CommonChannelLayoutEntries entries;
    // The final size is known, so the vector allocates once and does not move entries while it is
    // being filled.
    entries.reserve(kCommonLayoutCount);
    for (CommonChannelLayoutRow const& row : kCommonChannelLayoutRows) {
        boost::function<ChannelLayout()> creator;
        // Zero is the mark of a fixed row, whose pointer can be taken over as it stands.
        if (row.discreteChannels == 0) {
            creator = row.creator;
        } else {
            // The count is captured by value, so the stored function needs nothing from this loop
            // later on. Row 19, CHANNELLAYOUT_4_DISCRETE_CHANNELS, ends up calling
            // CreateMultichannelLayout(4).
            creator = [count = row.discreteChannels] { return CreateMultichannelLayout(count); };
        }
        // Moving the creator away costs nothing later, because a new empty one is declared for
        // each row.
        entries.emplace_back(row.identifier, std::move(creator), row.description);
    }
    return entries;
}

// Built while the library loads, between the bus-description registrar and this class's.
AudioChannelLabelEntries const sAudioChannelLabelEntries MOX_LOAD_ORDER(MOX_LOAD_SCRIPT_CHANNEL_LABEL_CONSTANTS)(
    std::begin(kAudioChannelLabelRows), std::end(kAudioChannelLabelRows));
// DefineObject and CreateCommonChannelLayout read this vector, so it has to be built before either
// of them runs. The stated load position matters because C++ by itself gives static objects of
// different source files no fixed order.
CommonChannelLayoutEntries const sCommonChannelLayoutEntries MOX_LOAD_ORDER(MOX_LOAD_SCRIPT_COMMON_CHANNEL_LAYOUTS) =
    MakeCommonChannelLayoutEntries();

// Constructing this object is its whole effect. Its load position comes after the two vectors
// because the class definition reads them.
moxscripting::factory::ScriptObjectDefinitionRegistrar const sRegistrar
    MOX_LOAD_ORDER(MOX_LOAD_SCRIPT_AUDIO_CHANNEL_LAYOUT)(
        new moxscripting::factory::ScriptObjectDefinitionInitiator<AudioChannelLayoutObject>());

// A new layout object holding a copy of the layout.
moxcore::utility::IntrusivePtr<ScriptObject> CreateAudioChannelLayoutObject(ChannelLayout const& inLayout,
                                                                            int inContextHandle) {
    // The context handle arrives as an argument, since a free function has no script object to ask
    // for it. This call passes kSkip, where the two create methods of the class pass
    // kThrowNullPtr.
    return creation::NewObject<AudioChannelLayoutObject>(inContextHandle, inLayout, creation::ForeignObject::kSkip);
}

} // namespace

// ---- The class --------------------------------------------------------------------------------

AudioChannelLayoutObject::AudioChannelLayoutObject() : ScriptObject(GetClassname()) {}
AudioChannelLayoutObject::~AudioChannelLayoutObject() = default;

// Besides naming the object itself, this text is the declared result type of both create methods
// and the declared type of the layout property of AudioBusDescriptionObject, so a change here
// reaches all of them.
char const* AudioChannelLayoutObject::GetClassname() { return "AudioChannelLayout"; }
char const* AudioChannelLayoutObject::GetDescription() {
    return "AudioChannelLayout represents a channel layout with named channels proved as constants AUDIOCHANNELLABEL_ "
           "... An AudioChannelLayout can be created using an Array of these constants or it could be created using "
           "one "
           "of the constants CHANNELLAYOUT_ ... to create a common layout.";
}

// Describes the class to the scripting layer: the namespace, then the members, then the constants
// from the two vectors. No constructor is registered here; within this definition, scripts obtain
// a layout object from the two static create methods.
void AudioChannelLayoutObject::DefineObject() {
    using namespace moxscripting::definition;
    using Object = IntrusivePtr<ScriptObject>;
    using namespace item;
    SetNamespace<AudioChannelLayoutObject>("moxmediatypes", moxscripting::kScriptNamespaceFlag_None);
    // The length property and getLength share one getter, and so do index access and getByIndex,
    // so the two forms of each give the same answer.
    RegisterCollectionLengthPropertyReadonly(&AudioChannelLayoutObject::GetLength, kThread, "Number of audio channels.",
                                             kNone);
    RegisterCollectionIndexPropertyReadonly(PropertyType<int>(), &AudioChannelLayoutObject::GetByIndex, kThread,
                                            "Returns an audio channel label.", kNone);
    // Like the other instance members registered here it cannot be written, so a script that wants
    // different labels makes a new layout object.
    RegisterPropertyReadonly("description", PropertyType<moxcore::UTF16String>(),
                             &AudioChannelLayoutObject::GetLayoutDescription, kInstance, kThread,
                             "Audio channel layout description", kNone);
    RegisterMethod("getLength", PropertyType<int>(), &AudioChannelLayoutObject::GetLength, kInstance, kThread,
                   "Get the number of audio channels.", kNone);
    RegisterMethod("getByIndex", ParameterType<int>("index"), PropertyType<int>(),
                   &AudioChannelLayoutObject::GetByIndex, kInstance, kThread, "Returns an audio channel label.", kNone);
    // Registered as static but bound to a const member function, as the two create methods are.
    // None of the three reads mLayout; the create methods use their object only for its context
    // handle.
    RegisterMethod("label", ParameterType<int>("label"), PropertyType<moxcore::UTF16String>(),
                   &AudioChannelLayoutObject::GetLabel, kStatic, kThread,
                   "Label string of a single audio channel label", kNone);
    // Expects the value of a CHANNELLAYOUT_ constant, not a channel count: 4 asks for
    // CHANNELLAYOUT_51, which has six channels.
    RegisterMethod("createCommonAudioChannelLayout", ParameterType<int>("layout"), PropertyType<Object>(GetClassname()),
                   &AudioChannelLayoutObject::CreateCommonChannelLayout, kStatic, kThread,
                   "Create a common audio channel layout.", kNone);
    // Takes label values in channel order, for example the two constants for front left and front
    // right to get a stereo pair.
    RegisterMethod("createAudioChannelLayout", ParameterType<ScriptIntVector>("labels"),
                   PropertyType<Object>(GetClassname()), &AudioChannelLayoutObject::CreateChannelLayout, kStatic,
                   kThread, "Create a audio channel layout.", kNone);
    // The value of a label constant is the label itself, so these numbers have gaps and do not
    // follow the order of the table.
    for (AudioChannelLabelEntry const& entry : sAudioChannelLabelEntries) {
        RegisterPropertyConst<AudioChannelLayoutObject>(entry.mIdentifier, static_cast<int>(entry.mLabelValue), kStatic,
                                                        entry.mDisplayName, kNone);
    }
    // Here the value is the position of the entry and is stored nowhere else: CHANNELLAYOUT_MONO
    // is 0, CHANNELLAYOUT_STEREO is 1. Inserting a row in the middle shifts each later constant,
    // and a script that kept the plain number would then get another layout.
    for (std::size_t row = 0; row < sCommonChannelLayoutEntries.size(); ++row) {
        CommonChannelLayoutEntry const& entry = sCommonChannelLayoutEntries[row];
        RegisterPropertyConst<AudioChannelLayoutObject>(entry.mIdentifier, static_cast<int>(row), kStatic,
                                                        entry.mDescription, kNone);
    }
}

void AudioChannelLayoutObject::Initialize(ChannelLayout const& inLayout) {
    // The flag is shared with the overload for labels: whichever is called first fills the object,
    // and later calls to either return without changing it.
    if (mInitialized) return;
    mLayout = inLayout;
    // Set after the copy, so if the copy throws, a later call can still fill the object.
    mInitialized = true;
}

// Turns script numbers into channel descriptions, keeping their order and any duplicates. An empty
// vector gives an empty layout and still uses up the one initialization.
void AudioChannelLayoutObject::Initialize(ScriptIntVector const& inLabels) {
    if (mInitialized) return;
    ChannelLayout layout;
    layout.reserve(inLabels.size());
    for (int const value : inLabels) {
        // Going through std::uint32_t gives a negative number a defined result first: -1 becomes
        // 4294967295. The numbers are not compared with the label constants.
        layout.push_back(AudioChannelDescription{static_cast<AudioChannelLabel>(static_cast<std::uint32_t>(value))});
    }
    // The list is built aside and swapped in when complete, so an exception while it grows leaves
    // mLayout and mInitialized as they were.
    mLayout.swap(layout);
    mInitialized = true;
}

// Replaces the layout at any time. It neither reads nor sets mInitialized, so a first Initialize
// that comes after it still overwrites the layout.
void AudioChannelLayoutObject::SetAudioChannelLayout(ChannelLayout const& inLayout) {
    // The argument may be the reference that GetAudioChannelLayout returned for this same object;
    // the address test then skips a pointless copy.
    if (&inLayout != &mLayout) mLayout = inLayout;
}

// Returns the member itself and not a copy: the reference is valid while the object lives and
// shows later changes. A caller that needs a fixed state has to copy it.
ChannelLayout const& AudioChannelLayoutObject::GetAudioChannelLayout() const { return mLayout; }

// The size is a std::size_t, which can exceed the range of an int, so it is converted through
// ClampCast and not by a plain cast.
int AudioChannelLayoutObject::GetLength() const { return moxcore::safe::ClampCast<int>(mLayout.size()); }

int AudioChannelLayoutObject::GetByIndex(int inIndex) const {
    // Valid indices run from 0 to the length minus 1; with six channels, 5 is the last and 6 gives
    // -1. No label constant has the value -1, so the answer cannot be mistaken for one of them.
    // Testing for a negative index first means that the cast sees only values it keeps unchanged.
    if (inIndex < 0 || static_cast<std::size_t>(inIndex) >= mLayout.size()) return -1;
    // Goes back through std::uint32_t, the type Initialize used on the way in, before the value
    // becomes an int for the script.
    return moxcore::safe::LowInt32(
        static_cast<std::uint32_t>(mLayout[static_cast<std::size_t>(inIndex)].mChannelLabel));
}

moxcore::UTF16String AudioChannelLayoutObject::GetLabel(int inLabel) const {
    // Depends on the argument alone. The number is converted as in Initialize and handed on
    // without a check against the label table.
    return AudioChannelLabelDescription(static_cast<AudioChannelLabel>(static_cast<std::uint32_t>(inLabel)), false);
}

moxcore::UTF16String AudioChannelLayoutObject::GetLayoutDescription() const {
    // Worked out from the current labels on each read, with nothing cached, so it follows a change
    // made by SetAudioChannelLayout.
    return AudioChannelLayoutDescription(mLayout);
}

AudioChannelLayoutObject::IntrusivePtr<ScriptObject> AudioChannelLayoutObject::CreateCommonChannelLayout(
    int inRow) const {
    // Scripts can pass any int, so both ends are tested before the vector is indexed: 0 to 90
    // select a row, while -1 and 91 give null and raise nothing.
    if (inRow < 0 || static_cast<std::size_t>(inRow) >= sCommonChannelLayoutEntries.size()) return nullptr;
    // The creator runs on each call, so two objects made from the same constant do not share a
    // layout.
    ChannelLayout const layout = sCommonChannelLayoutEntries[static_cast<std::size_t>(inRow)].mCreator();
    return creation::NewObject<AudioChannelLayoutObject>(GetContextHdl(), layout,
                                                         creation::ForeignObject::kThrowNullPtr);
}

AudioChannelLayoutObject::IntrusivePtr<ScriptObject> AudioChannelLayoutObject::CreateChannelLayout(
    ScriptIntVector inLabels) const {
    // An empty list gives null and not an object without channels, so a script has to test the
    // result before using it.
    if (inLabels.empty()) return nullptr;
    // Passes the labels on as plain numbers; the overload of Initialize that takes a
    // ScriptIntVector is the one that converts them.
    return creation::NewObject<AudioChannelLayoutObject>(GetContextHdl(), inLabels,
                                                         creation::ForeignObject::kThrowNullPtr);
}

bool AudioChannelLayoutObject::CastTo(ChannelLayout& outLayout) const {
    // Replaces whatever the caller's layout held, also when this one is empty. The copy is
    // independent of the object afterwards, and the result is true in every case.
    outLayout = mLayout;
    return true;
}

bool AudioChannelLayoutObject::IsEqual(IntrusivePtr<ScriptObject> const& inOther) const {
    auto const* const other = dynamic_cast<AudioChannelLayoutObject const*>(inOther.get());
    // A null pointer or an object of another class is unequal and raises nothing. Only the layouts
    // are compared, so an object filled from labels can equal one made from a common-layout
    // constant.
    return other != nullptr && other->mLayout == mLayout;
}

} // namespace moxmediatypes::scripting

// Compiles the members of the template for ChannelLayout into this file. It stands at global scope
// because an explicit instantiation must appear in a namespace that encloses its template.
template class moxscripting::ScriptCastInterface<moxmediatypes::ChannelLayout>;

// Ties ChannelLayout to the function that wraps it in a script object. That function sits in an
// unnamed namespace, so this line can name it only from within this source file.
MOX_DEFINE_SCRIPT_TRANSFORM(moxmediatypes::ChannelLayout, moxmediatypes::scripting::CreateAudioChannelLayoutObject)
