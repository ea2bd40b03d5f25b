// Zip fixtures made by the tests.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace engine::test {

using Entries = std::vector<std::pair<std::string, std::string>>;

// Writes a pack with PackMemory (password may be empty). With `empty_entry`
// a zero-length entry of that name is appended with minizip, since
// PackMemory adds no empty entries.
void BuildPack(const std::string& system_path, const std::string& password, const Entries& entries,
               const std::string& empty_entry = "");

}  // namespace engine::test
