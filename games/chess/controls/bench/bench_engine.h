// The engine of the library's benchmarks: a headless desktop and display in
// a new folder of /tmp, the engine started without a log file, the folder
// as its base directory and the resource manager ready.
#pragma once

#include "chess/engine/base_app.h"
#include "chess/engine/resource_manager.h"
#include "engine/file/paths.h"
#include "platform/display/display.h"
#include "platform/kernel/desktop.h"

#include <cstdlib>
#include <string>
#include <unistd.h>

namespace chess::controls::bench {

// The folder, empty when a step fails. Once a process.
inline std::string StartBenchEngine(const char* label) {
  static std::string started = [label]() -> std::string {
    std::string pattern = std::string("/tmp/") + label + "-XXXXXX";
    if (mkdtemp(pattern.data()) == nullptr) return {};
    setenv(platform::kEnvDesktop, pattern.c_str(), 1);
    setenv(platform::kEnvDisplay, "headless", 1);
    platform::display::Start();
    static ::chess::engine::BaseApp app;
    static ::chess::engine::EngineStartInfo info;
    info.flags = ::chess::engine::EngineStartInfo::kNoLogFile;
    if (app.Initialize(0, &info, nullptr) == 0 || !::engine::SetBaseDirectory(pattern.c_str())) return {};
    if (!::chess::engine::GetResourceManager()->Init()) return {};
    return pattern;
  }();
  return started;
}

}  // namespace chess::controls::bench
