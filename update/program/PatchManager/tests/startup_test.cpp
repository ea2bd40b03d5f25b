#include "update/patchmanager/DownloadRows.h"
#include "update/patchmanager/Startup.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/kernel/process.h"
#include "test_files.h"
#include "utility/LogRecord.h"

namespace {

using namespace update::patchmanager;

// The trace of the cases goes to the debugger output unless a case sets it.
void TraceToDebugger() {
  utility::ConfigureLogFile(nullptr, utility::LogToDebugger, utility::LockInProcess, utility::KeepOldLogFile);
}

TEST(StartupTest, TheParameterTextGivesTheRunModeAndTheMutex) {
  TraceToDebugger();
  struct Row {
    const char* commandLine;
    bool parsed;
    RunMode mode;
    const char* mutex;
  } rows[] = {
      {"PatchManager.exe x=1; runmode=install;platform=abc", true, RunMode::Install, "Vantor.PatchManager.Mutex.abc"},
      {"runmode=normal;platform=;", true, RunMode::Normal, "Vantor.PatchManager.Mutex"},
      {"runmode=predownload;platform=P.1;  \r\n", true, RunMode::Predownload, "Vantor.PatchManager.Mutex.Pre.P.1"},
      {"runmode=preinstall;", true, RunMode::Preinstall, "Vantor.PatchManager.Mutex.Pre"},
      {"runmode=Install;platform=abc", false, RunMode::Normal, ""},
      {"platform=abc;x=runmode", false, RunMode::Normal, ""},
      {"PatchManager.exe", false, RunMode::Normal, ""},
      {"runmode=normal;runmode=install;", true, RunMode::Normal, "Vantor.PatchManager.Mutex"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.commandLine);
    Startup startup;
    ASSERT_EQ(ParseStartup(row.commandLine, &startup), row.parsed);
    if (!row.parsed) continue;
    EXPECT_EQ(startup.mode, row.mode);
    EXPECT_EQ(MutexName(startup), row.mutex);
  }
  // Text before "runmode" does not reach the parameters.
  Startup startup;
  ASSERT_TRUE(ParseStartup("C:\\a=b;c=d\\PatchManager.exe runmode=normal;c=e", &startup));
  EXPECT_FALSE(startup.parameters.Has("a"));
  EXPECT_EQ(startup.parameters.Get("c"), "e");
  EXPECT_EQ(ParameterText("  x runmode=normal; \t"), "runmode=normal;");
}

TEST(StartupTest, AnInstanceOfEachKindRunsAndASecondOneDoesNot) {
  TraceToDebugger();
  const std::string platform = "side." + std::to_string(GetCurrentProcessId());
  Startup normal;
  ASSERT_TRUE(ParseStartup("runmode=normal;platform=" + platform, &normal));
  Startup predownload;
  ASSERT_TRUE(ParseStartup("runmode=predownload;platform=" + platform, &predownload));
  SingleInstance first;
  SingleInstance beside;
  SingleInstance second;
  EXPECT_TRUE(first.Acquire(MutexName(predownload)));
  EXPECT_TRUE(beside.Acquire(MutexName(normal)));
  EXPECT_FALSE(second.Acquire(MutexName(predownload)));
  first.Release();
  EXPECT_TRUE(second.Acquire(MutexName(predownload)));  // free again
}

TEST(StartupTest, TheLogIsReplacedTakesItsLevelAndMasksThePlayersIds) {
  update_test::TempRoot root;
  const std::string folder = root.System("") + "\\";
  update_test::WriteFile(root.Linux("log/patchmanager.log"), "an old run\r\n");
  update_test::WriteFile(root.Linux("Config.ini"), "[DEBUG]\r\nLevel=1\r\n");
  ConfigureProgramLog(folder);
  Startup startup;
  ASSERT_TRUE(ParseStartup("PatchManager.exe runmode=predownload;userid=u-1712;numid=n-2913;machineid=m-3114;"
                           "urlversion=http://v/;",
                           &startup));
  EXPECT_EQ(startup.parameters.Get("userid"), "u-1712");  // the values stay for the script
  utility::LogRecord(__FILE__, __LINE__, utility::LogWarning).stream() << "a warning";
  const std::string log = update_test::ReadFile(root.Linux("log/patchmanager.log"));
  TraceToDebugger();
  EXPECT_EQ(log.find("an old run"), std::string::npos);
  EXPECT_EQ(log.find("命令行参数"), std::string::npos);  // level 0, below the threshold
  const size_t warning = log.find("a warning");
  ASSERT_NE(warning, std::string::npos) << log;
  // Process id, thread id, time stamp and tick count, each with its ':'.
  const std::string prefix = "[" + std::to_string(GetCurrentProcessId()) + ":";
  EXPECT_EQ(log.rfind(prefix, warning), log.rfind('[', warning)) << log;
  const std::string line = log.substr(log.rfind('[', warning), warning - log.rfind('[', warning));
  EXPECT_EQ(std::count(line.begin(), line.end(), ':'), 5) << line;

  // At level 0 the start line is written, with the ids masked.
  update_test::WriteFile(root.Linux("Config.ini"), "[DEBUG]\r\nLevel=0\r\n");
  ConfigureProgramLog(folder);
  ASSERT_TRUE(ParseStartup("runmode=predownload;userid=u-1712;numid=n-2913;machineid=m-3114;", &startup));
  const std::string start = update_test::ReadFile(root.Linux("log/patchmanager.log"));
  TraceToDebugger();
  EXPECT_NE(start.find("命令行参数:runmode=predownload;userid=***;numid=***;machineid=***;"), std::string::npos)
      << start;
  for (const char* id : {"u-1712", "n-2913", "m-3114"}) EXPECT_EQ(start.find(id), std::string::npos) << id;
}

TEST(StartupTest, ACopyNamedOtherwiseIsNoSelfRenewal) { EXPECT_FALSE(RunsAsSelfRenewal()); }

// The progress rows: two files of 100 and 300 bytes in a 400-byte phase.
TEST(DownloadRowsTest, EventsMoveTheRowOnAndTheLastOneEndsIt) {
  DownloadRows rows;
  const int32_t id = rows.AddRow();
  DownloadRow& row = *rows.Find(id);
  EXPECT_EQ(rows.selected(), &row);
  EXPECT_EQ(row.status, "正在连接");
  auto event = [](int32_t kind, int32_t value = 0, int32_t size = 0, uint32_t done = 0, uint32_t total = 0) {
    update::TaskEvent e;
    e.kind = kind;
    e.value = value;
    e.size = size;
    e.done = done;
    e.total = total;
    e.text = "t";
    return e;
  };
  struct Step {
    update::TaskEvent event;
    int32_t percent;
    RowPhase phase;
    const char* status;
  } steps[] = {
      {event(update::kEventProgress, 50, 100), 0, RowPhase::Downloading, "正在下载"},  // no total yet
      {event(update::kEventChecking, 0, 0, 1, 3), 33, RowPhase::Checking, "正在检测"},
      {event(update::kEventDownloaded, 0, 0, 0, 400), 33, RowPhase::Checking, "正在下载"},
      {event(update::kEventProgress, 50, 100), 13, RowPhase::Downloading, "正在下载"},
      {event(update::kEventProgress, 100, 100), 25, RowPhase::Downloading, "正在下载"},
      {event(update::kEventProgress, 150, 300), 63, RowPhase::Downloading, "正在下载"},
      {event(update::kEventInstalling, 0, 0, 1, 2), 50, RowPhase::Installing, "正在安装"},
      {event(update::kEventInstalling, 0, 0, 0, 0), 0, RowPhase::Installing, "正在安装"},
  };
  for (const Step& step : steps) {
    EXPECT_EQ(rows.Apply(row, step.event), 0);
    EXPECT_EQ(row.percent, step.percent) << step.event.kind << " " << step.event.value;
    EXPECT_EQ(row.phase, step.phase);
    EXPECT_EQ(row.status, step.status);
  }
  update::TaskEvent speed = event(update::kEventSpeed);
  speed.speed = 2048;
  EXPECT_EQ(rows.Apply(row, speed), 0);
  EXPECT_EQ(row.speed, 2048);
  EXPECT_EQ(row.percent, 0);

  struct End {
    int32_t kind;
    const char* status;
    int32_t outcome;  // -1: none
    const char* text;
  } ends[] = {
      {update::kEventFinished, "安装成功", 0, "完成更新"},
      {update::kEventUpToDate, "最新版本", 0, "完成更新"},
      {update::kEventFailed, "正在安装", 1, "更新服务器连接出错..."},
      {update::kEventAborted, "正在安装", 2, "任务被用户取消"},
  };
  for (const End& end : ends) {
    DownloadRow copy = row;
    update::TaskEvent last = event(end.kind);
    last.text = "更新服务器连接出错...";
    EXPECT_EQ(rows.Apply(copy, last), end.kind);
    EXPECT_TRUE(copy.finished);
    EXPECT_EQ(copy.status, end.status);
    const auto outcome = OutcomeOfEnd(end.kind, copy);
    ASSERT_TRUE(outcome);
    EXPECT_EQ(outcome->code, end.outcome);
    EXPECT_EQ(outcome->text, end.text);
  }
  EXPECT_FALSE(OutcomeOfEnd(update::kEventProgress, row));

  const int32_t other = rows.AddRow();
  EXPECT_GT(other, id);
  rows.Remove(id);
  EXPECT_EQ(rows.selected(), rows.Find(other));
  EXPECT_EQ(rows.hot(), rows.Find(other));
  rows.Remove(other);
  EXPECT_EQ(rows.selected(), nullptr);
}

TEST(DownloadRowsTest, SizesAndSpeeds) {
  struct Row {
    int64_t bytes;
    const char* size;
    const char* speed;
  } rows[] = {
      {0, "-", "-"},
      {-5, "-", "-"},
      {512, "0.5KB", "0.5KB/秒"},
      {1048575, "1024.0KB", "1024.0KB/秒"},
      {1048576, "1.0MB", "1.0MB/秒"},
      {3 * 1048576 + 524288, "3.5MB", "3.5MB/秒"},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(SizeText(row.bytes), row.size) << row.bytes;
    EXPECT_EQ(SpeedText(row.bytes), row.speed) << row.bytes;
  }
}

}  // namespace
