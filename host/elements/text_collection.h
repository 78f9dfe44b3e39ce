#pragma once
// The ordered, keyless collection of texts that holds a list's items, numbered from 1.
//
// Items are kept in blocks (TextBlock) of at most BlockLimits::items texts, with a Fenwick tree
// over the sizes of the blocks between the first and the last, so finding, inserting and removing
// by position cost a logarithmic search plus one memmove of 32-bit slots inside one block, never a
// pass over the whole collection. Blocks are held by pointer, so adding or dropping a block moves
// pointers only; the tree is rebuilt only then. Work at either end, in the first or the last block,
// updates no tree node. A block full after appending at the back, or inserting at the front, gets a
// fresh neighbour and gives up its slack; a block split elsewhere is halved; a block a quarter full
// or less joins a neighbour when the two fit in half a block.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "host/elements/text_block.h"

namespace host {

class TextCollection {
 public:
  // How much one block holds: this many texts, and about this many bytes of stored text (a
  // single longer text gets a block of its own). Smaller blocks make inserting and removing
  // cheaper and the index larger.
  struct BlockLimits {
    uint32_t items = 1024;
    size_t bytes = size_t{1} << 30;
  };

  TextCollection() = default;
  // Values are clamped to 1 item to 2^24 items, and 1 byte to 2^30 bytes.
  explicit TextCollection(BlockLimits limits);

  int64_t Count() const { return count_; }
  // Changes with every Add, Remove and Clear, so that a reader can tell whether texts it read
  // are still what the collection holds.
  uint64_t Version() const { return version_; }
  void Add(std::u16string_view text);
  // Inserts before position `before` (1 to Count); anything else raises the invalid position
  // error and changes nothing.
  void Add(std::u16string_view text, int64_t before);
  void Remove(int64_t position);
  std::u16string Item(int64_t position) const;
  // The same into `out`, reusing its storage: nothing is allocated when `out` has the capacity.
  void ReadInto(int64_t position, std::u16string& out) const;
  // Reads the items from position `first` on into out[0], out[1], ..., reusing each string's
  // storage, and stops at out's end or after the last item; returns how many it read. A `first`
  // outside 1 to Count reads nothing and returns 0, without an error: a window of rows may run
  // past the end.
  int64_t ReadRun(int64_t first, std::span<std::u16string> out) const;
  // The same one text at a time: reads at most `count` items from position `first` on into
  // `buffer`, calling `visit(k, buffer)` after the k-th (from 0), which may take the text and
  // leave other storage in its place; returns how many it read. A `first` outside 1 to Count
  // reads nothing.
  template <class Visit>
  int64_t ReadEach(int64_t first, int64_t count, std::u16string& buffer, Visit visit) const;
  void Clear();

 private:
  using BlockPtr = std::unique_ptr<TextBlock>;

  void CheckPosition(int64_t position, int64_t last) const;
  // The block holding 0-based `index`, and the index inside it.
  std::pair<size_t, uint32_t> Locate(int64_t index) const;
  // Whether block `block` cannot take `text` without breaking the limits.
  bool IsFull(size_t block, const TextBlock::Encoding& text) const;
  void InsertAt(int64_t index, const TextBlock::Encoding& text);
  // Makes block `block` able to take `text` at `at`, adding a block beside it or splitting it;
  // `block` and `at` follow the insertion point.
  void MakeRoomFor(size_t& block, uint32_t& at, const TextBlock::Encoding& text);
  // A new, empty block at `at`, with room for as many texts as `like` holds when given.
  void InsertBlock(size_t at, TextBlock::GrowsAt grows_at, const TextBlock* like);
  // Joins block `block`, when small, into a neighbour; returns whether the blocks changed.
  bool MergeIfSmall(size_t block);
  void RebuildIndex();
  void AddToIndex(size_t block, int64_t delta);

  BlockLimits limits_;
  std::vector<BlockPtr> blocks_;
  std::vector<int64_t> tree_;  // Fenwick tree over blocks_[1] to the one before the last
  size_t top_step_ = 0;        // tree_.size() - 1, a power of two
  int64_t count_ = 0;
  uint64_t version_ = 0;
};

template <class Visit>
int64_t TextCollection::ReadEach(int64_t first, int64_t count, std::u16string& buffer,
                                 Visit visit) const {
  if (first < 1 || first > count_ || count <= 0) return 0;
  auto [block, at] = Locate(first - 1);
  int64_t read = 0;
  for (; read < count && block < blocks_.size(); ++block, at = 0) {
    const TextBlock& source = *blocks_[block];
    for (; at < source.Size() && read < count; ++at) {
      source.ReadInto(at, buffer);
      visit(read++, buffer);
    }
  }
  return read;
}

}  // namespace host
