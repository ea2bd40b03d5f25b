// The game clients' network library, owned: loaded by the name a game gives
// (a relative name is a file of the base directory), else "PacketKit.dll",
// with its three entry points bound by name. No engine.
#pragma once

#include <string>

#include "outside/transport.h"
#include "platform/wintypes.h"

namespace frame {

inline constexpr char kDefaultNetworkLibrary[] = "PacketKit.dll";

class NetworkLibrary {
 public:
  NetworkLibrary() = default;
  ~NetworkLibrary() { Free(); }
  NetworkLibrary(const NetworkLibrary&) = delete;
  NetworkLibrary& operator=(const NetworkLibrary&) = delete;

  // The named library (null or empty: the default one), else the default
  // one. A library without one of QTPStartup, QTPCleanup and QTPInterface
  // counts as missing. False leaves nothing loaded.
  bool Load(const char* name, const std::string& base_directory);
  // Frees the library (without QTPCleanup).
  void Free();
  bool loaded() const { return module_ != 0; }
  // The path the library was loaded from.
  const std::string& path() const { return path_; }

  BOOL Startup() const { return startup_ ? startup_() : FALSE; }
  BOOL Cleanup() const { return cleanup_ ? cleanup_() : FALSE; }
  QTPInterfaceFn factory() const { return factory_; }

 private:
  bool LoadFile(const std::string& path);

  HMODULE module_ = 0;
  std::string path_;
  BOOL (*startup_)() = nullptr;
  BOOL (*cleanup_)() = nullptr;
  QTPInterfaceFn factory_ = nullptr;
};

}  // namespace frame
