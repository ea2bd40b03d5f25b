#include "lobby/InfoCardPanel.h"

#include "element_kit.h"
#include "platform/user/winuser.h"

#include <cstring>
#include <string>

namespace lobby {
namespace {

constexpr uint32_t kCardFlags = 0x61;
constexpr uint32_t kLineColour = 0xFF2F5F90;
constexpr int32_t kFirstLine = 40;
constexpr int32_t kLineStep = 22;

}  // namespace

BOOL InfoCardPanel::Create(HWND owner) {
  if (BaseWnd::Create(kTitle, kWidth, kHeight, kCardFlags, owner, 0) == 0) return FALSE;
  return Start(0, 0, 30, 0, 1);
}

BOOL InfoCardPanel::OnInitialize(engine::GuiShell* shell) {
  background_ = kit::AttachNew<engine::uiStyleCtrl>(shell, 0, 0, [&](engine::uiStyleCtrl& back) {
    return kit::CreateWithLook(back, "信息卡背景", kLook, nullptr, kWidth, kHeight);
  });
  if (background_ == nullptr) return FALSE;
  background_->SetStretch(TRUE);
  background_->SetSize(kWidth, kHeight);
  for (int i = 0; i < 3; ++i) {
    lines_[i] = kit::AddText(background_, "信息卡行", kWidth - 40, 16, 20, kFirstLine + i * kLineStep);
    if (lines_[i] == nullptr) return FALSE;
    lines_[i]->SetTextColor(kLineColour);
  }
  return TRUE;
}

void InfoCardPanel::SetLoginRecord(const LoginRecord& record) { std::memcpy(&record_, &record, sizeof record_); }

void InfoCardPanel::Show(int, void*) {
  if (lines_[2] == nullptr) return;
  const std::string nickname(record_.nickname, strnlen(record_.nickname, sizeof record_.nickname));
  lines_[0]->SetText(("昵称：" + nickname).c_str(), 0);
  lines_[1]->SetText(("会员等级：" + std::to_string(record_.vipLevel)).c_str(), 0);
  lines_[2]->SetText(("金币：" + std::to_string(record_.propsAttributes[0])).c_str(), 0);
  ShowWindow(GetWindow(), SW_SHOW);
}

BOOL InfoCardPanel::OnClose(engine::GuiShell*) {
  ShowWindow(GetWindow(), SW_HIDE);
  return FALSE;
}

}  // namespace lobby
