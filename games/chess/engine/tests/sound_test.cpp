// Sound of this generation through the engine tests' recording audio
// library, and one effect through the layer's stand-in as this client
// installs it.
#include "chess/engine/gui_shell.h"
#include "chess/engine/resource_manager.h"
#include "chess/engine/sound.h"
#include "engine/base/engine_globals.h"
#include "platform/kernel/module.h"
#include "platform/kernel/path.h"
#include "resource_fixture.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace chess::engine {
namespace {

using ::engine::test::Lines;
constexpr const char* kRecording = "RecordingSound.dll";

// Fixture for the recording library, which is steered by environment variables and writes each
// call it gets as a line of calls_.
class Sound : public ::engine::test::ResourceTest {
 protected:
  void SetUp() override {
    ResourceTest::SetUp();
    calls_ = ::engine::test::LinuxForm(folder_) + "/calls.txt";
    setenv("RECORDING_SOUND_LOG", calls_.c_str(), 1);
    // Settings left in the environment would change how the library answers, so each test starts
    // without them and sets what it needs.
    unsetenv("RECORDING_SOUND_VERSION");
    unsetenv("RECORDING_SOUND_FAIL_DEFAULT");
  }
  void TearDown() override {
    // The module goes first, while its call file is still named in the environment; the base
    // fixture is torn down last.
    UnloadSoundModule();
    unsetenv("RECORDING_SOUND_LOG");
    unsetenv("RECORDING_SOUND_VERSION");
    unsetenv("RECORDING_SOUND_FAIL_DEFAULT");
    ResourceTest::TearDown();
  }
  // Calls the library recorded since the last look.
  Lines TakeCalls() {
    std::string text = ::engine::test::ReadBytes(calls_);
    // Removing the file makes each look start afresh; with no call since then, the list comes out
    // empty.
    std::remove(calls_.c_str());
    Lines lines;
    // Splits at newlines and drops them. For "a\nb\n" the starts are 0 and 2, and the next start,
    // 4, equals the size and ends the loop.
    for (size_t at = 0, end; at < text.size(); at = end + 1) {
      end = text.find('\n', at);
      lines.push_back(text.substr(at, end - at));
    }
    return lines;
  }
  std::string calls_;
};

TEST_F(Sound, StartsTheDefaultDeviceWithBothVolumesAt100) {
  ASSERT_TRUE(LoadSoundModule(kRecording, 44100));
  // The whole list is compared, so the order counts as well: version, device, then the two
  // volumes.
  EXPECT_EQ(TakeCalls(), (Lines{"BASS_GetVersion()", "BASS_Init(-1,44100,0,0,(nil))", "BASS_SetConfig(4,100)",
                                "BASS_SetConfig(5,100)"}));
  EXPECT_TRUE(TakeLog().empty());
}

TEST_F(Sound, RefusalsAreLoggedWithThisGenerationsTexts) {
  // The library reports this version instead of its usual one, and the module is refused although
  // it loaded.
  setenv("RECORDING_SOUND_VERSION", "02040000", 1);
  EXPECT_FALSE(LoadSoundModule(kRecording, 44100));
  EXPECT_EQ(TakeLog(), Lines{"Incorrect sound module RecordingSound.dll version."});
  EXPECT_FALSE(LoadSoundModule("NoSuchSound.dll", 44100));
  EXPECT_EQ(TakeLog(), Lines{"Can't load sound module NoSuchSound.dll."});
  EXPECT_FALSE(LoadSoundModule("", 44100));
  EXPECT_EQ(TakeLog(), Lines{"Can't load sound module BASS.DLL."}) << "an empty name tries the default";

  // Back to the accepted version, so the failures below come from the files and the data, not from
  // the module.
  unsetenv("RECORDING_SOUND_VERSION");
  ASSERT_TRUE(LoadSoundModule(kRecording, 44100));
  EXPECT_EQ(LoadSoundEffect("missing.wav", 0), 0u);
  EXPECT_EQ(LoadSoundStream("missing.ogg", 0), 0u);
  Lines log = TakeLog();
  // Only the last line is pinned here; what the missing effect logs before it is left open.
  ASSERT_FALSE(log.empty());
  EXPECT_EQ(log.back(), "Can't load stream. filename = missing.ogg");
  std::string junk = "JUNK";
  EXPECT_EQ(LoadSoundEffect(junk.data(), 4), 0u);
  EXPECT_EQ(LoadSoundStream(junk.data(), 4), 0u);
  // The effect's text ends with a full stop and the stream's does not; both are compared to the
  // letter.
  EXPECT_EQ(TakeLog(), (Lines{"Can't load effect. memory size = 4.", "Can't load stream. memory size = 4"}));
}

// A failed start of device -1 is followed by a try with device 0. The load still counts as a
// success, and the volumes are set all the same.
TEST_F(Sound, AFailingDefaultDeviceLeavesTheNoSoundDevice) {
  setenv("RECORDING_SOUND_FAIL_DEFAULT", "1", 1);
  ASSERT_TRUE(LoadSoundModule(kRecording, 44100));
  EXPECT_EQ(TakeLog(), Lines{"Sound system init failed, using no sound."});
  EXPECT_EQ(TakeCalls(), (Lines{"BASS_GetVersion()", "BASS_Init(-1,44100,0,0,(nil))", "BASS_Init(0,44100,0,0,(nil))",
                                "BASS_SetConfig(4,100)", "BASS_SetConfig(5,100)"}));
  // Data with this beginning loads on a working device, so the zeros below are due to the no-sound
  // device and not to bad input.
  std::string data = "SAMP1234";
  Write("effect.wav", data);
  EXPECT_EQ(LoadSoundEffect(data.data(), static_cast<DWORD>(data.size())), 0u);
  EXPECT_EQ(LoadSoundEffect("effect.wav", 0), 0u);
  EXPECT_EQ(LoadSoundStream("effect.wav", 0), 0u);
  EXPECT_TRUE(TakeLog().empty()) << "no log lines on the no-sound device";
}

TEST_F(Sound, PlayingWithSpeedAndLoop) {
  EXPECT_EQ(PlaySoundEffectEx(1, 100, 0, 1.0f, FALSE), 0u) << "no module";
  ASSERT_TRUE(LoadSoundModule(kRecording, 44100));
  std::string data = "SAMP-move";
  HSAMPLE sample = LoadSoundEffect(data.data(), static_cast<DWORD>(data.size()));
  ASSERT_NE(sample, 0u);
  // Drops the calls made by loading, so each case below sees only those of its own playing.
  TakeCalls();
  struct Case {
    int volume, pan;
    float speed;
    BOOL loop;
    const char* attributes;
    const char* flags;
  } cases[] = {{80, -20, 0.5f, TRUE, ",11025,80,-20)", ",0x4)"}, {100, 0, 1.0f, FALSE, ",22050,100,0)", ",0x0)"}};
  for (const Case& c : cases) {
    HCHANNEL channel = PlaySoundEffectEx(sample, c.volume, c.pan, c.speed, c.loop);
    ASSERT_NE(channel, 0u);
    std::string s = std::to_string(sample), ch = std::to_string(channel);
    EXPECT_EQ(TakeCalls(), (Lines{"BASS_SampleGetInfo(" + s + ")", "BASS_SampleGetChannel(" + s + ",0)",
                                  "BASS_ChannelSetAttributes(" + ch + c.attributes,
                                  "BASS_ChannelSetFlags(" + ch + c.flags, "BASS_ChannelPlay(" + ch + ",1)"}));
  }
}

TEST_F(Sound, AnElementPlaysThroughItsShell) {
  ASSERT_TRUE(LoadSoundModule(kRecording, 44100));
  ASSERT_TRUE(GetResourceManager()->Init());
  const std::string data = "SAMP-capture";
  ASSERT_TRUE(LoadResource(3, "capture", data.data(), static_cast<DWORD>(data.size())));
  GuiShell shell(nullptr, 0);
  auto* piece = new GUI;
  ASSERT_TRUE(piece->Create("piece", 1, 1, nullptr, 0));
  ASSERT_TRUE(shell.AddChild(piece, 0, 0));
  TakeCalls();
  // Muting is tested with a sound that exists, so the 0 can only come from the shell's switch.
  shell.EnableSound(FALSE);
  EXPECT_EQ(piece->PlaySound("capture"), 0u) << "a muted shell";
  EXPECT_EQ(piece->PlaySound("missing"), 0u);
  EXPECT_EQ(TakeCalls(), Lines{}) << "the audio library is not touched";
  shell.EnableSound(TRUE);
  EXPECT_EQ(piece->PlaySound("missing"), 0u);
  HCHANNEL channel = piece->PlaySound("capture");
  ASSERT_NE(channel, 0u);
  const std::string ch = std::to_string(channel);
  Lines calls = TakeCalls();
  // Exactly the five calls of one playing, which also shows that the missing name did not reach
  // the library.
  ASSERT_EQ(calls.size(), 5u);
  EXPECT_EQ(calls[2], "BASS_ChannelSetAttributes(" + ch + ",22050,100,0)") << "volume 100, pan 0, speed 1.0";
  EXPECT_EQ(calls[4], "BASS_ChannelPlay(" + ch + ",1)");
}

TEST_F(Sound, TheStandInAsInstalledForThisClientPlaysAnEffect) {
  // The client folder is registered before its library is asked for by its system path.
  platform::AddModuleRoot(CHESS_CLIENT_FOLDER);
  std::string library = platform::ToSystemPath(CHESS_CLIENT_FOLDER) + "\\Sound.dll";
  ASSERT_TRUE(LoadSoundModule(library.c_str(), 44100)) << library;
  // 4000 zero bytes are 2000 samples of 16 bits, about 0.09 seconds of silence at 22050 per
  // second.
  std::string pcm(4000, '\0');
  std::string wav = "RIFF";
  // Appends the low n bytes of v, lowest first, as RIFF wants them: 22050 is 0x5622 and goes out
  // in four bytes as 22 56 00 00.
  auto put = [&wav](uint32_t v, int n) {
    for (int i = 0; i < n; ++i) wav.push_back(static_cast<char>(v >> (8 * i)));
  };
  // The RIFF size counts all that follows it: 4 for "WAVE", 24 for the format chunk, 8 for the
  // data header and the samples, here 4036.
  put(36 + static_cast<uint32_t>(pcm.size()), 4);
  wav += "WAVEfmt ";
  // A format chunk of 16 bytes: PCM, one channel, 22050 samples and 44100 bytes per second, 2
  // bytes per sample frame, 16 bits.
  put(16, 4), put(1, 2), put(1, 2), put(22050, 4), put(44100, 4), put(2, 2), put(16, 2);
  wav += "data";
  put(static_cast<uint32_t>(pcm.size()), 4);
  wav += pcm;
  HSAMPLE sample = LoadSoundEffect(wav.data(), static_cast<DWORD>(wav.size()));
  ASSERT_NE(sample, 0u) << "nothing in the log: " << (TakeLog().empty() ? "" : TakeLog().front());
  EXPECT_NE(PlaySoundEffectEx(sample, 50, 0, 1.0f, FALSE), 0u);
  FreeSoundEffect(sample);
}

}  // namespace
}  // namespace chess::engine
