// The lobby's message box: the root element of a small popup window that
// shows one message with an icon, a caption picture and up to six buttons,
// optionally closes itself after three seconds and reports the button that
// ended it to a listener. Modeless: Show returns at once.
#pragma once

#include "engine/controls/button.h"
#include "engine/controls/style_ctrl.h"
#include "engine/controls/text_ctrl.h"

#include <cstdint>

namespace widgets {

class MsgDlgListener {
 public:
  virtual ~MsgDlgListener() = default;
  virtual void OnMsgDlgResult(uint32_t result, uint32_t value1, uint32_t value2) = 0;
};

// Flags of MsgDlg::Show (combinable) and the results reported.
enum MsgDlgFlag : uint32_t {
  MsgOk = 0x0001,
  MsgCancel = 0x0002,
  MsgClosed = 0x0004,  // result only: the close button or the countdown
  MsgExitLobby = 0x0008,
  MsgExitRoom = 0x0010,
  MsgYes = 0x0020,
  MsgNo = 0x0040,
  MsgAutoClose = 0x0080,
  MsgIconFrame1 = 0x1000,
  MsgIconFrame0 = 0x2000,
  MsgIconFrame2 = 0x4000,
};

// The lobby's box, or the login module's, which has no dialog font, no
// countdown (0x80 closes nothing) and 6 x 6 window corners.
enum class MsgDlgBuild { kLobby, kLogin };

class MsgDlg : public engine::GUI {
 public:
  static constexpr uint32_t kAutoCloseMs = 3000;
  static constexpr int32_t kDragBandHeight = 22;

  explicit MsgDlg(MsgDlgBuild build = MsgDlgBuild::kLobby) : build_(build) {}
  ~MsgDlg() override;

  // Shows the host window and the message; a listener replaces the earlier
  // one, which is then never called. Returns 1.
  int32_t Show(const char* text, uint32_t flags, MsgDlgListener* listener, uint32_t value1, uint32_t value2);

  // Builds the children; 0 when one cannot be made.
  BOOL OnCreate(int32_t width, int32_t height) override;
  void OnSize(int32_t width, int32_t height) override;
  // Takes the size of its window.
  void OnParentSize(int32_t width, int32_t height) override;
  // The countdown, then the engine's update.
  BOOL OnUpdate(float seconds) override;
  void OnLButton(int32_t local_x, int32_t local_y, int32_t state) override;
  LRESULT OnNotify(engine::GUI* sender, uint32_t code, WPARAM wparam, LPARAM lparam) override;

  DWORD font() const { return font_; }
  engine::uiTextCtrl* messageText() const { return message_; }
  engine::uiTextCtrl* countdownText() const { return countdown_; }
  engine::GUI* icon() const { return icon_; }
  engine::GUI* caption() const { return caption_; }
  engine::uiButton* closeButton() const { return close_; }
  engine::uiButton* okButton() const { return ok_; }
  engine::uiButton* cancelButton() const { return cancel_; }
  engine::uiButton* yesButton() const { return yes_; }
  engine::uiButton* noButton() const { return no_; }
  engine::uiButton* exitLobbyButton() const { return exitLobby_; }
  engine::uiButton* exitRoomButton() const { return exitRoom_; }

 private:
  bool IsLogin() const { return build_ == MsgDlgBuild::kLogin; }
  void Finish(uint32_t result);

  MsgDlgBuild build_;
  DWORD font_ = 0;
  engine::uiStyleCtrl* background_ = nullptr;
  engine::GUI* caption_ = nullptr;
  engine::GUI* icon_ = nullptr;
  engine::uiTextCtrl* message_ = nullptr;
  engine::uiTextCtrl* countdown_ = nullptr;
  engine::uiButton* close_ = nullptr;
  engine::uiButton* ok_ = nullptr;
  engine::uiButton* cancel_ = nullptr;
  engine::uiButton* yes_ = nullptr;
  engine::uiButton* no_ = nullptr;
  engine::uiButton* exitLobby_ = nullptr;
  engine::uiButton* exitRoom_ = nullptr;
  MsgDlgListener* listener_ = nullptr;
  uint32_t value1_ = 0;
  uint32_t value2_ = 0;
  uint32_t countdownStart_ = 0;
  uint32_t countdownDeadline_ = 0;
};

}  // namespace widgets
