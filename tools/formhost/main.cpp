// formhost: places, runs and saves forms of controls; runs scenario scripts; registers control
// libraries and prints their type libraries.

#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "host/automation/runtime_error.h"
#include "host/container/form.h"
#include "host/container/form_file.h"
#include "host/container/runtime.h"
#include "host/platform/program_arguments.h"
#include "host/platform/utf8_path.h"
#include "host/window/sdl_window.h"
#include "tools/formhost/library_commands.h"
#include "tools/formhost/script_runner.h"

namespace {

constexpr const char* kUsage =
    "usage: formhost COMMAND [ARGUMENTS]\n"
    "  script FILE              run a scenario script against headless controls\n"
    "  demo [--headless]        run the demonstration script, then show its form in a window\n"
    "                           when there is a display\n"
    "  run FORM [--design] [--headless]\n"
    "                           load a form file (in run mode, or as a designer would) and show\n"
    "                           it in a window\n"
    "  register LIB             register a control library in the per-user class registry\n"
    "  unregister LIB           remove a control library's registration\n"
    "  typelib NAME|LIB         print a type library as interface text\n";

// Runs `file`; with `show`, then shows the form it built in a window while a display is there.
int RunScript(const std::filesystem::path& file, bool show) {
  try {
    host::Runtime runtime;
    formhost::ScriptRunner runner(runtime, std::cout);
    runner.RunFile(file);
    if (!show) return 0;
    if (!host::DisplayAvailable()) {
      std::cout << "(no display: the form is not shown in a window)\n";
      return 0;
    }
    std::cout.flush();
    return host::RunFormInWindow(runtime, runner.Form(), "formhost demo");
  } catch (const formhost::ScriptError& error) {
    std::cout.flush();
    std::cerr << error.what() << "\n";
    return 2;
  } catch (const host::RuntimeError& error) {
    std::cout.flush();
    std::cerr << "formhost: error " << error.Number() << ": " << error.Description() << "\n";
    return 1;
  } catch (const std::exception& error) {
    std::cout.flush();
    std::cerr << "formhost: " << error.what() << "\n";
    return 1;
  }
}

int RunForm(const std::filesystem::path& file, bool design, bool headless) {
  try {
    host::Runtime runtime;
    host::Form form(runtime);
    form.Load(host::ReadFormFile(file), !design);
    for (const auto& site : form.Controls()) {
      std::cout << "loaded " << site->Name() << " (" << site->ProgId() << ")\n";
    }
    if (headless || !host::DisplayAvailable()) return 0;
    return host::RunFormInWindow(runtime, form, host::PathToUtf8(file.filename()));
  } catch (const host::RuntimeError& error) {
    std::cerr << "formhost: error " << error.Number() << ": " << error.Description() << "\n";
    return 1;
  } catch (const std::exception& error) {
    std::cerr << "formhost: " << error.what() << "\n";
    return 1;
  }
}

// The demonstration script sits beside the program.
std::filesystem::path DemoScript(const std::string& argv0) {
  return host::PathFromUtf8(argv0).parent_path() / "demo.script";
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args = host::ProgramArguments(argc, argv);
  const std::string program = args.empty() ? std::string() : args.front();
  if (!args.empty()) args.erase(args.begin());
  if (args.empty()) {
    std::cerr << kUsage;
    return 2;
  }
  const std::string& command = args[0];
  auto take_flag = [&args](const char* flag) {
    for (auto it = args.begin() + 1; it != args.end(); ++it) {
      if (*it == flag) {
        args.erase(it);
        return true;
      }
    }
    return false;
  };
  const bool headless = take_flag("--headless");
  const bool design = take_flag("--design");
  if (command == "script" && args.size() == 2) return RunScript(host::PathFromUtf8(args[1]), false);
  if (command == "demo" && args.size() == 1) return RunScript(DemoScript(program), !headless);
  if (command == "run" && args.size() == 2)
    return RunForm(host::PathFromUtf8(args[1]), design, headless);
  if ((command == "register" || command == "unregister") && args.size() == 2) {
    return formhost::RegisterLibrary(args[1], command == "unregister", std::cout, std::cerr);
  }
  if (command == "typelib" && args.size() == 2) {
    return formhost::PrintTypeLibrary(args[1], std::cout, std::cerr);
  }
  std::cerr << kUsage;
  return 2;
}
