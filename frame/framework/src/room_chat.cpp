// The chat of builds whose chat travels as outer 107: received lines and
// popups (101) shown through ShowSystemText with every outside text
// escaped, and the chat line sent to the chat target or to everybody.
#include <string>

#include "frame/framework/game_area.h"
#include "frame/framework/game_framework.h"
#include "frame/framework/rich_view.h"
#include "frame/core/text_cut.h"
#include "protocol/log.h"

namespace frame {
namespace {

namespace V10 = Protocol::V10;

constexpr uint8_t kChatPrivate = 0;
constexpr uint8_t kChatPublic = 1;
constexpr size_t kChatTextMax = 500;

}  // namespace

void GameFramework::OnChatMessage(const V10::ChatMsgBody& chat) {
  // idHigh, idLow: the sender.
  Player* sender = players_.Find(chat.c, chat.b);
  if (!sender) return;
  const char* format = chat.kind == kChatPrivate ? "%s对你说:%s" : chat.kind == kChatPublic ? "%s说:%s" : nullptr;
  if (!format) return;
  const std::string line =
      protocol::FormatText(format, EscapeChatText(sender->GetNickname()).c_str(), EscapeChatText(chat.text).c_str());
  ShowSystemText(chat.a, line.c_str());
}

void GameFramework::OnPopupMessage(const V10::PopupRecord& popup) {
  const uint32_t colour = game_area_ ? game_area_->GetPropsTextColour() : 0;
  const std::string line = EscapeChatText(popup.title) + EscapeChatText(popup.message);
  ShowSystemText(colour, line.c_str());
}

int GameFramework::SendChatToTarget(uint32_t colour, const char* text) {
  if (game_area_ && game_area_->OnChatSend(colour, text) < 0) return 0;
  Player* self = nullptr;
  if (!GetSelfPlayer(&self) || !self) return 1;
  const uint32_t target_low = static_cast<uint32_t>(chat_target_), target_high = static_cast<uint32_t>(chat_target_ >> 32);
  Player* target = chat_target_ != 0 ? players_.Find(target_low, target_high) : nullptr;
  if (target == self) target = nullptr;
  V10::ChatMsgBody chat{};
  chat.a = colour;
  const std::string cut = CutText(text, kChatTextMax);
  cut.copy(chat.text, sizeof chat.text - 1);
  Player* addressed = target ? target : self;
  chat.kind = target ? kChatPrivate : kChatPublic;
  chat.b = addressed->GetAreaId();
  chat.c = addressed->GetNumberId();
  if (target) {
    const std::string line = protocol::FormatText("你对%s说:%s", EscapeChatText(target->GetNickname()).c_str(),
                                                  EscapeChatText(cut.c_str()).c_str());
    ShowSystemText(colour, line.c_str());
  }
  return SendChatMessage(chat) > 0 ? 1 : 0;
}

}  // namespace frame
