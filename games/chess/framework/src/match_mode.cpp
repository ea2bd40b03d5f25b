// Match mode: the server's "key=>value" texts (11272 and inner 0) shown in
// the match controls, the match users and their list, the seat-info text
// applied to the players, the end of the rest time and the playing flag.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "chess/controls/floating_text.h"
#include "chess/controls/html_view.h"
#include "chess/controls/list_view.h"
#include "chess/controls/small_controls.h"
#include "chess/engine/base_controls.h"
#include "chess/engine/text_ctrl.h"
#include "chess/framework/control_as.h"
#include "chess/framework/game_framework.h"
#include "engine/log/engine_log.h"
#include "platform/kernel/shell.h"
#include "protocol/packet_stream.h"

namespace chess::framework {
namespace {

using ::chess::engine::GUI;
using controls::StringToInt;

void SetText(GUI* control, const std::string& text) {
  if (auto* label = ControlAs<::chess::engine::uiTextCtrl>(control)) label->SetText(text.c_str());
}

std::vector<std::vector<std::string>> Items(const std::string& value) {
  std::vector<std::vector<std::string>> items;
  for (const std::string& item : SplitParts(value, "'")) items.push_back(SplitParts(item, "#"));
  return items;
}

std::string Decimal(int32_t value) { return std::to_string(value); }

}  // namespace

std::vector<std::string> SplitParts(const std::string& text, const std::string& separator) {
  std::vector<std::string> parts;
  controls::SplitString(text, separator, &parts);
  return parts;
}

std::optional<MatchText> SplitMatchText(const std::string& text) {
  const std::vector<std::string> parts = SplitParts(text, "=>");
  if (parts.size() < 2) return std::nullopt;
  return MatchText{parts[0], parts[1]};
}

void MatchClock(const std::string& value, int32_t* hours, int32_t* minutes, int32_t* seconds) {
  const std::vector<std::string> f = SplitParts(value, ":");
  *hours = *minutes = *seconds = 0;
  if (f.size() == 1) {
    *seconds = StringToInt(f[0]);
  } else if (f.size() == 2) {
    *minutes = StringToInt(f[0]);
    *seconds = StringToInt(f[1]);
  } else if (f.size() >= 3) {
    *hours = StringToInt(f[0]);
    *minutes = StringToInt(f[1]);
    *seconds = StringToInt(f[2]);
  }
}

uint32_t uiGameFramework::MatchTextColour() {
  return gameArea_ != nullptr ? static_cast<uint32_t>(gameArea_->GetMatchTextColour()) : 0;
}

void uiGameFramework::OnExtraData(const uint8_t* body, uint16_t size) {
  static const uint8_t kEmpty = 0;
  PacketStream in = PacketStream::Reader(body != nullptr ? body : &kEmpty, body != nullptr ? size : 0);
  std::vector<char> text(kExtraDataBuffer, '\0');
  try {
    // A string of 2048 bytes or more does not fit the buffer: refused.
    in.ReadString(text.data(), text.size());
  } catch (const biosexception&) {
    return;
  } catch (const agproexception&) {
    ::engine::WriteLog(0, "CMDT_GAME_EXTRA_DATA of %d bytes refused.", size);
    return;
  }
  OnMatchText(text.data());
}

int uiGameFramework::SetMovingText(const char* text) {
  auto* moving = ControlAs<controls::uiMovingText>(FindControl("", "KW_MATCH_MOVING_TEXT"));
  if (moving == nullptr) return 0;
  moving->AddText(text != nullptr ? text : "");
  return 1;
}

void uiGameFramework::ShowControl(const char* key, bool visible, bool enabled) {
  GUI* control = FindControl("", key);
  if (control == nullptr) return;
  control->Show(visible ? TRUE : FALSE);
  if (auto* button = ControlAs<::chess::engine::uiButton>(control)) button->SetEnable(enabled ? TRUE : FALSE);
}

void uiGameFramework::OnMatchText(const char* text) {
  if (text == nullptr) return;
  if (gameArea_ != nullptr && gameArea_->OnMatchTextReceived(text) != 0) return;
  const auto split = SplitMatchText(text);
  if (!split) return;
  const std::string& key = split->key;
  const std::string& value = split->value;
  if (key == "TIM") {
    int32_t h = 0, m = 0, s = 0;
    MatchClock(value, &h, &m, &s);
    if (auto* clock = ControlAs<controls::uiTextClock>(FindControl("FW", "KW_MATCH_TIME"))) clock->Start(h, m, s);
  } else if (key == "AD") {
    if (value.empty()) return;
    const auto address = platform::CheckWebAddress(value);
    if (!address) {
      ::engine::WriteLog(0, "KW_MATCH_AD: no web address, ignored.");
      return;
    }
    if (auto* view = dynamic_cast<controls::uiHtmlView*>(FindControl("FW", "KW_MATCH_AD")))
      view->Navigate(address->c_str());
  } else if (key == "ALP") {
    std::string joined;
    controls::JoinStrings(SplitParts(value, "'"), "/", &joined);
    SetText(FindControl("FW", "KW_MATCH_PLAYER_COUNT"), joined);
  } else if (key == "PR") {
    SetText(FindControl("FW", "KW_MATCH_PROM_COUNT"), value);
  } else if (key == "OI") {
    seatInfo_ = value;
    ApplyMatchSeatInfo(true);
    RefreshMatchUserList();
  } else if (key == "CO") {
    AppendChat(true, value.c_str(), MatchTextColour());
  } else if (key == "UTS") {
    SetText(FindControl("FW", "KW_MATCH_SCORE_COUNT"), value);
  } else if (key == "UL") {
    int32_t id = 1;
    for (const std::string& nickname : SplitParts(value, "|&|")) matchUsers_[id++] = MatchUserEntry{nickname, 0, 0};
    RefreshMatchUserList();
  } else if (key == "RKL") {
    for (const auto& f : Items(value)) {
      if (f.size() < 3) continue;
      matchUsers_[StringToInt(f[0])] = MatchUserEntry{"", StringToInt(f[1]), StringToInt(f[2])};
    }
    RefreshMatchUserList();
  } else if (key == "PL") {
    for (const auto& f : Items(value)) {
      if (f.size() < 4) continue;
      matchUsers_[StringToInt(f[0])] = MatchUserEntry{f[1], StringToInt(f[2]), StringToInt(f[3])};
    }
    RefreshMatchUserList();
  } else if (key == "MI") {
    for (const auto& f : Items(value)) {
      if (f.size() < 2) continue;
      SetText(FindControl("", ("KW_MATCH_INFO_" + f[0]).c_str()), f[1]);
    }
  } else if (key == "WS") {
    const auto parts = SplitParts(value, "'");
    if (parts.size() >= 2) SetMovingText(parts[1].c_str());
  } else if (key == "OT") {
    SetMovingText(value.c_str());
    ExitGame(10);
  } else if (key == "FI" || key == "UGI") {
    // accepted, nothing to show
  } else if (key == "BASECFG") {
    const auto f = SplitParts(value, "'");
    if (f.size() < 4) return;
    const int32_t rest = StringToInt(f[1]);
    if (auto* clock = ControlAs<controls::uiTextClock>(FindControl("", "KW_MATCH_REST_TIME")))
      clock->Start(0, rest / 60, rest % 60);
  } else if (key == "REST") {
    const auto f = SplitParts(value, "'");
    if (f.size() < 6) return;
    const int32_t flags = StringToInt(f[0]);
    if (flags % 10 > 0) ShowControl("KW_MATCH_BTN_JI_XU", true, true);
    if (flags % 100 >= 10) ShowControl("KW_MATCH_BTN_BU_CHONG", true, true);
    if (flags % 1000 >= 100) ShowControl("KW_MATCH_BTN_LI_KAI", true, true);
    SetMovingText(f[5].c_str());
    AppendChat(true, f[5].c_str(), MatchTextColour());
  } else if (key == "BLOOD") {
    const auto f = SplitParts(value, "'");
    if (f.size() < 3) return;
    ShowControl("KW_MATCH_BTN_JI_XU", true, StringToInt(f[0]) == 0);
    SetMovingText(f[1].c_str());
  } else if (key == "AW") {
    SetMovingText(value.c_str());
  }
}

void uiGameFramework::ApplyMatchSeatInfo(bool notify) {
  PlayerRecord* self = nullptr;
  GetSelfPlayer(&self);
  for (const auto& f : Items(seatInfo_)) {
    if (f.size() < 6) continue;
    const int32_t seat = StringToInt(f[0]) - 1;
    PlayerRecord* player = nullptr;
    if (!GetPlayerBySeat(static_cast<int16_t>(seat), &player)) continue;
    for (int i = 0; i < 5; ++i) player->matchValues[i] = StringToInt(f[static_cast<size_t>(i) + 1]);
    if (self != nullptr && self->Seat() == player->Seat()) {
      if (auto* rank = ControlAs<controls::uiNumber>(FindControl("", "KW_MATCH_RANK")))
        rank->SetNumber(player->matchValues[3], 1, 0);
    }
    if (notify && gameArea_ != nullptr) gameArea_->OnPlayerChanged(player->Nid(), player->Bid(), 0);
  }
}

void uiGameFramework::AddMatchUserRow(GUI* control, int32_t id) {
  auto found = matchUsers_.find(id);
  if (found == matchUsers_.end()) return;
  auto* list = static_cast<controls::uiListView*>(control);
  const std::string key = Decimal(id);
  list->SetCell(key, {"PM", Decimal(found->second.pm), "", 0});
  list->SetCell(key, {"NC", found->second.nickname, "", 0});
  list->SetCell(key, {"SR", Decimal(found->second.sr), "", 0});
}

void uiGameFramework::RefreshMatchUserList() {
  auto* list = dynamic_cast<controls::uiListView*>(FindControl("FW", "KW_MATCH_USER_LIST"));
  if (list == nullptr) return;
  list->RemoveRows("");
  PlayerRecord* self = nullptr;
  if (GetSelfPlayer(&self)) AddMatchUserRow(list, self->matchValues[0]);
  for (const auto& [id, player] : players_) AddMatchUserRow(list, player.matchValues[0]);
  for (const auto& [id, entry] : matchUsers_) AddMatchUserRow(list, id);
}

void uiGameFramework::OnMatchRestOver() {
  playing_ = true;
  if (auto* clock = ControlAs<controls::uiTextClock>(FindControl("", "KW_MATCH_REST_TIME"))) clock->Stop();
  for (const char* key : {"KW_MATCH_REST_TIME", "KW_MATCH_BTN_BU_CHONG", "KW_MATCH_BTN_CHONG_ZHI",
                          "KW_MATCH_BTN_JI_XU", "KW_MATCH_BTN_LI_KAI"})
    ShowByName(key, 0);
}

void uiGameFramework::OnMatchRestExpired() {
  SetMovingText("休息时间已过,您没有选择继续游戏,客户端即将关闭!");
  ExitGame(10);
}

}  // namespace chess::framework
