// Any bytes as a scenario script, run against headless controls from the build's libraries:
// the script either ends or stops at a line it cannot understand (ScriptError); errors of the
// controls are printed and the script goes on. The budgets are smaller than formhost's, so that
// each input ends quickly, but the same ones: every script must end within them.
// Lines naming the commands that write or read form files (saveform, loadform, render, design
// save) are left out, so that nothing is written outside the fuzz target's own folder.

#include <cstdint>
#include <sstream>
#include <string>

#include "fuzz/fuzz_support.h"
#include "host/automation/runtime_error.h"
#include "host/container/runtime.h"
#include "tools/formhost/script_runner.h"
#include "tools/formhost/script_values.h"

namespace {

bool NamesAFileCommand(const std::string& line) {
  try {
    bool design = false;
    for (const formhost::Token& token : formhost::Tokenize(line)) {
      if (token.kind != formhost::Token::Kind::Word) continue;
      for (const char* command : {"saveform", "loadform", "render"}) {
        if (formhost::SameWord(token.text, command)) return true;
      }
      // design save "FILE"
      if (design && formhost::SameWord(token.text, "save")) return true;
      design = formhost::SameWord(token.text, "design");
    }
  } catch (const formhost::ScriptError&) {
    // The runner stops at this line itself.
  }
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz_support::RegisterControls();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string input(reinterpret_cast<const char*>(data), size);
  std::string script;
  size_t start = 0;
  while (start < input.size()) {
    size_t end = input.find('\n', start);
    if (end == std::string::npos) end = input.size();
    std::string line = input.substr(start, end - start);
    // A line left out stays as an empty line, so line numbers still match the input.
    if (!NamesAFileCommand(line)) script += line;
    script += '\n';
    start = end + 1;
  }

  formhost::ScriptRunner::Limits limits;
  limits.repeat_runs = 2000;
  limits.handler_runs = 500;
  limits.timer_runs = 2000;
  limits.handlers = 200;
  limits.handler_bytes = size_t{4} << 20;
  host::Runtime runtime;
  std::ostringstream out;
  try {
    formhost::ScriptRunner runner(runtime, out, limits);
    runner.RunText(script, "fuzz");
  } catch (const formhost::ScriptError&) {
  } catch (const host::RuntimeError&) {
    // Creating a control can fail (a list without its bar); the runner lets that through.
  }
  return 0;
}
