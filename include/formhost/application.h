#pragma once
// formhost/application.h: the control runtime of a host program.
//
// A program makes one Application before any form. It reads the class registry, which says
// which library serves each control class ("Songdeck.Tunelane" -> libSongdeck.so), and the
// settings store. By default both are the per-user files that `formhost register` and
// `songdeck-register` write: $XDG_CONFIG_HOME/formhost/registry.json and settings.json (or
// ~/.config/formhost/). A program may name other files instead:
//
//   formhost::Application app;                                       // the per-user registry
//   formhost::Application app({.registry_file = "/opt/app/registry.json"});
//
// Everything runs on one thread: the thread that made the Application calls its forms and
// controls, and handlers run on it. Paths and texts are UTF-8. The Application should outlive
// every Form made on it: a call from another thread, or on a form whose Application is gone,
// raises 5 (destroying such a form is safe).

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <thread>

#include "formhost/values.h"

namespace host {
class Runtime;
}

namespace formhost {

struct ApplicationFiles {
  std::string registry_file{};  // empty: the per-user class registry
  std::string settings_file{};  // empty: the per-user settings store
};

class Application {
 public:
  // Raises 75 when a file cannot be read, 321 when one is damaged.
  Application();
  explicit Application(const ApplicationFiles& files);
  ~Application();
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;

  // The class registry in use (UTF-8).
  std::string RegistryFile() const;

  // Whether the environment names a display to open a window on (DISPLAY or WAYLAND_DISPLAY).
  static bool DisplayAvailable();
  // Opens the display for the windows to come and takes its density as the runtime's twips
  // per pixel, so that controls lay out for it: call it before loading a form to be shown.
  // 5, with the reason, when the display cannot be opened.
  void OpenDisplay();

  // An error thrown by an event handler (whatever it throws) does not travel back into the control
  // that raised the event: it goes here, with where it happened ("List1.Click"), and the control's
  // operation goes on. By default it is printed on standard error.
  using HandlerErrorSink = std::function<void(const RuntimeError& error, std::string_view where)>;
  void OnHandlerError(HandlerErrorSink sink);
  void ReportHandlerError(const RuntimeError& error, std::string_view where) const;

  // The runtime underneath, for what this API does not wrap.
  host::Runtime& Runtime() { return *runtime_; }

 private:
  // A form keeps the thread, the life token and the runtime, which lasts until its last form.
  friend class Form;
  std::thread::id thread_;
  std::shared_ptr<const int> life_;
  std::shared_ptr<host::Runtime> runtime_;
  HandlerErrorSink on_handler_error_;
};

}  // namespace formhost
