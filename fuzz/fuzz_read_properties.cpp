// Property values as each control's ReadProperties reads them: a bag of any keys the controls
// know (and some they do not) holding values of every kind a form file can carry. Loading it
// either succeeds or raises the runtime's error; a control that loaded writes a bag that loads
// again, and writes the same bag a second time.

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <string>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "host/automation/conversions.h"
#include "host/automation/runtime_error.h"
#include "host/automation/text.h"
#include "host/container/runtime.h"
#include "host/elements/font.h"
#include "host/elements/picture.h"
#include "host/form/form.h"

using fuzz_support::Require;

namespace {

const char* const kKeys[] = {"BackColor", "BackPicture",      "BorderStyle",   "Enabled",
                             "Font",      "ForeColor",        "LargeChange",   "Max",
                             "Min",       "SelectForeColor",  "SelectPicture", "SmallChange",
                             "Value",     "VisibleItemCount", "Other"};

host::Variant AnyValue(FuzzedDataProvider& input) {
  switch (input.ConsumeIntegralInRange(0, 10)) {
    case 0:
      return host::Variant(input.ConsumeIntegral<int16_t>());
    case 1:
      return host::Variant(input.ConsumeIntegral<int32_t>());
    case 2:
      return host::Variant(input.ConsumeFloatingPoint<float>());
    case 3:
      return host::Variant(input.ConsumeFloatingPoint<double>());
    case 4:
      return host::Variant::Bool(input.ConsumeBool());
    case 5:
      return host::Variant(host::Utf16FromUtf8(input.ConsumeRandomLengthString(64)));
    case 6:
      return host::Variant::Nothing();
    case 7:
      return host::Variant();
    case 8: {
      auto font = std::make_shared<host::Font>();
      // A name or size the font refuses leaves it as it was, as a refused set does anywhere.
      const std::u16string name = host::Utf16FromUtf8(input.ConsumeRandomLengthString(32));
      const double size = input.ConsumeFloatingPoint<double>();
      try {
        font->SetName(name);
      } catch (const host::RuntimeError&) {
      }
      try {
        font->SetSize(size);
      } catch (const host::RuntimeError&) {
      }
      font->SetBold(input.ConsumeBool());
      font->SetItalic(input.ConsumeBool());
      return host::Variant(host::DispatchPtr(font));
    }
    case 9: {
      int width = input.ConsumeIntegralInRange(1, 64);
      int height = input.ConsumeIntegralInRange(1, 64);
      std::vector<uint32_t> pixels(static_cast<size_t>(width) * height,
                                   input.ConsumeIntegral<uint32_t>() & 0xFFFFFF);
      return host::Variant(
          host::DispatchPtr(std::make_shared<host::Picture>(width, height, std::move(pixels))));
    }
    default:
      return host::Variant::Missing();
  }
}

// What a bag says, objects by kind only: the same bag written twice says the same.
std::string Describe(const host::PropertyBag& bag) {
  std::string text;
  for (const std::string& key : bag.Keys()) {
    const host::Variant& value = bag.At(key);
    text += key + "=" + std::to_string(static_cast<int>(value.Type())) + ":";
    if (value.Type() != host::VarType::Object) text += host::ToUtf8(value);
    text += ";";
  }
  return text;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz_support::RegisterControls();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider input(data, size);
  const char* prog_id = input.ConsumeBool() ? "Songdeck.Tunelane" : "Slidewell.Glidestrip";
  const bool user_mode = input.ConsumeBool();
  host::PropertyBag bag;
  while (input.remaining_bytes() > 0) {
    bag.Put(input.PickValueInArray(kKeys), AnyValue(input));
  }

  static host::Runtime runtime;
  host::Form form(runtime);
  try {
    form.Load("Control1", prog_id, user_mode, bag, 0, 0, -1, -1);
  } catch (const host::RuntimeError&) {
    return 0;
  }
  host::PropertyBag saved;
  form.Find("Control1")->Save(saved);
  try {
    form.Load("Control2", prog_id, user_mode, saved, 0, 0, -1, -1);
  } catch (const host::RuntimeError& error) {
    std::fprintf(stderr, "error %d: %s\n", error.Number(), error.what());
    Require(false, "what a control saved does not load again");
  }
  host::PropertyBag saved_again;
  form.Find("Control2")->Save(saved_again);
  Require(Describe(saved) == Describe(saved_again), "a control saves another bag the second time");
  return 0;
}
