// formhost: places, runs and saves forms of controls; runs scenario scripts; registers control
// libraries and prints their type libraries.

#include <filesystem>
#include <iostream>
#include <string>

#include "host/automation/runtime_error.h"
#include "host/container/runtime.h"
#include "tools/formhost/library_commands.h"
#include "tools/formhost/script_runner.h"

namespace {

constexpr const char* kUsage =
    "usage: formhost COMMAND [ARGUMENTS]\n"
    "  script FILE        run a scenario script against headless controls\n"
    "  demo [FILE]        run the demonstration script (headless)\n"
    "  register LIB       register a control library in the per-user class registry\n"
    "  unregister LIB     remove a control library's registration\n"
    "  typelib NAME|LIB   print a type library as interface text\n";

int RunScript(const std::filesystem::path& file) {
  try {
    host::Runtime runtime;
    formhost::ScriptRunner runner(runtime, std::cout);
    runner.RunFile(file);
    return 0;
  } catch (const formhost::ScriptError& error) {
    std::cout.flush();
    std::cerr << error.what() << "\n";
    return 2;
  } catch (const host::RuntimeError& error) {
    std::cout.flush();
    std::cerr << "formhost: error " << error.Number() << ": " << error.Description() << "\n";
    return 1;
  }
}

// The demonstration script installed beside the program, or the one in the source tree.
std::filesystem::path DemoScript(const char* argv0) {
  std::filesystem::path beside = std::filesystem::path(argv0).parent_path() / "demo.script";
  return beside;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::cerr << kUsage;
    return 2;
  }
  std::string command = argv[1];
  if (command == "script" && argc == 3) return RunScript(argv[2]);
  if (command == "demo" && argc <= 3) return RunScript(argc == 3 ? argv[2] : DemoScript(argv[0]));
  if ((command == "register" || command == "unregister") && argc == 3) {
    return formhost::RegisterLibrary(argv[2], command == "unregister", std::cout, std::cerr);
  }
  if (command == "typelib" && argc == 3) {
    return formhost::PrintTypeLibrary(argv[2], std::cout, std::cerr);
  }
  std::cerr << kUsage;
  return 2;
}
