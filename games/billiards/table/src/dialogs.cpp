/*
 * Builds the table's dialogs, the outlined text they use, the player name tag and the combo
 * display. Each dialog creates its children hidden in OnCreate; Open then slides it in through
 * OpenOn and fills in its values. Clicks return to the dialog's OnNotify, which closes it and, for
 * the two dialogs with an OK button, passes a choice to the event target. The background goes in
 * first, because it gives the dialog its size and lies under the other children.
 */
#include "billiards/table/dialogs.h"

#include "engine/animation/animation.h"
#include "engine/controls/button_codes.h"

#include <cstdio>
#include <cstring>

namespace billiards {
namespace {

// Both colours carry alpha in the top byte; 0xFF is opaque.
constexpr uint32_t kLabelColor = 0xFFFEEAD4u;
constexpr uint32_t kOutlineColor = 0xFF361F01u;
// The eight places of the outline copies around the main text.
constexpr POINT kOutline[8] = {{-1, -1}, {0, -1}, {1, -1}, {-1, 0}, {1, 0}, {-1, 1}, {0, 1}, {1, 1}};

// The range of first bytes in two-byte GBK characters; CutName uses it so that it does not split
// one.
bool IsLeadByte(unsigned char c) { return c >= 0x81 && c <= 0xFE; }

// Returns null when creating or adding fails, which callers turn into a failed OnCreate.
engine::uiTextCtrl* AddText(engine::GUI* parent, const char* name, int32_t x, int32_t y) {
  auto* text = new engine::uiTextCtrl;
  if (!text->Create(name, 1, 1, nullptr, 0) || !parent->AddChild(text, x, y)) return nullptr;
  text->Enable(FALSE);
  return text;
}

}  // namespace

// --- uiTextStroke ---

const engine::EngineTypeInfo uiTextStroke::kTypeInfo = {"uiTextStroke", sizeof(uiTextStroke), &GUIEx::kTypeInfo};

const engine::EngineTypeInfo* uiTextStroke::GetTypeInfo() const { return &kTypeInfo; }

BOOL uiTextStroke::OnCreate(int32_t width, int32_t height) {
  // The eight outline copies are added before the main text so that it is painted over them. text_
  // is set last, so a text_ that is not null means the copies exist too; the methods below rely on
  // that.
  for (engine::uiTextCtrl*& outline : outline_)
    if ((outline = AddText(this, "消息描边", 1, 1)) == nullptr) return FALSE;
  if ((text_ = AddText(this, "消息", 1, 1)) == nullptr) return FALSE;
  SetColors(kLabelColor, kOutlineColor);
  return GUIEx::OnCreate(width, height);
}

void uiTextStroke::SetText(const char* text) {
  if (text_ == nullptr) return;
  text_->SetText(text, 0);
  for (engine::uiTextCtrl* outline : outline_) outline->SetText(text, 0);
  Layout();
}

void uiTextStroke::SetFont(DWORD font) {
  if (text_ == nullptr) return;
  text_->SetFont(font);
  for (engine::uiTextCtrl* outline : outline_) outline->SetFont(font);
  Layout();
}

// A text of 40 x 12 makes the element 42 x 14. The text stands at (1, 1) and the copies at offsets
// from 0 to 2, so the outline fits inside the element on every side.
void uiTextStroke::Layout() {
  // The element is the text's size; the copies sit one pixel around it.
  SetSize(text_->GetTextWidth() + 2, text_->GetTextHeight() + 2);
  text_->SetPosition(1, 1);
  for (int i = 0; i < 8; ++i) outline_[i]->SetPosition(1 + kOutline[i].x, 1 + kOutline[i].y);
}

void uiTextStroke::SetColors(uint32_t text, uint32_t outline) {
  if (text_ == nullptr) return;
  text_->SetTextColor(text);
  for (engine::uiTextCtrl* o : outline_) o->SetTextColor(outline);
}

// --- the name tag's cut ---

std::string CutName(const char* name, size_t limit) {
  // Works in bytes, not characters, and the result stays within the limit, dots included. With a
  // limit of 10, twelve single-byte letters become seven and "...", while six two-byte characters
  // become three and "...", 9 bytes, as a fourth would need 8 of the 7 free.
  if (name == nullptr) return std::string();
  // size_t has no negative values, so a smaller limit would wrap around in limit - 3 below.
  if (limit < 3) limit = 3;
  // A bounded copy: the tag's buffer holds 127 bytes and the end.
  const std::string whole(name, strnlen(name, 127));
  if (whole.size() <= limit) return whole;
  size_t count = 0;
  while (count < whole.size()) {
    // A lead byte at the very end has no partner and counts as one byte, so the step cannot run
    // past the string.
    const size_t step = IsLeadByte(static_cast<unsigned char>(whole[count])) && count + 1 < whole.size() ? 2 : 1;
    if (count + step > limit - 3) break;
    count += step;
  }
  return whole.substr(0, count) + "...";
}

// --- the dialogs' base ---

BOOL DialogBase::OpenOn(engine::GUI* parent) {
  // A dialog that is already showing is left as it is, and the callers then skip filling it.
  if (IsVisible()) return FALSE;
  if (parent == nullptr) parent = GetParent();
  // Centring has to come before SlideIn, which takes the current position as the place to arrive
  // at.
  if (parent != nullptr) CenterOn(parent, 0, 0);
  // The slide starts 30 pixels above that place; 0.15 seconds give 7 steps.
  return SlideIn(kSlideUp, 30, 0.15f);
}

engine::GUI* DialogBase::AddBackground(const char* look, const char* name) {
  auto* back = new engine::GUI;
  if (!back->CreateWithAnimation(name, look, 0, 0, nullptr, 0) || !AddChild(back, 0, 0)) return nullptr;
  back->SizeToLook(TRUE);
  back->Enable(FALSE);
  // The dialog gets its size here, so children centred on it must be added afterwards.
  SetSize(back->GetWidth(), back->GetHeight());
  return back;
}

engine::uiButton* DialogBase::AddButton(const char* caption, const char* look, int32_t x, int32_t y) {
  auto* button = new engine::uiButton;
  if (!button->Create(caption, look, this) || !AddChild(button, x, y)) return nullptr;
  return button;
}

// --- ExitDialog ---

BOOL ExitDialog::OnCreate(int32_t width, int32_t height) {
  if (AddBackground("Game.Dlg_Common_Back") == nullptr) return FALSE;
  auto* title = new engine::GUI;
  if (!title->CreateWithAnimation("提示", "Game.Dlg_Txt_Hint", 0, 0, nullptr, 0) || !AddChild(title, 0, 10))
    return FALSE;
  title->SizeToLook(TRUE);
  title->Enable(FALSE);
  title->CenterHorizontally(this, 0);
  content_ = new uiTextStroke;
  if (!content_->Create("内容", 1, 1, nullptr, 0) || !AddChild(content_, 0, 60)) return FALSE;
  content_->Enable(FALSE);
  ok_ = AddButton("确认", "Game.BtnOK", 50, 118);
  cancel_ = AddButton("取消", "Game.BtnCancel", 163, 118);
  if (ok_ == nullptr || cancel_ == nullptr) return FALSE;
  // Must be hidden from the start: OpenOn refuses a visible dialog.
  Show(FALSE);
  return MotionGUIEx::OnCreate(width, height);
}

BOOL ExitDialog::Open(const char* text, engine::GUI* parent) {
  if (!OpenOn(parent)) return FALSE;
  content_->SetText(text);
  // The width changes with the text, so the content is centred again after each SetText.
  content_->CenterHorizontally(this, 0);
  return TRUE;
}

LRESULT ExitDialog::OnNotify(engine::GUI* sender, uint32_t code, WPARAM wparam, LPARAM lparam) {
  // Both buttons close the dialog, but only OK reports, with the value 1. Cancel sends the target
  // nothing.
  if (code == engine::kNotifyButtonClick && (sender == ok_ || sender == cancel_)) {
    Leave();
    if (sender == ok_)
      if (engine::GUI* target = GetEventTarget()) target->OnNotify(this, kNotifyDialogChoice, 1, 0);
    return 0;
  }
  return MotionGUIEx::OnNotify(sender, code, wparam, lparam);
}

// --- SetupDialog ---

BOOL SetupDialog::OnCreate(int32_t width, int32_t height) {
  if (AddBackground("Game.Dlg_Common_Back") == nullptr) return FALSE;
  auto* title = new engine::GUI;
  if (!title->CreateWithAnimation("设置", "Game.Dlg_Txt_Setup", 0, 0, nullptr, 0) || !AddChild(title, 0, 10))
    return FALSE;
  title->SizeToLook(TRUE);
  title->Enable(FALSE);
  title->CenterHorizontally(this, 0);
  struct Place {
    Setting setting;
    const char* name;
    const char* label;
    int32_t x, y;
  };
  // The table's order is that of the layout. The setting in each row picks the slot in buttons_,
  // so rows can be moved without changing what Open and OnNotify mean by an index.
  const Place places[4] = {{kWindowNotice, "窗口提示", "窗口提示", 22, 45},
                           {kWindowToFront, "窗口前置", "窗口前置", 152, 45},
                           {kBackgroundMusic, "播放背景音乐", "播放背景音乐", 22, 82},
                           {kSoundEffects, "声音效果", "播放音效", 152, 82}};
  for (const Place& p : places) {
    auto* button = new engine::uiPushButton;
    if (!button->Create(p.name, "Game.BtnPushButton", this) || !AddChild(button, p.x, p.y)) return FALSE;
    button->SetSize(90, button->GetHeight());
    buttons_[p.setting] = button;
    // The label is a separate text laid over the button, 30 pixels from its left edge: for x = 22
    // it stands at 52.
    engine::uiTextCtrl* label = AddText(this, p.label, p.x + 90 - 60, p.y + 5);
    if (label == nullptr) return FALSE;
    label->SetTextColor(kLabelColor);
    label->SetText(p.label, 0);
  }
  ok_ = AddButton("确认", "Game.BtnOK", 50, 118);
  cancel_ = AddButton("取消", "Game.BtnCancel", 163, 118);
  if (ok_ == nullptr || cancel_ == nullptr) return FALSE;
  Show(FALSE);
  return MotionGUIEx::OnCreate(width, height);
}

BOOL SetupDialog::Open(const int32_t settings[4], engine::GUI* parent) {
  if (!OpenOn(parent)) return FALSE;
  // Without settings, the four buttons are unchecked. Each opening sets them anew, so changes that
  // were cancelled do not stay.
  for (int i = 0; i < 4; ++i) buttons_[i]->SetCheck(settings != nullptr && settings[i] != 0);
  return TRUE;
}

LRESULT SetupDialog::OnNotify(engine::GUI* sender, uint32_t code, WPARAM wparam, LPARAM lparam) {
  if (code == engine::kNotifyButtonClick && (sender == ok_ || sender == cancel_)) {
    Leave();
    if (sender == ok_) {
      // Bit i is set when button i is checked, in the numbering Open reads: buttons 0 and 2 give 1
      // + 4 = 5. A mask of 0 is a valid choice, with everything off.
      WPARAM mask = 0;
      for (int i = 0; i < 4; ++i)
        if (buttons_[i]->GetCheck()) mask |= WPARAM{1} << i;
      if (engine::GUI* target = GetEventTarget()) target->OnNotify(this, kNotifyDialogChoice, mask, 0);
    }
    return 0;
  }
  return MotionGUIEx::OnNotify(sender, code, wparam, lparam);
}

// --- SettlementDialog ---

SharedFont SettlementDialog::font{"宋体", 14, 0};

BOOL SettlementDialog::OnCreate(int32_t width, int32_t height) {
  // Zero means no font could be had; the controls then keep the one they were created with.
  const DWORD text_font = fontUse_.Get();
  if (AddBackground("Game.Dlg_GameEnd_Back", "Dlg_GameEnd_Back") == nullptr) return FALSE;
  constexpr const char* kNumberNames[4] = {"m_pTxt_Combo", "m_pTxt_ComboDiffer", "m_pTxt_TypeScore",
                                           "m_pTxt_TotalScore"};
  constexpr int32_t kColumnX[2] = {125, 426};
  for (int i = 0; i < 2; ++i) {
    types_[i] = new engine::GUI;
    if (!types_[i]->CreateWithAnimation("Dlg_GameEnd_Type", "Game.Dlg_GameEnd_Type", 0, 0, nullptr, 0) ||
        !AddChild(types_[i], 0, 0))
      return FALSE;
    types_[i]->Enable(FALSE);
    names_[i] = new uiTextStroke;
    if (!names_[i]->Create("玩家昵称", 1, 1, nullptr, 0) || !AddChild(names_[i], 0, 0)) return FALSE;
    names_[i]->Enable(FALSE);
    names_[i]->SetColors(0xFFFFDEBEu, 0xFF783506u);
    if (text_font != 0) names_[i]->SetFont(text_font);
    for (int k = 0; k < 4; ++k) {
      auto* number = new uiTextShadow;
      // Four rows for each player, 31 pixels apart: y = 131, 162, 193 and 224.
      if (!number->Create(kNumberNames[k], 1, 1, nullptr, 0) || !AddChild(number, kColumnX[i], 131 + 31 * k))
        return FALSE;
      number->Enable(FALSE);
      number->SetColors(kLabelColor, kOutlineColor);
      if (text_font != 0) number->SetFont(text_font);
      numbers_[i][k] = number;
    }
  }
  if ((close_ = AddButton("确定按钮", "Game.BtnClose_Small", 448, 7)) == nullptr) return FALSE;
  Show(FALSE);
  return MotionGUIEx::OnCreate(width, height);
}

BOOL SettlementDialog::Open(const Column columns[2], engine::GUI* parent) {
  // The columns are checked first, so a null pointer does not open an empty dialog.
  if (columns == nullptr || !OpenOn(parent)) return FALSE;
  for (int i = 0; i < 2; ++i) {
    const Column& c = columns[i];
    types_[i]->SetFrame(c.type, TRUE, TRUE);
    types_[i]->SizeToLook(TRUE);
    // The pictures may differ in height, so the lower edge is fixed at y = 93: one 20 high starts
    // at 73. The left edges are 31 and 321.
    types_[i]->SetPosition(31 + 290 * i, 93 - types_[i]->GetHeight());
    names_[i]->SetText(c.name != nullptr ? c.name : "");
    // Centres the names on x = 92 and x = 401, using the width that SetText has just set. A name
    // 60 wide starts at 62 or 371.
    names_[i]->SetPosition(309 * i + 92 - names_[i]->GetWidth() / 2, 100);
    const int32_t values[4] = {c.combo, c.comboDiffer, c.typeScore, c.totalScore};
    for (int k = 0; k < 4; ++k) {
      // Sixteen bytes hold the longest 32-bit number, 11 characters with its sign, and the end.
      char text[16];
      std::snprintf(text, sizeof text, "%d", values[k]);
      numbers_[i][k]->SetText(text);
    }
  }
  return TRUE;
}

LRESULT SettlementDialog::OnNotify(engine::GUI* sender, uint32_t code, WPARAM wparam, LPARAM lparam) {
  if (code == engine::kNotifyButtonClick && sender == close_) {
    Leave();
    return 0;
  }
  return MotionGUIEx::OnNotify(sender, code, wparam, lparam);
}

// --- PlayerInfoTag ---

SharedFont PlayerInfoTag::font{"宋体", 12, 0};

BOOL PlayerInfoTag::OnCreate(int32_t width, int32_t height) {
  back_ = new engine::GUI;
  if (!back_->CreateWithAnimation("背景", "Game.ActivePlayerBack", 0, 0, nullptr, 0) || !AddChild(back_, 0, 0))
    return FALSE;
  back_->SizeToLook(TRUE);
  back_->Enable(FALSE);
  back_->Show(FALSE);
  if ((name_ = AddText(this, "昵称", 8, 4)) == nullptr) return FALSE;
  name_->SetTextColor(0xFFFFFFFFu);
  if (const DWORD name_font = fontUse_.Get()) name_->SetFont(name_font);
  // Puts the back picture under the name, whatever order they were added in.
  back_->MoveToBack();
  if (!GUI::OnCreate(width, height)) return FALSE;
  // The tag has the size of its back picture even while that picture is hidden.
  SetSize(back_->GetWidth(), back_->GetHeight());
  return TRUE;
}

void PlayerInfoTag::SetActive(BOOL on) {
  if (back_ != nullptr) back_->Show(on);
  // Black on the visible back picture, white when the tag stands without it.
  if (name_ != nullptr) name_->SetTextColor(on ? 0xFF000000u : 0xFFFFFFFFu);
}

void PlayerInfoTag::SetName(const char* name) {
  if (name_ == nullptr) return;
  const std::string cut = CutName(name);
  name_->SetText(cut.c_str(), 0);
  name_->Show(TRUE);
}

// --- ComboDisplay ---

BOOL ComboDisplay::OnCreate(int32_t width, int32_t height) {
  struct Place {
    DigitSize size;
    const char* look;
    int32_t y;
    uint8_t alpha;
  };
  constexpr Place kPlaces[3] = {{kSmall, "Game.Combo_Num_S", 93, 80},
                                {kMedium, "Game.Combo_Num_M", 59, 150},
                                {kLarge, "Game.Combo_Num_L", 24, 255}};
  Enable(FALSE);
  if (!GUI::OnCreate(width, height)) return FALSE;
  for (const Place& p : kPlaces) {
    auto* digit = new RollingDigit;
    if (!digit->Create("数字图片", 1, 1, nullptr, 0) || !AddChild(digit, 0, p.y)) return FALSE;
    digit->SetLook(p.look);
    digit->SetAlpha(p.alpha);
    // The qualified call hides the element itself; RollingDigit's own Show is given the number to
    // display, as in OnFrameChanged.
    digit->GUI::Show(FALSE);
    digit->CenterHorizontally(this, 0);
    digits_[p.size] = digit;
  }
  return TRUE;
}

// The animation's frames drive the digits: 4 shows the large one, 5 the medium and 6 the small.
// Hiding them first leaves at most one visible, and on other frames none.
void ComboDisplay::OnFrameChanged(int32_t frame, int32_t previous) {
  for (RollingDigit* digit : digits_)
    if (digit != nullptr) digit->GUI::Show(FALSE);
  const int32_t which = frame == 4 ? kLarge : frame == 5 ? kMedium : frame == 6 ? kSmall : -1;
  if (which >= 0 && digits_[which] != nullptr) digits_[which]->Show(count_);
  GUI::OnFrameChanged(frame, previous);
}

void ComboDisplay::PlayCue(const char* name) { PlaySound(name, 60, 0, 1.0f, FALSE); }

void ComboDisplay::ShowCombo(int32_t n) {
  // Stored before the animation starts, because OnFrameChanged reads it when a digit's frame comes
  // up.
  count_ = n;
  Show(TRUE);
  if (engine::AnimationState* state = GetAnimationState()) {
    SetFrame(0, TRUE, TRUE);
    state->Play(1, 1, TRUE);
  }
  char sound[24];
  // Combos 1 to 6 have their own sounds; other numbers, 0 and below included, use sound 7.
  std::snprintf(sound, sizeof sound, "Game.snd_Combo%d", n >= 1 && n <= 6 ? n : 7);
  PlayCue(sound);
}

}  // namespace billiards
