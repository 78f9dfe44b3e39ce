#pragma once
// The surface a control class is built on: life-cycle hooks, its size and scale, its own
// enabled state, key preview, font, the ambient properties, property-changed notifications,
// raising events, and creating constituent controls by programmatic id.

#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "host/automation/dispatch.h"
#include "host/container/property_bag.h"
#include "host/container/site.h"
#include "host/elements/element.h"
#include "host/elements/font.h"

namespace host {

class Runtime;
class ControlSite;

struct AmbientProperties {
  bool UserMode = true;
};

class UserControl : public Dispatch, public ControlSurface {
 public:
  explicit UserControl(Runtime& runtime);
  ~UserControl() override;
  UserControl(const UserControl&) = delete;
  UserControl& operator=(const UserControl&) = delete;

  // The control's events, as its type library publishes them.
  virtual const EventInterfaceInfo& Events() const = 0;
  // The size, in twips, a new instance is given when it is placed.
  virtual float DesignWidth() const = 0;
  virtual float DesignHeight() const = 0;

  // Called by the container, in life-cycle order.
  void AttachSite(Site* site) { site_ = site; }
  void FireInitialize() { UserControl_Initialize(); }
  void FireInitProperties() { UserControl_InitProperties(); }
  void FireReadProperties(PropertyBag& bag) { UserControl_ReadProperties(bag); }
  void FireWriteProperties(PropertyBag& bag) { UserControl_WriteProperties(bag); }
  // Lays out top-aligned picture boxes to the new width, then runs the control's handling.
  void FireResize();
  // Keys for the control itself, and for its elements first when it previews their keys.
  void FireKeyDown(int16_t& key_code, int16_t& shift) override {
    UserControl_KeyDown(key_code, shift);
  }
  void FireKeyUp(int16_t& key_code, int16_t& shift) override { UserControl_KeyUp(key_code, shift); }
  void FireKeyPress(int16_t& key_ascii) override { UserControl_KeyPress(key_ascii); }

  // The container holding this control; null before it is sited.
  Site* GetSite() const { return site_; }

  // ElementHost: the elements on the surface measure in its scale.
  ElementServices& Services() const override;
  float TwipsPerUnitX() const override;
  float TwipsPerUnitY() const override;
  // The control's place on the control holding it; null for a control on a form.
  const Element* InsideOf() const override;

  // The control's own enabled state in the container: off, no pointer or key input reaches it,
  // nor does it reach a control embedded in it.
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool value) {
    enabled_ = value;
    Services().Damage();
  }
  bool AcceptsInput() const override;
  Dispatch& Object() override { return *this; }
  bool KeyPreview() const override { return key_preview_; }
  // The surface's background colour, painted under its elements; button face unless set.
  int32_t BackColor() const { return back_color_; }
  void SetBackColor(int32_t colour) {
    back_color_ = colour;
    Services().Damage();
  }

 protected:
  virtual void UserControl_Initialize() {}
  virtual void UserControl_InitProperties() {}
  virtual void UserControl_ReadProperties(PropertyBag&) {}
  virtual void UserControl_WriteProperties(PropertyBag&) {}
  virtual void UserControl_Resize() {}
  virtual void UserControl_KeyDown(int16_t& /*key_code*/, int16_t& /*shift*/) {}
  virtual void UserControl_KeyUp(int16_t& /*key_code*/, int16_t& /*shift*/) {}
  virtual void UserControl_KeyPress(int16_t& /*key_ascii*/) {}

  Runtime& GetRuntime() const { return runtime_; }

  // Outer size in twips; setting the height resizes the control through its container.
  float Height() const;
  void SetHeight(float twips);
  float Width() const;
  // Inner size in the control's own scale.
  float ScaleWidth() const;
  float ScaleHeight() const;
  void SetScaleMode(ScaleMode mode) {
    scale_mode_ = mode;
    Services().Damage();
  }
  void SetKeyPreview(bool value) { key_preview_ = value; }

  const FontPtr& GetFont() const { return font_; }
  void SetFont(FontPtr font) {
    font_ = std::move(font);
    Services().Damage();
  }
  // Height of one line of `text` in the surface's font, in the control's own scale.
  float TextHeight(std::u16string_view text) const;

  AmbientProperties Ambient() const;
  Dispatch& Extender();
  void PropertyChanged(std::string_view name);
  void RaiseEvent(DispId number, std::span<Variant> args);
  // A key event's by-reference arguments, read back after the host's handler.
  void RaiseKeyEvent(DispId number, int16_t& key_code, int16_t& shift);
  void RaiseKeyAsciiEvent(DispId number, int16_t& key_ascii);

  // A constituent control on this surface, created from the class registry and loaded with an
  // empty property bag, as a control placed on a design surface starts. Position and size are
  // in `holder`'s scale.
  std::unique_ptr<ControlSite> CreateConstituent(const std::string& prog_id, std::string name,
                                                 ElementHost& holder, float left, float top,
                                                 float width, float height);

 private:
  Runtime& runtime_;
  Site* site_ = nullptr;
  ScaleMode scale_mode_ = ScaleMode::Twips;
  bool enabled_ = true;
  bool key_preview_ = false;
  FontPtr font_;
  int32_t back_color_ = static_cast<int32_t>(0x8000000F);
};

}  // namespace host
