/*
 * Moves the focus round a form's control sites, treating their list as a ring. MoveFocusByTab
 * finds the current site through FocusedSite, steps on until a site takes the focus and passes it
 * to FocusControl, which picks the inner element. The focus itself is kept in the InputRouter, not
 * here.
 */
#include "host/form/tab_order.h"

#include "host/container/control_site.h"
#include "host/form/form.h"

namespace host {
namespace {

bool TakesFocus(const ControlSite& site) {
  return site.TabStop() && site.Control().AcceptsInput();
}

// The first element, front to back through picture boxes, that takes keys itself.
Element* KeyElementOf(ElementHost& host) {
  for (Element* child : host.Children()) {
    if (!child->Visible()) continue;
    if (child->IsWindow() && child->Events().TakesKeys()) return child;
    ElementHost* inside = child->Inside();
    // An embedded control has a surface of its own, so its elements are not searched.
    if (inside != nullptr && inside->Surface() == host.Surface()) {
      if (Element* found = KeyElementOf(*inside)) return found;
    }
  }
  return nullptr;
}

}  // namespace

void FocusControl(InputRouter& input, ControlSite& site) {
  input.SetFocus(site.Control(), KeyElementOf(site.Control()));
}

ControlSite* FocusedSite(const InputRouter& input, const Form& form) {
  ControlSurface* surface = input.FocusedControl();
  // Up from an embedded control to the control of the form that holds it.
  while (surface != nullptr && surface->InsideOf() != nullptr) {
    surface = surface->InsideOf()->Parent().Surface();
  }
  if (surface == nullptr) return nullptr;
  for (const auto& site : form.Controls()) {
    if (&site->Control() == surface) return site.get();
  }
  return nullptr;
}

bool MoveFocusByTab(InputRouter& input, const Form& form, bool backwards) {
  const auto& sites = form.Controls();
  const int count = static_cast<int>(sites.size());
  if (count == 0) return false;
  int current = -1;
  if (ControlSite* focused = FocusedSite(input, form)) {
    for (int i = 0; i < count; ++i) {
      if (sites[i].get() == focused) current = i;
    }
  }
  // Going back is count - 1 steps forward, which keeps the remainder from turning negative: with 5
  // sites, back from 1 is (1 + 4) % 5 = 0.
  const int step = backwards ? count - 1 : 1;
  int start = current >= 0 ? current : (backwards ? 0 : count - 1);
  // Running to count tries the starting site last, so it can keep the focus.
  for (int n = 1; n <= count; ++n) {
    ControlSite& candidate = *sites[(start + n * step) % count];
    if (TakesFocus(candidate)) {
      FocusControl(input, candidate);
      return true;
    }
  }
  return false;
}

}  // namespace host
