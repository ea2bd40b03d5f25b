// Files of the stdio writers, opened through the layer's path rules.
#pragma once

#include <cstdio>

namespace engine {

// The path as the system writes it, opened with the stdio mode; null when
// it cannot be opened.
FILE* OpenStdioFile(const char* path, const char* mode);

// Opens the path for writing, runs the writer and closes the file; false
// when the file cannot be opened or the writer fails.
template <typename Writer>
bool SaveThroughStdio(const char* path, Writer writer) {
  FILE* file = OpenStdioFile(path, "wb");
  if (file == nullptr) return false;
  bool ok = writer(file);
  std::fclose(file);
  return ok;
}

}  // namespace engine
