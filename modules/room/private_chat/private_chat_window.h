// A private conversation's window element: a skinned frame with the
// partner's title and location, the message view, an input box with a send
// button and the check button that refuses private chat. It never talks to
// the server: typed texts are queued and the owner window is told to fetch
// them. The message page reaches it through window.external.
#pragma once

#include <cstdint>
#include <deque>
#include <string>

#include "private_chat/private_chat_log.h"
#include "engine/controls/button.h"
#include "engine/controls/edit_ctrl.h"
#include "engine/controls/style_ctrl.h"
#include "engine/controls/text_ctrl.h"
#include "engine/window/window_helpers.h"
#include "platform/com/oleauto.h"
#include "platform/gdi/owned.h"
#include "web/web_host.h"

class GameCatalogObject;

namespace widgets {
class FadeButton;
}

namespace TableRoomOne {

class ChatPageView;
class PrivateChatWindow;

inline constexpr UINT kPrivateChatCloseMessage = 0x8B1;
inline constexpr UINT kInvitationAcceptedMessage = 0x914;

// window.external of the message page: PM_VERSION, PM_SENDCHAT, PM_LOOKUP,
// PM_LOCATE, PM_SITDOWN and PM_SEEGAME (identifiers 1 to 6).
class PrivateChatScript final : public IDispatch {
 public:
  explicit PrivateChatScript(PrivateChatWindow& window) : window_(window) {}
  HRESULT QueryInterface(REFIID iid, void** out) override;
  ULONG AddRef() override { return 1; }
  ULONG Release() override { return 1; }
  HRESULT GetTypeInfoCount(UINT* count) override;
  HRESULT GetTypeInfo(UINT, LCID, ITypeInfo** info) override;
  HRESULT GetIDsOfNames(REFIID, LPOLESTR* names, UINT count, LCID, DISPID* ids) override;
  HRESULT Invoke(DISPID id, REFIID, LCID, WORD flags, DISPPARAMS* params, VARIANT* result, EXCEPINFO*,
                 UINT*) override;

 private:
  PrivateChatWindow& window_;
};

class PrivateChatWindow : public engine::uiStyleCtrl {
 public:
  static constexpr int32_t kMinWidth = 400;
  static constexpr int32_t kMinHeight = 300;
  static constexpr int32_t kCaptionBand = 30;
  static constexpr int kInputLimit = 160;
  static constexpr uint32_t kRed = 0xFFFF0000u;

  PrivateChatWindow();
  ~PrivateChatWindow() override;

  BOOL OnCreate(int32_t width, int32_t height) override;
  void OnSize(int32_t width, int32_t height) override;
  void OnParentSize(int32_t width, int32_t height) override { SetSize(width, height); }
  void OnLButton(int32_t local_x, int32_t local_y, int32_t state) override;
  LRESULT OnNotify(engine::GUI* sender, uint32_t code, WPARAM wparam, LPARAM lparam) override;
  LRESULT WindowProc(UINT message, WPARAM wparam, LPARAM lparam) override;

  // --- the controller's operations ---
  // 1, or 0 for a window that is no window or is this element's own; null clears.
  int SetOwner(HWND owner);
  HWND GetOwner() const { return owner_; }
  // 0 below 1025 (unchanged), else 1.
  int SetNotifyMessage(UINT message);
  // The previous interval.
  DWORD SetSendInterval(DWORD ms);
  // Where the room's web settings come from (entry 17: "open_roomchat").
  void SetGameCatalog(GameCatalogObject* catalog) { catalog_ = catalog; }
  void OpenLog(const char* path);
  int SetTitle(const char* text, uint32_t colour);
  int SetLocation(const char* text, uint32_t colour);
  int SetOnline(int online);
  void AddLineBreaks(int count);
  void AddHtml(const char* fragment);
  int AddMessage(const char* head, uint32_t head_colour, const char* body, uint32_t body_colour);
  int AddSystemMessage(const char* text, uint32_t colour);
  // The oldest queued text and its notice flag; 0 when the queue is empty.
  int PopOutgoing(std::string* text, uint32_t* notice);

  // --- sending ---
  // The send button, Enter in the input box or in the engine edit element.
  void Send();
  // Escapes and queues a text, then tells the owner; 0 for an empty result.
  int QueueText(const char* text, uint32_t notice);
  // An invitation answered on the page (desk -1 refuses).
  int SitDown(int32_t desk, int32_t seat);

  HWND input() const { return input_; }
  ChatPageView* view() const { return view_; }
  engine::uiButton* sendButton() const { return send_; }
  engine::uiPushButton* rejectButton() const { return reject_; }
  engine::uiTextCtrl* titleText() const { return title_; }
  engine::uiTextCtrl* statusText() const { return status_; }
  engine::uiTextCtrl* locationText() const { return location_; }
  engine::GUI* onlineMark() const { return online_; }
  engine::uiStyleCtrl* inputBackground() const { return inputBack_; }
  widgets::FadeButton* closeButton() const { return close_; }
  widgets::FadeButton* restoreButton() const { return restore_; }
  widgets::FadeButton* maximizeButton() const { return maximize_; }
  widgets::FadeButton* minimizeButton() const { return minimize_; }
  PrivateChatLog& log() { return log_; }
  size_t queued() const { return outgoing_.size(); }

 private:
  struct Outgoing {
    uint32_t notice;
    std::string text;
  };
  static LRESULT CALLBACK InputProc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam);
  bool RoomChatRefused() const;
  void DrawAttention();
  void LayOutTitle();
  void UpdateSendButton();
  void Post(UINT message, WPARAM wparam, LPARAM lparam) const;

  PrivateChatLog log_;
  engine::ResizeGrip grip_{0, 10};
  HWND owner_ = 0;
  UINT notifyMessage_ = 0;
  DWORD sendInterval_ = 0;
  DWORD lastSend_ = 0;
  GameCatalogObject* catalog_ = nullptr;
  DWORD titleFont_ = 0;
  engine::uiTextCtrl* title_ = nullptr;
  engine::uiTextCtrl* status_ = nullptr;
  engine::GUI* online_ = nullptr;
  widgets::FadeButton* close_ = nullptr;
  widgets::FadeButton* restore_ = nullptr;
  widgets::FadeButton* maximize_ = nullptr;
  widgets::FadeButton* minimize_ = nullptr;
  engine::uiButton* send_ = nullptr;
  ChatPageView* view_ = nullptr;
  engine::uiTextCtrl* location_ = nullptr;
  engine::uiStyleCtrl* inputBack_ = nullptr;
  engine::uiEditCtrl* edit_ = nullptr;
  engine::uiPushButton* reject_ = nullptr;
  HWND input_ = 0;
  WNDPROC inputProc_ = nullptr;
  platform::gdi::OwnedObject inputFont_;
  std::deque<Outgoing> outgoing_;
  PrivateChatScript script_;
};

}  // namespace TableRoomOne
