#include "protocol/shared_store_client.h"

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

void SharedStoreClient::Unload() {
  if (module_) FreeLibrary(module_);
  module_ = 0;
  entry_ = nullptr;
  store_ = nullptr;
}

}  // namespace protocol
