// Fuzz entry: arbitrary bytes, cut into pieces of a size the first byte
// chooses, through the link's receive buffer and the notice decoding, as
// the connection's receive path and the controller's dispatch run them.
#include "contacts/link/FriendControler.h"

#include "platform/fuzz/fuzz.h"

#include <cstring>

namespace {

class QuietSink : public contacts::FriendControlerSink {
 public:
  void OnLoginError(uint8_t, const std::string&) override {}
  void ShowLoginProgress(int, const std::string&) override {}
  void OnSelfProfile(uint8_t, const std::string&, const std::string&, uint8_t, uint32_t, const std::string&) override {}
  void OnGroup(const std::string&) override {}
  void OnContact(const std::string&, const std::string&, const std::string&, const std::string&) override {}
  void OnPresence(const std::string&, uint8_t) override {}
  void OnContactInfo(uint32_t, const std::string&, const std::string&) override {}
  void OnChatMessage(const std::string&, uint16_t, const std::string&) override {}
  void OnMessage62(uint32_t, const std::string&, const std::string&) override {}
  void OnGroupOp(uint8_t, const std::string&, const std::string&) override {}
  void OnContactMoved(const std::string&, const std::string&) override {}
  void OnMessage68(const std::string&, const std::string&, const std::string&) override {}
  void OnContactRemoved(const std::string&) override {}
  void OnNotice(uint32_t, const std::string&, uint8_t) override {}
  void ShowMessage(const std::string&, const std::string&) override {}
  void OnMessage74(uint32_t) override {}
  void OnFollowRoom(const std::string&) override {}
  void OnOpenPlatformUser(const std::string&, const std::string&) override {}
  void OnSystemMessage(uint32_t, const std::string&, const std::string&, const std::string&) override {}
  void OnSetStatusText(const std::string&, const std::string&) override {}
  uint32_t GetLastSystemMessageId() override { return 0; }
};

}  // namespace

std::vector<std::string> FuzzSeeds() {
  auto frame = [](uint8_t id, const std::string& payload) {
    const size_t n = payload.size();
    return std::string{char(id), char(n >> 16), char(n >> 8), char(n)} + payload;
  };
  return {
      std::string("\x07") + frame(53, std::string("\x02\x00\x01" "a\x01" "b", 7)) + frame(74, std::string(4, '\1')),
      std::string("\x01") + frame(69, std::string("\x05\x00\x00\x00\x02hi\x01", 8)),
      std::string("\x40") + frame(82, std::string("\x06\0\0\0\x01t\x03<b>\x00", 13)) + frame(60, "\x03" "7.1"),
      std::string("\x10") + std::string("\x4A\x00\x0F\xFD", 4),
  };
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const size_t piece = data[0] % contacts::wire::kReadSize + 1;
  ++data;
  --size;
  contacts::wire::BufferPool pool;
  contacts::wire::FrameReader reader(pool);
  QuietSink sink;
  for (size_t at = 0; at < size; at += piece) {
    const size_t n = size - at < piece ? size - at : piece;
    const bool whole = reader.Append(data + at, n);
    while (std::unique_ptr<contacts::wire::MessageBuffer> message = reader.Next()) {
      if (message->length > contacts::wire::kBufferData) __builtin_trap();
      try {
        contacts::DeliverNotice(*message, 4242, sink);
      } catch (const biosexception&) {
      } catch (const agproexception&) {
      }
      pool.Give(std::move(message));
    }
    if (!whole) {
      reader.Reset();
      break;
    }
    // Never more than one largest frame and one read buffered.
    if (reader.Buffered() >= contacts::wire::kMaxTakenFrame + contacts::wire::kReadSize) __builtin_trap();
  }
  return 0;
}
