#include "notices/message_box_panel.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "engine/config/xml_parser.h"
#include "notices/link_button.h"
#include "panel/PanelNotifyRecord.h"
#include "platform/user/winuser.h"
#include "room_helpers.h"
#include "widgets/WindowRegion.h"
#include "widgets/attach.h"

namespace TableRoomOne {

namespace {

using engine::GUI;

using widgets::detail::AttachNew;

GUI* AddPicture(GUI* parent, const char* name, const char* skin) {
  return AttachNew<GUI>(parent, 0, 0, [&](GUI& g) { return g.CreateWithAnimation(name, skin, 0, 0, nullptr, 0); });
}

struct ParserRelease {
  void operator()(engine::XmlParser* parser) const {
    if (parser) parser->Release();
  }
};

}  // namespace

MessageMarkup ParseMessageMarkup(const char* text) {
  MessageMarkup markup;
  const std::string whole = text ? text : "";
  std::unique_ptr<engine::XmlParser, ParserRelease> parser(engine::CreateXmlParser());
  if (parser && parser->LoadData(whole.data(), whole.size(), 0)) {
    engine::XmlNode root = parser->FirstElement(nullptr, TRUE);
    if (root && std::strcmp(parser->GetName(root), "MSG") == 0) {
      if (engine::XmlNode message = parser->FirstChildElement(root, "TEXT", TRUE)) {
        const char* value = parser->GetValue(message);
        markup.text = value ? value : "";
      }
      if (engine::XmlNode link = parser->FirstChildElement(root, "A", TRUE)) {
        const char* caption = parser->GetValue(link);
        markup.link_caption = caption ? caption : "";
        markup.link_address = parser->GetAttribute(link, "LINK", "", TRUE);
        markup.x = parser->GetAttributeInt(link, "X", -1, TRUE);
        markup.y = parser->GetAttributeInt(link, "Y", -1, TRUE);
      }
    }
  }
  if (markup.text.empty()) {
    markup = MessageMarkup{};
    markup.text = whole;
  }
  return markup;
}

size_t LongestLineBytes(const std::string& text) {
  size_t longest = 0;
  for (size_t start = 0;;) {
    const size_t end = text.find('\n', start);
    longest = std::max(longest, (end == std::string::npos ? text.size() : end) - start);
    if (end == std::string::npos) return longest;
    start = end + 1;
  }
}

BOOL MessageBoxBase::OnCreate(int32_t width, int32_t height) {
  if (!GUI::OnCreate(width, height)) return FALSE;
  background_ = AttachNew<StyleElement>(this, 0, 0, [](StyleElement& b) { return b.CreateStyled("背景框", "MsgDlg.BGStyle", 3, 0); });
  if (!background_) return FALSE;
  background_->Enable(FALSE);
  if (!(icon_ = AddPicture(this, "提示图标", "MsgDlg.IconInf"))) return FALSE;
  if (!widgets::CreateMsgButtons(this, &buttons_)) return FALSE;
  if (withLink_) {
    if (!(link_ = AttachNew<LinkButton>(this, 0, 0, [](LinkButton& l) { return l.Create("链接跳转按钮", 0, 0, nullptr, 0); })))
      return FALSE;
    link_->Show(FALSE);
  }
  if (!(caption_ = AddPicture(this, "提示", "MsgDlg.Caption"))) return FALSE;
  text_ = AttachNew<engine::uiTextCtrl>(this, 0, 0, [](engine::uiTextCtrl& t) { return t.Create("内容", 800, 60, nullptr, 0); });
  if (!text_) return FALSE;
  text_->SetPosition(85, 48);
  text_->SetAutoSize(FALSE);
  text_->SetTextColor(0xFF000000u);
  text_->SetAlign(-1, -1);
  text_->Enable(FALSE);
  return TRUE;
}

void MessageBoxBase::OnSize(int32_t width, int32_t height) {
  GUI::OnSize(width, height);
  if (buttons_.close) buttons_.close->SetPosition(width - buttons_.close->GetWidth() - 5, 0);
  if (background_) {
    background_->SetPosition(0, 0);
    background_->SetSize(width, height);
  }
  if (icon_) icon_->SetPosition(18, 55);
  if (caption_) caption_->SetPosition(9, 8);
}

void MessageBoxBase::SetButtons(uint32_t flags) {
  widgets::ShowMsgButtons(buttons_.answers(), flags);
}

void MessageBoxBase::Prepare(uint32_t flags, widgets::MsgDlgListener* callback, uint32_t value1, uint32_t value2) {
  callback_ = callback;
  value1_ = value1;
  value2_ = value2;
  SetButtons(flags);
  widgets::PlaceMsgButtons(buttons_.answers(), GetWidth(), GetHeight(), flags);
  const int32_t frame = (flags & widgets::MsgIconFrame1)   ? 1
                        : (flags & widgets::MsgIconFrame2) ? 2
                        : (flags & widgets::MsgIconFrame0) ? 0
                                                           : -1;
  if (frame >= 0) {
    icon_->SetFrame(frame, TRUE, FALSE);
    caption_->SetFrame(frame, TRUE, FALSE);
  }
}

void MessageBoxBase::Finish(uint32_t result) {
  Close();
  // Taken before the call, so that a ShowMessage from the callback keeps its own.
  widgets::MsgDlgListener* callback = callback_;
  callback_ = nullptr;
  if (callback) callback->OnMsgDlgResult(result, value1_, value2_);
}

LRESULT MessageBoxBase::OnNotify(GUI* sender, uint32_t code, WPARAM wparam, LPARAM lparam) {
  if (code != engine::kNotifyButtonClick || !sender) return GUI::OnNotify(sender, code, wparam, lparam);
  const struct {
    GUI* button;
    uint32_t result;
  } results[] = {{buttons_.close, widgets::MsgClosed},         {buttons_.ok, widgets::MsgOk},
                 {buttons_.cancel, widgets::MsgCancel},        {buttons_.exitLobby, widgets::MsgExitLobby},
                 {buttons_.exitRoom, widgets::MsgExitRoom},    {buttons_.yes, widgets::MsgYes},
                 {buttons_.no, widgets::MsgNo}};
  for (const auto& r : results) {
    if (sender == r.button) {
      Finish(r.result);
      break;
    }
  }
  return 0;
}

void MessageBoxPanel::ShowMessage(const char* text, uint32_t flags, widgets::MsgDlgListener* callback,
                                  uint32_t value1, uint32_t value2) {
  const MessageMarkup markup = ParseMessageMarkup(text);
  this->text()->SetText(markup.text.c_str(), 0);
  if (!markup.link_caption.empty()) {
    link()->SetLink(markup.link_caption.c_str(), markup.link_address.c_str());
    if (markup.x >= 0)
      link()->SetPosition(markup.x, markup.y);
    else
      link()->SetPosition(this->text()->GetX(), 100);
    link()->Show(TRUE);
    link()->BringToFront();
  } else {
    link()->Show(FALSE);
  }
  const int32_t width = std::max<int32_t>(static_cast<int32_t>(6 * LongestLineBytes(markup.text) + 141), kMinWidth);
  SetSize(width, kHeight);
  Show(TRUE);
  Prepare(flags, callback, value1, value2);
}

void RoomMessageBox::ShowMessage(const char* text, uint32_t flags, widgets::MsgDlgListener* callback,
                                 uint32_t value1, uint32_t value2) {
  this->text()->SetText(text ? text : "", 0);
  Show(TRUE);
  Prepare(flags, callback, value1, value2);
}

void RoomMessageBox::OnSize(int32_t width, int32_t height) {
  MessageBoxBase::OnSize(width, height);
  widgets::SetRoundedWindowRegion(GetShellWindow(), width, height, 3);
}

void RoomMessageBox::OnLButton(int32_t local_x, int32_t local_y, int32_t state) {
  MessageBoxBase::OnLButton(local_x, local_y, state);
  if (state == engine::kButtonDown && local_y < kDragBandHeight) DragShellWindow();
}

LRESULT RoomMessageBox::NotifyParentWindow() {
  const HWND window = GetShellWindow();
  const HWND parent = window ? ::GetParent(window) : 0;
  if (!parent) return 0;
  PanelNotifyRecord record{};
  SendMessageA(parent, 0x2400, static_cast<WPARAM>(window), reinterpret_cast<LPARAM>(&record));
  return 0;
}

}  // namespace TableRoomOne
