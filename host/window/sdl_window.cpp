#include "host/window/sdl_window.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <iostream>
#include <optional>

#include "host/automation/runtime_error.h"
#include "host/automation/text.h"
#include "host/container/control_site.h"
#include "host/container/form.h"
#include "host/container/input_router.h"
#include "host/container/runtime.h"
#include "host/container/tab_order.h"
#include "host/view/hit_test.h"
#include "host/view/painter.h"
#include "host/view/placement.h"
#include "host/window/key_codes.h"

namespace host {
namespace {

// How long an idle window sleeps when no timer is due: it wakes for input at once anyway.
constexpr Uint32 kIdleWaitMs = 1000;
constexpr uint32_t kFocusMarkColour = 0x000000;

// Releases what SDL made, in the reverse order.
struct Window {
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  SDL_Texture* texture = nullptr;
  int width = 0;
  int height = 0;
  ~Window() {
    if (texture != nullptr) SDL_DestroyTexture(texture);
    if (renderer != nullptr) SDL_DestroyRenderer(renderer);
    if (window != nullptr) SDL_DestroyWindow(window);
  }
};

// A window size the canvas and the texture can hold: at least a pixel, at most their limits.
void Fit(int& width, int& height) {
  width = std::clamp(width, 1, Canvas::kMaxSide);
  height = std::clamp(height, 1, Canvas::kMaxSide);
  height = static_cast<int>(std::min<int64_t>(height, Canvas::kMaxPixels / width));
}

bool MakeTexture(Window& sdl, int width, int height) {
  Fit(width, height);
  if (sdl.texture != nullptr) SDL_DestroyTexture(sdl.texture);
  sdl.texture = SDL_CreateTexture(sdl.renderer, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING,
                                  width, height);
  sdl.width = width;
  sdl.height = height;
  return sdl.texture != nullptr;
}

// Focus follows the press: the element itself when it takes keys, otherwise its control.
void FocusAt(InputRouter& input, Element& element) {
  ControlSurface* owner = element.Parent().Surface();
  if (owner == nullptr) return;
  bool takes_keys = element.IsWindow() && element.Events().TakesKeys();
  input.SetFocus(*owner, takes_keys ? &element : nullptr);
}

// A dotted line one pixel outside the control that holds the focus, in run mode.
void DrawFocusMark(Canvas& frame, const InputRouter& input, const Form& form) {
  const ControlSite* site = FocusedSite(input, form);
  if (site == nullptr || !site->AmbientUserMode() || !site->Visible()) return;
  const PixelRect rect = ControlRect(*site, form.Services());
  const int left = rect.x - 1;
  const int top = rect.y - 1;
  const int right = rect.x + rect.width;
  const int bottom = rect.y + rect.height;
  for (int x = left; x <= right; x += 2) {
    frame.SetPixel(x, top, kFocusMarkColour);
    frame.SetPixel(x, bottom, kFocusMarkColour);
  }
  for (int y = top; y <= bottom; y += 2) {
    frame.SetPixel(left, y, kFocusMarkColour);
    frame.SetPixel(right, y, kFocusMarkColour);
  }
}

void Present(Window& sdl, const InputRouter& input, const Form& form) {
  Canvas frame = RenderForm(form, sdl.width, sdl.height);
  DrawFocusMark(frame, input, form);
  SDL_UpdateTexture(sdl.texture, nullptr, frame.pixels().data(),
                    frame.width() * static_cast<int>(sizeof(uint32_t)));
  SDL_RenderClear(sdl.renderer);
  SDL_RenderCopy(sdl.renderer, sdl.texture, nullptr, nullptr);
  SDL_RenderPresent(sdl.renderer);
}

// Turns one window event into input for the form; false when the window is to close.
class EventPump {
 public:
  EventPump(Runtime& runtime, Form& form, Window& sdl)
      : runtime_(runtime), form_(form), sdl_(sdl), input_(runtime) {}

  const InputRouter& Input() const { return input_; }

  bool Handle(const SDL_Event& event) {
    switch (event.type) {
      case SDL_QUIT:
        return false;
      case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
          Resize(event.window.data1, event.window.data2);
        break;
      case SDL_MOUSEBUTTONDOWN:
        if (auto hit = HitTestForm(form_, event.button.x, event.button.y)) {
          FocusAt(input_, *hit->element);
          input_.Press(*hit->element, ButtonOf(event.button.button), Shift(), hit->x, hit->y);
        }
        break;
      case SDL_MOUSEMOTION:
        Motion(event.motion);
        break;
      case SDL_MOUSEBUTTONUP:
        if (input_.ButtonHeld()) {
          auto point = LocalPoint(form_, *input_.PressedElement(), event.button.x, event.button.y);
          input_.Release(ButtonOf(event.button.button), Shift(), point ? point->x : -1,
                         point ? point->y : -1);
        }
        break;
      case SDL_MOUSEWHEEL:
        Wheel(event.wheel);
        break;
      case SDL_KEYDOWN:
        KeyDown(event.key.keysym);
        break;
      case SDL_KEYUP:
        if (int16_t code = VirtualKeyOf(event.key.keysym); code != 0 && code != kTabKey) {
          input_.KeyUp(code, ShiftStateOf(event.key.keysym.mod));
        }
        break;
      case SDL_TEXTINPUT:
        for (char32_t character : Utf32Of(event.text.text)) {
          if (auto ascii = KeyPressOfCharacter(character)) input_.KeyPress(*ascii);
        }
        break;
      default:
        break;
    }
    return true;
  }

 private:
  static int16_t Shift() { return ShiftStateOf(static_cast<Uint16>(SDL_GetModState())); }

  static std::u32string Utf32Of(const char* utf8) {
    std::u32string characters;
    const std::u16string text = Utf16FromUtf8(utf8);
    for (size_t i = 0; i < text.size(); ++i) {
      char32_t unit = text[i];
      if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < text.size()) {
        unit = 0x10000 + ((unit - 0xD800) << 10) + (text[++i] - 0xDC00);
      }
      characters.push_back(unit);
    }
    return characters;
  }

  void Resize(int width, int height) {
    if (!MakeTexture(sdl_, width, height)) return;
    form_.SetSize(static_cast<float>(sdl_.width) * runtime_.TwipsPerPixelX(),
                  static_cast<float>(sdl_.height) * runtime_.TwipsPerPixelY());
  }

  void Motion(const SDL_MouseMotionEvent& motion) {
    const int16_t button = (motion.state & SDL_BUTTON_LMASK) ? 1 : 0;
    if (input_.ButtonHeld()) {
      if (auto point = LocalPoint(form_, *input_.PressedElement(), motion.x, motion.y)) {
        input_.Move(nullptr, button, Shift(), point->x, point->y);
      }
    } else if (auto hit = HitTestForm(form_, motion.x, motion.y)) {
      input_.Move(hit->element, 0, Shift(), hit->x, hit->y);
    }
  }

  void Wheel(const SDL_MouseWheelEvent& wheel) {
    int notches = wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -wheel.y : wheel.y;
    int x = 0;
    int y = 0;
    SDL_GetMouseState(&x, &y);
    if (auto hit = HitTestForm(form_, x, y); hit && notches != 0)
      input_.Wheel(*hit->element, notches);
  }

  void KeyDown(const SDL_Keysym& key) {
    const int16_t shift = ShiftStateOf(key.mod);
    const int16_t code = VirtualKeyOf(key);
    if (code == kTabKey) {
      MoveFocusByTab(input_, form_, (shift & 1) != 0);
      return;
    }
    if (code != 0) input_.KeyDown(code, shift);
    // Keys that type a character the window reports no text for.
    if (auto ascii = KeyPressOfKey(key.sym)) input_.KeyPress(*ascii);
  }

  Runtime& runtime_;
  Form& form_;
  Window& sdl_;
  InputRouter input_;
};

// Runs one event's handling; a failing handler is reported and the window goes on.
template <class Work>
void Reporting(Work work) {
  try {
    work();
  } catch (const RuntimeError& error) {
    std::cerr << "error " << error.Number() << ": " << error.Description() << "\n";
  } catch (const std::exception& error) {
    std::cerr << "error: " << error.what() << "\n";
  }
}

}  // namespace

int RunFormInWindow(Runtime& runtime, Form& form, const std::string& title) {
  std::string reason;
  if (!OpenDisplay(reason)) {
    std::cerr << "formhost: " << reason << "\n";
    return 1;
  }
  Window sdl;
  int width = static_cast<int>(form.Width() / runtime.TwipsPerPixelX());
  int height = static_cast<int>(form.Height() / runtime.TwipsPerPixelY());
  Fit(width, height);
  sdl.window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                width, height, SDL_WINDOW_RESIZABLE);
  if (sdl.window != nullptr) sdl.renderer = SDL_CreateRenderer(sdl.window, -1, 0);
  if (sdl.renderer == nullptr || !MakeTexture(sdl, width, height)) {
    std::cerr << "formhost: cannot open a window: " << SDL_GetError() << "\n";
    return 1;
  }
  SDL_StartTextInput();

  EventPump pump(runtime, form, sdl);
  Uint64 last_tick = SDL_GetTicks64();
  bool running = true;
  bool dirty = true;
  while (running) {
    if (dirty) {
      Reporting([&] { Present(sdl, pump.Input(), form); });
      dirty = false;
    }
    // Sleep until input comes or the next timer falls due.
    std::optional<int64_t> due = runtime.Timers().UntilNextDue();
    const int wait = static_cast<int>(std::min<int64_t>(due.value_or(kIdleWaitMs), kIdleWaitMs));
    SDL_Event event;
    if (SDL_WaitEventTimeout(&event, wait) != 0) {
      do {
        Reporting([&] { running = pump.Handle(event) && running; });
        dirty = true;
      } while (running && SDL_PollEvent(&event) != 0);
    }
    // A control that captured the pointer keeps getting it outside the window too.
    SDL_CaptureMouse(runtime.CaptureWindow() != 0 ? SDL_TRUE : SDL_FALSE);
    // Real time moves the runtime's clock and fires timers as they fall due.
    const Uint64 now = SDL_GetTicks64();
    Reporting([&] {
      if (runtime.AdvanceTime(static_cast<int64_t>(now - last_tick)) > 0) dirty = true;
    });
    last_tick = now;
  }
  return 0;
}

}  // namespace host
