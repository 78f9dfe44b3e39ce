// Opening the display: a probe in a child process first, since a display that does not answer
// can keep the window system's first connection waiting for ever.

#include <SDL2/SDL.h>
#include <X11/Xlib.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <optional>
#include <string_view>
#include <thread>

#include "host/window/display_density.h"
#include "host/window/sdl_window.h"

namespace host {
namespace {

constexpr auto kProbeTime = std::chrono::seconds(2);

bool opened = false;
float twips_per_pixel = 15;

std::string DisplayName() {
  const char* x11 = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  if (wayland != nullptr && *wayland != 0) return wayland;
  return x11 != nullptr ? x11 : "";
}

// SDL falls back to drivers that show nothing when the display fails; only a real one will do.
bool UsableDriver() {
  const char* driver = SDL_GetCurrentVideoDriver();
  if (driver == nullptr) return false;
  const std::string_view name = driver;
  return name == "x11" || name == "wayland";
}

// Whether a child process can open the display within the probe time.
bool DisplayAnswers() {
  const pid_t child = fork();
  if (child < 0) return true;  // no probe: let the real attempt say what is wrong
  if (child == 0) {
    const bool usable = SDL_Init(SDL_INIT_VIDEO) == 0 && UsableDriver();
    _exit(usable ? 0 : 1);
  }
  const auto give_up = std::chrono::steady_clock::now() + kProbeTime;
  int status = 0;
  while (waitpid(child, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > give_up) {
      kill(child, SIGKILL);
      waitpid(child, &status, 0);
      return false;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// The Xft.dpi of the X display's resources, read over a short-lived connection of its own.
std::optional<double> XResourcesDpi() {
  const char* driver = SDL_GetCurrentVideoDriver();
  if (driver == nullptr || std::string_view(driver) != "x11") return std::nullopt;
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) return std::nullopt;
  const char* resources = XResourceManagerString(display);
  std::optional<double> dpi = resources != nullptr ? XftDpi(resources) : std::nullopt;
  XCloseDisplay(display);
  return dpi;
}

// The density SDL reports for the first display.
std::optional<double> ToolkitDpi() {
  float diagonal = 0;
  float horizontal = 0;
  float vertical = 0;
  if (SDL_GetDisplayDPI(0, &diagonal, &horizontal, &vertical) != 0) return std::nullopt;
  return vertical > 0 ? vertical : horizontal;
}

float TwipsPerPixelOfDisplay() {
  return TwipsPerPixel(std::getenv("FORMHOST_SCALE"), XResourcesDpi(), ToolkitDpi());
}

}  // namespace

bool DisplayAvailable() {
  const char* x11 = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  return (x11 != nullptr && *x11 != 0) || (wayland != nullptr && *wayland != 0);
}

bool OpenDisplay(std::string& reason) {
  if (opened) return true;
  if (!DisplayAvailable()) {
    reason = "no display is set (DISPLAY or WAYLAND_DISPLAY)";
    return false;
  }
  if (!DisplayAnswers() || SDL_Init(SDL_INIT_VIDEO) != 0 || !UsableDriver()) {
    if (SDL_WasInit(SDL_INIT_VIDEO) != 0) SDL_Quit();
    reason = "cannot open the display " + DisplayName();
    return false;
  }
  opened = true;
  twips_per_pixel = TwipsPerPixelOfDisplay();
  return true;
}

float DisplayTwipsPerPixel() {
  return twips_per_pixel;
}

}  // namespace host
