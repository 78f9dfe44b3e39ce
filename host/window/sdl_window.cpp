#include "host/window/sdl_window.h"

#include <SDL2/SDL.h>

#include <cstdlib>
#include <iostream>

#include "host/automation/runtime_error.h"
#include "host/container/form.h"
#include "host/container/input_router.h"
#include "host/container/runtime.h"
#include "host/view/hit_test.h"
#include "host/view/painter.h"
#include "host/window/key_codes.h"

namespace host {
namespace {

// Releases what SDL made, in the reverse order.
struct Window {
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  SDL_Texture* texture = nullptr;
  ~Window() {
    if (texture != nullptr) SDL_DestroyTexture(texture);
    if (renderer != nullptr) SDL_DestroyRenderer(renderer);
    if (window != nullptr) SDL_DestroyWindow(window);
    SDL_Quit();
  }
};

// Focus follows the press: the element itself when it takes keys, otherwise its control.
void FocusAt(InputRouter& input, Element& element) {
  ControlSurface* owner = element.Parent().Surface();
  if (owner == nullptr) return;
  bool takes_keys = element.IsWindow() && element.Events().TakesKeys();
  input.SetFocus(*owner, takes_keys ? &element : nullptr);
}

}  // namespace

bool DisplayAvailable() {
  const char* x11 = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  return (x11 != nullptr && *x11 != 0) || (wayland != nullptr && *wayland != 0);
}

int RunFormInWindow(Runtime& runtime, Form& form, const std::string& title) {
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    std::cerr << "formhost: cannot open a window: " << SDL_GetError() << "\n";
    return 1;
  }
  Window sdl;
  const int width = static_cast<int>(form.Width() / runtime.TwipsPerPixelX());
  const int height = static_cast<int>(form.Height() / runtime.TwipsPerPixelY());
  sdl.window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                width, height, 0);
  if (sdl.window != nullptr) sdl.renderer = SDL_CreateRenderer(sdl.window, -1, 0);
  if (sdl.renderer != nullptr) {
    sdl.texture = SDL_CreateTexture(sdl.renderer, SDL_PIXELFORMAT_RGB888,
                                    SDL_TEXTUREACCESS_STREAMING, width, height);
  }
  if (sdl.texture == nullptr) {
    std::cerr << "formhost: cannot open a window: " << SDL_GetError() << "\n";
    return 1;
  }
  SDL_StartTextInput();

  InputRouter input(runtime);
  Uint64 last_tick = SDL_GetTicks64();
  bool running = true;
  while (running) {
    SDL_Event event;
    while (SDL_WaitEventTimeout(&event, 10) != 0) {
      // A failing handler is reported and the window goes on.
      try {
        switch (event.type) {
          case SDL_QUIT:
            running = false;
            break;
          case SDL_MOUSEBUTTONDOWN:
            if (auto hit = HitTestForm(form, event.button.x, event.button.y)) {
              FocusAt(input, *hit->element);
              input.Press(*hit->element, ButtonOf(event.button.button),
                          ShiftStateOf(SDL_GetModState()), hit->x, hit->y);
            }
            break;
          case SDL_MOUSEMOTION: {
            int16_t button = (event.motion.state & SDL_BUTTON_LMASK) ? 1 : 0;
            if (input.ButtonHeld()) {
              auto point =
                  LocalPoint(form, *input.PressedElement(), event.motion.x, event.motion.y);
              if (point)
                input.Move(nullptr, button, ShiftStateOf(SDL_GetModState()), point->x, point->y);
            } else if (auto hit = HitTestForm(form, event.motion.x, event.motion.y)) {
              input.Move(hit->element, 0, ShiftStateOf(SDL_GetModState()), hit->x, hit->y);
            }
            break;
          }
          case SDL_MOUSEBUTTONUP:
            if (input.ButtonHeld()) {
              auto point =
                  LocalPoint(form, *input.PressedElement(), event.button.x, event.button.y);
              input.Release(ButtonOf(event.button.button), ShiftStateOf(SDL_GetModState()),
                            point ? point->x : -1, point ? point->y : -1);
            }
            break;
          case SDL_KEYDOWN:
            if (int16_t code = VirtualKeyOf(event.key.keysym.sym)) {
              input.KeyDown(code, ShiftStateOf(event.key.keysym.mod));
            }
            break;
          case SDL_KEYUP:
            if (int16_t code = VirtualKeyOf(event.key.keysym.sym)) {
              input.KeyUp(code, ShiftStateOf(event.key.keysym.mod));
            }
            break;
          case SDL_TEXTINPUT:
            for (const char* c = event.text.text; *c != 0; ++c) {
              if (static_cast<unsigned char>(*c) < 0x80) input.KeyPress(static_cast<int16_t>(*c));
            }
            break;
          default:
            break;
        }
      } catch (const RuntimeError& error) {
        std::cerr << "error " << error.Number() << ": " << error.Description() << "\n";
      } catch (const std::exception& error) {
        std::cerr << "error: " << error.what() << "\n";
      }
    }
    // A control that captured the pointer keeps getting it outside the window too.
    SDL_CaptureMouse(runtime.CaptureWindow() != 0 ? SDL_TRUE : SDL_FALSE);
    // Real time moves the runtime's clock and fires timers as they fall due.
    Uint64 now = SDL_GetTicks64();
    try {
      runtime.AdvanceTime(static_cast<int64_t>(now - last_tick));
    } catch (const RuntimeError& error) {
      std::cerr << "error " << error.Number() << ": " << error.Description() << "\n";
    }
    last_tick = now;

    Canvas frame = RenderForm(form, width, height);
    SDL_UpdateTexture(sdl.texture, nullptr, frame.pixels().data(),
                      frame.width() * static_cast<int>(sizeof(uint32_t)));
    SDL_RenderClear(sdl.renderer);
    SDL_RenderCopy(sdl.renderer, sdl.texture, nullptr, nullptr);
    SDL_RenderPresent(sdl.renderer);
  }
  return 0;
}

}  // namespace host
