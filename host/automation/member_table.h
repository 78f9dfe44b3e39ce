#pragma once
// One table per class maps member ids to its typed members. Invoke checks the invoke kind and the
// argument count, fills in optional arguments and converts every argument to its declared type
// before the typed member runs; the type information is generated from the same table.
//
// A call makes no heap allocation of its own: an argument that already has its declared type is
// passed as the caller's own value, a left-out one as the declared default, and only one that
// needs converting is converted, into room on the stack.

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <new>
#include <span>
#include <string>
#include <vector>

#include "host/automation/conversions.h"
#include "host/automation/runtime_error.h"
#include "host/automation/type_info.h"

namespace host {

// The arguments a typed member receives, each of its declared type, in declaration order.
class MemberArguments {
 public:
  // At most this many declared parameters per member.
  static constexpr size_t kMaxCount = 8;

  MemberArguments(const Variant* const* values, size_t count) : values_(values), count_(count) {}

  const Variant& operator[](size_t i) const { return *values_[i]; }
  size_t size() const { return count_; }
  bool empty() const { return count_ == 0; }

 private:
  const Variant* const* values_;
  size_t count_;
};

// Room for the arguments of one call that had to be converted, on the stack; a value is
// constructed only for an argument that needs one, so a call converting nothing pays nothing.
class ConvertedValues {
 public:
  ConvertedValues() = default;
  ConvertedValues(const ConvertedValues&) = delete;
  ConvertedValues& operator=(const ConvertedValues&) = delete;
  ~ConvertedValues() {
    for (size_t i = 0; i < count_; ++i) std::destroy_at(At(i));
  }

  const Variant* Add(Variant value) { return std::construct_at(At(count_++), std::move(value)); }

 private:
  Variant* At(size_t i) {
    return std::launder(reinterpret_cast<Variant*>(storage_ + i * sizeof(Variant)));
  }

  alignas(Variant) std::byte storage_[MemberArguments::kMaxCount * sizeof(Variant)];
  size_t count_ = 0;
};

template <class T>
class MemberTable {
 public:
  // Arguments arrive converted to their declared types, index arguments first.
  using Getter = std::function<Variant(T&, MemberArguments index)>;
  using Putter = std::function<void(T&, MemberArguments index, const Variant& value)>;
  using Method = std::function<Variant(T&, MemberArguments args)>;
  // A text property's read into the caller's storage, which keeps its capacity from call to call.
  using TextGetter = std::function<void(T&, MemberArguments index, std::u16string& out)>;

  // One member, its parts named where the table lists it: {.info = ..., .get = ..., .let = ...}.
  // A part left out is an invoke kind the member does not support. A text property may give
  // `get_text` in place of `get`.
  struct Entry {
    MemberInfo info{};
    Getter get{};
    Putter let{};
    Putter set{};
    Method call{};
    TextGetter get_text{};
  };

  MemberTable(InterfaceInfo interface_info, std::vector<Entry> entries)
      : entries_(std::move(entries)), interface_(std::move(interface_info)) {
    interface_.members.clear();
    for (Entry& entry : entries_) {
      if (entry.info.params.size() > MemberArguments::kMaxCount) Raise(kErrWrongArguments);
      entry.info.kinds = 0;
      if (entry.get_text && !entry.get) {
        entry.get = [read = entry.get_text](T& object, MemberArguments index) {
          std::u16string text;
          read(object, index, text);
          return Variant(std::move(text));
        };
      }
      if (entry.get) entry.info.kinds |= static_cast<uint8_t>(InvokeKind::Get);
      if (entry.let) entry.info.kinds |= static_cast<uint8_t>(InvokeKind::Let);
      if (entry.set) entry.info.kinds |= static_cast<uint8_t>(InvokeKind::Set);
      if (entry.call) entry.info.kinds |= static_cast<uint8_t>(InvokeKind::Method);
      interface_.members.push_back(entry.info);
    }
    IndexIds();
  }

  const InterfaceInfo& Interface() const { return interface_; }

  Variant Invoke(T& object, DispId id, InvokeKind kind, std::span<Variant> args) const {
    Variant result;
    InvokeInto(object, id, kind, args, result);
    return result;
  }

  // The same with the result written into `result`: a text read reuses its storage.
  void InvokeInto(T& object, DispId id, InvokeKind kind, std::span<Variant> args,
                  Variant& result) const {
    const Entry* entry = Find(id);
    if (entry == nullptr) Raise(kErrNoSuchMember);
    const MemberInfo& info = entry->info;
    if (kind == InvokeKind::Method && !info.IsMethod()) kind = InvokeKind::Get;
    if (kind == InvokeKind::Get && info.IsMethod()) kind = InvokeKind::Method;
    bool is_put = kind == InvokeKind::Let || kind == InvokeKind::Set;
    if (!info.Supports(kind)) Raise(is_put ? kErrWrongArguments : kErrNoSuchMember);

    size_t declared = info.params.size();
    size_t given = is_put ? args.size() - (args.empty() ? 0 : 1) : args.size();
    if ((is_put && args.empty()) || given > declared) Raise(kErrWrongArguments);
    // Converted values live here; `values` points at each argument as the member sees it.
    ConvertedValues converted;
    std::array<const Variant*, MemberArguments::kMaxCount> values;
    for (size_t i = 0; i < declared; ++i) {
      const ParamInfo& param = info.params[i];
      bool absent = i >= given || args[i].IsMissing();
      if (absent) {
        if (!param.optional) Raise(i >= given ? kErrWrongArguments : kErrArgumentNotOptional);
        values[i] = &param.default_value;
      } else if (args[i].Type() == param.type.type) {
        values[i] = &args[i];
      } else {
        values[i] = converted.Add(ConvertTo(args[i], param.type.type));
      }
    }
    const MemberArguments arguments(values.data(), declared);
    switch (kind) {
      case InvokeKind::Get:
        if (entry->get_text) {
          entry->get_text(object, arguments, result.TextStorage());
        } else {
          result = entry->get(object, arguments);
        }
        return;
      case InvokeKind::Method:
        result = entry->call(object, arguments);
        return;
      case InvokeKind::Let:
        Put(entry->let, object, arguments, args.back(), info.type.type);
        break;
      case InvokeKind::Set:
        Put(entry->set, object, arguments, args.back(), VarType::Object);
        break;
    }
    result = Variant();
  }

 private:
  // The new value, converted unless it already has the member's type.
  static void Put(const Putter& put, T& object, MemberArguments index, const Variant& value,
                  VarType type) {
    if (value.Type() == type) {
      put(object, index, value);
    } else {
      put(object, index, ConvertTo(value, type));
    }
  }

  // Member ids in an open-addressed table at least twice the members' number, probed from a
  // mix of the id's bits: a lookup reads one slot or a few neighbours.
  struct IdSlot {
    DispId id = 0;
    int32_t entry = -1;  // -1: empty
  };

  static size_t Mix(DispId id) {
    uint32_t bits = static_cast<uint32_t>(id);
    bits ^= bits >> 16;
    bits *= 0x45D9F3Bu;
    bits ^= bits >> 16;
    return bits;
  }

  void IndexIds() {
    size_t size = 4;
    while (size < 2 * entries_.size()) size *= 2;
    id_slots_.assign(size, IdSlot{});
    id_mask_ = size - 1;
    for (size_t i = 0; i < entries_.size(); ++i) {
      const DispId id = entries_[i].info.id;
      size_t slot = Mix(id) & id_mask_;
      // The first entry of an id keeps it, as a search in table order would find.
      while (id_slots_[slot].entry >= 0 && id_slots_[slot].id != id) slot = (slot + 1) & id_mask_;
      if (id_slots_[slot].entry < 0) id_slots_[slot] = IdSlot{id, static_cast<int32_t>(i)};
    }
  }

  const Entry* Find(DispId id) const {
    for (size_t slot = Mix(id) & id_mask_;; slot = (slot + 1) & id_mask_) {
      const IdSlot& found = id_slots_[slot];
      if (found.entry < 0) return nullptr;
      if (found.id == id) return &entries_[static_cast<size_t>(found.entry)];
    }
  }

  std::vector<Entry> entries_;
  std::vector<IdSlot> id_slots_;
  size_t id_mask_ = 0;
  InterfaceInfo interface_;
};

}  // namespace host
