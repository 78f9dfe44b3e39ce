#pragma once
// The ordered, keyless collection of texts that holds a list's items, numbered from 1.
//
// Items are kept in blocks of at most kBlockCapacity, with a Fenwick tree over the block sizes,
// so finding, inserting and removing by position cost a logarithmic search plus a move inside one
// block, never a pass over the whole collection. Each text is stored compactly: one byte per code
// unit when every unit fits in 8 bits, two otherwise.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace host {

class TextCollection {
 public:
  TextCollection() = default;

  int64_t Count() const { return count_; }
  void Add(std::u16string_view text);
  // Inserts before position `before` (1 to Count); anything else raises the invalid position
  // error and changes nothing.
  void Add(std::u16string_view text, int64_t before);
  void Remove(int64_t position);
  std::u16string Item(int64_t position) const;
  // The same into `out`, reusing its storage.
  void ReadInto(int64_t position, std::u16string& out) const;
  void Clear();

 private:
  // One stored text; move-only, eight bytes.
  class StoredText {
   public:
    explicit StoredText(std::u16string_view text);
    void CopyTo(std::u16string& out) const;

   private:
    struct Free {
      void operator()(uint8_t* data) const { delete[] data; }
    };
    std::unique_ptr<uint8_t[], Free> data_;
  };
  using Block = std::vector<StoredText>;

  static constexpr size_t kBlockCapacity = 512;

  void CheckPosition(int64_t position, int64_t last) const;
  // The block holding 0-based `index`, and the index inside it.
  std::pair<size_t, size_t> Locate(int64_t index) const;
  void InsertAt(int64_t index, StoredText text);
  void RebuildIndex();
  void AddToIndex(size_t block, int64_t delta);

  std::vector<Block> blocks_;
  std::vector<int64_t> tree_;  // Fenwick tree over block sizes, 1-based
  int64_t count_ = 0;
};

}  // namespace host
