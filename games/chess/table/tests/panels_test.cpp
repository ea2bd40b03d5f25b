// The hint, end and rule panels on the settable layer clock: buttons by
// message type and mode, the countdowns and their answers, the cut message,
// the end panel's score places and the digits-only fields.
#include "chess/table/panels.h"
#include "platform/kernel/clock.h"
#include "shell_fixture.h"
#include "table_fixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace chess::table {
namespace {

using test::Note;
using test::Recorder;

// Deadlines are kept in whole seconds. Starting at exactly 100 s makes a ten-second deadline 110
// s, and the tests can name the millisecond at which a panel closes.
constexpr uint64_t kPanelClockStart = 100000;  // a whole second

// The panels report to a recording target. Time moves only when a test says so, so no countdown
// runs out by itself between two checks.
class ChessPanels : public test::TableTest {
 protected:
  void SetUp() override {
    TableTest::SetUp();
    MakeWindow(400, 320);
    platform::clock::SetTestClock(kPanelClockStart, 0);
    target_ = std::make_unique<Recorder>();
    ASSERT_TRUE(target_->Create("游戏区", 1, 1, nullptr, 0));
  }
  void TearDown() override {
    owner_.reset();
    // The panels were created with a pointer to this recorder, so it goes only after owner_ has
    // been released.
    target_.reset();
    TableTest::TearDown();
  }
  // Builds a panel that reports to target_ and hands it to the shell at (20, 20). Tests use the
  // pointer but never delete it.
  template <typename Panel>
  Panel* Make(const char* name) {
    auto* panel = new Panel;
    EXPECT_TRUE(panel->Create(name, 0, 0, target_.get(), 0));
    EXPECT_TRUE(shell()->AddChild(panel, 20, 20));
    return panel;
  }
  // The clock moved on by `ms`, then one frame's update pass.
  void Later(GUI*, uint64_t ms) {
    // The clock moves first, so the update pass already sees the new time when it compares it with
    // a deadline.
    platform::clock::Advance(ms);
    shell()->UpdateTree(ms / 1000.0f);
  }
  std::vector<Note> Answers() const { return target_->Of(kNotifyPanelAnswer); }
  std::unique_ptr<Recorder> target_;
};

// ---- HintPanel

TEST_F(ChessPanels, HintButtonsByType) {
  auto* hint = Make<HintPanel>("提示面板");
  struct Case {
    uint32_t type;
    bool cancel, reject;
  };
  // Cancel and reject never appear together: types 1 and 3 offer reject, 2 and 5 cancel, and 4, 6
  // and 7 just OK.
  const Case cases[] = {{1, false, true}, {2, true, false}, {3, false, true}, {4, false, false},
                        {5, true, false}, {6, false, false}, {7, false, false}};
  for (const Case& c : cases) {
    hint->ShowMessage("你确定要认输吗？", c.type);
    EXPECT_TRUE(hint->IsVisible()) << c.type;
    EXPECT_TRUE(hint->okButton()->IsVisible()) << c.type;
    EXPECT_EQ(hint->cancelButton()->IsVisible(), c.cancel) << c.type;
    EXPECT_EQ(hint->rejectButton()->IsVisible(), c.reject) << c.type;
    EXPECT_EQ(hint->type(), c.type);
    // One button stands in the middle, two side by side.
    const int32_t w = hint->okButton()->GetWidth();
    const int32_t n = c.cancel || c.reject ? 2 : 1;
    // The gap of 10 is taken off even for a single button, which therefore stands 5 to the left of
    // the exact middle.
    EXPECT_EQ(hint->okButton()->GetX(), (hint->GetWidth() - w * n - 10) / 2) << c.type;
    EXPECT_EQ(hint->okButton()->GetY(), 135);
  }
}

TEST_F(ChessPanels, HintOfAnUnknownTypeChangesNothingButIsShown) {
  auto* hint = Make<HintPanel>("提示面板");
  hint->ShowMessage("保存成功！", kHintInformation);
  const uint32_t deadline = hint->deadline();
  // Time moves on so that a deadline set afresh would differ from the one remembered above.
  platform::clock::Advance(3000);
  hint->Show(FALSE);
  // Type 8 is past the last known type: text, type, buttons and deadline all stay, and the panel
  // merely comes back into view.
  hint->ShowMessage("另一条", 8);
  EXPECT_TRUE(hint->IsVisible());
  EXPECT_STREQ(hint->message()->GetText(), "保存成功！");
  EXPECT_EQ(hint->deadline(), deadline);
  EXPECT_EQ(hint->type(), kHintInformation);
  EXPECT_FALSE(hint->cancelButton()->IsVisible());
}

TEST_F(ChessPanels, HintLeftAloneClosesAfterTenSecondsAnsweringZero) {
  auto* hint = Make<HintPanel>("提示面板");
  hint->ShowMessage("保存成功！", kHintInformation);
  Later(hint, 4000);
  // The deadline is 110 s and the clock stands at 104 s, so 6 are left.
  EXPECT_STREQ(hint->countdownLabel()->GetText(), "6秒后关闭");
  // Placed from the right edge by its own width, so the label has to be moved whenever its text
  // changes length.
  EXPECT_EQ(hint->countdownLabel()->GetX(), hint->GetWidth() - 16 - hint->countdownLabel()->GetWidth());
  // Now 110.999 s, which counts as 110. The panel closes only when the whole second is past the
  // deadline, so the wait is eleven seconds in this test.
  Later(hint, 6999);
  EXPECT_TRUE(hint->IsVisible());
  EXPECT_TRUE(Answers().empty());
  Later(hint, 1);
  EXPECT_FALSE(hint->IsVisible());
  EXPECT_FALSE(hint->countdownLabel()->IsVisible());
  // The answer names the message type first and then 0, the same as a refusal.
  EXPECT_EQ(Answers(), (std::vector<Note>{{hint, kNotifyPanelAnswer, kHintInformation, 0}}));
  // Running out must also end the countdown, or later updates would answer again.
  Later(hint, 20000);
  EXPECT_EQ(Answers().size(), 1u);
}

TEST_F(ChessPanels, HintMessageIsCutAtThirtySevenCharacters) {
  auto* hint = Make<HintPanel>("提示面板");
  struct Case {
    std::string text, shown;
  };
  std::string chinese, chinese37;
  for (int i = 0; i < 40; ++i) chinese += "将";
  for (int i = 0; i < 37; ++i) chinese37 += "将";
  // The limit counts characters, not bytes: two letters leave room for 35 Chinese characters,
  // which take two bytes each.
  const std::string mixed = "ab" + chinese;  // two single bytes count as two characters
  const Case cases[] = {{chinese, chinese37},
                        {mixed, "ab" + chinese37.substr(0, 35 * 2)},
                        {std::string(50, 'x'), std::string(37, 'x')},
                        {"短消息", "短消息"}};
  for (const Case& c : cases) {
    hint->ShowMessage(c.text.c_str(), kHintInformation);
    EXPECT_EQ(hint->message()->GetText(), c.shown);
  }
  hint->ShowMessage("", kHintInformation);
  EXPECT_FALSE(hint->IsVisible()) << "an empty text closes without an answer";
  EXPECT_EQ(hint->deadline(), 0u);
  EXPECT_TRUE(Answers().empty());
}

TEST_F(ChessPanels, EveryHintButtonHidesThePanelAndAnswersOnce) {
  auto* hint = Make<HintPanel>("提示面板");
  struct Case {
    uint32_t type;
    uiButton* (HintPanel::*get)() const;
    LPARAM answer;
  };
  const Case cases[] = {{kHintQuestion, &HintPanel::okButton, 1},
                        {kHintQuestion, &HintPanel::cancelButton, 0},
                        {kHintDrawOffered, &HintPanel::rejectButton, 0}};
  for (const Case& c : cases) {
    // The same panel and recorder serve all cases, so answers of the previous one have to go.
    target_->notes.clear();
    hint->ShowMessage("对方请求和棋。", c.type);
    (hint->*c.get)()->Click();
    EXPECT_FALSE(hint->IsVisible());
    // Well past the ten seconds of the countdown: if the click had not stopped it, a second answer
    // would show up here.
    Later(hint, 30000);
    EXPECT_EQ(Answers(), (std::vector<Note>{{hint, kNotifyPanelAnswer, c.type, c.answer}}));
  }
}

TEST_F(ChessPanels, HintCountdownOfItsOwnLength) {
  auto* hint = Make<HintPanel>("提示面板");
  hint->ShowMessage("要离开吗？", kHintQuestion);
  // Must follow ShowMessage, which starts a countdown of its own and would overwrite this length.
  hint->SetCountdown(30);
  // Exactly at the deadline the panel is still open; one more second closes it.
  Later(hint, 30000);
  EXPECT_TRUE(hint->IsVisible());
  Later(hint, 1000);
  EXPECT_FALSE(hint->IsVisible());
  hint->ShowMessage("要离开吗？", kHintQuestion);
  // Zero switches the countdown off altogether instead of closing the panel at once.
  hint->SetCountdown(0);
  EXPECT_FALSE(hint->countdownLabel()->IsVisible());
  Later(hint, 60000);
  EXPECT_TRUE(hint->IsVisible()) << "no countdown, no close";
}

// ---- EndPanel

TEST_F(ChessPanels, EndScoresStandByTheirSign) {
  auto* end = Make<EndPanel>("结算对话框");
  // Centres counted twice, so an odd width loses nothing.
  auto centre2 = [](GUI* label) { return 2 * label->GetX() + label->GetWidth(); };
  end->SetResult({"红方", "黑方", 5, -5}, TRUE);
  const int32_t positive1 = centre2(end->score(0)), negative2 = centre2(end->score(1));
  // The signs are swapped while the rows stay, so each label is measured once as a gain and once
  // as a loss.
  end->SetResult({"红方", "黑方", -5, 5}, FALSE);
  const int32_t negative1 = centre2(end->score(0)), positive2 = centre2(end->score(1));
  // 14 in doubled units is 7 pixels: a positive score stands that far to the right of a negative
  // one. The tolerance of 1 allows for halving an odd width.
  EXPECT_NEAR(positive1 - negative1, 14, 1);
  EXPECT_NEAR(positive2 - negative2, 14, 1);
  EXPECT_STREQ(end->score(0)->GetText(), "-5");
  EXPECT_STREQ(end->name(1)->GetText(), "黑方");
  // The second argument of SetResult decides whether the game can be saved.
  EXPECT_FALSE(end->saveButton()->IsEnable());
  EXPECT_LT(end->name(1)->GetY(), end->name(0)->GetY()) << "row 2 stands above row 1";
}

TEST_F(ChessPanels, EndButtons) {
  auto* end = Make<EndPanel>("结算对话框");
  end->SetResult({"红方", "黑方", 12, -12}, TRUE);
  end->saveButton()->Click();
  EXPECT_EQ(target_->Of(kNotifyEndSave), (std::vector<Note>{{end, kNotifyEndSave, 0, 0}}));
  // Saving leaves the panel open; only OK closes it, and without sending another save.
  EXPECT_TRUE(end->IsVisible());
  end->okButton()->Click();
  EXPECT_FALSE(end->IsVisible());
  EXPECT_EQ(target_->Of(kNotifyEndSave).size(), 1u);
  EXPECT_TRUE(end->IsDraggable());
}

// ---- RulePanel

TEST_F(ChessPanels, RuleButtonsBySet) {
  auto* rule = Make<RulePanel>("规则面板");
  struct Case {
    uint32_t set;
    bool ok, agree, change, changeEnabled, reject;
  };
  const Case cases[] = {{0, true, false, false, false, false},
                        {1, false, true, true, true, true},
                        {2, true, false, false, false, false},
                        {3, false, true, true, false, true}};
  for (const Case& c : cases) {
    // Mode and button set are separate: ShowButtons chooses what is visible, while `mode` decides
    // which answer is sent. A caller has to set both.
    rule->mode = c.set;
    rule->ShowButtons(c.set);
    EXPECT_TRUE(rule->IsVisible());
    EXPECT_EQ(rule->okButton()->IsVisible(), c.ok) << c.set;
    EXPECT_EQ(rule->agreeButton()->IsVisible(), c.agree) << c.set;
    EXPECT_EQ(rule->changeButton()->IsVisible(), c.change) << c.set;
    if (c.change) {
      EXPECT_EQ(rule->changeButton()->IsEnable(), c.changeEnabled) << c.set;
    }
    EXPECT_EQ(rule->rejectButton()->IsVisible(), c.reject) << c.set;
    // The fields are locked in the sets that offer agree and reject, and can be edited in the sets
    // with OK.
    EXPECT_EQ(rule->field(0)->record().readOnly, c.set == 1 || c.set == 3) << c.set;
  }
  // A length is waiting here, yet an unknown set must not start it.
  rule->SetCountdown(20);
  rule->ShowButtons(7);
  EXPECT_EQ(rule->deadline(), 0u) << "another set starts no countdown";
}

TEST_F(ChessPanels, RuleTimeOutAnswersByMode) {
  auto* rule = Make<RulePanel>("规则面板");
  struct Case {
    uint32_t mode;
    WPARAM answer;
  };
  // Silence counts as consent: modes 1 and 3 answer agreed, while modes 0 and 2 send the values as
  // proposed or altered.
  for (const Case& c : {Case{0, kRuleProposed}, Case{1, kRuleAgreed}, Case{2, kRuleAltered}, Case{3, kRuleAgreed}}) {
    target_->notes.clear();
    rule->mode = c.mode;
    // Only stores the length for ShowButtons, which starts the countdown. This is the reverse of
    // the order used with the hint panel.
    rule->SetCountdown(20);
    rule->ShowButtons(c.mode);
    Later(rule, 5000);
    EXPECT_STREQ(rule->countdownLabel()->GetText(), "15秒后关闭");
    Later(rule, 15000);
    // 5 + 15 = 20 s is exactly the deadline, so nothing has been sent yet; the next second does
    // it.
    EXPECT_TRUE(Answers().empty()) << c.mode;
    Later(rule, 1000);
    EXPECT_FALSE(rule->IsVisible());
    EXPECT_EQ(Answers(), (std::vector<Note>{{rule, kNotifyPanelAnswer, c.answer, 0}})) << c.mode;
  }
}

TEST_F(ChessPanels, EveryRuleButtonHidesThePanelAndAnswersOnce) {
  auto* rule = Make<RulePanel>("规则面板");
  struct Case {
    uint32_t mode, set;
    uiButton* (RulePanel::*button)() const;
    // A list, so that an empty one can say that nothing is sent, as for OK pressed in mode 1. The
    // panel still closes then.
    std::vector<WPARAM> answers;
  };
  const Case cases[] = {{0, 0, &RulePanel::okButton, {kRuleProposed}},
                        {2, 2, &RulePanel::okButton, {kRuleAltered}},
                        {1, 0, &RulePanel::okButton, {}},
                        {1, 1, &RulePanel::agreeButton, {kRuleAgreed}},
                        {1, 1, &RulePanel::rejectButton, {kRuleRejected}},
                        {1, 1, &RulePanel::changeButton, {kRuleChange}}};
  for (const Case& c : cases) {
    target_->notes.clear();
    rule->mode = c.mode;
    rule->SetCountdown(20);
    rule->ShowButtons(c.set);
    (rule->*c.button)()->Click();
    EXPECT_FALSE(rule->IsVisible());
    // Three times the countdown, to show that the click ended it.
    Later(rule, 60000);
    std::vector<WPARAM> answers;
    for (const Note& n : Answers()) answers.push_back(n.wparam);
    EXPECT_EQ(answers, c.answers) << c.mode << " " << c.set;
  }
}

TEST_F(ChessPanels, ChangeLeadsToModeTwoWithTwentySeconds) {
  auto* rule = Make<RulePanel>("规则面板");
  rule->mode = 1;
  rule->SetCountdown(20);
  rule->ShowButtons(1);
  rule->changeButton()->Click();
  ASSERT_EQ(Answers().back().wparam, kRuleChange);
  // What the game area does with the answer.
  rule->mode = 2;
  // The new round gets a full countdown of its own, not the rest of the first one.
  rule->SetCountdown(20);
  rule->ShowButtons(2);
  EXPECT_FALSE(rule->field(0)->record().readOnly);
  Later(rule, 20000);
  EXPECT_TRUE(rule->IsVisible());
  Later(rule, 1000);
  EXPECT_EQ(Answers().back().wparam, kRuleAltered);
}

TEST_F(ChessPanels, RuleFieldsTakeDigitsOnly) {
  auto* rule = Make<RulePanel>("规则面板");
  rule->SetValues(15, 3, 60);
  // -1 is no value a field can give, so an output left unwritten would be noticed.
  int32_t a = -1, b = -1, c = -1;
  rule->GetValues(&a, &b, &c);
  EXPECT_EQ((std::vector<int32_t>{a, b, c}), (std::vector<int32_t>{15, 3, 60}));
  DigitEdit* field = rule->field(0);
  field->SetText("");
  // 7 and 2 are the first two digits and fill the field. The 9 is a digit too but is turned away
  // by the length limit.
  for (char typed : std::string("a-+7x 2.9")) field->OnChar(static_cast<WPARAM>(typed), 0);
  EXPECT_STREQ(field->GetText(), "72") << "at most two digits";
  rule->field(2)->SetText("");
  // Spaces around the number do not keep it from being read as 8.
  rule->field(1)->SetText(" 8 ");
  rule->GetValues(&a, &b, &c);
  EXPECT_EQ((std::vector<int32_t>{a, b, c}), (std::vector<int32_t>{72, 8, 0})) << "an empty field reads 0";
  // The second field is hidden, but its value is still set and read like the others.
  EXPECT_FALSE(rule->field(1)->IsVisible());
}

TEST_F(ChessPanels, PicturesOfThePanels) {
  struct Shot {
    GUI* panel;
    const char* picture;
  };
  auto* hint = Make<HintPanel>("提示面板");
  hint->ShowMessage("对方请求悔棋，是否同意？", kHintTakeBackAsked);
  // Updates with no time passed, so the countdown label has its text before the picture is taken.
  hint->OnUpdate(0);
  auto* end = Make<EndPanel>("结算对话框");
  end->SetResult({"楚河棋手", "汉界棋手", 12, -12}, TRUE);
  auto* rule = Make<RulePanel>("规则面板");
  rule->SetValues(20, 0, 60);
  rule->mode = 1;
  rule->SetCountdown(20);
  rule->ShowButtons(1);
  rule->OnUpdate(0);
  for (const Shot& shot : {Shot{hint, "hint_panel.png"}, Shot{end, "end_panel.png"}, Shot{rule, "rule_panel.png"}}) {
    // All three panels stand at the same place, so the other two must be hidden for each picture.
    for (GUI* panel : {static_cast<GUI*>(hint), static_cast<GUI*>(end), static_cast<GUI*>(rule)})
      panel->Show(panel == shot.panel);
    Draw();
    SavePicture(shot.picture);
    EXPECT_NE(::engine::test::WindowPixel(window_, 20 + shot.panel->GetWidth() / 2, 20 + 60), 0x203040u);
  }
}

}  // namespace
}  // namespace chess::table
