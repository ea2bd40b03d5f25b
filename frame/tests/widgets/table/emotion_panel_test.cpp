// The emotion panel of the 1.0.928.0 build with the faces the skin tool
// draws: its size and cells, the hover frame, and a click telling the
// chosen cell. The panel is saved as a picture.
#include "frame/framework/emotion_panel.h"

#include "emotion_looks.h"
#include "engine/file/paths.h"
#include "engine/resource/resource_manager.h"
#include "kernel_window.h"
#include "platform/display/display.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace frame {
namespace {

// Builds the panel from generated looks and checks its grid, the hover frame and the note a click
// sends. SetUp has a fixed order: the base directory, the files, the resource index, the building
// of the looks, and only then the panel that uses them. The panel stands at 10,10 in the window,
// so mouse positions are cell positions plus 10.
class EmotionPanelTest : public engine::test::KernelWindow {
 protected:
  EmotionPanelTest() {
    width_ = 260;
    height_ = 240;
  }
  void SetUp() override {
    KernelWindow::SetUp();
    const std::string folder = engine::test::TempFolder("emotion_looks");
    ASSERT_TRUE(engine::SetBaseDirectory(folder.c_str()));
    std::string index;
    // The call fills index as well as returning the files, and it runs before the first pass of
    // the loop.
    for (const auto& [name, bytes] : frame_test_looks::EmotionPanelLooks(&index))
      engine::test::WriteBytes(folder + "\\" + name, bytes);
    ASSERT_TRUE(engine::LoadResourceIndex(index.data(), static_cast<DWORD>(index.size()), nullptr, 0));
    // This build's start builds nothing: the looks are built here.
    engine::ResourceManager* manager = engine::GetResourceManager();
    // Builds one look per call until nothing is left, which a result of 0 or less tells.
    while (manager->BuildNext() > 0) {
    }
    panel_ = new EmotionPanel;
    ASSERT_TRUE(panel_->Create("表情面板", 10, 10, &notes_, 0));
    ASSERT_TRUE(kernel_->AddChild(panel_, 10, 10));
  }
  EmotionPanel* panel_ = nullptr;
};

TEST_F(EmotionPanelTest, CellsInTenColumnsAndAClickTellsTheCell) {
  // Ten columns of 20 and a margin of 6 on both sides: 200 + 12 = 212.
  EXPECT_EQ(panel_->GetSize().cx, 212);
  EXPECT_EQ(panel_->GetSize().cy, 212);
  const struct {
    int cell;
    int32_t x, y;
  } places[] = {{0, 6, 6}, {9, 186, 6}, {10, 6, 26}, {37, 146, 66}, {95, 106, 186}};
  // Cell n is at 6 + 20 * (n % 10), 6 + 20 * (n / 10); cell 37 is at 146,66.
  for (const auto& p : places) {
    EXPECT_EQ(panel_->cell(p.cell)->GetPosition().x, p.x) << p.cell;
    EXPECT_EQ(panel_->cell(p.cell)->GetPosition().y, p.y) << p.cell;
  }
  // Cells run from 0 to 95, and the first number past them gives null.
  EXPECT_EQ(panel_->cell(96), nullptr);
  const std::string dir = FRAME_TEST_PICTURES;
  std::filesystem::create_directories(dir);
  EmotionCell* cell = panel_->cell(37);
  EXPECT_TRUE(RunSteps({
      MouseTo(10 + 146 + 10, 10 + 66 + 10),
      [&] {
        EXPECT_TRUE(cell->frame()->IsVisible()) << "the hover frame";
        EXPECT_FALSE(panel_->cell(36)->frame()->IsVisible());
      },
      [&] { EXPECT_TRUE(platform::display::SaveWindowPng(window_, dir + "/emotion_panel.png")); },
      LeftButton(true),
      LeftButton(false),
      MouseTo(250, 230),
      [&] { EXPECT_FALSE(cell->frame()->IsVisible()) << "gone with the mouse"; },
  }));
  // The whole list is compared, so a second note for the one click would fail too.
  EXPECT_EQ(notes_.Of(kNotifyEmotionChosen), std::vector<WPARAM>{37});
}

}  // namespace
}  // namespace frame
