// The lobby's side of the link with the update program: the window placement
// message, the channel endpoint the update client writes to and its event
// sink, the client's link operations (configuration, window placement, the
// connection events carried to the user-interface thread, shutdown), and the
// check whether a process still runs.
#pragma once

#include "lobby/PatchManagerProxy.h"
#include "platform/kernel/critsec.h"
#include "platform/kernel/owned.h"
#include "platform/kernel/thread.h"
#include "platform/user/winuser.h"
#include "platform/wintypes.h"

#include <cstdint>

namespace lobby {

// Message 12823: the update program places its main window (32 bytes,
// little-endian, sent whole).
struct WindowPosMessage {
  static constexpr int32_t kId = 12823;
  int32_t size = sizeof(WindowPosMessage);
  int32_t id = kId;
  uint32_t insertAfter = 0;  // 0: the top of the z-order
  int32_t x = 0;
  int32_t y = 0;
  int32_t width = 0;
  int32_t height = 0;
  uint32_t flags = 0;  // SetWindowPos flags
};
static_assert(sizeof(WindowPosMessage) == 32);

// The named-pipe endpoint of the update client.
class Channel {
 public:
  // Wraps the block into one channel message and queues it; the queueing result.
  virtual int Send(const void* block, uint32_t size) = 0;
  // Cancels the outstanding input and output and closes the pipe.
  virtual void Close() = 0;
  // Destroys the endpoint.
  virtual void Release() = 0;

 protected:
  ~Channel() = default;
};

// Called by the channel on its I/O thread.
class ChannelSink {
 public:
  virtual void OnMessage(Channel* channel, const void* data, uint32_t size) = 0;
  virtual void OnConnected(Channel* channel, uint32_t value) = 0;
  virtual void OnDisconnected(Channel* channel, uint32_t value) = 0;

 protected:
  ~ChannelSink() = default;
};

// The update client's link part: its members and the operations the main
// frame calls to configure it and to bring the update program forward. The
// connection events arrive on the channel's thread and are posted to the
// hidden dispatcher window, whose thread (the user-interface thread) runs
// the connection handlers.
class PatchManagerLink : public ChannelSink {
 public:
  static constexpr const char* kDispatcherClass = "MsgDispatcherWnd";
  static constexpr UINT kConnectedMessage = 6366;
  static constexpr UINT kDisconnectedMessage = 6367;
  static constexpr DWORD kWorkerStopMs = 3000;

  PatchManagerLink();
  virtual ~PatchManagerLink();
  PatchManagerLink(const PatchManagerLink&) = delete;
  PatchManagerLink& operator=(const PatchManagerLink&) = delete;

  // On the user-interface thread: the stop event, the dispatcher window and,
  // when `worker` is given, the worker thread (its argument is this link).
  BOOL Initialise(LPTHREAD_START_ROUTINE worker);
  // The channel the link writes to (not owned until Shutdown releases it).
  void SetChannel(Channel* channel) { channel_ = channel; }

  // The channel closed and released, the worker stopped (3000 ms; one that
  // does not stop is logged and left detached), the dispatcher window gone.
  void Shutdown();
  void SetNetType(int32_t type) { netType_ = type; }
  // The placement message to the channel; its send result, 0 without a channel.
  int SendWindowPos(HWND insertAfter, int x, int y, int width, int height, UINT flags);
  void SetListener(UpdateListener* listener) { listener_ = listener; }
  int IsConnected() const { return connected_; }
  void SetOwnerWindow(HWND window) { ownerWindow_ = window; }

  // Channel events: posted to the dispatcher window as 6366 and 6367 with
  // the value (a post to a window that is gone is ignored). The received
  // messages are the update client's own (OnMessage).
  void OnConnected(Channel* channel, uint32_t value) override;
  void OnDisconnected(Channel* channel, uint32_t value) override;

  int32_t netType() const { return netType_; }
  UpdateListener* listener() const { return listener_; }
  HWND ownerWindow() const { return ownerWindow_; }
  HWND dispatcherWindow() const { return dispatcher_; }
  HANDLE stopEvent() const { return stopEvent_ ? stopEvent_.get() : 0; }
  HANDLE workerThread() const { return worker_ ? worker_.get() : 0; }

 protected:
  // On the dispatcher window's thread: the link is up, or down.
  virtual void OnChannelConnected(uint32_t value);
  virtual void OnChannelDisconnected(uint32_t value);

 private:
  static LRESULT CALLBACK DispatcherProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam);

  int32_t netType_ = 1;
  UpdateListener* listener_ = nullptr;
  HWND ownerWindow_ = 0;
  int connected_ = 0;
  Channel* channel_ = nullptr;
  HWND dispatcher_ = 0;
  platform::OwnedHandle worker_;
  platform::OwnedHandle stopEvent_;
  CRITICAL_SECTION lock_;
  bool lockLive_ = false;
};

// Whether the process still runs: 0 is not; a child of this process by its
// own record, any other by id and start time. No privilege is raised.
BOOL IsProcessRunning(DWORD processId);
// A process handle kept since its start (immune to id reuse).
BOOL IsProcessHandleRunning(HANDLE process);
// There is no privilege to raise: does nothing.
void EnableDebugPrivilege();

}  // namespace lobby
