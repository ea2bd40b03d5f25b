// The settings panel (boxes, path label, OK bits, Browse through the
// layer's file dialog), the settings file record, the window-on-top switch
// and the effect panel's queued steps.
#include "guandan/table/settings_file.h"
#include "guandan/table/settings_panel.h"
#include "platform/user/commdlg.h"
#include "platform/user/modal.h"
#include "platform/user/winuser.h"
#include "table_window.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace guandan {
namespace {

// Scripted dialog answers and the modal log are kept outside the fixture and would reach the next
// test, so TearDown clears both before the window goes.
class Settings : public test::TableWindow {
 protected:
  void TearDown() override {
    platform::user::ClearScriptedAnswers();
    platform::user::ClearModalLog();
    TableWindow::TearDown();
  }
  // The panel starts hidden, so the first SetValues of a test is also what shows and places it.
  SettingsPanel* Panel() {
    auto* panel = Add<SettingsPanel>(0, 0, "设置面版");
    panel->Show(FALSE);
    return panel;
  }
};

TEST_F(Settings, SetValuesFillsTheBoxesAndThePath) {
  SettingsPanel* panel = Panel();
  EXPECT_STREQ(panel->PathLabel()->GetText(), "路径");
  EXPECT_EQ(panel->CheckButton(SettingsPanel::kSound)->GetWidth(), test::kCheckWidth + 60);
  // The arguments run sound, voice, top, flash, pattern. Voice is the only one shown inverted,
  // since its box means "off": voice 0 checks it, voice 1 leaves it clear.
  panel->SetValues(1, 0, 0, 1, 0);
  EXPECT_TRUE(panel->IsVisible());
  EXPECT_TRUE(panel->CheckButton(SettingsPanel::kVoiceOff)->GetCheck()) << "voice 0 checks voice off";
  EXPECT_TRUE(panel->CheckButton(SettingsPanel::kSound)->GetCheck());
  EXPECT_FALSE(panel->CheckButton(SettingsPanel::kTop)->GetCheck());
  EXPECT_TRUE(panel->CheckButton(SettingsPanel::kFlash)->GetCheck());
  // Centred on its parent with (30, -20) when it was hidden.
  EXPECT_EQ(panel->GetPosition().x, (width_ - panel->GetWidth()) / 2 + 30);
  EXPECT_EQ(panel->GetPosition().y, (height_ - panel->GetHeight()) / 2 - 20);

  struct Case {
    std::string name;
    std::string shown;
  };
  // The label shows 34 bytes whole but cuts 40 to the first 30 plus three dots. A cut must not
  // leave half a double-byte character: in the split case byte 30 is the first half of one, so
  // only the 29 bytes before it remain.
  const std::string forty(40, 'a'), thirtyFour(34, 'b');
  // 29 single bytes and a double-byte character across bytes 30 and 31.
  const std::string split = std::string(29, 'c') + "图片图片.png";
  const Case cases[] = {
      {forty, std::string(30, 'a') + "..."},
      {thirtyFour, thirtyFour},
      {split, std::string(29, 'c') + "..."},
      {"D:\\图片\\背景.jpg", "D:\\图片\\背景.jpg"},
  };
  for (const Case& c : cases) {
    // The name has to be set before SetValues, which writes the label from it. The label is only a
    // shortened view, so the full name must survive for loading the picture.
    panel->SetFileName(c.name.c_str());
    panel->SetValues(1, 1, 0, 0, 1);
    EXPECT_EQ(panel->PathLabel()->GetText(), c.shown) << c.name;
    EXPECT_EQ(panel->GetFileName(), c.name) << "the name itself stays whole";
    EXPECT_TRUE(panel->BrowseButton()->IsEnable());
  }
  // With pattern 0, Browse is disabled and the stored name is dropped along with the label, so a
  // later SetValues with pattern 1 needs SetFileName again.
  panel->SetValues(1, 1, 0, 0, 0);
  EXPECT_FALSE(panel->BrowseButton()->IsEnable());
  EXPECT_STREQ(panel->PathLabel()->GetText(), "");
  EXPECT_STREQ(panel->GetFileName(), "") << "custom off clears the name";
}

TEST_F(Settings, OkReportsTheBitsAndCancelNothing) {
  SettingsPanel* panel = Panel();
  struct Case {
    int32_t sound, voice, top, flash, pattern;
    uint32_t bits;
  };
  // The last row has no bit set and still expects one note with value 0. That keeps "OK with
  // everything off" apart from Cancel, which sends no note.
  const Case cases[] = {
      {1, 0, 0, 1, 0, kSettingSound | kSettingWindowFlash},
      {0, 1, 0, 0, 0, kSettingVoice},
      {0, 0, 1, 0, 1, kSettingWindowTop | kSettingPattern},
      {1, 1, 1, 1, 1, 0x1F},
      {0, 0, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    // The comparison below is with the whole list of answers, so notes of the previous row must be
    // gone; it also proves that one OK sends exactly one note.
    notes_.notes.clear();
    panel->SetFileName("C:\\back.bmp");
    panel->SetValues(c.sound, c.voice, c.top, c.flash, c.pattern);
    panel->OnOK();
    EXPECT_EQ(notes_.Of(kNotifyDialogAnswer), (std::vector<WPARAM>{c.bits})) << c.bits;
    EXPECT_FALSE(panel->IsVisible());
    EXPECT_EQ(std::string(panel->GetFileName()).empty(), c.pattern == 0);
  }
  // Unchecking voice off reports the voice bit; Cancel reports nothing.
  notes_.notes.clear();
  panel->SetValues(1, 0, 0, 0, 0);
  // The 99 is a marker: the list can be empty afterwards only if the step after Cancel really ran
  // and copied an empty answer list.
  std::vector<WPARAM> afterCancel{99};
  engine::GUI* voiceOff = panel->CheckButton(SettingsPanel::kVoiceOff);
  // Voice 0 starts with the box checked, so one click unchecks it. After Cancel, SetValues
  // restores that start; without it the second click would check the box again and the answer
  // would lack the voice bit.
  ASSERT_TRUE(RunSteps(Join({
      ClickOn(voiceOff), ClickOn(panel->CheckButton(SettingsPanel::kPattern)),
      {[&] { EXPECT_TRUE(panel->BrowseButton()->IsEnable()) << "checking custom enables Browse"; }},
      ClickOn(panel->CancelButton()), {[&] { afterCancel = notes_.Of(kNotifyDialogAnswer); }},
      {[&] { panel->SetValues(1, 0, 0, 0, 0); }}, ClickOn(voiceOff), ClickOn(panel->OkButton()),
  })));
  EXPECT_TRUE(afterCancel.empty());
  EXPECT_EQ(notes_.Of(kNotifyDialogAnswer), (std::vector<WPARAM>{kSettingSound | kSettingVoice}));
}

TEST_F(Settings, BrowseAsksTheLayersFileDialog) {
  SettingsPanel* panel = Panel();
  panel->SetFileName("old.png");
  panel->SetValues(1, 0, 0, 0, 1);
  // The dialog asks for a file that exists.
  const std::string chosen = engine::test::TempFolder("a very long folder name for the table") + "\\felt.png";
  engine::test::WriteBytes(chosen, "PNG");
  // In a scripted answer 1 confirms with the given path, and 0, used further down, is a cancel.
  // The answer has to be in place before ChooseFile asks for it.
  platform::user::AddScriptedAnswer("*", {1, chosen});
  panel->ChooseFile();
  EXPECT_EQ(panel->GetFileName(), chosen);
  // The long folder name pushes the path past the label's limit, so a picked file is seen to be
  // shortened in the same way as one given to SetFileName.
  EXPECT_EQ(panel->PathLabel()->GetText(), chosen.substr(0, 30) + "...");
  // auto makes a local copy of the log, so the reference taken from it below stays valid. The
  // empty check has to stop the test, because back() on an empty vector is undefined.
  const auto log = platform::user::ModalLog();
  ASSERT_FALSE(log.empty());
  const platform::user::ModalRequest& request = log.back();
  EXPECT_EQ(request.kind, platform::user::ModalKind::OpenFile);
  EXPECT_EQ(request.owner, 0u);
  EXPECT_EQ(request.filter, "All|*.*");
  // Masking first means other flags in the request do not matter; both of these must be set.
  EXPECT_EQ(request.type & (OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST), OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST);
  // The confirming answer is removed first so that it cannot also answer the second call.
  platform::user::ClearScriptedAnswers();
  platform::user::AddScriptedAnswer("*", {0, ""});
  panel->ChooseFile();
  EXPECT_EQ(panel->GetFileName(), chosen) << "a cancel changes nothing";
}

TEST_F(Settings, TheFileKeepsItsOtherKeysAndSections) {
  const std::string folder = engine::test::TempFolder("guandanini");
  const std::string path = folder + "\\Config.ini";
  GuandanSettings missing;
  // Sound is moved off its default of 1 beforehand, so the check shows that loading from an absent
  // file resets fields and does not just leave them alone.
  missing.sound = 0;
  missing.Load(path);
  const GuandanSettings defaults;
  EXPECT_EQ(missing.sound, 1);
  EXPECT_EQ(missing.voice, 0);
  EXPECT_EQ(missing.windowTop, 0);
  EXPECT_EQ(missing.windowFlash, 1);
  EXPECT_EQ(missing.pattern, 0);
  EXPECT_EQ(missing.screen, 1);
  EXPECT_EQ(missing.skin, 0);
  EXPECT_EQ(missing.url, "");

  // SOUND=0 differs from the default, which proves the value came from the file. DataFrom, ResFrom
  // and the OTHER section have no field set here and must outlive the save.
  engine::test::WriteBytes(path, "[GAME]\r\nDataFrom=2\r\nResFrom=1\r\nSOUND=0\r\n[OTHER]\r\nKey=kept\r\n");
  GuandanSettings s;
  s.Load(path);
  EXPECT_EQ(s.sound, 0);
  s.voice = 1;
  s.windowTop = 1;
  s.pattern = 1;
  s.skin = 3;
  s.url = "D:\\背景.jpg";
  ASSERT_TRUE(s.Save(path));
  std::string text = engine::test::ReadBytes(path);
  // Spaces around the equals sign are folded away so that either spelling passes. Each round
  // shortens the text by two characters, so the loop ends.
  for (size_t at; (at = text.find(" = ")) != std::string::npos;) text.replace(at, 3, "=");
  // Save also writes values left at their defaults, such as WNDFLASH and SCREEN, which the file
  // did not hold before.
  for (const char* kept : {"DataFrom=2", "ResFrom=1", "[OTHER]", "Key=kept", "SOUND=0", "VOICE=1", "WNDTOP=1",
                           "WNDFLASH=1", "PATTERN=1", "SCREEN=1", "SKIN=3", "Url=D:\\背景.jpg"})
    EXPECT_NE(text.find(kept), std::string::npos) << kept << " in\n" << text;
  GuandanSettings back;
  back.Load(path);
  EXPECT_EQ(back.url, s.url);
  EXPECT_EQ(back.skin, 3);
  // Custom background off: "Url" written empty.
  back.pattern = 0;
  // The record still holds the path here; pattern 0 alone makes Save write the empty entry.
  ASSERT_TRUE(back.Save(path));
  GuandanSettings off;
  off.Load(path);
  EXPECT_EQ(off.url, "");
}

TEST_F(Settings, TopmostChangesOnlyTheWindowOrder) {
  auto* view = Add<engine::GUI>(0, 0, "视图");
  RECT before{};
  GetWindowRect(window_, &before);
  SetTopmost(view, 1);
  EXPECT_NE(GetWindowLongA(window_, GWL_EXSTYLE) & WS_EX_TOPMOST, 0);
  // Each "not on top" value is tried from the topmost state, otherwise the check would pass
  // without SetTopmost doing anything. That is why 1 is set again before 0.
  SetTopmost(view, 2);
  EXPECT_EQ(GetWindowLongA(window_, GWL_EXSTYLE) & WS_EX_TOPMOST, 0) << "any other value: not on top";
  SetTopmost(view, 1);
  SetTopmost(view, 0);
  EXPECT_EQ(GetWindowLongA(window_, GWL_EXSTYLE) & WS_EX_TOPMOST, 0);
  RECT after{};
  GetWindowRect(window_, &after);
  EXPECT_TRUE(before.left == after.left && before.top == after.top && before.right == after.right &&
              before.bottom == after.bottom);
}

TEST_F(Settings, EffectStepsAreQueuedAndTheEndIsNotified) {
  auto* panel = Add<EffectPanel>(10, 20, "效果");
  panel->SetSize(80, 40);
  panel->StartEffect(1, 0, 0, 50, 100, 0, FALSE);
  EXPECT_FALSE(panel->IsVisible()) << "0 steps only hide";
  EXPECT_FALSE(panel->IsRunning());
  panel->StartEffect(1, 0, 0, 50, 100, 4, TRUE);
  std::vector<POINT> path(panel->PositionSteps().begin(), panel->PositionSteps().end());
  // From (10, 20) to (50, 100) in 4 steps is (10, 20) a step. The target is queued once more at
  // the end, so 4 steps give 5 entries.
  const std::vector<std::pair<int, int>> expected{{20, 40}, {30, 60}, {40, 80}, {50, 100}, {50, 100}};
  ASSERT_EQ(path.size(), expected.size());
  for (size_t i = 0; i < path.size(); ++i) {
    EXPECT_EQ(path[i].x, expected[i].first) << i;
    EXPECT_EQ(path[i].y, expected[i].second) << i;
  }
  // Step i is 255 * i / 4 rounded down, hence 63, 127 and 191; fading out subtracts the same
  // values from 255. Five entries after each start also show that a new effect replaces the queued
  // opacities and does not add to them.
  panel->StartEffect(0, 1, 0, 0, 0, 4, TRUE);
  EXPECT_EQ(std::vector<uint8_t>(panel->OpacitySteps().begin(), panel->OpacitySteps().end()),
            (std::vector<uint8_t>{0, 63, 127, 191, 255}));
  panel->StartEffect(0, 1, 6, 0, 0, 4, FALSE);
  EXPECT_EQ(std::vector<uint8_t>(panel->OpacitySteps().begin(), panel->OpacitySteps().end()),
            (std::vector<uint8_t>{255, 192, 128, 64, 0}));
  // The 80 x 40 panel loses a quarter of its size per step, and the step that would reach zero is
  // not queued, so 4 steps leave 3 sizes.
  EXPECT_EQ(panel->SizeSteps().size(), 3u) << "shrinking: 60 x 30, 40 x 20, 20 x 10";
  EXPECT_EQ(panel->SizeSteps().front().cx, 60);
  ASSERT_TRUE(RunSteps({[&] { return !panel->IsRunning(); }}));
  EXPECT_FALSE(panel->IsVisible());
  // Three effects with steps were started, but the first two were replaced before running, so a
  // single end is reported.
  EXPECT_EQ(notes_.Of(kNotifyEffectEnded), (std::vector<WPARAM>{0}));
  EXPECT_EQ(panel->GetSize().cx, 80) << "the full size after a hide";
  // The own movement: relative steps ending with a zero step.
  panel->SetPosition(0, 0);
  // Starting at (0, 0) makes target and distance the same numbers: 30 and 9 over 3 steps is (10,
  // 3) each, and the closing zero step makes 4 entries.
  ASSERT_TRUE(panel->MoveLinear(30, 9, 3, FALSE));
  std::vector<POINT> moves(panel->MoveSteps().begin(), panel->MoveSteps().end());
  ASSERT_EQ(moves.size(), 4u);
  EXPECT_EQ(moves[0].x, 10);
  EXPECT_EQ(moves[2].y, 3);
  EXPECT_EQ(moves[3].x, 0);
  ASSERT_TRUE(panel->MoveAccelerated(30, 0, 3, TRUE));
  // Three more steps and their own zero step join the 4 already queued, as nothing has run in
  // between.
  EXPECT_EQ(panel->MoveSteps().size(), 8u) << "appended after the queued path";
}

}  // namespace
}  // namespace guandan
