// Points the work tree's settings at a file of the test's own for its life,
// with the input limits read from it.
#pragma once

#include "engine/config/input_limits.h"
#include "test_support.h"

#include <cstdlib>
#include <string>

namespace engine::test {

class SettingsFile {
 public:
  explicit SettingsFile(const std::string& text) {
    const char* saved = std::getenv("ZK_ENVAR_DIR_WORK");
    had_ = saved != nullptr;
    if (had_) saved_ = saved;
    std::string folder = TempFolder("limits");
    WriteBytes(folder + "\\Settings.ini", text);
    setenv("ZK_ENVAR_DIR_WORK", LinuxForm(folder).c_str(), 1);
    ReloadInputLimits();
  }
  ~SettingsFile() {
    if (had_) setenv("ZK_ENVAR_DIR_WORK", saved_.c_str(), 1);
    else unsetenv("ZK_ENVAR_DIR_WORK");
    ReloadInputLimits();
  }
  SettingsFile(const SettingsFile&) = delete;
  SettingsFile& operator=(const SettingsFile&) = delete;

 private:
  bool had_ = false;
  std::string saved_;
};

}  // namespace engine::test
