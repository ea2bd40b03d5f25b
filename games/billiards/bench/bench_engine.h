// What the billiards benchmarks that need windows share: the headless
// display and one engine start per process, and the skin's looks.
#pragma once

#include "engine/app/base_app.h"
#include "engine/resource/resource_manager.h"
#include "platform/display/display.h"
#include "platform/kernel/desktop.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

namespace billiards::bench {

// False when the display or the engine cannot start.
inline bool StartEngine() {
  static const bool started = [] {
    char folder[] = "/tmp/billiards-bench-XXXXXX";
    if (char* dir = mkdtemp(folder)) setenv(platform::kEnvDesktop, dir, 1);
    setenv(platform::kEnvDisplay, "headless", 1);
    if (!platform::display::Start()) return false;
    static engine::BaseApp app;
    engine::EngineStartInfo info;
    info.flags = engine::EngineStartInfo::kNoLogFile;
    return app.Initialize(0, &info, nullptr) != 0;
  }();
  return started;
}

inline std::string ReadSkinFile(const std::string& relative) {
  std::ifstream in(std::string(BILLIARDS_SKIN) + "/Game/" + relative, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// The skin's picture and animation of that name as "Game.<name>".
inline bool LoadSkinLook(const std::string& name) {
  const std::string picture = ReadSkinFile("pics/" + name + ".png");
  const std::string animation = ReadSkinFile("anis/" + name + ".xml");
  const std::string resource = "Game." + name;
  return !picture.empty() && !animation.empty() &&
         engine::LoadResource(engine::kResourceTexture, resource.c_str(), picture.data(),
                              static_cast<DWORD>(picture.size())) &&
         engine::LoadResource(engine::kResourceAnimation, resource.c_str(), animation.data(),
                              static_cast<DWORD>(animation.size()));
}

}  // namespace billiards::bench
