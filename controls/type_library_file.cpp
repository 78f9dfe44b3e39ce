// Prints a control library's interface text, the same text `formhost typelib` prints, from which
// the Windows build compiles the type library the library carries as its TYPELIB resource 1.
//   type_library_file Songdeck|Slidewell FILE

#include <fstream>
#include <iostream>
#include <string>

#include "controls/list/Tunelane.h"
#include "controls/scrollbar/Glidestrip.h"
#include "host/automation/type_info.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: type_library_file Songdeck|Slidewell FILE\n";
    return 2;
  }
  const std::string library = argv[1];
  if (library != "Songdeck" && library != "Slidewell") {
    std::cerr << "type_library_file: no library named " << library << "\n";
    return 2;
  }
  const host::TypeLibraryInfo& info =
      library == "Songdeck" ? songdeck::TunelaneTypeLibrary() : slidewell::GlidestripTypeLibrary();
  std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
  out << host::DescribeTypeLibrary(info);
  out.close();
  if (!out) {
    std::cerr << "type_library_file: cannot write " << argv[2] << "\n";
    return 1;
  }
  return 0;
}
