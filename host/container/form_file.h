#pragma once
// The form file: the form's own settings, then one entry per control with its programmatic id,
// name, position and size (twips) and its property bag. Values are numbers, Booleans, texts,
// fonts (their attributes) and pictures (PNG, base64). Reading a form runs nothing in it.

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

// Raises the runtime's file format error (321) naming the file and what is wrong with it.
SavedForm ReadFormFile(const std::filesystem::path& file);
// Replaces the file atomically; a failure leaves the old one.
void WriteFormFile(const std::filesystem::path& file, const SavedForm& form);

}  // namespace host
