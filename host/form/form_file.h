#pragma once
// The form file: the form's own settings, then one entry per control with its programmatic id,
// name, position and size (twips) and its property bag. Values are numbers, Booleans, texts,
// fonts (their attributes) and pictures (PNG, base64). Reading a form runs nothing in it.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "host/container/property_bag.h"

namespace host {

struct SavedControl {
  std::string name;
  std::string prog_id;
  float left = 0;
  float top = 0;
  float width = 0;
  float height = 0;
  PropertyBag properties;
};

struct SavedForm {
  float width = 0;   // twips
  float height = 0;  // twips
  std::vector<SavedControl> controls;
};

// The largest form file that is read or written.
constexpr size_t kMaxFormFileBytes = size_t{32} * 1024 * 1024;
// The pixels of all the pictures of one form file together that may be decoded. One picture
// keeps to the decoder's own limits besides: 16,384 pixels a side, 64 Mi pixels in all.
constexpr int64_t kMaxFormPicturePixels = int64_t{64} * 1024 * 1024;

// Raises the runtime's file format error (321) naming the file and what is wrong with it: not
// JSON, larger than kMaxFormFileBytes, nested deeper than kMaxJsonDepth, a place or size the
// rule of extent_rule.h refuses, a value of an unknown kind. Pictures are decoded only when a
// control reads them (PropertyBag::PutDeferred), each once however often the form is loaded;
// one that cannot be read, or one that would take the form past kMaxFormPicturePixels, raises
// the same error from that read.
SavedForm ReadFormFile(const std::filesystem::path& file);
// Replaces the file atomically; a failure leaves the old one. A form the reader would refuse is
// not written: a file past kMaxFormFileBytes, or pictures past kMaxFormPicturePixels, raise
// the runtime's file access error (75).
void WriteFormFile(const std::filesystem::path& file, const SavedForm& form);

}  // namespace host
