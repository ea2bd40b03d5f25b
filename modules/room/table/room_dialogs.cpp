/*
 * Implements the room's small dialogs: desk rules, table password, player search and loudspeaker
 * message, with the edit controls they use. Each dialog builds its children in `OnCreate`, which
 * returns 0 at the first child that fails, and handles their clicks in `OnNotify`. Results reach
 * the owner through `Notify`; apart from the loudspeaker text, the notification carries no data,
 * so the dialog keeps its state after hiding. The rules dialog translates between its controls and
 * a packed byte record, with `ShowRules` and `ReadRules` sharing one table of bits and offsets.
 */
#include "room_dialogs.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "panel/GameCatalogObject.h"
#include "engine/base/text.h"
#include "engine/base/text_convert.h"
#include "main_frame.h"
#include "platform/kernel/shell.h"
#include "players_model.h"
#include "room_views.h"
#include "dialog_parts.h"
#include "widgets/attach.h"

namespace TableRoomOne {

using engine::GUI;

namespace {

constexpr char kCloseSkin[] = "MsgDlg.Btnclose";
constexpr char kOkSkin[] = "MsgDlg.BtnOK";
constexpr char kCancelSkin[] = "MsgDlg.BtnCancel";

using widgets::detail::AttachNew;

// Returns null when creation fails, which the callers pass on by returning 0 from `OnCreate`.
NumberEdit* AddNumberEdit(GUI* parent, const char* name, int32_t x, int32_t y, int32_t width, int32_t height,
                          int32_t max_chars) {
  auto* edit = AttachNew<NumberEdit>(parent, x, y, [&](NumberEdit& e) { return e.Create(name, width, height, parent, 0); });
  if (!edit) return nullptr;
  edit->SetMaxLength(max_chars);
  edit->SetTextColor(kDialogBlack);
  edit->SetCaretColor(kDialogBlack);
  return edit;
}

// The record is little-endian whatever the host order, and bytewise access needs no alignment. For
// example, 0x01020304 is stored as 04 03 02 01.
void PutU32(uint8_t* at, uint32_t v) {
  for (int i = 0; i < 4; ++i) at[i] = static_cast<uint8_t>(v >> (8 * i));
}
void PutI64(uint8_t* at, int64_t v) {
  // The cast to unsigned keeps the shift well defined for negative values; -1 becomes eight bytes
  // of 0xFF.
  for (int i = 0; i < 8; ++i) at[i] = static_cast<uint8_t>(static_cast<uint64_t>(v) >> (8 * i));
}
uint32_t GetU32(const uint8_t* at) {
  uint32_t v = 0;
  // Starts at the highest byte, so each shift moves the bytes already read up by one place.
  for (int i = 3; i >= 0; --i) v = v << 8 | at[i];
  return v;
}
int64_t GetI64(const uint8_t* at) {
  uint64_t v = 0;
  for (int i = 7; i >= 0; --i) v = v << 8 | at[i];
  return static_cast<int64_t>(v);
}

// Flag bit and value offset of each box of the rules record.
struct BoxField {
  uint8_t bit;
  int offset;  // -1: no value; 28: u32; else i64
};
// Entries are indexed by box number, so their order must match the box constants. Bit 1 is absent
// because it marks a password, which `ReadRules` sets separately. The i64 fields lie 8 bytes
// apart, directly after the u32 in bytes 28 to 31.
constexpr BoxField kBoxFields[uiDeskRule::kBoxes] = {{0, -1}, {3, 28}, {4, 32}, {5, 40}, {6, 48}, {7, 56}};

// The search resumes behind the inserted value, so a value that contains the macro is not expanded
// again and the loop ends. The macro must not be empty, since an empty string matches at every
// position.
void ReplaceAll(std::string& text, const std::string& macro, const std::string& value) {
  for (size_t at = text.find(macro); at != std::string::npos; at = text.find(macro, at + value.size()))
    text.replace(at, macro.size(), value);
}

}  // namespace

// --- NumberEdit ---

const engine::EngineTypeInfo NumberEdit::kTypeInfo = {"NumberEdit", sizeof(NumberEdit), &engine::uiEditCtrl::kTypeInfo};
const engine::EngineTypeInfo* NumberEdit::GetTypeInfo() const { return &kTypeInfo; }

// Returns 0 to let a character through and 1 to refuse it. Outside free text mode a minus passes
// only while the edit is empty, so it can only be typed first.
LRESULT NumberEdit::FilterChar(uint32_t character) {
  if (free_text_) return 0;
  if (character >= '0' && character <= '9') return 0;
  if (character == '-' && GetText()[0] == 0) return 0;
  return 1;
}

// Empty text and a lone "-" give 0. Numbers beyond 64 bits saturate: twenty nines give
// 9223372036854775807.
int64_t NumberEdit::Value() const { return std::strtoll(GetText(), nullptr, 10); }

// Takes effect only with `min_` below `max_`; equal bounds mean no limit. With 0 to 100, "150" is
// rewritten as "100" and the caret goes to the end.
void NumberEdit::Clamp() {
  if (!(min_ < max_)) return;
  const int64_t value = Value();
  const int64_t clamped = value < min_ ? min_ : value > max_ ? max_ : value;
  // Text whose value is in range stays as typed, so "007" or an empty edit is not rewritten under
  // 0 to 100. This also stops a further round if `SetText` reports a change.
  if (clamped == value) return;
  char text[32];
  std::snprintf(text, sizeof text, "%lld", static_cast<long long>(clamped));
  SetText(text, 0, FALSE);
  SetCaretPos(GetLength(), 0);
}

void NumberEdit::OnTextChanged() {
  // Clamping first lets the base handler run on the corrected text.
  Clamp();
  uiEditCtrl::OnTextChanged();
}

// The result has the opposite sense to `FilterChar`: 1 accepts. Extended keys are refused in both
// modes.
int NumberEdit::AcceptsKey(uint32_t character, int extended) {
  if (free_text_) return extended ? 0 : 1;
  return character >= '0' && character <= '9' && !extended ? 1 : 0;
}

// --- uiDeskRule ---

const engine::EngineTypeInfo uiDeskRule::kTypeInfo = {"uiDeskRule", sizeof(uiDeskRule), &engine::uiStyleCtrl::kTypeInfo};
const engine::EngineTypeInfo* uiDeskRule::GetTypeInfo() const { return &kTypeInfo; }

BOOL uiDeskRule::OnCreate(int32_t width, int32_t height) {
  if (!(close_ = AddButton(this, "关闭按钮", kCloseSkin, 0, 0))) return 0;
  // The skin determines the button's width, so it can be right-aligned only once it exists.
  close_->SetPosition(width - close_->GetWidth() - 5, 0);
  if (!(ok_ = AddButton(this, "确定按钮", kOkSkin, 0, 312))) return 0;
  ok_->CenterHorizontally(this, 0);
  if (!(member_ = AddButton(this, "会员", "RoomRes.DeskRulePanelBtnVip", 20, 310))) return 0;
  member_->CenterHorizontally(this, 0);
  // Stays hidden until `ShowRules` finds that the player is not a member.
  member_->Show(FALSE);
  if (!AddText(this, "会员功能", "会员功能", 103, 42, 80, 12, kDialogRed)) return 0;
  if (!AddText(this, "会员功能", "会员功能", 103, 246, 80, 12, kDialogRed)) return 0;
  if (!(note_ = AddText(this, "提示", "注：您还不是会员，只有会员可以进行游戏设置。", 20, 292, 280, 12, kDialogRed))) return 0;
  auto add_box = [&](int32_t x, int32_t y, int32_t box_width) {
    auto* box = AttachNew<engine::uiPushButton>(this, x, y, [&](engine::uiPushButton& b) {
      return b.Create("RadioButton", "RoomRes.RadioButton", this);
    });
    // Only the width is widened; the height stays as the skin gave it.
    if (box) box->SetSize(box_width, box->GetHeight());
    return box;
  };
  if (!(unused_box_ = add_box(0, 4, 80))) return 0;
  unused_box_->Show(FALSE);
  // One row per box that has a value, 29 pixels apart. Boxes and edits both index it by `b -
  // kDisconnect`, and an edit sits 4 pixels lower than its box, so the first pair is at 65 and 69.
  static const int32_t kBoxY[] = {65, 94, 123, 152, 181};
  for (int b = kDisconnect; b < kBoxes; ++b)
    if (!(boxes_[b] = add_box(19, kBoxY[b - kDisconnect], 80))) return 0;
  if (!(boxes_[kValueless] = add_box(19, 209, 134))) return 0;
  static const char* const kEditNames[] = {"", "断线率", "最小积分", "最大积分", "最小财富", "最大财富"};
  // Twenty characters hold any signed 64-bit number, including the sign of -9223372036854775808.
  // The first edit needs only three, for a value up to 100.
  for (int b = kDisconnect; b < kBoxes; ++b) {
    if (!(edits_[b] = AddNumberEdit(this, kEditNames[b], 142, kBoxY[b - kDisconnect] + 4, 60, 13, b == kDisconnect ? 3 : 20)))
      return 0;
  }
  // Three digits alone would still allow 999; the range brings that back to 100.
  edits_[kDisconnect]->SetRange(0, 100);
  // The record keeps 19 characters of the password.
  if (!(password_ = AddNumberEdit(this, "锁桌密码", 195, 270, 94, 13, kPasswordChars))) return 0;
  // Without free text mode the edit would refuse letters in a password.
  password_->SetFreeText(1);
  password_->SetPassword(TRUE);
  (void)height;
  return 1;
}

// Keeps the OK button 30 pixels above the bottom edge; a height of 342 gives the 312 used at
// creation.
void uiDeskRule::OnSize(int32_t width, int32_t height) {
  if (ok_) {
    ok_->SetPosition(ok_->GetX(), height - 30);
    ok_->CenterHorizontally(this, 0);
  }
  uiStyleCtrl::OnSize(width, height);
}

// Fills the controls from a record and opens the dialog. Only a `member` value of exactly 1
// unlocks the boxes and the password; any other value shows the note and the member button
// instead.
int uiDeskRule::ShowRules(const DeskRules& rules, int member) {
  const uint8_t flags = rules.bytes[0];
  for (int b = 0; b < kBoxes; ++b) {
    if (!boxes_[b]) continue;
    const bool ticked = (flags >> kBoxFields[b].bit) & 1;
    boxes_[b]->SetCheck(ticked ? TRUE : FALSE);
    // The box without a value has offset -1, so it must be skipped before the offset is used.
    if (b == kValueless || !edits_[b]) continue;
    if (ticked) {
      const int offset = kBoxFields[b].offset;
      // Both branches widen to a signed 64-bit type, so a u32 above 2147483647 does not turn
      // negative.
      const long long value = offset == 28 ? GetU32(rules.bytes + 28) : GetI64(rules.bytes + offset);
      char text[32];
      std::snprintf(text, sizeof text, "%lld", value);
      edits_[b]->SetText(text, 0, FALSE);
      edits_[b]->Show(TRUE);
    } else {
      edits_[b]->ClearText();
      edits_[b]->Show(FALSE);
    }
  }
  if (password_) {
    // The buffer is one byte longer than the copy and starts zeroed, so a password filling all 19
    // bytes still ends in a null. The password is shown without consulting its flag bit.
    char text[20] = {};
    std::memcpy(text, rules.bytes + 2, 19);
    password_->SetText(text, 0, FALSE);
    password_->Show(TRUE);
  }
  const bool is_member = member == 1;
  SetFrame(is_member ? 0 : 1, FALSE, FALSE);
  if (member_) member_->Show(is_member ? FALSE : TRUE);
  if (note_) note_->Show(is_member ? FALSE : TRUE);
  for (engine::uiPushButton* box : boxes_)
    if (box) box->SetEnable(is_member ? TRUE : FALSE);
  if (password_) password_->SetReadOnly(is_member ? FALSE : TRUE);
  SizeToLook(TRUE);
  Show(TRUE);
  BringToFront();
  return 1;
}

// Packs the controls into a record, the reverse of `ShowRules`. With the first value box ticked at
// 20 and the password "ab", byte 0 is 0x0A (bits 1 and 3), bytes 2 and 3 hold the letters and byte
// 28 is 0x14. Returns 0 only for a null `out`.
int uiDeskRule::ReadRules(DeskRules* out) {
  if (!out) return 0;
  // Clearing first leaves zeros in the fields of unticked boxes and in an unused password.
  std::memset(out->bytes, 0, sizeof out->bytes);
  if (password_ && password_->GetText()[0]) {
    out->bytes[0] |= 1u << 1;
    engine::CopyText(reinterpret_cast<char*>(out->bytes + 2), kPasswordChars + 1, password_->GetText());
  }
  for (int b = 0; b < kBoxes; ++b) {
    if (!boxes_[b] || !boxes_[b]->GetCheck()) continue;
    out->bytes[0] |= static_cast<uint8_t>(1u << kBoxFields[b].bit);
    if (b == kValueless || !edits_[b]) continue;
    const int64_t value = edits_[b]->Value();
    if (kBoxFields[b].offset == 28) {
      // The edit's 0 to 100 range means the narrowing loses nothing.
      PutU32(out->bytes + 28, static_cast<uint32_t>(value));
    } else {
      PutI64(out->bytes + kBoxFields[b].offset, value);
    }
  }
  return 1;
}

// Values are URL-encoded before insertion, so a reserved character in an account name, such as
// "&", stays part of its value. Macros that the address lacks are simply passed over.
void ExpandMemberMacros(std::string& address, const MemberPageValues& v) {
  ReplaceAll(address, "{AREAID}", engine::UrlEncode(std::to_string(v.area_id)));
  ReplaceAll(address, "{NUMBERID}", engine::UrlEncode(std::to_string(v.number_id)));
  ReplaceAll(address, "{USERNAME}", engine::UrlEncode(v.account));
  ReplaceAll(address, "{GAMEID}", engine::UrlEncode(std::to_string(v.game_id)));
  ReplaceAll(address, "{ROOMID}", engine::UrlEncode(std::to_string(v.room_id)));
}

bool OpenMemberPage(GameCatalogObject* catalog, const MemberPageValues& v, HWND owner) {
  if (!catalog) return false;
  char buffer[1024] = {};
  // The size passed is one short of the zeroed buffer, which keeps a terminating null at the end.
  catalog->GetWebUrl(kMemberPageUrlId, buffer, sizeof buffer - 1);
  std::string address = buffer;
  if (address.empty()) return false;
  ExpandMemberMacros(address, v);
  // The check runs after expansion, so it sees the address exactly as it will be opened.
  if (!platform::CheckWebAddress(address)) {
    RoomLog("会员页面地址无效");
    return false;
  }
  // ShellExecute reports success with a value above 32; smaller values are error codes.
  return static_cast<intptr_t>(ShellExecuteA(owner, "open", "IEXPLORE", address.c_str(), nullptr, 1)) > 32;
}

// The qualifier is needed because the member function's name hides the free function inside the
// class.
bool uiDeskRule::OpenMemberPage() { return TableRoomOne::OpenMemberPage(catalog_, member_values_, GetShellWindow()); }

LRESULT uiDeskRule::OnNotify(GUI* sender, uint32_t code, WPARAM wparam, LPARAM lparam) {
  if (code == engine::kNotifyButtonClick) {
    if (sender == close_) {
      Show(FALSE);
    } else if (sender == ok_) {
      // The notification carries no rules; the receiver can collect them with `ReadRules`, as
      // hiding leaves the controls' contents in place.
      Show(FALSE);
      Notify(kNotifyDeskRulesConfirmed, 0, 0);
    } else if (sender == member_) {
      OpenMemberPage();
    }
    return 0;
  }
  if (code == engine::kNotifyPushButtonChanged) {
    // Starts at the first box with a value, since the valueless one has no edit to switch. Ticking
    // shows the edit with "0", and unticking empties and hides it, so an earlier number does not
    // come back on the next tick.
    for (int b = kDisconnect; b < kBoxes; ++b) {
      if (sender != boxes_[b] || !edits_[b]) continue;
      const bool ticked = boxes_[b]->GetCheck();
      edits_[b]->Show(ticked ? TRUE : FALSE);
      if (ticked) {
        edits_[b]->SetText("0", 0, FALSE);
      } else {
        edits_[b]->ClearText();
      }
      edits_[b]->SetShellRole(engine::kRoleFocus);
    }
    return 0;
  }
  (void)wparam, (void)lparam;
  return 0;
}

// --- TablePasswordDialog ---

const engine::EngineTypeInfo TablePasswordDialog::kTypeInfo = {"TablePasswordDialog", sizeof(TablePasswordDialog),
                                                               &engine::uiStyleCtrl::kTypeInfo};
const engine::EngineTypeInfo* TablePasswordDialog::GetTypeInfo() const { return &kTypeInfo; }

BOOL TablePasswordDialog::OnCreate(int32_t, int32_t) {
  if (!(edit_ = AddNumberEdit(this, "密码输入", 20, 71, 169, 13, 20))) return 0;
  edit_->SetFreeText(1);
  edit_->SetPassword(TRUE);
  if (!(ok_ = AddButton(this, "确定按钮", kOkSkin, 0, 93))) return 0;
  if (!(cancel_ = AddButton(this, "取消按钮", kCancelSkin, 0, 93))) return 0;
  // Each offset is half the button's width plus 8, which leaves a 16-pixel gap around the centre
  // line. A 60-pixel button is shifted by 38, putting its inner edge 8 pixels from the centre.
  ok_->CenterHorizontally(this, -(8 + ok_->GetWidth() / 2));
  cancel_->CenterHorizontally(this, 8 + cancel_->GetWidth() / 2);
  return 1;
}

// Remembers the seat the password is meant for and empties the edit, so that text from an earlier
// request does not remain.
int TablePasswordDialog::Open(uint16_t table, uint8_t chair) {
  Show(TRUE);
  BringToFront();
  SetShellRole(engine::kRolePopup);
  table_ = table;
  chair_ = chair;
  if (edit_) edit_->ClearText();
  return 1;
}

// Confirming hides the dialog and notifies without data; the typed text stays in the edit until
// the next `Open`. Cancelling only hides it, so the owner gets no notification.
LRESULT TablePasswordDialog::OnNotify(GUI* sender, uint32_t code, WPARAM, LPARAM) {
  if (code != engine::kNotifyButtonClick) return 0;
  if (sender == ok_) {
    Show(FALSE);
    Notify(kNotifyTablePassword, 0, 0);
  } else if (sender == cancel_) {
    Show(FALSE);
  }
  return 0;
}

// --- FindPlayerDialog ---

const engine::EngineTypeInfo FindPlayerDialog::kTypeInfo = {"FindPlayerDialog", sizeof(FindPlayerDialog),
                                                            &engine::uiStyleCtrl::kTypeInfo};
const engine::EngineTypeInfo* FindPlayerDialog::GetTypeInfo() const { return &kTypeInfo; }

BOOL FindPlayerDialog::OnCreate(int32_t width, int32_t) {
  if (!(close_ = AddButton(this, "关闭按钮", kCloseSkin, 0, 0))) return 0;
  close_->SetPosition(width - close_->GetWidth() - 5, 0);
  if (!(ok_ = AddButton(this, "确定按钮", kOkSkin, 0, 130))) return 0;
  ok_->CenterHorizontally(this, 0);
  edit_ = AttachNew<engine::uiEditCtrl>(this, 15, 50, [&](engine::uiEditCtrl& e) { return e.Create("输入框", 165, 20, this, 0); });
  if (!edit_) return 0;
  edit_->SetShellRole(engine::kRoleFocus);
  if (!(info_ = AddText(this, "信息框", nullptr, 15, 90, 165, 20, kDialogRed))) return 0;
  info_->SetAutoSize(TRUE);
  return 1;
}

void FindPlayerDialog::OnSize(int32_t width, int32_t height) {
  if (edit_) {
    edit_->SetPosition(15, 53);
    edit_->SetSize(165, 20);
  }
  if (info_) {
    info_->SetPosition(info_->GetX(), 90);
    info_->CenterHorizontally(this, 0);
  }
  uiStyleCtrl::OnSize(width, height);
}

// Runs on showing and on hiding, so the result of an earlier search does not reappear.
void FindPlayerDialog::OnShow(BOOL visible) {
  if (info_) info_->ClearText();
  uiStyleCtrl::OnShow(visible);
}

// A missing player list is reported like an unknown nickname. A player at table 3, seat 1 leads to
// `ShowSeat(3, 1)`, with the message cleared and the dialog still open.
void FindPlayerDialog::Find() {
  if (!info_ || !edit_) return;
  const PlayerRecord* player = players_ ? players_->FindByNickname(edit_->GetText()) : nullptr;
  if (!player) {
    info_->SetText("未找到符合条件的玩家。", 0);
  } else if (player->info.table >= 0xFFFF && player->info.seat >= 0xFF) {
    info_->SetText("该玩家在房间中，但未坐下！", 0);
  } else {
    info_->ClearText();
    if (tables_) tables_->ShowSeat(player->info.table, player->info.seat);
    return;
  }
  // The text sizes itself to its message, so it is centred again after each change.
  info_->CenterHorizontally(this, 0);
}

LRESULT FindPlayerDialog::OnNotify(GUI* sender, uint32_t code, WPARAM, LPARAM) {
  if (sender == edit_ && code == engine::kNotifyEditChanged) {
    // A result belongs to the name that was searched, so editing the name removes it.
    if (info_) info_->ClearText();
  } else if (code == engine::kNotifyButtonClick && sender == ok_) {
    Find();
  } else if (code == engine::kNotifyButtonClick && sender == close_) {
    Show(FALSE);
  }
  return 0;
}

// --- LoudspeakerEdit and LoudspeakerDialog ---

const engine::EngineTypeInfo LoudspeakerEdit::kTypeInfo = {"LoudspeakerEdit", sizeof(LoudspeakerEdit),
                                                           &engine::uiEditCtrl::kTypeInfo};
const engine::EngineTypeInfo* LoudspeakerEdit::GetTypeInfo() const { return &kTypeInfo; }

// Swallows only the press of Ctrl; its release and all other keys go to the base edit.
void LoudspeakerEdit::OnKey(UINT key, LPARAM lparam, BOOL down) {
  if (key == VK_CONTROL && down) return;
  uiEditCtrl::OnKey(key, lparam, down);
}

// Ctrl+V and Ctrl+C arrive as the control characters 22 and 3. Both depend on the paste
// permission, so without it copying is blocked too.
void LoudspeakerEdit::OnChar(UINT character, LPARAM lparam) {
  if (!paste_ && (character == 22 || character == 3)) return;
  uiEditCtrl::OnChar(character, lparam);
}

const engine::EngineTypeInfo LoudspeakerDialog::kTypeInfo = {"LoudspeakerDialog", sizeof(LoudspeakerDialog),
                                                             &engine::uiStyleCtrl::kTypeInfo};
const engine::EngineTypeInfo* LoudspeakerDialog::GetTypeInfo() const { return &kTypeInfo; }

BOOL LoudspeakerDialog::OnCreate(int32_t width, int32_t) {
  // The prompt and the note start without text; `Open` fills them in.
  if (!(prompt_ = AddText(this, "提示", nullptr, 95, 40, width - 40, 12, kDialogRed))) return 0;
  if (!(note_ = AddText(this, "说明", nullptr, 95, 60, width - 40, 12, kDialogRed))) return 0;
  if (!(close_ = AddButton(this, "关闭按钮", kCloseSkin, 0, 0))) return 0;
  close_->SetPosition(width - close_->GetWidth() - 5, 0);
  if (!(ok_ = AddButton(this, "确定按钮", kOkSkin, 0, 135))) return 0;
  ok_->CenterHorizontally(this, 0);
  edit_ = AttachNew<LoudspeakerEdit>(this, 96, 91, [&](LoudspeakerEdit& e) { return e.Create("编辑框", 270, 12, this, 0); });
  if (!edit_) return 0;
  edit_->SetMaxLength(kMaxChars);
  edit_->SetTextColor(kDialogBlack);
  edit_->SetCaretColor(kDialogBlack);
  return 1;
}

// An empty or null prompt hides the dialog instead of opening it, but the paste permission and the
// note are still updated.
void LoudspeakerDialog::Open(const char* prompt, int paste_permission, GUI* anchor) {
  const bool shown = prompt && prompt[0];
  if (shown) {
    if (prompt_) prompt_->SetText(prompt, 0);
    if (anchor) CenterOn(anchor, 0, 0);
    BringToFront();
  }
  if (edit_) edit_->SetPastePermission(paste_permission);
  if (note_) note_->SetText("每次使用小喇叭最多可发送 255 个字符。", 0);
  Show(shown ? TRUE : FALSE);
}

// Copies the text into the member `sent_` before clearing the edit, because the notification
// passes a pointer to it. The next `Send` overwrites that buffer, so a receiver that needs the
// text for longer must copy it.
void LoudspeakerDialog::Send() {
  Show(FALSE);
  if (!edit_) return;
  const size_t length = engine::CopyText(sent_, sizeof sent_, edit_->GetText());
  edit_->ClearText();
  Notify(kNotifyLoudspeakerSend, static_cast<WPARAM>(length), reinterpret_cast<LPARAM>(sent_));
}

// Enter in the edit sends just like the OK button. The closed notification comes only from the
// close button; sending hides the dialog without it.
LRESULT LoudspeakerDialog::OnNotify(GUI* sender, uint32_t code, WPARAM, LPARAM) {
  if ((code == engine::kNotifyButtonClick && sender == ok_) || (code == engine::kNotifyEditEnter && sender == edit_)) {
    Send();
  } else if (code == engine::kNotifyButtonClick && sender == close_) {
    Show(FALSE);
    Notify(kNotifyLoudspeakerClosed, 0, 0);
  }
  return 0;
}

}  // namespace TableRoomOne
