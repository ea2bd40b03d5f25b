// The view's voices and the settings: the tile voice by chance and gender
// through the recording audio library, Config.ini read and saved, the
// settings panel, and the window's notice of a turn.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/config/ini_file.h"
#include "engine/resource/resource_manager.h"
#include "engine/sound/sound.h"
#include "mahjong/table/table_dialogs.h"
#include "platform/kernel/crt.h"
#include "platform/user/display.h"
#include "platform/user/winuser.h"
#include "view_window.h"

namespace mahjong {
namespace {

namespace m = messages;

// Seat 0 is expected to speak with the W names and seat 1 with the M names. Each name is loaded as
// its own effect, so a test sees which voice spoke and not just that one did.
const char* const kVoices[] = {"game.snd_W_Wan5", "game.snd_M_Wan5", "game.snd_W_FaCai", "game.snd_M_FaCai"};

// The chance is copied as four raw bytes to offset 24 of the record, and the rest stays zero. The
// value passes unchanged, so 0xFFFFFFFF arrives as the bit pattern of a signed -1.
m::TableConfig ConfigWithChance(uint32_t chance) {
  m::TableConfig config{};
  std::memcpy(config.bytes + 24, &chance, 4);
  return config;
}

// A seed whose first number passes `accept`.
unsigned SeedWhose(bool (*accept)(int r)) {
  // The loop ends only on a match, so `accept` must be a condition that the first number of some
  // seed can meet.
  for (unsigned seed = 1;; ++seed) {
    platform::srand(seed);
    // By now the matching number has been drawn. A caller has to call srand again with the
    // returned seed to make it the next number.
    if (accept(platform::rand())) return seed;
  }
}

// Sounds are observed through a text log: the recording library writes its calls to calls_,
// LoadEffect notes which sample belongs to which name, and Played turns new log lines back into
// names.
class SoundView : public test::ViewWindow {
 protected:
  void SetUp() override {
    ViewWindow::SetUp();
    calls_ = engine::test::LinuxForm(engine::test::TempFolder("viewsound")) + "/calls.txt";
    // The variable is set before the library is loaded, so the path is already there when its
    // first call is made.
    setenv("RECORDING_SOUND_LOG", calls_.c_str(), 1);
    ASSERT_TRUE(engine::LoadSoundModule("RecordingSound.dll", 44100));
  }
  // Undoes SetUp in reverse: the module goes while its log path is still set, and the window goes
  // last.
  void TearDown() override {
    engine::UnloadSoundModule();
    unsetenv("RECORDING_SOUND_LOG");
    ViewWindow::TearDown();
  }
  // An effect of its own for the sound, known by its sample.
  void LoadEffect(const char* name) {
    const std::string data = std::string("SAMP-") + name;
    // An effect that is already loaded is kept, but its sample is still looked up below, because
    // samples_ starts empty in each test.
    if (!engine::ResourceExists(engine::kResourceEffect, name)) {
      ASSERT_TRUE(engine::LoadResource(engine::kResourceEffect, name, data.data(), static_cast<DWORD>(data.size())));
    }
    // The key is the resource pointer as decimal text, the form in which Played cuts the sample
    // out of a log line.
    samples_[std::to_string(reinterpret_cast<uintptr_t>(engine::GetResource(engine::kResourceEffect, name)))] = name;
  }
  // The effects played since the last call, by name.
  std::vector<std::string> Played() {
    // The log is read from its start each time, and seen_ tells how many lines earlier calls have
    // dealt with. A log that does not exist yet yields no lines and so an empty result.
    std::ifstream in(calls_);
    std::vector<std::string> played;
    int line_number = 0;
    for (std::string line; std::getline(in, line); ++line_number) {
      // rfind at position 0 is a test for a prefix. Lines of other calls are skipped but still
      // counted, so seen_ remains a line number of the file and not a count of sounds.
      if (line_number < seen_ || line.rfind("BASS_SampleGetChannel(", 0) != 0) continue;
      // The prefix is 22 characters long, so the text from there to the first comma is the first
      // argument: "BASS_SampleGetChannel(1234,..." gives "1234".
      const std::string sample = line.substr(22, line.find(',') - 22);
      // A sample that LoadEffect never saw is reported by its number, which makes an unexpected
      // sound visible in the failure text. Asking count first keeps operator[] from adding an
      // empty name.
      played.push_back(samples_.count(sample) ? samples_[sample] : sample);
    }
    seen_ = line_number;
    return played;
  }
  std::string calls_;
  std::map<std::string, std::string> samples_;
  int seen_ = 0;
};

TEST_F(SoundView, ADiscardIsSpokenByChanceInTheDiscardersVoice) {
  ASSERT_TRUE(Build(1000, 700));
  for (const char* name : kVoices) LoadEffect(name);
  SeatBoth(0, 0, '0', '1');  // the own player is female, the other male
  ASSERT_EQ(view_->OnGameMessage(m::kNewHand, nullptr, 0), 1);
  struct Case {
    uint32_t chance;
    uint16_t seat;
    MahjongTile tile;
    // The cases pin the rule that a discard speaks when r % 1000 is not above the chance. With
    // chance 5 a remainder of 5 speaks and 6 is silent, and chance 0 still speaks on remainder 0.
    // The chance compares as signed, so 0xFFFFFFFF is silent even on 0.
    bool (*first)(int r);  // the number the discard draws
    std::vector<std::string> played;
  } const cases[] = {
      {1000, 0, 0x15, [](int r) { return r % 1000 == 999; }, {"game.snd_W_Wan5"}},
      {1000, 1, 0x52, [](int r) { return r % 1000 == 999; }, {"game.snd_M_FaCai"}},
      {0, 0, 0x15, [](int r) { return r % 1000 == 0; }, {"game.snd_W_Wan5"}},
      {0, 0, 0x15, [](int r) { return r % 1000 == 1; }, {}},
      {5, 1, 0x52, [](int r) { return r % 1000 == 5; }, {"game.snd_M_FaCai"}},
      {5, 1, 0x52, [](int r) { return r % 1000 == 6; }, {}},
      {0xFFFFFFFFu, 0, 0x15, [](int r) { return r % 1000 == 0; }, {}},  // negative: never
      {1000, 0, 0x61, [](int r) { return r % 1000 == 0; }, {}},        // a flower: never
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "chance " << c.chance << " tile " << std::hex << int(c.tile));
    ASSERT_EQ(Send(ConfigWithChance(c.chance)), 1);
    // Drops what was logged up to here, so that the check below sees the discard alone.
    Played();
    // Seeding comes directly before the discard, after the configuration has been sent, so that
    // the chosen number is the first one the discard draws.
    platform::srand(SeedWhose(c.first));
    ASSERT_EQ(Send(m::TileDiscard{c.seat, c.tile, 0}), 1);
    EXPECT_EQ(Played(), c.played);
  }
  ASSERT_EQ(Send(ConfigWithChance(1000)), 1);
  platform::srand(7);
  // The largest remainder is 999, so chance 1000 passes whatever the generator gives. One fixed
  // seed is enough for all thirty discards.
  for (int i = 0; i < 30; ++i) ASSERT_EQ(Send(m::TileDiscard{1, 0x15, 0}), 1);
  EXPECT_EQ(Played(), std::vector<std::string>(30, "game.snd_M_Wan5")) << "chance 1000 speaks every discard";
}

TEST_F(SoundView, EachDealFrameAfterTheFirstPlaysTheDealSound) {
  ASSERT_TRUE(Build(1000, 700));
  LoadEffect("game.snd_selected");
  SeatBoth(0);
  ASSERT_EQ(view_->OnGameMessage(m::kNewHand, nullptr, 0), 1);
  ASSERT_EQ(Send(m::DealTiles{0, 0}), 1);
  m::SeatHand hand{};
  hand.concealedCount = 13;
  std::memset(hand.concealed, 0x11, 13);
  for (uint16_t seat : {0, 1}) {
    hand.seat = seat;
    ASSERT_EQ(Send(hand), 1);
  }
  // Forgets the sounds of the preparation, so that the count below starts with the deal.
  Played();
  ASSERT_EQ(Send(m::DealTiles{0, 1}), 1);
  // Twenty-two updates for twenty sounds: the loop runs past the last sounding frame, so that the
  // view can also be seen to be no longer busy.
  for (int frame = 0; frame < 22; ++frame) Update(200);
  EXPECT_EQ(Played(), std::vector<std::string>(20, "game.snd_selected"));
  EXPECT_FALSE(view_->Busy());
}

// --- settings ---

struct Settings6 {
  // The order matters: the cases below and Of fill these fields by position.
  int32_t sound, animation, top, flash, jump, screen;
  bool operator==(const Settings6&) const = default;
};
Settings6 Of(const MahjongSettings& s) { return {s.sound, s.animation, s.alwaysOnTop, s.flash, s.jump, s.screen}; }

// GoogleTest finds this by argument-dependent lookup and uses it in failure messages. The values
// are run together in field order, so the settings without a file print as 100101.
void PrintTo(const Settings6& s, std::ostream* out) {
  *out << s.sound << s.animation << s.top << s.flash << s.jump << s.screen;
}

class SettingsView : public test::ViewWindow {
 protected:
  bool Topmost() const { return (GetWindowLongA(window_, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0; }
  // Loads the file afresh from folder_, so a test checks what is on disk and not what the view
  // holds in memory.
  std::map<std::string, std::string> ReadIni(const std::string& section, const std::vector<std::string>& keys) {
    std::map<std::string, std::string> values;
    engine::IniFile* ini = engine::CreateIniFile();
    // EXPECT and not ASSERT, because an ASSERT returns without a value and cannot stand in a
    // function that returns a map.
    EXPECT_TRUE(ini->LoadFile((folder_ + "\\Config.ini").c_str(), FALSE));
    for (const std::string& key : keys) {
      const char* value = ini->GetValue(section.c_str(), key.c_str(), nullptr);
      values[key] = value ? value : "<none>";
    }
    ini->Release();
    return values;
  }
};

TEST_F(SettingsView, ConfigIniGivesTheSettingsThatAreAppliedAtCreation) {
  struct Case {
    const char* name;
    const char* config;  // null: no Config.ini
    // The first and last cases differ only in the sixth value: without a file the screen setting
    // is 1, with a file that lacks SCREEN it is 0.
    Settings6 settings;
    bool muted, topmost;
  } const cases[] = {
      {"no file: the constructor's values", nullptr, {1, 0, 0, 1, 0, 1}, false, false},
      {"every key", "[GAME]\r\nSND=0\r\nANI=1\r\nWNDTOP=1\r\nWNDFLASH=0\r\nWNDJUMP=1\r\nSCREEN=1\r\n",
       {0, 1, 1, 0, 1, 1}, true, true},
      {"no keys: the file's defaults", "[GAME]\r\nDataFrom=Game.xml\r\n", {1, 0, 0, 1, 0, 0}, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::map<std::string, std::string> files;
    // With a null config the map stays empty, so Build is given no Config.ini at all.
    if (c.config) files["Config.ini"] = c.config;
    ASSERT_TRUE(Build(1000, 700, files));
    EXPECT_EQ(Of(view_->Settings()), c.settings);
    EXPECT_EQ(view_->IsShellMuted() != 0, c.muted);
    EXPECT_EQ(Topmost(), c.topmost);
    // Settings are applied when the window is created, so each case needs a new one. The loop ends
    // on SetUp, which leaves a live fixture for the framework's own TearDown.
    TearDown();
    SetUp();
  }
}

TEST_F(SettingsView, SavingWritesTheSixKeysByTheWindowWidthAndKeepsTheRest) {
  // SND=0 differs from the default, so finding 0 again shows that the loaded value is saved. The
  // other keys and the second section must survive the save.
  const char kConfig[] = "[GAME]\r\nDataFrom=Other.xml\r\nResFrom=res\\Other.xml\r\nSND=0\r\n[OTHER]\r\nKey=Value\r\n";
  struct Case {
    int32_t width;
    bool byDestruction;
    const char* screen;
  } const cases[] = {{999, false, "0"}, {1000, false, "1"}, {1000, true, "1"}, {800, true, "0"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.width << (c.byDestruction ? " destroyed" : ""));
    ASSERT_TRUE(Build(c.width, 700, {{"Config.ini", kConfig}}));
    // ReadIni looks in folder_, so the path is kept aside and put back after a case that tears the
    // fixture down.
    const std::string folder = folder_;
    if (c.byDestruction) {
      TearDown();  // the window goes, and the view with it
    } else {
      view_->SaveSettings();
    }
    folder_ = folder;
    EXPECT_EQ(ReadIni("GAME", {"SND", "ANI", "WNDTOP", "WNDFLASH", "WNDJUMP", "SCREEN", "DataFrom", "ResFrom"}),
              (std::map<std::string, std::string>{{"SND", "0"},
                                                  {"ANI", "0"},
                                                  {"WNDTOP", "0"},
                                                  {"WNDFLASH", "1"},
                                                  {"WNDJUMP", "0"},
                                                  {"SCREEN", c.screen},
                                                  {"DataFrom", "Other.xml"},
                                                  {"ResFrom", "res\\Other.xml"}}));
    EXPECT_EQ(ReadIni("OTHER", {"Key"}), (std::map<std::string, std::string>{{"Key", "Value"}}));
    // A case by destruction has already been torn down above. Both kinds then meet at SetUp with
    // nothing left standing.
    if (!c.byDestruction) TearDown();
    SetUp();
  }
}

TEST_F(SettingsView, TheSettingsPanelShowsFiveValuesAndItsOkAppliesThem) {
  ASSERT_TRUE(Build(1000, 700));
  EXPECT_EQ(view_->OnControlEvent(528, 0, 0, "Button", 0, "TitleBarBtnSetup"), 1);
  SetupPanel* panel = view_->SettingsPanel();
  ASSERT_TRUE(panel->IsVisible());
  // These are the values the view has without a Config.ini. The sixth setting, screen, has no
  // check box.
  const std::vector<BOOL> shown{TRUE, FALSE, FALSE, TRUE, FALSE};  // SND ANI WNDTOP WNDFLASH WNDJUMP
  for (int i = 0; i < SetupPanel::kCheckCount; ++i) EXPECT_EQ(panel->Check(i)->GetCheck(), shown[i]) << i;
  EXPECT_EQ(panel->GetX(), (view_->GetWidth() - panel->GetWidth()) / 2);

  panel->Check(0)->SetCheck(FALSE);
  panel->Check(2)->SetCheck(TRUE);
  panel->Check(4)->SetCheck(TRUE);
  panel->OkButton()->Click();
  // Sound, top and jump follow the boxes changed above. Animation and flash keep their values
  // because their boxes were not touched, and screen stays 1.
  EXPECT_EQ(Of(view_->Settings()), (Settings6{0, 0, 1, 1, 1, 1}));
  EXPECT_TRUE(view_->IsShellMuted());
  EXPECT_TRUE(Topmost());

  view_->OnControlEvent(528, 0, 0, "Button", 0, "TitleBarBtnSetup");
  // Both boxes are set against the settings in force, so an OK would unmute the sound. That is
  // what makes the check after Cancel tell something.
  panel->Check(0)->SetCheck(TRUE);
  panel->Check(2)->SetCheck(FALSE);
  panel->CancelButton()->Click();
  EXPECT_TRUE(view_->IsShellMuted()) << "cancel changes nothing";
  view_->OnControlEvent(528, 0, 0, "Button", 0, "TitleBarBtnSetup");
  panel->Check(0)->SetCheck(TRUE);
  panel->Check(2)->SetCheck(FALSE);
  panel->OkButton()->Click();
  EXPECT_FALSE(view_->IsShellMuted());
  EXPECT_FALSE(Topmost());
}

// Counts the flashes of windows, passing everything on to the back end
// that was installed.
class FlashCounter : public platform::user::DisplayBackend {
 public:
  // The inner back end is borrowed, never deleted here, and may be null: notices then end here and
  // the clipboard calls return false.
  explicit FlashCounter(DisplayBackend* inner) : inner_(inner) {}
  void WindowCreated(HWND h) override { if (inner_) inner_->WindowCreated(h); }
  void WindowDestroyed(HWND h) override { if (inner_) inner_->WindowDestroyed(h); }
  void WindowShown(HWND h, bool v) override { if (inner_) inner_->WindowShown(h, v); }
  void WindowMoved(HWND h, const RECT& r) override { if (inner_) inner_->WindowMoved(h, r); }
  void WindowZOrderChanged(HWND h) override { if (inner_) inner_->WindowZOrderChanged(h); }
  void WindowTextChanged(HWND h) override { if (inner_) inner_->WindowTextChanged(h); }
  void WindowStyleChanged(HWND h) override { if (inner_) inner_->WindowStyleChanged(h); }
  void WindowFlashed(HWND h) override {
    ++flashes[h];
    if (inner_) inner_->WindowFlashed(h);
  }
  void ForegroundChanged(HWND h) override { if (inner_) inner_->ForegroundChanged(h); }
  void CursorChanged(HCURSOR c) override { if (inner_) inner_->CursorChanged(c); }
  void TrayChanged() override { if (inner_) inner_->TrayChanged(); }
  bool SetClipboardText(const std::string& t) override { return inner_ && inner_->SetClipboardText(t); }
  bool GetClipboardText(std::string* t) override { return inner_ && inner_->GetClipboardText(t); }
  DisplayBackend* inner() const { return inner_; }
  // Reading a window that never flashed through operator[] adds it with 0, so the checks need no
  // lookup first.
  std::map<HWND, int> flashes;

 private:
  DisplayBackend* inner_;
};

TEST_F(SettingsView, ActionOptionsBringTheWindowForwardAndFlashItAsTheSettingsSay) {
  ASSERT_TRUE(Build(1000, 700));
  SeatBoth(0);
  WNDCLASSA wc{};
  wc.lpfnWndProc = DefWindowProcA;
  wc.lpszClassName = "MahjongOtherWindow";
  RegisterClassA(&wc);
  // A second window is needed to take the foreground away from the table's window, otherwise a
  // jump forward could not be seen.
  const HWND other = CreateWindowExA(0, "MahjongOtherWindow", "other", WS_POPUP | WS_VISIBLE, 0, 0, 50, 50, 0, 0, 0,
                                     nullptr);
  ASSERT_NE(other, 0u);
  FlashCounter counter(platform::user::GetDisplayBackend());
  // The counter wraps the back end in use, so the windows keep working while flashes are counted.
  platform::user::SetDisplayBackend(&counter);
  struct Case {
    BOOL jump, flash;
    int option;  // the byte of ActionOptions set, -1 none
    bool forward;
    int flashes;
  } const cases[] = {
      {TRUE, TRUE, 0, true, 1},  {FALSE, TRUE, 0, false, 1}, {TRUE, FALSE, 0, true, 0},
      {FALSE, FALSE, 0, false, 0}, {TRUE, TRUE, 1, true, 1},  {TRUE, TRUE, -1, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "jump " << c.jump << " flash " << c.flash << " option " << c.option);
    view_->OnControlEvent(528, 0, 0, "Button", 0, "TitleBarBtnSetup");
    // Checks 3 and 4 are WNDFLASH and WNDJUMP. The settings go in through the panel's OK, the same
    // way a player changes them.
    view_->SettingsPanel()->Check(3)->SetCheck(c.flash);
    view_->SettingsPanel()->Check(4)->SetCheck(c.jump);
    view_->SettingsPanel()->OkButton()->Click();
    // A case with a jump leaves the table's window in front, so every round first hands the
    // foreground to the other window.
    SetForegroundWindow(other);
    ASSERT_EQ(GetForegroundWindow(), other);
    // Cleared only after the settings and the change of foreground, so that just the flashes
    // caused by ActionOptions count.
    counter.flashes.clear();
    m::ActionOptions options{};
    if (c.option >= 0) options.allowed[c.option] = 1;
    ASSERT_EQ(Send(options), 1);
    // Jump and flash act independently: with jump off and flash on the window stays behind but
    // flashes once. With no option allowed neither happens, even when both settings are on.
    EXPECT_EQ(GetForegroundWindow() == window_, c.forward);
    EXPECT_EQ(counter.flashes[window_], c.flashes);
    EXPECT_EQ(counter.flashes[other], 0);
  }
  // The counter is a local object, so the earlier back end is installed again before the counter
  // goes out of scope.
  platform::user::SetDisplayBackend(counter.inner());
  DestroyWindow(other);
}

}  // namespace
}  // namespace mahjong
