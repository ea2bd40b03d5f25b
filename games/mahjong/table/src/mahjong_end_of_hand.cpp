// The end of a hand: the win picture and voice, the result lines in the
// chat, the result panel put up when the win picture ends, the drawn
// hand's notice, and the hand ended in the rules state.
#include <algorithm>
#include <string>
#include <vector>

#include "frame/core/players.h"
#include "frame/framework/game_framework.h"
#include "frame/framework/rich_view.h"
#include "mahjong/table/hand_result_panel.h"
#include "mahjong/table/mahjong_game_area.h"
#include "mahjong/table/mahjong_voices.h"
#include "mahjong/table/status_panels.h"
#include "mahjong/table/table_dialogs.h"
#include "mahjong/table/tile_words.h"
#include "platform/kernel/crt.h"

namespace mahjong {

using platform::rand;
namespace m = messages;

namespace {

constexpr uint32_t kResultColour = 1;
constexpr int kTurnCountdown = 1;
constexpr int kWinAction = 6;

}  // namespace

int MahjongGameArea::OnHandResult(const m::HandResult& message) {
  // Without the own player the message is dropped and the hand goes on.
  if (!GetSelfPlayer()) return 1;
  m::HandResult r = message;
  r.CapCounts();
  if (r.kind == m::HandResult::kSelfDrawn || r.kind == m::HandResult::kOnDiscard ||
      r.kind == m::HandResult::kOnKong) {
    if (frame::Player* winner = GetSeatPlayer(static_cast<int16_t>(r.winnerSeat))) {
      ShowActionPicture(kWinAction, IsFemaleVoice(winner));
      const bool self = r.kind == m::HandResult::kSelfDrawn && rand() % 2 == 0;
      PlayVoice(winner, self ? "Self" : "Mahjong");
    }
    gameState_.fanTable.SortHand(r.concealed, r.concealedCount);
    const int16_t own = GetSelfSeat();
    const std::vector<MeldDisplayRecord> melds = ToMeldDisplays(gameState_, r.melds, r.meldCount, own);
    const std::vector<TileWord> concealed = MakeTileWords(gameState_, r.concealed, r.concealedCount);
    const TileWord winning = MakeTileWord(gameState_, r.winningCount ? r.winning[0] : 0);
    std::string names[2];
    for (int16_t seat = 0; seat < 2; ++seat)
      if (frame::Player* player = GetSeatPlayer(seat)) names[seat] = player->GetNickname();
    ShowChatLine(kResultColour, " ");
    ShowChatLine(kResultColour, "【系统提示】本盘输赢如下：");
    for (int seat = 0; seat < 2; ++seat)
      ShowChatLine(kResultColour, frame::EscapeChatText(names[seat].c_str()) + "  " + std::to_string(r.totals[seat]));
    auto* panel = static_cast<HandResultPanel*>(resultPanel_);
    panel->SetResult(melds.data(), static_cast<int>(melds.size()), concealed.data(),
                     static_cast<int>(concealed.size()), &winning, 1, r.winnerSeat < 2 ? names[r.winnerSeat] : "",
                     r.kind == m::HandResult::kSelfDrawn ? 1 : 0, static_cast<int32_t>(baseScore_), r.fans,
                     static_cast<int>(r.fanCount), names, r.points, r.totals);
    // Centred, or right of the video panels when they would cover its left edge.
    resultPanel_->SetPosition(std::max((GetWidth() - resultPanel_->GetWidth()) / 2, ClearOfVideoPanels()),
                              (GetHeight() - resultPanel_->GetHeight()) / 2);
  } else if (r.kind == m::HandResult::kDrawn) {
    PlayTableSound("game.snd_end");
    noticePanel_->Show("流局啦！", 1);
    noticePanel_->SetPosition((GetWidth() - noticePanel_->GetWidth()) / 2,
                              (GetHeight() - noticePanel_->GetHeight()) / 2);
    noticePanel_->BringToFront();
    if (SelfIsSeated()) {
      startButton_->Show(TRUE);
      startButton_->BringToFront();
      PlaceButtons();
    }
  }
  if (framework_) framework_->SetCountdown(kTurnCountdown, 0);
  clock_->SetSeconds(0);
  clock_->Show(FALSE);
  gameState_.StopHand();
  return 1;
}

}  // namespace mahjong
