// Reads or writes one entry of the shared store from a process of its own:
//   outside-shared find <key>          prints "<size> <hex>", exit 3 when absent
//   outside-shared make <key> <hex>    makes the entry, fills it, exits
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "outside/shared_store.h"
#include "platform/kernel/module.h"
#include "platform/kernel/path.h"

int main(int argc, char** argv) {
  if (argc < 3) return 2;
  const char* work = getenv("WORK_DIR");
  if (!work) return 2;
  platform::AddModuleRoot(work);
  HMODULE module = LoadLibraryA(platform::ToSystemPath(std::string(work) + "/Bin/Shared.so").c_str());
  auto entry = module ? reinterpret_cast<RMQInterfaceFn>(GetProcAddress(module, "RMQInterface")) : nullptr;
  SharedStore* store = entry ? entry() : nullptr;
  if (!store) return 2;
  const std::string command = argv[1];
  if (command == "find") {
    int index = store->Find(argv[2]);
    if (index < 0) return 3;
    const auto* data = static_cast<const unsigned char*>(store->GetData(index));
    printf("%d ", store->GetSize(index));
    for (int i = 0; i < store->GetSize(index); ++i) printf("%02x", data[i]);
    printf("\n");
    return 0;
  }
  if (command == "make" && argc == 4) {
    const size_t n = strlen(argv[3]) / 2;
    int index = store->Create(argv[2], static_cast<int>(n), 0);
    if (index < 0) return 3;
    auto* data = static_cast<unsigned char*>(store->GetData(index));
    for (size_t i = 0; i < n; ++i) data[i] = static_cast<unsigned char>(std::stoi(std::string(argv[3] + 2 * i, 2), nullptr, 16));
    return 0;
  }
  return 2;
}
