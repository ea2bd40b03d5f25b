// The props catalogue file and the own player's props record.
#include <gtest/gtest.h>
#include <zlib.h>

#include <cstring>
#include <string>
#include <vector>

#include "props/item_library.h"
#include "props/player_props.h"
#include "room_fixture.h"

namespace TableRoomOne {
namespace {

// Checks the reading of the props catalogue and the bookkeeping of a player's props. CatalogueFile
// packs this XML with an announced length, ItemLibrary loads the file, and the tests look at its
// two tables. The text holds the cases that matter: an entry without a key, a key used twice, a
// second list and an unrelated element. PlayerProps and PlayerPropsStore are tested without files,
// on a small record from Record.
const char kCatalogue[] =
    "<root>"
    "<propslist>"
    "<props id=\"1\" name=\"玫瑰\" propsid=\"101\" pricetype=\"1\" price=\"10\" awardsr=\"2\" awarddou=\"3\"/>"
    "<props id=\"2\" name=\"no key\"/>"
    "<props id=\"3\" name=\"again\" propsid=\"101\"/>"
    "</propslist>"
    "<propslist><props propsid=\"202\" name=\"钻石\"/></propslist>"
    "<propses><props id=\"7\" name=\"套装\" propsid=\"101,202\" price=\"99\"/><props name=\"none\"/></propses>"
    "<bank max=\"1\"/>"
    "</root>";

using room_test::CatalogueFile;

// The announced length must match the unpacked text exactly, one byte more or less is refused, and
// lengths above the 16 MB bound are refused as well.
TEST(ItemLibrary, LoadsOnlyAWholeCatalogueOfTheAnnouncedLength) {
  room_test::FixtureTree tree;
  const std::string xml = kCatalogue;
  const uint32_t n = static_cast<uint32_t>(xml.size());
  // `loads` is the value Load must return. In the last case the 11 announced is the true length of
  // "<root><oops", so that the XML itself is what fails.
  struct Case {
    const char* name;
    std::string file;
    int loads;
  } cases[] = {
      {"announced length equal", CatalogueFile(xml, n), 1},
      {"announced one more", CatalogueFile(xml, n + 1), 0},
      {"announced one less", CatalogueFile(xml, n - 1), 0},
      {"stream cut short", CatalogueFile(xml, n, 20), 0},
      {"under 288 bytes", std::string(287, '\0'), 0},
      {"header only", CatalogueFile(xml, n).substr(0, kItemHeaderSize), 0},
      {"announced above 16 MB", CatalogueFile(xml, kItemMaxTextLength + 1), 0},
      {"announced 4 GB", CatalogueFile(xml, 0xFFFFFFFFu), 0},
      {"not XML", CatalogueFile("<root><oops", 11), 0},
  };
  for (const Case& c : cases) {
    tree.Write("props.zip", c.file);
    // A new library per case, so an empty table after a failure shows that nothing was kept from
    // the bad file.
    ItemLibrary library;
    EXPECT_EQ(library.Load(tree.Path("props.zip").c_str()), c.loads) << c.name;
    if (!c.loads) { EXPECT_TRUE(library.props().empty()) << c.name; }
  }
  ItemLibrary library;
  EXPECT_EQ(library.Load(tree.Path("missing.zip").c_str()), 0);
}

TEST(ItemLibrary, ReadsBothTablesByTheirKeys) {
  room_test::FixtureTree tree;
  // The array's size counts the terminating zero, which isn't part of the text, hence the - 1.
  tree.Write("props.zip", CatalogueFile(kCatalogue, sizeof kCatalogue - 1));
  ItemLibrary library;
  ASSERT_EQ(library.Load(tree.Path("props.zip").c_str()), 1);
  ASSERT_EQ(library.props().size(), 2u);  // no "propsid": absent, even with an "id"
  const ItemLibrary::PropsEntry* rose = library.FindProps(101);
  ASSERT_NE(rose, nullptr);
  // The first entry of a key stays.
  EXPECT_EQ(*rose, (ItemLibrary::PropsEntry{"", "1", "玫瑰", "101", "1", "10", "2", "3"}));
  // 202 stands in the second list, so the lists are read into one table. Slot 2 holds the name and
  // slot 1 the id.
  EXPECT_EQ(library.FindProps(202)->at(2), "钻石");
  EXPECT_EQ(library.FindProps(202)->at(1), "");  // a missing attribute reads empty
  ASSERT_EQ(library.sets().size(), 1u);
  // Sets are keyed by "id", here 7, since their "propsid" is a list. The set without an id is
  // absent.
  EXPECT_EQ(library.sets().at(7), (ItemLibrary::SetEntry{"", "7", "套装", "101,202", "", "99", ""}));
}

// Counts the change notices: one from SetRecord and one from each of three ApplyUse calls, the
// unknown id included, make the 4 expected at the end.
class CountingProps : public PlayerProps {
 public:
  int changes = 0;
  void OnPropsChanged() override { ++changes; }
};

PlayerPropsRecord Record() {
  PlayerPropsRecord r;
  // Clears the whole record, so the slots behind the counts are zero too.
  std::memset(static_cast<void*>(&r), 0, sizeof r);
  r.props_count = 3;
  const uint32_t ids[] = {101, 202, 303}, counts[] = {2, 0, 5};
  for (int i = 0; i < 3; ++i) r.props_ids[i] = ids[i], r.props_counts[i] = counts[i];
  r.timed_count = 2;
  r.timed_ids[0] = 101, r.timed_amounts[0] = 1;
  // 404 exists among the timed entries alone, so the two lists can't be mistaken for each other.
  r.timed_ids[1] = 404, r.timed_amounts[1] = 9;
  return r;
}

TEST(PlayerProps, SetRecordKeepsEmptyIdsUntilTheNextUse) {
  CountingProps props;
  EXPECT_EQ(props.SetRecord(Record()), 1);
  EXPECT_EQ(props.changes, 1);
  EXPECT_EQ(props.owned_ids(), (std::vector<uint32_t>{101, 202, 303}));
  EXPECT_EQ(props.timed_ids(), (std::vector<uint32_t>{101, 404}));

  // The uses run one after another on the same object. 303 goes from 5 to 4 and stays owned, while
  // 202 with its count of 0 is dropped. Using 5 of 101, which has 2, stops at 0 instead of
  // wrapping round.
  struct Use {
    uint32_t id, amount;
    std::vector<uint32_t> owned;
    uint32_t count_101, timed_101;
  } uses[] = {
      {303, 1, {101, 303}, 2, 1},     // the id of count 0 goes
      {101, 5, {303}, 0, 0},          // more than the count: 0, and the id goes; timed too
      {999, 1, {303}, 0, 0},          // an unknown id changes no count
  };
  for (const Use& u : uses) {
    EXPECT_EQ(props.ApplyUse(u.id, u.amount), 1);
    EXPECT_EQ(props.owned_ids(), u.owned) << u.id;
    // The record's slots don't move when an id leaves the owned list: slot 0 still belongs to 101
    // and reads 0.
    EXPECT_EQ(props.record().props_counts[0], u.count_101) << u.id;
    EXPECT_EQ(props.record().timed_amounts[0], u.timed_101) << u.id;
    EXPECT_EQ(props.timed_ids(), (std::vector<uint32_t>{101, 404})) << u.id;  // timed entries all stay
  }
  EXPECT_EQ(props.changes, 4);
}

TEST(PlayerPropsStore, KeepsOneCopyPerPlayer) {
  PlayerPropsStore store;
  PlayerPropsRecord out;
  EXPECT_EQ(store.Find(3, 1001), nullptr);
  EXPECT_EQ(store.CopyOut(3, 1001, &out), -1);
  // Add returns a pointer to the store's own zeroed record, and writing through it fills the
  // store.
  PlayerPropsRecord* added = store.Add(3, 1001);
  EXPECT_EQ(added->props_count, 0u);
  *added = Record();
  EXPECT_EQ(store.Add(3, 1001), added);  // the existing copy
  EXPECT_EQ(store.Find(1001, 3), nullptr);  // the pair is ordered
  ASSERT_EQ(store.CopyOut(3, 1001, &out), 0);
  // The values written through the pointer are still there, so the second Add didn't clear the
  // record.
  EXPECT_EQ(out.props_ids[2], 303u);
}

}  // namespace
}  // namespace TableRoomOne
