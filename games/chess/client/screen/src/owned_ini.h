// An engine INI document released with its owner.
#pragma once

#include "engine/config/ini_file.h"

#include <memory>

namespace chess::client::detail {

struct IniRelease {
  void operator()(::engine::IniFile* ini) const { ini->Release(); }
};
using IniPtr = std::unique_ptr<::engine::IniFile, IniRelease>;

inline IniPtr OpenIni() { return IniPtr(::engine::CreateIniFile()); }

}  // namespace chess::client::detail
