// The screen inside the framework: the framework's width choosing the
// layout at each size change of the game area, the SCREEN setting it
// stores, and the settings the area saves when it goes.
#include "chess/client/screen_layout.h"
#include "client_fixture.h"

#include <gtest/gtest.h>

namespace chess::client {
namespace {

using ScreenWiring = test::ClientTest;

TEST_F(ScreenWiring, TheFrameworksWidthChoosesTheLayout) {
  StartClient();
  struct Case {
    int32_t width;
    bool large;
    POINT board, size;
  } const cases[] = {{1006, false, {195, 23}, {376, 419}},
                     {1007, true, {209, 13}, {573, 636}},
                     {800, false, {195, 23}, {376, 419}}};
  int32_t height = 500;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.width);
    framework_->SetSize(c.width, 700);
    area_->SetSize(600, ++height);  // the area's size change lays the screen out
    EXPECT_EQ(area_->screen.large, c.large);
    EXPECT_EQ(area_->settings.largeScreen, c.large ? 1 : 0);
    ASSERT_NE(area_->screen.boardPanel, nullptr);
    EXPECT_EQ(area_->screen.boardPanel->GetX(), c.board.x);
    EXPECT_EQ(area_->screen.boardPanel->GetY(), c.board.y);
    EXPECT_EQ(area_->screen.boardPanel->GetWidth(), c.size.x);
    EXPECT_EQ(area_->screen.boardPanel->GetHeight(), c.size.y);
  }
}

}  // namespace
}  // namespace chess::client
