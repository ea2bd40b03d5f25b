/*
 * Gives each test its own folder under /tmp and removes it afterwards. Names are relative to that
 * folder; Linux and System turn them into the two path forms, and the file helpers go through
 * Linux.
 */
#include "temp_folder.h"

#include "platform/kernel/path.h"

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace qrlib_test {

void TempFolder::SetUp() {
  // A writable array, because mkdtemp replaces the X characters in place.
  char folder[] = "/tmp/qrlib-test-XXXXXX";
  ASSERT_NE(mkdtemp(folder), nullptr);
  root_ = folder;
}

void TempFolder::TearDown() {
  // With an error code, a failed cleanup doesn't throw.
  std::error_code ec;
  std::filesystem::remove_all(root_, ec);
}

std::string TempFolder::Linux(const std::string& relative) const {
  return relative.empty() ? root_ : root_ + "/" + relative;
}

std::string TempFolder::System(const std::string& relative) const {
  return platform::ToSystemPath(Linux(relative));
}

void TempFolder::Write(const std::string& relative, const std::string& content) const {
  std::filesystem::create_directories(std::filesystem::path(Linux(relative)).parent_path());
  std::ofstream out(Linux(relative), std::ios::binary);
  out << content;
}

std::string TempFolder::Read(const std::string& relative) const {
  std::ifstream in(Linux(relative), std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

bool TempFolder::Exists(const std::string& relative) const {
  std::error_code ec;
  // symlink_status looks at the link itself, so a dangling link still counts as existing.
  return std::filesystem::exists(std::filesystem::symlink_status(Linux(relative), ec));
}

}  // namespace qrlib_test
