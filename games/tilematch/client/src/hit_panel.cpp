// The message panel with its ten-second close.
#include "tilematch/client/hit_panel.h"

#include <memory>

#include "platform/kernel/clock.h"
#include "tilematch/client/outline_label.h"
#include "tilematch/engine/gui/adopt_child.h"

namespace tilematch::client {

using engine::GUI;
using engine::TypeInfo;

namespace {

constexpr uint32_t kCentredLine = 37;  // single line, centred both ways
constexpr uint32_t kCloseAfterSeconds = 10;

uint32_t NowSeconds() { return GetTickCount() / 1000; }

}  // namespace

const TypeInfo HitPanel::kTypeInfo = {"HitPanel", sizeof(HitPanel), &GUI::kTypeInfo};
const TypeInfo* HitPanel::GetTypeInfo() { return &kTypeInfo; }

BOOL HitPanel::OnCreate(int32_t, int32_t) {
  countdownText_ = engine::AdoptChild(
      this, std::make_unique<engine::uiTextCtrl>(),
      [this](engine::uiTextCtrl& t) { return t.Create("提示信息", 100, 20, this, 0) != FALSE; }, 40, 45);
  messageLabel_ = engine::AdoptChild(
      this, std::make_unique<OutlineLabel>(),
      [this](OutlineLabel& l) { return l.Create("提示信息", 185, 30, this, 0) != FALSE; }, 40, 55);
  auto button = [this](const char* name, const char* look, int x, int y) {
    return engine::AdoptChild(
        this, std::make_unique<engine::uiButton>(),
        [&](engine::uiButton& b) { return b.Create(name, look, this) != FALSE; }, x, y);
  };
  okButton_ = button("确定", "Default.BtnHitOK", 70, 85);
  cancelButton_ = button("取消", "Default.BtnHitCancel", 160, 85);
  // The other methods use these children without testing them, so a panel lacking one of them must
  // fail to be created.
  if (countdownText_ == nullptr || messageLabel_ == nullptr || okButton_ == nullptr || cancelButton_ == nullptr) {
    return FALSE;
  }
  countdownText_->SetTextColor(0xFF000000);
  messageLabel_->SetColors(0xFFFFFF00, 0xFF100000);
  return TRUE;
}

// A deadline of 0 means that no countdown runs, and OnUpdate tests for it.
void HitPanel::StopCountdown() {
  countdownText_->Show(FALSE);
  countdownSeconds_ = 0;
  deadline_ = 0;
}

// Kinds 1 and 4 show OK and cancel, 2 and 3 just OK, all four with a countdown. Any other kind
// shows the text without buttons until it is replaced or hidden, and leaves kind_ unchanged. Null
// or empty text hides the panel without sending a result.
void HitPanel::ShowMessage(const char* text, uint32_t kind) {
  if (text == nullptr || text[0] == 0) {
    StopCountdown();
    Show(FALSE);
    return;
  }
  Show(TRUE);
  BringToFront();
  if (kind == 1 || kind == 4) {
    okButton_->Show(TRUE);
    cancelButton_->Show(TRUE);
  } else if (kind == 2 || kind == 3) {
    okButton_->Show(TRUE);
    cancelButton_->Show(FALSE);
  } else {
    StopCountdown();
    okButton_->Show(FALSE);
    cancelButton_->Show(FALSE);
    messageLabel_->SetText(text, kCentredLine);
    return;
  }
  // The message stands in the countdown line just until the next OnUpdate writes the seconds over
  // it.
  countdownText_->SetText(text);
  messageLabel_->SetText(text, kCentredLine);
  countdownText_->Show(TRUE);
  countdownSeconds_ = kCloseAfterSeconds;
  kind_ = kind;
  deadline_ = NowSeconds() + kCloseAfterSeconds;
}

// The shared end for the cancel button and the timeout, with result 0; OK reports 1. The notice
// comes last, so a handler that shows a new message from it doesn't have its countdown stopped or
// its panel hidden here.
void HitPanel::Close() {
  StopCountdown();
  Show(FALSE);
  Notify(kNotifyPanelResult, kind_, 0);
}

BOOL HitPanel::OnUpdate(float time) {
  if (deadline_ != 0) {
    const uint32_t now = NowSeconds();
    // The comparison is strict. A message shown at second 100 has the deadline 110, counts from 10
    // down to 0 and closes once the clock reads 111. It also keeps the subtraction below from
    // wrapping.
    if (deadline_ < now) {
      Close();
    } else {
      countdownText_->SetTextFormat("%u秒后关闭", deadline_ - now);
      countdownText_->SetPosition(10, 30);
    }
  }
  return GUI::OnUpdate(time);
}

LRESULT HitPanel::OnNotify(GUI* sender, UINT code, WPARAM, LPARAM) {
  if (code != engine::kNotifyButtonClick) return 0;
  if (sender == okButton_) {
    StopCountdown();
    Show(FALSE);
    Notify(kNotifyPanelResult, kind_, 1);
  } else if (sender == cancelButton_) {
    Close();
  }
  return 0;
}

}  // namespace tilematch::client
