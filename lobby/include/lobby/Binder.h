// The computer binding dialog: a layered popup whose root BinderDlg holds the
// binding offer, the unbinding offer and the verification panel. A matching
// account and password become the lobby command 0x801 (bind) or 0x802
// (unbind); BinderHost owns the window and answers the panels' requests.
#pragma once

#include "engine/controls/button.h"
#include "engine/controls/edit_ctrl.h"
#include "engine/controls/style_ctrl.h"
#include "engine/controls/text_ctrl.h"
#include "engine/shell/base_wnd.h"
#include "engine/signal/signal.h"
#include "lobby/LayeredPopup.h"
#include "panel/LoginRecord.h"

class GameCatalogObject;

namespace lobby {

// An icon with a text: above it (tip) or to its left (warning).
class BinderNote : public engine::GUI {
 public:
  void SetText(const char* text, uint32_t colour);

  BOOL OnCreate(int32_t width, int32_t height) override;
  void OnSize(int32_t width, int32_t height) override;

  engine::uiTextCtrl* text() const { return text_; }

 protected:
  BinderNote(const char* icon_skin, bool icon_above) : iconSkin_(icon_skin), iconAbove_(icon_above) {}

 private:
  const char* iconSkin_;
  bool iconAbove_;
  engine::GUI* icon_ = nullptr;
  engine::uiTextCtrl* text_ = nullptr;
};

class BinderTip : public BinderNote {
 public:
  BinderTip() : BinderNote("BinderDlg.Tips", true) {}
};

class BinderWarning : public BinderNote {
 public:
  BinderWarning() : BinderNote("BinderDlg.Warning", false) {}
};

// Dragging the window from the element's own background.
class BinderPart : public engine::GUI {
 public:
  void OnLButton(int32_t local_x, int32_t local_y, int32_t state) override;
  engine::Signal<int32_t> ModeRequested;
};

// The offer to bind or to unbind, with its action and cancel buttons.
class OfferPanel : public BinderPart {
 public:
  BOOL OnCreate(int32_t width, int32_t height) override;
  void OnSize(int32_t width, int32_t height) override;
  LRESULT OnNotify(engine::GUI* sender, uint32_t code, WPARAM wparam, LPARAM lparam) override;

  BinderWarning* warning() const { return warning_; }
  engine::uiButton* actionButton() const { return action_; }
  engine::uiButton* cancelButton() const { return cancel_; }

 protected:
  OfferPanel(const char* warning_text, const char* action_skin) : warningText_(warning_text), actionSkin_(action_skin) {}

 private:
  const char* warningText_;
  const char* actionSkin_;
  engine::GUI* background_ = nullptr;
  BinderWarning* warning_ = nullptr;
  BinderTip* tip_ = nullptr;
  engine::uiButton* action_ = nullptr;
  engine::uiButton* cancel_ = nullptr;
};

class BindPanel : public OfferPanel {
 public:
  BindPanel() : OfferPanel("你的帐号还没有进行电脑绑定。", "BinderDlg.BtnBinder") {}
};

class UnbindPanel : public OfferPanel {
 public:
  UnbindPanel() : OfferPanel("你的帐号已经进行了电脑绑定。", "BinderDlg.BtnUnBinder") {}
};

class VerifyPanel : public BinderPart {
 public:
  static constexpr size_t kBufferSize = 260;
  static constexpr int32_t kHelpPageUrl = 19;

  engine::Signal<char*> AccountRequested;
  engine::Signal<char*> PasswordRequested;
  engine::Signal<> Verified;

  void SetGameCatalog(GameCatalogObject* catalog) { catalog_ = catalog; }

  BOOL OnCreate(int32_t width, int32_t height) override;
  void OnSize(int32_t width, int32_t height) override;
  void OnShow(BOOL visible) override;
  LRESULT OnNotify(engine::GUI* sender, uint32_t code, WPARAM wparam, LPARAM lparam) override;

  BinderWarning* warning() const { return warning_; }
  engine::uiEditCtrl* accountEdit() const { return account_; }
  engine::uiEditCtrl* passwordEdit() const { return password_; }
  engine::uiButton* helpButton() const { return help_; }
  engine::uiButton* okButton() const { return ok_; }

 private:
  void Verify();

  engine::uiStyleCtrl* background_ = nullptr;
  BinderWarning* warning_ = nullptr;
  engine::GUI* passwordBackground_ = nullptr;
  engine::uiEditCtrl* account_ = nullptr;
  engine::uiEditCtrl* password_ = nullptr;
  engine::uiButton* help_ = nullptr;
  engine::uiButton* ok_ = nullptr;
  GameCatalogObject* catalog_ = nullptr;
};

class BinderDlg : public engine::uiStyleCtrl, public engine::SlotReceiver {
 public:
  enum Mode : int32_t { kNone = 0, kBindOffer = 1, kUnbindOffer = 2, kVerify = 3 };
  static constexpr SIZE kOfferSize{399, 184};
  static constexpr SIZE kVerifySize{343, 209};

  void SetMode(int32_t mode);
  int32_t mode() const { return mode_; }

  BOOL OnCreate(int32_t width, int32_t height) override;
  void OnSize(int32_t width, int32_t height) override;
  void OnParentSize(int32_t width, int32_t height) override;
  void OnLButton(int32_t local_x, int32_t local_y, int32_t state) override;
  LRESULT OnNotify(engine::GUI* sender, uint32_t code, WPARAM wparam, LPARAM lparam) override;

  engine::uiButton* closeButton() const { return close_; }
  BindPanel* bindPanel() const { return bind_; }
  UnbindPanel* unbindPanel() const { return unbind_; }
  VerifyPanel* verifyPanel() const { return verify_; }

 private:
  friend class BinderHost;
  int32_t mode_ = kNone;
  engine::uiButton* close_ = nullptr;
  BindPanel* bind_ = nullptr;
  UnbindPanel* unbind_ = nullptr;
  VerifyPanel* verify_ = nullptr;
};

// Sets the client size of a window, keeping its position.
void SetClientSize(HWND window, SIZE size);

class BinderHost : public engine::SlotReceiver {
 public:
  static constexpr COLORREF kColourKey = LayeredPopup::kColourKey;

  BinderHost();
  ~BinderHost() override;

  // 1 when the window and its dialog were made.
  BOOL Create(HWND owner);
  // mode 1 offers binding, any other value unbinding; `command` a ShowWindow
  // command.
  void Show(int command, int32_t mode);
  HWND GetWindow() const;
  void SetLoginRecord(const LoginRecord& record);
  void SetGameCatalog(GameCatalogObject* catalog);

  void ProvideAccountName(char* buffer);
  void ProvidePassword(char* buffer);
  void OnVerified();

  BinderDlg* dialog() const { return dialog_; }
  int32_t bindMode() const { return bindMode_; }

 private:
  BOOL MakeDialog(engine::GuiShell* shell, int32_t width, int32_t height);

  HWND owner_ = 0;
  LayeredPopup window_;
  LoginRecord record_{};
  int32_t bindMode_ = 0;
  BinderDlg* dialog_ = nullptr;
};

}  // namespace lobby
