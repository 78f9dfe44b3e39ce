/*
 * Keeps a form's controls in an owning list, in the order they were placed, with a by-name index
 * of raw pointers beside it; Create and Remove update the two together. New and saved controls
 * both start in Create, which checks the name and the limit and connects the observers, and then
 * get their state from InitNew or from a property bag. The whole form also converts to a SavedForm
 * and back, which is how it is written to a file and how the designer undoes a change.
 */
#include "host/form/form.h"

#include <algorithm>

#include "host/automation/runtime_error.h"
#include "host/form/form_limits.h"

namespace host {
namespace {

RuntimeError TooManyControls() {
  return RuntimeError(kErrInvalidCall,
                      "A form holds at most " + std::to_string(kMaxFormControls) + " controls");
}

}  // namespace

// Leaves the control without state: the caller must follow with InitNew or Load. The returned
// reference holds until the control is removed, since the list owns sites through pointers and its
// growth does not move them.
ControlSite& Form::Create(const std::string& name, const std::string& prog_id, bool user_mode) {
  if (name.empty()) throw RuntimeError(kErrInvalidCall, "A control needs a name");
  if (name.find('\0') != std::string::npos) {
    throw RuntimeError(kErrInvalidCall, "A control's name holds no NUL character");
  }
  // A refused call (5), not out of memory: the limit is the form's own, whatever memory is left.
  if (sites_.size() >= kMaxFormControls) throw TooManyControls();
  if (Find(name) != nullptr) {
    throw RuntimeError(kErrInvalidCall, "A control named '" + name + "' is already on the form");
  }
  auto site = std::make_unique<ControlSite>(runtime_, prog_id, name, *this,
                                            [user_mode] { return user_mode; });
  ControlSite* raw = site.get();
  // Observers see a control's events and notifications from the moment it exists.
  site->SetEventSink([this, raw](DispId number, std::span<Variant> args) {
    // The observer is looked up at each event, so one set after the control was placed is called
    // too.
    if (on_event_) on_event_(*raw, number, args);
  });
  site->SetChangeSink([this, raw](std::string_view property) {
    if (on_change_) on_change_(*raw, property);
  });
  sites_.push_back(std::move(site));
  by_name_.emplace(name, raw);
  runtime_.Damage();
  return *raw;
}

// A vector does not promise the order in which it destroys its elements, so they are popped one by
// one.
Form::~Form() {
  while (!sites_.empty()) sites_.pop_back();
}

ControlSite& Form::Place(const std::string& name, const std::string& prog_id, bool user_mode) {
  ControlSite& site = Create(name, prog_id, user_mode);
  site.InitNew();
  site.SetExtentTwips(0, 0, site.Control().DesignWidth(), site.Control().DesignHeight());
  return site;
}

ControlSite& Form::Load(const std::string& name, const std::string& prog_id, bool user_mode,
                        PropertyBag& bag, float left, float top, float width, float height) {
  ControlSite& site = Create(name, prog_id, user_mode);
  // Create stays outside the try: when it refuses a name already in use, the handler must not
  // remove the control that has that name.
  try {
    site.Load(bag);
    if (width < 0) width = site.Control().DesignWidth();
    if (height < 0) height = site.Control().DesignHeight();
    site.SetExtentTwips(left, top, width, height);
  } catch (...) {
    Remove(name);
    throw;
  }
  return site;
}

SavedForm Form::Save() const {
  SavedForm form;
  form.width = width_;
  form.height = height_;
  for (const auto& site : sites_) {
    SavedControl control;
    control.name = site->Name();
    control.prog_id = site->ProgId();
    control.left = site->LeftTwips();
    control.top = site->TopTwips();
    control.width = site->ExtentWidth();
    control.height = site->ExtentHeight();
    site->Save(control.properties);
    form.controls.push_back(std::move(control));
  }
  return form;
}

// Adds to the controls already on the form. The form's own size changes only once every control
// has loaded.
void Form::Load(const SavedForm& form, bool user_mode) {
  // Refused before any control is created, rather than after thousands of them.
  if (form.controls.size() > kMaxFormControls - std::min(sites_.size(), kMaxFormControls)) {
    // The min keeps the unsigned subtraction from wrapping. Were the limit 1000 with 990 controls
    // held, 10 more would pass and 11 would be refused.
    throw TooManyControls();
  }
  std::vector<std::string> loaded;
  try {
    for (const SavedControl& control : form.controls) {
      // A copy, because loading takes a bag it may change and `form` is const.
      PropertyBag bag = control.properties;
      Load(control.name, control.prog_id, user_mode, bag, control.left, control.top, control.width,
           control.height);
      loaded.push_back(control.name);
    }
  } catch (...) {
    // Last first: each is then the last control on the form, found at once.
    for (auto name = loaded.rbegin(); name != loaded.rend(); ++name) Remove(*name);
    throw;
  }
  // A size of 0, which a form file without one gives, keeps the present size.
  if (form.width > 0) width_ = form.width;
  if (form.height > 0) height_ = form.height;
}

void Form::SetSize(float width, float height) {
  // Negated comparisons, so that NaN is refused as well.
  if (!(width > 0) || !(height > 0)) Raise(kErrInvalidCall);
  width_ = width;
  height_ = height;
  runtime_.Damage();
}

ControlSite* Form::Find(const std::string& name) const {
  auto found = by_name_.find(name);
  return found == by_name_.end() ? nullptr : found->second;
}

void Form::Remove(const std::string& name) {
  auto found = by_name_.find(name);
  if (found == by_name_.end()) return;
  ControlSite* site = found->second;
  // The index entry goes first, so Find no longer returns the control while it is being destroyed.
  by_name_.erase(found);
  // The last control placed is the one most often taken off: search from the back.
  auto it = std::find_if(sites_.rbegin(), sites_.rend(),
                         [site](const auto& held) { return held.get() == site; });
  // A reverse iterator's base is one past its element, hence the step. For the last of three
  // controls, base() alone would be the end, and after std::next it is index 2.
  if (it != sites_.rend()) sites_.erase(std::next(it).base());
  runtime_.Damage();
}

}  // namespace host
