// The game client's start record: 660 bytes, little-endian, published by the
// room in the shared store under the session text and read back by the game
// client. Written and read field by field; the byte image is the format.
#pragma once

#include <cstddef>
#include <cstdint>

namespace protocol {

inline constexpr size_t kLaunchBlockSize = 660;

// Field offsets in the byte image.
namespace launch_block {
inline constexpr size_t kSize = 0;        // u32, 660
inline constexpr size_t kReserved = 4;    // u32, 0
inline constexpr size_t kHost = 8;        // char[32]
inline constexpr size_t kPort = 40;       // char[32], decimal text
inline constexpr size_t kRoomId = 72;     // u32
inline constexpr size_t kAreaId = 76;     // u32, high word of the own id
inline constexpr size_t kNumberId = 80;   // u32, low word of the own id
inline constexpr size_t kSession = 84;    // char[64]
inline constexpr size_t kEmpty1 = 148;    // char[128]
inline constexpr size_t kEmpty2 = 276;    // char[128]
inline constexpr size_t kGameTitle = 404; // char[128]
inline constexpr size_t kRoomTitle = 532; // char[128]
}  // namespace launch_block

// The record's fields. Texts are NUL-terminated within their field; the
// encoder cuts them at field size minus one, never inside a double-byte
// character.
struct LaunchBlock {
  uint32_t size = kLaunchBlockSize;
  uint32_t reserved = 0;
  char host[32] = {};
  char port[32] = {};
  uint32_t room_id = 0;
  uint32_t area_id = 0;
  uint32_t number_id = 0;
  char session[64] = {};
  char empty1[128] = {};
  char empty2[128] = {};
  char game_title[128] = {};
  char room_title[128] = {};
};

// Writes the 660-byte image (zero-filled first).
void EncodeLaunchBlock(const LaunchBlock& block, uint8_t (&image)[kLaunchBlockSize]);
// Reads an image; false unless `size` is 660. Texts are read up to their
// first NUL and always terminated.
bool ReadLaunchBlock(const void* image, size_t size, LaunchBlock* out);

}  // namespace protocol
