/*
 * Turns the raw frames of a memory socket back into inner messages: the outer header is checked,
 * the body deciphered and the inner header split off.
 */
#include "sent_messages.h"

#include "common/aes_cfb_codec.h"
#include "protocol/v10/ids.h"

namespace mahjong::test {

namespace {

uint16_t U16(const uint8_t* at) { return static_cast<uint16_t>(at[0] | at[1] << 8); }

}  // namespace

std::vector<InnerMessage> SentGameMessages(const protocol::testing::MemorySocket& socket) {
  std::vector<InnerMessage> messages;
  for (const std::vector<uint8_t>& frame : socket.sent()) {
    if (frame.size() < 4) continue;
    const uint16_t length = U16(frame.data()), id = U16(frame.data() + 2);
    // The length excludes the outer header, so a 14-byte frame says 10. It must cover the inner
    // header of 4.
    if (id != Protocol::V10::Game::GameSeat::CMDT_GAME_TOSERVER || frame.size() != 4u + length || length < 4) continue;
    std::vector<uint8_t> body(frame.begin() + 4, frame.end());
    // A new codec per frame starts each decryption from the same state.
    AesCfbCodec codec;
    codec.UseDefaultKey();
    codec.DecryptBody(body.data(), body.size());
    const uint16_t inner = U16(body.data()), size = U16(body.data() + 2);
    if (body.size() != 4u + size) continue;
    messages.push_back({inner, std::vector<uint8_t>(body.begin() + 4, body.end())});
  }
  return messages;
}

}  // namespace mahjong::test
