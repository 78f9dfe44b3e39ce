/*
 * Owns the control sites of a form and looks them up by name. Place and the single-control Load
 * both go through Create, then initialize or read properties, and set the extent last, so the
 * first resize finds the properties in place. Saving copies sites in order into a SavedForm, and
 * loading one adds its controls to those already present.
 */
#include "host/container/form.h"

#include <algorithm>

#include "host/automation/runtime_error.h"

namespace host {

ControlSite& Form::Create(const std::string& name, const std::string& prog_id, bool user_mode) {
  // An empty name raises the same error as a duplicate; names are compared exactly, including
  // case.
  if (name.empty() || Find(name) != nullptr) {
    throw RuntimeError(kErrInvalidCall, "A control named '" + name + "' is already on the form");
  }
  auto site = std::make_unique<ControlSite>(runtime_, prog_id, name, *this,
                                            [user_mode] { return user_mode; });
  // The sinks keep this address, which stays valid when the vector grows because each site is
  // allocated on its own.
  ControlSite* raw = site.get();
  // Observers see a control's events and notifications from the moment it exists.
  site->SetEventSink([this, raw](DispId number, std::span<Variant> args) {
    if (on_event_) on_event_(*raw, number, args);
  });
  site->SetChangeSink([this, raw](std::string_view property) {
    if (on_change_) on_change_(*raw, property);
  });
  sites_.push_back(std::move(site));
  return *raw;
}

ControlSite& Form::Place(const std::string& name, const std::string& prog_id, bool user_mode) {
  ControlSite& site = Create(name, prog_id, user_mode);
  site.InitNew();
  // The design size is read after InitNew, and this first sizing fires the control's resize.
  site.SetExtentTwips(0, 0, site.Control().DesignWidth(), site.Control().DesignHeight());
  return site;
}

ControlSite& Form::Load(const std::string& name, const std::string& prog_id, bool user_mode,
                        PropertyBag& bag, float left, float top, float width, float height) {
  ControlSite& site = Create(name, prog_id, user_mode);
  try {
    site.Load(bag);
  } catch (...) {
    // A control whose properties fail to load does not stay on the form, and its name is free
    // again.
    Remove(name);
    throw;
  }
  // A negative size asks for the design size, each dimension on its own: -1 by 600 keeps the 600.
  // Zero is a real size and stays.
  if (width < 0) width = site.Control().DesignWidth();
  if (height < 0) height = site.Control().DesignHeight();
  site.SetExtentTwips(left, top, width, height);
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

void Form::Load(const SavedForm& form, bool user_mode) {
  std::vector<std::string> loaded;
  try {
    for (const SavedControl& control : form.controls) {
      // The saved form is const but Load takes a modifiable bag, so each control reads from a
      // copy.
      PropertyBag bag = control.properties;
      Load(control.name, control.prog_id, user_mode, bag, control.left, control.top, control.width,
           control.height);
      loaded.push_back(control.name);
    }
  } catch (...) {
    // Only names added by this call are removed, so controls that were there before remain.
    for (const std::string& name : loaded) Remove(name);
    throw;
  }
  // Set after the controls have loaded, so a failure leaves the form's size alone; zero or less
  // keeps the current one.
  if (form.width > 0) width_ = form.width;
  if (form.height > 0) height_ = form.height;
}

ControlSite* Form::Find(const std::string& name) const {
  for (const auto& site : sites_) {
    if (site->Name() == name) return site.get();
  }
  return nullptr;
}

void Form::Remove(const std::string& name) {
  // Destroys the site, so references to it end here; an unknown name does nothing.
  sites_.erase(std::remove_if(sites_.begin(), sites_.end(),
                              [&](const auto& site) { return site->Name() == name; }),
               sites_.end());
}

}  // namespace host
