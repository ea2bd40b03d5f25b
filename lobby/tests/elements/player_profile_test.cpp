// The profile dialog as the root of the test window: sample texts and the
// record's fields, the gender option, the apply state and the buttons, the
// log line, dragging from the title band, and the fading buttons.
#include "widget_window.h"

#include "engine/log/engine_log.h"
#include "lobby/PlayerProfileDlg.h"
#include "platform/user/input.h"
#include "platform/user/winuser.h"
#include "test_support.h"

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

namespace lobby {
namespace {

// Keeps the close requests instead of closing the window.
class RecordingProfileDlg : public PlayerProfileDlg {
 public:
  // Swallows WM_CLOSE after counting it, so one test can press OK and Cancel in turn on the same
  // living dialog. Other messages reach the real dialog unchanged.
  LRESULT WindowProc(UINT message, WPARAM wparam, LPARAM lparam) override {
    if (message == WM_CLOSE) {
      ++closes;
      return 0;
    }
    return PlayerProfileDlg::WindowProc(message, wparam, lparam);
  }
  int closes = 0;
};

// Flushes first so that lines still buffered are in the file, then counts matches in the file
// itself. The search resumes one byte after a hit, so overlapping hits count too: "aa" occurs
// twice in "aaa". Without an open log the result is -1, which no real count can equal.
int CountInLog(const std::string& text) {
  engine::EngineLog* log = engine::GetEngineLog();
  if (log == nullptr) return -1;
  log->Flush();
  std::ifstream file(engine::test::LinuxForm(log->FilePath()), std::ios::binary);
  std::stringstream content;
  content << file.rdbuf();
  const std::string all = content.str();
  int count = 0;
  for (size_t at = all.find(text); at != std::string::npos; at = all.find(text, at + 1)) ++count;
  return count;
}

class PlayerProfileTest : public widgets::test::WidgetWindow {
 protected:
  void SetUp() override {
    WidgetWindow::SetUp();
    // A skip in the base SetUp returns from that function only, so it has to be asked for here
    // before the window is used.
    if (IsSkipped()) return;
    // The 40 by 20 size feeds the sums of the layout test, and the first two colours are the idle
    // and hover looks that the fading test reads back.
    for (const char* look : {"Interface.BtnClose", "Interface.BtnMinimize", "MsgDlg.BtnOK", "MsgDlg.BtnCancel",
                             "Interface.BtnApply"})
      ASSERT_TRUE(widgets::test::AddAnimation(look, 40, 20, {0x203040, 0xF0F0F0, 0x607080, 0x8090A0}));
    ASSERT_TRUE(widgets::test::AddAnimation("Interface.StyleView1", 30, 30, {0x304050}));
    ASSERT_TRUE(widgets::test::AddAnimation("Interface.BtnRadio", 12, 12, {0x101010, 0x202020, 0x303030, 0x404040}));
    ASSERT_TRUE(widgets::test::AddAnimation("Interface.StyleView0", 30, 30, {0x405060}));
    ASSERT_TRUE(widgets::test::AddAnimation("Interface.FaceLayer", 48, 56, {0x506070}));
    ASSERT_TRUE(widgets::test::AddAnimation("Interface.FaceM", 44, 52, {0x800000, 0x008000}));
    ASSERT_TRUE(widgets::test::AddAnimation("Interface.SlowLayer", 48, 56, {0x607080}));
    // A log of this process alone: the cases run in parallel processes.
    const std::string name = "profile-test-" + std::to_string(getpid());
    // The log has to be open before the dialog is created, because creation already writes the
    // line that the first test counts.
    ASSERT_TRUE(engine::OpenEngineLog(name.c_str(), 0, FALSE));
    ASSERT_NE(engine::GetEngineLog(), nullptr);
    logPath_ = engine::test::LinuxForm(engine::GetEngineLog()->FilePath());
    // The baseline is taken before the dialog exists, so the line written at creation shows up as
    // exactly one more.
    logged_ = CountInLog(PlayerProfileDlg::kServiceMissing);
    Open(500, 250);
    dialog_ = new RecordingProfileDlg;
    ASSERT_TRUE(dialog_->CreateWithAnimation("玩家资料", "Interface.StyleView1", 500, 250, nullptr, 0));
    ASSERT_TRUE(shell_->AddChild(dialog_, 0, 0));
    dialog_->SetSize(500, 250);
    Frames();
  }
  void TearDown() override {
    if (dialog_ != nullptr) {
      // The dialog is detached before it is deleted, so the shell is not left with a pointer to
      // it. The pointer is still null when SetUp stopped early.
      dialog_->RemoveFromParent(FALSE);
      delete dialog_;
    }
    WidgetWindow::TearDown();
    engine::CloseEngineLog();
    // The path was saved in SetUp because the log object is gone by now. An empty path means that
    // SetUp never got as far as opening the log.
    if (!logPath_.empty()) std::remove(logPath_.c_str());
  }
  // The account holds a percent sequence on purpose: the tests expect it to be shown as typed, not
  // turned into a space.
  static LoginRecord Record(uint8_t sex) {
    LoginRecord r;
    r.SetNickname("小明");
    r.SetTypedAccount("ming%20");
    r.numberId = 4711;
    r.sex = sex;
    return r;
  }
  // Aims 5 pixels inside the top left corner, well within a 40 by 20 button, and runs frames so
  // the result of the click is in place.
  void Click(engine::GUI* element) {
    ClickAt(element->GetScreenX() + 5, element->GetScreenY() + 5);
    Frames();
  }

  int logged_ = 0;
  std::string logPath_;
  RecordingProfileDlg* dialog_ = nullptr;
};

TEST_F(PlayerProfileTest, SampleTextsUntilARecordAndTheGenderOfTheSexByte) {
  EXPECT_EQ(CountInLog(PlayerProfileDlg::kServiceMissing), logged_ + 1) << "once at creation";
  EXPECT_STREQ(dialog_->nicknameField()->GetText(), "微妙的平衡");
  EXPECT_STREQ(dialog_->numberField()->GetText(), "123456789");
  EXPECT_STREQ(dialog_->title()->GetText(), "玩家资料");

  // A null record empties the texts and shows number 0; it does not bring the sample texts back.
  dialog_->SetRecord(nullptr);
  EXPECT_STREQ(dialog_->nicknameField()->GetText(), "");
  EXPECT_STREQ(dialog_->accountField()->GetText(), "");
  EXPECT_STREQ(dialog_->numberField()->GetText(), "0");

  // The byte is a character, so '0' is 48 and not 0. Both of these give female, while '1' and the
  // unexpected 'x' give male.
  const struct {
    uint8_t sex;
    int32_t option;
  } cases[] = {{'0', PlayerProfileDlg::kFemale}, {'1', PlayerProfileDlg::kMale}, {'x', PlayerProfileDlg::kMale},
               {0, PlayerProfileDlg::kFemale}};
  for (const auto& c : cases) {
    SCOPED_TRACE(int(c.sex));
    const LoginRecord r = Record(c.sex);
    dialog_->SetRecord(&r);
    EXPECT_TRUE(dialog_->genderGroup()->IsOptionChecked(c.option));
    // The expression 3 - option names the opposite choice only while the two option ids add up to
    // 3.
    EXPECT_FALSE(dialog_->genderGroup()->IsOptionChecked(3 - c.option));
    EXPECT_EQ(dialog_->face()->GetFrameIndex(), c.option == PlayerProfileDlg::kMale ? 1 : 0);
    EXPECT_STREQ(dialog_->nicknameField()->GetText(), "小明");
    EXPECT_STREQ(dialog_->accountField()->GetText(), "ming%20");
    EXPECT_STREQ(dialog_->numberField()->GetText(), "4711");
  }
}

TEST_F(PlayerProfileTest, OkClosesWithoutAChangeAndKeepsTheDialogOpenWithOne) {
  const LoginRecord r = Record('1');
  dialog_->SetRecord(&r);
  EXPECT_FALSE(dialog_->UpdateApply());
  Click(dialog_->okButton());
  // Pumping before the count lets a close request that was posted, not sent, arrive as well.
  engine::test::PumpFor(20);
  EXPECT_EQ(dialog_->closes, 1);

  // The choice is moved by two calls, one clearing the old option and one setting the new.
  dialog_->genderGroup()->SetOptionChecked(PlayerProfileDlg::kMale, FALSE);
  dialog_->genderGroup()->SetOptionChecked(PlayerProfileDlg::kFemale, TRUE);
  EXPECT_TRUE(dialog_->UpdateApply());
  // The count is taken afresh, since creating the dialog has already logged this text once. The
  // click below may add just one line.
  const int before = CountInLog(PlayerProfileDlg::kServiceMissing);
  Click(dialog_->okButton());
  engine::test::PumpFor(20);
  EXPECT_EQ(dialog_->closes, 1) << "the failed apply leaves it open";
  EXPECT_EQ(CountInLog(PlayerProfileDlg::kServiceMissing), before + 1);
  EXPECT_TRUE(dialog_->genderGroup()->IsOptionChecked(PlayerProfileDlg::kFemale)) << "the change stays";

  dialog_->nicknameField()->SetText("别名", 4, FALSE);
  // Gender goes back to the record's male, so the nickname alone has to make UpdateApply report a
  // change.
  dialog_->genderGroup()->SetOptionChecked(PlayerProfileDlg::kFemale, FALSE);
  dialog_->genderGroup()->SetOptionChecked(PlayerProfileDlg::kMale, TRUE);
  EXPECT_TRUE(dialog_->UpdateApply()) << "the nickname differs";
  // Cancel closes even with an edit pending and restores the record's values, which is why
  // UpdateApply turns false afterwards.
  Click(dialog_->cancelButton());
  engine::test::PumpFor(20);
  EXPECT_EQ(dialog_->closes, 2);
  EXPECT_STREQ(dialog_->nicknameField()->GetText(), "小明") << "edits dropped";
  EXPECT_FALSE(dialog_->UpdateApply());
}

TEST_F(PlayerProfileTest, ButtonsAreLaidOutFromTheRight) {
  // The top row ends 7 pixels from the right edge and its buttons touch: 500 - 7 - 40 = 453 for
  // close, 413 for minimize.
  EXPECT_EQ(dialog_->closeButton()->GetX(), 500 - 7 - 40);
  EXPECT_EQ(dialog_->minimizeButton()->GetX(), 500 - 7 - 80);
  // The lower row steps by 50, a 40 pixel button and a 10 pixel gap, giving 440, 390 and 340 from
  // cancel to apply.
  EXPECT_EQ(dialog_->cancelButton()->GetX(), 500 - 10 - 10 - 40);
  EXPECT_EQ(dialog_->okButton()->GetX(), 500 - 10 - 2 * 50);
  EXPECT_EQ(dialog_->applyButton()->GetX(), 500 - 10 - 3 * 50);
  EXPECT_EQ(dialog_->applyButton()->GetY(), 250 - 6 - 20);
}

TEST_F(PlayerProfileTest, APressAboveTheBandLineDragsTheWindow) {
  // The two rows lie on either side of the limit: a press at 30 drags the window, one at 31 leaves
  // it where it is.
  for (const int y : {30, 31}) {
    SCOPED_TRACE(y);
    RECT before{};
    GetWindowRect(window_, &before);
    MouseTo(200, y);
    // Screen coordinates are fixed before the drag, so the target does not shift along with the
    // moving window.
    const POINT at{before.left + 200, before.top + y};
    // This thread is busy pumping from the press onwards, so a second one supplies the move after
    // 100 ms and the release 50 ms later, both within the 250 ms pump.
    std::thread hand([at] {
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
      platform::user::InjectMouseMove(at.x + 30, at.y + 20);
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
      platform::user::InjectMouseButton(platform::user::MouseButton::Left, false);
    });
    platform::user::InjectMouseButton(platform::user::MouseButton::Left, true);
    engine::test::PumpFor(250);
    // The thread must be joined before its object goes out of scope, otherwise the program
    // terminates.
    hand.join();
    engine::test::PumpFor(20);
    RECT after{};
    GetWindowRect(window_, &after);
    EXPECT_EQ(after.left - before.left, y == 30 ? 30 : 0);
    EXPECT_EQ(after.top - before.top, y == 30 ? 20 : 0);
    // The first pass has moved the window by 30 and 20, so the base fixture's rectangle is read
    // again before the next one.
    GetWindowRect(window_, &rect_);
  }
}

TEST_F(PlayerProfileTest, TheFadingButtonsFadeInOnHover) {
  widgets::FadeButton* ok = dialog_->okButton();
  ASSERT_NE(ok->layer(), nullptr);
  // The pointer is parked away from the button, so the first reading shows the idle look.
  MouseTo(10, 150);
  Frames(5);
  const uint32_t idle = Pixel(ok->GetScreenX() + 20, ok->GetScreenY() + 10);
  MouseTo(ok->GetScreenX() + 20, ok->GetScreenY() + 10);
  // The fade needs several frames; the check below wants the exact hover colour, not a mixture on
  // the way to it.
  Frames(20);
  const uint32_t hovered = Pixel(ok->GetScreenX() + 20, ok->GetScreenY() + 10);
  EXPECT_EQ(idle, 0x203040u);
  EXPECT_EQ(hovered, 0xF0F0F0u) << "the hover look faded in";
}

}  // namespace
}  // namespace lobby
