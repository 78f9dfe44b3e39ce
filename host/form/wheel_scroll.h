#pragma once
// What a wheel notch does to a control: it scrolls the nearest scroll range, the control's own
// or that of a control embedded in it, by three of its SmallChange steps, never more than one
// LargeChange, through its Value. A range is any control with Value, Min, Max, SmallChange and
// LargeChange members, found by name as a container binding late finds them, so the Value
// setter's own rules (clamping, Change) apply as for any other step.

#include <cstdint>

#include "host/elements/element.h"

namespace host {

// Notches away from the user move towards Min. Nothing happens for a control without a range.
void ScrollByWheel(ControlSurface& control, int32_t notches);

}  // namespace host
