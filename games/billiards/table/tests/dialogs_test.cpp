// The dialogs and notices: opening twice, the settings mask, the combo
// sounds and the cut of a player's name.
#include "billiards/table/dialogs.h"
#include "billiards/table/notices.h"
#include "engine/controls/button_codes.h"
#include "table_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace billiards {
namespace {

// Opens each dialog or notice, runs frames to let it slide, and then hands it a button click by
// calling OnNotify with the button as the sender. Results are read from visibility, child
// positions and the choices recorded in notes_. The sizes given to the looks feed the expected
// layouts, so the numbers in the tests belong with the ones in SetUp. Tables that open a dialog
// more than once add a new one for each row, so no row starts with a dialog left over from
// another.
class Dialogs : public TableControls {
 protected:
  void SetUp() override {
    TableControls::SetUp();
    LoadLook("Game.Dlg_Common_Back", 276, 160, 1);
    LoadLook("Game.Dlg_Txt_Hint", 40, 20, 1);
    LoadLook("Game.Dlg_Txt_Setup", 40, 20, 1);
    LoadLook("Game.BtnOK", 64, 26, 4);
    LoadLook("Game.BtnCancel", 64, 26, 4);
    LoadLook("Game.BtnPushButton", 16, 16, 8);
    LoadLook("Game.ActivePlayerBack", 120, 24, 1);
    LoadLook("Game.Dlg_GameEnd_Back", 560, 280, 1);
    LoadLook("Game.Dlg_GameEnd_Type", 90, 40, 3);
    LoadLook("Game.BtnClose_Small", 20, 20, 4);
    LoadLook("Game.SystemTextBack", 40, 40, 1);
    LoadLook("Game.SystemTextWords", 200, 24, 10);
    LoadLook("Game.SystemWarn_Back", 40, 40, 1);
    LoadLook("Game.SystemWarn_Sign", 30, 30, 1);
    LoadLook("Game.Combo_Num_S", 20, 30, 10);
    LoadLook("Game.Combo_Num_M", 30, 40, 10);
    LoadLook("Game.Combo_Num_L", 40, 50, 10);
  }
};

TEST_F(Dialogs, TheSettlementFillsBothColumns) {
  auto* dialog = Add(new SettlementDialog, "结算");
  // After the type and the name come four numbers, reached as number(column, index): index 1 of
  // the second column is -1 and index 3 of the first is 120.
  const SettlementDialog::Column columns[2] = {{2, "甲", 3, 1, 20, 120}, {0, "乙乙乙", 2, -1, -20, 80}};
  ASSERT_TRUE(dialog->Open(columns, shell_));
  EXPECT_FALSE(dialog->Open(columns, shell_)) << "already shown";
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(dialog->typeImage(i)->GetFrameIndex(), columns[i].type);
    EXPECT_EQ(dialog->typeImage(i)->GetX(), 31 + 290 * i);
    // The type image is 40 high and stands on y = 93, so its top is at 53.
    EXPECT_EQ(dialog->typeImage(i)->GetY(), 93 - 40);
    // Names are centred on x = 92 and x = 401, so the left edge depends on the width of the text.
    EXPECT_EQ(dialog->name(i)->GetX(), 309 * i + 92 - dialog->name(i)->GetWidth() / 2);
  }
  EXPECT_STREQ(dialog->number(1, 1)->text()->GetText(), "-1");
  EXPECT_STREQ(dialog->number(0, 3)->text()->GetText(), "120");
  EXPECT_EQ(dialog->number(1, 2)->GetX(), 426);
  EXPECT_EQ(dialog->number(1, 2)->GetY(), 193);
  // Lets the slide-in finish first, since a panel still in motion can refuse another slide.
  Frames(dialog, 10);
  dialog->OnNotify(dialog->close(), engine::kNotifyButtonClick, 1, 0);
  Frames(dialog, 10);
  EXPECT_FALSE(dialog->IsVisible()) << "the close button slides it out";
}

TEST_F(Dialogs, ThePromptShowsItsSentenceAndLeavesByItself) {
  auto* prompt = Add(new PromptNotice, "提示");
  ASSERT_TRUE(prompt->Show(4, nullptr));
  EXPECT_FALSE(prompt->Show(5, "again")) << "already shown";
  EXPECT_EQ(prompt->words()->GetFrameIndex(), 4);
  // The width is the 200-pixel sentence with 8 on either side. The height is that of the back
  // image.
  EXPECT_EQ(prompt->GetWidth(), 216);
  EXPECT_EQ(prompt->GetHeight(), 40);
  EXPECT_EQ(prompt->words()->GetX(), 8);
  EXPECT_FALSE(prompt->text()->IsVisible()) << "no text";
  // Centred in a width of 320 the notice rests at 52, so it starts at 82.
  EXPECT_EQ(prompt->GetX(), (320 - 216) / 2 + 30) << "slides in from the right";
  Frames(prompt, 7);
  EXPECT_EQ(prompt->GetX(), (320 - 216) / 2);
  // It stays for the two seconds counted after the slide-in and is gone within ten more frames.
  // Once hidden it can be shown again, as the last call does.
  Frames(prompt, 100);  // two seconds
  EXPECT_TRUE(prompt->IsVisible());
  Frames(prompt, 10);
  EXPECT_FALSE(prompt->IsVisible());
  ASSERT_TRUE(prompt->Show(9, "玩家"));
  EXPECT_TRUE(prompt->text()->IsVisible());
}

TEST_F(Dialogs, TheWarningLaysOutSignTextAndButton) {
  struct Case {
    BOOL button;
    bool leaves_by_itself;
  };
  for (const Case& c : {Case{FALSE, true}, Case{TRUE, false}}) {
    auto* warning = Add(new WarningNotice, "警告");
    ASSERT_TRUE(warning->Show("对方已离开", c.button, shell_, 1.0f));
    // Measured from the control itself, so the layout checks do not depend on the font in use.
    const int32_t text_w = warning->text()->GetTextWidth(), text_h = warning->text()->GetTextHeight();
    const int32_t taller = std::max(text_h, 30);
    // The 26 is a margin of 8, a gap of 10 between sign and text, and another margin of 8.
    EXPECT_EQ(warning->GetWidth(), text_w + 30 + 26);
    // Margins and gaps are 6 high: without a button taller + 6 + 6, with one taller + 26 + 3 * 6.
    // The taller of text and sign sets the row, so a low line of text still leaves room for the
    // 30-pixel sign.
    EXPECT_EQ(warning->GetHeight(), c.button ? taller + 26 + 18 : taller + 12);
    EXPECT_EQ(warning->sign()->GetX(), 8);
    EXPECT_EQ(warning->text()->GetX(), 8 + 30 + 10);
    EXPECT_EQ(warning->ok()->IsVisible() != 0, c.button != 0);
    if (c.button) {
      EXPECT_EQ(warning->ok()->GetY(), warning->GetHeight() - 26 - 6);
    }
    // Seventy frames are 1.4 seconds, past the 1.0 given to Show. With a button the notice has to
    // stay until it is clicked.
    Frames(warning, 70);
    EXPECT_EQ(warning->IsVisible() == 0, c.leaves_by_itself);
    if (!c.button) continue;
    warning->OnNotify(warning->ok(), engine::kNotifyButtonClick, 1, 0);
    Frames(warning, 10);
    EXPECT_FALSE(warning->IsVisible()) << "its button slides it out";
  }
}

TEST_F(Dialogs, TheComboShowsItsCountInTheDigitOfTheAnimationsFrame) {
  auto* combo = Add(new ComboDisplay, "连击");
  combo->ShowCombo(3);
  struct Case {
    int32_t frame;
    int visible;  // the digit size shown, -1 none
  };
  // The digit shrinks over animation frames 4, 5 and 6, and outside them no size is shown. The
  // count is set once before the loop, so changing the size must not lose the 3.
  for (const Case& c : {Case{4, ComboDisplay::kLarge}, Case{5, ComboDisplay::kMedium}, Case{6, ComboDisplay::kSmall},
                        Case{7, -1}, Case{0, -1}}) {
    combo->OnFrameChanged(c.frame, 0);
    for (int size = 0; size < 3; ++size) {
      RollingDigit* digit = combo->digit(static_cast<ComboDisplay::DigitSize>(size));
      EXPECT_EQ(digit->IsVisible() != 0, size == c.visible) << c.frame << " " << size;
      if (size == c.visible) {
        EXPECT_EQ(digit->currentImage()->GetFrameIndex(), 3);
      }
    }
  }
  EXPECT_EQ(combo->digit(ComboDisplay::kLarge)->GetY(), 24);
}

TEST_F(Dialogs, OpeningAShownDialogAgainDoesNothing) {
  auto* dialog = Add(new ExitDialog, "退出");
  EXPECT_FALSE(dialog->IsVisible());
  ASSERT_TRUE(dialog->Open("确定要退出吗？", shell_));
  EXPECT_TRUE(dialog->IsVisible());
  // Stops in the middle of the slide, where a second slide-in would visibly change y.
  Frames(dialog, 3);
  const int32_t y = dialog->GetY();
  EXPECT_FALSE(dialog->Open("again", shell_)) << "already shown";
  EXPECT_EQ(dialog->GetY(), y) << "no second slide-in";
  Frames(dialog, 10);
  dialog->OnNotify(nullptr, engine::kNotifyButtonClick, 1, 0);
  EXPECT_EQ(notes_.Count(kNotifyDialogChoice), 0u) << "a click of no button of its own";
}

TEST_F(Dialogs, TheExitQuestionReportsOnlyItsConfirmation) {
  struct Case {
    bool confirm;
    std::vector<WPARAM> reported;
  };
  for (const Case& c : {Case{false, {}}, Case{true, {1}}}) {
    notes_.notes.clear();
    auto* dialog = Add(new ExitDialog, "退出");
    ASSERT_TRUE(dialog->Open("确定要退出吗？", shell_));
    Frames(dialog, 10);
    dialog->OnNotify(c.confirm ? dialog->ok() : dialog->cancel(), engine::kNotifyButtonClick, 1, 0);
    // Cancelling is silent: whoever listens hears of a confirmation, with the value 1, or of
    // nothing.
    EXPECT_EQ(notes_.Of(kNotifyDialogChoice), c.reported);
    Frames(dialog, 10);
    EXPECT_FALSE(dialog->IsVisible()) << "either button slides it out";
  }
}

TEST_F(Dialogs, TheSettingsMask) {
  struct Case {
    int32_t settings[4];
    WPARAM mask;
  };
  // Setting i becomes bit i of the mask, so the second alone gives 2, the fourth alone 8, and all
  // four 1 + 2 + 4 + 8 = 15.
  const Case cases[] = {
      {{1, 1, 1, 1}, 15}, {{0, 0, 0, 0}, 0}, {{1, 0, 0, 0}, 1}, {{0, 1, 0, 0}, 2}, {{0, 0, 0, 1}, 8},
  };
  for (const Case& c : cases) {
    notes_.notes.clear();
    auto* dialog = Add(new SetupDialog, "设置");
    ASSERT_TRUE(dialog->Open(c.settings, shell_));
    // The checks compare truth values, since a BOOL is an int and need not be exactly 1.
    EXPECT_EQ(dialog->button(SetupDialog::kSoundEffects)->GetCheck() != 0, c.settings[0] != 0);
    EXPECT_EQ(dialog->button(SetupDialog::kWindowNotice)->GetCheck() != 0, c.settings[3] != 0);
    // The mask is reported when the dialog is confirmed, built from the boxes that Open has just
    // filled.
    dialog->OnNotify(dialog->ok(), engine::kNotifyButtonClick, 1, 0);
    EXPECT_EQ(notes_.Of(kNotifyDialogChoice), (std::vector<WPARAM>{c.mask})) << c.mask;
  }
}

// A combo counter that records its sounds.
class ListeningCombo : public ComboDisplay {
 public:
  std::vector<std::string> cues;

 protected:
  void PlayCue(const char* name) override { cues.emplace_back(name); }
};

TEST_F(Dialogs, ComboSounds) {
  auto* combo = Add(new ListeningCombo, "连击");
  notes_.notes.clear();
  // Counts up to 7 have a sound of their own. 9 uses the one for 7, and so does 0, which also
  // leaves the display visible.
  for (int n : {1, 6, 7, 9, 0}) combo->ShowCombo(n);
  EXPECT_EQ(combo->cues, (std::vector<std::string>{"Game.snd_Combo1", "Game.snd_Combo6", "Game.snd_Combo7",
                                                   "Game.snd_Combo7", "Game.snd_Combo7"}));
  EXPECT_EQ(combo->count(), 0);
  EXPECT_TRUE(combo->IsVisible());
}

TEST(NameCut, CutsAtWholeCharacters) {
  const std::string twenty = "abcdefghijklmnopqrst";
  const std::string lead_at_16 = std::string("abcdefghijklmnop") + "中" + "abc";  // 21 bytes, 中 at 16 and 17
  struct Case {
    std::string name, shown;
  };
  // Up to 20 bytes stay as they are. A longer name keeps 17 bytes and gains three dots, 20 again,
  // unless byte 17 would be the first half of a two-byte character: with 中 at 16 and 17 the cut
  // moves back to 16 bytes, while with 中 at 15 and 16 it is kept whole. The rows rely on the
  // literals taking two bytes for each Chinese character; another encoding would shift the
  // positions.
  const Case cases[] = {
      {twenty, twenty},
      {twenty + "u", "abcdefghijklmnopq..."},
      {lead_at_16, "abcdefghijklmnop..."},
      {std::string("abcdefghijklmno") + "中文字", std::string("abcdefghijklmno") + "中..."},
      {std::string(300, 'x'), std::string(17, 'x') + "..."},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(CutName(c.name.c_str()), c.shown) << c.name.size();
  // A null name is accepted and treated like an empty one.
  EXPECT_EQ(CutName(nullptr), "");
}

TEST_F(Dialogs, TheNameTagShowsTheCutName) {
  auto* tag = Add(new PlayerInfoTag, "名牌");
  tag->SetName("abcdefghijklmnopqrstu");
  EXPECT_TRUE(tag->name()->IsVisible());
  tag->SetActive(TRUE);
  // Reads the colour by replacing it, so a further check of the colour after this line would see
  // 0.
  EXPECT_EQ(tag->name()->SetTextColor(0), 0xFF000000u) << "black while active";
}

}  // namespace
}  // namespace billiards
