/*
 * Opens the display before reading its density, which goes to both axes; on failure the runtime is
 * left alone.
 */
#include "host/container/runtime.h"
#include "host/window/sdl_window.h"

namespace host {

bool OpenDisplayFor(Runtime& runtime, std::string& reason) {
  if (!OpenDisplay(reason)) return false;
  const float twips_per_pixel = DisplayTwipsPerPixel();
  runtime.SetTwipsPerPixel(twips_per_pixel, twips_per_pixel);
  return true;
}

}  // namespace host
