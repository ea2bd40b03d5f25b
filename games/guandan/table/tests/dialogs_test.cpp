// The table dialogs in a headless window: the answers of the confirm and
// notice dialogs, the pooled look-request dialogs, and the gift dialog's
// looks and countdown on the frozen clock.
#include "guandan/table/table_dialogs.h"
#include "platform/kernel/clock.h"
#include "table_window.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace guandan {
namespace {

// Puts dialogs into a headless window, clicks their buttons through queued steps and reads what
// they told the note taker. Clicks and waits happen inside RunSteps, so a test first builds its
// steps and then checks what they recorded; locals captured by reference must live until that call
// returns. The look-request dialogs come from a pool shared by the process, where a dialog leaves
// on Take and comes back on Release. The gift dialog's countdown is moved by advancing the clock
// between frames.
class Dialogs : public test::TableWindow {};

TEST_F(Dialogs, ConfirmAndNoticeAnswer1534AndHide) {
  struct Case {
    bool notice;
    bool ok;
    // The values sent with the dialog's notification: 1 for OK, 0 for cancel, none where it hides
    // silently.
    std::vector<WPARAM> answers;
  };
  const Case cases[] = {
      {false, true, {1}},
      {false, false, {0}},
      {true, true, {1}},
      {true, false, {}},  // the notice's cancel only hides
  };
  std::vector<TableDialog*> dialogs;
  std::vector<Step> steps;
  std::vector<std::vector<WPARAM>> answers;
  for (const Case& c : cases) {
    TableDialog* dialog = nullptr;
    if (c.notice) {
      auto* notice = Add<NoticeDialog>(100, 100);
      EXPECT_FALSE(notice->CancelButton()->IsVisible());
      notice->ShowText("提示");
      notice->CancelButton()->Show(TRUE);  // hidden by default; shown here to press it
      dialog = notice;
    } else {
      auto* confirm = Add<ConfirmDialog>(100, 100);
      confirm->ShowText("确定吗?");
      EXPECT_EQ(confirm->Label()->GetPosition().y, 55);
      dialog = confirm;
    }
    // All four dialogs lie at the same point, so each stays hidden until its own step shows it;
    // otherwise a click could land on another one.
    dialog->Show(FALSE);
    EXPECT_TRUE(dialog->IsDraggable());
    EXPECT_EQ(dialog->GetSize().cx, test::kDialogWidth);
    dialogs.push_back(dialog);
    steps.push_back([dialog] { dialog->Show(TRUE); });
    for (Step& s : ClickOn(c.ok ? dialog->OkButton() : dialog->CancelButton())) steps.push_back(s);
    // The pointer is captured by value because the loop's variable is gone when the step runs.
    // Clearing the notes here keeps one dialog's answer out of the next one's list.
    steps.push_back([&, dialog] {
      answers.push_back(notes_.Of(kNotifyDialogAnswer));
      notes_.notes.clear();
      EXPECT_FALSE(dialog->IsVisible());
    });
  }
  ASSERT_TRUE(RunSteps(steps));
  ASSERT_EQ(answers.size(), 4u);
  for (size_t i = 0; i < 4; ++i) EXPECT_EQ(answers[i], cases[i].answers) << i;
}

TEST_F(Dialogs, LookRequestsTakePooledDialogsAndAnswerWithTheirRequester) {
  LookRequestDialog* first = TakeLookRequestDialog(&notes_, 11);
  LookRequestDialog* second = TakeLookRequestDialog(&notes_, 22);
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  // The first is still in use, so the pool must give another one.
  EXPECT_NE(first, second);
  ASSERT_TRUE(kernel_->AddChild(first, 20, 20));
  ASSERT_TRUE(kernel_->AddChild(second, 300, 20));
  first->ShowText("玩家甲申请看你的牌,是否允许?");
  second->ShowText("玩家乙申请看你的牌,是否允许?");
  std::vector<std::pair<WPARAM, uint32_t>> answers;  // answer, requester
  // The requester is read from the dialog that sent the note, which is how two open requests are
  // told apart.
  auto record = [&] {
    for (const auto& note : notes_.NotesOf(kNotifyLookAnswer))
      answers.emplace_back(note.wparam, static_cast<LookRequestDialog*>(note.sender)->GetRequester());
    notes_.notes.clear();
  };
  // The second dialog is answered first, so the expected order is {1, 22} and then {0, 11}.
  ASSERT_TRUE(RunSteps(Join({ClickOn(second->OkButton()), {record}, ClickOn(first->CancelButton()), {record}})));
  EXPECT_EQ(answers, (std::vector<std::pair<WPARAM, uint32_t>>{{1, 22}, {0, 11}}));
  EXPECT_FALSE(first->IsVisible());
  ReleaseLookRequestDialog(second);
  EXPECT_EQ(second->GetParent(), nullptr);
  EXPECT_EQ(FreeLookRequestDialogs(), 1u);
  // A second release must not put the dialog in the pool twice, or two later requests would share
  // one dialog.
  ReleaseLookRequestDialog(second);
  EXPECT_EQ(FreeLookRequestDialogs(), 1u) << "released once";
  LookRequestDialog* again = TakeLookRequestDialog(&notes_, 33);
  EXPECT_EQ(again, second) << "handed out again";
  EXPECT_EQ(again->GetRequester(), 33u);
  ReleaseLookRequestDialog(again);
}

TEST_F(Dialogs, TheGiftDialogCountsDownAndHidesWithoutSending) {
  auto* gift = Add<GiftDialog>(100, 100);
  struct Look {
    int32_t praise;
    bool shown[GiftDialog::kGiftCount];  // rose, diamond, egg, brick
  };
  // Both looks run on the same dialog, so the second Show must also hide the pair the first one
  // showed.
  for (const Look& look : {Look{1, {true, true, false, false}}, Look{0, {false, false, true, true}}}) {
    gift->Show("表扬下你的对家的牌技，使用钻石或玫瑰？", look.praise, 10);
    for (int i = 0; i < GiftDialog::kGiftCount; ++i)
      EXPECT_EQ(gift->GiftButton(i)->IsVisible() != 0, look.shown[i]) << look.praise << " " << i;
  }
  // They can share a place because the two looks never show both.
  EXPECT_EQ(gift->GiftButton(0)->GetPosition().x, gift->GiftButton(2)->GetPosition().x) << "rose and egg share";
  // Showing it again starts the countdown afresh at ten seconds.
  gift->Show("鄙视下你对家的牌技，使用板砖或鸡蛋？", 0, 10);
  std::vector<std::string> labels;
  bool visibleBeforeEnd = false;
  auto label = [&] { labels.push_back(gift->CountdownLabel()->GetText()); };
  // The frames' own sleeps move the frozen clock a few milliseconds too.
  auto advance = [](uint64_t ms) { return [ms] { platform::clock::Advance(ms); }; };
  // The label rounds the time left up: after 1100 ms there are 8900 left, shown as 9, and after
  // 9000 ms and a little more just under 1000 are left, shown as 1. The last 1000 pass the end.
  // The empty steps give the dialog frames in which to notice the new time.
  ASSERT_TRUE(RunSteps({
      label,
      advance(1100), [] {}, label,
      advance(7900), [] {}, label, [&] { visibleBeforeEnd = gift->IsVisible() != 0; },
      advance(1000), [] {}, [] {},
  }));
  EXPECT_EQ(labels, (std::vector<std::string>{"剩余10秒", "剩余9秒", "剩余1秒"}));
  EXPECT_TRUE(visibleBeforeEnd);
  EXPECT_FALSE(gift->IsVisible()) << "gone after the full ten seconds";
  EXPECT_TRUE(notes_.Of(kNotifyDialogAnswer).empty()) << "a timeout sends nothing";
}

TEST_F(Dialogs, AGiftButtonHidesTheDialogAndCancelAnswers) {
  auto* gift = Add<GiftDialog>(100, 100);
  std::vector<Step> steps;
  gift->Show("表扬", 1, 30);
  for (Step& s : ClickOn(gift->GiftButton(1))) steps.push_back(s);
  bool hiddenByGift = false;
  // Noted inside the step, because the Show that follows makes the dialog visible again for the
  // cancel click.
  steps.push_back([&] {
    hiddenByGift = !gift->IsVisible();
    gift->Show("表扬", 1, 30);
  });
  for (Step& s : ClickOn(gift->CancelButton())) steps.push_back(s);
  ASSERT_TRUE(RunSteps(steps));
  EXPECT_TRUE(hiddenByGift) << "no framework: nothing given, the dialog hides";
  // The single 0 is from cancel; the gift button itself sends no answer.
  EXPECT_EQ(notes_.Of(kNotifyDialogAnswer), (std::vector<WPARAM>{0}));
  EXPECT_FALSE(gift->IsVisible());
}

}  // namespace
}  // namespace guandan
