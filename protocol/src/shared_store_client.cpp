#include "protocol/shared_store_client.h"

#include <cstring>

#include "platform/kernel/module.h"

namespace protocol {

int SharedStoreClient::Load(const char* file) {
  Unload();
  if (!file || !*file) return 0;
  module_ = LoadLibraryA(file);
  if (!module_) return 0;
  entry_ = reinterpret_cast<RMQInterfaceFn>(GetProcAddress(module_, "RMQInterface"));
  store_ = entry_ ? entry_() : nullptr;
  if (!store_) {
    // Without a store the library is of no use.
    Unload();
    return 0;
  }
  return 1;
}

int SharedStoreClient::SetLaunchBlock(const LaunchBlock& block) {
  block_ = block;
  return 1;
}

int SharedStoreClient::ClearLaunchBlock() {
  std::memset(static_cast<void*>(&block_), 0, sizeof(block_));
  return 1;
}

int SharedStoreClient::PublishLaunchBlock(const char* key) {
  if (!store_ || !key) return 0;
  int entry = store_->Find(key);
  if (entry == -1) entry = store_->Create(key, static_cast<int>(kLaunchBlockSize), 0);
  if (entry == -1) return 0;
  if (store_->GetSize(entry) != static_cast<int>(kLaunchBlockSize)) return 0;
  void* data = store_->GetData(entry);
  if (!data) return 0;
  block_.size = kLaunchBlockSize;
  uint8_t image[kLaunchBlockSize];
  EncodeLaunchBlock(block_, image);
  std::memcpy(data, image, sizeof image);
  return 1;
}

int SharedStoreClient::FetchLaunchBlock(const char* key) {
  if (!store_ || !key) return 0;
  int entry = store_->Find(key);
  if (entry == -1) return 0;
  int size = store_->GetSize(entry);
  const void* data = store_->GetData(entry);
  if (size != static_cast<int>(kLaunchBlockSize) || !data) return 0;
  LaunchBlock block;
  if (!ReadLaunchBlock(data, kLaunchBlockSize, &block)) return 0;
  block_ = block;
  return 1;
}

int SharedStoreClient::CopyLaunchBlock(LaunchBlock* out) const {
  if (out) *out = block_;
  return 1;
}

void SharedStoreClient::Unload() {
  if (module_) FreeLibrary(module_);
  module_ = 0;
  entry_ = nullptr;
  store_ = nullptr;
}

}  // namespace protocol
