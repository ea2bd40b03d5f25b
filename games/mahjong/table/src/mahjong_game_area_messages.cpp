// The game messages of MahjongGameArea: the dispatcher by id and exact size,
// the handlers storing into the rules state, and the seats' tile areas.
#include <algorithm>
#include <cstring>

#include "frame/core/players.h"
#include "frame/framework/game_framework.h"
#include "mahjong/table/action_bar.h"
#include "mahjong/table/claim_choice_list.h"
#include "mahjong/table/mahjong_game_area.h"
#include "mahjong/table/status_panels.h"
#include "mahjong/table/tile_words.h"
#include "mahjong/table/tip_panel.h"
#include "platform/kernel/clock.h"

namespace mahjong {

namespace m = messages;

namespace {

constexpr uint16_t kLookerOn = 5;
// How long, in milliseconds, a pending discard's timer is started for in OnPendingDiscard.
constexpr uint32_t kFlightMs = 1000;
// The framework's web area that shows the advertisement address.
constexpr char kAdArea[] = "Ad";

// Joins decoding and handling: a body that does not decode returns 0 and the handler never runs,
// so handlers can rely on a filled message. Body is deduced from the handler's parameter, which
// keeps message type and handler in step.
template <class Body>
int Decode(MahjongGameArea* view, const uint8_t* body, uint16_t size, int (MahjongGameArea::*handler)(const Body&)) {
  Body decoded;
  if (!m::DecodeBody(body, size, &decoded)) return 0;
  return (view->*handler)(decoded);
}

}  // namespace

// Returns 1 for a message taken and 0 for one refused. Unknown ids, messages the server may not
// send, and messages arriving before the view is built are refused before the body is looked at.
int MahjongGameArea::OnGameMessage(uint16_t id, const uint8_t* body, uint16_t size) {
  const m::GameMessageSpec* spec = m::FindGameMessage(id);
  if (!spec || (spec->directions & m::kFromServer) == 0 || !created_) return 0;
  // Messages without a fixed size are not decoded: a new hand is acted on, the others are accepted
  // without effect.
  if (spec->size == m::kAnySize) return id == m::kNewHand ? OnNewHand() : 1;
  // Checked before the dispatch, so the cases below see only bodies that fit their id.
  if (!m::AcceptsServerBody(id, body, size)) return 0;
  switch (id) {
    case m::kReserved1027:
      // Accepted so that the caller does not take it for an error; it has no effect.
      return 1;
    case m::kHandResult:
      return Decode(this, body, size, &MahjongGameArea::OnHandResult);
    case m::kRulesOptions:
      return Decode(this, body, size, &MahjongGameArea::OnRulesOptions);
    case m::kHandSetup:
      return Decode(this, body, size, &MahjongGameArea::OnHandSetup);
    case m::kLastAction:
      return Decode(this, body, size, &MahjongGameArea::OnLastAction);
    case m::kTableConfig:
      return Decode(this, body, size, &MahjongGameArea::OnTableConfig);
    case m::kBaseScore: {
      m::BaseScore score;
      if (!m::DecodeBody(body, size, &score)) return 0;
      baseScore_ = score.score;
      return 1;
    }
    case m::kDealTiles:
      return Decode(this, body, size, &MahjongGameArea::OnDealTiles);
    case m::kGamePhase:
      return Decode(this, body, size, &MahjongGameArea::OnGamePhase);
    case m::kActionAnnounce:
      return Decode(this, body, size, &MahjongGameArea::OnActionAnnounce);
    case m::kJokerTiles:
      return Decode(this, body, size, &MahjongGameArea::OnJokerTiles);
    case m::kDiceResult:
      return Decode(this, body, size, &MahjongGameArea::OnDiceResult);
    case m::kThrowDice:
      return Decode(this, body, size, &MahjongGameArea::OnThrowDice);
    case m::kFlowerList:
      return Decode(this, body, size, &MahjongGameArea::OnFlowerList);
    case m::kSeatHand:
      return Decode(this, body, size, &MahjongGameArea::OnSeatHand);
    case m::kDiscardList:
      return Decode(this, body, size, &MahjongGameArea::OnDiscardList);
    case m::kActionOptions:
      return Decode(this, body, size, &MahjongGameArea::OnActionOptions);
    case m::kFlowerReplace:
      return Decode(this, body, size, &MahjongGameArea::OnFlowerReplace);
    case m::kTileDiscard:
      return Decode(this, body, size, &MahjongGameArea::OnTileDiscard);
    case m::kDrawTile:
      return Decode(this, body, size, &MahjongGameArea::OnDrawTile);
    case m::kPageAddresses:
      return Decode(this, body, size, &MahjongGameArea::OnPageAddresses);
    case m::kPendingDiscard:
      return Decode(this, body, size, &MahjongGameArea::OnPendingDiscard);
    case m::kWallTiles:
      return Decode(this, body, size, &MahjongGameArea::OnWallTiles);
    case m::kTurnTimer:
      return Decode(this, body, size, &MahjongGameArea::OnTurnTimer);
    case m::kTrustState:
      return Decode(this, body, size, &MahjongGameArea::OnTrustState);
    case m::kWaitDeclared:
      return Decode(this, body, size, &MahjongGameArea::OnWaitDeclared);
    case m::kExchangeWait:
      return Decode(this, body, size, &MahjongGameArea::OnExchangeWait);
    case m::kAllowedDiscards:
      return Decode(this, body, size, &MahjongGameArea::OnAllowedDiscards);
    case m::kSeaBottomOffer:
      return Decode(this, body, size, &MahjongGameArea::OnSeaBottomOffer);
    // An id known to the table of messages but without a case here is refused.
    default:
      return 0;
  }
}

// Puts the view and the rules state back to the beginning of a hand. The messages that follow fill
// the record again, so what the last hand left must be gone by then.
int MahjongGameArea::OnNewHand() {
  countdownSeat_ = 2;
  ResetTableView();
  // Clicks on tiles must not mark anything until phase 9 opens the exchange.
  exchangeClosed_ = 1;
  trustOn_ = 0;
  // Dropped along with the old hand, because OnSeatHand and OnDrawTile hold back the display while
  // a deal is armed.
  deal_.Reset();
  gameState_.StartHand();
  startButton_->Show(FALSE);
  return 1;
}

int MahjongGameArea::OnRulesOptions(const m::RulesOptions& msg) {
  msg.ApplyTo(&gameState_.ruleOptions);
  return 1;
}

int MahjongGameArea::OnHandSetup(const m::HandSetup& msg) {
  MahjongTableRecord& r = gameState_.tableRecord;
  r.wallStartPosition = msg.wallStartPosition;
  r.startValue2 = msg.startValue2;
  // Seats are translated from the server's numbers to view seats when stored, here and in the
  // other handlers, so the record can be used directly as an index for the view's controls.
  r.firstSeat = ToViewSeat(static_cast<int16_t>(msg.firstSeat));
  r.wallSkipPosition = msg.wallSkipPosition;
  r.startByte = msg.startByte;
  std::memcpy(r.startBlock, msg.startBlock, sizeof r.startBlock);
  r.startSeat2 = ToViewSeat(static_cast<int16_t>(msg.startSeat2));
  r.startByte2 = msg.startByte2;
  r.dealerSeat = ToViewSeat(static_cast<int16_t>(msg.dealerSeat));
  r.startValue3 = msg.startValue3;
  // The seats are stored only if the entries were accepted, so the two lists stay together. The
  // loop fills all kEntryRoom places, not just the entryCount used ones.
  if (r.SetEntries(&msg.entries[0][0], msg.entryCount))
    for (size_t i = 0; i < m::kEntryRoom; ++i) r.entrySeats[i] = ToViewSeat(static_cast<int16_t>(msg.entrySeats[i]));
  // A dealer outside the two view seats gets no sign; the value is also the index of the sign.
  if (r.dealerSeat == 0 || r.dealerSeat == 1) {
    bankerSign_[r.dealerSeat]->Show(TRUE);
    RelayoutSeat(r.dealerSeat);
  }
  return 1;
}

int MahjongGameArea::OnLastAction(const m::LastAction& msg) {
  MahjongTableRecord& r = gameState_.tableRecord;
  r.action = msg.action;
  r.previousAction = msg.previousAction;
  r.actionByte = msg.actionByte;
  r.discardTile = msg.discardTile;
  r.lastDrawnTile = msg.lastDrawnTile;
  r.kongTile = msg.kongTile;
  r.drawPosition = msg.drawPosition;
  // Translated before the block below, which uses the stored seat to choose the tile control.
  r.discardSeat = ToViewSeat(static_cast<int16_t>(msg.discardSeat));
  r.drawSeat = ToViewSeat(static_cast<int16_t>(msg.drawSeat));
  // Puts the last discard back on show when the server asks for it, for instance when the table is
  // built up in the middle of a hand. Other actions leave the control alone.
  if (msg.showDiscardAgain != 0 && msg.action == kActionDiscard) {
    ShowingTile* showing = showingTile_[r.discardSeat];
    showing->SetTile(MakeTileWord(gameState_, msg.discardTile), GetTileSizeKind());
    showing->Show(TRUE);
    RelayoutSeat(r.discardSeat);
  }
  return 1;
}

int MahjongGameArea::OnTableConfig(const m::TableConfig& msg) {
  tableConfig_ = msg;
  return 1;
}

int MahjongGameArea::OnGamePhase(const m::GamePhase& msg) {
  // Stored for all phases, including those without a case: OnOwnTileClicked, DiscardTile and
  // OnTurnTimer decide by it later.
  phase_ = msg.phase;
  switch (msg.phase) {
    case 1:
      startSign_[0]->Show(FALSE);
      startSign_[1]->Show(FALSE);
      break;
    case 3:
    case 5:
    case 8:
      clock_->Show(FALSE);
      throwDiceButton_->Show(FALSE);
      break;
    case 9:
      // Onlookers get no exchange button, and their exchange stays closed.
      if (SelfIsSeated()) OpenExchange();
      break;
    case 10:
      if (SelfIsSeated()) {
        // Play begins outside sorting mode, so the button that starts it is offered and the one
        // that ends it is hidden.
        startSortButton_->Show(TRUE);
        endSortButton_->Show(FALSE);
      }
      PlaceButtons();
      break;
    case 11:
      actionBar_->Show(FALSE);
      break;
    default:
      break;
  }
  return 1;
}

int MahjongGameArea::OnJokerTiles(const m::JokerTiles& msg) {
  MahjongTableRecord& r = gameState_.tableRecord;
  // The proxies are set only after the jokers were accepted; a refusal of either returns 0.
  return r.SetJokers(msg.jokerTiles, msg.jokerCount) && r.SetProxies(msg.proxyTiles, msg.proxyCount) ? 1 : 0;
}

int MahjongGameArea::OnThrowDice(const m::ThrowDice& msg) {
  // The button appears only for the player whose throw it is; the message is accepted for the
  // other seat as well.
  if (static_cast<int16_t>(msg.seat) == GetSelfSeat()) {
    throwDiceButton_->Show(TRUE);
    throwDiceButton_->BringToFront();
  }
  return 1;
}

int MahjongGameArea::OnFlowerList(const m::FlowerList& msg) {
  const int16_t v = ToViewSeat(static_cast<int16_t>(msg.seat));
  // A refused list leaves the flowers on the screen as they were.
  if (!gameState_.tableRecord.SetFlowers(v, msg.tiles, msg.count)) return 0;
  RefreshFlowers(v);
  return 1;
}

// Replaces a seat's melds, hand and drawn tile in the record and only then brings the display up
// to date from it.
int MahjongGameArea::OnSeatHand(const m::SeatHand& msg) {
  const int16_t v = ToViewSeat(static_cast<int16_t>(msg.seat));
  MahjongTableRecord& r = gameState_.tableRecord;
  if (!r.SetMelds(v, msg.melds, msg.meldCount) || !r.SetHand(v, msg.concealed, msg.concealedCount)) return 0;
  // Without a drawn tile both the code and the flag are cleared, so that a tile from before does
  // not linger.
  r.SetDrawn(v, msg.hasDrawn ? msg.drawn : 0, msg.hasDrawn ? 1 : 0);
  // The counts follow from the tiles just stored, so this must come after all three have been set.
  gameState_.RebuildTileCounts(v);
  // While a deal is armed the record already holds the hand, but its tiles are not put on the
  // table yet.
  if (!deal_.IsArmed()) {
    const bool laidOpen = msg.laidOpen == 1;
    // A hand laid open is sorted in the record before it is drawn, as RefreshHand shows seat 0 in
    // the record's order.
    if (laidOpen) gameState_.fanTable.SortHand(r.handTiles[v], r.handCount[v]);
    RefreshHand(v);
    if (laidOpen) handArea_[v]->SetRowGather(GetHandGather(v, true), TRUE);
  }
  RelayoutSeat(v);
  return 1;
}

int MahjongGameArea::OnDiscardList(const m::DiscardList& msg) {
  const int16_t v = ToViewSeat(static_cast<int16_t>(msg.seat));
  if (!gameState_.tableRecord.SetDiscards(v, msg.tiles, msg.count)) return 0;
  RebuildDiscardPile(v);
  RelayoutSeat(v);
  return 1;
}

int MahjongGameArea::OnActionOptions(const m::ActionOptions& msg) {
  // The rules state takes the options first, because hovering, clicking and the clock consult it
  // through the May tests.
  gameState_.SetAllowedActions(msg.allowed);
  ActionFlags flags;
  std::memcpy(flags.bytes, msg.allowed, sizeof flags.bytes);
  actionBar_->SetActions(flags);
  // SetActions has just decided whether the bar shows, so its visibility tells whether there is
  // something to choose.
  if (actionBar_->IsVisible()) {
    const bool wide = FrameworkWidth() >= 1000;
    actionBar_->BringToFront();
    // Placed at the right edge and slid in from there. In a view 1100 wide with a bar 300 wide the
    // target is x = 590 in a wide frame and x = 750 in a narrow one.
    actionBar_->SetPosition(GetWidth(), GetHeight() - 260);
    actionBar_->MoveLinear(GetWidth() - (wide ? 210 : 50) - actionBar_->GetWidth(), GetHeight() - 260, wide ? 10 : 5,
                           FALSE);
  } else {
    // With nothing to choose, the leftovers of the last choice go: the list, the win tip and any
    // tiles laid down by a preview.
    claimList_->Show(FALSE);
    tipBubble_[3]->Show(FALSE);
    RefreshHand(1);
  }
  // The first option calls for the player's attention even when the bar has no button to show.
  if (actionBar_->IsVisible() || msg.allowed[0] != 0) NoticeTurn();
  exchangeWaitLabel_->Show(FALSE);
  PlaceButtons();
  return 1;
}

int MahjongGameArea::OnFlowerReplace(const m::FlowerReplace& msg) {
  const int16_t v = ToViewSeat(static_cast<int16_t>(msg.seat));
  // The record moves the flower first; then the hand it left and the flower area it joined are
  // both redrawn.
  gameState_.ExposeFlower(v, msg.value);
  RefreshHand(v);
  RefreshFlowers(v);
  return 1;
}

// The record changes first, then the hand is redrawn from it. The same path serves both seats, so
// the own tile also leaves the hand only here.
int MahjongGameArea::OnTileDiscard(const m::TileDiscard& msg) {
  const int16_t v = ToViewSeat(static_cast<int16_t>(msg.seat));
  gameState_.Discard(v, msg.tile);
  RefreshHand(v);
  // A tile of this seat still in flight goes to the pile before the new one is shown, which keeps
  // the pile in order of play.
  FlushDiscard(v);
  showingTile_[v]->SetTile(MakeTileWord(gameState_, msg.tile), GetTileSizeKind());
  showingTile_[v]->Show(TRUE);
  // The discard ends any choice the own player still had open, so the list closes and the hand
  // loses its preview.
  claimList_->Show(FALSE);
  RefreshHand(1);
  SayTile(msg.tile, GetViewSeatPlayer(v));
  RelayoutSeat(v);
  return 1;
}

int MahjongGameArea::OnDrawTile(const m::DrawTile& msg) {
  const int16_t v = ToViewSeat(static_cast<int16_t>(msg.seat));
  gameState_.TakeDrawnTile(v, msg.tile, msg.extra);
  // During an armed deal only the record takes the tile; otherwise the hand is redrawn and an old
  // choice is cleared as after a discard.
  if (!deal_.IsArmed()) {
    RefreshHand(v);
    claimList_->Show(FALSE);
    RefreshHand(1);
  }
  return 1;
}

int MahjongGameArea::OnPageAddresses(const m::PageAddresses& msg) {
  if (!GetSelfPlayer()) return 0;
  // A message without addresses is accepted and keeps the ones stored before.
  if (msg.hasAddresses != 1) return 1;
  if (msg.hasAdvertisement == 1) {
    // Kept in the member first, so the pointer handed on belongs to text that outlives this call.
    adAddress_ = m::PageAddresses::Text(msg.advertisement);
    if (framework_) framework_->ShowWebArea(frame::kWebAreaKind, kAdArea, adAddress_.c_str());
  }
  payAddress_ = m::PageAddresses::Text(msg.pay);
  shopAddress_ = m::PageAddresses::Text(msg.shop);
  return 1;
}

// Kind 0 starts a discard's flight, kind 1 withdraws it. Nothing reaches the pile here unless an
// earlier tile has to make room.
int MahjongGameArea::OnPendingDiscard(const m::PendingDiscard& msg) {
  const int16_t v = ToViewSeat(static_cast<int16_t>(msg.seat));
  if (msg.kind == 0) {
    // There is one pending tile per seat, so an earlier one still in flight is moved to the pile
    // before it would be overwritten.
    if (pendingTimer_[v].IsRunning()) FlushDiscard(v);
    pendingTile_[v] = msg.tile;
    pendingTimer_[v].Start(static_cast<uint32_t>(GetTickCount()), kFlightMs);
  } else if (msg.kind == 1) {
    showingTile_[v]->Show(FALSE);
    // The timer may keep running, but 0 stands for no tile: when FlushDiscard comes it adds
    // nothing to the pile.
    pendingTile_[v] = 0;
  }
  return 1;
}

int MahjongGameArea::OnWallTiles(const m::WallTiles& msg) {
  return gameState_.tableRecord.SetWall(msg.tiles, msg.count) ? 1 : 0;
}

int MahjongGameArea::OnTurnTimer(const m::TurnTimer& msg) {
  int32_t seconds = msg.value;
  // Auto-play shortens the own discard to 3 seconds: a message of 20 gives 3, except in phases 9
  // and 11, where the server's value stands.
  if (trustOn_ && gameState_.MayDiscard() && phase_ != 9 && phase_ != 11) seconds = 3;
  turnSeconds_ = seconds;
  if (framework_) framework_->SetCountdown(1, seconds);
  clock_->Show(TRUE);
  clock_->SetSeconds(static_cast<uint32_t>(seconds));
  const int16_t seat = static_cast<int16_t>(msg.seat);
  // Server seats 0 and 1 turn the clock to their view seat; any other value gives the neutral
  // aspect 2.
  clock_->SetAspect(seat == 0 || seat == 1 ? ToViewSeat(seat) : 2);
  return 1;
}

int MahjongGameArea::OnTrustState(const m::TrustState& msg) {
  // Only the own seat's switching on has an effect. Switching off happens here in the view,
  // through StopAutoPlay or a new hand.
  if (msg.value == 1 && static_cast<int16_t>(msg.seat) == GetSelfSeat()) {
    trustOn_ = 1;
    trustPanel_->Show(TRUE);
    trustPanel_->BringToFront();
  }
  return 1;
}

int MahjongGameArea::OnWaitDeclared(const m::WaitDeclared& msg) {
  const int16_t v = ToViewSeat(static_cast<int16_t>(msg.seat));
  waitSign_[v]->Show(TRUE);
  // The sign appears for any kind, but only kind 1 brings the picture, and for the own hand also
  // the auto-play label and its short countdown.
  if (msg.kind == 1) {
    if (v == 1) {
      autoPlayLabel_->Show(TRUE);
      if (framework_) framework_->SetCountdown(15, 2);
    }
    busy_ = 1;
    // Wants the server's seat, not v, since AnnounceSeatAction looks the player up by it. Action 5
    // is the AC_WAIT picture.
    AnnounceSeatAction(static_cast<int16_t>(msg.seat), 5);
  }
  return 1;
}

int MahjongGameArea::OnExchangeWait(const m::ExchangeWait& msg) {
  if (!SelfIsSeated()) return 1;
  exchangeButton_->Show(FALSE);
  // Further clicks no longer change the marks, whether the player has sent the exchange or the
  // server closed it.
  exchangeClosed_ = 1;
  // The label shows for the value 0 and is hidden for others. OnActionOptions hides it too.
  exchangeWaitLabel_->Show(msg.waiting == 0 ? TRUE : FALSE);
  return 1;
}

// Lays down the tiles that may not be discarded. This is display only; DiscardTile does not
// consult the list.
int MahjongGameArea::OnAllowedDiscards(const m::AllowedDiscards& msg) {
  HandArea* own = handArea_[1];
  HandRow* concealed = own->GetConcealedRow();
  HandRow* drawn = own->GetDrawnRow();
  auto allowed = [&msg](MahjongTile code) {
    return std::find(msg.tiles, msg.tiles + msg.count, code) != msg.tiles + msg.count;
  };
  auto mark = [&](std::vector<TileWord> words) {
    // An empty list means no restriction, so no tile is laid down. Tiles that are allowed keep the
    // state they had, as nothing is stood up here.
    if (msg.count != 0)
      for (TileWord& w : words)
        if (!allowed(w.code)) w.lying = 1;
    return words;
  };
  // Marked and set as two parts, so the player's separator stays where it is.
  concealed->SetTwoParts(mark(concealed->LeftWords()), mark(concealed->RightWords()), concealed->GetStyle(), TRUE);
  drawn->SetTiles(mark(drawn->AllWords()), drawn->GetStyle(), TRUE);
  own->Layout();
  own->Show(TRUE);
  own->Enable(TRUE);
  return 1;
}

// --- discards in flight ---

void MahjongGameArea::AppendToPile(int v, MahjongTile tile) {
  DiscardPile* pile = discardPile_[v];
  const TileWord word = MakeTileWord(gameState_, tile);
  // The first tile goes through SetTiles, which also gives the pile its tile size and direction;
  // later ones are only appended.
  if (pile->TileCount() == 0 || pile->Rows().empty())
    pile->SetTiles({word}, GetTileSizeKind(), GetSeatDirection(v));
  else
    pile->Append(word, TRUE);
  pile->Show(TRUE);
}

// Ends a flight and puts its tile on the pile. It does nothing unless the timer is running, so
// calling it again cannot add the same tile twice.
void MahjongGameArea::FlushDiscard(int v) {
  if (!pendingTimer_[v].IsRunning()) return;
  pendingTimer_[v].Stop();
  // 0 means that the discard was withdrawn during its flight.
  if (pendingTile_[v] != 0) AppendToPile(v, pendingTile_[v]);
  pendingTile_[v] = 0;
  RelayoutSeat(v);
}

// --- the seats' tile areas ---

void MahjongGameArea::ShowSeatHand(int v, const MeldEntry* melds, int meldCount, const MahjongTile* concealed,
                                   int concealedCount, MahjongTile drawn, int drawnFlag) {
  // Other seats have no hand area here and are passed over.
  if (v < 0 || v > 1) return;
  const int16_t own = GetSelfSeat();
  handArea_[v]->SetHand(ToMeldDisplays(gameState_, melds, meldCount, own),
                        MakeTileWords(gameState_, concealed, concealedCount),
                        MakeTileWords(gameState_, &drawn, drawnFlag ? 1 : 0), GetTileSizeKind(),
                        static_cast<uint8_t>(v));
  handArea_[v]->Show(TRUE);
  RelayoutSeat(v);
}

// Redraws a seat's hand from the record, which also removes previews and marks. Seat 0 is shown as
// recorded; the own hand keeps the player's arrangement where it can.
void MahjongGameArea::RefreshHand(int v) {
  if (v < 0 || v > 1) return;
  const MahjongTableRecord& r = gameState_.tableRecord;
  if (v == 0) {
    ShowSeatHand(0, r.melds[0], r.meldCount[0], r.handTiles[0], r.handCount[0], r.drawnTile[0], r.hasDrawnTile[0]);
    return;
  }
  std::vector<MahjongTile> left, right;
  HandArea* hand = handArea_[1];
  // Fits the record's tiles into the row's present division at the separator. If that fails, the
  // hand is shown undivided in the record's order.
  if (hand->GetConcealedRow()->MergeHand(r.handTiles[1], r.handCount[1], &left, &right)) {
    // Only the right part is sorted; what the player has put left of the separator keeps its
    // order.
    gameState_.fanTable.SortHand(right.data(), static_cast<uint8_t>(right.size()));
    // A local copy, because MakeTileWords takes an address; the count of 0 or 1 tells whether it
    // is used.
    const MahjongTile drawn = r.drawnTile[1];
    hand->SetHandTwoParts(ToMeldDisplays(gameState_, r.melds[1], r.meldCount[1], GetSelfSeat()),
                          MakeTileWords(gameState_, left.data(), static_cast<int>(left.size())),
                          MakeTileWords(gameState_, right.data(), static_cast<int>(right.size())),
                          MakeTileWords(gameState_, &drawn, r.hasDrawnTile[1] ? 1 : 0), GetTileSizeKind(), 1);
    hand->Show(TRUE);
  } else {
    ShowSeatHand(1, r.melds[1], r.meldCount[1], r.handTiles[1], r.handCount[1], r.drawnTile[1], r.hasDrawnTile[1]);
  }
  RelayoutSeat(1);
}

void MahjongGameArea::RefreshFlowers(int v) {
  if (v < 0 || v > 1) return;
  const MahjongTableRecord& r = gameState_.tableRecord;
  // The complete list is set from the record, so repeated calls do not double any flowers.
  flowerArea_[v]->SetTiles(MakeTileWords(gameState_, r.flowers[v], r.flowerCount[v]),
                           AreaStyle(AreaPart::kFlowers, GetTileSizeKind(), GetSeatDirection(v)), TRUE);
  flowerArea_[v]->Show(TRUE);
  RelayoutSeat(v);
}

void MahjongGameArea::RebuildDiscardPile(int v) {
  // Rebuilds the pile from the record, while AppendToPile adds single tiles to what is already
  // shown.
  if (v < 0 || v > 1) return;
  const MahjongTableRecord& r = gameState_.tableRecord;
  DiscardPile* pile = discardPile_[v];
  // Emptied first: the rows of the last list would otherwise stay under
  // the new ones.
  pile->Clear(FALSE);
  pile->SetTiles(MakeTileWords(gameState_, r.discards[v], r.discardCount[v]), GetTileSizeKind(), GetSeatDirection(v));
  pile->Show(TRUE);
}

}  // namespace mahjong
