// The frame against a peer of the test on 127.0.0.1: the stand-in game
// view, a frame that records its chat lines and a window that hands it the
// link's messages and the countdown timers.
#pragma once

#include <gtest/gtest.h>
#include <poll.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "doudizhu/frame/game_frame.h"
#include "doudizhu/frame/player_state.h"
#include "stand_in_view.h"
#include "peers/loopback.h"
#include "platform/kernel/slowdown.h"
#include "platform/user/winuser.h"
#include "platform/winsock/winsock.h"
#include "pump_until.h"
#include "test_window.h"

namespace doudizhu::test {

struct ChatLine {
  std::string text;
  uint32_t colour;
};

class RecordingFrame : public GameFrame {
 public:
  std::vector<ChatLine> lines;
  std::vector<std::string> opened;
  std::vector<std::string> advertised;

 protected:
  void AddChatLine(uint32_t colour, const char* text) override {
    lines.push_back({text, colour});
    GameFrame::AddChatLine(colour, text);
  }
  void NavigateAdvertisement(const std::string& address) override { advertised.push_back(address); }
};

// The server end: frames to the client under the peer's key, the client's
// frames read back under the key in force.
class TestPeer {
 public:
  TestPeer()
      : server_([this](int fd) {
          fd_ = fd;
          char buffer[4096];
          while (!server_.stopping()) {
            pollfd p{fd, POLLIN, 0};
            if (poll(&p, 1, 20) <= 0) continue;
            const ssize_t n = read(fd, buffer, sizeof buffer);
            if (n <= 0) break;
            std::lock_guard<std::mutex> hold(lock_);
            received_.append(buffer, static_cast<size_t>(n));
          }
          closed_ = true;
        }) {}
  uint16_t port() const { return server_.port(); }
  bool connected() const { return fd_ >= 0; }
  bool closed() const { return closed_; }
  void UseKey(const void* key, uint16_t length) { codec_.SetKey(key, length); }
  void Send(uint16_t id, std::string body) {
    codec_.EncryptBody(body.data(), body.size());
    std::string frame(4, '\0');
    frame[0] = static_cast<char>(body.size() & 0xFF), frame[1] = static_cast<char>(body.size() >> 8);
    frame[2] = static_cast<char>(id & 0xFF), frame[3] = static_cast<char>(id >> 8);
    peers::WriteAll(fd_, frame + body);
  }
  // An inner message in 11200.
  void SendInner(uint16_t inner, const std::string& payload) { Send(11200, Inner(inner, payload)); }
  static std::string Inner(uint16_t inner, const std::string& payload) {
    std::string body(4, '\0');
    body[0] = static_cast<char>(inner & 0xFF), body[1] = static_cast<char>(inner >> 8);
    body[2] = static_cast<char>(payload.size() & 0xFF), body[3] = static_cast<char>(payload.size() >> 8);
    return body + payload;
  }
  void WriteRaw(const std::string& bytes) { peers::WriteAll(fd_, bytes); }
  // The client's next whole frame, deciphered: "id:" and the body.
  bool TakeFrame(uint16_t* id, std::string* body) {
    std::lock_guard<std::mutex> hold(lock_);
    if (received_.size() < 4) return false;
    const auto* p = reinterpret_cast<const uint8_t*>(received_.data());
    const size_t length = static_cast<size_t>(p[0] | p[1] << 8);
    if (received_.size() < 4 + length) return false;
    *id = static_cast<uint16_t>(p[2] | p[3] << 8);
    *body = received_.substr(4, length);
    codec_.DecryptBody(body->data(), body->size());
    received_.erase(0, 4 + length);
    return true;
  }
  size_t pending() {
    std::lock_guard<std::mutex> hold(lock_);
    return received_.size();
  }

 private:
  std::atomic<int> fd_{-1};
  std::atomic<bool> closed_{false};
  std::mutex lock_;
  std::string received_;
  AesCfbCodec codec_;
  peers::LoopbackServer server_;
};

inline RecordingFrame* routed_frame = nullptr;

inline LRESULT CALLBACK FrameWindowProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  if (routed_frame != nullptr) {
    switch (message) {
      case engine::kLinkConnectMessage: routed_frame->OnConnect(static_cast<int>(wparam)); return 0;
      case engine::kLinkPacketMessage: routed_frame->OnPacket(wparam, reinterpret_cast<const void*>(lparam)); return 0;
      case engine::kLinkClosedMessage: routed_frame->OnDisconnect(); return 0;
      case WM_TIMER: routed_frame->OnTimer(wparam); return 0;
      default: break;
    }
  }
  return DefWindowProcA(window, message, wparam, lparam);
}

inline std::string Le16(uint16_t v) { return std::string{static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)}; }
inline std::string Le32(uint32_t v) { return Le16(static_cast<uint16_t>(v)) + Le16(static_cast<uint16_t>(v >> 16)); }

inline std::string PlayerImage(const PlayerState& state) {
  uint8_t image[kPlayerStateSize];
  WritePlayerState(state, image);
  return std::string(reinterpret_cast<const char*>(image), sizeof image);
}

class FrameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    doudizhu::engine::test::UseTestWindowClass("DoudizhuFrameTest", FrameWindowProc);
    ASSERT_EQ(engine::StartNetwork(), 0);
    window_ = CreateWindowExA(0, "DoudizhuFrameTest", "", 0, 0, 0, 10, 10, 0, 0, 0, nullptr);
    StandInView::calls = &calls_;
    StandInView::confirmQuit = 1;
    RegisterGameGui(FrameConfig{}, &kStandInClass);
    frame_ = std::make_unique<RecordingFrame>();
    frame_->UseEventWindow(window_);
    routed_frame = frame_.get();
    ASSERT_TRUE(frame_->CreateGameView());
    protocol::LaunchBlock block;
    std::strcpy(block.host, "127.0.0.1");
    std::strcpy(block.session, "0123456789abcdef0123456789ABCDEF-rest");
    std::strcpy(block.game_title, "斗地主");
    block.room_id = 0x72727272;
    block.area_id = 0x76767676;
    block.number_id = 0x80808080;
    frame_->SetLaunchBlock(block);
    ASSERT_TRUE(frame_->InitFrame());
  }
  void TearDown() override {
    routed_frame = nullptr;
    frame_.reset();
    Pump([] { return false; }, 20);
    StandInView::calls = nullptr;
    DestroyWindow(window_);
    platform::winsock::WSACleanup();
  }
  bool Pump(const std::function<bool()>& done, int ms = 3000) {
    return doudizhu::engine::test::PumpUntil(done, ms, &quit_);
  }

  // Connected to the peer, past 1224.
  void ConnectTo(TestPeer& peer) {
    ASSERT_EQ(frame_->link().Connect("127.0.0.1", std::to_string(peer.port()).c_str(), window_), 1);
    ASSERT_TRUE(Pump([&] { return peer.connected() && HasLine("网络连接成功!"); }));
  }
  // The client's next frame within the wait.
  bool NextFrame(TestPeer& peer, uint16_t* id, std::string* body) {
    return Pump([&] { return peer.TakeFrame(id, body); });
  }
  // Peer bytes in, until the link has parked `count` inner messages.
  bool WaitQueued(size_t count) {
    return Pump([&] { return frame_->link().QueuedCount() >= count; });
  }
  bool HasLine(const std::string& text) const {
    for (const ChatLine& l : frame_->lines)
      if (l.text == text) return true;
    return false;
  }

  HWND window_ = 0;
  std::vector<std::string> calls_;
  std::unique_ptr<RecordingFrame> frame_;
  bool quit_ = false;
};

}  // namespace doudizhu::test
