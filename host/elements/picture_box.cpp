/*
 * Converts a picture box's size between its container's units and its own, with twips as the
 * common step, and applies picture, border and AutoSize changes. Outer sizes are in the parent's
 * units, inner ones in the box's own scale. A new picture and turning AutoSize on share one
 * resizing step.
 */
#include "host/elements/picture_box.h"

#include "host/automation/runtime_error.h"
#include "host/elements/geometry.h"

namespace host {

PictureBox::PictureBox(ElementHost& parent, std::string name) : Element(parent, std::move(name)) {
  MarkAsWindow();
}

float PictureBox::TwipsPerUnitX() const {
  return scale_mode_ == ScaleMode::Pixels ? Services().TwipsPerPixelX() : 1.0f;
}

float PictureBox::TwipsPerUnitY() const {
  return scale_mode_ == ScaleMode::Pixels ? Services().TwipsPerPixelY() : 1.0f;
}

float PictureBox::ScaleWidth() const {
  // The parent's scale applies outside, the box's own inside: 1470 inner twips at 15 a pixel read
  // as 98 in pixel mode, 1470 in twips.
  const float outer = Width() * Parent().TwipsPerUnitX();
  return InnerTwips(outer, border_style_, Services().TwipsPerPixelX()) / TwipsPerUnitX();
}

float PictureBox::ScaleHeight() const {
  const float outer = Height() * Parent().TwipsPerUnitY();
  return InnerTwips(outer, border_style_, Services().TwipsPerPixelY()) / TwipsPerUnitY();
}

void PictureBox::SetPicture(PicturePtr picture) {
  picture_ = std::move(picture);
  Damaged();
  if (auto_size_) SizeToPicture();
}

void PictureBox::SetBorderStyle(int16_t style) {
  if (style != 0 && style != 1) Raise(kErrInvalidPropertyValue);
  border_style_ = style;
  Damaged();
}

void PictureBox::SetAutoSize(bool value) {
  auto_size_ = value;
  // Turning it off keeps the present size.
  if (auto_size_) SizeToPicture();
}

void PictureBox::SizeToPicture() {
  // Without a picture the box keeps its size.
  if (!picture_) return;
  const ElementServices& services = Services();
  const float tx = services.TwipsPerPixelX();
  const float ty = services.TwipsPerPixelY();
  // The border is added on both sides, so the inner area matches the picture.
  float width = picture_->PixelWidth() * tx + 2 * BorderTwips(border_style_, tx);
  float height = picture_->PixelHeight() * ty + 2 * BorderTwips(border_style_, ty);
  Element::SetWidth(width / Parent().TwipsPerUnitX());
  Element::SetHeight(height / Parent().TwipsPerUnitY());
}

void PictureBox::Refresh() {
  ++refresh_count_;
  Damaged();
  const ElementServices& services = Services();
  // The message is built only while tracing; the count rises regardless.
  if (services.Tracing()) services.Trace("refresh " + Name());
}

}  // namespace host
