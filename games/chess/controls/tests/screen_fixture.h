// A host on a view of the shell with the cards' and tiles' test data: the
// card looks and groups, the list's looks and the default "MahjongConfig.xml".
#pragma once

#include "cards_fixture.h"
#include "chess/controls/gui_host.h"
#include "chess/controls/mah_tiles.h"
#include "mah_fixture.h"

#include <memory>

namespace chess::controls::test {

class ScreenTest : public CardsTest {
 protected:
  void SetUp() override {
    CardsTest::SetUp();
    Write("MahjongConfig.xml", "<MahjongConfig><MahFaces>" + MahTest::DefaultFaces() + "</MahFaces>" +
                                   MahTest::DefaultGroups() + "</MahjongConfig>");
    ResetMahTables();
    ListLooks();
    root_ = ::chess::engine::test::NewElement("view", 800, 600, nullptr);
    ASSERT_TRUE(shell()->AddChild(root_, 0, 0));
    host_ = std::make_unique<GuiHost>();
  }
  void TearDown() override {
    host_.reset();
    DestroyMahTilePool();
    ResetMahTables();
    CardsTest::TearDown();
  }

  GUI* root_ = nullptr;
  std::unique_ptr<GuiHost> host_;
};

}  // namespace chess::controls::test
