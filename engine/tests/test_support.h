// Helpers of the engine tests: private temporary folders and small fixtures.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine::test {

// A fresh folder under the test's temporary directory, as the system sees it
// ('\' separators), removed when the process that made it exits.
std::string TempFolder(const std::string& label);
// Linux form of a system path made by TempFolder.
std::string LinuxForm(const std::string& system_path);

void WriteBytes(const std::string& system_path, const std::string& bytes);
std::string ReadBytes(const std::string& system_path);

// Lines of a text in order, split at the line end (the ends dropped).
std::vector<std::string> SplitAt(const std::string& text, const std::string& end_of_line);
// Split at "\r\n".
std::vector<std::string> SplitCrLf(const std::string& text);

// The engine instance's object pools, made once per process by whichever test
// needs them first.
bool EnsurePools();

// Standard error, where a log's console copy goes, open for reading only
// while the object lives; put back as it was after.
class ReadOnlyStandardError {
 public:
  ReadOnlyStandardError();
  ~ReadOnlyStandardError();
  ReadOnlyStandardError(const ReadOnlyStandardError&) = delete;
  ReadOnlyStandardError& operator=(const ReadOnlyStandardError&) = delete;

 private:
  int saved_;
};

// While the object lives the process can open `spare` more descriptors
// (the lowest free one and those after it); the limit is put back after.
class DescriptorLimit {
 public:
  explicit DescriptorLimit(int spare);
  ~DescriptorLimit();
  DescriptorLimit(const DescriptorLimit&) = delete;
  DescriptorLimit& operator=(const DescriptorLimit&) = delete;

 private:
  unsigned long long softLimit_ = 0;
  bool set_ = false;
};

}  // namespace engine::test
