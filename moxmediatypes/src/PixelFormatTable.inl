// The built-in pixel formats, one line each in table order:
// MOX_PIXEL_FORMAT(FourCC text, fields of the property word, the word, descriptive name).
// PixelFormatTable.h builds the table from this one list, composing each row's word from
// the fields it names (what a row leaves out has the value most rows have, see Fields
// there); the compiler checks that the fields give the word the row states, which stored
// files and callers hold. The README's list of FourCCs is generated from it too
// (tests/tools/PixelFormatFourCCList.cpp). Define MOX_PIXEL_FORMAT before including it.
// Lookups give the first row that matches, so the order matters.
// No include guard: the list is meant to be included more than once.
// clang-format off

// Y'CbCr 4:4:4 with an alpha slot, 8 and 16 bits ("15u")
MOX_PIXEL_FORMAT("vuya", YUV(k8u).LimitedRange().Alpha(kStraight),                   0x080181, "VUYA_4444_8u")
MOX_PIXEL_FORMAT("vuyp", YUV(k8u).LimitedRange().Alpha(kPremultiplied),              0x080281, "VUYP_4444_8u")
MOX_PIXEL_FORMAT("vuyx", YUV(k8u).LimitedRange().Alpha(kIgnored),                    0x080381, "VUYX_4444_8u")
MOX_PIXEL_FORMAT("VUYA", YUV(k8u).Matrix(k709).LimitedRange().Alpha(kStraight),      0x0801A1, "VUYA_4444_8u_709")
MOX_PIXEL_FORMAT("vup7", YUV(k8u).Matrix(k709).LimitedRange().Alpha(kPremultiplied), 0x0802A1, "VUYP_4444_8u_709")
MOX_PIXEL_FORMAT("vux7", YUV(k8u).Matrix(k709).LimitedRange().Alpha(kIgnored),       0x0803A1, "VUYX_4444_8u_709")
MOX_PIXEL_FORMAT("Vuya", YUV(k15u).LimitedRange().Alpha(kStraight),                  0x080185, "VUYA_4444_15u")
MOX_PIXEL_FORMAT("Vuyp", YUV(k15u).LimitedRange().Alpha(kPremultiplied),             0x080285, "VUYP_4444_15u")
MOX_PIXEL_FORMAT("Vuyx", YUV(k15u).LimitedRange().Alpha(kIgnored),                   0x080385, "VUYX_4444_15u")

// Y'CbCr 4:4:4, 16 bits, a luma plane and a plane of interleaved chroma (and alpha)
MOX_PIXEL_FORMAT("sv44", YUV(k16u).Matrix(k709).LimitedRange().Planes(kBiplanar),                       0x2800A7, "Invalid")
MOX_PIXEL_FORMAT("sv46", YUV(k16u).LimitedRange().Planes(kBiplanar),                                    0x280087, "Invalid")
MOX_PIXEL_FORMAT("s4as", YUV(k16u).Matrix(k709).LimitedRange().Alpha(kStraight).Planes(kBiplanar),      0x2801A7, "Invalid")
MOX_PIXEL_FORMAT("s4a6", YUV(k16u).LimitedRange().Alpha(kStraight).Planes(kBiplanar),                   0x280187, "Invalid")
MOX_PIXEL_FORMAT("s4ps", YUV(k16u).Matrix(k709).LimitedRange().Alpha(kPremultiplied).Planes(kBiplanar), 0x2802A7, "Invalid")
MOX_PIXEL_FORMAT("s4p6", YUV(k16u).LimitedRange().Alpha(kPremultiplied).Planes(kBiplanar),              0x280287, "Invalid")
MOX_PIXEL_FORMAT("s4xs", YUV(k16u).Matrix(k709).LimitedRange().Alpha(kIgnored).Planes(kBiplanar),       0x2803A7, "Invalid")
MOX_PIXEL_FORMAT("s4x6", YUV(k16u).LimitedRange().Alpha(kIgnored).Planes(kBiplanar),                    0x280387, "Invalid")

// Y'CbCr 4:4:4 with an alpha slot, 32-bit float
MOX_PIXEL_FORMAT("VUya", YUV(k32f).LimitedRange().Alpha(kStraight),                   0x08019B, "VUYA_4444_32f")
MOX_PIXEL_FORMAT("VUyp", YUV(k32f).LimitedRange().Alpha(kPremultiplied),              0x08029B, "VUYP_4444_32f")
MOX_PIXEL_FORMAT("VUyx", YUV(k32f).LimitedRange().Alpha(kIgnored),                    0x08039B, "VUYX_4444_32f")
MOX_PIXEL_FORMAT("vUYa", YUV(k32f).Matrix(k709).LimitedRange().Alpha(kStraight),      0x0801BB, "VUYA_4444_32f_709")
MOX_PIXEL_FORMAT("VUp7", YUV(k32f).Matrix(k709).LimitedRange().Alpha(kPremultiplied), 0x0802BB, "VUYP_4444_32f_709")
MOX_PIXEL_FORMAT("VUx7", YUV(k32f).Matrix(k709).LimitedRange().Alpha(kIgnored),       0x0803BB, "VUYX_4444_32f_709")

// RGB in BGRA order
MOX_PIXEL_FORMAT("bgra", RGB(k8u).Alpha(kStraight),                0x080120, "BGRA_4444_8u")
MOX_PIXEL_FORMAT("bgrp", RGB(k8u).Alpha(kPremultiplied),           0x080220, "BGRP_4444_8u")
MOX_PIXEL_FORMAT("bgrx", RGB(k8u).Alpha(kIgnored),                 0x080320, "BGRX_4444_8u")
MOX_PIXEL_FORMAT("Bgra", RGB(k15u).Alpha(kStraight),               0x080124, "BGRA_4444_15u")
MOX_PIXEL_FORMAT("Bgrp", RGB(k15u).Alpha(kPremultiplied),          0x080224, "BGRP_4444_15u")
MOX_PIXEL_FORMAT("Bgrx", RGB(k15u).Alpha(kIgnored),                0x080324, "BGRX_4444_15u")
MOX_PIXEL_FORMAT("BGra", RGB(k32f).Alpha(kStraight),               0x08013A, "BGRA_4444_32f")
MOX_PIXEL_FORMAT("BGrp", RGB(k32f).Alpha(kPremultiplied),          0x08023A, "BGRP_4444_32f")
MOX_PIXEL_FORMAT("BGrx", RGB(k32f).Alpha(kIgnored),                0x08033A, "BGRX_4444_32f")
MOX_PIXEL_FORMAT("BGaL", RGB(k32f).Alpha(kStraight).Linear(),      0x08413A, "BGRA_4444_32f_Linear")
MOX_PIXEL_FORMAT("BGpL", RGB(k32f).Alpha(kPremultiplied).Linear(), 0x08423A, "BGRP_4444_32f_Linear")
MOX_PIXEL_FORMAT("BGxL", RGB(k32f).Alpha(kIgnored).Linear(),       0x08433A, "BGRX_4444_32f_Linear")

// RGB in ARGB order, the family's swapped order
MOX_PIXEL_FORMAT("argb", RGB(k8u).Alpha(kStraight).SwappedOrder(),                0x082120, "ARGB_4444_8u")
MOX_PIXEL_FORMAT("prgb", RGB(k8u).Alpha(kPremultiplied).SwappedOrder(),           0x082220, "PRGB_4444_8u")
MOX_PIXEL_FORMAT("xrgb", RGB(k8u).Alpha(kIgnored).SwappedOrder(),                 0x082320, "XRGB_4444_8u")
MOX_PIXEL_FORMAT("Argb", RGB(k15u).Alpha(kStraight).SwappedOrder(),               0x082124, "ARGB_4444_15u")
MOX_PIXEL_FORMAT("Prgb", RGB(k15u).Alpha(kPremultiplied).SwappedOrder(),          0x082224, "PRGB_4444_15u")
MOX_PIXEL_FORMAT("Xrgb", RGB(k15u).Alpha(kIgnored).SwappedOrder(),                0x082324, "XRGB_4444_15u")
MOX_PIXEL_FORMAT("ARgb", RGB(k32f).Alpha(kStraight).SwappedOrder(),               0x08213A, "ARGB_4444_32f")
MOX_PIXEL_FORMAT("PRgb", RGB(k32f).Alpha(kPremultiplied).SwappedOrder(),          0x08223A, "PRGB_4444_32f")
MOX_PIXEL_FORMAT("XRgb", RGB(k32f).Alpha(kIgnored).SwappedOrder(),                0x08233A, "XRGB_4444_32f")
MOX_PIXEL_FORMAT("ARgL", RGB(k32f).Alpha(kStraight).SwappedOrder().Linear(),      0x08613A, "ARGB_4444_32f_Linear")
MOX_PIXEL_FORMAT("PRgL", RGB(k32f).Alpha(kPremultiplied).SwappedOrder().Linear(), 0x08623A, "PRGB_4444_32f_Linear")
MOX_PIXEL_FORMAT("XRgL", RGB(k32f).Alpha(kIgnored).SwappedOrder().Linear(),       0x08633A, "XRGB_4444_32f_Linear")

// RGB planes, 32-bit float
MOX_PIXEL_FORMAT("ARgP", RGB(k32f).Alpha(kStraight).SwappedOrder().Planes(kPlanar), 0x48213A, "ARGB_4444_32f_Planar")
MOX_PIXEL_FORMAT("RGBP", RGB(k32f).SwappedOrder().Planes(kPlanar),                  0x48203A, "RGB_444_32f_Planar")

// Packed 10-bit RGB
MOX_PIXEL_FORMAT("RGB1", RGB(k10u), 0x080022, "RGB_444_10u")

// Y'CbCr 4:2:2 in UYVY order, and in YUYV, the swapped order
MOX_PIXEL_FORMAT("uyvy", YUV(k8u).LimitedRange().Chroma(k422),                              0x080881, "UYVY_422_8u")
MOX_PIXEL_FORMAT("uyv7", YUV(k8u).Matrix(k709).LimitedRange().Chroma(k422),                 0x0808A1, "UYVY_422_8u_709")
MOX_PIXEL_FORMAT("yuy2", YUV(k8u).LimitedRange().Chroma(k422).SwappedOrder(),               0x082881, "YUYV_422_8u")
MOX_PIXEL_FORMAT("yuy3", YUV(k8u).Matrix(k709).LimitedRange().Chroma(k422).SwappedOrder(),  0x0828A1, "YUYV_422_8u_709")
MOX_PIXEL_FORMAT("UYvy", YUV(k32f).LimitedRange().Chroma(k422),                             0x08089B, "UYVY_422_32f")
MOX_PIXEL_FORMAT("UYv7", YUV(k32f).Matrix(k709).LimitedRange().Chroma(k422),                0x0808BB, "UYVY_422_32f_709")
MOX_PIXEL_FORMAT("YUy2", YUV(k32f).LimitedRange().Chroma(k422).SwappedOrder(),              0x08289B, "YUYV_422_32f")
MOX_PIXEL_FORMAT("YUy3", YUV(k32f).Matrix(k709).LimitedRange().Chroma(k422).SwappedOrder(), 0x0828BB, "YUYV_422_32f_709")

// Packed 10-bit Y'CbCr 4:2:2
MOX_PIXEL_FORMAT("v210", YUV(k10u).LimitedRange().Chroma(k422),              0x080883, "V210_422_10u")
MOX_PIXEL_FORMAT("v211", YUV(k10u).Matrix(k709).LimitedRange().Chroma(k422), 0x0808A3, "V210_422_10u_709")
MOX_PIXEL_FORMAT("v21f", YUV(k10u).Matrix(k709).Chroma(k422),                0x080823, "Invalid")

// DV
MOX_PIXEL_FORMAT("dvn2", YUV(k8u).LimitedRange().Chroma(kDV).Layout(kNTSCDV25),                     0x089081, "NTSCDV25")
MOX_PIXEL_FORMAT("dvp2", YUV(k8u).LimitedRange().Chroma(kDV).Layout(kPALDV25),                      0x091081, "PALDV25")
MOX_PIXEL_FORMAT("dvn5", YUV(k8u).LimitedRange().Chroma(kDV).Layout(kNTSCDV50),                     0x0B9081, "NTSCDV50")
MOX_PIXEL_FORMAT("dvp5", YUV(k8u).LimitedRange().Chroma(kDV).Layout(kPALDV50),                      0x0C1081, "PALDV50")
MOX_PIXEL_FORMAT("dvn7", YUV(k8u).Matrix(k709).LimitedRange().Chroma(kDV).Layout(kNTSCDV100_720p),  0x0990A1, "NTSC_DV100_720p")
MOX_PIXEL_FORMAT("dvp7", YUV(k8u).Matrix(k709).LimitedRange().Chroma(kDV).Layout(kPALDV100_720p),   0x0A10A1, "PAL_DV100_720p")
MOX_PIXEL_FORMAT("dvn1", YUV(k8u).Matrix(k709).LimitedRange().Chroma(kDV).Layout(kNTSCDV100_1080i), 0x0A90A1, "NTSC_DV100_1080i")
MOX_PIXEL_FORMAT("dvp1", YUV(k8u).Matrix(k709).LimitedRange().Chroma(kDV).Layout(kPALDV100_1080i),  0x0B10A1, "PAL_DV100_1080i")

// Y'CbCr 4:2:0 in three planes, MPEG-2 layouts
MOX_PIXEL_FORMAT("yvi2", YUV(k8u).LimitedRange().Chroma(k420).Layout(kMPEG2Field),              0x0C9881, "YUV_420_MPEG2_FIELD")
MOX_PIXEL_FORMAT("yv12", YUV(k8u).LimitedRange().Chroma(k420).Layout(kMPEG2Frame),              0x0D1881, "YUV_420_MPEG2_FRAME")
MOX_PIXEL_FORMAT("yvif", YUV(k8u).Chroma(k420).Layout(kMPEG2Field),                             0x0C9801, "YUV_420_MPEG2_FIELD_FullRange")
MOX_PIXEL_FORMAT("yv1f", YUV(k8u).Chroma(k420).Layout(kMPEG2Frame),                             0x0D1801, "YUV_420_MPEG2_FRAME_FullRange")
MOX_PIXEL_FORMAT("yvi7", YUV(k8u).Matrix(k709).LimitedRange().Chroma(k420).Layout(kMPEG2Field), 0x0C98A1, "YUV_420_MPEG2_FIELD_709")
MOX_PIXEL_FORMAT("yv17", YUV(k8u).Matrix(k709).LimitedRange().Chroma(k420).Layout(kMPEG2Frame), 0x0D18A1, "YUV_420_MPEG2_FRAME_709")
MOX_PIXEL_FORMAT("yviF", YUV(k8u).Matrix(k709).Chroma(k420).Layout(kMPEG2Field),                0x0C9821, "YUV_420_MPEG2_FIELD_FullRange_709")
MOX_PIXEL_FORMAT("yv1F", YUV(k8u).Matrix(k709).Chroma(k420).Layout(kMPEG2Frame),                0x0D1821, "YUV_420_MPEG2_FRAME_FullRange_709")

// Y'CbCr 4:2:0 in three planes, MPEG-4 layouts
MOX_PIXEL_FORMAT("Yvi2", YUV(k8u).LimitedRange().Chroma(k420).Layout(kMPEG4Field),              0x0D9881, "YUV_420_MPEG4_FIELD")
MOX_PIXEL_FORMAT("Yv12", YUV(k8u).LimitedRange().Chroma(k420).Layout(kMPEG4Frame),              0x0E1881, "YUV_420_MPEG4_FRAME")
MOX_PIXEL_FORMAT("Yvif", YUV(k8u).Chroma(k420).Layout(kMPEG4Field),                             0x0D9801, "YUV_420_MPEG4_FIELD_FullRange")
MOX_PIXEL_FORMAT("Yv1f", YUV(k8u).Chroma(k420).Layout(kMPEG4Frame),                             0x0E1801, "YUV_420_MPEG4_FRAME_FullRange")
MOX_PIXEL_FORMAT("Yvi7", YUV(k8u).Matrix(k709).LimitedRange().Chroma(k420).Layout(kMPEG4Field), 0x0D98A1, "YUV_420_MPEG4_FIELD_709")
MOX_PIXEL_FORMAT("Yv17", YUV(k8u).Matrix(k709).LimitedRange().Chroma(k420).Layout(kMPEG4Frame), 0x0E18A1, "YUV_420_MPEG4_FRAME_709")
MOX_PIXEL_FORMAT("YviF", YUV(k8u).Matrix(k709).Chroma(k420).Layout(kMPEG4Field),                0x0D9821, "YUV_420_MPEG4_FIELD_FullRange_709")
MOX_PIXEL_FORMAT("Yv1F", YUV(k8u).Matrix(k709).Chroma(k420).Layout(kMPEG4Frame),                0x0E1821, "YUV_420_MPEG4_FRAME_FullRange_709")

// Y'CbCr 4:2:0, a luma plane and a plane of interleaved chroma (NV12)
MOX_PIXEL_FORMAT("nvi3", YUV(k8u).LimitedRange().Chroma(k420).Layout(kMPEG4FieldBiplanar),              0x0E9881, "NV12_MPEG4_FIELD")
MOX_PIXEL_FORMAT("nv13", YUV(k8u).LimitedRange().Chroma(k420).Layout(kMPEG4FrameBiplanar),              0x0F1881, "NV12_MPEG4_FRAME")
MOX_PIXEL_FORMAT("nvi1", YUV(k8u).Chroma(k420).Layout(kMPEG4FieldBiplanar),                             0x0E9801, "NV12_MPEG4_FIELD_FullRange")
MOX_PIXEL_FORMAT("nv11", YUV(k8u).Chroma(k420).Layout(kMPEG4FrameBiplanar),                             0x0F1801, "NV12_MPEG4_FRAME_FullRange")
MOX_PIXEL_FORMAT("nvi2", YUV(k8u).Matrix(k709).LimitedRange().Chroma(k420).Layout(kMPEG4FieldBiplanar), 0x0E98A1, "NV12_MPEG4_FIELD_709")
MOX_PIXEL_FORMAT("nv12", YUV(k8u).Matrix(k709).LimitedRange().Chroma(k420).Layout(kMPEG4FrameBiplanar), 0x0F18A1, "NV12_MPEG4_FRAME_709")
MOX_PIXEL_FORMAT("nvi0", YUV(k8u).Matrix(k709).Chroma(k420).Layout(kMPEG4FieldBiplanar),                0x0E9821, "NV12_MPEG4_FIELD_709_FullRange")
MOX_PIXEL_FORMAT("nv10", YUV(k8u).Matrix(k709).Chroma(k420).Layout(kMPEG4FrameBiplanar),                0x0F1821, "NV12_MPEG4_FRAME_709_FullRange")

// The same with V before U
MOX_PIXEL_FORMAT("Nvi3", YUV(k8u).LimitedRange().Chroma(k420).SwappedOrder().Layout(kMPEG4FieldBiplanar),              0x0EB881, "YVU_420_BIPLANAR_MPEG4_FIELD")
MOX_PIXEL_FORMAT("Nv13", YUV(k8u).LimitedRange().Chroma(k420).SwappedOrder().Layout(kMPEG4FrameBiplanar),              0x0F3881, "YVU_420_BIPLANAR_MPEG4_FRAME")
MOX_PIXEL_FORMAT("Nvi1", YUV(k8u).Chroma(k420).SwappedOrder().Layout(kMPEG4FieldBiplanar),                             0x0EB801, "YVU_420_BIPLANAR_MPEG4_FIELD_FullRange")
MOX_PIXEL_FORMAT("Nv11", YUV(k8u).Chroma(k420).SwappedOrder().Layout(kMPEG4FrameBiplanar),                             0x0F3801, "YVU_420_BIPLANAR_MPEG4_FRAME_FullRange")
MOX_PIXEL_FORMAT("Nvi2", YUV(k8u).Matrix(k709).LimitedRange().Chroma(k420).SwappedOrder().Layout(kMPEG4FieldBiplanar), 0x0EB8A1, "YVU_420_BIPLANAR_MPEG4_FIELD_709")
MOX_PIXEL_FORMAT("Nv12", YUV(k8u).Matrix(k709).LimitedRange().Chroma(k420).SwappedOrder().Layout(kMPEG4FrameBiplanar), 0x0F38A1, "YVU_420_BIPLANAR_MPEG4_FRAME_709")
MOX_PIXEL_FORMAT("Nvi0", YUV(k8u).Matrix(k709).Chroma(k420).SwappedOrder().Layout(kMPEG4FieldBiplanar),                0x0EB821, "YVU_420_BIPLANAR_MPEG4_FIELD_709_FullRange")
MOX_PIXEL_FORMAT("Nv10", YUV(k8u).Matrix(k709).Chroma(k420).SwappedOrder().Layout(kMPEG4FrameBiplanar),                0x0F3821, "YVU_420_BIPLANAR_MPEG4_FRAME_709_FullRange")

// Y'CbCr 4:2:2, a luma plane and a plane of interleaved chroma, 10 and 16 bits
MOX_PIXEL_FORMAT("p210", YUV(k10u).Matrix(k709).LimitedRange().Alpha(kIgnored).Chroma(k422).Planes(kBiplanar), 0x280BA3, "P210_422_BIPLANAR_10")
MOX_PIXEL_FORMAT("p21f", YUV(k10u).Matrix(k709).Alpha(kIgnored).Chroma(k422).Planes(kBiplanar),                0x280B23, "Invalid")
MOX_PIXEL_FORMAT("sv20", YUV(k16u).LimitedRange().Alpha(kIgnored).Chroma(k422).Planes(kBiplanar),              0x280B87, "Invalid")
MOX_PIXEL_FORMAT("sv22", YUV(k16u).Matrix(k709).LimitedRange().Alpha(kIgnored).Chroma(k422).Planes(kBiplanar), 0x280BA7, "Invalid")

// 10-bit Y'CbCr 4:2:0, a luma plane and a plane of interleaved chroma (P010); the HLG rows
// have the words of the HDR rows above them
MOX_PIXEL_FORMAT("p0i0", YUV(k10u).Matrix(k709).LimitedRange().Chroma(k420).Layout(kMPEG4FieldBiplanar),  0x0E98A3, "P010_MPEG4_FIELD_709")
MOX_PIXEL_FORMAT("p010", YUV(k10u).Matrix(k709).LimitedRange().Chroma(k420).Layout(kMPEG4FrameBiplanar),  0x0F18A3, "P010_MPEG4_FRAME_709")
MOX_PIXEL_FORMAT("p0if", YUV(k10u).Matrix(k709).Chroma(k420).Layout(kMPEG4FieldBiplanar),                 0x0E9823, "P010_MPEG4_FIELD_709_FullRange")
MOX_PIXEL_FORMAT("p01f", YUV(k10u).Matrix(k709).Chroma(k420).Layout(kMPEG4FrameBiplanar),                 0x0F1823, "P010_MPEG4_FRAME_709_FullRange")
MOX_PIXEL_FORMAT("P0i0", YUV(k10u).Matrix(k2020).LimitedRange().Chroma(k420).Layout(kMPEG4FieldBiplanar), 0x0E98C3, "P010_MPEG4_FIELD_2020")
MOX_PIXEL_FORMAT("P010", YUV(k10u).Matrix(k2020).LimitedRange().Chroma(k420).Layout(kMPEG4FrameBiplanar), 0x0F18C3, "P010_MPEG4_FRAME_2020")
MOX_PIXEL_FORMAT("P0if", YUV(k10u).Matrix(k2020).Chroma(k420).Layout(kMPEG4FieldBiplanar),                0x0E9843, "P010_MPEG4_FIELD_2020_FullRange")
MOX_PIXEL_FORMAT("P01f", YUV(k10u).Matrix(k2020).Chroma(k420).Layout(kMPEG4FrameBiplanar),                0x0F1843, "P010_MPEG4_FRAME_2020_FullRange")
MOX_PIXEL_FORMAT("POi0", YUV(k10u).Matrix(kHDR).LimitedRange().Chroma(k420).Layout(kMPEG4FieldBiplanar),  0x0E98E3, "P010_MPEG4_FIELD_HDR")
MOX_PIXEL_FORMAT("PO10", YUV(k10u).Matrix(kHDR).LimitedRange().Chroma(k420).Layout(kMPEG4FrameBiplanar),  0x0F18E3, "P010_MPEG4_FRAME_HDR")
MOX_PIXEL_FORMAT("POif", YUV(k10u).Matrix(kHDR).Chroma(k420).Layout(kMPEG4FieldBiplanar),                 0x0E9863, "P010_MPEG4_FIELD_FullRange")
MOX_PIXEL_FORMAT("PO1f", YUV(k10u).Matrix(kHDR).Chroma(k420).Layout(kMPEG4FrameBiplanar),                 0x0F1863, "P010_MPEG4_FRAME_FullRange")
MOX_PIXEL_FORMAT("Phl0", YUV(k10u).Matrix(kHDR).LimitedRange().Chroma(k420).Layout(kMPEG4FieldBiplanar),  0x0E98E3, "P010_MPEG4_FIELD_HDR_HLG")
MOX_PIXEL_FORMAT("PHL0", YUV(k10u).Matrix(kHDR).LimitedRange().Chroma(k420).Layout(kMPEG4FrameBiplanar),  0x0F18E3, "P010_MPEG4_FRAME_HDR_HLG")
MOX_PIXEL_FORMAT("Phlf", YUV(k10u).Matrix(kHDR).Chroma(k420).Layout(kMPEG4FieldBiplanar),                 0x0E9863, "P010_MPEG4_FIELD_FullRange_HLG")
MOX_PIXEL_FORMAT("PHLf", YUV(k10u).Matrix(kHDR).Chroma(k420).Layout(kMPEG4FrameBiplanar),                 0x0F1863, "P010_MPEG4_FRAME_FullRange_HLG")

// 10-bit Y'CbCr 4:2:2 in 16-bit containers
MOX_PIXEL_FORMAT("y210", YUV(k10u).Matrix(k709).LimitedRange().Alpha(kIgnored).Chroma(k422), 0x080BA3, "Invalid")
MOX_PIXEL_FORMAT("y21f", YUV(k10u).Matrix(k709).Alpha(kIgnored).Chroma(k422),                0x080B23, "Invalid")

// clang-format on
