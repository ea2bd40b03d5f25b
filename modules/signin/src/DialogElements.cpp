#include "signin/DialogElements.h"

#include "platform/user/winuser.h"
#include "webshell/web_shell.h"
#include "widgets/attach.h"

namespace signin {

namespace {

using engine::GUI;
using widgets::detail::AttachNew;

constexpr UINT kCtrlC = 3;
constexpr UINT kCtrlX = 24;
constexpr DWORD kSilentHostFlags = 0x1C;
constexpr int kOptionSilent = 1;

// The web views ignore their browser's events.
class IgnoredWebEvents final : public TLN::WebShellEventsBase {};
IgnoredWebEvents g_ignored_events;

GUI* AddPicture(GUI* parent, const char* name, const char* animation) {
  auto* picture = AttachNew<GUI>(parent, 0, 0, [&](GUI& g) {
    return g.CreateWithAnimationEx(name, animation, 0, 0, 0, 0, nullptr, 0);
  });
  if (picture) picture->Enable(FALSE);
  return picture;
}

}  // namespace

// ---- web view ---------------------------------------------------------------

const engine::EngineTypeInfo WebViewElement::kTypeInfo = {"WebViewElement", sizeof(WebViewElement), &GUI::kTypeInfo};
const engine::EngineTypeInfo* WebViewElement::GetTypeInfo() const { return &kTypeInfo; }

WebViewElement::~WebViewElement() {
  if (shell_) {
    shell_->Destroy();
    shell_->Release();
  }
  if (window_ && IsWindow(window_)) DestroyWindow(window_);
}

BOOL WebViewElement::OnCreate(int32_t width, int32_t height) {
  if (!GUI::OnCreate(width, height)) return FALSE;
  const HWND parent = GetShellWindow();
  if (!parent) return FALSE;
  window_ = CreateWindowExA(0, "static", "AD", WS_CHILD, 0, 0, 100, 100, parent, 0, GetModuleHandleA(nullptr), nullptr);
  if (!window_) return FALSE;
  TLN::IWebShell* shell = nullptr;
  if (CreateWebShell(&shell) == 0 && shell) {
    if (shell->Create(window_, &g_ignored_events) == 0) {
      shell_ = shell;
    } else {
      shell->Release();
    }
  }
  Place();
  return TRUE;
}

void WebViewElement::Place() {
  if (!window_) return;
  const SIZE size = GetSize();
  MoveWindow(window_, GetScreenX(), GetScreenY(), size.cx, size.cy, TRUE);
  if (shell_) shell_->Move(0, 0, size.cx, size.cy);
}

void WebViewElement::OnSize(int32_t width, int32_t height) {
  GUI::OnSize(width, height);
  Place();
}

void WebViewElement::OnMove(int32_t x, int32_t y) {
  GUI::OnMove(x, y);
  Place();
}

void WebViewElement::OnShow(BOOL visible) {
  GUI::OnShow(visible);
  if (window_) ShowWindow(window_, visible ? SW_SHOW : SW_HIDE);
}

int WebViewElement::Navigate(const char* address, bool post, const void* post_data, unsigned post_size) {
  if (!address || !*address || !shell_) return 0;
  if (post) {
    (void)post_size;  // the control takes the data's own length
    return shell_->Navigate2(address, 1, nullptr, nullptr, post_data, 0) == 0 ? 1 : 0;
  }
  shell_->SetHostFlags(kSilentHostFlags);
  shell_->SetOption(kOptionSilent, TRUE);
  return shell_->Navigate(address) == 0 ? 1 : 0;
}

// ---- item row ---------------------------------------------------------------

const engine::EngineTypeInfo ItemRow::kTypeInfo = {"ItemRow", sizeof(ItemRow), &GUI::kTypeInfo};
const engine::EngineTypeInfo* ItemRow::GetTypeInfo() const { return &kTypeInfo; }

BOOL ItemRow::OnCreate(int32_t width, int32_t height) {
  if (!GUI::OnCreate(width, height)) return FALSE;
  head_ = AddPicture(this, "head", keys_[0]);
  body_ = AddPicture(this, "body", keys_[1]);
  tail_ = AddPicture(this, "tail", keys_[2]);
  if (!head_ || !body_ || !tail_) return FALSE;
  body_->SetStretch(TRUE);
  return TRUE;
}

void ItemRow::OnSize(int32_t width, int32_t height) {
  GUI::OnSize(width, height);
  if (!head_ || !body_ || !tail_) return;
  const SIZE h = head_->GetSize(), b = body_->GetSize(), t = tail_->GetSize();
  head_->SetPosition(0, 0);
  body_->SetPosition(h.cx, 0);
  body_->SetSize(width - h.cx - t.cx > 0 ? width - h.cx - t.cx : 0, b.cy);
  tail_->SetPosition(width - t.cx, 0);
}

void ItemRow::SetEnabledLook(bool enabled) {
  for (GUI* piece : {head_, body_, tail_}) {
    if (piece) piece->SetFrame(enabled ? 0 : 1, TRUE, FALSE);
  }
}

int32_t ItemRow::RowHeight() const { return head_ ? head_->GetSize().cy : 0; }

// ---- password edit ----------------------------------------------------------

const engine::EngineTypeInfo PasswordEdit::kTypeInfo = {"PasswordEdit", sizeof(PasswordEdit),
                                                        &engine::uiEditCtrl::kTypeInfo};
const engine::EngineTypeInfo* PasswordEdit::GetTypeInfo() const { return &kTypeInfo; }

void PasswordEdit::OnKey(UINT key, LPARAM lparam, BOOL down) {
  if (key == VK_INSERT) return;
  uiEditCtrl::OnKey(key, lparam, down);
}

void PasswordEdit::OnChar(UINT character, LPARAM lparam) {
  if (character == kCtrlC || character == kCtrlX) return;
  uiEditCtrl::OnChar(character, lparam);
}

// ---- check button -----------------------------------------------------------

const engine::EngineTypeInfo CheckButton::kTypeInfo = {"CheckButton", sizeof(CheckButton),
                                                       &engine::uiPushButton::kTypeInfo};
const engine::EngineTypeInfo* CheckButton::GetTypeInfo() const { return &kTypeInfo; }

BOOL CheckButton::Create(const char* name, const char* animation, GUI* event_target) {
  return CreateWithAnimationEx(name, animation, 0, 4, 0, 0, event_target, 0);
}

void CheckButton::ChooseFrame() { SetFrame((GetCheck() ? 1 : 0) + (hover_ ? 2 : 0), TRUE, FALSE); }

void CheckButton::SetChecked(bool checked) {
  SetCheck(checked ? TRUE : FALSE);
  ChooseFrame();
}

void CheckButton::OnMouseEnter() {
  uiPushButton::OnMouseEnter();
  hover_ = true;
  ChooseFrame();
}

void CheckButton::OnMouseLeave() {
  uiPushButton::OnMouseLeave();
  hover_ = false;
  ChooseFrame();
}

void CheckButton::OnLButton(int32_t local_x, int32_t local_y, int32_t state) {
  uiPushButton::OnLButton(local_x, local_y, state);
  ChooseFrame();
}

// ---- progress strip ---------------------------------------------------------

const engine::EngineTypeInfo ProgressElement::kTypeInfo = {"ProgressElement", sizeof(ProgressElement),
                                                           &GUI::kTypeInfo};
const engine::EngineTypeInfo* ProgressElement::GetTypeInfo() const { return &kTypeInfo; }

BOOL ProgressElement::OnCreate(int32_t width, int32_t height) {
  if (!GUI::OnCreate(width, height)) return FALSE;
  picture_ = AttachNew<GUI>(this, 0, 0, [&](GUI& g) {
    return g.CreateWithAnimationEx("ItemBackHead", animation_, 0, 0, 0, 0, this, 0);
  });
  if (!picture_) return FALSE;
  picture_->Enable(FALSE);
  return TRUE;
}

void ProgressElement::SetSpeed(int32_t steps) {
  steps_ = steps;
  if (!picture_ || steps <= 0) return;
  const int32_t y = picture_->GetPosition().y;
  picture_->SetPosition(GetSize().cx - picture_->GetSize().cx, y);
  picture_->MoveLinear(0, y, steps, FALSE);
}

LRESULT ProgressElement::OnNotify(GUI* sender, uint32_t code, WPARAM wparam, LPARAM lparam) {
  if (sender == picture_ && code == engine::kNotifyMoveFinished) {
    SetSpeed(steps_);
    return 0;
  }
  return GUI::OnNotify(sender, code, wparam, lparam);
}

BOOL ProgressElement::OnPaint(int32_t x, int32_t y, int32_t width, int32_t height) {
  GUI::OnPaint(x, y, width, height);
  RECT clip{x, y, x + width, y + height}, old{};
  if (!SetShellClipRect(&clip, &old)) return TRUE;
  widgets::detail::PaintChildren(this);
  SetShellClipRect(&old, nullptr);
  return FALSE;  // the children are painted, clipped
}

}  // namespace signin
