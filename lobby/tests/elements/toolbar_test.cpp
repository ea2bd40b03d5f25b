// The toolbar in an engine window with a ToolBar.xml of the area folder:
// file order, the overflow menu as the width changes, clicks as lobby
// commands, the menu colours of the skin set, and the tooltips.
#include "widget_window.h"

#include "lobby/Toolbar.h"
#include "lobby_stand_ins.h"
#include "platform/kernel/env.h"
#include "test_support.h"

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace lobby {
namespace {

using lobby_test::TakeSentCommands;
using lobby_test::TakeTooltipCalls;

// Six elements give five buttons, as the last one lacks ReConfirm and Tips. The one with ReConfirm
// 0 is made and keeps its index 2, but appears neither in the bar nor in the menu.
const char* const kButtons = R"(<ToolBar>
  <Button Name="大厅" Animation="Tb.A" Command="20000" ReConfirm="1" Tips="回到大厅"/>
  <Button Name="好友" Animation="Tb.B" Command="21000" ReConfirm="1" Tips="好友"/>
  <Button Name="隐藏" Animation="Tb.C" Command="20001" ReConfirm="0" Tips="不显示"/>
  <Button Name="商城" Animation="Tb.D" Command="20002" ReConfirm="1" Tips="商城"/>
  <Button Name="帮助" Animation="Tb.E" Command="20009" ReConfirm="1" Tips="帮助"/>
  <Button Name="缺少" Animation="Tb.E" Command="20003"/>
</ToolBar>)";

// The toolbar is made by each test through Make, since the button file differs. SetUp only
// provides the styles, the area folder and the window.
class ToolbarTest : public widgets::test::WidgetWindow {
 protected:
  void SetUp() override {
    WidgetWindow::SetUp();
    if (IsSkipped()) return;
    // Every style is 40 wide; with the gap of 5 the buttons step by 45, which the widths and
    // positions in the tests rest on.
    for (const char* style : {"Tb.A", "Tb.B", "Tb.C", "Tb.D", "Tb.E"})
      ASSERT_TRUE(widgets::test::AddAnimation(style, 40, 30, {0x303030, 0x505050, 0x707070, 0x909090}));
    ASSERT_TRUE(widgets::test::AddAnimation("ToolBar.ButtonMore", 20, 30, {0xA0A0A0, 0xB0B0B0, 0xC0C0C0, 0xD0D0D0}));
    area_ = engine::test::TempFolder("toolbar-area");
    std::filesystem::create_directories(engine::test::LinuxForm(area_) + "/ToolBar");
    SetEnvironmentVariableA("ZK_ENVAR_DIR_AREA", area_.c_str());
    Open(500, 100);
    // The recorders are not part of the fixture. Taking their contents here drops whatever came
    // before, so a test counts only its own calls.
    TakeSentCommands();
    TakeTooltipCalls();
  }
  void TearDown() override {
    if (toolbar_ != nullptr) {
      toolbar_->RemoveFromParent(FALSE);
      delete toolbar_;
    }
    // A null value removes the variable, so the skin chosen by the click test does not reach the
    // next test.
    SetEnvironmentVariableA("SKIN_INDEX", nullptr);
    WidgetWindow::TearDown();
  }
  // The toolbar with this button file; false when it is not attached.
  bool Make(const std::string& file) {
    // Written before the toolbar is made, which builds its buttons from this file.
    engine::test::WriteBytes(area_ + "\\ToolBar\\ToolBar.xml", file);
    toolbar_ = new Toolbar;
    if (!toolbar_->Create("工具条", 400, Toolbar::kHeight, nullptr, 0)) return false;
    if (shell_->AddChild(toolbar_, 0, 0)) return true;
    // Freed and nulled at once: TearDown then has nothing to delete, and a test can call Make
    // again with another file, as the last one does.
    delete toolbar_;
    toolbar_ = nullptr;
    return false;
  }
  // Names of the buttons in the bar, and the menu's items.
  std::pair<std::vector<std::string>, std::vector<std::pair<UINT, std::string>>> Placement() {
    std::vector<std::string> bar;
    // The list holds hidden and overflowed buttons too, so only the visible ones are taken, in
    // file order.
    for (engine::uiButton* button : toolbar_->buttons())
      if (button->IsVisible()) bar.push_back(toolbar_->EntryOf(button)->name);
    std::vector<std::pair<UINT, std::string>> menu;
    for (int i = 0; i < toolbar_->overflowMenu()->ItemCount(); ++i)
      menu.emplace_back(toolbar_->overflowMenu()->Item(i)->commandId, toolbar_->overflowMenu()->Item(i)->text);
    return {bar, menu};
  }

  std::string area_;
  Toolbar* toolbar_ = nullptr;
};

TEST_F(ToolbarTest, ButtonsFollowTheFileAndOverflowIntoTheMenu) {
  ASSERT_TRUE(Make(kButtons));
  ASSERT_EQ(toolbar_->buttons().size(), 5u) << "the element without every attribute is skipped";
  const std::vector<lobby_test::TooltipCall> tools = TakeTooltipCalls();
  ASSERT_EQ(tools.size(), 5u);
  for (const auto& tool : tools) {
    EXPECT_TRUE(tool.added);
    EXPECT_EQ(tool.flags, Toolbar::kTooltipFlags);
    EXPECT_EQ(tool.window, window_);
  }
  EXPECT_EQ(tools[1].id, 21000u);
  EXPECT_EQ(tools[1].text, "好友");

  using Menu = std::vector<std::pair<UINT, std::string>>;
  // The rows run in order on one toolbar, so the second 400 shows that the menu empties again when
  // the width comes back. At 150 the first two buttons end at 40 and 85 and fit under 125. At 30
  // not even the first one fits, and all four go to the menu. The button with ReConfirm 0 turns up
  // in no row.
  const struct {
    int32_t width;
    std::vector<std::string> bar;
    Menu menu;
  } cases[] = {
      {400, {"大厅", "好友", "商城", "帮助"}, {}},
      {150, {"大厅", "好友"}, {{20002, "商城"}, {20009, "帮助"}}},  // limit 125: x 90 + 40 reaches it
      {400, {"大厅", "好友", "商城", "帮助"}, {}},
      {30, {}, {{20000, "大厅"}, {21000, "好友"}, {20002, "商城"}, {20009, "帮助"}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.width);
    toolbar_->SetAvailableWidth(c.width);
    const auto [bar, menu] = Placement();
    EXPECT_EQ(bar, c.bar);
    EXPECT_EQ(menu, c.menu);
    // The more button shows exactly when the menu has something in it.
    EXPECT_EQ(toolbar_->moreButton()->IsVisible() != 0, !c.menu.empty());
  }
  toolbar_->SetAvailableWidth(400);
  // Index 3 is the third button shown, after two steps of 45.
  EXPECT_EQ(toolbar_->buttons()[3]->GetX(), 90) << "the left-out button takes no space";
  EXPECT_EQ(toolbar_->buttons()[3]->GetY(), (Toolbar::kHeight - 30) / 2);
  // Four shown buttons with their gaps, then the more button of 20 and its own 5: 205 in all.
  EXPECT_EQ(toolbar_->GetContentWidth(), 4 * 45 + 20 + 5);

  // Drops the calls made while the widths changed, leaving only those of the refresh.
  TakeTooltipCalls();
  toolbar_->RefreshTooltips();
  const std::vector<lobby_test::TooltipCall> rects = TakeTooltipCalls();
  ASSERT_EQ(rects.size(), 5u);
  EXPECT_FALSE(rects[3].added);
  EXPECT_EQ(rects[3].rect.left, 90);
  EXPECT_EQ(rects[3].rect.right, 130);
  // An empty rectangle leaves no place where the hidden button's tooltip could appear.
  EXPECT_EQ(rects[2].rect.right, rects[2].rect.left) << "a hidden button has no size";
}

TEST_F(ToolbarTest, ClicksBecomeLobbyCommandsAndTheMoreButtonOpensTheMenu) {
  ASSERT_TRUE(Make(kButtons));
  toolbar_->SetAvailableWidth(400);
  Frames();
  // Index 2 is left out because that button is hidden and cannot be clicked. Index 4 has a button
  // but no lobby command, so its click must send nothing.
  const struct {
    size_t button;
    uint32_t command;  // 0: none
  } cases[] = {{0, 257}, {1, 259}, {3, 515}, {4, 0}};
  for (const auto& c : cases) {
    engine::uiButton* button = toolbar_->buttons()[c.button];
    ClickAt(button->GetScreenX() + 5, button->GetScreenY() + 5);
    const auto sent = TakeSentCommands();
    if (c.command == 0) {
      EXPECT_TRUE(sent.empty()) << c.button;
      continue;
    }
    ASSERT_EQ(sent.size(), 1u) << c.button;
    EXPECT_EQ(sent[0].code, c.command);
    EXPECT_EQ(sent[0].a, 1u);
    EXPECT_EQ(sent[0].b, 0u);
  }
  // No button in the file carries 20008, so the mapping is asked directly; 0 is its answer for a
  // command it does not know.
  EXPECT_EQ(ToolbarLobbyCommand(20008), 521u);
  EXPECT_EQ(ToolbarLobbyCommand(0), 0u);

  // Narrowed so that two buttons overflow; otherwise there is no more button to click.
  toolbar_->SetAvailableWidth(150);
  Frames();
  engine::uiButton* more = toolbar_->moreButton();
  ASSERT_TRUE(more->IsVisible());
  // The toolbar stays the same for both skins, so the colours must be chosen anew each time the
  // menu opens.
  for (const char* skin : {"1", "0"}) {
    SetEnvironmentVariableA("SKIN_INDEX", skin);
    ClickAt(more->GetScreenX() + 3, more->GetScreenY() + 3);
    QrLib::QrSkinMenu* menu = toolbar_->overflowMenu();
    ASSERT_TRUE(Pump([&] { return menu->IsWindowVisible() != 0; })) << skin;
    const bool tinted = skin[0] == '1';
    EXPECT_EQ(menu->m_band, tinted ? RGB(106, 198, 244) : RGB(240, 187, 75));
    EXPECT_EQ(menu->m_hotTop, tinted ? RGB(156, 156, 156) : RGB(241, 167, 44));
    EXPECT_EQ(menu->m_border, tinted ? RGB(128, 128, 128) : RGB(242, 191, 84));
    RECT at{};
    menu->GetWindowRect(&at);
    // The menu opens at the lower left corner of the more button. The element counts in client
    // coordinates and the menu's rectangle in screen ones, hence the conversion.
    POINT below{more->GetScreenX(), more->GetScreenY() + more->GetHeight()};
    ClientToScreen(window_, &below);
    EXPECT_EQ(at.left, below.x);
    EXPECT_EQ(at.top, below.y);
    // Hidden before the next round, or the wait there would be met at once by the menu still open
    // from this one.
    menu->HideAll();
  }
}

TEST_F(ToolbarTest, FilesWithoutButtonsAndRepeatedCommands) {
  EXPECT_FALSE(Make("<ToolBar><Button Name=")) << "not XML: not attached";
  EXPECT_EQ(toolbar_, nullptr);
  ASSERT_TRUE(Make("<ToolBar><!-- first --><Button Name=\"a\" Animation=\"Tb.A\" Command=\"20000\" ReConfirm=\"1\" "
                   "Tips=\"t\"/></ToolBar>"));
  // The toolbar is attached all the same, which gives the rest of the test an empty one to add
  // buttons to.
  EXPECT_TRUE(toolbar_->buttons().empty()) << "a comment first ends the walk";

  // Three buttons share one command and only the first is not shown. FindButton passes over
  // buttons that are not shown, while SetButtonFlag takes the first with the command whether shown
  // or not. So the search gives the second button at first, and this one once its flag is set.
  engine::uiButton* hidden = toolbar_->AddButton("a", 20005, "Tb.A", "t", 0);
  engine::uiButton* first = toolbar_->AddButton("b", 20005, "Tb.B", "t", 1);
  engine::uiButton* second = toolbar_->AddButton("c", 20005, "Tb.C", "t", 1);
  // A style without an animation gives no button.
  EXPECT_EQ(toolbar_->AddButton("d", 20005, "Tb.Missing", "t", 1), nullptr);
  EXPECT_EQ(toolbar_->FindButton(20005), first);
  toolbar_->SetButtonFlag(20005, 1);
  EXPECT_EQ(toolbar_->EntryOf(hidden)->shown, 1) << "the first in file order";
  EXPECT_EQ(toolbar_->FindButton(20005), hidden);
  EXPECT_EQ(toolbar_->EntryOf(second)->shown, 1);
  // A command that no button has is ignored, and no button is made for it.
  toolbar_->SetButtonFlag(12345, 0);
  EXPECT_EQ(toolbar_->FindButton(12345), nullptr);
}

}  // namespace
}  // namespace lobby
