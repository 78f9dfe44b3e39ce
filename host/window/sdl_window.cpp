#include "host/window/sdl_window.h"

#include <SDL2/SDL.h>

#include <iostream>

#include "host/container/runtime.h"
#include "host/engine/form_engine.h"
#include "host/window/event_pump.h"
#include "host/window/sdl_frame.h"

namespace host {
namespace {

// How long an idle window sleeps when no timer is due: it wakes for input at once anyway.
constexpr int64_t kIdleWaitMs = 1000;

}  // namespace

int RunFormInWindow(FormEngine& engine, const std::string& title) {
  std::string reason;
  SdlFrame window;
  if (!OpenDisplay(reason) ||
      !window.Open(title, engine.WidthPixels(), engine.HeightPixels(), reason)) {
    std::cerr << "formhost: " << reason << "\n";
    return 1;
  }
  // The form follows the window, which may have been held to the canvas limits.
  engine.ResizeToPixels(window.Width(), window.Height());
  engine.RepaintAll();
  engine.StartRealTime();
  EventPump pump(engine);
  bool running = true;
  bool capturing = false;
  while (running) {
    engine.RunHandler("the window", [&] {
      const PixelRect changed = engine.Paint();
      if (!changed.Empty()) window.Show(engine.Frame(), changed);
    });
    // Sleep until input comes or the next timer falls due.
    SDL_Event event;
    const int wait = static_cast<int>(engine.MillisecondsToNextTimer(kIdleWaitMs));
    if (SDL_WaitEventTimeout(&event, wait) != 0) {
      do {
        engine.RunHandler("the window", [&] {
          if (event.type == SDL_QUIT) running = false;
          if (window.Reset(event)) engine.RepaintAll();
          if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED &&
              window.Resize(event.window.data1, event.window.data2)) {
            // The form follows the window; its controls keep their place.
            engine.ResizeToPixels(window.Width(), window.Height());
          }
          if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_EXPOSED) {
            window.Present();
          }
          pump.Handle(event);
        });
      } while (running && SDL_PollEvent(&event) != 0);
    }
    // A control that captured the pointer keeps getting it outside the window too.
    const bool capture = engine.GetRuntime().CaptureWindow() != 0;
    if (capture != capturing) SDL_CaptureMouse(capture ? SDL_TRUE : SDL_FALSE);
    capturing = capture;
    engine.RunHandler("a timer", [&] { engine.AdvanceRealTime(); });
  }
  return 0;
}

}  // namespace host
