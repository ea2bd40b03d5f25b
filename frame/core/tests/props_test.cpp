// The props catalogue from a Props.zip the test writes, the own holdings
// and the table of every player's holdings.
#include "frame/core/props.h"
#include "common/xml_depth.h"
#include "common/xml_depth_testing.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace frame {
namespace {

namespace fs = std::filesystem;

// Counts the calls of the change hook and keeps the gold it was given, which shows when the
// catalogue reports and that it already passes the new holdings.
class RecordingCatalogue : public PropsCatalogue {
 public:
  void OnHoldingsChanged(const PropsHoldings& holdings) override {
    ++changes;
    last_gold = holdings.counts.gold;
  }
  int changes = 0;
  uint32_t last_gold = 0;
};

class PropsFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp writes the final name over the X's, so this must be a writable array and not a
    // pointer to a literal.
    char folder[] = "/tmp/props-XXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    folder_ = folder;
  }
  void TearDown() override { fs::remove_all(folder_); }
  std::string Write(const std::string& name, const std::string& text) {
    const std::string path = folder_ + "/" + name;
    // The stream is a temporary that closes at the end of this statement, so the file is complete
    // before its path goes to a loader.
    std::ofstream(path, std::ios::binary) << text;
    return path;
  }
  std::string folder_;
};

// The root's name is arbitrary, and there are two "propslist" elements with a "propses" between
// them. The entries cover a repeated key, a missing key and a key that is no number. The names are
// expected back with the bytes they have here, whatever encoding the declaration gives.
const char kProps[] = R"(<?xml version="1.0" encoding="GBK"?>
<anything>
  <propslist>
    <props id="1" name="玫瑰" propsid="50" pricetype="1" price="10" awardsr="2" awarddou="3"/>
    <props id="2" name="second rose" propsid="50" price="99"/>
    <props id="3" name="no key"/>
    <props id="4" name="not a number" propsid="abc"/>
  </propslist>
  <propses>
    <props id="7" name="set" propsid="51" pricetype="2" price="20" awardsr="4"/>
    <props name="no id" propsid="52"/>
  </propses>
  <propslist>
    <props id="5" name="钻石" propsid="51" price="100"/>
  </propslist>
</anything>
)";

TEST_F(PropsFiles, CatalogueEntriesAndSecondLoad) {
  RecordingCatalogue c;
  // Despite its name the file holds plain XML text, and the loader takes it as it is.
  ASSERT_TRUE(c.LoadXml(Write("Props.zip", kProps).c_str()));
  const PropsListEntry* rose = c.FindByPropsId(50);
  ASSERT_NE(rose, nullptr);
  EXPECT_EQ(rose->name, "玫瑰");  // the first of two with one propsid
  EXPECT_EQ(rose->price, "10");
  EXPECT_EQ(rose->awarddou, "3");
  // An attribute that the entry does not have is left empty.
  EXPECT_EQ(rose->unused, "");
  // A non-numeric key is 0; an entry without a key is skipped.
  ASSERT_NE(c.FindByPropsId(0), nullptr);
  EXPECT_EQ(c.FindByPropsId(0)->name, "not a number");
  // "propses" entries only by id, "propslist" ones only by propsid.
  ASSERT_NE(c.FindById(7), nullptr);
  EXPECT_EQ(c.FindById(7)->awardsr, "4");
  EXPECT_EQ(c.FindByPropsId(7), nullptr);
  EXPECT_EQ(c.FindById(1), nullptr);
  EXPECT_EQ(c.FindByPropsId(52), nullptr);
  ASSERT_NE(c.FindByPropsId(51), nullptr);  // the second "propslist"
  // The "propses" entry without an id is skipped, not filed under 0 as a non-numeric key would be.
  EXPECT_EQ(c.FindById(0), nullptr);

  // A second load adds; keys present keep their first entry.
  ASSERT_TRUE(c.LoadXml(Write("more.xml", R"(<r><propslist><props propsid="60" name="new"/>
      <props propsid="50" name="late"/></propslist></r>)")
                            .c_str()));
  ASSERT_NE(c.FindByPropsId(60), nullptr);
  EXPECT_EQ(c.FindByPropsId(50)->name, "玫瑰");
  EXPECT_NE(c.FindById(7), nullptr);

  EXPECT_FALSE(c.LoadXml((folder_ + "/missing.zip").c_str()));
  EXPECT_FALSE(c.LoadXml(Write("broken.zip", "<r><propslist>").c_str()));
  // The nested part is one level short of the limit. Inside "r" and "propslist" it goes one level
  // over and is refused; inside "r" alone it lands exactly on the limit and loads.
  const std::string deep = common::testing::NestedXml(common::kDefaultXmlDepthLimit - 1, "pad");
  EXPECT_FALSE(c.LoadXml(Write("deep.xml", "<r><propslist>" + deep + "</propslist></r>").c_str()));
  EXPECT_TRUE(c.LoadXml(Write("bound.xml", "<r>" + deep + "</r>").c_str()));
  // Loading the catalogue, whether it succeeds or fails, does not count as a change of holdings.
  EXPECT_EQ(c.changes, 0);
}

// Each item goes in at index item_count, which then moves on, so repeated ids stay separate
// entries in the given order. The list must fit in kPropsItemMax entries. The two pair ids are set
// every time, and their second words stay zero.
PropsHoldings Holdings(uint32_t gold, std::initializer_list<std::pair<uint32_t, uint32_t>> items) {
  PropsHoldings h;
  h.first_word = 77;
  PropsCounts& c = h.counts;
  c.gold = gold;
  c.charm = 35;
  for (auto [id, count] : items) {
    c.item_ids[c.item_count] = id;
    c.item_counts[c.item_count] = count;
    ++c.item_count;
  }
  c.pair_count = 2;
  c.pair_first[0] = 5, c.pair_first[1] = 6;
  return h;
}

TEST(PropsHoldings, OwnedCountsAndRecords) {
  RecordingCatalogue c;
  // Id 50 appears twice on purpose: GetOwnedCount takes the first entry, 3, and neither adds the 9
  // nor prefers it, while owned_ids lists both.
  ASSERT_EQ(c.SetHoldings(Holdings(1200, {{50, 3}, {51, 0}, {50, 9}})), 1);
  EXPECT_EQ(c.changes, 1);
  struct Case {
    uint32_t id;
    int32_t count;
  };
  for (const Case& k : {Case{50, 3}, Case{51, 0}, Case{52, 0}}) EXPECT_EQ(c.GetOwnedCount(k.id), k.count) << k.id;
  EXPECT_EQ(c.owned_ids(), (std::vector<uint32_t>{50, 51, 50}));
  EXPECT_EQ(c.pair_ids(), (std::vector<uint32_t>{5, 6}));

  // Null changes nothing.
  EXPECT_EQ(c.SetHoldingsFromRecord(nullptr), 0);
  EXPECT_EQ(c.changes, 1);
  EXPECT_EQ(c.GetHoldings()->counts.gold, 1200u);
  EXPECT_EQ(c.GetHoldings()->first_word, 77u);
  EXPECT_EQ(c.owned_ids().size(), 3u);

  // A table record: first word 0, the rest copied.
  PlayerPropsTable table;
  table.SetAll(1001, 3, Holdings(500, {{60, 1}}));
  ASSERT_EQ(c.SetHoldingsFromRecord(table.Find(1001, 3)), 1);
  EXPECT_EQ(c.GetHoldings()->first_word, 0u);
  EXPECT_EQ(c.last_gold, 500u);
  EXPECT_EQ(c.owned_ids(), (std::vector<uint32_t>{60}));

  // Holdings that claim more entries than the arrays hold use the arrays.
  PropsHoldings big = Holdings(1, {});
  // Both counts are larger than their arrays, 200 against 99 and 255 against 10. The lists must
  // stop at the capacity, or they would read past the end.
  big.counts.item_count = 200;
  big.counts.pair_count = 255;
  for (size_t i = 0; i < kPropsItemMax; ++i) big.counts.item_ids[i] = static_cast<uint32_t>(i + 1);
  c.SetHoldings(big);
  EXPECT_EQ(c.owned_ids().size(), kPropsItemMax);
  EXPECT_EQ(c.owned_ids().back(), 99u);
  EXPECT_EQ(c.pair_ids().size(), kPropsPairMax);
  // Ids run from 1 to 99, so 100 would turn up only through a read beyond the array.
  EXPECT_EQ(c.GetOwnedCount(100), 0);
}

TEST(PlayerPropsTable, CreateUpdateConsumeClear) {
  PlayerPropsTable table;
  PlayerPropsRecord* made = table.Create(1, 2);
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->counts.gold, 0u);
  // Create does not hand back an existing record; it returns null and leaves the first one in
  // place.
  EXPECT_EQ(table.Create(1, 2), nullptr);
  EXPECT_EQ(table.Find(1, 2), made);
  // The low and high id are not interchangeable in the key.
  EXPECT_EQ(table.Find(2, 1), nullptr);

  // Counters and pairs of unknown players make records with no gold or props.
  const uint32_t extra[kPropsExtraMax] = {9, 8};
  const uint32_t first[kPropsPairMax] = {4}, second[kPropsPairMax] = {5};
  struct Case {
    const char* what;
    uint32_t low;
  };
  // The first two numbers choose the record, the next two are the ids carried by the message. Here
  // they agree; further down SetPairs gets 99, 99 for an existing record, whose player_id must not
  // follow them.
  table.SetCounters(10, 3, 10, 3, 35, 7, 2, extra);
  table.SetPairs(11, 3, 11, 3, 1, first, second);
  for (const Case& k : {Case{"counters", 10}, Case{"pairs", 11}}) {
    SCOPED_TRACE(k.what);
    PlayerPropsRecord* r = table.Find(k.low, 3);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->player_id, PropsPlayerKey(k.low, 3));
    EXPECT_EQ(r->counts.gold, 0u);
    EXPECT_EQ(r->counts.item_count, 0u);
  }
  EXPECT_EQ(table.Find(10, 3)->counts.charm, 35u);
  EXPECT_EQ(table.Find(10, 3)->counts.extra[1], 8u);
  EXPECT_EQ(table.Find(11, 3)->counts.pair_second[0], 5u);
  // An existing record keeps its other fields.
  table.SetAll(10, 3, Holdings(100, {{50, 2}, {51, 4}, {50, 1}}));
  table.SetPairs(10, 3, 99, 99, 1, first, second);
  EXPECT_EQ(table.Find(10, 3)->counts.gold, 100u);
  EXPECT_EQ(table.Find(10, 3)->player_id, PropsPlayerKey(10, 3));

  // Consume lowers gold and every entry of the props, below zero too.
  table.Consume(10, 3, {0, 50, 2, 150});
  const PlayerPropsRecord* r = table.Find(10, 3);
  // The fields are unsigned and wrap below zero; the cast brings back the negative number.
  EXPECT_EQ(static_cast<int32_t>(r->counts.gold), -50);
  EXPECT_EQ(static_cast<int32_t>(r->counts.item_counts[0]), 0);
  EXPECT_EQ(static_cast<int32_t>(r->counts.item_counts[1]), 4);
  EXPECT_EQ(static_cast<int32_t>(r->counts.item_counts[2]), -1);
  table.Consume(10, 3, {0, 50, 1, 0});
  EXPECT_EQ(static_cast<int32_t>(table.Find(10, 3)->counts.item_counts[2]), -2);
  table.Consume(77, 3, {0, 50, 1, 1});  // unknown: nothing
  // Consume makes no record for an unknown player, whereas SetCounters and SetPairs do.
  EXPECT_EQ(table.Find(77, 3), nullptr);

  // A record claiming 200 items is consumed within its arrays.
  PropsHoldings big = Holdings(0, {});
  big.counts.item_count = 200;
  for (size_t i = 0; i < kPropsItemMax; ++i) big.counts.item_ids[i] = 50;
  table.SetAll(12, 3, big);
  table.Consume(12, 3, {0, 50, 1, 0});
  // The last slot went from 0 to -1, so the walk covers the whole array and ends there, although
  // the count says 200.
  EXPECT_EQ(static_cast<int32_t>(table.Find(12, 3)->counts.item_counts[kPropsItemMax - 1]), -1);

  table.Clear();
  EXPECT_EQ(table.size(), 0u);
  EXPECT_EQ(table.Find(10, 3), nullptr);
}

}  // namespace
}  // namespace frame
