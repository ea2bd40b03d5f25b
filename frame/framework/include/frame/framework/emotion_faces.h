// The emotion codes of the chat ("/em000" to "/em095", any case) and the
// cache that writes their pictures from the emotion pack to disk.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/pack/pack_memory.h"

namespace frame {

inline constexpr int kEmotionCount = 96;

// A line cut at its emotion codes: texts, and codes by number (-1 for a
// text). A "/" that starts no code is dropped.
struct EmotionPiece {
  int code = -1;
  std::string text;
};
std::vector<EmotionPiece> SplitEmotionCodes(const std::string& line);

// The pictures "<n>.gif" of a pack (no password), written to the asked path
// the first time and remembered by the path lower-cased (the file keeps the
// path as asked). Without the pack nothing is available.
class EmotionFaceCache {
 public:
  explicit EmotionFaceCache(const std::string& pack_path);
  ~EmotionFaceCache();
  EmotionFaceCache(const EmotionFaceCache&) = delete;
  EmotionFaceCache& operator=(const EmotionFaceCache&) = delete;

  // Whether the picture file exists at `target_path` (a '\' path), written
  // from the pack entry `entry_name` when it does not yet (its folders are
  // made). A pack without the entry, or a file that cannot be written,
  // leaves it unavailable.
  bool Prepare(const std::string& target_path, const std::string& entry_name);
  bool HasPack() const { return pack_ != nullptr; }

 private:
  engine::IPack* pack_ = nullptr;
  std::map<std::string, uint32_t> known_;  // lower-cased path: entry CRC, 0 unavailable
  std::vector<uint8_t> buffer_;
};

// A name in the base folder (a '\\' joins them when the base has none).
std::string InBaseFolder(const std::string& base_directory, const std::string& name);
// The chat view's picture of emotion `code`: "<base>\Faces\<code>.gif".
std::string EmotionPicturePath(const std::string& base_directory, int code);

}  // namespace frame
