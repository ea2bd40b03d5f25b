// The private record players send each other through the room server
// (inside 11042): chat text, acknowledgements and notices, invitations.
// Its wire form is twelve little-endian words, the text length (u16) and
// that many text bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

namespace TableRoomOne {

inline constexpr uint32_t kPrivateMagic = 0x43545200u;    // 00 'R' 'T' 'C'
inline constexpr uint32_t kPrivateVersion = 0x0132dd17u;  // 20110615
inline constexpr uint32_t kPrivateUntracked = 0xFFFFFFFFu;
inline constexpr uint32_t kPrivateChat = 0x100;
inline constexpr uint32_t kPrivateNotice = 0x101;  // acknowledgement or notice
inline constexpr uint32_t kPrivateInvitation = 0x110;
inline constexpr size_t kPrivateTextMax = 511;
inline constexpr size_t kPrivateHeaderSize = 12 * 4 + 2;

struct PrivateRecord {
  uint32_t magic = 0;
  uint32_t version = 0;
  uint32_t reserved[2] = {};
  uint32_t sender_area = 0, sender_number = 0;
  uint32_t target_area = 0, target_number = 0;
  uint32_t sequence = 0;
  uint32_t kind = 0;
  uint32_t reserved2[2] = {};
  uint16_t length = 0;
  char text[514] = {};
};
static_assert(sizeof(PrivateRecord) == 564);

// The wire form; the text goes out only when its length is at most 512.
std::vector<uint8_t> EncodePrivateRecord(const PrivateRecord& record);
// False for a short form, another magic or version, a text length above
// 511 or fewer text bytes than announced.
bool DecodePrivateRecord(const uint8_t* data, size_t size, PrivateRecord* out);

// The records a room sends: a free list, the sequence counter and the
// tracked records waiting for their acknowledgement (at most 256; a newer
// one drops the oldest).
class PrivateOutbox {
 public:
  static constexpr size_t kMaxPending = 256;

  // A zeroed record from the free list, or a new one.
  std::unique_ptr<PrivateRecord> Take();
  void Return(std::unique_ptr<PrivateRecord> record);
  // The next tracked sequence number (the first is 1; never 0 or -1).
  uint32_t NextSequence();
  void Track(std::unique_ptr<PrivateRecord> record);
  // The tracked record of that sequence, taken out (null when none).
  std::unique_ptr<PrivateRecord> Release(uint32_t sequence);
  const PrivateRecord* Find(uint32_t sequence) const;
  // Every tracked record for that partner goes back to the free list.
  void DropPartner(uint32_t area, uint32_t number);

  size_t pending() const { return pending_.size(); }
  size_t free_records() const { return pool_.size(); }
  uint32_t sequence() const { return sequence_; }

 private:
  uint32_t sequence_ = 0;
  uint64_t arrivals_ = 0;
  struct Tracked {
    uint64_t arrival;  // for finding the oldest
    std::unique_ptr<PrivateRecord> record;
  };
  std::map<uint32_t, Tracked> pending_;
  std::vector<std::unique_ptr<PrivateRecord>> pool_;
};

}  // namespace TableRoomOne
