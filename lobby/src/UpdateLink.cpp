// The update client's link operations and the process check.
#include "lobby/UpdateLink.h"

#include "platform/kernel/handle.h"
#include "platform/kernel/process.h"
#include "platform/kernel/sync.h"
#include "platform/kernel/thread.h"
#include "platform/user/winuser.h"

namespace lobby {

PatchManagerLink::PatchManagerLink() {
  InitializeCriticalSection(&lock_);
  lockLive_ = true;
}

PatchManagerLink::~PatchManagerLink() {
  Shutdown();
}

BOOL PatchManagerLink::Initialise(LPTHREAD_START_ROUTINE worker) {
  static const ATOM registered = [] {
    WNDCLASSA type{};
    type.lpfnWndProc = &PatchManagerLink::DispatcherProc;
    type.lpszClassName = kDispatcherClass;
    return RegisterClassA(&type);
  }();
  (void)registered;
  if (!stopEvent_) stopEvent_.reset(CreateEventA(nullptr, TRUE, FALSE, nullptr));
  if (dispatcher_ == 0) {
    dispatcher_ = CreateWindowExA(0, kDispatcherClass, "", 0, 0, 0, 0, 0, HWND_MESSAGE, 0, 0, nullptr);
    if (dispatcher_ == 0) return FALSE;
    SetWindowLongPtrA(dispatcher_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  }
  if (worker != nullptr && !worker_) worker_.reset(CreateThread(nullptr, 0, worker, this, 0, nullptr));
  return stopEvent_ && (worker == nullptr || worker_);
}

void PatchManagerLink::Shutdown() {
  if (channel_ != nullptr) {
    channel_->Close();
    channel_->Release();
    channel_ = nullptr;
  }
  if (worker_) {
    if (stopEvent_) SetEvent(stopEvent_.get());
    platform::StopThread(worker_.get(), kWorkerStopMs, "update client worker");
    worker_.reset();
  }
  stopEvent_.reset();
  if (lockLive_) {
    DeleteCriticalSection(&lock_);
    lockLive_ = false;
  }
  if (dispatcher_ != 0) {
    SetWindowLongPtrA(dispatcher_, GWLP_USERDATA, 0);
    DestroyWindow(dispatcher_);
    dispatcher_ = 0;
  }
}

int PatchManagerLink::SendWindowPos(HWND insertAfter, int x, int y, int width, int height, UINT flags) {
  if (channel_ == nullptr) return 0;
  WindowPosMessage message;
  message.insertAfter = static_cast<uint32_t>(insertAfter);
  message.x = x;
  message.y = y;
  message.width = width;
  message.height = height;
  message.flags = flags;
  return channel_->Send(&message, sizeof message);
}

void PatchManagerLink::OnConnected(Channel*, uint32_t value) {
  PostMessageA(dispatcher_, kConnectedMessage, value, 0);
}

void PatchManagerLink::OnDisconnected(Channel*, uint32_t value) {
  PostMessageA(dispatcher_, kDisconnectedMessage, value, 0);
}

void PatchManagerLink::OnChannelConnected(uint32_t) { connected_ = 1; }

void PatchManagerLink::OnChannelDisconnected(uint32_t) { connected_ = 0; }

LRESULT CALLBACK PatchManagerLink::DispatcherProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  auto* link = reinterpret_cast<PatchManagerLink*>(GetWindowLongPtrA(window, GWLP_USERDATA));
  if (link != nullptr && message == kConnectedMessage) {
    link->OnChannelConnected(static_cast<uint32_t>(wparam));
    return 0;
  }
  if (link != nullptr && message == kDisconnectedMessage) {
    link->OnChannelDisconnected(static_cast<uint32_t>(wparam));
    return 0;
  }
  return DefWindowProcA(window, message, wparam, lparam);
}

BOOL IsProcessRunning(DWORD processId) {
  if (processId == 0) return FALSE;
  const platform::OwnedHandle process(OpenProcess(PROCESS_QUERY_INFORMATION, FALSE, processId));
  return process ? IsProcessHandleRunning(process.get()) : FALSE;
}

BOOL IsProcessHandleRunning(HANDLE process) {
  return process != 0 && WaitForSingleObject(process, 0) == WAIT_TIMEOUT ? TRUE : FALSE;
}

void EnableDebugPrivilege() {}

}  // namespace lobby
