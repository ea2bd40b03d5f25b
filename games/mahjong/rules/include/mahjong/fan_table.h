// The 81 fans: names, points, which may be counted together, and their checks.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "mahjong/fan_check.h"
#include "mahjong/rule_options.h"
#include "mahjong/set_ledger.h"
#include "mahjong/table_record.h"
#include "mahjong/tile_rules.h"

namespace mahjong {

// The containers of a fan table; the base only empties them.
class FanTableBase : public RulesObject {
 public:
  virtual void BuildCompatibility() { compatibility.clear(); }
  virtual void RegisterChecks() { checkers.clear(); }
  virtual void BuildOrder() { evaluationOrder.clear(); }

  std::vector<int> evaluationOrder;
  std::map<int, std::map<int, bool>> compatibility;
  std::map<int, FanCheck*> checkers;
};

class FanTable : public FanTableBase {
 public:
  FanTable();
  ~FanTable() override;
  FanTable(const FanTable&) = delete;
  FanTable& operator=(const FanTable&) = delete;

  int GetSeatCount() const override { return 2; }
  MahjongTile GetFirstTile(int suit) const override { return SuitFirstTile(suit); }
  MahjongTile GetLastTile(int suit) const override { return SuitLastTile(suit); }

  int GetFanCount() const { return kFanCount; }
  int GetFanPoints(int fanId) const;      // 0 for an unknown id
  std::string GetFanName(int fanId) const;  // empty for an unknown id

  void Bind(MahjongTableRecord* table, MahjongRuleOptions* options, FanRules* rules);
  void BuildCompatibility() override;
  void RegisterChecks() override;
  void BuildOrder() override;

  // Forwarded to the bound rules with the bound record's joker context.
  MahjongTile MapJoker(MahjongTile tile) const;
  bool SortHand(MahjongTile* tiles, uint8_t count) const;
  bool Contains(const MahjongTile* list, uint8_t count, MahjongTile tile) const;
  bool ContainsAll(const MahjongTile* list, uint8_t count, const MahjongTile* wanted,
                   uint8_t wantedCount) const;
  bool ContainsAny(const MahjongTile* list, uint8_t count, const MahjongTile* tiles,
                   uint8_t tileCount) const;
  bool RemoveTiles(MahjongTile* list, uint8_t* count, const MahjongTile* tiles,
                   uint8_t tileCount) const;
  bool AppendTiles(MahjongTile* list, uint8_t* count, int room, const MahjongTile* tiles,
                   uint8_t tileCount) const;
  // A nonzero ignore flag counts that list's tiles as themselves.
  bool CountTiles(const MahjongTile* tiles, uint8_t count, uint8_t ignoreJokers,
                  uint8_t ignoreProxies, uint8_t* counts, uint8_t* jokerCount) const;
  bool IsWinningHand(const MahjongTile* tiles, uint8_t count, uint8_t ignoreJokers,
                     uint8_t ignoreProxies) const;
  bool HoldsChowAt(const MahjongTile* tiles, uint8_t count, MahjongTile tile) const;
  bool HoldsThreeOf(const MahjongTile* tiles, uint8_t count, MahjongTile tile) const;

  // The check object of a fan id, nullptr for an unknown id.
  FanCheck* GetFanCheck(int fanId);

  MahjongTableRecord* boundTable = nullptr;
  MahjongRuleOptions* boundOptions = nullptr;
  FanRules* boundRules = nullptr;
  MahjongTableRecord* checkTable = nullptr;
  MahjongRuleOptions* checkOptions = nullptr;
  FanRules* checkRules = nullptr;
  SetLedger ledger;

 private:
  template <size_t... Ids>
  static auto MakeChecks(std::index_sequence<Ids...>)
      -> std::tuple<typename FanCheckClass<static_cast<int>(Ids)>::type...>;
  using FanChecks = decltype(MakeChecks(std::make_index_sequence<kFanCount>()));

  FanChecks fanChecks;
  FanCheck* checkById[kFanCount] = {};
};

}  // namespace mahjong
