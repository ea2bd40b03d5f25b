// The bank window "银行视图": four tabs and their pages (fetch, deposit,
// transfer, bank password), the wallet text, the mask that blocks input
// while a request waits, the bank's own message box and the soft keyboard
// typing into the edit clicked last. It checks what the player typed and
// asks the bank service to send; the service shows the answers here.
#pragma once

#include <cstdint>
#include <string>

#include "bank/bank_service.h"
#include "engine/controls/button.h"
#include "engine/controls/edit_ctrl.h"
#include "engine/controls/text_ctrl.h"
#include "engine/gui/gui.h"
#include "engine/shell/base_wnd.h"

namespace widgets {
class uiVirtualKeyboard;
}

namespace TableRoomOne {

class BankWindow;

// Notifications inside the bank window.
inline constexpr uint32_t kNotifyBankTab = 1125;          // wParam: the page
inline constexpr uint32_t kNotifyBankEditPressed = 1126;  // sender: the edit
// The pages.
inline constexpr int kBankFetchPage = 0, kBankDepositPage = 1, kBankTransferPage = 2, kBankPasswordPage = 3;
// The message box splits its text after this many bytes.
inline constexpr size_t kBankLineBytes = 30;

// The two lines of the bank's message box: up to 30 bytes on the first
// (a double-byte character that starts before byte 30 stays there whole),
// the rest on the second.
std::pair<std::string, std::string> SplitBankMessage(const std::string& text);

// A tab: frames 0 normal, 1 hot, 2 selected.
class BankTabButton : public engine::GUI {
 public:
  static const engine::EngineTypeInfo kTypeInfo;
  explicit BankTabButton(int page) : page_(page) {}
  const engine::EngineTypeInfo* GetTypeInfo() const override;
  void OnMouseEnter() override;
  void OnMouseLeave() override;
  void OnLButton(int32_t local_x, int32_t local_y, int32_t state) override;
  void SetSelected(bool selected);
  bool selected() const { return selected_; }
  int page() const { return page_; }

 private:
  bool selected_ = false;
  int page_;
  bool enabled_ = true;
};

// An edit that also tells its target of a left-button press.
class BankEdit : public engine::uiEditCtrl {
 public:
  static const engine::EngineTypeInfo kTypeInfo;
  const engine::EngineTypeInfo* GetTypeInfo() const override;
  void OnLButton(int32_t local_x, int32_t local_y, int32_t state) override;
};

// The same, taking only the digits 0 to 9.
class BankNumberEdit : public BankEdit {
 public:
  static const engine::EngineTypeInfo kTypeInfo;
  const engine::EngineTypeInfo* GetTypeInfo() const override;
  LRESULT FilterChar(uint32_t character) override;
};

// A page: its edits in Tab order, its OK button; Enter in an edit or the
// button submits, a press on an edit makes it the keyboard's target.
class BankPage : public engine::GUI {
 public:
  BankPage(BankWindow* window, BankService* bank) : window_(window), bank_(bank) {}
  LRESULT OnNotify(engine::GUI* sender, uint32_t code, WPARAM wparam, LPARAM lparam) override;
  // Checks the input in order; the first failing check's text is shown,
  // else the request goes out and input waits for the answer.
  virtual void Submit() = 0;
  // Every edit the player types into emptied.
  void ClearInputs();
  virtual void ClearPasswords() {}
  engine::uiButton* ok_button() const { return ok_; }

 protected:
  BankEdit* AddEdit(bool digits, const char* name, int32_t x, int32_t y, int32_t width, int32_t max_chars,
                    bool password, bool typed = true);
  engine::uiTextCtrl* AddLabel(const char* text, int32_t x, int32_t y, int32_t width, uint32_t colour);
  bool AddOk(const char* name, const char* skin, int32_t x, int32_t y);
  // Shows the text; false.
  bool Refuse(const char* text);
  // Input waits for the answer when the request went out.
  void Sent(int sent);

  BankWindow* window_;
  BankService* bank_;
  engine::uiButton* ok_ = nullptr;
  std::vector<BankEdit*> typed_;  // in Tab order

 private:
  void FocusNext(engine::GUI* from);
};

class BankFetchPage : public BankPage {
 public:
  using BankPage::BankPage;
  BOOL OnCreate(int32_t width, int32_t height) override;
  void Submit() override;
  void ClearPasswords() override;
  BankEdit* balance = nullptr;
  BankEdit* amount = nullptr;
  BankEdit* password = nullptr;
  int64_t remembered = 0;
};

class BankDepositPage : public BankPage {
 public:
  using BankPage::BankPage;
  BOOL OnCreate(int32_t width, int32_t height) override;
  void Submit() override;
  BankEdit* wallet = nullptr;
  BankEdit* amount = nullptr;
  int64_t remembered = 0;
};

class BankTransferPage : public BankPage {
 public:
  using BankPage::BankPage;
  BOOL OnCreate(int32_t width, int32_t height) override;
  void Submit() override;
  void ClearPasswords() override;
  BankEdit* account = nullptr;
  BankEdit* confirmation = nullptr;
  BankEdit* amount = nullptr;
  BankEdit* password = nullptr;
  int64_t remembered = 0;
  std::string remembered_account;
};

class BankPasswordPage : public BankPage {
 public:
  using BankPage::BankPage;
  BOOL OnCreate(int32_t width, int32_t height) override;
  void Submit() override;
  void ClearPasswords() override;
  BankEdit* old_password = nullptr;
  BankEdit* new_password = nullptr;
  BankEdit* confirmation = nullptr;
};

// The message box over the window: two lines, continue and close-bank.
class BankMessageBox : public engine::GUI {
 public:
  explicit BankMessageBox(BankWindow* window) : window_(window) {}
  BOOL OnCreate(int32_t width, int32_t height) override;
  LRESULT OnNotify(engine::GUI* sender, uint32_t code, WPARAM wparam, LPARAM lparam) override;
  // Shows the box with the text on its two lines.
  void SetMessage(const char* text);
  engine::uiTextCtrl* line1() const { return line1_; }
  engine::uiTextCtrl* line2() const { return line2_; }
  engine::uiButton* continue_button() const { return continue_; }
  engine::uiButton* close_button() const { return close_; }

 private:
  BankWindow* window_;
  engine::uiTextCtrl* line1_ = nullptr;
  engine::uiTextCtrl* line2_ = nullptr;
  engine::uiButton* continue_ = nullptr;
  engine::uiButton* close_ = nullptr;
};

class BankWindow : public engine::GUI, public BankView {
 public:
  static const engine::EngineTypeInfo kTypeInfo;
  static constexpr int32_t kPageWidth = 386, kPageHeight = 146;
  static constexpr int32_t kDragBandHeight = 29;

  explicit BankWindow(BankService* bank) : bank_(bank) {}
  const engine::EngineTypeInfo* GetTypeInfo() const override;
  BOOL OnCreate(int32_t width, int32_t height) override;
  void OnSize(int32_t width, int32_t height) override;
  void OnLButton(int32_t local_x, int32_t local_y, int32_t state) override;
  LRESULT OnNotify(engine::GUI* sender, uint32_t code, WPARAM wparam, LPARAM lparam) override;

  // The transfer tab hidden (and the tabs laid out again) when the bank's
  // switch is 0; the element shown; the page selected.
  void Open(int page);
  void SelectPage(int page);
  void ShowMessage(const char* text);
  void ShowSuccess();
  void SetInputEnabled(int enabled);
  void ClearPasswords();
  // Shows the host window (centred on the screen, the edits emptied) unless
  // it is shown.
  void ShowWindowOnce();
  // Page 0 again, the passwords emptied and the host window hidden.
  void Close();

  // BankView.
  void ShowBankMessage(const char* text) override { ShowMessage(text); }
  void ShowBankSuccess(uint16_t) override { ShowSuccess(); }
  void UpdateWallet() override;
  void ClearInputs() override;
  void OpenPasswordPage(const char* notice) override;

  int page() const { return page_; }
  BankTabButton* tab(int page) const { return tabs_[page]; }
  BankPage* page_element(int page) const { return pages_[page]; }
  BankFetchPage* fetch_page() const { return fetch_; }
  BankDepositPage* deposit_page() const { return deposit_; }
  BankTransferPage* transfer_page() const { return transfer_; }
  BankPasswordPage* password_page() const { return password_; }
  BankMessageBox* message_box() const { return box_; }
  engine::GUI* mask() const { return mask_; }
  engine::uiTextCtrl* wallet_text() const { return wallet_; }
  engine::uiButton* close_button() const { return close_; }
  widgets::uiVirtualKeyboard* keyboard() const { return keyboard_; }
  BankService* bank() const { return bank_; }

 private:
  BankService* bank_;
  int page_ = kBankFetchPage;
  engine::uiButton* close_ = nullptr;
  BankTabButton* tabs_[4] = {};
  engine::uiTextCtrl* wallet_ = nullptr;
  engine::uiButton* obtain_ = nullptr;
  engine::GUI* mask_ = nullptr;
  BankPage* pages_[4] = {};
  BankFetchPage* fetch_ = nullptr;
  BankDepositPage* deposit_ = nullptr;
  BankTransferPage* transfer_ = nullptr;
  BankPasswordPage* password_ = nullptr;
  BankMessageBox* box_ = nullptr;
  widgets::uiVirtualKeyboard* keyboard_ = nullptr;
};

// The bank window's host: closing it closes the bank (hidden, passwords
// emptied), never destroys it.
class BankHostWindow : public engine::BaseWnd {
 public:
  BOOL OnClose(engine::GuiShell* shell) override;
  BankWindow* view = nullptr;
};

}  // namespace TableRoomOne
