// The chat panel: the input line, sending a line with its speaker text,
// receiving a line by its kind bits, system lines, the chat target; the
// start and change-seat buttons and the advertisement views.
#include <cstring>
#include <iterator>
#include <optional>
#include <string>

#include "chess/controls/html_view.h"
#include "chess/controls/rich_view.h"
#include "chess/engine/text_ctrl.h"
#include "chess/framework/chat_speaker.h"
#include "chess/framework/control_as.h"
#include "chess/framework/game_framework.h"
#include "engine/log/engine_log.h"
#include "frame/core/chat_text.h"
#include "frame/core/text_cut.h"
#include "platform/kernel/shell.h"

namespace chess::framework {

namespace {

using ::chess::engine::GUI;

// Starting colour of a typed line; OnChatInput gets its address and may change it before the line
// is sent.
constexpr uint32_t kInputColour = 0xFF000000u;
// Bits of a received line's kind, tested in this order of precedence: with kKindChatLine set the
// other two are ignored, so kind 3 goes to the chat view without scrolling.
constexpr uint8_t kKindChatLine = 0x01;
constexpr uint8_t kKindScrolling = 0x02;
constexpr uint8_t kKindNotice = 0x04;
constexpr uint8_t kSeatStart = 0x01;
constexpr uint8_t kSeatChange = 0x02;
constexpr size_t kAddressLogBytes = 255;
constexpr char kTooLong[] = "【系统提示】您输入的聊天信息太长了!";

}  // namespace

// --- controls of the chat panel and the main window ---

controls::uiRichView* uiGameFramework::GetChatRichView() {
  return ControlAs<controls::uiRichView>(FindControl("", "KW_CHAT_PANEL_RICH_VIEW"));
}

::chess::engine::uiEditCtrl* uiGameFramework::GetChatEdit() {
  return ControlAs<::chess::engine::uiEditCtrl>(FindControl("", "KW_CHAT_PANEL_EDIT_CTRL"));
}

GUI* uiGameFramework::GetFrameworkControl(const char* name) { return FindControl("FW", name); }

// Returns 0 only when the view is missing; an empty or refused address leaves the page as it is
// and still gives 1.
int uiGameFramework::NavigateControl(const char* name, const char* address) {
  auto* view = ControlAs<controls::uiHtmlView>(GetFrameworkControl(name));
  if (view == nullptr) return 0;
  if (address == nullptr || address[0] == 0) return 1;
  // Addresses come from the server: web addresses only.
  const std::optional<std::string> checked = platform::CheckWebAddress(address);
  if (!checked) {
    ::engine::WriteLog(0, "NavigateControl => refused address \"%s\".",
                       frame::CutText(address, kAddressLogBytes).c_str());
    return 1;
  }
  view->Navigate(checked->c_str());
  return 1;
}

// The id is kept even when no such player is found; the label then reads just "To:", and SendChat
// looks the player up again for each line.
int uiGameFramework::SetChatTarget(uint32_t low, uint32_t high) {
  chatTargetLow_ = low, chatTargetHigh_ = high;
  PlayerRecord* target = nullptr;
  GetPlayer(low, high, &target);
  if (auto* to = ControlAs<::chess::engine::uiTextCtrl>(FindControl("", "KW_CHAT_PANEL_TEXT_CHAT_TO")))
    to->SetText(("To:" + (target != nullptr ? target->Nickname() : std::string())).c_str());
  return 1;
}

// --- sending ---

void uiGameFramework::SendChatInput() {
  ::chess::engine::uiEditCtrl* edit = GetChatEdit();
  if (edit == nullptr) return;
  const std::string text = edit->GetText();
  // Without a game area nothing is sent, yet the input line is still cleared below, as it is after
  // a refused or overlong line.
  if (!text.empty() && gameArea_ != nullptr) {
    uint32_t colour = kInputColour;
    // A non-zero answer means the game has dealt with the input itself, so it doesn't go out as
    // chat.
    if (gameArea_->OnChatInput(&colour, text.c_str()) == 0) SendChat(colour, text.c_str());
  }
  edit->SetText("");
}

int uiGameFramework::SendChat(uint32_t colour, const char* text) {
  if (text == nullptr) return 0;
  // The game is asked before the length check, so it sees overlong lines too, and the warning
  // appears even for a line it has taken.
  const int taken = gameArea_ != nullptr ? gameArea_->OnChatSending(colour, text) : 0;
  // Counted in bytes, not characters; a text that exactly fills the field is refused, since no
  // room would be left for its ending zero.
  if (std::strlen(text) >= sizeof(ChatMessage::text)) {
    const uint32_t warning = gameArea_ != nullptr ? static_cast<uint32_t>(gameArea_->GetMatchTextColour()) : 0;
    ShowSystemText(warning, kTooLong);
    return 0;
  }
  if (taken != 0) return 0;
  PlayerRecord* self = nullptr;
  if (!GetSelfPlayer(&self)) return 0;
  PlayerRecord* target = nullptr;
  // A target of 0/0, one no longer found, or the player himself makes the line an untargeted one.
  const bool to_target = (chatTargetLow_ != 0 || chatTargetHigh_ != 0) &&
                         GetPlayer(chatTargetLow_, chatTargetHigh_, &target) && target != self;
  const std::string target_name = to_target ? target->Nickname() : std::string();
  const std::string speaker = OutgoingSpeaker(self->Nickname(), to_target ? &target_name : nullptr);
  ChatMessage chat;
  chat.bid = self->Bid(), chat.nid = self->Nid();
  chat.kind = kKindNotice;
  chat.colour = colour;
  std::memcpy(chat.speaker, speaker.data(), speaker.size());
  std::memcpy(chat.text, text, std::strlen(text));
  return SendChatRecord(chat);
}

// Returns 0 when the game area takes the text over, 1 when it was appended to the chat here.
int uiGameFramework::ShowSystemText(uint32_t colour, const char* text) {
  if (gameArea_ != nullptr && gameArea_->OnSystemText(colour, text != nullptr ? text : "") != 0) return 0;
  AppendChat(true, text, colour);
  return 1;
}

// --- receiving ---

void uiGameFramework::OnChatReceived(const ChatMessage& chat) {
  if (gameArea_ != nullptr &&
      gameArea_->OnChatLine(chat.nid, chat.bid, chat.speaker, chat.text, chat.colour, chat.kind) != 0)
    return;
  // The speaker (bid, nid) names is a player at the table: the line is his.
  PlayerRecord* sender = nullptr;
  // GetPlayer takes the low half (nid) first, then the high half (bid).
  const bool at_table = (chat.bid != 0 || chat.nid != 0) && GetPlayer(chat.nid, chat.bid, &sender);
  const std::string sender_name = at_table ? sender->Nickname() : std::string();
  const std::string speaker = ShownSpeaker(chat.bid, chat.nid, chat.speaker, at_table ? &sender_name : nullptr);
  // The chat view takes markup: the line escaped. The scrolling text shows
  // plain text.
  const std::string shown = frame::ReceivedChatLine(speaker.c_str(), chat.text);
  const std::string plain_speaker = frame::ChatEntitiesToText(speaker.c_str());
  const std::string plain_text = frame::ChatEntitiesToText(chat.text);
  const std::string plain = plain_speaker.empty() ? plain_text : plain_speaker + ":" + plain_text;
  // A scrolling line reaches the chat view only if SetMovingText returns 0. A notice from 0/0 is
  // shown in both places, while a notice with a sender, such as SendChat builds, goes to the chat
  // view alone.
  if ((chat.kind & kKindChatLine) == 0) {
    if (chat.kind & kKindScrolling) {
      if (SetMovingText(plain.c_str())) return;
    } else if ((chat.kind & kKindNotice) && chat.bid == 0 && chat.nid == 0) {
      SetMovingText(plain.c_str());
    }
  }
  ShowSystemText(chat.colour, shown.c_str());
}

// --- the seat buttons and the advertisement views ---

void uiGameFramework::OnSeatButtons(uint8_t flags) {
  if (gameArea_ != nullptr && gameArea_->OnSeatButtons(flags) != 0) return;
  // The start button wins when both bits are set: flags 3 shows only "KW_BTN_START_GAME". Flags
  // without either bit change nothing, and no button is hidden here.
  const char* button = (flags & kSeatStart) ? "KW_BTN_START_GAME" : (flags & kSeatChange) ? "KW_BTN_CHANGE_SEAT" : nullptr;
  if (button == nullptr) return;
  ShowByName(button, 1);
  EnableByName(button, 1);
}

void uiGameFramework::OnAdvertView(uint8_t place, const char* address) {
  static constexpr const char* kViews[] = {"KW_RIGHT_BAR_AD", "KW_TITLE_BAR_AD"};
  // Place 0 is the right bar and 1 the title bar; higher places are ignored.
  if (place < std::size(kViews)) NavigateControl(kViews[place], address);
}

}  // namespace chess::framework
