#pragma once
// The designer in a window: a toolbox strip of every registered control class (its toolbox
// bitmap and programmatic id), the form in design mode with the selected control framed by its
// handles, and a property panel built from the selected control's type information.
//
// Choose a tool and drag on the form to place a control; click a control to select it, drag it to
// move it, drag a handle to resize it (through its extender, so the list keeps to whole rows);
// arrows nudge by a pixel and Shift+arrows resize; Delete removes, Ctrl+Z undoes, Ctrl+S saves.
// Click a property to edit it, Enter sets it, Escape leaves it. F5 runs the form as saved so the
// person can try it, and F5 again comes back to the designer.

#include <filesystem>

namespace host {

class FormEngine;

// Designs the engine's form (its controls in design mode) until the window is closed; Ctrl+S
// writes it to `file`. Returns 0, or 1 when no window could be opened.
int RunDesignerInWindow(FormEngine& engine, const std::filesystem::path& file);

}  // namespace host
