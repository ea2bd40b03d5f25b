// The tile skin catalogue from a MahjongConfig.xml written by the test, and
// TileSprite's look over generated animations, on the headless back end.
#include "engine/animation/animation.h"
#include "engine/base/tick_timer.h"
#include "engine/file/paths.h"
#include "engine/resource/resource_manager.h"
#include "mahjong/table/meld_view.h"
#include "mahjong/table/tile_skins.h"
#include "mahjong/table/tile_sprite.h"
#include "note_taker.h"
#include "resource_fixture.h"
#include "shell_fixture.h"
#include "skin_fixture.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace mahjong {
namespace {

// Writes the skin configuration and opens a host window, but leaves loading to the tests, so that
// each can choose what the catalogue is read from.
class TileSkins : public engine::test::EngineWindowTest {
 protected:
  void SetUp() override {
    EngineWindowTest::SetUp();
    folder_ = test::WriteSkinFolder(test::kSkinConfig);
    host_ = std::make_unique<engine::GUI>();
    ASSERT_TRUE(host_->Create("host", 400, 300, nullptr, 0));
  }
  // The host goes first, then the pooled sprites, and the engine fixture last, because sprites are
  // engine controls and must not outlive what the base sets up.
  void TearDown() override {
    host_.reset();
    DrainTileSpritePool();
    EngineWindowTest::TearDown();
  }
  void WriteConfig(const std::string& text) { engine::test::WriteBytes(folder_ + "\\MahjongConfig.xml", text); }
  // Writes the configuration again before loading, since a test may have replaced it. The ASSERT
  // returns from this helper and not from the calling test.
  void LoadFixture() {
    WriteConfig(test::kSkinConfig);
    ASSERT_EQ(LoadTileSkins(), 1);
  }
  // A sprite of group 1 and the gather in the host's tree, showing `word`.
  TileSprite* Sprite(uint8_t gather, const TileWord& word) {
    // Taken from the pool without an owner, so its notifications have no target.
    TileSprite* sprite = AcquireTileSprite(nullptr);
    EXPECT_NE(sprite, nullptr);
    EXPECT_TRUE(host_->AddChild(sprite, 0, 0));
    // The group and the gather are set without a refresh; the TRUE on the tile word then applies
    // all three at once, so no mixed look appears in between.
    sprite->SetGroup(1, FALSE);
    sprite->SetGather(gather, FALSE);
    sprite->SetTileWord(word, TRUE);
    return sprite;
  }

  // Out of the host's tree and back to the pool.
  static void Release(TileSprite* sprite) {
    // Leaves the tree before going back to the pool, so that a pooled sprite is never still a
    // child of the host.
    sprite->RemoveFromParent(FALSE);
    ReleaseTileSprite(sprite);
  }

  std::string folder_;
  std::unique_ptr<engine::GUI> host_;
};

TEST_F(TileSkins, CatalogueKeepsTheFirstOfEqualKeysAndReadsMissingAsEmpty) {
  LoadFixture();
  // Group ids are cut to a byte: 257 is 0x101, and its low byte is 1. The file's later group 1
  // therefore collides with it and loses.
  const TileSkinGroup* group = FindTileSkinGroup(1);
  ASSERT_NE(group, nullptr) << "257 is kept as its low byte";
  EXPECT_EQ(group->keyword, "first");
  EXPECT_EQ(group->resCombFrom, "From");
  EXPECT_EQ(group->shadowShowingMahStartX, -4);
  EXPECT_EQ(group->gathers.size(), 5u) << "the comment is skipped";
  // The later group is dropped as a whole; its gathers are not merged into the first.
  EXPECT_EQ(FindTileSkinGather(1, 7), nullptr) << "the second group 1 is ignored";
  EXPECT_EQ(FindTileSkinGroup(9), nullptr) << "elements before the first MahGroup are no groups";

  const TileSkinGather* stand = FindTileSkinGather(1, 0);
  ASSERT_NE(stand, nullptr);
  EXPECT_EQ(stand->keyword, "stand");
  EXPECT_EQ(stand->setCount, 2);
  EXPECT_EQ(stand->pieceCount, 4);
  EXPECT_EQ(stand->mahDisOverlap, 8);
  EXPECT_EQ(stand->shadowEndY, -3);
  EXPECT_EQ(stand->resSpaceLine, "Line");
  EXPECT_EQ(GetTileCellWidth(1, 0), 30) << "the block animation's size";
  EXPECT_EQ(GetTileCellHeight(1, 0), 40);

  const TileSkinGather* partial = FindTileSkinGather(1, 2);
  ASSERT_NE(partial, nullptr);
  // A missing text attribute reads as an empty string and a missing number as 0, and without a
  // block there is no cell size either.
  EXPECT_EQ(partial->resMahBlock, "");
  EXPECT_EQ(partial->faceX, 0);
  EXPECT_EQ(partial->setCount, 0);
  EXPECT_EQ(GetTileCellWidth(1, 2), 0);
  EXPECT_EQ(GetTileCellWidth(3, 0), 0) << "a block that names no resource";
  EXPECT_EQ(GetTileCellHeight(3, 0), 0);
  EXPECT_EQ(GetTileCellWidth(4, 0), 0) << "a pair not in the catalogue";
  EXPECT_EQ(FindTileSkinGather(4, 0), nullptr);
}

TEST_F(TileSkins, AMissingFileOrRootLeavesTheCatalogueEmpty) {
  for (const char* text : {"", "<!-- only a comment -->", "not xml <"}) {
    // A good catalogue is loaded before each bad text. Group 1 missing afterwards then shows that
    // a failed load empties the catalogue instead of keeping the old one.
    LoadFixture();
    WriteConfig(text);
    EXPECT_EQ(LoadTileSkins(), 0) << "'" << text << "'";
    EXPECT_EQ(FindTileSkinGroup(1), nullptr) << "'" << text << "'";
  }
  LoadFixture();
  // The folder is kept with backslashes, while std::remove needs the path in the host's form.
  std::remove(engine::test::LinuxForm(folder_ + "\\MahjongConfig.xml").c_str());
  EXPECT_EQ(LoadTileSkins(), 0);
  EXPECT_EQ(FindTileSkinGroup(1), nullptr);
}

TEST_F(TileSkins, TileNamesFollowTheFaceOrder) {
  EXPECT_STREQ(GetTileName(0x15), "五万");
  EXPECT_STREQ(GetTileName(0x71), "空白");
  // 0x72 and 0x45 share a name but differ in look: 0x72 has a block picture of its own, while 0x45
  // leaves a sprite as it was.
  EXPECT_STREQ(GetTileName(0x72), "错误");
  EXPECT_STREQ(GetTileName(0x45), "错误");
}

TEST_F(TileSkins, TheLookFollowsTheTileWord) {
  LoadFixture();
  struct Case {
    MahjongTile code;
    uint8_t lying, gather, mark;
    int block, face;
    const char* name;
    bool enabled, faceShown, markShown, markPlaying;
  };
  // Gather 0 has two picture sets, so lying adds 2 to the block frame and kTileFaceCount to the
  // face frame. The block frame rises by 1 for 0x72: 0 and 2 with a face, 1 and 3 without. In
  // gather 1 a lying 0x15 keeps block 0 and face 4. Mark mode 1 shows a still mark, mode 2 a
  // playing one, and 0x72 shows none even with mode 2.
  const Case cases[] = {
      {0x15, 0, 0, 0, 0, 4, "五万", true, true, false, false},
      {0x15, 1, 0, 1, 2, 4 + kTileFaceCount, "五万", false, true, true, false},
      {0x15, 1, 1, 2, 0, 4, "五万", false, true, true, true},
      {0x72, 1, 0, 0, 3, -1, "错误", false, false, false, false},
      {0x72, 0, 0, 2, 1, -1, "错误", false, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << int{c.code} << " lying " << int{c.lying} << " gather "
                                    << int{c.gather} << " mark " << int{c.mark});
    TileSprite* sprite = Sprite(c.gather, {c.code, 0, c.lying, c.mark});
    EXPECT_EQ(sprite->Block()->GetFrameIndex(), c.block);
    // A face of -1 stands for a hidden face, whose frame index is then not part of the contract.
    if (c.face >= 0) {
      EXPECT_EQ(sprite->Face()->GetFrameIndex(), c.face);
    }
    EXPECT_STREQ(sprite->GetName(), c.name);
    // The engine returns BOOL, so the value is turned into bool before it is compared.
    EXPECT_EQ(sprite->IsEnabled() != 0, c.enabled);
    EXPECT_TRUE(sprite->Block()->IsVisible());
    EXPECT_EQ(sprite->Face()->IsVisible() != 0, c.faceShown);
    EXPECT_EQ(sprite->Mark()->IsVisible() != 0, c.markShown);
    EXPECT_EQ(sprite->Mark()->GetAnimationState()->IsPlaying(), c.markPlaying);
    // The face offset of 5 and the mark offset of 2 belong to gather 0; for gather 1 the product
    // is 0.
    EXPECT_EQ(sprite->Face()->GetPosition().x, 5 * (c.gather == 0));
    EXPECT_EQ(sprite->Mark()->GetPosition().y, 2 * (c.gather == 0));
    // The three pictures stay disabled even when the tile itself is enabled.
    for (engine::GUI* part : {sprite->Block(), sprite->Face(), sprite->Mark()})
      EXPECT_FALSE(part->IsEnabled()) << part->GetName();
    // The sprite returns to the pool and the next case takes it again, so a look left over from an
    // earlier case would show up as a failure.
    Release(sprite);
  }
}

TEST_F(TileSkins, AnUnknownCodeOrPairKeepsThePreviousLook) {
  LoadFixture();
  TileSprite* sprite = Sprite(0, {0x15, 0, 0, 0});
  // The unknown code comes with lying and mark set, to show that the whole word is ignored for the
  // look and not just the code.
  sprite->SetTileWord({0x45, 0, 1, 1}, TRUE);
  EXPECT_EQ(sprite->Block()->GetFrameIndex(), 0);
  EXPECT_EQ(sprite->Face()->GetFrameIndex(), 4);
  EXPECT_STREQ(sprite->GetName(), "五万");
  EXPECT_FALSE(sprite->Mark()->IsVisible());

  // Both setters skip the refresh, so the missing pair is first noticed by ApplyLook, which
  // returns 0 and keeps the face and name of 0x15.
  sprite->SetGroup(4, FALSE);
  sprite->SetTileWord({0x16, 0, 0, 0}, FALSE);
  EXPECT_EQ(sprite->ApplyLook(), 0);
  EXPECT_EQ(sprite->Face()->GetFrameIndex(), 4);
  EXPECT_STREQ(sprite->GetName(), "五万");
  Release(sprite);
}

TEST_F(TileSkins, RaisingAddsATransparentBandOnce) {
  LoadFixture();
  TileSprite* sprite = Sprite(0, {0x21, 0, 0, 0});
  EXPECT_STREQ(sprite->Block()->GetName(), "麻将块");
  EXPECT_STREQ(sprite->Face()->GetName(), "麻将花色");
  EXPECT_STREQ(sprite->Mark()->GetName(), "财神标志");
  EXPECT_EQ(sprite->GetSize().cx, 30);
  EXPECT_EQ(sprite->GetSize().cy, 40);
  // Raised twice on purpose: the height is cell plus kTileRaise both times, so the band is not
  // added on top of itself.
  for (int i = 0; i < 2; ++i) {
    sprite->SetRaised(TRUE);
    EXPECT_TRUE(sprite->IsRaised());
    EXPECT_EQ(sprite->GetSize().cy, 40 + kTileRaise);
  }
  EXPECT_EQ(sprite->Block()->GetPosition().y, 0) << "the pictures stay at the top";
  sprite->SetRaised(FALSE);
  EXPECT_EQ(sprite->GetSize().cy, 40);
  // The second field of the word raises the tile as well, and gives the same height as SetRaised.
  sprite->SetTileWord({0x21, 1, 0, 0}, TRUE);
  EXPECT_EQ(sprite->GetSize().cy, 40 + kTileRaise) << "the word's raised flag";
  Release(sprite);
}

TEST_F(TileSkins, ThePoolGivesTheOldestSpriteBackFullyOpaque) {
  LoadFixture();
  TileSprite* first = Sprite(0, {0x11, 0, 0, 1});
  TileSprite* second = Sprite(0, {0x12, 0, 0, 0});
  first->SetAlphaDeep(128, 0, -1);
  // 0x11 shows face frame 0, yet frame 4 is checked: the alpha reaches frames that are not on
  // display too, and so must the reset.
  EXPECT_EQ(first->Face()->GetAnimationState()->frames[4]->alpha, 128);
  Release(first);
  Release(second);
  EXPECT_EQ(PooledTileSpriteCount(), 2u);
  engine::GUI owner;
  TileSprite* again = AcquireTileSprite(&owner);
  // The pool is a queue: first was released before second, so it comes out first.
  EXPECT_EQ(again, first) << "oldest first";
  EXPECT_EQ(again->GetEventTarget(), &owner);
  // Every frame of the three parts is checked, because a later tile word may bring up a frame that
  // was not visible at release.
  for (engine::GUI* part : {again->Block(), again->Face(), again->Mark()})
    for (engine::AnimationFrameView* frame : part->GetAnimationState()->frames)
      EXPECT_EQ(frame->alpha, 255) << part->GetName();
  Release(again);
  DrainTileSpritePool();
  EXPECT_EQ(PooledTileSpriteCount(), 0u);
}

TEST_F(TileSkins, NotificationsReachTheOwnerUnchanged) {
  LoadFixture();
  engine::test::NoteTaker owner;
  TileSprite* sprite = AcquireTileSprite(&owner);
  ASSERT_NE(sprite, nullptr);
  ASSERT_TRUE(host_->AddChild(sprite, 0, 0));
  // Called directly, so no move has to run for the finished note to be sent.
  sprite->OnMoveFinished();
  // The face reports to its sprite, which passes the note on with code, parameter and sender
  // unchanged.
  sprite->Face()->Notify(1600, 7, 0);
  ASSERT_EQ(owner.notes.size(), 2u);
  EXPECT_EQ(owner.notes[0].code, kNotifyTileMoved);
  EXPECT_EQ(owner.notes[0].sender, sprite);
  EXPECT_EQ(owner.notes[1].code, 1600u);
  EXPECT_EQ(owner.notes[1].wparam, 7u);
  EXPECT_EQ(owner.notes[1].sender, sprite->Face()) << "a child's notification keeps its sender";
  Release(sprite);
}

// A meld of group 1, gather 0 (cell 30 x 40, steps 30 and 12, overlap 8) in
// the host's tree.
class MeldViews : public TileSkins {
 protected:
  // The outcome of SetMeld goes through result, so a test can check a refusal and still get the
  // view to hand back.
  MeldView* View(uint8_t count, RowStyle style, int& result) {
    MeldView* view = AcquireMeldView(nullptr);
    EXPECT_NE(view, nullptr);
    EXPECT_TRUE(host_->AddChild(view, 50, 50));
    MeldDisplayRecord record;
    record.count = count;
    // All four tiles are filled whatever the count, so with a count of 3 the fourth is valid data
    // that must not be shown.
    for (int i = 0; i < 4; ++i) record.tiles[i] = {0x33, 0, 0, 0};
    record.markerFrame = 2;
    result = view->SetMeld(record, style, TRUE);
    return view;
  }
  static void Return(MeldView* view) {
    // Clear comes first and sends the tile sprites back to their own pool; then the empty view
    // leaves the tree and enters the pool of views.
    view->Clear(FALSE);
    view->RemoveFromParent(FALSE);
    ReleaseMeldView(view);
  }
};

TEST_F(MeldViews, ACountOtherThanThreeOrFourIsRefused) {
  LoadFixture();
  for (uint8_t count : {0, 2, 5}) {
    int result = -1;
    MeldView* view = View(count, {1, 0, 0, 0}, result);
    EXPECT_EQ(result, 0) << int{count};
    EXPECT_TRUE(view->Tiles().empty());
    Return(view);
  }
  int result = -1;
  // The count is fine here; the refusal comes from group 4, the first field of the style.
  MeldView* view = View(3, {4, 0, 0, 0}, result);
  EXPECT_EQ(result, 0) << "a pair not in the catalogue";
  Return(view);
}

TEST_F(MeldViews, TilesAndMarkerByDirection) {
  LoadFixture();
  struct Case {
    RowStyle style;
    uint8_t count;
    SIZE size;
    POINT third, fourth, marker;
  };
  // Marker 6 x 5; horizontal 30 + 2 x 30 wide, vertical 40 + 2 x 12 high.
  const Case cases[] = {
      {{1, 0, 0, 0}, 4, {90, 40}, {60, 0}, {30, -8}, {0, 0}},
      {{1, 0, 1, 0}, 4, {30, 64}, {0, 24}, {0, 4}, {24, 0}},
      {{1, 0, 0, 1}, 4, {90, 40}, {60, 0}, {30, -8}, {84, 27}},
      {{1, 0, 1, 1}, 3, {30, 64}, {0, 24}, {0, 0}, {0, 51}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "vertical " << int{c.style.vertical} << " front " << int{c.style.frontInsert});
    int result = 0;
    MeldView* view = View(c.count, c.style, result);
    EXPECT_EQ(result, c.count);
    ASSERT_EQ(view->Tiles().size(), c.count);
    EXPECT_EQ(view->GetSize().cx, c.size.cx);
    EXPECT_EQ(view->GetSize().cy, c.size.cy);
    EXPECT_EQ(view->Tiles()[2]->GetPosition().x, c.third.x);
    EXPECT_EQ(view->Tiles()[2]->GetPosition().y, c.third.y);
    // The three-tile case has a filler for the fourth position, which is not compared.
    if (c.count == 4) {
      EXPECT_EQ(view->Tiles()[3]->GetPosition().x, c.fourth.x);
      EXPECT_EQ(view->Tiles()[3]->GetPosition().y, c.fourth.y);
    }
    EXPECT_EQ(view->Marker()->GetPosition().x, c.marker.x);
    EXPECT_EQ(view->Marker()->GetPosition().y, c.marker.y);
    EXPECT_EQ(view->Marker()->GetFrameIndex(), 2);
    EXPECT_TRUE(view->Marker()->IsVisible());
    EXPECT_STREQ(view->Tiles()[0]->GetName(), "三筒");
    Return(view);
  }
  EXPECT_EQ(PooledMeldViewCount(), 1u) << "one view, taken and returned each time";
  // No more than four sprites were ever needed, since Clear returned them before the next case
  // asked.
  EXPECT_EQ(PooledTileSpriteCount(), 4u);
  DrainTileSpritePool();
  EXPECT_EQ(PooledMeldViewCount(), 0u);
}

TEST(TickTimer, ExpiresAcrossTheTickWrap) {
  struct Case {
    uint32_t start, interval, now;
    bool expired;
  };
  // Elapsed time is now - start in 32 bits, so the wrap does no harm: from 0xFFFFFF00 to 0x0FF is
  // 0x1FF, one short of 0x200, and at 0x100 the interval is reached. For start 5 and now 4 the
  // difference is 0xFFFFFFFF, which exceeds any shorter interval.
  const Case cases[] = {
      {1000, 300, 1299, false},       {1000, 300, 1300, true},
      {0xFFFFFF00u, 0x200, 0x0FF, false}, {0xFFFFFF00u, 0x200, 0x100, true},
      {0xFFFFFFFFu, 1, 0, true},       {5, 10, 4, true},  // a now before the start reads as long ago
  };
  for (const Case& c : cases) {
    engine::TickTimer timer;
    EXPECT_EQ(timer.interval, 300000u);
    timer.Start(c.start, c.interval);
    EXPECT_TRUE(timer.IsRunning());
    EXPECT_EQ(timer.Expired(c.now), c.expired) << c.start << " + " << c.interval << " at " << c.now;
    timer.Stop();
    EXPECT_FALSE(timer.IsRunning());
    // Stop leaves start and interval in place, so a caller that cares whether the timer runs has
    // to ask IsRunning as well.
    EXPECT_EQ(timer.Expired(c.now), c.expired) << "the running flag is not consulted";
  }
}

}  // namespace
}  // namespace mahjong
