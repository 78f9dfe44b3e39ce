#pragma once
// The automation value: what crosses a Dispatch call, an event, a property bag or a script.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <variant>

namespace host {

class Dispatch;

enum class VarType : uint8_t {
  Empty,    // no value yet
  Missing,  // an optional argument the caller left out
  I2,       // 16-bit signed integer
  I4,       // 32-bit signed integer
  R4,       // single precision
  R8,       // double precision
  Bool,     // 16-bit Boolean: true is -1, false 0
  BStr,     // UTF-16 text
  Object,   // reference to a Dispatch object, possibly none
};

const char* VarTypeName(VarType type);

struct MissingArgument {
  bool operator==(const MissingArgument&) const = default;
};

// A Boolean as automation stores it: -1 for true, 0 for false.
struct VariantBool {
  int16_t raw = 0;
  bool operator==(const VariantBool&) const = default;
};

using DispatchPtr = std::shared_ptr<Dispatch>;

class Variant {
 public:
  Variant() = default;
  Variant(int16_t value) : value_(value) {}
  Variant(int32_t value) : value_(value) {}
  Variant(float value) : value_(value) {}
  Variant(double value) : value_(value) {}
  Variant(VariantBool value) : value_(value) {}
  Variant(std::u16string value) : value_(std::move(value)) {}
  Variant(DispatchPtr value) : value_(std::move(value)) {}

  static Variant Missing() { return Variant(MissingArgument{}); }
  static Variant Bool(bool value) { return Variant(VariantBool{int16_t(value ? -1 : 0)}); }
  static Variant Text(std::string_view utf8);
  static Variant Nothing() { return Variant(DispatchPtr()); }

  // Makes this the text `utf8`, reusing the storage of the text it held: a caller that passes
  // the same argument again and again allocates once.
  void AssignText(std::string_view utf8);
  // Makes this a text and gives its storage to be written, keeping what capacity it had.
  std::u16string& TextStorage();

  VarType Type() const { return static_cast<VarType>(value_.index()); }
  bool IsMissing() const { return Type() == VarType::Missing; }
  bool IsEmpty() const { return Type() == VarType::Empty; }

  // Typed access without conversion; only valid when Type() matches.
  int16_t I2() const { return std::get<int16_t>(value_); }
  int32_t I4() const { return std::get<int32_t>(value_); }
  float R4() const { return std::get<float>(value_); }
  double R8() const { return std::get<double>(value_); }
  bool BoolValue() const { return std::get<VariantBool>(value_).raw != 0; }
  const std::u16string& BStr() const { return std::get<std::u16string>(value_); }
  const DispatchPtr& Object() const { return std::get<DispatchPtr>(value_); }

  bool operator==(const Variant& other) const = default;

 private:
  explicit Variant(MissingArgument value) : value_(value) {}

  // Alternatives in the order of VarType.
  std::variant<std::monostate, MissingArgument, int16_t, int32_t, float, double, VariantBool,
               std::u16string, DispatchPtr>
      value_;
};

}  // namespace host
