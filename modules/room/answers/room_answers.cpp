// The server's answers to the player's own actions (kick, auto-play, props
// use), chat and props events of other players, and the end of entering
// the room; most are also relayed to a linked game client.
#include <cstring>
#include <string>
#include <string_view>

#include "chat/chat_html.h"
#include "chat/chat_page_view.h"
#include "chat/chat_rules.h"
#include "engine/file/work_folders.h"
#include "main_frame.h"
#include "platform/kernel/codepage.h"
#include "platform/kernel/profile.h"
#include "protocol/v10/ids.h"
#include "room_strings.h"

namespace TableRoomOne {

namespace V10 = Protocol::V10;
namespace RC = Protocol::V10::Game::RoomClient;

namespace {

constexpr uint32_t kRed = 0xFFFF0000u;
constexpr uint32_t kBlue = 0xFF0000FFu;
constexpr char kNoticeTitle[] = "【系统提示】";
constexpr size_t kGameChatLineMax = 252;

std::string FieldText(const char* text, size_t size) { return std::string(text, strnlen(text, size)); }

std::string Escaped(std::string text) {
  EscapeHtml(text);
  return text;
}

const char* KickText(uint8_t result) {
  switch (result) {
    case 0: return "您成功将对方踢出本桌！";
    case 1: return "踢人失败，您不是VIP成员！";
    case 2: return "踢人失败，您还没有坐下！";
    case 3: return "踢人失败，对方未与你同桌！";
    case 4: return "踢人失败，游戏开始后禁止踢人！";
    case 5: return "踢人失败，对方为VIP会员！";
    case 6: return "踢人失败，您不能踢出自己！";
    case 7: return "踢人失败！";
    default: return "";
  }
}

const char* HintTemplate(uint32_t props_id) {
  switch (props_id) {
    case 50: return "{FORMUSER}送给{TOUSER}一朵鲜花，{TOUSER}增加1点魅力值。";
    case 51: return "{FORMUSER}送给{TOUSER}一颗钻石，{TOUSER}增加10点魅力值。";
    case 70: return "{FORMUSER}扔给{TOUSER}一个鸡蛋，{TOUSER}减少1点魅力值。";
    case 71: return "{FORMUSER}扔给{TOUSER}一个板砖，{TOUSER}减少10点魅力值。";
    default: return "{FORMUSER}为{TOUSER}使用了{PROPSCOUNT}个{PROPSNAME}。";
  }
}

// "【nickname】" with the nickname escaped.
std::string Bracketed(const PlayerRecord& player) {
  return "【" + Escaped(FieldText(player.info.nickname, sizeof player.info.nickname)) + "】";
}

}  // namespace

void MainFrame::RegisterAnswerHandlers() {
  auto& d = dispatcher_;
  d.On<V10::ChatMsgBody>(V10::ChatMsg, [this](const auto& b) { OnChatMsg(b); });
  d.On<V10::RespVipKickUserBody>(RC::RespVipKickUser, [this](const auto& b) { OnRespVipKickUser(b); });
  d.On<V10::RespDoTrustOptBody>(RC::RespDoTrustOpt, [this](const auto& b) { OnRespDoTrustOpt(b); });
  d.On<V10::EnterRoomFinishBody>(RC::EnterRoomFinish, [this](const auto&) { OnEnterRoomFinish(); });
  d.On<V10::RespUsePropsBody>(RC::RespUseProps, [this](const auto& b) { OnRespUseProps(b); });
  d.On<V10::RptAttUpdateBody>(RC::RptAttUpdate, [this](const auto& b) { OnAttributeUpdate(b); });
  d.On<V10::OtherTimePropsBody>(RC::OtherTimeProps, [this](const auto& b) { OnTimedProps(b); });
  d.On<V10::HintUsePropsBody>(RC::HintUseProps, [this](const auto& b) { OnHintUseProps(b); });
  d.On<V10::RespClientTransferBody>(RC::RespClientTransfer, [this](const auto& b) { OnRespClientTransfer(b); });
  d.On<V10::ClientTransferBody>(RC::ReqClientTransfer, [this](const auto& b) { OnClientTransfer(b); });
}

void MainFrame::SystemLineAndGameNotice(const std::string& text) {
  AddSystemMessage(text.c_str(), kRed, 1);
  ForwardPopupToGame(kNoticeTitle, text.c_str());
}

void MainFrame::OnChatMsg(const V10::ChatMsgBody& chat) {
  const std::string text = FieldText(chat.text, sizeof chat.text);
  if (IsChatCommand(text.c_str())) return;
  switch (chat.kind) {
    case 0:
    case 1:
      SendRecordToGame(V10::ChatMsg, chat);
      return;
    case 2: {
      AddSystemMessage(text.c_str(), kRed, 1);
      V10::RoomChatLineBody line{};
      std::memcpy(line.text, text.data(), platform::SafeCutLength(text, kGameChatLineMax));
      SendRecordToGame(V10::Game::GameSeat::CMDT_ROOM_CHATLINE, line);
      return;
    }
    case 3:
      // Another player's text: shown as text, never as markup.
      if (chat_view_) chat_view_->AddText(Escaped(text).c_str(), chat.a | 0x8000u);
      return;
    case 4:
    case 5:
      if (chat_view_) chat_view_->AddText("", chat.a | 0x8000u);
      return;
    default:
      return;
  }
}

void MainFrame::OnRespVipKickUser(const V10::RespVipKickUserBody& body) { SystemLineAndGameNotice(KickText(body.value)); }

void MainFrame::OnRespDoTrustOpt(const V10::RespDoTrustOptBody& body) {
  if (body.result == 0) {
    AddSystemMessage("设置托管状态成功.", kRed, 1);
  } else {
    AddSystemMessage(FieldText(body.popup.message, sizeof body.popup.message).c_str(), kRed, 1);
  }
}

void MainFrame::OnEnterRoomFinish() {
  char config[MAX_PATH] = {};
  if (engine::GetAreaDirPath("Config\\Config.ini", config, sizeof config)) {
    char value[4096] = {};
    GetPrivateProfileStringA("SIGNINPANEL", "IPLimit", "0", value, sizeof value - 1, config);
    if (platform::EqualsNoCase(value, "1")) {
      player_options_.options[0] |= 1;  // bit 0 of the first (little-endian) word
      SendBounded(RC::ReqPlayerOption, player_options_, sizeof player_options_.options);
    }
  }
  SelectChannelServer();
  // The room page reloads; a room without one keeps its web view hidden
  // (shown empty, it would cover the lower desks).
  if (chat_web_view_ && chat_web_view_->IsVisible()) {
    chat_web_view_->Show(FALSE);
    chat_web_view_->Show(TRUE);
  }
}

std::string MainFrame::PropsName(uint32_t id) {
  const ItemLibrary& library = props_.library();
  if (const ItemLibrary::PropsEntry* entry = library.FindProps(id)) return (*entry)[2];
  auto set = library.sets().find(id);
  return set == library.sets().end() ? std::string() : set->second[2];
}

void MainFrame::OnRespUseProps(const V10::RespUsePropsBody& body) {
  commands_.clearing_score = false;
  std::string text;
  if (body.result == 0) {
    switch (body.props_id) {
      case 5:
        if (PlayerRecord* self = FindSelf()) {
          self->info.score = 0;
          ShowOwnPlayer(self);
        }
        text = "负分清零使用成功，您的积分已清零！";
        break;
      case 50:
      case 51:
      case 70:
      case 71:
      case 301:
        break;  // the hint 11056 tells these
      default:
        text = "您成功的使用了{PRORSNAME}道具！";
        StringReplaceAll(text, "{PRORSNAME}", PropsName(body.props_id));
        break;
    }
    props_.ApplyUse(body.props_id, body.value_a);
    *props_store_.Add(own_id_a_, own_id_b_) = props_.record();
  } else if (body.result == 30) {
    text = "您的积分未小于零分，无法使用负分清零功能！";
  } else if (body.result == 6) {
    text = "您的元宝不足无法购买该物品！";
  } else {
    text = "使用{PRORSNAME}道具失败！(#{ERRORID})";
    StringReplaceFormat(text, "{ERRORID}", "%d", static_cast<int>(body.result));
    StringReplaceAll(text, "{PRORSNAME}", PropsName(body.props_id));
  }
  if (!text.empty()) SystemLineAndGameNotice(text);
  SendRecordToGame(RC::RespUseProps, body);
}

void MainFrame::OnAttributeUpdate(const V10::RptAttUpdateBody& body) {
  PlayerPropsRecord* stored = props_store_.Add(body.area_id, body.number_id);
  stored->charm = static_cast<uint32_t>(body.charm);
  stored->further_count = body.count;
  std::memcpy(stored->further, body.values, sizeof stored->further);
  if (PlayerRecord* player = FindPlayer(body.number_id, body.area_id)) {
    player->charm = body.charm;
    player->further = body.attribute;
    if (PlayerKey(*player) == GetSelfId()) ShowOwnPlayer(player);
    players_.Update(body.number_id, body.area_id, player, 0);
  }
  SendRecordToGame(RC::RptAttUpdate, body);
}

void MainFrame::OnTimedProps(const V10::OtherTimePropsBody& body) {
  PlayerPropsRecord* stored = props_store_.Add(body.area_id, body.number_id);
  stored->timed_count = body.count;
  std::memcpy(stored->timed_ids, body.ids, sizeof stored->timed_ids);
  std::memcpy(stored->timed_amounts, body.amounts, sizeof stored->timed_amounts);
  SendRecordToGame(RC::OtherTimeProps, body);
}

void MainFrame::OnHintUseProps(const V10::HintUsePropsBody& body) {
  const PlayerRecord* sender = FindPlayer(body.sender_number, body.sender_area);
  const PlayerRecord* receiver = FindPlayer(body.receiver_number, body.receiver_area);
  const uint64_t self = GetSelfId();
  const std::string param = Escaped(FieldText(body.text, sizeof body.text));
  if (sender) {
    const bool from_self = PlayerKey(*sender) == self;
    if (body.props_id == 301) {
      std::string line = "{FORMUSER}说:{PARAM}";
      StringReplaceAll(line, "{FORMUSER}", from_self ? "【您】" : Bracketed(*sender));
      StringReplaceAll(line, "{PARAM}", param);
      AddSystemMessage(line.c_str(), kBlue, 3);
    }
    if (receiver) {
      std::string line = HintTemplate(body.props_id);
      std::string to = sender == receiver ? "自己" : PlayerKey(*receiver) == self ? "您" : Bracketed(*receiver);
      std::string name;
      const ItemLibrary& library = props_.library();
      if (auto set = library.sets().find(body.props_id); set != library.sets().end()) {
        name = set->second[2];
      } else if (const ItemLibrary::PropsEntry* entry = library.FindProps(body.props_id)) {
        name = (*entry)[2];
      } else {
        name = "道具";
      }
      StringReplaceAll(line, "{FORMUSER}", from_self ? "您" : Bracketed(*sender));
      StringReplaceAll(line, "{TOUSER}", to);
      StringReplaceFormat(line, "{PROPSCOUNT}", "%u", body.count);
      StringReplaceAll(line, "{PROPSNAME}", name);
      StringReplaceAll(line, "{PARAM}", param);
      AddSystemMessage(line.c_str(), kRed, 1);
      const PlayerRecord* own = FindSelf();
      if (own && own->info.table < 0xFFFF && own->info.table == receiver->info.table)
        ForwardPopupToGame(kNoticeTitle, line.c_str());
    }
  }
  SendRecordToGame(RC::HintUseProps, body);
}

}  // namespace TableRoomOne
