#pragma once
// formhost's command line: which command, its operands and its flags, or what is wrong with it.

#include <string>
#include <vector>

namespace formhost {

enum class Command {
  None,  // no arguments at all
  Help,
  Version,
  Script,
  Demo,
  Run,
  Design,
  Register,
  Unregister,
  Typelib,
};

struct CommandLine {
  Command command = Command::None;
  std::string name;                   // the command as typed
  std::vector<std::string> operands;  // what follows the command, flags taken out
  bool show = false;
  bool headless = false;
  bool design = false;
  // Set when the arguments name no command, an option the command does not take, or the wrong
  // number of operands; says which, without the program's name.
  std::string error;
};

// Reads the arguments after the program's name. `--help` anywhere after a known command asks for
// the usage; `--` ends the options, so an operand may start with a dash.
CommandLine ParseCommandLine(const std::vector<std::string>& args);

// The commands and their options, as `formhost --help` prints them.
const char* UsageText();

}  // namespace formhost
