#pragma once
// Every late-bound call the list makes to its embedded bar, in one place. The list knows the bar
// only through its dispatch interface and its extender, by member id, as a container does. A
// write can re-enter the list: the bar raises Change from inside it, and the list scrolls before
// the write returns, so a caller re-reads its own state after each write.

#include <cstdint>

#include "host/container/control_site.h"

namespace songdeck {

class BarLink {
 public:
  explicit BarLink(host::ControlSite& site) : site_(site) {}

  // Max: the bar clamps Value into the new range; a Value it moves raises Change, which
  // scrolls the list.
  void SetMax(int32_t value);
  // Value: a new value raises Change, which scrolls the list (and raises its Scroll) again.
  void SetValue(int32_t value);
  // LargeChange: the bar only stores it; nothing comes back.
  void SetLargeChange(int32_t value);
  // Value as the bar holds it now; reading changes nothing.
  int32_t Value() const;

  // The bar's width on the viewport, in the viewport's scale, from the extender.
  float Width() const;
  // Moves the bar to `left` at the top of the viewport and sizes it to `height`, through the
  // extender. The bar lays out its track and thumb again; its Value stays, so no Change comes.
  void Place(float left, float height);

 private:
  host::ControlSite& site_;
};

}  // namespace songdeck
