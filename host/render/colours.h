#pragma once
// Colours as controls store them: 0x00BBGGRR, or a system colour (high bit set, low byte an index
// into the system's colour table), resolved to the 0x00RRGGBB the drawing code uses.

#include <cstdint>

namespace host {

inline constexpr int32_t kSysButtonFace = static_cast<int32_t>(0x8000000F);
inline constexpr int32_t kSysWindow = static_cast<int32_t>(0x80000005);
inline constexpr int32_t kSysWindowFrame = static_cast<int32_t>(0x80000006);
inline constexpr int32_t kSysWindowText = static_cast<int32_t>(0x80000008);
inline constexpr int32_t kSysButtonText = static_cast<int32_t>(0x80000012);

// 0x00RRGGBB of `ole_colour`. System colours come from a fixed classic table and an index past its
// end gives black; a plain colour's top byte (palette flags) is ignored.
uint32_t ResolveColour(int32_t ole_colour);

}  // namespace host
