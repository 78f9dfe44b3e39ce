#include "host/elements/text_collection.h"

#include <algorithm>
#include <bit>
#include <tuple>

#include "host/automation/runtime_error.h"

namespace host {
namespace {

constexpr uint32_t kMostBlockItems = uint32_t{1} << 24;
constexpr size_t kMostBlockBytes = size_t{1} << 30;  // keeps every offset inside 32 bits
// A block begun beside a full one reserves the slots and bytes that one holds, bytes up to this.
constexpr size_t kMostReserve = size_t{1} << 20;

}  // namespace

TextCollection::TextCollection(BlockLimits limits)
    : limits_{std::clamp<uint32_t>(limits.items, 1, kMostBlockItems),
              std::clamp<size_t>(limits.bytes, 1, kMostBlockBytes)} {}

void TextCollection::CheckPosition(int64_t position, int64_t last) const {
  if (position < 1 || position > last) Raise(kErrInvalidPosition);
}

std::pair<size_t, uint32_t> TextCollection::Locate(int64_t index) const {
  const int64_t first_size = blocks_.front()->Size();
  if (index < first_size) return {0, static_cast<uint32_t>(index)};
  const int64_t last_start = count_ - blocks_.back()->Size();
  if (index >= last_start) return {blocks_.size() - 1, static_cast<uint32_t>(index - last_start)};
  // Fenwick descent over the blocks between: the most blocks whose items number at most
  // `remaining`. The tree's size is a power of two plus one, so every step is in range and the
  // choice needs no branch.
  size_t before = 0;
  int64_t remaining = index - first_size;
  for (size_t step = top_step_; step > 0; step /= 2) {
    const int64_t items = tree_[before + step];
    const bool take = items <= remaining;
    before += take ? step : 0;
    remaining -= take ? items : 0;
  }
  return {before + 1, static_cast<uint32_t>(remaining)};
}

void TextCollection::AddToIndex(size_t block, int64_t delta) {
  // Tree node i ends at block i; the first and the last block are outside the tree.
  if (block == 0 || block + 1 >= blocks_.size()) return;
  for (size_t i = block; i < tree_.size(); i += i & (~i + 1)) tree_[i] += delta;
}

void TextCollection::RebuildIndex() {
  // Padded with empty blocks to a power of two; a descent never ends in one, since the items
  // before them are all the items in the tree.
  const size_t in_tree = blocks_.size() > 2 ? blocks_.size() - 2 : 0;
  top_step_ = std::bit_ceil(in_tree);
  tree_.assign(top_step_ + 1, 0);
  for (size_t i = 1; i < tree_.size(); ++i) {
    if (i <= in_tree) tree_[i] += blocks_[i]->Size();
    size_t parent = i + (i & (~i + 1));
    if (parent < tree_.size()) tree_[parent] += tree_[i];
  }
}

bool TextCollection::IsFull(size_t block, const TextBlock::Encoding& text) const {
  const TextBlock& target = *blocks_[block];
  return target.Size() >= limits_.items ||
         (target.Size() > 0 && target.LiveBytes() + text.bytes > limits_.bytes);
}

void TextCollection::InsertBlock(size_t at, TextBlock::GrowsAt grows_at, const TextBlock* like) {
  const uint32_t slots = like != nullptr ? like->Size() : 0;
  const size_t bytes = like != nullptr ? std::min(like->LiveBytes(), kMostReserve) : 0;
  blocks_.insert(blocks_.begin() + static_cast<std::ptrdiff_t>(at),
                 std::make_unique<TextBlock>(grows_at, slots, bytes));
}

void TextCollection::MakeRoomFor(size_t& block, uint32_t& at, const TextBlock::Encoding& text) {
  // The start of a full block is also the end of the one before it.
  if (at == 0 && block > 0 && !IsFull(block - 1, text)) {
    --block;
    at = blocks_[block]->Size();
    return;
  }
  while (IsFull(block, text)) {
    TextBlock& full = *blocks_[block];
    const uint32_t size = full.Size();
    if (at == size) {
      // Appending: the full block keeps all it has and a new one is begun after it.
      full.Seal();
      InsertBlock(block + 1, TextBlock::GrowsAt::kBack, &full);
      ++block;
      at = 0;
    } else if (at == 0) {
      full.Seal();
      InsertBlock(block, TextBlock::GrowsAt::kFront, &full);
    } else {
      const uint32_t half = size / 2;
      InsertBlock(block + 1, TextBlock::GrowsAt::kBack, nullptr);
      blocks_[block + 1]->AppendFrom(full, half, size);
      full.Truncate(half);
      if (at > half) {
        ++block;
        at -= half;
      }
    }
  }
}

void TextCollection::InsertAt(int64_t index, const TextBlock::Encoding& text) {
  ++version_;
  bool reshaped = false;
  if (blocks_.empty()) {
    InsertBlock(0, TextBlock::GrowsAt::kBack, nullptr);
    reshaped = true;
  }
  size_t block = blocks_.size() - 1;
  uint32_t at = blocks_.back()->Size();
  if (index != count_) std::tie(block, at) = Locate(index);
  if (IsFull(block, text)) {
    MakeRoomFor(block, at, text);
    reshaped = true;
  }
  blocks_[block]->Insert(at, text);
  ++count_;
  if (reshaped) {
    RebuildIndex();
  } else {
    AddToIndex(block, 1);
  }
}

bool TextCollection::MergeIfSmall(size_t block) {
  TextBlock& small = *blocks_[block];
  if (small.Size() > limits_.items / 4) return false;
  // The smaller neighbour; the pair must fit in half a block, so that it is far from splitting.
  size_t other = block;
  if (block > 0) other = block - 1;
  if (block + 1 < blocks_.size() &&
      (other == block || blocks_[block + 1]->Size() < blocks_[other]->Size())) {
    other = block + 1;
  }
  if (other == block) return false;
  TextBlock& neighbour = *blocks_[other];
  if (small.Size() + neighbour.Size() > limits_.items / 2 ||
      small.LiveBytes() + neighbour.LiveBytes() > limits_.bytes / 2) {
    return false;
  }
  // Copy the shorter of the two into the other.
  const bool keep_small = small.Size() > neighbour.Size();
  TextBlock& into = keep_small ? small : neighbour;
  const TextBlock& from = keep_small ? neighbour : small;
  const bool from_is_first = (other < block) == keep_small;
  if (from_is_first) {
    into.PrependFrom(from, 0, from.Size());
  } else {
    into.AppendFrom(from, 0, from.Size());
  }
  blocks_.erase(blocks_.begin() + static_cast<std::ptrdiff_t>(keep_small ? other : block));
  return true;
}

void TextCollection::Add(std::u16string_view text) {
  InsertAt(count_, TextBlock::Encode(text));
}

void TextCollection::Add(std::u16string_view text, int64_t before) {
  CheckPosition(before, count_);
  InsertAt(before - 1, TextBlock::Encode(text));
}

void TextCollection::Remove(int64_t position) {
  CheckPosition(position, count_);
  ++version_;
  auto [block, at] = Locate(position - 1);
  blocks_[block]->Erase(at);
  --count_;
  if (blocks_[block]->Size() == 0) {
    blocks_.erase(blocks_.begin() + static_cast<std::ptrdiff_t>(block));
    RebuildIndex();
  } else if (MergeIfSmall(block)) {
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
  auto [block, at] = Locate(position - 1);
  blocks_[block]->ReadInto(at, out);
}

int64_t TextCollection::ReadRun(int64_t first, std::span<std::u16string> out) const {
  if (first < 1 || first > count_) return 0;
  auto [block, at] = Locate(first - 1);
  size_t read = 0;
  for (; read < out.size() && block < blocks_.size(); ++block, at = 0) {
    const TextBlock& source = *blocks_[block];
    for (; at < source.Size() && read < out.size(); ++at) source.ReadInto(at, out[read++]);
  }
  return static_cast<int64_t>(read);
}

void TextCollection::Clear() {
  ++version_;
  blocks_.clear();
  tree_.clear();
  top_step_ = 0;
  count_ = 0;
}

}  // namespace host
