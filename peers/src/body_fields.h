// Helpers of the roles for the protocol's bodies: a received body read into
// its record, and a text put into a record's field.
#pragma once

#include <algorithm>
#include <cstring>
#include <string>

#include "peers/peer_server.h"
#include "protocol/v10/codec.h"

namespace peers {

// False when the body does not read as the record.
template <class Body>
bool Decode(const Message& m, Body* out) {
  try {
    Protocol::V10::ReadBody(m.body.data(), m.body.size(), out);
    return true;
  } catch (...) {
    return false;
  }
}

// The text, cut to the field, zero-filled behind.
template <size_t N>
void CopyField(char (&field)[N], const std::string& text) {
  std::memset(field, 0, N);
  std::memcpy(field, text.data(), std::min(text.size(), N - 1));
}

}  // namespace peers
