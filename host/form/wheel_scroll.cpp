#include "host/form/wheel_scroll.h"

#include <algorithm>

#include "host/automation/conversions.h"
#include "host/automation/runtime_error.h"

namespace host {
namespace {

constexpr int64_t kStepsPerNotch = 3;

bool HasRange(const Dispatch& object) {
  const InterfaceInfo& members = object.Interface();
  for (const char* name : {"Value", "Min", "Max", "SmallChange", "LargeChange"}) {
    if (members.FindByName(name) == nullptr) return false;
  }
  return true;
}

// The control's own range, else the first range among the controls embedded on its surface,
// its picture boxes included, front to back.
Dispatch* RangeOf(ControlSurface& control);

Dispatch* RangeAmong(ElementHost& host, ControlSurface& owner) {
  const auto& children = host.Children();
  for (auto it = children.rbegin(); it != children.rend(); ++it) {
    ElementHost* inside = (*it)->Inside();
    if (inside == nullptr) continue;
    ControlSurface* surface = inside->Surface();
    Dispatch* found = nullptr;
    if (surface != &owner && surface != nullptr) {
      if (surface->AcceptsInput()) found = RangeOf(*surface);
    } else {
      found = RangeAmong(*inside, owner);
    }
    if (found != nullptr) return found;
  }
  return nullptr;
}

Dispatch* RangeOf(ControlSurface& control) {
  if (HasRange(control.Object())) return &control.Object();
  return RangeAmong(control, control);
}

int64_t Read(Dispatch& range, const char* name) {
  return ToI4(range.Get(range.IdOfName(name)));
}

}  // namespace

void ScrollByWheel(ControlSurface& control, int32_t notches) {
  Dispatch* range = RangeOf(control);
  if (range == nullptr || notches == 0) return;
  int64_t step = kStepsPerNotch * Read(*range, "SmallChange");
  const int64_t large = Read(*range, "LargeChange");
  if (step > large) step = large;
  // Wide enough for any notch count and step; the Value setter clamps into the range.
  const int64_t target = Read(*range, "Value") - static_cast<int64_t>(notches) * step;
  const int64_t clamped = std::clamp<int64_t>(target, INT32_MIN, INT32_MAX);
  range->Let(range->IdOfName("Value"), Variant(static_cast<int32_t>(clamped)));
}

}  // namespace host
