// The sound module against the recording audio library: what is called
// with which values.
#include "tilematch/engine/sound/sound.h"

#include "platform/kernel/module.h"
#include "platform/kernel/path.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace tilematch::engine {
namespace {

using Lines = std::vector<std::string>;
// The tests load the sound module with a recording library that writes each call it receives as a
// line of text into the file named by RECORDING_SOUND_LOG. A test makes module calls, collects
// those lines through TakeCalls and compares them with the expected text, so both the arguments
// and the order of calls are checked. The fixture points the log at a temporary folder before a
// test and unloads the module after it, because a loaded module would carry over into the next
// test.
constexpr const char* kRecording = "RecordingSound.dll";

void PutLe(std::string* out, uint32_t value) {
  // Lowest byte first: 44100 is 0xAC44 and becomes 44 AC 00 00.
  for (int i = 0; i < 4; ++i) out->push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

// Stream data of the recording library with its frequency, channels and flags.
std::string StreamData(uint32_t flags) {
  std::string data = "STRM";
  PutLe(&data, 44100);
  PutLe(&data, 2);
  PutLe(&data, flags);
  return data + std::string(16, '\0');
}

class TilematchSoundTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = ::engine::test::TempFolder("tilematch-sound");
    calls_path_ = ::engine::test::LinuxForm(folder_) + "/calls.txt";
    setenv("RECORDING_SOUND_LOG", calls_path_.c_str(), 1);
    // Environment variables outlive a test, so the switches that change the library's behaviour
    // are cleared before any test loads it.
    unsetenv("RECORDING_SOUND_VERSION");
    unsetenv("RECORDING_SOUND_FAIL_DEFAULT");
  }
  void TearDown() override {
    // Unloading comes first, while the log path is still set. The last test depends on it, since
    // it expects to start with no library loaded.
    UnloadSoundModule();
    unsetenv("RECORDING_SOUND_LOG");
    unsetenv("RECORDING_SOUND_FAIL_DEFAULT");
  }
  Lines TakeCalls() {
    std::string text = ::engine::test::ReadBytes(folder_ + "\\calls.txt");
    // Removing the file makes each call return only what was recorded since the previous one. With
    // no new calls there is no file, and the result is empty.
    std::remove(calls_path_.c_str());
    Lines lines;
    for (size_t at = 0; at < text.size();) {
      size_t end = text.find('\n', at);
      lines.push_back(text.substr(at, end - at));
      at = end + 1;
    }
    return lines;
  }

  std::string folder_;
  std::string calls_path_;
};

TEST_F(TilematchSoundTest, LoadingSetsThreeVolumesOnce) {
  ASSERT_TRUE(LoadSoundModule(kRecording, 44100));
  EXPECT_EQ(TakeCalls(), (Lines{"BASS_GetVersion()", "BASS_Init(-1,44100,0,0,(nil))", "BASS_SetConfig(4,100)",
                                "BASS_SetConfig(5,100)", "BASS_SetConfig(6,100)"}));
  // A second load succeeds without using its arguments: neither the other name nor the rate 22050
  // leads to a library call.
  EXPECT_TRUE(LoadSoundModule("Other.dll", 22050));
  EXPECT_TRUE(TakeCalls().empty()) << "already loaded";
  UnloadSoundModule();
  TakeCalls();
  char program[MAX_PATH];
  GetModuleFileNameA(0, program, sizeof program);
  std::string folder(program);
  folder = folder.substr(0, folder.rfind('\\'));
  // A null name makes the module load BASS.DLL. The redirect maps that name to the recording
  // library beside the test program, so the default path can be checked by its calls too.
  platform::RegisterModuleRedirect("BASS.DLL", platform::ToLinuxPath(folder) + "/RecordingSound.so");
  for (const char* name : {static_cast<const char*>(nullptr), ""}) {
    EXPECT_TRUE(LoadSoundModule(name, 44100)) << "BASS.DLL";
    Lines calls = TakeCalls();
    EXPECT_FALSE(calls.empty());
    // front() on an empty vector is undefined, and the EXPECT above does not stop the test, hence
    // the guard.
    if (!calls.empty()) { EXPECT_EQ(calls.front(), "BASS_GetVersion()"); }
    UnloadSoundModule();
    TakeCalls();
  }
  platform::ClearModuleStandIns();
}

TEST_F(TilematchSoundTest, NoSoundDeviceLoadsNothing) {
  setenv("RECORDING_SOUND_FAIL_DEFAULT", "1", 1);
  // Loading still reports success when the default device fails. The failure shows only later:
  // loading an effect answers 0 without calling the library.
  ASSERT_TRUE(LoadSoundModule(kRecording, 44100));
  TakeCalls();
  const std::string data = "SAMP" + std::string(8, '\0');
  EXPECT_EQ(LoadSoundEffect(data.data(), static_cast<DWORD>(data.size())), 0u);
  EXPECT_TRUE(TakeCalls().empty());
}

TEST_F(TilematchSoundTest, EffectsPlayAtTheirFrequencyTimesTheFactor) {
  ASSERT_TRUE(LoadSoundModule(kRecording, 44100));
  const std::string data = "SAMP" + std::string(8, '\0');
  HSAMPLE sample = LoadSoundEffect(data.data(), static_cast<DWORD>(data.size()));
  ASSERT_NE(sample, 0u);
  // The recording library numbers a sample's channel as the sample handle plus 10000, which lets
  // the test predict it.
  const HCHANNEL channel = sample + 10000;
  struct Case {
    float factor;
    BOOL loop;
    std::string attributes, flags;
  } cases[] = {{1.5f, TRUE, "33075,80,-20", "0x4"}, {0.5f, FALSE, "11025,80,-20", "0x0"}};
  for (const Case& c : cases) {
    TakeCalls();
    EXPECT_EQ(PlaySoundEffectEx(sample, 80, -20, c.factor, c.loop), channel);
    Lines calls = TakeCalls();
    // This must be an ASSERT, as the next lines index into the list.
    ASSERT_EQ(calls.size(), 5u);
    EXPECT_EQ(calls[2], "BASS_ChannelSetAttributes(" + std::to_string(channel) + "," + c.attributes + ")");
    EXPECT_EQ(calls[3], "BASS_ChannelSetFlags(" + std::to_string(channel) + "," + c.flags + ")");
  }
  TakeCalls();
  PauseChannel(channel);
  EXPECT_EQ(TakeCalls(), Lines{"BASS_ChannelPause(" + std::to_string(channel) + ")"});
  ResumeChannel(channel);
  // The 0 is the restart argument: a resumed channel goes on from where it paused. Playing a
  // stream passes 1 and starts at the beginning.
  EXPECT_EQ(TakeCalls(), Lines{"BASS_ChannelPlay(" + std::to_string(channel) + ",0)"});
  FreeSoundEffect(sample);
  EXPECT_EQ(TakeCalls(), Lines{"BASS_SampleFree(" + std::to_string(sample) + ")"});
}

TEST_F(TilematchSoundTest, StreamsFromMemoryLoopAsAskedAndLeaveTheMemory) {
  ASSERT_TRUE(LoadSoundModule(kRecording, 44100));
  // The stream is created with the loop flag and one other bit. Playing it with loop FALSE must
  // clear only the loop bit, so 0x104 becomes 0x100. The frequency 44100 set on the channel is the
  // one in the stream data.
  std::string data = StreamData(BASS_SAMPLE_LOOP | 0x100);
  const std::string copy = data;
  HSTREAM stream = LoadSoundStream(data.data(), static_cast<DWORD>(data.size()));
  ASSERT_NE(stream, 0u);
  TakeCalls();
  EXPECT_EQ(PlaySoundStream(stream, FALSE, 70), stream);
  const std::string id = std::to_string(stream);
  EXPECT_EQ(TakeCalls(), (Lines{"BASS_ChannelGetInfo(" + id + ")", "BASS_ChannelSetAttributes(" + id + ",44100,70,0)",
                                "BASS_ChannelSetFlags(" + id + ",0x100)", "BASS_ChannelPlay(" + id + ",1)"}));
  FreeSoundStream(stream);
  EXPECT_EQ(TakeCalls(), Lines{"BASS_StreamFree(" + id + ")"});
  EXPECT_EQ(data, copy) << "the caller's memory stays";
}

// No load happens here. The handle 1 is made up, and every call must return before reaching a
// library function.
TEST_F(TilematchSoundTest, WithoutTheLibraryEverythingAnswersZero) {
  const std::string data = "SAMP" + std::string(8, '\0');
  EXPECT_EQ(LoadSoundEffect(data.data(), static_cast<DWORD>(data.size())), 0u);
  EXPECT_EQ(LoadSoundStream(data.data(), static_cast<DWORD>(data.size())), 0u);
  EXPECT_EQ(PlaySoundEffect(1), 0u);
  EXPECT_EQ(PlaySoundEffectEx(1, 100, 0, 1.0f, FALSE), 0u);
  EXPECT_EQ(PlaySoundStream(1, TRUE, 100), 0u);
  EXPECT_FALSE(PauseChannel(1));
  EXPECT_FALSE(ResumeChannel(1));
  FreeSoundEffect(1);
  FreeSoundStream(1);
  EXPECT_TRUE(TakeCalls().empty());
}

}  // namespace
}  // namespace tilematch::engine
