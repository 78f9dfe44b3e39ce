#pragma once
// One table per class maps member ids to its typed members. Invoke checks the invoke kind and the
// argument count, fills in optional arguments and converts every argument to its declared type
// before the typed member runs; the type information is generated from the same table.

#include <functional>
#include <span>
#include <vector>

#include "host/automation/conversions.h"
#include "host/automation/runtime_error.h"
#include "host/automation/type_info.h"

namespace host {

template <class T>
class MemberTable {
 public:
  // Arguments arrive converted to their declared types, index arguments first.
  using Getter = std::function<Variant(T&, std::span<const Variant> index)>;
  using Putter = std::function<void(T&, std::span<const Variant> index, const Variant& value)>;
  using Method = std::function<Variant(T&, std::span<const Variant> args)>;

  // One member, its parts named where the table lists it: {.info = ..., .get = ..., .let = ...}.
  // A part left out is an invoke kind the member does not support.
  struct Entry {
    MemberInfo info{};
    Getter get{};
    Putter let{};
    Putter set{};
    Method call{};
  };

  MemberTable(InterfaceInfo interface_info, std::vector<Entry> entries)
      : entries_(std::move(entries)), interface_(std::move(interface_info)) {
    interface_.members.clear();
    for (Entry& entry : entries_) {
      entry.info.kinds = 0;
      if (entry.get) entry.info.kinds |= static_cast<uint8_t>(InvokeKind::Get);
      if (entry.let) entry.info.kinds |= static_cast<uint8_t>(InvokeKind::Let);
      if (entry.set) entry.info.kinds |= static_cast<uint8_t>(InvokeKind::Set);
      if (entry.call) entry.info.kinds |= static_cast<uint8_t>(InvokeKind::Method);
      interface_.members.push_back(entry.info);
    }
  }

  const InterfaceInfo& Interface() const { return interface_; }

  Variant Invoke(T& object, DispId id, InvokeKind kind, std::span<Variant> args) const {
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
    std::vector<Variant> converted;
    converted.reserve(declared);
    for (size_t i = 0; i < declared; ++i) {
      const ParamInfo& param = info.params[i];
      bool absent = i >= given || args[i].IsMissing();
      if (absent) {
        if (!param.optional) Raise(i >= given ? kErrWrongArguments : kErrArgumentNotOptional);
        converted.push_back(param.default_value);
      } else {
        converted.push_back(ConvertTo(args[i], param.type.type));
      }
    }
    switch (kind) {
      case InvokeKind::Get:
        return entry->get(object, converted);
      case InvokeKind::Method:
        return entry->call(object, converted);
      case InvokeKind::Let:
        entry->let(object, converted, ConvertTo(args.back(), info.type.type));
        return Variant();
      case InvokeKind::Set:
        entry->set(object, converted, ConvertTo(args.back(), VarType::Object));
        return Variant();
    }
    return Variant();
  }

 private:
  const Entry* Find(DispId id) const {
    for (const Entry& entry : entries_) {
      if (entry.info.id == id) return &entry;
    }
    return nullptr;
  }

  std::vector<Entry> entries_;
  InterfaceInfo interface_;
};

}  // namespace host
