#pragma once
// The one rule for where a control sits on its holder and how large it is, in twips. Every way
// of setting them (the script runner, the extender, a control asking for a size, loading a
// form) goes through ControlSite::SetExtentTwips, which keeps to it, and the form file reader
// refuses what breaks it; so what can be set can be saved and loaded again.
//   left, top        finite, within kMaxExtentTwips either way
//   width, height    finite, from 0 to kMaxExtentTwips

namespace host {

constexpr double kMaxExtentTwips = 1e8;

enum class ExtentPart { kEdge, kSize };

// What is wrong with `value` as an edge or a size, or null when nothing is.
const char* ExtentProblem(double value, ExtentPart part);

// Raises the overflow error (6) for a value that is not finite or lies past the limit, and the
// invalid property value error (380) for a negative width or height.
void CheckExtent(double left, double top, double width, double height);

// `value` as twips when the rule allows it as that part; raises as CheckExtent does.
float ExtentTwips(double value, ExtentPart part);

}  // namespace host
