#include "guandan/table/table_dialogs.h"

#include "frame/core/players.h"
#include "frame/framework/game_framework.h"
#include "games/common/control_pool.h"
#include "games/common/format_temp.h"
#include "platform/kernel/clock.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace guandan {
namespace {

constexpr char kDialogBack[] = "MainGame.AniDlgBack_New";
constexpr char kOkLook[] = "MainGame.AniButtonOK_New";
constexpr char kCancelLook[] = "MainGame.AniButtonCancel_New";

struct GiftLook {
  const char* name;
  const char* animation;
  uint32_t props;
  POINT at;
};
constexpr GiftLook kGifts[GiftDialog::kGiftCount] = {
    {"送玫瑰", "MainGame.btnSongmeigui_New", kPropsRose, {10, 108}},
    {"送钻石", "MainGame.btnSongzhuanshi_New", kPropsDiamond, {90, 108}},
    {"扔鸡蛋", "MainGame.btnSongjidan_New", kPropsEgg, {10, 108}},
    {"扔板砖", "MainGame.btnSongzhuantou_New", kPropsBrick, {90, 108}},
};

// The dialogs in use and the free ones.
struct LookRequestDialogs {
  games::ControlPool<LookRequestDialog> free{"看牌申请"};
  std::vector<LookRequestDialog*> inUse;
};
LookRequestDialogs& LookDialogs() {
  static LookRequestDialogs dialogs;
  return dialogs;
}

}  // namespace

bool TableDialog::Build(POINT label_at, bool wrap, bool bold, POINT ok_at, POINT cancel_at) {
  back_ = NewBackPicture(this, "背景", kDialogBack);
  if (!back_ || !font_.Create(12, bold)) return false;
  SetSize(back_->GetWidth(), back_->GetHeight());
  label_ = NewLabel(this, "提示", 180, 20, kColourBlack, font_.handle(), label_at.x, label_at.y);
  ok_ = NewButton(this, "确认", kOkLook, ok_at.x, ok_at.y);
  cancel_ = NewButton(this, "取消", kCancelLook, cancel_at.x, cancel_at.y);
  if (!label_ || !ok_ || !cancel_) return false;
  if (wrap) label_->SetWrapAtControlWidth(1);
  SetDraggable(TRUE);
  return true;
}

void TableDialog::ShowLabel(const char* text, int32_t y) {
  BringToFront();
  Show(TRUE);
  if (!label_) return;
  label_->SetText(text, 0);
  const int32_t width = std::min(label_->GetTextWidth(), label_->GetWidth());
  if (y < 0) y = (GetHeight() - label_->GetTextHeight()) / 2 - 15;
  label_->SetPosition((GetWidth() - width) / 2, y);
}

BOOL ConfirmDialog::OnCreate(int32_t width, int32_t height) {
  if (!GUI::OnCreate(width, height)) return FALSE;
  return Build({20, 45}, false, true, {50, 108}, {140, 108}) ? TRUE : FALSE;
}

void ConfirmDialog::ShowText(const char* text) { ShowLabel(text, 55); }

LRESULT ConfirmDialog::OnNotify(engine::GUI* sender, uint32_t code, WPARAM, LPARAM) {
  if (code != engine::kNotifyButtonClick || (sender != ok_ && sender != cancel_)) return 0;
  Notify(kNotifyDialogAnswer, sender == ok_ ? 1 : 0, 0);
  Show(FALSE);
  return 0;
}

BOOL NoticeDialog::OnCreate(int32_t width, int32_t height) {
  if (!GUI::OnCreate(width, height)) return FALSE;
  if (!Build({0, 0}, true, true, {93, 108}, {136, 90})) return FALSE;
  cancel_->Show(FALSE);
  return TRUE;
}

void NoticeDialog::ShowText(const char* text) { ShowLabel(text, -1); }

LRESULT NoticeDialog::OnNotify(engine::GUI* sender, uint32_t code, WPARAM, LPARAM) {
  if (code != engine::kNotifyButtonClick || (sender != ok_ && sender != cancel_)) return 0;
  if (sender == ok_) Notify(kNotifyDialogAnswer, 1, 0);
  Show(FALSE);
  return 0;
}

LookRequestDialog::~LookRequestDialog() {
  std::vector<LookRequestDialog*>& inUse = LookDialogs().inUse;
  inUse.erase(std::remove(inUse.begin(), inUse.end(), this), inUse.end());
}

BOOL LookRequestDialog::OnCreate(int32_t width, int32_t height) {
  if (!GUI::OnCreate(width, height)) return FALSE;
  return Build({0, 0}, true, false, {48, 110}, {138, 110}) ? TRUE : FALSE;
}

void LookRequestDialog::ShowText(const char* text) { ShowLabel(text, -1); }

LRESULT LookRequestDialog::OnNotify(engine::GUI* sender, uint32_t code, WPARAM, LPARAM) {
  if (code != engine::kNotifyButtonClick || (sender != ok_ && sender != cancel_)) return 0;
  Notify(kNotifyLookAnswer, sender == ok_ ? 1 : 0, 0);
  Show(FALSE);
  return 0;
}

LookRequestDialog* TakeLookRequestDialog(engine::GUI* parent, uint32_t requester) {
  LookRequestDialogs& dialogs = LookDialogs();
  LookRequestDialog* dialog = dialogs.free.Take(parent, [parent] {
    auto made = std::make_unique<LookRequestDialog>();
    if (!made->CreateWithAnimation("看牌申请", kDialogBack, 0, 0, parent, 0)) made.reset();
    return made;
  });
  if (!dialog) return nullptr;
  dialog->SetRequester(requester);
  dialogs.inUse.push_back(dialog);
  return dialog;
}

void ReleaseLookRequestDialog(LookRequestDialog* dialog) {
  if (!dialog) return;
  LookRequestDialogs& dialogs = LookDialogs();
  auto at = std::find(dialogs.inUse.begin(), dialogs.inUse.end(), dialog);
  if (at == dialogs.inUse.end()) return;  // not handed out, or released already
  dialogs.inUse.erase(at);
  if (dialog->GetParent()) dialog->RemoveFromParent(FALSE);
  dialogs.free.Put(dialog);
}

void ReleaseLookRequestDialogs() {
  LookRequestDialogs& dialogs = LookDialogs();
  while (!dialogs.inUse.empty()) ReleaseLookRequestDialog(dialogs.inUse.front());
  dialogs.free.Drain();
}

size_t FreeLookRequestDialogs() { return LookDialogs().free.Size(); }

BOOL GiftDialog::OnCreate(int32_t width, int32_t height) {
  if (!GUI::OnCreate(width, height)) return FALSE;
  if (!Build({20, 45}, true, true, {0, 0}, {170, 108})) return FALSE;
  ok_->Show(FALSE);
  for (int i = 0; i < kGiftCount; ++i) {
    gifts_[i] = NewButton(this, kGifts[i].name, kGifts[i].animation, kGifts[i].at.x, kGifts[i].at.y);
    if (!gifts_[i]) return FALSE;
  }
  countdown_ = NewLabel(this, "倒计时", 50, 20, kColourBlack, font_.handle(), 190, 90);
  return countdown_ ? TRUE : FALSE;
}

void GiftDialog::Show(const char* text, int32_t praise, int32_t seconds) {
  ShowLabel(text, 55);
  for (int i = 0; i < kGiftCount; ++i) {
    const bool praiseButton = i < 2;
    if (gifts_[i]) gifts_[i]->Show(praiseButton == (praise == 1) ? TRUE : FALSE);
  }
  lengthMs_ = seconds > 0 ? static_cast<uint32_t>(seconds) * 1000u : 0u;
  startTick_ = GetTickCount();
  ShowRemaining(startTick_);
}

void GiftDialog::ShowRemaining(uint32_t now) {
  if (!countdown_) return;
  // Whole seconds rounded up: the label counts down to 1, then the dialog goes.
  const uint32_t left = startTick_ + lengthMs_ - now;
  countdown_->SetText(games::FormatTemp("剩余%u秒", (left + 999u) / 1000u), 0);
}

BOOL GiftDialog::OnUpdate(float seconds) {
  if (IsVisible()) {
    const uint32_t now = GetTickCount();
    if (now - startTick_ >= lengthMs_) {
      Show(FALSE);
    } else {
      ShowRemaining(now);
    }
  }
  return GUI::OnUpdate(seconds);
}

void GiftDialog::GiveToPartner(uint32_t props) {
  frame::Player* self = nullptr;
  if (framework_ && framework_->GetSelfPlayer(&self) && self) {
    frame::Player* partner = nullptr;
    const auto seat = static_cast<uint16_t>((self->GetSeat() + 2) % 4);
    if (framework_->GetPlayerBySeat(seat, &partner) && partner)
      framework_->UseProps(props, 1, partner->GetAreaId(), partner->GetNumberId(), nullptr);
  }
  Show(FALSE);
}

LRESULT GiftDialog::OnNotify(engine::GUI* sender, uint32_t code, WPARAM, LPARAM) {
  if (code != engine::kNotifyButtonClick) return 0;
  if (sender == cancel_) {
    Notify(kNotifyDialogAnswer, 0, 0);
    Show(FALSE);
    return 0;
  }
  for (int i = 0; i < kGiftCount; ++i)
    if (sender == gifts_[i]) GiveToPartner(kGifts[i].props);
  return 0;
}

}  // namespace guandan
