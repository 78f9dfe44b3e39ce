/*
 * Joins a control to its holder: the extent is kept in twips, the place element follows it in the
 * holder's units, and events and property changes pass to replaceable sinks. Construction attaches
 * the site before Initialize runs, so the control can already reach it there.
 */
#include "host/container/control_site.h"

#include "host/container/extender.h"
#include "host/container/extent_rule.h"
#include "host/container/runtime.h"

namespace host {

ControlSite::ControlSite(Runtime& runtime, const std::string& prog_id, std::string name,
                         ElementHost& holder, std::function<bool()> user_mode)
    : ControlSite(runtime.Classes().CreateObject(prog_id, runtime), std::move(name), holder,
                  std::move(user_mode)) {
  prog_id_ = prog_id;
}

ControlSite::ControlSite(std::shared_ptr<UserControl> control, std::string name,
                         ElementHost& holder, std::function<bool()> user_mode)
    : name_(std::move(name)),
      holder_(holder),
      user_mode_(std::move(user_mode)),
      control_(std::move(control)),
      extender_(std::make_unique<host::Extender>(*this)) {
  control_->AttachSite(this);
  control_->FireInitialize();
}

ControlSite::~ControlSite() {
  // The control is shared and may outlive the site, so its pointer back is cleared.
  control_->AttachSite(nullptr);
}

void ControlSite::SetPlaceElement(std::unique_ptr<Element> element) {
  place_ = std::move(element);
  // An element set after sizing takes the current extent at once: 1500 twips at 15 per unit become
  // 100.
  if (place_)
    place_->Move(left_ / TwipsPerUnitX(), top_ / TwipsPerUnitY(), width_ / TwipsPerUnitX(),
                 height_ / TwipsPerUnitY());
}

void ControlSite::SetExtentTwips(float left, float top, float width, float height) {
  // Nothing changes when the rule refuses the new extent.
  CheckExtent(left, top, width, height);
  // Compared before the fields are overwritten; the first sizing counts as a resize even at 0 by
  // 0.
  bool resized = !sized_ || width != width_ || height != height_;
  left_ = left;
  top_ = top;
  width_ = width;
  height_ = height;
  sized_ = true;
  holder_.Services().Damage();
  if (place_)
    place_->Move(left / TwipsPerUnitX(), top / TwipsPerUnitY(), width / TwipsPerUnitX(),
                 height / TwipsPerUnitY());
  // Runs last, so the handler reads the new extent. If it requests that same size again, no
  // further resize fires and the recursion ends.
  if (resized) control_->FireResize();
}

void ControlSite::RequestExtent(float width, float height) {
  SetExtentTwips(left_, top_, width, height);
}

void ControlSite::OnPropertyChanged(std::string_view name) {
  // Without a sink the notification is dropped.
  if (change_sink_) change_sink_(name);
}

void ControlSite::OnEvent(DispId number, std::span<Variant> args) {
  if (event_sink_) event_sink_(number, args);
}

Dispatch& ControlSite::Extender() {
  return *extender_;
}

}  // namespace host
