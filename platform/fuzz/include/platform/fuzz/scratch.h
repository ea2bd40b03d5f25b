// Files of the targets whose readers take a path: a scratch folder of the
// process and the writing of an input into a file of it.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

namespace fuzz_check {

// <memory folder>/<prefix>_<pid>, made at the first call; a program has
// one such folder. In memory (/dev/shm where there is one) since a file
// rewritten on a disk is flushed when it is closed, which costs an input
// milliseconds of waiting.
inline const std::filesystem::path& ScratchFolder(const char* prefix) {
  static const std::filesystem::path folder = [prefix] {
    std::error_code ec;
    const std::filesystem::path base =
        std::filesystem::is_directory("/dev/shm", ec) ? std::filesystem::path("/dev/shm")
                                                      : std::filesystem::temp_directory_path();
    std::filesystem::path f = base / (prefix + ("_" + std::to_string(getpid())));
    std::filesystem::create_directories(f);
    return f;
  }();
  return folder;
}

// The bytes as the whole file.
inline void WriteFile(const std::filesystem::path& file, std::string_view bytes) {
  std::ofstream(file, std::ios::binary | std::ios::trunc).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace fuzz_check
