// Desktop-folder entries of named pipes and file mappings.
#pragma once

#include <sys/socket.h>
#include "platform/kernel/unique_fd.h"
#include <sys/un.h>

#include <string>
#include <string_view>

namespace platform::ipc {

// The entry of a named object in the desktop folder: `prefix` + the name
// with every byte outside [A-Za-z0-9._-] written as %XX (ASCII letters
// lowered first when `fold_case`). Names too long for a socket address are
// replaced by a digest, so every entry stays short.
std::string EntryName(std::string_view prefix, std::string_view name, bool fold_case);

// A Unix socket address for `folder`/`entry`. When the path is too long for
// an address, it goes through a descriptor of the folder (kept in `folder_fd`,
// which the caller closes after bind/connect). False when that fails too.
class SocketAddress {
 public:
  SocketAddress(const std::string& folder, const std::string& entry);
  ~SocketAddress();
  SocketAddress(const SocketAddress&) = delete;
  SocketAddress& operator=(const SocketAddress&) = delete;

  bool valid() const { return valid_; }
  const sockaddr* address() const { return reinterpret_cast<const sockaddr*>(&address_); }
  socklen_t size() const { return sizeof(address_); }

 private:
  sockaddr_un address_{};
  UniqueFd folder_fd_;
  bool valid_ = false;
};

}  // namespace platform::ipc
