/*
 * ReadFrom fills a batch in the map's order, and Take hands the textures out in that same order
 * through a cursor, so entries must be loaded in map order to find theirs.
 */
#include "resource/textures_ahead.h"

#include "doudizhu/engine/image/image_files.h"
#include "doudizhu/engine/pack/file_data.h"
#include "engine/base/spread_tasks.h"
#include "engine/config/input_limits.h"

namespace doudizhu::engine {

void TexturesAhead::ReadFrom(const std::map<std::string, std::unique_ptr<ResourceEntry>>& pending) {
  items_.clear();
  taken_ = 0;
  uint64_t bytes = 0;
  for (const auto& [name, entry] : pending) {
    // Tested before the read, so the last file may pass the limit: with files of 3 MiB each, two
    // are read and the third waits.
    if (bytes >= kMaxBytes) break;
    if (entry->object != 0 || entry->file_name == kMemoryResource) break;  // loads in its turn
    Item& item = items_.emplace_back();
    item.owner = entry.get();
    DWORD size = 0;
    item.bytes = {LoadFileData(entry->file_name.c_str(), &size), FreeFileData};
    if (!item.bytes) break;
    item.size = size;
    bytes += size;
  }
  // Read here first, so that every decode sees the limits already loaded.
  ::engine::CurrentInputLimits();
  ::engine::SpreadTasks(items_.size(), [this](size_t i) {
    Item& item = items_[i];
    if (item.bytes) item.texture = DecodeTexture(item.bytes.get(), item.size);
    item.bytes.reset();
  });
}

bool TexturesAhead::Take(ResourceEntry& entry) {
  if (taken_ == items_.size() || items_[taken_].owner != &entry) return false;
  // Ownership moves into the entry as a plain integer; a failed decode releases null and gives 0.
  entry.object = reinterpret_cast<uintptr_t>(items_[taken_++].texture.release());
  return true;
}

}  // namespace doudizhu::engine
