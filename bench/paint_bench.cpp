// Painting the list: one whole repaint of the control into a canvas kept between frames, and one
// row of text drawn alone. Both report the allocations a frame makes, which should be none once
// the glyphs are cached and the canvas has its size.

#include <benchmark/benchmark.h>

#include <string>
#include <string_view>

#include "bench/allocation_counter.h"
#include "controls/list/Tunelane.h"
#include "host/container/runtime.h"
#include "host/form/form.h"
#include "host/render/canvas.h"
#include "host/view/painter.h"

namespace {

constexpr char16_t kRowText[] = u"Track 0042 of the long late night session";

void ReportAllocations(benchmark::State& state, long made, long frames) {
  state.counters["allocations_per_frame"] =
      benchmark::Counter(frames > 0 ? static_cast<double>(made) / frames : 0);
  state.SetItemsProcessed(frames);
}

void BM_PaintList(benchmark::State& state) {
  host::Runtime runtime;
  host::Form form(runtime);
  // Loaded from saved state, as a real form is: the captions carry the saved font.
  host::PropertyBag bag;
  auto font = std::make_shared<host::Font>();
  font->SetName(u"DejaVu Sans Condensed");
  bag.Put("Font", host::Variant(host::DispatchPtr(font)));
  auto& list = dynamic_cast<songdeck::Tunelane&>(
      form.Load("lstSongs", "Songdeck.Tunelane", true, bag, 0, 0, -1, -1).Control());
  list.VisibleItemCount(8);
  for (int i = 0; i < 100; ++i) {
    std::string number = std::to_string(1000 + i);
    list.AddItem("Track " + number + " of the long late night session");
  }
  list.ListIndex(2);
  // At the list's size, its glyphs cached.
  host::Canvas canvas = host::RenderSurface(list);

  long frames = 0;
  const long before = bench::AllocationCount();
  for (auto _ : state) {
    host::PaintSurface(list, canvas, 0, 0);
    benchmark::DoNotOptimize(canvas.pixels().data());
    ++frames;
  }
  ReportAllocations(state, bench::AllocationCount() - before, frames);
}
BENCHMARK(BM_PaintList);

void BM_DrawTextRow(benchmark::State& state) {
  const host::FontStyle font{u"DejaVu Sans Condensed", 8.25, false, false};
  host::Canvas canvas(300, 20, 0xFFFFFF);
  canvas.DrawText(font, kRowText, 2, 2, 0x000000, 96);  // cache the glyphs

  long frames = 0;
  const long before = bench::AllocationCount();
  for (auto _ : state) {
    canvas.DrawText(font, kRowText, 2, 2, 0x000000, 96);
    benchmark::DoNotOptimize(canvas.pixels().data());
    ++frames;
  }
  ReportAllocations(state, bench::AllocationCount() - before, frames);
}
BENCHMARK(BM_DrawTextRow);

// A row of text that takes the shaped layout: Arabic and Hebrew with Latin and digits between.
void BM_DrawShapedTextRow(benchmark::State& state) {
  const host::FontStyle font{u"DejaVu Sans Condensed", 8.25, false, false};
  constexpr std::u16string_view kShapedText = u"مساء الخير 42 / ערב טוב Live";
  host::Canvas canvas(300, 20, 0xFFFFFF);
  canvas.DrawText(font, kShapedText, 2, 2, 0x000000, 96);  // shape it and cache the glyphs

  long frames = 0;
  const long before = bench::AllocationCount();
  for (auto _ : state) {
    canvas.DrawText(font, kShapedText, 2, 2, 0x000000, 96);
    benchmark::DoNotOptimize(canvas.pixels().data());
    ++frames;
  }
  ReportAllocations(state, bench::AllocationCount() - before, frames);
}
BENCHMARK(BM_DrawShapedTextRow);

}  // namespace

BENCHMARK_MAIN();
