// The 2.20.0 build's lookup table, the elements' sound switch and the music
// streams with the recording audio library.
#include "engine/resource/lookup_table.h"
#include "engine/shell/base_wnd.h"
#include "engine/shell/gui_shell.h"
#include "engine/sound/sound.h"
#include "engine/sound/stream_play.h"
#include "shell_fixture.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace engine {
namespace {

// Checks the size limits of the lookup table, the mute switch that elements reach through their
// shell, and the exact audio calls behind a music stream. The BilliardsSound fixture loads a
// recording module that writes its calls to the file named in an environment variable, which is
// set before the load. TakeCalls reads that file and empties it, so each look shows only what
// happened since the last one.
TEST(BilliardsLookupTable, SizedOnceWithinItsRange) {
  struct Case {
    uint32_t count;
    BOOL made;
  };
  // Both limits are inclusive: 256 and 65536 are accepted, while 255 and 65537, one step outside,
  // are refused.
  for (const Case& c : {Case{255, FALSE}, Case{65537, FALSE}, Case{0, FALSE}, Case{256, TRUE}, Case{65536, TRUE}}) {
    LookupTable table;
    EXPECT_EQ(table.Create(c.count), c.made) << c.count;
    if (!c.made) continue;
    EXPECT_EQ(table.size(), c.count);
    EXPECT_EQ(table.Entry(c.count - 1), nullptr);
    EXPECT_EQ(table.Byte(0), 0u);
    // 1024 is within the range, so only the earlier Create can be the reason for the refusal.
    EXPECT_FALSE(table.Create(1024)) << "sized once";
  }
}

class BilliardsSound : public test::EngineWindowTest {
 protected:
  void SetUp() override {
    EngineWindowTest::SetUp();
    calls_ = test::LinuxForm(test::TempFolder("billiards_sound")) + "/calls.txt";
    setenv("RECORDING_SOUND_LOG", calls_.c_str(), 1);
    ASSERT_TRUE(LoadSoundModule("RecordingSound.dll", 44100));
    // Drops the calls made by loading the module, so tests start from an empty record.
    TakeCalls();
  }
  void TearDown() override {
    wnd_.Destroy();
    UnloadSoundModule();
    unsetenv("RECORDING_SOUND_LOG");
    EngineWindowTest::TearDown();
  }
  // The calls since the last look, with their arguments when asked.
  std::vector<std::string> TakeCalls(bool arguments = false) {
    std::ifstream in(calls_);
    std::vector<std::string> calls;
    // Without arguments a line is cut at its first bracket: "BASS_ChannelPlay(7,1)" becomes
    // "BASS_ChannelPlay". A line with no bracket stays whole.
    for (std::string line; std::getline(in, line);)
      calls.push_back(arguments ? line : line.substr(0, line.find('(')));
    std::ofstream(calls_, std::ios::trunc);
    return calls;
  }
  // Creates the window as well, so a test calls it once. It uses EXPECT because ASSERT cannot be
  // used in a function that returns a value.
  GUI* Element() {
    window_ = wnd_.Create("sound", 60, 40, kShellPopup, 0, 0);
    auto* element = new GUI;
    EXPECT_TRUE(element->Create("element", 4, 4, nullptr, 0));
    EXPECT_TRUE(wnd_.GetShell()->AddChild(element, 0, 0));
    return element;
  }
  std::string calls_;
  BaseWnd wnd_;
  HWND window_ = 0;
};

TEST_F(BilliardsSound, TheSoundSwitchMutesTheShell) {
  GUI loose;
  ASSERT_TRUE(loose.Create("loose", 1, 1, nullptr, 0));
  EXPECT_FALSE(loose.SetSoundOn(FALSE)) << "no shell: 0";
  GUI* element = Element();
  // The result is the previous mute state, not success, so FALSE here goes with a switch that did
  // work.
  EXPECT_FALSE(element->SetSoundOn(FALSE)) << "it was not muted";
  EXPECT_TRUE(element->IsShellMuted());
  EXPECT_TRUE(element->SetSoundOn(TRUE)) << "it was muted";
  EXPECT_FALSE(element->IsShellMuted());
}

TEST_F(BilliardsSound, AMutedShellPlaysNoStream) {
  GUI* element = Element();
  element->SetSoundOn(FALSE);
  EXPECT_EQ(element->PlayStream("Game.Music", TRUE, 50), 0u);
  element->SetSoundOn(TRUE);
  EXPECT_EQ(element->PlayStream("Game.NoSuchMusic", TRUE, 50), 0u) << "no such stream";
  const std::vector<std::string> calls = TakeCalls();
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "BASS_ChannelPlay"), 0);
}

TEST_F(BilliardsSound, AStreamPlaysFromItsStartWithItsLoopFlag) {
  // The recording library's stream: "STRM", frequency, channels, flags, PCM.
  std::string data = "STRM";
  // Each word is stored low byte first: 22050 is 0x5622 and becomes 22 56 00 00.
  for (uint32_t word : {22050u, 2u, 0x100u})
    for (int i = 0; i < 4; ++i) data.push_back(static_cast<char>(word >> (8 * i)));
  data += std::string(32, '\0');
  const HSTREAM stream = LoadSoundStream(data.data(), static_cast<DWORD>(data.size()));
  ASSERT_NE(stream, 0u);
  struct Case {
    BOOL loop;
    const char* flags;
  };
  // The stream's own flag 0x100 stays and looping adds 4, giving 0x104. The second pass uses the
  // same stream, so the loop bit must not linger from the first.
  for (const Case& c : {Case{TRUE, "0x104"}, Case{FALSE, "0x100"}}) {
    TakeCalls();
    EXPECT_EQ(PlayStream(stream, c.loop, 70), stream);
    const std::string id = std::to_string(stream);
    EXPECT_EQ(TakeCalls(true), (std::vector<std::string>{
                                   "BASS_ChannelGetInfo(" + id + ")",
                                   "BASS_ChannelSetAttributes(" + id + ",22050,70,0)",
                                   "BASS_ChannelSetFlags(" + id + "," + c.flags + ")",
                                   "BASS_ChannelPlay(" + id + ",1)",
                               }))
        << "its own frequency, pan 0, the other flags kept";
  }
  IsChannelPlaying(stream);
  EXPECT_EQ(TakeCalls(), (std::vector<std::string>{"BASS_ChannelIsActive"}));
  // TearDown unloads once more, so a repeated unload has to be allowed.
  UnloadSoundModule();
  EXPECT_EQ(PlayStream(stream, TRUE, 70), 0u) << "no module";
  EXPECT_FALSE(IsChannelPlaying(stream));
}

}  // namespace
}  // namespace engine
