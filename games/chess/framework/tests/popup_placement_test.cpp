// The pop-up windows' places: the blog window by opening, the menu at the
// cursor against the framework window's edges.
#include "chess/framework/popup_placement.h"

#include <gtest/gtest.h>

namespace chess::framework {
namespace {

TEST(PopupPlacement, BlogWindowByOpening) {
  const RECT framework{100, 100, 900, 670};
  struct Case {
    uint8_t opening;
    LONG height;
    LONG x, y;
  } cases[] = {
      {kBlogByTitleBar, 300, 325, 150},
      {kBlogByGameArea, 300, 325, 270},
      {kBlogByService, 300, 325, 235},
      {9, 300, 325, 235},       // any other opening: centred
      {kBlogByService, 571, 325, 100},  // (570 - 571) / 2 truncates towards zero, not down
  };
  for (const Case& c : cases) {
    POINT at = BlogWindowPosition(framework, c.height, c.opening);
    EXPECT_EQ(at.x, c.x) << int(c.opening);
    EXPECT_EQ(at.y, c.y) << int(c.opening) << " " << c.height;
  }
}

TEST(PopupPlacement, MenuAtTheCursor) {
  const RECT framework{100, 100, 900, 670};
  struct Case {
    POINT cursor;
    LONG x, y;
  } cases[] = {
      {{400, 300}, 400, 300},  // room on both sides
      {{820, 300}, 700, 300},  // right edge: to the left
      {{400, 600}, 400, 400},  // bottom edge: above
      {{820, 600}, 700, 400},  // corner: both
      {{780, 470}, 780, 470},  // touching the edges still fits
  };
  for (const Case& c : cases) {
    POINT at = MenuPosition(c.cursor, framework, 120, 200);
    EXPECT_EQ(at.x, c.x) << c.cursor.x << "," << c.cursor.y;
    EXPECT_EQ(at.y, c.y) << c.cursor.x << "," << c.cursor.y;
  }
}

}  // namespace
}  // namespace chess::framework
