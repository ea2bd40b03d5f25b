#include "protocol/resolve.h"

#include <netdb.h>
#include <sys/socket.h>

#include <cstdlib>
#include <cstring>
#include <mutex>

#include "platform/kernel/clock.h"
#include "platform/kernel/crt.h"

namespace protocol {
namespace {

std::mutex& HooksMutex() {
  static std::mutex m;
  return m;
}

ResolverHooks& Hooks() {
  static ResolverHooks hooks;
  return hooks;
}

bool SystemLookup(const char* host, std::vector<std::string>* addresses) {
  addrinfo hints{};
  hints.ai_family = AF_INET;
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* list = nullptr;
  if (getaddrinfo(host, nullptr, &hints, &list) != 0 || !list) return false;
  for (addrinfo* a = list; a; a = a->ai_next) {
    char text[NI_MAXHOST];
    if (getnameinfo(a->ai_addr, a->ai_addrlen, text, sizeof text, nullptr, 0, NI_NUMERICHOST) == 0) {
      addresses->push_back(text);
    } else {
      addresses->push_back(std::string());  // counted, as the look-up gave it
    }
  }
  freeaddrinfo(list);
  return true;
}

}  // namespace

void SetResolverHooks(ResolverHooks hooks) {
  std::lock_guard<std::mutex> lock(HooksMutex());
  Hooks() = std::move(hooks);
}

size_t PickAddressIndex(int random_value, size_t count) {
  if (count == 0) return 0;
  uint64_t r = static_cast<uint64_t>(static_cast<unsigned>(random_value)) % 32768u;
  size_t index = static_cast<size_t>(r * count / 32768u);
  return index < count ? index : count - 1;
}

}  // namespace protocol

int ResolveHostAddress(const char* host, char* buffer, size_t size) {
  if (!host || !buffer || size == 0) return 0;
  protocol::ResolverHooks hooks;
  {
    std::lock_guard<std::mutex> lock(protocol::HooksMutex());
    hooks = protocol::Hooks();
  }
  std::vector<std::string> addresses;
  bool found = hooks.lookup ? hooks.lookup(host, &addresses) : protocol::SystemLookup(host, &addresses);
  if (!found || addresses.empty()) return 0;
  int r;
  if (hooks.random) {
    r = hooks.random();
  } else {
    platform::srand(timeGetTime());
    r = platform::rand();
  }
  const std::string& pick = addresses[protocol::PickAddressIndex(r, addresses.size())];
  std::memset(buffer, 0, size);
  if (pick.empty() || pick.size() >= size) return 0;
  std::memcpy(buffer, pick.data(), pick.size());
  return 1;
}
