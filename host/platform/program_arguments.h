#pragma once
// The program's command-line arguments as UTF-8, whatever the system hands the program: on
// Windows the narrow arguments are in the ANSI code page, so they are read again, wide.

#include <string>
#include <vector>

namespace host {

// All the arguments, the program's own name first.
std::vector<std::string> ProgramArguments(int argc, char** argv);

}  // namespace host
