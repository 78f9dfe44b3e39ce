#pragma once
// Moving the focus between the controls of a form with Tab and Shift+Tab, in the order they
// stand on the form. A control takes the focus when its TabStop is on and it is visible and
// enabled; inside it, the focus goes to its first element with a window that takes keys, or to
// the control itself when none does.

#include "host/form/input_router.h"

namespace host {

class ControlSite;
class Form;

// The virtual-key code that moves the focus.
inline constexpr int16_t kTabKey = 9;

// Moves the focus on (or back, for Shift+Tab) from the control that holds it, wrapping round;
// from nothing, to the first (or last) control that takes it. False when no control takes it.
bool MoveFocusByTab(InputRouter& input, const Form& form, bool backwards);

// Gives the focus to `site`'s control as Tab would.
void FocusControl(InputRouter& input, ControlSite& site);

// The control of the form that holds the focus, directly or through a control embedded in it.
ControlSite* FocusedSite(const InputRouter& input, const Form& form);

}  // namespace host
