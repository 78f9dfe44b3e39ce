// A form in a native Win32 window: the same form painted from the same canvas as the SDL window,
// virtual-key codes straight from the window messages, the real clock driving the timers.

#include <windows.h>

#include <iostream>

#include "host/automation/runtime_error.h"
#include "host/container/runtime.h"
#include "host/engine/form_engine.h"
#include "host/form/form.h"
#include "host/form/input_router.h"
#include "host/platform/windows_text.h"
#include "host/render/changed_area.h"
#include "host/view/hit_test.h"
#include "host/view/painter.h"
#include "host/window/designer_window.h"
#include "host/window/sdl_window.h"

namespace host {
namespace {

constexpr UINT_PTR kClockTimer = 1;
constexpr UINT kClockMilliseconds = 10;
const wchar_t kWindowClass[] = L"FormhostForm";

struct FormWindow {
  Runtime& runtime;
  Form& form;
  InputRouter input;
  int width;
  int height;
  ULONGLONG last_tick;
  // The form painted last, and what the window was last sent: both kept from frame to frame.
  Canvas frame{0, 0, 0};
  Canvas shown{0, 0, 0};
};

// 1 Shift, 2 Ctrl, 4 Alt, as the controls expect them.
int16_t ShiftState() {
  int16_t shift = 0;
  if (::GetKeyState(VK_SHIFT) < 0) shift |= 1;
  if (::GetKeyState(VK_CONTROL) < 0) shift |= 2;
  if (::GetKeyState(VK_MENU) < 0) shift |= 4;
  return shift;
}

// 1 left, 2 right, 4 middle.
int16_t ButtonOf(UINT message) {
  switch (message) {
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
      return 2;
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP:
      return 4;
    default:
      return 1;
  }
}

// Focus follows the press: the element itself when it takes keys, otherwise its control.
void FocusAt(InputRouter& input, Element& element) {
  ControlSurface* owner = element.Parent().Surface();
  if (owner == nullptr) return;
  bool takes_keys = element.IsWindow() && element.Events().TakesKeys();
  input.SetFocus(*owner, takes_keys ? &element : nullptr);
}

// Paints the form again and marks for repainting only what changed since the window was last
// sent a frame.
void Refresh(FormWindow& state, HWND window) {
  RenderFormInto(state.form, state.frame, state.width, state.height);
  const PixelRect changed = ChangedArea(state.shown, state.frame);
  if (changed.Empty()) return;
  TakeChanges(state.shown, state.frame, changed);
  const RECT area{changed.x, changed.y, changed.x + changed.width, changed.y + changed.height};
  ::InvalidateRect(window, &area, FALSE);
}

// Sends the window the frame; the system keeps the drawing to the part marked for repainting.
void Paint(FormWindow& state, HWND window) {
  PAINTSTRUCT paint;
  HDC dc = ::BeginPaint(window, &paint);
  if (state.shown.width() != state.width || state.shown.height() != state.height) {
    RenderFormInto(state.form, state.shown, state.width, state.height);
  }
  const Canvas& frame = state.shown;
  // The canvas holds 0x00RRGGBB words, top row first: a top-down 32-bit DIB as it stands.
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = frame.width();
  info.bmiHeader.biHeight = -frame.height();
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  ::SetDIBitsToDevice(
      dc, 0, 0, static_cast<DWORD>(frame.width()), static_cast<DWORD>(frame.height()), 0, 0, 0,
      static_cast<UINT>(frame.height()), frame.pixels().data(), &info, DIB_RGB_COLORS);
  ::EndPaint(window, &paint);
}

void Handle(FormWindow& state, HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  const int x = static_cast<int16_t>(LOWORD(lparam));
  const int y = static_cast<int16_t>(HIWORD(lparam));
  InputRouter& input = state.input;
  switch (message) {
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
      if (auto hit = HitTestForm(state.form, x, y)) {
        ::SetCapture(window);
        FocusAt(input, *hit->element);
        input.Press(*hit->element, ButtonOf(message), ShiftState(), hit->x, hit->y);
      }
      break;
    case WM_MOUSEMOVE:
      if (input.ButtonHeld()) {
        if (auto point = LocalPoint(state.form, *input.PressedElement(), x, y)) {
          input.Move(nullptr, (wparam & MK_LBUTTON) ? 1 : 0, ShiftState(), point->x, point->y);
        }
      } else if (auto hit = HitTestForm(state.form, x, y)) {
        input.Move(hit->element, 0, ShiftState(), hit->x, hit->y);
      }
      break;
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
    case WM_MBUTTONUP:
      if (input.ButtonHeld()) {
        auto point = LocalPoint(state.form, *input.PressedElement(), x, y);
        input.Release(ButtonOf(message), ShiftState(), point ? point->x : -1,
                      point ? point->y : -1);
      }
      if (!input.ButtonHeld()) ::ReleaseCapture();
      break;
    case WM_KEYDOWN:
      input.KeyDown(static_cast<int16_t>(wparam), ShiftState());
      break;
    case WM_KEYUP:
      input.KeyUp(static_cast<int16_t>(wparam), ShiftState());
      break;
    case WM_CHAR:
      if (wparam < 0x80) input.KeyPress(static_cast<int16_t>(wparam));
      break;
    case WM_TIMER: {
      // Real time moves the runtime's clock and fires timers as they fall due.
      const ULONGLONG now = ::GetTickCount64();
      const ULONGLONG elapsed = now - state.last_tick;
      state.last_tick = now;
      state.runtime.AdvanceTime(static_cast<int64_t>(elapsed));
      break;
    }
    default:
      return;
  }
  // Whatever came in may have changed the form: paint it again.
  Refresh(state, window);
}

LRESULT CALLBACK WindowProcedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  auto* state = reinterpret_cast<FormWindow*>(::GetWindowLongPtrW(window, GWLP_USERDATA));
  if (message == WM_DESTROY) {
    ::PostQuitMessage(0);
    return 0;
  }
  if (state == nullptr) return ::DefWindowProcW(window, message, wparam, lparam);
  if (message == WM_PAINT) {
    Paint(*state, window);
    return 0;
  }
  if (message == WM_ERASEBKGND) return 1;
  // A failing handler is reported and the window goes on; nothing is thrown through the system.
  try {
    Handle(*state, window, message, wparam, lparam);
  } catch (const RuntimeError& error) {
    std::cerr << "error " << error.Number() << ": " << error.Description() << "\n";
  } catch (const std::exception& error) {
    std::cerr << "error: " << error.what() << "\n";
  }
  return ::DefWindowProcW(window, message, wparam, lparam);
}

}  // namespace

// An interactive window station can show windows; a service's cannot.
bool DisplayAvailable() {
  USEROBJECTFLAGS flags{};
  if (!::GetUserObjectInformationW(::GetProcessWindowStation(), UOI_FLAGS, &flags, sizeof(flags),
                                   nullptr)) {
    return true;
  }
  return (flags.dwFlags & WSF_VISIBLE) != 0;
}

// The desktop is there from the start; nothing needs opening.
bool OpenDisplay(std::string& reason) {
  if (DisplayAvailable()) return true;
  reason = "this window station shows no windows";
  return false;
}

// 1440 over the screen's logical dots per inch.
float DisplayTwipsPerPixel() {
  HDC screen = ::GetDC(nullptr);
  const int dots = screen != nullptr ? ::GetDeviceCaps(screen, LOGPIXELSY) : 0;
  if (screen != nullptr) ::ReleaseDC(nullptr, screen);
  return dots >= 48 && dots <= 960 ? 1440.0f / static_cast<float>(dots) : 15.0f;
}

int RunDesignerInWindow(FormEngine& /*engine*/, const std::filesystem::path& /*file*/) {
  std::cerr << "formhost: the designer's window is not built for Windows yet; design forms on "
               "Linux, or headless with the script's design commands\n";
  return 1;
}

int RunFormInWindow(FormEngine& engine, const std::string& title) {
  Runtime& runtime = engine.GetRuntime();
  Form& form = engine.GetForm();
  HINSTANCE instance = ::GetModuleHandleW(nullptr);
  WNDCLASSEXW window_class{};
  window_class.cbSize = sizeof(window_class);
  window_class.lpfnWndProc = WindowProcedure;
  window_class.hInstance = instance;
  window_class.hCursor = ::LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
  window_class.lpszClassName = kWindowClass;
  ::RegisterClassExW(&window_class);

  FormWindow state{runtime,
                   form,
                   InputRouter(runtime),
                   static_cast<int>(form.Width() / runtime.TwipsPerPixelX()),
                   static_cast<int>(form.Height() / runtime.TwipsPerPixelY()),
                   ::GetTickCount64()};
  const DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
  RECT frame{0, 0, state.width, state.height};
  ::AdjustWindowRectEx(&frame, style, FALSE, 0);
  HWND window = ::CreateWindowExW(0, kWindowClass, WideFromUtf8(title).c_str(), style,
                                  CW_USEDEFAULT, CW_USEDEFAULT, frame.right - frame.left,
                                  frame.bottom - frame.top, nullptr, nullptr, instance, nullptr);
  if (window == nullptr) {
    std::cerr << "formhost: cannot open a window: " << WindowsErrorText(::GetLastError()) << "\n";
    return 1;
  }
  ::SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&state));
  ::SetTimer(window, kClockTimer, kClockMilliseconds, nullptr);
  ::ShowWindow(window, SW_SHOWNORMAL);
  ::UpdateWindow(window);

  MSG message;
  while (::GetMessageW(&message, nullptr, 0, 0) > 0) {
    ::TranslateMessage(&message);
    ::DispatchMessageW(&message);
  }
  return 0;
}

}  // namespace host
