// The dialogs and notices: opening twice, the settings mask, the combo
// sounds and the cut of a player's name.
#include "billiards/table/dialogs.h"
#include "engine/controls/button_codes.h"
#include "table_fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace billiards {
namespace {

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
  }
};

TEST_F(Dialogs, OpeningAShownDialogAgainDoesNothing) {
  auto* dialog = Add(new ExitDialog, "退出");
  EXPECT_FALSE(dialog->IsVisible());
  ASSERT_TRUE(dialog->Open("确定要退出吗？", shell_));
  EXPECT_TRUE(dialog->IsVisible());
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
  const Case cases[] = {
      {{1, 1, 1, 1}, 15}, {{0, 0, 0, 0}, 0}, {{1, 0, 0, 0}, 1}, {{0, 1, 0, 0}, 2}, {{0, 0, 0, 1}, 8},
  };
  for (const Case& c : cases) {
    notes_.notes.clear();
    auto* dialog = Add(new SetupDialog, "设置");
    ASSERT_TRUE(dialog->Open(c.settings, shell_));
    EXPECT_EQ(dialog->button(SetupDialog::kSoundEffects)->GetCheck() != 0, c.settings[0] != 0);
    EXPECT_EQ(dialog->button(SetupDialog::kWindowNotice)->GetCheck() != 0, c.settings[3] != 0);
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
  const Case cases[] = {
      {twenty, twenty},
      {twenty + "u", "abcdefghijklmnopq..."},
      {lead_at_16, "abcdefghijklmnop..."},
      {std::string("abcdefghijklmno") + "中文字", std::string("abcdefghijklmno") + "中..."},
      {std::string(300, 'x'), std::string(17, 'x') + "..."},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(CutName(c.name.c_str()), c.shown) << c.name.size();
  EXPECT_EQ(CutName(nullptr), "");
}

TEST_F(Dialogs, TheNameTagShowsTheCutName) {
  auto* tag = Add(new PlayerInfoTag, "名牌");
  tag->SetName("abcdefghijklmnopqrstu");
  EXPECT_TRUE(tag->name()->IsVisible());
  tag->SetActive(TRUE);
  EXPECT_EQ(tag->name()->SetTextColor(0), 0xFF000000u) << "black while active";
}

}  // namespace
}  // namespace billiards
