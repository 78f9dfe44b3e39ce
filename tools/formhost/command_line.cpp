/*
 * Turns the arguments after the program's name into a CommandLine without printing or exiting; a
 * mistake comes back as text in its error field. The first argument picks a row of kCommands, and
 * that row decides which flags are accepted and how many operands must remain. Options are judged
 * as they are met and operands are counted last, so an unknown option is reported ahead of a wrong
 * count. The usage text is written out separately, so a new command needs a row in the table and
 * an entry there.
 */
#include "tools/formhost/command_line.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <string_view>

namespace formhost {
namespace {

// What one command takes: its operands (named for messages) and its flags.
struct CommandForm {
  std::string_view name;
  Command command;
  std::size_t min_operands;
  // Inclusive, like the minimum: design, with 0 and 1, takes a form or none.
  std::size_t max_operands;
  std::string_view operands;  // what it expects, for messages; "" when none
  // Unused places hold empty text. They match no argument, since an empty argument is taken as an
  // operand before the flags are searched.
  std::array<std::string_view, 2> flags;
};

// The dashed spellings are rows of their own because the first argument is looked up here before
// any option handling.
constexpr std::array<CommandForm, 11> kCommands{{
    {"help", Command::Help, 0, 0, "", {}},
    {"version", Command::Version, 0, 0, "", {}},
    {"script", Command::Script, 1, 1, "one FILE", {"--show"}},
    {"demo", Command::Demo, 0, 0, "", {"--headless"}},
    {"run", Command::Run, 1, 1, "one FORM", {"--design", "--headless"}},
    {"design", Command::Design, 0, 1, "at most one FORM", {}},
    {"register", Command::Register, 1, 1, "one LIB", {}},
    {"unregister", Command::Unregister, 1, 1, "one LIB", {}},
    {"typelib", Command::Typelib, 1, 1, "one LIB", {}},
    {"--help", Command::Help, 0, 0, "", {}},
    {"--version", Command::Version, 0, 0, "", {}},
}};

const CommandForm* FindCommand(std::string_view name) {
  // Changes only the local copy, so CommandLine::name keeps "-h" as typed.
  if (name == "-h") name = "--help";
  for (const CommandForm& form : kCommands) {
    if (form.name == name) return &form;
  }
  return nullptr;
}

// A lone "-" is an operand, while "--" counts as an option and is picked out by the parser.
bool IsOption(std::string_view arg) {
  return arg.size() > 1 && arg.front() == '-';
}

std::string OperandCount(std::size_t count) {
  if (count == 0) return "none";
  return std::to_string(count) + (count == 1 ? " operand" : " operands");
}

}  // namespace

CommandLine ParseCommandLine(const std::vector<std::string>& args) {
  CommandLine line;
  // Leaves Command::None with no error, and keeps front() from being called on an empty vector.
  if (args.empty()) return line;
  line.name = args.front();
  const CommandForm* form = FindCommand(line.name);
  if (form == nullptr) {
    line.error = (IsOption(line.name) ? "unknown option '" : "unknown command '") + line.name + "'";
    return line;
  }
  // Set before the rest is checked, so a caller must look at error before acting on command.
  line.command = form->command;
  bool options_ended = false;
  for (auto arg = args.begin() + 1; arg != args.end(); ++arg) {
    if (options_ended || !IsOption(*arg)) {
      line.operands.push_back(*arg);
    } else if (*arg == "--") {
      // The marker itself is dropped: "run -- --headless" gives the operand "--headless" and
      // leaves the flag false.
      options_ended = true;
    } else if (*arg == "--help" || *arg == "-h") {
      // Asking a command for help is asking for the usage, whatever else the line holds.
      line.command = Command::Help;
      line.operands.clear();
      // Returning here skips the operand count, so "run --help" is no error. An unknown option
      // earlier on the line has already returned its error.
      return line;
    } else if (std::find(form->flags.begin(), form->flags.end(), *arg) != form->flags.end()) {
      // The table only says that a flag is allowed; these lines store it, so a new flag needs
      // both. Repeating a flag changes nothing.
      if (*arg == "--show") line.show = true;
      if (*arg == "--headless") line.headless = true;
      if (*arg == "--design") line.design = true;
    } else {
      line.error = "unknown option '" + *arg + "' for " + line.name;
      return line;
    }
  }
  const std::size_t count = line.operands.size();
  // For "script a b" the count is 2 against a maximum of 1, giving "script expects one FILE, got 2
  // operands".
  if (count < form->min_operands || count > form->max_operands) {
    const std::string expected =
        form->operands.empty() ? "no operands" : std::string(form->operands);
    line.error = line.name + " expects " + expected + ", got " + OperandCount(count);
  }
  return line;
}

const char* UsageText() {
  return "usage: formhost COMMAND [ARGUMENTS]\n"
         "  script FILE [--show]     run a scenario script against headless controls; with "
         "--show,\n"
         "                           then show the form it built in a window\n"
         "  demo [--headless]        run the demonstration script, then show its form in a window\n"
         "                           when there is a display, or write it to demo.png\n"
         "  run FORM [--design] [--headless]\n"
         "                           load a form file (in run mode, or as a designer would) and\n"
         "                           show it in a window; without a display, give --headless\n"
         "  design [FORM]            design a form in a window (a new one is saved as\n"
         "                           untitled.form); run FORM --design does the same\n"
         "  register LIB             register a control library in the per-user class registry\n"
         "  unregister LIB           remove a control library's registration\n"
         "  typelib LIB              print a type library as interface text\n"
         "  help, --help             print this usage\n"
         "  version, --version       print formhost's version\n"
         "LIB is a library file given with its folder (./libSongdeck.so) or a registered "
         "library's\n"
         "name (Songdeck). After --, arguments are operands even when they start with a dash.\n";
}

}  // namespace formhost
