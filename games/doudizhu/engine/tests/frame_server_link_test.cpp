// The frame's server link against loopback servers of the test: frames cut
// from the stream and sent to a window of the test as 1225, the outcomes
// posted as 1224 and 1226, and the parked inner messages.
#include "doudizhu/engine/frame/frame_server_link.h"

#include <gtest/gtest.h>
#include <sys/socket.h>

#include <chrono>
#include <cstring>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "peers/loopback.h"
#include "platform/kernel/slowdown.h"
#include "platform/user/winuser.h"
#include "platform/winsock/winsock.h"
#include "pump_until.h"
#include "test_window.h"

namespace doudizhu::engine {
namespace {

// One message from the link as the window received it. body and terminated have meaning only for
// 1225; the other two messages carry their outcome in wparam.
struct Heard {
  UINT message;
  WPARAM wparam;
  std::string body;       // 1225: the body's bytes
  bool terminated = true; // 1225: a zero after the body
};
// The window procedure has no access to the fixture, so it reaches the running test's list through
// this pointer. While it is null, messages go to the default procedure.
std::vector<Heard>* heard = nullptr;

LRESULT CALLBACK RecordingProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  if (heard != nullptr && message >= kLinkConnectMessage && message <= kLinkClosedMessage) {
    Heard h{message, wparam, {}, true};
    if (message == kLinkPacketMessage) {
      const char* body = reinterpret_cast<const char*>(lparam);
      // For a packet the high word of wparam is the body's length, the low word the message id,
      // and lparam points to the body.
      const size_t length = static_cast<size_t>(wparam >> 16);
      // The bytes are copied during the call, because the link goes on using its receive buffer
      // after the window returns.
      h.body.assign(body, length);
      // Looks one byte past the body, where the link must have put a zero even when another frame
      // follows directly behind.
      h.terminated = body[length] == 0;
    }
    heard->push_back(h);
    return 0;
  }
  return DefWindowProcA(window, message, wparam, lparam);
}

// A frame as the server sends it: enciphered under the default key.
std::string ServerFrame(uint16_t id, std::string body) {
  // No SetKey here, so the codec works with its default key, the one the link uses once it is
  // connected.
  AesCfbCodec codec;
  codec.EncryptBody(body.data(), body.size());
  std::string out(4, '\0');
  // The header stays in the clear: body size, then id, both low byte first.
  out[0] = static_cast<char>(body.size() & 0xFF), out[1] = static_cast<char>(body.size() >> 8);
  out[2] = static_cast<char>(id & 0xFF), out[3] = static_cast<char>(id >> 8);
  return out + body;
}

// Owns a window that records the link's messages and a link that posts to it. Nothing is heard
// unless a test pumps messages, so each test waits with Pump for the count it expects.
class FrameServerLinkTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test::UseTestWindowClass("FrameServerLinkTest", RecordingProc);
    ASSERT_EQ(StartNetwork(), 0);
    window_ = CreateWindowExA(0, "FrameServerLinkTest", "", 0, 0, 0, 10, 10, 0, 0, 0, nullptr);
    ASSERT_NE(window_, 0u);
    heard = &heard_;
  }
  void TearDown() override {
    // The link goes first, then 20 ms of pumping deliver what is still queued while the window and
    // the list exist. The condition is constantly false so that the full time is used.
    link_.reset();
    Pump([] { return false; }, 20);
    heard = nullptr;
    DestroyWindow(window_);
    // Balances the StartNetwork of SetUp.
    platform::winsock::WSACleanup();
  }
  bool Pump(const std::function<bool()>& done, int ms = 3000) {
    return doudizhu::engine::test::PumpUntil(done, ms, &quit_);
  }

  size_t Count(UINT message) const {
    size_t n = 0;
    for (const Heard& h : heard_) n += h.message == message;
    return n;
  }
  // A result of 1 means only that the attempt has begun. Whether it succeeded arrives later as
  // 1224, so this is true even for a port that refuses.
  bool Connect(uint16_t port) {
    return link_->Connect("127.0.0.1", std::to_string(port).c_str(), window_) == 1;
  }

  HWND window_ = 0;
  std::vector<Heard> heard_;
  // Held by pointer so that TearDown can destroy it ahead of the window.
  std::unique_ptr<FrameServerLink> link_ = std::make_unique<FrameServerLink>();
  bool quit_ = false;
};

TEST_F(FrameServerLinkTest, HandshakeStartsUnderTheDefaultKey) {
  std::string got;
  // Eight bytes are the whole first message, 4 of header and 4 of body.
  peers::LoopbackServer server([&](int fd) { peers::ReadExact(fd, 8, &got); peers::ReadToEnd(fd, 500); });
  const uint8_t key[16] = {9};
  // A key set before connecting must not survive a successful connect: the codec is back on the
  // default key when 1224 arrives.
  link_->SetKey(key, sizeof key);
  ASSERT_TRUE(Connect(server.port()));
  ASSERT_TRUE(Pump([&] { return Count(kLinkConnectMessage) == 1; }));
  EXPECT_EQ(heard_[0].wparam, 1u);
  EXPECT_TRUE(link_->Codec().UsesDefaultKey());
  EXPECT_EQ(link_->StartHandshake(), 0);
  ASSERT_TRUE(Pump([&] { return got.size() == 8; }));
  // Size 4 and id 1, readable without a key.
  EXPECT_EQ(got.substr(0, 4), std::string("\x04\x00\x01\x00", 4));
  std::string body = got.substr(4);
  // A newly made codec has the default key, so a correct result shows which key the link used for
  // sending.
  AesCfbCodec().DecryptBody(body.data(), body.size());
  EXPECT_EQ(body, std::string("\x01\x00\x00\x00", 4));
}

TEST_F(FrameServerLinkTest, FramesAreCutInPlaceAndTheRestWaits) {
  const std::string third = ServerFrame(30, "third body");
  // Seven bytes hold the header of the third frame and the first 3 of its 10 body bytes, so the
  // link knows the size but cannot deliver yet.
  const std::string half = third.substr(0, 7);
  std::atomic<bool> connected{false}, more{false};
  peers::LoopbackServer server([&](int fd) {
    // As a server does, it speaks once the client knows it is connected
    // (1224 is posted, frames are sent at once).
    while (!connected && !server.stopping()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    // Two complete frames and the start of a third go out in one write, so the link has to find
    // the boundaries itself.
    peers::WriteAll(fd, ServerFrame(10, "one") + ServerFrame(20, "") + half);
    while (!more && !server.stopping()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    peers::WriteAll(fd, third.substr(7));
    peers::ReadToEnd(fd, 500);
  });
  ASSERT_TRUE(Connect(server.port()));
  ASSERT_TRUE(Pump([&] { return Count(kLinkConnectMessage) == 1; }));
  connected = true;
  // Waits for the remainder as well as for the two messages, so that the buffer can be examined
  // below.
  ASSERT_TRUE(Pump([&] { return Count(kLinkPacketMessage) == 2 && link_->received() == half.size(); }));
  ASSERT_EQ(heard_.size(), 3u);  // 1224, then the two frames
  // Length 3 in the high word and id 10 in the low word.
  EXPECT_EQ(heard_[1].wparam, (3u << 16) | 10u);
  EXPECT_EQ(heard_[1].body, "one");
  EXPECT_EQ(heard_[2].wparam, 20u);  // an empty body is delivered too
  EXPECT_TRUE(heard_[2].body.empty());
  EXPECT_TRUE(heard_[1].terminated && heard_[2].terminated);
  // The incomplete frame has moved to the start of the buffer and is still enciphered; its body
  // may be deciphered only once it is complete.
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(link_->receive_buffer()), half.size()), half);
  more = true;
  ASSERT_TRUE(Pump([&] { return Count(kLinkPacketMessage) == 3; }));
  EXPECT_EQ(heard_[3].body, "third body");
  EXPECT_EQ(link_->received(), 0u);
}

TEST_F(FrameServerLinkTest, AFrameLargerThanTheBufferEndsTheLinkAsAFailure) {
  peers::LoopbackServer server([&](int fd) {
    // 0x28FF is 10495, low byte first, followed by id 5.
    std::string header("\xFF\x28\x05\x00", 4);  // 10495 bytes announced
    // With the header 10240 bytes are sent, fewer than the frame announces. It can therefore never
    // be completed, and the link has to give up by itself.
    peers::WriteAll(fd, header + std::string(10236, 'x'));
    peers::ReadToEnd(fd, 1000);
  });
  ASSERT_TRUE(Connect(server.port()));
  ASSERT_TRUE(Pump([&] { return Count(kLinkClosedMessage) == 1; }));
  EXPECT_EQ(Count(kLinkPacketMessage), 0u);
  // In 1226 a 0 stands for a failure, while the next test gets 1 for an ordinary close by the
  // peer.
  EXPECT_EQ(heard_.back().wparam, 0u);
  EXPECT_FALSE(link_->socket()->IsOpen());
}

TEST_F(FrameServerLinkTest, ThePeerClosingIsPostedAsAClose) {
  peers::LoopbackServer server([&](int fd) { shutdown(fd, SHUT_RDWR); });
  ASSERT_TRUE(Connect(server.port()));
  ASSERT_TRUE(Pump([&] { return Count(kLinkClosedMessage) == 1; }));
  EXPECT_EQ(heard_.back().wparam, 1u);
}

// The change to the default key belongs to a successful connect. After a refused one, reported as
// 1224 with 0, the 24-byte key is still in place.
TEST_F(FrameServerLinkTest, AFailedConnectKeepsTheKey) {
  const uint8_t key[24] = {7};
  link_->SetKey(key, sizeof key);
  ASSERT_TRUE(Connect(peers::RefusedPort()));
  ASSERT_TRUE(Pump([&] { return Count(kLinkConnectMessage) == 1; }));
  EXPECT_EQ(heard_[0].wparam, 0u);
  EXPECT_EQ(link_->Codec().KeyLength(), 24);
  EXPECT_FALSE(link_->Codec().UsesDefaultKey());
}

TEST_F(FrameServerLinkTest, ASecondConnectReplacesTheSocketAndTheProgramGoesOn) {
  peers::LoopbackServer server([&](int fd) { peers::ReadToEnd(fd, 1000); });
  ASSERT_TRUE(Connect(server.port()));
  ASSERT_TRUE(Pump([&] { return Count(kLinkConnectMessage) == 1; }));
  // Kept only for comparing addresses; the second Connect replaces this socket, so it must not be
  // used afterwards.
  NetSocket* first = link_->socket();
  const HWND socket_window = GetSocketWindow();
  ASSERT_TRUE(Connect(server.port()));
  EXPECT_NE(link_->socket(), first);
  // The old socket has given up its use, so the count is 1 and not 2, and the window shared by the
  // sockets was not recreated in between.
  EXPECT_EQ(GetSocketUseCount(), 1);
  EXPECT_EQ(GetSocketWindow(), socket_window);
  ASSERT_TRUE(Pump([&] { return Count(kLinkConnectMessage) == 2; }));
  // Replacing a socket must not end the message loop of the program.
  EXPECT_FALSE(quit_);
  EXPECT_EQ(heard_[1].wparam, 1u);
}

TEST_F(FrameServerLinkTest, InnerMessagesWaitUntilDropped) {
  uint16_t id = 0, length = 0;
  EXPECT_EQ(link_->PeekInnerMessage(&id, &length), nullptr);
  link_->QueueInnerMessage(3, "abc", 3);
  link_->QueueInnerMessage(4, "", 0);                                // empty: not queued
  link_->QueueInnerMessage(5, std::string(2049, 'x').data(), 2049);  // too long: not queued
  // 2048 bytes is the longest message accepted, one less than the refused one above.
  link_->QueueInnerMessage(6, std::string(2048, 'y').data(), 2048);
  const uint8_t* first = link_->PeekInnerMessage(&id, &length);
  ASSERT_NE(first, nullptr);
  // Peeking does not consume: the same block comes back until DropInnerMessage is called.
  EXPECT_EQ(link_->PeekInnerMessage(&id, &length), first);
  EXPECT_EQ(id, 3);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(first), length), "abc");
  link_->DropInnerMessage();
  ASSERT_NE(link_->PeekInnerMessage(&id, &length), nullptr);
  // Id 6 follows 3 directly, since 4 and 5 never entered the queue.
  EXPECT_EQ(id, 6);
  EXPECT_EQ(length, 2048);
  link_->DropInnerMessage();
  EXPECT_EQ(link_->PeekInnerMessage(&id, &length), nullptr);
  // A recycled block holds only its new message.
  link_->QueueInnerMessage(7, "z", 1);
  const uint8_t* again = link_->PeekInnerMessage(&id, &length);
  ASSERT_NE(again, nullptr);
  // This byte lies past the one-byte message. A letter left over from "abc" or from the 2048 y's
  // would show here if the block were not cleared.
  EXPECT_EQ(again[1], 0);
}

}  // namespace
}  // namespace doudizhu::engine
