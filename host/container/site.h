#pragma once
// What a container provides for each control it holds.

#include <span>
#include <string_view>

#include "host/automation/dispatch.h"

namespace host {

class Element;
class UserControl;

class Site {
 public:
  virtual ~Site() = default;

  virtual bool AmbientUserMode() const = 0;
  virtual void OnPropertyChanged(std::string_view name) = 0;
  // Runs the host's handler before it returns; by-reference arguments may come back changed.
  virtual void OnEvent(DispId number, std::span<Variant> args) = 0;
  // The control's outer size in twips.
  virtual float ExtentWidth() const = 0;
  virtual float ExtentHeight() const = 0;
  // Resizes the control; a changed size runs its resize handling before this returns.
  virtual void RequestExtent(float width, float height) = 0;
  // The container's extender object for the control (Left, Top, Width, Height, TabStop, ...).
  virtual Dispatch& Extender() = 0;
  // The element standing for the control on the control that holds it; null on a form.
  virtual Element* PlaceElement() const { return nullptr; }
  // The extender's Visible: a hidden control gets no input.
  virtual bool Visible() const { return true; }
};

}  // namespace host
