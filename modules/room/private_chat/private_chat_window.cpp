#include "private_chat/private_chat_window.h"

#include <json/json.h>

#include <cstring>
#include <memory>

#include "panel/GameCatalogObject.h"
#include "chat/chat_html.h"
#include "chat/chat_page_view.h"
#include "engine/pool/object_pools.h"
#include "platform/kernel/clock.h"
#include "platform/mfc/commctrl.h"
#include "platform/user/messages.h"
#include "platform/user/winuser.h"
#include "room_strings.h"
#include "web/web_settings.h"
#include "widgets/FadeButton.h"
#include "widgets/WindowRegion.h"
#include "widgets/attach.h"

namespace TableRoomOne {

namespace {

using engine::GUI;

enum ScriptId : DISPID {
  kPmVersion = 1,
  kPmSendChat = 2,
  kPmLookup = 3,
  kPmLocate = 4,
  kPmSitDown = 5,
  kPmSeeGame = 6,
};

constexpr struct {
  const char16_t* name;
  DISPID id;
} kScriptNames[] = {{u"PM_VERSION", kPmVersion}, {u"PM_SENDCHAT", kPmSendChat}, {u"PM_LOOKUP", kPmLookup},
                    {u"PM_LOCATE", kPmLocate},   {u"PM_SITDOWN", kPmSitDown},   {u"PM_SEEGAME", kPmSeeGame}};

using widgets::detail::AttachNew;

engine::uiTextCtrl* AddText(GUI* parent, const char* name, DWORD font) {
  auto* text = AttachNew<engine::uiTextCtrl>(parent, 0, 0, [&](engine::uiTextCtrl& t) { return t.Create(name, 0, 0, nullptr, 0); });
  if (text) {
    if (font) text->SetFont(font);
    text->Enable(FALSE);
  }
  return text;
}

widgets::FadeButton* AddFadeButton(GUI* parent, const char* name, const char* skin) {
  return AttachNew<widgets::FadeButton>(parent, 0, 0, [&](widgets::FadeButton& b) { return b.Create(name, skin, nullptr); });
}

void SetBoolResult(VARIANT* result, bool value) {
  if (!result) return;
  VariantClear(result);
  result->vt = VT_BOOL;
  result->boolVal = value ? VARIANT_TRUE : VARIANT_FALSE;
}

VARIANT* Argument(DISPPARAMS* params, UINT index_from_first) {
  if (!params || index_from_first >= params->cArgs) return nullptr;
  return &params->rgvarg[params->cArgs - 1 - index_from_first];
}

int32_t AsInt(VARIANT* v) {
  if (!v) return 0;
  VARIANT converted;
  VariantInit(&converted);
  if (FAILED(VariantChangeType(&converted, v, 0, VT_I4))) return 0;
  return converted.lVal;
}

std::string AsText(VARIANT* v) {
  if (!v) return {};
  VARIANT converted;
  VariantInit(&converted);
  if (FAILED(VariantChangeType(&converted, v, 0, VT_BSTR)) || !converted.bstrVal) return {};
  std::string text = Utf16ToAnsi(
      std::u16string_view(reinterpret_cast<const char16_t*>(converted.bstrVal), SysStringLen(converted.bstrVal)));
  VariantClear(&converted);
  return text;
}

}  // namespace

HRESULT PrivateChatScript::QueryInterface(REFIID iid, void** out) {
  if (!out) return E_POINTER;
  if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IDispatch)) {
    *out = static_cast<IDispatch*>(this);
    return S_OK;
  }
  *out = nullptr;
  return E_NOINTERFACE;
}

HRESULT PrivateChatScript::GetTypeInfoCount(UINT* count) {
  if (count) *count = 0;
  return S_OK;
}

HRESULT PrivateChatScript::GetTypeInfo(UINT, LCID, ITypeInfo** info) {
  if (info) *info = nullptr;
  return E_NOTIMPL;
}

HRESULT PrivateChatScript::GetIDsOfNames(REFIID, LPOLESTR* names, UINT count, LCID, DISPID* ids) {
  if (count == 0) return S_OK;
  if (!names || !ids) return E_POINTER;
  HRESULT hr = S_OK;
  for (UINT i = 0; i < count; ++i) {
    ids[i] = DISPID_UNKNOWN;
    const std::u16string_view name = names[i] ? std::u16string_view(names[i]) : std::u16string_view();
    for (const auto& known : kScriptNames)
      if (name == known.name) ids[i] = known.id;
    if (ids[i] == DISPID_UNKNOWN) hr = DISP_E_UNKNOWNNAME;
  }
  return hr;
}

HRESULT PrivateChatScript::Invoke(DISPID id, REFIID, LCID, WORD flags, DISPPARAMS* params, VARIANT* result,
                                  EXCEPINFO*, UINT*) {
  if (id < kPmVersion || id > kPmSeeGame) return DISP_E_MEMBERNOTFOUND;
  const bool method = (flags & DISPATCH_METHOD) != 0;
  switch (id) {
    case kPmVersion:
      SetBoolResult(result, true);
      break;
    case kPmSendChat:
      SetBoolResult(result, method ? window_.QueueText(AsText(Argument(params, 0)).c_str(), 0) != 0 : true);
      break;
    case kPmSitDown:
      SetBoolResult(result, method ? window_.SitDown(AsInt(Argument(params, 0)), AsInt(Argument(params, 1))) != 0
                                   : true);
      break;
    default:  // known names without behaviour
      break;
  }
  return S_OK;
}

PrivateChatWindow::PrivateChatWindow() : script_(*this) {}

PrivateChatWindow::~PrivateChatWindow() {
  // The page's window.external is a member: the browser ends first.
  if (view_) view_->CloseBrowser();
  if (titleFont_) engine::ReleaseXFont(titleFont_);
  if (input_ && IsWindow(input_)) DestroyWindow(input_);
  outgoing_.clear();
}

BOOL PrivateChatWindow::OnCreate(int32_t width, int32_t height) {
  if (!uiStyleCtrl::OnCreate(width, height)) return FALSE;
  titleFont_ = engine::CreateXFont("宋体", 12, 0, 0);
  if (!(title_ = AddText(this, "标题栏文本", titleFont_))) return FALSE;
  if (!(status_ = AddText(this, "状态文本", titleFont_))) return FALSE;
  online_ = AttachNew<GUI>(this, 0, 0, [](GUI& g) { return g.CreateWithAnimation("在线状态", "Interface.OnlineState", 0, 0, nullptr, 0); });
  if (!online_) return FALSE;
  if (!(close_ = AddFadeButton(this, "关闭按钮", "Interface.BtnClose"))) return FALSE;
  if (!(restore_ = AddFadeButton(this, "恢复按钮", "Interface.BtnRestore"))) return FALSE;
  if (!(maximize_ = AddFadeButton(this, "最大化按钮", "Interface.BtnMaximize"))) return FALSE;
  if (!(minimize_ = AddFadeButton(this, "最小化按钮", "Interface.BtnMinimize"))) return FALSE;
  send_ = AttachNew<engine::uiButton>(this, 0, 0, [](engine::uiButton& b) { return b.Create("聊天发送按钮", "Interface.BtnSend", nullptr); });
  if (!send_) return FALSE;
  view_ = AttachNew<ChatPageView>(
      this, 0, 0, [](ChatPageView& v) { return v.CreateWithAnimation("内容视图", "Interface.StyleView2", 0, 0, nullptr, 0); },
      ChatPageKind::kPrivate);
  if (!view_) return FALSE;
  if (!(location_ = AddText(this, "状态文本", 0))) return FALSE;
  inputBack_ = AttachNew<engine::uiStyleCtrl>(this, 0, 0, [](engine::uiStyleCtrl& b) {
    return b.CreateWithAnimation("聊天内容视图", "Interface.StyleView3", 0, 0, nullptr, 0);
  });
  if (!inputBack_) return FALSE;
  edit_ = AttachNew<engine::uiEditCtrl>(this, 0, 0, [](engine::uiEditCtrl& e) { return e.Create("聊天输入控件", 100, 14, nullptr, 0); });
  if (!edit_) return FALSE;
  edit_->SetMaxLength(80);
  reject_ = AttachNew<engine::uiPushButton>(
      this, 0, 0, [](engine::uiPushButton& b) { return b.Create("按钮:拒绝私聊", "ChatSystem.BtnRejectPM", nullptr); });
  if (!reject_) return FALSE;

  // The input box: a system multi-line edit of at most 160 characters.
  const HWND window = GetShellWindow();
  platform::mfc::RegisterControlClasses();
  input_ = CreateWindowExA(WS_EX_NOPARENTNOTIFY, "EDIT", "", WS_CHILD | WS_VISIBLE | ES_MULTILINE | ES_AUTOVSCROLL,
                           0, 0, 100, 70, window, 0, GetModuleHandleA(nullptr), nullptr);
  if (input_) {
    inputFont_.Reset(CreateFontA(-12, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, "宋体"));
    if (inputFont_) SendMessageA(input_, WM_SETFONT, static_cast<WPARAM>(inputFont_.get()), TRUE);
    SendMessageA(input_, EM_LIMITTEXT, kInputLimit, 0);
    SetWindowLongPtrA(input_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    inputProc_ = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrA(input_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&PrivateChatWindow::InputProc)));
  }
  UpdateSendButton();
  SetOnline(0);
  view_->AttachBrowser(&script_);
  // The root of its window: the window's messages (sizing grip, tracking size) come here.
  SetShellRole(engine::kRoleCallback);
  return TRUE;
}

LRESULT CALLBACK PrivateChatWindow::InputProc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  auto* self = reinterpret_cast<PrivateChatWindow*>(GetWindowLongPtrA(hwnd, GWLP_USERDATA));
  if (!self || !self->inputProc_) return DefWindowProcA(hwnd, message, wparam, lparam);
  switch (message) {
    case WM_KEYDOWN:
      if (wparam == VK_RETURN) {
        self->Send();
        return 0;
      }
      break;
    case WM_CHAR:
      if (wparam == '\r' || wparam == '\n') return 0;
      break;
    case WM_CUT:
    case WM_COPY:
    case WM_PASTE:
    case WM_CONTEXTMENU:
      return 0;
    default:
      break;
  }
  const LRESULT result = CallWindowProcA(self->inputProc_, hwnd, message, wparam, lparam);
  if (message == WM_CHAR || message == WM_KEYDOWN || message == WM_SETTEXT || message == WM_IME_CHAR ||
      message == WM_CLEAR || message == EM_REPLACESEL)
    self->UpdateSendButton();
  return result;
}

void PrivateChatWindow::UpdateSendButton() {
  if (!send_) return;
  const bool has_text = (input_ && GetWindowTextLengthA(input_) > 0) || (edit_ && edit_->GetLength() > 0);
  send_->SetEnable(has_text ? TRUE : FALSE);
}

void PrivateChatWindow::Post(UINT message, WPARAM wparam, LPARAM lparam) const {
  if (owner_ && IsWindow(owner_)) PostMessageA(owner_, message, wparam, lparam);
}

int PrivateChatWindow::SetOwner(HWND owner) {
  if (owner && (!IsWindow(owner) || owner == GetShellWindow())) return 0;
  owner_ = owner;
  return 1;
}

int PrivateChatWindow::SetNotifyMessage(UINT message) {
  if (message < 1025) return 0;
  notifyMessage_ = message;
  return 1;
}

DWORD PrivateChatWindow::SetSendInterval(DWORD ms) { return std::exchange(sendInterval_, ms); }

void PrivateChatWindow::OpenLog(const char* path) {
  log_.Open(path);
  const long reject = std::strtol(log_.GetOption("reject_pm", "0"), nullptr, 10);
  reject_->SetCheck(reject != 0 ? TRUE : FALSE);
  log_.SetOption("reject_pm", reject_->GetCheck() ? "1" : "0");
}

int PrivateChatWindow::SetTitle(const char* text, uint32_t colour) {
  const char* title = text ? text : "";
  log_.SetText("userinfo", title);
  title_->SetText(title, 0);
  SetWindowTextA(GetShellWindow(), *title ? title : "聊天窗口");
  title_->SetTextColor(colour);
  status_->SetTextColor(colour);
  LayOutTitle();
  return 1;
}

int PrivateChatWindow::SetLocation(const char* text, uint32_t colour) {
  if (!location_) return 0;
  log_.SetText("location", text ? text : "");
  location_->SetText(text ? text : "", 0);
  location_->SetTextColor(colour);
  return 1;
}

int PrivateChatWindow::SetOnline(int online) {
  status_->SetText(online ? " - 在线" : " - 离线", 0);
  online_->SetFrame(online ? 1 : 0, TRUE, FALSE);
  LayOutTitle();
  return 1;
}

void PrivateChatWindow::AddLineBreaks(int count) {
  for (int i = 0; i < (count == 0 ? 1 : count); ++i) view_->AppendHtml(kLineBreak);
}

// Each block goes to the page as one fragment: a block appended on its own
// would be closed at once and leave its content outside it.
void PrivateChatWindow::AddHtml(const char* fragment) {
  view_->AppendHtml(kBlockStart + std::string(fragment ? fragment : "") + kBlockEnd);
  DrawAttention();
}

int PrivateChatWindow::AddMessage(const char* head, uint32_t head_colour, const char* body, uint32_t body_colour) {
  if (!head || !*head || !body || !*body) return 0;
  view_->AppendHtml(kBlockStart + ChatPageView::FormattedText(head, head_colour) + kLineBreak + "&nbsp;&nbsp;" +
                    ChatPageView::FormattedText(body, body_colour) + kBlockEnd);
  DrawAttention();
  return 1;
}

int PrivateChatWindow::AddSystemMessage(const char* text, uint32_t colour) {
  if (!view_) return 0;
  view_->AppendHtml(kBlockStart + ChatPageView::SystemText(text, colour) + kBlockEnd);
  DrawAttention();
  return 1;
}

int PrivateChatWindow::PopOutgoing(std::string* text, uint32_t* notice) {
  if (outgoing_.empty()) return 0;
  if (text) *text = std::move(outgoing_.front().text);
  if (notice) *notice = outgoing_.front().notice;
  outgoing_.pop_front();
  return 1;
}

void PrivateChatWindow::DrawAttention() {
  const HWND window = GetShellWindow();
  if (!window) return;
  if (IsIconic(window)) {
    FlashWindow(window, TRUE);
  } else if (GetForegroundWindow() != window) {
    FlashWindow(window, FALSE);
  }
}

bool PrivateChatWindow::RoomChatRefused() const {
  bool open = true;
  return ReadWebSettingBool(catalog_, "open_roomchat", &open) && !open;
}

void PrivateChatWindow::Send() {
  if (!input_ || GetWindowTextLengthA(input_) == 0) return;
  if (RoomChatRefused()) {
    AddSystemMessage("该房间内不允许私聊！", kRed);
    return;
  }
  const DWORD now = GetTickCount();
  if (now - lastSend_ > sendInterval_) {
    char text[255] = {};
    GetWindowTextA(input_, text, sizeof text);
    if (!text[0]) return;
    SetWindowTextA(input_, "");
    QueueText(text, 0);
    if (send_) send_->SetEnable(FALSE);
    lastSend_ = now;
  } else {
    AddSystemMessage("您发送聊天内容的速度过快，请稍候发送！", kRed);
  }
}

int PrivateChatWindow::QueueText(const char* text, uint32_t notice) {
  std::string escaped = text ? text : "";
  EscapeHtml(escaped);
  if (escaped.empty()) return 0;
  outgoing_.push_back({notice, std::move(escaped)});
  if (notifyMessage_) Post(notifyMessage_, 1, static_cast<LPARAM>(GetShellWindow()));
  return 1;
}

int PrivateChatWindow::SitDown(int32_t desk, int32_t) {
  if (static_cast<uint16_t>(desk) == 0xFFFF) {
    QueueText("玩家拒绝了您的游戏邀请。", 1);
    return 1;
  }
  QueueText("玩家同意了您的游戏邀请。", 1);
  if (!owner_ || !IsWindow(owner_)) return 0;
  return PostMessageA(owner_, kInvitationAcceptedMessage, static_cast<uint16_t>(desk), 0) ? 1 : 0;
}

void PrivateChatWindow::LayOutTitle() {
  if (!title_ || !status_ || !online_) return;
  title_->SetPosition(8, 10);
  status_->SetPosition(title_->GetX() + title_->GetWidth(), 10);
  online_->SetPosition(status_->GetX() + status_->GetWidth() + 5, 10);
}

void PrivateChatWindow::OnSize(int32_t w, int32_t h) {
  uiStyleCtrl::OnSize(w, h);
  const HWND window = GetShellWindow();
  const bool zoomed = window && IsZoomed(window);
  if (!close_) return;
  restore_->Show(zoomed ? TRUE : FALSE);
  maximize_->Show(zoomed ? FALSE : TRUE);
  int32_t x = w - 5;
  for (GUI* button : {static_cast<GUI*>(close_), zoomed ? static_cast<GUI*>(restore_) : maximize_,
                      static_cast<GUI*>(minimize_)}) {
    if (!button->IsVisible()) continue;
    x -= button->GetWidth();
    button->SetPosition(x, 0);
  }
  LayOutTitle();
  view_->SetPosition(5, 35);
  view_->SetSize(w - 10, h - 147);
  location_->SetPosition(12, 42);
  inputBack_->SetPosition(5, h - 112);
  inputBack_->SetSize(w - 10, 107);
  const int32_t bx = inputBack_->GetX(), by = inputBack_->GetY();
  const int32_t bw = inputBack_->GetWidth(), bh = inputBack_->GetHeight();
  const int32_t input_width = bw - send_->GetWidth() - 14;
  if (input_) {
    MoveWindow(input_, bx + 6, by + 30, input_width, 70, TRUE);
    ShowWindow(input_, SW_SHOW);
  }
  edit_->SetSize(input_width, edit_->GetHeight());
  edit_->SetPosition(bx + 6, by + bh - 6 - edit_->GetHeight());
  send_->SetPosition(bx + bw - send_->GetWidth() - 2, by + bh - send_->GetHeight() - 2);
  reject_->SetPosition(bx + 5, by + 5);
  widgets::SetRoundedWindowRegion(window, w, h, 3);
}

void PrivateChatWindow::OnLButton(int32_t local_x, int32_t local_y, int32_t state) {
  uiStyleCtrl::OnLButton(local_x, local_y, state);
  if (state == engine::kButtonDown && local_y < kCaptionBand) {
    DragShellWindow();
  } else if (state == engine::kButtonDoubleClick) {
    const HWND window = GetShellWindow();
    if (window && IsZoomed(window))
      RestoreShellWindow();
    else
      MaximizeShellWindow();
  }
}

LRESULT PrivateChatWindow::OnNotify(GUI* sender, uint32_t code, WPARAM wparam, LPARAM lparam) {
  if (code == engine::kNotifyEditEnter && sender == edit_) {
    Send();
    return 0;
  }
  if (code == engine::kNotifyEditChanged && sender == edit_) {
    UpdateSendButton();
    return 0;
  }
  if (code == engine::kNotifyPushButtonChanged && sender == reject_) {
    log_.SetOption("reject_pm", reject_->GetCheck() ? "1" : "0");
    return 0;
  }
  if (code != engine::kNotifyButtonClick || !sender) return uiStyleCtrl::OnNotify(sender, code, wparam, lparam);
  if (sender == close_) {
    Post(kPrivateChatCloseMessage, 0, static_cast<LPARAM>(GetShellWindow()));
  } else if (sender == restore_) {
    RestoreShellWindow();
  } else if (sender == maximize_) {
    MaximizeShellWindow();
  } else if (sender == minimize_) {
    MinimizeShellWindow();
  } else if (sender == send_) {
    Send();
  }
  return 0;
}

LRESULT PrivateChatWindow::WindowProc(UINT message, WPARAM wparam, LPARAM lparam) {
  const HWND window = GetShellWindow();
  LRESULT result = 0;
  if (grip_.FilterMessage(window, message, wparam, lparam, &result)) return result;
  if (message == WM_GETMINMAXINFO)
    return engine::FillMinMaxToWorkArea(window, reinterpret_cast<MINMAXINFO*>(lparam), kMinWidth, kMinHeight);
  return uiStyleCtrl::WindowProc(message, wparam, lparam);
}

}  // namespace TableRoomOne
