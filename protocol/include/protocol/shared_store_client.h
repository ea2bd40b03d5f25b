// The client of the outside shared-data store `Shared`: the room publishes
// its game client's start record through it, the game client reads it back.
// Owns the loaded library.
#pragma once

#include <cstdint>

#include "outside/shared_store.h"
#include "protocol/launch_block.h"
#include "platform/wintypes.h"

namespace protocol {

class SharedStoreClient {
 public:
  SharedStoreClient() = default;
  ~SharedStoreClient() { Unload(); }
  SharedStoreClient(const SharedStoreClient&) = delete;
  SharedStoreClient& operator=(const SharedStoreClient&) = delete;

  // Loads the library, binds RMQInterface and keeps the store it gives.
  // 0 when the library does not load or the export is missing or gives no store.
  int Load(const char* file);
  // Frees the library, when loaded.
  void Unload();

  // Keeps the record to publish; 1.
  int SetLaunchBlock(const LaunchBlock& block);
  // Zeroes the held record; 1.
  int ClearLaunchBlock();
  // Writes the held record under the key, making the 660-byte entry when
  // there is none. 0 without a store, when the entry cannot be made or is
  // of another size; else 1 (the size field written as 660).
  int PublishLaunchBlock(const char* key);
  const LaunchBlock& launch_block() const { return block_; }

  // Reader side. Reads the entry under the key into the holder: 0 without
  // a store, when there is no entry or it is not 660 bytes; else 1.
  int FetchLaunchBlock(const char* key);
  // Copies the holder; 1.
  int CopyLaunchBlock(LaunchBlock* out) const;

  bool loaded() const { return module_ != 0; }
  SharedStore* store() const { return store_; }

 private:
  HMODULE module_ = 0;
  RMQInterfaceFn entry_ = nullptr;
  SharedStore* store_ = nullptr;
  LaunchBlock block_{};
};

}  // namespace protocol
