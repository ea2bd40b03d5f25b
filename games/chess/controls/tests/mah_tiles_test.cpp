// The tile tables from "MahjongConfig.xml" (what stops a load, comments,
// repeated ids, point attributes, inherited gather fields, wide faces) and
// the tile: its raise, backs, badges, lying sets and reloaded pictures.
#include "mah_fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace chess::controls {
namespace {

using test::MahTest;
using Tiles = MahTest;
using test::kBackCode;
using test::kFaceCode;
using test::kOneWan;
using test::Tile;

// Adds one for each line that holds the text, however often it occurs there. An empty text would
// match every line.
size_t LinesWith(const std::vector<std::string>& log, const std::string& text) {
  size_t n = 0;
  for (const std::string& line : log) n += line.find(text) != std::string::npos;
  return n;
}

TEST_F(Tiles, WhatTheGroupLoaderKeeps) {
  // A load that stops with 0 keeps the groups finished before the fault: 1 and 3 stay, and 4 is
  // never reached. A group with a faulty gather is dropped whole, so group 2 is missing from the
  // last case.
  struct Case {
    const char* name;
    std::string groups;
    int result;
    std::vector<uint8_t> groupIds;
    const char* logLine;  // null: none
  };
  const Case cases[] = {
      {"another element after the groups stops the load",
       R"(<MahGroup GroupID="1"/><MahGroup GroupID="3"/><Other/><MahGroup GroupID="4"/>)", 0, {1, 3},
       "[MAH_LOG]Load Mah Face Error : No GroupID ! "},
      {"a comment among the groups is skipped", R"(<MahGroup GroupID="1"/><!-- note --><MahGroup GroupID="2"/>)", 1,
       {1, 2}, nullptr},
      {"the first group of one id is kept", R"(<MahGroup GroupID="1" Keyword="a"/><MahGroup GroupID="1" Keyword="b"/>)",
       1, {1}, nullptr},
      {"a gather without an id stops the load", R"(<MahGroup GroupID="1"/><MahGroup GroupID="2"><MahGather/></MahGroup>)",
       0, {1}, "[MAH_LOG]Load Mah Face Error : No GatherID ! "},
  };
  for (const Case& c : cases) {
    WriteMahConfig(DefaultFaces(), c.groups);
    TakeLog();
    EXPECT_EQ(LoadMahGroups(), c.result) << c.name;
    std::vector<uint8_t> ids;
    // The counter is an int because a uint8_t wraps from 255 to 0 and would never end the loop.
    for (int id = 0; id < 256; ++id)
      if (FindMahGroup(static_cast<uint8_t>(id)) != nullptr) ids.push_back(static_cast<uint8_t>(id));
    EXPECT_EQ(ids, c.groupIds) << c.name;
    // A case without a log line searches for the common prefix instead and expects no hit, so any
    // message from the loader fails it.
    EXPECT_EQ(LinesWith(TakeLog(), c.logLine != nullptr ? c.logLine : "[MAH_LOG]"), c.logLine != nullptr ? 1u : 0u)
        << c.name;
    // The second call answers 1 even after a load that returned 0: it reports that the file was
    // already read, not that the reading succeeded.
    EXPECT_EQ(LoadMahGroups(), 1) << "read once a process";
  }
  // The ids alone cannot show which of two equal groups was kept, so the keyword is checked as
  // well.
  WriteMahConfig(DefaultFaces(), R"(<MahGroup GroupID="1" Keyword="a"/><MahGroup GroupID="1" Keyword="b"/>)");
  LoadMahGroups();
  EXPECT_EQ(FindMahGroup(1)->keyword, "a");
}

TEST_F(Tiles, GatherFields) {
  // FaceOffset gives a pair and FaceX a single number for the same point, to see which one counts.
  // JokerX comes without JokerY, so the absent half starts at 0.
  WriteMahConfig(DefaultFaces(),
                 R"(<MahGroup GroupID="1" ShadowShowingMahStartX="5">)"
                 R"(<G GatherID="1" ResMahBlock="Mah.Block" ResMahFace="Mah.Face" SetCount="2" ResSpaceLine="Line" )"
                 R"(ResShadowHead="Head" MahDisWidth="30" FaceOffset="10, 4" FaceX="99" JokerX="7"/>)"
                 R"(<G GatherID="1" ResMahBlock="Other"/><!-- kept out --></MahGroup>)"
                 R"(<MahGroup GroupID="2"><G GatherID="3" JokerY="2"/><G GatherID="4" ResMahFace="Mah.Wide"/></MahGroup>)");
  ASSERT_EQ(LoadMahGroups(), 1);
  const MahGather* first = FindMahGather(1, 1);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->resMahBlock, "Mah.Block") << "the first of one id";
  EXPECT_EQ(first->faceOffset, (MahPoint{10, 4})) << "the pair beats its single numbers";
  EXPECT_EQ(first->jokerOffset, (MahPoint{7, 0}));
  // The configuration states no face size; 40 x 60 comes from the frames of "Mah.Face". The raise
  // of 18 is not stated either.
  EXPECT_EQ(first->faceWidth, 40);
  EXPECT_EQ(first->faceHeight, 60);
  EXPECT_EQ(first->raiseOffset, (MahPoint{0, 18}));
  EXPECT_EQ(FindMahGroup(1)->shadowShowingMahOffset, (MahPoint{5, 0}));
  // The second gather with id 1 is not kept in its group, yet it still serves as the model for the
  // next gather read, which is why "Other" appears here. It had itself taken over the set count,
  // the line and the offsets from the first, so those values pass through two gathers.
  const MahGather* inherited = FindMahGather(2, 3);
  ASSERT_NE(inherited, nullptr);
  EXPECT_EQ(inherited->resMahBlock, "Other") << "from the gather read before, across groups";
  EXPECT_EQ(inherited->setCount, 2);
  EXPECT_EQ(inherited->resSpaceLine, "Line");
  EXPECT_EQ(inherited->faceOffset, (MahPoint{10, 4}));
  EXPECT_EQ(inherited->jokerOffset, (MahPoint{7, 2})) << "an absent coordinate keeps the earlier one";
  EXPECT_EQ(inherited->resShadowHead, "") << "reset for every gather";
  EXPECT_EQ(inherited->stepWidth, 0);
  EXPECT_EQ(GetMahFaceWidth(2, 4), 300) << "a wide face is kept whole";
  EXPECT_EQ(NewTile(2, 4, Tile(kOneWan))->GetWidth(), 300);
  // Unknown ids give zero sizes and a zero raise, so a caller gets no failure to test for.
  EXPECT_EQ(GetMahFaceWidth(9, 9), 0);
  EXPECT_EQ(GetMahRaise(9, 9), (MahPoint{}));
}

// Faces follow the same rule as groups: those read before a fault stay in the list. An unknown
// element is reported as a face without an ID, and an empty list is a successful load.
TEST_F(Tiles, TheFaceList) {
  struct Case {
    const char* name;
    std::string faces;
    int result;
    size_t count;
    const char* logLine;
  };
  const Case cases[] = {
      {"no faces", "", 1, 0, nullptr},
      {"a comment among them", R"(<MahFace ID="0" Key="a" Val="1" Name="x"/><!-- c --><MahFace ID="1" Key="b" Val="2" Name="y"/>)",
       1, 2, nullptr},
      {"a face without a name", R"(<MahFace ID="0" Key="a" Val="1" Name="x"/><MahFace ID="1" Key="b" Val="2"/>)", 0, 1,
       "[MAH_LOG]Load Mah Face Error : No Name ! "},
      {"another element", R"(<MahFace ID="0" Key="a" Val="1" Name="x"/><Other/>)", 0, 1,
       "[MAH_LOG]Load Mah Face Error : No ID ! "},
  };
  for (const Case& c : cases) {
    WriteMahConfig(c.faces, "");
    TakeLog();
    EXPECT_EQ(LoadMahFaces(), c.result) << c.name;
    EXPECT_EQ(MahFaces().size(), c.count) << c.name;
    EXPECT_EQ(LinesWith(TakeLog(), c.logLine != nullptr ? c.logLine : "[MAH_LOG]"), c.logLine != nullptr ? 1u : 0u)
        << c.name;
  }
  WriteMahConfig(DefaultFaces(), "");
  LoadMahFaces();
  EXPECT_EQ(FaceIdByCode(2), 1);
  // Each lookup has its own answer for a miss: -1 for an id, since 0 is a real one, a fixed text
  // for a name, and 0 for a code.
  EXPECT_EQ(FaceIdByCode(99), -1);
  EXPECT_EQ(FaceNameByCode(99), "错误");
  EXPECT_EQ(CodeByKey("MV_BACK"), kBackCode);
  EXPECT_EQ(CodeByKey("none"), 0);
}

TEST_F(Tiles, AFileThatDoesNotParseLeavesTilesWithoutPictures) {
  // A file cut off in the middle, an empty one, and one that is well formed but holds neither
  // faces nor groups. WriteMahConfig would wrap the text in a whole document, so the file is
  // written directly and the tables are reset by hand.
  for (const char* text : {"<MahjongConfig><MahFaces><MahFace ID=\"0\"", "", "<MahjongConfig/>"}) {
    Write("MahjongConfig.xml", text);
    ResetMahTables();
    Mah* tile = NewTile(1, 1, Tile(kOneWan));
    EXPECT_TRUE(MahFaces().empty()) << text;
    EXPECT_EQ(FindMahGroup(1), nullptr) << text;
    EXPECT_EQ(tile->RefreshLook(), 0) << text;
    tile->RemoveFromParent(TRUE);
  }
}

TEST_F(Tiles, ARaisedTileMeasuresTheRaiseMore) {
  Mah* tile = NewTile(1, 1, Tile(kOneWan));
  EXPECT_EQ(tile->GetWidth(), 40);
  EXPECT_EQ(tile->GetHeight(), 60);
  tile->SetRaised(true);
  // The raise of 18 is added to the 60 high face and taken off again when the tile is lowered.
  EXPECT_EQ(tile->GetHeight(), 78);
  tile->SetRaised(false);
  EXPECT_EQ(tile->GetHeight(), 60);
  EXPECT_STREQ(tile->GetName(), "一万");
}

TEST_F(Tiles, BacksFacesBadgesAndSets) {
  // The face frame is the face's ID, so the blank face, ID 2, shows frame 2. A lying face in a
  // gather of two sets uses the second set: 0 + 4 = 4, with PieceCount 4. The badge frame is the
  // joker less one, 5 - 1 = 4, or 0 when the badge has too few frames. Only a standing face stays
  // enabled.
  struct Case {
    const char* name;
    uint8_t gather;
    uint8_t code, lying, joker;
    uint8_t storedCode;
    int32_t blockFrame;
    bool faceShown;
    int32_t faceFrame;  // when shown
    bool enabled;
    int32_t badgeFrame;  // -1: hidden
  };
  const Case cases[] = {
      {"gather 1 shows a back's code as the blank face", 1, kBackCode, 0, 0, kFaceCode, kBlockStanding, true, 2, true, -1},
      {"another gather draws a back", 2, kBackCode, 0, 0, kBackCode, kBlockStandingBack, false, 0, false, -1},
      {"a lying back of one set", 5, kBackCode, 1, 0, kBackCode, kBlockStandingBack, false, 0, false, -1},
      {"a lying back of two sets", 6, kBackCode, 1, 0, kBackCode, kBlockLyingBack, false, 0, false, -1},
      {"a lying face of two sets", 1, kOneWan, 1, 0, kOneWan, kBlockLying, true, 4, false, -1},
      {"a lying face of one set stands but takes no mouse", 2, kOneWan, 1, 0, kOneWan, kBlockStanding, true, 0, false, -1},
      {"joker 5 of a three-frame badge", 1, kOneWan, 0, 5, kOneWan, kBlockStanding, true, 0, true, 0},
      {"joker 5 of an eight-frame badge", 2, kOneWan, 0, 5, kOneWan, kBlockStanding, true, 0, true, 4},
  };
  // Each tile is made anew, so no picture or state from one case reaches the next.
  for (const Case& c : cases) {
    MahValue v = Tile(c.code);
    v.lying = c.lying;
    v.joker = c.joker;
    Mah* tile = NewTile(1, c.gather, v);
    EXPECT_EQ(tile->GetValue().code, c.storedCode) << c.name;
    EXPECT_EQ(tile->blockSprite()->GetAnimationState()->current, c.blockFrame) << c.name;
    EXPECT_EQ(tile->faceSprite()->IsVisible() != 0, c.faceShown) << c.name;
    // The frame of a hidden face means nothing, so the cases with a back leave it unchecked.
    if (c.faceShown) {
      EXPECT_EQ(tile->faceSprite()->GetAnimationState()->current, c.faceFrame) << c.name;
    }
    EXPECT_EQ(tile->IsEnabled() != 0, c.enabled) << c.name;
    EXPECT_EQ(tile->jokerSprite()->IsVisible() != 0, c.badgeFrame >= 0) << c.name;
    if (c.badgeFrame >= 0) {
      EXPECT_EQ(tile->jokerSprite()->GetAnimationState()->current, c.badgeFrame) << c.name;
    }
    tile->RemoveFromParent(TRUE);
  }
}

TEST_F(Tiles, ChangedIdsReloadThePicturesAtTheNextRefresh) {
  Mah* tile = NewTile(1, 1, Tile(kOneWan));
  EXPECT_STREQ(tile->blockSprite()->GetCreationRecord().lookName, "Mah.Block");
  // The second call repeats the id, so comparing the previous id with the current one would find
  // no change. The tile has to remember the pending reload until a call with TRUE refreshes it,
  // even though that call sets the gather it already has.
  tile->SetGroup(2, FALSE);
  tile->SetGroup(2, FALSE);
  tile->SetGather(1, TRUE);
  EXPECT_STREQ(tile->blockSprite()->GetCreationRecord().lookName, "Mah.Block2")
      << "the new group's block although both calls left previous and current alike";
  EXPECT_EQ(tile->RefreshLook(), 1);
  tile->SetGroup(7, TRUE);
  EXPECT_EQ(tile->RefreshLook(), 0) << "no such gather";
}

TEST_F(Tiles, PooledTilesComeBackOpaque) {
  Mah* tile = NewTile(1, 1, Tile(kOneWan));
  tile->SetAlphaAll(40, 0, -1);
  EXPECT_EQ(tile->blockSprite()->GetAnimationState()->frames[0]->alpha, 40);
  // FALSE takes the tile off the shell but leaves it alive, so that it can be handed back to the
  // pool.
  tile->RemoveFromParent(FALSE);
  ReleaseMahTile(tile);
  // The tile can still be read after its release because the pool keeps it. The opacity is
  // restored at release, not at the next acquire.
  EXPECT_EQ(tile->blockSprite()->GetAnimationState()->frames[0]->alpha, 255);
  EXPECT_EQ(AcquireMahTile(recorder_.get()), tile);
  EXPECT_EQ(tile->GetEventTarget(), recorder_.get());
  // Returns the tile once more, so that the pool holds it when the teardown destroys the pool.
  ReleaseMahTile(tile);
}

}  // namespace
}  // namespace chess::controls
