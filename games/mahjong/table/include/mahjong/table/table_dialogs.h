// The table's own small dialogs: TableMessageBox (a text with OK and
// cancel, 1575 and 1576) and SetupPanel (five check buttons for the
// client's settings, 1574).
#pragma once

#include "engine/controls/button.h"
#include "engine/controls/text_ctrl.h"
#include "engine/gui/gui.h"

#include <cstdint>

namespace mahjong {

inline constexpr uint32_t kNotifyMessageOk = 1575;
inline constexpr uint32_t kNotifyMessageCancel = 1576;
inline constexpr uint32_t kNotifySetupOk = 1574;

class TableMessageBox : public engine::GUI {
 public:
  BOOL OnCreate(int32_t width, int32_t height) override;
  LRESULT OnNotify(engine::GUI* sender, uint32_t code, WPARAM wparam, LPARAM lparam) override;

  // Bit 0 shows the OK button, bit 1 the cancel button.
  void Show(const char* text, uint32_t buttons);
  using engine::GUI::Show;

  engine::uiTextCtrl* Text() const { return text_; }
  engine::uiButton* OkButton() const { return ok_; }
  engine::uiButton* CancelButton() const { return cancel_; }
  engine::uiButton* CloseButton() const { return close_; }

 private:
  engine::GUI* background_ = nullptr;
  engine::uiTextCtrl* text_ = nullptr;
  engine::uiButton* ok_ = nullptr;
  engine::uiButton* cancel_ = nullptr;
  engine::uiButton* close_ = nullptr;
};

struct SetupValues {
  int32_t sound = 1;
  int32_t animation = 0;
  int32_t alwaysOnTop = 0;
  int32_t windowNotice = 1;
  int32_t bringToFront = 0;
};

class SetupPanel : public engine::GUI {
 public:
  static constexpr int kCheckCount = 5;

  BOOL OnCreate(int32_t width, int32_t height) override;
  LRESULT OnNotify(engine::GUI* sender, uint32_t code, WPARAM wparam, LPARAM lparam) override;

  // Stores the values, checks the buttons by them and shows the panel.
  void SetValues(const SetupValues& values);
  // What OK read back from the check buttons.
  const SetupValues& GetValues() const { return values_; }

  engine::uiPushButton* Check(int i) const { return checks_[i]; }
  engine::uiButton* OkButton() const { return ok_; }
  engine::uiButton* CancelButton() const { return cancel_; }
  engine::uiButton* CloseButton() const { return close_; }

 private:
  engine::GUI* background_ = nullptr;
  engine::uiPushButton* checks_[kCheckCount] = {};
  engine::uiButton* ok_ = nullptr;
  engine::uiButton* cancel_ = nullptr;
  engine::uiButton* close_ = nullptr;
  SetupValues values_;
};

}  // namespace mahjong
