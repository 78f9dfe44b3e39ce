#pragma once
// Runs scenario scripts against headless controls and prints what happens, one line each, in
// order: events with their by-reference arguments, property-changed notifications, values read,
// errors raised. The format is described in the README.

#include <filesystem>
#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

#include "host/engine.h"
#include "tools/formhost/script_lexer.h"

namespace formhost {

// The most a clock advance may move the virtual clock: about 285,000 years.
constexpr int64_t kMaxClockAdvance = int64_t{1} << 53;

class ScriptRunner {
 public:
  // What one script may make the runner do, so that every script ends and the runner's memory
  // stays within a small factor of the script's size. The README gives the defaults.
  struct Limits {
    size_t line_bytes = size_t{1} << 20;      // a longer line is a script error
    int64_t repeat_runs = 1000000;            // commands repeat runs for one line, all nested
    int64_t handler_runs = 10000;             // host handler runs for one top-level command
    int64_t timer_runs = 100000;              // timers fired by one clock advance
    size_t handlers = 10000;                  // host handlers in place at once
    size_t handler_bytes = size_t{64} << 20;  // what their commands hold, in all
  };

  ScriptRunner(host::Runtime& runtime, std::ostream& out) : ScriptRunner(runtime, out, Limits{}) {}
  ScriptRunner(host::Runtime& runtime, std::ostream& out, const Limits& limits);

  // Runs every line in order. A line that cannot be understood raises ScriptError naming the
  // file and line; errors of the controls are printed and the script goes on.
  void RunFile(const std::filesystem::path& file);
  void RunText(const std::string& text, const std::string& source_name);

  // The form the script placed its controls on, with the engine that drives it.
  host::FormEngine& Engine() { return engine_; }

 private:
  struct Handler {
    std::string control;
    std::string event;
    bool once = false;
    bool spent = false;
    // Either a command to run, or a by-reference argument to change.
    std::vector<Token> command;
    std::string argument;
    host::Variant value;
    size_t bytes = 0;  // what it holds, counted against Limits::handler_bytes
  };

  void RunLine(std::string& line, const std::string& source_name, int number);
  void Execute(const std::vector<Token>& tokens);
  void RunGuarded(const std::vector<Token>& tokens);
  void OnEvent(host::ControlSite& site, host::DispId number, std::span<host::Variant> args);

  // One member a command, all called alike from the command table (script_runner.cpp); the
  // input commands are in script_input.cpp, the form commands in script_form_commands.cpp.
  void Place(const std::vector<Token>& tokens);
  void Access(const std::vector<Token>& tokens);
  void AddHandler(const std::vector<Token>& tokens);
  void RemoveHandlers(const std::vector<Token>& tokens);
  void Size(const std::vector<Token>& tokens);
  void Position(const std::vector<Token>& tokens);
  void Remove(const std::vector<Token>& tokens);
  void Save(const std::vector<Token>& tokens);
  void SaveForm(const std::vector<Token>& tokens);
  void LoadForm(const std::vector<Token>& tokens);
  void Render(const std::vector<Token>& tokens);
  void Clock(const std::vector<Token>& tokens);
  void Trace(const std::vector<Token>& tokens);
  void Repeat(const std::vector<Token>& tokens);
  void Echo(const std::vector<Token>& tokens);

  host::ControlSite& Control(const std::string& name) const;
  void Pointer(const std::vector<Token>& tokens);
  void Focus(const std::vector<Token>& tokens);
  void Key(const std::vector<Token>& tokens);
  void Wheel(const std::vector<Token>& tokens);
  // The designer's operations on the form (script_design_commands.cpp).
  void Design(const std::vector<Token>& tokens);
  void Focused(const std::vector<Token>& tokens);
  // Runs `work`; a runtime error in it is printed and then stops the script, naming what is
  // missing: a control that could not be placed or a form that could not be loaded.
  void StopUnless(const std::function<void()>& work, const std::string& what_is_missing);
  // NAME.ELEMENT[(INDEX)], where ELEMENT may lead into an embedded control: List1.mvsScroll.picCur.
  // Moves `at` past the target.
  host::Element& ElementAt(const std::vector<Token>& tokens, size_t& at) const;

  // A file the script names, taken from the script's folder when it is relative.
  std::filesystem::path Resolve(const std::string& file) const;

  host::Runtime& runtime_;
  std::ostream& out_;
  std::filesystem::path folder_;
  Limits limits_;
  host::FormEngine engine_;
  host::Form& form_ = engine_.GetForm();
  host::InputRouter& input_ = engine_.Input();
  host::FormDesigner designer_{runtime_, form_};
  std::vector<Handler> handlers_;
  bool trace_changes_ = true;
  // How deeply host handlers run inside each other's events right now.
  int handler_depth_ = 0;
  // Spent of the current top-level command's budgets (Limits), and what the handlers hold.
  int64_t repeat_runs_ = 0;
  int64_t handler_runs_ = 0;
  size_t handler_bytes_ = 0;
};

}  // namespace formhost
