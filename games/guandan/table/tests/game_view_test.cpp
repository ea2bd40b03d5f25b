// The guandan game view inside a framework made in process, in a window of
// the guandan engine profile: its controls, settings, seats, layout,
// clocks, resets, voices, the framework's answers and the game messages.
#include "guandan/table/card_area.h"
#include "guandan/table/card_sprite.h"
#include "guandan/table/game_messages.h"
#include "guandan/table/settings_panel.h"
#include "guandan/table/table_controls.h"
#include "guandan/table/tribute_cards_game_ui.h"
#include "engine/file/paths.h"
#include "engine/gui/adopt_child.h"
#include "engine/resource/resource_manager.h"
#include "image_fixture.h"
#include "table_framework.h"
#include "view_looks.h"
#include "table_window.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace guandan::test {
namespace {

namespace m = messages;

// Each test starts without a Config.ini, calls Build to put a TableFramework under the kernel and
// a RecordingView inside it, and then drives the view directly or through the framework. The view
// is handed over to the framework, so deleting the framework ends the view as well. A test that
// needs a second view must remove and delete the first framework itself before calling Build
// again, because Build overwrites both pointers.
class GameViewTest : public TableWindow {
 protected:
  // The framework is told this id and area pair in Build, and SeatAll gives the same pair to one
  // seat. That match is what makes a seated player the own player.
  static constexpr uint32_t kOwnId = 1001, kArea = 7;
  GameViewTest() {
    width_ = 1024;
    height_ = 738;
  }
  void SetUp() override {
    TableWindow::SetUp();
    config_ = engine::MakeEnginePath("Config.ini", nullptr, 0);
    // A settings file left behind by an earlier test would change what the view reads when it is
    // created, so it goes before any Build.
    std::remove(engine::test::LinuxForm(config_).c_str());
    sounds_.Start(engine::test::LinuxForm(engine::test::TempFolder("view_sounds")));
  }
  void TearDown() override {
    // The kernel has to let go of the framework before the delete, or it would keep a pointer to a
    // dead child. The pointer is null here when a test has already taken its framework down, and
    // the delete then does nothing.
    if (framework_) kernel_->RemoveChild(framework_, FALSE);
    delete framework_;
    framework_ = nullptr;
    sounds_.Stop();
    TableWindow::TearDown();
  }
  // The framework and the view in it at w x h; false when the view's
  // creation fails.
  bool Build(int32_t w = 1024, int32_t h = 738, const std::string& skip = {}) {
    // The looks must be registered before the view is created, since creation fails when one it
    // needs is absent. A name in skip leaves that look out to provoke this.
    MakeViewLooks(skip);
    framework_ = new TableFramework;
    EXPECT_TRUE(framework_->frame::adapter::Element::Create("游戏客户端主框架", w, h, nullptr, 0));
    EXPECT_TRUE(kernel_->AddChild(framework_, 0, 0));
    framework_->Own(kOwnId, kArea);
    // AdoptChild takes the view over and runs the lambda to create it. A FALSE from Create comes
    // back as a null view_, while framework_ stays in place and still has to be taken down.
    view_ = engine::AdoptChild(framework_, std::make_unique<RecordingView>(),
                               [&](RecordingView& v) { return v.Create("GameUI", w, h, nullptr, 0) != FALSE; });
    if (!view_) return false;
    view_->SetSize(w, h);
    return true;
  }
  // Can be called again to move the own player. With own = 1 the ids become 2000, 1001, 2002 and
  // 2003 for seats 0 to 3, so another player's id tells its seat.
  void SeatAll(uint16_t own, uint8_t ownSex = '1', uint16_t ownState = 3) {
    for (uint16_t s = 0; s < 4; ++s) {
      TableFramework::Seated p;
      p.low = s == own ? kOwnId : 2000 + s;
      p.high = kArea;
      p.seat = s;
      p.name = "p";
      framework_->Seat(p);
      (void)ownSex, (void)ownState;
    }
  }
  std::vector<std::string> ChildNames() {
    std::vector<std::string> names;
    // GetChildAt gives null past the last child, which ends the loop. The names therefore come out
    // in the view's own child order.
    for (size_t i = 0; engine::GUI* c = view_->GetChildAt(i); ++i) names.push_back(c->GetName());
    return names;
  }
  std::string config_;
  TableFramework* framework_ = nullptr;
  // Not owned: it dangles once framework_ is deleted, until the next Build sets it.
  RecordingView* view_ = nullptr;
  TableSounds sounds_;
};

// The expected list spells out all 118 children in order, duplicates included. Adding, removing or
// moving a control in the view's creation needs the same change here, as does bringing another
// control to the front.
TEST_F(GameViewTest, TheControlsAreMadeInTheTablesOrder) {
  ASSERT_TRUE(Build());
  std::vector<std::string> expected;
  // Appends one name four times in a row, once per view, so a whole group of four stands before
  // the next kind. The loops further down add their names view by view instead, which gives an
  // alternating order.
  auto four = [&](const char* name) { expected.insert(expected.end(), 4, name); };
  for (const char* n : {"玩家背景", "性别", "昵称", "道具按钮", "玩家名次", "抗", "还供", "警钟", "剩余张数", "等待他人动画"})
    four(n);
  for (const char* n : {"游戏区背景", "游戏信息背景", "我方级别", "对方级别", "当前级别", "等级指向", "托管提示", "托管提示",
                        "历史面版", "设置面版", "退出对话框", "退出对话框", "送道具", "结束面板", "背景", "背景", "名称"})
    expected.push_back(n);
  for (int v = 0; v < 4; ++v) {
    expected.push_back("玩家手牌区");
    expected.push_back("小牌");
  }
  expected.push_back("浮动牌");
  expected.push_back("牌背");  // the drag marker, named by its card
  for (int v = 0; v < 4; ++v) {
    expected.push_back("玩家" + std::to_string(v) + "出牌区");
    expected.push_back("玩家" + std::to_string(v) + "的上一轮牌");
  }
  for (const char* n : {"上贡按钮", "还贡按钮", "开始按钮", "出牌按钮", "不出按钮", "静音按钮", "打开声音按钮", "理牌帮助按钮",
                        "取消看牌按钮", "请求看牌按钮", "上轮按钮", "大小按钮", "张数按钮", "花色按钮", "托管按钮", "显示历史",
                        "隐藏历史", "任务背景"})
    expected.push_back(n);
  for (int v = 0; v < 4; ++v)
    for (const char* n : {"送玫瑰的动画", "送钻石的动画", "送板砖的动画", "送鸡蛋的动画"}) expected.push_back(n);
  // The ready marks and the clock were brought to the front; the level
  // dialog and the information line come last.
  for (const char* n : {"ItemList", "提示对话框", "准备标志", "准备标志", "准备标志", "准备标志", "时钟", "玩家设置", "一些信息"})
    expected.push_back(n);
  const std::vector<std::string> names = ChildNames();
  // This must stop the test on a mismatch, because the loop below indexes expected by the
  // positions in names.
  ASSERT_EQ(names.size(), expected.size());
  for (size_t i = 0; i < names.size(); ++i) EXPECT_EQ(names[i], expected[i]) << i;
  EXPECT_EQ(view_->InfoLine()->GetX(), 70);
  EXPECT_EQ(view_->InfoLine()->GetY(), 7);
  // Face windows: static children "face" of the game window, hidden.
  for (int v = 0; v < 4; ++v) {
    // These are real windows and not engine children, so they don't appear in ChildNames and are
    // read through the window functions instead.
    ASSERT_TRUE(view_->FaceWindow(v)) << v;
    char text[16] = {};
    GetWindowTextA(view_->FaceWindow(v), text, sizeof text);
    EXPECT_STREQ(text, "face");
    EXPECT_FALSE(IsWindowVisible(view_->FaceWindow(v)));
  }
}

TEST_F(GameViewTest, ALookMissingFromTheIndexRefusesTheView) {
  for (const char* look : {"MainGame.AniKang_New", "MainGame.AniButtonTrust_New", "MainGame.EggPropAni"}) {
    SCOPED_TRACE(look);
    // Without the unloading, a look registered in an earlier pass would still be found. The second
    // pass would then find AniButtonTrust_New, which the first pass registered while skipping only
    // AniKang_New. The table looks go too, so they are made again.
    engine::GetResourceManager()->UnloadAll();
    MakeTableLooks();
    EXPECT_FALSE(Build(1024, 738, look));
    // Build leaves the framework under the kernel even when the view is refused, so each pass
    // clears it away for the next one.
    kernel_->RemoveChild(framework_, FALSE);
    delete framework_;
    framework_ = nullptr;
  }
}

// Builds the view twice in the same window: first with no file, where sound is on, the window is
// not topmost and a maximise click is sent, then with a file that turns each of these round.
TEST_F(GameViewTest, SettingsWithoutConfigAndFromIt) {
  ASSERT_TRUE(Build());
  EXPECT_EQ(GetWindowLongA(window_, GWL_EXSTYLE) & WS_EX_TOPMOST, 0);
  EXPECT_TRUE(view_->ButtonOf(TributeCardsGameUI::kMute)->IsVisible());
  EXPECT_FALSE(view_->ButtonOf(TributeCardsGameUI::kSoundOn)->IsVisible());
  // The maximise click went to the framework, which waits for its panel.
  ASSERT_EQ(framework_->waiting_control_events().size(), 1u);
  EXPECT_EQ(framework_->waiting_control_events()[0].keyword, "KW_TITLE_BAR_BTN_MAXIMIZE");
  kernel_->RemoveChild(framework_, FALSE);
  delete framework_;
  framework_ = nullptr;

  // Settings are read while the view is created, so the file has to be in place before the second
  // Build. SOUND=0 swaps the mute button for the sound-on button, and SCREEN=0 leaves no maximise
  // click waiting in the framework.
  engine::test::WriteBytes(config_, "[GAME]\r\nWNDTOP=1\r\nSOUND=0\r\nSCREEN=0\r\n");
  ASSERT_TRUE(Build());
  EXPECT_NE(GetWindowLongA(window_, GWL_EXSTYLE) & WS_EX_TOPMOST, 0);
  EXPECT_FALSE(view_->ButtonOf(TributeCardsGameUI::kMute)->IsVisible());
  EXPECT_TRUE(view_->ButtonOf(TributeCardsGameUI::kSoundOn)->IsVisible());
  EXPECT_TRUE(framework_->waiting_control_events().empty());
  // The answer tells the state before the call, so TRUE shows that the shell itself had been muted
  // and not just the buttons swapped.
  EXPECT_EQ(view_->GetShell()->EnableSound(TRUE), TRUE) << "the shell was muted";
}

TEST_F(GameViewTest, TheCustomBackgroundRegistersBackImage) {
  ASSERT_TRUE(Build());
  const std::string picture = engine::MakeEnginePath("back.png", nullptr, 0);
  engine::test::PngSpec spec;
  spec.width = 8, spec.height = 8;
  // Three bytes a pixel without alpha: 8 x 8 x 3 = 192 bytes.
  spec.pixels.assign(8 * 8 * 3, 0x40);
  engine::test::WriteBytes(picture, engine::test::EncodePng(spec));
  const std::string junk = engine::MakeEnginePath("junk.png", nullptr, 0);
  engine::test::WriteBytes(junk, "not a picture");

  // The file exists but cannot be decoded. The pattern stays hidden in that case and the player is
  // told through a line of text in the framework.
  view_->SettingsDialog()->SetFileName(junk.c_str());
  view_->TakeSettings(kSettingSound | kSettingPattern);
  EXPECT_FALSE(view_->BackgroundPicture()->IsVisible());
  ASSERT_FALSE(framework_->texts.empty());
  EXPECT_EQ(framework_->texts.back(), "ff0000ff 自定义图片加载失败");

  view_->SettingsDialog()->SetFileName(picture.c_str());
  view_->TakeSettings(kSettingSound | kSettingPattern);
  EXPECT_TRUE(engine::ResourceExists(engine::kResourceTexture, "BackImage"));
  EXPECT_TRUE(view_->BackgroundPicture()->IsVisible());
  // The picture is only 8 x 8, so this size shows that the background is stretched over the whole
  // view.
  EXPECT_EQ(view_->BackgroundPicture()->GetWidth(), 1024);
  EXPECT_EQ(view_->BackgroundPicture()->GetHeight(), 738);
  // Registered again over the one there.
  view_->TakeSettings(kSettingSound | kSettingPattern);
  EXPECT_TRUE(view_->BackgroundPicture()->IsVisible());
  // Without the pattern flag the background is hidden again, even though a valid file name is
  // still set in the dialog.
  view_->TakeSettings(kSettingSound);
  EXPECT_FALSE(view_->BackgroundPicture()->IsVisible());
}

TEST_F(GameViewTest, AClickOfAHiddenControlDoesNothing) {
  ASSERT_TRUE(Build());
  engine::GUI* start = view_->ButtonOf(TributeCardsGameUI::kStart);
  // The test would prove nothing if the button were visible, so its hidden state is made a
  // precondition.
  ASSERT_FALSE(start->IsVisible());
  EXPECT_EQ(view_->OnNotify(start, 528, 0, 0), 0);
  EXPECT_FALSE(start->IsVisible());
}

TEST_F(GameViewTest, SeatsTurnAroundTheOwnSeat) {
  ASSERT_TRUE(Build());
  // Nobody is seated yet. The view falls back to seat 0 and state 0, which places seat 0 at view 1
  // as if it were the own seat.
  EXPECT_EQ(view_->GetOwnSeat(), 0) << "no own player counts as seat 0";
  EXPECT_EQ(view_->GetOwnState(), 0);
  EXPECT_EQ(view_->SeatToView(0), 1);
  for (uint16_t own = 0; own < 4; ++own) {
    SCOPED_TRACE(own);
    // Seating all four again moves the own id along: in the second pass seat 0 changes from 1001
    // to 2000 and seat 1 takes 1001.
    SeatAll(own);
    EXPECT_EQ(view_->GetOwnSeat(), own);
    for (int seat = 0; seat < 4; ++seat) {
      // The own seat lands on view 1 and the seats after it follow in turn. With own = 3 and seat
      // = 0 this gives (0 - 3 + 4) % 4 = 1, then (1 + 1) % 4 = 2, so view 2. The + 4 keeps the
      // left operand from going negative, where % would give a negative result.
      const int view = ((seat - own + 4) % 4 + 1) % 4;
      EXPECT_EQ(view_->SeatToView(seat), view);
      EXPECT_EQ(view_->ViewToSeat(view), seat);
    }
  }
  // Own seat 2: 2 at view 1, 3 at 2, 0 at 3, 1 at 0.
  SeatAll(2);
  EXPECT_EQ(view_->SeatToView(2), 1);
  EXPECT_EQ(view_->SeatToView(3), 2);
  EXPECT_EQ(view_->SeatToView(0), 3);
  EXPECT_EQ(view_->SeatToView(1), 0);
  EXPECT_EQ(view_->ViewToSeat(1), 2);
}

// Positions are written as distances from the edges or the middle, so the same checks hold for
// both sizes. A fresh framework and view are made for each size.
TEST_F(GameViewTest, TheLayoutOfTwoWindowSizes) {
  for (const POINT size : {POINT{1024, 738}, POINT{800, 600}}) {
    SCOPED_TRACE(size.x);
    ASSERT_TRUE(Build(size.x, size.y));
    const int32_t W = size.x, H = size.y;
    TributeCardsGameUI& v = *view_;
    EXPECT_EQ(v.Hand(1)->GetY(), H - 190);
    EXPECT_EQ(v.Out(1)->GetY(), H - 345);
    EXPECT_EQ(v.LastTrick(1)->GetY(), H - 345);
    EXPECT_EQ(v.ButtonOf(TributeCardsGameUI::kStart)->GetY(), H - 130);
    EXPECT_EQ(v.ButtonOf(TributeCardsGameUI::kStart)->GetX(), W / 2 - 35);
    // Play and pass stand 50 to either side of where start is: at a width of 1024 start is at 477,
    // play at 427 and pass at 527.
    EXPECT_EQ(v.ButtonOf(TributeCardsGameUI::kPlay)->GetX(), W / 2 - 35 - 50);
    EXPECT_EQ(v.ButtonOf(TributeCardsGameUI::kPass)->GetX(), W / 2 - 35 + 50);
    EXPECT_EQ(v.Out(3)->GetY(), 50);
    EXPECT_EQ(v.PlayerPanel(1)->GetX(), W / 2 - 77);
    EXPECT_EQ(v.PlayerPanel(1)->GetY(), H - 60);
    EXPECT_EQ(v.PlayerPanel(2)->GetX(), W - 164);
    EXPECT_EQ(v.SexMark(1)->GetX(), W / 2 - 77 - 25);
    EXPECT_EQ(v.PlacingMark(3)->GetX(), W / 2 + 77 + 5);
    for (auto b : {TributeCardsGameUI::kSortValue, TributeCardsGameUI::kSortCount, TributeCardsGameUI::kSortSuit,
                   TributeCardsGameUI::kLastTrickButton, TributeCardsGameUI::kTrust})
      EXPECT_EQ(v.ButtonOf(b)->GetX(), W - 75);
    EXPECT_EQ(v.ButtonOf(TributeCardsGameUI::kTrust)->GetY(), H - 40);
    // The clock's spots.
    const struct {
      // Views 0 to 3 belong to the seats, while 4 is one more spot in the middle of the table. At
      // 1024 x 738 the own clock stands at (482, 458) and the middle one at (482, 344).
      int view;
      POINT at;
    } spots[] = {{0, {170, H / 2 - 10}}, {1, {W / 2 - 30, H - 280}}, {2, {W - 220, H / 2 - 10}},
                 {3, {W / 2 - 30, 70}},   {4, {W / 2 - 30, H / 2 - 25}}};
    for (const auto& s : spots) {
      v.StartClock(s.view, 5, 20);
      EXPECT_EQ(v.Clock()->GetX(), s.at.x) << s.view;
      EXPECT_EQ(v.Clock()->GetY(), s.at.y) << s.view;
    }
    // The own seat has finished: the partner's out area and clock move down.
    v.SetSeatState(0, 5);
    v.StartClock(3, 5, 20);
    v.Layout(W, H);
    EXPECT_EQ(v.Out(3)->GetY(), 150);
    EXPECT_EQ(v.Clock()->GetY(), 170);
    // In the tribute phase the own clock stands in the middle.
    v.SetPhase(1);
    v.StartClock(1, 5, 20);
    EXPECT_EQ(v.Clock()->GetY(), H / 2 - 25);
    kernel_->RemoveChild(framework_, FALSE);
    delete framework_;
    framework_ = nullptr;
  }
}

TEST_F(GameViewTest, ADraggedDialogStopsTenPixelsInside) {
  ASSERT_TRUE(Build());
  engine::GUI* dialog = reinterpret_cast<engine::GUI*>(view_->Notice(0));
  const int32_t left = view_->GetScreenX(), top = view_->GetScreenY();
  // The point is in screen coordinates and is corrected in place. The first drag goes past the
  // left and bottom edges, where a margin of 10 is kept; the second goes past the right and top
  // edges, where the dialog may sit flush against the view.
  POINT p{left - 50, top + 2000};
  view_->OnChildDragging(dialog, &p);
  EXPECT_EQ(p.x, left + 10);
  EXPECT_EQ(p.y, top + 738 - dialog->GetHeight() - 10);
  p = {left + 5000, top - 30};
  view_->OnChildDragging(dialog, &p);
  EXPECT_EQ(p.x, left + 1024 - dialog->GetWidth());
  EXPECT_EQ(p.y, top);
}

TEST_F(GameViewTest, TheLevelFinger) {
  ASSERT_TRUE(Build());
  const struct {
    int side;
    bool shown;
    // The hidden finger is expected at 87, which is also where the case before it left the finger,
    // so the last row doesn't tell whether hiding moves it.
    int32_t x;
  } cases[] = {{-1, true, 10}, {1, true, 87}, {0, false, 87}};
  for (const auto& c : cases) {
    view_->ShowLevelFinger(c.side);
    EXPECT_EQ(view_->LevelFinger()->IsVisible() != FALSE, c.shown) << c.side;
    EXPECT_EQ(view_->LevelFinger()->GetX(), c.x);
  }
}

TEST_F(GameViewTest, ClocksAndCountdowns) {
  ASSERT_TRUE(Build());
  int32_t seconds = 0;
  // These three ids run a countdown in the framework without showing the clock on the table, even
  // though a valid view is given.
  for (int id : {3, 8, 9}) {
    view_->StartClock(1, id, 12);
    EXPECT_FALSE(view_->Clock()->IsVisible()) << id;
    framework_->GetCountdown(id, &seconds);
    EXPECT_EQ(seconds, 12) << id;
  }
  view_->StartClock(2, 5, 15);
  EXPECT_TRUE(view_->Clock()->IsVisible());
  EXPECT_EQ(view_->Clock()->GetView(), 2);
  // View 5 is refused as a whole: the clock stays at view 2 and no countdown is started for id 6
  // either.
  view_->StartClock(5, 6, 15);
  EXPECT_EQ(view_->Clock()->GetView(), 2) << "a view above 4 does nothing";
  EXPECT_EQ(framework_->GetCountdown(6, &seconds), 0);
  // The visible clock was started with id 5, yet stopping id 9 hides it. Stopping also ends the
  // countdown of the given id, which had been running since the loop above.
  view_->StopClock(9);
  EXPECT_FALSE(view_->Clock()->IsVisible());
  EXPECT_EQ(framework_->GetCountdown(9, &seconds), 0) << "stopped";
}

TEST_F(GameViewTest, TheResets) {
  ASSERT_TRUE(Build());
  // With an own player at the table, the reset shows the button to revoke looking and hides the
  // one to request it.
  SeatAll(0);
  TributeCardsGameUI& v = *view_;
  EXPECT_EQ(v.Level(0), 2u);
  EXPECT_EQ(v.LevelPlayed(), 2u);
  EXPECT_EQ(v.RequiredValue(3), -1);
  EXPECT_EQ(v.TrickOwner(), -1);
  // Each value is set away from its starting state, so that the checks after the reset can tell
  // what was cleared from what was kept.
  v.SetPhase(2);
  v.SetTurnSeat(1);
  v.SetHandCount(2, 9);
  v.SetAutoPlayCount(3);
  v.ButtonOf(TributeCardsGameUI::kStart)->Show(TRUE);
  v.ReadyMark(2)->Show(TRUE);
  // Clears the turn, the card counts, the start button and the ready marks, but keeps the phase
  // and the count of automatic plays, which have to outlast a single hand.
  v.ResetForNewHand();
  EXPECT_EQ(v.TurnSeat(), -1);
  EXPECT_EQ(v.HandCount(2), 0u);
  EXPECT_EQ(v.Phase(), 2u) << "not a full reset";
  EXPECT_EQ(v.AutoPlayCount(), 3);
  EXPECT_FALSE(v.ButtonOf(TributeCardsGameUI::kStart)->IsVisible());
  EXPECT_FALSE(v.ReadyMark(2)->IsVisible());
  EXPECT_TRUE(v.CardCount(0)->IsVisible());
  EXPECT_TRUE(v.ButtonOf(TributeCardsGameUI::kRevokeLook)->IsVisible()) << "a player";
  EXPECT_FALSE(v.ButtonOf(TributeCardsGameUI::kLookRequest)->IsVisible());

  v.SetTrust(true);
  v.ResetForHandEnd();
  EXPECT_FALSE(v.TrustOn());
  EXPECT_FALSE(v.ButtonOf(TributeCardsGameUI::kRevokeLook)->IsVisible());

  // The count of 3 that survived the reset for a new hand is gone after this one.
  v.ResetForMatch();
  EXPECT_EQ(v.AutoPlayCount(), 0);
  for (int view = 0; view < 4; ++view) EXPECT_TRUE(v.CardCount(view)->IsVisible()) << view;

  v.ResetTable(true);
  EXPECT_EQ(v.Phase(), 0u);
  EXPECT_EQ(v.AutoPlayCount(), 0);
}

TEST_F(GameViewTest, TheVoiceOfAPlay) {
  ASSERT_TRUE(Build());
  RecordingView& v = *view_;
  // The 7 set here is heard again below: a pair of strength 15 is voiced as D7. Strengths above 15
  // are voiced one lower, so 16 gives S15 and 17 gives S16.
  v.Rules().wild = {3, 7, 0};
  const struct {
    uint32_t type, strength;
    int male, voice;
    const char* sound;  // null: none
  } cases[] = {
      {1, 17, 0, 1, "MainGame.SndGirl_S16"}, {2, 15, 1, 1, "MainGame.SndBoy_D7"}, {3, 9, 1, 1, "MainGame.SndBoy_S"},
      {4, 9, 1, 1, "MainGame.SndBoy_SZ"},    {7, 9, 0, 1, "MainGame.SndGirl_SDE"}, {9, 9, 0, 1, "MainGame.SndBomb"},
      {1, 16, 1, 1, "MainGame.SndBoy_S15"},  {9, 9, 1, 0, "MainGame.SndBomb"},     {0, 0, 1, 0, "MainGame.SndPass"},
      {0, 0, 1, 1, "MainGame.SndPass"},      {1, 5, 1, 0, "MainGame.SndOut"},      {12, 5, 1, 1, nullptr},
  };
  // Drops what was played while the view was made, so that the first case sees its own sound
  // alone.
  sounds_.Take();
  for (const auto& c : cases) {
    v.PlayPlaySound(c.type, c.strength, c.male, c.voice);
    const std::vector<std::string> played = sounds_.Take();
    if (c.sound) {
      EXPECT_EQ(played, std::vector<std::string>{c.sound}) << c.type;
    }
    else EXPECT_TRUE(played.empty()) << c.type;
  }
}

TEST_F(GameViewTest, TheFrameworksAnswers) {
  ASSERT_TRUE(Build());
  SeatAll(1);
  uint32_t version = 0;
  view_->GetGameVersion(&version);
  EXPECT_EQ(version, 0x0728704Eu);
  // The starting values are not 0, so a field that is left alone can be told from one that is
  // written. For a seated player x keeps its 1 while size_mode and visible become 0; for an
  // unknown player size_mode keeps its 3.
  frame::VideoPanelPlacement placement{1, 2, 3, 4};
  EXPECT_EQ(view_->GetVideoPanelPlacement(2000, kArea, &placement), 0);
  EXPECT_EQ(placement.x, 1);
  EXPECT_EQ(placement.size_mode, 0);
  EXPECT_EQ(placement.visible, 0);
  placement = {1, 2, 3, 4};
  view_->GetVideoPanelPlacement(99, 99, &placement);
  EXPECT_EQ(placement.size_mode, 3) << "an unknown player";
  // Both the number and the character form count as a match, so 1 and '1' give the same answer
  // here, as 0 and '0' do below.
  EXPECT_EQ(view_->TestGenderByte1(1), 1);
  EXPECT_EQ(view_->TestGenderByte1('1'), 1);
  EXPECT_EQ(view_->TestGenderByte1('0'), 0);
  EXPECT_EQ(view_->TestGenderByte0(0), 1);
  EXPECT_EQ(view_->TestGenderByte0('0'), 1);
  EXPECT_EQ(view_->TestGenderByte0('1'), 0);
  EXPECT_EQ(view_->GetPropsTextColour(), 0xFFFF0000u);
  frame::Player* p2 = nullptr;
  ASSERT_EQ(framework_->GetPlayerBySeat(2, &p2), 1);
  // The player passed sits at seat 2. With a first argument of 1 the answer is 0 for that seat and
  // 1 for another; with a first argument of 0 it is 0 even for seat 3.
  EXPECT_EQ(view_->MatchPlayer(1, 2, nullptr, p2), 0);
  EXPECT_EQ(view_->MatchPlayer(1, 3, nullptr, p2), 1);
  EXPECT_EQ(view_->MatchPlayer(0, 3, nullptr, p2), 0);
}

// One message of every server id at its exact size is taken; a byte more
// or less, or no body, is not; ids the client only sends are ignored.
TEST_F(GameViewTest, EveryMessageAtItsExactSize) {
  ASSERT_TRUE(Build());
  // Walks the message table itself, so a message added there is tried here with no further change.
  for (const m::GameMessageSpec& spec : m::GameMessageTable()) {
    SCOPED_TRACE(spec.name);
    if (spec.size == m::kAnySize) {
      for (uint16_t size : {0, 1, 300}) {
        // One byte more than announced, which also keeps data() pointing at real storage when the
        // size is 0.
        std::vector<uint8_t> body(size + 1, 0);
        EXPECT_EQ(view_->OnGameMessage(spec.id, body.data(), size), 0);
      }
      EXPECT_EQ(view_->OnGameMessage(spec.id, nullptr, 0), 0);
      continue;
    }
    // The buffer is as long as the largest size tried, so even the oversized call announces no
    // more bytes than exist. The handler answers 0 whether it takes a body or not, which is why
    // the checks after the loop look at effects instead.
    std::vector<uint8_t> body(spec.size + 1, 0);
    for (int size : {spec.size - 1, spec.size + 1, spec.size})
      EXPECT_EQ(view_->OnGameMessage(spec.id, body.data(), static_cast<uint16_t>(size)), 0);
    EXPECT_EQ(view_->OnGameMessage(spec.id, nullptr, static_cast<uint16_t>(spec.size)), 0);
  }
  // Observable effects: an information line and a web address.
  m::InfoText info{};
  std::memset(info.text, 'a', 64);  // no NUL within the field
  std::vector<uint8_t> bytes = m::EncodeBody(info);
  ASSERT_EQ(bytes.size(), 64u);
  // One byte short of the field, so the body is dropped and the line stays empty. The same bytes
  // at 64 are then shown in full, which also proves that reading stops at the end of the field
  // without a NUL.
  view_->OnGameMessage(m::kInfoText, bytes.data(), 63);
  EXPECT_STREQ(view_->InfoLine()->GetText(), "");
  view_->OnGameMessage(m::kInfoText, bytes.data(), 64);
  EXPECT_EQ(std::string(view_->InfoLine()->GetText()), std::string(64, 'a'));
  m::WebAddress address{};
  address.index = 4;
  std::strcpy(address.address, "http://x/");
  bytes = m::EncodeBody(address);
  // 259 is one less than the exact size of 260, so the entry at index 4 stays empty until the
  // second call.
  view_->OnGameMessage(m::kWebAddress, bytes.data(), 259);
  EXPECT_EQ(view_->WebAddressAt(4), "");
  view_->OnGameMessage(m::kWebAddress, bytes.data(), 260);
  EXPECT_EQ(view_->WebAddressAt(4), "http://x/");
  address.index = 9;
  bytes = m::EncodeBody(address);
  view_->OnGameMessage(m::kWebAddress, bytes.data(), 260);
  m::TableOptions options{};
  options.baseScore = 50;
  bytes = m::EncodeBody(options);
  view_->OnGameMessage(m::kTableOptions, bytes.data(), 132);
  EXPECT_EQ(view_->Options().baseScore, 50u);
  // A sent-only id arriving is ignored.
  bytes.assign(71, 0);
  view_->OnGameMessage(m::kPlayCards, bytes.data(), 71);
}

}  // namespace
}  // namespace guandan::test
