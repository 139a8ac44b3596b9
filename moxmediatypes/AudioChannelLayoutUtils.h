#pragma once
// Channel layouts: queries on a layout, the standard layouts and their creators, layout
// comparison and remapping, and the channel conversion matrix.
//
// Functions that take two layouts take the source first and the destination second.
// Those that fill an output argument and return bool leave it untouched when they
// return false.

#include "moxcore/LanguageCheck.h"

#include "moxmediatypes/AudioChannelLabel.h"
#include "moxmediatypes/Export.h"

#include "moxcore/Memory.h"
#include "moxcore/Strings.h"

#include <cstddef>
#include <limits>
#include <vector>

namespace moxmediatypes {

// ---- Queries ----------------------------------------------------------------------------

// The number of channels of all layouts of the list together.
MOXMEDIATYPES_API std::size_t GetChannelCount(ChannelLayoutList const& inLayouts) noexcept;
// True when some channel carries exactly inLabel (Discrete may be asked for).
MOXMEDIATYPES_API bool HasChannelLabel(ChannelLayout const& inLayout, AudioChannelLabel inLabel) noexcept;
// True when at least one channel is not Discrete.
MOXMEDIATYPES_API bool HasChannelLabeling(ChannelLayout const& inLayout) noexcept;
// True when some channel is LowFrequency (LFE2 does not count).
MOXMEDIATYPES_API bool HasLFEChannel(ChannelLayout const& inLayout) noexcept;
// The name of channel inChannelIndex: the display name of its label, or for a Discrete
// channel its 1-based number ("3" for the third channel). Empty past the end of the layout.
MOXMEDIATYPES_API moxcore::UTF8String GetChannelName(ChannelLayout const& inLayout, std::size_t inChannelIndex);

// ---- Standard layouts ---------------------------------------------------------------------
// Each creator returns a new layout with the labels of the layout in its channel order.

MOXMEDIATYPES_API ChannelLayout CreateMonoChannelLayout();              // one Discrete channel
MOXMEDIATYPES_API ChannelLayout CreateStereoChannelLayout();            // L R
MOXMEDIATYPES_API ChannelLayout CreateMatrixStereoChannelLayout();      // Lt Rt
MOXMEDIATYPES_API ChannelLayout CreateQuadraphonicChannelLayout();      // L R Ls Rs
MOXMEDIATYPES_API ChannelLayout CreatePentagonalChannelLayout();        // L R Ls Rs C
MOXMEDIATYPES_API ChannelLayout CreateHexagonalChannelLayout();         // L R Ls Rs C Cs
MOXMEDIATYPES_API ChannelLayout CreateOctagonalChannelLayout();         // L R Ls Rs C Cs Lsd Rsd
MOXMEDIATYPES_API ChannelLayout CreateCubeChannelLayout();              // L R Ls Rs Vhl Vhr Tbl Tbr
MOXMEDIATYPES_API ChannelLayout CreateLegacy51ChannelLayout();          // L R Ls Rs C LFE
MOXMEDIATYPES_API ChannelLayout CreateBroadcast51ChannelLayout();       // L R C LFE Ls Rs
MOXMEDIATYPES_API ChannelLayout Create51ChannelLayout();                // the broadcast 5.1 layout
MOXMEDIATYPES_API ChannelLayout Create7_1ChannelLayout();               // L R C LFE Ls Rs Lc Rc
MOXMEDIATYPES_API ChannelLayout Create7_1ItuChannelLayout();            // L R C LFE Ls Rs Rls Rrs
MOXMEDIATYPES_API ChannelLayout Create7_1MpegChannelLayout();           // C Lc Rc L R Ls Rs LFE
MOXMEDIATYPES_API ChannelLayout Create7_1EMagicChannelLayout();         // L R Ls Rs C LFE Lc Rc
MOXMEDIATYPES_API ChannelLayout CreateSmpteDtvChannelLayout();          // L R C LFE Ls Rs Lt Rt
MOXMEDIATYPES_API ChannelLayout CreateAmbisonicsBFormatChannelLayout(); // W X Y Z
MOXMEDIATYPES_API ChannelLayout CreateVST10_2ChannelLayout();           // L R C LFE Ls Rs Vhl Vhc Vhr Tbl Tbr LFE2
MOXMEDIATYPES_API ChannelLayout CreateVST10_2_PlusChannelLayout(); // L R C LFE Ls Rs Lc Rc Vhl Vhc Vhr Tbl Tbr LFE2
MOXMEDIATYPES_API ChannelLayout Create_VST_7_1_Cine_Center_High_Layout(); // L R C LFE Ls Rs Cs Vhc
MOXMEDIATYPES_API ChannelLayout Create_VST_7_1_Cine_Front_High_Layout();  // L R C LFE Ls Rs Vhl Vhr
MOXMEDIATYPES_API ChannelLayout Create_VST_7_1_Cine_Side_High_Layout();   // L R C LFE Ls Rs Tsl Tsr
MOXMEDIATYPES_API ChannelLayout Create_VST_7_1_Cine_Top_Center_Layout();  // L R C LFE Ls Rs Cs Ts
// The digital cinema layouts always hold 16 channels: the named speakers in their fixed
// slots and Discrete channels in every other slot.
MOXMEDIATYPES_API ChannelLayout CreateSMPTEDigitalCinema1Channel(); // slot 3 C
MOXMEDIATYPES_API ChannelLayout CreateSMPTEDigitalCinema2Channel(); // Lt Rt
MOXMEDIATYPES_API ChannelLayout CreateSMPTEDigitalCinema4Channel(); // L R C, slot 5 Cs
MOXMEDIATYPES_API ChannelLayout CreateSMPTEDigitalCinema6Channel(); // L R C LFE Ls Rs
MOXMEDIATYPES_API ChannelLayout CreateSMPTEDigitalCinema7Channel(); // L R C LFE Ls Rs, slot 9 Cs
MOXMEDIATYPES_API ChannelLayout CreateSMPTEDigitalCinema8Channel(); // L R C LFE Ls Rs Lc Rc
MOXMEDIATYPES_API ChannelLayout CreateSMPTEDigitalCinema9Channel(); // L R C LFE Ls Rs Lc Rc Cs

// Spelled layouts: the labels that the name spells, in the order of the name. L FrontLeft,
// R FrontRight, C FrontCenter, LFE LowFrequency, Ls BackLeft, Rs BackRight, Cs BackCenter,
// Lc FrontLeftOfCenter, Rc FrontRightOfCenter, Lsd SideLeft, Rsd SideRight, Ts TopCenter,
// Vhl TopFrontLeft, Vhc TopFrontCenter, Vhr TopFrontRight, Tbl TopBackLeft, Tbr TopBackRight,
// Tsl LeftHeight, Tsr RightHeight, Rls RearSurroundLeft, Rrs RearSurroundRight,
// Pl ProximityLeft, Pr ProximityRight, Bfl BottomFrontLeft, Bfc BottomFrontCenter,
// Bfr BottomFrontRight. The two names ending in "_Cs_Ts_Vhl_Vhc_Vhr_Tbl_Tbr" also hold
// TopBackCenter between TopBackLeft and TopBackRight.
MOXMEDIATYPES_API ChannelLayout Create_Bfl_Bfr_ChannelLayout();
MOXMEDIATYPES_API ChannelLayout Create_C_LFE_ChannelLayout();
MOXMEDIATYPES_API ChannelLayout Create_Lc_Rc_ChannelLayout();
MOXMEDIATYPES_API ChannelLayout Create_Ls_Rs_ChannelLayout();
MOXMEDIATYPES_API ChannelLayout Create_Lsd_Rsd_ChannelLayout();
MOXMEDIATYPES_API ChannelLayout Create_Tbl_Tbr_ChannelLayout();
MOXMEDIATYPES_API ChannelLayout Create_Tsl_Tsr_ChannelLayout();
MOXMEDIATYPES_API ChannelLayout Create_Vhl_Vhr_ChannelLayout();
MOXMEDIATYPES_API ChannelLayout Create_C_L_R_ChannelLayout();
MOXMEDIATYPES_API ChannelLayout Create_L_C_R_ChannelLayout();
MOXMEDIATYPES_API ChannelLayout Create_L_R_C_ChannelLayout();
MOXMEDIATYPES_API ChannelLayout Create_L_R_Cs_ChannelLayout();
MOXMEDIATYPES_API ChannelLayout Create_L_R_LFE_ChannelLayout();
MOXMEDIATYPES_API ChannelLayout Create_C_L_R_Cs_ChannelLayout();
MOXMEDIATYPES_API ChannelLayout Create_L_C_R_Cs_ChannelLayout();
MOXMEDIATYPES_API ChannelLayout Create_L_C_R_LFE_ChannelLayout();
MOXMEDIATYPES_API ChannelLayout Create_L_R_C_Cs_ChannelLayout();
MOXMEDIATYPES_API ChannelLayout Create_L_R_C_LFE_ChannelLayout();
MOXMEDIATYPES_API ChannelLayout Create_L_R_Cs_LFE_ChannelLayout();
MOXMEDIATYPES_API ChannelLayout Create_L_R_LFE_Cs_ChannelLayout();
MOXMEDIATYPES_API ChannelLayout Create_C_L_R_Ls_Rs_ChannelLayout();
MOXMEDIATYPES_API ChannelLayout Create_L_C_R_Cs_LFE_ChannelLayout();
MOXMEDIATYPES_API ChannelLayout Create_L_C_R_Ls_Rs_ChannelLayout();
MOXMEDIATYPES_API ChannelLayout Create_L_R_C_LFE_Cs_ChannelLayout();
MOXMEDIATYPES_API ChannelLayout Create_L_R_C_Ls_Rs_ChannelLayout();
MOXMEDIATYPES_API ChannelLayout Create_L_R_LFE_Ls_Rs_ChannelLayout();
MOXMEDIATYPES_API ChannelLayout Create_L_R_Ls_Rs_C_ChannelLayout();
MOXMEDIATYPES_API ChannelLayout Create_L_R_Ls_Rs_LFE_ChannelLayout();
MOXMEDIATYPES_API ChannelLayout Create_C_L_R_Ls_Rs_Cs_ChannelLayout();
MOXMEDIATYPES_API ChannelLayout Create_C_L_R_Ls_Rs_LFE_ChannelLayout();
MOXMEDIATYPES_API ChannelLayout Create_L_C_R_Ls_Rs_LFE_ChannelLayout();
MOXMEDIATYPES_API ChannelLayout Create_L_R_C_Ls_Rs_Cs_ChannelLayout();
MOXMEDIATYPES_API ChannelLayout Create_L_R_Ls_Rs_Lsd_Rsd_ChannelLayout();
MOXMEDIATYPES_API ChannelLayout Create_C_L_R_Ls_Rs_Cs_LFE_ChannelLayout();
MOXMEDIATYPES_API ChannelLayout Create_C_L_R_Ls_Rs_Rls_Rrs_ChannelLayout();
MOXMEDIATYPES_API ChannelLayout Create_L_R_C_LFE_Ls_Rs_Cs_ChannelLayout();
MOXMEDIATYPES_API ChannelLayout Create_L_R_C_Ls_Rs_Lc_Rc_ChannelLayout();
MOXMEDIATYPES_API ChannelLayout Create_L_R_C_Ls_Rs_Lsd_Rsd_ChannelLayout();
MOXMEDIATYPES_API ChannelLayout Create_L_R_LFE_Ls_Rs_Lsd_Rsd_ChannelLayout();
MOXMEDIATYPES_API ChannelLayout Create_L_R_Ls_Rs_C_Lc_Rc_ChannelLayout();
MOXMEDIATYPES_API ChannelLayout Create_L_R_Ls_Rs_C_Rls_Rrs_ChannelLayout();
MOXMEDIATYPES_API ChannelLayout Create_C_L_R_Ls_Rs_Rls_Rrs_Cs_ChannelLayout();
MOXMEDIATYPES_API ChannelLayout Create_L_R_C_LFE_Ls_Rs_Lsd_Rsd_ChannelLayout();
MOXMEDIATYPES_API ChannelLayout Create_L_R_C_LFE_Ls_Rs_Pl_Pr_ChannelLayout();
MOXMEDIATYPES_API ChannelLayout Create_L_R_C_Ls_Rs_Cs_Lsd_Rsd_ChannelLayout();
MOXMEDIATYPES_API ChannelLayout Create_L_R_C_Ls_Rs_Lc_Rc_Cs_ChannelLayout();
MOXMEDIATYPES_API ChannelLayout Create_L_R_C_LFE_Ls_Rs_Cs_Lsd_Rsd_ChannelLayout();
MOXMEDIATYPES_API ChannelLayout Create_L_R_C_LFE_Ls_Rs_Lc_Rc_Cs_ChannelLayout();
MOXMEDIATYPES_API ChannelLayout Create_L_R_C_Ls_Rs_Vhl_Vhr_Tbl_Tbr_ChannelLayout();
MOXMEDIATYPES_API ChannelLayout Create_L_R_LFE_Ls_Rs_Vhl_Vhc_Vhr_Bfc_ChannelLayout();
MOXMEDIATYPES_API ChannelLayout Create_L_R_C_LFE_Ls_Rs_Lsd_Rsd_Tsl_Tsr_ChannelLayout();
MOXMEDIATYPES_API ChannelLayout Create_L_R_C_LFE_Ls_Rs_Vhl_Vhr_Tbl_Tbr_ChannelLayout();
MOXMEDIATYPES_API ChannelLayout Create_L_R_C_Ls_Rs_Ts_Vhl_Vhr_Tbl_Tbr_ChannelLayout();
MOXMEDIATYPES_API ChannelLayout Create_L_R_C_LFE_Ls_Rs_Ts_Vhl_Vhr_Tbl_Tbr_ChannelLayout();
MOXMEDIATYPES_API ChannelLayout Create_L_R_C_Ls_Rs_Ts_Vhl_Vhc_Vhr_Tbl_Tbr_ChannelLayout();
MOXMEDIATYPES_API ChannelLayout Create_L_R_C_LFE_Ls_Rs_Ts_Vhl_Vhc_Vhr_Tbl_Tbr_ChannelLayout();
MOXMEDIATYPES_API ChannelLayout Create_L_R_C_Ls_Rs_Cs_Ts_Vhl_Vhc_Vhr_Tbl_Tbr_ChannelLayout();
MOXMEDIATYPES_API ChannelLayout Create_L_R_C_LFE_Ls_Rs_Cs_Ts_Vhl_Vhc_Vhr_Tbl_Tbr_ChannelLayout();

// inNumChannels Discrete channels. A negative count is reported and gives an empty layout.
MOXMEDIATYPES_API ChannelLayout CreateMultichannelLayout(int inNumChannels);
// The standard layout for 1 (mono), 2 (stereo), 4 (quadraphonic), 6 (broadcast 5.1) and
// 8 (ITU 7.1) channels, Discrete channels for any other count. A count beyond the range
// of int is reported and gives an empty layout.
MOXMEDIATYPES_API ChannelLayout CreateMultichannelLayoutWithDefaultLabels(std::size_t inNumChannels);

// ---- Comparison and remapping -------------------------------------------------------------

// A map between the channel indices of two layouts.
using ChannelIndexMap = std::vector<std::size_t, moxcore::STLAllocator<std::size_t>>;
// The entry of a channel that has no counterpart.
inline constexpr std::size_t kNoChannelIndex = std::numeric_limits<std::size_t>::max();

// True when both layouts hold the same labels with the same multiplicities, in any order.
MOXMEDIATYPES_API bool ContainsSameChannelsIgnoreOrder(ChannelLayout const& inSource,
                                                       ChannelLayout const& inDestination);

// One entry per destination channel: the index of the source channel that carries it. The
// n-th destination channel with a label (Discrete included) takes the n-th source channel
// with that label, so on success the map is a permutation. False, with outMap untouched,
// when the layouts differ in size or in their labels.
MOXMEDIATYPES_API bool RemapChannelOrdering(ChannelLayout const& inSource, ChannelLayout const& inDestination,
                                            ChannelIndexMap& outMap);

// One entry per source channel: the index of the destination channel it goes to. Each
// source channel takes the first free destination channel with its label; the rest take
// the first free destination channels in order, and kNoChannelIndex once none is left.
// False, with outMap untouched, when either layout is empty.
MOXMEDIATYPES_API bool RemapChannelLabelOrdering(ChannelLayout const& inSource, ChannelLayout const& inDestination,
                                                 ChannelIndexMap& outMap);

// The source with its Discrete channels labelled, in order, by the destination labels it
// does not hold yet. Labelled source channels never change or move. False, with outLayout
// untouched, when no channel was relabelled.
MOXMEDIATYPES_API bool ReplaceDiscreteLabelsWithDestinationLayoutLabels(ChannelLayout const& inSource,
                                                                        ChannelLayout const& inDestination,
                                                                        ChannelLayout& outLayout);

// ---- Channel conversion matrix -------------------------------------------------------------

// Row d holds the share of each source channel in destination channel d.
using ChannelConversionRow = std::vector<double, moxcore::STLAllocator<double>>;
using ChannelConversionMatrix = std::vector<ChannelConversionRow, moxcore::STLAllocator<ChannelConversionRow>>;

// The matrix that mixes audio in the source layout into the destination layout:
// destination-many rows of source-many weights. Each row is all zero or holds 1/n in the
// n columns of the source channels that feed it. The previous contents of outMatrix are
// replaced.
MOXMEDIATYPES_API void ComputeChannelConversionMatrix(ChannelLayout const& inSource, ChannelLayout const& inDestination,
                                                      ChannelConversionMatrix& outMatrix);

// inNumDestinationChannels rows of inNumSourceChannels entries, 1.0 where row and column
// index are equal and 0.0 elsewhere.
MOXMEDIATYPES_API void CreateIdentityChannelConversionMatrix(std::size_t inNumSourceChannels,
                                                             std::size_t inNumDestinationChannels,
                                                             ChannelConversionMatrix& outMatrix);

} // namespace moxmediatypes
