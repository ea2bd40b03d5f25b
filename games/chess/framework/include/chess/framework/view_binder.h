// The binder a main view hosts: one configured screen built into the view
// (the control library's binder tree), its events passed to the caller's
// notification interface, and the request dispatch of the key commands
// (each checked for its record size) and the binder services.
#pragma once

#include <cstdint>

#include "chess/controls/gui_binder.h"
#include "platform/com/objbase.h"

namespace chess::framework {

class FrameworkNotify;

// Key command records: a 64-byte key, then the values.
inline constexpr size_t kCommandKeyBytes = 64;
inline constexpr size_t kCommandTextBytes = 1024;

class ViewBinder : public controls::GuiEventSink {
 public:
  ViewBinder();
  ~ViewBinder() override;
  ViewBinder(const ViewBinder&) = delete;
  ViewBinder& operator=(const ViewBinder&) = delete;

  // The screen of the key from the file (a full path) under the view; false
  // leaves no screen.
  bool Build(const char* file, const char* key, ::chess::engine::GUI* view);
  // Drops the screen: its controls go back to their pools.
  void Reset();
  // The view's size changed: the screen is laid out again.
  bool OnViewSized();
  ::chess::engine::GUI* Find(const char* key);
  void SetNotify(FrameworkNotify* notify) { notify_ = notify; }
  void SetOwner(void* owner) { owner_ = owner; }
  // 0 handled, else a failure code (-1).
  int Request(uint32_t code, void* buffer, uint32_t size);
  controls::GuiBinder* root() const { return root_; }

  // The binder's events, to the caller as Notify(owner, code, data, size).
  void OnGuiEvent(uint32_t sink_id, uint32_t code, void* data, uint32_t size) override;

 private:
  int Command(uint32_t code, uint8_t* record);
  int BinderService(uint32_t code, const char* text);

  controls::GuiBinder* root_ = nullptr;
  FrameworkNotify* notify_ = nullptr;
  void* owner_ = nullptr;
  bool factories_ = false;
};

}  // namespace chess::framework
