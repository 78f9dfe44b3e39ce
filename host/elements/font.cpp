/*
 * Exposes a font's properties by member id through one table shared by all fonts, and checks the
 * two values that can be refused, size and name. Invoke hands each call to that table, whose
 * entries convert the Variant and use the font's public getters and setters. A value set by member
 * id therefore passes the same checks and moves the same change count as one set directly. A
 * refused value leaves both the style and the count as they were.
 */
#include "host/elements/font.h"

#include <cmath>

#include "host/automation/member_table.h"
#include "host/automation/rounding.h"
#include "host/automation/runtime_error.h"

namespace host {
namespace {

using Table = MemberTable<Font>;

MemberInfo Property(std::string name, DispId id, VarType type) {
  MemberInfo info;
  info.name = std::move(name);
  info.id = id;
  info.type.type = type;
  return info;
}

// The member pointers are captured by value, so the entry stays usable after this call returns.
Table::Entry BoolEntry(std::string name, DispId id, bool (Font::*get)() const,
                       void (Font::*set)(bool)) {
  return {.info = Property(std::move(name), id, VarType::Bool),
          .get = [get](Font& f, auto) { return Variant::Bool((f.*get)()); },
          .let = [set](Font& f, auto, const Variant& v) { (f.*set)(v.BoolValue()); }};
}

const Table& FontTable() {
  // Built on the first call and kept from then on; it holds no font, which is why each call passes
  // one in.
  static const Table table(
      InterfaceInfo{.name = "Font"},
      {
          {.info = Property("Name", Font::kName, VarType::BStr),
           .get = [](Font& f, auto) { return Variant(f.Name()); },
           .let = [](Font& f, auto, const Variant& v) { f.SetName(v.BStr()); }},
          {.info = Property("Size", Font::kSize, VarType::R8),
           .get = [](Font& f, auto) { return Variant(f.Size()); },
           .let = [](Font& f, auto, const Variant& v) { f.SetSize(v.R8()); }},
          BoolEntry("Bold", Font::kBold, &Font::Bold, &Font::SetBold),
          BoolEntry("Italic", Font::kItalic, &Font::Italic, &Font::SetItalic),
          BoolEntry("Underline", Font::kUnderline, &Font::Underline, &Font::SetUnderline),
          BoolEntry("Strikethrough", Font::kStrikethrough, &Font::Strikethrough,
                    &Font::SetStrikethrough),
      });
  return table;
}

}  // namespace

void Font::SetSize(double points) {
  // Checked as it is kept and saved, to four decimals: what is accepted loads again.
  const double kept = RoundHalfEven(points * 10000.0) / 10000.0;
  // Tested after rounding: 0.00004 becomes 0 and is refused, while 2048.00004 becomes 2048 and is
  // accepted.
  if (!std::isfinite(kept) || kept <= 0 || kept > kMaxSize) Raise(kErrInvalidCall);
  style_.size_points = kept;
  ++changes_;
}

void Font::SetName(std::u16string name) {
  // A name goes to the font matcher as a C string: a NUL would cut it short there.
  if (name.find(u'\0') != std::u16string::npos) {
    throw RuntimeError(kErrInvalidPropertyValue,
                       "Invalid property value: a font name holds no NUL character");
  }
  style_.name = std::move(name);
  // Counts the assignment even when the name is the same as before.
  ++changes_;
}

const InterfaceInfo& Font::Interface() const {
  return FontTable().Interface();
}

Variant Font::Invoke(DispId id, InvokeKind kind, std::span<Variant> args) {
  return FontTable().Invoke(*this, id, kind, args);
}

}  // namespace host
