// Bounds on what the engine allocates for outside input: decoded images and
// pack entries read whole. Settings of the work tree (Settings.ini, section
// [Engine]) whose defaults no asset of the system comes near.
#pragma once

#include <cstdint>

namespace engine {

inline constexpr const char* kInputLimitsSection = "Engine";
// Pixels of one decoded image ("MaxImagePixels"); 4096 x 4096, 64 MiB.
inline constexpr const char* kMaxImagePixelsKey = "MaxImagePixels";
inline constexpr uint64_t kDefaultMaxImagePixels = uint64_t{4096} * 4096;
// Decoded pixels of every texture a program holds at once
// ("MaxTexturePixels"); 2 x 4096 x 4096, 128 MiB decoded: several times
// every skin of the system together.
inline constexpr const char* kMaxTexturePixelsKey = "MaxTexturePixels";
inline constexpr uint64_t kDefaultMaxTexturePixels = uint64_t{2} * 4096 * 4096;
// Bytes of one pack entry read whole ("MaxPackEntryMiB"), in MiB.
inline constexpr const char* kMaxPackEntryKey = "MaxPackEntryMiB";
inline constexpr uint64_t kDefaultMaxPackEntryBytes = uint64_t{64} << 20;

struct InputLimits {
  uint64_t image_pixels = kDefaultMaxImagePixels;
  uint64_t pack_entry_bytes = kDefaultMaxPackEntryBytes;
  uint64_t texture_pixels = kDefaultMaxTexturePixels;
};

// The limits in force: read once from the settings file; a missing, zero or
// malformed value keeps its default.
InputLimits CurrentInputLimits();
// Re-reads the settings file (tests, programs that change the tree).
void ReloadInputLimits();

}  // namespace engine
