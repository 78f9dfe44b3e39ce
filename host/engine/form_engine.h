#pragma once
// One form as every front end drives it: the API, formhost's scripts, the windows and the
// designer. The engine owns the rules; a front end only turns its own events and calls into
// these. It holds:
// - loading and saving the form's file;
// - the form's pixel size, one rule for all: its twips over the runtime's twips per pixel,
//   rounded half to even;
// - pixel input: what lies under the pointer, the focus following a press, the pressed element
//   keeping the pointer, Tab and Shift+Tab, the wheel (the input router holds the rules of
//   delivery, the double-click among them);
// - painting and damage: a frame is painted only when something it shows changed, and a window
//   is told which part of it differs from the frame before;
// - PNG pictures of the form, written atomically;
// - the clock: virtual when headless, moved with real time in a window, timers firing as it
//   passes them;
// - one policy for an error thrown in a host's handler: it goes to the error sink and the
//   control's operation goes on.

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string_view>
#include <vector>

#include "host/automation/runtime_error.h"
#include "host/form/form.h"
#include "host/form/input_router.h"
#include "host/form/tab_order.h"
#include "host/render/canvas.h"

namespace host {

class FormEngine {
 public:
  // Where errors of host handlers go: the error and where it happened ("List1.Click").
  using HandlerErrorSink = std::function<void(const RuntimeError&, std::string_view where)>;

  explicit FormEngine(Runtime& runtime);
  FormEngine(const FormEngine&) = delete;
  FormEngine& operator=(const FormEngine&) = delete;
  ~FormEngine();

  Runtime& GetRuntime() const { return runtime_; }
  Form& GetForm() { return form_; }
  const Form& GetForm() const { return form_; }
  InputRouter& Input() { return input_; }
  const InputRouter& Input() const { return input_; }

  // Observers of every control's events and property-changed notifications.
  void SetEventObserver(Form::EventObserver observer) { on_event_ = std::move(observer); }
  void SetChangeObserver(Form::ChangeObserver observer) { on_change_ = std::move(observer); }

  // Adds the controls of a form file (run mode, or design mode when `user_mode` is false); the
  // form takes the file's size.
  void Load(const std::filesystem::path& file, bool user_mode);
  void Save(const std::filesystem::path& file) const;

  // The form's size in pixels.
  int WidthPixels() const;
  int HeightPixels() const;
  // The form follows a window a person resized; its controls keep their place.
  void ResizeToPixels(int width, int height);

  // Pointer input at a pixel of the form.
  void PointerDown(int x, int y, int16_t button, int16_t shift);
  // `button` is the one held, 0 for none.
  void PointerMove(int x, int y, int16_t button, int16_t shift);
  void PointerUp(int x, int y, int16_t button, int16_t shift);
  // Notches away from the user are positive.
  void Wheel(int x, int y, int32_t notches);

  // Keys to the focus. Tab (with Shift, backwards) moves the focus between the controls
  // instead: no control sees its key down or up.
  void KeyDown(int16_t key_code, int16_t shift);
  void KeyUp(int16_t key_code, int16_t shift);
  void KeyPress(int16_t key_ascii);
  // False when no control takes the focus.
  bool Tab(bool backwards);
  void Focus(ControlSite& site);
  // The control of the form holding the focus, directly or through one embedded in it.
  ControlSite* FocusedControl() const;

  // Whether the form shows something other than the frame painted last.
  bool NeedsPaint() const;
  // Paints the form, with the focus mark round the focused control at run time, into the frame
  // kept here when it needs painting, and gives the part that differs from the frame before:
  // empty when nothing does, the whole frame after a resize or RepaintAll.
  PixelRect Paint();
  const Canvas& Frame() const { return frame_; }
  // The next Paint paints and gives the whole frame: for a window that lost what it showed.
  void RepaintAll();

  // The form alone, without the focus mark, as a picture.
  Canvas Render() const;
  std::vector<uint8_t> RenderPng() const;
  // Written atomically: the old file or the new one, never a torn one.
  void WritePng(const std::filesystem::path& file) const;

  // Real time: from now on, AdvanceRealTime moves the runtime's clock by the time that passed.
  void StartRealTime();
  // Fires the timers that fell due; true when any did.
  bool AdvanceRealTime();
  // How long a window may sleep before the next timer falls due, at most `longest`.
  int64_t MillisecondsToNextTimer(int64_t longest) const;

  void SetHandlerErrorSink(HandlerErrorSink sink);
  void ReportHandlerError(const RuntimeError& error, std::string_view where) const;
  // Runs a host handler: whatever it throws is reported as a runtime error and goes no further.
  void RunHandler(std::string_view where, const std::function<void()>& work) const;

 private:
  // Something the runtime does not count as damage may have changed what the form shows: its
  // controls, its size, the focus.
  void Touched() { touched_ = true; }

  Runtime& runtime_;
  Form form_;
  InputRouter input_;
  Form::EventObserver on_event_;
  Form::ChangeObserver on_change_;
  HandlerErrorSink on_handler_error_;
  int16_t held_button_ = 0;

  Canvas frame_{0, 0, 0};
  Canvas shown_{0, 0, 0};
  bool touched_ = true;
  uint64_t painted_damage_ = 0;
  uint64_t painted_font_changes_ = 0;
  std::chrono::steady_clock::time_point last_tick_;
};

// The runtime error for whatever a piece of work threw: runtime errors as they are, the rest
// given the runtime's number for them (out of memory, file access, invalid call).
RuntimeError AsRuntimeError(std::exception_ptr error);

// Runs `work`, turning whatever it throws into a RuntimeError.
template <class Work>
auto Guarded(Work&& work) -> decltype(work()) {
  try {
    return work();
  } catch (const RuntimeError&) {
    throw;
  } catch (...) {
    throw AsRuntimeError(std::current_exception());
  }
}

}  // namespace host
