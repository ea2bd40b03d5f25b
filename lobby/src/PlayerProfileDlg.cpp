/*
 * Builds a dialog that shows one login record: nickname, account, number and gender, plus a face
 * picture that follows the gender. OnCreate makes the children in a fixed order and sets gender_
 * after every other child pointer, so the other methods take a non-null gender_ as proof that the
 * controls exist. SetRecord copies a record and ShowRecord writes it into the controls. Edits come
 * back through OnNotify to UpdateApply, which compares the controls with the stored copy and sets
 * the apply button.
 */
#include "lobby/PlayerProfileDlg.h"

#include "element_kit.h"
#include "engine/controls/button_codes.h"
#include "engine/controls/edit_ctrl.h"
#include "engine/font/xfont.h"
#include "engine/gui/adopt_child.h"
#include "engine/log/engine_log.h"
#include "engine/pool/object_pools.h"
#include "engine/shell/gui_shell.h"
#include "platform/user/winuser.h"

#include <cstring>
#include <memory>
#include <string>

namespace lobby {
namespace {

constexpr uint32_t kBlack = 0xFF000000;

// Returns null when creation fails, so each caller can stop OnCreate at that point. The nickname
// passes the dialog as target, the two read-only fields pass null.
widgets::CaptionEdit* AddField(engine::GUI* layer, engine::GUI* target, const char* caption, int32_t width, int32_t x,
                               int32_t y, const char* text) {
  widgets::CaptionStyleRecord style;
  style.kind = widgets::kCaptionStyleKind;
  std::strcpy(style.style, "Interface.StyleView0");
  widgets::CaptionEdit* field = engine::AdoptChild(
      layer, std::make_unique<widgets::CaptionEdit>(&style),
      [&](widgets::CaptionEdit& e) { return e.Create(caption, width, 12, target, 0) != FALSE; }, x, y);
  if (field == nullptr) return nullptr;
  field->SetTextColor(kBlack);
  field->SetCaretColor(kBlack);
  field->SetText(text, static_cast<int32_t>(std::strlen(text)), FALSE);
  return field;
}

// The view need not end in a zero byte, so the text goes through a std::string before c_str() is
// handed on. The length is in bytes, not characters.
void SetFieldText(engine::uiEditCtrl* field, std::string_view text) {
  const std::string copy(text);
  field->SetText(copy.c_str(), static_cast<int32_t>(copy.size()), FALSE);
}

}  // namespace

PlayerProfileDlg::~PlayerProfileDlg() {
  // A zero handle means OnCreate never got as far as making the font.
  if (titleFont_ != 0) engine::ReleaseXFont(titleFont_);
}

// The first failing step returns FALSE and leaves the later pointers unset, which is why the steps
// below must keep gender_ at the end.
BOOL PlayerProfileDlg::OnCreate(int32_t width, int32_t height) {
  if (!uiStyleCtrl::OnCreate(width, height)) return FALSE;
  SetShellRole(engine::kRoleCallback);
  if (!(titleFont_ = engine::CreateXFont("宋体", 13, engine::kFontBold, 0))) return FALSE;
  if (!(title_ = kit::AddText(this, "标题栏文本", 0, 0, 8, 8))) return FALSE;
  title_->Enable(FALSE);
  title_->SetAutoSize(TRUE);
  title_->SetFont(titleFont_);
  title_->SetTextColor(0xFFFFFFFF);
  title_->SetText(GetName(), 0);

  // Each row carries the address of the member to fill, so one loop can create a button, store it
  // and stop at the first failure.
  struct ButtonRow {
    widgets::FadeButton** field;
    const char* name;
    const char* skin;
  };
  for (const ButtonRow& row : {ButtonRow{&close_, "关闭按钮", "Interface.BtnClose"},
                               ButtonRow{&minimize_, "最小化按钮", "Interface.BtnMinimize"},
                               ButtonRow{&ok_, "确认按钮", "MsgDlg.BtnOK"},
                               ButtonRow{&cancel_, "取消按钮", "MsgDlg.BtnCancel"},
                               ButtonRow{&apply_, "应用按钮", "Interface.BtnApply"}})
    if (!(*row.field = kit::AddButton<widgets::FadeButton>(this, row.name, row.skin))) return FALSE;

  if (!(faceLayer_ = kit::AttachNew<engine::uiStyleCtrl>(this, 0, 0, [&](engine::uiStyleCtrl& l) {
          return kit::CreateWithLook(l, "头像层", "Interface.FaceLayer", this);
        })))
    return FALSE;
  if (!(face_ = kit::AddPicture(this, "头像层", "Interface.FaceM"))) return FALSE;
  if (!(focusLayer_ = kit::AttachNew<widgets::FadeLayer>(this, 0, 0, [&](widgets::FadeLayer& l) {
          return kit::CreateWithLook(l, "焦点层", "Interface.SlowLayer", this);
        })))
    return FALSE;
  if (!(labelLayer_ = kit::AttachNew<engine::uiStyleCtrl>(this, 0, 0, [&](engine::uiStyleCtrl& l) {
          return kit::CreateWithLook(l, "标签层", "Interface.StyleView0", this);
        })))
    return FALSE;

  if (!(nickname_ = AddField(labelLayer_, this, "玩家昵称：", 200, 15, 42, "微妙的平衡"))) return FALSE;
  // The limit comes from LoginRecord, so the edit field and the record stay in step.
  nickname_->SetMaxLength(static_cast<int32_t>(LoginRecord::kNicknameLimit));
  if (!(account_ = AddField(labelLayer_, nullptr, "登录帐号：", 200, 15, 99, "sample@account"))) return FALSE;
  account_->SetReadOnly(TRUE);
  if (!(number_ = AddField(labelLayer_, nullptr, "数字帐号：", 100, 240, 99, "123456789"))) return FALSE;
  number_->SetReadOnly(TRUE);

  // Held in a local until creation has succeeded. A size message that arrives while the children
  // are still being made finds gender_ null and OnSize returns early.
  widgets::RadioGroup* gender = engine::AdoptChild(
      labelLayer_, std::make_unique<widgets::RadioGroup>(),
      [this](widgets::RadioGroup& e) { return e.Create("性别：", 0, 0, this, 0) != FALSE; }, 240, 42);
  if (gender == nullptr) return FALSE;
  gender_ = gender;
  if (!gender_->AddOption(kMale, "男性", kBlack, TRUE) || !gender_->AddOption(kFemale, "女性", kBlack, FALSE))
    return FALSE;

  engine::WriteLog(0, "%s", kServiceMissing);
  nickname_->SetReadOnly(TRUE);
  gender_->Enable(FALSE);
  return TRUE;
}

// The dialog takes the full size of its parent, so resizing the shell window resizes the dialog.
void PlayerProfileDlg::OnParentSize(int32_t width, int32_t height) { SetSize(width, height); }

void PlayerProfileDlg::OnSize(int32_t width, int32_t height) {
  uiStyleCtrl::OnSize(width, height);
  if (gender_ == nullptr) return;
  // The close button ends 7 pixels from the right edge and minimize touches its left side. When
  // close is hidden, x stays at width - 7 and minimize takes its place.
  int32_t x = width - 7;
  if (close_->IsVisible()) {
    x -= close_->GetWidth();
    close_->SetPosition(x, 0);
  }
  if (minimize_->IsVisible()) minimize_->SetPosition(x - minimize_->GetWidth(), 0);
  // The bottom row is filled from right to left, and a hidden button leaves no gap. With width 500
  // and buttons 70 wide, cancel lands at 410, ok at 330 and apply at 250.
  x = width - 10;
  for (widgets::FadeButton* button : {cancel_, ok_, apply_}) {
    if (!button->IsVisible()) continue;
    x -= 10 + button->GetWidth();
    button->SetPosition(x, height - 6 - button->GetHeight());
  }
  // The content below the title band (from (2, 31)) clears the bottom buttons.
  faceLayer_->SetPosition(30, 46);
  // The picture sits 2 pixels inside this layer on both axes: 30 + 2 and 46 + 2.
  faceLayer_->SetSize(48, 56);
  face_->SetPosition(32, 48);
  labelLayer_->SetPosition(112, 36);
  // The layer starts at (112, 36), so this size ends it at width - 7 and height - 39, which keeps
  // it above the button row.
  labelLayer_->SetSize(width - 119, height - 75);
}

// A null record clears the display by storing a default one. The record is copied, so the caller
// may drop its own afterwards. Before OnCreate has finished, the copy is kept but nothing is
// shown.
void PlayerProfileDlg::SetRecord(const LoginRecord* record) {
  record_ = record != nullptr ? *record : LoginRecord{};
  ShowRecord();
}

int32_t PlayerProfileDlg::RecordGender() const {
  // The field may hold the number 0 or the character '0', and both count as female. Anything else,
  // such as 1 or '1', counts as male.
  return record_.sex != 0 && record_.sex != '0' ? kMale : kFemale;
}

// Overwrites whatever the controls hold, so it serves both to show a new record and to drop edits
// in Close.
void PlayerProfileDlg::ShowRecord() {
  if (gender_ == nullptr) return;
  SetFieldText(nickname_, LoginRecord::Text(record_.nickname));
  SetFieldText(account_, LoginRecord::Text(record_.typedAccount));
  SetFieldText(number_, std::to_string(record_.numberId));
  const int32_t gender = RecordGender();
  // Both options are set explicitly, so exactly one is checked whatever the state was before.
  gender_->SetOptionChecked(kMale, gender == kMale);
  gender_->SetOptionChecked(kFemale, gender == kFemale);
  face_->SetFrame(gender == kMale ? 1 : 0, TRUE, FALSE);
}

// Enables the apply button when the nickname text differs from the record or the option for the
// record's gender is no longer checked. The result is read back from the button, and OnNotify uses
// it to decide what ok does.
BOOL PlayerProfileDlg::UpdateApply() {
  if (gender_ == nullptr) return FALSE;
  const bool changed = LoginRecord::Text(record_.nickname) != std::string_view(nickname_->GetText()) ||
                       !gender_->IsOptionChecked(RecordGender());
  apply_->SetEnable(changed);
  return apply_->IsEnable();
}

BOOL PlayerProfileDlg::Apply() {
  engine::WriteLog(0, "%s", kServiceMissing);
  return FALSE;
}

void PlayerProfileDlg::Close() {
  // The fields go back to the record first, because the panel that hosts this dialog hides on
  // close and would otherwise show the old edits when it reopens.
  ShowRecord();
  // Posted, not sent, so the click handler that called this returns before the window handles the
  // close.
  PostMessageA(GetShellWindow(), WM_CLOSE, 0, 0);
}

LRESULT PlayerProfileDlg::OnNotify(engine::GUI* sender, uint32_t code, WPARAM wparam, LPARAM lparam) {
  if (code == engine::kNotifyButtonClick) {
    if (sender == close_ || sender == cancel_) {
      Close();
    } else if (sender == minimize_) {
      ShowWindow(GetShellWindow(), SW_MINIMIZE);
    } else if (sender == ok_) {
      // The comparison runs again here, so ok depends on the fields as they are now. Without
      // changes, ok acts like cancel.
      if (UpdateApply()) {
        Apply();
      } else {
        Close();
      }
    } else if (sender == apply_) {
      Apply();
    }
  } else if ((code == engine::kNotifyEditChanged && sender == nickname_) ||
             (code == widgets::kNotifyRadioChosen && sender == gender_)) {
    UpdateApply();
  }
  return uiStyleCtrl::OnNotify(sender, code, wparam, lparam);
}

LRESULT PlayerProfileDlg::WindowProc(UINT message, WPARAM wparam, LPARAM lparam) {
  // For this message wparam 1 means the window is being shown, so the apply button is right each
  // time the dialog appears.
  if (message == WM_SHOWWINDOW && wparam == 1) UpdateApply();
  return uiStyleCtrl::WindowProc(message, wparam, lparam);
}

void PlayerProfileDlg::OnLButton(int32_t local_x, int32_t local_y, int32_t state) {
  uiStyleCtrl::OnLButton(local_x, local_y, state);
  // Only a press in the top band moves the window; presses lower down belong to the content.
  if (state == engine::kButtonDown && local_y < kDragBand) DragShellWindow();
}

}  // namespace lobby
