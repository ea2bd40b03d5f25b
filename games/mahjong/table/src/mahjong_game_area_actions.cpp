// The own player's actions at the table: the start button, the dice, the
// sorting mode, the tile exchange, discards, the claims with their previews
// and the choice list, the declarations, auto-play and the last-tile offer,
// and the action pictures.
#include <algorithm>
#include <cstring>
#include <string>

#include "engine/animation/animation.h"
#include "engine/controls/button.h"
#include "engine/gui/gui_notify_codes.h"
#include "frame/core/players.h"
#include "mahjong/table/action_bar.h"
#include "mahjong/table/claim_choice_list.h"
#include "mahjong/table/last_tile_panel.h"
#include "mahjong/table/mahjong_game_area.h"
#include "mahjong/table/mahjong_voices.h"
#include "mahjong/table/selection_band.h"
#include "mahjong/table/status_panels.h"
#include "mahjong/table/table_dialogs.h"
#include "mahjong/table/tile_words.h"
#include "mahjong/table/tip_panel.h"

namespace mahjong {

namespace m = messages;

namespace {

// A player in this state only looks on: StopAutoPlay compares the own player's state with it and
// then sends the server nothing.
constexpr uint16_t kLookerOn = 5;
// The values this view sends in ActionAnnounce. Ready and win share their numbers, 5 and 6, with
// the actions in kActionPictures; pass has no picture there.
constexpr uint8_t kAnnouncePass = 4, kAnnounceReady = 5, kAnnounceWin = 6;
// The face shown on a tile chosen for the exchange. It replaces the code in the sprite's word
// only; the real code stays in exchangeTiles_.
constexpr MahjongTile kBlankFace = 0x71;

// Ties an action number to its two animations and to the name the picture control carries while it
// plays. OnAnimationEnded reads that name back to learn which action has just been shown.
struct PictureLook {
  int action;
  const char* female;
  const char* male;
  const char* element;
};

// Actions without an entry, such as 3 and 4, make ShowActionPicture return false and show nothing.
// The numbers are matched by value, so the order of the entries does not matter.
constexpr PictureLook kActionPictures[] = {
    {0, "game.w_actionchow", "game.m_actionchow", "AC_CHOW"},
    {1, "game.w_actionpung", "game.m_actionpung", "AC_PUNG"},
    {2, "game.w_actionkong", "game.m_actionkong", "AC_KONG"},
    {5, "game.w_actionwait", "game.m_actionwait", "AC_WAIT"},
    {6, "game.w_actionmahjong", "game.m_actionmahjong", "AC_MAHJONG"},
};
// Must stay the same text as the element of action 6 above: the result panel opens only when the
// ended picture carries this name.
constexpr const char* kWinPicture = "AC_MAHJONG";

const char kStartSortTip[] =
    "麻将助手提醒您：\n按开始排序按钮，可进入排序模式，\n您可以对麻将进行手动排序。";
const char kEndSortTip[] =
    "麻将助手提醒您：\n按结束排序按钮，将结束排序模式，\n进入出牌模式。\n您出牌前必须先结束排序模式。";
const char kSeparatorTip[] =
    "麻将助手提醒您：\n这个是麻将分隔标记，在排序模式下，\n可将标记右边的麻将拖到标记左边，\n"
    "也可将标记左边的麻将拖到右边，\n标记左边的麻将不进行自动排序。";

// The tiles a candidate takes from the hand.
std::vector<MahjongTile> MeldHandTiles(const MeldEntry& meld) {
  // The layout of meld.tiles depends on the kind: a chow keeps its three tiles first and the
  // claimed one again in t[3], while the other kinds list the hand's tiles from t[0] on.
  const MahjongTile* t = meld.tiles;
  switch (meld.kind) {
    case kMeldChow: {
      std::vector<MahjongTile> tiles(t, t + 3);
      // One copy of the claimed tile is taken out, as it does not come from the hand: tiles 4, 5,
      // 6 with t[3] = 5 leave 4 and 6. If t[3] is none of the three, all three are returned.
      auto claimed = std::find(tiles.begin(), tiles.end(), t[3]);
      if (claimed != tiles.end()) tiles.erase(claimed);
      return tiles;
    }
    case kMeldPung:
      return {t[0], t[1]};
    case kMeldExposedKong:
      return {t[0], t[1], t[2]};
    case kMeldConcealedKong:
      return {t[0], t[1], t[2], t[3]};
    case kMeldAddedKong:
      // An added kong takes a single tile from the hand; the pung it joins lies among the melds
      // already.
      return {t[0]};
    default:
      return {};
  }
}

// The last lying word of that code stood up again, searched from the end.
bool StandLast(std::vector<TileWord>& words, MahjongTile code) {
  // Only lying words match, so a word stood up by an earlier call is passed over. Asking twice for
  // the same code therefore stands up two different tiles, as a pung preview needs.
  for (auto it = words.rbegin(); it != words.rend(); ++it) {
    if (it->code == code && it->lying) {
      it->lying = 0;
      return true;
    }
  }
  return false;
}

}  // namespace

// The guard shared by the sending paths here: clicks and button presses outside a started hand are
// dropped before a message is built.
bool MahjongGameArea::HandInPlay() { return gameState_.IsStarted(); }

// --- start and the view's mouse ---

void MahjongGameArea::PressStart() {
  // 2 is neither of the view seats 0 and 1, so the countdown belongs to nobody until it is set
  // again. OnNewHand does the same.
  countdownSeat_ = 2;
  ResetTableView();
  if (framework_) framework_->SendPlayerReady();
  startButton_->Show(FALSE);
}

// Testing the concealed row's mode is enough, because EnterSortMode and LeaveSortMode switch both
// rows together. Releasing the button hides the cover in either mode, so it cannot stay over the
// hand after sorting has ended.
void MahjongGameArea::OnLButton(int32_t x, int32_t y, int32_t state) {
  if (!created_) return;
  if (state == engine::kButtonDown && handArea_[1]->GetConcealedRow()->GetMode() == kRowArrange) {
    // A rubber band over the hand selects the tiles it meets.
    cover_->BringToFront();
    cover_->Show(TRUE);
    // The cover expects coordinates relative to itself: a press at x = 300 with the cover at 100
    // reaches it as 200.
    cover_->OnLButton(x - cover_->GetX(), y - cover_->GetY(), state);
  } else if (state == engine::kButtonUp) {
    cover_->Show(FALSE);
  }
}

// A right press on the table gives up whatever is under way: raised tiles go down, auto-play
// stops, and an open option is passed. The pass is sent only while MayPass holds, so a press at
// another time sends none.
void MahjongGameArea::OnRButton(int32_t, int32_t, int32_t state) {
  if (!created_ || state != engine::kButtonDown) return;
  handArea_[1]->GetConcealedRow()->LowerAll(TRUE);
  handArea_[1]->GetDrawnRow()->LowerAll(TRUE);
  StopAutoPlay();
  if (HandInPlay() && gameState_.MayPass()) SendToServer(m::ActionAnnounce{static_cast<uint16_t>(GetSelfSeat()), kAnnouncePass});
}

// --- notifications of the table's controls ---

LRESULT MahjongGameArea::OnNotify(engine::GUI* sender, uint32_t code, WPARAM wparam, LPARAM lparam) {
  // The action handlers come first and need a built view and a sender; what they decline goes on
  // to the settings and then to the base class. Returning true from OnActionNotify therefore ends
  // the search.
  if (created_ && sender && OnActionNotify(sender, code, wparam, lparam)) return 0;
  if (OnSettingsNote(sender, code)) return 0;
  return GameArea::OnNotify(sender, code, wparam, lparam);
}

// Returns true when the notification has been dealt with, false to let OnNotify try the next
// handler. The meaning of wparam and lparam changes with the code: for some they are numbers, for
// others pointers to a record, a RECT, a row or a sprite.
bool MahjongGameArea::OnActionNotify(engine::GUI* sender, uint32_t code, WPARAM wparam, LPARAM lparam) {
  HandArea* own = handArea_[1];
  switch (code) {
    case engine::kNotifyButtonClick:
      // A click that arrives from a button already hidden is not acted on, so a command cannot run
      // again through it.
      if (!sender->IsVisible()) return false;
      if (sender == startButton_) {
        PressStart();
      } else if (sender == startSortButton_) {
        EnterSortMode();
      } else if (sender == endSortButton_) {
        LeaveSortMode();
      } else if (sender == throwDiceButton_) {
        // Hidden before the message goes out, so one request from the server yields one throw;
        // OnThrowDice shows the button again.
        throwDiceButton_->Show(FALSE);
        SendToServer(m::ThrowDice{static_cast<uint16_t>(GetSelfSeat())});
      } else if (sender == exchangeButton_) {
        SendExchange();
      } else {
        return false;
      }
      return true;
    case engine::kNotifyAnimationEnd:
      // Accepted for whatever sender, since OnAnimationEnded also clears busy_ for controls it has
      // no branch for.
      OnAnimationEnded(sender);
      return true;
    case engine::kNotifyMouseEnter:
    case engine::kNotifyMouseLeave: {
      const bool in = code == engine::kNotifyMouseEnter;
      if (sender == startSortButton_) {
        if (in) tipBubble_[1]->ShowText(kStartSortTip, 0);
        else tipBubble_[1]->Show(FALSE);
      } else if (sender == endSortButton_) {
        if (in) tipBubble_[2]->ShowText(kEndSortTip, 0);
        else tipBubble_[2]->Show(FALSE);
      } else {
        return false;
      }
      // The bubble has just appeared or gone, so the buttons are placed anew in both cases.
      PlaceButtons();
      return true;
    }
    case engine::kNotifyLButton:
    case engine::kNotifyRButton:
      if (wparam != engine::kButtonDown) return false;
      // Either mouse button pressed on the panel ends auto-play, and the press goes no further.
      if (sender == trustPanel_) {
        StopAutoPlay();
        return true;
      }
      // A right press on the own hand passes like OnRButton, but leaves raised tiles and auto-play
      // as they are.
      if (code == engine::kNotifyRButton && sender == own) {
        if (HandInPlay() && gameState_.MayPass())
          SendToServer(m::ActionAnnounce{static_cast<uint16_t>(GetSelfSeat()), kAnnouncePass});
        return true;
      }
      return false;
    case kNotifyClaimOption: {
      // lparam carries a pointer to the option's display record, so zero is refused before it is
      // read.
      if (sender != claimList_ || !claimList_->IsVisible() || lparam == 0) return false;
      // Turned back into a rules entry first: HighlightCandidate and SendClaim work on MeldEntry,
      // and the entry is a local value that no longer depends on the list when it is hidden below.
      const MeldEntry candidate = FromMeldDisplay(*reinterpret_cast<const MeldDisplayRecord*>(lparam), GetSelfSeat());
      // 0 previews the option in the hand, 1 rebuilds the hand to remove the preview, and 2 claims
      // it and closes the list.
      if (wparam == 0) {
        HighlightCandidate(candidate);
      } else if (wparam == 1) {
        RefreshHand(1);
      } else if (wparam == 2) {
        claimList_->Show(FALSE);
        SendClaim(candidate);
      }
      return true;
    }
    case kNotifyRowPressed:
      if (sender != own) return false;
      OnOwnTileClicked(reinterpret_cast<HandRow*>(wparam), reinterpret_cast<TileSprite*>(lparam));
      return true;
    case kNotifySeparatorIn:
    case kNotifySeparatorOut:
      if (sender != own) return false;
      if (code == kNotifySeparatorIn) {
        tipBubble_[0]->ShowText(kSeparatorTip, 0);
        PlaceButtons();
      } else {
        tipBubble_[0]->Show(FALSE);
      }
      return true;
    case kNotifyBandDragged: {
      // wparam points to the band's rectangle and must not be null.
      if (sender != cover_ || wparam == 0) return false;
      const RECT band = *reinterpret_cast<const RECT*>(wparam);
      for (HandRow* row : {own->GetConcealedRow(), own->GetDrawnRow()})
        if (row->GetMode() == kRowArrange) row->RaiseInRect(band);
      return true;
    }
    case kNotifyBandPressed:
      if (sender != cover_) return false;
      if (trustOn_) StopAutoPlay();
      return true;
    case kNotifyActionEnter:
      if (sender != actionBar_) return false;
      // Hovering only previews, hence claim = false; with several candidates it already opens the
      // choice list. The range test relies on chow, pung and kong being neighbours in the
      // enumeration.
      if (lparam >= kActionChow && lparam <= kActionKong) PreviewOrClaim(static_cast<int>(lparam), false);
      return true;
    case kNotifyActionClick:
      if (sender != actionBar_) return false;
      // The bar goes before the action is handled, so the same set of options cannot be answered
      // twice from it.
      actionBar_->Show(FALSE);
      OnActionButton(static_cast<int>(lparam));
      return true;
    case kNotifyActionLeave:
      if (sender != actionBar_) return false;
      // Rebuilding the hand from the record stands up the tiles that HighlightCandidate laid down.
      if (lparam >= kActionChow && lparam <= kActionKong && HandInPlay()) RefreshHand(1);
      if (lparam == kActionWin) tipBubble_[3]->Show(FALSE);
      return true;
    case kNotifyMessageOk:
      if (sender == exitPanel_) {
        if (framework_) framework_->ExitGame(0);
      } else if (sender == noticePanel_) {
        // Once the notice is confirmed the table is cleared; no message is sent to the server.
        ResetTableView();
      } else {
        return false;
      }
      return true;
    case kNotifyLastTileDraw:
      if (sender != seaBottomDialog_) return false;
      SendToServer(m::SeaBottomAnswer{GetSelfSeat()});
      return true;
    default:
      return false;
  }
}

void MahjongGameArea::OnAnimationEnded(engine::GUI* sender) {
  // Only the first die's end counts for both dice, so DiceShown is sent once per throw.
  // OnDiceResult sends it itself when that die could not be played.
  if (sender == die_[0]) {
    die_[0]->Show(FALSE);
    die_[1]->Show(FALSE);
    SendToServer(m::DiceShown{static_cast<uint16_t>(GetSelfSeat())});
  } else if (sender == actionPicture_) {
    actionPicture_->Show(FALSE);
    // The control's name was set by ShowActionPicture. After the win picture the result panel
    // opens, and a seated player gets the start button for the next hand; other pictures just
    // vanish.
    if (std::strcmp(actionPicture_->GetName(), kWinPicture) == 0) {
      resultPanel_->Show(TRUE);
      resultPanel_->BringToFront();
      if (SelfIsSeated()) {
        startButton_->Show(TRUE);
        startButton_->BringToFront();
      }
    }
    PlaceButtons();
  }
  // Ends the state that ShowActionPicture and OnWaitDeclared set to 1, whichever control's
  // animation has ended.
  busy_ = 0;
}

// --- sorting by hand ---

void MahjongGameArea::EnterSortMode() {
  startSortButton_->Show(FALSE);
  endSortButton_->Show(TRUE);
  // Both rows change together, and tiles raised for play are lowered so that sorting begins with
  // nothing selected.
  for (HandRow* row : {handArea_[1]->GetConcealedRow(), handArea_[1]->GetDrawnRow()}) {
    row->SetMode(kRowArrange);
    row->LowerAll(TRUE);
  }
  sortReminder_->Show(TRUE);
  PlaceButtons();
}

void MahjongGameArea::LeaveSortMode() {
  startSortButton_->Show(TRUE);
  endSortButton_->Show(FALSE);
  HandRow* concealed = handArea_[1]->GetConcealedRow();
  for (HandRow* row : {concealed, handArea_[1]->GetDrawnRow()}) {
    row->SetMode(kRowPlay);
    row->LowerAll(TRUE);
  }
  // The player's order becomes the record's.
  const std::vector<MahjongTile> codes = concealed->Codes();
  // An order too long for the record is not stored, and the record keeps its former one. Without
  // this step the next refresh would work from the order before sorting.
  if (codes.size() <= m::kConcealedRoom)
    gameState_.tableRecord.SetHand(1, codes.data(), static_cast<uint8_t>(codes.size()));
  sortReminder_->Show(FALSE);
}

// --- the tile exchange and discards ---

void MahjongGameArea::OpenExchange() {
  exchangeButton_->Show(TRUE);
  // From here until OnExchangeWait or OnNewHand closes it, a click on an own tile in phase 9 marks
  // it instead of trying to discard it.
  exchangeClosed_ = 0;
  // In the row's order, so that a tile's place in the row is its index; in
  // the record's while the row does not hold the record's tiles.
  const MahjongTableRecord& r = gameState_.tableRecord;
  const std::vector<MahjongTile> record(r.handTiles[1], r.handTiles[1] + std::min<int>(r.handCount[1], kHandRoom));
  std::vector<MahjongTile> tiles = handArea_[1]->GetConcealedRow()->Codes();
  if (!std::is_permutation(tiles.begin(), tiles.end(), record.begin(), record.end())) tiles = record;
  // The drawn tile goes last, after the concealed ones. With 13 tiles in the row its index is 13
  // and exchangeCount_ becomes 14; OnOwnTileClicked counts on this place.
  if (r.hasDrawnTile[1]) tiles.push_back(r.drawnTile[1]);
  exchangeCount_ = static_cast<uint8_t>(std::min(tiles.size(), m::kConcealedRoom));
  std::copy(tiles.begin(), tiles.begin() + exchangeCount_, exchangeTiles_);
  // Marks left from an earlier exchange would otherwise be sent with the new tiles.
  std::fill(std::begin(exchangeClicks_), std::end(exchangeClicks_), 0);
}

// One click has two meanings: in phase 9 with the exchange open it switches the tile's mark,
// otherwise it asks for a discard, which DiscardTile admits in phase 10 only.
void MahjongGameArea::OnOwnTileClicked(HandRow* row, TileSprite* sprite) {
  if (!HandInPlay() || !row || !sprite) return;
  if (phase_ == 9 && !exchangeClosed_) {
    HandArea* own = handArea_[1];
    int index = -1;
    if (row == own->GetConcealedRow()) {
      int at = 0;
      if (row->IndexOf(sprite, &at)) index = at;
    } else if (row == own->GetDrawnRow()) {
      index = exchangeCount_ - 1;
    }
    // A sprite not found in either row leaves index at -1, and nothing is marked.
    if (index < 0 || index >= exchangeCount_) return;
    // Alternates 0, 1, 0: a second click takes the choice back.
    exchangeClicks_[index] = (exchangeClicks_[index] + 1) % 2;
    TileWord word = sprite->GetTileWord();
    // The sprite's own code is overwritten with the blank face while it is chosen, so the real
    // code must come back from exchangeTiles_ and not from the sprite.
    word.code = exchangeClicks_[index] == 1 ? kBlankFace : exchangeTiles_[index];
    sprite->SetTileWord(word, TRUE);
    return;
  }
  DiscardTile(sprite->GetTileWord().code);
}

// Sends the complete list with a flag beside each tile, not just the chosen tiles, so tiles[i] and
// chosen[i] must keep the same index. The codes come from exchangeTiles_, as a marked sprite shows
// a blank.
void MahjongGameArea::SendExchange() {
  if (!HandInPlay()) return;
  m::ExchangeTiles exchange{};
  std::copy(exchangeTiles_, exchangeTiles_ + exchangeCount_, exchange.tiles);
  exchange.count = exchangeCount_;
  for (int i = 0; i < exchangeCount_; ++i) exchange.chosen[i] = exchangeClicks_[i] == 1 ? 1 : 0;
  exchange.seat = GetSelfSeat();
  SendToServer(exchange);
  exchangeButton_->Show(FALSE);
}

// Sends the request only; the tile leaves the hand when the server's TileDiscard arrives and
// OnTileDiscard updates the record.
void MahjongGameArea::DiscardTile(MahjongTile tile) {
  if (!HandInPlay() || phase_ != 10 || !gameState_.MayDiscard()) return;
  const uint16_t own = static_cast<uint16_t>(GetSelfSeat());
  // An option still open is passed first, so the server receives the pass before the discard.
  if (gameState_.MayPass()) SendToServer(m::ActionAnnounce{own, kAnnouncePass});
  SendToServer(m::TileDiscard{own, tile, 0});
  // A second click waits for the next options.
  gameState_.allowedActions[kAllowDiscard] = 0;
}

// --- claims ---

bool MahjongGameArea::ClaimCandidates(int index, std::vector<MeldEntry>* out) {
  // Emptied before the checks, so a false result never leaves the caller with old candidates. True
  // means that the claim is allowed, not that the list holds something.
  out->clear();
  if (!HandInPlay()) return false;
  switch (index) {
    case kActionChow:
      if (!gameState_.MayChow()) return false;
      gameState_.GetChowOptions(1, *out);
      return true;
    case kActionPung:
      if (!gameState_.MayPung()) return false;
      gameState_.GetPungOptions(1, *out);
      return true;
    case kActionKong:
      if (!gameState_.MayKong()) return false;
      gameState_.GetKongOptions(1, *out);
      return true;
    default:
      return false;
  }
}

// A single candidate is claimed or previewed at once. Any other number goes to the choice list,
// even when claim is true, and the claim then follows from the player's pick there.
void MahjongGameArea::PreviewOrClaim(int index, bool claim) {
  std::vector<MeldEntry> candidates;
  if (!ClaimCandidates(index, &candidates)) return;
  if (candidates.size() != 1)
    FillClaimList(candidates);
  else if (claim)
    SendClaim(candidates[0]);
  else
    HighlightCandidate(candidates[0]);
}

void MahjongGameArea::SendClaim(const MeldEntry& candidate) {
  m::ClaimMeld claim{};
  claim.seat = static_cast<uint16_t>(GetSelfSeat());
  claim.meld = candidate;
  // Candidates name view seats, the server its own, so the seat is translated in the outgoing copy
  // and the candidate stays unchanged.
  claim.meld.seat = ToServerSeat(candidate.seat);
  SendToServer(claim);
}

// Lays the whole hand down and then stands up the tiles the candidate needs. For a pung two tiles
// stand and the rest lie. This changes the display only; RefreshHand(1) undoes it from the record.
void MahjongGameArea::HighlightCandidate(const MeldEntry& candidate) {
  const std::vector<MahjongTile> tiles = MeldHandTiles(candidate);
  const MahjongTableRecord& r = gameState_.tableRecord;
  HandRow* concealed = handArea_[1]->GetConcealedRow();
  HandRow* drawnRow = handArea_[1]->GetDrawnRow();
  if (r.hasDrawnTile[1]) {
    // Worked on as a one-tile copy, because RemoveTiles gets a writable array and count and the
    // record must not change during a preview.
    MahjongTile drawn[1] = {r.drawnTile[1]};
    uint8_t count = 1;
    const bool drawnAlone = gameState_.fanRules.RemoveTiles(drawn, &count, tiles.data(),
                                                            static_cast<uint8_t>(tiles.size()));
    if (!drawnAlone) {
      // The drawn tile is laid down when it has no part in the candidate.
      std::vector<TileWord> words = drawnRow->AllWords();
      for (TileWord& w : words) w.lying = 1;
      drawnRow->SetTiles(words, drawnRow->GetStyle(), TRUE);
    }
  }
  std::vector<TileWord> left = concealed->LeftWords(), right = concealed->RightWords();
  for (TileWord& w : left) w.lying = 1;
  for (TileWord& w : right) w.lying = 1;
  for (MahjongTile code : tiles)
    if (!StandLast(right, code)) StandLast(left, code);
  concealed->SetTwoParts(left, right, concealed->GetStyle(), TRUE);
  handArea_[1]->Layout();
}

void MahjongGameArea::FillClaimList(const std::vector<MeldEntry>& candidates) {
  // Options of an earlier preview are dropped first, since hovering and clicking both fill this
  // list.
  claimList_->Clear();
  const int16_t own = GetSelfSeat();
  for (const MeldEntry& candidate : candidates) claimList_->AddOption(ToMeldDisplay(gameState_, candidate, own));
  claimList_->BringToFront();
  claimList_->Show(TRUE);
  RelayoutSeat(1);
}

// --- the action bar ---

void MahjongGameArea::OnActionButton(int index) {
  const uint16_t own = static_cast<uint16_t>(GetSelfSeat());
  switch (index) {
    case kActionChow:
    case kActionPung:
    case kActionKong:
      // Handled before the HandInPlay test below, because ClaimCandidates makes that test itself.
      PreviewOrClaim(index, true);
      return;
    default:
      break;
  }
  if (!HandInPlay()) return;
  switch (index) {
    case kActionPass:
      // The permission is asked again at the moment of sending, as here for the ready and win
      // buttons too: the bar may show options that the rules state has since withdrawn.
      if (gameState_.MayPass()) SendToServer(m::ActionAnnounce{own, kAnnouncePass});
      break;
    case kActionReady:
      if (gameState_.MayReady()) SendToServer(m::ActionAnnounce{own, kAnnounceReady});
      break;
    case kActionWin:
      if (gameState_.MayWin()) SendToServer(m::ActionAnnounce{own, kAnnounceWin});
      break;
    case kActionFlower: {
      if (!gameState_.allowedActions[kAllowFlower]) break;
      MahjongTile flowers[m::kConcealedRoom + 1] = {};
      int count = 0;
      gameState_.FlowerArray(1, &count, flowers, static_cast<int>(std::size(flowers)));
      // One press replaces one flower, the first found, even if the hand holds several.
      if (count > 0) SendToServer(m::FlowerReplace{own, flowers[0]});
      break;
    }
    default:
      break;
  }
}

// --- auto-play ---

void MahjongGameArea::StopAutoPlay() {
  // The panel is hidden in any case; the conditions below decide only about the message.
  trustPanel_->Show(FALSE);
  frame::Player* self = GetSelfPlayer();
  // With trustOn_ already 0 nothing is sent, so repeated clicks and right presses report the end
  // of auto-play once.
  if (!self || self->GetState() == kLookerOn || !HandInPlay() || !trustOn_) return;
  trustOn_ = 0;
  SendToServer(m::TrustState{static_cast<uint16_t>(GetSelfSeat()), 0});
}

// --- pictures ---

bool MahjongGameArea::ShowActionPicture(int action, bool female) {
  const PictureLook* picture = nullptr;
  for (const PictureLook& p : kActionPictures)
    if (p.action == action) picture = &p;
  // An action without a picture, or a view not yet built, changes nothing on the screen.
  if (!picture || !created_) return false;
  engine::GUI* g = actionPicture_;
  if (engine::AnimationState* state = g->GetAnimationState()) state->Play(0, 1, FALSE);
  // If the animation cannot be set, the control is hidden and busy_ stays untouched, since no end
  // notification would come to clear it.
  if (!g->SetAnimation(female ? picture->female : picture->male, 0, 0, TRUE)) {
    g->Show(FALSE);
    return false;
  }
  g->SetName(picture->element);
  // The size is fitted before centring, which uses it: a picture 200 wide in a view 1000 wide goes
  // to x = 400.
  g->SizeToLook(FALSE);
  g->SetPosition((GetWidth() - g->GetWidth()) / 2, (GetHeight() - g->GetHeight()) / 2);
  g->BringToFront();
  g->Show(TRUE);
  // Asked for again after SetAnimation instead of keeping the state from before the change.
  if (engine::AnimationState* state = g->GetAnimationState()) state->Play(1, 1, TRUE);
  busy_ = 1;
  return true;
}

// Takes the server's seat number. Without a player at that seat there is no voice to choose by,
// and no picture appears.
void MahjongGameArea::AnnounceSeatAction(int16_t serverSeat, int action) {
  frame::Player* player = GetSeatPlayer(serverSeat);
  if (player) ShowActionPicture(action, IsFemaleVoice(player));
}

// --- messages whose effects are the player's actions ---

int MahjongGameArea::OnActionAnnounce(const m::ActionAnnounce& msg) {
  // Only 0 to 2, chow, pung and kong, are shown from here. Action 5 gets its picture through
  // OnWaitDeclared.
  if (msg.value <= 2) AnnounceSeatAction(static_cast<int16_t>(msg.seat), msg.value);
  return 1;
}

int MahjongGameArea::OnDiceResult(const m::DiceResult& msg) {
  const uint8_t values[2] = {msg.first, msg.second};
  bool firstPlays = false;
  for (int i = 0; i < 2; ++i) {
    engine::GUI* die = die_[i];
    const std::string name = "game.chip" + std::to_string(values[i]);
    // Values outside 1 to 6 and faces that fail to load hide this die, while the other one is
    // still tried.
    if (values[i] < 1 || values[i] > 6 || !die->SetAnimation(name.c_str(), 0, 0, TRUE)) {
      die->Show(FALSE);
      continue;
    }
    die->SizeToLook(FALSE);
    // The dice stand 50 left and right of the centre and 80 above it. In a view 1000 wide, dice
    // 100 wide start at x = 400 and x = 500.
    die->SetPosition((GetWidth() - die->GetWidth()) / 2 + (i == 0 ? -50 : 50),
                     (GetHeight() - die->GetHeight()) / 2 - 80);
    die->BringToFront();
    die->Show(TRUE);
    if (engine::AnimationState* state = die->GetAnimationState()) state->Play(1, 1, FALSE);
    if (i == 0) firstPlays = true;
  }
  PlayTableSound("game.snd_chip");
  // Without a first die no animation ends: the server hears at once.
  if (!firstPlays) SendToServer(m::DiceShown{static_cast<uint16_t>(GetSelfSeat())});
  return 1;
}

int MahjongGameArea::OnSeaBottomOffer(const m::SeaBottomOffer& msg) {
  const int16_t seat = static_cast<int16_t>(msg.seat & 0xFFFFu);
  frame::Player* player = GetSeatPlayer(seat);
  const std::vector<TileWord> words = MakeTileWords(gameState_, msg.tiles, 3);
  // The message holds three tiles, so a larger count is cut to 3.
  const int shown = static_cast<int>(std::min<uint32_t>(msg.shownTiles, 3));
  // The own seat is widened with its sign before the comparison, so -1 becomes 0xFFFFFFFF and is
  // compared with all 32 bits of msg.seat, not just the low 16 used above.
  const bool own = msg.seat == static_cast<uint32_t>(static_cast<int32_t>(GetSelfSeat()));
  seaBottomDialog_->SetData(player ? player->GetNickname() : "", words.data(), shown,
                            static_cast<int32_t>(msg.chancesLeft), own ? 1 : 0);
  seaBottomDialog_->SetPosition((GetWidth() - seaBottomDialog_->GetWidth()) / 2,
                                (GetHeight() - seaBottomDialog_->GetHeight()) / 2);
  seaBottomDialog_->BringToFront();
  seaBottomDialog_->Show();
  // The clock is laid over the dialog at a fixed offset and raised after it, or the dialog would
  // cover it.
  clock_->SetPosition(seaBottomDialog_->GetX() + 88, seaBottomDialog_->GetY() + 110);
  clock_->BringToFront();
  // Onlookers see the dialog but cannot answer, and neither can anybody once no chances are left.
  if (!SelfIsSeated() || msg.chancesLeft == 0) seaBottomDialog_->EnableButton(FALSE);
  if (msg.showWaitOrder) {
    const int16_t offered = ToViewSeat(seat);
    for (int v = 0; v < 2; ++v) {
      // Frame 0 marks the seat that has the offer, frame 1 the other.
      waitOrderSign_[v]->SetFrame(v == offered ? 0 : 1, TRUE, TRUE);
      waitOrderSign_[v]->Show(TRUE);
    }
  }
  return 1;
}

}  // namespace mahjong
