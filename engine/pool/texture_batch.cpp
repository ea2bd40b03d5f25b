// Textures of many files, decoded ahead on a few threads.
#include "engine/pool/texture_batch.h"

#include "engine/base/spread_tasks.h"
#include "engine/base/utility.h"
#include "engine/config/input_limits.h"
#include "engine/image/shared_images.h"
#include "engine/log/engine_log.h"
#include "engine/pack/resource_packs.h"
#include "pool/shared_texture.h"

#include <algorithm>
#include <exception>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_set>

namespace engine {
namespace {

// Runs the step of a task, keeping what it throws for the calling thread.
template <typename Step>
void KeepFault(std::exception_ptr& fault, Step step) {
  try {
    step();
  } catch (...) {
    fault = std::current_exception();
  }
}

}  // namespace

struct TextureBatch::Item {
  struct FreeBytes {
    void operator()(void* bytes) const { SafeFree(bytes); }
  };

  std::string file;
  std::unique_ptr<void, FreeBytes> bytes;  // until decoded or kept
  DWORD size = 0;
  std::string failure;  // the read's log line
  PreparedImage image;
  std::exception_ptr fault;  // thrown again by Keep
};

TextureBatch::TextureBatch() = default;
TextureBatch::~TextureBatch() = default;

bool TextureBatch::Add(const char* file) {
  Item& item = items_.emplace_back();
  item.file = file;
  item.bytes.reset(ReadDiskFile(file, &item.size, FALSE, &item.failure));
  bytes_ += item.size;
  return item.bytes != nullptr && bytes_ < kMaxBytes;
}

void TextureBatch::Decode() {
  // Read here first, so that every decode sees the limits already loaded.
  CurrentInputLimits();
  SpreadTasks(items_.size(), [this](size_t i) {
    Item& item = items_[i];
    if (item.bytes != nullptr && item.size != 0)
      KeepFault(item.fault, [&item] { item.image.key = ImageKey(item.bytes.get(), item.size); });
  });
  // A picture the process holds, or one of the same bytes as an earlier
  // item, is shared when kept rather than decoded.
  std::unordered_set<std::string_view> keys;
  std::vector<Item*> decodes;
  for (Item& item : items_) {
    if (!item.image.key.empty() && keys.insert(item.image.key).second && !ImageHeld(item.image.key))
      decodes.push_back(&item);
  }
  SpreadTasks(decodes.size(), [&decodes](size_t i) {
    Item& item = *decodes[i];
    KeepFault(item.fault, [&item] {
      DecodeAhead(item.image, item.bytes.get(), item.size);
      item.bytes.reset();
    });
  });
}

DWORD TextureBatch::Keep(size_t index) {
  Item& item = items_[index];
  if (item.fault) std::rethrow_exception(item.fault);
  if (!item.failure.empty()) WriteLog(0, "%s", item.failure.c_str());
  if (item.bytes == nullptr && !item.image.decoded) return 0;
  const uint64_t budget = CurrentInputLimits().texture_pixels;
  SharedImage image = PublishImage(item.image, item.bytes.get(), item.size, budget);
  item.bytes.reset();
  item.image = PreparedImage{};
  return KeepSharedTexture(image, item.file.c_str(), budget);
}

}  // namespace engine
