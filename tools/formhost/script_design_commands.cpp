// The script commands that design the form as the designer window does: place, select, move,
// resize by a handle, set a property from text, delete, undo and save.

#include <ostream>

#include "host/engine.h"
#include "tools/formhost/script_runner.h"
#include "tools/formhost/script_values.h"

namespace formhost {
namespace {

// Turns the handle word of a resize into the enum value. An unknown word raises a ScriptError that
// lists the accepted words by hand, so a row added to the table needs its word in that message
// too.
host::Handle HandleNamed(const std::string& name) {
  static const std::pair<const char*, host::Handle> kHandles[] = {
      {"topleft", host::Handle::TopLeft},         {"top", host::Handle::Top},
      {"topright", host::Handle::TopRight},       {"right", host::Handle::Right},
      {"bottomright", host::Handle::BottomRight}, {"bottom", host::Handle::Bottom},
      {"bottomleft", host::Handle::BottomLeft},   {"left", host::Handle::Left},
  };
  for (const auto& [word, handle] : kHandles) {
    if (SameWord(name, word)) return handle;
  }
  throw ScriptError("no handle '" + name +
                    "' (topleft, top, topright, right, bottomright, "
                    "bottom, bottomleft, left)");
}

// Fetches a quoted argument of a design operation. The bounds test comes first because the line
// may end before this place, and what names the missing part in the message. The returned
// reference points into tokens and is valid only as long as they are.
const std::string& TextAt(const std::vector<Token>& tokens, size_t at, const char* what) {
  if (at >= tokens.size() || tokens[at].kind != Token::Kind::Text) {
    throw ScriptError(std::string("expected ") + what + " in quotes");
  }
  return tokens[at].text;
}

// Where the selection stands, in twips.
void ShowExtent(std::ostream& out, const host::ControlSite& site) {
  out << site.Name() << " at " << site.LeftTwips() << ", " << site.TopTwips() << " size "
      << site.ExtentWidth() << " x " << site.ExtentHeight() << "\n";
}

}  // namespace

// Token 0 is the word design, so the operation stands at token 1 and its arguments start at token
// 2. Each operation checks its arguments and the end of the line before it changes the form, so a
// line with a surplus token leaves the form as it was. A RuntimeError from the designer passes
// through to RunGuarded, which prints it and lets the script go on.
void ScriptRunner::Design(const std::vector<Token>& tokens) {
  const std::string& verb =
      Word(tokens, 1, "place, select, move, resize, set, properties, delete, undo or save");
  if (SameWord(verb, "place")) {
    const std::string& prog_id = Word(tokens, 2, "a programmatic id");
    const float left = Coordinate(tokens, 3, "the left edge in twips");
    const float top = Coordinate(tokens, 4, "the top edge in twips");
    // The size is given whole or not at all: a sixth token makes both width and height required.
    // "design place ID 120 240" has 5 tokens and passes 0 for both, while "design place ID 120 240
    // 2400 600" has 7.
    const bool sized = tokens.size() > 5;
    const float width = sized ? Coordinate(tokens, 5, "the width in twips") : 0;
    const float height = sized ? Coordinate(tokens, 6, "the height in twips") : 0;
    ExpectEnd(tokens, sized ? 7 : 5);
    // Shows the extent the placed site reports, not the numbers asked for, so a place without a
    // size still tells what the control got.
    ShowExtent(out_, designer_.Place(prog_id, left, top, width, height));
  } else if (SameWord(verb, "select")) {
    const std::string& name = Word(tokens, 2, "a control name");
    ExpectEnd(tokens, 3);
    designer_.Select(name);
  } else if (SameWord(verb, "move")) {
    const float dx = Coordinate(tokens, 2, "DX in twips");
    const float dy = Coordinate(tokens, 3, "DY in twips");
    ExpectEnd(tokens, 4);
    designer_.MoveBy(dx, dy);
    ShowExtent(out_, *designer_.Selection());
  } else if (SameWord(verb, "resize")) {
    const host::Handle handle = HandleNamed(Word(tokens, 2, "a handle"));
    const float dx = Coordinate(tokens, 3, "DX in twips");
    const float dy = Coordinate(tokens, 4, "DY in twips");
    ExpectEnd(tokens, 5);
    designer_.ResizeBy(handle, dx, dy);
    ShowExtent(out_, *designer_.Selection());
  } else if (SameWord(verb, "set")) {
    const std::string& property = Word(tokens, 2, "a property");
    if (!IsPunct(tokens, 3, "=")) throw ScriptError("expected '=' and a value in quotes");
    std::string text = TextAt(tokens, 4, "the value");
    ExpectEnd(tokens, 5);
    // A picture file is taken from the script's folder, as every file a script names.
    const host::MemberInfo* member =
        designer_.Selection() != nullptr
            ? designer_.Selection()->Object().Interface().FindByName(property)
            : nullptr;
    // The text goes to the designer as written when nothing is selected, the name is not a member,
    // or the property is no picture. An empty text does too, since joined to the script's folder
    // it would name the folder itself.
    if (member == nullptr || member->type.name != "StdPicture" || text.empty()) {
      designer_.SetProperty(property, text);
      return;
    }
    try {
      designer_.SetProperty(property, Resolve(text).string());
    } catch (const host::RuntimeError& error) {
      // Named as the script names it.
      std::string description = error.Description();
      // The description may quote the full path, which depends on where the script lies. Putting
      // the script's own text in its place, with the error number kept, makes the printed error
      // the same in whichever folder the script runs.
      const std::string resolved = Resolve(text).string();
      if (size_t at = description.find(resolved); at != std::string::npos) {
        description.replace(at, resolved.size(), text);
      }
      throw host::RuntimeError(error.Number(), description);
    }
  } else if (SameWord(verb, "properties")) {
    ExpectEnd(tokens, 2);
    for (const host::PropertyRow& row : designer_.Properties()) {
      out_ << "property " << row.name << " = " << row.value << "\n";
    }
  } else if (SameWord(verb, "delete")) {
    ExpectEnd(tokens, 2);
    designer_.Delete();
  } else if (SameWord(verb, "undo")) {
    ExpectEnd(tokens, 2);
    // Having nothing to undo is an ordinary answer and not an error, so the script goes on.
    out_ << (designer_.Undo() ? "undone" : "nothing to undo") << "\n";
  } else if (SameWord(verb, "save")) {
    const std::string& file = TextAt(tokens, 2, "the form file");
    ExpectEnd(tokens, 3);
    designer_.Save(Resolve(file));
    out_ << "saved form " << std::filesystem::path(file).filename().string() << "\n";
  } else {
    throw ScriptError("unknown design operation '" + verb + "'");
  }
}

}  // namespace formhost
