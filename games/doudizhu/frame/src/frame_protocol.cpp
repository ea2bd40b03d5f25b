// The frame's side of the server protocol: the handshake, the version
// answer, the inner messages of 11200 and the frame's own inner messages.
#include <cstring>

#include "doudizhu/engine/base/bounded_format.h"
#include "doudizhu/engine/frame/frame_stream.h"
#include "doudizhu/engine/log/engine_log.h"
#include "doudizhu/engine/lua/lua_host.h"
#include "doudizhu/frame/game_frame.h"
#include "doudizhu/frame/player_state.h"
#include "games/common/format_temp.h"
#include "platform/kernel/clock.h"
#include "platform/user/winuser.h"

namespace doudizhu {
namespace {

// In seconds, like the tick count that SendKeepAliveWhenDue divides by 1000.
constexpr DWORD kKeepAliveSeconds = 60;

// Fixed payload sizes of the frame's inner messages; -1 any size.
int32_t FrameMessageSize(uint16_t id) {
  // OnFrameMessage drops a message whose size differs from the one given here, which lets its
  // handlers read fixed offsets without a check of their own. A new fixed-size message needs its
  // entry here; one with -1 must check its length itself, as the chat does in ReadChatRecord.
  switch (id) {
    case 1: return 2;
    case 2: return 9;
    case 3: return static_cast<int32_t>(kPlayerStateSize);
    case 4: return static_cast<int32_t>(kTableRecordSize);
    case 5: case 8: case 9: case 10: return 1;
    case 12: return 1024;
    case 13: return 4;
    default: return -1;  // 6, 7 and the chat
  }
}


// Leaves scoreGained and wealthGained alone, so an update keeps them and only the entering branch
// resets them. The name field of the player must be at least as large as the one in the state.
void CopyPlayerFields(const PlayerState& state, SeatPlayer* player) {
  std::memset(player->name, 0, sizeof player->name);
  std::memcpy(player->name, state.name, sizeof state.name);
  player->seat = static_cast<uint8_t>(state.seat);
  player->gender = state.gender;
  player->data1 = state.data1;
  player->data2 = state.data2;
  player->data3 = state.data3;
  player->points = state.points;
  player->wealth = state.wealth;
  player->status = state.status;
}

}  // namespace

// Starts the login chain, which OnServerPacket then carries on message by message: key request,
// key, version check, version answer and game login. On failure the window is brought forward so
// that the player sees the text.
void GameFrame::OnConnect(int ok) {
  if (ok) {
    ShowSystemText("网络连接成功!", 2);
    link_.StartHandshake();
    return;
  }
  ShowSystemText("网络连接失败!", 2);
  engine::RestoreMainWindow();
  if (engine::GetMainWindow() != 0) BringWindowToTop(engine::GetMainWindow());
}

void GameFrame::OnDisconnect() {
  ShowSystemText("[系统提示]网络连接断开!", 2);
  if (game_view_ != nullptr) {
    engine::RestoreMainWindow();
    if (engine::GetMainWindow() != 0) BringWindowToTop(engine::GetMainWindow());
  }
}

void GameFrame::OnPacket(WPARAM word, const void* body) {
  // The low half of word is the message id and the high half the body length: 0x00092BC0 means id
  // 11200 with 9 bytes.
  OnServerPacket(static_cast<uint16_t>(word & 0xFFFF), static_cast<const uint8_t*>(body),
                 static_cast<uint16_t>((word >> 16) & 0xFFFF));
}

// Handles one server packet; packets arriving without a socket are ignored. An exception of either
// caught type ends only this packet: it is logged and the method returns normally.
void GameFrame::OnServerPacket(uint16_t id, const uint8_t* body, uint16_t length) {
  if (!link_.HasSocket()) return;
  engine::PacketStream in;
  in.AttachReader(body, length);
  try {
    switch (id) {
      case engine::kEncryptVersionMessage:
        engine::SendKeyRequest(link_);
        break;
      case engine::kKeyReplyMessage: {
        engine::ShortText key;
        engine::ReadShortText(in, &key);
        // The key has to be in the link before the version check goes out on it.
        link_.SetKey(key.text, key.length);
        engine::SendVersionCheck(link_, game_view_ != nullptr ? game_view_->GetGameVersion() : 0);
        break;
      }
      case engine::kVersionAnswerMessage: {
        engine::VersionAnswer answer;
        engine::ReadVersionAnswer(in, &answer);
        // Results 1 to 3 show the notice and both versions, and results up to 1 log in. So 0 logs
        // in silently, 1 shows the notice and logs in, 2 and 3 only show it.
        if (answer.result >= 1 && answer.result <= 3) {
          ShowSystemText(games::FormatTemp("%s:%s", answer.notice.text1, answer.notice.text2), 1);
          ShowSystemText(games::FormatTemp("服务器当前版本:%d，你的游戏当前版本:%d",
                                           static_cast<int>(answer.serverVersion),
                                           static_cast<int>(game_view_ != nullptr ? game_view_->GetGameVersion() : 0)),
                         1);
        }
        if (answer.result <= 1) {
          engine::GameLoginRecord login{};
          // launch_ was filled by StartUp before it asked for the connection, so the room's
          // numbers and session are present by now.
          login.first = launch_.room_id;
          login.second = launch_.area_id;
          login.third = launch_.number_id;
          std::memcpy(login.text, launch_.session, sizeof login.text);
          engine::SendGameLogin(link_, login);
        }
        break;
      }
      case engine::kGameDataToClient: {
        engine::GameData data;
        engine::ReadGameData(in, &data);
        // Only queued here; the handlers run later from OnUpdate, one message per call.
        link_.QueueInnerMessage(data.id, data.payload, data.size);
        break;
      }
      default:
        break;
    }
  } catch (const biosexception& error) {
    engine::LogMessage(0, "GameFrame: message %u refused (%d)", static_cast<unsigned>(id), error.code());
  } catch (const agproexception& error) {
    engine::LogMessage(0, "GameFrame: message %u refused (%d)", static_cast<unsigned>(id), error.code());
  }
}

int GameFrame::OnUpdate(float seconds) {
  // The inner message goes first, so one that is posted to the game view is already waiting when
  // PumpGameLogicMsg runs below.
  PumpInnerMessage();
  SendKeepAliveWhenDue();
  if (game_view_ != nullptr) game_view_->PumpGameLogicMsg();
  return engine::GUI::OnUpdate(seconds);
}

// Sends nothing until a player-enters state has switched keep_alive_ on. The first message then
// goes out at once; after one sent in second 100 the next is due in second 161, because second 160
// still returns.
void GameFrame::SendKeepAliveWhenDue() {
  if (!keep_alive_) return;
  const DWORD now = GetTickCount() / 1000;
  if (keep_alive_sent_ && now <= next_keep_alive_) return;
  keep_alive_sent_ = true;
  next_keep_alive_ = now + kKeepAliveSeconds;
  engine::SendKeepAlive(link_, 1);
}

void GameFrame::PumpInnerMessage() {
  uint16_t id = 0, size = 0;
  const uint8_t* data = link_.PeekInnerMessage(&id, &size);
  if (data == nullptr) return;
  // Ids 1 to 13 belong to the frame and those from 15 up to the game. Id 14, and game messages
  // while there is no game view, are dropped unhandled.
  if (id >= 1 && id <= 13) {
    OnFrameMessage(id, data, size);
  } else if (id >= 15 && game_view_ != nullptr) {
    game_view_->PostGameLogicMsg(id, data, size);
  }
  // Dropped only after the handler is done, because data was obtained by peeking at this entry.
  link_.DropInnerMessage();
}

void GameFrame::OnFrameMessage(uint16_t id, const uint8_t* payload, uint16_t size) {
  const int32_t wanted = FrameMessageSize(id);
  if (wanted >= 0 && wanted != size) return;
  switch (id) {
    case 1:
      InitFrame();
      // Follows InitFrame, which hands own_seat_ to the view and would overwrite this seat if the
      // order were reversed.
      if (game_view_ != nullptr) game_view_->SetOwnSeat(payload[0]);
      break;
    case 2:
      if (game_view_ != nullptr)
        game_view_->StartWaitCountdown(SeatToView(payload[0]), static_cast<int32_t>(ReadLe32(payload + 1)));
      break;
    case 3:
      OnPlayerState(payload);
      break;
    case 4:
      std::memcpy(table_, payload, kTableRecordSize);
      break;
    case 8:
      // OnPlayerReady indexes players_ without a check, so the range is tested here.
      if (payload[0] < seat_count_) OnPlayerReady(payload[0]);
      break;
    case 9:
      // Message 9 also reports the new state to the view for every seat, while 10 merely records
      // it.
      game_on_ = payload[0] != 0;
      if (game_view_ != nullptr)
        for (uint8_t seat = 0; seat < seat_count_; ++seat) game_view_->OnSeatChanged(SeatToView(seat), game_on_);
      break;
    case 10:
      game_on_ = payload[0] != 0;
      break;
    case 11:
      OnChatMessage(payload, size);
      break;
    case 12:
      ApplySettingsScript(payload, size);
      break;
    case 13:
      score_columns_ = static_cast<int32_t>(ReadLe32(payload));
      break;
    default:  // 5, 6 and 7
      break;
  }
}

// Applies a player's entering, leaving or update, or the clearing of all seats, to players_, the
// view and the chat. Watchers hold no seat in players_ and cause chat lines only, apart from the
// own-player fields when the watcher is this client.
void GameFrame::OnPlayerState(const uint8_t* payload) {
  PlayerState state;
  if (!ReadPlayerState(payload, kPlayerStateSize, &state)) return;
  game_on_ = state.gameOn;
  const bool watcher = state.kind == kWatcherKind;
  const uint8_t seat = static_cast<uint8_t>(state.seat & 0xFF);
  // Tests the full value and not the cut one: a state.seat of 256 gives seat 0 but is out of
  // range, and so leaves the first player's record alone.
  const bool in_range = state.seat >= 0 && state.seat < seat_count_;
  auto seat_changed = [&](uint8_t s) {
    if (game_view_ != nullptr) game_view_->OnSeatChanged(SeatToView(s), game_on_);
  };
  switch (state.action) {
    case kPlayerEnters:
      keep_alive_ = 1;
      if (state.own == 1) {
        // Role 3 is a watcher, 2 a player with secondFlag set and 1 any other player.
        own_role_ = watcher ? 3 : (state.secondFlag != 0 ? 2 : 1);
        // Set before seat_changed is called, as SeatToView counts positions from the own seat.
        own_seat_ = seat;
        std::memset(own_name_, 0, sizeof own_name_);
        std::memcpy(own_name_, state.name, sizeof state.name);
        if (game_view_ != nullptr) {
          game_view_->SetOwnRole(static_cast<uint8_t>(own_role_));
          game_view_->SetOwnSeat(own_seat_);
          game_view_->SetOwnName(own_name_);
        }
      }
      if (watcher) {
        ShowSystemText(games::FormatTemp("【系统提示】%s 进来观战了。", state.name), 1);
      } else if (in_range) {
        SeatPlayer& player = players_[seat];
        CopyPlayerFields(state, &player);
        player.scoreGained = 0;
        player.wealthGained = 0;
        seat_changed(seat);
        ShowSystemText(games::FormatTemp("【系统提示】%s 进来了。", state.name), 1);
      }
      break;
    case kPlayerLeaves:
      if (watcher) {
        ShowSystemText(games::FormatTemp("【系统提示】%s 退出观战了。", state.name), 1);
        break;
      }
      if (in_range) {
        players_[seat] = SeatPlayer{};
        seat_changed(seat);
      }
      if (own_role_ == 3) ShowSystemText("【系统提示】你旁观的玩家退出！", 1);
      // The name comes from the message, because the seat's record has just been emptied.
      ShowSystemText(games::FormatTemp("【系统提示】%s 退出了。", state.name), 1);
      break;
    case kPlayerUpdate:
      if (watcher) break;
      if (in_range) CopyPlayerFields(state, &players_[seat]);
      seat_changed(seat);
      ShowSystemText(games::FormatTemp("更新玩家%s的数据", state.name), 1);
      break;
    case kClearSeats:
      for (uint8_t s = 0; s < seat_count_; ++s) {
        players_[s] = SeatPlayer{};
        seat_changed(s);
      }
      break;
    default:
      break;
  }
  RefreshScoreList();
}

void GameFrame::OnPlayerReady(uint8_t seat) {
  // Needs a seat below seat_count_; the name in the chat line is the one stored when the player
  // entered or was last updated.
  players_[seat].status = 2;
  if (game_view_ != nullptr) game_view_->OnSeatChanged(SeatToView(seat), game_on_);
  ShowSystemText(games::FormatTemp("玩家 %s 准备开始", players_[seat].name), 1);
}

// Kind 1 is shown as system text, kind 2 with the speaker's name, and every other kind as plain
// text. The flag only selects the colour of a spoken line, 6 instead of 5.
void GameFrame::OnChatMessage(const uint8_t* payload, uint16_t size) {
  engine::ChatRecord chat;
  if (!engine::ReadChatRecord(payload, size, &chat)) {
    engine::LogMessage(0, "GameFrame: chat message of %u bytes dropped", static_cast<unsigned>(size));
    return;
  }
  if (chat.kind == 1) {
    ShowSystemText(games::FormatTemp("%s\n", chat.text), 1);
  } else if (chat.kind == 2) {
    ShowSystemText(games::FormatTemp("%s说道:%s", chat.speaker, chat.text), chat.flag != 0 ? 6 : 5);
  } else {
    ShowSystemText(games::FormatTemp("%s\n", chat.text), 0);
  }
}

// Starts or restarts the countdown id, or cancels it when seconds is 0; cancelling returns 1 only
// if there was an entry. The base added to the id is subtracted again in OnTimer.
int GameFrame::SetCountdown(int32_t id, int32_t seconds) {
  const int32_t timer = id + kCountdownTimerBase;
  KillTimer(EventWindow(), static_cast<UINT_PTR>(timer));
  if (seconds != 0) {
    // The entry must exist before a tick arrives, since OnTimer kills a timer it cannot find in
    // the map.
    countdowns_[timer] = seconds;
    SetTimer(EventWindow(), static_cast<UINT_PTR>(timer), 1000, nullptr);
    return 1;
  }
  return countdowns_.erase(timer) != 0 ? 1 : 0;
}

void GameFrame::OnTimer(UINT_PTR timer) {
  auto entry = countdowns_.find(static_cast<int32_t>(timer));
  if (entry == countdowns_.end()) {
    KillTimer(EventWindow(), timer);
    return;
  }
  // A countdown of 3 reports 2, 1 and 0 on the first three ticks; the fourth reaches -1, reports 0
  // once more and stops the timer. The values are copied out first, so the entry is not touched
  // after the view has been called.
  const int32_t remaining = --entry->second;
  const int32_t id = static_cast<int32_t>(timer) - kCountdownTimerBase;
  if (remaining >= 0) {
    if (game_view_ != nullptr) game_view_->OnCountdown(id, remaining);
    return;
  }
  if (game_view_ != nullptr) game_view_->OnCountdown(id, 0);
  KillTimer(EventWindow(), timer);
}

int GameFrame::SendGameMessage(uint16_t id, const void* data, uint16_t size) {
  // A message that is too long is refused as a whole, never cut.
  if (size > kGameMessageLimit) {
    engine::LogMessage(0, "GameFrame: game message %u of %u bytes refused", static_cast<unsigned>(id),
                       static_cast<unsigned>(size));
    return 0;
  }
  return engine::SendGameData(link_, id, data, size);
}

int GameFrame::SendReady() {
  // The view's own seat has precedence, because inner message 1 sets it there directly.
  return engine::SendFrameByte(link_, game_view_ != nullptr ? game_view_->GetOwnSeat() : own_seat_);
}

int GameFrame::SendChat(const char* text) {
  if (text == nullptr || text[0] == '\0') return 0;
  // Zero-initialised, so the speaker stays empty when there is no game view to supply the name.
  engine::ChatRecord chat{};
  chat.kind = 2;
  // Cut at 50 and 1023 bytes, never inside a double-byte character.
  if (game_view_ != nullptr) engine::FormatBounded(chat.speaker, sizeof chat.speaker, "%s", game_view_->GetOwnName());
  engine::FormatBounded(chat.text, sizeof chat.text, "%s", text);
  return engine::SendChat(link_, chat);
}

void GameFrame::ApplySettingsScript(const uint8_t* payload, size_t size) {
  // The text up to its first zero byte, in a state without libraries and
  // with the limits of outside scripts; a refused or stopped script
  // changes nothing.
  const std::string text(reinterpret_cast<const char*>(payload), strnlen(reinterpret_cast<const char*>(payload), size));
  // The state lives only for this call, so the values are copied into std::string members before
  // it is gone.
  engine::LuaHost script(common::ScriptLimits(), engine::LuaLibraries::kNone);
  if (!script.RunString(text.c_str())) {
    engine::LogMessage(0, "GameFrame: settings script refused");
    return;
  }
  const struct {
    const char* name;
    std::string* text;
  } globals[] = {{"ADUrl1", &ad_url_}, {"ShopUrl", &shop_url_}, {"PayUrl", &pay_url_}, {"HelpUrl", &help_url_}};
  for (const auto& global : globals) {
    std::string value;
    // A global that cannot be read as a string keeps the earlier address: a script that sets only
    // ShopUrl changes shop_url_ alone, and the advertisement stays the one from the settings file.
    if (script.GetGlobalString(global.name, &value)) *global.text = value;
  }
  engine::LogMessage(0, "ADUrl1=%s ShopUrl=%s PayUrl=%s HelpUrl=%s", ad_url_.c_str(), shop_url_.c_str(),
                     pay_url_.c_str(), help_url_.c_str());
  ShowAdvertisement(ad_url_);
}

}  // namespace doudizhu
