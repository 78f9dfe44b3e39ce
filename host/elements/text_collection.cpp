#include "host/elements/text_collection.h"

#include <cstring>

#include "host/automation/runtime_error.h"

namespace host {
namespace {

constexpr size_t kHeader = 5;  // 32-bit length, then one flag byte: 1 for two bytes a unit

}  // namespace

TextCollection::StoredText::StoredText(std::u16string_view text) {
  bool wide = false;
  for (char16_t unit : text) wide = wide || unit > 0xFF;
  auto length = static_cast<uint32_t>(text.size());
  size_t bytes = kHeader + (wide ? 2 * text.size() : text.size());
  data_.reset(new uint8_t[bytes]);
  std::memcpy(data_.get(), &length, sizeof length);
  data_[4] = wide ? 1 : 0;
  uint8_t* out = data_.get() + kHeader;
  if (wide) {
    std::memcpy(out, text.data(), 2 * text.size());
  } else {
    for (size_t i = 0; i < text.size(); ++i) out[i] = static_cast<uint8_t>(text[i]);
  }
}

void TextCollection::StoredText::CopyTo(std::u16string& out) const {
  uint32_t length = 0;
  std::memcpy(&length, data_.get(), sizeof length);
  const uint8_t* in = data_.get() + kHeader;
  out.resize(length);
  if (data_[4] != 0) {
    std::memcpy(out.data(), in, 2 * static_cast<size_t>(length));
  } else {
    for (uint32_t i = 0; i < length; ++i) out[i] = in[i];
  }
}

void TextCollection::CheckPosition(int64_t position, int64_t last) const {
  if (position < 1 || position > last) Raise(kErrInvalidPosition);
}

std::pair<size_t, size_t> TextCollection::Locate(int64_t index) const {
  // Fenwick descent: the last block whose preceding items number at most `index`.
  size_t block = 0;
  size_t step = 1;
  while (step * 2 <= tree_.size() - 1) step *= 2;
  int64_t remaining = index;
  for (; step > 0; step /= 2) {
    size_t next = block + step;
    if (next < tree_.size() && tree_[next] <= remaining) {
      block = next;
      remaining -= tree_[next];
    }
  }
  return {block, static_cast<size_t>(remaining)};
}

void TextCollection::AddToIndex(size_t block, int64_t delta) {
  for (size_t i = block + 1; i < tree_.size(); i += i & (~i + 1)) tree_[i] += delta;
}

void TextCollection::RebuildIndex() {
  tree_.assign(blocks_.size() + 1, 0);
  for (size_t i = 1; i < tree_.size(); ++i) {
    tree_[i] += static_cast<int64_t>(blocks_[i - 1].size());
    size_t parent = i + (i & (~i + 1));
    if (parent < tree_.size()) tree_[parent] += tree_[i];
  }
}

void TextCollection::InsertAt(int64_t index, StoredText text) {
  if (blocks_.empty()) {
    blocks_.emplace_back();
    blocks_.back().reserve(kBlockCapacity);
    RebuildIndex();
  }
  size_t block;
  size_t offset;
  if (index == count_) {
    block = blocks_.size() - 1;
    offset = blocks_[block].size();
  } else {
    std::tie(block, offset) = Locate(index);
  }
  Block& target = blocks_[block];
  target.insert(target.begin() + static_cast<std::ptrdiff_t>(offset), std::move(text));
  ++count_;
  if (target.size() <= kBlockCapacity) {
    AddToIndex(block, 1);
    return;
  }
  // Split a full block in two; appending keeps the front block full instead of halving it.
  size_t keep = (block + 1 == blocks_.size() && offset + 1 == target.size()) ? kBlockCapacity
                                                                             : target.size() / 2;
  Block tail;
  tail.reserve(kBlockCapacity);
  std::move(target.begin() + static_cast<std::ptrdiff_t>(keep), target.end(),
            std::back_inserter(tail));
  target.erase(target.begin() + static_cast<std::ptrdiff_t>(keep), target.end());
  blocks_.insert(blocks_.begin() + static_cast<std::ptrdiff_t>(block + 1), std::move(tail));
  RebuildIndex();
}

void TextCollection::Add(std::u16string_view text) {
  InsertAt(count_, StoredText(text));
}

void TextCollection::Add(std::u16string_view text, int64_t before) {
  CheckPosition(before, count_);
  InsertAt(before - 1, StoredText(text));
}

void TextCollection::Remove(int64_t position) {
  CheckPosition(position, count_);
  auto [block, offset] = Locate(position - 1);
  Block& target = blocks_[block];
  target.erase(target.begin() + static_cast<std::ptrdiff_t>(offset));
  --count_;
  if (target.empty()) {
    blocks_.erase(blocks_.begin() + static_cast<std::ptrdiff_t>(block));
    RebuildIndex();
  } else {
    AddToIndex(block, -1);
  }
}

std::u16string TextCollection::Item(int64_t position) const {
  std::u16string text;
  ReadInto(position, text);
  return text;
}

void TextCollection::ReadInto(int64_t position, std::u16string& out) const {
  CheckPosition(position, count_);
  auto [block, offset] = Locate(position - 1);
  blocks_[block][offset].CopyTo(out);
}

void TextCollection::Clear() {
  blocks_.clear();
  tree_.clear();
  count_ = 0;
}

}  // namespace host
