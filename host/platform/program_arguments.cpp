#include "host/platform/program_arguments.h"

namespace host {

// POSIX hands over the bytes as given, which are UTF-8 in a UTF-8 locale.
std::vector<std::string> ProgramArguments(int argc, char** argv) {
  return std::vector<std::string>(argv, argv + argc);
}

}  // namespace host
