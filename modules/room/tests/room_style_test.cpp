// The room style of the resource folder, loaded into an entered room: the
// desk style, the style's index and chair layout paths, the background.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/file/paths.h"
#include "main_frame.h"
#include "mode_room.h"
#include "platform/kernel/path.h"
#include "table_view.h"

namespace {

namespace fs = std::filesystem;
using namespace TableRoomOne;
using room_test::ModeRoom;
using room_test::ModeRoomOptions;

// Gives each test a room that is already entered, plus the resource folder in two spellings: base_
// with backslashes for comparing the frame's paths, folder_ for writing files. Tests write style
// files and then call LoadRoomStyle themselves.
class RoomStyles : public ::testing::Test {
 protected:
  void SetUp() override {
    room_ = std::make_unique<ModeRoom>(ModeRoomOptions{});
    ASSERT_TRUE(room_->Enter());
    frame_ = room_->frame();
    char base[MAX_PATH] = {};
    engine::GetBaseDirectory(base, sizeof base);
    base_ = base;
    // Without this the expected paths, which add "\\theme", would hold a doubled backslash.
    if (!base_.empty() && base_.back() == '\\') base_.pop_back();
    folder_ = platform::ToLinuxPath(base_);
  }
  // Creates missing parent folders and replaces an existing file, so a test can rewrite style.ini
  // in a loop. Binary mode keeps the line ends as given.
  void Write(const std::string& relative, const std::string& text) {
    const fs::path path = fs::path(folder_) / relative;
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
  }
  // A style folder whose index lists the background animation.
  void WriteStyleIndex(int style) {
    const std::string dir = "theme/default/" + std::to_string(style) + "/sinks/";
    const auto& tree = room_->host().tree();
    // WritePng is given a path relative to the tree's root, so the full path is converted first.
    tree.WritePng(fs::relative(fs::path(folder_) / dir / "Back.png", tree.root()).string(), 8, 8, 0xFF305070);
    Write(dir + "Background.xml",
          "<animation><aniframe texture=\"TableRoom.Back\" rectangle=\"0,0,8,8\" alpha=\"255\"/></animation>");
    // The resources name and a resname join to the full name: "TableRoom" and "Background" make
    // the "TableRoom.Background" that the tests look for.
    Write(dir + "index.xml",
          "<?xml version=\"1.0\"?>\n<resources name=\"TableRoom\">\n"
          "  <texture filename=\"Back.png\" resname=\"Back\"/>\n"
          "  <animation filename=\"Background.xml\" resname=\"Background\"/>\n</resources>\n");
  }

  std::unique_ptr<ModeRoom> room_;
  MainFrame* frame_ = nullptr;
  std::string base_, folder_;
};

TEST_F(RoomStyles, TheStyleFilePicksTheDeskStyleAndTheFolder) {
  TableView* view = frame_->table_view();
  ASSERT_NE(view, nullptr);
  // No style file: style 0, the desk style stays as it was.
  view->SetDeskStyle(kDeskStyleMargins);
  EXPECT_EQ(frame_->LoadRoomStyle(), 0) << "no index under folder 0";
  EXPECT_EQ(view->desk_style(), kDeskStyleMargins);
  EXPECT_EQ(frame_->style_index_path(), base_ + "\\theme\\default\\0\\sinks\\index.xml");
  // The %d stays in the pattern, to be filled with a number later; 4 would give chair4.layout.
  EXPECT_EQ(frame_->chair_layout_pattern(), base_ + "\\theme\\default\\0\\chair%d.layout");
  EXPECT_EQ(view->game_short_name(), frame_->GetCurrentRoomRecord().game_short_name);

  struct Case {
    int style;
    uint32_t desks;
  };
  // Each case expects another desk style than the one before it, so a value left over cannot pass.
  // Style 7 gets the standard desks.
  for (const Case c : {Case{2, kDeskStyleVideo}, Case{1, kDeskStyleMargins}, Case{7, kDeskStyleStandard}}) {
    SCOPED_TRACE(c.style);
    Write("theme/default/style.ini", "[CONFIG]\r\nROOMSTYLE=" + std::to_string(c.style) + "\r\n");
    // The result 0 reports the missing index only; desk style and index path are set all the same.
    EXPECT_EQ(frame_->LoadRoomStyle(), 0) << "a style folder without its index";
    EXPECT_EQ(view->desk_style(), c.desks);
    EXPECT_EQ(frame_->style_index_path(), base_ + "\\theme\\default\\" + std::to_string(c.style) + "\\sinks\\index.xml");
  }
  EXPECT_STRNE(view->GetCreationRecord().lookName, "TableRoom.Background") << "the background stays";
}

TEST_F(RoomStyles, AStyleIndexGivesTheTableViewItsBackground) {
  Write("theme/default/style.ini", "[CONFIG]\r\nROOMSTYLE=2\r\n");
  WriteStyleIndex(2);
  // Returns 1 now that the index lies in the folder that style.ini names; both must use the same
  // number.
  ASSERT_EQ(frame_->LoadRoomStyle(), 1);
  TableView* view = frame_->table_view();
  EXPECT_STREQ(view->GetCreationRecord().lookName, "TableRoom.Background");
  EXPECT_TRUE(view->IsStretched());
  EXPECT_EQ(view->desk_style(), kDeskStyleVideo);
}

}  // namespace
