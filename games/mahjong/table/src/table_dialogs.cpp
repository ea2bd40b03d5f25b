#include "mahjong/table/table_dialogs.h"

#include "engine/gui/adopt_child.h"
#include "mahjong/table/table_pools.h"

#include <memory>

namespace mahjong {
namespace {

constexpr const char* kOkStyle = "game.SubPanelButtonOK";
constexpr const char* kCancelStyle = "game.SubPanelButtonCancel";
constexpr const char* kCloseStyle = "game.SubPanelButtonClose";

struct CheckPlace {
  const char* name;
  POINT at;
};
// In SetupValues order.
constexpr CheckPlace kChecks[SetupPanel::kCheckCount] = {
    {"声音", {19, 45}}, {"动画", {19, 73}}, {"窗口置顶", {124, 45}}, {"窗口提示", {124, 73}}, {"窗口跳转", {19, 101}},
};

int32_t* ValueAt(SetupValues& values, int i) {
  int32_t* fields[] = {&values.sound, &values.animation, &values.alwaysOnTop, &values.windowNotice,
                       &values.bringToFront};
  return fields[i];
}

}  // namespace

BOOL TableMessageBox::OnCreate(int32_t width, int32_t height) {
  if (!GUI::OnCreate(width, height)) return FALSE;
  background_ = NewPicture(this, "背景", "game.MsgBoxBack");
  if (background_ == nullptr) return FALSE;
  background_->Enable(FALSE);
  text_ = NewText(this, "手牌", 0xFFFFFFFFu, 0, 0);
  ok_ = NewButton(this, "开始按钮", kOkStyle, 26, 117);
  cancel_ = NewButton(this, "放弃按钮", kCancelStyle, 180, 117);
  close_ = NewButton(this, "关闭按钮", kCloseStyle, 200, 3);
  if (!text_ || !ok_ || !cancel_ || !close_) return FALSE;
  close_->Show(FALSE);
  SetSize(background_->GetWidth(), background_->GetHeight());
  SetDraggable(TRUE);
  return TRUE;
}

void TableMessageBox::Show(const char* text, uint32_t buttons) {
  if (text_ == nullptr) return;
  text_->SetText(text, 0);
  text_->CenterOn(this, 0, -10);
  const bool ok = (buttons & 1) != 0, cancel = (buttons & 2) != 0;
  ok_->Show(ok);
  cancel_->Show(cancel);
  if (cancel) {
    ok_->SetPosition(70, 53);
    cancel_->SetPosition(160, 53);
  } else {
    ok_->SetPosition(115, 53);
  }
  Show(TRUE);
}

LRESULT TableMessageBox::OnNotify(engine::GUI* sender, uint32_t code, WPARAM, LPARAM) {
  if (code != engine::kNotifyButtonClick) return 0;
  if (sender == ok_) {
    Notify(kNotifyMessageOk, 0, 0);
  } else if (sender == cancel_ || sender == close_) {
    Notify(kNotifyMessageCancel, 0, 0);
  } else {
    return 0;
  }
  Show(FALSE);
  return 0;
}

BOOL SetupPanel::OnCreate(int32_t width, int32_t height) {
  if (!GUI::OnCreate(width, height)) return FALSE;
  background_ = NewPicture(this, "背景", "game.SetUpPanelBack");
  if (background_ == nullptr) return FALSE;
  for (int i = 0; i < kCheckCount; ++i) {
    engine::uiPushButton* check = engine::AdoptChild(
        this, std::make_unique<engine::uiPushButton>(),
        [&](engine::uiPushButton& e) { return e.Create(kChecks[i].name, "game.SetUpPanelPushButton", this) != FALSE; },
        kChecks[i].at.x, kChecks[i].at.y);
    if (check == nullptr) return FALSE;
    check->SetSize(80, 15);
    checks_[i] = check;
  }
  ok_ = NewButton(this, "确定按钮", kOkStyle, 70, 124);
  cancel_ = NewButton(this, "放弃按钮", kCancelStyle, 148, 124);
  close_ = NewButton(this, "关闭按钮", kCloseStyle, 186, 11);
  if (!ok_ || !cancel_ || !close_) return FALSE;
  SetSize(background_->GetWidth(), background_->GetHeight());
  return TRUE;
}

void SetupPanel::SetValues(const SetupValues& values) {
  values_ = values;
  for (int i = 0; i < kCheckCount; ++i)
    if (checks_[i]) checks_[i]->SetCheck(*ValueAt(values_, i) != 0);
  Show(TRUE);
}

LRESULT SetupPanel::OnNotify(engine::GUI* sender, uint32_t code, WPARAM, LPARAM) {
  if (code != engine::kNotifyButtonClick) return 0;
  if (sender == ok_) {
    for (int i = 0; i < kCheckCount; ++i) *ValueAt(values_, i) = checks_[i]->GetCheck() ? 1 : 0;
    Notify(kNotifySetupOk, 0, 0);
    Show(FALSE);
  } else if (sender == cancel_ || sender == close_) {
    Show(FALSE);
  }
  return 0;
}

}  // namespace mahjong
