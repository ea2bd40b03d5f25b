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

}  // namespace engine::test
