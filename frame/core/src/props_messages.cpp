#include "frame/core/props_messages.h"

#include <cstring>
#include <type_traits>

#include "protocol/packet_stream.h"

namespace frame {

namespace {

// Runs a reader over a zero-filled record; a body that ends inside a field
// is refused like a count above capacity.
template <class Record, class Read>
bool ReadRecord(const uint8_t* body, size_t length, Record* out, Read read) {
  static_assert(std::is_trivially_copyable_v<Record>);
  std::memset(static_cast<void*>(out), 0, sizeof *out);
  if (!body && length) return false;
  PacketStream in = PacketStream::Reader(body, length);
  try {
    return read(in, *out);
  } catch (const biosexception&) {
    return false;
  }
}

// A u8 count, refused above the capacity.
bool ReadCount(PacketStream& in, uint8_t* count, size_t capacity) {
  *count = in.ReadU8();
  return *count <= capacity;
}

bool ReadText(PacketStream& in, char (&field)[kPropsTextMax]) {
  const size_t n = in.ReadStringLength();
  if (n > kPropsTextMax) return false;
  in.ReadBytes(field, n);
  return true;
}

bool ReadPairs(PacketStream& in, uint8_t* count, size_t capacity, uint32_t* first, uint32_t* second) {
  if (!ReadCount(in, count, capacity)) return false;
  for (size_t i = 0; i < *count; ++i) {
    first[i] = in.ReadU32();
    second[i] = in.ReadU32();
  }
  return true;
}

}  // namespace

std::string PropsText(const char (&text)[kPropsTextMax]) { return std::string(text, strnlen(text, kPropsTextMax)); }

bool ReadPlayerPropsData(const uint8_t* body, size_t length, PropsHoldings* out) {
  return ReadRecord(body, length, out, [](PacketStream& in, PropsHoldings& h) {
    PropsCounts& c = h.counts;
    h.first_word = in.ReadU8();
    c.gold = in.ReadU32();
    c.charm = in.ReadU32();
    c.value3 = in.ReadU32();
    if (!ReadCount(in, &c.extra_count, kPropsExtraMax)) return false;
    for (size_t i = 0; i < c.extra_count; ++i) c.extra[i] = in.ReadU32();
    return ReadPairs(in, &c.item_count, kPropsItemMax, c.item_ids, c.item_counts) &&
           ReadPairs(in, &c.pair_count, kPropsPairMax, c.pair_first, c.pair_second);
  });
}

bool ReadUsePropsResult(const uint8_t* body, size_t length, UsePropsResult* out) {
  return ReadRecord(body, length, out, [](PacketStream& in, UsePropsResult& r) {
    r.result = in.ReadU8();
    r.props_id = in.ReadU32();
    r.count_used = in.ReadU32();
    r.gold_spent = in.ReadU32();
    return ReadText(in, r.text);
  });
}

bool ReadPropsAttrUpdate(const uint8_t* body, size_t length, PropsAttrUpdate* out) {
  return ReadRecord(body, length, out, [](PacketStream& in, PropsAttrUpdate& r) {
    r.number_id = in.ReadU32();
    r.area_id = in.ReadU32();
    r.charm = in.ReadU32();
    r.value3 = in.ReadU32();
    if (!ReadCount(in, &r.count, kPropsExtraMax)) return false;
    for (size_t i = 0; i < r.count; ++i) r.values[i] = in.ReadU32();
    return true;
  });
}

bool ReadOtherTimeProps(const uint8_t* body, size_t length, OtherTimeProps* out) {
  return ReadRecord(body, length, out, [](PacketStream& in, OtherTimeProps& r) {
    r.area_id = in.ReadU32();
    r.number_id = in.ReadU32();
    return ReadPairs(in, &r.count, kPropsPairMax, r.ids, r.amounts);
  });
}

bool ReadHintUseProps(const uint8_t* body, size_t length, HintUseProps* out) {
  return ReadRecord(body, length, out, [](PacketStream& in, HintUseProps& r) {
    for (uint32_t& word : r.words) word = in.ReadU32();
    return ReadText(in, r.text);
  });
}

bool WriteUsePropsRequest(PacketStream& out, uint32_t props_id, uint32_t count, const std::string& target,
                          uint32_t value) {
  if (target.size() > kUsePropsTargetMax) return false;
  out.WriteU32(props_id);
  out.WriteU32(count);
  out.WriteString(target.data(), target.size());
  out.WriteU32(value);
  return true;
}

PropsPurchase PlanPropsPurchase(int64_t count, int32_t owned, int32_t gold, int32_t price) {
  if (owned >= count) return {PropsPurchase::kAsIs, count};
  const int64_t missing = count - owned;
  if (gold >= int64_t{price} * missing) return {PropsPurchase::kAsIs, count};
  if (price <= 0) return {PropsPurchase::kNoGold, 0};
  const int64_t affordable = owned + int64_t{gold} / price;
  if (affordable <= 0) return {PropsPurchase::kNoGold, 0};
  return {PropsPurchase::kGoldShort, affordable};
}

}  // namespace frame
