// A private temporary folder per test, removed afterwards; optionally the
// current folder while the test runs (the Lua host logs there).
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

namespace doudizhu::engine::test {

class TestFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    // A writable array, because mkdtemp replaces the X characters in place.
    char pattern[] = "/tmp/doudizhu_engine_XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    folder_ = pattern;
  }
  void TearDown() override {
    // Leaves the folder before deleting it, so the process never stands in a removed directory.
    if (!previous_.empty()) std::filesystem::current_path(previous_);
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }
  void EnterFolder() {
    // Call this at most once per test: a second call would store the temporary folder as the place
    // to return to.
    previous_ = std::filesystem::current_path().string();
    std::filesystem::current_path(folder_);
  }
  std::string Path(const std::string& name) const { return folder_ + "/" + name; }
  static void WriteFile(const std::string& path, const std::string& bytes) {
    // The temporary stream closes at the end of the statement, so the bytes are in the file on
    // return.
    std::ofstream(path, std::ios::binary) << bytes;
  }
  // A missing file reads as an empty string.
  static std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
  }

  std::string folder_;
  std::string previous_;
};

}  // namespace doudizhu::engine::test
