/*
 * Turns a runtime value into one piece of printable text by switching on its type. Text is the
 * involved case: ordinary characters gather in a UTF-16 buffer that is converted in runs, with
 * escapes written between them, so the result stays on one line.
 */
#include "tools/formhost/value_text.h"

#include <cstdio>

#include "host/automation/conversions.h"
#include "host/automation/dispatch.h"
#include "host/automation/text.h"

namespace formhost {

std::string ShowValue(const host::Variant& value) {
  switch (value.Type()) {
    case host::VarType::Empty:
      return "Empty";
    case host::VarType::Missing:
      return "Missing";
    case host::VarType::Object:
      // An object value may hold a null pointer, so it is tested before its interface name is
      // read.
      return value.Object() ? "<" + value.Object()->Interface().name + ">" : "Nothing";
    case host::VarType::BStr: {
      std::u16string plain;
      std::string shown = "\"";
      auto flush = [&] {
        shown += host::Utf8FromUtf16(plain);
        plain.clear();
      };
      for (char16_t unit : value.BStr()) {
        const char* escape = unit == u'\r'   ? "\\r"
                             : unit == u'\n' ? "\\n"
                             : unit == u'\t' ? "\\t"
                             : unit == u'\\' ? "\\\\"
                             : unit == u'"'  ? "\\\""
                                             : nullptr;
        bool hidden = unit < 0x20 || (unit >= 0xD800 && unit <= 0xDFFF);
        if (escape == nullptr && !hidden) {
          plain.push_back(unit);
          continue;
        }
        // The gathered characters must go out before the escape, or the two would change places.
        flush();
        if (escape != nullptr) {
          shown += escape;
        } else {
          char buffer[8];
          std::snprintf(buffer, sizeof buffer, "\\u%04X", static_cast<unsigned>(unit));
          shown += buffer;
        }
      }
      // Writes the characters after the last escape, or the whole text when there was none.
      flush();
      return shown + "\"";
    }
    default:
      return host::ToUtf8(value);
  }
}

}  // namespace formhost
