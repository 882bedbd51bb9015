#pragma once
// Where an overlay picture stands on the paper: its size in millimetres (scaled with the paper
// when it is auto-scaled), its edges from the paper's corners, and its pixel rectangle on a page.
// P is the paper size in millimetres.

#include "platform/types.h"
#include "vantrel_export.h"

namespace vantrel {

class TOverlayImageEntity;

/// The width in millimetres on paper P.
VANTREL_EXPORT int Overlay_GetRealWidth(const TOverlayImageEntity& e, TPoint P);
/// The height in millimetres on paper P; an unstretched picture keeps its aspect.
VANTREL_EXPORT int Overlay_GetRealHeight(const TOverlayImageEntity& e, TPoint P);
/// The left edge from the paper's left edge, in millimetres.
VANTREL_EXPORT int OverlayGetLEFTMM(const TOverlayImageEntity& e, TPoint P);
/// The top edge from the paper's top edge, in millimetres.
VANTREL_EXPORT int OverlayGetTOPMM(const TOverlayImageEntity& e, TPoint P);
/// Stores a left edge as the distance from the anchor corner.
VANTREL_EXPORT void OverlaySetLEFTMM(TOverlayImageEntity& e, TPoint P, int AValue);
VANTREL_EXPORT void OverlaySetTOPMM(TOverlayImageEntity& e, TPoint P, int AValue);
/// The picture's pixel rectangle on the page rectangle APage of a layout on paper AFullPageMM.
/// An auto-scaled picture without a reference paper takes this paper as its reference. Empty
/// when the page or the paper has no size.
VANTREL_EXPORT TRect GetOverlayImageRect(TOverlayImageEntity& e, TPoint AFullPageMM, const TRect& APage);

} // namespace vantrel
