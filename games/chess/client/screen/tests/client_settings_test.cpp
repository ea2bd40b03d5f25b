// The [GAME] settings of Config.ini: what is read from which file, what is
// written back (never WNDJUMP, every other key kept), the window on top,
// the own-turn flash and the space-key line.
#include "chess/client/client_settings.h"

#include "chess/client/screen_layout.h"
#include "chess/engine/gui_shell.h"

#include "screen_fixture.h"
#include "platform/kernel/file.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

namespace chess::client {
namespace {

std::string Fields(const ClientSettings& s) {
  std::ostringstream out;
  out << s.sound << s.effect << s.windowTop << s.windowFlash << s.windowJump << s.largeScreen;
  return out.str();
}

class ClientSettingsTest : public test::ScreenTest {
 protected:
  std::string ReadBack() {
    std::ifstream in(::engine::test::LinuxForm(Path("Config.ini")));
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
};

TEST_F(ClientSettingsTest, LoadingByTheFile) {
  struct Case {
    const char* file;  // null: no file
    std::string before, after;
  } const cases[] = {
      // An empty file over the constructor's values (SCREEN cleared by a
      // small window): sound, effects, flashing, not on top, large layout.
      {"", "110100", "110101"},
      {"[GAME]\nSND=0\nEFFECT=0\nWNDTOP=1\nWNDFLASH=0\nWNDJUMP=1\nSCREEN=0\n", "101101", "001010"},
      {"[game]\nsnd=0\n", "111111", "010101"},
      // No file: SCREEN 1, the rest as they were.
      {nullptr, "000000", "000001"},
      {"[OTHER]\nSND=0\n", "000000", "110101"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file != nullptr ? c.file : "(none)");
    DeleteFileA(Path("Config.ini").c_str());
    if (c.file != nullptr) Write("Config.ini", c.file);
    ClientSettings settings;
    int32_t* fields[] = {&settings.sound,       &settings.effect,     &settings.windowTop,
                         &settings.windowFlash, &settings.windowJump, &settings.largeScreen};
    for (size_t i = 0; i < 6; ++i) *fields[i] = c.before[i] - '0';
    LoadSettings(Path("Config.ini").c_str(), &settings);
    EXPECT_EQ(Fields(settings), c.after);
  }
}

TEST_F(ClientSettingsTest, SavingWritesFiveKeysAndKeepsTheRest) {
  Write("Config.ini", "[FRAMEWORK]\nDataFrom=Framework.xml\n[GAME]\nWNDJUMP=1\nDataFrom=Game.xml\nSND=1\n");
  ClientSettings settings;
  settings.sound = 0;
  settings.effect = 0;
  settings.windowTop = 1;
  settings.windowFlash = 0;
  settings.windowJump = 0;  // never written
  settings.largeScreen = 0;
  ASSERT_TRUE(SaveSettings(Path("Config.ini").c_str(), settings));
  ClientSettings read;
  LoadSettings(Path("Config.ini").c_str(), &read);
  EXPECT_EQ(Fields(read), "001010");
  const std::string text = ReadBack();
  EXPECT_NE(text.find("WNDJUMP = 1"), std::string::npos) << text;
  EXPECT_NE(text.find("DataFrom = Framework.xml"), std::string::npos) << text;
  EXPECT_NE(text.find("DataFrom = Game.xml"), std::string::npos) << text;

  // Into a file that is not there yet: no WNDJUMP appears.
  DeleteFileA(Path("Config.ini").c_str());
  ASSERT_TRUE(SaveSettings(Path("Config.ini").c_str(), settings));
  EXPECT_EQ(ReadBack().find("WNDJUMP"), std::string::npos);
  EXPECT_FALSE(SaveSettings(nullptr, settings));
}

TEST_F(ClientSettingsTest, TopmostFlashAndTheSpaceKey) {
  const auto topmost = [&] { return (GetWindowLongA(window_, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0; };
  RECT before{};
  GetWindowRect(window_, &before);
  SetTopmost(window_, 1);
  EXPECT_TRUE(topmost());
  SetTopmost(window_, 2);  // anything but 1 takes it away
  EXPECT_FALSE(topmost());
  RECT after{};
  GetWindowRect(window_, &after);
  EXPECT_TRUE(EqualRect(&before, &after));

  struct Case {
    int32_t own, seat, flash;
    bool flashes;
  } const cases[] = {{0, 0, 1, true}, {1, 0, 1, false}, {-1, -1, 1, false}, {1, 1, 0, false}, {1, 1, 1, true}};
  for (const Case& c : cases) {
    ClientSettings settings;
    settings.windowFlash = c.flash;
    EXPECT_EQ(FlashIfSelf(window_, c.own, c.seat, settings), c.flashes) << c.own << c.seat << c.flash;
  }

  EXPECT_TRUE(IsSpaceKeyPress(32, 1));
  EXPECT_FALSE(IsSpaceKeyPress(32, 0));  // released
  EXPECT_FALSE(IsSpaceKeyPress(32, 2));  // held: repeats reported with another state
  EXPECT_FALSE(IsSpaceKeyPress(13, 1));
}

TEST_F(ClientSettingsTest, OnTopIsThePrograms) {
  // The game area lives in a child window of the program's.
  chess::engine::BaseWnd child;
  ASSERT_NE(child.Create("game area window", 300, 200, chess::engine::kShellChild, window_, 0), 0u);
  GUI* area = chess::engine::test::NewElement("GameArea", 300, 200, nullptr);
  ASSERT_TRUE(child.GetShell()->AddChild(area, 0, 0));
  EXPECT_EQ(ProgramWindowOf(area), window_);
  test::ScreenFinder none;
  Write("Config.ini", "[GAME]\nWNDTOP=1\nSCREEN=0\n");
  ClientSettings settings;
  ApplyStartSettings(area, none, Path("Config.ini").c_str(), &settings);
  EXPECT_NE(GetWindowLongA(window_, GWL_EXSTYLE) & WS_EX_TOPMOST, 0);
  SetTopmost(window_, 0);
  child.Destroy();
}

}  // namespace
}  // namespace chess::client
