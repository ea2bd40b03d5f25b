/*
 * Carries channel events to a target through the message queue of a hidden window, so the handlers
 * run on the thread that created the window. Create stores the dispatcher's address as a window
 * property, and WindowProc uses it to reach Dispatch. Data travels as a heap copy whose address is
 * the message's WPARAM; whichever of Dispatch and Destroy takes the message off the queue frees
 * it.
 */
#include "update/channel/MsgDispatcher.h"

#include "platform/kernel/module.h"

#include <memory>

namespace update {

bool MsgDispatcher::Create() {
  if (window_ != 0) return true;
  WNDCLASSA type{};
  type.style = 0x40;
  type.lpfnWndProc = &MsgDispatcher::WindowProc;
  type.hInstance = GetModuleHandleA(nullptr);
  type.lpszClassName = kClassName;
  RegisterClassA(&type);  // a class made before is fine
  window_ = CreateWindowExA(0, kClassName, kTitle, WS_OVERLAPPEDWINDOW, 0, 0, 0, 0, 0, 0, type.hInstance, nullptr);
  if (window_ == 0) return false;
  // Messages sent during window creation find no property yet and get default handling only.
  SetPropPtrA(window_, kProperty, this);
  ShowWindow(window_, SW_HIDE);
  return true;
}

void MsgDispatcher::Destroy() {
  if (window_ == 0) return;
  MSG queued{};
  // DestroyWindow discards queued messages but knows nothing of the copies they point to, so these
  // are deleted first.
  while (PeekMessageA(&queued, window_, kDataMessage, kDataMessage, PM_REMOVE)) {
    delete reinterpret_cast<Copy*>(queued.wParam);
  }
  // With the property gone, the messages DestroyWindow sends no longer reach this object.
  RemovePropPtrA(window_, kProperty);
  DestroyWindow(window_);
  window_ = 0;
}

void MsgDispatcher::PostData(const void* data, uint32_t size, uint32_t tag) {
  auto copy = std::make_unique<Copy>(Copy{std::string(static_cast<const char*>(data), size), tag});
  // Ownership passes to the queue only if posting succeeded; otherwise the unique_ptr frees the
  // copy.
  if (PostMessageA(window_, kDataMessage, reinterpret_cast<WPARAM>(copy.get()), size)) (void)copy.release();
}

void MsgDispatcher::PostConnected(uint32_t processId, uint32_t tag) {
  PostMessageA(window_, kConnectedMessage, processId, static_cast<LPARAM>(tag));
}

void MsgDispatcher::PostError(uint32_t error, uint32_t tag) {
  PostMessageA(window_, kErrorMessage, error, static_cast<LPARAM>(tag));
}

LRESULT CALLBACK MsgDispatcher::WindowProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  if (auto* dispatcher = static_cast<MsgDispatcher*>(GetPropPtrA(window, kProperty))) {
    dispatcher->Dispatch(message, wparam, lparam);
  }
  return DefWindowProcA(window, message, wparam, lparam);
}

void MsgDispatcher::Dispatch(UINT message, WPARAM wparam, LPARAM lparam) {
  std::unique_ptr<Copy> copy;
  // Taken over before the target check, so the copy is freed even without a target or when the
  // handler throws.
  if (message == kDataMessage) copy.reset(reinterpret_cast<Copy*>(wparam));
  if (target_ == nullptr) return;
  try {
    switch (message) {
      case kDataMessage:
        target_->OnChannelData(copy->block, copy->tag);
        break;
      case kConnectedMessage:
        target_->OnChannelConnected(static_cast<uint32_t>(wparam), static_cast<uint32_t>(lparam));
        break;
      case kErrorMessage:
        target_->OnChannelError(static_cast<uint32_t>(wparam), static_cast<uint32_t>(lparam));
        break;
      default:
        target_->OnDispatcherMessage(message, wparam, lparam);
        break;
    }
  } catch (...) {
    // the message is dropped; the next one is handled normally
  }
}

}  // namespace update
