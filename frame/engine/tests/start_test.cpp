// The engine start of the 2.9.420 profile: its version word only, the
// version line, the start record's flag bits, the sound module's start.
#include "engine/app/base_app.h"
#include "engine/log/engine_log.h"
#include "engine/sound/sound.h"
#include "line_log.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>
#include <vector>

namespace engine {
namespace {

std::string LogName() {
  return "ClientStart" + std::to_string(getpid()) + ::testing::UnitTest::GetInstance()->current_test_info()->name();
}

struct VersionCase {
  DWORD word;
  bool starts;
};

TEST(ClientEngineStart, OnlyTheProfilesVersionWordStarts) {
  const VersionCase cases[] = {{0x020901A4, true}, {0x020901A5, false}, {0x0209022E, false}, {0x00020019, false}};
  std::string name = LogName();
  for (const VersionCase& c : cases) {
    EngineStartInfo info;
    info.logName = name.c_str();
    EXPECT_EQ(InitEngine(c.word, 0, &info, "banner") != 0, c.starts) << std::hex << c.word;
    EngineLog* log = GetEngineLog();
    if (!c.starts) {
      EXPECT_EQ(log, nullptr) << "a refused start opens no log";
      continue;
    }
    ASSERT_NE(log, nullptr);
    std::string path = log->FilePath();
    auto lines = test::SplitLfCr(test::ReadBytes(path));
    ShutdownEngine("bye");
    std::remove(test::LinuxForm(path).c_str());
    ASSERT_GE(lines.size(), 2u);
    EXPECT_NE(lines[0].find("] banner"), std::string::npos) << lines[0];
    EXPECT_NE(lines[1].find("] Version: 2.9.420"), std::string::npos) << lines[1];
  }
}

TEST(ClientEngineStart, FlagBitsOfThisLine) {
  std::string name = LogName();
  EngineStartInfo info;
  info.logName = name.c_str();
  // Bit 1 is cleared as the log opens; bit 3 (flash) is accepted and does
  // nothing; bits 4 to 7 stay.
  info.flags = EngineStartInfo::kClearedAtStart | EngineStartInfo::kEnableFlash | 0xF0;
  ASSERT_TRUE(InitEngine(0x020901A4, 0, &info, nullptr));
  EXPECT_EQ(info.flags, EngineStartInfo::kEnableFlash | 0xF0);
  std::string path = GetEngineLog()->FilePath();
  ShutdownEngine(nullptr);
  std::remove(test::LinuxForm(path).c_str());

  info.Clear();
  EXPECT_EQ(info.flags, 0xF0);
  EXPECT_EQ(info.logName, nullptr);

  // Bit 0: no log, yet the start succeeds and WriteLog gives an empty text.
  info.flags = EngineStartInfo::kNoLogFile | EngineStartInfo::kClearedAtStart;
  ASSERT_TRUE(InitEngine(0x020901A4, 0, &info, "banner"));
  EXPECT_EQ(GetEngineLog(), nullptr);
  EXPECT_EQ(info.flags, EngineStartInfo::kNoLogFile | EngineStartInfo::kClearedAtStart);
  EXPECT_STREQ(WriteLog(3, "text %d", 1), "");
  ShutdownEngine(nullptr);
}

// The audio library loads on a thread of its own while the start goes on:
// the load's log line comes with the module's first use.
TEST(ClientEngineStart, TheSoundModuleLoadsWhileTheProgramGoesOn) {
  setenv("RECORDING_SOUND_FAIL_DEFAULT", "1", 1);
  std::string name = LogName();
  EngineStartInfo info;
  info.logName = name.c_str();
  info.flags = EngineStartInfo::kEnableSound;
  info.soundModule = "RecordingSound.dll";
  ASSERT_TRUE(InitEngine(0x020901A4, 0, &info, nullptr));
  WriteLog(0, "started");
  EXPECT_NE(GetSoundFunctions(), nullptr);
  EXPECT_TRUE(IsOnNoSoundDevice());
  std::string path = GetEngineLog()->FilePath();
  ShutdownEngine(nullptr);
  unsetenv("RECORDING_SOUND_FAIL_DEFAULT");
  EXPECT_EQ(GetSoundFunctions(), nullptr) << "unloaded with the engine";
  EXPECT_EQ(test::LineTexts(path),
            (std::vector<std::string>{"Version: 2.9.420", "started", "Sound system init failed, using no sound!"}));
  std::remove(test::LinuxForm(path).c_str());
}

}  // namespace
}  // namespace engine
