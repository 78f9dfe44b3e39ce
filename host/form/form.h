#pragma once
// A form without a window: the container that places controls, keeps their sites and hands
// their events and property-changed notifications to one observer. Tests and scripts use it.

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "host/container/control_site.h"
#include "host/container/runtime.h"
#include "host/elements/element.h"
#include "host/form/form_file.h"

namespace host {

class Form : public ElementHost {
 public:
  using EventObserver = std::function<void(ControlSite&, DispId, std::span<Variant>)>;
  using ChangeObserver = std::function<void(ControlSite&, std::string_view)>;

  explicit Form(Runtime& runtime) : runtime_(runtime) {}
  // Takes the controls down last first.
  ~Form() override;

  ElementServices& Services() const override { return runtime_; }
  float TwipsPerUnitX() const override { return 1; }
  float TwipsPerUnitY() const override { return 1; }
  ControlSurface* Surface() override { return nullptr; }

  // A new instance: Initialize, InitProperties, then sized to its design size at (0, 0).
  ControlSite& Place(const std::string& name, const std::string& prog_id, bool user_mode);
  // A saved instance: Initialize, ReadProperties from `bag`, then sized as given (twips); a
  // negative width or height takes the design size.
  ControlSite& Load(const std::string& name, const std::string& prog_id, bool user_mode,
                    PropertyBag& bag, float left, float top, float width, float height);

  // The form as a form file holds it: its size and every control's place and saved state.
  SavedForm Save() const;
  // Loads every control of `form` in order, from its saved state. When one fails, the controls
  // this call loaded are taken off again and the error goes on to the caller.
  void Load(const SavedForm& form, bool user_mode);
  float Width() const { return width_; }
  float Height() const { return height_; }
  // The form's size in twips, for a form built in code or a window a person resized; controls
  // keep their place. Each side must be above 0.
  void SetSize(float width, float height);

  // By name, through an index: constant time however many controls the form holds.
  ControlSite* Find(const std::string& name) const;
  const std::vector<std::unique_ptr<ControlSite>>& Controls() const { return sites_; }
  void Remove(const std::string& name);

  void SetEventObserver(EventObserver observer) { on_event_ = std::move(observer); }
  void SetChangeObserver(ChangeObserver observer) { on_change_ = std::move(observer); }

 private:
  ControlSite& Create(const std::string& name, const std::string& prog_id, bool user_mode);

  Runtime& runtime_;
  float width_ = 6000;
  float height_ = 4500;
  std::vector<std::unique_ptr<ControlSite>> sites_;
  std::unordered_map<std::string, ControlSite*> by_name_;
  EventObserver on_event_;
  ChangeObserver on_change_;
};

}  // namespace host
