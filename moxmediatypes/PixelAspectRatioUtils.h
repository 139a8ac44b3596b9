#pragma once
// Rectangles and widths with non-square pixels: fitting a video frame into a target with
// the right shape, converting widths between pixel-aspect and square-pixel measure,
// correcting a ratio after non-uniform scaling, snapping to well-known ratios.
//
// A ratio is usable when both its terms are nonzero; every function here leaves sizes
// unchanged for an unusable ratio. Integer rectangles are computed as float rectangles
// and converted back with kRectRound_IN; values beyond the int range saturate and NaN
// gives 0.

#include "moxcore/LanguageCheck.h"

#include "moxmediatypes/Export.h"
#include "moxmediatypes/PixelAspectRatio.h"

#include "moxcore/Geometry.h"

namespace moxmediatypes {

// The video rectangle's shape (its width corrected by the ratio) scaled to fit the target
// and centred in it; at least 1 wide and 2 high. The video's left and top are not used.
// When the corrected width or the height is 0 the target's own size is taken.
MOXMEDIATYPES_API moxcore::geom::RectT<float> AdaptVideoRectToPAR(PixelAspectRatio const& inPAR,
                                                                  moxcore::geom::RectT<float> const& inVideoRect,
                                                                  moxcore::geom::RectT<float> const& inTargetRect);
MOXMEDIATYPES_API moxcore::geom::RectT<int> AdaptVideoRectToPAR(PixelAspectRatio const& inPAR,
                                                                moxcore::geom::RectT<int> const& inVideoRect,
                                                                moxcore::geom::RectT<int> const& inTargetRect);

// x (a width) times the ratio, or divided by it, plus one half and truncated; y unchanged.
MOXMEDIATYPES_API moxcore::geom::PointT<int> AdjustPixelAspectDimensionToSquarePixelDimension(
    moxcore::geom::PointT<int> const& inDimension, PixelAspectRatio const& inPAR);
MOXMEDIATYPES_API moxcore::geom::PointT<int> AdjustSquarePixelDimensionToPixelAspectDimension(
    moxcore::geom::PointT<int> const& inDimension, PixelAspectRatio const& inPAR);

// The width times the ratio plus one half (the float form does not round); the other
// members unchanged.
MOXMEDIATYPES_API moxcore::geom::RectT<int> AdjustPixelAspectRectToSquarePixelRect(
    moxcore::geom::RectT<int> const& inRect, PixelAspectRatio const& inPAR);
MOXMEDIATYPES_API moxcore::geom::RectT<float> AdjustPixelAspectRectToSquarePixelRect(
    moxcore::geom::RectT<float> const& inRect, PixelAspectRatio const& inPAR);
// The width divided by the ratio plus one half, truncated; the other members unchanged.
MOXMEDIATYPES_API moxcore::geom::RectT<int> AdjustSquarePixelRectToPixelAspectRect(
    moxcore::geom::RectT<int> const& inRect, PixelAspectRatio const& inPAR);

// The ratio of the pixels of inScaledRect when a frame of inSourceRect with pixels of
// inPAR is scaled to it: inPAR unchanged when both have the same shape (within 1%),
// else inPAR times (scaled height * source width) / (scaled width * source height).
// A zero product below the line, or a negative dimension, is reported and gives 1/1.
MOXMEDIATYPES_API PixelAspectRatio AdjustPixelAspectRatioForNonUniformDownsample(
    PixelAspectRatio const& inPAR, moxcore::geom::RectT<int> const& inSourceRect,
    moxcore::geom::RectT<int> const& inScaledRect);

// The nearest of 1/1, 10/11, 40/33, 768/702, 1024/702, 2/1, 1920/1440 and 3/2 (ties to
// the earlier in this list).
MOXMEDIATYPES_API PixelAspectRatio ConvertToPixelAspectRatio(double inValue);

// The legacy DV ratios (648/720, 864/720, 768/720, 59/54, 1024/720) replaced by their
// correct values, ratios equal to 1/1 by 1/1; anything else unchanged.
MOXMEDIATYPES_API PixelAspectRatio CorrectLegacyPixelAspectRatio(PixelAspectRatio inPAR);
MOXMEDIATYPES_API bool IsLegacyPixelAspectRatio(PixelAspectRatio inPAR);

// The inner rectangle scaled to fit the outer one, placed at the outer's top-left corner;
// the outer rectangle itself when the inner one has a zero width or height.
MOXMEDIATYPES_API void FitRectInRect(moxcore::geom::RectT<int> const& inInner, moxcore::geom::RectT<int> const& inOuter,
                                     moxcore::geom::RectT<int>& outResult);
MOXMEDIATYPES_API void FitRectInRect(moxcore::geom::RectT<float> const& inInner,
                                     moxcore::geom::RectT<float> const& inOuter,
                                     moxcore::geom::RectT<float>& outResult);

// The ratio in lowest terms; a numerator of 0 gives 0/1. Ratios with a term of 2^31 or
// more are returned unchanged, and 0/0 is reported and returned unchanged.
MOXMEDIATYPES_API PixelAspectRatio ReducePixelAspectRatio(PixelAspectRatio const& inPAR);

} // namespace moxmediatypes
