/*
 * Runs two list-box dialogs for the table chat: one sends a ready-made phrase, the other picks who
 * receives chat. The shared base creates the window, routes its messages to the object and passes
 * on selections. Choosing an entry acts at once and, unless the phrase is refused, hides the
 * dialog, which stays alive for the next use until its object is destroyed.
 */
#include "guandan/table/chat_lists.h"

#include <cstring>

#include "engine/controls/edit_ctrl.h"
#include "frame/core/players.h"
#include "frame/framework/game_framework.h"
#include "guandan/table/table_controls.h"
#include "platform/kernel/clock.h"
#include "platform/kernel/module.h"
#include "platform/mfc/commctrl.h"
#include "platform/mfc/dialogs.h"

namespace guandan {

namespace {

// The position in this table is also the list row and the index given to Choose(). The list box
// therefore must not sort, as LB_ADDSTRING would then change the row order.
const char* const kPhrases[kQuickPhraseCount] = {
    "炸七不炸八！",       "掼蛋新手，请多包涵！",   "饭前不掼蛋，等于没吃饭！", "一手臭牌！！！",
    "对家牌你也压啊？",   "绝对，这牌你也能打的出来？", "快点，出个牌都这么慢！", "催什么催？",
    "不好意思，出错了！", "不好意思，我不是有意的！", "不好意思，刚才有点事！",
    "不好意思，有点急事要先退了！", "这牌打的绝对！", "太有水平了！", "男女搭配，打牌不累！", "有两把刷子！",
    "掼蛋掼的好，说明有头脑！", "套的太舒坦了！", "恩乖乖，你这牌还就来丝呢！", "天下第一夯！", "拜托能否快点出牌！",
    "谁跑谁是猪！"};

// Gives null when the framework or the control is absent, which SetEditText accepts.
frame::adapter::EditCtrl* Edit(frame::GameFramework* framework, int id, const char* keyword) {
  return framework ? static_cast<frame::adapter::EditCtrl*>(framework->FindControl("EditCtrl", id, keyword)) : nullptr;
}

void SetEditText(frame::adapter::EditCtrl* edit, const char* text) {
  if (edit) edit->SetText(text, static_cast<int32_t>(std::strlen(text)), FALSE);
}

}  // namespace

// One object for the whole process, so reopening or recreating the dialog does not shorten the
// wait. Typed chat has its own, and the two do not hold each other up.
SendingInterval& PhraseInterval() {
  static SendingInterval interval;
  return interval;
}

SendingInterval& TypedChatInterval() {
  static SendingInterval interval;
  return interval;
}

const char* QuickPhrase(int index) { return index >= 0 && index < kQuickPhraseCount ? kPhrases[index] : ""; }

// --- the common dialog ---

ChatListDialog::~ChatListDialog() {
  if (window_) DestroyWindow(window_);
}

bool ChatListDialog::Create(HWND parent, int templateId) {
  // The object travels as the creation parameter and reaches Proc in WM_INITDIALOG, before this
  // call returns.
  window_ = CreateDialogParamA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(templateId), parent, &ChatListDialog::Proc,
                               reinterpret_cast<LPARAM>(this));
  return window_ != 0;
}

HWND ChatListDialog::list() const { return window_ ? GetDlgItem(window_, listId_) : 0; }

// Reads the window's own style bit, so a dialog under a hidden parent still counts as shown;
// IsWindowVisible would say otherwise.
bool ChatListDialog::IsShown() const { return window_ && (GetWindowLongA(window_, GWL_STYLE) & WS_VISIBLE) != 0; }

void ChatListDialog::Show(bool shown) {
  if (window_) ShowWindow(window_, shown ? SW_SHOW : SW_HIDE);
}

INT_PTR CALLBACK ChatListDialog::Proc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == WM_INITDIALOG) {
    SetWindowLongPtrA(window, GWLP_USERDATA, lparam);
    auto* self = reinterpret_cast<ChatListDialog*>(lparam);
    // Must be set before OnInit(), because list() finds the list box through window_.
    self->window_ = window;
    self->OnInit();
    return TRUE;
  }
  auto* self = reinterpret_cast<ChatListDialog*>(GetWindowLongPtrA(window, GWLP_USERDATA));
  // Some messages arrive before WM_INITDIALOG has stored the object; those take the default
  // handling.
  if (!self) return FALSE;
  switch (message) {
    case WM_PAINT: {
      // The dialog itself draws nothing; its list paints itself.
      PAINTSTRUCT paint;
      // The empty paint pair marks the window as drawn. Returning TRUE without it would make
      // Windows send WM_PAINT over and over.
      BeginPaint(window, &paint);
      EndPaint(window, &paint);
      return TRUE;
    }
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_LBUTTONDBLCLK:
      return TRUE;
    case WM_COMMAND:
      if (LOWORD(wparam) == IDOK || LOWORD(wparam) == IDCANCEL) {
        self->Show(false);
        return TRUE;
      }
      if (LOWORD(wparam) == self->listId_ && HIWORD(wparam) == LBN_SELCHANGE) {
        // LB_GETCURSEL gives -1 when no row is selected, so the receiver has to cope with a
        // negative index.
        self->OnSelection(static_cast<int>(SendMessageA(self->list(), LB_GETCURSEL, 0, 0)));
        return TRUE;
      }
      return FALSE;
    default:
      return FALSE;
  }
}

// --- quick phrases ---

void QuickPhraseDialog::OnInit() {
  for (const char* phrase : kPhrases) SendMessageA(list(), LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(phrase));
}

void QuickPhraseDialog::ResetStamp() { PhraseInterval().Reset(); }

// Checks the waiting time first, then the mute. A phrase that comes too soon does not restart the
// wait, but one refused by the mute does, since the time is stamped in between. Both refusals
// leave the dialog open.
void QuickPhraseDialog::Choose(int index) {
  if (index < 0 || index >= kQuickPhraseCount || !framework_) return;
  // Milliseconds cut down to whole seconds, the unit given to both interval calls.
  const uint64_t now = GetTickCount64() / 1000;
  if (PhraseInterval().TooSoon(now, interval_)) {
    framework_->ShowSystemText(kColourRed, "【系统提示】你发言太快，请等待3秒才能继续发言......");
    return;
  }
  PhraseInterval().Stamp(now);
  if (muted_) {
    framework_->ShowSystemText(kColourRed, "提示：你暂时不能发消息");
    return;
  }
  frame::adapter::EditCtrl* edit = Edit(framework_, 542, "KW_CHAT_PANEL_EDIT_CTRL");
  // The phrase passes through the edit field and is cleared only after sending. Without a player
  // of one's own it stays there unsent.
  SetEditText(edit, kPhrases[index]);
  frame::Player* self = nullptr;
  if (framework_->GetSelfPlayer(&self) && self && std::strlen(kPhrases[index]) > 1) {
    framework_->SendChatToTarget(self->GetMemberValue() > 0 ? kColourRed : kColourBlack, kPhrases[index]);
    if (edit) edit->ClearText();
  }
  Show(false);
}

// --- chat target ---

void ChatTargetDialog::Clear() {
  if (list()) SendMessageA(list(), LB_RESETCONTENT, 0, 0);
  keys_.clear();
}

// The first entry for an index wins. LB_INSERTSTRING fails beyond the end of the list and shifts
// rows when used in the middle, so entries should come in rising order from 0 to keep rows and
// keys_ matched.
void ChatTargetDialog::AddEntry(uint16_t index, uint32_t numberId, uint32_t areaId, const char* text) {
  if (keys_.count(index)) return;
  if (list()) SendMessageA(list(), LB_INSERTSTRING, index, reinterpret_cast<LPARAM>(text));
  // Both ids share one 64-bit key, area in the upper half: area 2 with number 5 is stored as
  // 0x200000005.
  keys_[index] = static_cast<uint64_t>(areaId) << 32 | numberId;
}

int ChatTargetDialog::Count() const { return static_cast<int>(keys_.size()); }

void ChatTargetDialog::Choose(int index) {
  if (!framework_) return;
  frame::adapter::EditCtrl* field = Edit(framework_, 6, "KW_CHAT_PLAYERLIST");
  const auto at = keys_.find(static_cast<uint16_t>(index));
  // The cast above turns -1 into 65535, which might be a real key, so the sign is tested as well.
  // An unknown row means everyone, set as target 0, 0.
  if (index < 0 || at == keys_.end()) {
    SetEditText(field, "所有人");
    framework_->SetChatTarget(0, 0);
  } else {
    char text[256] = {};
    if (list()) SendMessageA(list(), LB_GETTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text));
    SetEditText(field, text);
    framework_->SetChatTarget(static_cast<uint32_t>(at->second), static_cast<uint32_t>(at->second >> 32));
  }
  Show(false);
}

}  // namespace guandan
