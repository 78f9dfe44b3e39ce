/*
 * Exposes a control's name, place, visibility and tab stop as dispatch members, while the values
 * themselves stay in the ControlSite. A shared member table maps each id to small functions that
 * reach the site through the Extender passed in. Positions are divided by the holder's twips per
 * unit on reading and multiplied by it on writing, so changes to the extent pass through
 * SetExtentTwips and its range check.
 */
#include "host/container/extender.h"

#include "host/automation/member_table.h"
#include "host/container/control_site.h"

namespace host {
namespace {

using Table = MemberTable<Extender>;

MemberInfo Member(std::string name, DispId id, VarType type, std::vector<ParamInfo> params = {}) {
  MemberInfo info;
  info.name = std::move(name);
  info.id = id;
  info.type.type = type;
  info.params = std::move(params);
  return info;
}

// Missing as the default is the state Move tests for to leave a part unchanged. Every parameter
// made here is an R4.
ParamInfo Param(std::string name, bool optional) {
  ParamInfo param;
  param.name = std::move(name);
  param.type.type = VarType::R4;
  param.optional = optional;
  param.default_value = Variant::Missing();
  return param;
}

// Extent in the holder's scale.
struct Extent {
  float left, top, width, height;
};

// At 15 twips per unit, a site at 1500, 300 sized 3000 by 1500 reads as 100, 20, 200, 100.
Extent Read(const ControlSite& s) {
  float x = s.TwipsPerUnitX();
  float y = s.TwipsPerUnitY();
  return {s.LeftTwips() / x, s.TopTwips() / y, s.ExtentWidth() / x, s.ExtentHeight() / y};
}

// One part of the extent, without working out the others.
float ReadOne(const ControlSite& s, float Extent::*field) {
  // Pointers to members are compared to find the part asked for; the last return serves height,
  // the one left over.
  if (field == &Extent::left) return s.LeftTwips() / s.TwipsPerUnitX();
  if (field == &Extent::top) return s.TopTwips() / s.TwipsPerUnitY();
  if (field == &Extent::width) return s.ExtentWidth() / s.TwipsPerUnitX();
  return s.ExtentHeight() / s.TwipsPerUnitY();
}

void Write(ControlSite& s, const Extent& e) {
  float x = s.TwipsPerUnitX();
  float y = s.TwipsPerUnitY();
  s.SetExtentTwips(e.left * x, e.top * y, e.width * x, e.height * y);
}

// One field pointer serves both directions, so Left, Top, Width and Height share this code.
Table::Entry ExtentEntry(std::string name, DispId id, float Extent::*field) {
  return {.info = Member(std::move(name), id, VarType::R4),
          .get = [field](Extender& e, auto) { return Variant(ReadOne(e.Site(), field)); },
          .let =
              [field](Extender& e, auto, const Variant& v) {
                // The site takes only a whole extent, so the other three parts are read first and
                // written back with the new one.
                Extent extent = Read(e.Site());
                extent.*field = v.R4();
                Write(e.Site(), extent);
              }};
}

const Table& ExtenderTable() {
  // Built on first use and shared by all extenders, which is why the functions take the Extender
  // as an argument and capture no site.
  static const Table table(
      InterfaceInfo{.name = "Extender"},
      {
          {.info = Member("Name", Extender::kName, VarType::BStr),
           .get = [](Extender& e, auto) { return Variant::Text(e.Site().Name()); }},
          ExtentEntry("Left", Extender::kLeft, &Extent::left),
          ExtentEntry("Top", Extender::kTop, &Extent::top),
          ExtentEntry("Width", Extender::kWidth, &Extent::width),
          ExtentEntry("Height", Extender::kHeight, &Extent::height),
          {.info = Member("Visible", Extender::kVisible, VarType::Bool),
           .get = [](Extender& e, auto) { return Variant::Bool(e.Site().Visible()); },
           .let = [](Extender& e, auto, const Variant& v) { e.Site().SetVisible(v.BoolValue()); }},
          {.info = Member("TabStop", Extender::kTabStop, VarType::Bool),
           .get = [](Extender& e, auto) { return Variant::Bool(e.Site().TabStop()); },
           .let = [](Extender& e, auto, const Variant& v) { e.Site().SetTabStop(v.BoolValue()); }},
          {.info = Member("Move", Extender::kMove, VarType::Empty,
                          {Param("Left", false), Param("Top", true), Param("Width", true),
                           Param("Height", true)}),
           .call =
               [](Extender& e, MemberArguments args) {
                 // Starts from the current extent so that omitted arguments keep their values:
                 // Move 10 changes left alone. A single Write then applies the parts together,
                 // giving at most one resize instead of one per part.
                 Extent extent = Read(e.Site());
                 extent.left = args[0].R4();
                 if (!args[1].IsMissing()) extent.top = args[1].R4();
                 if (!args[2].IsMissing()) extent.width = args[2].R4();
                 if (!args[3].IsMissing()) extent.height = args[3].R4();
                 Write(e.Site(), extent);
                 return Variant();
               }},
      });
  return table;
}

}  // namespace

const InterfaceInfo& Extender::Interface() const {
  return ExtenderTable().Interface();
}

Variant Extender::Invoke(DispId id, InvokeKind kind, std::span<Variant> args) {
  return ExtenderTable().Invoke(*this, id, kind, args);
}

}  // namespace host
