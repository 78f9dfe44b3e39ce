// formhost: places, runs and saves forms of controls; runs scenario scripts; registers control
// libraries and prints their type libraries.

#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "host/engine.h"
#include "host/window/designer_window.h"
#include "host/window/sdl_window.h"
#include "tools/formhost/command_line.h"
#include "tools/formhost/script_runner.h"

namespace {

// The window, when one is wanted and the display answers. The display's density sets the
// runtime's twips per pixel before any control exists, so controls lay out for it.
enum class Showing { Window, Headless, NoDisplay };

Showing OpenWindowing(bool wanted, host::Runtime& runtime, std::string& reason) {
  if (!wanted) return Showing::Headless;
  if (!host::OpenDisplayFor(runtime, reason)) return Showing::NoDisplay;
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

// Without --headless, `run` needs a display that answers; the check comes before the form loads,
// so a missing display is told with the way around it rather than after loading for nothing.
bool RunNeedsDisplay(bool headless) {
  if (headless) return false;
  std::string reason;
  if (host::OpenDisplay(reason)) return false;
  std::cerr << "formhost: " << reason << "; give --headless to load the form without a window\n";
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args = host::ProgramArguments(argc, argv);
  const std::string program = args.empty() ? std::string() : args.front();
  if (!args.empty()) args.erase(args.begin());
  const formhost::CommandLine line = formhost::ParseCommandLine(args);
  if (!line.error.empty()) {
    std::cerr << "formhost: " << line.error << "\n"
              << "formhost: see 'formhost --help' for the commands and their options\n";
    return 2;
  }
  const std::vector<std::string>& operands = line.operands;
  using formhost::Command;
  switch (line.command) {
    case Command::None:
      std::cerr << formhost::UsageText();
      return 2;
    case Command::Help:
      std::cout << formhost::UsageText();
      return 0;
    case Command::Version:
      std::cout << "formhost " << FORMHOST_VERSION << "\n";
      return 0;
    case Command::Script:
      return RunScript(host::PathFromUtf8(operands[0]), line.show, {}, operands[0].c_str());
    case Command::Demo:
      // Headless, the demonstration leaves a picture of its form in the current folder.
      return RunScript(DemoScript(program), !line.headless, "demo.png", "formhost demo");
    case Command::Run:
      if (RunNeedsDisplay(line.headless)) return 1;
      return RunForm(host::PathFromUtf8(operands[0]), line.design, line.headless);
    case Command::Design:
      return DesignForm(host::PathFromUtf8(operands.empty() ? "untitled.form" : operands[0]));
    case Command::Register:
    case Command::Unregister:
      return host::RegisterLibrary(operands[0], line.command == Command::Unregister, std::cout,
                                   std::cerr);
    case Command::Typelib:
      return host::PrintTypeLibrary(operands[0], std::cout, std::cerr);
  }
  return 2;
}
