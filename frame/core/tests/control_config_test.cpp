#include "frame/core/control_config.h"
#include "common/xml_depth.h"
#include "common/xml_depth_testing.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <string>

#include "test_support.h"

namespace frame {
namespace {

// Two groups; the literal is compiled to GBK like the system's files.
const char kConfig[] = R"(<?xml version="1.0" encoding="GBK"?>
<Framework>
  <GUI Type="CfgFramework" ID="0" Keyword="KW_FRAMEWORK" Size="800,600">
    <GUI Type="2" 类别="按钮控件" ID="502" Keyword="KW_TITLE_BAR_BTN_CLOSE" Render="false" Size="20,20"/>
    <GUI Type="2" ID="7" Render="FALSE" Capture="0" DragDrop="否" Filling="yes" Size="1,1"/>
    <GUI Type="TextCtrl" ID="544" Keyword="KW_CHAT_PANEL_TEXT_CHAT_TO" Color="0x1A" Text="To:" Size="10,10"/>
    <GUI Type="TextCtrl" ID="545" Color="1A" Size="10,10"/>
    <GUI Type="TextCtrl" ID="546" Color="A1" 颜色="0x20" Size="10,10"/>
    <GUI Type="GameArea" ID="9" Keyword="KW_GAME_AREA" Offset="10, 20"/>
    <GUI Type="Gui" ID="11" HorAlign="CENTEREX" VerAlign="居中" Size="200,100"/>
    <GUI Type="Gui" ID="12" HorAlign="RIGHT" VerAlign="BOTTOM" Offset="-50,-40" Size="50,40"/>
    <GUI Type="Gui" ID="13" Offset="5,5" EndHorAlign="CENTER" EndVerAlign="TOP" EndOffset="0,30"/>
    <GUI Type="Gui" ID="14" Offset="5,5" EndHorAlign="CENTEREX" EndVerAlign="2"/>
    <GUI Type="Gui" ID="15" HorAlign="middle" 横向对齐="右"/>
    <GUI Type="Gui" ID="16" HorAlign="CENTEREX" Size="0,30"/>
    <GUI Type="EditCtrl" ID="542" Keyword="KW_CHAT_PANEL_EDIT_CTRL" ChatColor="0xFF00FF00"/>
    <GUI Type="UserList" ID="520" Keyword="KW_USER_LIST">
      <Header ResLeft="hl" BorderColor="0xFF020202"/>
      <ScrollBar 纵向资源="sv" DisVer="3"/>
      <Item SelectBkColor="0xFF123456"/>
    </GUI>
    <GUI Type="CfgChatPanel" ID="540">
      <GUI Type="RichView" ID="541" Keyword="KW_CHAT_PANEL_RICH_VIEW"/>
    </GUI>
    <Other Type="Button" ID="999"/>
  </GUI>
  <GUI Type="CfgFramework" ID="1" Size="1024,768"/>
</Framework>
)";

class ControlConfigTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(ParseFrameworkConfig(kConfig, &config_)); }
  const ControlConfig* ById(int id) const {
    return FindControlConfig(config_.FindGroupConfig(0), kMatchId, 0, id, nullptr, nullptr);
  }
  FrameworkConfig config_;
};

TEST_F(ControlConfigTest, AttributesAndValueForms) {
  ASSERT_EQ(config_.groups.size(), 2u);
  ASSERT_EQ(config_.FindGroupConfig(0)->children.size(), 15u);  // "Other" is not a control
  EXPECT_EQ(config_.FindGroupConfig(7), nullptr);
  // "Type" with a number is no kind name; "类别" then names one.
  EXPECT_EQ(ById(502)->kind, kKindButton);
  EXPECT_EQ(ById(7)->kind, kKindNone);
  // Flags: only "FALSE", "0" and "否" are false.
  EXPECT_TRUE(ById(502)->shown);
  EXPECT_FALSE(ById(7)->shown);
  EXPECT_FALSE(ById(7)->capture);
  EXPECT_FALSE(ById(7)->drag_drop);
  EXPECT_TRUE(ById(7)->filled);
  // Numbers: "0x" hexadecimal, else decimal up to the first other character;
  // an invalid English value lets the Chinese one in.
  EXPECT_EQ(ById(544)->colour, 0x1Au);
  EXPECT_EQ(ById(544)->text, "To:");
  EXPECT_EQ(ById(545)->colour, 1u);
  EXPECT_EQ(ById(546)->colour, 0x20u);
  EXPECT_EQ(ById(542)->chat_colour, 0xFF00FF00u);
  EXPECT_EQ(ById(542)->cursor_colour, 0xFFFFFFFFu);
  EXPECT_EQ(ById(15)->hor_align, 3);
  EXPECT_EQ(ById(11)->ver_align, 2);
  const ControlConfig* list = ById(520);
  EXPECT_EQ(list->user_list.header_left, "hl");
  EXPECT_EQ(list->user_list.header_border_colour, 0xFF020202u);
  EXPECT_EQ(list->user_list.header_text_colour, 0xFFFFFFFFu);
  EXPECT_EQ(list->user_list.scroll_ver, "sv");
  EXPECT_EQ(list->user_list.scroll_dis_ver, 3);
  EXPECT_EQ(list->user_list.item_select_bk_colour, 0xFF123456u);
  EXPECT_EQ(list->user_list.item_select_colour, 0xFF000000u);
  EXPECT_EQ(ById(9)->offset.y, 20);
  // Kind names back and forth.
  for (int kind = 1; kind <= 16; ++kind) EXPECT_EQ(ParseControlKind(ControlKindName(kind)), kind);
  EXPECT_EQ(ParseControlKind("button"), 0);
}

// A button's "Enabled" (or "是否可用") is a flag, true without it.
TEST(ButtonEnabledAttribute, FlagFormsAndTheChineseKey) {
  struct Case {
    const char* attribute;
    bool enabled;
  };
  const Case cases[] = {
      {"", true},
      {R"(Enabled="否")", false},
      {R"(Enabled="0")", false},
      {R"(Enabled="FALSE")", false},
      {R"(Enabled="yes")", true},
      {R"(是否可用="否")", false},
  };
  for (const Case& c : cases) {
    const std::string xml = std::string(R"(<?xml version="1.0" encoding="GBK"?><Framework>)") +
                            R"(<GUI Type="CfgFramework" ID="0"><GUI Type="Button" ID="3" )" + c.attribute +
                            R"( Size="20,20"/></GUI></Framework>)";
    FrameworkConfig config;
    ASSERT_TRUE(ParseFrameworkConfig(xml.c_str(), &config)) << c.attribute;
    const ControlConfig* button = FindControlConfig(config.FindGroupConfig(0), kMatchId, 0, 3, nullptr, nullptr);
    ASSERT_NE(button, nullptr) << c.attribute;
    EXPECT_EQ(button->enabled, c.enabled) << c.attribute;
  }
}

TEST_F(ControlConfigTest, PlacementInTheParent) {
  struct Case {
    int id;
    ControlRect expected;
  };
  const Case cases[] = {
      {9, {10, 20, 790, 580}},   // no size, no end attributes: to the parent's right and bottom
      {11, {300, 250, 200, 100}}, // CENTEREX centres
      {12, {750, 560, 50, 40}},
      {13, {5, 5, 395, 25}},      // end at the middle and at the top plus 30
      {14, {5, 5, 33, 44}},       // end alignment 2 leaves the size
      {16, {383, 0, 33, 30}},     // a width of 0 keeps the control's, which is centred
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    ControlRect r = PlaceControl(*ById(c.id), 800, 600, ControlRect{0, 0, 33, 44});
    EXPECT_EQ(r.x, c.expected.x);
    EXPECT_EQ(r.y, c.expected.y);
    EXPECT_EQ(r.width, c.expected.width);
    EXPECT_EQ(r.height, c.expected.height);
  }
}

TEST_F(ControlConfigTest, LookupsByMatchFlags) {
  const ControlConfig* group = config_.FindGroupConfig(0);
  EXPECT_EQ(FindControlConfig(group, 0, kKindButton, 502, "KW_TITLE_BAR_BTN_CLOSE", ""), nullptr);
  const ControlConfig* rich = FindControlConfig(group, kMatchKind | kMatchKeyword, kKindRichView, 0,
                                                "KW_CHAT_PANEL_RICH_VIEW", nullptr);
  ASSERT_NE(rich, nullptr);
  EXPECT_EQ(rich->id, 541);  // depth-first into the chat panel
  EXPECT_EQ(FindControlConfig(group, kMatchKind | kMatchId, kKindButton, 7, nullptr, nullptr), nullptr);
  EXPECT_EQ(FindControlConfig(group, kMatchKeyword | kMatchCaption, 0, 0, "KW_FRAMEWORK", ""), group);
}

TEST(FrameworkConfigFile, GroupIdAndFileFromTheLayout) {
  outside_test::TempFolder folder;
  std::ofstream(folder / "Mine.xml") << kConfig;
  std::map<std::string, std::string> layout = {{"CfgFrameworkFile", "Mine.xml"}, {"FWGroupID", "1"}};
  auto read = [&](const char* section, const char* key, std::string* value) {
    if (std::string(section) != "FRAMEWORKCONFIG" || !layout.count(key)) return false;
    *value = layout[key];
    return true;
  };
  FrameworkConfig config;
  ASSERT_TRUE(LoadFrameworkConfig(read, folder.path(), &config));
  EXPECT_EQ(config.group_id, 1);
  ASSERT_NE(config.FindGroupConfig(config.group_id), nullptr);
  EXPECT_EQ(config.FindGroupConfig(1)->size.x, 1024);
  layout.erase("CfgFrameworkFile");  // FrameworkConfig.xml is missing
  EXPECT_FALSE(LoadFrameworkConfig(read, folder.path(), &config));
  std::ofstream(folder / "FrameworkConfig.xml") << "<broken";
  EXPECT_FALSE(LoadFrameworkConfig(read, folder.path(), &config));
  std::ofstream(folder / "FrameworkConfig.xml")
      << "<Framework>" + common::testing::NestedXml(common::kDefaultXmlDepthLimit, "Pad") + "</Framework>";
  EXPECT_FALSE(LoadFrameworkConfig(read, folder.path(), &config));  // nested beyond the XML bound
  std::ofstream(folder / "FrameworkConfig.xml")
      << "<Framework>" + common::testing::NestedXml(common::kDefaultXmlDepthLimit - 1, "Pad") + "</Framework>";
  EXPECT_TRUE(LoadFrameworkConfig(read, folder.path(), &config));  // at the bound
  std::ofstream(folder / "FrameworkConfig.xml") << "<Framework/>";
  EXPECT_TRUE(LoadFrameworkConfig(read, folder.path(), &config));  // a root without groups
  EXPECT_TRUE(config.groups.empty());
}

}  // namespace
}  // namespace frame
