/*
 * Turns PNG bytes into opaque pixels and pixels into PNG bytes, all in memory. DecodeImage picks a
 * decoder by the opening bytes; DecodePng then has libpng pull from a PngReader and fill its RGBA
 * buffer, which is blended over white. Both encoders share EncodeRgb, where libpng pushes its
 * output into a PngWriter. The reader or writer is reached through libpng's error and I/O
 * pointers, so it must outlive the libpng structs. An error's text is kept there and becomes a
 * RuntimeError after the jump.
 */
#include "host/render/png_codec.h"

#include <png.h>

#include <cstdio>
#include <cstring>
#include <new>
#include <string>

#include "host/automation/runtime_error.h"
#include "host/render/bmp_decode.h"

// libpng reports errors by longjmp back to the setjmp of the function that started the work. The
// functions holding that setjmp (ReadPng, WritePng) keep only trivially destructible locals, and
// everything that owns memory lives in their caller, so a jump skips no destructor.

namespace host {
namespace {

constexpr png_uint_32 kMaxSide = Canvas::kMaxSide;
// Text, profile and other ancillary chunks: libpng may buffer this much of one, no more.
constexpr png_alloc_size_t kMaxChunkBytes = 8 * 1024 * 1024;

// A fixed array, so recording an error allocates nothing; longer messages are cut to 159
// characters.
struct PngError {
  char message[160] = "";
};

void OnError(png_structp png, png_const_charp message) {
  auto* error = static_cast<PngError*>(png_get_error_ptr(png));
  std::snprintf(error->message, sizeof error->message, "%s", message);
  // libpng requires that an error handler never returns. The text is copied first because it may
  // sit in a stack frame the jump discards.
  png_longjmp(png, 1);
}

// Empty rather than null: with a null handler libpng would print warnings to stderr.
void OnWarning(png_structp, png_const_charp) {}

// ---- Reading

struct PngReader {
  PngError error;
  const uint8_t* data = nullptr;
  size_t size = 0;
  // Never passes `size`, so `size - offset` cannot wrap.
  size_t offset = 0;
  png_uint_32 width = 0;
  png_uint_32 height = 0;
  std::vector<uint8_t> rgba;
  // Pointers into `rgba`, which must not be resized once they are set.
  std::vector<png_bytep> rows;
};

void ReadBytes(png_structp png, png_bytep out, size_t count) {
  auto* reader = static_cast<PngReader*>(png_get_io_ptr(png));
  // Compared with what is left, since `offset + count` could overflow. png_error does not return,
  // so the copy is not reached.
  if (count > reader->size - reader->offset) png_error(png, "file is truncated");
  std::memcpy(out, reader->data + reader->offset, count);
  reader->offset += count;
}

// Reads the whole picture as 8-bit RGBA into `reader`. False when libpng reported an error.
bool ReadPng(png_structp png, png_infop info, PngReader& reader) {
  // Gives 0 when first called and nonzero when OnError jumps back here, so it has to come before
  // the libpng calls below.
  if (setjmp(png_jmpbuf(png)) != 0) return false;
  png_set_read_fn(png, &reader, ReadBytes);
  // Set before png_read_info, which checks the header against these limits.
  png_set_user_limits(png, kMaxSide, kMaxSide);
  png_set_chunk_malloc_max(png, kMaxChunkBytes);
  png_read_info(png, info);

  const png_uint_32 width = png_get_image_width(png, info);
  const png_uint_32 height = png_get_image_height(png, info);
  // Widened first: in 32 bits, 65536 by 65536 would wrap to 0 and pass.
  if (static_cast<uint64_t>(width) * height > static_cast<uint64_t>(Canvas::kMaxPixels)) {
    png_error(png, "picture too large");
  }
  const png_byte colour_type = png_get_color_type(png, info);
  const png_byte depth = png_get_bit_depth(png, info);
  const bool transparency = png_get_valid(png, info, PNG_INFO_tRNS) != 0;
  // These steps bring every colour type to four bytes a pixel. A 4-bit grey picture without
  // transparency is expanded to 8 bits, tripled to RGB and given a filler byte; 16-bit grey with
  // alpha is scaled to 8 bits and tripled, its own alpha making the fourth byte.
  if (colour_type == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
  if (colour_type == PNG_COLOR_TYPE_GRAY && depth < 8) png_set_expand_gray_1_2_4_to_8(png);
  if (transparency) png_set_tRNS_to_alpha(png);
  if (depth == 16) png_set_scale_16(png);
  if ((colour_type & PNG_COLOR_MASK_COLOR) == 0) png_set_gray_to_rgb(png);
  // Opaque alpha is added only when neither an alpha channel nor a tRNS chunk supplies one.
  if ((colour_type & PNG_COLOR_MASK_ALPHA) == 0 && !transparency) {
    png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
  }
  png_set_interlace_handling(png);
  png_read_update_info(png, info);
  // Valid only after png_read_update_info, which applies the steps above to the row size. The row
  // pointers are width * 4 bytes apart, so a longer row would overrun its neighbour.
  if (png_get_rowbytes(png, info) != static_cast<size_t>(width) * 4) {
    png_error(png, "unexpected row layout");
  }

  reader.width = width;
  reader.height = height;
  reader.rgba.resize(static_cast<size_t>(width) * height * 4);
  reader.rows.resize(height);
  for (png_uint_32 y = 0; y < height; ++y) {
    reader.rows[y] = reader.rgba.data() + static_cast<size_t>(y) * width * 4;
  }
  png_read_image(png, reader.rows.data());
  // Reads on to the end, so a file cut off after its pixels still fails.
  png_read_end(png, nullptr);
  return true;
}

struct ReadStructs {
  png_structp png = nullptr;
  png_infop info = nullptr;
  ~ReadStructs() {
    if (png != nullptr) png_destroy_read_struct(&png, info != nullptr ? &info : nullptr, nullptr);
  }
};

// Alpha laid over white, rounded to nearest.
uint32_t OverWhite(uint32_t value, uint32_t alpha) {
  // Adding 127, half the divisor, does the rounding: value 10 at alpha 100 gives (1000 + 39525 +
  // 127) / 255 = 159, where plain division gives 158. The result stays within 255, so the packed
  // channels cannot overlap.
  return (value * alpha + 255 * (255 - alpha) + 127) / 255;
}

PixelImage DecodePng(const std::vector<uint8_t>& bytes) {
  PngReader reader;
  reader.data = bytes.data();
  reader.size = bytes.size();
  // Declared after `reader` so that it is destroyed first, while the pointers libpng holds into
  // `reader` are still valid.
  ReadStructs structs;
  structs.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &reader.error, OnError, OnWarning);
  if (structs.png != nullptr) structs.info = png_create_info_struct(structs.png);
  // Covers both failures: `info` also stays null when `png` could not be created.
  if (structs.info == nullptr) throw RuntimeError(kErrBadFileFormat, "PNG reader unavailable");
  if (!ReadPng(structs.png, structs.info, reader)) {
    throw RuntimeError(kErrBadFileFormat, std::string("Bad PNG file: ") + reader.error.message);
  }

  std::vector<uint32_t> pixels(static_cast<size_t>(reader.width) * reader.height);
  for (size_t i = 0; i < pixels.size(); ++i) {
    const uint8_t* p = &reader.rgba[i * 4];
    pixels[i] = OverWhite(p[0], p[3]) << 16 | OverWhite(p[1], p[3]) << 8 | OverWhite(p[2], p[3]);
  }
  return PixelImage(static_cast<int>(reader.width), static_cast<int>(reader.height),
                    std::move(pixels));
}

// ---- Writing

struct PngWriter {
  PngError error;
  const uint32_t* pixels = nullptr;
  png_uint_32 width = 0;
  png_uint_32 height = 0;
  // One row of RGB bytes, reused for each row and sized before WritePng starts.
  std::vector<uint8_t> row;
  std::vector<uint8_t> out;
};

void WriteBytes(png_structp png, png_bytep data, size_t count) {
  auto* writer = static_cast<PngWriter*>(png_get_io_ptr(png));
  bool stored = true;
  // A C++ exception must not travel through libpng's C frames, so it is caught here and reported
  // as a libpng error.
  try {
    writer->out.insert(writer->out.end(), data, data + count);
  } catch (const std::bad_alloc&) {
    stored = false;
  }
  // Outside the handler: the jump must not leave an exception half handled.
  if (!stored) png_error(png, "out of memory");
}

// Nothing to flush in memory, but a null here would make libpng use its default, which treats the
// I/O pointer as a FILE.
void FlushBytes(png_structp) {}

bool WritePng(png_structp png, png_infop info, PngWriter& writer) {
  if (setjmp(png_jmpbuf(png)) != 0) return false;
  png_set_write_fn(png, &writer, WriteBytes, FlushBytes);
  // Without interlacing one pass over the rows is enough.
  png_set_IHDR(png, info, writer.width, writer.height, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (png_uint_32 y = 0; y < writer.height; ++y) {
    const uint32_t* source = writer.pixels + static_cast<size_t>(y) * writer.width;
    for (png_uint_32 x = 0; x < writer.width; ++x) {
      // Drops the top byte: 0x00112233 is written as 0x11, 0x22, 0x33.
      writer.row[x * 3] = static_cast<uint8_t>(source[x] >> 16);
      writer.row[x * 3 + 1] = static_cast<uint8_t>(source[x] >> 8);
      writer.row[x * 3 + 2] = static_cast<uint8_t>(source[x]);
    }
    png_write_row(png, writer.row.data());
  }
  png_write_end(png, nullptr);
  return true;
}

struct WriteStructs {
  png_structp png = nullptr;
  png_infop info = nullptr;
  ~WriteStructs() {
    if (png != nullptr) png_destroy_write_struct(&png, info != nullptr ? &info : nullptr);
  }
};

std::vector<uint8_t> EncodeRgb(const uint32_t* pixels, int width, int height) {
  // Checked before the casts below, which would turn a negative side into a huge unsigned one.
  if (width <= 0 || height <= 0) throw RuntimeError(kErrInvalidCall, "Nothing to save");
  PngWriter writer;
  writer.pixels = pixels;
  writer.width = static_cast<png_uint_32>(width);
  writer.height = static_cast<png_uint_32>(height);
  writer.row.resize(static_cast<size_t>(width) * 3);
  WriteStructs structs;
  structs.png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &writer.error, OnError, OnWarning);
  if (structs.png != nullptr) structs.info = png_create_info_struct(structs.png);
  if (structs.info == nullptr) throw RuntimeError(kErrInvalidCall, "PNG writer unavailable");
  if (!WritePng(structs.png, structs.info, writer)) {
    throw RuntimeError(kErrInvalidCall, std::string("Cannot write PNG: ") + writer.error.message);
  }
  // A member is not moved implicitly on return; without the move the whole file would be copied.
  return std::move(writer.out);
}

}  // namespace

std::vector<uint8_t> EncodePng(const Canvas& canvas) {
  return EncodeRgb(canvas.pixels().data(), canvas.width(), canvas.height());
}

std::vector<uint8_t> EncodePictureAsPng(const PixelImage& picture) {
  return EncodeRgb(picture.Pixels().data(), picture.PixelWidth(), picture.PixelHeight());
}

PixelImage DecodeImage(const std::vector<uint8_t>& bytes) {
  // The length test keeps png_sig_cmp from reading past a short buffer.
  if (bytes.size() >= 8 && png_sig_cmp(bytes.data(), 0, 8) == 0) return DecodePng(bytes);
  if (LooksLikeBmp(bytes)) return DecodeBmp(bytes);
  throw RuntimeError(kErrBadFileFormat, "Not a PNG or BMP picture");
}

// Applies no size limits, and leaves `width` and `height` untouched when it returns false. PNG
// sides are unsigned 32-bit values, hence the 64-bit results.
bool PeekImageSize(const std::vector<uint8_t>& bytes, int64_t& width, int64_t& height) {
  auto big_endian = [&](size_t at) {
    return static_cast<uint32_t>(bytes[at]) << 24 | static_cast<uint32_t>(bytes[at + 1]) << 16 |
           static_cast<uint32_t>(bytes[at + 2]) << 8 | bytes[at + 3];
  };
  auto little_endian = [&](size_t at) {
    return static_cast<uint32_t>(bytes[at + 3]) << 24 | static_cast<uint32_t>(bytes[at + 2]) << 16 |
           static_cast<uint32_t>(bytes[at + 1]) << 8 | bytes[at];
  };
  static const uint8_t kPngStart[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  // The 8-byte signature, a 4-byte chunk length and the name IHDR put the width at 16 and the
  // height at 20, so 24 bytes are needed.
  if (bytes.size() >= 24 && std::memcmp(bytes.data(), kPngStart, sizeof kPngStart) == 0 &&
      std::memcmp(bytes.data() + 12, "IHDR", 4) == 0) {
    width = big_endian(16);
    height = big_endian(20);
    return true;
  }
  if (bytes.size() >= 26 && bytes[0] == 'B' && bytes[1] == 'M') {
    width = static_cast<int32_t>(little_endian(18));
    // A top-down BMP stores a negative height: -480 is given as 480. Widening first lets even the
    // lowest 32-bit value be negated.
    int64_t signed_height = static_cast<int32_t>(little_endian(22));
    height = signed_height < 0 ? -signed_height : signed_height;
    return true;
  }
  return false;
}

}  // namespace host
