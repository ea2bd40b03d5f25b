// The message panel with its ten-second close.
#include "tilematch/client/hit_panel.h"

#include "platform/kernel/clock.h"
#include "tilematch/client/outline_label.h"

namespace tilematch::client {

using engine::GUI;
using engine::TypeInfo;

namespace {

constexpr uint32_t kCentredLine = 37;  // single line, centred both ways
constexpr uint32_t kCloseAfterSeconds = 10;

uint32_t NowSeconds() { return GetTickCount() / 1000; }

// Adds a made child at (x, y), or deletes it.
template <typename Element>
Element* Place(GUI* parent, Element* child, BOOL made, int x, int y) {
  if (made && parent->AddChild(child, x, y)) return child;
  delete child;
  return nullptr;
}

}  // namespace

const TypeInfo HitPanel::kTypeInfo = {"HitPanel", sizeof(HitPanel), &GUI::kTypeInfo};
const TypeInfo* HitPanel::GetTypeInfo() { return &kTypeInfo; }

BOOL HitPanel::OnCreate(int32_t, int32_t) {
  auto* countdown = new engine::uiTextCtrl;
  countdownText_ = Place(this, countdown, countdown->Create("提示信息", 100, 20, this, 0), 40, 45);
  auto* message = new OutlineLabel;
  messageLabel_ = Place(this, message, message->Create("提示信息", 185, 30, this, 0), 40, 55);
  auto* ok = new engine::uiButton;
  okButton_ = Place(this, ok, ok->Create("确定", "Default.BtnHitOK", this), 70, 85);
  auto* cancel = new engine::uiButton;
  cancelButton_ = Place(this, cancel, cancel->Create("取消", "Default.BtnHitCancel", this), 160, 85);
  if (countdownText_ == nullptr || messageLabel_ == nullptr || okButton_ == nullptr || cancelButton_ == nullptr) {
    return FALSE;
  }
  countdownText_->SetTextColor(0xFF000000);
  messageLabel_->SetColors(0xFFFFFF00, 0xFF100000);
  return TRUE;
}

void HitPanel::StopCountdown() {
  countdownText_->Show(FALSE);
  countdownSeconds_ = 0;
  deadline_ = 0;
}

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
  countdownText_->SetText(text);
  messageLabel_->SetText(text, kCentredLine);
  countdownText_->Show(TRUE);
  countdownSeconds_ = kCloseAfterSeconds;
  kind_ = kind;
  deadline_ = NowSeconds() + kCloseAfterSeconds;
}

void HitPanel::Close() {
  StopCountdown();
  Show(FALSE);
  Notify(kNotifyPanelResult, kind_, 0);
}

BOOL HitPanel::OnUpdate(float time) {
  if (deadline_ != 0) {
    const uint32_t now = NowSeconds();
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
