// The name cut, the history panel over a framework made in process, the
// player information panel, the props item list and the level
// configuration dialog.
#include "frame/framework/combo_box.h"
#include "guandan/table/level_config_dialog.h"
#include "guandan/table/table_panels.h"
#include "guandan/table/text_cuts.h"
#include "platform/display/display.h"
#include "platform/gdi/pixels.h"
#include "table_framework.h"
#include "table_window.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace guandan {
namespace {

// Puts the table's small panels and their text helpers through their paces in a test window and
// reads back texts, positions, visibility, colours and notifications. The panel tests that need
// players make a framework element, seat players in it and hand it to the panel with SetFramework,
// and the panel then takes names, seats and money from there. Values go in through calls such as
// SetScores, Fill or AddItem. Mouse input and glides run as steps through RunSteps, and what a
// panel reports to its owner is collected in notes_.
class Panels : public test::TableWindow {
 protected:
  test::TableFramework* Framework() {
    auto* framework = new test::TableFramework;
    // EXPECT and not ASSERT: a fatal gtest assertion can stand only in a function that returns
    // void, and this one hands back the element.
    EXPECT_TRUE(framework->frame::adapter::Element::Create("框架", 10, 10, nullptr, 0));
    EXPECT_TRUE(kernel_->AddChild(framework, 0, 0));
    framework->Show(FALSE);
    return framework;
  }
};

// A character that starts within the first 12 bytes is kept whole, so up to 13 bytes can stay, and
// the dots are added only when something was left out. The Chinese characters count as two bytes
// each here.
TEST(NameCut, KeepsTwelveBytesAndWholeCharacters) {
  struct Case {
    std::string name, shown;
  };
  // The parentheses matter: with braces the initializer-list constructor would be chosen and the
  // string would hold two characters instead of twelve.
  const std::string twelve(12, 'a');
  const Case cases[] = {
      {twelve, twelve},
      {twelve + "b", twelve + "..."},
      {std::string(11, 'c') + "张三", std::string(11, 'c') + "张..."},  // the 12th byte starts a character: 13 kept
      {std::string(12, 'd') + "张", std::string(12, 'd') + "..."},
      {"张三李四王五", "张三李四王五"},                                     // 12 bytes whole
      {"张三李四王五赵", "张三李四王五..."},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(CutName(c.name.c_str()), c.shown) << c.name;
  // A null name reads as an empty one, so callers need no check of their own.
  EXPECT_EQ(CutName(nullptr), "");
}

// Rows are packed: a seated player takes the next free row in seat order, and an empty seat hides
// its texts and leaves no gap.
TEST_F(Panels, HistoryRowsForSeatedPlayersWithWholeScores) {
  test::TableFramework* framework = Framework();
  // The last number is the seat. Seat 2 stays empty at first, so seat 3 has to move up one row.
  framework->Seat({1, 9, "东家", 0});
  framework->Seat({2, 9, "a name far too long", 1});
  framework->Seat({4, 9, "北家", 3});
  auto* panel = Add<HistoryPanel>(10, 10, "历史面版");
  panel->SetFramework(framework);
  ScoreRecord scores;
  // This total does not fit in 32 bits. Cut to 32 bits it would print as -705032704, so the check
  // below shows that it is kept and formatted with 64.
  scores.totals[0] = -5000000000LL;
  scores.totals[1] = 12;
  scores.lastHand[0] = -40;
  scores.lastHand[3] = 7;
  panel->SetScores(scores);
  // Seats 0, 1 and 3 take rows 20, 40, 60; seat 2 is hidden.
  const int32_t rows[4] = {20, 40, -1, 60};
  for (int seat = 0; seat < 4; ++seat) {
    for (int c = 0; c < HistoryPanel::kColumns; ++c) {
      engine::uiTextCtrl* text = panel->Text(seat, static_cast<HistoryPanel::Column>(c));
      EXPECT_EQ(text->IsVisible() != 0, rows[seat] >= 0) << seat << " " << c;
      if (rows[seat] >= 0) {
        EXPECT_EQ(text->GetPosition().y, rows[seat]) << seat;
      }
    }
  }
  // The nickname goes through the same cut as CutName: "a name far t" is 12 bytes, then the dots.
  EXPECT_STREQ(panel->Text(1, HistoryPanel::kNickname)->GetText(), "a name far t...");
  EXPECT_EQ(panel->Text(0, HistoryPanel::kNickname)->GetPosition().x, 13);
  EXPECT_STREQ(panel->Text(0, HistoryPanel::kTotal)->GetText(), "-5000000000") << "printed whole";
  EXPECT_STREQ(panel->Text(0, HistoryPanel::kLastHand)->GetText(), "-40");
  // The two number columns are centred on a fixed x, while the nickname starts at a fixed left
  // edge. A text 21 pixels wide in the last hand column starts at 123 - 10 = 113.
  for (auto [column, centre] : {std::pair{HistoryPanel::kLastHand, 123}, std::pair{HistoryPanel::kTotal, 218}}) {
    engine::uiTextCtrl* text = panel->Text(0, column);
    // Without a measured width the centring check would only compare the column's centre with
    // itself.
    ASSERT_GT(text->GetTextWidth(), 0);
    EXPECT_EQ(text->GetPosition().x, centre - text->GetTextWidth() / 2) << column;
  }
  // A fourth player fills the last row at y 80.
  framework->Seat({3, 9, "西家", 2});
  // Refresh lays the rows out again from the seats: seat 2 now takes y 60 and pushes seat 3 from
  // 60 to 80.
  panel->Refresh();
  EXPECT_EQ(panel->Text(2, HistoryPanel::kNickname)->GetPosition().y, 60);
  EXPECT_EQ(panel->Text(3, HistoryPanel::kNickname)->GetPosition().y, 80);
}

// Glided up to y -90 in a view 100 below the window's top, the panel shows
// its edge alone: the last row's white texts, which reach below y 90, are
// not drawn cut there; shown, they are.
TEST_F(Panels, TheFoldedHistoryShowsItsEdgeWithoutTheEndsOfARow) {
  test::TableFramework* framework = Framework();
  for (int seat = 0; seat < 4; ++seat) framework->Seat({seat + 1, 9, "东南西北", seat});
  auto* view = Add<engine::GUI>(0, 100, "view");
  view->SetSize(640, 380);
  // The panel's parent is the view here, so its y counts from 100 in the window, and at y -90 its
  // top 90 rows of pixels lie above the view.
  auto* panel = new HistoryPanel;
  ASSERT_TRUE(panel->Create("历史面版", 1, 1, &notes_, 0));
  ASSERT_TRUE(view->AddChild(panel, 100, 0));
  panel->SetFramework(framework);
  panel->SetScores(ScoreRecord{});
  // The strip left after folding is the height less 90. Were it empty, the count of white pixels
  // there would be 0 whatever was drawn.
  ASSERT_GT(panel->GetHeight(), 90);
  // White pixels of a saved picture inside a rectangle.
  auto whites = [](const std::string& path, const RECT& box) {
    auto picture = platform::gdi::LoadPng(path);
    if (!picture) return -1;
    int n = 0;
    for (int y = box.top; y < box.bottom; ++y) {
      for (int x = box.left; x < box.right; ++x) {
        const uint32_t p = picture->GetPixel(x, y);
        // The comparison adds 0 or 1. All three colour bytes must be above 200, so the softened
        // edges of white letters may be missed but coloured pixels are not counted.
        n += ((p >> 16) & 0xFF) > 200 && ((p >> 8) & 0xFF) > 200 && (p & 0xFF) > 200;
      }
    }
    return n;
  };
  // The folder must exist before the first picture is saved; an existing one is left as it is.
  std::filesystem::create_directories(GUANDAN_TABLE_PICTURES);
  const std::string folded = GUANDAN_TABLE_PICTURES "/history_folded.png",
                    shown = GUANDAN_TABLE_PICTURES "/history_shown.png";
  // Shown, then folded away as the fold button glides it.
  ASSERT_TRUE(RunSteps({[] {}, [&] { ASSERT_TRUE(platform::display::SaveWindowPng(window_, shown)); },
                        [&] { panel->MoveLinear(100, -90, 10, FALSE); }, [&] { return !panel->IsMoving(); }, [] {},
                        [&] { ASSERT_TRUE(platform::display::SaveWindowPng(window_, folded)); }}));
  // Folded, the last row at panel y 80 starts at 100 - 90 + 80 = 90 in the window, above the
  // view's top at 100, so a taller text would reach into this box if it were drawn cut.
  EXPECT_EQ(whites(folded, RECT{100, 100, 360, 100 + panel->GetHeight() - 90}), 0);
  // The same row before the fold starts at 100 + 80 = 180. This check keeps the one above honest:
  // the texts are white and do get drawn.
  EXPECT_GT(whites(shown, RECT{100, 180, 360, 200}), 0) << "the last row at y 80";
}

TEST_F(Panels, PlayerInfoShowsValuesOrStars) {
  auto* panel = Add<PlayerInfoPanel>(10, 10, "名称");
  EXPECT_EQ(panel->GetSize().cx, 240);
  EXPECT_EQ(panel->GetSize().cy, 80);
  // The order is the one Value(i) reads by index: 0 is the state, 1 the nickname, 3 the score and
  // 9 the win rate.
  PlayerInfoValues values{"游戏", "东家", "新手", "120", "5000", "3", "1", "4", "0", "75.0%"};
  struct Case {
    bool hidden, own;
    const char* nickname;
    const char* score;
  };
  // Stars need both a hidden table and somebody else's record; one's own values stay readable. The
  // nickname becomes six stars and the other checked values one. The same panel is filled each
  // time, so a later fill must replace the earlier texts.
  for (const Case& c : {Case{false, false, "东家", "120"}, Case{true, true, "东家", "120"}, Case{true, false, "******", "*"}}) {
    panel->Fill(values, c.hidden, c.own);
    EXPECT_STREQ(panel->Value(1)->GetText(), c.nickname);
    EXPECT_STREQ(panel->Value(3)->GetText(), c.score);
    EXPECT_STREQ(panel->Value(9)->GetText(), c.hidden && !c.own ? "*" : "75.0%");
    EXPECT_STREQ(panel->Value(0)->GetText(), c.hidden && !c.own ? "*" : "游戏");
  }
  EXPECT_STREQ(panel->Caption(8)->GetText(), "逃跑:");
  EXPECT_EQ(panel->Caption(8)->GetPosition().x, 150);
  // The value's place follows from the measured caption: a caption 30 pixels wide puts the value
  // at x 180.
  EXPECT_EQ(panel->Value(8)->GetPosition().x, 150 + panel->Caption(8)->GetTextWidth()) << "right after its caption";
}

TEST_F(Panels, PropsItemsArePooledAndReportTheirProps) {
  test::TableFramework* framework = Framework();
  framework->Own(7, 9);
  framework->Seat({7, 9, "自己", 0, 0});
  auto* list = Add<PropsItemList>(100, 100, "ItemList");
  list->SetFramework(framework);
  // The player's key has the high number in the upper 32 bits and the low number in the lower
  // ones. The widening comes before the shift, since shifting a 32-bit value by 32 is undefined.
  const uint64_t key = (uint64_t{9} << 32) | 8;
  list->AddItem("给对家送玫瑰1朵.", 50, key);
  list->AddItem("给对家扔鸡蛋1枚.", 70, key);
  list->AddItem("请对家离开(会员特权).", PropsItemList::kPropsAskToLeave, key);
  ASSERT_EQ(list->Items().size(), 3u);
  int32_t widest = 0, tallest = 0;
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(list->Items()[i]->GetPosition().x, 10);
    // Items stand 16 pixels apart from y 16 on: 16, 32, 48.
    EXPECT_EQ(list->Items()[i]->GetPosition().y, 16 * static_cast<int32_t>(i + 1));
    widest = std::max(widest, list->Items()[i]->GetWidth());
    tallest = std::max(tallest, list->Items()[i]->GetHeight());
  }
  // The background is fitted to the items, with 10 pixels on either side of the widest. For three
  // items its height is the tallest plus 64, so 76 for a tallest of 12.
  EXPECT_EQ(list->Background()->GetWidth(), widest + 20);
  EXPECT_EQ(list->Background()->GetHeight(), tallest + 3 * 16 + 16);
  list->AddItem("给对家送玫瑰2朵.", 50, key);
  EXPECT_EQ(list->Items().size(), 3u) << "a props id listed again updates its item";
  EXPECT_STREQ(list->Items()[0]->GetText(), "给对家送玫瑰2朵.");

  // These pointers are used again after Clear below, which works because items go back to a pool
  // instead of being deleted.
  PropsItem* rose = list->Items()[0];
  PropsItem* leave = list->Items()[2];
  uint32_t hovered = 0, others = 0, left = 0;
  bool shownAfterLeave = false;
  // The mouse rests on the rose, moves to the request to leave, clicks that, and then clicks the
  // rose. The colours are copied inside the steps because the next move changes them.
  ASSERT_TRUE(RunSteps(Join({
      {MouseTo(CentreOf(rose).x, CentreOf(rose).y), [&] {
         hovered = rose->record()->color;
         others = list->Items()[1]->record()->color;
       }},
      {MouseTo(CentreOf(leave).x, CentreOf(leave).y), [&] { left = rose->record()->color; }},
      {LeftButton(true), LeftButton(false), [&] { shownAfterLeave = list->IsVisible() != 0; }},
      ClickOn(rose),
  })));
  EXPECT_EQ(hovered, 0xFF0000FFu);
  EXPECT_EQ(others, 0xFFFFFFFFu);
  EXPECT_EQ(left, 0xFFFFFFFFu);
  EXPECT_TRUE(shownAfterLeave) << "asking to leave is for members only";
  const auto chosen = notes_.NotesOf(kNotifyPropsChosen);
  // One notification for two clicks: the refused request to leave sent none and kept the list
  // open.
  ASSERT_EQ(chosen.size(), 1u);
  EXPECT_EQ(chosen[0].wparam, 50u);
  // The whole key, 9 x 2^32 + 8 = 38654705672, travels in lparam, so that parameter has to be 64
  // bits wide.
  EXPECT_EQ(static_cast<uint64_t>(chosen[0].lparam), key);
  EXPECT_FALSE(list->IsVisible());

  list->Clear();
  EXPECT_TRUE(list->Items().empty());
  EXPECT_EQ(PooledPropsItems(), 3u);
  EXPECT_EQ(rose->GetParent(), nullptr);
  list->AddItem("给对家扔板砖1块.", 71, key);
  EXPECT_EQ(list->Items()[0], rose) << "the oldest pooled item again";
  EXPECT_EQ(list->Items()[0]->GetPosition().y, 16);
  // The chosen item has already hidden the list, so it is shown again first; otherwise the check
  // after the close notification would prove nothing.
  list->Show(TRUE);
  list->OnNotify(list, PropsItemList::kNotifyClose, 0, 0);
  EXPECT_FALSE(list->IsVisible()) << "the close notification hides it";
}

// The choices are indexes into the value arrays: base choice 2 means 160 and time choice 1 means
// 25 seconds. The mode decides what the dialog does with it: 0 lets the player set values, 2 asks
// for an answer, 1 and 3 leave a hidden dialog hidden.
LevelConfig Proposal(uint32_t mode) {
  LevelConfig config;
  config.baseChoice = 2;
  config.baseValues[0] = 100, config.baseValues[1] = 120, config.baseValues[2] = 160;
  config.timeChoice = 1;
  config.turnTimes[0] = 20, config.turnTimes[1] = 25, config.turnTimes[2] = 30;
  config.level = 9;
  config.mode = mode;
  return config;
}

TEST_F(Panels, TheLevelDialogSetsOrAnswersAConfiguration) {
  test::TableFramework* framework = Framework();
  framework->Own(7, 9);
  // The last number is the player's money, one short of the 100 x 160 = 16000 the proposal asks
  // for.
  framework->Seat({7, 9, "自己", 0, 0, 15999});
  auto* dialog = Add<LevelConfigDialog>(50, 50, "玩家设置");
  dialog->SetFramework(framework);
  // Hidden first, so that only Fill can be what shows it.
  dialog->Show(FALSE);
  EXPECT_EQ(dialog->GetSize().cx, 250);
  EXPECT_EQ(dialog->LevelPicture(0)->GetFrameIndex(), 2);
  // Nine entries match the levels from 6 to A, that is 6 to 14.
  EXPECT_EQ(dialog->LevelList()->items().size(), 9u);

  for (uint32_t mode : {1u, 3u}) {
    dialog->Fill(Proposal(mode));
    EXPECT_FALSE(dialog->IsVisible()) << mode;
  }
  dialog->Fill(Proposal(2));
  EXPECT_TRUE(dialog->IsVisible());
  EXPECT_FALSE(dialog->LevelList()->IsVisible());
  EXPECT_EQ(dialog->LevelPicture(1)->GetFrameIndex(), 9);
  EXPECT_TRUE(dialog->AcceptButton()->IsVisible());
  EXPECT_FALSE(dialog->OkButton()->IsVisible());
  EXPECT_FALSE(dialog->RowButton(0, 1)->IsEnabled()) << "no input on the rows";
  EXPECT_FALSE(dialog->AcceptButton()->IsEnable()) << "15999 is below 100 x 160";
  // The list is checked before back() is called, which is undefined on an empty one.
  ASSERT_FALSE(framework->texts.empty());
  EXPECT_EQ(framework->texts.back(), "ffff0000 您的财富不足。");

  // The same dialog changes from answering to setting, so everything mode 2 switched has to be
  // turned back: the rows take input, the level list returns, and OK stands in place of accept and
  // refuse.
  dialog->Fill(Proposal(0));
  EXPECT_STREQ(dialog->RowLabel(0, 2)->GetText(), "160");
  EXPECT_STREQ(dialog->RowLabel(1, 0)->GetText(), "20秒");
  EXPECT_TRUE(dialog->RowButton(0, 2)->GetCheck());
  EXPECT_FALSE(dialog->RowButton(0, 0)->GetCheck());
  EXPECT_TRUE(dialog->RowButton(1, 1)->GetCheck());
  EXPECT_TRUE(dialog->RowButton(1, 1)->IsEnabled());
  EXPECT_TRUE(dialog->LevelList()->IsVisible());
  // The list starts at 6 and not at the proposal's level 9.
  EXPECT_STREQ(dialog->LevelList()->GetText(), "6");
  EXPECT_TRUE(dialog->OkButton()->IsVisible());
  EXPECT_FALSE(dialog->RefuseButton()->IsVisible());

  int64_t untouched = 0, chosen = 0;
  LevelConfig sent;
  ASSERT_TRUE(RunSteps(Join({
      {[] {}, [] {}, [&] { untouched = dialog->Record().level; }},
      ClickOn(dialog->RowButton(0, 0)),
      ClickOn(dialog->LevelList()->button()),
      ClickOn(dialog->LevelList()->items()[3]),  // "J"
      {[] {}, [&] { chosen = dialog->Record().level; }},
      ClickOn(dialog->OkButton()),
      {[&] {
        const auto ok = notes_.NotesOf(kNotifyLevelConfigOk);
        // The notification carries a pointer, so the configuration is copied out before the Fill
        // below changes the dialog again.
        if (!ok.empty()) sent = *reinterpret_cast<const LevelConfig*>(ok[0].wparam);
        // Enough money to agree.
        framework->Seat({7, 9, "自己", 0, 0, 16000});
        dialog->Fill(Proposal(2));
      }},
      ClickOn(dialog->AcceptButton()),
  })));
  EXPECT_EQ(notes_.Count(kNotifyLevelConfigAccept), 1u);
  EXPECT_EQ(untouched, 6) << "an untouched list";
  EXPECT_EQ(chosen, 11);
  ASSERT_EQ(notes_.Count(kNotifyLevelConfigOk), 1u);
  EXPECT_EQ(sent.level, 11);
  EXPECT_EQ(sent.baseChoice, 0u) << "the pressed button";
  EXPECT_EQ(sent.timeChoice, 1u);
  EXPECT_FALSE(dialog->IsVisible());
  EXPECT_STREQ(dialog->LevelList()->GetText(), "") << "OK empties the list";
}

// The letters continue the numbers from 10. A text outside 6 to A, an empty one or null gives 0,
// which stands for no level.
TEST(LevelTexts, ReadAsLevels) {
  const std::pair<const char*, int32_t> cases[] = {{"6", 6}, {"10", 10}, {"J", 11}, {"Q", 12},
                                                   {"K", 13}, {"A", 14}, {"5", 0},  {"", 0}};
  for (const auto& [text, level] : cases) EXPECT_EQ(LevelOfText(text), level) << text;
  EXPECT_EQ(LevelOfText(nullptr), 0);
}

}  // namespace
}  // namespace guandan
