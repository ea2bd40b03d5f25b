/*
 * Runs three dialogs of the chess table: a hint with a question or notice, the result at the end
 * of a game and a form with three number fields. Button clicks arrive in OnNotify, which hides the
 * panel or reports the choice through Notify. HintPanel and RulePanel also run a countdown:
 * deadline_ holds the second at which it ends, with 0 for none, OnUpdate shows what is left, and
 * on expiry the panel answers in the player's place. OnUpdate rests the panel while deadline_ is
 * 0, so code that starts a countdown must call WantUpdates.
 */
#include "chess/table/panels.h"

#include "elements.h"
#include "platform/kernel/clock.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace chess::table {

using chess::engine::kNotifyButtonClick;
using detail::AddButton;
using detail::AddLook;

namespace {

constexpr DWORD kLabelFontFlags = 0x10000002;
constexpr uint8_t kGb2312Charset = 134;

// Returns null when the label cannot be created or attached. Until AddChild succeeds no parent
// holds the label, so it is deleted here. A font of 0 leaves the label with the font it was
// created with.
uiTextCtrl* AddLabel(GUI* parent, const char* name, int32_t w, int32_t h, int32_t x, int32_t y, uint32_t colour,
                     DWORD font) {
  auto* label = new uiTextCtrl;
  if (!label->Create(name, w, h, parent, 0) || !parent->AddChild(label, x, y)) {
    delete label;
    return nullptr;
  }
  label->Enable(FALSE);
  label->SetTextColor(colour);
  if (font != 0) label->SetFont(font);
  return label;
}

// "%d秒后关闭" at (W - 16 - w, H - bottom - h).
void ShowSecondsLeft(GUI* panel, uiTextCtrl* label, uint32_t seconds, int32_t bottom) {
  label->SetTextFormat("%u秒后关闭", seconds);
  // With a 200 by 150 panel, a 100 by 30 label and bottom 24, the label goes to x = 200 - 16 - 100
  // = 84 and y = 150 - 24 - 30 = 96.
  label->SetPosition(panel->GetWidth() - 16 - label->GetWidth(), panel->GetHeight() - bottom - label->GetHeight());
}

}  // namespace

// Cuts to whole seconds, so 12999 ms gives 12. A ten second countdown started then has deadline 22
// and runs out when this returns 23, which makes it last between 10 and 11 seconds.
uint32_t NowSeconds() { return GetTickCount() / 1000; }

// ---- HintPanel

BOOL HintPanel::OnCreate(int32_t, int32_t) {
  if ((background_ = AddLook(this, "提示面板", "Game.HintPanel", TRUE)) == nullptr) return FALSE;
  font_.Create("宋体", 15, kLabelFontFlags);
  message_ = AddLabel(this, "提示信息", 185, 30, 20, 45, 0xFF4C1B0D, font_.get());
  countdown_ = AddLabel(this, "提示信息", 100, 30, 0, 0, 0xFF553B26, 0);
  if (message_ == nullptr || countdown_ == nullptr) return FALSE;
  countdown_->SetText("秒后关闭");
  ok_ = AddButton(this, "确定", "Game.BtnOK", 15, 100, ProgramCursor(kCursorButton));
  cancel_ = AddButton(this, "取消", "Game.BtnCancel", 105, 100, ProgramCursor(kCursorButton));
  reject_ = AddButton(this, "拒绝", "Game.BtnReject", 105, 100, ProgramCursor(kCursorButton));
  if (ok_ == nullptr || cancel_ == nullptr || reject_ == nullptr) return FALSE;
  ok_->SetEnable(TRUE);
  // Sized last, so that the layout in OnSize finds the buttons and labels in place.
  SetSize(background_->GetWidth(), background_->GetHeight());
  return TRUE;
}

// Lays out the button row and the message. The test of ok_ covers a size change that comes before
// OnCreate has made the buttons.
void HintPanel::OnSize(int32_t width, int32_t height) {
  if (ok_ != nullptr) {
    // A buttonCount_ outside 1 to 3 is laid out as two buttons. With width 200 and buttons 60
    // wide, two buttons give x0 = (200 - 120 - 10) / 2 = 35, and the second starts at 35 + 60 + 10
    // = 105.
    const int32_t n = buttonCount_ >= 1 && buttonCount_ <= 3 ? static_cast<int32_t>(buttonCount_) : 2;
    const int32_t x0 = (width - ok_->GetWidth() * n - 10) / 2;
    ok_->SetPosition(x0, 135);
    cancel_->SetPosition(x0 + ok_->GetWidth() + 10, 135);
    // Reject shares the place of cancel, so the two must not be visible together; the sets chosen
    // in ShowMessage keep to that.
    reject_->SetPosition(cancel_->GetX(), cancel_->GetY());
    message_->SetPosition((width - message_->GetWidth()) / 2, 75);
  }
  GUI::OnSize(width, height);
}

// Starts a countdown of the given length, or stops and hides the current one when seconds is 0.
void HintPanel::SetCountdown(uint32_t seconds) {
  if (countdown_ == nullptr) return;
  countdown_->Show(seconds != 0);
  deadline_ = seconds != 0 ? NowSeconds() + seconds : 0;
  WantUpdates();
}

void HintPanel::ShowButtons(BOOL ok, BOOL cancel, BOOL reject) {
  ok_->Show(ok);
  cancel_->Show(cancel);
  reject_->Show(reject);
}

// Shows the text with the buttons that suit the type and starts a ten second countdown. The type
// is kept in type_ and goes back with the answer, so the receiver knows which question was
// answered.
void HintPanel::ShowMessage(const char* text, uint32_t type) {
  if (message_ == nullptr) return;
  // An empty or null text takes the panel down without sending an answer.
  if (text == nullptr || text[0] == '\0') {
    SetCountdown(0);
    Show(FALSE);
    return;
  }
  Show(TRUE);
  if (owner_ != nullptr) CenterOn(owner_, 0, -17);
  switch (type) {
    case kHintTakeBackAsked:
    case kHintDrawOffered:
      ShowButtons(TRUE, FALSE, TRUE);
      buttonCount_ = 2;
      break;
    case kHintConfirmResign:
    case kHintQuestion:
      ShowButtons(TRUE, TRUE, FALSE);
      buttonCount_ = 2;
      break;
    case kHintInformation:
    case kHintPassedOn6:
    case kHintPassedOn7:
      ShowButtons(TRUE, FALSE, FALSE);
      buttonCount_ = 1;
      break;
    default:
      return;
  }
  message_->SetText(FirstCharacters(text, kMessageCharacters).c_str());
  countdown_->Show(TRUE);
  countdownLength_ = 10;
  deadline_ = NowSeconds() + countdownLength_;
  WantUpdates();
  type_ = type;
  // The panel keeps its size but buttonCount_ may have changed, so the layout is run by hand.
  OnSize(GetWidth(), GetHeight());
}

// Stops the countdown and hides the panel before notifying, so a receiver that puts up the next
// message from its handler does not have it hidden again.
void HintPanel::Close(LPARAM answer) {
  SetCountdown(0);
  Show(FALSE);
  Notify(kNotifyPanelAnswer, type_, answer);
}

// Expiry counts as the answer 0, the same as cancel or reject. The deadline second itself still
// shows 0 seconds left, and the panel closes on the next one. deadline_ is tested a second time
// because Close clears it, which lets the panel rest in the same update.
BOOL HintPanel::OnUpdate(float seconds) {
  if (deadline_ != 0) {
    const uint32_t now = NowSeconds();
    if (deadline_ < now)
      Close(0);
    else
      ShowSecondsLeft(this, countdown_, deadline_ - now, 24);
  }
  // No countdown: the panel rests until one starts.
  if (deadline_ == 0) RestUpdate(UpdateOf<HintPanel>());
  return GUI::OnUpdate(seconds);
}

LRESULT HintPanel::OnNotify(GUI* sender, uint32_t code, WPARAM wparam, LPARAM) {
  if (code != kNotifyButtonClick || wparam == 0) return 0;
  if (sender != ok_ && sender != cancel_ && sender != reject_) return 0;
  // A hidden panel keeps no countdown, so it answers once.
  deadline_ = 0;
  Show(FALSE);
  // Cancel and reject both report 0; type_ tells the receiver what was turned down.
  Notify(kNotifyPanelAnswer, type_, sender == ok_ ? 1 : 0);
  return 0;
}

// ---- EndPanel

BOOL EndPanel::OnCreate(int32_t, int32_t) {
  if ((background_ = AddLook(this, "背景", "Game.EndPanel", TRUE)) == nullptr) return FALSE;
  ok_ = AddButton(this, "确定按钮", "Game.BtnOK", 0, 0, 0);
  save_ = AddButton(this, "保存按钮", "Game.BtnSave", 0, 0, 0);
  if (ok_ == nullptr || save_ == nullptr) return FALSE;
  font_.Create("宋体", 14, kLabelFontFlags);
  // Even entries are names and odd ones scores, which picks the control name below. The labels
  // start with no size and take it from their text.
  uiTextCtrl** labels[] = {&name1_, &score1_, &name2_, &score2_};
  for (int i = 0; i < 4; ++i) {
    *labels[i] = AddLabel(this, i % 2 == 0 ? "昵称" : "总分数", 0, 0, 0, 0, 0xFF4C1B0D, font_.get());
    if (*labels[i] == nullptr) return FALSE;
    (*labels[i])->SetAutoSize(TRUE);
  }
  SetSize(background_->GetWidth(), background_->GetHeight());
  SetDragFlag2(TRUE);
  return TRUE;
}

// Keeps the result even when the controls do not exist yet. The texts are set before the centring,
// because the labels size themselves to their text.
void EndPanel::SetResult(const EndResult& result, BOOL save_enabled) {
  result_ = result;
  if (save_ == nullptr) return;
  save_->SetEnable(save_enabled);
  name1_->SetText(result_.name1.c_str());
  name2_->SetText(result_.name2.c_str());
  score1_->SetTextFormat("%d", result_.score1);
  score2_->SetTextFormat("%d", result_.score2);
  ok_->CenterOn(this, -40, 40);
  save_->CenterOn(this, 40, 40);
  name1_->CenterOn(this, -50, 5);
  // A negative score uses an offset of 50 instead of 57.
  score1_->CenterOn(this, result_.score1 < 0 ? 50 : 57, 5);
  name2_->CenterOn(this, -50, -20);
  score2_->CenterOn(this, result_.score2 >= 0 ? 57 : 50, -20);
}

LRESULT EndPanel::OnNotify(GUI* sender, uint32_t code, WPARAM wparam, LPARAM) {
  if (code != kNotifyButtonClick || wparam == 0) return 0;
  // OK just closes the panel and reports nothing, while save reports and leaves the panel open.
  if (sender == ok_) Show(FALSE);
  if (sender == save_) Notify(kNotifyEndSave, 0, 0);
  return 0;
}

// ---- DigitEdit

LRESULT DigitEdit::OnCharacter(uint32_t character) {
  // Returns 1 without passing the character on, so a sign, a letter or a space cannot be typed.
  if (character < '0' || character > '9') return 1;
  return uiEditCtrl::OnCharacter(character);
}

// ---- RulePanel

BOOL RulePanel::OnCreate(int32_t, int32_t) {
  if ((background_ = AddLook(this, "潜规则面板", "Game.Rule2", TRUE)) == nullptr) return FALSE;
  countdown_ = AddLabel(this, "提示信息", 100, 30, 0, 0, 0xFFFF0000, 0);
  if (countdown_ == nullptr) return FALSE;
  countdown_->SetText("秒后关闭");
  ok_ = AddButton(this, "确定", "Game.BtnOK", 0, 0, ProgramCursor(kCursorButton));
  agree_ = AddButton(this, "同意", "Game.BtnAgree", 0, 0, ProgramCursor(kCursorButton));
  reject_ = AddButton(this, "拒绝", "Game.BtnReject", 0, 0, ProgramCursor(kCursorButton));
  change_ = AddButton(this, "更改", "Game.BtnAlter", 0, 0, ProgramCursor(kCursorButton));
  if (ok_ == nullptr || agree_ == nullptr || reject_ == nullptr || change_ == nullptr) return FALSE;
  reject_->Show(FALSE);
  // A negative height asks for a character height of 12 rather than a cell height.
  font_.CreateSystem("宋体", -12, 100, kGb2312Charset);
  // The second and third fields lie on the same spot, so one of them has to be hidden; the second
  // is, at the end of the loop.
  static constexpr POINT kFieldAt[3] = {{110, 65}, {110, 131}, {110, 131}};
  for (int i = 0; i < 3; ++i) {
    auto* field = new DigitEdit;
    if (!field->Create("输入", 80, 20, this, 0) || !AddChild(field, kFieldAt[i].x, kFieldAt[i].y)) {
      delete field;
      return FALSE;
    }
    field->SetSize(20, 13);
    field->SetTextColor(0xFF000000);
    if (font_.get() != 0) field->SetFont(font_.get());
    field->SetMaxLength(2);
    field->BringToFront();
    fields_[i] = field;
  }
  fields_[1]->Show(FALSE);
  SetSize(background_->GetWidth(), background_->GetHeight());
  return TRUE;
}

void RulePanel::OnSize(int32_t width, int32_t height) {
  if (ok_ != nullptr) {
    // w is one button with its gap. With width 300 and buttons 60 wide, w is 70 and x = (300 - 210
    // + 10) / 2 = 50, so the buttons start at 50, 120 and 190 and leave 50 on either side.
    const int32_t w = ok_->GetWidth() + 10;
    const int32_t x = (width - 3 * w + 10) / 2;
    agree_->SetPosition(x, 223);
    change_->SetPosition(x + w, 223);
    reject_->SetPosition(x + 2 * w, 223);
    ok_->SetPosition((width - ok_->GetWidth()) / 2 - 10, 223);
  }
  GUI::OnSize(width, height);
}

void RulePanel::SetValues(int32_t a, int32_t b, int32_t c) {
  const int32_t values[3] = {a, b, c};
  for (int i = 0; i < 3; ++i) {
    if (fields_[i] == nullptr) continue;
    // Sixteen bytes hold any int32_t: the longest, -2147483648, takes eleven and the terminator.
    char text[16];
    std::snprintf(text, sizeof text, "%d", values[i]);
    fields_[i]->SetText(text);
  }
}

// Reads the fields in the order SetValues writes them. A null pointer skips its value, and a
// missing field, a blank one or one without a leading number gives 0.
void RulePanel::GetValues(int32_t* a, int32_t* b, int32_t* c) const {
  int32_t* out[3] = {a, b, c};
  for (int i = 0; i < 3; ++i) {
    if (out[i] == nullptr) continue;
    std::string text = fields_[i] != nullptr ? fields_[i]->GetText() : "";
    const size_t first = text.find_first_not_of(" \t");
    const size_t last = text.find_last_not_of(" \t");
    // For " 12 " first is 1 and last is 2, so two characters are kept from position 1.
    text = first == std::string::npos ? "" : text.substr(first, last - first + 1);
    *out[i] = static_cast<int32_t>(std::strtol(text.c_str(), nullptr, 10));
  }
}

// Stores the length but starts nothing; the clock starts in ShowButtons, so this has to be called
// first.
void RulePanel::SetCountdown(uint32_t seconds) {
  if (countdown_ != nullptr) countdown_->Show(seconds != 0);
  countdownLength_ = seconds;
  deadline_ = 0;
}

// Shows the panel with one of its button sets and starts the countdown. mode must be set
// beforehand, since it decides whether the fields can be edited and what OK or an expiry reports.
void RulePanel::ShowButtons(uint32_t set) {
  if (ok_ == nullptr) return;
  Show(TRUE);
  // Modes 1 and 3 lock the fields, modes 0 and 2 open them, and a higher mode leaves them as they
  // were.
  if (mode <= 3)
    for (DigitEdit* field : fields_) field->SetReadOnly(mode == 1 || mode == 3);
  switch (set) {
    case 0:
    case 2:
      ok_->Show(TRUE);
      ok_->SetEnable(TRUE);
      for (uiButton* button : {agree_, change_, reject_}) button->Show(FALSE);
      break;
    case 1:
      ok_->Show(FALSE);
      for (uiButton* button : {agree_, change_, reject_}) {
        button->Show(TRUE);
        button->SetEnable(TRUE);
      }
      break;
    case 3:
      ok_->Show(FALSE);
      for (uiButton* button : {agree_, change_, reject_}) button->Show(TRUE);
      agree_->SetEnable(TRUE);
      // The player can agree or reject here but not change the values. Set 1 enables the button
      // again.
      change_->SetEnable(FALSE);
      break;
    default:
      return;
  }
  deadline_ = NowSeconds() + countdownLength_;
  WantUpdates();
}

// Common end for a click and for an expired countdown. The panel is hidden and its deadline
// cleared before the notification, so a receiver can open it again from its handler.
void RulePanel::Answer(GUI* button) {
  Show(FALSE);
  deadline_ = 0;
  if (button == ok_) {
    countdown_->Show(FALSE);
    // OK reports a proposal in mode 0 and an alteration in mode 2; in other modes it closes the
    // panel without a report.
    if (mode == 0) Notify(kNotifyPanelAnswer, kRuleProposed, 0);
    if (mode == 2) Notify(kNotifyPanelAnswer, kRuleAltered, 0);
  } else if (button == agree_) {
    Notify(kNotifyPanelAnswer, kRuleAgreed, 0);
  } else if (button == reject_) {
    Notify(kNotifyPanelAnswer, kRuleRejected, 0);
  } else if (button == change_) {
    Notify(kNotifyPanelAnswer, kRuleChange, 0);
  }
}

BOOL RulePanel::OnUpdate(float seconds) {
  if (deadline_ != 0) {
    const uint32_t now = NowSeconds();
    if (deadline_ >= now) {
      ShowSecondsLeft(this, countdown_, deadline_ - now, 20);
    } else {
      // Ends the countdown also for a mode above 3, for which neither answer below is sent. Modes
      // 0 and 2 expire as OK, modes 1 and 3 as agreement.
      deadline_ = 0;
      if (mode == 0 || mode == 2) Answer(ok_);
      if (mode == 1 || mode == 3) Answer(agree_);
    }
  }
  if (deadline_ == 0) RestUpdate(UpdateOf<RulePanel>());
  return GUI::OnUpdate(seconds);
}

LRESULT RulePanel::OnNotify(GUI* sender, uint32_t code, WPARAM wparam, LPARAM) {
  if (code == kNotifyButtonClick && wparam != 0 &&
      (sender == ok_ || sender == agree_ || sender == reject_ || sender == change_))
    Answer(sender);
  return 0;
}

}  // namespace chess::table
