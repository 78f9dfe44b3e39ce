#pragma once
// The standard picture object: a decoded image shown as an element's background, reachable by
// member ids as its Width and Height in HIMETRIC.

#include <cstdint>
#include <memory>
#include <vector>

#include "host/automation/dispatch.h"
#include "host/render/pixel_image.h"

namespace host {

class Picture : public Dispatch, public PixelImage {
 public:
  static constexpr DispId kWidth = 4;  // HIMETRIC, as the object reports its size
  static constexpr DispId kHeight = 5;

  Picture(int width, int height, std::vector<uint32_t> pixels);
  explicit Picture(PixelImage image) : PixelImage(std::move(image)) {}

  const InterfaceInfo& Interface() const override;
  Variant Invoke(DispId id, InvokeKind kind, std::span<Variant> args) override;
};

using PicturePtr = std::shared_ptr<Picture>;

// A picture object from PNG or BMP bytes; fails as DecodeImage does.
PicturePtr DecodePicture(const std::vector<uint8_t>& bytes);

}  // namespace host
