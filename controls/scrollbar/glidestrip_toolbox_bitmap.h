#pragma once
// The 16 x 15 picture a form designer shows for the scroll bar in its toolbox.

#include <cstdint>
#include <vector>

namespace slidewell {

// A complete 4-bit BMP file.
std::vector<uint8_t> GlidestripToolboxBitmap();

}  // namespace slidewell
