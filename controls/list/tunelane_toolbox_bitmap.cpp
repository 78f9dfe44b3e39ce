#include "controls/list/tunelane_toolbox_bitmap.h"

#include <string>

#include "host/render/bmp_encode.h"

namespace songdeck {

// Palette digits: 0 black, 7 silver, 8 dark grey, C blue, F white.
// A framed list with three black text lines, one selected line in blue, and a scroll strip with
// its thumb at the right.
std::vector<uint8_t> TunelaneToolboxBitmap() {
  static const std::vector<std::string> kRows = {
      "8888888888888888",  //
      "8FFFFFFFFFFF87F8",  //
      "8F00000000FF8F78",  //
      "8FFFFFFFFFFF8888",  //
      "8CCCCCCCCCCC8888",  //
      "8CFFFFFFFCCC8888",  //
      "8CCCCCCCCCCC8888",  //
      "8FFFFFFFFFFF87F8",  //
      "8F000000FFFF8F78",  //
      "8FFFFFFFFFFF87F8",  //
      "8FFFFFFFFFFF8F78",  //
      "8F0000000FFF87F8",  //
      "8FFFFFFFFFFF8F78",  //
      "8FFFFFFFFFFF87F8",  //
      "8888888888888888",  //
  };
  return host::EncodeBmp4(16, 15, host::kVgaPalette, kRows);
}

}  // namespace songdeck
