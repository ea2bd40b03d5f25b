// A skinned configured panel of the 1.0.928.0 build asks for the "_New"
// form of the looks of pictures with a Res, buttons, style controls,
// animation panels and the user list's bars, and gives its flag to the
// nested panels; without the flag the configured names are asked for.
#include "frame/framework/config_panel.h"
#include "frame/framework/control_kinds.h"
#include "panel_window.h"
#include "solid_animation.h"

#include <gtest/gtest.h>

#include <string>

namespace frame {
namespace {

class PanelSkin : public test::PanelWindow {
 protected:
  // A group of one child; false when the root cannot be built.
  bool Build(const std::string& child, bool skin) {
    DestroyRoot();
    config_ = FrameworkConfig{};
    LoadConfig(("<?xml version=\"1.0\" encoding=\"GBK\"?>\n<Layouts>\n  <GUI Type=\"CfgFramework\" ID=\"0\" "
                "Size=\"600,400\">\n    " + child + "\n  </GUI>\n</Layouts>\n").c_str());
    root_ = new ConfigPanel;
    if (!root_->Create("root", 1, 1, nullptr, 0) || !root_->SetConfig(config_.FindGroupConfig(0)) ||
        !kernel_->AddChild(root_, 0, 0))
      return false;
    root_->SetSkin(skin);
    return root_->CreateChildren();
  }
};

TEST_F(PanelSkin, TheSkinFlagAsksForTheNewLooks) {
  // Only the "_New" looks exist, and the configured plain one "Plain".
  engine::test::SolidAnimation("Look_New", 4, 20, 10, 255);
  engine::test::SolidAnimation("Bar_New", 13, 12, 12, 255);
  engine::test::SolidAnimation("Head", 9, 40, 18, 255);
  engine::test::SolidAnimation("Plain", 4, 20, 10, 255);
  const struct {
    const char* what;
    std::string child;
    bool skinned_builds, plain_builds;
  } cases[] = {
      {"picture", R"(<GUI Type="Gui" ID="1" Caption="picture" Res="Look" Size="20,10"/>)", true, false},
      {"picture without a look", R"(<GUI Type="Gui" ID="1" Caption="bare" Size="20,10"/>)", true, true},
      {"button", R"(<GUI Type="Button" ID="2" Caption="button" Res="Look" Size="20,10"/>)", true, false},
      {"style control", R"(<GUI Type="StyleCtrl" ID="4" Caption="style" Res="Look" Size="20,10"/>)", true, false},
      {"animation panel", R"(<GUI Type="CfgAni" ID="13" Caption="ani" Res="Look" Size="20,10"/>)", true, false},
      {"button of a nested panel",
       R"(<GUI Type="CfgGui" ID="10" Caption="nested" Size="100,50"><GUI Type="Button" ID="2" Caption="inner" Res="Look" Size="20,10"/></GUI>)",
       true, false},
      {"user list bars",
       R"(<GUI Type="UserList" ID="6" Caption="players" Keyword="KW_USER_LIST" Size="200,100"><Header ResLeft="Head" ResMiddle="Head" ResRight="Head"/><ScrollBar ResHor="Bar" ResVer="Bar"/></GUI>)",
       true, false},
      {"the configured name", R"(<GUI Type="Button" ID="2" Caption="plain" Res="Plain" Size="20,10"/>)", false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Build(c.child, true), c.skinned_builds);
    EXPECT_EQ(Build(c.child, false), c.plain_builds);
  }
}

}  // namespace
}  // namespace frame
