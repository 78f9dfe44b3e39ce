#pragma once
// The container side of one control: it owns the control, keeps its extent, provides its
// extender and delivers its events and notifications to whoever holds it (a form, or the
// control whose surface it sits on).

#include <functional>
#include <memory>
#include <string>

#include "host/automation/dispatch.h"
#include "host/container/site.h"
#include "host/container/user_control.h"

namespace host {

class ControlSite : public Site {
 public:
  using EventSink = std::function<void(DispId number, std::span<Variant> args)>;
  using ChangeSink = std::function<void(std::string_view name)>;

  // Creates the control from the class registry and runs Initialize. `holder` gives the scale
  // of the extender's positions; `user_mode` answers the ambient UserMode.
  ControlSite(Runtime& runtime, const std::string& prog_id, std::string name, ElementHost& holder,
              std::function<bool()> user_mode);
  // Sites a control that already exists (one made in-process rather than by the registry).
  ControlSite(std::shared_ptr<UserControl> control, std::string name, ElementHost& holder,
              std::function<bool()> user_mode);
  ~ControlSite() override;

  // A new instance: InitProperties. A saved one: ReadProperties from its bag.
  void InitNew() { control_->FireInitProperties(); }
  void Load(PropertyBag& bag) { control_->FireReadProperties(bag); }
  void Save(PropertyBag& bag) { control_->FireWriteProperties(bag); }

  const std::string& Name() const { return name_; }
  const std::string& ProgId() const { return prog_id_; }
  UserControl& Control() const { return *control_; }
  Dispatch& Object() const { return *control_; }

  // Extent in twips. A changed size (or the first sizing) runs the control's resize handling.
  // SetExtentTwips keeps to the rule of extent_rule.h: past it, it raises and changes nothing.
  float LeftTwips() const { return left_; }
  // The element standing for the control on its holder; null for a control on a form.
  Element* PlaceElement() const override { return place_.get(); }
  void SetPlaceElement(std::unique_ptr<Element> element);
  float TopTwips() const { return top_; }
  void SetExtentTwips(float left, float top, float width, float height);
  // The same in the holder's scale.
  float TwipsPerUnitX() const { return holder_.TwipsPerUnitX(); }
  float TwipsPerUnitY() const { return holder_.TwipsPerUnitY(); }

  bool TabStop() const { return tab_stop_; }
  void SetTabStop(bool value) { tab_stop_ = value; }
  bool Visible() const override { return visible_; }
  void SetVisible(bool value) {
    visible_ = value;
    if (place_) place_->SetVisible(value);
    holder_.Services().Damage();
  }

  void SetEventSink(EventSink sink) { event_sink_ = std::move(sink); }
  // The sink in place, so a host can set another one for a while and put this one back.
  const EventSink& GetEventSink() const { return event_sink_; }
  void SetChangeSink(ChangeSink sink) { change_sink_ = std::move(sink); }

  // Site
  bool AmbientUserMode() const override { return user_mode_(); }
  void OnPropertyChanged(std::string_view name) override;
  void OnEvent(DispId number, std::span<Variant> args) override;
  float ExtentWidth() const override { return width_; }
  float ExtentHeight() const override { return height_; }
  void RequestExtent(float width, float height) override;
  Dispatch& Extender() override;

 private:
  std::string prog_id_;
  std::string name_;
  ElementHost& holder_;
  std::function<bool()> user_mode_;
  std::shared_ptr<UserControl> control_;
  std::unique_ptr<Dispatch> extender_;
  std::unique_ptr<Element> place_;
  float left_ = 0;
  float top_ = 0;
  float width_ = 0;
  float height_ = 0;
  bool sized_ = false;
  bool tab_stop_ = true;
  bool visible_ = true;
  EventSink event_sink_;
  ChangeSink change_sink_;
};

}  // namespace host
