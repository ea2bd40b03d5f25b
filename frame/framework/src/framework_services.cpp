// Services of the framework to the game and its own controls: the control
// events of the title bar, the props view and the chat panel, the chat
// sender, the HTML view's navigation and the title bar's state.
#include <cstdio>
#include <cstring>
#include <string>

#include "frame/core/framework_bodies.h"
#include "frame/core/chat_text.h"
#include "frame/framework/control_kinds.h"
#include "frame/framework/emotion_panel.h"
#include "frame/framework/game_area.h"
#include "frame/framework/game_framework.h"
#include "frame/framework/title_bar.h"
#include "platform/user/winuser.h"

namespace frame {

namespace {

// The live edit is looked up by kind and keyword with id 0. The id below matters only to
// ConfiguredChatColour, which matches the configuration record on all three.
constexpr char kChatEditKeyword[] = "KW_CHAT_PANEL_EDIT_CTRL";
constexpr char kChatSendKeyword[] = "KW_CHAT_PANEL_BTN_SEND";
constexpr int kChatEditId = 542;
constexpr int kChatSendId = 543;
constexpr char kChatFaceKeyword[] = "KW_CHAT_PANEL_BTN_FACE";
constexpr int kChatFaceId = 545;

// A null first string matches nothing. The second goes to strcmp unchecked, so it must be a real
// string.
bool Is(const char* a, const char* b) { return a && std::strcmp(a, b) == 0; }

// The HtmlView record matching by the flags in a group's records, or null.
ControlConfig* FindRecord(ControlConfig* root, int flags, int id, const char* keyword) {
  // Depth first, a parent before its children, and the first match wins. The pointer leads into
  // the live tree, so NavigateMatchingView can write the new link through it.
  if (!root) return nullptr;
  if (MatchControlConfig(*root, flags, kKindHtmlView, id, keyword, nullptr)) return root;
  for (ControlConfig& child : root->children) {
    if (ControlConfig* found = FindRecord(&child, flags, id, keyword)) return found;
  }
  return nullptr;
}

}  // namespace

// The game area is asked first. A non-zero answer from it swallows the event and makes this return
// 0, which OnCloseRequest reads as a veto. Otherwise the framework's own handling runs and the
// result is 1.
int GameFramework::OnControlEvent(uint32_t code, uint32_t a, uint32_t b, const char* kind, int id,
                                  const char* keyword) {
  if (game_area_ && game_area_->OnControlEvent(code, a, b, kind, id, keyword) != 0) return 0;
  return OnOwnControl(code, kind, keyword);
}

int GameFramework::OnOwnControl(uint32_t code, const char* kind, const char* keyword) {
  // Enter in the chat edit is turned into a click on the send button, so both take the same path
  // below, including the wait for a panel.
  if (code == adapter::kEditEnterCode && Is(kind, ControlKindName(kKindEditCtrl)) && Is(keyword, kChatEditKeyword)) {
    return OnOwnControl(adapter::kClickCode, ControlKindName(kKindButton), kChatSendKeyword);
  }
  if (code != adapter::kClickCode || !Is(kind, ControlKindName(kKindButton))) return 1;
  // Clicks that come before the panel exists are kept and replayed by OnCreate. Kind and keyword
  // are stored as strings of their own, because the caller's pointers need not live that long.
  if (!panel_) {
    waiting_events_.push_back({code, kind ? kind : "", keyword ? keyword : ""});
    return 1;
  }
  auto* title_bar =
      panel_ ? static_cast<TitleBar*>(panel_->FindControl(kMatchKind, kKindCfgTitleBar, 0, nullptr, nullptr)) : nullptr;
  if (Is(keyword, "KW_TITLE_BAR_BTN_RESTORE")) {
    if (title_bar) title_bar->SetMaximized(0);
  } else if (Is(keyword, "KW_TITLE_BAR_BTN_MAXIMIZE")) {
    if (title_bar) title_bar->SetMaximized(1);
  } else if (Is(keyword, "KW_TITLE_BAR_BTN_MINIMIZE")) {
    ShowWindow(MainWindow(), SW_MINIMIZE);
  } else if (Is(keyword, "KW_ITEM_VIEW_BTN_UPDATE")) {
    // The same request as framework message 2.
    OnFrameworkMessage(2, nullptr, 0);
  } else if (Is(keyword, kChatSendKeyword)) {
    SendChatEdit();
  } else if (Is(keyword, kChatFaceKeyword) && adapter::kChatOverRoomMessages) {
    ToggleEmotionPanel();
  }
  return 1;
}

// Hides the panel if it is showing. Otherwise it is shown only when the current layout has the
// face button, so a layout without that button can close the panel but not open it.
void GameFramework::ToggleEmotionPanel() {
  if (!emotion_panel_) return;
  if (emotion_panel_->IsVisible()) {
    emotion_panel_->Show(FALSE);
    return;
  }
  if (!panel_ || !panel_->FindControl(kMatchKind | kMatchId | kMatchKeyword, kKindButton, kChatFaceId, kChatFaceKeyword,
                                      nullptr))
    return;
  // Layout runs before the panel's size is read for its place. In a framework of 1024 x 768 a
  // panel of 300 x 200 lands at x = 1024 - 300 - 230 = 494 and y = 768 - 200 - 30 = 538.
  emotion_panel_->Layout();
  emotion_panel_->SetPosition(GetWidth() - emotion_panel_->GetWidth() - 230,
                              GetHeight() - emotion_panel_->GetHeight() - 30);
  emotion_panel_->Show(TRUE);
  emotion_panel_->MoveToFront();
}

void GameFramework::InsertEmotion(int code) {
  auto* edit = panel_ ? static_cast<adapter::EditCtrl*>(panel_->FindControl(kMatchKind | kMatchKeyword, kKindEditCtrl,
                                                                            0, kChatEditKeyword, nullptr))
                      : nullptr;
  if (edit) {
    char text[16];
    // The code is padded to three digits: 7 becomes "/em007". Even the longest int fits in the 16
    // bytes with its terminator.
    std::snprintf(text, sizeof text, "/em%03d", code);
    edit->InsertText(text, 0, FALSE);
    if (context_.shell) context_.shell->SetActiveElement(edit);
  }
  // The choice closes the panel even if the layout has no chat edit to take the code.
  if (emotion_panel_) emotion_panel_->Show(FALSE);
}

std::string GameFramework::ChatEditText() {
  auto* edit = panel_ ? static_cast<adapter::EditCtrl*>(panel_->FindControl(kMatchKind | kMatchKeyword, kKindEditCtrl,
                                                                            0, kChatEditKeyword, nullptr))
                      : nullptr;
  // An absent edit and an empty one both give an empty string, and SendChatEdit sends nothing for
  // either.
  return edit ? ChatEditEntities(edit->GetText()) : std::string();
}

// Reads the colour from the configuration of the current group, not from the control on screen, so
// it follows a group switch. Without a matching record the result is 0xFFFFFFFF.
uint32_t GameFramework::ConfiguredChatColour() const {
  const ControlConfig* record =
      FindControlConfig(config_.FindGroupConfig(config_.group_id), kMatchKind | kMatchId | kMatchKeyword,
                        kKindEditCtrl, kChatEditId, kChatEditKeyword, nullptr);
  return record ? record->chat_colour : 0xFFFFFFFFu;
}

void GameFramework::SendChatBoxLine(const std::string& text) {
  Player* self = nullptr;
  GetSelfPlayer(&self);
  uint32_t colour = ConfiguredChatColour();
  // The order of the tests matters. A member value of 1 or more is checked first, so such a player
  // may chat even while looking on. A looker-on without it gets the notice and nothing is sent.
  // Other known players write in black, and the configured colour is left for the case where the
  // own player is not in the table.
  if (self && self->GetMemberValue() >= 1) {
    colour = kTextRed;
  } else if (self && self->GetState() == kPlayerStateLookerOn) {
    ShowSystemText(kTextRed, "旁观非VIP玩家不能聊天!");
    return;
  } else if (self) {
    colour = kTextBlack;
  }
  SendChatToTarget(colour, text.c_str());
}

void GameFramework::SendChatEdit() {
  const std::string text = ChatEditText();
  if (!text.empty()) {
    // The line travels as the edit holds it; the receivers escape it.
    if constexpr (adapter::kChatOverRoomMessages)
      SendChatBoxLine(ChatEntitiesToText(text.c_str()));
    else
      SendChat(ConfiguredChatColour(), text.c_str());
  }
  auto* edit = panel_ ? static_cast<adapter::EditCtrl*>(panel_->FindControl(kMatchKind | kMatchKeyword, kKindEditCtrl,
                                                                            0, kChatEditKeyword, nullptr))
                      : nullptr;
  if (!edit) return;
  // The edit is emptied and focused again whatever became of the line, also when a looker-on was
  // refused.
  edit->ClearText();
  if (context_.shell) context_.shell->SetActiveElement(edit);
}

// Returns 0 only when the game area takes the line over. The result 1 does not prove that anything
// was sent: it is also the answer when the own player is unknown.
int GameFramework::SendChat(uint32_t colour, const char* text) {
  if (game_area_ && game_area_->OnChatSend(colour, text) != 0) return 0;
  Player* self = nullptr;
  if (!GetSelfPlayer(&self) || !self) return 1;
  const uint32_t target_low = static_cast<uint32_t>(chat_target_), target_high = static_cast<uint32_t>(chat_target_ >> 32);
  // Target id 0 means nobody in particular. A target who has left the table, or who is the
  // speaker, is dropped too, and the line then goes out without a target name.
  Player* target = chat_target_ != 0 ? players_.Find(target_low, target_high) : nullptr;
  if (target == self) target = nullptr;
  ChatRecord record;
  record.kind = kChatKindChat;
  record.colour = colour;
  const std::string speaker = SpeakerText(self->GetNickname(), target ? target->GetNickname() : nullptr);
  std::memcpy(record.speaker, speaker.data(), speaker.size());
  // The chat edit's entities are not cut in two.
  const std::string message = CutEscapedText(text ? text : "", kChatMessageField - 1);
  std::memcpy(record.message, message.data(), message.size());
  // What travels is the encoded image of fixed size, not the record's memory, so the struct's
  // padding never reaches the wire.
  uint8_t image[kChatRecordSize];
  EncodeChatRecord(record, image);
  SendGameMessage(kInnerChat, image, sizeof image);
  return 1;
}

int GameFramework::NavigateHtmlView(int id, const char* keyword, const char* address) {
  return NavigateMatchingView(kMatchKind | kMatchId | kMatchKeyword, id, keyword, address);
}

int GameFramework::ShowWebArea(int kind, const char* area, const char* address) {
  // Areas are named by keyword alone, so a null or empty name is refused here before a lookup
  // could run on it.
  if ((kind != kWebAreaKind && kind != kWebViewAreaKind) || !area || !*area) return 0;
  return NavigateMatchingView(kMatchKind | kMatchKeyword, 0, area, address);
}

// Needs both the configuration record and the live view, and changes nothing if either is absent.
// Callers choose through the flags whether the id counts.
int GameFramework::NavigateMatchingView(int flags, int id, const char* keyword, const char* address) {
  ControlConfig* record =
      FindRecord(const_cast<ControlConfig*>(config_.FindGroupConfig(config_.group_id)), flags, id, keyword);
  adapter::Element* view = panel_ ? panel_->FindControl(flags, kKindHtmlView, id, keyword, nullptr) : nullptr;
  if (!record || !view) return 0;
  // The record keeps its own copy of the address and the view is given that copy, so the caller's
  // buffer is not needed afterwards. A null address becomes an empty link.
  record->link = address ? address : "";
  const ControlKindEntry& entry = ControlKindEntryOf(kKindHtmlView);
  if (entry.navigate) entry.navigate(view, record->link.c_str());
  return 1;
}

// The answer 1 means the menu was not taken. The game area is asked only for the text selection
// menu and only when the own player has a member value of at least 1. ConnectChatPageMenu turns a
// 0 from here into the view's 1.
int GameFramework::OnChatPageMenu(uint32_t menu_kind) {
  constexpr uint32_t kTextSelectionMenu = 4;
  Player* self = nullptr;
  if (menu_kind != kTextSelectionMenu || !GetSelfPlayer(&self) || !self || self->GetMemberValue() < 1 || !game_area_)
    return 1;
  return game_area_->OnChatPageMenu();
}

int GameFramework::IsTitleBarMaximized() {
  auto* title_bar =
      panel_ ? static_cast<TitleBar*>(panel_->FindControl(kMatchKind, kKindCfgTitleBar, 0, nullptr, nullptr)) : nullptr;
  // A layout without a title bar, or no panel yet, counts as not maximized.
  return title_bar ? title_bar->IsMaximized() : 0;
}

}  // namespace frame
