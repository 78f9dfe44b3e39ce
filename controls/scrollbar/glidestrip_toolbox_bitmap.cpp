#include "controls/scrollbar/glidestrip_toolbox_bitmap.h"

#include <string>

#include "host/render/bmp_encode.h"

namespace slidewell {

// Palette digits: 0 black, 7 silver, 8 dark grey, F white.
// A vertical bar on a silver ground: an up button, a dithered track holding a raised thumb, and a
// down button.
std::vector<uint8_t> GlidestripToolboxBitmap() {
  static const std::vector<std::string> kRows = {
      "7777888888887777",  //
      "7777877007787777",  //
      "7777870000787777",  //
      "7777888888887777",  //
      "77778F7F7F787777",  //
      "7777888888887777",  //
      "77778FFFFF787777",  //
      "77778F7777787777",  //
      "7777888888887777",  //
      "777787F7F7F87777",  //
      "77778F7F7F787777",  //
      "7777888888887777",  //
      "7777870000787777",  //
      "7777877007787777",  //
      "7777888888887777",  //
  };
  return host::EncodeBmp4(16, 15, host::kVgaPalette, kRows);
}

}  // namespace slidewell
