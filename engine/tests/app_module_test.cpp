// A module library with its own engine instance inside the test program:
// its init export starts the engine and opens a window, the host's loop
// gives that window its frames, its exit export releases everything.
#include "engine/log/engine_log.h"
#include "engine/shell/shell_system.h"
#include "shell_fixture.h"
#include "test_support.h"

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <unistd.h>

namespace engine {
namespace {

struct AppModule {
  AppModule() {
    handle = dlopen((std::string(ENGINE_TEST_MODULES) + "/engine_app_module.so").c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) return;
    init = reinterpret_cast<int (*)(const char*)>(dlsym(handle, "ModuleInit"));
    window = reinterpret_cast<HWND (*)()>(dlsym(handle, "ModuleWindowHandle"));
    frames = reinterpret_cast<unsigned (*)()>(dlsym(handle, "ModuleFrames"));
    base = reinterpret_cast<const char* (*)()>(dlsym(handle, "ModuleBaseDirectory"));
    log_path = reinterpret_cast<const char* (*)()>(dlsym(handle, "ModuleLogPath"));
    exit = reinterpret_cast<void (*)()>(dlsym(handle, "ModuleExit"));
  }
  ~AppModule() {
    if (handle != nullptr) dlclose(handle);
  }
  bool Ready() const { return handle && init && window && frames && base && log_path && exit; }
  void* handle = nullptr;
  int (*init)(const char*) = nullptr;
  HWND (*window)() = nullptr;
  unsigned (*frames)() = nullptr;
  const char* (*base)() = nullptr;
  const char* (*log_path)() = nullptr;
  void (*exit)() = nullptr;
};

using ModuleHost = test::EngineWindowTest;

TEST_F(ModuleHost, AModuleRunsItsOwnEngineInTheHostsLoop) {
  AppModule module;
  ASSERT_TRUE(module.Ready()) << dlerror();
  const std::string name = "AppModule" + std::to_string(getpid());
  ASSERT_TRUE(module.init(name.c_str()));
  HWND window = module.window();
  ASSERT_TRUE(IsWindow(window));
  EXPECT_EQ(GetShellOfWindow(window), nullptr) << "the host's window map knows nothing of it";
  EXPECT_EQ(test::LinuxForm(module.base()), std::string(ENGINE_TEST_MODULES)) << "its base is its own folder";
  const std::string log = module.log_path();
  EXPECT_NE(test::LinuxForm(log).find(std::string(ENGINE_TEST_MODULES) + "/" + name + "~0.log"), std::string::npos)
      << log;
  EXPECT_EQ(GetEngineLog(), nullptr) << "the host has no log";

  EXPECT_TRUE(test::PumpUntil([&] { return module.frames() >= 3; })) << "frames through the host's loop";

  module.exit();
  EXPECT_FALSE(IsWindow(window));
  const std::string text = test::ReadBytes(log);
  EXPECT_NE(text.find("] module engine"), std::string::npos) << text;
  EXPECT_NE(text.find("] Successful release."), std::string::npos) << text;
  std::remove(test::LinuxForm(log).c_str());
}

}  // namespace
}  // namespace engine
