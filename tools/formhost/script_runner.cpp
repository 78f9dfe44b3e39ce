/*
 * Runs a scenario script line by line against a form and writes what happens to the output stream.
 * RunFile and RunText cut the input into lines, RunLine tokenizes one and resets its budgets, and
 * RunGuarded passes it to Execute, which picks the method from a table. Events raised by the
 * controls come back through OnEvent, which runs stored handler commands through RunGuarded again,
 * so commands can nest. Two kinds of error are kept apart: a RuntimeError is printed and the
 * script goes on, while a ScriptError ends it, unless it arose in a handler.
 */
#include "tools/formhost/script_runner.h"

#include <cstdint>
#include <optional>
#include <ostream>
#include <string_view>

#include "host/engine.h"
#include "host/platform/regular_file.h"
#include "tools/formhost/script_values.h"

namespace formhost {
// Both observers capture this, so the runner has to stay at the address where it was built.
ScriptRunner::ScriptRunner(host::Runtime& runtime, std::ostream& out, const Limits& limits)
    : runtime_(runtime), out_(out), limits_(limits), engine_(runtime) {
  engine_.SetEventObserver([this](host::ControlSite& site, host::DispId number,
                                  std::span<host::Variant> args) { OnEvent(site, number, args); });
  // This observer stays installed and looks at the flag on each change, so trace can switch the
  // output in the middle of a script.
  engine_.SetChangeObserver([this](host::ControlSite& site, std::string_view property) {
    if (trace_changes_) out_ << "changed " << site.Name() << "." << property << "\n";
  });
}

// A wrong name is a mistake in the script, hence a ScriptError and not a printed runtime error.
// The result is a reference, so callers need no null test.
host::ControlSite& ScriptRunner::Control(const std::string& name) const {
  host::ControlSite* site = form_.Find(name);
  if (site == nullptr) throw ScriptError("no control named '" + name + "' on the form");
  return *site;
}

// The script is read in pieces and only the line at hand is kept, never more of it than the line
// limit allows, so the runner's memory does not grow with the script or with one line of it.
// Only a regular file is read; a failed read stops the script as an error.
void ScriptRunner::RunFile(const std::filesystem::path& file) {
  const std::string name = host::PathToUtf8(file);
  host::RegularFileReader reader;
  // No size limit is set on the file, since its lines are bounded one by one below.
  switch (reader.Open(file, UINT64_MAX)) {
    case host::FileRead::kRead:
      break;
    case host::FileRead::kNotRegular:
      throw ScriptError(name + ": cannot read the script: it is not a regular file");
    case host::FileRead::kMissing:
    case host::FileRead::kTooLarge:
    case host::FileRead::kUnreadable:
      throw ScriptError(name + ": cannot read the script");
  }
  // Files a script names are taken from its own folder.
  folder_ = std::filesystem::absolute(file).parent_path();
  // A line may hold one byte more than the limit: the CR of a CR LF line end.
  const size_t most = limits_.line_bytes + 1;
  std::string line;
  int number = 1;
  std::vector<char> piece(64 * 1024);
  for (;;) {
    const std::optional<size_t> got = reader.Read(piece.data(), piece.size());
    if (!got) throw ScriptError(name + ":" + std::to_string(number) + ": cannot read the script");
    if (*got == 0) break;
    // One piece may hold many lines, or part of one. A tail without a line feed is kept in line,
    // and the next piece completes it before it runs.
    for (std::string_view rest(piece.data(), *got); !rest.empty();) {
      const size_t end = rest.find('\n');
      const std::string_view part = rest.substr(0, end);
      // Tested before appending, so line does not outgrow the bound. With a limit of 100, a line
      // of 101 bytes passes here; RunLine then drops a closing CR, or refuses the line if it has
      // none.
      if (line.size() + part.size() > most) {
        throw ScriptError(name + ":" + std::to_string(number) + ": the line is longer than " +
                          std::to_string(limits_.line_bytes) + " bytes");
      }
      line.append(part);
      if (end == std::string_view::npos) break;
      RunLine(line, name, number++);
      line.clear();
      rest.remove_prefix(end + 1);
    }
  }
  // The last line may lack a line feed. A file that ends in one leaves line empty, and nothing
  // more runs.
  if (!line.empty()) RunLine(line, name, number);
}

void ScriptRunner::RunText(const std::string& text, const std::string& source_name) {
  std::string line;
  int number = 1;
  for (size_t start = 0; start < text.size(); ++number) {
    size_t end = text.find('\n', start);
    // Without a further line feed the line reaches to the end of the text, and start then lies
    // past it, which ends the loop. A text ending in a line feed gives no extra empty line.
    if (end == std::string::npos) end = text.size();
    line.assign(text, start, end - start);
    RunLine(line, source_name, number);
    start = end + 1;
  }
}

// Runs one top-level line and changes the caller's string by dropping the CR. The source name and
// line number are added to a ScriptError here, so code further down throws without them, and the
// error goes on to end the script.
void ScriptRunner::RunLine(std::string& line, const std::string& source_name, int number) {
  // A script saved with CR LF line ends reads the same as one with LF.
  if (!line.empty() && line.back() == '\r') line.pop_back();
  try {
    // RunFile has allowed one byte more, and RunText has checked nothing, so the exact limit is
    // applied here.
    if (line.size() > limits_.line_bytes) {
      throw ScriptError("the line is longer than " + std::to_string(limits_.line_bytes) + " bytes");
    }
    std::vector<Token> tokens = Tokenize(line);
    // Each top-level command starts with its budgets whole.
    repeat_runs_ = 0;
    // The reset belongs here and not in RunGuarded: commands started by repeat or a handler go
    // through RunGuarded too, and must go on spending the budget of the line that began them.
    handler_runs_ = 0;
    if (!tokens.empty()) RunGuarded(tokens);
  } catch (const ScriptError& error) {
    throw ScriptError(source_name + ":" + std::to_string(number) + ": " + error.what());
  }
  out_.flush();
}

// An error from the runtime counts as a result of the command: it is printed and the caller
// carries on. A ScriptError is not caught and passes up.
void ScriptRunner::RunGuarded(const std::vector<Token>& tokens) {
  try {
    Execute(tokens);
  } catch (const host::RuntimeError& error) {
    out_ << "error " << error.Number() << ": " << error.Description() << "\n";
  }
}

void ScriptRunner::Execute(const std::vector<Token>& tokens) {
  using Command = void (ScriptRunner::*)(const std::vector<Token>&);
  // Several verbs share a method, such as get, let, set and call, or press, move and release.
  // Those methods read token 0 again to tell the verbs apart.
  static const std::pair<const char*, Command> kCommands[] = {
      {"place", &ScriptRunner::Place},       {"load", &ScriptRunner::Place},
      {"get", &ScriptRunner::Access},        {"let", &ScriptRunner::Access},
      {"set", &ScriptRunner::Access},        {"call", &ScriptRunner::Access},
      {"on", &ScriptRunner::AddHandler},     {"off", &ScriptRunner::RemoveHandlers},
      {"size", &ScriptRunner::Size},         {"position", &ScriptRunner::Position},
      {"remove", &ScriptRunner::Remove},     {"save", &ScriptRunner::Save},
      {"saveform", &ScriptRunner::SaveForm}, {"loadform", &ScriptRunner::LoadForm},
      {"render", &ScriptRunner::Render},     {"press", &ScriptRunner::Pointer},
      {"move", &ScriptRunner::Pointer},      {"release", &ScriptRunner::Pointer},
      {"focus", &ScriptRunner::Focus},       {"key", &ScriptRunner::Key},
      {"clock", &ScriptRunner::Clock},       {"trace", &ScriptRunner::Trace},
      {"repeat", &ScriptRunner::Repeat},     {"echo", &ScriptRunner::Echo},
      {"wheel", &ScriptRunner::Wheel},       {"focused", &ScriptRunner::Focused},
      {"design", &ScriptRunner::Design},
  };
  const std::string& verb = Word(tokens, 0, "a command");
  for (const auto& [name, command] : kCommands) {
    if (SameWord(verb, name)) return (this->*command)(tokens);
  }
  throw ScriptError("unknown command '" + verb + "'");
}

void ScriptRunner::RemoveHandlers(const std::vector<Token>& tokens) {
  // Plain names rather than a structured binding: lambdas take these on every compiler.
  const std::pair<std::string, std::string> target = Target(tokens, 1);
  const std::string& control = target.first;
  const std::string& event = target.second;
  ExpectEnd(tokens, 2);
  // The predicate also gives back the bytes AddHandler charged. That is sound because erase_if
  // applies it exactly once to each handler.
  std::erase_if(handlers_, [&](const Handler& handler) {
    bool match = handler.control == control && SameWord(handler.event, event);
    if (match) handler_bytes_ -= handler.bytes;
    return match;
  });
}

// Changes the size alone by passing the present left and top back in; Position does the reverse.
void ScriptRunner::Size(const std::vector<Token>& tokens) {
  host::ControlSite& site = Control(Word(tokens, 1, "a control name"));
  double width = Number(tokens, 2, "the width in twips");
  double height = Number(tokens, 3, "the height in twips");
  ExpectEnd(tokens, 4);
  // The rule every setter keeps (extent_rule.h): past it, the runtime's error, as from the
  // extender.
  site.SetExtentTwips(site.LeftTwips(), site.TopTwips(),
                      host::ExtentTwips(width, host::ExtentPart::kSize),
                      host::ExtentTwips(height, host::ExtentPart::kSize));
}

void ScriptRunner::Position(const std::vector<Token>& tokens) {
  host::ControlSite& site = Control(Word(tokens, 1, "a control name"));
  double left = Number(tokens, 2, "the left edge in twips");
  double top = Number(tokens, 3, "the top edge in twips");
  ExpectEnd(tokens, 4);
  site.SetExtentTwips(host::ExtentTwips(left, host::ExtentPart::kEdge),
                      host::ExtentTwips(top, host::ExtentPart::kEdge), site.ExtentWidth(),
                      site.ExtentHeight());
}

void ScriptRunner::Remove(const std::vector<Token>& tokens) {
  // Called for its error alone, so an unknown name is reported before the other checks.
  Control(Word(tokens, 1, "a control name"));
  // A control cannot go away while one of its operations is still running.
  if (handler_depth_ > 0) throw ScriptError("remove cannot run inside a handler");
  ExpectEnd(tokens, 2);
  form_.Remove(tokens[1].text);
}

void ScriptRunner::Clock(const std::vector<Token>& tokens) {
  if (!SameWord(Word(tokens, 1, "advance"), "advance")) throw ScriptError("expected advance");
  // Negative time is caught before the range check of Integer, to give it a message of its own.
  if (Number(tokens, 2, "milliseconds") < 0) throw ScriptError("time only moves forward");
  int64_t milliseconds = Integer(tokens, 2, "milliseconds", 0, kMaxClockAdvance);
  ExpectEnd(tokens, 3);
  // Only a virtual clock can be moved by hand.
  if (runtime_.Virtual() == nullptr) throw ScriptError("the clock is not the virtual clock");
  // A timer that keeps firing could hold the clock for ever, so its runs are bounded. Reaching the
  // bound is printed, and the script goes on with the next line.
  if (!runtime_.AdvanceTime(milliseconds, limits_.timer_runs).finished) {
    out_ << "error: timers ran " << limits_.timer_runs
         << " times in one clock advance; the clock stopped there\n";
  }
}

void ScriptRunner::Repeat(const std::vector<Token>& tokens) {
  int64_t count = Integer(tokens, 1, "a repeat count", 0, limits_.repeat_runs);
  // Everything after the count is the command, kept as tokens so it can run again without being
  // read anew. Its own token 0 is then the verb, as Execute expects.
  std::vector<Token> command(tokens.begin() + 2, tokens.end());
  if (command.empty()) throw ScriptError("expected a command after the count");
  // The command runs at most repeat_runs times for the whole line, however repeats nest and
  // whether a handler runs them: nested counts multiply, and are refused before anything runs.
  int64_t runs = count;
  // Multiplies the counts of directly nested repeats. With a limit of 1000, "repeat 50 repeat 30
  // echo x" reads 50 at token 1 and 30 at token 3, giving 1500, which is refused before the first
  // echo. A count of 0 ends the walk, as nothing would run.
  for (size_t at = 2; runs > 0 && runs <= limits_.repeat_runs && at + 1 < tokens.size() &&
                      tokens[at].kind == Token::Kind::Word && SameWord(tokens[at].text, "repeat");
       at += 2) {
    int64_t inner = Integer(tokens, at + 1, "a repeat count", 0, limits_.repeat_runs);
    // An overflowing product becomes the largest value, so the test below refuses it.
    if (__builtin_mul_overflow(runs, inner, &runs)) runs = INT64_MAX;
  }
  // Compares with what the line has left, since repeats that ran earlier in it, in handlers too,
  // have already been charged.
  if (runs > limits_.repeat_runs - repeat_runs_) {
    throw ScriptError("repeat would run commands more than " + std::to_string(limits_.repeat_runs) +
                      " times in one line");
  }
  // Only the innermost command counts; an inner repeat charges for its own.
  const bool nested = SameWord(command[0].text, "repeat");
  // In "repeat 3 repeat 4 echo x" the outer loop charges nothing and each of its 3 passes charges
  // 4, making 12. A runtime error in one pass is printed, and the next pass still runs.
  for (int64_t i = 0; i < count; ++i) {
    if (!nested) ++repeat_runs_;
    RunGuarded(command);
  }
}

void ScriptRunner::Echo(const std::vector<Token>& tokens) {
  // The lexer hands over the rest of the line as a single text token. With nothing after echo
  // there is no such token, and an empty line is printed.
  out_ << (tokens.size() > 1 ? tokens[1].text : "") << "\n";
}

// Serves place and load. Both take a name, a programmatic id and an optional mode, with run as the
// default; load alone goes on with KEY=VALUE pairs, which are all read into the bag before the
// form is touched.
void ScriptRunner::Place(const std::vector<Token>& tokens) {
  const bool load = SameWord(tokens[0].text, "load");
  const std::string& name = Word(tokens, 1, "a control name");
  const std::string& prog_id = Word(tokens, 2, "a programmatic id");
  size_t at = 3;
  bool user_mode = true;
  // The mode is recognised by its word, as it may be left out: in a load, another word here is
  // already the first key.
  if (at < tokens.size() && tokens[at].kind == Token::Kind::Word &&
      (SameWord(tokens[at].text, "design") || SameWord(tokens[at].text, "run"))) {
    user_mode = SameWord(tokens[at].text, "run");
    ++at;
  }
  host::PropertyBag bag;
  if (!load) ExpectEnd(tokens, at);
  while (at < tokens.size()) {
    const std::string& key = Word(tokens, at++, "KEY=VALUE");
    if (!IsPunct(tokens, at++, "=")) throw ScriptError("expected '=' after " + key);
    bag.Put(key, ParseValue(tokens, at, folder_));
  }
  StopUnless(
      [&] {
        if (!load) return static_cast<void>(form_.Place(name, prog_id, user_mode));
        // A loaded control keeps the size a form would have saved: its design size unless resized.
        form_.Load(name, prog_id, user_mode, bag, 0, 0, -1, -1);
      },
      "'" + name + "' is not on the form");
}

// For work that the rest of the script depends on. Where RunGuarded prints a runtime error and
// goes on, this prints it and then raises a ScriptError, adding the registration hint if there is
// one. Within a handler, OnEvent catches that error, so there the script itself continues.
void ScriptRunner::StopUnless(const std::function<void()>& work,
                              const std::string& what_is_missing) {
  try {
    work();
  } catch (const host::RuntimeError& error) {
    // Later lines would only fail for want of it, less clearly.
    out_ << "error " << error.Number() << ": " << error.Description() << "\n";
    const std::string hint = host::RegistrationHint(error.Number(), error.Description());
    throw ScriptError("the script stops here: " + what_is_missing + (hint.empty() ? "" : "; ") +
                      hint);
  }
}

// Serves get, let, set and call. The line is read in full before the member is invoked, so a
// malformed one has no effect on the control.
void ScriptRunner::Access(const std::vector<Token>& tokens) {
  const std::string& verb = tokens[0].text;
  auto [name, member] = Target(tokens, 1);
  host::ControlSite& site = Control(name);
  size_t at = 2;
  std::vector<host::Variant> args;
  bool call = SameWord(verb, "call");
  if (call) {
    // The arguments of call stand without brackets and run to the end of the line; those of a
    // property are enclosed, as in "get Grid1.Cell(2, 3)".
    args = ParseArguments(tokens, at, nullptr, folder_);
  } else if (IsPunct(tokens, at, "(")) {
    ++at;
    args = ParseArguments(tokens, at, ")", folder_);
    if (!IsPunct(tokens, at++, ")")) throw ScriptError("expected ')'");
  }
  // The control's own members, then its extender's; a name neither has is the runtime's error.
  const std::optional<host::BoundMember> bound = host::FindMember(site, member);
  // The lines below use bound without a test and rely on this raising.
  if (!bound) host::Raise(host::kErrNoSuchMember);
  host::Dispatch& object = *bound->object;
  const host::DispId id = bound->info->id;
  std::string shown_target = name + "." + member;
  if (!call && !args.empty()) shown_target += "(" + JoinShown(args) + ")";

  if (call) {
    ExpectEnd(tokens, at);
    host::Variant result = object.Invoke(id, host::InvokeKind::Method, args);
    // A method that returns nothing prints nothing.
    if (!result.IsEmpty()) out_ << shown_target << " = " << host::ShowValue(result) << "\n";
  } else if (SameWord(verb, "get")) {
    ExpectEnd(tokens, at);
    host::Variant value = object.Invoke(id, host::InvokeKind::Get, args);
    out_ << shown_target << " = " << host::ShowValue(value) << "\n";
  } else {
    if (!IsPunct(tokens, at++, "=")) throw ScriptError("expected '=' and a value");
    // The new value goes last, after the property's own arguments: "let Grid1.Cell(2, 3) = 5"
    // invokes with 2, 3, 5.
    args.push_back(ParseValue(tokens, at, folder_));
    ExpectEnd(tokens, at);
    object.Invoke(id, SameWord(verb, "set") ? host::InvokeKind::Set : host::InvokeKind::Let, args);
  }
}

void ScriptRunner::AddHandler(const std::vector<Token>& tokens) {
  auto [control, event] = Target(tokens, 1);
  // Looked up when the handler is added, so a misspelt event is reported at this line and not
  // passed over later.
  if (host::FindEvent(Control(control), event) == nullptr)
    throw ScriptError(control + " has no event '" + event + "'");

  Handler handler;
  handler.control = control;
  handler.event = event;
  size_t at = 2;
  if (at < tokens.size() && tokens[at].kind == Token::Kind::Word &&
      SameWord(tokens[at].text, "once")) {
    handler.once = true;
    ++at;
  }
  const std::string& kind = Word(tokens, at++, "do or arg");
  if (SameWord(kind, "do")) {
    // The command is stored without being checked; a mistake in it shows when the event runs it.
    handler.command.assign(tokens.begin() + static_cast<std::ptrdiff_t>(at), tokens.end());
    // An empty command must be refused, because OnEvent takes it as the sign of an arg handler.
    if (handler.command.empty()) throw ScriptError("expected a command after do");
  } else if (SameWord(kind, "arg")) {
    handler.argument = Word(tokens, at++, "an argument name");
    if (!IsPunct(tokens, at++, "=")) throw ScriptError("expected '=' after the argument name");
    handler.value = ParseValue(tokens, at, folder_);
    ExpectEnd(tokens, at);
  } else {
    throw ScriptError("expected do or arg, found '" + kind + "'");
  }
  // An estimate of the memory held by the handler and its command tokens. It is stored with the
  // handler so that RemoveHandlers gives back the same amount.
  handler.bytes = sizeof(Handler);
  for (const Token& token : handler.command) {
    handler.bytes += sizeof(Token) + token.text.size() + token.wide.size() * sizeof(char16_t);
  }
  if (handlers_.size() >= limits_.handlers) {
    throw ScriptError("more than " + std::to_string(limits_.handlers) + " handlers");
  }
  // Compares with the room left instead of adding first, so the sum cannot overflow. Both limits
  // are tested before anything is stored, so a refused handler leaves the total as it was.
  if (handler.bytes > limits_.handler_bytes - handler_bytes_) {
    throw ScriptError("the handlers' commands would take more than " +
                      std::to_string(limits_.handler_bytes) + " bytes");
  }
  handler_bytes_ += handler.bytes;
  handlers_.push_back(std::move(handler));
}

// Prints the event, then runs the handlers that match it, in the order they were added. It is
// called while the control is still in its operation, so a handler's command may raise further
// events and enter here again; the line is printed first so that nested events appear below their
// cause.
void ScriptRunner::OnEvent(host::ControlSite& site, host::DispId number,
                           std::span<host::Variant> args) {
  const host::EventInfo* info = site.Control().Events().FindByNumber(number);
  // An event without a description is still shown, under its number: 7 gives "Event7", and its
  // arguments are named "?".
  std::string event = info != nullptr ? info->name : "Event" + std::to_string(number);
  out_ << "event " << site.Name() << "." << event;
  for (size_t i = 0; i < args.size(); ++i) {
    std::string param = info != nullptr && i < info->params.size() ? info->params[i].name : "?";
    out_ << (i ? ", " : " ") << param << "=" << host::ShowValue(args[i]);
  }
  out_ << "\n";

  // A handler that keeps raising its own event would never end: past this depth handlers are
  // skipped and the control's operation unwinds.
  constexpr int kMaxHandlerDepth = 64;
  if (handler_depth_ >= kMaxHandlerDepth) {
    out_ << "error: handlers nested more than " << kMaxHandlerDepth << " deep; skipped\n";
    return;
  }
  // The destructor lowers the count on every way out, the early return and exceptions included.
  struct Depth {
    int& depth;
    explicit Depth(int& d) : depth(d) { ++depth; }
    ~Depth() { --depth; }
  } depth(handler_depth_);

  // Handlers may add or remove handlers: walk by index and check the bound each time.
  for (size_t h = 0; h < handlers_.size(); ++h) {
    if (handlers_[h].control != site.Name() || !SameWord(handlers_[h].event, event)) continue;
    // A once handler that has run stays in the list and is passed over until off removes it.
    if (handlers_[h].once && handlers_[h].spent) continue;
    // Depth alone does not bound handlers that raise their event more than once each: every
    // top-level command has a budget of handler runs, after which handlers are skipped.
    if (handler_runs_ >= limits_.handler_runs) {
      // The message appears once: the count is pushed one past the limit, so later events of the
      // same command skip their handlers silently until RunLine resets it.
      if (handler_runs_ == limits_.handler_runs) {
        out_ << "error: handlers ran " << limits_.handler_runs
             << " times for one command; the rest are skipped\n";
        ++handler_runs_;
      }
      return;
    }
    ++handler_runs_;
    // Marked before the command runs; otherwise a once handler whose command raises the same event
    // would run again inside itself.
    handlers_[h].spent = true;
    if (handlers_[h].command.empty()) {
      bool found = false;
      // An arg handler writes its value into the argument in place, where the code that raised the
      // event can read it. The index must be within both lists, as they may differ in length.
      for (size_t i = 0; info != nullptr && i < info->params.size() && i < args.size(); ++i) {
        if (SameWord(info->params[i].name, handlers_[h].argument)) {
          args[i] = handlers_[h].value;
          found = true;
        }
      }
      if (!found) {
        out_ << "error: " << event << " has no argument " << handlers_[h].argument << "\n";
      }
      continue;
    }
    // A failing command in a host handler is the host's own error: it is shown, and the
    // control's operation goes on.
    std::vector<Token> command = handlers_[h].command;
    try {
      RunGuarded(command);
    } catch (const ScriptError& error) {
      out_ << "error: " << error.what() << "\n";
    }
  }
}

void ScriptRunner::Save(const std::vector<Token>& tokens) {
  host::ControlSite& site = Control(Word(tokens, 1, "a control name"));
  ExpectEnd(tokens, 2);
  host::PropertyBag bag;
  // Nothing goes to a file: the control saves into a bag, whose keys and values are printed on one
  // line.
  site.Save(bag);
  out_ << "saved " << site.Name();
  for (const std::string& key : bag.Keys())
    out_ << " " << key << "=" << host::ShowValue(bag.At(key));
  out_ << "\n";
}

void ScriptRunner::Trace(const std::vector<Token>& tokens) {
  const std::string& what = Word(tokens, 1, "changes or inner");
  const std::string& state = Word(tokens, 2, "on or off");
  ExpectEnd(tokens, 3);
  bool on = SameWord(state, "on");
  if (!on && !SameWord(state, "off")) throw ScriptError("expected on or off");
  // The two traces work differently: changes sets a flag that the constructor's observer reads,
  // while inner installs a sink in the runtime, or takes it out, so nothing is passed on while it
  // is off.
  if (SameWord(what, "changes")) {
    trace_changes_ = on;
  } else if (SameWord(what, "inner")) {
    if (on) {
      runtime_.SetTraceSink([this](std::string_view line) { out_ << line << "\n"; });
    } else {
      runtime_.SetTraceSink(nullptr);
    }
  } else {
    throw ScriptError("expected changes or inner");
  }
}

}  // namespace formhost
