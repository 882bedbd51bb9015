#pragma once
// Small graphics utilities the drawers share: the luminance shift on the 0..240 HLS scale,
// arrow glyphs and two-colour gradients.

#include "platform/color.h"
#include "platform/graphicsenums.h"
#include "platform/types.h"
#include "vantrel_export.h"

namespace vantrel {

class TCanvas;

/// The top of the hue, luminance and saturation scales.
constexpr int HLSMAX = 240;

/// RGB to hue, luminance and saturation, each 0..240 (integer arithmetic; grey has hue 160).
VANTREL_EXPORT void ColorRGBToHLS(TColor color, int& hue, int& luminance, int& saturation);
VANTREL_EXPORT TColor ColorHLSToRGB(int hue, int luminance, int saturation);
/// The colour with its luminance moved by n (clamped to 0..240); system colours are resolved
/// first. The scale flag is accepted for the framework's signature and has no effect.
VANTREL_EXPORT TColor ColorAdjustLuma(TColor color, int n, bool scale = false);

/// A filled triangle in the pen colour. The location is the top-left corner of its box: left and
/// right arrows are size wide and 2 x size high, up and down arrows 2 x size wide and size high;
/// the tip sits in the middle of the side it points to. The edges are drawn solid whatever the
/// pen style, so the glyph is whole; pen and brush are restored afterwards.
VANTREL_EXPORT void DrawArrow(TCanvas& canvas, TScrollDirection direction, TPoint location, int size);

/// Two-colour gradient, one line per pixel: gdHorizontal varies the colour along x. Line i of n
/// has start + i x (end - start) / max(1, n - 1) per channel, rounded halves to even.
VANTREL_EXPORT void GradientFillCanvas(TCanvas& canvas, TColor startColor, TColor endColor, const TRect& r,
                                       TGradientDirection direction);

} // namespace vantrel
