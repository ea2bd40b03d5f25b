// Bodies of the framework's inner messages that the framework itself reads
// or writes besides the player records: the chat record (1) and the user
// list's column layout (3). Byte-exact, little-endian.
#pragma once

#include <cstddef>
#include <cstdint>

namespace frame {

inline constexpr uint16_t kInnerChat = 1;
inline constexpr uint16_t kInnerColumns = 3;
inline constexpr size_t kChatRecordSize = 331;
inline constexpr size_t kChatSpeakerField = 64;
inline constexpr size_t kChatMessageField = 256;
inline constexpr uint8_t kChatKindChat = 4;
inline constexpr size_t kColumnLayoutSize = 321;
inline constexpr int kColumnLayoutColumns = 64;

// u8 kind, u8 0, u8 0, u32 0, u32 colour, char[64] speaker, char[256] message.
struct ChatRecord {
  uint8_t kind = kChatKindChat;
  uint32_t colour = 0;
  char speaker[kChatSpeakerField] = {};  // always terminated once read
  char message[kChatMessageField] = {};
};
void EncodeChatRecord(const ChatRecord& record, uint8_t (&image)[kChatRecordSize]);
// A payload of up to 331 bytes (a shorter one reads as zero-filled, as the
// receive record is zeroed); both texts end within their fields. False for
// null data or a payload above 331 bytes.
bool ReadChatRecord(const uint8_t* data, size_t size, ChatRecord* out);

// u8 column count, 64 column kinds, 64 u32 widths.
struct ColumnLayout {
  uint8_t count = 0;
  uint8_t kinds[kColumnLayoutColumns] = {};
  uint32_t widths[kColumnLayoutColumns] = {};
};
// False for a payload of another size than 321 bytes.
bool ReadColumnLayout(const uint8_t* data, size_t size, ColumnLayout* out);

}  // namespace frame
