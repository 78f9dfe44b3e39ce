#include <windows.h>
// After windows.h:
#include <shellapi.h>

#include "host/platform/program_arguments.h"
#include "host/platform/windows_text.h"

namespace host {

// The narrow arguments are in the ANSI code page and lose what it cannot hold: they are read
// again from the wide command line.
std::vector<std::string> ProgramArguments(int argc, char** argv) {
  int count = 0;
  wchar_t** wide = ::CommandLineToArgvW(::GetCommandLineW(), &count);
  if (wide == nullptr) return std::vector<std::string>(argv, argv + argc);
  std::vector<std::string> arguments;
  for (int i = 0; i < count; ++i) arguments.push_back(Utf8FromWide(wide[i]));
  ::LocalFree(wide);
  return arguments;
}

}  // namespace host
