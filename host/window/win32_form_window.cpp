// The form's native window as a thin translator: window messages become the engine's calls,
// and the window shows the frame the engine paints, asked to redraw only the part that changed.
// The engine holds every rule of input, focus, painting and time.

#include "host/window/win32_form_window.h"

#include <windowsx.h>

#include <algorithm>
#include <cstdint>

#include "host/engine/form_engine.h"
#include "host/platform/windows_text.h"

namespace host {
namespace {

constexpr UINT_PTR kClockTimer = 1;
// How long an idle window sleeps when no form timer is due: input wakes it at once anyway.
constexpr int64_t kIdleWaitMs = 1000;
constexpr wchar_t kWindowClass[] = L"FormhostForm";

struct WindowState {
  FormEngine& engine;
  // Wheel movement short of a whole notch, kept for the next message of a fine-grained wheel.
  int wheel_rest = 0;
};

// 1 Shift, 2 Ctrl, 4 Alt, as the controls expect them.
int16_t ShiftState() {
  int16_t shift = 0;
  if (::GetKeyState(VK_SHIFT) < 0) shift |= 1;
  if (::GetKeyState(VK_CONTROL) < 0) shift |= 2;
  if (::GetKeyState(VK_MENU) < 0) shift |= 4;
  return shift;
}

// 1 left, 2 right, 4 middle: the button a press or release names.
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

// The button held during a move, 0 for none.
int16_t HeldButton(WPARAM wparam) {
  if ((wparam & MK_LBUTTON) != 0) return 1;
  if ((wparam & MK_RBUTTON) != 0) return 2;
  if ((wparam & MK_MBUTTON) != 0) return 4;
  return 0;
}

int16_t KeyCode(WPARAM wparam) {
  return static_cast<int16_t>(wparam & 0xFFFF);
}

// Whole notches of the wheel, positive away from the user; the rest waits for more.
int32_t WheelNotches(WindowState& state, WPARAM wparam) {
  state.wheel_rest += GET_WHEEL_DELTA_WPARAM(wparam);
  const int notches = state.wheel_rest / WHEEL_DELTA;
  state.wheel_rest -= notches * WHEEL_DELTA;
  return notches;
}

// Turns an input message into the engine's call; false for a message that is no input.
bool Translate(WindowState& state, HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  FormEngine& engine = state.engine;
  const int x = GET_X_LPARAM(lparam);
  const int y = GET_Y_LPARAM(lparam);
  switch (message) {
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
      // The window keeps the pointer while a button is held, outside it too.
      ::SetCapture(window);
      engine.PointerDown(x, y, ButtonOf(message), ShiftState());
      return true;
    case WM_MOUSEMOVE:
      engine.PointerMove(x, y, HeldButton(wparam), ShiftState());
      return true;
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
    case WM_MBUTTONUP:
      engine.PointerUp(x, y, ButtonOf(message), ShiftState());
      if (!engine.Input().ButtonHeld()) ::ReleaseCapture();
      return true;
    case WM_MOUSEWHEEL: {
      // The wheel's position is on the screen.
      POINT point{x, y};
      ::ScreenToClient(window, &point);
      engine.Wheel(point.x, point.y, WheelNotches(state, wparam));
      return true;
    }
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
      // Tab moves the focus in the engine; no control sees it.
      engine.KeyDown(KeyCode(wparam), ShiftState());
      return true;
    case WM_KEYUP:
    case WM_SYSKEYUP:
      engine.KeyUp(KeyCode(wparam), ShiftState());
      return true;
    case WM_CHAR:
      // The character the message loop makes of Tab is not typed: Tab only moves the focus.
      if (wparam < 0x80 && wparam != '\t') engine.KeyPress(static_cast<int16_t>(wparam));
      return true;
    case WM_SIZE:
      // The form follows the window; a minimized one keeps its size.
      if (wparam != SIZE_MINIMIZED) engine.ResizeToPixels(LOWORD(lparam), HIWORD(lparam));
      return true;
    case WM_TIMER:
      return wparam == kClockTimer;
    default:
      return false;
  }
}

// Moves the clock on, paints what changed and asks the window to redraw only that; then sleeps
// until the next form timer falls due.
void Update(FormEngine& engine, HWND window) {
  engine.RunHandler("a timer", [&] { engine.AdvanceRealTime(); });
  engine.RunHandler("the window", [&] {
    const PixelRect changed = engine.Paint();
    if (changed.Empty()) return;
    const RECT area{changed.x, changed.y, changed.x + changed.width, changed.y + changed.height};
    ::InvalidateRect(window, &area, FALSE);
  });
  // A timer of 0 ms would be held to the system's shortest anyway.
  const int64_t wait = std::max<int64_t>(engine.MillisecondsToNextTimer(kIdleWaitMs), 1);
  ::SetTimer(window, kClockTimer, static_cast<UINT>(wait), nullptr);
}

// Sends the window the engine's frame; the system keeps the drawing to the part to redraw.
void Show(const FormEngine& engine, HWND window) {
  PAINTSTRUCT paint;
  HDC dc = ::BeginPaint(window, &paint);
  const Canvas& frame = engine.Frame();
  if (frame.width() > 0 && frame.height() > 0) {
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
  }
  ::EndPaint(window, &paint);
}

LRESULT CALLBACK WindowProcedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  auto* state = reinterpret_cast<WindowState*>(::GetWindowLongPtrW(window, GWLP_USERDATA));
  if (state == nullptr) return ::DefWindowProcW(window, message, wparam, lparam);
  switch (message) {
    case WM_PAINT:
      Show(state->engine, window);
      return 0;
    case WM_ERASEBKGND:
      return 1;
    case WM_DESTROY:
      ::KillTimer(window, kClockTimer);
      ::PostQuitMessage(0);
      return 0;
    case WM_NCDESTROY:
      ::SetWindowLongPtrW(window, GWLP_USERDATA, 0);
      delete state;
      return ::DefWindowProcW(window, message, wparam, lparam);
    default:
      break;
  }
  // A failing handler is reported and the window goes on; nothing is thrown through the system.
  // Translate tells no input apart before it calls the engine: a call that threw was input.
  bool input = true;
  state->engine.RunHandler("the window",
                           [&] { input = Translate(*state, window, message, wparam, lparam); });
  if (!input) return ::DefWindowProcW(window, message, wparam, lparam);
  Update(state->engine, window);
  // Alt with a key still reaches the system, which closes the window on Alt+F4.
  if (message == WM_SYSKEYDOWN || message == WM_SYSKEYUP) {
    return ::DefWindowProcW(window, message, wparam, lparam);
  }
  return 0;
}

void Deliver(const MSG& message) {
  ::TranslateMessage(&message);
  ::DispatchMessageW(&message);
}

}  // namespace

HWND OpenFormWindow(FormEngine& engine, const std::string& title, std::string& reason) {
  HINSTANCE instance = ::GetModuleHandleW(nullptr);
  WNDCLASSEXW window_class{};
  window_class.cbSize = sizeof(window_class);
  window_class.lpfnWndProc = WindowProcedure;
  window_class.hInstance = instance;
  window_class.hCursor = ::LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
  window_class.lpszClassName = kWindowClass;
  // A second window of the process finds the class there already.
  if (::RegisterClassExW(&window_class) == 0 && ::GetLastError() != ERROR_CLASS_ALREADY_EXISTS) {
    reason = "cannot register the window class: " + WindowsErrorText(::GetLastError());
    return nullptr;
  }

  const DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
  RECT frame{0, 0, engine.WidthPixels(), engine.HeightPixels()};
  ::AdjustWindowRectEx(&frame, style, FALSE, 0);
  HWND window = ::CreateWindowExW(0, kWindowClass, WideFromUtf8(title).c_str(), style,
                                  CW_USEDEFAULT, CW_USEDEFAULT, frame.right - frame.left,
                                  frame.bottom - frame.top, nullptr, nullptr, instance, nullptr);
  if (window == nullptr) {
    reason = "cannot open a window: " + WindowsErrorText(::GetLastError());
    return nullptr;
  }
  // The window holds its state from here on and frees it when it goes (WM_NCDESTROY).
  auto* state = new WindowState{engine};
  ::SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(state));
  // The form takes the client area the system gave the window.
  RECT client{};
  ::GetClientRect(window, &client);
  engine.RunHandler("the window", [&] {
    engine.ResizeToPixels(client.right - client.left, client.bottom - client.top);
  });
  engine.RepaintAll();
  engine.StartRealTime();
  Update(engine, window);
  ::ShowWindow(window, SW_SHOWNORMAL);
  ::UpdateWindow(window);
  return window;
}

bool DeliverWaitingMessages() {
  MSG message;
  while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    if (message.message == WM_QUIT) return false;
    Deliver(message);
  }
  return true;
}

void RunMessageLoop() {
  MSG message;
  while (::GetMessageW(&message, nullptr, 0, 0) > 0) Deliver(message);
}

}  // namespace host
