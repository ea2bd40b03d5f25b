/*
 * Loads two module libraries into one process and checks that they share no engine state. Module
 * resolves the exports of one library, and the test then starts both, compares their base folders
 * and log paths, and writes through each. The order of the stops matters: the first module stops
 * while the second still has a line to write.
 */
#include "engine/log/engine_log.h"
#include "test_support.h"

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <unistd.h>

namespace engine {
namespace {

// One loaded module library and its exports.
struct Module {
  explicit Module(const std::string& file) {
    // RTLD_LOCAL keeps one library's symbols from satisfying the other's, so equal names stay
    // apart. If loading fails, the pointers keep their null initialisers and Ready() is false.
    handle = dlopen((std::string(ENGINE_TEST_MODULES) + "/" + file).c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) return;
    start = reinterpret_cast<int (*)(const char*, const char*)>(dlsym(handle, "ModuleStart"));
    base = reinterpret_cast<const char* (*)()>(dlsym(handle, "ModuleBaseDirectory"));
    log_path = reinterpret_cast<const char* (*)()>(dlsym(handle, "ModuleLogPath"));
    write = reinterpret_cast<void (*)(const char*)>(dlsym(handle, "ModuleWrite"));
    stop = reinterpret_cast<void (*)()>(dlsym(handle, "ModuleStop"));
  }
  ~Module() {
    if (handle) dlclose(handle);
  }
  bool Ready() const { return handle && start && base && log_path && write && stop; }
  void* handle = nullptr;
  int (*start)(const char*, const char*) = nullptr;
  const char* (*base)() = nullptr;
  const char* (*log_path)() = nullptr;
  void (*write)(const char*) = nullptr;
  void (*stop)() = nullptr;
};

TEST(EngineInstances, EachModuleHasItsOwnBaseAndLog) {
  Module a("engine_instance_a.so"), b("engine_instance_b.so");
  ASSERT_TRUE(a.Ready()) << dlerror();
  ASSERT_TRUE(b.Ready());
  // Only the modules' own exports are visible.
  EXPECT_EQ(dlsym(a.handle, "_ZN6engine13OpenEngineLogEPKcii"), nullptr);

  std::string folder_a = test::TempFolder("a"), folder_b = test::TempFolder("b");
  std::string pid = std::to_string(getpid());
  ASSERT_TRUE(a.start(folder_a.c_str(), ("InstanceA" + pid).c_str()));
  ASSERT_TRUE(b.start(folder_b.c_str(), ("InstanceB" + pid).c_str()));
  // Compared after both starts, so a base folder shared by the modules would show b's value here.
  EXPECT_EQ(std::string(a.base()), folder_a);
  EXPECT_EQ(std::string(b.base()), folder_b);
  EXPECT_EQ(GetEngineLog(), nullptr);  // the host's own instance has no log

  // Copied while both logs are open, as the files are read and removed after the stops.
  std::string path_a = a.log_path(), path_b = b.log_path();
  // Each log lies beside its module file.
  EXPECT_NE(test::LinuxForm(path_a).find(std::string(ENGINE_TEST_MODULES) + "/InstanceA" + pid + "~0.log"),
            std::string::npos)
      << path_a;
  EXPECT_NE(test::LinuxForm(path_b).find(std::string(ENGINE_TEST_MODULES) + "/InstanceB" + pid + "~0.log"),
            std::string::npos);

  a.write("from a");
  b.write("from b");
  // Stopping a must leave b's log open; the next line has to reach b's file.
  a.stop();
  b.write("b still logging");
  b.stop();

  std::string log_a = test::ReadBytes(path_a), log_b = test::ReadBytes(path_b);
  std::remove(test::LinuxForm(path_a).c_str());
  std::remove(test::LinuxForm(path_b).c_str());
  // The "] " is the end of the time stamp, so the text must directly follow it.
  EXPECT_NE(log_a.find("] from a"), std::string::npos);
  EXPECT_EQ(log_a.find("from b"), std::string::npos);
  EXPECT_NE(log_b.find("] from b"), std::string::npos);
  EXPECT_NE(log_b.find("] b still logging"), std::string::npos);
  EXPECT_EQ(log_b.find("from a"), std::string::npos);
}

}  // namespace
}  // namespace engine
