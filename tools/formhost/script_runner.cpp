#include "tools/formhost/script_runner.h"

#include <fstream>
#include <ostream>
#include <sstream>

#include "host/automation/conversions.h"
#include "host/automation/runtime_error.h"
#include "host/automation/text.h"
#include "host/container/constituent_element.h"
#include "host/elements/font.h"
#include "host/elements/picture.h"
#include "host/persist/form_file.h"
#include "host/platform/atomic_write.h"
#include "host/render/png_codec.h"
#include "host/render/render_tree.h"
#include "tools/formhost/value_text.h"

namespace formhost {
namespace {

bool SameWord(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(a[i])) !=
        std::tolower(static_cast<unsigned char>(b[i]))) {
      return false;
    }
  }
  return true;
}

bool IsPunct(const std::vector<Token>& tokens, size_t at, const char* punct) {
  return at < tokens.size() && tokens[at].kind == Token::Kind::Punct && tokens[at].text == punct;
}

const std::string& Word(const std::vector<Token>& tokens, size_t at, const char* what) {
  if (at >= tokens.size() || tokens[at].kind != Token::Kind::Word) {
    throw ScriptError(std::string("expected ") + what);
  }
  return tokens[at].text;
}

void ExpectEnd(const std::vector<Token>& tokens, size_t at) {
  if (at < tokens.size()) throw ScriptError("unexpected '" + tokens[at].text + "'");
}

// "NAME.MEMBER" split at its first dot.
std::pair<std::string, std::string> Target(const std::vector<Token>& tokens, size_t at) {
  const std::string& word = Word(tokens, at, "NAME.MEMBER");
  size_t dot = word.find('.');
  if (dot == std::string::npos || dot == 0 || dot + 1 == word.size()) {
    throw ScriptError("expected NAME.MEMBER, found '" + word + "'");
  }
  return {word.substr(0, dot), word.substr(dot + 1)};
}

float Number(const std::vector<Token>& tokens, size_t at, const char* what) {
  if (at >= tokens.size() || tokens[at].kind != Token::Kind::Number) {
    throw ScriptError(std::string("expected ") + what);
  }
  double value = 0;
  if (!host::ParseNumber(host::Utf16FromUtf8(tokens[at].text), value)) {
    throw ScriptError("'" + tokens[at].text + "' is not a number");
  }
  return static_cast<float>(value);
}

host::Variant NumberValue(const std::string& text) {
  double value = 0;
  if (!host::ParseNumber(host::Utf16FromUtf8(text), value)) {
    throw ScriptError("'" + text + "' is not a number");
  }
  bool integral = text.find_first_of(".eE") == std::string::npos || text[0] == '&';
  if (integral && value >= INT32_MIN && value <= INT32_MAX) {
    return host::Variant(static_cast<int32_t>(value));
  }
  return host::Variant(value);
}

// One value at `at`, moving `at` past it.
host::Variant ParseValue(const std::vector<Token>& tokens, size_t& at) {
  if (at >= tokens.size()) throw ScriptError("expected a value");
  const Token& token = tokens[at++];
  switch (token.kind) {
    case Token::Kind::Text:
      return host::Variant(token.wide);
    case Token::Kind::Number:
      return NumberValue(token.text);
    case Token::Kind::Punct:
      throw ScriptError("expected a value, found '" + token.text + "'");
    case Token::Kind::Word:
      break;
  }
  if (SameWord(token.text, "True")) return host::Variant::Bool(true);
  if (SameWord(token.text, "False")) return host::Variant::Bool(false);
  if (SameWord(token.text, "Nothing")) return host::Variant::Nothing();
  if (SameWord(token.text, "Empty")) return host::Variant();
  if (SameWord(token.text, "Missing")) return host::Variant::Missing();
  if (SameWord(token.text, "new")) {
    const std::string& kind = Word(tokens, at++, "Font or Picture after new");
    if (SameWord(kind, "Font"))
      return host::Variant(host::DispatchPtr(std::make_shared<host::Font>()));
    if (SameWord(kind, "Picture")) {
      int width = static_cast<int>(Number(tokens, at++, "the picture's width in pixels"));
      int height = static_cast<int>(Number(tokens, at++, "the picture's height in pixels"));
      if (width < 0 || height < 0 || width > 4096 || height > 4096) {
        throw ScriptError("a picture is 0 to 4096 pixels each way");
      }
      std::vector<uint32_t> pixels(static_cast<size_t>(width) * height, 0x00FFFFFF);
      return host::Variant(
          host::DispatchPtr(std::make_shared<host::Picture>(width, height, std::move(pixels))));
    }
    throw ScriptError("cannot make a new '" + kind + "'");
  }
  throw ScriptError("'" + token.text + "' is not a value");
}

// Comma-separated values up to `end` (a closing parenthesis, or the end); an empty place is a
// missing argument.
std::vector<host::Variant> ParseArguments(const std::vector<Token>& tokens, size_t& at,
                                          const char* closing) {
  std::vector<host::Variant> args;
  auto at_end = [&] {
    return at >= tokens.size() || (closing != nullptr && IsPunct(tokens, at, closing));
  };
  if (at_end()) return args;
  while (true) {
    if (IsPunct(tokens, at, ",")) {
      args.push_back(host::Variant::Missing());
    } else {
      args.push_back(ParseValue(tokens, at));
    }
    if (at_end()) break;
    if (!IsPunct(tokens, at, ",")) throw ScriptError("expected ',' between arguments");
    ++at;
    if (at_end()) {
      args.push_back(host::Variant::Missing());
      break;
    }
  }
  return args;
}

std::string JoinShown(const std::vector<host::Variant>& values) {
  std::string text;
  for (size_t i = 0; i < values.size(); ++i) {
    text += (i ? ", " : "") + (values[i].IsMissing() ? std::string() : ShowValue(values[i]));
  }
  return text;
}

}  // namespace

ScriptRunner::ScriptRunner(host::Runtime& runtime, std::ostream& out)
    : runtime_(runtime), out_(out), form_(runtime), input_(runtime) {
  form_.SetEventObserver([this](host::ControlSite& site, host::DispId number,
                                std::span<host::Variant> args) { OnEvent(site, number, args); });
  form_.SetChangeObserver([this](host::ControlSite& site, std::string_view property) {
    if (trace_changes_) out_ << "changed " << site.Name() << "." << property << "\n";
  });
}

host::ControlSite& ScriptRunner::Control(const std::string& name) const {
  host::ControlSite* site = form_.Find(name);
  if (site == nullptr) throw ScriptError("no control named '" + name + "' on the form");
  return *site;
}

void ScriptRunner::RunFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw ScriptError(file.string() + ": cannot read the script");
  std::stringstream text;
  text << in.rdbuf();
  RunText(text.str(), file.string());
}

void ScriptRunner::RunText(const std::string& text, const std::string& source_name) {
  std::istringstream lines(text);
  std::string line;
  int number = 0;
  while (std::getline(lines, line)) {
    ++number;
    try {
      std::vector<Token> tokens = Tokenize(line);
      if (!tokens.empty()) RunGuarded(tokens);
    } catch (const ScriptError& error) {
      throw ScriptError(source_name + ":" + std::to_string(number) + ": " + error.what());
    }
    out_.flush();
  }
}

void ScriptRunner::RunGuarded(const std::vector<Token>& tokens) {
  try {
    Execute(tokens);
  } catch (const host::RuntimeError& error) {
    out_ << "error " << error.Number() << ": " << error.Description() << "\n";
  }
}

void ScriptRunner::Execute(const std::vector<Token>& tokens) {
  const std::string& verb = Word(tokens, 0, "a command");
  if (SameWord(verb, "place")) return Place(tokens, false);
  if (SameWord(verb, "load")) return Place(tokens, true);
  if (SameWord(verb, "get") || SameWord(verb, "let") || SameWord(verb, "set") ||
      SameWord(verb, "call")) {
    return Access(tokens, verb);
  }
  if (SameWord(verb, "on")) return AddHandler(tokens);
  if (SameWord(verb, "off")) {
    auto [control, event] = Target(tokens, 1);
    ExpectEnd(tokens, 2);
    std::erase_if(handlers_, [&](const Handler& handler) {
      return handler.control == control && SameWord(handler.event, event);
    });
    return;
  }
  if (SameWord(verb, "size")) {
    host::ControlSite& site = Control(Word(tokens, 1, "a control name"));
    float width = Number(tokens, 2, "the width in twips");
    float height = Number(tokens, 3, "the height in twips");
    ExpectEnd(tokens, 4);
    site.SetExtentTwips(site.LeftTwips(), site.TopTwips(), width, height);
    return;
  }
  if (SameWord(verb, "press") || SameWord(verb, "move") || SameWord(verb, "release")) {
    return Pointer(tokens, verb);
  }
  if (SameWord(verb, "focus")) return Focus(tokens);
  if (SameWord(verb, "key")) return Key(tokens);
  if (SameWord(verb, "position")) {
    host::ControlSite& site = Control(Word(tokens, 1, "a control name"));
    float left = Number(tokens, 2, "the left edge in twips");
    float top = Number(tokens, 3, "the top edge in twips");
    ExpectEnd(tokens, 4);
    site.SetExtentTwips(left, top, site.ExtentWidth(), site.ExtentHeight());
    return;
  }
  if (SameWord(verb, "save")) return Save(tokens);
  if (SameWord(verb, "saveform")) {
    if (tokens.size() != 2 || tokens[1].kind != Token::Kind::Text) {
      throw ScriptError("expected saveform \"FILE\"");
    }
    host::WriteFormFile(tokens[1].text, form_.Save());
    out_ << "saved form " << std::filesystem::path(tokens[1].text).filename().string() << "\n";
    return;
  }
  if (SameWord(verb, "render")) {
    if (tokens.size() != 2 || tokens[1].kind != Token::Kind::Text) {
      throw ScriptError("expected render \"FILE.png\"");
    }
    const host::Runtime& runtime = form_.HostRuntime();
    host::Canvas picture =
        host::RenderForm(form_, static_cast<int>(form_.Width() / runtime.TwipsPerPixelX()),
                         static_cast<int>(form_.Height() / runtime.TwipsPerPixelY()));
    std::vector<uint8_t> png = host::EncodePng(picture);
    host::WriteFileAtomically(
        tokens[1].text, std::string_view(reinterpret_cast<const char*>(png.data()), png.size()),
        "picture");
    out_ << "rendered " << std::filesystem::path(tokens[1].text).filename().string() << " "
         << picture.width() << "x" << picture.height() << "\n";
    return;
  }
  if (SameWord(verb, "loadform")) {
    if (tokens.size() < 2 || tokens[1].kind != Token::Kind::Text) {
      throw ScriptError("expected loadform \"FILE\" [design|run]");
    }
    bool user_mode = true;
    if (tokens.size() == 3) {
      const std::string& mode = Word(tokens, 2, "design or run");
      if (!SameWord(mode, "design") && !SameWord(mode, "run"))
        throw ScriptError("expected design or run");
      user_mode = SameWord(mode, "run");
    }
    ExpectEnd(tokens, tokens.size() == 3 ? 3 : 2);
    form_.Load(host::ReadFormFile(tokens[1].text), user_mode);
    return;
  }
  if (SameWord(verb, "trace")) return Trace(tokens);
  if (SameWord(verb, "clock")) {
    if (!SameWord(Word(tokens, 1, "advance"), "advance")) throw ScriptError("expected advance");
    float milliseconds = Number(tokens, 2, "milliseconds");
    ExpectEnd(tokens, 3);
    if (runtime_.Virtual() == nullptr) throw ScriptError("the clock is not the virtual clock");
    if (milliseconds < 0) throw ScriptError("time only moves forward");
    runtime_.AdvanceTime(static_cast<int64_t>(milliseconds));
    return;
  }
  if (SameWord(verb, "repeat")) {
    float count = Number(tokens, 1, "a count");
    if (count < 0 || count > 1000000) throw ScriptError("repeat takes 0 to 1000000");
    std::vector<Token> command(tokens.begin() + 2, tokens.end());
    if (command.empty()) throw ScriptError("expected a command after the count");
    for (int i = 0; i < static_cast<int>(count); ++i) RunGuarded(command);
    return;
  }
  if (SameWord(verb, "echo")) {
    out_ << (tokens.size() > 1 ? tokens[1].text : "") << "\n";
    return;
  }
  if (SameWord(verb, "remove")) {
    Control(Word(tokens, 1, "a control name"));
    // A control cannot go away while one of its operations is still running.
    if (handler_depth_ > 0) throw ScriptError("remove cannot run inside a handler");
    ExpectEnd(tokens, 2);
    form_.Remove(tokens[1].text);
    return;
  }
  throw ScriptError("unknown command '" + verb + "'");
}

void ScriptRunner::Place(const std::vector<Token>& tokens, bool load) {
  const std::string& name = Word(tokens, 1, "a control name");
  const std::string& prog_id = Word(tokens, 2, "a programmatic id");
  size_t at = 3;
  bool user_mode = true;
  if (at < tokens.size() && tokens[at].kind == Token::Kind::Word &&
      (SameWord(tokens[at].text, "design") || SameWord(tokens[at].text, "run"))) {
    user_mode = SameWord(tokens[at].text, "run");
    ++at;
  }
  if (!load) {
    ExpectEnd(tokens, at);
    form_.Place(name, prog_id, user_mode);
    return;
  }
  host::PropertyBag bag;
  while (at < tokens.size()) {
    const std::string& key = Word(tokens, at++, "KEY=VALUE");
    if (!IsPunct(tokens, at++, "=")) throw ScriptError("expected '=' after " + key);
    bag.Put(key, ParseValue(tokens, at));
  }
  // A loaded control keeps the size a form would have saved: its design size unless resized.
  form_.Load(name, prog_id, user_mode, bag, 0, 0, -1, -1);
}

void ScriptRunner::Access(const std::vector<Token>& tokens, const std::string& verb) {
  auto [name, member] = Target(tokens, 1);
  host::ControlSite& site = Control(name);
  host::Dispatch& object = site.Object();
  size_t at = 2;
  std::vector<host::Variant> args;
  bool call = SameWord(verb, "call");
  if (call) {
    args = ParseArguments(tokens, at, nullptr);
  } else if (IsPunct(tokens, at, "(")) {
    ++at;
    args = ParseArguments(tokens, at, ")");
    if (!IsPunct(tokens, at++, ")")) throw ScriptError("expected ')'");
  }
  host::DispId id = object.IdOfName(member);
  std::string shown_target = name + "." + member;
  if (!call && !args.empty()) shown_target += "(" + JoinShown(args) + ")";

  if (call) {
    ExpectEnd(tokens, at);
    host::Variant result = object.Invoke(id, host::InvokeKind::Method, args);
    if (!result.IsEmpty()) out_ << shown_target << " = " << ShowValue(result) << "\n";
  } else if (SameWord(verb, "get")) {
    ExpectEnd(tokens, at);
    host::Variant value = object.Invoke(id, host::InvokeKind::Get, args);
    out_ << shown_target << " = " << ShowValue(value) << "\n";
  } else {
    if (!IsPunct(tokens, at++, "=")) throw ScriptError("expected '=' and a value");
    args.push_back(ParseValue(tokens, at));
    ExpectEnd(tokens, at);
    object.Invoke(id, SameWord(verb, "set") ? host::InvokeKind::Set : host::InvokeKind::Let, args);
  }
}

void ScriptRunner::AddHandler(const std::vector<Token>& tokens) {
  auto [control, event] = Target(tokens, 1);
  const host::EventInterfaceInfo& events = Control(control).Control().Events();
  bool known = false;
  for (const host::EventInfo& info : events.events) known = known || SameWord(info.name, event);
  if (!known) throw ScriptError(control + " has no event '" + event + "'");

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
    handler.command.assign(tokens.begin() + static_cast<std::ptrdiff_t>(at), tokens.end());
    if (handler.command.empty()) throw ScriptError("expected a command after do");
  } else if (SameWord(kind, "arg")) {
    handler.argument = Word(tokens, at++, "an argument name");
    if (!IsPunct(tokens, at++, "=")) throw ScriptError("expected '=' after the argument name");
    handler.value = ParseValue(tokens, at);
    ExpectEnd(tokens, at);
  } else {
    throw ScriptError("expected do or arg, found '" + kind + "'");
  }
  handlers_.push_back(std::move(handler));
}

void ScriptRunner::OnEvent(host::ControlSite& site, host::DispId number,
                           std::span<host::Variant> args) {
  const host::EventInfo* info = site.Control().Events().FindByNumber(number);
  std::string event = info != nullptr ? info->name : "Event" + std::to_string(number);
  out_ << "event " << site.Name() << "." << event;
  for (size_t i = 0; i < args.size(); ++i) {
    std::string param = info != nullptr && i < info->params.size() ? info->params[i].name : "?";
    out_ << (i ? ", " : " ") << param << "=" << ShowValue(args[i]);
  }
  out_ << "\n";

  // A handler that keeps raising its own event would never end: past this depth handlers are
  // skipped and the control's operation unwinds.
  constexpr int kMaxHandlerDepth = 64;
  if (handler_depth_ >= kMaxHandlerDepth) {
    out_ << "error: handlers nested more than " << kMaxHandlerDepth << " deep; skipped\n";
    return;
  }
  struct Depth {
    int& depth;
    explicit Depth(int& d) : depth(d) { ++depth; }
    ~Depth() { --depth; }
  } depth(handler_depth_);

  // Handlers may add or remove handlers: walk by index and check the bound each time.
  for (size_t h = 0; h < handlers_.size(); ++h) {
    if (handlers_[h].control != site.Name() || !SameWord(handlers_[h].event, event)) continue;
    if (handlers_[h].once && handlers_[h].spent) continue;
    handlers_[h].spent = true;
    if (handlers_[h].command.empty()) {
      bool found = false;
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

namespace {

host::Element* FindElement(const host::ElementHost& host, const std::string& name, int index) {
  for (host::Element* child : host.Children()) {
    if (SameWord(child->Name(), name) &&
        (child->Index() == index || (index < 0 && child->Index() == 0))) {
      return child;
    }
    if (auto* inner = dynamic_cast<const host::ElementHost*>(child)) {
      if (host::Element* found = FindElement(*inner, name, index)) return found;
    }
  }
  return nullptr;
}

}  // namespace

host::Element& ScriptRunner::ElementAt(const std::vector<Token>& tokens, size_t& at) const {
  const std::string& path = Word(tokens, at++, "NAME.ELEMENT");
  int index = -1;
  if (IsPunct(tokens, at, "(")) {
    index = static_cast<int>(Number(tokens, at + 1, "an element index"));
    if (!IsPunct(tokens, at + 2, ")")) throw ScriptError("expected ')' after the element index");
    at += 3;
  }
  std::vector<std::string> parts;
  for (size_t start = 0;;) {
    size_t dot = path.find('.', start);
    parts.push_back(path.substr(start, dot - start));
    if (dot == std::string::npos) break;
    start = dot + 1;
  }
  if (parts.size() < 2) throw ScriptError("expected NAME.ELEMENT, found '" + path + "'");
  const host::ElementHost* host = &Control(parts[0]).Control();
  host::Element* element = nullptr;
  for (size_t i = 1; i < parts.size(); ++i) {
    if (element != nullptr) {
      auto* embedded = dynamic_cast<host::ConstituentElement*>(element);
      if (embedded == nullptr) throw ScriptError("'" + parts[i - 1] + "' holds no elements");
      host = &embedded->Site().Control();
    }
    bool last = i + 1 == parts.size();
    element = FindElement(*host, parts[i], last ? index : -1);
    if (element == nullptr) throw ScriptError("no element '" + parts[i] + "' in " + path);
  }
  return *element;
}

void ScriptRunner::Pointer(const std::vector<Token>& tokens, const std::string& verb) {
  size_t at = 1;
  host::Element* target = nullptr;
  bool needs_target = SameWord(verb, "press");
  if (needs_target || (at < tokens.size() && tokens[at].kind == Token::Kind::Word)) {
    target = &ElementAt(tokens, at);
  }
  float x = Number(tokens, at++, "X");
  float y = Number(tokens, at++, "Y");
  int16_t button = at < tokens.size() ? static_cast<int16_t>(Number(tokens, at++, "a button")) : 1;
  int16_t shift =
      at < tokens.size() ? static_cast<int16_t>(Number(tokens, at++, "a shift state")) : 0;
  ExpectEnd(tokens, at);
  if (needs_target) {
    input_.Press(*target, button, shift, x, y);
  } else if (SameWord(verb, "move")) {
    input_.Move(target, button, shift, x, y);
  } else {
    if (target != nullptr) throw ScriptError("release goes to the pressed element; give only X Y");
    input_.Release(button, shift, x, y);
  }
}

void ScriptRunner::Focus(const std::vector<Token>& tokens) {
  const std::string& target = Word(tokens, 1, "a control or NAME.ELEMENT");
  if (target.find('.') == std::string::npos) {
    ExpectEnd(tokens, 2);
    input_.SetFocus(Control(target).Control(), nullptr);
    return;
  }
  size_t at = 1;
  host::Element& element = ElementAt(tokens, at);
  ExpectEnd(tokens, at);
  host::UserControl* owner = host::InputRouter::OwnerOf(element);
  if (owner == nullptr) throw ScriptError("that element belongs to no control");
  input_.SetFocus(*owner, &element);
}

void ScriptRunner::Key(const std::vector<Token>& tokens) {
  const std::string& kind = Word(tokens, 1, "down, up or press");
  auto code = static_cast<int16_t>(Number(tokens, 2, "a key code"));
  int16_t shift = tokens.size() > 3 ? static_cast<int16_t>(Number(tokens, 3, "a shift state")) : 0;
  ExpectEnd(tokens, tokens.size() > 3 ? 4 : 3);
  if (SameWord(kind, "down")) {
    input_.KeyDown(code, shift);
  } else if (SameWord(kind, "up")) {
    input_.KeyUp(code, shift);
  } else if (SameWord(kind, "press")) {
    input_.KeyPress(code);
  } else {
    throw ScriptError("expected down, up or press");
  }
}

void ScriptRunner::Save(const std::vector<Token>& tokens) {
  host::ControlSite& site = Control(Word(tokens, 1, "a control name"));
  ExpectEnd(tokens, 2);
  host::PropertyBag bag;
  site.Save(bag);
  out_ << "saved " << site.Name();
  for (const std::string& key : bag.Keys()) out_ << " " << key << "=" << ShowValue(bag.At(key));
  out_ << "\n";
}

void ScriptRunner::Trace(const std::vector<Token>& tokens) {
  const std::string& what = Word(tokens, 1, "changes or inner");
  const std::string& state = Word(tokens, 2, "on or off");
  ExpectEnd(tokens, 3);
  bool on = SameWord(state, "on");
  if (!on && !SameWord(state, "off")) throw ScriptError("expected on or off");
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
