// The engine start of the 2.9.420 profile: its version word only, the
// version line, the start record's flag bits.
#include "engine/app/base_app.h"
#include "engine/log/engine_log.h"
#include "line_log.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <unistd.h>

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

}  // namespace
}  // namespace engine
