// The client of the outside shared-data store `Shared`: the room publishes
// its game client's start record through it, the game client reads it back.
// Owns the loaded library.
#pragma once

#include "outside/shared_store.h"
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

  bool loaded() const { return module_ != 0; }
  SharedStore* store() const { return store_; }

 private:
  HMODULE module_ = 0;
  RMQInterfaceFn entry_ = nullptr;
  SharedStore* store_ = nullptr;
};

}  // namespace protocol
