// The video panel's "VIDEO" keys read with nothing configured: the places
// each framework build gives its buttons and its name text. Compiled into
// the tests of two builds.
#include "frame/framework/adapter.h"
#include "frame/framework/video_panel.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace frame {
namespace {

TEST(VideoPanelLayout, AnEmptyLayoutTakesTheBuildsDefaults) {
  struct Case {
    const char* build;
    long textY;
  };
  const Case cases[] = {{"1.0.419.0", -22}, {"1.0.624.0", -22}, {"1.0.928.0", -10}};
  const Case* mine = nullptr;
  for (const Case& c : cases)
    if (std::strcmp(c.build, adapter::kFrameworkVersion) == 0) mine = &c;
  ASSERT_NE(mine, nullptr) << adapter::kFrameworkVersion;

  VideoPanelLayout layout;
  layout.Load([](const char*, const char*, std::string*) { return false; });
  EXPECT_EQ(layout.text.offset.x, 0);
  EXPECT_EQ(layout.text.offset.y, mine->textY) << mine->build;
  EXPECT_EQ(layout.rose.offset.y, -42) << "the buttons are the same in every build";
  EXPECT_EQ(layout.border_bottom, 47);

  VideoPanelLayout configured;
  configured.Load([](const char* section, const char* key, std::string* value) {
    if (std::strcmp(section, "VIDEO") != 0 || std::strcmp(key, "Text.Offset") != 0) return false;
    *value = "3,-7";
    return true;
  });
  EXPECT_EQ(configured.text.offset.x, 3);
  EXPECT_EQ(configured.text.offset.y, -7) << "a configured offset wins";
}

}  // namespace
}  // namespace frame
