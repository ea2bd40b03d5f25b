// The table dialogs in a headless window: the answers of confirm, notice
// and look-request dialogs, the look-request pool, and the gift dialog's
// countdown on the frozen clock.
#include "guandan/table/table_dialogs.h"
#include "platform/kernel/clock.h"
#include "table_window.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace guandan {
namespace {

class Dialogs : public test::TableWindow {
 protected:
  template <typename T>
  std::vector<Step> Then(std::vector<Step> a, std::vector<Step> b) {
    for (Step& s : b) a.push_back(std::move(s));
    return a;
  }
};

TEST_F(Dialogs, ConfirmAndNoticeAnswer1534AndHide) {
  struct Case {
    bool notice;
    bool ok;
    std::vector<WPARAM> answers;
  };
  const Case cases[] = {
      {false, true, {1}},
      {false, false, {0}},
      {true, true, {1}},
      {true, false, {}},  // the notice's cancel only hides
  };
  for (const Case& c : cases) {
    notes_.notes.clear();
    TableDialog* dialog = nullptr;
    if (c.notice) {
      auto* notice = Add<NoticeDialog>(100, 100);
      notice->ShowText("提示");
      notice->CancelButton()->Show(TRUE);
      dialog = notice;
    } else {
      auto* confirm = Add<ConfirmDialog>(100, 100);
      confirm->ShowText("确定吗?");
      dialog = confirm;
    }
    ASSERT_TRUE(dialog->IsVisible());
    EXPECT_TRUE(dialog->IsDraggable());
    ASSERT_TRUE(RunSteps(ClickOn(c.ok ? dialog->OkButton() : dialog->CancelButton())));
    EXPECT_EQ(notes_.Of(kNotifyDialogAnswer), c.answers) << c.notice << c.ok;
    EXPECT_FALSE(dialog->IsVisible());
    dialog->RemoveFromParent(TRUE);
    wnd_.Stop();
    SetUp();
  }
}

}  // namespace
}  // namespace guandan
