#pragma once
// What every window of formhost shares: an SDL window showing a canvas a frame at a time, sized
// within the canvas limits.

#include <SDL2/SDL.h>

#include <string>

#include "host/render/canvas.h"

namespace host {

class SdlFrame {
 public:
  SdlFrame() = default;
  SdlFrame(const SdlFrame&) = delete;
  SdlFrame& operator=(const SdlFrame&) = delete;
  ~SdlFrame();

  // A resizable window of that many pixels, shown with the first frame presented; false, with
  // SDL's reason, when none can be made.
  bool Open(const std::string& title, int width, int height, std::string& reason);
  // Takes a new size from the window, held to 1 pixel at least and the canvas limits at most.
  bool Resize(int width, int height);
  // After an event saying the renderer lost what it held, makes its texture again; true for
  // such an event.
  bool Reset(const SDL_Event& event);
  // Sends the window the part `changed` of `frame`, which the window holds as it was otherwise,
  // and shows it. After Open, Resize or Reset the texture holds nothing: send the whole frame.
  void Show(const Canvas& frame, const PixelRect& changed);
  // Shows again what the window holds, after the system lost what was on the screen.
  void Present();
  void SetTitle(const std::string& title);

  int Width() const { return width_; }
  int Height() const { return height_; }

 private:
  bool MakeTexture(int width, int height);

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  int width_ = 0;
  int height_ = 0;
  bool revealed_ = false;
};

}  // namespace host
