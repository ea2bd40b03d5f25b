/*
 * Decodes message bodies into fixed-size records. The stream readers zero the record first and
 * throw when a length exceeds its field, so a caller that catches the exception may hold a partly
 * filled record. ReadChatRecord works on plain memory instead, reports bad input by returning
 * false and writes its output only on success.
 */
#include "doudizhu/engine/frame/frame_messages.h"

#include <cstring>

namespace doudizhu::engine {
namespace {

// A prefixed text into a field that holds `limit` characters and a terminator.
template <size_t N>
void ReadLimitedText(PacketStream& stream, char (&field)[N]) {
  // The last byte of the field is kept out of the capacity, so the zero from the caller's memset
  // still ends the text. A longer text throws.
  stream.ReadPrefixedBytes(field, N - 1);
}

}  // namespace

void ReadShortText(PacketStream& stream, ShortText* out) {
  std::memset(out, 0, sizeof *out);
  uint8_t length = stream.ReadU8();
  if (length > 32) throw biosexception(3);
  stream.ReadBytes(out->text, length);
  out->length = length;
}

void ReadVersionAnswer(PacketStream& stream, VersionAnswer* out) {
  std::memset(out, 0, sizeof *out);
  out->result = stream.ReadU8();
  out->serverVersion = stream.ReadU32();
  // Only results 1 to 3 are followed by a notice; for others it stays zeroed.
  if (out->result < 1 || out->result > 3) return;
  NoticeBlock& notice = out->notice;
  notice.kind = stream.ReadU8();
  ReadLimitedText(stream, notice.text1);
  ReadLimitedText(stream, notice.text2);
  notice.number1 = stream.ReadU32();
  notice.byte1 = stream.ReadU8();
  notice.number2 = stream.ReadU32();
  ReadLimitedText(stream, notice.text3);
  notice.byte2 = stream.ReadU8();
}

void ReadGameData(PacketStream& stream, GameData* out) {
  std::memset(out, 0, sizeof *out);
  out->id = stream.ReadU16();
  uint16_t size = stream.ReadU16();
  if (size > kGameDataLimit) throw agproexception(2);
  stream.ReadBytes(out->payload, size);
  out->size = size;
}

bool ReadChatRecord(const uint8_t* payload, size_t size, ChatRecord* out) {
  ChatRecord record{};
  size_t at = 0;
  auto take = [&](size_t n) -> const uint8_t* {
    // at never passes size, so this unsigned difference cannot wrap.
    if (size - at < n) return nullptr;
    const uint8_t* p = payload + at;
    at += n;
    return p;
  };
  auto text = [&](size_t length, size_t limit, char* field) {
    if (length > limit) return false;
    const uint8_t* p = take(length);
    if (p == nullptr) return false;
    std::memcpy(field, p, length);
    return true;
  };
  const uint8_t* p = take(1);
  if (payload == nullptr || p == nullptr) return false;
  record.kind = *p;
  if ((p = take(1)) == nullptr || !text(*p, sizeof record.speaker - 1, record.speaker)) return false;
  if ((p = take(1)) == nullptr || !text(*p, sizeof record.target - 1, record.target)) return false;
  if ((p = take(2)) == nullptr) return false;
  // The length is two bytes, low byte first: 0x02 0x01 means 258.
  if (!text(static_cast<size_t>(p[0] | p[1] << 8), sizeof record.text - 1, record.text)) return false;
  // The flag may be absent: a record that ends right after its text is accepted with flag 0.
  if ((p = take(1)) != nullptr) record.flag = *p;
  *out = record;
  return true;
}

}  // namespace doudizhu::engine
