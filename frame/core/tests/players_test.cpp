/*
 * Checks player data from the raw byte image up to the roster. One test builds an info image and a
 * status record and reads them back through a Player, which puts its gender questions to the Owner
 * stub. Another loads title tables through a callback and tries values on both sides of each
 * limit. The last two fill a PlayerRoster and follow its id order, seat search, creation on demand
 * and the effects of players leaving. Each test makes its own objects, so none depends on another
 * having run.
 */
#include "frame/core/players.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>

namespace frame {
namespace {

struct Owner : PlayerOwner {
  PlayerTitles titles;
  const PlayerTitles& Titles() const override { return titles; }
  int TestGenderByte1(uint8_t g) const override { return g == '1'; }
  int TestGenderByte0(uint8_t g) const override { return g == '0'; }
};

// Writes the value low byte first, so 0xBEEF becomes EF BE on any host, and the offset needs no
// alignment. A negative value is sign-extended by the cast and then cut to the size of T.
template <class T>
void Put(uint8_t* image, size_t at, T value) {
  for (size_t i = 0; i < sizeof(T); ++i) image[at + i] = static_cast<uint8_t>(static_cast<uint64_t>(value) >> (8 * i));
}

TEST(Player, FieldsAtTheirOffsets) {
  uint8_t image[kGamePlayerInfoSize] = {};
  // A changing background instead of zeros: a getter that reads at a wrong offset or with a wrong
  // width picks up pattern bytes and misses its expected value.
  for (size_t i = 0; i < sizeof image; ++i) image[i] = static_cast<uint8_t>(i * 7 + 1);
  namespace o = player_info;
  Put<uint32_t>(image, o::kIdHigh, 3);
  Put<uint32_t>(image, o::kIdLow, 1001);
  std::memset(image + o::kNickname, 'n', 64);  // fills the field: no terminator
  image[o::kGender] = '1';
  Put<uint64_t>(image, o::kBank, 0x0102030405060708ull);
  Put<uint16_t>(image, o::kPost, 0xBEEF);
  Put<int64_t>(image, o::kWealth, -1234567890123ll);
  Put<int64_t>(image, o::kScore, 77);
  Put<uint32_t>(image, o::kExperience, 500);
  Put<uint32_t>(image, o::kWins, 1);
  Put<uint32_t>(image, o::kLosses, 2);
  Put<uint32_t>(image, o::kDraws, 4);
  Put<uint32_t>(image, o::kEscapes, 8);
  Put<uint16_t>(image, o::kState, 5);
  Put<uint16_t>(image, o::kSeat, 2);
  Put<uint32_t>(image, o::kValue253, 0xA1B2C3D4);
  image[o::kAnonymous] = 0x42;
  Owner owner;
  Player p(&owner);
  p.SetInfo(image);
  EXPECT_EQ(p.GetAreaId(), 3u);
  EXPECT_EQ(p.GetNumberId(), 1001u);
  // Exactly 64 characters come back although the field holds no terminator to stop at.
  EXPECT_EQ(std::string(p.GetNickname()), std::string(64, 'n'));
  EXPECT_EQ(p.GetBankAmount(), 0x0102030405060708ull);
  EXPECT_EQ(p.GetPost(), 0xBEEF);
  EXPECT_EQ(p.GetWealth(), -1234567890123ll);
  EXPECT_EQ(p.GetScore(), 77);
  EXPECT_EQ(p.GetExperience(), 500u);
  // Wins 1, losses 2 and draws 4 add up to 7; the 8 escapes stay out. With powers of two the sum
  // shows which counters went into it.
  EXPECT_EQ(p.GetGamesPlayed(), 7u);
  EXPECT_EQ(p.GetEscapes(), 8u);
  EXPECT_EQ(p.GetState(), 5);
  EXPECT_EQ(p.GetSeat(), 2);
  EXPECT_EQ(p.GetValue253(), 0xA1B2C3D4u);
  EXPECT_EQ(p.GetAnonymous(), 0x42);
  EXPECT_EQ(p.IsGender1(), 1);
  EXPECT_EQ(p.IsGender0(), 0);
  EXPECT_EQ(std::memcmp(p.info_image(), image, sizeof image), 0);  // stored whole
  uint8_t status_image[kGamePlayerStatusSize];
  EncodeGamePlayerStatus({3, 1001, 2}, status_image);
  GamePlayerStatus status;
  ASSERT_TRUE(ReadGamePlayerStatus(status_image, sizeof status_image, &status));
  // Nine bytes are refused, and the status read before must survive that, because it is passed on
  // next and expected to hold 2.
  EXPECT_FALSE(ReadGamePlayerStatus(status_image, 9, &status));
  p.SetStatus(status);
  EXPECT_EQ(p.GetGameStatus(), 2);
}

TEST(PlayerTitles, ThresholdsAndTheTopTitle) {
  // A grade is "limit,title", and '+' marks the title above all limits. The grades are
  // deliberately out of order, and two lack a limit or a title.
  std::map<std::string, std::string> ini = {
      {"RICHTITLE/count", "5"},         {"RICHTITLE/grade0", "1000,Rich baron"},
      {"RICHTITLE/grade1", "100,Poor"}, {"RICHTITLE/grade2", "+,Tycoon"},
      {"RICHTITLE/grade3", ",Empty"},   {"RICHTITLE/grade4", "5000,"},
      {"SCORETITLE/count", "0"},        {"SCORETITLE/grade0", "+,Never"},
      {"EXPTITLE/count", "1"},          {"EXPTITLE/grade0", "10,Novice"},
  };
  // A missing key returns false and leaves the value as it was.
  auto read = [&](const char* section, const char* key, std::string* value) {
    auto it = ini.find(std::string(section) + "/" + key);
    if (it == ini.end()) return false;
    *value = it->second;
    return true;
  };
  PlayerTitles titles;
  titles.Load(read);
  // A limit belongs to its own title: 100 is still "Poor", 101 moves on to the 1000 grade. That
  // title ends at its space, hence "Rich". The incomplete grades give nothing: -5 does not become
  // "Empty", and 1001 goes straight to "Tycoon" despite the 5000 entry.
  const std::pair<int64_t, const char*> rich[] = {
      {-5, "Poor"}, {100, "Poor"}, {101, "Rich"}, {1000, "Rich"}, {1001, "Tycoon"}, {999999, "Tycoon"}};
  for (const auto& [value, title] : rich) EXPECT_EQ(titles.rich.TitleOf(value), title) << value;
  EXPECT_EQ(titles.score.TitleOf(0), "");  // count 0, no '+' read
  EXPECT_EQ(titles.experience.TitleOf(10), "Novice");
  // Without a '+' grade a value above the last limit has no title.
  EXPECT_EQ(titles.experience.TitleOf(11), "");
}

TEST(PlayerRoster, OrderSeatsAndLookups) {
  Owner owner;
  PlayerRoster roster(&owner);
  auto add = [&](uint32_t low, uint32_t high, uint16_t seat, uint16_t state) {
    uint8_t image[kGamePlayerInfoSize] = {};
    Put<uint32_t>(image, player_info::kIdHigh, high);
    Put<uint32_t>(image, player_info::kIdLow, low);
    Put<uint16_t>(image, player_info::kSeat, seat);
    Put<uint16_t>(image, player_info::kState, state);
    roster.Ensure(low, high)->SetInfo(image);
  };
  add(50, 2, 1, 3);
  add(7, 2, 0, 5);   // a looker-on on seat 0
  add(99, 1, 0, 2);
  add(3, 3, 0, 1);
  std::vector<uint32_t> order;
  roster.ForEach([&](uint32_t low, uint32_t, Player&) { order.push_back(low); });
  EXPECT_EQ(order, (std::vector<uint32_t>{99, 7, 50, 3}));  // by (high, low)
  ASSERT_NE(roster.BySeat(0), nullptr);
  // Players 99, 7 and 3 all sit on seat 0; the first in id order whose state is not 5 is found.
  EXPECT_EQ(roster.BySeat(0)->GetNumberId(), 99u);
  roster.Erase(99, 1);
  EXPECT_EQ(roster.BySeat(0)->GetNumberId(), 3u);  // state 5 skipped
  EXPECT_EQ(roster.BySeat(4), nullptr);
  bool created = false;
  Player* fresh = roster.Ensure(1, 9, &created);
  EXPECT_TRUE(created);
  // The ids given to Ensure are only the key; the new player's own image stays zero until SetInfo.
  EXPECT_EQ(fresh->GetAreaId(), 0u);
  // The flag is written on a hit too, so the true left by the first call does not remain.
  EXPECT_EQ(roster.Ensure(1, 9, &created), fresh);
  EXPECT_FALSE(created);
  roster.Clear();
  EXPECT_EQ(roster.size(), 0u);
}

TEST(PlayerRoster, JoiningAndLeaving) {
  Owner owner;
  PlayerRoster roster(&owner);
  // Only a status for an unknown player: an all-zero item with the status.
  const GamePlayerStatus status{2, 55, 3};
  Player* p = roster.Add(55, 2, nullptr, &status);
  EXPECT_EQ(p->GetAreaId(), 0u);
  EXPECT_EQ(p->GetWealth(), 0);
  EXPECT_EQ(p->GetGameStatus(), 3);
  roster.Add(1001, 3, nullptr, nullptr);  // the own player
  roster.Add(7, 9, nullptr, nullptr);
  std::vector<std::pair<uint32_t, uint32_t>> left;
  auto leave = [&](uint32_t low, uint32_t high) { left.emplace_back(low, high); };
  roster.Remove(7, 9, 0, 0, leave);  // no own id yet: nothing
  EXPECT_EQ(roster.size(), 3u);
  EXPECT_TRUE(left.empty());
  roster.Remove(8, 9, 1001, 3, leave);  // unknown: told, nothing erased
  EXPECT_EQ(left.size(), 1u);
  EXPECT_EQ(roster.size(), 3u);
  left.clear();
  roster.Remove(7, 9, 1001, 3, leave);
  EXPECT_EQ(left, (std::vector<std::pair<uint32_t, uint32_t>>{{7, 9}}));
  EXPECT_EQ(roster.Find(7, 9), nullptr);
  roster.Add(7, 9, nullptr, nullptr);
  left.clear();
  roster.Remove(1001, 3, 1001, 3, leave);  // the player itself: everybody, in id order
  // The callback follows the order by high id, then low id, and includes the leaving player
  // itself.
  EXPECT_EQ(left, (std::vector<std::pair<uint32_t, uint32_t>>{{55, 2}, {1001, 3}, {7, 9}}));
  EXPECT_EQ(roster.size(), 0u);
  // Without a game view's filter the first player in id order matches.
  roster.Add(5, 5, nullptr, nullptr);
  roster.Add(4, 5, nullptr, nullptr);
  // Player 4 was added last but sorts before 5 under the same high id.
  EXPECT_EQ(roster.FindFirst([](Player&) { return true; }), roster.Find(4, 5));
}

}  // namespace
}  // namespace frame
