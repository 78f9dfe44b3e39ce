#pragma once
// The 16 x 15 picture a form designer shows for the list box in its toolbox.

#include <cstdint>
#include <vector>

namespace songdeck {

// A complete 4-bit BMP file.
std::vector<uint8_t> TunelaneToolboxBitmap();

}  // namespace songdeck
