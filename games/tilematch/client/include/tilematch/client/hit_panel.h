// The message panel: a text with OK and Cancel, closing by itself ten
// seconds after it was shown; reports code 16 (kind, 1 OK / 0 otherwise).
#pragma once

#include <cstdint>

#include "tilematch/engine/controls/controls.h"
#include "tilematch/engine/gui/gui.h"

namespace tilematch::client {

class OutlineLabel;

inline constexpr UINT kNotifyPanelResult = 16;

class HitPanel : public engine::GUI {
 public:
  static const engine::TypeInfo kTypeInfo;
  const engine::TypeInfo* GetTypeInfo() override;
  BOOL OnCreate(int32_t width, int32_t height) override;
  BOOL OnUpdate(float time) override;
  LRESULT OnNotify(GUI* sender, UINT code, WPARAM wparam, LPARAM lparam) override;

  // An empty text closes the panel. Kinds 1 and 4 show OK and Cancel, 2
  // and 3 only OK, both with the count-down; any other kind neither.
  void ShowMessage(const char* text, uint32_t kind);
  void Close();

  engine::uiTextCtrl* countdownText() const { return countdownText_; }
  OutlineLabel* messageLabel() const { return messageLabel_; }
  engine::uiButton* okButton() const { return okButton_; }
  engine::uiButton* cancelButton() const { return cancelButton_; }

 private:
  void StopCountdown();

  uint32_t countdownSeconds_ = 0;
  uint32_t deadline_ = 0;  // seconds of the tick count; 0 without a count-down
  uint32_t kind_ = 0;
  engine::uiTextCtrl* countdownText_ = nullptr;  // children
  OutlineLabel* messageLabel_ = nullptr;
  engine::uiButton* okButton_ = nullptr;
  engine::uiButton* cancelButton_ = nullptr;
};

}  // namespace tilematch::client
