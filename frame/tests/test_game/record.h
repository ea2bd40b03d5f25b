// The test game's choices (FRAME_TEST_* variables) and its record: one
// line each in the file named by FRAME_TEST_RECORD. Started by a room,
// whose environment block holds only the game's variables, it takes its
// choices from the lines NAME=VALUE of FrameTest.env beside the program.
#pragma once

#include <unistd.h>

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <string>

namespace test_game {

// The choices file's lines, read once.
inline const std::map<std::string, std::string>& FileChoices() {
  static const std::map<std::string, std::string> choices = [] {
    std::map<std::string, std::string> read;
    char self[4096] = {};
    const ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
    if (n <= 0) return read;
    std::string folder(self, static_cast<size_t>(n));
    folder.erase(folder.find_last_of('/') + 1);
    std::ifstream in(folder + "FrameTest.env");
    for (std::string line; std::getline(in, line);) {
      const size_t eq = line.find('=');
      if (eq != std::string::npos) read[line.substr(0, eq)] = line.substr(eq + 1);
    }
    return read;
  }();
  return choices;
}

inline std::string Env(const char* name, const char* fallback = "") {
  if (const char* value = std::getenv(name)) return value;
  const auto& file = FileChoices();
  const auto it = file.find(name);
  return it != file.end() ? it->second : fallback;
}

inline void Record(const char* format, ...) __attribute__((format(printf, 1, 2)));
inline void Record(const char* format, ...) {
  const std::string path = Env("FRAME_TEST_RECORD");
  if (path.empty()) return;
  FILE* f = std::fopen(path.c_str(), "a");
  if (!f) return;
  va_list args;
  va_start(args, format);
  std::vfprintf(f, format, args);
  va_end(args);
  std::fputc('\n', f);
  std::fclose(f);
}

}  // namespace test_game
