#pragma once
// Pictures to and from files: PNG through libpng, and the uncompressed BMP files Windows tools
// write. Decoded pictures fit a Canvas (Canvas::kMaxSide a side, Canvas::kMaxPixels in all).

#include <cstdint>
#include <vector>

#include "host/render/canvas.h"
#include "host/render/pixel_image.h"

namespace host {

// An 8-bit RGB PNG of the canvas. Throws RuntimeError(kErrInvalidCall) for an empty canvas.
std::vector<uint8_t> EncodePng(const Canvas& canvas);
std::vector<uint8_t> EncodePictureAsPng(const PixelImage& picture);

// A PNG of any colour type and depth (transparency laid over white), or an uncompressed 24-bit,
// 8-bit or 4-bit BMP, bottom-up or top-down. Anything else, damaged or truncated data, and
// pictures past the size limits throw RuntimeError(kErrBadFileFormat).
PixelImage DecodeImage(const std::vector<uint8_t>& bytes);

// The size a PNG or BMP says it has, read from its header without decoding anything; false when
// the bytes do not start like either.
bool PeekImageSize(const std::vector<uint8_t>& bytes, int64_t& width, int64_t& height);

}  // namespace host
