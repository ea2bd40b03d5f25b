// Resources of the client engine line: the two name rules, one-at-a-time
// builds of the pending textures and animations, frame opacity.
#include "engine/animation/animation.h"
#include "engine/resource/resource_manager.h"
#include "resource_fixture.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

struct NameCase {
  const char* name;
  bool valid;
  const char* qualified;  // null: QualifyName refuses
};

TEST(ClientResourceNames, PlainAndScopedRules) {
  ResourceManager manager;
  const NameCase cases[] = {
      {"Table", true, "_GLOBAL.Table"},
      {"_x1", true, "_GLOBAL._x1"},
      {"1abc", false, "_GLOBAL.1abc"},
      {"a-b", false, "_GLOBAL.a-b"},
      {"", false, nullptr},
      {"\xC5\xC6", false, "_GLOBAL.\xC5\xC6"},
      {"ab\x80", false, "_GLOBAL.ab\x80"},
      {"table", true, "_GLOBAL.table"},
      {"Game.Back", false, "Game.Back"},
      {"Back", true, "_GLOBAL.Back"},
      {"a.b.c", false, "_GLOBAL.a.b.c"},
      {".x", false, "_GLOBAL..x"},
      {"Game.", false, "_GLOBAL.Game."},
      {"1a.b", false, "_GLOBAL.1a.b"},
  };
  for (const NameCase& c : cases) {
    EXPECT_EQ(manager.IsValidName(c.name) != 0, c.valid) << c.name;
    char out[kResourceNameSize] = "untouched";
    EXPECT_EQ(manager.QualifyName(out, c.name) != 0, c.qualified != nullptr) << c.name;
    if (c.qualified != nullptr) {
      EXPECT_STREQ(out, c.qualified) << c.name;
    }
  }
  EXPECT_FALSE(manager.IsValidName(nullptr));
  char out[kResourceNameSize];
  EXPECT_FALSE(manager.QualifyName(out, nullptr));
}

class ClientResourceBuild : public test::ResourceTest {
 protected:
  void SetUp() override {
    test::ResourceTest::SetUp();
    Write("b.png", test::SolidPng(2, 2));
    Write("a.png", test::SolidPng(3, 3));
    Write("walk.xml", "<animation><aniframe texture=\"a\" rectangle=\"0,0,2,2\"/></animation>");
  }
  void LoadIndex(const std::string& textures) {
    std::string index = "<resources>" + textures + "<animation filename=\"walk.xml\" resname=\"walk\"/></resources>";
    ASSERT_TRUE(LoadResourceIndex(index.data(), static_cast<DWORD>(index.size()), nullptr, 0));
  }
};

TEST_F(ClientResourceBuild, TexturesFirstSmallestNameFirst) {
  LoadIndex("<texture filename=\"b.png\" resname=\"b\"/><texture filename=\"a.png\" resname=\"a\"/>");
  ResourceManager& manager = Manager();
  EXPECT_EQ(manager.CountPending(), 3);
  using Lines = std::vector<std::string>;
  EXPECT_EQ(manager.BuildNext(), 2);
  EXPECT_EQ(Names(manager.Catalogue(kResourceTexture)), Lines{"_GLOBAL.a"});
  EXPECT_EQ(manager.BuildNext(), 1);
  EXPECT_EQ(Names(manager.Catalogue(kResourceTexture)), (Lines{"_GLOBAL.a", "_GLOBAL.b"}));
  EXPECT_TRUE(manager.Catalogue(kResourceAnimation).empty());
  EXPECT_EQ(manager.BuildNext(), 0);
  EXPECT_EQ(Names(manager.Catalogue(kResourceAnimation)), Lines{"_GLOBAL.walk"});
  EXPECT_EQ(manager.CountPending(), 0);
  EXPECT_EQ(manager.BuildNext(), 0) << "nothing pending";
  EXPECT_NE(GetResource(kResourceTexture, "b"), nullptr);
}

TEST_F(ClientResourceBuild, AFailedTextureDropsTheRestOfItsKind) {
  LoadIndex("<texture filename=\"gone.png\" resname=\"a0\"/><texture filename=\"b.png\" resname=\"b\"/>");
  ResourceManager& manager = Manager();
  EXPECT_EQ(manager.BuildNext(), -1);
  EXPECT_TRUE(manager.PendingTextures().empty());
  EXPECT_TRUE(manager.Catalogue(kResourceTexture).empty());
  EXPECT_EQ(manager.CountPending(), 1) << "the animations stay pending";
}

struct AlphaCase {
  int32_t value, mode, index;
  std::vector<uint8_t> expected;  // opacity of the three frames after the change
};

TEST(ClientFrameOpacity, AdjustAlphaSetsAddsAndSubtracts) {
  const AlphaCase cases[] = {
      {100, 1, 0, {255, 200, 200}},  // saturates at 255
      {250, 2, 1, {200, 0, 200}},    // saturates at 0
      {30, 1, 2, {200, 200, 230}},
      {77, 0, -1, {77, 77, 77}},     // every frame
      {10, 2, -1, {190, 190, 190}},
      {77, 0, 3, {200, 200, 200}},   // beyond the frames
      {77, 5, 0, {200, 200, 200}},   // unknown mode
      {77, 5, -1, {200, 200, 200}},
  };
  for (const AlphaCase& c : cases) {
    AnimationState state;
    for (int i = 0; i < 3; ++i) {
      AnimationFrameView* view = AnimationFramePool::Acquire();
      ASSERT_NE(view, nullptr);
      view->alpha = 200;
      state.AddFrame(view);
    }
    state.AdjustAlpha(c.value, c.mode, c.index);
    std::vector<uint8_t> got;
    for (AnimationFrameView* view : state.frames) got.push_back(view->alpha);
    EXPECT_EQ(got, c.expected) << c.value << " mode " << c.mode << " index " << c.index;
  }
}

}  // namespace
}  // namespace engine
