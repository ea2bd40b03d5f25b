/*
 * Builds the surroundings of each tile test: solid pictures registered as resources, a tile
 * configuration on disk, a window and a recorder that receives the events. The configuration
 * refers to the pictures by name, and tiles find them through the tables read from it. Writing a
 * new configuration also clears those tables, since they are read only once until reset. Teardown
 * releases things in the reverse direction, users before what they point to.
 */
#include "mah_fixture.h"

#include "chess/engine/resource_manager.h"

namespace chess::controls::test {

void MahTest::SetUp() {
  ShellTest::SetUp();
  Look("Mah.Block", 4, 40, 60, 230, 225, 200);
  Look("Mah.Block2", 4, 40, 60, 90, 160, 90);
  Look("Mah.Face", 8, 40, 60, 40, 70, 160);
  Look("Mah.Joker3", 3, 12, 12, 220, 40, 40);
  Look("Mah.Joker8", 8, 12, 12, 220, 160, 40);
  Look("Mah.Wide", 1, 300, 60, 90, 90, 90);
  Look("Mah.Shadow", 1, 6, 6, 20, 20, 20);
  Look("Mah.Small", 8, 30, 32, 60, 120, 200);
  WriteMahConfig(DefaultFaces(), DefaultGroups());
  MakeWindow(800, 600);
  recorder_ = std::make_unique<Recorder>();
  ASSERT_TRUE(recorder_->Create("recorder", 1, 1, nullptr, 0));
  // Drops what the setup logged, so that a test counts only its own lines.
  TakeLog();
}

void MahTest::TearDown() {
  owner_.reset();
  DestroyMahTilePool();
  ResetMahTables();
  // Tiles and containers were given this recorder as a plain pointer, so it goes after owner_ and
  // the tile pool.
  recorder_.reset();
  ShellTest::TearDown();
}

void MahTest::Look(const std::string& name, int frames, int32_t w, int32_t h, uint8_t r, uint8_t g, uint8_t b) {
  std::string xml = "<animation size=\"" + std::to_string(w) + "," + std::to_string(h) + "\">";
  for (int i = 0; i < frames; ++i) {
    const std::string texture = name + "_" + std::to_string(i);
    // Each frame has its own texture, such as "Mah.Joker3_0" to "Mah.Joker3_2", and is 6 darker in
    // green than the one before, so frames can be told apart in a picture.
    Write(texture + ".png", ::engine::test::SolidPng(static_cast<uint32_t>(w), static_cast<uint32_t>(h), r,
                                                     static_cast<uint8_t>(g - 6 * i), b));
    ASSERT_TRUE(::chess::engine::LoadResource(1, texture.c_str(), (texture + ".png").c_str(), 0));
    xml += "<aniframe texture=\"" + texture + "\" rectangle=\"0, 0, " + std::to_string(w) + ", " +
           std::to_string(h) + "\" alpha=\"255\"/>";
  }
  xml += "</animation>";
  ASSERT_TRUE(::chess::engine::LoadResource(2, name.c_str(), xml.data(), static_cast<DWORD>(xml.size())));
}

std::string MahTest::DefaultFaces() {
  return R"(<MahFace ID="0" Key="W1" Val="1" Name="一万"/><MahFace ID="1" Key="W2" Val="2" Name="二万"/>)"
         R"(<MahFace ID="2" Key="MV_FACE" Val="50" Name="白板"/><MahFace ID="3" Key="MV_BACK" Val="60" Name="牌背"/>)";
}

// Order matters: a gather takes absent fields from the one read before it. Gather 5 thus has one
// set from gather 2, and gather 6 has the small face from gather 14. Steps are not inherited, so
// gathers that need them state them.
std::string MahTest::DefaultGroups() {
  return R"(<MahGroup GroupID="1" ResShadowShowingMah="Mah.Shadow" ShadowShowingMahOffset="3,4">)"
         R"(<MahGather GatherID="1" ResMahBlock="Mah.Block" ResMahFace="Mah.Face" ResJoker="Mah.Joker3" )"
         R"(SetCount="2" PieceCount="4" MahDisWidth="30" MahDisHeight="20" MahDisOverlap="8" FaceOffset="0,0"/>)"
         R"(<MahGather GatherID="2" ResJoker="Mah.Joker8" SetCount="1"/>)"
         R"(<MahGather GatherID="5" MahDisWidth="40" MahDisHeight="24"/>)"
         R"(<MahGather GatherID="14" ResMahFace="Mah.Small" MahDisWidth="30" MahDisHeight="20"/><MahGather GatherID="6" SetCount="2"/>)"
         R"(</MahGroup>)"
         R"(<MahGroup GroupID="2"><MahGather GatherID="1" ResMahBlock="Mah.Block2" MahDisWidth="30"/></MahGroup>)";
}

void MahTest::WriteMahConfig(const std::string& faces, const std::string& groups) {
  Write("MahjongConfig.xml", "<MahjongConfig><MahFaces>" + faces + "</MahFaces>" + groups + "</MahjongConfig>");
  ResetMahTables();
}

Mah* MahTest::NewTile(uint8_t group, uint8_t gather, const MahValue& value) {
  // EXPECT is used because ASSERT returns without a value and compiles only in void functions.
  Mah* tile = AcquireMahTile(recorder_.get());
  EXPECT_NE(tile, nullptr);
  EXPECT_TRUE(shell()->AddChild(tile, 10, 10));
  tile->SetGroup(group, FALSE);
  tile->SetGather(gather, FALSE);
  // Only the last setter refreshes, when group, gather and value are all in place.
  tile->SetValue(value, TRUE);
  return tile;
}

}  // namespace chess::controls::test
