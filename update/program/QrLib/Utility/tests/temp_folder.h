// A temporary folder per test, named in both forms.
#pragma once

#include <gtest/gtest.h>

#include <string>

namespace qrlib_test {

class TempFolder : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  // Linux path of a name below the folder.
  std::string Linux(const std::string& relative = "") const;
  // The system's form ('\' separators).
  std::string System(const std::string& relative = "") const;
  void Write(const std::string& relative, const std::string& content) const;
  std::string Read(const std::string& relative) const;
  bool Exists(const std::string& relative) const;

  std::string root_;
};

}  // namespace qrlib_test
