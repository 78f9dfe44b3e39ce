#pragma once
// formhost/form.h: a form of controls, loaded from a form file or built in code, then run in
// a window until it closes or driven headless, and painted into a PNG picture.
//
//   formhost::Application app;
//   formhost::Form form(app);
//   form.Load("playlist.form");                 // run mode: the controls as a designer saved them
//   formhost::Control& list = form.At("lstSongs");
//   ...
//   if (formhost::Application::DisplayAvailable()) form.Run("Playlist");   // until it closes
//
// In code, a form starts empty at 6000 x 4500 twips; Place adds a control in run mode at its
// design size at (0, 0), and Control::Move puts it where it belongs:
//
//   formhost::Control& bar = form.Place("Volume", "Slidewell.Glidestrip");
//   bar.Move(4200, 300, 195, 2655);
//
// Headless, a program (or its tests) gives input the way the window does, at pixel positions
// of the form: a press gives the focus to what it lands on, the pressed element gets the moves
// and the release, two clicks within the double-click time (500 ms of the form's clock) are a
// double-click, and keys go to the focus. The clock moves only when Wait moves it; in a window
// it follows real time, and timers fire as it passes them.
//
// Positions and sizes of the form and its controls are twips (15 to a pixel), with the form
// file's limits: a size from 0 to 1e8 (a form's more than 0), a place within 1e8 either way;
// past them a call raises 6, with a negative size 380. Names and paths
// are UTF-8. Failures are RuntimeError: 75 for a file that cannot be read or written, 321 for a
// damaged form file, 429 for a class the registry cannot create.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "formhost/application.h"
#include "formhost/control.h"

namespace host {
class Form;
class FormEngine;
class ControlSite;
class Timer;
}  // namespace host

namespace formhost {

using TimerId = uint64_t;

class Form {
 public:
  explicit Form(Application& app);
  ~Form();
  Form(const Form&) = delete;
  Form& operator=(const Form&) = delete;

  Application& App() const;

  // Loads every control of a form file in run mode, beside any already on the form, and takes
  // the form's size from it. When one control fails, none of the file's stay.
  void Load(std::string_view form_file);
  // Writes the form (its size, every control's place and saved state); the old file stays
  // whole when writing fails.
  void Save(std::string_view form_file) const;

  // A new control in run mode at its design size at (0, 0); 5 when the name is taken.
  Control& Place(std::string_view name, std::string_view prog_id);
  // The control of that name, or null.
  Control* Find(std::string_view name) const;
  // The control of that name; 5 when there is none.
  Control& At(std::string_view name) const;
  // In the order they were placed or loaded.
  std::vector<Control*> Controls() const;
  void Remove(std::string_view name);

  float Width() const;
  float Height() const;
  void Resize(float width, float height);
  int WidthPixels() const;
  int HeightPixels() const;

  // Shows the form in a window until the person closes it. 5, with the reason, when there is no
  // display or the window cannot be opened.
  void Run(std::string_view title);

  // The form as it stands, painted: an 8-bit RGB PNG of WidthPixels x HeightPixels.
  std::vector<uint8_t> RenderPng() const;
  void WritePng(std::string_view png_file) const;

  // Headless input at pixel positions of the form. Button: 1 left, 2 right, 4 middle.
  void PointerDown(int x, int y, int16_t button = 1, int16_t shift = 0);
  void PointerMove(int x, int y, int16_t shift = 0);
  void PointerUp(int x, int y, int16_t button = 1, int16_t shift = 0);
  void Click(int x, int y);
  void DoubleClick(int x, int y);
  // Wheel notches at a pixel position (positive away from the person): they scroll the control
  // there, or the bar inside it.
  void Wheel(int x, int y, int notches);
  // Keys go to the control with the focus. Focus gives it to a control as Tab would: to its
  // first element with a window that takes keys, or to the control itself when none does. Tab
  // moves it on to the next control (or back), as the Tab key does in the window.
  void Focus(Control& control);
  void Tab(bool backwards = false);
  void KeyDown(int16_t key_code, int16_t shift = 0);
  void KeyUp(int16_t key_code, int16_t shift = 0);
  void KeyPress(int16_t key_ascii);
  // KeyDown then KeyUp.
  void Key(int16_t key_code, int16_t shift = 0);
  // Moves the form's clock on, firing timers as they fall due. Headless only.
  void Wait(int milliseconds);

  // Calls `tick` every `milliseconds` of the form's clock (in a window, of real time) until
  // StopTimer; an error it throws goes to the Application's handler-error sink.
  TimerId StartTimer(int milliseconds, std::function<void()> tick);
  void StopTimer(TimerId timer);

  // The runtime's own form, for what this API does not wrap.
  host::Form& Inner() const;

 private:
  // A control's handlers run under the engine's policy for errors.
  friend class Control;
  Control& Adopt(host::ControlSite& site);
  // Raises 5 for a call from another thread than the Application's, or once it is gone.
  void Enter() const;

  Application& app_;
  std::thread::id thread_;
  std::weak_ptr<const int> app_life_;
  // Outlives the engine, even when the Application goes first.
  std::shared_ptr<host::Runtime> runtime_;
  std::unique_ptr<host::FormEngine> engine_;
  std::map<const host::ControlSite*, std::unique_ptr<Control>> controls_;
  std::map<TimerId, std::unique_ptr<host::Timer>> timers_;
  TimerId next_timer_ = 1;
};

}  // namespace formhost
