// Item throughput of the list: appending, inserting and removing at the front, and reading at
// random positions. Each is measured three ways: through the control's dispatch interface by
// member id with the item given as UTF-8, as a container or a program drives it; through
// Tunelane's typed members; and on host::TextCollection alone, so that the store's share of the
// cost can be told apart from the control's.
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

#include "bench/allocation_counter.h"
#include "bench/item_text.h"
#include "controls/list/Tunelane.h"
#include "host/automation/dispatch.h"
#include "host/automation/runtime_error.h"
#include "host/container/runtime.h"
#include "host/elements/text_collection.h"
#include "host/form/form.h"

namespace {

constexpr int64_t kListSize = 1'000'000;
constexpr int64_t kFrontInserts = 1'000'000;
constexpr int64_t kFrontRemovals = 100'000;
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

// Per-operation cost beside the total: items_per_second from SetItemsProcessed, the time of
// one operation as an inverted rate, and, where counted, the heap allocations per operation.
void ReportItems(benchmark::State& state, int64_t operations_per_iteration, long allocations = -1) {
  state.SetItemsProcessed(state.iterations() * operations_per_iteration);
  state.counters["per_op"] = benchmark::Counter(
      static_cast<double>(operations_per_iteration),
      benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  if (allocations >= 0) {
    const double operations = static_cast<double>(state.iterations() * operations_per_iteration);
    state.counters["allocations_per_op"] = benchmark::Counter(allocations / operations);
  }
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

// Through dispatch, by member id ------------------------------------------------------------

// The list's dispatch interface and the ids of the members the benchmarks call, looked up once
// by name as a container does.
struct ListMembers {
  explicit ListMembers(host::Dispatch& list)
      : object(list),
        add_item(list.IdOfName("AddItem")),
        remove_item(list.IdOfName("RemoveItem")),
        item(list.IdOfName("List")) {}

  host::Dispatch& object;
  host::DispId add_item;
  host::DispId remove_item;
  host::DispId item;
};

// Appends `count` items through AddItem with the item alone, the argument refilled in place.
void AppendThroughDispatch(ListMembers& list, int64_t count) {
  std::string text;
  host::Variant args[1];
  for (int64_t i = 0; i < count; ++i) {
    bench::ItemTextUtf8(i, text);
    args[0].AssignText(text);
    list.object.Invoke(list.add_item, host::InvokeKind::Method, args);
  }
}

// Every iteration makes a fresh list, fills it by `fill` untimed, times `operate` on it, and
// checks that the list then holds `expected` items; the time and the allocations are reported
// per operation.
template <class Fill, class Operate>
void TimeOnFreshLists(benchmark::State& state, int64_t operations, int64_t expected, Fill fill,
                      Operate operate) {
  try {
    long allocations = 0;
    for (auto _ : state) {
      state.PauseTiming();
      auto list_host = std::make_unique<ListHost>();
      songdeck::Tunelane& list = list_host->List();
      fill(list);
      const long before = bench::AllocationCount();
      state.ResumeTiming();
      operate(list);
      state.PauseTiming();
      allocations += bench::AllocationCount() - before;
      if (list.ListCount() != expected) state.SkipWithError("the list holds other items");
      list_host.reset();
      state.ResumeTiming();
    }
    ReportItems(state, operations, allocations);
  } catch (const host::RuntimeError& error) {
    Fail(state, error);
  }
}

void NoFill(songdeck::Tunelane&) {}

void FillFully(songdeck::Tunelane& list) {
  FillList(list, kListSize);
}

void BM_DispatchAddItemAppend(benchmark::State& state) {
  TimeOnFreshLists(state, kListSize, kListSize, NoFill, [](songdeck::Tunelane& typed) {
    ListMembers list(typed);
    AppendThroughDispatch(list, kListSize);
  });
}
BENCHMARK(BM_DispatchAddItemAppend)->Iterations(3)->Unit(benchmark::kMillisecond);

void BM_DispatchAddItemFront(benchmark::State& state) {
  TimeOnFreshLists(state, kFrontInserts, kFrontInserts, NoFill, [](songdeck::Tunelane& typed) {
    ListMembers list(typed);
    std::string text;
    host::Variant args[] = {host::Variant(), host::Variant(int32_t{0})};
    for (int64_t i = 0; i < kFrontInserts; ++i) {
      bench::ItemTextUtf8(i, text);
      args[0].AssignText(text);
      list.object.Invoke(list.add_item, host::InvokeKind::Method, args);
    }
  });
}
BENCHMARK(BM_DispatchAddItemFront)->Iterations(3)->Unit(benchmark::kMillisecond);

void BM_DispatchRemoveItemFront(benchmark::State& state) {
  TimeOnFreshLists(state, kFrontRemovals, kListSize - kFrontRemovals, FillFully,
                   [](songdeck::Tunelane& typed) {
                     ListMembers list(typed);
                     host::Variant args[] = {host::Variant(int32_t{0})};
                     for (int64_t i = 0; i < kFrontRemovals; ++i) {
                       list.object.Invoke(list.remove_item, host::InvokeKind::Method, args);
                     }
                   });
}
BENCHMARK(BM_DispatchRemoveItemFront)->Iterations(5)->Unit(benchmark::kMillisecond);

void BM_DispatchListGetRandom(benchmark::State& state) {
  try {
    ListHost list_host;
    ListMembers list(list_host.List());
    AppendThroughDispatch(list, kListSize);
    const std::vector<int32_t> positions = RandomPositions(kListSize, kRandomReads);
    host::Variant args[1];
    // One result variable for every read, as a caller reading in a loop keeps it.
    host::Variant item;
    const long before = bench::AllocationCount();
    for (auto _ : state) {
      for (int32_t position : positions) {
        args[0] = host::Variant(position);
        list.object.InvokeInto(list.item, host::InvokeKind::Get, args, item);
        benchmark::DoNotOptimize(item);
      }
    }
    ReportItems(state, kRandomReads, bench::AllocationCount() - before);
  } catch (const host::RuntimeError& error) {
    Fail(state, error);
  }
}
BENCHMARK(BM_DispatchListGetRandom)->Iterations(3)->Unit(benchmark::kMillisecond);

// Through the typed members -----------------------------------------------------------------

void BM_AddItemAppend(benchmark::State& state) {
  TimeOnFreshLists(state, kListSize, kListSize, NoFill,
                   [](songdeck::Tunelane& list) { FillList(list, kListSize); });
}
BENCHMARK(BM_AddItemAppend)->Iterations(3)->Unit(benchmark::kMillisecond);

void BM_AddItemFront(benchmark::State& state) {
  TimeOnFreshLists(state, kFrontInserts, kFrontInserts, NoFill, [](songdeck::Tunelane& list) {
    std::u16string text;
    for (int64_t i = 0; i < kFrontInserts; ++i) {
      bench::ItemText(i, text);
      list.AddItem(std::u16string_view(text), 0);
    }
  });
}
BENCHMARK(BM_AddItemFront)->Iterations(3)->Unit(benchmark::kMillisecond);

void BM_RemoveItemFront(benchmark::State& state) {
  TimeOnFreshLists(state, kFrontRemovals, kListSize - kFrontRemovals, FillFully,
                   [](songdeck::Tunelane& list) {
                     for (int64_t i = 0; i < kFrontRemovals; ++i) list.RemoveItem(0);
                   });
}
BENCHMARK(BM_RemoveItemFront)->Iterations(5)->Unit(benchmark::kMillisecond);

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
    store->Add(u"first");
    state.ResumeTiming();
    for (int64_t i = 0; i < kFrontInserts; ++i) {
      bench::ItemText(i, text);
      store->Add(text, 1);
    }
    state.PauseTiming();
    if (store->Count() != kFrontInserts + 1) state.SkipWithError("the store lost items");
    store.reset();
    state.ResumeTiming();
  }
  ReportItems(state, kFrontInserts);
}
BENCHMARK(BM_StoreAddFront)->Iterations(3)->Unit(benchmark::kMillisecond);

void BM_StoreRemoveFront(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    auto store = std::make_unique<host::TextCollection>();
    FillStore(*store, kListSize);
    state.ResumeTiming();
    for (int64_t i = 0; i < kFrontRemovals; ++i) store->Remove(1);
    state.PauseTiming();
    if (store->Count() != kListSize - kFrontRemovals) {
      state.SkipWithError("the store kept removed items");
    }
    store.reset();
    state.ResumeTiming();
  }
  ReportItems(state, kFrontRemovals);
}
BENCHMARK(BM_StoreRemoveFront)->Iterations(5)->Unit(benchmark::kMillisecond);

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
