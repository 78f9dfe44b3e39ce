// Scrolling the list by keys: the time of one step and how many allocations it makes, which
// should be none once the rows exist (every step rewrites the captions, repaints the highlight
// and moves the bar, which reports back into the list).

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "controls/list/Tunelane.h"
#include "host/container/form.h"
#include "host/container/input_router.h"
#include "host/container/runtime.h"

namespace {

std::atomic<long> allocations{0};

}  // namespace

// Every allocation of the process passes here, so the benchmark can count them. The compiler
// cannot see that these replace the global pair, hence the pragma.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* memory = std::malloc(size == 0 ? 1 : size)) return memory;
  throw std::bad_alloc();
}
void operator delete(void* memory) noexcept {
  std::free(memory);
}
void operator delete(void* memory, std::size_t) noexcept {
  std::free(memory);
}
#pragma GCC diagnostic pop

namespace {

void BM_ScrollByKeys(benchmark::State& state) {
  host::Runtime runtime;
  host::Form form(runtime);
  // Loaded from saved state, as a real form is: the captions then carry the saved font, with a
  // name too long for a string's own small buffer.
  host::PropertyBag bag;
  auto font = std::make_shared<host::Font>();
  font->SetName(u"DejaVu Sans Condensed");
  bag.Put("Font", host::Variant(host::DispatchPtr(font)));
  auto& list = dynamic_cast<songdeck::Tunelane&>(
      form.Load("lstSongs", "Songdeck.Tunelane", true, bag, 0, 0, -1, -1).Control());
  list.VisibleItemCount(8);
  for (int i = 0; i < 10000; ++i) list.AddItem("Track " + std::to_string(i) + " of the session");
  list.ListIndex(0);
  host::InputRouter input(runtime);
  input.SetFocus(list, nullptr);
  // Warm up: the first steps size the captions and the highlight's image.
  for (int i = 0; i < 20; ++i) input.KeyDown(40, 0);

  long steps = 0;
  long before = allocations.load();
  for (auto _ : state) {
    // Down until the end, then back up: every step past the first rows scrolls.
    input.KeyDown(list.ListIndex() + 1 < list.ListCount() ? 40 : 36, 0);
    ++steps;
  }
  long made = allocations.load() - before;
  state.counters["allocations_per_step"] =
      benchmark::Counter(steps > 0 ? static_cast<double>(made) / steps : 0);
  state.SetItemsProcessed(steps);
}
BENCHMARK(BM_ScrollByKeys);

}  // namespace

BENCHMARK_MAIN();
