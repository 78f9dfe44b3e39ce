/*
 * Decodes image bytes into a shared picture object and reports its size through a table of two
 * members that have getters but no setters. The table is shared by all pictures, and its getters
 * work out the size from the pixel dimensions on each call, so no converted size is stored.
 */
#include "host/elements/picture.h"

#include "host/automation/member_table.h"
#include "host/automation/rounding.h"
#include "host/render/png_codec.h"

namespace host {
namespace {

using Table = MemberTable<Picture>;

// HIMETRIC (hundredths of a millimetre) of a length in pixels at 96 pixels an inch.
Variant Himetric(int pixels) {
  // An inch is 2540 units, so 96 pixels give 2540 and 100 give 2645.83, rounded to 2646. The
  // product is a double, so a large pixel count cannot overflow int.
  return Variant(RoundToInt32(pixels * 2540.0 / 96.0));
}

MemberInfo ReadOnly(std::string name, DispId id) {
  MemberInfo info;
  info.name = std::move(name);
  info.id = id;
  info.type.type = VarType::I4;
  return info;
}

const Table& PictureTable() {
  static const Table table(InterfaceInfo{.name = "Picture"},
                           {
                               {.info = ReadOnly("Width", Picture::kWidth),
                                .get = [](Picture& p, auto) { return Himetric(p.PixelWidth()); }},
                               {.info = ReadOnly("Height", Picture::kHeight),
                                .get = [](Picture& p, auto) { return Himetric(p.PixelHeight()); }},
                           });
  return table;
}

}  // namespace

Picture::Picture(int width, int height, std::vector<uint32_t> pixels)
    : PixelImage(width, height, std::move(pixels)) {}

PicturePtr DecodePicture(const std::vector<uint8_t>& bytes) {
  return std::make_shared<Picture>(DecodeImage(bytes));
}

const InterfaceInfo& Picture::Interface() const {
  return PictureTable().Interface();
}

Variant Picture::Invoke(DispId id, InvokeKind kind, std::span<Variant> args) {
  return PictureTable().Invoke(*this, id, kind, args);
}

}  // namespace host
