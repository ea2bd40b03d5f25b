// GameLogicArea: the element base of the game's table view. The network
// side posts game messages; the frame's update pumps one per frame into
// slot 35, and asks it the questions of slots 37 to 49. The lock is the subclass's own (the queue does not take it).
#pragma once

#include "doudizhu/engine/gui/gui.h"
#include "platform/kernel/critsec.h"

#include <array>
#include <cstdint>
#include <deque>
#include <memory>

namespace doudizhu::engine {

// One seat's player, kept by the frame and read by the game view.
struct SeatPlayer {
  char name[268];  // empty: the seat is free
  uint8_t seat;
  int32_t gender;  // non-zero: the male voices
  int32_t data1;
  int32_t data2;
  int32_t points;
  int32_t wealth;
  int32_t data3;
  int32_t scoreGained;
  int32_t wealthGained;
  int32_t status;  // 2 after the player's ready message
};

// The frame's services to the game view, in slot order (the doudizhu frame
// implements them).
class FrameServices {
 public:
  virtual SeatPlayer* GetPlayerAtView(uint8_t position) = 0;                      // 0
  virtual SeatPlayer* GetPlayer(uint8_t seat) = 0;                                // 1
  virtual void RefreshScoreList() = 0;                                            // 2
  virtual int SendReady() = 0;                                                    // 3
  virtual int IsGameOn() = 0;                                                     // 4
  virtual int SetCountdown(int32_t id, int32_t seconds) = 0;                      // 5
  virtual void SetSeatCount(uint8_t count) = 0;                                   // 6
  virtual void SetScoreColumns(int32_t flags) = 0;                                // 7
  virtual int SeatToView(int32_t seat) = 0;                                       // 8
  virtual int ViewToSeat(int32_t position) = 0;                                   // 9
  // Chat-area text in the colour of the kind; non-zero when a text was given.
  virtual int ShowSystemText(const char* text, int kind) = 0;                     // 10
  virtual void Quit() = 0;                                                        // 11
  virtual int IsMaximized() = 0;                                                  // 12
  virtual int SendGameMessage(uint16_t id, const void* data, uint16_t size) = 0;  // 13
  virtual int GetSeatCount() = 0;                                                 // 14
  virtual void SetMaximized(int32_t flag) = 0;                                    // 15

 protected:
  ~FrameServices() = default;
};
void SetFrameServices(FrameServices* services);
// The frame's services; null before the frame exists.
FrameServices* GetFrameServices();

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
  // The frame's questions and calls, 37 to 49.
  virtual int LoadMagicList() { return 1; }
  virtual int ConfirmQuit() { return 1; }
  virtual void ShowSettings() {}
  virtual void OpenUrl(const char*) {}
  virtual void OnSeatChanged(int32_t /*position*/, int32_t /*game_on*/) {}
  virtual void StartWaitCountdown(int32_t /*position*/, int32_t /*seconds*/) {}
  virtual void PlayMagicShow(int32_t /*from*/, int32_t /*to*/, int32_t /*command*/) {}
  virtual void OnCountdown(int32_t /*timer*/, int32_t /*remaining*/) {}
  virtual int GetTitlePosX() { return 0; }
  virtual int GetTitlePosY() { return 0; }
  virtual int GetScreenSetting() { return 0; }
  virtual uint32_t GetGameVersion() { return 0; }
  virtual void Slot49() {}

  // 0 for a size of 0 (low 16 bits) or above the capacity, or without
  // memory.
  int PostGameLogicMsg(int32_t id, const void* data, int32_t size);
  // At most one message per call; always 1.
  int PumpGameLogicMsg();
  void Pause() { paused_ = 1; }
  void Resume() { paused_ = 0; }
  int IsPaused() const { return paused_; }
  size_t QueuedCount() const { return queue_.size(); }
  // Asks the frame for a maximised start (FrameServices slot 15).
  void FrameRequest(int32_t value);

  // The own player, set by the frame: role 1 or 2 a seated player, 3 a
  // looker-on; seat; name (at most 255 bytes); identifier words.
  void SetOwnRole(uint8_t value) { own_role_ = value; }
  void SetOwnSeat(uint8_t value) { own_seat_ = value; }
  void SetOwnName(const char* text);
  void SetOwnIdHigh(int32_t value) { own_id_high_ = value; }
  void SetOwnIdLow(int32_t value) { own_id_low_ = value; }
  uint8_t GetOwnRole() const { return own_role_; }
  uint8_t GetOwnSeat() const { return own_seat_; }
  const char* GetOwnName() const { return own_name_; }
  int32_t GetOwnIdHigh() const { return own_id_high_; }
  int32_t GetOwnIdLow() const { return own_id_low_; }

  CRITICAL_SECTION& lock() { return lock_; }

 private:
  CRITICAL_SECTION lock_;
  std::deque<std::unique_ptr<MessageBuffer>> queue_;
  std::deque<std::unique_ptr<MessageBuffer>> free_buffers_;
  uint8_t paused_ = 0;
  uint8_t own_role_ = 0;
  uint8_t own_seat_ = 0;
  char own_name_[256] = {};
  int32_t own_id_high_ = 0;
  int32_t own_id_low_ = 0;
};

}  // namespace doudizhu::engine
