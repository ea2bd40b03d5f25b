#include "test_support.h"
#include "platform/kernel/unique_fd.h"

#include <fcntl.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "platform/kernel/module.h"
#include "platform/kernel/path.h"

extern char** environ;

namespace outside_test {

std::string WorkDir() {
  const char* work = getenv("WORK_DIR");
  return work && *work ? work : OUTSIDE_WORK_DIR;
}

HMODULE LoadFromWork(const std::string& relative) {
  platform::AddModuleRoot(WorkDir());
  return LoadLibraryA(platform::ToSystemPath(WorkDir() + "/" + relative).c_str());
}

TempFolder::TempFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "outside-XXXXXX").string();
  path_ = mkdtemp(pattern.data()) ? pattern : std::string();
}

TempFolder::~TempFolder() {
  std::error_code ignored;
  if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
}

SettingsFileScope::SettingsFileScope(const std::string& ini) {
  WriteFile(work_ / "Settings.ini", ini);
  setenv("ZK_ENVAR_DIR_WORK", work_.path().c_str(), 1);
}

SettingsFileScope::~SettingsFileScope() { unsetenv("ZK_ENVAR_DIR_WORK"); }

int RunProgram(const std::string& program, const std::vector<std::string>& args, std::string* output) {
  std::vector<std::string> all{program};
  all.insert(all.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (auto& a : all) argv.push_back(a.data());
  argv.push_back(nullptr);
  int out[2];
  if (pipe2(out, O_CLOEXEC) != 0) return -1;
  platform::UniqueFd read_end(out[0]), write_end(out[1]);  // the write end is the child's alone
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, write_end.get(), 1);
  pid_t pid = -1;
  int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  write_end.reset();
  std::string text;
  char buffer[4096];
  for (ssize_t n; spawned == 0 && (n = read(read_end.get(), buffer, sizeof buffer)) != 0;) {
    if (n > 0) text.append(buffer, static_cast<size_t>(n));
    else if (errno != EINTR) break;
  }
  read_end.reset();
  if (spawned != 0) return -1;
  int status = 0;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  if (output) *output = text;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string ProbePath(const std::string& name) { return std::string(OUTSIDE_PROBE_DIR) + "/outside-" + name; }

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

void WriteFile(const std::string& path, const std::string& bytes) {
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  std::ofstream(path, std::ios::binary) << bytes;
}

namespace {

// A private desktop and protected store for the whole test process.
class PrivateSession : public ::testing::Environment {
 public:
  void SetUp() override {
    setenv("PLATFORM_DESKTOP", (desktop_.path() + "/desktop").c_str(), 1);
    setenv("PLATFORM_PROTECT", (desktop_.path() + "/protect").c_str(), 1);
    setenv("PLATFORM_DISPLAY", "headless", 0);
    setenv("WORK_DIR", WorkDir().c_str(), 0);
  }

 private:
  TempFolder desktop_;
};

[[maybe_unused]] auto* const session = ::testing::AddGlobalTestEnvironment(new PrivateSession);

}  // namespace
}  // namespace outside_test
