#include "ipc_names.h"

#include <fcntl.h>
#include <unistd.h>

#include <openssl/evp.h>

#include <cstdio>
#include <cstring>

namespace platform::ipc {
namespace {

constexpr size_t kMaxEntry = 80;

bool IsPlain(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' || c == '_' ||
         c == '-';
}

std::string Digest(std::string_view text) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int size = 0;
  EVP_Digest(text.data(), text.size(), digest, &size, EVP_sha256(), nullptr);
  static const char kDigits[] = "0123456789abcdef";
  std::string hex;
  for (unsigned int i = 0; i < 20 && i < size; ++i) {
    hex.push_back(kDigits[digest[i] >> 4]);
    hex.push_back(kDigits[digest[i] & 15]);
  }
  return hex;
}

}  // namespace

std::string EntryName(std::string_view prefix, std::string_view name, bool fold_case) {
  std::string folded(name);
  if (fold_case) {
    for (char& c : folded) {
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
  }
  std::string entry(prefix);
  for (unsigned char c : folded) {
    if (IsPlain(c)) {
      entry.push_back(static_cast<char>(c));
    } else {
      char escaped[4];
      std::snprintf(escaped, sizeof(escaped), "%%%02X", c);
      entry += escaped;
    }
  }
  if (entry.size() > kMaxEntry) entry = std::string(prefix) + "#" + Digest(folded);
  return entry;
}

SocketAddress::SocketAddress(const std::string& folder, const std::string& entry) {
  address_.sun_family = AF_UNIX;
  std::string path = folder + "/" + entry;
  if (path.size() >= sizeof(address_.sun_path)) {
    folder_fd_.reset(open(folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
    if (!folder_fd_) return;
    path = "/proc/self/fd/" + std::to_string(folder_fd_.get()) + "/" + entry;
    if (path.size() >= sizeof(address_.sun_path)) return;
  }
  std::memcpy(address_.sun_path, path.c_str(), path.size() + 1);
  valid_ = true;
}

SocketAddress::~SocketAddress() = default;

}  // namespace platform::ipc
