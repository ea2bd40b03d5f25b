#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace protocol {

// The dump of a body in failure lines: the first 32 bytes, each as "%X "
// (upper case, no leading zero), plus "..." when the body is longer.
std::string HexDump(const uint8_t* body, size_t length);

}  // namespace protocol
