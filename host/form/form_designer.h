#pragma once
// Designing a form: placing new controls with fresh names, selecting one, moving and resizing it
// through its extender (so a control's own rules, such as the list's row snap, hold as at run
// time), editing its properties from text through its own setters, removing it, undoing the last
// change and saving. Controls stay in design mode (ambient UserMode false). The window and the
// scenario scripts both drive a form through this.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "host/form/form.h"

namespace host {

// The eight handles around a selected control.
enum class Handle { TopLeft, Top, TopRight, Right, BottomRight, Bottom, BottomLeft, Left };

// A control's place on the form, in twips.
struct DesignExtent {
  float left, top, width, height;
};

// One browsable property of the selected control, as a property panel shows it.
struct PropertyRow {
  std::string name;
  std::string value;  // as text; objects by what they hold
  std::string type;   // the type library's name for it
  std::string description;
};

class FormDesigner {
 public:
  FormDesigner(Runtime& runtime, Form& form) : runtime_(runtime), form_(form) {}

  // A new control of `prog_id` at (left, top), InitProperties run, named after its class with
  // the first free number (Tunelane1, Tunelane2, ...); a width or height of 0 keeps its design
  // size. It becomes the selection.
  ControlSite& Place(const std::string& prog_id, float left, float top, float width = 0,
                     float height = 0);

  // Null when nothing is selected.
  ControlSite* Selection() const;
  // Raises the invalid call error when there is no such control.
  void Select(const std::string& name);
  void ClearSelection() { selected_.clear(); }

  // Moves the selection by twips; resizes it by dragging `handle` by twips. Through the
  // extender, so the control may answer with a size of its own.
  void MoveBy(float dx, float dy);
  void ResizeBy(Handle handle, float dx, float dy);
  // The same from a place the selection had, as a drag measures from where it started.
  DesignExtent SelectionExtent() const;
  void MoveFrom(const DesignExtent& from, float dx, float dy);
  void ResizeFrom(const DesignExtent& from, Handle handle, float dx, float dy);
  void Delete();

  // The selection's browsable properties in interface order.
  std::vector<PropertyRow> Properties() const;
  // Sets a property of the selection from text, as a panel does: enum values by name, colours
  // as numbers (&H8000000F& included), Booleans as True or False, a font as "Name, size[, bold]
  // [, italic]", a picture as the path of a PNG or BMP file (empty text clears it); anything
  // else through the runtime's conversions. A value the control refuses changes nothing; so
  // does a picture that would take the form's pictures past what a form file holds
  // (kMaxFormPicturePixels), with the file access error (75) a save would raise.
  void SetProperty(const std::string& name, const std::string& text);

  // A drag: every move or resize until EndGesture is one change for Undo.
  void BeginGesture();
  void EndGesture() { in_gesture_ = false; }

  // Back to the form as it stood before the last change; false when there is nothing to undo.
  bool Undo();
  // Whether something changed since the form was last saved or loaded.
  bool Modified() const { return modified_; }
  void Save(const std::filesystem::path& file);
  void MarkSaved() { modified_ = false; }

 private:
  // Keeps the form as it stands for Undo, before a change; false inside a gesture, which is
  // remembered once at its start.
  bool Remember();
  ControlSite& Selected() const;

  Runtime& runtime_;
  Form& form_;
  std::string selected_;
  std::vector<SavedForm> undo_;
  bool modified_ = false;
  bool in_gesture_ = false;
};

}  // namespace host
