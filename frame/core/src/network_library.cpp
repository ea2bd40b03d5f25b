#include "frame/core/network_library.h"

#include "platform/kernel/module.h"

namespace frame {

bool NetworkLibrary::Load(const char* name, const std::string& base_directory) {
  Free();
  std::string folder = base_directory;
  if (!folder.empty() && folder.back() != '\\' && folder.back() != '/') folder += '\\';
  for (const char* candidate : {name, kDefaultNetworkLibrary}) {
    if (candidate == nullptr || candidate[0] == 0) continue;
    const bool absolute = candidate[0] == '\\' || candidate[0] == '/';
    if (LoadFile(absolute ? candidate : folder + candidate)) return true;
  }
  return false;
}

bool NetworkLibrary::LoadFile(const std::string& path) {
  module_ = LoadLibraryA(path.c_str());
  if (module_ == 0) return false;
  startup_ = reinterpret_cast<BOOL (*)()>(GetProcAddress(module_, "QTPStartup"));
  cleanup_ = reinterpret_cast<BOOL (*)()>(GetProcAddress(module_, "QTPCleanup"));
  factory_ = reinterpret_cast<QTPInterfaceFn>(GetProcAddress(module_, "QTPInterface"));
  if (startup_ && cleanup_ && factory_) {
    path_ = path;
    return true;
  }
  Free();
  return false;
}

void NetworkLibrary::Free() {
  if (module_ != 0) FreeLibrary(module_);
  module_ = 0;
  path_.clear();
  startup_ = cleanup_ = nullptr;
  factory_ = nullptr;
}

}  // namespace frame
