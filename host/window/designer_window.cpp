#include "host/window/designer_window.h"

#include <SDL2/SDL.h>

#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "host/automation/runtime_error.h"
#include "host/automation/text.h"
#include "host/container/control_site.h"
#include "host/container/runtime.h"
#include "host/engine/form_engine.h"
#include "host/form/form.h"
#include "host/form/form_designer.h"
#include "host/form/tab_order.h"
#include "host/render/colours.h"
#include "host/render/png_codec.h"
#include "host/render/text_metrics.h"
#include "host/view/overlays.h"
#include "host/view/painter.h"
#include "host/view/placement.h"
#include "host/window/event_pump.h"
#include "host/window/sdl_frame.h"
#include "host/window/sdl_window.h"

namespace host {
namespace {

constexpr int kToolboxHeight = 30;
constexpr int kPanelWidth = 320;
constexpr int kRowHeight = 18;
constexpr int kNameColumn = 130;
// A drag shorter than this places a control at its design size.
constexpr int kLeastDragPixels = 4;
constexpr double kUiPixelsPerInch = 96;

constexpr uint32_t kChrome = 0xD8D4CC;
constexpr uint32_t kToolboxBack = 0xE8E4DC;
constexpr uint32_t kArmedTool = 0xB0C4E8;
constexpr uint32_t kPanelBack = 0xFFFFFF;
constexpr uint32_t kEditBack = 0xFFF4C0;
constexpr uint32_t kInk = 0x202020;
constexpr uint32_t kQuietInk = 0x606060;
constexpr uint32_t kErrorInk = 0xC02020;

const FontStyle& UiFont() {
  static const FontStyle font{u"DejaVu Sans", 9, false, false};
  return font;
}

void Text(Canvas& canvas, const std::string& text, int x, int y, uint32_t colour,
          const PixelRect& clip) {
  canvas.SetClip(clip);
  canvas.DrawText(UiFont(), Utf16FromUtf8(text), x, y, colour, kUiPixelsPerInch);
  canvas.ResetClip();
}

int TextWidth(const std::string& text) {
  return static_cast<int>(TextWidthPixels(UiFont(), Utf16FromUtf8(text), kUiPixelsPerInch));
}

// One control class of the toolbox.
struct Tool {
  std::string prog_id;
  std::optional<PixelImage> bitmap;
  PixelRect button;
};

std::vector<Tool> Toolbox(Runtime& runtime) {
  std::vector<Tool> tools;
  int x = 4;
  for (const ClassEntry& entry : runtime.Classes().File().Classes()) {
    if (!entry.control) continue;
    Tool tool;
    tool.prog_id = entry.prog_id;
    try {
      const std::vector<uint8_t> bytes = runtime.Classes().ToolboxBitmapOf(entry.prog_id);
      if (!bytes.empty()) tool.bitmap = DecodeImage(bytes);
    } catch (const RuntimeError&) {
      // A class whose library will not give its bitmap still gets a button.
    }
    tool.button = PixelRect{x, 3, 28 + TextWidth(entry.prog_id), kToolboxHeight - 6};
    x += tool.button.width + 4;
    tools.push_back(std::move(tool));
  }
  return tools;
}

class DesignerWindow {
 public:
  DesignerWindow(Runtime& runtime, Form& form, std::filesystem::path file)
      : runtime_(runtime), form_(form), designer_(runtime, form), file_(std::move(file)) {}

  int Run();

 private:
  enum class Drag { None, Place, Move, Resize };

  int FormWidth() const { return std::max(1, window_.Width() - kPanelWidth); }
  int FormHeight() const { return std::max(1, window_.Height() - kToolboxHeight); }
  std::string Title() const;

  // Paints the whole window into frame_.
  void Compose();
  void DrawToolbox(Canvas& frame);
  void DrawPanel(Canvas& frame);

  // False when the window is to close.
  bool OnEvent(const SDL_Event& event);
  void Press(int x, int y);
  void Motion(int x, int y);
  void Release(int x, int y);
  void KeyDown(const SDL_Keysym& key);
  void EditKey(const SDL_Keysym& key);
  void StartEditing(int row);
  void ToggleRun();
  void Save();
  bool MayClose();
  // The front-most control under a pixel of the form.
  ControlSite* ControlAt(int x, int y) const;
  void Refresh();

  Runtime& runtime_;
  Form& form_;
  FormDesigner designer_;
  std::filesystem::path file_;
  SdlFrame window_;
  std::vector<Tool> tools_;
  int armed_tool_ = -1;

  Drag drag_ = Drag::None;
  int drag_x_ = 0;
  int drag_y_ = 0;
  DesignExtent drag_from_{};
  host::Handle drag_handle_ = host::Handle::BottomRight;

  std::vector<PropertyRow> rows_;
  int editing_ = -1;
  std::string edit_text_;
  std::string status_;
  bool status_is_error_ = false;

  // Run mode: the form as saved, loaded afresh with UserMode true.
  std::unique_ptr<FormEngine> running_;
  std::unique_ptr<EventPump> run_pump_;

  // Kept from frame to frame, so painting again allocates nothing.
  Canvas frame_{0, 0, 0};
  Canvas form_frame_{0, 0, 0};
};

std::string DesignerWindow::Title() const {
  std::string title = file_.filename().string();
  if (designer_.Modified()) title += " *";
  return title + (running_ ? " (running) - formhost design" : " - formhost design");
}

void DesignerWindow::Refresh() {
  rows_.clear();
  if (designer_.Selection() != nullptr) {
    Reporting([&] { rows_ = designer_.Properties(); });
  }
}

ControlSite* DesignerWindow::ControlAt(int x, int y) const {
  const auto& sites = form_.Controls();
  for (auto it = sites.rbegin(); it != sites.rend(); ++it) {
    if (Contains(ControlRect(**it, form_.Services()), x, y)) return it->get();
  }
  return nullptr;
}

void DesignerWindow::Compose() {
  Canvas& frame = frame_;
  if (frame.width() != window_.Width() || frame.height() != window_.Height()) {
    frame.Resize(window_.Width(), window_.Height());
  }
  frame.ResetClip();
  frame.FillRect(0, 0, frame.width(), frame.height(), kChrome);
  DrawToolbox(frame);
  const Form& shown = running_ ? running_->GetForm() : form_;
  Canvas& form = form_frame_;
  RenderFormInto(shown, form, FormWidth(), FormHeight());
  if (running_) {
    if (const ControlSite* focused = running_->FocusedControl()) {
      DrawFocusMark(form, ControlRect(*focused, runtime_));
    }
  } else if (const ControlSite* selected = designer_.Selection()) {
    DrawSelection(form, ControlRect(*selected, form_.Services()));
  }
  frame.Blit(form, 0, kToolboxHeight);
  DrawPanel(frame);
}

void DesignerWindow::DrawToolbox(Canvas& frame) {
  const PixelRect strip{0, 0, frame.width(), kToolboxHeight};
  frame.FillRect(strip.x, strip.y, strip.width, strip.height, kToolboxBack);
  if (running_) {
    Text(frame, "Running the form as saved: F5 returns to the designer", 8, 7, kInk, strip);
    return;
  }
  for (size_t i = 0; i < tools_.size(); ++i) {
    const Tool& tool = tools_[i];
    const PixelRect& b = tool.button;
    frame.FillRect(b.x, b.y, b.width, b.height,
                   static_cast<int>(i) == armed_tool_ ? kArmedTool : kPanelBack);
    if (tool.bitmap) {
      frame.SetClip(b);
      frame.DrawPicture(*tool.bitmap, b.x + 5, b.y + (b.height - tool.bitmap->PixelHeight()) / 2);
      frame.ResetClip();
    }
    Text(frame, tool.prog_id, b.x + 24, b.y + 4, kInk, b);
  }
}

void DesignerWindow::DrawPanel(Canvas& frame) {
  const int left = FormWidth();
  const PixelRect panel{left, kToolboxHeight, kPanelWidth, FormHeight()};
  frame.FillRect(panel.x, panel.y, panel.width, panel.height, kPanelBack);
  frame.FillRect(panel.x, panel.y, 1, panel.height, kQuietInk);
  const ControlSite* selected = designer_.Selection();
  if (running_) return;
  const std::string heading =
      selected != nullptr ? "Properties of " + selected->Name() : "Select a control";
  Text(frame, heading, left + 6, panel.y + 4, kInk, panel);
  int y = panel.y + 4 + kRowHeight + 4;
  for (size_t i = 0; i < rows_.size(); ++i, y += kRowHeight) {
    const PropertyRow& row = rows_[i];
    const bool editing = static_cast<int>(i) == editing_;
    if (editing) frame.FillRect(left + 1, y, kPanelWidth - 1, kRowHeight, kEditBack);
    Text(frame, row.name, left + 6, y + 1, kQuietInk, panel);
    const PixelRect value{left + kNameColumn, y, kPanelWidth - kNameColumn - 4, kRowHeight};
    Text(frame, editing ? edit_text_ + "|" : row.value, value.x, y + 1, kInk, value);
  }
  // The description of the property being edited, then what happened last.
  y += kRowHeight;
  if (editing_ >= 0 && editing_ < static_cast<int>(rows_.size())) {
    Text(frame, rows_[editing_].description, left + 6, y, kQuietInk, panel);
    y += kRowHeight;
  }
  Text(frame, status_, left + 6, y, status_is_error_ ? kErrorInk : kQuietInk, panel);
  Text(frame, "Ctrl+S save, F5 run, Del delete, Ctrl+Z undo", left + 6,
       panel.y + panel.height - kRowHeight, kQuietInk, panel);
}

void DesignerWindow::StartEditing(int row) {
  if (row < 0 || row >= static_cast<int>(rows_.size())) return;
  editing_ = row;
  edit_text_ = rows_[row].type == "StdPicture" ? "" : rows_[row].value;
  status_ = rows_[row].type == "StdPicture" ? "A PNG or BMP file's path; empty clears it" : "";
  status_is_error_ = false;
}

void DesignerWindow::EditKey(const SDL_Keysym& key) {
  if (key.sym == SDLK_ESCAPE) {
    editing_ = -1;
  } else if (key.sym == SDLK_BACKSPACE) {
    // Back by one character, not one byte.
    while (!edit_text_.empty() && (static_cast<unsigned char>(edit_text_.back()) & 0xC0) == 0x80) {
      edit_text_.pop_back();
    }
    if (!edit_text_.empty()) edit_text_.pop_back();
  } else if (key.sym == SDLK_RETURN || key.sym == SDLK_KP_ENTER) {
    const std::string name = rows_[editing_].name;
    editing_ = -1;
    try {
      designer_.SetProperty(name, edit_text_);
      status_ = name + " set";
      status_is_error_ = false;
    } catch (const RuntimeError& error) {
      // The control keeps its old value; the panel shows it again.
      status_ = "error " + std::to_string(error.Number()) + ": " + error.Description();
      status_is_error_ = true;
    }
    Refresh();
  }
}

void DesignerWindow::Press(int x, int y) {
  if (running_) return;
  if (y < kToolboxHeight) {
    for (size_t i = 0; i < tools_.size(); ++i) {
      if (Contains(tools_[i].button, x, y)) {
        armed_tool_ = armed_tool_ == static_cast<int>(i) ? -1 : static_cast<int>(i);
      }
    }
    return;
  }
  if (x >= FormWidth()) {
    const int row = (y - kToolboxHeight - 4 - kRowHeight - 4) / kRowHeight;
    if (y - kToolboxHeight - 4 - kRowHeight - 4 >= 0) StartEditing(row);
    return;
  }
  editing_ = -1;
  const int fx = x;
  const int fy = y - kToolboxHeight;
  drag_x_ = fx;
  drag_y_ = fy;
  if (armed_tool_ >= 0) {
    drag_ = Drag::Place;
    return;
  }
  if (ControlSite* selected = designer_.Selection()) {
    if (auto handle = HandleAt(ControlRect(*selected, form_.Services()), fx, fy)) {
      drag_ = Drag::Resize;
      drag_handle_ = *handle;
      drag_from_ = designer_.SelectionExtent();
      designer_.BeginGesture();
      return;
    }
  }
  if (ControlSite* site = ControlAt(fx, fy)) {
    designer_.Select(site->Name());
    drag_ = Drag::Move;
    drag_from_ = designer_.SelectionExtent();
    designer_.BeginGesture();
  } else {
    designer_.ClearSelection();
  }
  Refresh();
}

void DesignerWindow::Motion(int x, int y) {
  const float dx = static_cast<float>(x - drag_x_) * runtime_.TwipsPerPixelX();
  const float dy = static_cast<float>(y - kToolboxHeight - drag_y_) * runtime_.TwipsPerPixelY();
  if (drag_ == Drag::Move) designer_.MoveFrom(drag_from_, dx, dy);
  if (drag_ == Drag::Resize) designer_.ResizeFrom(drag_from_, drag_handle_, dx, dy);
}

void DesignerWindow::Release(int x, int y) {
  const Drag drag = drag_;
  drag_ = Drag::None;
  designer_.EndGesture();
  if (drag != Drag::Place || armed_tool_ < 0) {
    Refresh();
    return;
  }
  const int fy = y - kToolboxHeight;
  const float tx = runtime_.TwipsPerPixelX();
  const float ty = runtime_.TwipsPerPixelY();
  const int left = std::min(x, drag_x_);
  const int top = std::min(fy, drag_y_);
  const int width = std::abs(x - drag_x_);
  const int height = std::abs(fy - drag_y_);
  const bool sized = width >= kLeastDragPixels && height >= kLeastDragPixels;
  const std::string prog_id = tools_[armed_tool_].prog_id;
  armed_tool_ = -1;
  try {
    designer_.Place(prog_id, left * tx, top * ty, sized ? width * tx : 0, sized ? height * ty : 0);
    status_ = designer_.Selection()->Name() + " placed";
    status_is_error_ = false;
  } catch (const RuntimeError& error) {
    status_ = "error " + std::to_string(error.Number()) + ": " + error.Description();
    status_is_error_ = true;
  }
  Refresh();
}

void DesignerWindow::KeyDown(const SDL_Keysym& key) {
  const bool ctrl = (key.mod & KMOD_CTRL) != 0;
  const bool shift = (key.mod & KMOD_SHIFT) != 0;
  if (key.sym == SDLK_F5) return ToggleRun();
  if (running_) return;
  if (ctrl && key.sym == SDLK_s) return Save();
  if (editing_ >= 0) return EditKey(key);
  if (ctrl && key.sym == SDLK_z) {
    designer_.Undo();
    return Refresh();
  }
  if (key.sym == SDLK_ESCAPE) {
    armed_tool_ = -1;
    designer_.ClearSelection();
    return Refresh();
  }
  if (designer_.Selection() == nullptr) return;
  if (key.sym == SDLK_DELETE) {
    designer_.Delete();
    return Refresh();
  }
  float dx = 0;
  float dy = 0;
  if (key.sym == SDLK_LEFT) dx = -runtime_.TwipsPerPixelX();
  if (key.sym == SDLK_RIGHT) dx = runtime_.TwipsPerPixelX();
  if (key.sym == SDLK_UP) dy = -runtime_.TwipsPerPixelY();
  if (key.sym == SDLK_DOWN) dy = runtime_.TwipsPerPixelY();
  if (dx == 0 && dy == 0) return;
  if (shift) {
    designer_.ResizeBy(Handle::BottomRight, dx, dy);
  } else {
    designer_.MoveBy(dx, dy);
  }
  Refresh();
}

void DesignerWindow::ToggleRun() {
  if (running_) {
    run_pump_.reset();
    running_.reset();
    return;
  }
  editing_ = -1;
  auto running = std::make_unique<FormEngine>(runtime_);
  running->GetForm().SetSize(form_.Width(), form_.Height());
  running->GetForm().Load(form_.Save(), true);
  running_ = std::move(running);
  run_pump_ = std::make_unique<EventPump>(*running_, 0, kToolboxHeight);
}

void DesignerWindow::Save() {
  try {
    designer_.Save(file_);
    status_ = "saved " + file_.filename().string();
    status_is_error_ = false;
  } catch (const RuntimeError& error) {
    // The form stays open with its changes.
    status_ = "error " + std::to_string(error.Number()) + ": " + error.Description();
    status_is_error_ = true;
  }
}

bool DesignerWindow::MayClose() {
  if (!designer_.Modified()) return true;
  const SDL_MessageBoxButtonData buttons[] = {
      {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, 0, "Cancel"},
      {0, 1, "Discard"},
      {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, 2, "Save"},
  };
  const std::string question = file_.filename().string() + " has unsaved changes.";
  const SDL_MessageBoxData box{
      SDL_MESSAGEBOX_WARNING, nullptr, "formhost design", question.c_str(), 3, buttons, nullptr};
  int choice = 0;
  if (SDL_ShowMessageBox(&box, &choice) != 0) return false;
  if (choice == 2) {
    Save();
    return !designer_.Modified();
  }
  return choice == 1;
}

bool DesignerWindow::OnEvent(const SDL_Event& event) {
  if (event.type == SDL_QUIT) return !MayClose();
  if (window_.Reset(event)) return true;
  if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
    window_.Resize(event.window.data1, event.window.data2);
    return true;
  }
  if (event.type == SDL_KEYDOWN && (event.key.keysym.sym == SDLK_F5 || !running_)) {
    KeyDown(event.key.keysym);
    return true;
  }
  if (running_) {
    run_pump_->Handle(event);
    return true;
  }
  switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
      if (event.button.button == SDL_BUTTON_LEFT) Press(event.button.x, event.button.y);
      break;
    case SDL_MOUSEMOTION:
      if (drag_ != Drag::None) Motion(event.motion.x, event.motion.y);
      break;
    case SDL_MOUSEBUTTONUP:
      if (event.button.button == SDL_BUTTON_LEFT) Release(event.button.x, event.button.y);
      break;
    case SDL_TEXTINPUT:
      if (editing_ >= 0) edit_text_ += event.text.text;
      break;
    default:
      break;
  }
  return true;
}

int DesignerWindow::Run() {
  std::string reason;
  const int width = static_cast<int>(form_.Width() / runtime_.TwipsPerPixelX()) + kPanelWidth;
  const int height = static_cast<int>(form_.Height() / runtime_.TwipsPerPixelY()) + kToolboxHeight;
  if (!OpenDisplay(reason) || !window_.Open(Title(), width, height, reason)) {
    std::cerr << "formhost: " << reason << "\n";
    return 1;
  }
  tools_ = Toolbox(runtime_);
  RealTime time;
  bool running = true;
  bool dirty = true;
  std::string shown_title;
  while (running) {
    if (dirty) {
      Reporting([&] {
        Compose();
        window_.Show(frame_, PixelRect{0, 0, frame_.width(), frame_.height()});
      });
      if (Title() != shown_title) window_.SetTitle(shown_title = Title());
      dirty = false;
    }
    SDL_Event event;
    if (SDL_WaitEventTimeout(&event, time.WaitMs(runtime_)) != 0) {
      do {
        Reporting([&] { running = OnEvent(event) && running; });
        dirty = true;
      } while (running && SDL_PollEvent(&event) != 0);
    }
    SDL_CaptureMouse(runtime_.CaptureWindow() != 0 || drag_ != Drag::None ? SDL_TRUE : SDL_FALSE);
    Reporting([&] { dirty = time.Advance(runtime_) || dirty; });
  }
  return 0;
}

}  // namespace

int RunDesignerInWindow(FormEngine& engine, const std::filesystem::path& file) {
  return DesignerWindow(engine.GetRuntime(), engine.GetForm(), file).Run();
}

}  // namespace host
