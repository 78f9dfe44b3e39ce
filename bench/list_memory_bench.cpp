// Resident memory of one list holding 1,000,000 items of 40 characters: VmRSS of this process
// read from /proc/self/status before and after the fill.
//
// Run with XDG_CONFIG_HOME pointing at the build's config folder (`./dev bench` does so); the
// list is created from the class registry there.

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>
#include <string_view>

#include "bench/item_text.h"
#include "controls/list/Tunelane.h"
#include "host/automation/runtime_error.h"
#include "host/container/runtime.h"
#include "host/form/form.h"

namespace {

constexpr int32_t kListSize = 1'000'000;

// VmRSS in kB, or -1 when /proc/self/status has no such line.
int64_t ResidentKilobytes() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("VmRSS:", 0) == 0) return std::stoll(line.substr(6));
  }
  return -1;
}

double Megabytes(int64_t kilobytes) {
  return static_cast<double>(kilobytes) / 1024.0;
}

}  // namespace

int main() {
  try {
    host::Runtime runtime;
    host::Form form(runtime);
    host::ControlSite& site = form.Place("lstSongs", "Songdeck.Tunelane", true);
    auto& list = dynamic_cast<songdeck::Tunelane&>(site.Control());

    const int64_t before = ResidentKilobytes();
    std::u16string text;
    for (int32_t i = 0; i < kListSize; ++i) {
      bench::ItemText(i, text);
      list.AddItem(std::u16string_view(text));
    }
    const int64_t after = ResidentKilobytes();
    if (before < 0 || after < 0) {
      std::cerr << "list_memory_bench: no VmRSS in /proc/self/status\n";
      return 1;
    }
    if (list.ListCount() != kListSize) {
      std::cerr << "list_memory_bench: the list holds " << list.ListCount() << " items\n";
      return 1;
    }

    std::printf("resident MB before the fill: %.1f\n", Megabytes(before));
    std::printf("resident MB after the fill: %.1f\n", Megabytes(after));
    std::printf("resident MB for 1,000,000 items: %.1f\n", Megabytes(after - before));
    std::printf("resident bytes per item: %.1f\n",
                static_cast<double>(after - before) * 1024.0 / kListSize);
    return 0;
  } catch (const host::RuntimeError& error) {
    std::cerr << "list_memory_bench: error " << error.Number() << ": " << error.Description()
              << "\n";
    return 1;
  }
}
