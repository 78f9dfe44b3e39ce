#include "host/window/designer_window.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <iostream>
#include <memory>
#include <string>

#include "host/container/control_site.h"
#include "host/container/runtime.h"
#include "host/engine/form_engine.h"
#include "host/form/form.h"
#include "host/form/form_designer.h"
#include "host/render/changed_area.h"
#include "host/view/overlays.h"
#include "host/view/painter.h"
#include "host/view/placement.h"
#include "host/window/designer_gestures.h"
#include "host/window/designer_panel.h"
#include "host/window/designer_parts.h"
#include "host/window/designer_toolbox.h"
#include "host/window/event_pump.h"
#include "host/window/sdl_frame.h"
#include "host/window/sdl_window.h"

namespace host {
namespace designer {
namespace {

// How long an idle window sleeps when no timer is due: it wakes for input at once anyway.
constexpr int64_t kIdleWaitMs = 1000;

// The window of the designer: the loop, the title, saving, closing and running the form.
class DesignerWindow {
 public:
  DesignerWindow(FormEngine& engine, std::filesystem::path file)
      : engine_(engine),
        runtime_(engine.GetRuntime()),
        form_(engine.GetForm()),
        designer_(runtime_, form_),
        gestures_(runtime_, form_, designer_),
        file_(std::move(file)) {}

  int Run();

 private:
  int FormWidth() const { return std::max(1, window_.Width() - kPanelWidth); }
  int FormHeight() const { return std::max(1, window_.Height() - kToolboxHeight); }
  std::string Title() const;

  // Paints the whole window into frame_.
  void Compose();
  // Composes the window and sends it the part that differs from what it shows.
  void Repaint();
  // The window lost what it held: the next Repaint sends the whole frame.
  void ForgetShown() { shown_.Resize(0, 0); }
  // The engine of the form on show: the one running, or the one designed.
  const FormEngine& Shown() const { return running_ ? *running_ : engine_; }

  // False when the window is to close.
  bool OnEvent(const SDL_Event& event);
  void Press(int x, int y);
  void Release(int x, int y);
  void KeyDown(const SDL_Keysym& key);
  void ToggleRun();
  void Save();
  bool MayClose();
  void Refresh() { panel_.Refresh(designer_, engine_); }

  FormEngine& engine_;
  Runtime& runtime_;
  Form& form_;
  FormDesigner designer_;
  CanvasGestures gestures_;
  std::filesystem::path file_;
  SdlFrame window_;
  Toolbox toolbox_;
  PropertyPanel panel_;
  Status status_;

  // Run mode: the form as saved, loaded afresh with UserMode true.
  std::unique_ptr<FormEngine> running_;
  std::unique_ptr<EventPump> run_pump_;

  // Kept from frame to frame, so painting again allocates nothing.
  Canvas frame_{0, 0, 0};
  Canvas form_frame_{0, 0, 0};
  // What the window shows, to send it only what changed.
  Canvas shown_{0, 0, 0};
};

std::string DesignerWindow::Title() const {
  std::string title = file_.filename().string();
  if (designer_.Modified()) title += " *";
  return title + (running_ ? " (running) - formhost design" : " - formhost design");
}

void DesignerWindow::Compose() {
  Canvas& frame = frame_;
  if (frame.width() != window_.Width() || frame.height() != window_.Height()) {
    frame.Resize(window_.Width(), window_.Height());
  }
  frame.ResetClip();
  frame.FillRect(0, 0, frame.width(), frame.height(), kChrome);
  toolbox_.Draw(frame, running_ != nullptr);
  if (running_) {
    // The running form paints itself, its focus mark too, only when what it shows changed.
    running_->Paint();
    frame.Blit(running_->Frame(), 0, kToolboxHeight);
  } else {
    // The design view fills the area, so a control dragged past the form's edge still shows.
    RenderFormInto(form_, form_frame_, FormWidth(), FormHeight());
    if (const ControlSite* selected = designer_.Selection()) {
      DrawSelection(form_frame_, ControlRect(*selected, form_.Services()));
    }
    frame.Blit(form_frame_, 0, kToolboxHeight);
  }
  panel_.Draw(frame, PixelRect{FormWidth(), kToolboxHeight, kPanelWidth, FormHeight()},
              designer_.Selection(), status_, running_ != nullptr);
}

void DesignerWindow::Repaint() {
  Compose();
  const PixelRect changed = ChangedArea(shown_, frame_);
  TakeChanges(shown_, frame_, changed);
  if (!changed.Empty()) window_.Show(frame_, changed);
}

void DesignerWindow::Press(int x, int y) {
  if (running_) return;
  if (y < kToolboxHeight) return toolbox_.Press(x, y);
  if (x >= FormWidth()) return panel_.Press(y, status_);
  panel_.StopEditing();
  gestures_.Press(x, y - kToolboxHeight, toolbox_.Armed() != nullptr);
  Refresh();
}

void DesignerWindow::Release(int x, int y) {
  if (gestures_.Release(x, y - kToolboxHeight, toolbox_.Armed(), status_)) toolbox_.Disarm();
  Refresh();
}

void DesignerWindow::KeyDown(const SDL_Keysym& key) {
  const bool ctrl = (key.mod & KMOD_CTRL) != 0;
  if (key.sym == SDLK_F5) return ToggleRun();
  if (running_) return;
  if (ctrl && key.sym == SDLK_s) return Save();
  if (panel_.Editing()) return panel_.EditKey(key, designer_, engine_, status_);
  if (ctrl && key.sym == SDLK_z) {
    designer_.Undo();
    return Refresh();
  }
  if (key.sym == SDLK_ESCAPE) {
    toolbox_.Disarm();
    designer_.ClearSelection();
    return Refresh();
  }
  if (designer_.Selection() == nullptr) return;
  if (key.sym == SDLK_DELETE) {
    designer_.Delete();
    return Refresh();
  }
  if (gestures_.Nudge(key)) Refresh();
}

void DesignerWindow::ToggleRun() {
  if (running_) {
    run_pump_.reset();
    running_.reset();
    return;
  }
  panel_.StopEditing();
  auto running = std::make_unique<FormEngine>(runtime_);
  running->GetForm().SetSize(form_.Width(), form_.Height());
  running->GetForm().Load(form_.Save(), true);
  // The running form follows the window, as in a window of its own.
  running->ResizeToPixels(FormWidth(), FormHeight());
  running_ = std::move(running);
  run_pump_ = std::make_unique<EventPump>(*running_, 0, kToolboxHeight);
}

void DesignerWindow::Save() {
  try {
    designer_.Save(file_);
    status_.Say("saved " + file_.filename().string());
  } catch (const RuntimeError& error) {
    // The form stays open with its changes.
    status_.Fail(error);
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
  if (window_.Reset(event)) {
    ForgetShown();
    return true;
  }
  if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
    window_.Resize(event.window.data1, event.window.data2);
    ForgetShown();
    if (running_) running_->ResizeToPixels(FormWidth(), FormHeight());
    return true;
  }
  if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_EXPOSED) {
    window_.Present();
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
      if (gestures_.Dragging()) gestures_.Motion(event.motion.x, event.motion.y - kToolboxHeight);
      break;
    case SDL_MOUSEBUTTONUP:
      if (event.button.button == SDL_BUTTON_LEFT) Release(event.button.x, event.button.y);
      break;
    case SDL_TEXTINPUT:
      if (panel_.Editing()) panel_.Type(event.text.text);
      break;
    default:
      break;
  }
  return true;
}

int DesignerWindow::Run() {
  std::string reason;
  const int width = engine_.WidthPixels() + kPanelWidth;
  const int height = engine_.HeightPixels() + kToolboxHeight;
  if (!OpenDisplay(reason) || !window_.Open(Title(), width, height, reason)) {
    std::cerr << "formhost: " << reason << "\n";
    return 1;
  }
  toolbox_.Load(runtime_);
  engine_.StartRealTime();
  bool open = true;
  bool dirty = true;
  bool capturing = false;
  std::string shown_title;
  while (open) {
    if (dirty) {
      engine_.RunHandler("the designer", [&] { Repaint(); });
      if (Title() != shown_title) window_.SetTitle(shown_title = Title());
      dirty = false;
    }
    // Sleep until input comes or the next timer falls due.
    SDL_Event event;
    const int wait = static_cast<int>(engine_.MillisecondsToNextTimer(kIdleWaitMs));
    if (SDL_WaitEventTimeout(&event, wait) != 0) {
      do {
        engine_.RunHandler("the designer", [&] { open = OnEvent(event) && open; });
        dirty = true;
      } while (open && SDL_PollEvent(&event) != 0);
    }
    // A drag, or a running control that captured the pointer, keeps it outside the window too.
    const bool capture = runtime_.CaptureWindow() != 0 || gestures_.Dragging();
    if (capture != capturing) SDL_CaptureMouse(capture ? SDL_TRUE : SDL_FALSE);
    capturing = capture;
    // The designed form is not painted through its engine, so its engine always reports a need:
    // a timer that fired repaints the design view, and the running form only when it changed.
    engine_.RunHandler("a timer", [&] {
      if (engine_.AdvanceRealTime() && Shown().NeedsPaint()) dirty = true;
    });
  }
  return 0;
}

}  // namespace
}  // namespace designer

int RunDesignerInWindow(FormEngine& engine, const std::filesystem::path& file) {
  return designer::DesignerWindow(engine, file).Run();
}

}  // namespace host
