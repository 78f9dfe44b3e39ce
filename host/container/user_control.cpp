/*
 * Implements what a control class gets from its container and its surface. Sizes, notifications
 * and events pass through the site, while scale and font are kept here. Without a site, sizes read
 * as 0 and notifications and events are dropped, but Extender raises an error. Constituent
 * controls are built here as sites of their own, each with an element that links it to the surface
 * around it.
 */
#include "host/container/user_control.h"

#include "host/automation/conversions.h"
#include "host/automation/runtime_error.h"
#include "host/container/constituent_element.h"
#include "host/container/control_site.h"
#include "host/container/runtime.h"
#include "host/elements/font_style.h"
#include "host/elements/picture_box.h"

namespace host {

UserControl::UserControl(Runtime& runtime) : runtime_(runtime) {}

UserControl::~UserControl() = default;

ElementServices& UserControl::Services() const {
  return runtime_;
}

const Element* UserControl::InsideOf() const {
  return site_ != nullptr ? site_->PlaceElement() : nullptr;
}

// Asks outwards: the surface holding this control's place is asked in turn, so one disabled or
// hidden control blocks everything inside it. A control with no holding surface decides alone.
bool UserControl::AcceptsInput() const {
  if (!enabled_ || (site_ != nullptr && !site_->Visible())) return false;
  const Element* place = InsideOf();
  const ControlSurface* holder = place != nullptr ? place->Parent().Surface() : nullptr;
  return holder == nullptr || holder->AcceptsInput();
}

float UserControl::TwipsPerUnitX() const {
  return scale_mode_ == ScaleMode::Pixels ? runtime_.TwipsPerPixelX() : 1.0f;
}

float UserControl::TwipsPerUnitY() const {
  return scale_mode_ == ScaleMode::Pixels ? runtime_.TwipsPerPixelY() : 1.0f;
}

void UserControl::FireResize() {
  // The boxes are stretched before the control's own handler, which therefore sees them at their
  // new width. Each keeps its height.
  for (Element* child : Children()) {
    auto* box = dynamic_cast<PictureBox*>(child);
    if (box != nullptr && box->AlignTop()) box->Move(0, 0, ScaleWidth(), box->Height());
  }
  UserControl_Resize();
}

float UserControl::Height() const {
  return site_ != nullptr ? site_->ExtentHeight() : 0;
}
float UserControl::Width() const {
  return site_ != nullptr ? site_->ExtentWidth() : 0;
}

void UserControl::SetHeight(float twips) {
  // The container may run the resize handling before this returns, so callers should expect their
  // own resize code to run inside the call.
  if (site_ != nullptr) site_->RequestExtent(Width(), twips);
}

float UserControl::ScaleWidth() const {
  // In pixel scale at 15 twips per pixel, a width of 1500 twips gives 100; in twips scale it stays
  // 1500.
  return Width() / TwipsPerUnitX();
}
float UserControl::ScaleHeight() const {
  return Height() / TwipsPerUnitY();
}

float UserControl::TextHeight(std::u16string_view text) const {
  const float twips_per_pixel = runtime_.TwipsPerPixelY();
  // There are 1440 twips to an inch, so 15 twips per pixel means 96 dots per inch. A height of 16
  // pixels is then 240 in twips scale and 16 in pixel scale.
  double pixels = TextHeightPixels(StyleOf(font_), text, 1440.0 / twips_per_pixel);
  return static_cast<float>(pixels * twips_per_pixel / TwipsPerUnitY());
}

AmbientProperties UserControl::Ambient() const {
  AmbientProperties ambient;
  // A control that has no site yet counts as being in user mode.
  ambient.UserMode = site_ == nullptr || site_->AmbientUserMode();
  return ambient;
}

Dispatch& UserControl::Extender() {
  if (site_ == nullptr) throw RuntimeError(kErrNoSuchMember, "The control has no container yet");
  return site_->Extender();
}

void UserControl::PropertyChanged(std::string_view name) {
  if (site_ != nullptr) site_->OnPropertyChanged(name);
}

void UserControl::RaiseEvent(DispId number, std::span<Variant> args) {
  if (site_ != nullptr) site_->OnEvent(number, args);
}

void UserControl::RaiseKeyEvent(DispId number, int16_t& key_code, int16_t& shift) {
  // The handler works on these variants, so its changes reach the caller only through the
  // conversions below. Without a site they come back as they were.
  Variant args[] = {Variant(key_code), Variant(shift)};
  RaiseEvent(number, args);
  key_code = ToI2(args[0]);
  shift = ToI2(args[1]);
}

void UserControl::RaiseKeyAsciiEvent(DispId number, int16_t& key_ascii) {
  Variant args[] = {Variant(key_ascii)};
  RaiseEvent(number, args);
  key_ascii = ToI2(args[0]);
}

std::unique_ptr<ControlSite> UserControl::CreateConstituent(const std::string& prog_id,
                                                            std::string name, ElementHost& holder,
                                                            float left, float top, float width,
                                                            float height) {
  // Code on a control's surface always runs, in a designer too, so its constituents are in
  // run mode.
  auto site = std::make_unique<ControlSite>(runtime_, prog_id, std::move(name), holder,
                                            [] { return true; });
  // What a constituent notifies stays inside this control; a front end may trace it.
  site->SetChangeSink([this, raw = site.get()](std::string_view property) {
    if (runtime_.Tracing()) runtime_.Trace("changed " + raw->Name() + "." + std::string(property));
  });
  // The place is set before loading, so the constituent is already linked to its holder when its
  // own code first runs.
  site->SetPlaceElement(std::make_unique<ConstituentElement>(holder, *site));
  PropertyBag empty;
  site->Load(empty);
  // The scale is the holder's, which may differ from this control's: a left of 10 in a holder with
  // 15 twips per unit becomes 150 twips.
  site->SetExtentTwips(left * holder.TwipsPerUnitX(), top * holder.TwipsPerUnitY(),
                       width * holder.TwipsPerUnitX(), height * holder.TwipsPerUnitY());
  return site;
}

}  // namespace host
