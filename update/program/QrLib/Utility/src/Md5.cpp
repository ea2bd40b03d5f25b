#include "common/md5_stream.h"
#include "update/qrlib/Md5.h"

#include "common/md5_stream.h"
#include "platform/kernel/file.h"

#include <cstdio>

namespace update::qrlib {

std::string FileMd5(const std::string& path) {
  FILE* file = platform::OpenStdioFile(path, "rb");
  if (!file) return std::string();
  common::Md5Stream digest;
  static thread_local char block[64 * 1024];
  size_t n;
  while ((n = std::fread(block, 1, sizeof(block), file)) > 0) digest.Update(block, n);
  std::fclose(file);
  return digest.FinalHex();
}

}  // namespace update::qrlib
