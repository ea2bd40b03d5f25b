// The view's side of the deal animation: the deal messages, each frame in
// the hand areas, and the end of the deal.
#include <vector>

#include "frame/framework/game_framework.h"
#include "mahjong/table/mahjong_game_area.h"
#include "mahjong/table/tile_words.h"
#include "platform/kernel/clock.h"

namespace mahjong {

namespace m = messages;

namespace {

constexpr uint32_t kDealFrameMs = 200;

}  // namespace

int MahjongGameArea::OnDealTiles(const m::DealTiles& msg) {
  if (msg.must_be_zero != 0) return 1;
  if (msg.mode == 0) {
    deal_.Arm(gameState_.tableRecord);
  } else if (msg.mode == 1) {
    // Played unarmed the deal would never end: it starts from the table
    // as it is now.
    if (!deal_.IsArmed()) deal_.Arm(gameState_.tableRecord);
    busy_ = 1;
    deal_.Play(gameState_.tableRecord, static_cast<uint32_t>(GetTickCount()), kDealFrameMs);
  }
  return 1;
}

void MahjongGameArea::ShowFrame(const DealFrame& frame) {
  for (int v = 0; v < kDealSeats; ++v) {
    ShowSeatHand(v, nullptr, 0, frame.concealed[v], frame.concealedCount[v], frame.drawn[v], frame.drawnFlag[v]);
    if (frame.turned) handArea_[v]->SetRowGather(GetHandGather(v, true), TRUE);
  }
  if (!frame.sound.empty()) PlayTableSound(frame.sound);
}

void MahjongGameArea::Finished() {
  RefreshHand(0);
  RefreshHand(1);
  busy_ = 0;
  if (!framework_) return;
  const std::vector<uint8_t> bytes = m::EncodeBody(m::DealShown{static_cast<uint16_t>(GetSelfSeat())});
  framework_->SendGameData(m::kDealShown, bytes.data(), static_cast<uint16_t>(bytes.size()));
}

}  // namespace mahjong
