// Bodies of the voice and video set-up: the media server's details
// (framework message 15), a player's media user id (framework message 16)
// and the face frame answer (outer 11259). Byte-exact, little-endian.
#pragma once

#include <cstddef>
#include <cstdint>

namespace frame {

inline constexpr uint16_t kInnerMediaServerInfo = 15;
inline constexpr uint16_t kInnerMediaUserId = 16;
inline constexpr size_t kMediaServerInfoSize = 110;
inline constexpr size_t kMediaUserIdBodySize = 13;

// Framework message 15: char[32] address, u32 port, char[50] user name,
// char[20] password, u32 room id. The texts are kept terminated.
struct MediaServerInfo {
  char address[33] = {};
  uint32_t port = 0;
  char user_name[51] = {};
  char password[21] = {};
  uint32_t room_id = 0;
};
// False for another size than 110 bytes.
bool ReadMediaServerInfo(const uint8_t* body, size_t size, MediaServerInfo* out);
void EncodeMediaServerInfo(const MediaServerInfo& info, uint8_t (&body)[kMediaServerInfoSize]);
// Overwrites the password in memory.
void WipeMediaPassword(MediaServerInfo* info);

// Framework message 16: the player's id (high, low), its media user id and
// a zero byte.
struct MediaUserId {
  uint32_t id_high = 0;
  uint32_t id_low = 0;
  uint32_t media_user_id = 0;
};
// False when the body is shorter than the three words.
bool ReadMediaUserId(const uint8_t* body, size_t size, MediaUserId* out);
void EncodeMediaUserId(const MediaUserId& value, uint8_t (&body)[kMediaUserIdBodySize]);

// Size codes of the face frames, in the order they are asked for.
inline constexpr uint32_t kFaceBig = 8, kFaceNormal = 4, kFaceSmall = 2, kFaceFourth = 1;
inline constexpr size_t kFaceFrameTextLimit = 211;

// Outer 11259: two words, the id (high, low), the size code and a text of
// at most 211 bytes with its length prefix.
struct FaceFrame {
  uint32_t first = 0;
  uint32_t second = 0;
  uint32_t id_high = 0;
  uint32_t id_low = 0;
  uint32_t size_code = 0;
  char text[kFaceFrameTextLimit + 1] = {};
  size_t length = 0;
};
// Throws the stream's exceptions for a short body and agproexception 2 for
// a text above 211 bytes.
void ReadFaceFrame(const uint8_t* body, size_t size, FaceFrame* out);

}  // namespace frame
