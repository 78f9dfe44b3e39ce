// Scrolling the list by keys: the time of one step and how many allocations it makes, which
// should be none once the rows exist (every step rewrites the captions, draws the highlight again
// and moves the bar, which reports back into the list). Measured at 1,000 and 1,000,000 items, as
// the cost should not depend on the length, and again with the control painted whole after each
// step, as a window shows it.

#include <benchmark/benchmark.h>

#include <cstdint>

#include "bench/allocation_counter.h"
#include "bench/item_text.h"
#include "controls/list/Tunelane.h"
#include "host/container/runtime.h"
#include "host/form/form.h"
#include "host/form/input_router.h"
#include "host/view/painter.h"

namespace {

// A form holding one list of `items` items, loaded from saved state as a real form is: the
// captions then carry the saved font, with a name too long for a string's own small buffer.
class ScrollingList {
 public:
  explicit ScrollingList(int64_t items) : form_(runtime_), input_(runtime_) {
    host::PropertyBag bag;
    auto font = std::make_shared<host::Font>();
    font->SetName(u"DejaVu Sans Condensed");
    bag.Put("Font", host::Variant(host::DispatchPtr(font)));
    list_ = &dynamic_cast<songdeck::Tunelane&>(
        form_.Load("lstSongs", "Songdeck.Tunelane", true, bag, 0, 0, -1, -1).Control());
    list_->VisibleItemCount(8);
    std::u16string text;
    for (int64_t i = 0; i < items; ++i) {
      bench::ItemText(i, text);
      list_->AddItem(std::u16string_view(text));
    }
    list_->ListIndex(0);
    input_.SetFocus(*list_, nullptr);
    // Warm up: the first steps size the captions and the highlight.
    for (int i = 0; i < 20; ++i) Step();
  }

  // Down until the end, then back to the top: every step past the first rows scrolls.
  void Step() { input_.KeyDown(list_->ListIndex() + 1 < list_->ListCount() ? 40 : 36, 0); }

  songdeck::Tunelane& List() { return *list_; }

 private:
  host::Runtime runtime_;
  host::Form form_;
  host::InputRouter input_;
  songdeck::Tunelane* list_ = nullptr;
};

void ReportSteps(benchmark::State& state, long steps, long allocations_made) {
  state.counters["allocations_per_step"] =
      benchmark::Counter(steps > 0 ? static_cast<double>(allocations_made) / steps : 0);
  state.SetItemsProcessed(steps);
}

void BM_ScrollByKeys(benchmark::State& state) {
  ScrollingList scrolling(state.range(0));
  long steps = 0;
  const long before = bench::AllocationCount();
  for (auto _ : state) {
    scrolling.Step();
    ++steps;
  }
  ReportSteps(state, steps, bench::AllocationCount() - before);
}
BENCHMARK(BM_ScrollByKeys)->Arg(1'000)->Arg(1'000'000);

void BM_ScrollByKeysAndPaint(benchmark::State& state) {
  ScrollingList scrolling(state.range(0));
  // Kept from frame to frame, as a window keeps its canvas.
  host::Canvas canvas = host::RenderSurface(scrolling.List());
  long steps = 0;
  const long before = bench::AllocationCount();
  for (auto _ : state) {
    scrolling.Step();
    host::PaintSurface(scrolling.List(), canvas, 0, 0);
    benchmark::DoNotOptimize(canvas.pixels().data());
    ++steps;
  }
  ReportSteps(state, steps, bench::AllocationCount() - before);
}
BENCHMARK(BM_ScrollByKeysAndPaint)->Arg(1'000)->Arg(1'000'000);

}  // namespace

BENCHMARK_MAIN();
