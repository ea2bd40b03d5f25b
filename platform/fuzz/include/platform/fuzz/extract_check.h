// What the archive readers' targets share: archives whose entries name
// places outside the destination, and the check that an extraction wrote
// nothing beside the files it may write.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <vector>

#include "platform/fuzz/scratch.h"
#include "platform/fuzz/zip_seed.h"

namespace fuzz_seed {

// Entries that climb out, name a drive or a root, or climb with backslashes.
inline std::vector<std::string> EscapingZips() {
  return {
      StoredZip({{"../escape.txt", "out"}, {"C:/x.txt", "drive"}, {"ok.txt", "in"}}),
      StoredZip({{"a\\..\\..\\b.txt", "back"}, {"/abs.txt", "abs"}}),
  };
}

}  // namespace fuzz_seed

namespace fuzz_check {

// A finding: the message and an abort, which both engines report.
inline void Check(bool ok, const char* what) {
  if (!ok) {
    std::fprintf(stderr, "fuzz finding: %s\n", what);
    std::abort();
  }
}

// Nothing in `folder` but the `allowed` paths; then `destination` is removed
// for the next input.
inline void OnlyInside(const std::filesystem::path& folder, std::initializer_list<std::filesystem::path> allowed,
                       const std::filesystem::path& destination) {
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    bool known = false;
    for (const auto& path : allowed) known = known || entry.path() == path;
    Check(known, "a file written outside the destination");
  }
  std::error_code ec;
  std::filesystem::remove_all(destination, ec);
}

}  // namespace fuzz_check
