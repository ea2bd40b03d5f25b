#include "common/md5_stream.h"
#include "update/qrlib/Md5.h"

#include "common/md5_stream.h"
#include "platform/kernel/file.h"

#include <cstdio>
#include <memory>

namespace update::qrlib {

std::string FileMd5(const std::string& path) {
  FILE* file = platform::OpenStdioFile(path, "rb");
  if (!file) return std::string();
  common::Md5Stream digest;
  // On the heap: a thread_local block would be zeroed in every thread the
  // program starts.
  constexpr size_t kBlockBytes = 64 * 1024;
  const std::unique_ptr<char[]> block(new char[kBlockBytes]);
  size_t n;
  while ((n = std::fread(block.get(), 1, kBlockBytes, file)) > 0) digest.Update(block.get(), n);
  std::fclose(file);
  return digest.FinalHex();
}

}  // namespace update::qrlib
