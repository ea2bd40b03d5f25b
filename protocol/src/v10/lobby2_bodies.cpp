#include "protocol/v10/lobby2_bodies.h"

#include "common/aes_cfb_codec.h"

namespace Protocol::V10 {

void BindMachineSignature(const std::string& signing_text, uint32_t number_id, const char* machine,
                          const uint8_t session_id[16], uint8_t out[16]) {
  uint8_t block[300] = {};
  PacketStream s = PacketStream::Writer(block, sizeof(block));
  s.WriteString(signing_text.data(), signing_text.size());
  s.WriteU32(number_id);
  s.WriteString(machine ? machine : "");
  s.WriteRaw(session_id, 16);
  AesCfbCodec::Md5Digest(block, s.Position(), out);
}

void PlayerConnectSignature(const std::string& signing_text, const char* account, uint32_t screen_height,
                            const char* machine, uint8_t out[16]) {
  uint8_t block[300] = {};
  PacketStream s = PacketStream::Writer(block, sizeof(block));
  s.WriteString(signing_text.data(), signing_text.size());
  s.WriteString(account ? account : "");
  s.WriteU32(screen_height);
  s.WriteString(machine ? machine : "");
  AesCfbCodec::Md5Digest(block, s.Position(), out);
}

}  // namespace Protocol::V10
