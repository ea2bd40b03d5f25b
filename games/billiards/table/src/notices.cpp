/*
 * Builds two sliding message boxes, each from a background, a picture and a text. PromptNotice
 * leaves by itself after two seconds; WarningNotice can carry an OK button and then waits for it.
 * In both, OnCreate makes the parts and hides the notice, while Show sets the contents, sizes the
 * box from them and then starts the motion.
 */
#include "billiards/table/notices.h"

#include "engine/controls/button_codes.h"

#include <algorithm>

namespace billiards {
namespace {

// Null means the part could not be made or added, and the callers turn that into a failed
// OnCreate.
engine::uiStyleCtrl* AddStyledBack(engine::GUI* owner, const char* look) {
  auto* back = new engine::uiStyleCtrl;
  if (!back->CreateWithAnimation("背景", look, 0, 0, nullptr, 0) || !owner->AddChild(back, 0, 0)) return nullptr;
  back->Enable(FALSE);
  return back;
}

engine::GUI* AddPicture(engine::GUI* owner, const char* name, const char* look) {
  auto* picture = new engine::GUI;
  if (!picture->CreateWithAnimation(name, look, 0, 0, nullptr, 0) || !owner->AddChild(picture, 0, 0)) return nullptr;
  picture->SizeToLook(TRUE);
  picture->Enable(FALSE);
  return picture;
}

}  // namespace

// --- PromptNotice ---

SharedFont PromptNotice::font{"宋体", 15, 0x10000004u};

BOOL PromptNotice::OnCreate(int32_t width, int32_t height) {
  const DWORD text_font = fontUse_.Get();
  if ((back_ = AddStyledBack(this, "Game.SystemTextBack")) == nullptr) return FALSE;
  if ((words_ = AddPicture(this, "文字", "Game.SystemTextWords")) == nullptr) return FALSE;
  text_ = new uiTextStroke;
  if (!text_->Create("特殊文字", 1, 1, nullptr, 0) || !AddChild(text_, 0, 0)) return FALSE;
  text_->Enable(FALSE);
  text_->Show(FALSE);
  if (text_font != 0) text_->SetFont(text_font);
  GUI::Show(FALSE);
  return MotionGUIEx::OnCreate(width, height);
}

// Returns FALSE while the notice is still visible, so a running message is neither replaced nor
// queued.
BOOL PromptNotice::Show(int32_t frame, const char* text) {
  if (IsVisible() || words_ == nullptr) return FALSE;
  words_->SetFrame(frame, TRUE, TRUE);
  words_->SizeToLook(TRUE);
  // Leaves 8 on each side of the picture: words of 120 by 30 give a box of 136 by 46. The notice
  // must take this size before anything is centred on it.
  back_->SetSize(words_->GetWidth() + 16, words_->GetHeight() + 16);
  SetSize(back_->GetWidth(), back_->GetHeight());
  words_->CenterOn(this, 0, 0);
  if (GetParent() != nullptr) CenterHorizontally(GetParent(), 0);
  if (text != nullptr && *text != 0) {
    text_->SetText(text);
    text_->Show(TRUE);
    text_->CenterOn(this, 0, 0);
  } else {
    text_->Show(FALSE);
  }
  SlideIn(kSlideRight, 30, 0.15f);
  GUI::Show(TRUE);
  SlideOutAfter(2.0f, kSlideLeft, 30, 0.15f);
  return TRUE;
}

// --- WarningNotice ---

SharedFont WarningNotice::font{"宋体", 13, 4};

BOOL WarningNotice::OnCreate(int32_t width, int32_t height) {
  const DWORD text_font = fontUse_.Get();
  if ((back_ = AddStyledBack(this, "Game.SystemWarn_Back")) == nullptr) return FALSE;
  if ((sign_ = AddPicture(this, "标记", kSign)) == nullptr) return FALSE;
  if ((ok_ = AddButton("确定", "Game.BtnOK", 0, 0)) == nullptr) return FALSE;
  ok_->Show(FALSE);
  text_ = new engine::uiTextCtrl;
  if (!text_->Create("特殊文字", 1, 1, nullptr, 0) || !AddChild(text_, 0, 0)) return FALSE;
  text_->Enable(FALSE);
  text_->SetTextColor(0xFFFEEAD4u);
  if (text_font != 0) text_->SetFont(text_font);
  text_->SetWrapWidth(140);
  GUI::Show(FALSE);
  return MotionGUIEx::OnCreate(width, height);
}

// For a text of 100 by 30 and a sign of 24 by 24, the row is 42 high and the back 150 wide, with
// the sign at (8, 9) and the text at (42, 6). A button 20 high makes the back 68 high and sits at
// y 42, just under the row.
void WarningNotice::Layout(BOOL with_button) {
  const int32_t text_w = text_->GetTextWidth(), text_h = text_->GetTextHeight();
  const int32_t sign_w = sign_->GetWidth(), sign_h = sign_->GetHeight();
  const int32_t taller = std::max(text_h, sign_h);
  const int32_t row = taller + 12;
  back_->SetSize(text_w + sign_w + 26, row);
  sign_->SetPosition(8, (row - sign_h) / 2);
  text_->SetPosition(8 + sign_w + 10, (row - text_h) / 2);
  if (with_button) {
    const int32_t button_h = ok_->GetHeight();
    back_->SetSize(back_->GetWidth(), taller + button_h + 18);
    ok_->SetPosition((back_->GetWidth() - ok_->GetWidth()) / 2, back_->GetHeight() - button_h - 6);
  }
  ok_->Show(with_button);
  SetSize(back_->GetWidth(), back_->GetHeight());
}

BOOL WarningNotice::Show(const char* text, BOOL with_button, engine::GUI* parent, float seconds,
                         const char* sign_look) {
  if (text_ == nullptr) return FALSE;
  // Text and sign have to be set before Layout, which measures both. A null sign_look puts kSign
  // back, so a sign from an earlier call does not linger.
  text_->SetText(text != nullptr ? text : "", 0);
  sign_->SetAnimation(sign_look != nullptr ? sign_look : kSign, 0, 0, FALSE);
  sign_->SizeToLook(TRUE);
  Layout(with_button);
  if (!OpenOn(parent)) return FALSE;
  GUI::Show(TRUE);
  // With a button no timed exit is started, and seconds is ignored; OnNotify calls Leave when OK
  // is clicked.
  if (!with_button) SlideOutAfter(seconds, kSlideUp, 30, 0.15f);
  return TRUE;
}

LRESULT WarningNotice::OnNotify(engine::GUI* sender, uint32_t code, WPARAM wparam, LPARAM lparam) {
  if (code == engine::kNotifyButtonClick && sender == ok_) {
    Leave();
    return 0;
  }
  return MotionGUIEx::OnNotify(sender, code, wparam, lparam);
}

}  // namespace billiards
