/*
 * Keeps a copy of the selected control's properties as rows, draws them, and edits one row's text
 * in place. Refresh fills the copy, Press turns a height into a row index, and typed text gathers
 * in edit_text_ without touching the control. Only Enter hands that text to the designer, after
 * which the rows are read again. Drawing and pressing share kFirstRow and kRowHeight, so a press
 * lands on the row that was drawn there.
 */
#include "host/window/designer_panel.h"

#include "host/container/control_site.h"
#include "host/engine/form_engine.h"

namespace host::designer {
namespace {

// The first row starts under the heading.
constexpr int kFirstRow = 4 + kRowHeight + 4;

}  // namespace

void PropertyPanel::Refresh(const FormDesigner& designer, const FormEngine& engine) {
  // Emptied before reading, so a read that throws leaves no rows of the control selected earlier.
  rows_.clear();
  if (designer.Selection() != nullptr) {
    engine.RunHandler("the property panel", [&] { rows_ = designer.Properties(); });
  }
}

void PropertyPanel::Draw(Canvas& frame, const PixelRect& area, const ControlSite* selected,
                         const Status& status, bool running) const {
  frame.FillRect(area.x, area.y, area.width, area.height, kPanelBack);
  frame.FillRect(area.x, area.y, 1, area.height, kQuietInk);
  if (running) return;
  const int left = area.x;
  const std::string heading =
      selected != nullptr ? "Properties of " + selected->Name() : "Select a control";
  DrawUiText(frame, heading, left + 6, area.y + 4, kInk, area);
  int y = area.y + kFirstRow;
  for (size_t i = 0; i < rows_.size(); ++i, y += kRowHeight) {
    const PropertyRow& row = rows_[i];
    const bool editing = static_cast<int>(i) == editing_;
    // Starts one pixel in, to keep the panel's left border line visible.
    if (editing) frame.FillRect(left + 1, y, area.width - 1, kRowHeight, kEditBack);
    DrawUiText(frame, row.name, left + 6, y + 1, kQuietInk, area);
    // The value is clipped to its own column, 320 - 130 - 4 = 186 pixels at the full panel width,
    // so long text cannot run out of it.
    const PixelRect value{left + kNameColumn, y, area.width - kNameColumn - 4, kRowHeight};
    DrawUiText(frame, editing ? edit_text_ + "|" : row.value, value.x, y + 1, kInk, value);
  }
  // The description of the property being edited, then what happened last.
  y += kRowHeight;
  if (editing_ >= 0 && editing_ < static_cast<int>(rows_.size())) {
    DrawUiText(frame, rows_[editing_].description, left + 6, y, kQuietInk, area);
    y += kRowHeight;
  }
  DrawUiText(frame, status.text, left + 6, y, status.is_error ? kErrorInk : kQuietInk, area);
  DrawUiText(frame, "Ctrl+S save, F5 run, Del delete, Ctrl+Z undo", left + 6,
             area.y + area.height - kRowHeight, kQuietInk, area);
}

void PropertyPanel::Press(int y, Status& status) {
  // Rows start at 30 + 26 = 56 in the window, so a press at 80 gives 24 / 18, row 1. The sign is
  // tested before dividing because -5 / 18 is 0 and would pick the first row from the heading.
  const int below = y - kToolboxHeight - kFirstRow;
  if (below >= 0) StartEditing(below / kRowHeight, status);
}

void PropertyPanel::StartEditing(int row, Status& status) {
  if (row < 0 || row >= static_cast<int>(rows_.size())) return;
  editing_ = row;
  const bool picture = rows_[row].type == "StdPicture";
  // A picture is set by path, so its edit starts empty, and Enter with nothing typed sends the
  // empty text that clears it.
  edit_text_ = picture ? "" : rows_[row].value;
  status.Say(picture ? "A PNG or BMP file's path; empty clears it" : "");
}

void PropertyPanel::EditKey(const SDL_Keysym& key, FormDesigner& designer, const FormEngine& engine,
                            Status& status) {
  if (key.sym == SDLK_ESCAPE) {
    editing_ = -1;
  } else if (key.sym == SDLK_BACKSPACE) {
    // Back by one character, not one byte.
    while (!edit_text_.empty() && (static_cast<unsigned char>(edit_text_.back()) & 0xC0) == 0x80) {
      edit_text_.pop_back();
    }
    // Takes the lead byte once the loop has removed the continuation bytes: for the two bytes C3
    // A9, A9 goes in the loop and C3 here.
    if (!edit_text_.empty()) edit_text_.pop_back();
  } else if (key.sym == SDLK_RETURN || key.sym == SDLK_KP_ENTER) {
    const std::string name = rows_[editing_].name;
    editing_ = -1;
    try {
      designer.SetProperty(name, edit_text_);
      status.Say(name + " set");
    } catch (const RuntimeError& error) {
      // The control keeps its old value; the panel shows it again.
      status.Fail(error);
    }
    Refresh(designer, engine);
  }
}

}  // namespace host::designer
