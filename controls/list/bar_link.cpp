/*
 * Turns each request to the bar into a get, let or call by member id: range and position go to the
 * control's own object, placement and width to its extender, and values read back are converted
 * from variants to plain numbers.
 */
#include "controls/list/bar_link.h"

#include "controls/list/bar_members.h"
#include "host/automation/conversions.h"
#include "host/container/extender.h"

namespace songdeck {

void BarLink::SetMax(int32_t value) {
  site_.Object().Let(bar::kMax, host::Variant(value));
}

void BarLink::SetValue(int32_t value) {
  site_.Object().Let(bar::kValue, host::Variant(value));
}

void BarLink::SetLargeChange(int32_t value) {
  site_.Object().Let(bar::kLargeChange, host::Variant(value));
}

int32_t BarLink::Value() const {
  return host::ToI4(site_.Object().Get(bar::kValue));
}

float BarLink::Width() const {
  return host::ToR4(site_.Extender().Get(host::Extender::kWidth));
}

void BarLink::Place(float left, float height) {
  host::Dispatch& extender = site_.Extender();
  // Move gets only left and top, so the height needs its own write.
  extender.Call(host::Extender::kMove, {host::Variant(left), host::Variant(0.0f)});
  extender.Let(host::Extender::kHeight, host::Variant(height));
}

}  // namespace songdeck
