#pragma once
// The pixel format the print preview component asks for its page bitmaps.

#include <cstdint>

namespace vantrel {

/// Automatic by size, or a fixed 8, 16 or 24 bits per pixel.
enum TGPPixelFormat : std::uint8_t { tgpPixelAuto, tgp8bit, tgp16bit, tgp24bit };

} // namespace vantrel
