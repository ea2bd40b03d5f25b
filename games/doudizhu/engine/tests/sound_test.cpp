// Sound through the engine tests' recording audio library, each scenario in
// a child process with its own engine log.
#include "child_process.h"
#include "doudizhu/engine/log/engine_log.h"
#include "doudizhu/engine/path/engine_paths.h"
#include "doudizhu/engine/resource/resource_manager.h"
#include "doudizhu/engine/sound/sound.h"
#include "doudizhu/engine/widgets/widgets.h"
#include "platform/user/messages.h"
#include "platform/kernel/path.h"
#include "test_folder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

namespace doudizhu::engine {
namespace {

// The library writes each call it receives into calls.txt. The scenario runs in a child process,
// so the loaded module and its settings end with it, and the parent then reads the call list and
// the engine log. Expectations that failed in the child would not reach the parent, so a scenario
// reports through its exit code: 0 for success, another number for the step that failed.
class SoundTest : public test::TestFolder {
 protected:
  void SetUp() override {
    TestFolder::SetUp();
    // The library lies beside the test program, which is found through its own link in /proc and
    // so does not depend on the working directory.
    library_ = platform::ToSystemPath(
        (std::filesystem::read_symlink("/proc/self/exe").parent_path() / "RecordingSound.so").string());
    setenv("RECORDING_SOUND_LOG", Path("calls.txt").c_str(), 1);
    // The child inherits the environment, so a setting left over from another test would change
    // how the library behaves.
    unsetenv("RECORDING_SOUND_VERSION");
    unsetenv("RECORDING_SOUND_FAIL_DEFAULT");
  }
  void TearDown() override {
    unsetenv("RECORDING_SOUND_LOG");
    unsetenv("RECORDING_SOUND_VERSION");
    unsetenv("RECORDING_SOUND_FAIL_DEFAULT");
    TestFolder::TearDown();
  }
  // Runs the body in a child with sound on and a log in the test folder.
  int InChild(const std::function<int()>& body, bool enabled = true) {
    return test::ExitCodeOfChild([&] {
      // The order counts: the program file decides the folder in which the log is opened, and
      // sound must be switched on or off before the body loads the module. The module is unloaded
      // while the log still exists.
      UseProgramFile((platform::ToSystemPath(folder_) + "\\game").c_str());
      CreateEngineLog(0, 0, 1)->Open(0, 0);
      SetSoundEnabled(enabled);
      int code = body();
      UnloadSoundModule();
      DeleteEngineLog();
      return code;
    });
  }
  std::string Calls() { return ReadFile(Path("calls.txt")); }
  std::string LogText() { return ReadFile(Path("game~0.log")); }
  std::string library_;
};

TEST_F(SoundTest, SoundOffLoadsNothing) {
  EXPECT_EQ(InChild(
                [&] {
                  // With sound off, loading still answers 1, so a caller carries on as usual, but
                  // no module is loaded and effects answer 0.
                  if (LoadSoundModule(library_.c_str()) != 1) return 1;
                  std::string sample = "SAMPdata";
                  if (LoadSoundEffect(sample.data(), 8) != 0) return 2;
                  return IsSoundModuleLoaded() ? 3 : 0;
                },
                false),
            0);
  EXPECT_EQ(Calls(), "");
}

TEST_F(SoundTest, AnotherVersionIsRefusedAndUnloaded) {
  setenv("RECORDING_SOUND_VERSION", "02040000", 1);
  EXPECT_EQ(InChild([&] {
              if (LoadSoundModule(library_.c_str()) != 0) return 1;
              return IsSoundModuleLoaded() ? 2 : 0;
            }),
            0);
  EXPECT_NE(LogText().find("Incorrect sound module "), std::string::npos);
  // The version is asked first and nothing else is called after the mismatch, not even BASS_Init.
  EXPECT_EQ(Calls(), "BASS_GetVersion()\n");
}

TEST_F(SoundTest, FailingDefaultDeviceFallsBackWithPlaceholders) {
  setenv("RECORDING_SOUND_FAIL_DEFAULT", "1", 1);
  EXPECT_EQ(InChild([&] {
              // Device -1 is the default device and 0 is the library's silent one. When the first
              // fails and the second is taken, loading still counts as a success.
              if (LoadSoundModule(library_.c_str()) != 1) return 1;
              std::string sample = "SAMPdata";
              // The placeholder is a handle other than 0, so callers do not take the missing sound
              // for a failed load. The data is never given to the library, as the absence of
              // BASS_SampleLoad shows.
              if (LoadSoundEffect(sample.data(), 8) != kSoundPlaceholder) return 2;
              if (LoadSoundStream(sample.data(), 8) != kSoundPlaceholder) return 3;
              return 0;
            }),
            0);
  EXPECT_NE(LogText().find("] Sound system init failed, using no sound!"), std::string::npos);
  std::string calls = Calls();
  EXPECT_NE(calls.find("BASS_Init(-1,44100,0,0,(nil))\nBASS_Init(0,44100,0,0,(nil))"), std::string::npos) << calls;
  EXPECT_EQ(calls.find("BASS_SampleLoad"), std::string::npos);
}

TEST_F(SoundTest, SettingsBeforeAndAfterLoading) {
  EXPECT_EQ(InChild([&] {
              // Before loading there is no module to apply the volume to, so the answer is 0, but
              // the value is kept and applied when the module is loaded.
              if (SetEffectVolume(50) != 0) return 1;
              SetSoundFrequency(22050);
              SetSoundFrequency(22050);
              if (LoadSoundModule(library_.c_str()) != 1) return 2;
              // The frequency is handed over in BASS_Init, so a change after loading is ignored
              // and 22050 stays in force.
              SetSoundFrequency(11025);
              if (GetSoundFrequency() != 22050) return 3;
              if (SetStreamVolume(70) != 70) return 4;
              return GetEffectVolume() == 50 ? 0 : 5;
            }),
            0);
  std::string calls = Calls();
  EXPECT_NE(calls.find("BASS_Init(-1,22050,"), std::string::npos) << calls;
  // The last setting of option 4, the sample volume, is the one in force, so the search runs from
  // the end. The 20 characters compared include the closing bracket, so a longer number starting
  // with 50 would not pass.
  size_t applied = calls.rfind("BASS_SetConfig(4,");
  ASSERT_NE(applied, std::string::npos);
  EXPECT_EQ(calls.substr(applied, 20), "BASS_SetConfig(4,50)");
  // Option 6 is the music volume, which nobody set and which stays at 100. Option 5 is the stream
  // volume.
  EXPECT_NE(calls.find("BASS_SetConfig(6,100)"), std::string::npos);
  EXPECT_NE(calls.find("BASS_SetConfig(5,70)"), std::string::npos);
}

TEST_F(SoundTest, DecodedEffectIsExactlyAsLongAsItsData) {
  // A mono 16-bit stream of 8 bytes that the sample loader refuses.
  std::string mono = std::string("STRM") + std::string("\x22\x56\x00\x00", 4) + std::string("\x01\x00\x00\x00", 4) +
                     std::string(4, '\0') + "ABCDEFGH";
  EXPECT_EQ(InChild([&] {
              if (LoadSoundModule(library_.c_str()) != 1) return 1;
              return LoadSoundEffect(mono.data(), static_cast<DWORD>(mono.size())) != 0 ? 0 : 2;
            }),
            0);
  std::string calls = Calls();
  // The sample is created with the exact byte length 8, the stream's own rate and channel count,
  // and at most 4 playbacks at once. The bytes 41 to 48 are the letters A to H, so nothing was
  // added or lost in decoding.
  EXPECT_NE(calls.find("BASS_SampleCreate(8,22050,1,4,"), std::string::npos) << calls;
  EXPECT_NE(calls.find("BASS_SampleCreateDone() 4142434445464748"), std::string::npos) << calls;
}

TEST_F(SoundTest, StreamsFilesAndChannels) {
  WriteFile(Path("music.ogg"), "SAMPfilebytes");
  EXPECT_EQ(InChild([&] {
              if (LoadSoundModule(library_.c_str()) != 1) return 1;
              std::string block = "SAMPcaller";
              HSTREAM own = LoadSoundStream(block.data(), static_cast<DWORD>(block.size()));
              if (own == 0) return 2;
              FreeSoundStream(own);  // the caller's block stays the caller's
              // A size of 0 means that the first argument is a file name; any other size makes it
              // a block in memory. The plain name is found in the test folder because InChild made
              // that the program's folder.
              HSTREAM from_file = LoadSoundStream("music.ogg", 0);
              if (from_file == 0) return 3;
              FreeSoundStream(from_file);
              if (LoadSoundStream("missing.ogg", 0) != 0) return 4;
              // The time is given in seconds and reaches the library in milliseconds, so 0.5
              // becomes 500. The last argument, -1, arrives as the frequency and tells the library
              // to leave that alone.
              SlideChannel(7, 0.5f, 50, 0, -1.0f);
              if (LoadMusic(block.data(), 4) != 0) return 5;  // no music entry points in this library
              if (GetMusicOrderCount(1) != -1) return 6;
              return 0;
            }),
            0);
  std::string calls = Calls();
  EXPECT_NE(calls.find("BASS_ChannelSlideAttributes(7,-1,50,0,500)"), std::string::npos) << calls;
  std::string log = LogText();
  EXPECT_NE(log.find("Can't load stream! filename = missing.ogg"), std::string::npos) << log;
  EXPECT_NE(log.find("Can't load music! memory size = 4"), std::string::npos) << log;
}

TEST_F(SoundTest, AnimationFramesPlayTheirEffects) {
  WriteFile(Path("click.wav"), "SAMPdata");
  // The length is passed because the header contains zero bytes; without it the string would end
  // at the first one.
  WriteFile(Path("card.tga"), std::string("\0\0\2\0\0\0\0\0\0\0\0\0\1\0\1\0\x20\x28", 18) + "\xFF\xFF\xFF\xFF");
  WriteFile(Path("deal.xml"),
            "<animation size=\"1,1\"><aniframe texresname=\"card\" texrange=\"0,0,1,1\" effect=\"click\"/>"
            "<aniframe texresname=\"card\" texrange=\"0,0,1,1\"/></animation>");
  std::string list =
      "<resources><texture filename=\"card.tga\" resname=\"card\"/><effect filename=\"click.wav\" "
      "resname=\"click\"/><animation filename=\"deal.xml\" resname=\"deal\"/></resources>";
  EXPECT_EQ(InChild([&] {
              if (LoadSoundModule(library_.c_str()) != 1) return 1;
              ResourceManager manager;
              if (!manager.Init()) return 2;
              if (!manager.LoadResourceList(list.c_str(), static_cast<DWORD>(list.size()), nullptr)) return 3;
              if (!manager.LoadAll(0)) return 4;
              AnimationState state;
              if (!manager.CreateAnimation(&state, "deal", 0, 0)) return 5;
              // The effect name is resolved when the animation is created: the first frame carries
              // a sound, and the second, which names none, has 0.
              if (state.GetFrame(0)->sound == 0 || state.GetFrame(1)->sound != 0) return 6;
              // The calls made while loading are dropped, so what is read later comes from Play or
              // from the unloading after it.
              std::remove(Path("calls.txt").c_str());
              state.Play(1, 1, 1);
              return 0;
            }),
            0);
  std::string calls = Calls();
  EXPECT_NE(calls.find("BASS_SampleGetChannel("), std::string::npos) << calls;
  EXPECT_NE(calls.find("BASS_ChannelPlay("), std::string::npos) << calls;
}

TEST_F(SoundTest, AButtonComingBackWhilePressedPlaysNoSound) {
  WriteFile(Path("click.wav"), "SAMPdata");
  WriteFile(Path("face.tga"), std::string("\0\0\2\0\0\0\0\0\0\0\0\0\4\0\1\0\x20\x28", 18) + std::string(16, '\xFF'));
  std::string script = "<animation size=\"1,1\">";
  // Each of the four frames has the effect, so any frame could sound when it is shown. A silent
  // step is then the button's decision and not a missing effect.
  for (int i = 0; i < 4; ++i)
    script += "<aniframe texresname=\"face\" texrange=\"" + std::to_string(i) + ",0,1,1\" effect=\"click\"/>";
  script += "</animation>";
  WriteFile(Path("button.xml"), script);
  std::string list =
      "<resources><texture filename=\"face.tga\" resname=\"face\"/><effect filename=\"click.wav\" "
      "resname=\"click\"/><animation filename=\"button.xml\" resname=\"button\"/></resources>";
  // Mouse messages carry y in the upper and x in the lower 16 bits of the parameter. The message
  // is made current first, and FindElementAtPoint is then called without a point of its own.
  auto send = [](UINT message, int x, int y) {
    SetCurrentMessage(message, 0, static_cast<LPARAM>((y << 16) | x));
    FindElementAtPoint(nullptr)->DispatchMouse();
  };
  // Each step: the message, where, and whether a frame sound plays.
  struct Step {
    UINT message;
    int x, y;
    bool sound;
  } steps[] = {
      {WM_MOUSEMOVE, 10, 10, true},    // hover frame
      {WM_LBUTTONDOWN, 10, 10, true},  // pressed frame
      {WM_MOUSEMOVE, 50, 50, false},   // left: normal frame
      {WM_MOUSEMOVE, 11, 11, false},   // back while pressed: pressed frame, silent
  };
  EXPECT_EQ(InChild([&] {
              if (LoadSoundModule(library_.c_str()) != 1) return 1;
              // The button finds its look by name, so the list goes into the shared resource
              // manager and not into a local one as in the animation test.
              ResourceManager* manager = GetResourceManager();
              if (manager == nullptr || !manager->LoadResourceList(list.c_str(), static_cast<DWORD>(list.size()), nullptr))
                return 2;
              if (!manager->LoadAll(0)) return 5;
              SetSoundOn(1);
              GUI root;
              root.Create("root", 100, 100, nullptr, nullptr);
              SetRootElement(&root);
              auto* button = new uiButton(1);
              if (!button->Create("b", "button", nullptr) || !root.AddChild(button, 10, 10)) return 3;
              // The steps report 10 to 13, apart from the codes of the preparation, so the exit
              // code names the step that went wrong.
              int code = 10;
              for (const Step& step : steps) {
                // The record is removed before each step, so a sound played by an earlier one is
                // not counted again.
                std::remove(Path("calls.txt").c_str());
                send(step.message, step.x, step.y);
                bool played = ReadFile(Path("calls.txt")).find("BASS_ChannelPlay(") != std::string::npos;
                if (played != step.sound) return code;
                ++code;
              }
              // The last step was silent although the button did return to its pressed frame;
              // without this check, silence could also mean that nothing had happened.
              return button->GetFrameIndex() == kButtonDown ? 0 : 4;
            }),
            0);
}

// The other tests load the module in child processes only, so none is loaded here. Each query must
// answer its own neutral value, -1, 0 or false, and the last two calls, which answer nothing, only
// have to return.
TEST(SoundWithoutLibrary, EveryCallAnswersNothing) {
  EXPECT_EQ(GetChannelLength(5), -1.0);
  EXPECT_EQ(GetChannelPosition(5), -1.0);
  EXPECT_FALSE(IsChannelPlaying(5));
  EXPECT_EQ(IsChannelSliding(5), 0u);
  EXPECT_EQ(PlaySoundEffect(3), 0u);
  EXPECT_EQ(PlaySoundEffectEx(3, 100, 0, 1.0f, FALSE), 0u);
  EXPECT_EQ(LoadSoundEffect("x.wav", 0), 0u);
  EXPECT_EQ(LoadSoundStream("x.ogg", 0), 0u);
  EXPECT_EQ(LoadMusic("x.mod", 0), 0u);
  EXPECT_EQ(GetMusicAmplify(1), -1);
  EXPECT_FALSE(GetMusicPosition(1, nullptr, nullptr));
  EXPECT_EQ(PlaySoundStream(1, TRUE, 100), 0u);
  SlideChannel(1, 1.0f, 1, 1, 1.0f);
  StopAllSound();
}

}  // namespace
}  // namespace doudizhu::engine
