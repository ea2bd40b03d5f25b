// The pending textures of the resource lists read and decoded ahead of
// their turn.
#pragma once

#include "doudizhu/engine/resource/resource_manager.h"
#include "doudizhu/engine/surface/surface.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace doudizhu::engine {

// A batch at a time: the files of the next entries are read on the calling
// thread (the pack reader is not thread-safe), up to kMaxBytes or the first
// that cannot be read (whose read wrote its line), and their pictures are
// decoded on a few threads; each entry then takes its texture in its turn.
class TexturesAhead {
 public:
  static constexpr uint64_t kMaxBytes = uint64_t{4} << 20;

  // Every entry read ahead has taken its texture.
  bool Used() const { return taken_ == items_.size(); }
  // Reads and decodes the batch that starts at the first entry of `pending`.
  void ReadFrom(const std::map<std::string, std::unique_ptr<ResourceEntry>>& pending);
  // True when `entry` is the next one read ahead: its object is then its
  // texture, or 0 when its file could not be read or decoded.
  bool Take(ResourceEntry& entry);

 private:
  struct Item {
    const ResourceEntry* owner = nullptr;
    std::unique_ptr<uint8_t, void (*)(void*)> bytes{nullptr, nullptr};
    uint32_t size = 0;
    std::unique_ptr<Surface> texture;
  };
  std::vector<Item> items_;
  size_t taken_ = 0;
};

}  // namespace doudizhu::engine
