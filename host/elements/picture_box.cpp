#include "host/elements/picture_box.h"

#include "host/automation/runtime_error.h"
#include "host/container/runtime.h"

namespace host {
namespace {

constexpr float kBorderPixels = 2;  // a fixed single border on each side

}  // namespace

PictureBox::PictureBox(ElementHost& parent, std::string name) : Element(parent, std::move(name)) {
  MarkAsWindow();
}

float PictureBox::TwipsPerUnitX() const {
  return scale_mode_ == ScaleMode::Pixels ? HostRuntime().TwipsPerPixelX() : 1.0f;
}

float PictureBox::TwipsPerUnitY() const {
  return scale_mode_ == ScaleMode::Pixels ? HostRuntime().TwipsPerPixelY() : 1.0f;
}

float PictureBox::BorderTwipsX() const {
  return border_style_ == 0 ? 0 : kBorderPixels * HostRuntime().TwipsPerPixelX();
}

float PictureBox::BorderTwipsY() const {
  return border_style_ == 0 ? 0 : kBorderPixels * HostRuntime().TwipsPerPixelY();
}

float PictureBox::ScaleWidth() const {
  float outer = Width() * Parent().TwipsPerUnitX();
  float inner = outer - 2 * BorderTwipsX();
  return (inner > 0 ? inner : 0) / TwipsPerUnitX();
}

float PictureBox::ScaleHeight() const {
  float outer = Height() * Parent().TwipsPerUnitY();
  float inner = outer - 2 * BorderTwipsY();
  return (inner > 0 ? inner : 0) / TwipsPerUnitY();
}

void PictureBox::SetPicture(PicturePtr picture) {
  picture_ = std::move(picture);
  if (auto_size_) SizeToPicture();
}

void PictureBox::SetBorderStyle(int16_t style) {
  if (style != 0 && style != 1) Raise(kErrInvalidPropertyValue);
  border_style_ = style;
}

void PictureBox::SetAutoSize(bool value) {
  auto_size_ = value;
  if (auto_size_) SizeToPicture();
}

void PictureBox::SizeToPicture() {
  if (!picture_) return;
  const Runtime& runtime = HostRuntime();
  float width = picture_->PixelWidth() * runtime.TwipsPerPixelX() + 2 * BorderTwipsX();
  float height = picture_->PixelHeight() * runtime.TwipsPerPixelY() + 2 * BorderTwipsY();
  Element::SetWidth(width / Parent().TwipsPerUnitX());
  Element::SetHeight(height / Parent().TwipsPerUnitY());
}

void PictureBox::Refresh() {
  ++refresh_count_;
  const Runtime& runtime = HostRuntime();
  if (runtime.Tracing()) runtime.Trace("refresh " + Name());
}

}  // namespace host
