// The runtime's drawing: colours, the canvas, picture files, picture box drawing and painting a
// control's surface.

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "controls/list/Tunelane.h"
#include "host/automation/runtime_error.h"
#include "host/elements/picture.h"
#include "host/elements/picture_box.h"
#include "host/render/bmp_encode.h"
#include "host/render/canvas.h"
#include "host/render/colours.h"
#include "host/render/png_codec.h"
#include "host/view/painter.h"
#include "tests/support/form_fixture.h"

namespace {

using Rows = std::vector<std::string>;

// Pixels are 0xRRGGBB, while colours handed to the boxes' setters and to Line hold red in the low
// byte: 0x000000FF passed to Line reads back from the canvas as kRed, and 0x00FF0000 as kBlue.
constexpr uint32_t kRed = 0xFF0000;
constexpr uint32_t kGreen = 0x00FF00;
constexpr uint32_t kBlue = 0x0000FF;
constexpr uint32_t kWhite = 0xFFFFFF;

// The canvas as one character a pixel, from `legend`; '?' for a colour not in it.
Rows Picture(const host::Canvas& canvas, const std::map<uint32_t, char>& legend) {
  // A colour missing from the legend leaves its '?' in place, so an unexpected pixel fails the
  // comparison and shows where it is instead of passing for a known one.
  Rows rows(static_cast<size_t>(canvas.height()), std::string(canvas.width(), '?'));
  for (int y = 0; y < canvas.height(); ++y) {
    for (int x = 0; x < canvas.width(); ++x) {
      auto found = legend.find(canvas.GetPixel(x, y));
      if (found != legend.end()) rows[y][x] = found->second;
    }
  }
  return rows;
}

// Gives 0 when the bytes decode, so a damaged file that is accepted fails its check too. An
// exception of another type is not caught here and fails the calling test.
int32_t ErrorOf(const std::vector<uint8_t>& bytes) {
  try {
    host::DecodePicture(bytes);
  } catch (const host::RuntimeError& error) {
    return error.Number();
  }
  return 0;
}

// Writes the low byte first, as BMP headers need: -2 cast to uint32_t becomes FE FF FF FF. The
// at() call throws if the four bytes would run past the end.
void Put32(std::vector<uint8_t>& bytes, size_t at, uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes.at(at + i) = static_cast<uint8_t>(value >> (8 * i));
}

// A 2x2 bottom-up 8-bit BMP: palette {red, green, blue}, pixels (top row first) 0 1 / 2 0.
std::vector<uint8_t> Bmp8() {
  // 14 bytes of file header and 40 of info header, then three 4-byte palette entries, then two
  // rows of 2 pixels, each padded to 4 bytes: 54 + 12 + 8 = 74 bytes in all.
  std::vector<uint8_t> bytes(54 + 3 * 4 + 2 * 4, 0);
  bytes[0] = 'B';
  bytes[1] = 'M';
  Put32(bytes, 2, static_cast<uint32_t>(bytes.size()));
  // The pixels begin at byte 66, right behind the short palette. This must agree with the palette
  // count written at 46 and with the row positions filled in below.
  Put32(bytes, 10, 54 + 12);
  Put32(bytes, 14, 40);
  Put32(bytes, 18, 2);
  // A positive height means the bottom row is stored first, which is why the row at byte 66 is the
  // lower one and the row at byte 70 the upper one.
  Put32(bytes, 22, 2);
  bytes[26] = 1;
  bytes[28] = 8;
  // The count has to be given, because in an 8-bit BMP a zero here stands for a full palette of
  // 256 entries.
  Put32(bytes, 46, 3);
  const uint8_t palette[] = {0, 0, 255, 0, 0, 255, 0, 0, 255, 0, 0, 0};  // B, G, R, 0 each
  std::copy(std::begin(palette), std::end(palette), bytes.begin() + 54);
  bytes[66] = 2;  // bottom row
  bytes[67] = 0;
  bytes[70] = 0;  // top row
  bytes[71] = 1;
  return bytes;
}

TEST(Colours, PlainColoursSwapToRgbAndSystemColoursComeFromTheTable) {
  // Without the top bit the value is a plain colour whose red and blue change places, 0x00112233
  // giving 0x332211; the 02 in the top byte of 0x02FF0000 has no effect. With the top bit set the
  // low part picks a system colour, and a number past the table, such as 0x1F or 0x100, gives
  // black.
  const struct {
    uint32_t ole;
    uint32_t rgb;
  } cases[] = {
      {0x000000FF, 0xFF0000}, {0x00112233, 0x332211}, {0x02FF0000, 0x0000FF},
      {0x8000000F, 0xF0F0F0}, {0x80000005, 0xFFFFFF}, {0x80000006, 0x646464},
      {0x80000007, 0x000000}, {0x80000008, 0x000000}, {0x80000012, 0x000000},
      {0x8000000D, 0x0078D7}, {0x8000001F, 0x000000},  // past the table
      {0x80000100, 0x000000},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(host::ResolveColour(static_cast<int32_t>(c.ole)), c.rgb) << std::hex << c.ole;
  }
}

TEST(Canvas, LinesIncludeBothEndsAndStayInsideTheCanvas) {
  const struct {
    // The line from (4,1) to (0,3) fixes how ties fall: at x=3 the exact height is 1.5 and the
    // pixel lands in row 2, at x=1 it is 2.5 and lands in row 3. The huge ends check that a
    // difference of 4294967295, too big for an int, still gives the right slope.
    int x0, y0, x1, y1;
    Rows rows;
  } cases[] = {
      {0, 2, 4, 2, {".....", ".....", "#####", ".....", "....."}},
      {3, 4, 3, 0, {"...#.", "...#.", "...#.", "...#.", "...#."}},
      {0, 0, 4, 4, {"#....", ".#...", "..#..", "...#.", "....#"}},
      {4, 1, 0, 3, {".....", "....#", "..##.", "##...", "....."}},
      {-20, 1, 2000000000, 1, {".....", "#####", ".....", ".....", "....."}},
      {2, 2, 2, 2, {".....", ".....", "..#..", ".....", "....."}},
      {-2147483647 - 1,
       -2147483647 - 1,
       2147483647,
       2147483647,
       {"#....", ".#...", "..#..", "...#.", "....#"}},
  };
  for (const auto& c : cases) {
    host::Canvas canvas(5, 5, kWhite);
    canvas.DrawLine(c.x0, c.y0, c.x1, c.y1, 0);
    EXPECT_EQ(Picture(canvas, {{kWhite, '.'}, {0, '#'}}), c.rows)
        << c.x0 << "," << c.y0 << " " << c.x1 << "," << c.y1;
  }
}

TEST(Canvas, PicturesAreClippedToTheCanvasAndTheClip) {
  // Top row red and green, bottom row blue and black. Each case lets a different part through: at
  // (-1,-1) only the black corner reaches the canvas, at (2,2) only the red one.
  const host::Picture picture(2, 2, {kRed, kGreen, kBlue, 0});
  const struct {
    int x, y;
    host::PixelRect clip;
    Rows rows;
  } cases[] = {
      {-1, -1, {0, 0, 3, 3}, {"k..", "...", "..."}},
      {2, 2, {0, 0, 3, 3}, {"...", "...", "..r"}},
      {1, 0, {0, 0, 2, 3}, {".r.", ".b.", "..."}},
      {0, 0, {1, 1, 9, 9}, {"...", ".k.", "..."}},
  };
  for (const auto& c : cases) {
    host::Canvas canvas(3, 3, kWhite);
    // The clip has to be set before the drawing it limits. In the last case it reaches beyond the
    // 3x3 canvas, so both limits must hold at once.
    canvas.SetClip(c.clip);
    canvas.DrawPicture(picture, c.x, c.y);
    EXPECT_EQ(Picture(canvas, {{kWhite, '.'}, {kRed, 'r'}, {kBlue, 'b'}, {0, 'k'}}), c.rows)
        << c.x << "," << c.y;
  }
}

TEST(Canvas, TextDarkensPixelsInsideItsLineBoxOnly) {
  const host::FontStyle font{u"DejaVu Sans", 12, false, false};
  const int left = 4;
  const int top = 3;
  // Rounded up so that a pixel the text covers only in part still counts as inside its box.
  const int right = left + static_cast<int>(std::ceil(host::TextWidthPixels(font, u"A", 96)));
  const int bottom = top + static_cast<int>(std::ceil(host::TextHeightPixels(font, u"A", 96)));
  // The spare 6 pixels to the right and below, with the 4 and 3 before the text, give ink that
  // strays out of the box somewhere to be seen.
  host::Canvas canvas(right + 6, bottom + 6, kWhite);
  canvas.DrawText(font, u"A", left, top, 0, 96);
  int dark = 0;
  for (int y = 0; y < canvas.height(); ++y) {
    for (int x = 0; x < canvas.width(); ++x) {
      const uint32_t pixel = canvas.GetPixel(x, y);
      if (x >= left && x < right && y >= top && y < bottom) {
        // The comparison is on the whole number, so the red byte decides first; for black text
        // blended with white, whose three parts are about equal, it picks out the nearly black
        // pixels.
        dark += pixel < 0x404040;
      } else {
        EXPECT_EQ(pixel, kWhite) << x << "," << y;
      }
    }
  }
  // A low bar on purpose: it rules out an empty or faint drawing without depending on the exact
  // shape of the letter.
  EXPECT_GT(dark, 5);
}

TEST(PictureFiles, PngKeepsEveryPixel) {
  host::Canvas canvas(3, 2, 0);
  const std::vector<uint32_t> colours = {kRed, kGreen, kBlue, kWhite, 0x123456, 0};
  // Fills row by row, the order Pixels() gives back: i=4 goes to (1,1) and holds 0x123456.
  for (int i = 0; i < 6; ++i) canvas.SetPixel(i % 3, i / 3, colours[i]);
  const std::vector<uint8_t> png = host::EncodePng(canvas);
  ASSERT_GE(png.size(), 8u);
  EXPECT_EQ(png[1], 'P');
  auto picture = host::DecodePicture(png);
  EXPECT_EQ(picture->PixelWidth(), 3);
  EXPECT_EQ(picture->PixelHeight(), 2);
  EXPECT_EQ(picture->Pixels(), colours);
  // A second trip, this time encoding from the decoded picture instead of from a canvas, must lose
  // nothing either.
  EXPECT_EQ(host::DecodePicture(host::EncodePictureAsPng(*picture))->Pixels(), colours);
}

TEST(PictureFiles, BmpRowsAndPalettesDecode) {
  std::vector<uint8_t> top_down = host::EncodeBmp24(2, 2, {kRed, kGreen, kBlue, kWhite});
  Put32(top_down, 22, static_cast<uint32_t>(-2));  // the same rows read top row first
  const struct {
    const char* name;
    std::vector<uint8_t> bytes;
    int width;
    // Listed top row first whatever the order in the file. In the 24-bit case a row of three
    // pixels is 9 bytes padded to 12; in the 4-bit case each hex digit is a palette index, so 9,
    // A, C and F come out red, green, blue and white.
    std::vector<uint32_t> pixels;
  } cases[] = {
      {"24-bit, padded rows",
       host::EncodeBmp24(3, 2, {kRed, kGreen, kBlue, kWhite, 0, 0x123456}),
       3,
       {kRed, kGreen, kBlue, kWhite, 0, 0x123456}},
      {"24-bit top-down", top_down, 2, {kBlue, kWhite, kRed, kGreen}},
      {"4-bit",
       host::EncodeBmp4(2, 2, host::kVgaPalette, {"9A", "CF"}),
       2,
       {kRed, kGreen, kBlue, kWhite}},
      {"8-bit", Bmp8(), 2, {kRed, kGreen, kBlue, kRed}},
  };
  for (const auto& c : cases) {
    auto picture = host::DecodePicture(c.bytes);
    EXPECT_EQ(picture->PixelWidth(), c.width) << c.name;
    EXPECT_EQ(picture->Pixels(), c.pixels) << c.name;
  }
}

TEST(PictureFiles, DamagedFilesAreBadFileFormat) {
  host::Canvas canvas(2, 2, kRed);
  const std::vector<uint8_t> png = host::EncodePng(canvas);
  const std::vector<uint8_t> bmp = host::EncodeBmp4(2, 2, host::kVgaPalette, {"01", "23"});
  // Takes the bytes by value, so each case damages its own copy and calls can be nested to change
  // both width and height.
  auto patched = [](std::vector<uint8_t> bytes, size_t at, uint32_t value) {
    Put32(bytes, at, value);
    return bytes;
  };
  std::vector<uint8_t> noise(64);
  uint32_t seed = 12345;
  // A fixed seed and unsigned arithmetic, which wraps around, give the same noise on every run.
  for (uint8_t& b : noise) b = static_cast<uint8_t>((seed = seed * 1103515245 + 12345) >> 16);
  std::vector<uint8_t> bad_crc = png;
  // The end chunk takes the last 12 bytes and the checksum of the chunk before it the 4 ahead of
  // those, so 20 from the end is still chunk data, and the stored checksum no longer matches it.
  bad_crc[png.size() - 20] ^= 0xFF;  // inside the compressed pixels

  const struct {
    const char* name;
    // The patched offsets are the BMP header's width (18), height (22), compression (30) and
    // palette count (46). A height of 0x80000000 is the one negative value whose sign cannot be
    // flipped in 32 bits, and 20000 x 20000 claims 400 million pixels from a tiny file. With a
    // palette count of 2, the indices 2 and 3 point past its end.
    std::vector<uint8_t> bytes;
  } cases[] = {
      {"empty", {}},
      {"noise", noise},
      {"png cut in half", {png.begin(), png.begin() + png.size() / 2}},
      {"png signature only", {png.begin(), png.begin() + 8}},
      {"png damaged pixels", bad_crc},
      {"bmp absurd width", patched(bmp, 18, 100000)},
      {"bmp absurd height", patched(bmp, 22, 0x80000000)},
      {"bmp 20000 x 20000", patched(patched(bmp, 18, 20000), 22, 20000)},
      {"bmp pixels cut off", {bmp.begin(), bmp.end() - 4}},
      {"bmp compressed", patched(bmp, 30, 2)},
      {"bmp palette shorter than its indices", patched(bmp, 46, 2)},
      {"bmp header only", {bmp.begin(), bmp.begin() + 20}},
  };
  for (const auto& c : cases) EXPECT_EQ(ErrorOf(c.bytes), host::kErrBadFileFormat) << c.name;
}

class PictureBoxDrawing : public testing_support::FormFixture {
 protected:
  PictureBoxDrawing() : box(form, "picDraw") {
    // Without a border the drawing covers the whole box, so the rows compared below are the full 6
    // x 4 pixels.
    box.SetBorderStyle(0);
    box.Move(0, 0, 6 * 15, 4 * 15);  // 6 x 4 pixels
  }
  // Needs a drawing to exist: Drawing() is null before the first Line or Print and again after
  // Cls, and the result is dereferenced unchecked.
  Rows Shown() { return Picture(*box.Drawing(), {{0xF0F0F0, '.'}, {kRed, 'r'}, {kBlue, 'p'}}); }

  host::PictureBox box;
};

TEST_F(PictureBoxDrawing, LinesLandOnThePixelGridRoundingHalfToEven) {
  box.SetPicture(std::make_shared<host::Picture>(2, 2, std::vector<uint32_t>(4, kBlue)));
  // At 15 twips to a pixel, 7.5 is 0.5 and goes to row 0, 22.5 is 1.5 and goes to row 2, and 37.5
  // is 2.5 and also goes to row 2. Rounding halves upwards would put the first line in row 1 and
  // the third in row 3.
  const struct {
    host::ScaleMode scale;
    float x0, y0, x1, y1;
    Rows rows;
  } cases[] = {
      {host::ScaleMode::Twips, 0, 7.5f, 75, 7.5f, {"rrrrrr", "pp....", "......", "......"}},
      {host::ScaleMode::Twips, 0, 22.5f, 75, 22.5f, {"pp....", "pp....", "rrrrrr", "......"}},
      {host::ScaleMode::Twips, 0, 37.5f, 75, 37.5f, {"pp....", "pp....", "rrrrrr", "......"}},
      {host::ScaleMode::Pixels, 1, 1, 1, 3, {"pp....", "pr....", ".r....", ".r...."}},
  };
  for (const auto& c : cases) {
    // Drops the previous case's line but not the picture, which lies under the next drawing again.
    box.Cls();
    EXPECT_EQ(box.Drawing(), nullptr);
    box.SetScaleMode(c.scale);
    box.Line(c.x0, c.y0, c.x1, c.y1, 0x000000FF);
    ASSERT_NE(box.Drawing(), nullptr);
    EXPECT_EQ(Shown(), c.rows) << c.y0;
    // The current point ends at the line's end in the units of the scale mode, 75 twips here and
    // not pixel 5.
    EXPECT_EQ(box.CurrentX(), c.x1);
    EXPECT_EQ(box.CurrentY(), c.y1);
  }
}

TEST_F(PictureBoxDrawing, PrintWritesLineAfterLineWithoutABackground) {
  box.Move(0, 0, 120 * 15, 60 * 15);
  box.SetForeColor(0x000000FF);
  // Has to measure like the font the box prints with, since the expected line height and text
  // width are both worked out from it.
  const host::FontStyle font{u"Sans", 8.25, false, false};
  const double line = host::TextHeightPixels(font, u"", 96);
  const int text_right = 20 + static_cast<int>(std::ceil(host::TextWidthPixels(font, u"Hi", 96)));
  // The rows holding red ink.
  const auto inked_rows = [&] {
    std::vector<int> rows;
    const host::Canvas& drawing = *box.Drawing();
    for (int y = 0; y < drawing.height(); ++y) {
      for (int x = 0; x < drawing.width(); ++x) {
        const uint32_t p = drawing.GetPixel(x, y);
        // The background 0xF0F0F0 passes the red test too, so it is the low blue part that tells
        // ink from it. Edge pixels blended with the background count once they are roughly half
        // covered.
        if (p >> 16 >= 0xF0 && (p & 0xFF) < 0x80) {
          rows.push_back(y);
          // One inked pixel is enough, so each row is listed once and in rising order, and back()
          // is the lowest inked row.
          break;
        }
      }
    }
    return rows;
  };

  box.SetCurrentX(300);  // 20 pixels
  box.Print(u"Hi");
  // Print goes back to the left edge and one line down, so the second "Hi" starts at 0 and not at
  // pixel 20.
  EXPECT_EQ(box.CurrentX(), 0);
  EXPECT_FLOAT_EQ(box.CurrentY(), static_cast<float>(line * 15));
  const std::vector<int> first = inked_rows();
  ASSERT_FALSE(first.empty());
  EXPECT_LT(first.back(), line);
  // The pixels just before and just after the text keep the box's colour, which a filled strip
  // behind the text would not guarantee.
  for (int x : {19, text_right + 1}) EXPECT_EQ(box.Drawing()->GetPixel(x, 2), 0xF0F0F0u) << x;

  box.Print(u"Hi");
  EXPECT_FLOAT_EQ(box.CurrentY(), static_cast<float>(2 * line * 15));
  EXPECT_GE(inked_rows().back(), line);
  box.Cls();
  EXPECT_EQ(box.Drawing(), nullptr);
  EXPECT_EQ(box.CurrentY(), 0);
}

// After a resize, what was drawn stays where it was, cut to the new size, over the background
// colour of the moment of the resize; what a shrink cut off does not come back.
TEST_F(PictureBoxDrawing, AResizeKeepsWhatWasDrawnWhereItWas) {
  constexpr int32_t kOleRed = 0x000000FF;
  constexpr int32_t kOleBlue = 0x00FF0000;
  box.SetScaleMode(host::ScaleMode::Pixels);
  box.Line(0, 0, 5, 0, kOleRed);
  box.Move(0, 0, 8 * 15, 4 * 15);
  box.Line(0, 3, 0, 3, kOleRed);
  EXPECT_EQ(Shown(), (Rows{"rrrrrr..", "........", "........", "r......."}));

  box.Move(0, 0, 3 * 15, 2 * 15);
  box.Line(2, 1, 2, 1, kOleBlue);
  EXPECT_EQ(Shown(), (Rows{"rrr", "..p"}));

  // Set before the box grows, so the added area turns blue, while the two grey pixels kept in the
  // second row stay grey. Columns 3 to 5 of the top row were red before the shrink and are blue
  // now.
  box.SetBackColor(kOleBlue);
  box.Move(0, 0, 6 * 15, 4 * 15);
  box.Line(5, 3, 5, 3, kOleRed);
  EXPECT_EQ(Shown(), (Rows{"rrrppp", "..pppp", "pppppp", "pppppr"}));
}

// The background colour and picture under a drawing are those of when it began; a long run of
// lines without Cls keeps every one of them, in order.
TEST_F(PictureBoxDrawing, ADrawingKeepsItsBackgroundAndEveryLine) {
  constexpr int32_t kOleRed = 0x000000FF;
  constexpr int32_t kOleBlue = 0x00FF0000;
  box.SetScaleMode(host::ScaleMode::Pixels);
  box.Line(0, 0, 0, 0, kOleBlue);
  box.SetBackColor(kOleRed);
  // The lines go round the six columns of row 1, and the last, i=999, falls on column 3 (999 = 166
  // * 6 + 3). It shows blue only if it is painted after the earlier red ones there.
  for (int i = 0; i < 1000; ++i) box.Line(i % 6, 1, i % 6, 1, i == 999 ? kOleBlue : kOleRed);
  EXPECT_EQ(Shown(), (Rows{"p.....", "rrrprr", "......", "......"}));

  box.Cls();
  // Cls ended the old drawing, so this line starts a new one, now over the red background set
  // earlier.
  box.Line(0, 0, 0, 0, kOleBlue);
  EXPECT_EQ(Shown(), (Rows{"prrrrr", "rrrrrr", "rrrrrr", "rrrrrr"}));
}

// A control surface for painting: no members, no events, a design size of its own.
class TestSurface : public host::UserControl {
 public:
  TestSurface(host::Runtime& runtime, float design_width, float design_height)
      : UserControl(runtime), design_width_(design_width), design_height_(design_height) {}

  const host::InterfaceInfo& Interface() const override {
    // Static because a reference is returned and has to stay valid after the call; all surfaces of
    // this class share it.
    static const host::InterfaceInfo info{"_TestSurface", {}, false, false, false, {}};
    return info;
  }
  const host::EventInterfaceInfo& Events() const override {
    static const host::EventInterfaceInfo events{"__TestSurface", {}, true, {}};
    return events;
  }
  float DesignWidth() const override { return design_width_; }
  float DesignHeight() const override { return design_height_; }
  host::Variant Invoke(host::DispId, host::InvokeKind, std::span<host::Variant>) override {
    host::Raise(host::kErrNoSuchMember);
  }

 private:
  float design_width_;
  float design_height_;
};

// A surface with a bordered picture box holding a picture, a line, and two boxes of its own,
// one reaching past its inner area; a hidden box covers everything.
class Panel : public TestSurface {
 public:
  explicit Panel(host::Runtime& runtime)
      : TestSurface(runtime, 150, 150),
        frame(*this, "picFrame"),
        inset(frame, "picInset"),
        overhang(frame, "picOverhang"),
        hidden(*this, "picHidden") {
    SetBackColor(0x00FFFFFF);
    frame.Move(15, 15, 120, 120);  // 8 x 8 pixels at (1, 1); inner area 4 x 4 at (3, 3)
    frame.SetBackColor(0x000000FF);
    // Comes before the line and the moves of the inner boxes, whose coordinates are then pixels of
    // the frame's inner area and not twips.
    frame.SetScaleMode(host::ScaleMode::Pixels);
    frame.SetPicture(std::make_shared<host::Picture>(2, 2, std::vector<uint32_t>(4, 0xFFFF00)));
    // Magenta down the last inner column. The overhanging box covers its lowest pixel, which shows
    // that child boxes lie above their holder's drawing.
    frame.Line(3, 0, 3, 3, 0x00FF00FF);
    for (auto [box, colour] : {std::pair{&inset, 0x0000FF00}, std::pair{&overhang, 0x00FF0000}}) {
      box->SetBorderStyle(0);
      box->SetBackColor(colour);
    }
    inset.Move(1, 1, 2, 2);
    overhang.Move(3, 3, 5, 5);
    hidden.Move(0, 0, 150, 150);
    // Black is not in kSurfaceColours, so if this box were painted the whole picture would turn to
    // '?'.
    hidden.SetBackColor(0);
    hidden.SetVisible(false);
  }

  // Members are built in this order and destroyed in reverse: frame must stay ahead of inset and
  // overhang, which are handed it as their holder when they are constructed.
  host::PictureBox frame, inset, overhang, hidden;
};

// Two boxes whose own background never shows: a bordered one whose picture is larger than its
// inner area, and one whose drawing covers its inner area.
class Covered : public TestSurface {
 public:
  explicit Covered(host::Runtime& runtime)
      : TestSurface(runtime, 150, 90), pictured(*this, "picPictured"), drawn(*this, "picDrawn") {
    SetBackColor(0x00FFFFFF);
    pictured.Move(0, 0, 90, 90);  // 6 x 6 pixels, inner area 2 x 2 at (2, 2)
    pictured.SetBackColor(0x000000FF);
    // Larger than the 2 x 2 inner area on purpose: it must be cut there and leave the border
    // whole.
    pictured.SetPicture(std::make_shared<host::Picture>(5, 5, std::vector<uint32_t>(25, 0xFFFF00)));
    drawn.SetBorderStyle(0);
    drawn.Move(105, 0, 45, 45);  // 3 x 3 pixels at (7, 0)
    drawn.SetScaleMode(host::ScaleMode::Pixels);
    drawn.SetPicture(std::make_shared<host::Picture>(1, 1, std::vector<uint32_t>(1, 0xFF00FF)));
    drawn.SetBackColor(0x0000FF00);
    // Starts the drawing, so it follows the picture and the green background it is to keep. The
    // magenta pixel, the green and this blue column fill all nine pixels.
    drawn.Line(2, 0, 2, 2, 0x00FF0000);
    // Changed after drawing: the drawing keeps the colour it began with.
    drawn.SetBackColor(0x000000FF);
  }

  host::PictureBox pictured, drawn;
};

// The colours the surfaces above use, and the letters their pictures are drawn in.
const std::map<uint32_t, char> kSurfaceColours = {
    {kWhite, '.'}, {0x646464, 'f'}, {kRed, 'r'},     {kGreen, 'g'},
    {kBlue, 'b'},  {0xFFFF00, 'y'}, {0xFF00FF, 'm'},
};

class RenderTree : public testing_support::FormFixture {};

TEST_F(RenderTree, SurfacePaintsElementsBackToFrontInsideTheirHolders) {
  host::ControlSite site(std::make_shared<Panel>(runtime), "Panel1", form, [] { return true; });
  // The same as the design size, so the surface comes out at 10 x 10 pixels with nothing
  // stretched.
  site.SetExtentTwips(0, 0, 150, 150);
  const host::Canvas canvas = host::RenderSurface(site.Control());
  // The border takes 2 pixels a side, leaving rows and columns 3 to 6. There the picture lies over
  // the red background, the green box over the picture, and of the 5 x 5 blue box only the pixel
  // at (6,6) is left.
  const Rows expected = {
      "..........",  //
      ".ffffffff.",  //
      ".ffffffff.",  //
      ".ffyyrmff.",  //
      ".ffyggmff.",  //
      ".ffrggmff.",  //
      ".ffrrrbff.",  //
      ".ffffffff.",  //
      ".ffffffff.",  //
      "..........",
  };
  EXPECT_EQ(Picture(canvas, kSurfaceColours), expected);
}

TEST_F(RenderTree, BoxesCoveredByTheirPictureOrDrawingShowNoBackground) {
  host::ControlSite site(std::make_shared<Covered>(runtime), "Covered1", form, [] { return true; });
  site.SetExtentTwips(0, 0, 150, 90);
  // No 'r' may appear: both boxes have red as their current background, and a single red pixel
  // would mean it was painted where the picture or the drawing should hide it.
  const Rows expected = {
      "ffffff.mgb",  //
      "ffffff.ggb",  //
      "ffyyff.ggb",  //
      "ffyyff....",  //
      "ffffff....",  //
      "ffffff....",
  };
  EXPECT_EQ(Picture(host::RenderSurface(site.Control()), kSurfaceColours), expected);
}

TEST_F(RenderTree, ListPaintsAtItsPixelSizeAndTakesItsPlaceOnTheForm) {
  host::ControlSite& site = form.Place("List1", "Songdeck.Tunelane", true);
  auto& list = dynamic_cast<songdeck::Tunelane&>(site.Control());
  list.AddItem(u"First");
  list.AddItem(u"Second");
  // Selects the second item, so the surface has a selected row as well as a plain one.
  list.ListIndex(1);
  // Moves the list to pixel (10,5) and keeps its size, which the comparison with the form below
  // relies on.
  site.SetExtentTwips(150, 75, site.ExtentWidth(), site.ExtentHeight());
  const host::Canvas surface = host::RenderSurface(list);
  EXPECT_EQ(surface.width(), static_cast<int>(site.ExtentWidth() / 15));
  EXPECT_EQ(surface.height(), static_cast<int>(site.ExtentHeight() / 15));
  std::map<uint32_t, int> colours;
  for (uint32_t pixel : surface.pixels()) ++colours[pixel];
  EXPECT_GE(colours.size(), 3u);

  // Leaves 10 pixels on either side of the list and 5 above and below, so a list painted too far
  // over on any side is noticed.
  const host::Canvas whole = host::RenderForm(form, surface.width() + 20, surface.height() + 10);
  for (int y = 0; y < whole.height(); ++y) {
    for (int x = 0; x < whole.width(); ++x) {
      const bool inside = x >= 10 && x < 10 + surface.width() && y >= 5 && y < 5 + surface.height();
      // Stops at the first wrong pixel, where an EXPECT would report every pixel of a shifted
      // picture.
      ASSERT_EQ(whole.GetPixel(x, y), inside ? surface.GetPixel(x - 10, y - 5) : 0xF0F0F0u)
          << x << "," << y;
    }
  }
}

}  // namespace
