#include "private_record.h"

#include <algorithm>
#include <cstring>

namespace TableRoomOne {

namespace {

void PutU32(std::vector<uint8_t>& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
uint32_t GetU32(const uint8_t* p) { return p[0] | p[1] << 8 | p[2] << 16 | static_cast<uint32_t>(p[3]) << 24; }

}  // namespace

std::vector<uint8_t> EncodePrivateRecord(const PrivateRecord& r) {
  std::vector<uint8_t> out;
  out.reserve(kPrivateHeaderSize + r.length);
  for (uint32_t v : {r.magic, r.version, r.reserved[0], r.reserved[1], r.sender_area, r.sender_number, r.target_area,
                     r.target_number, r.sequence, r.kind, r.reserved2[0], r.reserved2[1]})
    PutU32(out, v);
  out.push_back(static_cast<uint8_t>(r.length));
  out.push_back(static_cast<uint8_t>(r.length >> 8));
  if (r.length <= 512) out.insert(out.end(), r.text, r.text + r.length);
  return out;
}

bool DecodePrivateRecord(const uint8_t* data, size_t size, PrivateRecord* out) {
  if (!data || size < kPrivateHeaderSize) return false;
  PrivateRecord r;
  uint32_t* words[] = {&r.magic,        &r.version,       &r.reserved[0], &r.reserved[1],
                       &r.sender_area,  &r.sender_number, &r.target_area, &r.target_number,
                       &r.sequence,     &r.kind,          &r.reserved2[0], &r.reserved2[1]};
  for (size_t i = 0; i < 12; ++i) *words[i] = GetU32(data + 4 * i);
  r.length = static_cast<uint16_t>(data[48] | data[49] << 8);
  if (r.magic != kPrivateMagic || r.version != kPrivateVersion) return false;
  if (r.length > kPrivateTextMax || size - kPrivateHeaderSize < r.length) return false;
  std::memcpy(r.text, data + kPrivateHeaderSize, r.length);
  *out = r;
  return true;
}

std::unique_ptr<PrivateRecord> PrivateOutbox::Take() {
  if (pool_.empty()) return std::make_unique<PrivateRecord>();
  std::unique_ptr<PrivateRecord> record = std::move(pool_.back());
  pool_.pop_back();
  *record = PrivateRecord{};
  return record;
}

void PrivateOutbox::Return(std::unique_ptr<PrivateRecord> record) {
  if (record) pool_.push_back(std::move(record));
}

uint32_t PrivateOutbox::NextSequence() {
  do {
    ++sequence_;
  } while (sequence_ == 0 || sequence_ == kPrivateUntracked);
  return sequence_;
}

void PrivateOutbox::Track(std::unique_ptr<PrivateRecord> record) {
  if (!record) return;
  const uint32_t sequence = record->sequence;
  Return(Release(sequence));
  pending_[sequence] = Tracked{++arrivals_, std::move(record)};
  while (pending_.size() > kMaxPending) {
    auto oldest = std::min_element(pending_.begin(), pending_.end(),
                                   [](const auto& a, const auto& b) { return a.second.arrival < b.second.arrival; });
    Return(std::move(oldest->second.record));
    pending_.erase(oldest);
  }
}

std::unique_ptr<PrivateRecord> PrivateOutbox::Release(uint32_t sequence) {
  auto it = pending_.find(sequence);
  if (it == pending_.end()) return nullptr;
  std::unique_ptr<PrivateRecord> record = std::move(it->second.record);
  pending_.erase(it);
  return record;
}

const PrivateRecord* PrivateOutbox::Find(uint32_t sequence) const {
  auto it = pending_.find(sequence);
  return it == pending_.end() ? nullptr : it->second.record.get();
}

void PrivateOutbox::DropPartner(uint32_t area, uint32_t number) {
  for (auto it = pending_.begin(); it != pending_.end();) {
    const PrivateRecord& r = *it->second.record;
    if (r.target_area == area && r.target_number == number) {
      Return(std::move(it->second.record));
      it = pending_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace TableRoomOne
