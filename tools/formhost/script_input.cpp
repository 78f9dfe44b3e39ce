// The script commands that send pointer and key input to elements.

#include <algorithm>
#include <cmath>

#include "host/engine.h"
#include "tools/formhost/script_runner.h"
#include "tools/formhost/script_values.h"

namespace formhost {

namespace {

// Buttons, shift states and key codes arrive as the 16-bit integers the events carry.
int16_t Int16(const std::vector<Token>& tokens, size_t at, const char* what) {
  // The bounds handed to Integer are those of int16_t, so the cast keeps the value as long as
  // Integer holds to them.
  return static_cast<int16_t>(Integer(tokens, at, what, INT16_MIN, INT16_MAX));
}

// Searches depth first in the order of Children, testing an element before what lies inside it,
// and returns the first match or null. An index of -1 means the script gave none: it matches an
// element whose index is -1 or 0. With index 2 only an element numbered 2 matches.
host::Element* FindElement(const host::ElementHost& host, const std::string& name, int index) {
  for (host::Element* child : host.Children()) {
    if (SameWord(child->Name(), name) &&
        (child->Index() == index || (index < 0 && child->Index() == 0))) {
      return child;
    }
    // Into picture boxes, not into embedded controls: a path names those.
    host::ElementHost* inner = child->Inside();
    // A picture box shares the surface of the control around it, while an embedded control has its
    // own. Without this test a name could match an element of another control.
    if (inner != nullptr && inner->Surface() == child->Parent().Surface()) {
      if (host::Element* found = FindElement(*inner, name, index)) return found;
    }
  }
  return nullptr;
}

}  // namespace

// Reads NAME.ELEMENT with an optional index and moves at past what it read, so the caller goes on
// from there. In "press Grid1.Cell(3) 10 20" the path is one token, as words may hold dots, and at
// goes from 1 to 5, where X stands.
host::Element& ScriptRunner::ElementAt(const std::vector<Token>& tokens, size_t& at) const {
  const std::string& path = Word(tokens, at++, "NAME.ELEMENT");
  int index = -1;
  if (IsPunct(tokens, at, "(")) {
    index = static_cast<int>(Integer(tokens, at + 1, "an element index", 0, 32767));
    if (!IsPunct(tokens, at + 2, ")")) throw ScriptError("expected ')' after the element index");
    at += 3;
  }
  std::vector<std::string> parts;
  // Splits the path at its dots. When no dot is left, the length passed to substr reaches past the
  // end and takes the rest, so "A.B.C" gives three parts and "A." gives "A" and an empty one.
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
      // Only an embedded control leads on: a picture box's elements are found from its control.
      host::ElementHost* inside = element->Inside();
      if (inside == nullptr || inside->Surface() == element->Parent().Surface())
        throw ScriptError("'" + parts[i - 1] + "' holds no elements");
      host = inside;
    }
    // The index belongs to the last part alone. In "Outer.Inner.Cell(3)" Inner is looked up with
    // -1 and Cell with 3.
    bool last = i + 1 == parts.size();
    element = FindElement(*host, parts[i], last ? index : -1);
    if (element == nullptr) throw ScriptError("no element '" + parts[i] + "' in " + path);
  }
  return *element;
}

// Serves press, move and release. Press must name an element; for the others a word after the verb
// is what shows that a target was given, since coordinates are not words.
void ScriptRunner::Pointer(const std::vector<Token>& tokens) {
  const std::string& verb = tokens[0].text;
  size_t at = 1;
  host::Element* target = nullptr;
  bool needs_target = SameWord(verb, "press");
  if (needs_target || (at < tokens.size() && tokens[at].kind == Token::Kind::Word)) {
    target = &ElementAt(tokens, at);
  }
  float x = Coordinate(tokens, at++, "X");
  float y = Coordinate(tokens, at++, "Y");
  // Button and shift may be left out from the right and default to 1 and 0, so a shift state needs
  // the button written before it.
  int16_t button = at < tokens.size() ? Int16(tokens, at++, "a button") : 1;
  int16_t shift = at < tokens.size() ? Int16(tokens, at++, "a shift state") : 0;
  ExpectEnd(tokens, at);
  if (needs_target) {
    input_.Press(*target, button, shift, x, y);
  } else if (SameWord(verb, "move")) {
    input_.Move(target, button, shift, x, y);
  } else {
    // A target on release was read above just so that it can be refused with a clear message.
    if (target != nullptr) throw ScriptError("release goes to the pressed element; give only X Y");
    input_.Release(button, shift, x, y);
  }
}

void ScriptRunner::Focus(const std::vector<Token>& tokens) {
  const std::string& target = Word(tokens, 1, "a control or NAME.ELEMENT");
  // A name without a dot focuses the control as a whole, with no element.
  if (target.find('.') == std::string::npos) {
    ExpectEnd(tokens, 2);
    input_.SetFocus(Control(target).Control(), nullptr);
    return;
  }
  size_t at = 1;
  host::Element& element = ElementAt(tokens, at);
  ExpectEnd(tokens, at);
  // The focus goes to the control that directly holds the element, which for a longer path is the
  // embedded control and not the one named first.
  host::ControlSurface* owner = element.Parent().Surface();
  if (owner == nullptr) throw ScriptError("that element belongs to no control");
  input_.SetFocus(*owner, &element);
}

// Keys go to the engine without a target, so the script sets the focus first. KeyPress takes the
// code alone; a shift state is read for down and up.
void ScriptRunner::Key(const std::vector<Token>& tokens) {
  const std::string& kind = Word(tokens, 1, "down, up or press");
  int16_t code = Int16(tokens, 2, "a key code");
  int16_t shift = tokens.size() > 3 ? Int16(tokens, 3, "a shift state") : 0;
  ExpectEnd(tokens, tokens.size() > 3 ? 4 : 3);
  // Tab and Shift+Tab move the focus between the controls (the engine's rule); no control sees
  // them.
  if (SameWord(kind, "down")) {
    engine_.KeyDown(code, shift);
  } else if (SameWord(kind, "up")) {
    engine_.KeyUp(code, shift);
  } else if (SameWord(kind, "press")) {
    engine_.KeyPress(code);
  } else {
    throw ScriptError("expected down, up or press");
  }
}

void ScriptRunner::Wheel(const std::vector<Token>& tokens) {
  size_t at = 1;
  const std::string& target = Word(tokens, at, "NAME[.ELEMENT]");
  host::Element* element = nullptr;
  if (target.find('.') != std::string::npos) {
    element = &ElementAt(tokens, at);
  } else {
    ++at;
    // Over a control as a whole: over its front-most element that the pointer stops at.
    const auto& children = Control(target).Control().Children();
    // Walks from the last child back, as the front-most comes last, and stops at the first one
    // that is visible and takes the pointer.
    for (auto it = children.rbegin(); element == nullptr && it != children.rend(); ++it) {
      if ((*it)->Visible() && (*it)->TakesPointer()) element = *it;
    }
    if (element == nullptr) throw ScriptError("'" + target + "' has no element to turn over");
  }
  const double notches = Number(tokens, at++, "NOTCHES");
  ExpectEnd(tokens, at);
  // Clamping leaves a NaN as it is, and converting that to an integer is undefined, so it is
  // refused first. Other values are clamped and cut to whole notches: 1.9 becomes 1, and 1e12
  // becomes 2147483647.
  if (std::isnan(notches)) throw ScriptError("NOTCHES is not a number");
  // However far the wheel turns, the range clamps it like any other step.
  input_.Wheel(*element, static_cast<int32_t>(std::clamp<double>(notches, INT32_MIN, INT32_MAX)));
}

void ScriptRunner::Focused(const std::vector<Token>& tokens) {
  ExpectEnd(tokens, 1);
  host::ControlSite* site = engine_.FocusedControl();
  // The control comes from the engine and the element from the input state, giving "Grid1.Cell",
  // "Grid1" alone, or "(nothing)" when no control has the focus.
  std::string shown = site != nullptr ? site->Name() : "(nothing)";
  if (host::Element* element = input_.FocusedElement()) shown += "." + element->Name();
  out_ << "focus = " << shown << "\n";
}

}  // namespace formhost
