// Host name look-up before a connect.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

// Resolves the host to its IPv4 stream addresses, picks one at random and
// writes it as numeric text into the zeroed buffer. 1 on success, 0 when the
// host cannot be resolved or the text does not fit (the caller then connects
// with the name unchanged).
int ResolveHostAddress(const char* host, char* buffer, size_t size);

namespace protocol {

// Stand-ins for tests: the look-up (numeric address texts, false when the
// host is unknown) and the random source (0 to 32767). Empty members restore
// the real ones.
struct ResolverHooks {
  std::function<bool(const char* host, std::vector<std::string>* addresses)> lookup;
  std::function<int()> random;
};
void SetResolverHooks(ResolverHooks hooks);

// The pick of one of `count` entries for a random value (the layer's rand
// gives 0 to 32767; larger values are taken modulo 32768), computed in 64 bits.
size_t PickAddressIndex(int random_value, size_t count);

}  // namespace protocol
