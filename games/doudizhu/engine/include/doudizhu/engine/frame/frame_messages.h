// The old game frame's messages: the records, the requests it sends (key
// request, version check, game login, keep-alive, ready, game data and the
// inner chat and byte messages) and the readers of the three server
// messages it decodes here (key reply 12, version answer 114, game data
// 11200). Requests are built in the connection's send area in the server
// message frame (u16 body length, u16 id, body enciphered in place).
#pragma once

#include "doudizhu/engine/frame/frame_stream.h"

#include <cstddef>
#include <cstdint>

class AesCfbCodec;

namespace doudizhu::engine {

// The frame's connection, implemented by the doudizhu frame: its codec
// (AES-CFB, the key of the key reply, the protocol's fixed vector), its send
// area of kFrameSendAreaSize bytes behind a 4-byte lead, and the socket.
class FrameConnection {
 public:
  virtual AesCfbCodec& Codec() = 0;
  virtual uint8_t* SendArea() = 0;
  // The socket's send (buffer, size, 0): the bytes taken.
  virtual int SendToSocket(const void* data, int size, int flags) = 0;

 protected:
  ~FrameConnection() = default;
};

inline constexpr size_t kFrameSendAreaSize = 2048;
inline constexpr size_t kFrameSendLeadSize = 4;
inline constexpr size_t kGameDataLimit = 3072;

// Message identifiers of this frame.
inline constexpr uint16_t kEncryptVersionMessage = 1;
inline constexpr uint16_t kKeepAliveMessage = 2;
inline constexpr uint16_t kKeyRequestMessage = 11;
inline constexpr uint16_t kKeyReplyMessage = 12;
inline constexpr uint16_t kVersionCheckMessage = 113;
inline constexpr uint16_t kVersionAnswerMessage = 114;
inline constexpr uint16_t kGameLoginMessage = 11100;
inline constexpr uint16_t kLeaveMessage = 11101;
inline constexpr uint16_t kGameDataToClient = 11200;
inline constexpr uint16_t kGameDataToServer = 11201;
// Inner messages built here.
inline constexpr uint16_t kInnerFrameByte = 8;
inline constexpr uint16_t kInnerChat = 11;

// Records, zeroed before reading or writing; texts keep room for a terminator.
struct ShortText {
  uint8_t length;
  char text[33];
};

struct NoticeBlock {
  uint8_t kind;
  char text1[101];
  char text2[251];
  uint32_t number1;
  uint8_t byte1;
  uint32_t number2;
  char text3[101];
  uint8_t byte2;
};

struct VersionAnswer {
  uint8_t result;
  uint32_t serverVersion;
  NoticeBlock notice;  // read only for results 1 to 3
};

struct GameData {
  uint16_t id;
  uint16_t size;
  uint8_t payload[kGameDataLimit];
};

// On the wire: text (32 bytes), second, third, first.
struct GameLoginRecord {
  uint32_t first;
  uint32_t second;
  uint32_t third;
  char text[32];
};

struct ChatRecord {
  uint8_t kind;
  char speaker[51];
  char target[51];
  char text[1024];
  uint8_t flag;
};

// Requests: 1 when the socket took the whole message, else 0. A message
// whose body does not fit the send area is refused (0) before anything is
// sent.
int SendEncryptVersion(FrameConnection& connection, int32_t value);
int SendKeepAlive(FrameConnection& connection, uint16_t value);
int SendKeyRequest(FrameConnection& connection);
int SendVersionCheck(FrameConnection& connection, uint32_t version);
int SendGameLogin(FrameConnection& connection, const GameLoginRecord& record);
int SendLeave(FrameConnection& connection);
// Outer 11201: u16 id, u16 size, the data; sizes above 3072 are refused.
int SendGameData(FrameConnection& connection, uint16_t id, const void* data, size_t size);
// Inner 11: u8 kind, u8 length and the speaker, u8 length and the target,
// u16 length and the text, u8 flag; texts end at their terminator or at
// 50, 50 and 1023 bytes.
int SendChat(FrameConnection& connection, const ChatRecord& chat);
// Inner 8 with one byte.
int SendFrameByte(FrameConnection& connection, uint8_t value);

// Readers. Past the end of the body: biosexception 1; a key reply above 32
// bytes: biosexception 3; a text or a size above its field's limit:
// agproexception 2. Length prefixes are compared before any copy.
void ReadShortText(PacketStream& stream, ShortText* out);
void ReadVersionAnswer(PacketStream& stream, VersionAnswer* out);
void ReadGameData(PacketStream& stream, GameData* out);
// Inner 11 as SendChat writes it; the flag byte may be missing (0). False,
// and nothing kept, when a length exceeds its field (50, 50, 1023) or the
// rest of the payload.
bool ReadChatRecord(const uint8_t* payload, size_t size, ChatRecord* out);

}  // namespace doudizhu::engine
