// Helpers of the outside tests: the work tree, probe programs, temporary
// folders. Every test process runs on a private desktop and protected store
// of its own (set up before the first test).
#pragma once

#include <string>
#include <vector>

#include "platform/wintypes.h"

namespace outside_test {

// The built work tree ($WORK_DIR, else the build's).
std::string WorkDir();
// A library of the work tree, by its path below it ("Bin/Shared.so"),
// loaded with LoadLibraryA. 0 when it does not load.
HMODULE LoadFromWork(const std::string& relative);

// A fresh folder, removed with the object.
class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  const std::string& path() const { return path_; }
  std::string operator/(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};

// A work tree of its own whose Settings.ini holds `ini`, in force
// (ZK_ENVAR_DIR_WORK) while the object lives.
class SettingsFileScope {
 public:
  explicit SettingsFileScope(const std::string& ini);
  ~SettingsFileScope();
  SettingsFileScope(const SettingsFileScope&) = delete;
  SettingsFileScope& operator=(const SettingsFileScope&) = delete;

 private:
  TempFolder work_;
};

// Runs a program with arguments and the test's environment, waits for it
// and gives its exit code (-1 when it could not run or was killed) and what
// it wrote to standard output.
int RunProgram(const std::string& program, const std::vector<std::string>& args, std::string* output = nullptr);
// A probe program of these tests (build/probes/outside-<name>).
std::string ProbePath(const std::string& name);

std::string ReadFile(const std::string& path);
void WriteFile(const std::string& path, const std::string& bytes);

}  // namespace outside_test
