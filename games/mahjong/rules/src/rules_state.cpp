/*
 * Runs a hand of play on a bound table record: it lists the claims open to a seat and applies
 * draws, flowers and discards. BindParts comes first, because the claim queries and tile moves
 * fail until the parts are bound. A chow, pung or kong is offered only if its allowed-action flag
 * is set and the rules then find matching tiles. Drawing takes two steps, one that lifts a tile
 * off the wall and one that gives it to a seat. Moves that give or take a tile finish by
 * rebuilding that seat's cached tile counts.
 */
#include "mahjong/rules_state.h"

#include <algorithm>
#include <cstring>

namespace mahjong {

// With the flags zeroed, no action is permitted until SetAllowedActions is called.
RulesState::RulesState() {
  started = 0;
  std::memset(allowedActions, 0, sizeof(allowedActions));
}

// Starting also wipes the bound record, including wall and hands, so tiles must be loaded after
// this call and not before it.
void RulesState::StartHand() {
  started = 1;
  ResetHand();
}

// Only the flag changes; the record keeps its final state, so results can still be read
// afterwards.
void RulesState::StopHand() { started = 0; }

void RulesState::BindParts(MahjongTableRecord* table_, MahjongRuleOptions* options_,
                           FanTable* fans_, FanRules* rules_) {
  table = table_;
  options = options_;
  fans = fans_;
  rules = rules_;
}

// Setting the counts to 0 is enough to empty both lists; their old tiles stay in memory but are
// out of use. The table is optional, so this can run before BindParts.
void RulesState::ResetHand() {
  listA.count = 0;
  listB.count = 0;
  if (table) table->ClearForNewHand();
}

// A missing table and a bad seat both give 0, which cannot be told apart from a stored 0.
uint8_t RulesState::GetSeatValueA(int16_t seat) {
  return table && InRange(seat) ? table->seatValuesA[seat] : 0;
}

uint8_t RulesState::GetSeatValueB(int16_t seat) {
  return table && InRange(seat) ? table->seatValuesB[seat] : 0;
}

bool RulesState::IsWallExhausted() {
  if (!Bound()) return false;
  // With jokers in play, the draw methods step over one wall position that is never dealt, so the
  // wall ends one draw early. With a wallSize of 136, it is exhausted after 135 draws.
  if (options->jokersInPlay) return table->drawCount + 1 == options->wallSize;
  return table->drawCount == options->wallSize;
}

// Clearing the list first means every refusal leaves it empty rather than holding an earlier
// answer.
bool RulesState::GetChowOptions(int16_t seat, std::vector<MeldEntry>& out) {
  out.clear();
  if (!Bound() || !InRange(seat) || !MayChow()) return false;
  const MahjongTableRecord& r = *table;
  const JokerContext jokers = r.GetJokerContext();
  // A discard that the rules map to the joker mark cannot be claimed for a chow. Pung and exposed
  // kong have no such test here and pass the raw discard to the rules.
  if (rules->MapJoker(r.discardTile, jokers) == JOKER_MARK) return false;
  // The stored hand count is capped at kHandRoom so that the rules never read past the seat's
  // array.
  return rules->ChowOptions(r.handTiles[seat], std::min<uint8_t>(r.handCount[seat], kHandRoom),
                            jokers, r.discardSeat, r.discardTile, options->allowHonourChow, out);
}

// Adapts any list query to a caller's array through a member pointer. A failed query gives count 0
// and leaves the array untouched.
bool RulesState::OptionArray(OptionQuery query, int16_t seat, int* count, MeldEntry* array,
                             int capacity) {
  *count = 0;
  std::vector<MeldEntry> list;
  if (!(this->*query)(seat, list)) return false;
  // Surplus entries are dropped without an error: five options with a capacity of 3 give count 3
  // and true. A negative capacity is treated as 0.
  const int n = std::min<int>(static_cast<int>(list.size()), std::max(capacity, 0));
  std::copy(list.begin(), list.begin() + n, array);
  *count = n;
  return true;
}

bool RulesState::GetChowOptionArray(int16_t seat, int* count, MeldEntry* array, int capacity) {
  return OptionArray(&RulesState::GetChowOptions, seat, count, array, capacity);
}

bool RulesState::GetPungOptions(int16_t seat, std::vector<MeldEntry>& out) {
  out.clear();
  if (!Bound() || !InRange(seat) || !MayPung()) return false;
  const MahjongTableRecord& r = *table;
  return rules->PungOption(r.handTiles[seat], std::min<uint8_t>(r.handCount[seat], kHandRoom),
                           r.GetJokerContext(), options->allowJokerPung, r.discardSeat,
                           r.discardTile, out);
}

bool RulesState::GetPungOptionArray(int16_t seat, int* count, MeldEntry* array, int capacity) {
  return OptionArray(&RulesState::GetPungOptions, seat, count, array, capacity);
}

// Joins the exposed, concealed and added kongs in that order. The partial results are ignored
// because each query clears its list first, so a kind that is not allowed simply adds nothing. The
// answer is true even when the list is empty, so callers must look at the list itself.
bool RulesState::GetKongOptions(int16_t seat, std::vector<MeldEntry>& out) {
  out.clear();
  std::vector<MeldEntry> part;
  GetExposedKongOptions(seat, part);
  out.insert(out.end(), part.begin(), part.end());
  GetConcealedKongOptions(seat, part);
  out.insert(out.end(), part.begin(), part.end());
  GetAddedKongOptions(seat, part);
  out.insert(out.end(), part.begin(), part.end());
  return true;
}

bool RulesState::GetKongOptionArray(int16_t seat, int* count, MeldEntry* array, int capacity) {
  return OptionArray(&RulesState::GetKongOptions, seat, count, array, capacity);
}

bool RulesState::GetExposedKongOptions(int16_t seat, std::vector<MeldEntry>& out) {
  out.clear();
  if (!Bound() || !InRange(seat) || !MayExposedKong()) return false;
  const MahjongTableRecord& r = *table;
  // The claim is made on another tile's discard, so only the hand array is passed, without any
  // separately held drawn tile.
  return rules->ExposedKongOption(r.handTiles[seat],
                                  std::min<uint8_t>(r.handCount[seat], kHandRoom),
                                  r.GetJokerContext(), options->allowJokerKong, r.discardSeat,
                                  r.discardTile, out);
}

bool RulesState::GetExposedKongOptionArray(int16_t seat, int* count, MeldEntry* array,
                                           int capacity) {
  return OptionArray(&RulesState::GetExposedKongOptions, seat, count, array, capacity);
}

bool RulesState::GetConcealedKongOptions(int16_t seat, std::vector<MeldEntry>& out) {
  out.clear();
  if (!Bound() || !InRange(seat) || !MayConcealedKong()) return false;
  const MahjongTableRecord& r = *table;
  // One extra place is needed because the drawn tile is stored apart from the hand and
  // GetHandWithDrawn appends it after up to kHandRoom tiles.
  MahjongTile hand[kHandRoom + 1];
  uint8_t count = 0;
  r.GetHandWithDrawn(seat, hand, &count);
  return rules->ConcealedKongOptions(hand, count, r.GetJokerContext(),
                                     options->allowJokerConcealedKong, r.drawSeat, out);
}

bool RulesState::GetConcealedKongOptionArray(int16_t seat, int* count, MeldEntry* array,
                                             int capacity) {
  return OptionArray(&RulesState::GetConcealedKongOptions, seat, count, array, capacity);
}

bool RulesState::GetAddedKongOptions(int16_t seat, std::vector<MeldEntry>& out) {
  out.clear();
  if (!Bound() || !InRange(seat) || !MayAddedKong()) return false;
  const MahjongTableRecord& r = *table;
  MahjongTile hand[kHandRoom + 1];
  uint8_t count = 0;
  r.GetHandWithDrawn(seat, hand, &count);
  // The meld count is capped like the hand count, since the melds are read from a fixed array of
  // kMeldRoom entries per seat.
  return rules->AddedKongOptions(r.melds[seat], std::min<uint8_t>(r.meldCount[seat], kMeldRoom),
                                 hand, count, r.GetJokerContext(), options->allowJokerAddedKong,
                                 r.drawSeat, out);
}

bool RulesState::GetAddedKongOptionArray(int16_t seat, int* count, MeldEntry* array,
                                         int capacity) {
  return OptionArray(&RulesState::GetAddedKongOptions, seat, count, array, capacity);
}

bool RulesState::ReservedQuery(int, int, int) { return false; }

// A wall position moved by one; positions outside the record's wall read as
// no tile and are never written.
int RulesState::StepWall(int position, int step) const {
  // The wall is a ring of wallSize positions, not of kWallRoom. With a wallSize of 136, stepping
  // back from 0 gives 135 and stepping on from 135 gives 0. Only steps of one wrap correctly,
  // because a forward overshoot always lands on 0.
  position += step;
  if (step < 0 && position < 0) position += options->wallSize;
  if (step > 0 && position >= options->wallSize) position = 0;
  return position;
}

namespace {

MahjongTile TakeWallTile(MahjongTableRecord& r, int position) {
  if (position < 0 || position >= kWallRoom) return kNoTile;
  const MahjongTile tile = r.wallTiles[position];
  // Emptying the position makes a second take from it yield kNoTile instead of the same tile
  // again.
  r.wallTiles[position] = kNoTile;
  return tile;
}

}  // namespace

// Lifts a tile off the wall into lastDrawnTile without giving it to anyone; TakeDrawnTile does
// that. It does not test for an empty wall, so IsWallExhausted should be asked beforehand.
bool RulesState::DrawFromBack() {
  if (!Bound()) return false;
  MahjongTableRecord& r = *table;
  // The skipped position is passed before the draw and is not counted. If wallBack and the skip
  // position are both 10, the tile comes from 9 and wallBack ends at 8.
  if (options->jokersInPlay && r.wallSkipPosition == r.wallBack) r.wallBack = StepWall(r.wallBack, -1);
  r.drawPosition = static_cast<uint8_t>(r.wallBack);
  r.lastDrawnTile = TakeWallTile(r, r.wallBack);
  r.wallBack = StepWall(r.wallBack, -1);
  ++r.drawCount;
  return true;
}

bool RulesState::DrawFromFront() {
  if (!Bound()) return false;
  MahjongTableRecord& r = *table;
  if (options->jokersInPlay && r.wallSkipPosition == r.wallFront)
    r.wallFront = StepWall(r.wallFront, 1);
  // The position is recorded before wallFront moves on, so it names the place the tile came from
  // and not the next one.
  r.drawPosition = static_cast<uint8_t>(r.wallFront);
  r.lastDrawnTile = TakeWallTile(r, r.wallFront);
  r.wallFront = StepWall(r.wallFront, 1);
  ++r.drawCount;
  return true;
}

// Callers must have checked the binding and the seat, since neither is tested here. They must also
// re-sort the hand and rebuild its counts afterwards.
bool RulesState::TakeOutOfHand(int16_t seat, MahjongTile tile) {
  MahjongTableRecord& r = *table;
  if (r.handCount[seat] > kHandRoom) return false;
  // A matching drawn tile goes first, which leaves the hand array untouched; clearing the flag is
  // enough to give it up.
  if (r.hasDrawnTile[seat] == 1 && r.drawnTile[seat] == tile) {
    r.hasDrawnTile[seat] = 0;
    return true;
  }
  if (!rules->RemoveTile(r.handTiles[seat], &r.handCount[seat], tile)) return false;
  // When the tile came from the hand, the drawn tile moves into the freed place. A hand of 13
  // drops to 12 and returns to 13, so the append has to follow the removal.
  if (r.hasDrawnTile[seat] == 1) {
    rules->AppendTiles(r.handTiles[seat], &r.handCount[seat], kHandRoom, &r.drawnTile[seat], 1);
    r.hasDrawnTile[seat] = 0;
  }
  return true;
}

void RulesState::ResortHand(int16_t seat) {
  MahjongTableRecord& r = *table;
  const JokerContext jokers = r.GetJokerContext();
  // Mode 0 sorts and modes 2 and 3 arrange; any other mode keeps the current order. The counts are
  // rebuilt in every mode.
  if (options->arrangeMode == 0) {
    rules->SortHand(r.handTiles[seat], r.handCount[seat], jokers);
  } else if (options->arrangeMode == 2 || options->arrangeMode == 3) {
    rules->ArrangeHand(r.handTiles[seat], r.handCount[seat], jokers, options->allowHonourChow);
  }
  RebuildTileCounts(seat);
}

bool RulesState::ExposeFlower(int16_t seat, MahjongTile tile) {
  if (!Bound() || !InRange(seat)) return false;
  MahjongTableRecord& r = *table;
  // Room is checked before the tile leaves the hand; the other order could remove a tile that then
  // has nowhere to go.
  if (r.flowerCount[seat] >= kFlowerRoom) return false;
  if (!TakeOutOfHand(seat, tile)) return false;
  r.flowers[seat][r.flowerCount[seat]++] = tile;
  rules->SortHand(r.handTiles[seat], r.handCount[seat], r.GetJokerContext());
  RebuildTileCounts(seat);
  return true;
}

bool RulesState::TakeDrawnTile(int16_t seat, MahjongTile tile, int wallPosition) {
  if (!Bound() || !InRange(seat)) return false;
  MahjongTableRecord& r = *table;
  if (r.handCount[seat] > kHandRoom) return false;
  // If a drawn tile is already held, it must first join the hand, so a full hand is refused here,
  // before anything in the record changes.
  if (r.hasDrawnTile[seat] == 1 && r.handCount[seat] >= kHandRoom) return false;
  // A position outside the wall, such as -1, gives the seat a tile without emptying any wall
  // place.
  if (wallPosition >= 0 && wallPosition < kWallRoom) r.wallTiles[wallPosition] = kNoTile;
  if (r.hasDrawnTile[seat] == 1)
    rules->AppendTiles(r.handTiles[seat], &r.handCount[seat], kHandRoom, &r.drawnTile[seat], 1);
  r.drawnTile[seat] = tile;
  r.hasDrawnTile[seat] = 1;
  r.lastDrawnTile = tile;
  // Concealed and added kong queries pass this seat on to the rules, and SetWinner makes it the
  // payer when a kong is robbed.
  r.drawSeat = seat;
  r.drawPosition = static_cast<uint8_t>(wallPosition);
  ResortHand(seat);
  return true;
}

bool RulesState::Discard(int16_t seat, MahjongTile tile) {
  if (!Bound() || !InRange(seat)) return false;
  if (!TakeOutOfHand(seat, tile)) return false;
  // The chow, pung and exposed kong queries read this tile and seat. The record's discards list
  // and action are not updated here.
  table->discardTile = tile;
  table->discardSeat = seat;
  ResortHand(seat);
  return true;
}

// These reserved moves accept any arguments and change nothing.
bool RulesState::ReservedMove1(int, int, int) { return true; }
bool RulesState::ReservedMove2(int, int, int) { return true; }
bool RulesState::ReservedMove3(int, int, int) { return true; }
bool RulesState::ReservedMove4(int, int, int) { return true; }
bool RulesState::ReservedMove5(int, int, int) { return true; }

bool RulesState::MarkSeat(int16_t seat) {
  if (!table || !InRange(seat)) return false;
  table->seatMarks[seat] = 1;
  return true;
}

bool RulesState::ReservedSeatMove(int) { return true; }
bool RulesState::ReservedClaim1(int, int, int) { return false; }
bool RulesState::ReservedClaim2(int, int, int) { return false; }

// Derives the result from the record's current action, so it must run before EndPlay overwrites
// that action. Other actions leave resultKind as it was.
bool RulesState::SetWinner(int16_t seat) {
  if (!table) return false;
  MahjongTableRecord& r = *table;
  r.winnerSeat = seat;
  switch (r.action) {
    case kActionDraw:
      // A self-drawn win sets no payer, so payerSeat keeps its earlier value and resultKind must
      // be read first.
      r.resultKind = kResultSelfDrawn;
      break;
    case kActionDiscard:
      r.resultKind = kResultOnDiscard;
      r.payerSeat = r.discardSeat;
      break;
    case kActionKong6:
    case kActionKong7:
    case kActionAddKong:
      r.resultKind = kResultOnKong;
      r.payerSeat = r.drawSeat;
      break;
    default:
      break;
  }
  return true;
}

bool RulesState::SetDrawnHand() {
  if (!table) return false;
  table->resultKind = kResultDrawnHand;
  return true;
}

bool RulesState::EndPlay() {
  if (!table) return false;
  table->action = kActionPlayEnded;
  return true;
}

bool RulesState::IsStarted() { return started != 0; }
bool RulesState::ReservedReady() { return true; }

bool RulesState::HasFlowerCounted(int16_t seat) {
  if (!InRange(seat)) return false;
  // Reads the cached counts, so the answer is as fresh as the last RebuildTileCounts, while
  // FlowersInHand reads the record directly.
  for (int t = SuitFirstTile(kSuitFlowers); t <= SuitLastTile(kSuitFlowers); ++t) {
    if (tileCounts[seat][t]) return true;
  }
  return false;
}

// Lists every copy it finds, with a drawn flower last. True means that the seat could be read, not
// that it holds a flower.
bool RulesState::FlowersInHand(int16_t seat, std::vector<MahjongTile>& out) {
  out.clear();
  if (!Bound() || !InRange(seat)) return false;
  const MahjongTableRecord& r = *table;
  const int n = std::min<int>(r.handCount[seat], kHandRoom);
  for (int i = 0; i < n; ++i) {
    if (rules->IsFlower(r.handTiles[seat][i])) out.push_back(r.handTiles[seat][i]);
  }
  if (r.hasDrawnTile[seat] == 1 && rules->IsFlower(r.drawnTile[seat]))
    out.push_back(r.drawnTile[seat]);
  return true;
}

bool RulesState::FlowerArray(int16_t seat, int* count, MahjongTile* array, int capacity) {
  *count = 0;
  std::vector<MahjongTile> list;
  if (!FlowersInHand(seat, list)) return false;
  const int n = std::min<int>(static_cast<int>(list.size()), std::max(capacity, 0));
  std::copy(list.begin(), list.begin() + n, array);
  *count = n;
  return true;
}

bool RulesState::CopyTileCounts(int16_t seat, uint8_t* out, int length) {
  if (!InRange(seat)) return false;
  // A length outside 1 to kTileCells copies nothing yet still returns true, so the result vouches
  // only for the seat.
  if (length >= 1 && length <= kTileCells) std::memcpy(out, tileCounts[seat], length);
  return true;
}

uint8_t RulesState::GetJokerCount(int16_t seat) { return InRange(seat) ? jokerCountOf[seat] : 0; }

MahjongTile RulesState::MapJokerTile(MahjongTile tile) {
  if (!Bound()) return tile;
  return rules->MapJoker(tile, table->GetJokerContext());
}

// Counts the hand together with the drawn tile; melds and exposed flowers are not included. It
// must run after any change to either, or the cached counts go stale.
bool RulesState::RebuildTileCounts(int16_t seat) {
  if (!Bound() || !InRange(seat)) return false;
  std::memset(tileCounts[seat], 0, kTileCells);
  jokerCountOf[seat] = 0;
  MahjongTile hand[kHandRoom + 1];
  uint8_t count = 0;
  table->GetHandWithDrawn(seat, hand, &count);
  return rules->CountTiles(hand, count, table->GetJokerContext(), tileCounts[seat],
                           &jokerCountOf[seat]);
}

bool RulesState::ReservedSeatQuery(int) { return false; }

bool RulesState::SetAllowedActions(const uint8_t* actions) {
  // Replaces the whole set, so the caller must supply kAllowedActionCount bytes, with zeros for
  // the actions that are not allowed.
  std::memcpy(allowedActions, actions, kAllowedActionCount);
  return true;
}

// Points at the live array, so a later SetAllowedActions changes what the caller sees.
const uint8_t* RulesState::GetAllowedActions() { return allowedActions; }
uint8_t RulesState::MayChow() { return allowedActions[kAllowChow]; }
uint8_t RulesState::MayPung() { return allowedActions[kAllowPung]; }

uint8_t RulesState::MayKong() {
  // Folds three flags into exactly 0 or 1, whereas the single-flag getters return the stored byte
  // as it is.
  return allowedActions[kAllowExposedKong] || allowedActions[kAllowConcealedKong] ||
                 allowedActions[kAllowAddedKong]
             ? 1
             : 0;
}

uint8_t RulesState::MayExposedKong() { return allowedActions[kAllowExposedKong]; }
uint8_t RulesState::MayConcealedKong() { return allowedActions[kAllowConcealedKong]; }
uint8_t RulesState::MayAddedKong() { return allowedActions[kAllowAddedKong]; }
uint8_t RulesState::MayWin() { return allowedActions[kAllowWin]; }
uint8_t RulesState::MayReady() { return allowedActions[kAllowReady]; }
uint8_t RulesState::ReservedMay1() { return 0; }
uint8_t RulesState::ReservedMay2() { return 0; }
uint8_t RulesState::ReservedMay3() { return 0; }
uint8_t RulesState::MayDiscard() { return allowedActions[kAllowDiscard]; }
uint8_t RulesState::MayPass() { return allowedActions[kAllowPass]; }

bool RulesState::SetTileLists(const MahjongTile* a, uint8_t countA, const MahjongTile* b,
                              uint8_t countB) {
  // Both counts are checked before either list is written, so a refusal leaves the two lists as
  // they were.
  if (countA > kHandRoom || countB > kHandRoom) return false;
  listA.count = countA;
  if (countA) std::memcpy(listA.tiles, a, countA);
  listB.count = countB;
  if (countB) std::memcpy(listB.tiles, b, countB);
  return true;
}

}  // namespace mahjong
