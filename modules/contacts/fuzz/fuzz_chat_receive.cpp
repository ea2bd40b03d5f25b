// Fuzz entry: arbitrary bytes, cut into pieces of a size the first byte
// chooses, through the link's receive buffer and the notice decoding, as
// the connection's receive path and the controller's dispatch run them.
#include "contacts/link/FriendControler.h"

#include "platform/fuzz/fuzz.h"

#include <cstring>

namespace {

// Runs raw bytes through frame reassembly and notice decoding with every decoded result thrown
// away. Each piece is appended to the reader, the messages it completes are taken out and
// delivered to a sink whose callbacks do nothing, and their buffers go back to the pool. What is
// tested is therefore the buffering and decoding, with two traps on sizes.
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
  auto bytes = [](std::initializer_list<int> list) {
    std::string out;
    for (int b : list) out += static_cast<char>(b);
    return out;
  };
  // The length counts the payload alone, high byte first: four payload bytes under id 74 begin 4A
  // 00 00 04.
  auto frame = [](uint8_t id, const std::string& payload) {
    const size_t n = payload.size();
    return std::string{char(id), char(n >> 16), char(n >> 8), char(n)} + payload;
  };
  // The leading byte of each seed sets the piece size, so {1} feeds two bytes at a time and splits
  // even the four-byte header. The last seed announces 0x0FFD = 4093 payload bytes and supplies
  // none, leaving a frame incomplete.
  return {
      bytes({7}) + frame(53, bytes({2, 0, 1, 'a', 1, 'b'})) + frame(74, bytes({1, 1, 1, 1})),
      bytes({1}) + frame(69, bytes({5, 0, 0, 0, 2, 'h', 'i', 1})),
      bytes({0x40}) + frame(82, bytes({6, 0, 0, 0, 1, 't', 3, '<', 'b', '>', 0})) + frame(60, bytes({3, '7', '.', '1'})),
      bytes({0x10, 0x4A, 0x00, 0x0F, 0xFD}),
  };
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  // Adding 1 keeps the piece at 1 or more; a zero would stop the loop from advancing.
  const size_t piece = data[0] % contacts::wire::kReadSize + 1;
  ++data;
  --size;
  // Declared before the reader, so it is destroyed after it.
  contacts::wire::BufferPool pool;
  contacts::wire::FrameReader reader(pool);
  QuietSink sink;
  for (size_t at = 0; at < size; at += piece) {
    const size_t n = size - at < piece ? size - at : piece;
    const bool whole = reader.Append(data + at, n);
    // Drained before the result of Append is examined, so messages completed ahead of a failure
    // are still delivered. The size limit at the loop's end also counts on this.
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
