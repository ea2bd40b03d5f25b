// The room's skinned message boxes: a caption, an icon, a text, buttons
// chosen by flags (widgets::MsgDlgFlag) and a callback that receives the
// pressed button. `MessageBoxPanel` is the element over the table view and
// reads an optional link from a small markup; `RoomMessageBox` is the root
// of its own window and shows plain text.
#pragma once

#include <cstdint>
#include <string>

#include "engine/controls/button.h"
#include "engine/controls/text_ctrl.h"
#include "widgets/MsgButtons.h"
#include "widgets/MsgDlg.h"

namespace TableRoomOne {

class LinkButton;
class StyleElement;

// A message taken from the markup <MSG><TEXT>…</TEXT><A LINK=".." X=".." Y="..">caption</A></MSG>,
// or the whole text when it is no such markup (or its TEXT is empty).
struct MessageMarkup {
  std::string text;
  std::string link_caption;
  std::string link_address;
  int x = -1, y = -1;
};
MessageMarkup ParseMessageMarkup(const char* text);

// Bytes of the longest line (lines end at line feeds; the last one counts).
size_t LongestLineBytes(const std::string& text);

class MessageBoxBase : public engine::GUI {
 public:
  static constexpr int32_t kHeight = 170;
  static constexpr int32_t kMinWidth = 320;

  BOOL OnCreate(int32_t width, int32_t height) override;
  void OnSize(int32_t width, int32_t height) override;
  LRESULT OnNotify(engine::GUI* sender, uint32_t code, WPARAM wparam, LPARAM lparam) override;

  // Shows the six buttons by their flag bits.
  void SetButtons(uint32_t flags);

  engine::uiTextCtrl* text() const { return text_; }
  engine::GUI* icon() const { return icon_; }
  engine::GUI* caption() const { return caption_; }
  engine::uiButton* closeButton() const { return buttons_.close; }
  engine::uiButton* okButton() const { return buttons_.ok; }
  engine::uiButton* cancelButton() const { return buttons_.cancel; }
  engine::uiButton* yesButton() const { return buttons_.yes; }
  engine::uiButton* noButton() const { return buttons_.no; }
  engine::uiButton* exitLobbyButton() const { return buttons_.exitLobby; }
  engine::uiButton* exitRoomButton() const { return buttons_.exitRoom; }
  LinkButton* link() const { return link_; }

 protected:
  explicit MessageBoxBase(bool with_link) : withLink_(with_link) {}
  // Stores the callback (replacing a pending one), then the buttons, their
  // places and the icon and caption frames for the flags.
  void Prepare(uint32_t flags, widgets::MsgDlgListener* callback, uint32_t value1, uint32_t value2);
  void Finish(uint32_t result);
  // What a pressed button does to the box before the callback runs.
  virtual void Close() { Show(FALSE); }

 private:
  bool withLink_;
  StyleElement* background_ = nullptr;
  engine::GUI* icon_ = nullptr;
  engine::GUI* caption_ = nullptr;
  engine::uiTextCtrl* text_ = nullptr;
  widgets::MsgButtonSet buttons_;
  LinkButton* link_ = nullptr;
  widgets::MsgDlgListener* callback_ = nullptr;
  uint32_t value1_ = 0, value2_ = 0;
};

// The element over the table view ("消息面板1").
class MessageBoxPanel : public MessageBoxBase {
 public:
  MessageBoxPanel() : MessageBoxBase(true) {}
  // Takes the message (and link) from the markup, sizes the box from the
  // longest line (6 pixels a byte + 141, at least 320; 170 high), shows it.
  void ShowMessage(const char* text, uint32_t flags, widgets::MsgDlgListener* callback, uint32_t value1,
                   uint32_t value2);
};

// The box as the root of the room message box's own window: a pressed
// button hides the window too.
class WindowMessageBox : public MessageBoxPanel {
 protected:
  void Close() override {
    Show(FALSE);
    ShowShellWindow(FALSE);
  }
};

// The root of the notice window: plain text, a region with corners cut to a
// radius of 3, dragged by its top 22 pixels.
class RoomMessageBox : public MessageBoxBase {
 public:
  static constexpr int32_t kDragBandHeight = 22;

  RoomMessageBox() : MessageBoxBase(false) {}
  void ShowMessage(const char* text, uint32_t flags, widgets::MsgDlgListener* callback, uint32_t value1,
                   uint32_t value2);
  void OnSize(int32_t width, int32_t height) override;
  void OnParentSize(int32_t width, int32_t height) override { SetSize(width, height); }
  void OnLButton(int32_t local_x, int32_t local_y, int32_t state) override;
  // 0x2400 to the parent of its window (its window as the word parameter, a
  // zeroed panel record as the long one); 0.
  LRESULT NotifyParentWindow();

 protected:
  void Close() override { ShowShellWindow(FALSE); }
};

}  // namespace TableRoomOne
