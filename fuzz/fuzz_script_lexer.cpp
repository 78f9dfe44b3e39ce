// Any bytes as a scenario script, split into lines and each line tokenized: a line either gives
// its tokens or raises ScriptError.

#include <cstdint>
#include <string>

#include "tools/formhost/script_lexer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string script(reinterpret_cast<const char*>(data), size);
  size_t start = 0;
  while (start <= script.size()) {
    size_t end = script.find('\n', start);
    if (end == std::string::npos) end = script.size();
    try {
      formhost::Tokenize(script.substr(start, end - start));
    } catch (const formhost::ScriptError&) {
    }
    start = end + 1;
  }
  return 0;
}
