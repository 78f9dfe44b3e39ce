// Any bytes as a picture: either a picture within the canvas limits comes back or the file format
// error (321). A picture that decodes must survive being saved as PNG and read back unchanged.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "host/automation/runtime_error.h"
#include "host/elements/picture.h"
#include "host/render/canvas.h"
#include "host/render/png_codec.h"

namespace {

void Require(bool holds, const char* what) {
  if (holds) return;
  std::fprintf(stderr, "fuzz_picture: %s\n", what);
  std::abort();
}

void CheckShape(const host::Picture& picture) {
  const int64_t width = picture.PixelWidth();
  const int64_t height = picture.PixelHeight();
  Require(width > 0 && height > 0, "empty picture");
  Require(width <= host::Canvas::kMaxSide && height <= host::Canvas::kMaxSide, "side too long");
  Require(width * height <= host::Canvas::kMaxPixels, "too many pixels");
  Require(picture.Pixels().size() == static_cast<size_t>(width * height), "pixel count");
  for (uint32_t pixel : picture.Pixels()) Require(pixel <= 0xFFFFFF, "pixel has a top byte");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::vector<uint8_t> bytes(data, data + size);
  std::shared_ptr<host::Picture> picture;
  try {
    picture = host::DecodePicture(bytes);
  } catch (const host::RuntimeError& error) {
    Require(error.Number() == host::kErrBadFileFormat, "unexpected error number");
    return 0;
  }
  Require(picture != nullptr, "no picture and no error");
  CheckShape(*picture);

  // Saving a decoded picture may not fail, so nothing here catches.
  const std::vector<uint8_t> png = host::EncodePictureAsPng(*picture);
  const std::shared_ptr<host::Picture> again = host::DecodePicture(png);
  Require(again != nullptr, "the saved PNG gave no picture");
  Require(again->PixelWidth() == picture->PixelWidth(), "width changed");
  Require(again->PixelHeight() == picture->PixelHeight(), "height changed");
  Require(again->Pixels() == picture->Pixels(), "pixels changed");
  return 0;
}
