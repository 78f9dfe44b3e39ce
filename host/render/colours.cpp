#include "host/render/colours.h"

#include <array>

namespace host {
namespace {

// The classic desktop scheme, 0x00RRGGBB, by system colour index.
constexpr std::array<uint32_t, 31> kSystemColours = {
    0xC8C8C8,  // 0 scroll bars
    0x000000,  // 1 desktop
    0x99B4D1,  // 2 active title bar
    0xBFCDDB,  // 3 inactive title bar
    0xF0F0F0,  // 4 menu background
    0xFFFFFF,  // 5 window background
    0x646464,  // 6 window frame
    0x000000,  // 7 menu text
    0x000000,  // 8 window text
    0x000000,  // 9 active title text
    0xB4B4B4,  // 10 active border
    0xF4F7FC,  // 11 inactive border
    0xABABAB,  // 12 application workspace
    0x0078D7,  // 13 highlight
    0xFFFFFF,  // 14 highlight text
    0xF0F0F0,  // 15 button face
    0xA0A0A0,  // 16 button shadow
    0x6D6D6D,  // 17 grey (disabled) text
    0x000000,  // 18 button text
    0x000000,  // 19 inactive title text
    0xFFFFFF,  // 20 button highlight
    0x696969,  // 21 3-D dark shadow
    0xE3E3E3,  // 22 3-D light
    0x000000,  // 23 tooltip text
    0xFFFFE1,  // 24 tooltip background
    0x000000,  // 25 (unused)
    0x0066CC,  // 26 hot-tracked item
    0xB9D1EA,  // 27 active title gradient
    0xD7E4F2,  // 28 inactive title gradient
    0x3399FF,  // 29 menu highlight
    0xF0F0F0,  // 30 menu bar
};

}  // namespace

uint32_t ResolveColour(int32_t ole_colour) {
  const uint32_t value = static_cast<uint32_t>(ole_colour);
  if ((value & 0x80000000u) != 0) {
    const uint32_t index = value & 0x7FFFFFFFu;
    return index < kSystemColours.size() ? kSystemColours[index] : 0x000000;
  }
  const uint32_t red = value & 0xFF;
  const uint32_t green = (value >> 8) & 0xFF;
  const uint32_t blue = (value >> 16) & 0xFF;
  return red << 16 | green << 8 | blue;
}

}  // namespace host
