#pragma once
// Writes small pictures as complete Windows BMP files (file header, info header, palette, pixels).

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace host {

// The sixteen VGA colours as 0x00RRGGBB, in the order Windows uses for 4-bit pictures.
inline constexpr std::array<uint32_t, 16> kVgaPalette = {
    0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080, 0xC0C0C0,
    0x808080, 0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF,
};

// A 4-bit, 16-colour picture. Each string is one row, top row first, one hex digit (0-9, A-F,
// either case) per pixel naming a palette entry. Throws std::invalid_argument when the rows do not
// match the size or hold anything but hex digits.
std::vector<uint8_t> EncodeBmp4(int width, int height, const std::array<uint32_t, 16>& palette_rgb,
                                const std::vector<std::string>& rows_of_hex_indices);

// A 24-bit picture from 0x00RRGGBB pixels, top row first. Throws std::invalid_argument when the
// pixel count is not width * height.
std::vector<uint8_t> EncodeBmp24(int width, int height,
                                 const std::vector<uint32_t>& rgb_pixels_top_first);

}  // namespace host
