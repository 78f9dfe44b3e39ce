// formhost: places, runs and saves forms of controls; runs scenario scripts; registers control
// libraries and prints their type libraries.

#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "host/engine.h"
#include "host/window/designer_window.h"
#include "host/window/sdl_window.h"
#include "tools/formhost/script_runner.h"

namespace {

constexpr const char* kUsage =
    "usage: formhost COMMAND [ARGUMENTS]\n"
    "  script FILE [--show]     run a scenario script against headless controls; with --show,\n"
    "                           then show the form it built in a window\n"
    "  demo [--headless]        run the demonstration script, then show its form in a window\n"
    "                           when there is a display, or write it to demo.png\n"
    "  run FORM [--design] [--headless]\n"
    "                           load a form file (in run mode, or as a designer would) and show\n"
    "                           it in a window\n"
    "  design [FORM]            design a form in a window (a new one is saved as\n"
    "                           untitled.form); run FORM --design does the same\n"
    "  register LIB             register a control library in the per-user class registry\n"
    "  unregister LIB           remove a control library's registration\n"
    "  typelib LIB              print a type library as interface text\n"
    "LIB is a library file given with its folder (./libSongdeck.so) or a registered library's\n"
    "name (Songdeck).\n";

// The window, when one is wanted and the display answers. The display's density sets the
// runtime's twips per pixel before any control exists, so controls lay out for it.
enum class Showing { Window, Headless, NoDisplay };

Showing OpenWindowing(bool wanted, host::Runtime& runtime, std::string& reason) {
  if (!wanted) return Showing::Headless;
  if (!host::OpenDisplay(reason)) return Showing::NoDisplay;
  const float twips_per_pixel = host::DisplayTwipsPerPixel();
  runtime.SetTwipsPerPixel(twips_per_pixel, twips_per_pixel);
  // Events of a window session reach a pipe as they happen.
  std::cout << std::unitbuf;
  return Showing::Window;
}

int ReportRuntimeError(const host::RuntimeError& error) {
  std::cout.flush();
  std::cerr << "formhost: error " << error.Number() << ": " << error.Description() << "\n";
  const std::string hint = host::RegistrationHint(error.Number(), error.Description());
  if (!hint.empty()) std::cerr << "formhost: " << hint << "\n";
  return 1;
}

// Runs `file`; with `show`, then shows the form it built in a window while a display is there.
// Without a window, `picture` (when given) receives the form instead.
int RunScript(const std::filesystem::path& file, bool show, const std::filesystem::path& picture,
              const char* title) {
  try {
    host::Runtime runtime;
    std::string reason;
    const Showing showing = OpenWindowing(show, runtime, reason);
    formhost::ScriptRunner runner(runtime, std::cout);
    runner.RunFile(file);
    if (showing == Showing::Window) return host::RunFormInWindow(runner.Engine(), title);
    if (showing == Showing::NoDisplay) std::cout << "(" << reason << ": no window is shown)\n";
    if (!picture.empty()) {
      runner.Engine().WritePng(picture);
      std::cout << "(the form is drawn in " << std::filesystem::absolute(picture).string() << ")\n";
    }
    return 0;
  } catch (const formhost::ScriptError& error) {
    std::cout.flush();
    std::cerr << error.what() << "\n";
    return 2;
  } catch (const host::RuntimeError& error) {
    return ReportRuntimeError(error);
  } catch (const std::exception& error) {
    std::cout.flush();
    std::cerr << "formhost: " << error.what() << "\n";
    return 1;
  }
}

int RunForm(const std::filesystem::path& file, bool design, bool headless) {
  try {
    host::Runtime runtime;
    std::string reason;
    const Showing showing = OpenWindowing(!headless, runtime, reason);
    if (showing == Showing::NoDisplay && host::DisplayAvailable()) {
      // A display was asked for and does not answer: say so rather than go on without it.
      std::cerr << "formhost: " << reason << "\n";
      return 1;
    }
    host::FormEngine engine(runtime);
    engine.Load(file, !design);
    for (const auto& site : engine.GetForm().Controls()) {
      std::cout << "loaded " << site->Name() << " (" << site->ProgId() << ")\n";
    }
    if (showing != Showing::Window) return 0;
    if (design) return host::RunDesignerInWindow(engine, file);
    return host::RunFormInWindow(engine, host::PathToUtf8(file.filename()));
  } catch (const host::RuntimeError& error) {
    return ReportRuntimeError(error);
  } catch (const std::exception& error) {
    std::cerr << "formhost: " << error.what() << "\n";
    return 1;
  }
}

// The designer on `file`, or on a new form saved as untitled.form when there is none.
int DesignForm(const std::filesystem::path& file) {
  try {
    host::Runtime runtime;
    std::string reason;
    if (OpenWindowing(true, runtime, reason) != Showing::Window) {
      std::cerr << "formhost: the designer needs a window: " << reason << "\n";
      return 1;
    }
    host::FormEngine engine(runtime);
    std::error_code missing;
    if (std::filesystem::exists(file, missing)) engine.Load(file, false);
    return host::RunDesignerInWindow(engine, file);
  } catch (const host::RuntimeError& error) {
    return ReportRuntimeError(error);
  }
}

// The demonstration script sits beside the program, wherever it was started from.
std::filesystem::path DemoScript(const std::string& argv0) {
  std::filesystem::path program = host::ProgramPath();
  if (program.empty()) program = host::PathFromUtf8(argv0);
  return program.parent_path() / "demo.script";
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
  const bool show = take_flag("--show");
  if (command == "script" && args.size() == 2) {
    return RunScript(host::PathFromUtf8(args[1]), show, {}, args[1].c_str());
  }
  if (command == "demo" && args.size() == 1) {
    // Headless, the demonstration leaves a picture of its form in the current folder.
    return RunScript(DemoScript(program), !headless, "demo.png", "formhost demo");
  }
  if (command == "run" && args.size() == 2)
    return RunForm(host::PathFromUtf8(args[1]), design, headless);
  if (command == "design" && args.size() <= 2) {
    return DesignForm(host::PathFromUtf8(args.size() == 2 ? args[1] : "untitled.form"));
  }
  if ((command == "register" || command == "unregister") && args.size() == 2) {
    return host::RegisterLibrary(args[1], command == "unregister", std::cout, std::cerr);
  }
  if (command == "typelib" && args.size() == 2) {
    return host::PrintTypeLibrary(args[1], std::cout, std::cerr);
  }
  std::cerr << kUsage;
  return 2;
}
