// The script commands that save, load and paint the whole form.

#include <filesystem>
#include <ostream>

#include "host/engine.h"
#include "tools/formhost/script_runner.h"
#include "tools/formhost/script_values.h"

namespace formhost {
namespace {

// The one quoted file name a form command takes.
const std::string& FileOf(const std::vector<Token>& tokens, const char* usage) {
  // Token 0 is the command, so the file stands at token 1. The caller's usage text is the whole
  // error message.
  if (tokens.size() < 2 || tokens[1].kind != Token::Kind::Text) throw ScriptError(usage);
  return tokens[1].text;
}

// Messages show the name without its folders, so "out/main.frm" is reported as "main.frm".
std::string NameOf(const std::string& file) {
  return host::PathToUtf8(host::PathFromUtf8(file).filename());
}

}  // namespace

// An absolute file replaces the folder, as path joining does; a relative one is taken below it.
// RunFile sets folder_, while RunText leaves it as it is.
std::filesystem::path ScriptRunner::Resolve(const std::string& file) const {
  return folder_ / host::PathFromUtf8(file);
}

void ScriptRunner::SaveForm(const std::vector<Token>& tokens) {
  const std::string& file = FileOf(tokens, "expected saveform \"FILE\"");
  ExpectEnd(tokens, 2);
  // Saving comes first, so an error raised here skips the message below.
  engine_.Save(Resolve(file));
  out_ << "saved form " << NameOf(file) << "\n";
}

void ScriptRunner::LoadForm(const std::vector<Token>& tokens) {
  const std::string& file = FileOf(tokens, "expected loadform \"FILE\" [design|run]");
  // Without a mode word the form loads in run mode.
  bool user_mode = true;
  if (tokens.size() > 2) {
    const std::string& mode = Word(tokens, 2, "design or run");
    if (!SameWord(mode, "design") && !SameWord(mode, "run")) {
      throw ScriptError("expected design or run");
    }
    user_mode = SameWord(mode, "run");
    ExpectEnd(tokens, 3);
  }
  // A form that fails to load ends the script, because later lines would name controls that are
  // not there.
  StopUnless([&] { engine_.Load(Resolve(file), user_mode); },
             "the form " + NameOf(file) + " did not load");
}

void ScriptRunner::Render(const std::vector<Token>& tokens) {
  const std::string& file = FileOf(tokens, "expected render \"FILE.png\"");
  ExpectEnd(tokens, 2);
  engine_.WritePng(Resolve(file));
  out_ << "rendered " << NameOf(file) << " " << engine_.WidthPixels() << "x"
       << engine_.HeightPixels() << "\n";
}

}  // namespace formhost
