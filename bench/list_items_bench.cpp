// Item throughput of the list: appending, inserting and removing at the front, and reading at
// random positions, each measured through Tunelane and again on host::TextCollection alone, so
// that the store's share of the cost can be told apart from the control's.
//
// Run with XDG_CONFIG_HOME pointing at the build's config folder (`./dev bench` does so); the
// list is created from the class registry there.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "bench/item_text.h"
#include "controls/list/Tunelane.h"
#include "host/automation/runtime_error.h"
#include "host/container/form.h"
#include "host/container/runtime.h"
#include "host/elements/text_collection.h"

namespace {

constexpr int64_t kListSize = 1'000'000;
constexpr int64_t kFrontOperations = 100'000;
constexpr int64_t kRandomReads = 1'000'000;
constexpr uint32_t kSeed = 20240611;

// Every item is 40 characters; the seven digits carry the item's number so the texts differ.

// One runtime, one headless form and one list placed on it in user mode.
class ListHost {
 public:
  ListHost()
      : runtime_(std::make_unique<host::Runtime>()),
        form_(std::make_unique<host::Form>(*runtime_)) {
    host::ControlSite& site = form_->Place("lstSongs", "Songdeck.Tunelane", true);
    list_ = &dynamic_cast<songdeck::Tunelane&>(site.Control());
  }

  songdeck::Tunelane& List() { return *list_; }

 private:
  std::unique_ptr<host::Runtime> runtime_;
  std::unique_ptr<host::Form> form_;
  songdeck::Tunelane* list_ = nullptr;
};

void FillList(songdeck::Tunelane& list, int64_t count) {
  std::u16string text;
  for (int64_t i = 0; i < count; ++i) {
    bench::ItemText(i, text);
    list.AddItem(std::u16string_view(text));
  }
}

void FillStore(host::TextCollection& store, int64_t count) {
  std::u16string text;
  for (int64_t i = 0; i < count; ++i) {
    bench::ItemText(i, text);
    store.Add(text);
  }
}

// Per-operation cost beside the total: items_per_second from SetItemsProcessed, and the time of
// one operation as an inverted rate.
void ReportItems(benchmark::State& state, int64_t operations_per_iteration) {
  state.SetItemsProcessed(state.iterations() * operations_per_iteration);
  state.counters["per_op"] = benchmark::Counter(
      static_cast<double>(operations_per_iteration),
      benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// Random 0-based positions below `count`, the same on every run.
std::vector<int32_t> RandomPositions(int64_t count, int64_t reads) {
  std::mt19937 engine(kSeed);
  std::uniform_int_distribution<int32_t> position(0, static_cast<int32_t>(count - 1));
  std::vector<int32_t> positions(static_cast<size_t>(reads));
  for (int32_t& p : positions) p = position(engine);
  return positions;
}

void Fail(benchmark::State& state, const host::RuntimeError& error) {
  std::string message = "error " + std::to_string(error.Number()) + ": " + error.Description();
  state.SkipWithError(message.c_str());
}

// Through the control ------------------------------------------------------------------------

void BM_AddItemAppend(benchmark::State& state) {
  try {
    std::u16string text;
    for (auto _ : state) {
      state.PauseTiming();
      auto list_host = std::make_unique<ListHost>();
      songdeck::Tunelane& list = list_host->List();
      state.ResumeTiming();
      for (int64_t i = 0; i < kListSize; ++i) {
        bench::ItemText(i, text);
        list.AddItem(std::u16string_view(text));
      }
      state.PauseTiming();
      if (list.ListCount() != kListSize) state.SkipWithError("the list lost items");
      list_host.reset();
      state.ResumeTiming();
    }
    ReportItems(state, kListSize);
  } catch (const host::RuntimeError& error) {
    Fail(state, error);
  }
}
BENCHMARK(BM_AddItemAppend)->Iterations(3)->Unit(benchmark::kMillisecond);

void BM_AddItemFront(benchmark::State& state) {
  try {
    std::u16string text;
    for (auto _ : state) {
      state.PauseTiming();
      auto list_host = std::make_unique<ListHost>();
      songdeck::Tunelane& list = list_host->List();
      FillList(list, kListSize);
      state.ResumeTiming();
      for (int64_t i = 0; i < kFrontOperations; ++i) {
        bench::ItemText(kListSize + i, text);
        list.AddItem(std::u16string_view(text), 0);
      }
      state.PauseTiming();
      if (list.ListCount() != kListSize + kFrontOperations) {
        state.SkipWithError("the list lost items");
      }
      list_host.reset();
      state.ResumeTiming();
    }
    ReportItems(state, kFrontOperations);
  } catch (const host::RuntimeError& error) {
    Fail(state, error);
  }
}
BENCHMARK(BM_AddItemFront)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_RemoveItemFront(benchmark::State& state) {
  try {
    for (auto _ : state) {
      state.PauseTiming();
      auto list_host = std::make_unique<ListHost>();
      songdeck::Tunelane& list = list_host->List();
      FillList(list, kListSize);
      state.ResumeTiming();
      for (int64_t i = 0; i < kFrontOperations; ++i) list.RemoveItem(0);
      state.PauseTiming();
      if (list.ListCount() != kListSize - kFrontOperations) {
        state.SkipWithError("the list kept removed items");
      }
      list_host.reset();
      state.ResumeTiming();
    }
    ReportItems(state, kFrontOperations);
  } catch (const host::RuntimeError& error) {
    Fail(state, error);
  }
}
BENCHMARK(BM_RemoveItemFront)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_ListGetRandom(benchmark::State& state) {
  try {
    ListHost list_host;
    songdeck::Tunelane& list = list_host.List();
    FillList(list, kListSize);
    const std::vector<int32_t> positions = RandomPositions(kListSize, kRandomReads);
    for (auto _ : state) {
      for (int32_t position : positions) {
        std::u16string item = list.List(position);
        benchmark::DoNotOptimize(item);
      }
    }
    ReportItems(state, kRandomReads);
  } catch (const host::RuntimeError& error) {
    Fail(state, error);
  }
}
BENCHMARK(BM_ListGetRandom)->Iterations(3)->Unit(benchmark::kMillisecond);

// On the store alone -------------------------------------------------------------------------

void BM_StoreAddAppend(benchmark::State& state) {
  std::u16string text;
  for (auto _ : state) {
    state.PauseTiming();
    auto store = std::make_unique<host::TextCollection>();
    state.ResumeTiming();
    for (int64_t i = 0; i < kListSize; ++i) {
      bench::ItemText(i, text);
      store->Add(text);
    }
    state.PauseTiming();
    if (store->Count() != kListSize) state.SkipWithError("the store lost items");
    store.reset();
    state.ResumeTiming();
  }
  ReportItems(state, kListSize);
}
BENCHMARK(BM_StoreAddAppend)->Iterations(3)->Unit(benchmark::kMillisecond);

void BM_StoreAddFront(benchmark::State& state) {
  std::u16string text;
  for (auto _ : state) {
    state.PauseTiming();
    auto store = std::make_unique<host::TextCollection>();
    FillStore(*store, kListSize);
    state.ResumeTiming();
    for (int64_t i = 0; i < kFrontOperations; ++i) {
      bench::ItemText(kListSize + i, text);
      store->Add(text, 1);
    }
    state.PauseTiming();
    if (store->Count() != kListSize + kFrontOperations) {
      state.SkipWithError("the store lost items");
    }
    store.reset();
    state.ResumeTiming();
  }
  ReportItems(state, kFrontOperations);
}
BENCHMARK(BM_StoreAddFront)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_StoreRemoveFront(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    auto store = std::make_unique<host::TextCollection>();
    FillStore(*store, kListSize);
    state.ResumeTiming();
    for (int64_t i = 0; i < kFrontOperations; ++i) store->Remove(1);
    state.PauseTiming();
    if (store->Count() != kListSize - kFrontOperations) {
      state.SkipWithError("the store kept removed items");
    }
    store.reset();
    state.ResumeTiming();
  }
  ReportItems(state, kFrontOperations);
}
BENCHMARK(BM_StoreRemoveFront)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_StoreItemRandom(benchmark::State& state) {
  host::TextCollection store;
  FillStore(store, kListSize);
  const std::vector<int32_t> positions = RandomPositions(kListSize, kRandomReads);
  for (auto _ : state) {
    for (int32_t position : positions) {
      std::u16string item = store.Item(static_cast<int64_t>(position) + 1);
      benchmark::DoNotOptimize(item);
    }
  }
  ReportItems(state, kRandomReads);
}
BENCHMARK(BM_StoreItemRandom)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
