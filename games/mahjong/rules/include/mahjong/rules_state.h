// The rules state of one table: the game view's only way to change the table
// record during play and to ask what the local seat may do.
#pragma once

#include <cstdint>
#include <vector>

#include "mahjong/rule_options.h"
#include "mahjong/table_record.h"
#include "mahjong/tile_rules.h"

namespace mahjong {

// Joins a table's record, options, fan table and tile analysis behind one set of virtual calls
// that draw, discard, claim and end a hand. The class holds only pointers to these four parts, so
// BindParts has to run before the calls that read them; MahjongGameState owns the parts and binds
// them in SetRuleOptions. What the local seat may do is kept as one byte per action, apart from
// the option lists, which are worked out per seat. Tile counts are also kept here, outside the
// record, and have to follow the hands.
class FanTable;

constexpr int kAllowedActionCount = 10;
// Each value is an index into allowedActions, so the numbers must stay dense from 0 and
// kAllowedActionCount one above the last: kAllowWin is 9, the count 10.
enum AllowedAction : int {
  kAllowDiscard = 0,
  kAllowChow = 1,
  kAllowPung = 2,
  kAllowExposedKong = 3,
  kAllowConcealedKong = 4,
  kAllowAddedKong = 5,
  kAllowFlower = 6,
  kAllowPass = 7,
  kAllowReady = 8,
  kAllowWin = 9,
};

// A count byte followed by room for 22 tiles.
struct ShortTileList {
  uint8_t count = 0;
  MahjongTile tiles[kHandRoom] = {};
};

class RulesState : public RulesObject {
 public:
  // Runs before the members of a derived class exist, so parts owned there, as in
  // MahjongGameState, can only be bound later.
  RulesState();

  // Virtual operations, in their table order.
  virtual void ResetHand();
  virtual uint8_t GetSeatValueA(int16_t seat);
  virtual uint8_t GetSeatValueB(int16_t seat);
  virtual bool IsWallExhausted();
  virtual bool GetChowOptions(int16_t seat, std::vector<MeldEntry>& out);
  // The array forms copy at most `capacity` entries.
  virtual bool GetChowOptionArray(int16_t seat, int* count, MeldEntry* array, int capacity);
  virtual bool GetPungOptions(int16_t seat, std::vector<MeldEntry>& out);
  virtual bool GetPungOptionArray(int16_t seat, int* count, MeldEntry* array, int capacity);
  virtual bool GetKongOptions(int16_t seat, std::vector<MeldEntry>& out);
  virtual bool GetKongOptionArray(int16_t seat, int* count, MeldEntry* array, int capacity);
  virtual bool GetExposedKongOptions(int16_t seat, std::vector<MeldEntry>& out);
  virtual bool GetExposedKongOptionArray(int16_t seat, int* count, MeldEntry* array,
                                         int capacity);
  virtual bool GetConcealedKongOptions(int16_t seat, std::vector<MeldEntry>& out);
  virtual bool GetConcealedKongOptionArray(int16_t seat, int* count, MeldEntry* array,
                                           int capacity);
  virtual bool GetAddedKongOptions(int16_t seat, std::vector<MeldEntry>& out);
  virtual bool GetAddedKongOptionArray(int16_t seat, int* count, MeldEntry* array,
                                       int capacity);
  // The reserved calls keep their places among the virtual functions; removing one, or adding a
  // call between them, shifts the table slot of those that follow.
  virtual bool ReservedQuery(int a, int b, int c);  // false
  virtual bool DrawFromBack();
  virtual bool DrawFromFront();
  virtual bool ExposeFlower(int16_t seat, MahjongTile tile);
  virtual bool TakeDrawnTile(int16_t seat, MahjongTile tile, int wallPosition);
  virtual bool Discard(int16_t seat, MahjongTile tile);
  virtual bool ReservedMove1(int a, int b, int c);  // true
  virtual bool ReservedMove2(int a, int b, int c);  // true
  virtual bool ReservedMove3(int a, int b, int c);  // true
  virtual bool ReservedMove4(int a, int b, int c);  // true
  virtual bool ReservedMove5(int a, int b, int c);  // true
  virtual bool MarkSeat(int16_t seat);
  virtual bool ReservedSeatMove(int a);              // true
  virtual bool ReservedClaim1(int a, int b, int c);  // false
  virtual bool ReservedClaim2(int a, int b, int c);  // false
  virtual bool SetWinner(int16_t seat);
  virtual bool SetDrawnHand();
  virtual bool EndPlay();
  virtual bool IsStarted();
  virtual bool ReservedReady();  // true
  virtual bool HasFlowerCounted(int16_t seat);
  virtual bool FlowersInHand(int16_t seat, std::vector<MahjongTile>& out);
  // Copies at most `capacity` tiles.
  virtual bool FlowerArray(int16_t seat, int* count, MahjongTile* array, int capacity);
  virtual bool CopyTileCounts(int16_t seat, uint8_t* out, int length);
  virtual uint8_t GetJokerCount(int16_t seat);
  virtual MahjongTile MapJokerTile(MahjongTile tile);
  // Needed after a hand is written straight through the record, since MahjongTableRecord knows
  // nothing of the counts held here.
  virtual bool RebuildTileCounts(int16_t seat);
  virtual bool ReservedSeatQuery(int a);  // false
  virtual bool SetAllowedActions(const uint8_t* actions);
  virtual const uint8_t* GetAllowedActions();
  virtual uint8_t MayChow();
  virtual uint8_t MayPung();
  // Has no index of its own in AllowedAction, where kongs are split into exposed (3), concealed
  // (4) and added (5).
  virtual uint8_t MayKong();
  virtual uint8_t MayExposedKong();
  virtual uint8_t MayConcealedKong();
  virtual uint8_t MayAddedKong();
  virtual uint8_t MayWin();
  virtual uint8_t MayReady();
  virtual uint8_t ReservedMay1();  // false
  virtual uint8_t ReservedMay2();  // false
  virtual uint8_t ReservedMay3();  // false
  virtual uint8_t MayDiscard();
  virtual uint8_t MayPass();
  // Refuses (false, nothing stored) a count above 22.
  virtual bool SetTileLists(const MahjongTile* a, uint8_t countA, const MahjongTile* b,
                            uint8_t countB);

  void StartHand();
  void StopHand();
  void BindParts(MahjongTableRecord* table, MahjongRuleOptions* options, FanTable* fans,
                 FanRules* rules);

  MahjongTableRecord* table = nullptr;
  MahjongRuleOptions* options = nullptr;
  FanTable* fans = nullptr;
  FanRules* rules = nullptr;
  // Sized for the record's four seat slots; with a seat count of 2, InRange lets only rows 0 and 1
  // through.
  uint8_t tileCounts[kRecordSeats][kTileCells] = {};
  uint8_t jokerCountOf[kRecordSeats] = {};
  uint8_t started = 0;
  uint8_t allowedActions[kAllowedActionCount] = {};
  ShortTileList listA;
  ShortTileList listB;

 protected:
  // The seat is signed, so the lower bound matters: with two seats, 0 and 1 pass while -1 and 2
  // are refused before they can index an array.
  bool InRange(int16_t seat) const { return seat >= 0 && seat < GetSeatCount(); }
  // Leaves out fans, so a true result says nothing about that pointer.
  bool Bound() const { return table && options && rules; }

 private:
  using OptionQuery = bool (RulesState::*)(int16_t, std::vector<MeldEntry>&);
  // Shared body of the array forms: the member pointer picks the vector query to run. A call
  // through it is still virtual, so a derived class that overrides the vector form changes its
  // array form too. With three options and a capacity of 2, two entries are copied.
  bool OptionArray(OptionQuery query, int16_t seat, int* count, MeldEntry* array, int capacity);
  bool TakeOutOfHand(int16_t seat, MahjongTile tile);
  void ResortHand(int16_t seat);
  int StepWall(int position, int step) const;
};

}  // namespace mahjong
