// The sound module of the 2.9.558 profile with the recording audio library:
// BASS_ErrorGetCode is asked after BASS_Init, only on the effect loader's
// fallback.
#include "engine/resource/resource_manager.h"
#include "engine/sound/sound.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace engine {
namespace {

class PlainSound : public ::testing::Test {
 protected:
  void SetUp() override {
    calls_ = test::LinuxForm(test::TempFolder("plain_sound")) + "/calls.txt";
    setenv("RECORDING_SOUND_LOG", calls_.c_str(), 1);
  }
  void TearDown() override {
    UnloadSoundModule();
    unsetenv("RECORDING_SOUND_LOG");
  }
  std::vector<std::string> TakeCalls() {
    std::ifstream in(calls_);
    std::vector<std::string> calls;
    for (std::string line; std::getline(in, line);) calls.push_back(line.substr(0, line.find('(')));
    std::ofstream(calls_, std::ios::trunc);
    return calls;
  }
  std::string calls_;
};

TEST_F(PlainSound, TheErrorCodeIsAskedOnTheEffectFallbackOnly) {
  ASSERT_TRUE(LoadSoundModule("RecordingSound.dll", 44100));
  auto start = TakeCalls();
  EXPECT_EQ(std::count(start.begin(), start.end(), "BASS_Init"), 1);
  EXPECT_EQ(std::count(start.begin(), start.end(), "BASS_ErrorGetCode"), 0) << "bound, not called";
  struct Case {
    const char* data;
    std::vector<std::string> calls;
  };
  const Case cases[] = {
      {"SAMPLE", {"BASS_SampleLoad"}},
      // Loads as neither: the sample load failed, the stream opening fails.
      {"NEITHER", {"BASS_SampleLoad", "BASS_ErrorGetCode", "BASS_StreamCreateFile", "BASS_ErrorGetCode"}},
  };
  for (const Case& c : cases) {
    const std::string data = c.data;
    LoadSoundEffect(data.data(), static_cast<DWORD>(data.size()));
    EXPECT_EQ(TakeCalls(), c.calls) << c.data;
  }
}

}  // namespace
}  // namespace engine
