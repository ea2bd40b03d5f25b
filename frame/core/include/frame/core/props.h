// Props data of the game client: the catalogue of known props read from
// "Props.zip" (plain XML), the own player's holdings, and the holdings of
// every player at the table keyed by the 64-bit player id.
//
// The counts come from the server and may claim more entries than the
// arrays hold: every use of itemCount, extraCount and pairCount is bounded
// by its array. Gold and counts keep their record bytes (u32) but are
// reckoned and compared as signed 32-bit values, so a count that fell below
// zero stays below zero.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace frame {

inline constexpr size_t kPropsExtraMax = 10;
inline constexpr size_t kPropsItemMax = 99;
inline constexpr size_t kPropsPairMax = 10;

// One entry of a "propslist" element.
struct PropsListEntry {
  std::string unused, id, name, propsid, pricetype, price, awardsr, awarddou;
};
// One entry of a "propses" element.
struct PropsesEntry {
  std::string unused, id, name, propsid, pricetype, price, awardsr;
};

// The holdings' values after their first word: a player record keeps them
// as they are.
struct PropsCounts {
  uint32_t gold = 0;
  uint32_t charm = 0;
  uint32_t value3 = 0;
  uint8_t extra_count = 0;
  uint32_t extra[kPropsExtraMax] = {};
  uint8_t item_count = 0;
  uint32_t item_ids[kPropsItemMax] = {};
  uint32_t item_counts[kPropsItemMax] = {};
  uint8_t pair_count = 0;
  uint32_t pair_first[kPropsPairMax] = {};
  uint32_t pair_second[kPropsPairMax] = {};

  // The counts bounded by their arrays.
  size_t Extras() const { return extra_count < kPropsExtraMax ? extra_count : kPropsExtraMax; }
  size_t Items() const { return item_count < kPropsItemMax ? item_count : kPropsItemMax; }
  size_t Pairs() const { return pair_count < kPropsPairMax ? pair_count : kPropsPairMax; }
};

// The record the props data message is decoded into.
struct PropsHoldings {
  uint32_t first_word = 0;  // 0 when taken from a player record
  PropsCounts counts;
};

// A player's holdings in the table: the id, then the holdings without
// their first word.
struct PlayerPropsRecord {
  uint64_t player_id = 0;
  PropsCounts counts;
};

// The fields of a use-props result that Consume reads.
struct UsePropsOutcome {
  uint32_t result = 0;
  uint32_t props_id = 0;
  uint32_t count_used = 0;
  uint32_t gold_spent = 0;
};

// The 64-bit player id of its two words.
inline uint64_t PropsPlayerKey(uint32_t low, uint32_t high) { return (uint64_t{high} << 32) | low; }

class PropsCatalogue {
 public:
  virtual ~PropsCatalogue() = default;
  // Called by SetHoldings after the id lists are rebuilt.
  virtual void OnHoldingsChanged(const PropsHoldings& holdings) = 0;

  // Adds the entries of an XML file (the catalogue is not emptied first);
  // false when the file cannot be read or parsed.
  bool LoadXml(const char* path);
  // Copies the holdings, rebuilds the owned and pair id lists and tells
  // OnHoldingsChanged; 1.
  int SetHoldings(const PropsHoldings& holdings);
  // SetHoldings of a table record (first word 0); 0 for null.
  int SetHoldingsFromRecord(const PlayerPropsRecord* record);
  const PropsHoldings* GetHoldings() const { return &holdings_; }
  // The count of the first held entry of the id (signed), else 0.
  int32_t GetOwnedCount(uint32_t props_id) const;
  const PropsListEntry* FindByPropsId(uint32_t key) const;
  const PropsesEntry* FindById(uint32_t key) const;

  const std::vector<uint32_t>& owned_ids() const { return owned_ids_; }
  const std::vector<uint32_t>& pair_ids() const { return pair_ids_; }

 private:
  std::vector<uint32_t> owned_ids_;
  std::vector<uint32_t> pair_ids_;
  std::map<uint32_t, PropsListEntry> props_list_;
  std::map<uint32_t, PropsesEntry> props_sets_;
  PropsHoldings holdings_;
};

class PlayerPropsTable {
 public:
  virtual ~PlayerPropsTable() { Clear(); }
  virtual PlayerPropsRecord* Find(uint32_t low, uint32_t high);

  // A new all-zero record under the id; null when one exists already.
  PlayerPropsRecord* Create(uint32_t low, uint32_t high);
  // Every field of the holdings but the first word, into the player's
  // record (made when missing).
  void SetAll(uint32_t low, uint32_t high, const PropsHoldings& holdings);
  void SetCounters(uint32_t low, uint32_t high, uint32_t new_low, uint32_t new_high, uint32_t charm, uint32_t value3,
                   uint8_t extra_count, const uint32_t (&extra)[kPropsExtraMax]);
  void SetPairs(uint32_t low, uint32_t high, uint32_t new_low, uint32_t new_high, uint8_t pair_count,
                const uint32_t (&first)[kPropsPairMax], const uint32_t (&second)[kPropsPairMax]);
  // Gold and every entry of the props id go down; values may go below zero.
  void Consume(uint32_t low, uint32_t high, const UsePropsOutcome& outcome);
  void Clear() { records_.clear(); }
  size_t size() const { return records_.size(); }

 private:
  PlayerPropsRecord* FindOrCreate(uint32_t low, uint32_t high, uint32_t new_low, uint32_t new_high);
  std::map<uint64_t, std::unique_ptr<PlayerPropsRecord>> records_;
};

}  // namespace frame
