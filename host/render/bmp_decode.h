#pragma once
// Reading uncompressed Windows BMP files, for DecodeImage.

#include <cstdint>
#include <vector>

#include "host/render/pixel_image.h"

namespace host {

// True when `bytes` start the way a BMP file does.
bool LooksLikeBmp(const std::vector<uint8_t>& bytes);

// A BMP with a 40-byte or longer info header, no compression, 24 bits a pixel or 4 or 8 with a
// palette. Throws RuntimeError(kErrBadFileFormat) for anything else or anything inconsistent.
PixelImage DecodeBmp(const std::vector<uint8_t>& bytes);

}  // namespace host
