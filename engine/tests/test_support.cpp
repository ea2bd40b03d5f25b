/*
 * Gives the engine tests their scratch folders, byte-exact file access and two guards that change
 * process state for the length of a scope. Paths travel in the system form with backslashes and
 * are turned back to slashes just before a file is opened. Each folder is noted in a list private
 * to the process, which deletes them at exit. The guards save the old state when constructed and
 * restore it when destroyed.
 */
#include "test_support.h"

#include "engine/pool/object_pools.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fcntl.h>
#include <sys/resource.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>
#include <vector>

namespace engine::test {

namespace fs = std::filesystem;

// A texture pool with a size marks the pools as made, so later calls do not initialise them again.
bool EnsurePools() { return Pools().textures.size() != 0 || InitObjectPools(); }

ReadOnlyStandardError::ReadOnlyStandardError() : saved_(dup(2)) {
  const int fd = open("/dev/null", O_RDONLY);
  if (fd >= 0) {
    // Descriptor 2 now accepts no writes, so they fail with an error; the copy saved beforehand
    // keeps the real one open.
    dup2(fd, 2);
    close(fd);
  }
}

ReadOnlyStandardError::~ReadOnlyStandardError() {
  if (saved_ < 0) return;
  dup2(saved_, 2);
  close(saved_);
}

DescriptorLimit::DescriptorLimit(int spare) {
  rlimit limit{};
  if (getrlimit(RLIMIT_NOFILE, &limit) != 0) return;
  const int lowest = open("/dev/null", O_RDONLY);
  if (lowest < 0) return;
  close(lowest);
  softLimit_ = limit.rlim_cur;
  // The limit is one more than the highest number allowed: with 5 as the lowest free one and spare
  // 2 it becomes 7, leaving 5 and 6. The hard limit is untouched, so the soft one can be raised
  // again.
  limit.rlim_cur = static_cast<rlim_t>(lowest + spare);
  set_ = setrlimit(RLIMIT_NOFILE, &limit) == 0;
}

DescriptorLimit::~DescriptorLimit() {
  if (!set_) return;
  rlimit limit{};
  getrlimit(RLIMIT_NOFILE, &limit);
  limit.rlim_cur = static_cast<rlim_t>(softLimit_);
  setrlimit(RLIMIT_NOFILE, &limit);
}

namespace {

// The folders this process made, removed when it exits (a forked child's
// exit leaves them to the parent).
struct MadeFolders {
  pid_t owner = getpid();
  std::vector<fs::path> folders;
  ~MadeFolders() {
    if (getpid() != owner) return;
    // Errors are swallowed because this runs at process exit, in a destructor.
    std::error_code ignored;
    for (const fs::path& folder : folders) fs::remove_all(folder, ignored);
  }
};

MadeFolders& Made() {
  static MadeFolders made;
  return made;
}

}  // namespace

std::string TempFolder(const std::string& label) {
  static int counter = 0;
  const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string name = std::string(info ? info->test_suite_name() : "engine") + "." +
                     (info ? info->name() : "x") + "." + label + "." + std::to_string(getpid()) + "." +
                     std::to_string(counter++);
  // Names of parameterised tests contain slashes, which would otherwise create nested folders.
  for (char& c : name)
    if (c == '/') c = '_';
  fs::path folder = fs::temp_directory_path() / "engine-tests" / name;
  // Clears what an earlier process with the same id may have left.
  fs::remove_all(folder);
  fs::create_directories(folder);
  Made().folders.push_back(folder);
  std::string system = folder.string();
  for (char& c : system)
    if (c == '/') c = '\\';
  return system;
}

std::string LinuxForm(const std::string& system_path) {
  std::string out = system_path;
  for (char& c : out)
    if (c == '\\') c = '/';
  return out;
}

void WriteBytes(const std::string& system_path, const std::string& bytes) {
  std::ofstream out(LinuxForm(system_path), std::ios::binary | std::ios::trunc);
  out << bytes;
}

std::string ReadBytes(const std::string& system_path) {
  // A file that cannot be opened reads as an empty string.
  std::ifstream in(LinuxForm(system_path), std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

std::vector<std::string> SplitAt(const std::string& text, const std::string& end_of_line) {
  std::vector<std::string> lines;
  size_t at = 0;
  // A line end at the very end adds no empty line, but two in a row give one between them.
  // end_of_line must not be empty, or the position would never advance.
  while (at < text.size()) {
    size_t end = text.find(end_of_line, at);
    if (end == std::string::npos) {
      lines.push_back(text.substr(at));
      break;
    }
    lines.push_back(text.substr(at, end - at));
    at = end + end_of_line.size();
  }
  return lines;
}

std::vector<std::string> SplitCrLf(const std::string& text) { return SplitAt(text, "\r\n"); }

}  // namespace engine::test
