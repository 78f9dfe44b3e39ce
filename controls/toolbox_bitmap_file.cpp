// Writes a control library's toolbox bitmap to a BMP file, from which the Windows build makes the
// library's bitmap resource 30000: the picture is drawn in one place, the code.
//   toolbox_bitmap_file Songdeck|Slidewell FILE

#include <fstream>
#include <iostream>
#include <string>

#include "controls/list/tunelane_toolbox_bitmap.h"
#include "controls/scrollbar/glidestrip_toolbox_bitmap.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: toolbox_bitmap_file Songdeck|Slidewell FILE\n";
    return 2;
  }
  const std::string library = argv[1];
  if (library != "Songdeck" && library != "Slidewell") {
    std::cerr << "toolbox_bitmap_file: no library named " << library << "\n";
    return 2;
  }
  const std::vector<uint8_t> bitmap = library == "Songdeck" ? songdeck::TunelaneToolboxBitmap()
                                                            : slidewell::GlidestripToolboxBitmap();
  std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bitmap.data()),
            static_cast<std::streamsize>(bitmap.size()));
  out.close();
  if (!out) {
    std::cerr << "toolbox_bitmap_file: cannot write " << argv[2] << "\n";
    return 1;
  }
  return 0;
}
