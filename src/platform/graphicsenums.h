#pragma once
// Drawing-style enumerations in the framework's order; their ordinals are stored with forms and
// profiles, so the order matters (bsDiagCross is ordinal 7).

#include <cstdint>

namespace vantrel {

enum TBrushStyle : std::uint8_t { bsSolid, bsClear, bsHorizontal, bsVertical, bsFDiagonal, bsBDiagonal, bsCross, bsDiagCross };

enum TPenStyle : std::uint8_t { psSolid, psDash, psDot, psDashDot, psDashDotDot, psClear, psInsideFrame, psUserStyle, psAlternate };

enum TPenMode : std::uint8_t {
    pmBlack, pmWhite, pmNop, pmNot, pmCopy, pmNotCopy, pmMergePenNot, pmMaskPenNot,
    pmMergeNotPen, pmMaskNotPen, pmMerge, pmNotMerge, pmMask, pmNotMask, pmXor, pmNotXor
};

enum TGradientDirection : std::uint8_t { gdHorizontal, gdVertical };

/// Horizontal and vertical placement of a text or picture inside a box.
enum TAlignment : std::uint8_t { taLeftJustify, taRightJustify, taCenter };
enum TVerticalAlignment : std::uint8_t { taAlignTop, taAlignBottom, taVerticalCenter };

/// The way an arrow glyph points.
enum TScrollDirection : std::uint8_t { sdLeft, sdRight, sdUp, sdDown };

} // namespace vantrel
