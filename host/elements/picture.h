#pragma once
// The standard picture object: a decoded image shown as an element's background. Pixels are
// 0x00RRGGBB, top row first.

#include <cstdint>
#include <memory>
#include <vector>

#include "host/automation/dispatch.h"

namespace host {

class Picture : public Dispatch {
 public:
  static constexpr DispId kWidth = 4;  // HIMETRIC, as the object reports its size
  static constexpr DispId kHeight = 5;

  Picture(int width, int height, std::vector<uint32_t> pixels);

  int PixelWidth() const { return width_; }
  int PixelHeight() const { return height_; }
  const std::vector<uint32_t>& Pixels() const { return pixels_; }

  const InterfaceInfo& Interface() const override;
  Variant Invoke(DispId id, InvokeKind kind, std::span<Variant> args) override;

 private:
  int width_;
  int height_;
  std::vector<uint32_t> pixels_;
};

using PicturePtr = std::shared_ptr<Picture>;

}  // namespace host
