// A temporary folder per test, named in both forms, and child processes
// whose exit code and error output the tests read.
#pragma once

#include "platform/kernel/path.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace utility_test {

class TempTree : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  // Linux path of a name below the folder.
  std::string Linux(const std::string& relative = "") const;
  // The same in the system's form ('\' separators).
  std::string System(const std::string& relative = "") const;
  void WriteFile(const std::string& relative, const std::string& content) const;
  std::string ReadFile(const std::string& relative) const;

  std::string root_;
};

struct ChildResult {
  int exit_code = -1;
  std::string error_output;
};

// One entry of a test archive; a folder entry carries the DOS directory
// attribute. `dos_time` 0 leaves minizip's zero date.
struct ZipTestEntry {
  std::string name;
  std::string content;
  bool folder = false;
  uint32_t dos_time = 0;
};

// Writes an archive of these entries (deflated) with minizip's writer.
void WriteZip(const std::string& linux_path, const std::vector<ZipTestEntry>& entries);

// Runs the program with its arguments in `folder` and waits for it.
ChildResult RunChild(const std::string& program, const std::vector<std::string>& args, const std::string& folder);

}  // namespace utility_test
