// The list's look and its saved state: font, enabled state, colours, pictures and border, the
// nine property-bag keys, and pushing the font and text colour into the row captions.

#include <algorithm>

#include "controls/list/Tunelane.h"

namespace songdeck {

namespace {

// Property-bag defaults, the same for reading and writing so every value survives a round trip.
const host::Variant kEnabledDefault = host::Variant::Bool(true);
const host::Variant kBackColorDefault = host::Variant(static_cast<int32_t>(0x8000000F));
const host::Variant kColourDefault = host::Variant(int32_t{0});
const host::Variant kBorderStyleDefault = host::Variant(int32_t{1});
const host::Variant kVisibleItemCountDefault = host::Variant(int16_t{8});

// A bag's object under `key` as the kind asked for; another kind of value is a type mismatch.
template <class Object>
std::shared_ptr<Object> ReadObject(const host::PropertyBag& bag, const char* key) {
  host::DispatchPtr object = host::ToObject(bag.ReadProperty(key, host::Variant::Nothing()));
  if (!object) return nullptr;
  auto typed = std::dynamic_pointer_cast<Object>(object);
  if (!typed) host::Raise(host::kErrTypeMismatch);
  return typed;
}

host::Variant ObjectValue(host::DispatchPtr object) {
  return host::Variant(std::move(object));
}

}  // namespace

host::FontPtr Tunelane::Font() {
  if (!font_) font_ = std::make_shared<host::Font>();
  return font_;
}

void Tunelane::Font(host::FontPtr font) {
  font_ = std::move(font);
  item_height_ = MeasureItemHeight();
  // The captions keep their font; only the row height follows the new one.
  ApplyHeightSnap();
  PropertyChanged("Font");
}

void Tunelane::Enabled(bool value) {
  enabled_flag_ = value;
  if (Ambient().UserMode) SetEnabled(value);
  PropertyChanged("Enabled");
}

OleColor Tunelane::BackColor() const {
  return static_cast<OleColor>(picViewPort.BackColor());
}

void Tunelane::BackColor(OleColor colour) {
  picViewPort.SetBackColor(static_cast<int32_t>(colour));
  PropertyChanged("BackColor");
}

void Tunelane::ForeColor(OleColor colour) {
  fore_color_ = colour;
  PropertyChanged("ForeColor");
}

void Tunelane::SelectForeColor(OleColor colour) {
  select_fore_color_ = colour;
  PropertyChanged("SelectForeColor");
}

host::PicturePtr Tunelane::BackPicture() const {
  return picViewPort.GetPicture();
}

void Tunelane::BackPicture(host::PicturePtr picture) {
  picViewPort.SetPicture(std::move(picture));
  PropertyChanged("BackPicture");
}

host::PicturePtr Tunelane::SelectPicture() const {
  return picSelItem.GetPicture();
}

void Tunelane::SelectPicture(host::PicturePtr picture) {
  picSelItem.SetPicture(std::move(picture));
  PropertyChanged("SelectPicture");
}

BorderStyleConst Tunelane::BorderStyle() const {
  return static_cast<BorderStyleConst>(picViewPort.BorderStyle());
}

void Tunelane::BorderStyle(BorderStyleConst style) {
  int16_t narrowed = host::ToI2(host::Variant(static_cast<int32_t>(style)));
  picViewPort.SetBorderStyle(narrowed);
  UserControl_Resize();
  PropertyChanged("BorderStyle");
}

void Tunelane::ApplyRowFont(const host::FontPtr& font) {
  const int upper = lblItem.UBound();
  for (int i = 0; i <= upper; ++i) {
    if (lblItem.Exists(i)) lblItem(i).SetFont(font);
  }
}

void Tunelane::ApplyRowForeColor(OleColor colour) {
  const int upper = lblItem.UBound();
  for (int i = 0; i <= upper; ++i) {
    if (lblItem.Exists(i)) lblItem(i).SetForeColor(static_cast<int32_t>(colour));
  }
}

void Tunelane::UserControl_ReadProperties(host::PropertyBag& bag) {
  // In this order; a value that cannot be converted stops the reading where it stands.
  font_ = ReadObject<host::Font>(bag, "Font");
  enabled_flag_ = host::ToBool(bag.ReadProperty("Enabled", kEnabledDefault));
  picViewPort.SetBackColor(host::ToI4(bag.ReadProperty("BackColor", kBackColorDefault)));
  fore_color_ = static_cast<OleColor>(host::ToI4(bag.ReadProperty("ForeColor", kColourDefault)));
  select_fore_color_ =
      static_cast<OleColor>(host::ToI4(bag.ReadProperty("SelectForeColor", kColourDefault)));
  picViewPort.SetPicture(ReadObject<host::Picture>(bag, "BackPicture"));
  picSelItem.SetPicture(ReadObject<host::Picture>(bag, "SelectPicture"));
  picViewPort.SetBorderStyle(host::ToI2(bag.ReadProperty("BorderStyle", kBorderStyleDefault)));
  // Stored as read; the next resize derives the row count from the height.
  visible_item_count_ = host::ToI4(bag.ReadProperty("VisibleItemCount", kVisibleItemCountDefault));
  // In a designer the control always stays enabled.
  SetEnabled(Ambient().UserMode ? enabled_flag_ : true);
  item_height_ = MeasureItemHeight();
  // A count saved past the rows the list lays out is kept to them, so the form still loads.
  visible_item_count_ = std::min(visible_item_count_, MaxRows());
  LayoutRows();
  ApplyRowFont(font_);
  ApplyRowForeColor(fore_color_);
}

void Tunelane::UserControl_WriteProperties(host::PropertyBag& bag) {
  bag.WriteProperty("Font", ObjectValue(Font()), host::Variant::Nothing());
  bag.WriteProperty("Enabled", host::Variant::Bool(enabled_flag_), kEnabledDefault);
  bag.WriteProperty("BackColor", host::Variant(picViewPort.BackColor()), kBackColorDefault);
  bag.WriteProperty("ForeColor", host::Variant(static_cast<int32_t>(fore_color_)), kColourDefault);
  bag.WriteProperty("SelectForeColor", host::Variant(static_cast<int32_t>(select_fore_color_)),
                    kColourDefault);
  bag.WriteProperty("BackPicture", ObjectValue(picViewPort.GetPicture()), host::Variant::Nothing());
  bag.WriteProperty("SelectPicture", ObjectValue(picSelItem.GetPicture()),
                    host::Variant::Nothing());
  bag.WriteProperty("BorderStyle", host::Variant(picViewPort.BorderStyle()), kBorderStyleDefault);
  bag.WriteProperty("VisibleItemCount", host::Variant(visible_item_count_),
                    kVisibleItemCountDefault);
}

}  // namespace songdeck
