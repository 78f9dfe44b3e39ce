// How the work of a form grows with its size: loading a form of N controls (each found by name
// through the form's index, each class looked up in a registry read once), laying out a list of
// N rows, and reading back a form file of N controls. Each should grow linearly: the time per
// control or row (the "per_item" counter) should stay flat from one size to the next.

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "controls/list/Tunelane.h"
#include "host/container/runtime.h"
#include "host/form/form.h"
#include "host/form/form_file.h"

namespace {

host::SavedForm FormOf(int64_t controls) {
  host::SavedForm form;
  for (int64_t i = 0; i < controls; ++i) {
    host::SavedControl control;
    control.name = "Bar" + std::to_string(i);
    control.prog_id = "Slidewell.Glidestrip";
    control.width = 195;
    control.height = 1500;
    form.controls.push_back(std::move(control));
  }
  return form;
}

void PerItem(benchmark::State& state) {
  state.SetComplexityN(state.range(0));
  state.counters["per_item"] = benchmark::Counter(
      static_cast<double>(state.range(0)),
      benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_LoadFormOfControls(benchmark::State& state) {
  host::SavedForm saved = FormOf(state.range(0));
  host::Runtime runtime;
  for (auto _ : state) {
    host::Form form(runtime);
    form.Load(saved, true);
    benchmark::DoNotOptimize(form.Find("Bar0"));
  }
  PerItem(state);
}
BENCHMARK(BM_LoadFormOfControls)
    ->RangeMultiplier(4)
    ->Range(1 << 10, 1 << 16)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

void BM_ReadFormFileOfControls(benchmark::State& state) {
  std::filesystem::path file = std::filesystem::temp_directory_path() /
                               ("form_scale_bench_" + std::to_string(::getpid()) + ".form");
  host::WriteFormFile(file, FormOf(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(host::ReadFormFile(file));
  std::filesystem::remove(file);
  PerItem(state);
}
BENCHMARK(BM_ReadFormFileOfControls)
    ->RangeMultiplier(4)
    ->Range(1 << 10, 1 << 16)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

void BM_VisibleItemCount(benchmark::State& state) {
  host::Runtime runtime;
  host::Form form(runtime);
  auto& list =
      dynamic_cast<songdeck::Tunelane&>(form.Place("List1", "Songdeck.Tunelane", true).Control());
  const auto rows = static_cast<int32_t>(state.range(0));
  for (auto _ : state) {
    list.VisibleItemCount(rows);
    state.PauseTiming();
    list.VisibleItemCount(2);
    state.ResumeTiming();
  }
  PerItem(state);
}
// Up to the rows a list lays out with its default font (a canvas's height of them).
BENCHMARK(BM_VisibleItemCount)
    ->RangeMultiplier(2)
    ->Range(64, 1024)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

}  // namespace

BENCHMARK_MAIN();
