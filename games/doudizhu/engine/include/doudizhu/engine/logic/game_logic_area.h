// GameLogicArea: the element base of the game's table view. The network
// side posts game messages; the frame's update pumps one per frame into
// slot 35. The lock is the subclass's own (the queue does not take it).
#pragma once

#include "doudizhu/engine/gui/gui.h"
#include "platform/kernel/critsec.h"

#include <array>
#include <cstdint>
#include <deque>
#include <memory>

namespace doudizhu::engine {

// The frame's services the area calls (the doudizhu frame implements them).
class GameFrameServices {
 public:
  virtual ~GameFrameServices() = default;
  // Slot 10: chat-area text in the colour of the kind.
  virtual void ShowSystemText(const char* text, int kind) = 0;
  // Slot 15: keeps a value handed over by FrameRequest.
  virtual void KeepFrameRequest(int32_t value) = 0;
};
void SetGameFrameServices(GameFrameServices* services);
GameFrameServices* GetGameFrameServices();

// The largest game message: the game-data reader allows 3072 bytes.
inline constexpr int32_t kGameLogicMessageCapacity = 3072;

class GameLogicArea : public GUI {
 public:
  struct MessageBuffer {
    uint16_t id = 0;
    uint16_t size = 0;
    std::array<uint8_t, kGameLogicMessageCapacity> data{};
  };

  GameLogicArea();
  ~GameLogicArea() override;

  virtual int OnGameLogicMsg(int32_t id, const void* data, int32_t size) = 0;  // 35
  // 36: no event target, no parameter.
  using GUI::Create;
  virtual int Create(const char* name, int32_t width, int32_t height);
  virtual int Slot37() { return 1; }
  virtual int Slot38() { return 1; }
  virtual void Slot39() {}
  virtual void Slot40(int) {}
  virtual void Slot41(int, int) {}
  virtual void Slot42(int, int) {}
  virtual void Slot43(int, int, int, int) {}
  virtual void Slot44(int, int) {}

  // 0 for a size of 0 (low 16 bits) or above the capacity, or without
  // memory.
  int PostGameLogicMsg(int32_t id, const void* data, int32_t size);
  // At most one message per call; always 1.
  int PumpGameLogicMsg();
  void Pause() { paused_ = 1; }
  void Resume() { paused_ = 0; }
  int IsPaused() const { return paused_; }
  size_t QueuedCount() const { return queue_.size(); }
  void FrameRequest(int32_t value);

  void SetStartByte1(uint8_t value) { start_byte1_ = value; }
  void SetStartByte2(uint8_t value) { start_byte2_ = value; }
  void SetStartText(const char* text);
  void SetStartValue1(int32_t value) { start_value1_ = value; }
  void SetStartValue2(int32_t value) { start_value2_ = value; }
  uint8_t GetStartByte1() const { return start_byte1_; }
  uint8_t GetStartByte2() const { return start_byte2_; }
  const char* GetStartText() const { return start_text_; }
  int32_t GetStartValue1() const { return start_value1_; }
  int32_t GetStartValue2() const { return start_value2_; }

  CRITICAL_SECTION& lock() { return lock_; }

 private:
  CRITICAL_SECTION lock_;
  std::deque<std::unique_ptr<MessageBuffer>> queue_;
  std::deque<std::unique_ptr<MessageBuffer>> free_buffers_;
  uint8_t paused_ = 0;
  uint8_t start_byte1_ = 0;
  uint8_t start_byte2_ = 0;
  char start_text_[256] = {};
  int32_t start_value1_ = 0;
  int32_t start_value2_ = 0;
};

}  // namespace doudizhu::engine
