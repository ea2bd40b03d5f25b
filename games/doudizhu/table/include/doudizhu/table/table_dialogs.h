// The table's dialogs: the quit question and the settings. Each reports
// how it closed to its event target with code 3026.
#pragma once

#include <cstdint>

#include "doudizhu/engine/gui/gui.h"
#include "doudizhu/engine/push_button/ui_push_button.h"
#include "doudizhu/engine/widgets/widgets.h"

namespace doudizhu {

inline constexpr int32_t kNotifyDialogClosed = 3026;
inline constexpr const char* kDialogBack = "frame.dlgback";
inline constexpr const char* kDialogOk = "game.dlgbuttonok";
inline constexpr const char* kDialogCancel = "game.dlgbuttoncancel";
inline constexpr const char* kDialogClose = "game.dlgbuttonclose";
inline constexpr const char* kDialogToggle = "game.dlgpushbutton";
inline constexpr const char* kTablePanel = "game.GamePanel";

// "退出对话框": a text and three buttons; OK reports 1, cancel and close 0;
// each hides the dialog.
class MessageDialog : public engine::GUI {
 public:
  static const engine::EngineTypeInfo kTypeInfo;
  const engine::EngineTypeInfo* GetTypeInfo() const override;
  void OnNotify(engine::GUI* sender, int32_t code, WPARAM wparam, LPARAM lparam) override;

  int Create(engine::GUI* event_target);
  // In front, shown, with the text.
  void ShowText(const char* text);
  engine::uiTextCtrl* text() const { return text_; }
  engine::uiButton* ok() const { return ok_; }
  engine::uiButton* cancel() const { return cancel_; }
  engine::uiButton* close() const { return close_; }

 private:
  engine::uiTextCtrl* text_ = nullptr;
  engine::uiButton* ok_ = nullptr;
  engine::uiButton* cancel_ = nullptr;
  engine::uiButton* close_ = nullptr;
};

// "设置对话框": four toggles (sound, animation, window on top, window
// prompt); OK reports their flag word (bits 0 to 3), cancel and close only
// hide.
class SettingsDialog : public engine::GUI {
 public:
  static const engine::EngineTypeInfo kTypeInfo;
  const engine::EngineTypeInfo* GetTypeInfo() const override;
  void OnNotify(engine::GUI* sender, int32_t code, WPARAM wparam, LPARAM lparam) override;

  int Create(engine::GUI* event_target);
  // The toggles from the flag word, then shown in front.
  void ShowSettings(uint32_t flags);
  uint32_t FlagWord() const;
  engine::uiPushButton* toggle(int bit) const { return toggles_[bit]; }
  engine::uiButton* ok() const { return ok_; }
  engine::uiButton* cancel() const { return cancel_; }
  engine::uiButton* close() const { return close_; }

 private:
  engine::uiPushButton* toggles_[4] = {};
  engine::uiButton* ok_ = nullptr;
  engine::uiButton* cancel_ = nullptr;
  engine::uiButton* close_ = nullptr;
};

}  // namespace doudizhu
