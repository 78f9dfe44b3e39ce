/*
 * Checks edges and sizes in one place: ExtentProblem classifies a value, ExtentTwips turns the
 * answer into an error or a float, and CheckExtent applies that to four parts in turn, so the
 * first bad one decides the error.
 */
#include "host/container/extent_rule.h"

#include <cmath>
#include <string>

#include "host/automation/runtime_error.h"

namespace host {
namespace {

constexpr const char* kOutOfRange = "out of range";
constexpr const char* kNegative = "negative";

}  // namespace

const char* ExtentProblem(double value, ExtentPart part) {
  // Tested before the sign, so a width of -2e8 is out of range, not negative.
  if (!std::isfinite(value) || std::fabs(value) > kMaxExtentTwips) return kOutOfRange;
  if (part == ExtentPart::kSize && value < 0) return kNegative;
  return nullptr;
}

float ExtentTwips(double value, ExtentPart part) {
  const char* problem = ExtentProblem(value, part);
  // Compares the pointer, not the text, so ExtentProblem must return these same constants.
  if (problem == kOutOfRange) {
    throw RuntimeError(kErrOverflow, "Overflow: a control's place and size lie within 1e8 twips");
  }
  if (problem == kNegative) {
    throw RuntimeError(kErrInvalidPropertyValue,
                       "Invalid property value: a control's width and height are not negative");
  }
  // The limit 1e8 is exact in a float, so rounding cannot carry an accepted value past it.
  return static_cast<float>(value);
}

void CheckExtent(double left, double top, double width, double height) {
  ExtentTwips(left, ExtentPart::kEdge);
  ExtentTwips(top, ExtentPart::kEdge);
  ExtentTwips(width, ExtentPart::kSize);
  ExtentTwips(height, ExtentPart::kSize);
}

}  // namespace host
