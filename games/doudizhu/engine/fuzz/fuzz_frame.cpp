// The frame readers on outside message bodies: key reply, version answer,
// game data, the prefixed texts and the chat record. Decoding errors are the streams'
// exceptions; anything else (a crash, a read past the body) is a finding.
#include "doudizhu/engine/frame/frame_messages.h"
#include "platform/fuzz/fuzz.h"

#include <string>
#include <vector>

namespace doudizhu::engine {
namespace {

template <class Read>
void Try(const std::vector<uint8_t>& body, Read&& read) {
  PacketStream stream;
  stream.AttachReader(body.data(), body.size());
  try {
    read(stream);
  } catch (const biosexception&) {
  } catch (const agproexception&) {
  }
}

void ReadAll(const uint8_t* data, size_t size) {
  std::vector<uint8_t> body(data, data + size);
  ShortText key;
  VersionAnswer answer;
  GameData game;
  Try(body, [&](PacketStream& s) { ReadShortText(s, &key); });
  Try(body, [&](PacketStream& s) { ReadVersionAnswer(s, &answer); });
  Try(body, [&](PacketStream& s) { ReadGameData(s, &game); });
  Try(body, [&](PacketStream& s) {
    char text[251];
    while (s.Remaining() > 0) s.ReadPrefixedBytes(text, sizeof text);
  });
  ChatRecord chat;
  ReadChatRecord(body.data(), body.size(), &chat);
}

}  // namespace
}  // namespace doudizhu::engine

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  doudizhu::engine::ReadAll(data, size);
  return 0;
}

std::vector<std::string> FuzzSeeds() {
  std::string answer("\x01\xB4\x04\x00\x00\x02", 6);
  answer += "\x03" "abc" "\xFF\x05\x00" "hello" "\x07\x00\x00\x00" "\x08" "\x09\x00\x00\x00" "\x01" "z" "\x0A";
  return {
      std::string("\x10", 1) + std::string(16, 'k'),
      answer,
      std::string("\x06\x04\x03\x00", 4) + "abc",
      std::string("\xFF\xFF\xFF\x04\x00\x00\x00", 7) + "wxyz",
      std::string("\x02\x01" "A" "\x00\x02\x00" "hi" "\x01", 9),
  };
}
