// The social requests on the server link with their log lines, the player
// menu on the menu control, the answers applied to the player records, rows
// and face panels before or after the game view, and the control
// notifications of the face panels, the menu and the match clock.
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "chess/controls/floating_text.h"
#include "chess/controls/menu_ctrl.h"
#include "chess/framework/game_framework.h"
#include "chess/framework/social_answers.h"
#include "engine/log/engine_log.h"
#include "protocol/packet_stream.h"
#include "protocol/v10/ids.h"

namespace chess::framework {
namespace {

namespace Stream = Protocol::V10::Game::Game_Room_Stream;

constexpr char kFacePrefix[] = "KW_PLAYER_FACE_";
constexpr char kFriendButtonPrefix[] = "KW_BTN_FRIEND_";
constexpr uint32_t kNotifyFacePress = 37;
constexpr uint32_t kNotifyClick = 544;

void WriteLines(const std::vector<std::string>& lines) {
  for (const std::string& line : lines) ::engine::WriteLog(0, "%s", line.c_str());
}

// The panel position of a name that is the prefix and one more character.
bool PanelPosition(const char* name, const char* prefix, int32_t* position) {
  const size_t length = std::strlen(prefix);
  if (std::strncmp(name, prefix, length) != 0 || name[length] == 0 || name[length + 1] != 0) return false;
  *position = name[length] - '0';
  return true;
}

}  // namespace

// --- requests ---

void uiGameFramework::SendSocial(const SocialRequest& request) {
  link_.SendRequest(request.id, [&](PacketStream& out) {
    if (!request.body.empty()) out.WriteRaw(request.body.data(), request.body.size());
  });
  ::engine::WriteLog(0, "%s", request.log.c_str());
}

int uiGameFramework::ReqSignUp() {
  SendSocial(SignUpRequest());
  return 1;
}

int uiGameFramework::ReqSendTwitterMsg(const char* text, const char* picture) {
  SendSocial(MicroblogRequest(text, picture));
  return 1;
}

int uiGameFramework::FriendOpMsg(uint32_t low, uint32_t high, const char* name, uint32_t op) {
  PlayerRecord* player = nullptr;
  if (!GetPlayer(low, high, &player)) return 0;
  SendSocial(FriendOpRequest(*player, name, op));
  return 1;
}

int uiGameFramework::ReqQueryFollowState(uint32_t low, uint32_t high) {
  PlayerRecord* player = nullptr;
  if (!GetPlayer(low, high, &player)) return 0;
  SendSocial(FollowStateRequest(*player));
  return 1;
}

int uiGameFramework::ReqGetUserRecent(uint32_t low, uint32_t high) {
  PlayerRecord* player = nullptr;
  if (!GetPlayer(low, high, &player)) return 0;
  SendSocial(UserRecentRequest(*player));
  return 1;
}

int uiGameFramework::ReqRelationForce(uint32_t low, uint32_t high, uint8_t op) {
  PlayerRecord* player = nullptr;
  if (!GetPlayer(low, high, &player)) return 0;
  SendSocial(RelationForceRequest(*player, op));
  return 1;
}

// --- the player menu ---

int uiGameFramework::BuildPlayerMenu(uint32_t low, uint32_t high) {
  uint32_t selfLow = 0, selfHigh = 0;
  if (!GetSelfId(&selfLow, &selfHigh)) return 0;
  if (!CreateMenuWindow()) return 0;
  PlayerRecord* player = nullptr;
  if (!GetPlayer(low, high, &player) || player->State() == kPlayerStateGone) return 0;
  GUI* control = FindControl("MN", "KW_FWMENU");
  if (control == nullptr || !control->IsKindOf(&controls::uiMenuCtrl::kTypeInfo)) return 0;
  auto* menu = static_cast<controls::uiMenuCtrl*>(control);
  menu->Clear();
  const bool own = low == selfLow && high == selfHigh;
  for (const PlayerMenuItem& item : PlayerMenuItems(*player, own))
    menu->AddItem(static_cast<int32_t>(item.command), item.seat, item.text, item.enabled ? TRUE : FALSE);
  return 1;
}

int uiGameFramework::OnMenuCommand(int16_t seat, uint32_t command) {
  HideMenu();
  PlayerRecord* player = nullptr;
  if (!GetPlayerBySeat(seat, &player)) return 0;
  for (const SocialRequest& request : MenuCommandRequests(*player, command)) SendSocial(request);
  return 1;
}

int uiGameFramework::OnUserListNotify(void* sender, const uint8_t* record, uint32_t size) {
  constexpr size_t kKey = 64, kFlag = 128;
  if (sender != frame_.get() || record == nullptr || size <= kFlag || record[kFlag] != 1) return 0;
  const auto* key = reinterpret_cast<const char*>(record);
  if (strnlen(key, kKey) != std::strlen("KW_USER_LIST") || std::strncmp(key, "KW_USER_LIST", kKey) != 0) return 0;
  const std::string row(reinterpret_cast<const char*>(record + kKey), strnlen(reinterpret_cast<const char*>(record + kKey), kKey));
  const auto id = static_cast<uint64_t>(std::strtoll(row.c_str(), nullptr, 10));
  BuildPlayerMenu(static_cast<uint32_t>(id), static_cast<uint32_t>(id >> 32));
  return 0;
}

int uiGameFramework::OnMicroblogNotify(const uint8_t* record, uint32_t size) {
  constexpr size_t kPicture = 256;
  if (record == nullptr) return -1;
  // The editor's record: the picture path in the first 256 bytes, the post after it.
  const auto* bytes = reinterpret_cast<const char*>(record);
  const std::string picture(bytes, strnlen(bytes, std::min<size_t>(size, kPicture)));
  const std::string text = size > kPicture ? std::string(bytes + kPicture, strnlen(bytes + kPicture, size - kPicture)) : "";
  ReqSendTwitterMsg(text.c_str(), picture.c_str());
  return 0;
}

int uiGameFramework::OnPlayerControlNotify(MainViewWindow* source, const char* name, uint32_t code, uint32_t a,
                                           uint32_t b) {
  if (name == nullptr) name = "";
  int32_t position = 0;
  if (code == kNotifyFacePress && a == 2 && PanelPosition(name, kFacePrefix, &position)) {
    const int seat = gameArea_ != nullptr ? gameArea_->GetSeatOfPosition(position) : 0;
    uint32_t low = 0, high = 0;
    if (GetPlayerIdBySeat(static_cast<int16_t>(seat), &low, &high)) BuildPlayerMenu(low, high);
    return 1;
  }
  if (code == kNotifyClick && PanelPosition(name, kFriendButtonPrefix, &position)) {
    const int seat = gameArea_ != nullptr ? gameArea_->GetSeatOfPosition(position) : 0;
    PlayerRecord* player = nullptr;
    if (GetPlayerBySeat(static_cast<int16_t>(seat), &player))
      FriendOpMsg(player->Nid(), player->Bid(), player->Nickname().c_str(), kFriendAdd);
    return 1;
  }
  if (code == controls::kNotifyMenuItem && source != nullptr && source == menu_.get()) {
    OnMenuCommand(static_cast<int16_t>(a), b);
    return 1;
  }
  if (code == controls::kNotifyTextClockEnd && std::strcmp(name, "KW_MATCH_REST_TIME") == 0) {
    OnMatchRestExpired();
    return 1;
  }
  return 0;
}

// --- answers ---

void uiGameFramework::OnStreamMessage(uint16_t id, const uint8_t* body, uint16_t size) {
  if (id == Stream::CMDT_GAME_EXTRA_DATA) {
    OnExtraData(body, size);
  } else if (id == Stream::CMDT_GAME_RSPPLAYERFACE_FRAME) {
    OnFaceFrameAnswer(body, size);
  } else if (id >= kAnsMicroblog && id <= kAnsSignUp) {
    OnSocialAnswer(id, body, size);
  } else {
    OnPropsMessage(id, body, size);
  }
}

void uiGameFramework::OnFaceFrameAnswer(const uint8_t* body, uint16_t size) {
  const auto answer = ReadFaceFrameAnswer(body, size);
  if (!answer || gameArea_ == nullptr) return;
  if (gameArea_->OnRespPlayerFaceFrame(answer->nid, answer->bid, answer->kind, answer->text) != 0 &&
      answer->kind == 4)
    ShowFacePicture(answer->nid, answer->bid, answer->text.c_str());
  gameArea_->OnPlayerFacesChanged();
}

void uiGameFramework::OnSocialAnswer(uint16_t id, const uint8_t* body, uint16_t size) {
  // The player an answer names, with the look-up's miss lines logged.
  auto find = [this](const auto& answer, const AnswerLookupLines& lookup) {
    std::vector<std::string> lines;
    PlayerRecord* player = FindAnswerPlayer(players_, answer.ptnumid, answer.bid, answer.nid, lookup, lines);
    WriteLines(lines);
    return player;
  };
  switch (id) {
    case kAnsMicroblog: {
      const auto a = ReadMicroblogAnswer(body, size);
      if (!a) return;
      if (a->result == 0) ::engine::WriteLog(0, "【微博提示】发送推特成功!");
      if (a->result == 1) ::engine::WriteLog(0, "【微博提示】发送推特失败!");
      if (a->result == 2) ::engine::WriteLog(0, "【微博提示】%s!", a->notice.text2.c_str());
      if (gameArea_ != nullptr)
        gameArea_->OnRespSendTwitterMsg(a->result, a->notice.text1, a->notice.text2, a->notice.text3);
      break;
    }
    case kAnsFriendOp: {
      const auto a = ReadFriendOpAnswer(body, size);
      if (!a) return;
      PlayerRecord* p = find(*a, kFriendOpLookup);
      if (p == nullptr) return;
      ::engine::WriteLog(0, "【好友提示】RespFriendOp,[%s](%d,%d)!", p->Nickname().c_str(), 7,
                         static_cast<int>(a->op));
      if (a->result == 0) {
        p->friendState = static_cast<uint8_t>(a->op);
        userList_.UpdatePlayerRow(p->Nid(), p->Bid(), p);
      }
      const uint32_t low = p->Nid(), high = p->Bid();
      const int taken = gameArea_ != nullptr ? gameArea_->OnRespFriendOp(a->result, 7, low, high, a->text, a->op,
                                                                         a->notice.text1, a->notice.text2,
                                                                         a->notice.text3)
                                             : 0;
      if (taken == 0 && a->result == 0) UpdateFriendSign(low, high);
      break;
    }
    case kAnsFollowState: {
      const auto a = ReadFollowStateAnswer(body, size);
      if (!a) return;
      PlayerRecord* p = find(*a, kFollowStateLookup);
      if (p == nullptr) return;
      ::engine::WriteLog(0, "【关注提示】RespQueryFollowState,与[%s]关系(%d)!", p->Nickname().c_str(), a->relation);
      p->followRelation = a->relation;
      const int taken = gameArea_ != nullptr ? gameArea_->OnRespQueryFollowState(p->Nid(), p->Bid(), a->relation) : 0;
      if (taken == 0) userList_.UpdatePlayerRow(p->Nid(), p->Bid(), p);
      break;
    }
    case kAnsUserRecent: {
      const auto a = ReadUserRecentAnswer(body, size);
      if (!a) return;
      PlayerRecord* p = find(*a, kUserRecentLookup);
      if (p == nullptr) return;
      ::engine::WriteLog(0, "【微博提示】RespGetUserRecent,[%s][%s][%s]!", p->Nickname().c_str(), a->textA.c_str(),
                         a->textB.c_str());
      const int taken = gameArea_ != nullptr ? gameArea_->OnRespGetUserRecent(p->Nid(), p->Bid(), a->textA, a->textB) : 0;
      if (taken == 0) ShowRecentPost(p->Nid(), p->Bid(), a->textA.c_str(), a->textB.c_str());
      break;
    }
    case kAnsRelationForce: {
      const auto a = ReadRelationForceAnswer(body, size);
      if (!a) return;
      PlayerRecord* p = find(*a, kRelationForceLookup);
      if (p == nullptr) return;
      ::engine::WriteLog(0, "【关注提示】RespRelationForce,[flag = %d]!", a->flag);
      const int taken = gameArea_ != nullptr ? gameArea_->OnRespRelationForce(a->flag, p->Nid(), p->Bid(), a->notice.text1,
                                                                              a->notice.text2, a->notice.text3)
                                             : 0;
      if (taken == 0) ReqQueryFollowState(p->Nid(), p->Bid());
      break;
    }
    case kAnsSignUp: {
      const auto a = ReadSignUpAnswer(body, size);
      if (!a) return;
      ::engine::WriteLog(0, "【报名提示】RespSignup[%d][%d]!", a->result, a->b);
      if (gameArea_ != nullptr)
        gameArea_->OnRespSignup(a->result, a->b, a->c, a->d, a->e, a->f, a->g, a->notice.text1, a->notice.text2,
                                a->notice.text3);
      break;
    }
    default:
      break;
  }
}

}  // namespace chess::framework
