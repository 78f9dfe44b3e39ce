/*
 * Edits a form through one selected control, which is held by name because undo destroys and
 * rebuilds the controls. An edit first stores a snapshot of the whole form through Remember, then
 * acts through the control's extender or its own setters, and marks the form modified. Undo takes
 * the last snapshot and loads the form from it. Between BeginGesture and EndGesture no further
 * snapshots are stored, so a drag of many steps is undone as one; a gesture left open would leave
 * later edits without snapshots of their own.
 */
#include "host/form/form_designer.h"

#include <algorithm>

#include "host/automation/conversions.h"
#include "host/automation/runtime_error.h"
#include "host/container/control_site.h"
#include "host/container/extender.h"
#include "host/container/runtime.h"
#include "host/form/form_file.h"
#include "host/form/form_limits.h"
#include "host/form/value_text.h"

namespace host {
namespace {

// Each step holds a whole saved form, so the depth bounds what undo keeps; beyond it the oldest
// step is dropped.
constexpr size_t kUndoDepth = 100;

using Extent = DesignExtent;

Extent ExtentOf(ControlSite& site) {
  Dispatch& extender = site.Extender();
  return {ToR4(extender.Get(Extender::kLeft)), ToR4(extender.Get(Extender::kTop)),
          ToR4(extender.Get(Extender::kWidth)), ToR4(extender.Get(Extender::kHeight))};
}

// Sizes below 0 become 0 before the control sees them: a width of 300 dragged by -500 arrives as
// 0, not -200.
void MoveTo(ControlSite& site, const Extent& extent) {
  site.Extender().Call(Extender::kMove, {Variant(extent.left), Variant(extent.top),
                                         Variant(std::max(0.0f, extent.width)),
                                         Variant(std::max(0.0f, extent.height))});
}

}  // namespace

ControlSite& FormDesigner::Place(const std::string& prog_id, float left, float top, float width,
                                 float height) {
  // Drops the text up to the first dot: "Songdeck.Tunelane" gives "Tunelane". Without a dot, npos
  // + 1 wraps to 0 and the whole id is kept.
  const std::string base = prog_id.substr(prog_id.find('.') + 1);
  std::string name;
  for (int n = 1; name.empty() || form_.Find(name) != nullptr; ++n) name = base + std::to_string(n);
  // Taken before the control exists, so that undo takes the control away again.
  const bool remembered = Remember();
  ControlSite* site = nullptr;
  try {
    site = &form_.Place(name, prog_id, false);
    // Starts from the size the control has just been given, so a side not asked for keeps it.
    Extent extent = ExtentOf(*site);
    extent.left = left;
    extent.top = top;
    if (width > 0) extent.width = width;
    if (height > 0) extent.height = height;
    MoveTo(*site, extent);
  } catch (...) {
    if (site != nullptr) form_.Remove(name);
    // Only a snapshot stored by this call is dropped. Inside a gesture the last one belongs to the
    // gesture and must stay.
    if (remembered) undo_.pop_back();
    throw;
  }
  selected_ = name;
  modified_ = true;
  return *site;
}

// Also null when the selected control has since been taken off the form by other means.
ControlSite* FormDesigner::Selection() const {
  return selected_.empty() ? nullptr : form_.Find(selected_);
}

ControlSite& FormDesigner::Selected() const {
  ControlSite* site = Selection();
  if (site == nullptr) throw RuntimeError(kErrInvalidCall, "No control is selected");
  return *site;
}

void FormDesigner::Select(const std::string& name) {
  if (form_.Find(name) == nullptr) {
    throw RuntimeError(kErrInvalidCall, "No control named '" + name + "' is on the form");
  }
  selected_ = name;
}

DesignExtent FormDesigner::SelectionExtent() const {
  return ExtentOf(Selected());
}

void FormDesigner::MoveBy(float dx, float dy) {
  MoveFrom(SelectionExtent(), dx, dy);
}

void FormDesigner::ResizeBy(Handle handle, float dx, float dy) {
  ResizeFrom(SelectionExtent(), handle, dx, dy);
}

// The distance counts from `from`, not from where the control is now, so the steps of a drag do
// not add up: from a left of 1000, calls with 50 and then 80 end at 1080, not 1130.
void FormDesigner::MoveFrom(const DesignExtent& from, float dx, float dy) {
  // Looked up before Remember, so a call with nothing selected raises its error without storing an
  // undo step.
  ControlSite& site = Selected();
  Remember();
  MoveTo(site, {from.left + dx, from.top + dy, from.width, from.height});
  modified_ = true;
}

void FormDesigner::ResizeFrom(const DesignExtent& from, Handle handle, float dx, float dy) {
  ControlSite& site = Selected();
  Remember();
  Extent extent = from;
  const bool left =
      handle == Handle::TopLeft || handle == Handle::Left || handle == Handle::BottomLeft;
  const bool right =
      handle == Handle::TopRight || handle == Handle::Right || handle == Handle::BottomRight;
  const bool top = handle == Handle::TopLeft || handle == Handle::Top || handle == Handle::TopRight;
  const bool bottom =
      handle == Handle::BottomLeft || handle == Handle::Bottom || handle == Handle::BottomRight;
  // A handle moves its own edges; the opposite edges stay where they are.
  if (left) {
    // The left edge stops at the right one. With left 1000 and width 300, a drag of 500 moves it
    // by 300, to left 1300 and width 0, and the right edge stays at 1300.
    const float moved = std::min(dx, extent.width);
    extent.left += moved;
    extent.width -= moved;
  }
  // May fall below 0 here; MoveTo raises it to 0.
  if (right) extent.width += dx;
  if (top) {
    const float moved = std::min(dy, extent.height);
    extent.top += moved;
    extent.height -= moved;
  }
  if (bottom) extent.height += dy;
  MoveTo(site, extent);
  modified_ = true;
}

void FormDesigner::Delete() {
  ControlSite& site = Selected();
  Remember();
  form_.Remove(site.Name());
  // Names are reused once free, so a name kept here could later select a different control.
  selected_.clear();
  modified_ = true;
}

std::vector<PropertyRow> FormDesigner::Properties() const {
  ControlSite& site = Selected();
  const TypeLibraryInfo& library = runtime_.Classes().TypeLibraryOf(site.ProgId());
  std::vector<PropertyRow> rows;
  for (const MemberInfo& member : site.Object().Interface().members) {
    // A row must be both readable and writable without arguments, so methods, read-only and
    // write-only members and members with parameters are left out.
    const bool settable = member.Supports(InvokeKind::Let) || member.Supports(InvokeKind::Set);
    if (member.IsMethod() || !member.Supports(InvokeKind::Get) || !settable || member.hidden ||
        member.non_browsable || !member.params.empty()) {
      continue;
    }
    rows.push_back({member.name,
                    PropertyText(site.Object().Get(member.id), member.type,
                                 EnumNamed(library, member.type.name)),
                    member.type.name.empty() ? VarTypeName(member.type.type) : member.type.name,
                    member.description});
  }
  return rows;
}

void FormDesigner::SetProperty(const std::string& name, const std::string& text) {
  ControlSite& site = Selected();
  Dispatch& object = site.Object();
  const MemberInfo* member = object.Interface().FindByName(name);
  if (member == nullptr) Raise(kErrNoSuchMember);
  // The value is made before anything changes: a value that cannot be made changes nothing.
  const TypeLibraryInfo& library = runtime_.Classes().TypeLibraryOf(site.ProgId());
  const Variant value = PropertyFromText(text, member->type, EnumNamed(library, member->type.name));
  // Object properties are assigned by reference through SetRef, all others by value through Let.
  const bool by_reference = member->type.type == VarType::Object;
  const bool remembered = Remember();
  try {
    if (by_reference) {
      // Holds on to the old object, so that it can be put back if the new one is refused.
      const Variant before = object.Get(member->id);
      object.SetRef(member->id, value);
      // A picture the form file could not hold would make every later save fail: refuse it
      // now, with the error that save would give.
      std::string problem = FormPictureProblem(form_.Save());
      if (!problem.empty()) {
        // Put back before the throw, because the handler below drops the undo step but does not
        // restore the property.
        object.SetRef(member->id, before);
        throw RuntimeError(kErrFileAccess,
                           "The form could not be saved with this " + name + ": " + problem);
      }
    } else {
      object.Let(member->id, value);
    }
  } catch (...) {
    if (remembered) undo_.pop_back();
    throw;
  }
  modified_ = true;
}

void FormDesigner::BeginGesture() {
  // Before the flag is set, since Remember stores nothing during a gesture.
  Remember();
  in_gesture_ = true;
}

// The result tells a caller whether it has a snapshot of its own to drop when its change fails.
bool FormDesigner::Remember() {
  if (in_gesture_) return false;
  if (undo_.size() >= kUndoDepth) undo_.erase(undo_.begin());
  undo_.push_back(form_.Save());
  return true;
}

bool FormDesigner::Undo() {
  if (undo_.empty()) return false;
  SavedForm before = std::move(undo_.back());
  undo_.pop_back();
  // Names are copied first, because Remove changes the list this loop walks.
  std::vector<std::string> names;
  for (const auto& site : form_.Controls()) names.push_back(site->Name());
  for (const std::string& name : names) form_.Remove(name);
  form_.Load(before, false);
  // The selection carries over when the restored form has a control of that name; undoing the
  // placement of the selected control clears it.
  if (form_.Find(selected_) == nullptr) selected_.clear();
  modified_ = true;
  return true;
}

void FormDesigner::Save(const std::filesystem::path& file) {
  WriteFormFile(file, form_.Save());
  // Reached only when the write succeeded; after an error the form still counts as modified.
  modified_ = false;
}

}  // namespace host
