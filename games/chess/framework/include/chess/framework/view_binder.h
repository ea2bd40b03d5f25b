// The binder a main view hosts: the control library's host of one screen
// built into the view, its events passed to the caller's notification
// interface, and its key commands and binder services as the view's
// requests.
#pragma once

#include <cstdint>

#include "chess/controls/gui_host.h"

namespace chess::framework {

class FrameworkNotify;

using controls::kCommandKeyBytes;
using controls::kCommandTextBytes;

class ViewBinder : public controls::GuiHost, public controls::GuiEventSink {
 public:
  // The screen of the key from the file (a full path) under the view, its
  // events to this binder; false leaves no screen.
  bool Build(const char* file, const char* key, ::chess::engine::GUI* view);
  // The view's size changed: the screen is laid out again.
  bool OnViewSized() { return Layout(); }
  void SetNotify(FrameworkNotify* notify) { notify_ = notify; }
  void SetOwner(void* owner) { owner_ = owner; }
  // The key commands (each checked for its record size) and the binder
  // services; 0 handled, else a failure code.
  int Request(uint32_t code, void* buffer, uint32_t size) { return Execute(code, buffer, size); }

  // The binder's events, to the caller as Notify(owner, code, data, size).
  void OnGuiEvent(uint32_t sink_id, uint32_t code, void* data, uint32_t size) override;

 private:
  FrameworkNotify* notify_ = nullptr;
  void* owner_ = nullptr;
};

}  // namespace chess::framework
