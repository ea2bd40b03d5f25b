// Loads the SDL back end's module, which lies beside this library.
#include <dlfcn.h>

#include <cstdio>
#include <string>

#include "backends.h"

namespace platform::display::detail {

namespace {

constexpr const char* kSdlModule = "libplatform_display_sdl.so";
constexpr const char* kSdlEntry = "PlatformDisplayMakeSdlBackend";

std::string ThisLibraryFolder() {
  Dl_info info{};
  if (dladdr(reinterpret_cast<void*>(&MakeSdlBackend), &info) == 0 || info.dli_fname == nullptr) return ".";
  const std::string path = info.dli_fname;
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? "." : path.substr(0, slash);
}

}  // namespace

std::unique_ptr<SurfaceBackend> MakeSdlBackend() {
  // Kept loaded for the life of the process: the back end's code lives there.
  static void* const module = dlopen((ThisLibraryFolder() + "/" + kSdlModule).c_str(), RTLD_NOW | RTLD_LOCAL);
  if (module == nullptr) {
    std::fprintf(stderr, "display: the SDL back end did not load: %s\n", dlerror());
    return nullptr;
  }
  auto make = reinterpret_cast<SurfaceBackend* (*)()>(dlsym(module, kSdlEntry));
  if (make == nullptr) {
    std::fprintf(stderr, "display: %s has no %s\n", kSdlModule, kSdlEntry);
    return nullptr;
  }
  return std::unique_ptr<SurfaceBackend>(make());
}

}  // namespace platform::display::detail
