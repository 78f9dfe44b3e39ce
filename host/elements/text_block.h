#pragma once
// One block of a TextCollection: a run of consecutive texts packed into one byte buffer, with
// plain 32-bit offsets into it as the slots.
//
// The slots sit in an array with free room at both ends, so inserting or erasing moves the
// shorter side with one memmove, and work at either end of the block moves nothing. A text's
// bytes are a small length header, then one byte per code unit when every unit fits in 8 bits,
// two otherwise. An erased text's bytes stay behind as garbage until they outweigh the live
// bytes; then the live texts are copied into a fresh buffer of exactly their size.
//
// Offsets are 32 bits, so the bytes before a text's start must stay below 4 GiB: the collection
// keeps a block's live bytes within 1 GiB (a single longer text gets a block of its own), and the
// garbage never outweighs them.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace host {

class TextBlock {
 public:
  // Which end of the slot array a new block keeps its free room at: the end it will grow from.
  enum class GrowsAt { kFront, kBack };

  // A text measured once for storing: its bytes, header included, and whether it needs two
  // bytes a unit.
  struct Encoding {
    std::u16string_view text;
    size_t bytes;
    bool wide;
  };
  static Encoding Encode(std::u16string_view text);

  // The reserves size the first arrays, for a block expected to fill like a neighbour did.
  TextBlock(GrowsAt grows_at, uint32_t reserve_slots, size_t reserve_bytes);
  TextBlock(const TextBlock&) = delete;
  TextBlock& operator=(const TextBlock&) = delete;

  uint32_t Size() const { return tail_ - head_; }
  // Bytes of the texts held, headers included, garbage not.
  size_t LiveBytes() const { return live_; }

  // Inserts before index `at` (0 to Size()). The slot array grows as needed; how many texts a
  // block holds is the collection's choice.
  void Insert(uint32_t at, const Encoding& text);
  void Erase(uint32_t at);
  void ReadInto(uint32_t at, std::u16string& out) const;

  // Copies the texts [first, last) of another block, `from`, in front of this block's texts or
  // after them.
  void PrependFrom(const TextBlock& from, uint32_t first, uint32_t last);
  void AppendFrom(const TextBlock& from, uint32_t first, uint32_t last);
  // Drops the texts from index `first` on.
  void Truncate(uint32_t first);

  // Frees the slack of both arrays, for a block that takes no more texts for now.
  void Seal();

 private:
  // Where text `at` starts in bytes_.
  uint32_t OffsetOf(uint32_t at) const { return slots_[head_ + at]; }
  // The stored bytes of the texts [first, last), headers included.
  size_t RangeBytes(uint32_t first, uint32_t last) const;
  // Both write a text at the end of bytes_ and return its offset. AppendText makes room itself;
  // CopyEncoded copies a text encoded in another block and needs the room made beforehand.
  uint32_t AppendText(const Encoding& text);
  uint32_t CopyEncoded(const uint8_t* from);
  // Room for `more` bytes at the end of bytes_, compacting when there is garbage to drop.
  void EnsureBytes(size_t more);
  // Copies the live texts into a buffer of their size plus `room`; offsets follow.
  void Compact(size_t room);
  void CompactIfMostlyGarbage();
  // Moves the slots into an array of `capacity` with `front_room` free slots before them.
  void Relayout(uint32_t capacity, uint32_t front_room);
  // Makes `count` free slots before the first slot or after the last one; when the slots move,
  // `all_room_there` puts all the free room on that side instead of sharing it.
  void MakeRoom(uint32_t count, bool at_front, bool all_room_there);

  std::unique_ptr<uint8_t[]> bytes_;
  size_t used_ = 0;  // bytes written, garbage included
  size_t byte_capacity_ = 0;
  size_t live_ = 0;
  std::unique_ptr<uint32_t[]> slots_;
  uint32_t slot_capacity_ = 0;
  uint32_t head_ = 0;  // the slots in use are [head_, tail_)
  uint32_t tail_ = 0;
};

}  // namespace host
