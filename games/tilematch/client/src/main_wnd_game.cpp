// The main window as the game view: the inner messages, seats and boards,
// the link timer and its bar, items and their effects, the ready clock and
// practice.
#include <cstdio>
#include <cstring>
#include <memory>

#include "platform/kernel/clock.h"
#include "platform/user/winuser.h"
#include "tilematch/client/float_text.h"
#include "tilematch/client/game_panel.h"
#include "tilematch/client/hit_panel.h"
#include "tilematch/client/main_wnd.h"
#include "tilematch/client/outline_label.h"
#include "tilematch/client/result_panel.h"
#include "tilematch/client/text_view.h"
#include "tilematch/client/time_indicator.h"
#include "tilematch/client/user_list.h"
#include "tilematch/engine/gui/adopt_child.h"
#include "tilematch/engine/log/engine_log.h"
#include "tilematch/engine/sound/sound.h"

namespace tilematch::client {

using engine::GUI;
using game::kSeatEmpty;
using game::kSeatOut;
using game::kSeatPlaying;
using game::kSeatReady;
using game::kSeatSeated;

namespace {

constexpr uint32_t kComboColour = 0xFF00FFFF;
constexpr int kHintReset = 2;  // hint and reset: the buttons that stay in sight

// Splits a one-byte cell index into column and row and adds the tile kind. Hints and bombs pass
// kind 0 because their messages are used only for the cells.
PairPosition CellPosition(uint8_t cell, uint8_t kind) {
  return {game::CellColumn(cell), game::CellRow(cell), kind};
}

}  // namespace

// Returns -1 while the own player is not in the user list. Code that indexes seats_ with the
// result has to rule that out first. For a looker-on this is the seat being watched.
int32_t MainWnd::ownSeat() {
  const game::PlayerRecord* self = GetSelfPlayer();
  return self ? self->seat : -1;
}

// Looks the player up on each call, so callers never hold a record from before a list change. Null
// is normal until the server has announced the own player.
const game::PlayerRecord* MainWnd::GetSelfPlayer() {
  return userList_ ? userList_->FindPlayer(launch_.number_id, launch_.area_id, false) : nullptr;
}

// Routes ids 1 to 7 and 9 to 22; other ids, such as 8, return 0. In the handlers below, 1 means
// the message was taken and 0 that it was refused.
int MainWnd::HandleInnerMessage(uint16_t id, const uint8_t* body, size_t size) {
  if (id >= 1 && id <= 7) return OnFrameworkMessage(id, body, size);
  if (id >= 9 && id <= 22) return OnGameMessage(id, body, size);
  return 0;
}

int MainWnd::OnFrameworkMessage(uint16_t id, const uint8_t* body, size_t size) {
  // The exact body size is checked before decoding. The cases that dereference the decoded value
  // directly depend on this check; the others also test the result, because a body of the right
  // size can still be refused.
  if (game::InnerBodySize(id) != int(size)) return 0;
  switch (id) {
    case game::kChatLine: OnChatLine(*game::DecodeChatLine(body, size)); return 1;
    case game::kPlayerInfo: {
      auto record = game::DecodePlayerRecord(body, size);
      if (!record) return 0;
      OnPlayerInfo(*record);
      return 1;
    }
    case game::kPlayerReady: OnPlayerReady(*game::DecodePlayerReady(body, size)); return 1;
    case game::kGameOn: SetGameState(kGameOn); return 1;
    case game::kGameOff: SetGameState(kGameIdle); return 1;
    default: return 1;  // 2 and 5: taken, no effect
  }
}

int MainWnd::OnGameMessage(uint16_t id, const uint8_t* body, size_t size) {
  // Same rule as in OnFrameworkMessage: the size is checked first, and the cases that dereference
  // directly depend on it.
  if (game::InnerBodySize(id) != int(size)) return 0;
  switch (id) {
    case game::kWaitStart: OnWaitStart(); return 1;
    case game::kGameStart: OnGameStart(*game::DecodeWord(id, body, size)); return 1;
    case game::kGameEnd: OnGameEnd(*game::DecodeGameEnd(body, size)); return 1;
    case game::kSeatNames: OnSeatNames(*game::DecodeSeatNames(body, size)); return 1;
    case game::kBoardInput: board_->EnableAll(*game::DecodeWord(id, body, size) != 0); return 1;
    case game::kLink: {
      auto link = game::DecodeLink(body, size);
      if (!link) return 0;
      OnLink(*link);
      return 1;
    }
    case game::kBoardTiles:
      // Taken; the own board keeps what it shows.
      return 1;
    case game::kSeatBoard: {
      auto board = game::DecodeSeatBoard(body, size);
      if (!board) return 0;
      OnSeatBoard(*board);
      return 1;
    }
    case game::kCombo: {
      auto combo = game::DecodeCombo(body, size);
      if (!combo) return 0;
      OnCombo(*combo);
      return 1;
    }
    case game::kItemUse: {
      auto use = game::DecodeItemUse(body, size);
      if (!use) return 0;
      OnItemUse(*use);
      return 1;
    }
    case game::kItemCounts: OnItemCounts(*game::DecodeItemCounts(body, size)); return 1;
    default: return 0;
  }
}

void MainWnd::OnChatLine(const game::ChatLine& line) { textView_->AppendLine(line.colour, line.text.c_str()); }

// Handles a player being added, removed or updated. The list record changes first, because ownSeat
// and GetSelfPlayer read that list and the seat code below calls them. Lookers-on have a list row
// but do not take part in the seat state.
void MainWnd::OnPlayerInfo(const game::PlayerRecord& r) {
  const int s = r.seat;
  SeatView& seat = seats_[s];
  if (r.action == game::kPlayerAdd) {
    // Passing true asks for a record to fill even if the player is new, so the result is used
    // without a test. The update branch passes false and ignores unknown players.
    game::PlayerRecord* kept = userList_->FindPlayer(r.idLow, r.idHigh, true);
    *kept = r;
    userList_->RefreshRow(r.idLow, r.idHigh);
    seat.level->SetText(game::LevelTitle(r.score));
    if (!r.IsLookerOn()) {
      // A player who is present must not count as an empty seat, because the occupancy counts
      // compare with kSeatEmpty. An empty state in the record therefore becomes seated.
      seat.state = r.seatState == kSeatEmpty ? static_cast<uint32_t>(kSeatSeated) : r.seatState;
      const bool own = r.idLow == launch_.number_id && r.idHigh == launch_.area_id;
      // The own seat uses the large board_ made at start. Another seat gets a small board the
      // first time, and a repeated add keeps the one it has.
      if (own) {
        seat.board = board_;
        board_->SetSeat(uint32_t(s));
      } else if (seat.board == nullptr) {
        seat.board = CreateSmallBoard(s);
      }
      if (seat.board) seat.board->SetSeat(uint32_t(s));
    } else if (r.idLow == launch_.number_id && r.idHigh == launch_.area_id) {
      // A looker-on cannot use items, so the six buttons are hidden and disabled.
      for (engine::uiButton* b : itemButtons_) {
        b->Show(FALSE);
        b->Enable(FALSE);
      }
    }
    const game::PlayerRecord* self = GetSelfPlayer();
    if (self && (self->seat == s || !r.IsLookerOn())) {
      int occupied = 0;
      for (const SeatView& v : seats_) occupied += v.state != kSeatEmpty;
      // The other seats are laid out once two seats are taken and the own record is known, since
      // their places depend on the own seat.
      if (occupied >= 2) PlaceOtherSeats();
    }
  } else if (r.action == game::kPlayerRemove) {
    if (!userList_->RemovePlayer(r.idLow, r.idHigh)) return;
    if (r.IsLookerOn()) return;
    seat.nickname->Show(FALSE);
    seat.level->Show(FALSE);
    if (seat.board) {
      seat.board->Show(FALSE);
      // board_ belongs to the window for its whole life, so it is only hidden. A small board is
      // taken out of the window. The pointer is cleared in both cases, so a later add starts
      // afresh.
      if (seat.board != board_) seat.board->RemoveFromParent(TRUE);
      seat.board = nullptr;
    }
    seat.state = kSeatEmpty;
    seat.panel->Show(FALSE);
    seat.tileCount->Show(FALSE);
    RefreshSeat(s);
    const game::PlayerRecord* self = GetSelfPlayer();
    // When the watched player leaves, a looker-on has nothing left to watch and the window closes.
    if (self && self->IsLookerOn() && self->seat == s) PostClose();
  } else if (r.action == game::kPlayerUpdate) {
    game::PlayerRecord* kept = userList_->FindPlayer(r.idLow, r.idHigh, false);
    if (kept == nullptr) return;
    *kept = r;
    userList_->RefreshRow(r.idLow, r.idHigh);
    if (r.IsLookerOn()) return;
    seat.state = r.seatState;
    seat.level->SetText(game::LevelTitle(r.score));
    RefreshSeat(s);
    // When the own player is no longer playing, the item buttons stop taking clicks.
    if (s == ownSeat() && r.seatState != kSeatPlaying) SetItemButtonsInput(false);
  }
}

// The board starts disabled, since another player's tiles are only for looking at, and hidden
// until OnSeatBoard fills it.
TileBoard* MainWnd::CreateSmallBoard(int seat) {
  TileBoard* b = engine::AdoptChild(
      this, std::make_unique<TileBoard>(), [this](TileBoard& t) { return t.Create("棋盘", 8, 10, this, 0) != FALSE; }, 0, 0);
  if (b == nullptr) return nullptr;
  b->Enable(FALSE);
  b->Layout();
  b->Show(FALSE);
  b->SetSink(this);
  b->SetSeat(uint32_t(seat));
  return b;
}

// Gives every other taken seat its board, labels and panel at the place that PlaceSeat works out
// relative to the own seat. Seats without a board are skipped.
void MainWnd::PlaceOtherSeats() {
  const int own = ownSeat();
  if (own < 0) return;
  int occupied = 0;
  for (const SeatView& v : seats_) occupied += v.state != kSeatEmpty;
  for (int s = 0; s < kSeats; ++s) {
    SeatView& v = seats_[s];
    if (s == own || v.state == kSeatEmpty || v.board == nullptr) continue;
    const game::SeatPlacement p = game::PlaceSeat(s, own);
    v.board->SetPosition(p.boardX, p.boardY);
    v.nickname->SetPosition(p.nicknameX, p.nicknameY);
    v.level->SetPosition(p.levelX, p.levelY);
    v.nickname->Show(TRUE);
    v.level->Show(TRUE);
    v.panel->SetPosition(p.panelX, p.panelY);
    v.panel->Show(TRUE);
    v.panel->SendToBack();
    // The background is sent back after the panel; in the other order the panel would end up
    // behind it.
    if (back_) back_->SendToBack();
    RefreshSeat(s);
    if (occupied == 2) StartReadyClock();
  }
}

// Brings the marks of a seat in line with its state: frame 0 for seated, 1 for ready, 3 for out,
// and no mark in other states. A seated player's board is hidden, and that of a player who is out
// is dimmed to alpha 100.
void MainWnd::RefreshSeat(int s) {
  SeatView& v = seats_[s];
  if (v.state == kSeatSeated || v.state == kSeatReady || v.state == kSeatOut) {
    if (v.board) v.stateMark->CenterOn(v.board, 0, 0);
    v.stateMark->Show(TRUE);
    v.stateMark->BringToFront();
    if (v.state == kSeatSeated) {
      v.stateMark->SetFrame(0, TRUE, TRUE);
      if (v.board) {
        v.board->SetTilesAlpha(100);
        v.board->Show(FALSE);
      }
      v.tileCount->Show(FALSE);
    } else if (v.state == kSeatReady) {
      v.stateMark->SetFrame(1, TRUE, TRUE);
    } else {
      v.stateMark->SetFrame(3, TRUE, TRUE);
      if (v.board) v.board->SetTilesAlpha(100);
    }
    v.handIcon->Show(FALSE);
    v.speedIcon->Show(FALSE);
  } else {
    v.stateMark->Show(FALSE);
  }
  // Exceptions for the own seat. They come last because they undo parts of the general drawing
  // above, such as the seated mark that was just shown.
  if (s == ownSeat()) {
    if (v.state == kSeatSeated) v.stateMark->Show(FALSE);
    if (v.state == kSeatReady) endPanel_->Show(FALSE);
    waitBanner_->Show(FALSE);
    intro_ = false;
    startAnimation2_->Show(FALSE);
  }
}

// Marks the seat as ready. If it is the own player, the table is also cleared of the last round:
// music, timer bar, boards, counts and item icons.
void MainWnd::OnPlayerReady(const game::PlayerReady& ready) {
  game::PlayerRecord* r = userList_->FindPlayer(ready.idLow, ready.idHigh, false);
  if (r == nullptr) return;
  PlayGameSound("Default.Start");
  seats_[r->seat].state = kSeatReady;
  RefreshSeat(r->seat);
  if (r->idLow == launch_.number_id && r->idHigh == launch_.area_id) {
    StopMusic();
    // DrawTimerBar shows the marker and may show fill lines, so these are hidden after it, not
    // before.
    DrawTimerBar(game::kLinkTime);
    for (GUI* f : timerFills_) f->Show(FALSE);
    timerMarker_->Show(FALSE);
    for (SeatView& v : seats_) {
      if (v.board) v.board->Show(FALSE);
      v.tileCount->Show(FALSE);
      v.handIcon->Show(FALSE);
      v.speedIcon->Show(FALSE);
    }
  }
  // The clock decision reads the seat states, so it has to follow the change to ready.
  StartReadyClock();
}

void MainWnd::OnWaitStart() {
  btnStart_->Show(TRUE);
  btnStart_->SetEnable(TRUE);
  btnPractice_->SetEnable(TRUE);
  btnPractice_->Show(TRUE);
  running_ = false;
}

void MainWnd::EndIntro() {
  intro_ = false;
  startAnimation1_->Show(FALSE);
  startAnimation2_->Show(FALSE);
}

// Sets up a normal round first and then takes parts back. Mode 2 shows the waiting banner, offers
// practice and leaves the timer off; mode 1 leaves the timer off and ends the intro; other values
// let the timer run.
void MainWnd::OnGameStart(uint32_t mode) {
  endPanel_->Show(FALSE);
  btnPractice_->SetEnable(FALSE);
  hintPanel_->Show(FALSE);
  timer_.Start(Now());
  running_ = true;
  timer_.SetFrozen(false);
  timer_.SetDoubleSpeed(false, Now());
  for (SeatView& v : seats_) {
    if (v.board) v.board->SetTilesAlpha(255);
    // Relies on the order of the state constants: ready, playing and out are above seated. Only
    // ready seats become playing.
    if (v.state > kSeatSeated) v.stateMark->Show(FALSE);
    if (v.state == kSeatReady) v.state = kSeatPlaying;
  }
  if (mode == 2) {
    waitBanner_->CenterOn(board_, 0, 0);
    waitBanner_->Show(TRUE);
    running_ = false;
    btnPractice_->Show(TRUE);
    btnPractice_->SetEnable(TRUE);
    btnStart_->Show(TRUE);
    btnStart_->SetEnable(FALSE);
    startAnimation1_->SetPosition(170, 230);
    startAnimation2_->SetPosition(170, 230);
  } else if (mode == 1) {
    running_ = false;
    EndIntro();
  }
  // The timer was started above for all modes, so it is stopped again when the round does not run
  // here.
  if (!running_) timer_.Stop();
  PlayGameSound("Default.gamestart");
  if (settings_.music > 0) StartMusic();
  // Switching the ready clock off keeps OnUpdate from sending a ready message when the old clock
  // would have run out.
  readyClockOn_ = false;
  clock_->Stop();
  clock_->Show(FALSE);
}

void MainWnd::OnGameEnd(const game::GameEnd& end) {
  board_->EnableAll(FALSE);
  const int own = ownSeat();
  // The own seat is tested before it is used as an index, because it can be -1. First place is the
  // only win.
  const bool won = own >= 0 && end.place[own] == 1;
  endPanel_->SetWon(won);
  PlayGameSound(won ? "Default.gameendwin" : "Default.gameendlose");
  char names[kSeats][ResultPanel::kNameBytes] = {};
  uint32_t counts[kSeats];
  const OutlineLabel* levels[kSeats];
  for (int s = 0; s < kSeats; ++s) {
    // A nickname that does not fit is cut to kNameBytes - 1 bytes and stays terminated.
    std::snprintf(names[s], sizeof names[s], "%s", end.nickname[s].c_str());
    counts[s] = uint32_t(end.count[s]);
    levels[s] = seats_[s].level;
  }
  endPanel_->ShowResults(names, end.scoreChange.data(), counts, end.place.data(), levels);
  endPanel_->Show(TRUE);
  endPanel_->BringToFront();
  hintPanel_->Show(FALSE);
  // In idle mode UseBoardItem does nothing, so item buttons and keys have no effect after the
  // game.
  board_->SetMode(kBoardIdle);
  waitBanner_->Show(FALSE);
  startAnimation1_->Show(FALSE);
  startAnimation2_->Show(FALSE);
  hand_->Show(FALSE);
  running_ = false;
  timer_.Stop();
  // Seats that were ready, playing or out return to seated for the next round; empty seats stay
  // empty.
  for (SeatView& v : seats_)
    if (v.state > kSeatSeated) v.state = kSeatSeated;
  StopMusic();
}

void MainWnd::OnSeatNames(const std::array<std::string, kSeats>& names) {
  for (int s = 0; s < kSeats; ++s) seats_[s].nickname->SetText(names[s].c_str(), 36, 2, 0);
}

void MainWnd::OnLink(const game::LinkMessage& link) {
  SeatView& v = seats_[link.seat];
  // Only result 1 removes tiles. A link made by the own player also waits for this message, since
  // OnLinkRequest just sends it.
  if (v.board == nullptr || link.result != 1) return;
  const PairPosition a = CellPosition(link.cellA, link.kindA), b = CellPosition(link.cellB, link.kindB);
  v.board->Link(&a, &b);
  if (int(link.seat) == ownSeat()) {
    PlayGameSound("Default.linkeffect");
    // An own link starts the time for the next one again. The old fill lines are hidden until the
    // next frame draws the bar.
    timer_.Restart(Now());
    for (GUI* f : timerFills_) f->Show(FALSE);
  }
}

// Replaces the tiles of one seat with the 18 by 10 board from the server. The board is shown
// before the tiles are counted, because OnTilesLeft places the count of another seat only beside a
// visible board.
void MainWnd::OnSeatBoard(const game::SeatBoard& sb) {
  const game::PlayerRecord* self = GetSelfPlayer();
  SeatView& v = seats_[sb.seat];
  if (self == nullptr || v.board == nullptr) return;
  BoardRecord record;
  std::strcpy(record.tag, "fromserver");
  record.columns = 18;
  record.rows = 10;
  std::memcpy(record.kinds, sb.kinds.data(), sizeof record.kinds);
  v.board->SetBoard(record);
  v.board->Show(TRUE);
  if (v.board == board_) {
    // A new board must not give input back to a looker-on or to a player who is held by the hand
    // item, which is what a frozen timer means.
    board_->EnableAll(!self->IsLookerOn() && !timer_.frozen());
  }
  OnTilesLeft(sb.seat, uint32_t(v.board->CountTiles()));
  EndIntro();
}

// Places the text at the lower left corner of the board. Start is then given the middle of the own
// board or the top of another. For a board at y 204 that is 400 high, the text is placed at y 604
// and Start gets 404 or 204.
void MainWnd::OnCombo(const game::Combo& combo) {
  SeatView& v = seats_[combo.seat];
  if (v.board == nullptr) return;
  uiFloatText* text = AcquireFloatText(this);
  if (text == nullptr) {
    engine::WriteLog(0, "%s", "不能获取浮动文本单元。");
    return;
  }
  text->SetFont(font_);
  text->SetColour(kComboColour);
  text->SetTextFormat("连击 %d / %d", int(combo.first), int(combo.second));
  const int x = v.board->GetX(), y = v.board->GetY() + v.board->GetHeight();
  text->SetPosition(x, y);
  text->Start(x, int(combo.seat) == ownSeat() ? v.board->GetY() + v.board->GetHeight() / 2 : v.board->GetY(), 80);
  text->BringToFront();
}

// Shows the effect of an item after the server has accepted it; a refused use is only logged. An
// item without a case below plays the sound and does nothing more here.
void MainWnd::OnItemUse(const game::ItemUse& use) {
  if (!use.Succeeded()) {
    engine::WriteLog(1, "%s", use.result.c_str());
    return;
  }
  PlayGameSound("Default.useitem");
  const int own = ownSeat();
  SeatView& user = seats_[use.user];
  SeatView& target = seats_[use.target];
  const bool atOwn = int(use.target) == own;
  switch (use.item) {
    case game::kItemHint:
    case game::kItemBomb: {
      // The cells come from the server, so hint and bomb act on the pair it chose. In practice the
      // same board calls receive null instead.
      const PairPosition a = CellPosition(use.cellA, 0), b = CellPosition(use.cellB, 0);
      if (use.item == game::kItemHint) {
        board_->ShowHint(&a, &b);
      } else {
        PlayGameSound("Default.bombeffect");
        board_->AutoLink(&a, &b);
      }
      break;
    }
    case game::kItemHand:
      if (target.board == nullptr) break;
      // The hand holds the own player: the link timer is frozen and the board and the first three
      // item buttons are locked. With hand other than 1, all of this is released. For another
      // player only an icon on the panel changes.
      if (atOwn) {
        if (use.hand == 1) {
          timer_.SetFrozen(true);
          board_->EnableAll(FALSE);
          for (int i = 0; i < 3; ++i) itemButtons_[i]->SetEnable(FALSE);
          hand_->SetFrame(0, TRUE, TRUE);
          hand_->Enable(FALSE);
          hand_->SetPosition(user.panel->GetX(), user.panel->GetY());
          hand_->Show(TRUE);
          hand_->BringToFront();
          hand_->MoveLinear(board_->GetX() + board_->GetWidth() / 2, user.panel->GetY() + 250, 20, FALSE);
          hand_->PlayAnimation(1, 1, FALSE);
        } else {
          timer_.SetFrozen(false);
          board_->EnableAll(TRUE);
          hand_->Show(FALSE);
          // The buttons return only for items that are left, using the counts stored by
          // OnItemCounts.
          for (int i = 0; i < 3; ++i) itemButtons_[i]->SetEnable(counts_[i] > 0);
        }
      } else if (use.hand == 1) {
        target.handIcon->SetPosition(target.panel->GetX() + 50, target.panel->GetY() + 40);
        target.handIcon->Show(TRUE);
        target.handIcon->BringToFront();
      } else {
        target.handIcon->Show(FALSE);
      }
      break;
    case game::kItemObstacle:
      if (target.board == nullptr || user.board == nullptr) break;
      obstacleEffect_->SetPosition(user.board->GetX() + 45, user.board->GetY());
      obstacleEffect_->Enable(FALSE);
      obstacleEffect_->Show(TRUE);
      obstacleEffect_->BringToFront();
      obstacleEffect_->MoveLinear(user.board->GetX() + 45, 600, 100, FALSE);
      // Starts the fade that OnUpdate carries out while fading_ is set. The speed effect uses the
      // same fadeAlpha_, but there the fade follows the timer's double speed.
      fadeAlpha_ = 255;
      fading_ = true;
      break;
    case game::kItemSpeed:
      if (atOwn) {
        if (use.speed == 1) {
          // The timer changes speed even if the user has no board; only the moving picture needs
          // one.
          timer_.SetDoubleSpeed(true, Now());
          if (user.board) {
            speedEffect_->SetPosition(user.board->GetX() + 45, user.board->GetY());
            speedEffect_->Enable(FALSE);
            speedEffect_->Show(TRUE);
            speedEffect_->BringToFront();
            speedEffect_->MoveLinear(user.board->GetX() + 45, 600, 100, FALSE);
            fadeAlpha_ = 255;
          }
        } else {
          timer_.SetDoubleSpeed(false, Now());
        }
      } else if (use.speed == 1) {
        if (user.board == nullptr) break;
        target.speedIcon->SetPosition(target.panel->GetX() + 130, target.panel->GetY() + 40);
        target.speedIcon->Show(TRUE);
        target.speedIcon->BringToFront();
      } else {
        target.speedIcon->Show(FALSE);
      }
      break;
    default: break;
  }
}

void MainWnd::OnItemCounts(const std::array<uint8_t, kItems>& counts) {
  // Kept because the release of the hand item needs the counts later. ItemButtonsForCounts then
  // decides which buttons and numbers are shown and which can be used.
  counts_ = counts;
  const auto states = game::ItemButtonsForCounts(counts);
  for (int i = 0; i < kItems; ++i) {
    engine::uiButton* b = itemButtons_[i];
    OutlineLabel* label = itemCounts_[i];
    if (states[i].countShown) {
      char text[8];
      std::snprintf(text, sizeof text, "%d", int(counts[i]));
      label->SetText(text);
      // Below the button's lower right corner, clear of its icon.
      label->SetPosition(b->GetX() + b->GetWidth() - label->GetWidth() + 2, b->GetY() + b->GetHeight() - 2);
      label->Show(TRUE);
      label->BringToFront();
    } else {
      label->Show(FALSE);
    }
    b->Show(states[i].shown);
    b->SetEnable(states[i].usable);
  }
}

// Senders.

void MainWnd::OnLinkRequest(uint32_t indexA, uint32_t kindA, uint32_t indexB, uint32_t kindB) {
  // Only sends the request; the tiles go when the server answers with a link message. The 180
  // cells of an 18 by 10 board fit the one-byte index.
  const game::PlayerRecord* self = GetSelfPlayer();
  if (self == nullptr) return;
  SendInner(game::kLink, game::EncodeLink(uint8_t(indexA), uint8_t(kindA), uint8_t(indexB), uint8_t(kindB),
                                          uint8_t(self->seat)));
}

void MainWnd::SendItemUse(uint8_t item, uint8_t target) {
  // Without an own record there is no seat to name as the user, so nothing is sent. The effect
  // appears when the answer reaches OnItemUse.
  const game::PlayerRecord* self = GetSelfPlayer();
  if (self == nullptr) return;
  SendInner(game::kItemUse, game::EncodeItemUse(item, uint8_t(self->seat), target));
}

void MainWnd::SendChat() {
  const char* text = chatInput_->GetText();
  if (text == nullptr || text[0] == 0) return;
  // The text is encoded before Clear, because the pointer comes from the input box itself.
  SendInner(game::kChatLine, game::EncodeChatLine(text));
  chatInput_->Clear();
  SetShellRole(6);
}

// Reached from the start button and from the ready clock when it runs out. It clears away panels,
// a pending target and the clock, then tells the server. The early return also makes sure that
// RefreshSeat gets a real seat.
void MainWnd::SendReady() {
  if (GetSelfPlayer() == nullptr) return;
  waitBanner_->Show(FALSE);
  settingsPanel_->GUI::Show(FALSE);
  helpPanel_->GUI::Show(FALSE);
  targetMode_ = 0;
  SetCursorMode(kNormalCursor);
  btnStart_->SetEnable(FALSE);
  btnPractice_->SetEnable(FALSE);
  endPanel_->Show(FALSE);
  RefreshSeat(ownSeat());
  readyClockOn_ = false;
  clock_->Stop();
  clock_->Show(FALSE);
  SendInner(game::kPlayerReady, game::EncodeReady());
  PlayGameSound("Default.ready");
  EndIntro();
  fading_ = false;
}

// Updates the tile count of a seat. The own count has a fixed place; another seat's count stands
// 25 pixels left of its visible board and 20 below its top. When the own board is empty, the item
// buttons are switched off.
void MainWnd::OnTilesLeft(uint32_t seat, uint32_t count) {
  const int own = ownSeat();
  if (own < 0 || seat >= uint32_t(kSeats)) return;
  SeatView& v = seats_[seat];
  char text[16];
  std::snprintf(text, sizeof text, "%d", int(count));
  v.tileCount->SetText(text);
  if (int(seat) == own) {
    v.tileCount->SetPosition(565, 180);
    if (count == 0) SetItemButtonsInput(false);
  } else if (v.board && v.board->IsVisible()) {
    v.tileCount->SetPosition(v.board->GetX() - 25, v.board->GetY() + 20);
  }
  v.tileCount->Show(TRUE);
  v.tileCount->BringToFront();
}

void MainWnd::SetItemButtonsInput(bool on) {
  for (engine::uiButton* b : itemButtons_) b->SetEnable(on);
}

// Items from the buttons and keys.

void MainWnd::UseBoardItem(int index, bool fromButton) {
  // The board mode decides who carries out the item. In local mode the board does it at once; in
  // server mode only a request goes out, with index 0 sent as item 1. In other modes nothing
  // happens. The sound here is for local button clicks, as OnItemUse plays it for server games.
  const uint32_t mode = board_->GetMode();
  if (mode == kBoardLocal) {
    if (index == 0) board_->ShowHint(nullptr, nullptr);
    if (index == 1) board_->Shuffle();
    if (index == 2) board_->AutoLink(nullptr, nullptr);
    if (fromButton) PlayGameSound("Default.useitem");
  } else if (mode == kBoardServer) {
    SendItemUse(uint8_t(index + 1), 0);
  }
}

// Hint, reset and bomb act at once. The other three need a player as target, so the item number is
// kept in targetMode_ until ChooseTarget or a right click ends the choice.
void MainWnd::OnItemButton(int index) {
  if (index < 3) {
    if (board_->IsVisible()) UseBoardItem(index, true);
    return;
  }
  if (board_->GetMode() != kBoardServer) return;
  targetMode_ = uint32_t(index + 1);  // 4 hand, 5 obstacle, 6 speed
  SetCursorMode(kTargetCursor);
}

void MainWnd::OnKey(UINT key, LPARAM lparam, BOOL down) {
  // Keys 1, 2 and 3 stand for hint, reset and bomb. The frozen test matters because locking the
  // buttons does not stop the keys. The base class gets the key in either case.
  if (down && key >= '1' && key <= '3' && board_->IsVisible() && !timer_.frozen()) UseBoardItem(int(key - '1'), false);
  GUI::OnKey(key, lparam, down);
}

// Besides the cursor, this switches input. While a target is being chosen, the item buttons,
// boards, panels and marks are disabled. Back in normal mode only the own board is enabled among
// the boards.
void MainWnd::SetCursorMode(WORD cursor) {
  const bool normal = cursor == kNormalCursor;
  for (engine::uiButton* b : itemButtons_) b->Enable(normal);
  for (SeatView& v : seats_) {
    if (v.board) v.board->Enable(normal && v.board == board_);
    v.panel->Enable(normal);
    v.stateMark->Enable(normal);
  }
  if (GetShell()) {
    HCURSOR c = normal ? normalCursor_ : targetCursor_;
    if (c) ::SetCursor(c);
  }
}

// Sends the waiting item to the seat whose board contains the point, edges included. The own seat
// is skipped. A click outside the other boards keeps the item waiting, so the player can try
// again.
void MainWnd::ChooseTarget(int32_t x, int32_t y) {
  if (board_->GetMode() != kBoardServer || targetMode_ < 4 || targetMode_ > 6) return;
  const int own = ownSeat();
  for (int s = 0; s < kSeats; ++s) {
    TileBoard* b = seats_[s].board;
    if (s == own || b == nullptr) continue;
    if (x >= b->GetX() && x <= b->GetX() + b->GetWidth() && y >= b->GetY() && y <= b->GetY() + b->GetHeight()) {
      SendItemUse(uint8_t(targetMode_), uint8_t(s));
      targetMode_ = 0;
      SetCursorMode(kNormalCursor);
      return;
    }
  }
}

// Settings and music.

void MainWnd::ApplySettings(uint32_t value) {
  // Bit 0 is sound and bit 1 is music. A value of 2 gives sound -1 and music 1, and 3 switches
  // both on. The values reach the file in the destructor.
  settings_.sound = (value & 1) ? 1 : -1;
  settings_.music = (value & 2) ? 1 : -1;
  EnableShellEffects(settings_.sound > 0);
  EnableShellMusic(settings_.music > 0);
  if (settings_.music > 0) {
    StartMusic();
  } else {
    StopMusic();
  }
}

void MainWnd::StartMusic() {
  // The track is started once and resumed afterwards, so it goes on from where StopMusic paused
  // it. A channel of 0 means not started, so a failed start is tried again next time.
  if (musicChannel_) {
    engine::ResumeChannel(musicChannel_);
  } else {
    musicChannel_ = uint32_t(PlayMusic("Default.MD", TRUE, 100));
  }
}

void MainWnd::StopMusic() {
  if (musicChannel_) engine::PauseChannel(musicChannel_);
}

// The timer bar and the ready clock.

void MainWnd::HideTimerPieces() {
  // Covers only the fixed pieces of the bar; the fill lines and the marker are handled by the
  // callers.
  for (GUI* e : timerCaps_) e->Show(FALSE);
  for (GUI* e : timerSegments_) e->Show(FALSE);
}

// Shows the pieces that the layout names for the remaining time. When the layout says not drawn,
// the bar stays as it was.
void MainWnd::DrawTimerBar(uint32_t remaining) {
  const game::TimerBarLayout bar = game::LayOutTimerBar(remaining);
  if (!bar.drawn) return;
  HideTimerPieces();
  timerMarker_->SetPosition(game::TimerBarLayout::kMarkerX, bar.MarkerY());
  timerMarker_->Show(TRUE);
  for (int i = 0; i < game::TimerBarLayout::kTopCaps; ++i) timerCaps_[i]->Show(bar.topCaps[i]);
  for (int k = 0; k < kTimerSegments; ++k) timerSegments_[k]->Show(bar.segments[k]);
  for (int j = 0; j < game::TimerBarLayout::kBottomCaps; ++j) timerCaps_[6 + j]->Show(bar.bottomCaps[j]);
  for (int f = 0; f < kTimerFills; ++f) {
    // Each fill is one pixel high, so fillLines of them stacked from FillTop make up the partial
    // segment. With fillLines 5, fills 0 to 4 are shown on five rows and the rest are hidden.
    const bool shown = f < bar.fillLines;
    if (shown) timerFills_[f]->SetPosition(game::TimerBarLayout::kBarX, bar.FillTop() + f);
    timerFills_[f]->Show(shown);
  }
}

// Starts the clock at 15 if ReadyClockStarts agrees for these seat states. Lookers-on never get
// it. The board, end panel and banner make way for the clock, and practice is blocked while it
// runs.
void MainWnd::StartReadyClock() {
  const game::PlayerRecord* self = GetSelfPlayer();
  if (self == nullptr || self->IsLookerOn()) return;
  std::array<uint32_t, kSeats> states;
  for (int s = 0; s < kSeats; ++s) states[s] = seats_[s].state;
  if (!game::ReadyClockStarts(states, self->seat)) return;
  clock_->SetTime(15);
  clock_->Start();
  clock_->Show(TRUE);
  clock_->BringToFront();
  clock_->CenterOn(board_, 0, 0);
  readyClockOn_ = true;
  board_->Show(FALSE);
  startAnimation2_->Show(FALSE);
  waitBanner_->Show(FALSE);
  seats_[self->seat].stateMark->Show(FALSE);
  endPanel_->Show(FALSE);
  intro_ = false;
  btnPractice_->SetEnable(FALSE);
}

// Practice.

void MainWnd::StartPractice() {
  if (GetSelfPlayer() == nullptr) return;
  PlayGameSound("Default.bottondown");
  const auto& layouts = maps_.layouts();
  // Checked before the random choice, because the remainder below would divide by zero with no
  // layouts.
  if (layouts.empty()) {
    engine::WriteLog(0, "%s", "No practice map in AllMap.map.");
    return;
  }
  record_ = BoardRecord{};
  record_.FromLayout(layouts[size_t(std::rand()) % layouts.size()]);
  // The bar is drawn first and its fills and marker are hidden afterwards, since drawing shows the
  // marker. The link timer itself is not started for practice.
  DrawTimerBar(game::kLinkTime);
  for (GUI* f : timerFills_) f->Show(FALSE);
  timerMarker_->Show(FALSE);
  board_->SetBoard(record_);
  board_->EnableAll(TRUE);
  board_->Show(TRUE);
  board_->BringToFront();
  board_->SetTilesAlpha(255);
  OnTilesLeft(uint32_t(ownSeat()), uint32_t(board_->CountTiles()));
  endPanel_->Show(FALSE);
  EndIntro();
  targetMode_ = 0;
  SetCursorMode(kNormalCursor);
  settingsPanel_->GUI::Show(FALSE);
  helpPanel_->GUI::Show(FALSE);
  waitBanner_->Show(FALSE);
  if (settings_.music > 0) StartMusic();
  // Practice has no item counts, and only hint, reset and bomb work without other players, so the
  // other three buttons stay hidden.
  for (OutlineLabel* l : itemCounts_) l->Show(FALSE);
  for (engine::uiButton* b : itemButtons_) b->Show(FALSE);
  for (int i = 0; i < 3; ++i) {
    itemButtons_[i]->Show(TRUE);
    itemButtons_[i]->SetEnable(TRUE);
  }
}

// Per frame.

BOOL MainWnd::OnUpdate(float time) {
  KeepAlive();
  // Moves from the first start animation to the second on the last frame: with 3 frames, at index
  // 2. The count test keeps an animation without frames from passing as finished.
  if (intro_ && startAnimation1_->IsVisible() && startAnimation1_->GetFrameCount() > 0 &&
      startAnimation1_->GetFrameIndex() + 1 >= startAnimation1_->GetFrameCount()) {
    startAnimation1_->Show(FALSE);
    startAnimation2_->Show(TRUE);
    startAnimation2_->PlayAnimation(1, 1, FALSE);
  }
  FrameCountdown();
  if (fading_) {
    // The alpha falls by 3 per frame from 255, so the picture is hidden on frame 85, when 255 - 3
    // * 85 reaches 0.
    fadeAlpha_ -= 3;
    if (fadeAlpha_ > 0) {
      obstacleEffect_->SetFrameAlpha(fadeAlpha_, 0, -1);
    } else {
      obstacleEffect_->Show(FALSE);
      fading_ = false;
    }
  }
  const uint32_t now = Now();
  if (running_) {
    const game::LinkTimer::Step step = timer_.Advance(now);
    // The speed effect fades only on frames where the timer really ran and is at double speed.
    if (step.ran && timer_.doubleSpeed()) {
      fadeAlpha_ -= 3;
      if (fadeAlpha_ > 0) {
        speedEffect_->SetFrameAlpha(fadeAlpha_, 0, -1);
      } else {
        speedEffect_->Show(FALSE);
      }
    }
    // Running out of time locks the board and stops the countdown here; no message is sent from
    // this place.
    if (step.timedOut) {
      board_->EnableAll(FALSE);
      running_ = false;
    } else if (step.ran) {
      DrawTimerBar(timer_.remaining());
      if (step.notify) PlayGameSound("Default.timenotify");
    }
  } else {
    timer_.Advance(now);  // the stamp moves on
  }
  // The flag is cleared before the click is passed on, so an expired clock acts once. Going
  // through OnNotify makes it the same as pressing the start button.
  if (readyClockOn_ && clock_->remaining() == 0) {
    readyClockOn_ = false;
    clock_->Stop();
    clock_->Show(FALSE);
    OnNotify(btnStart_, kNotifyButtonClick, 0, 0);
  }
  return GUI::OnUpdate(time);
}

}  // namespace tilematch::client
