// The hidden window that carries a channel's events from its worker thread
// to the thread that made the window: 6365 (a heap copy of a data message,
// freed by the receiver; the long parameter is its length), 6366 (the peer's hello), 6367 (the link broke);
// other messages reach the target too (the lobby's 6368). Each event
// carries the tag its poster gave (the channel it came from), so a user
// can drop the late events of a channel it has replaced.
#pragma once

#include "platform/user/winuser.h"
#include "platform/wintypes.h"

#include <cstdint>
#include <string>

namespace update {

class MsgDispatcher {
 public:
  static constexpr const char* kClassName = "MsgDispatcherWnd";
  static constexpr const char* kTitle = "Kestra.PatchManager";
  static constexpr const char* kProperty = "MsgDispatchPtr";
  static constexpr UINT kDataMessage = 6365;
  static constexpr UINT kConnectedMessage = 6366;
  static constexpr UINT kErrorMessage = 6367;

  // Runs on the window's thread. An exception of a handler drops its message.
  class Target {
   public:
    virtual void OnChannelData(const std::string& block, uint32_t tag) = 0;
    virtual void OnChannelConnected(uint32_t processId, uint32_t tag) = 0;
    virtual void OnChannelError(uint32_t error, uint32_t tag) = 0;
    virtual void OnDispatcherMessage(UINT /*message*/, WPARAM /*wparam*/, LPARAM /*lparam*/) {}

   protected:
    ~Target() = default;
  };

  explicit MsgDispatcher(Target* target) : target_(target) {}
  ~MsgDispatcher() { Destroy(); }
  MsgDispatcher(const MsgDispatcher&) = delete;
  MsgDispatcher& operator=(const MsgDispatcher&) = delete;

  // The hidden window on the calling thread; false when it cannot be made.
  bool Create();
  // Frees the data copies still queued for the window, then destroys it.
  void Destroy();
  HWND window() const { return window_; }

  // From any thread (the channel's worker): a failed post is dropped.
  void PostData(const void* data, uint32_t size, uint32_t tag = 0);
  void PostConnected(uint32_t processId, uint32_t tag = 0);
  void PostError(uint32_t error, uint32_t tag = 0);

  static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam);

 private:
  struct Copy {
    std::string block;
    uint32_t tag;
  };
  void Dispatch(UINT message, WPARAM wparam, LPARAM lparam);

  Target* target_;
  HWND window_ = 0;
};

}  // namespace update
