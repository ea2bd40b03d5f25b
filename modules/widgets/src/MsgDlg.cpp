#include "widgets/MsgDlg.h"

#include "widgets/MsgButtons.h"
#include "widgets/WindowRegion.h"
#include "widgets/attach.h"
#include "engine/pool/object_pools.h"
#include "platform/gdi/wingdi.h"
#include "platform/kernel/clock.h"
#include "platform/display/layered.h"
#include "platform/user/winuser.h"

namespace widgets {
namespace {

using engine::GUI;
using engine::uiButton;
using engine::uiTextCtrl;

constexpr uint32_t kTextColour = 0xFF000000u;
constexpr uint32_t kCountdownStepMs = 50;

GUI* AddPicture(GUI* parent, const char* name, const char* skin) {
  return detail::AttachNew<GUI>(parent, 0, 0,
                                [&](GUI& g) { return g.CreateWithAnimation(name, skin, 0, 0, nullptr, 0); });
}

uiTextCtrl* AddText(GUI* parent, const char* name, int32_t width, int32_t height, DWORD font, int32_t align_v) {
  auto* text = detail::AttachNew<uiTextCtrl>(parent, 85, 48,
                                             [&](uiTextCtrl& t) { return t.Create(name, width, height, nullptr, 0); });
  if (text == nullptr) return nullptr;
  text->SetFont(font);
  text->SetAutoSize(FALSE);
  text->SetTextColor(kTextColour);
  text->SetAlign(-1, align_v);
  text->Enable(FALSE);
  return text;
}

}  // namespace

MsgDlg::~MsgDlg() {
  if (font_ != 0) engine::ReleaseXFont(font_);
}

BOOL MsgDlg::OnCreate(int32_t width, int32_t height) {
  if (!GUI::OnCreate(width, height)) return FALSE;
  if (!IsLogin()) {
    font_ = engine::CreateXFont("宋体", 12, 0, 0);
    if (font_ == 0) return FALSE;
    engine::SetXFontLineSpacing(font_, 5);
  }
  background_ = detail::AttachNew<engine::uiStyleCtrl>(this, 0, 0, [](engine::uiStyleCtrl& b) {
    return b.CreateWithAnimation("背景框", "MsgDlg.BGStyle", 0, 0, nullptr, 0);
  });
  if (background_ == nullptr) return FALSE;
  background_->Enable(FALSE);
  if (!(icon_ = AddPicture(this, "提示图标", "MsgDlg.IconInf"))) return FALSE;
  MsgButtonSet buttons;
  if (!CreateMsgButtons(this, &buttons)) return FALSE;
  close_ = buttons.close, ok_ = buttons.ok, cancel_ = buttons.cancel, yes_ = buttons.yes, no_ = buttons.no;
  exitLobby_ = buttons.exitLobby, exitRoom_ = buttons.exitRoom;
  if (!(caption_ = AddPicture(this, "提示", "MsgDlg.Caption"))) return FALSE;
  if (!(message_ = AddText(this, "内容", 800, 60, font_, 0))) return FALSE;
  if (!IsLogin() && !(countdown_ = AddText(this, "提示", 100, 60, font_, -1))) return FALSE;
  return TRUE;
}

void MsgDlg::OnParentSize(int32_t width, int32_t height) { SetSize(width, height); }

void MsgDlg::OnSize(int32_t width, int32_t height) {
  GUI::OnSize(width, height);
  if (countdown_ != nullptr) countdown_->SetPosition(85, height - 28);
  if (close_ != nullptr) close_->SetPosition(width - close_->GetWidth() - 8, 0);
  if (background_ != nullptr) {
    background_->SetPosition(0, 0);
    background_->SetSize(width, height);
  }
  if (icon_ != nullptr) icon_->SetPosition(18, 55);
  if (caption_ != nullptr) caption_->SetPosition(9, 8);
  SetRoundedWindowRegion(GetShellWindow(), width, height, IsLogin() ? 6 : 3);
}

int32_t MsgDlg::Show(const char* text, uint32_t flags, MsgDlgListener* listener, uint32_t value1, uint32_t value2) {
  ShowShellWindow(TRUE);
  listener_ = listener;
  value1_ = value1;
  value2_ = value2;
  const MsgButtons buttons{ok_, cancel_, yes_, no_, exitLobby_, exitRoom_};
  ShowMsgButtons(buttons, flags);
  if ((flags & MsgAutoClose) != 0 && !IsLogin()) {
    countdownStart_ = GetTickCount();
    countdownDeadline_ = countdownStart_ + kAutoCloseMs;
  } else {
    countdownStart_ = countdownDeadline_ = 0;
  }
  PlaceMsgButtons(buttons, GetWidth(), GetHeight(), flags);
  const int32_t frame = (flags & MsgIconFrame1) ? 1 : (flags & MsgIconFrame2) ? 2 : (flags & MsgIconFrame0) ? 0 : -1;
  if (frame >= 0) {
    icon_->SetFrame(frame, TRUE, FALSE);
    caption_->SetFrame(frame, TRUE, FALSE);
  }
  message_->SetText(text, 0);
  return 1;
}

BOOL MsgDlg::OnUpdate(float seconds) {
  if (countdown_ != nullptr) {
    if (countdownStart_ != 0 && countdownDeadline_ != 0) {
      if (GetTickCount() - countdownStart_ > kCountdownStepMs) {
        const uint32_t now = GetTickCount();
        countdownStart_ = now;
        const uint32_t remaining = countdownDeadline_ - now;
        const uint32_t left = remaining / 1000 + 1;
        if (left < 10)
          countdown_->SetTextFormat("%d秒后关闭", static_cast<int>(left));
        else
          countdown_->SetText("", 0);
      }
      // Time since the countdown began, by unsigned subtraction, so that it
      // also ends right across the tick counter's wrap.
      const uint32_t elapsed = countdownStart_ - (countdownDeadline_ - kAutoCloseMs);
      if (elapsed > kAutoCloseMs) {
        countdownStart_ = countdownDeadline_ = 0;
        Finish(MsgClosed);
      } else {
        RequestFrameWithin(kCountdownStepMs);
      }
    } else if (const char* shown = countdown_->GetText(); shown != nullptr && *shown != 0) {
      // Emptied once: setting the text redraws it.
      countdown_->SetText("", 0);
    }
  }
  return GUI::OnUpdate(seconds);
}

void MsgDlg::Finish(uint32_t result) {
  if (MsgDlgListener* listener = listener_) {
    const uint32_t value2 = value2_;
    listener_ = nullptr;
    value2_ = 0;
    listener->OnMsgDlgResult(result, value1_, value2);
  }
  countdownStart_ = countdownDeadline_ = 0;
  ShowShellWindow(FALSE);
}

void MsgDlg::OnLButton(int32_t local_x, int32_t local_y, int32_t state) {
  GUI::OnLButton(local_x, local_y, state);
  if (state == engine::kButtonDown && local_y < kDragBandHeight) DragShellWindow();
}

LRESULT MsgDlg::OnNotify(GUI* sender, uint32_t code, WPARAM wparam, LPARAM lparam) {
  if (code != engine::kNotifyButtonClick) return GUI::OnNotify(sender, code, wparam, lparam);
  const struct {
    GUI* button;
    uint32_t result;
  } results[] = {{close_, MsgClosed}, {ok_, MsgOk},       {cancel_, MsgCancel}, {exitLobby_, MsgExitLobby},
                 {exitRoom_, MsgExitRoom}, {yes_, MsgYes}, {no_, MsgNo}};
  for (const auto& r : results)
    if (sender != nullptr && sender == r.button) Finish(r.result);
  return 0;
}

}  // namespace widgets
