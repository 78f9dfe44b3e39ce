#include "host/window/sdl_window.h"

#include <SDL2/SDL.h>

#include <functional>
#include <iostream>

#include "host/container/control_site.h"
#include "host/container/runtime.h"
#include "host/form/form.h"
#include "host/form/tab_order.h"
#include "host/view/overlays.h"
#include "host/view/painter.h"
#include "host/view/placement.h"
#include "host/window/event_pump.h"
#include "host/window/sdl_frame.h"

namespace host {
namespace {

// `frame` is kept from one call to the next: painting into it again allocates nothing.
void Present(SdlFrame& window, const InputRouter& input, const Form& form, Canvas& frame) {
  RenderFormInto(form, frame, window.Width(), window.Height());
  const ControlSite* focused = FocusedSite(input, form);
  if (focused != nullptr && focused->AmbientUserMode() && focused->Visible()) {
    DrawFocusMark(frame, ControlRect(*focused, form.Services()));
  }
  window.Show(frame);
}

}  // namespace

int RunFormInWindow(Runtime& runtime, Form& form, const std::string& title) {
  std::string reason;
  SdlFrame window;
  if (!OpenDisplay(reason) ||
      !window.Open(title, static_cast<int>(form.Width() / runtime.TwipsPerPixelX()),
                   static_cast<int>(form.Height() / runtime.TwipsPerPixelY()), reason)) {
    std::cerr << "formhost: " << reason << "\n";
    return 1;
  }
  EventPump pump(runtime, form);
  RealTime time;
  bool running = true;
  bool dirty = true;
  Canvas frame(0, 0, 0);
  // Passed on by reference, which std::function keeps without allocating.
  const auto present = [&] { Present(window, pump.Input(), form, frame); };
  while (running) {
    if (dirty) {
      Reporting(std::ref(present));
      dirty = false;
    }
    // Sleep until input comes or the next timer falls due.
    SDL_Event event;
    if (SDL_WaitEventTimeout(&event, time.WaitMs(runtime)) != 0) {
      do {
        Reporting([&] {
          if (event.type == SDL_QUIT) running = false;
          window.Reset(event);
          if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED &&
              window.Resize(event.window.data1, event.window.data2)) {
            // The form follows the window; its controls keep their place.
            form.SetSize(static_cast<float>(window.Width()) * runtime.TwipsPerPixelX(),
                         static_cast<float>(window.Height()) * runtime.TwipsPerPixelY());
          }
          pump.Handle(event);
        });
        dirty = true;
      } while (running && SDL_PollEvent(&event) != 0);
    }
    // A control that captured the pointer keeps getting it outside the window too.
    SDL_CaptureMouse(runtime.CaptureWindow() != 0 ? SDL_TRUE : SDL_FALSE);
    Reporting([&] { dirty = time.Advance(runtime) || dirty; });
  }
  return 0;
}

}  // namespace host
