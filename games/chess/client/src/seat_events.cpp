// The players' seat events on the game area: the per-side panels, marks and
// clocks, and the chat lines of entering, leaving and presents.
#include <string>

#include "chess/client/river_board_game_area.h"
#include "chess/controls/clock.h"
#include "chess/framework/game_framework.h"
#include "player_facts.h"
#include "texts.h"

namespace chess::client {

namespace {

constexpr uint32_t kSeatTextColour = 0xFF0000;
constexpr uint32_t kGiftTextColour = 0xFFFFFFFF;
constexpr uint32_t kPropsRoses = 50;
constexpr uint32_t kPropsDiamonds = 51;
// Passed to ExitGame when a watched player leaves, where a refusal in the manual window passes 0.
constexpr int32_t kDelayedExit = 10;
constexpr uint32_t kFaceSizeShown = 4;
constexpr uint32_t kFriendAdd = 0;

}  // namespace

// Returns null when there is no framework or it supplies no record for the id. Callers test for
// that, since an event can name a player who is not known here.
PlayerRecord* RiverBoardGameArea::FindPlayer(uint32_t low, uint32_t high) const {
  PlayerRecord* player = nullptr;
  if (framework != nullptr) framework->GetPlayer(low, high, &player);
  return player;
}

void RiverBoardGameArea::RequestRecentPosts(const PlayerRecord& player) {
  if (framework != nullptr) framework->ReqGetUserRecent(IdLow(player), IdHigh(player));
}

void RiverBoardGameArea::ShowPlayerFace(const PlayerRecord& player) const {
  const int32_t seat = SeatOf(player);
  GUI* face = FindViewControl("Face_", seat);
  GUI* name = FindViewControl("FaceName_", seat);
  GUI* rank = FindViewControl("FaceRank_", seat);
  GUI* score = FindViewControl("FaceScore_", seat);
  // All four controls are needed; if one is missing, the panel stays as it was rather than being
  // half updated.
  if (face == nullptr || name == nullptr || rank == nullptr || score == nullptr) return;
  face->SetFrame(FaceIndexOf(player), TRUE, TRUE);
  face->Show(TRUE);
  SetControlText(name, Printed("昵称：%s", Nickname(player).c_str()).c_str());
  SetControlText(rank, Printed("等级：%s", LevelNameOf(player).c_str()).c_str());
  SetControlText(score, Printed("积分：%d", ScoreOf(player)).c_str());
}

// Hiding also takes away the player's own picture in "SelfFace_", which lies outside the "Face_"
// control. Showing does not bring it back; OnRespPlayerFaceFrame does that when a picture arrives.
void RiverBoardGameArea::ShowFace(int32_t seat, BOOL show) const {
  for (int32_t s = 0; s < 2; ++s) {
    if (seat != -1 && seat != s) continue;
    if (GUI* face = FindViewControl("Face_", s)) face->Show(show);
    if (!show)
      if (GUI* picture = FindViewControl("SelfFace_", s)) picture->Show(FALSE);
  }
}

int RiverBoardGameArea::OnPlayerChanged(uint32_t low, uint32_t high, uint32_t) {
  const PlayerRecord* player = FindPlayer(low, high);
  // Spectators have no panel of their own, and their seat number would lead to the panel of the
  // player they watch.
  if (player == nullptr || SelfPlayer() == nullptr || IsSpectator(player)) return 0;
  const int32_t seat = SeatOf(*player);
  GUI* score = FindViewControl("KW_PLAYER_SCORE_", seat);
  GUI* name = FindViewControl("KW_PLAYER_NAME_", seat);
  // Score and name are updated as a pair or not at all.
  if (score != nullptr && name != nullptr) {
    SetControlText(score, Printed(" %d", ScoreOf(*player)).c_str());
    score->Show(TRUE);
    SetControlText(name, Printed(" %s", Nickname(*player).c_str()).c_str());
    name->Show(TRUE);
  }
  ShowPlayerFace(*player);
  ShowSideClocks(seat, TRUE);
  // The ready mark is only switched on here; another icon value leaves it as it is.
  if (StateIconOf(*player) == kIconReady) ShowReadyMark(seat, TRUE);
  return 0;
}

int RiverBoardGameArea::OnPlayerEventA(uint32_t low, uint32_t high, uint32_t) {
  const PlayerRecord* player = FindPlayer(low, high);
  if (player == nullptr) return 0;
  uint32_t own_low = 0, own_high = 0;
  // Both halves of the id must match, as one half alone does not identify a player.
  const bool own = framework != nullptr && framework->GetSelfId(&own_low, &own_high) && own_low == low &&
                   own_high == high;
  // The own arrival greets the player and puts the table into its state before a game: action
  // buttons off, rule panel hidden, manual marked as not running. Anyone else only gets a chat
  // line.
  if (own) {
    ShowSystemText(kSeatTextColour,
                   Printed("【系统提示】欢迎%s进入%s游戏.", Nickname(*player).c_str(), "中国象棋").c_str());
    if (SelfPlayer() != nullptr) {
      EnableActionButtons(FALSE);
      if (screen.rulePanel != nullptr) screen.rulePanel->Show(FALSE);
      if (chess::table::ManualView* manual = manualView()) manual->SetGameRunning(0);
    }
  } else {
    ShowSystemText(kSeatTextColour, Printed("【系统提示】%s 进来了.", Nickname(*player).c_str()).c_str());
  }
  // Spectators are announced in the chat but get none of the seat displays below.
  if (IsSpectator(player)) return 0;
  // The answer comes back in OnRespGetUserRecent, which fills the "FaceBlog_" text.
  RequestRecentPosts(*player);
  ShowPlayerFace(*player);
  if (GUI* diamond = FindViewControl("SignZuan_", SeatOf(*player))) {
    const uint32_t level = DiamondLevelOf(*player);
    // Level 1 uses frame 0 and every higher level frame 1; level 0 leaves the sign untouched.
    if (level >= 1) {
      diamond->SetFrame(level == 1 ? 0 : 1, TRUE, TRUE);
      diamond->Show(TRUE);
    }
  }
  return 0;
}

// Announces the departure, clears the seat's displays and then handles two special cases: the
// watched player has gone, or an opponent has gone during a game. The record is looked up first
// because the name and seat are needed throughout.
int RiverBoardGameArea::OnPlayerLeaving(uint32_t low, uint32_t high, const void*) {
  const PlayerRecord* player = FindPlayer(low, high);
  if (player == nullptr) return 0;
  ShowSystemText(kSeatTextColour, Printed("【系统提示】%s 离开了.", Nickname(*player).c_str()).c_str());
  // A departing spectator must not clear the panel of the player being watched, whose seat number
  // the record shares.
  if (IsSpectator(player)) return 0;
  const int32_t seat = SeatOf(*player);
  if (GUI* button = FindViewControl("BtnFriend_", seat)) button->Show(FALSE);
  ShowFace(seat, FALSE);
  ShowReadyMark(seat, FALSE);
  ShowTurnMark(seat, FALSE);
  const PlayerRecord* self = SelfPlayer();
  if (self == nullptr) return 0;
  ShowSideClocks(seat, FALSE);
  ShowPlayerScore(seat, FALSE);
  ShowPlayerName(seat, FALSE);
  ShowStartClock(FALSE);
  // A spectator's own record holds the watched seat, so equal seats mean that there is nobody left
  // to watch.
  if (IsSpectator(self) && SeatOf(*self) == seat) {
    ShowSystemText(kWhiteText, "【系统提示】您旁观的玩家已经离开,游戏窗口即将关闭.");
    if (framework != nullptr) framework->ExitGame(kDelayedExit);
    return 0;
  }
  // Outside a running game a departure needs no hint. During one, the clocks of both sides are set
  // to zero and stopped, so that neither goes on counting.
  if (self != player && tableState != kTableIdle) {
    ShowHint("您的对家逃跑！当前游戏结束。", chess::table::kHintInformation);
    for (int v = 0; v < 2; ++v) {
      for (chess::table::DigitClock* clock : {screen.gameClock[v], screen.moveClock[v]}) {
        if (clock == nullptr) continue;
        clock->SetTime(0);
        clock->Stop();
      }
    }
  }
  return 0;
}

int RiverBoardGameArea::OnPlayerEventB(uint32_t low, uint32_t high, uint32_t) {
  const PlayerRecord* player = FindPlayer(low, high);
  if (player == nullptr) return 0;
  const PlayerRecord* self = SelfPlayer();
  // For the own player the table is cleared for the coming game and the start button is hidden.
  if (player == self) {
    ResetTable();
    ShowFrameworkControl("KW_BTN_START_GAME", FALSE);
    return 0;
  }
  // The notice is meant for a player who is seated but not yet ready and has the manual open. A
  // visible but disabled read button is the sign of that, because opening the window disables it
  // and closing it enables it again.
  if (self == nullptr || StateIconOf(*self) != kIconSeated || screen.readManualButton == nullptr ||
      !screen.readManualButton->IsVisible() || screen.readManualButton->IsEnable())
    return 0;
  if (chess::table::ManualView* manual = manualView())
    manual->ShowNotice(Printed("玩家%s已经点击开始，\n   您是否确定开始？", Nickname(*player).c_str()).c_str());
  return 0;
}

int RiverBoardGameArea::OnGameValues(uint32_t low, uint32_t high, uint32_t, uint32_t seconds) {
  if (FindPlayer(low, high) == nullptr) return 0;
  GUI* clock = FindViewControl("StartClock", -1);
  if (clock == nullptr) return 0;
  // Only a time from 1 to kMaxSeconds starts the countdown, and only if the control really is a
  // uiClock. With 0 seconds the clock is shown without being started.
  if (seconds >= 1 && seconds <= chess::controls::uiClock::kMaxSeconds && clock->IsKindOf(&chess::controls::uiClock::kTypeInfo))
    static_cast<chess::controls::uiClock*>(clock)->Start(0, seconds);
  clock->Show(TRUE);
  return 0;
}

int RiverBoardGameArea::OnPropsHint(uint32_t giver_high, uint32_t giver_low, uint32_t receiver_high,
                                    uint32_t receiver_low, uint32_t props, uint32_t count, uint32_t) {
  if (props != kPropsRoses && props != kPropsDiamonds) return 0;
  // The ids arrive with the high half first, while FindPlayer takes the low half first, so the
  // order is turned round here.
  const PlayerRecord* receiver = FindPlayer(receiver_low, receiver_high);
  // Without a receiver the line is dropped, whereas an unknown giver is still named by number
  // below.
  if (receiver == nullptr) return 0;
  const PlayerRecord* giver = FindPlayer(giver_low, giver_high);
  const char* what = props == kPropsRoses ? "玫瑰%d朵" : "钻石%d颗";
  const std::string gift = Printed(what, static_cast<int>(count));
  const std::string from =
      giver != nullptr ? Printed("%s(%d)", Nickname(*giver).c_str(), static_cast<int>(giver_low))
                       : Printed("玩家(%d)", static_cast<int>(giver_low));
  // For example, an unknown giver 12 sending 3 roses to receiver 34, called A, gives
  // "玩家(12)送A(34)玫瑰3朵".
  const std::string line =
      from + Printed("送%s(%d)", Nickname(*receiver).c_str(), static_cast<int>(receiver_low)) + gift;
  ShowSystemText(kGiftTextColour, line.c_str());
  return 0;
}

// Only a successful reply changes the display. The relation is read from the player's record, not
// from the reply, and it decides between showing the friend sign and offering the add button.
int RiverBoardGameArea::OnRespFriendOp(uint8_t failed, uint32_t, uint32_t low, uint32_t high, Text, uint32_t, Text,
                                       Text, Text) {
  if (failed != 0) return 0;
  const PlayerRecord* player = FindPlayer(low, high);
  if (player == nullptr || player == SelfPlayer()) return 0;
  GUI* sign = FindViewControl("SignFriend_", SeatOf(*player));
  GUI* button = FindViewControl("BtnFriend_", SeatOf(*player));
  if (sign == nullptr || button == nullptr) return 0;
  switch (RelationOf(*player)) {
    case 1:
    case 3:
      // Relation 1 uses frame 0 and relation 3 frame 1.
      sign->SetFrame(RelationOf(*player) == 1 ? 0 : 1, TRUE, TRUE);
      sign->Show(TRUE);
      button->Show(FALSE);
      break;
    // Relation 4 takes the add button away but leaves the sign as it is.
    case 4: button->Show(FALSE); break;
    case 0:
    case 2:
      sign->Show(FALSE);
      button->Show(TRUE);
      break;
    default: break;
  }
  return 0;
}

int RiverBoardGameArea::OnRespGetUserRecent(uint32_t low, uint32_t high, Text text, Text) {
  const PlayerRecord* player = FindPlayer(low, high);
  if (player == nullptr) return 0;
  // A missing control comes through as null, which SetControlText ignores.
  SetControlText(FindViewControl("FaceBlog_", SeatOf(*player)), text.c_str());
  return 0;
}

int RiverBoardGameArea::OnRespPlayerFaceFrame(uint32_t low, uint32_t high, uint32_t size_code, Text picture) {
  // Replies for other picture sizes are dropped.
  if (size_code != kFaceSizeShown) return 0;
  const PlayerRecord* player = FindPlayer(low, high);
  if (player == nullptr) return 0;
  GUI* face = FindViewControl("SelfFace_", SeatOf(*player));
  if (face == nullptr) return 0;
  face->Show(TRUE);
  // The picture is given the control's current width and height.
  face->SetTexture(picture.c_str(), 0, 0, face->GetWidth(), face->GetHeight(), 0, 0, 255, 0, FALSE);
  return 0;
}

// Buttons know only the view side, so the seat is worked out first: side 0 is the other player,
// side 1 the own seat. player is read only after the lookup has succeeded.
void RiverBoardGameArea::AddFriend(int32_t view_side) {
  PlayerRecord* player = nullptr;
  if (framework == nullptr ||
      !framework->GetPlayerBySeat(static_cast<int16_t>(ViewSideToSeat(view_side)), &player))
    return;
  framework->FriendOpMsg(IdLow(*player), IdHigh(*player), Nickname(*player).c_str(), kFriendAdd);
}

// Takes the same way from view side to seat as AddFriend but needs only the id; an empty seat
// opens no menu.
void RiverBoardGameArea::ShowPlayerMenu(int32_t view_side) {
  uint32_t low = 0, high = 0;
  if (framework == nullptr ||
      !framework->GetPlayerIdBySeat(static_cast<int16_t>(ViewSideToSeat(view_side)), &low, &high))
    return;
  framework->BuildPlayerMenu(low, high);
}

}  // namespace chess::client
