// The login dialog's own element kinds: a web view over a "static" child
// window, a three-piece item row, a password edit that cannot be copied
// from, a four-frame check button and a sweeping progress strip.
#pragma once

#include <cstdint>

#include "engine/controls/button.h"
#include "engine/controls/edit_ctrl.h"
#include "engine/gui/gui.h"
#include "platform/wintypes.h"

namespace TLN {
class IWebShell;
}

namespace signin {

// An element that owns a child window of class "static" (text "AD") with a
// browser in it; the window follows the element's place and visibility.
class WebViewElement : public engine::GUI {
 public:
  static const engine::EngineTypeInfo kTypeInfo;
  ~WebViewElement() override;
  const engine::EngineTypeInfo* GetTypeInfo() const override;
  BOOL OnCreate(int32_t width, int32_t height) override;
  void OnSize(int32_t width, int32_t height) override;
  void OnMove(int32_t x, int32_t y) override;
  void OnShow(BOOL visible) override;

  // 0 for an empty address or without a browser; 1 when it took the request.
  int Navigate(const char* address, bool post, const void* post_data, unsigned post_size);
  HWND window() const { return window_; }

 private:
  void Place();

  HWND window_ = 0;
  TLN::IWebShell* shell_ = nullptr;
};

// Head, stretched body and tail pictures; frame 0 enabled, 1 disabled.
class ItemRow : public engine::GUI {
 public:
  static const engine::EngineTypeInfo kTypeInfo;
  ItemRow(const char* head, const char* body, const char* tail) : keys_{head, body, tail} {}
  const engine::EngineTypeInfo* GetTypeInfo() const override;
  BOOL OnCreate(int32_t width, int32_t height) override;
  void OnSize(int32_t width, int32_t height) override;
  void SetEnabledLook(bool enabled);
  int32_t RowHeight() const;

 private:
  const char* keys_[3];
  engine::GUI* head_ = nullptr;
  engine::GUI* body_ = nullptr;
  engine::GUI* tail_ = nullptr;
};

// The engine's edit without Insert, Ctrl+C and Ctrl+X.
class PasswordEdit : public engine::uiEditCtrl {
 public:
  static const engine::EngineTypeInfo kTypeInfo;
  const engine::EngineTypeInfo* GetTypeInfo() const override;
  void OnKey(UINT key, LPARAM lparam, BOOL down) override;
  void OnChar(UINT character, LPARAM lparam) override;
};

// A toggle drawn from four frames: 0 unchecked, 1 checked, 2 and 3 the
// same under the mouse.
class CheckButton : public engine::uiPushButton {
 public:
  static const engine::EngineTypeInfo kTypeInfo;
  const engine::EngineTypeInfo* GetTypeInfo() const override;
  BOOL Create(const char* name, const char* animation, engine::GUI* event_target);
  void SetChecked(bool checked);
  void OnMouseEnter() override;
  void OnMouseLeave() override;
  void OnLButton(int32_t local_x, int32_t local_y, int32_t state) override;

 private:
  void ChooseFrame();
  bool hover_ = false;
};

// A frame with one picture that sweeps from the right edge to x 0 in a
// number of update steps, again and again.
class ProgressElement : public engine::GUI {
 public:
  static const engine::EngineTypeInfo kTypeInfo;
  static constexpr int32_t kBusySteps = 50;
  static constexpr int32_t kIdleSteps = 242;
  explicit ProgressElement(const char* animation) : animation_(animation) {}
  const engine::EngineTypeInfo* GetTypeInfo() const override;
  BOOL OnCreate(int32_t width, int32_t height) override;
  void SetSpeed(int32_t steps);
  int32_t speed() const { return steps_; }
  LRESULT OnNotify(engine::GUI* sender, uint32_t code, WPARAM wparam, LPARAM lparam) override;
  BOOL OnPaint(int32_t x, int32_t y, int32_t width, int32_t height) override;

 private:
  const char* animation_;
  engine::GUI* picture_ = nullptr;
  int32_t steps_ = 0;
};

}  // namespace signin
