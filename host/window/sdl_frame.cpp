#include "host/window/sdl_frame.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace host {
namespace {

void Fit(int& width, int& height) {
  width = std::clamp(width, 1, Canvas::kMaxSide);
  height = std::clamp(height, 1, Canvas::kMaxSide);
  height = static_cast<int>(std::min<int64_t>(height, Canvas::kMaxPixels / width));
}

}  // namespace

SdlFrame::~SdlFrame() {
  if (texture_ != nullptr) SDL_DestroyTexture(texture_);
  if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
  if (window_ != nullptr) SDL_DestroyWindow(window_);
}

bool SdlFrame::Open(const std::string& title, int width, int height, std::string& reason) {
  Fit(width, height);
  window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                             height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_HIDDEN);
  if (window_ != nullptr) renderer_ = SDL_CreateRenderer(window_, -1, 0);
  if (renderer_ == nullptr || !Resize(width, height)) {
    reason = std::string("cannot open a window: ") + SDL_GetError();
    return false;
  }
  SDL_StartTextInput();
  return true;
}

bool SdlFrame::Resize(int width, int height) {
  Fit(width, height);
  if (texture_ != nullptr && width == width_ && height == height_) return true;
  return MakeTexture(width, height);
}

bool SdlFrame::Reset(const SDL_Event& event) {
  // A renderer that lost its device lost its textures too: the next frame goes whole into a
  // new one.
  if (event.type != SDL_RENDER_DEVICE_RESET && event.type != SDL_RENDER_TARGETS_RESET) {
    return false;
  }
  MakeTexture(width_, height_);
  return true;
}

bool SdlFrame::MakeTexture(int width, int height) {
  if (texture_ != nullptr) SDL_DestroyTexture(texture_);
  texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING,
                               width, height);
  width_ = width;
  height_ = height;
  return texture_ != nullptr;
}

void SdlFrame::Show(const Canvas& frame, const PixelRect& changed) {
  // The texture is the window's size; a frame of another size waits for the resize to land.
  if (frame.width() != width_ || frame.height() != height_) return;
  if (!changed.Empty()) {
    const SDL_Rect area{changed.x, changed.y, changed.width, changed.height};
    const uint32_t* first =
        frame.pixels().data() + static_cast<std::ptrdiff_t>(changed.y) * frame.width() + changed.x;
    SDL_UpdateTexture(texture_, &area, first, frame.width() * static_cast<int>(sizeof(uint32_t)));
  }
  Present();
}

void SdlFrame::Present() {
  SDL_RenderClear(renderer_);
  SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
  SDL_RenderPresent(renderer_);
  // The window comes on the screen with its first frame, never empty: once it is there, it
  // shows the form and takes input for it.
  if (!revealed_) {
    SDL_ShowWindow(window_);
    revealed_ = true;
  }
}

void SdlFrame::SetTitle(const std::string& title) {
  SDL_SetWindowTitle(window_, title.c_str());
}

}  // namespace host
