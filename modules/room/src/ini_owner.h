// An engine INI document owned by a unique_ptr that releases it.
#pragma once

#include <memory>

#include "engine/config/ini_file.h"

namespace TableRoomOne {

struct IniRelease {
  void operator()(engine::IniFile* ini) const {
    if (ini) ini->Release();
  }
};
using OwnedIniFile = std::unique_ptr<engine::IniFile, IniRelease>;

}  // namespace TableRoomOne
