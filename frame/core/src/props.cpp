#include "frame/core/props.h"

#include <tinyxml.h>

#include <cstdlib>
#include <cstring>
#include <new>

#include "platform/kernel/path.h"
#include "utility/XmlDepth.h"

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
  if (!utility::LoadXmlFileWithinDepth(&doc, platform::ToLinuxPath(path).c_str(), TIXML_ENCODING_LEGACY)) return false;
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
  const PropsCounts& c = holdings.counts;
  owned_ids_.assign(c.item_ids, c.item_ids + c.Items());
  pair_ids_.assign(c.pair_first, c.pair_first + c.Pairs());
  OnHoldingsChanged(holdings);
  return 1;
}

int PropsCatalogue::SetHoldingsFromRecord(const PlayerPropsRecord* record) {
  if (!record) return 0;
  PropsHoldings h;
  h.first_word = 0;
  h.counts = record->counts;
  return SetHoldings(h);
}

int32_t PropsCatalogue::GetOwnedCount(uint32_t props_id) const {
  const PropsCounts& c = holdings_.counts;
  for (size_t i = 0; i < c.Items(); ++i) {
    if (c.item_ids[i] == props_id) return static_cast<int32_t>(c.item_counts[i]);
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
  if (r) r->counts = h.counts;
}

void PlayerPropsTable::SetCounters(uint32_t low, uint32_t high, uint32_t new_low, uint32_t new_high, uint32_t charm,
                                   uint32_t value3, uint8_t extra_count, const uint32_t (&extra)[kPropsExtraMax]) {
  PlayerPropsRecord* r = FindOrCreate(low, high, new_low, new_high);
  if (!r) return;
  r->counts.charm = charm;
  r->counts.value3 = value3;
  r->counts.extra_count = extra_count;
  std::memcpy(r->counts.extra, extra, sizeof r->counts.extra);
}

void PlayerPropsTable::SetPairs(uint32_t low, uint32_t high, uint32_t new_low, uint32_t new_high, uint8_t pair_count,
                                const uint32_t (&first)[kPropsPairMax], const uint32_t (&second)[kPropsPairMax]) {
  PlayerPropsRecord* r = FindOrCreate(low, high, new_low, new_high);
  if (!r) return;
  r->counts.pair_count = pair_count;
  std::memcpy(r->counts.pair_first, first, sizeof r->counts.pair_first);
  std::memcpy(r->counts.pair_second, second, sizeof r->counts.pair_second);
}

void PlayerPropsTable::Consume(uint32_t low, uint32_t high, const UsePropsOutcome& outcome) {
  PlayerPropsRecord* r = Find(low, high);
  if (!r) return;
  PropsCounts& c = r->counts;
  c.gold = Minus(c.gold, outcome.gold_spent);
  for (size_t i = 0; i < c.Items(); ++i) {
    if (c.item_ids[i] == outcome.props_id) c.item_counts[i] = Minus(c.item_counts[i], outcome.count_used);
  }
}

}  // namespace frame
