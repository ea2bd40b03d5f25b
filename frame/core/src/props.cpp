#include "frame/core/props.h"

#include <tinyxml.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>

#include "platform/kernel/path.h"

namespace frame {

namespace {

std::string Attribute(const TiXmlElement* e, const char* name) {
  const char* value = e->Attribute(name);
  return value ? value : "";
}

// Decimal text to a key; a text that is no number gives 0.
uint32_t KeyOf(const std::string& text) { return static_cast<uint32_t>(std::strtoul(text.c_str(), nullptr, 10)); }

// Signed reckoning on the record's u32 bytes.
uint32_t Minus(uint32_t value, uint32_t by) {
  return static_cast<uint32_t>(static_cast<int64_t>(static_cast<int32_t>(value)) -
                               static_cast<int64_t>(static_cast<int32_t>(by)));
}

}  // namespace

bool PropsCatalogue::LoadXml(const char* path) {
  if (!path || !*path) return false;
  TiXmlDocument doc;
  if (!doc.LoadFile(platform::ToLinuxPath(path).c_str(), TIXML_ENCODING_LEGACY)) return false;
  const TiXmlElement* root = doc.RootElement();
  if (!root) return true;
  for (const TiXmlElement* list = root->FirstChildElement("propslist"); list;
       list = list->NextSiblingElement("propslist")) {
    for (const TiXmlElement* e = list->FirstChildElement("props"); e; e = e->NextSiblingElement("props")) {
      PropsListEntry entry{"",
                           Attribute(e, "id"),
                           Attribute(e, "name"),
                           Attribute(e, "propsid"),
                           Attribute(e, "pricetype"),
                           Attribute(e, "price"),
                           Attribute(e, "awardsr"),
                           Attribute(e, "awarddou")};
      if (entry.propsid.empty()) continue;
      props_list_.emplace(KeyOf(entry.propsid), std::move(entry));
    }
  }
  for (const TiXmlElement* sets = root->FirstChildElement("propses"); sets;
       sets = sets->NextSiblingElement("propses")) {
    for (const TiXmlElement* e = sets->FirstChildElement("props"); e; e = e->NextSiblingElement("props")) {
      PropsesEntry entry{"",
                         Attribute(e, "id"),
                         Attribute(e, "name"),
                         Attribute(e, "propsid"),
                         Attribute(e, "pricetype"),
                         Attribute(e, "price"),
                         Attribute(e, "awardsr")};
      if (entry.id.empty()) continue;
      props_sets_.emplace(KeyOf(entry.id), std::move(entry));
    }
  }
  return true;
}

int PropsCatalogue::SetHoldings(const PropsHoldings& holdings) {
  holdings_ = holdings;
  owned_ids_.assign(holdings.item_ids, holdings.item_ids + holdings.Items());
  pair_ids_.assign(holdings.pair_first, holdings.pair_first + holdings.Pairs());
  OnHoldingsChanged(holdings);
  return 1;
}

int PropsCatalogue::SetHoldingsFromRecord(const PlayerPropsRecord* record) {
  if (!record) return 0;
  PropsHoldings h;
  h.first_word = 0;
  h.gold = record->gold;
  h.charm = record->charm;
  h.value3 = record->value3;
  h.extra_count = record->extra_count;
  std::memcpy(h.extra, record->extra, sizeof h.extra);
  h.item_count = record->item_count;
  std::memcpy(h.item_ids, record->item_ids, sizeof h.item_ids);
  std::memcpy(h.item_counts, record->item_counts, sizeof h.item_counts);
  h.pair_count = record->pair_count;
  std::memcpy(h.pair_first, record->pair_first, sizeof h.pair_first);
  std::memcpy(h.pair_second, record->pair_second, sizeof h.pair_second);
  return SetHoldings(h);
}

int32_t PropsCatalogue::GetOwnedCount(uint32_t props_id) const {
  for (size_t i = 0; i < holdings_.Items(); ++i) {
    if (holdings_.item_ids[i] == props_id) return static_cast<int32_t>(holdings_.item_counts[i]);
  }
  return 0;
}

const PropsListEntry* PropsCatalogue::FindByPropsId(uint32_t key) const {
  auto it = props_list_.find(key);
  return it == props_list_.end() ? nullptr : &it->second;
}

const PropsesEntry* PropsCatalogue::FindById(uint32_t key) const {
  auto it = props_sets_.find(key);
  return it == props_sets_.end() ? nullptr : &it->second;
}

PlayerPropsRecord* PlayerPropsTable::Find(uint32_t low, uint32_t high) {
  auto it = records_.find(PropsPlayerKey(low, high));
  return it == records_.end() ? nullptr : it->second.get();
}

PlayerPropsRecord* PlayerPropsTable::Create(uint32_t low, uint32_t high) {
  const uint64_t key = PropsPlayerKey(low, high);
  if (records_.count(key)) return nullptr;
  auto record = std::unique_ptr<PlayerPropsRecord>(new (std::nothrow) PlayerPropsRecord);
  if (!record) return nullptr;
  PlayerPropsRecord* raw = record.get();
  records_.emplace(key, std::move(record));
  return raw;
}

PlayerPropsRecord* PlayerPropsTable::FindOrCreate(uint32_t low, uint32_t high, uint32_t new_low, uint32_t new_high) {
  if (PlayerPropsRecord* found = Find(low, high)) return found;
  PlayerPropsRecord* made = Create(low, high);
  if (made) made->player_id = PropsPlayerKey(new_low, new_high);
  return made;
}

void PlayerPropsTable::SetAll(uint32_t low, uint32_t high, const PropsHoldings& h) {
  PlayerPropsRecord* r = FindOrCreate(low, high, low, high);
  if (!r) return;
  r->gold = h.gold;
  r->charm = h.charm;
  r->value3 = h.value3;
  r->extra_count = h.extra_count;
  std::memcpy(r->extra, h.extra, sizeof r->extra);
  r->item_count = h.item_count;
  std::memcpy(r->item_ids, h.item_ids, sizeof r->item_ids);
  std::memcpy(r->item_counts, h.item_counts, sizeof r->item_counts);
  r->pair_count = h.pair_count;
  std::memcpy(r->pair_first, h.pair_first, sizeof r->pair_first);
  std::memcpy(r->pair_second, h.pair_second, sizeof r->pair_second);
}

void PlayerPropsTable::SetCounters(uint32_t low, uint32_t high, uint32_t new_low, uint32_t new_high, uint32_t charm,
                                   uint32_t value3, uint8_t extra_count, const uint32_t (&extra)[kPropsExtraMax]) {
  PlayerPropsRecord* r = FindOrCreate(low, high, new_low, new_high);
  if (!r) return;
  r->charm = charm;
  r->value3 = value3;
  r->extra_count = extra_count;
  std::memcpy(r->extra, extra, sizeof r->extra);
}

void PlayerPropsTable::SetPairs(uint32_t low, uint32_t high, uint32_t new_low, uint32_t new_high, uint8_t pair_count,
                                const uint32_t (&first)[kPropsPairMax], const uint32_t (&second)[kPropsPairMax]) {
  PlayerPropsRecord* r = FindOrCreate(low, high, new_low, new_high);
  if (!r) return;
  r->pair_count = pair_count;
  std::memcpy(r->pair_first, first, sizeof r->pair_first);
  std::memcpy(r->pair_second, second, sizeof r->pair_second);
}

void PlayerPropsTable::Consume(uint32_t low, uint32_t high, const UsePropsOutcome& outcome) {
  PlayerPropsRecord* r = Find(low, high);
  if (!r) return;
  r->gold = Minus(r->gold, outcome.gold_spent);
  for (size_t i = 0; i < r->Items(); ++i) {
    if (r->item_ids[i] == outcome.props_id) r->item_counts[i] = Minus(r->item_counts[i], outcome.count_used);
  }
}

}  // namespace frame
