#include "host/elements/text_block.h"

#include <algorithm>
#include <cstring>

#include "host/automation/narrow_units.h"

namespace host {
namespace {

constexpr uint32_t kFirstSlots = 16;
constexpr size_t kFirstBytes = 256;

// The header is the unit count shifted left once, the low bit set for two bytes a unit, written
// seven bits a byte with the high bit saying more follow: one byte for up to 63 units.
uint64_t HeaderValue(size_t length, bool wide) {
  return static_cast<uint64_t>(length) << 1 | (wide ? 1 : 0);
}

size_t HeaderBytes(uint64_t value) {
  size_t bytes = 1;
  for (; value >= 0x80; value >>= 7) ++bytes;
  return bytes;
}

uint8_t* WriteHeader(uint8_t* out, uint64_t value) {
  for (; value >= 0x80; value >>= 7) *out++ = static_cast<uint8_t>(value | 0x80);
  *out++ = static_cast<uint8_t>(value);
  return out;
}

const uint8_t* ReadHeader(const uint8_t* in, uint64_t& value) {
  value = 0;
  int shift = 0;
  for (; *in & 0x80; shift += 7) value |= static_cast<uint64_t>(*in++ & 0x7F) << shift;
  value |= static_cast<uint64_t>(*in++) << shift;
  return in;
}

// The bytes of the encoded text starting at `in`, header included.
size_t StoredBytes(const uint8_t* in) {
  uint64_t header = 0;
  const uint8_t* units = ReadHeader(in, header);
  size_t length = static_cast<size_t>(header >> 1);
  return static_cast<size_t>(units - in) + ((header & 1) != 0 ? 2 * length : length);
}

}  // namespace

TextBlock::Encoding TextBlock::Encode(std::u16string_view text) {
  const bool wide = HasWideUnit(text);
  size_t units = wide ? 2 * text.size() : text.size();
  return {text, HeaderBytes(HeaderValue(text.size(), wide)) + units, wide};
}

TextBlock::TextBlock(GrowsAt grows_at, uint32_t reserve_slots, size_t reserve_bytes) {
  const uint32_t slots = std::max(reserve_slots, kFirstSlots);
  Relayout(slots, grows_at == GrowsAt::kFront ? slots : 0);
  if (reserve_bytes > 0) EnsureBytes(reserve_bytes);
}

void TextBlock::Insert(uint32_t at, const Encoding& text) {
  const uint32_t size = Size();
  // Move whichever side of `at` is shorter; an empty block grows where its room is.
  const bool at_front = at < size - at || (at == size - at && head_ > 0);
  const uint32_t offset = AppendText(text);
  MakeRoom(1, at_front, at == 0 || at == size);
  uint32_t* slots = slots_.get();
  // At either end nothing moves: no call at all.
  if (at_front) {
    if (at > 0) std::memmove(slots + head_ - 1, slots + head_, at * sizeof *slots);
    --head_;
  } else {
    if (at < size)
      std::memmove(slots + head_ + at + 1, slots + head_ + at, (size - at) * sizeof *slots);
    ++tail_;
  }
  slots[head_ + at] = offset;
}

void TextBlock::Erase(uint32_t at) {
  live_ -= StoredBytes(bytes_.get() + OffsetOf(at));
  const uint32_t after = Size() - 1 - at;
  uint32_t* slots = slots_.get();
  if (at < after) {
    if (at > 0) std::memmove(slots + head_ + 1, slots + head_, at * sizeof *slots);
    ++head_;
  } else {
    if (after > 0) std::memmove(slots + head_ + at, slots + head_ + at + 1, after * sizeof *slots);
    --tail_;
  }
  CompactIfMostlyGarbage();
}

void TextBlock::ReadInto(uint32_t at, std::u16string& out) const {
  uint64_t header = 0;
  const uint8_t* in = ReadHeader(bytes_.get() + OffsetOf(at), header);
  const auto length = static_cast<size_t>(header >> 1);
  out.resize(length);
  if ((header & 1) != 0) {
    std::memcpy(out.data(), in, 2 * length);
  } else {
    WidenUnits(in, length, out.data());
  }
}

void TextBlock::PrependFrom(const TextBlock& from, uint32_t first, uint32_t last) {
  const uint32_t count = last - first;
  EnsureBytes(from.RangeBytes(first, last));
  MakeRoom(count, true, false);
  for (uint32_t i = 0; i < count; ++i) {
    slots_[head_ - count + i] = CopyEncoded(from.bytes_.get() + from.OffsetOf(first + i));
  }
  head_ -= count;
}

void TextBlock::AppendFrom(const TextBlock& from, uint32_t first, uint32_t last) {
  const uint32_t count = last - first;
  EnsureBytes(from.RangeBytes(first, last));
  MakeRoom(count, false, false);
  for (uint32_t i = 0; i < count; ++i) {
    slots_[tail_ + i] = CopyEncoded(from.bytes_.get() + from.OffsetOf(first + i));
  }
  tail_ += count;
}

void TextBlock::Truncate(uint32_t first) {
  live_ -= RangeBytes(first, Size());
  tail_ = head_ + first;
  CompactIfMostlyGarbage();
}

void TextBlock::Seal() {
  if (used_ != live_ || byte_capacity_ != used_) Compact(0);
  if (slot_capacity_ != Size()) Relayout(Size(), 0);
}

size_t TextBlock::RangeBytes(uint32_t first, uint32_t last) const {
  size_t bytes = 0;
  for (uint32_t i = first; i < last; ++i) bytes += StoredBytes(bytes_.get() + OffsetOf(i));
  return bytes;
}

uint32_t TextBlock::AppendText(const Encoding& text) {
  EnsureBytes(text.bytes);
  const auto offset = static_cast<uint32_t>(used_);
  uint8_t* out = WriteHeader(bytes_.get() + used_, HeaderValue(text.text.size(), text.wide));
  if (text.wide) {
    std::memcpy(out, text.text.data(), 2 * text.text.size());
  } else {
    NarrowUnits(text.text, out);
  }
  used_ += text.bytes;
  live_ += text.bytes;
  return offset;
}

uint32_t TextBlock::CopyEncoded(const uint8_t* from) {
  const size_t bytes = StoredBytes(from);
  const auto offset = static_cast<uint32_t>(used_);
  std::memcpy(bytes_.get() + used_, from, bytes);
  used_ += bytes;
  live_ += bytes;
  return offset;
}

void TextBlock::EnsureBytes(size_t more) {
  if (used_ + more <= byte_capacity_) return;
  // Grow by half, not double, so that less slack stays behind in blocks that stop growing.
  const size_t capacity = std::max({live_ + more, live_ + live_ / 2, kFirstBytes});
  if (used_ != live_) {
    Compact(capacity - live_);
    return;
  }
  auto bytes = std::make_unique_for_overwrite<uint8_t[]>(capacity);
  if (used_ > 0) std::memcpy(bytes.get(), bytes_.get(), used_);
  bytes_ = std::move(bytes);
  byte_capacity_ = capacity;
}

void TextBlock::Compact(size_t room) {
  const size_t capacity = live_ + room;
  auto bytes = capacity > 0 ? std::make_unique_for_overwrite<uint8_t[]>(capacity) : nullptr;
  size_t used = 0;
  for (uint32_t i = head_; i < tail_;) {
    // Texts stored one after another, as appending or erasing at an end leaves them, copy in one
    // piece.
    const uint32_t start = slots_[i];
    size_t end = start;
    for (; i < tail_ && slots_[i] == end; ++i) {
      slots_[i] = static_cast<uint32_t>(used + (end - start));
      end += StoredBytes(bytes_.get() + end);
    }
    std::memcpy(bytes.get() + used, bytes_.get() + start, end - start);
    used += end - start;
  }
  bytes_ = std::move(bytes);
  used_ = used;
  byte_capacity_ = capacity;
}

void TextBlock::CompactIfMostlyGarbage() {
  // Each compaction follows at least as many erased bytes as it copies: amortised O(1) a byte.
  if (used_ - live_ > live_) Compact(0);
}

void TextBlock::Relayout(uint32_t capacity, uint32_t front_room) {
  const uint32_t size = Size();
  front_room = std::min(front_room, capacity - size);
  if (capacity != slot_capacity_) {
    auto slots = std::make_unique_for_overwrite<uint32_t[]>(capacity);
    if (size > 0)
      std::memcpy(slots.get() + front_room, slots_.get() + head_, size * sizeof(uint32_t));
    slots_ = std::move(slots);
    slot_capacity_ = capacity;
  } else if (size > 0) {
    std::memmove(slots_.get() + front_room, slots_.get() + head_, size * sizeof(uint32_t));
  }
  head_ = front_room;
  tail_ = front_room + size;
}

void TextBlock::MakeRoom(uint32_t count, bool at_front, bool all_room_there) {
  if ((at_front ? head_ : slot_capacity_ - tail_) >= count) return;
  // Moving the slots costs their number, so leave at least half as many free slots again on the
  // side that needs them: the next move comes only after that many more insertions.
  const uint32_t size = Size();
  const uint32_t capacity = std::max(slot_capacity_, size + count + size / 2);
  const uint32_t spare = capacity - size - count;
  uint32_t wanted_side = count + (all_room_there ? spare : spare - spare / 2);
  Relayout(capacity, at_front ? wanted_side : capacity - size - wanted_side);
}

}  // namespace host
