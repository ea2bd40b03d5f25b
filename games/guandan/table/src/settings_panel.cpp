#include "guandan/table/settings_panel.h"

#include "guandan/table/text_cuts.h"
#include "platform/user/commdlg.h"

#include <cstring>

namespace guandan {
namespace {

constexpr char kCheckLook[] = "MainGame.AniPushButton_New";

struct CheckPlace {
  const char* name;
  POINT at;
};
// In SettingsPanel::Check order.
constexpr CheckPlace kChecks[SettingsPanel::kCheckCount] = {
    {"自定义图片", {38, 36}}, {"声音效果", {38, 72}}, {"关闭语音", {38, 90}},
    {"窗口提示", {38, 109}},  {"窗口置顶", {38, 127}},
};

}  // namespace

BOOL SettingsPanel::OnCreate(int32_t width, int32_t height) {
  if (!EffectPanel::OnCreate(width, height)) return FALSE;
  back_ = NewBackPicture(this, "背景", "MainGame.AniDlgSetBack_New");
  if (!back_ || !font_.Create(12, false)) return FALSE;
  SetSize(back_->GetWidth(), back_->GetHeight());
  SetDraggable(TRUE);
  for (int i = 0; i < kCheckCount; ++i) {
    checks_[i] = NewCheckButton(this, kChecks[i].name, kCheckLook, kChecks[i].at.x, kChecks[i].at.y);
    if (!checks_[i]) return FALSE;
    checks_[i]->SetSize(checks_[i]->GetWidth() + 60, checks_[i]->GetHeight());
  }
  path_ = NewLabel(this, "路径", 180, 20, kColourBlack, font_.handle(), 42, 56);
  ok_ = NewButton(this, "确认", "MainGame.AniButtonOK_New", 62, 148);
  cancel_ = NewButton(this, "取消", "MainGame.AniButtonCancel_New", 152, 148);
  browse_ = NewButton(this, "浏览", "MainGame.AniButtonScan_New", 170, 30);
  if (!path_ || !ok_ || !cancel_ || !browse_) return FALSE;
  path_->SetText("路径", 0);
  return TRUE;
}

void SettingsPanel::SetFileName(const char* name) {
  std::strncpy(fileName_, name ? name : "", kFileNameSize - 1);
  fileName_[kFileNameSize - 1] = '\0';
}

void SettingsPanel::ShowPath() {
  if (path_) path_->SetText(ShortenPath(fileName_).c_str(), 0);
}

void SettingsPanel::SetValues(int32_t sound, int32_t voice, int32_t windowTop, int32_t windowFlash, int32_t pattern) {
  if (!checks_[kPattern]) return;
  checks_[kSound]->SetCheck(sound != 0);
  checks_[kVoiceOff]->SetCheck(voice == 0);
  checks_[kTop]->SetCheck(windowTop != 0);
  checks_[kFlash]->SetCheck(windowFlash != 0);
  checks_[kPattern]->SetCheck(pattern != 0);
  if (pattern != 0) {
    browse_->SetEnable(TRUE);
    ShowPath();
  } else {
    browse_->SetEnable(FALSE);
    path_->ClearText();
    fileName_[0] = '\0';
  }
  if (!IsVisible()) {
    if (GetParent()) CenterOn(GetParent(), 30, -20);
    Show(TRUE);
  }
}

void SettingsPanel::OnOK() {
  uint32_t bits = 0;
  if (checks_[kSound]->GetCheck()) bits |= kSettingSound;
  if (!checks_[kVoiceOff]->GetCheck()) bits |= kSettingVoice;
  if (checks_[kTop]->GetCheck()) bits |= kSettingWindowTop;
  if (checks_[kFlash]->GetCheck()) bits |= kSettingWindowFlash;
  if (checks_[kPattern]->GetCheck()) {
    bits |= kSettingPattern;
  } else {
    fileName_[0] = '\0';
  }
  Notify(kNotifyDialogAnswer, bits, 0);
  if (IsVisible()) Show(FALSE);
}

void SettingsPanel::ChooseFile() {
  char chosen[kFileNameSize] = {};
  OPENFILENAMEA request{};
  request.lStructSize = sizeof request;
  request.hwndOwner = 0;
  request.lpstrFilter = "All\0*.*\0";
  request.nFilterIndex = 1;
  request.lpstrFile = chosen;
  request.nMaxFile = kFileNameSize;
  request.Flags = OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST;
  if (!GetOpenFileNameA(&request)) return;
  SetFileName(chosen);
  ShowPath();
}

LRESULT SettingsPanel::OnNotify(engine::GUI* sender, uint32_t code, WPARAM, LPARAM) {
  if (code == engine::kNotifyButtonClick) {
    if (sender == ok_) {
      OnOK();
    } else if (sender == cancel_) {
      if (IsVisible()) Show(FALSE);
    } else if (sender == browse_) {
      ChooseFile();
    }
  } else if (code == engine::kNotifyPushButtonChanged && sender == checks_[kPattern]) {
    browse_->SetEnable(checks_[kPattern]->GetCheck());
  }
  return 0;
}

}  // namespace guandan
