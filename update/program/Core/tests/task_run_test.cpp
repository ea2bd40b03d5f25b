// Whole task runs in this process: the list check, downloads with server
// failover, the staged installation, cancelling and refusals.
#include "task_fixture.h"

#include "common/xml_depth.h"
#include "platform/kernel/clock.h"
#include "platform/kernel/handle.h"
#include "platform/kernel/slowdown.h"
#include "update/core/StagedInstall.h"
#include "utility/LogRecord.h"
#include "common/md5_stream.h"

#include <algorithm>
#include <filesystem>
#include <thread>

namespace update_test {
namespace {

namespace fs = std::filesystem;
using update::TaskEvent;

int Count(const std::vector<TaskEvent>& events, int32_t kind) {
  return static_cast<int>(std::count_if(events.begin(), events.end(), [&](const TaskEvent& e) { return e.kind == kind; }));
}

// The pointer is into the result's own vector, so it is valid as long as the result lives.
const TaskEvent* Last(const TaskRun::Result& result) { return result.events.empty() ? nullptr : &result.events.back(); }

// An empty `text` compares the kind alone. A run without events ends with nothing and gives false.
bool EndsWith(const TaskRun::Result& result, int32_t kind, const std::string& text = "") {
  const TaskEvent* last = Last(result);
  return last && last->kind == kind && (text.empty() || last->text == text);
}

// Follows a full run event by event, then repeats it. The flags are bits: 1 downloads, 2 installs,
// 3 does both, as the tests with 1 and 2 below show.
TEST_F(TaskRun, FlagsThreeInstallsTheChangedFilesAndASecondRunIsUpToDate) {
  Publish();
  // The package zip arrives over about a second, so speed reports come.
  peers::HttpRule slow;
  slow.bytes_per_second = 48 * 1024;
  first_->Rule(ServedPath("pack.zip"), slow);
  // Kept to show later that a.txt and b.txt were not even rewritten with the same bytes.
  const auto times_before = TreeTimes(root_.Linux("prog/Games/Chess"));

  const Result run = Run(3);
  ASSERT_TRUE(run.ended) << KindsText(run.events);
  ASSERT_TRUE(EndsWith(run, update::kEventFinished)) << KindsText(run.events);

  // Checking for each of the five files, in list order, with zip bytes.
  const std::vector<int32_t> kinds = Kinds(run.events);
  ASSERT_GE(kinds.size(), 10u);
  // The files of the sub folder come before those of the top folder, and an event carries the bare
  // file name, so "sub/c.txt" appears as "c.txt".
  const std::vector<std::string> list_order = {"c.txt", "a.txt", "b.txt", "p1.dat", "p2.dat"};
  uint32_t total = 0;
  // The total counts the zips of all five files, whether they turn out to be outdated or not.
  for (const auto& file : published_.files) total += static_cast<uint32_t>(file.zip_size);
  for (size_t i = 0; i < 5; ++i) {
    EXPECT_EQ(run.events[i].kind, update::kEventChecking);
    EXPECT_EQ(run.events[i].text, list_order[i]);
    EXPECT_EQ(run.events[i].total, total);
    EXPECT_EQ(run.events[i].title, "象棋");
  }
  // The running sum reaches the total with the fifth file.
  EXPECT_EQ(run.events[4].done, total);
  // Then the downloads: Downloaded before the first and after each of the
  // two zips (sub\c.txt.zip and the package), Progress and Speed between.
  size_t i = 5;
  ASSERT_EQ(run.events[i].kind, update::kEventDownloaded);
  EXPECT_EQ(run.events[i].text, "c.txt");
  // The first Downloaded event announces the file about to be fetched; nothing has arrived yet.
  EXPECT_EQ(run.events[i].done, 0u);
  int downloaded = 0, progress = 0, speed = 0;
  // Walks to the first Installing event and allows just these three kinds on the way. `i` is used
  // again below as the start of the installation.
  for (; i < run.events.size() && run.events[i].kind != update::kEventInstalling; ++i) {
    const int32_t kind = run.events[i].kind;
    ASSERT_TRUE(kind == update::kEventDownloaded || kind == update::kEventProgress || kind == update::kEventSpeed)
        << KindsText(run.events);
    downloaded += kind == update::kEventDownloaded;
    progress += kind == update::kEventProgress;
    speed += kind == update::kEventSpeed;
  }
  EXPECT_EQ(downloaded, 3);
  EXPECT_GT(progress, 0);
  EXPECT_GT(speed, 0);
  const TaskEvent& last_download = run.events[i - 1];
  EXPECT_EQ(last_download.kind, update::kEventDownloaded);
  // A package is reported by its own name, not by the names of p1.dat and p2.dat inside it.
  EXPECT_EQ(last_download.text, "pack");
  EXPECT_EQ(last_download.done, last_download.total);
  // Installing for each installed file, then Finished.
  ASSERT_EQ(run.events.size() - i, 4u) << KindsText(run.events);
  const std::vector<std::string> installed_order = {"c.txt", "p1.dat", "p2.dat"};
  for (size_t k = 0; k < 3; ++k) {
    EXPECT_EQ(run.events[i + k].kind, update::kEventInstalling);
    EXPECT_EQ(run.events[i + k].text, installed_order[k]);
  }
  EXPECT_EQ(run.events[i + 2].done, run.events[i + 2].total);

  // The installed tree must be exactly the new files plus version.check, a file holding the list's
  // checksum. The digests are MD5s of file contents, so here that is the MD5 of the checksum's
  // text.
  EXPECT_EQ(InstalledDigests(), [&] {
    auto digests = NewDigests();
    digests["version.check"] = common::Md5OfText(published_.list_checksum);
    return digests;
  }());
  EXPECT_EQ(ReadFile(Installed("version.check")), published_.list_checksum);
  const auto times_after = TreeTimes(root_.Linux("prog/Games/Chess"));
  EXPECT_EQ(times_after.at("a.txt"), times_before.at("a.txt"));
  EXPECT_EQ(times_after.at("b.txt"), times_before.at("b.txt"));
  EXPECT_FALSE(fs::exists(Local()));
  EXPECT_FALSE(fs::exists(root_.Linux("prog/Update"))) << "the empty folder above the local one";
  EXPECT_TRUE(Temporaries(root_.path()).empty());
  update::UpdateTask* task = manager_->FindTask(run.id);
  ASSERT_NE(task, nullptr);
  EXPECT_EQ(task->Version(), "20");
  EXPECT_EQ(task->ListChecksum(), published_.list_checksum);
  // Only the first server was asked; the package once, its members never.
  EXPECT_EQ(Hits(*first_, "/Update/Games/Chess/Chess.xml.zip"), 1);
  EXPECT_EQ(Hits(*first_, ServedPath("sub/c.txt.zip")), 1);
  EXPECT_EQ(Hits(*first_, ServedPath("pack.zip")), 1);
  EXPECT_EQ(Hits(*first_, ServedPath("p1.dat.zip")), 0);
  EXPECT_TRUE(second_->Hits().empty());
  manager_->RemoveTask(run.id);
  EXPECT_EQ(manager_->TaskCount(), 0u);

  const size_t requests_before = first_->RequestCount();
  const Result again = Run(3);
  ASSERT_TRUE(again.ended);
  // Five Checking events and UpToDate. The files are compared again although version.check already
  // names this list.
  ASSERT_EQ(again.events.size(), 6u) << KindsText(again.events);
  for (size_t k = 0; k < 5; ++k) EXPECT_EQ(again.events[k].kind, update::kEventChecking);
  EXPECT_EQ(again.events[5].kind, update::kEventUpToDate);
  // Only the list was fetched again.
  EXPECT_EQ(first_->RequestCount(), requests_before + 1);
  EXPECT_EQ(Hits(*first_, "/Update/Games/Chess/Chess.xml.zip"), 2);
  EXPECT_EQ(ReadFile(Installed("version.check")), published_.list_checksum);
}

// Splits the full run into its two halves and expects the same tree at the end.
TEST_F(TaskRun, DownloadThenInstallGivesTheSameTreeAndTheInstallFetchesNothing) {
  Publish();
  const Result download = Run(1);
  ASSERT_TRUE(EndsWith(download, update::kEventFinished)) << KindsText(download.events);
  EXPECT_EQ(Count(download.events, update::kEventInstalling), 0);
  // Nothing installed yet; the zips wait in the local folder.
  EXPECT_EQ(ReadFile(Installed("sub/c.txt")), old_files_["sub/c.txt"]);
  EXPECT_TRUE(fs::exists(Local("sub/c.txt.zip")));
  EXPECT_TRUE(fs::exists(Local("pack.zip")));
  EXPECT_FALSE(fs::exists(Installed("version.check")));
  const size_t requests = first_->RequestCount() + second_->RequestCount();

  const Result install = Run(2);
  ASSERT_TRUE(EndsWith(install, update::kEventFinished)) << KindsText(install.events);
  // Not even the list is requested again; the second run reads what the first left in the local
  // folder.
  EXPECT_EQ(first_->RequestCount() + second_->RequestCount(), requests);
  EXPECT_EQ(Count(install.events, update::kEventDownloaded), 0);
  EXPECT_EQ(Count(install.events, update::kEventInstalling), 3);
  auto expected = NewDigests();
  expected["version.check"] = common::Md5OfText(published_.list_checksum);
  EXPECT_EQ(InstalledDigests(), expected);
  EXPECT_FALSE(fs::exists(Local()));
}

TEST_F(TaskRun, ZipsAlreadyInTheLocalFolderAreNotFetchedAgain) {
  Publish();
  ASSERT_TRUE(EndsWith(Run(1), update::kEventFinished));
  const Result again = Run(1);
  ASSERT_TRUE(EndsWith(again, update::kEventFinished)) << KindsText(again.events);
  // One Downloaded event with zeros; only the list was fetched.
  ASSERT_EQ(Count(again.events, update::kEventDownloaded), 1);
  for (const TaskEvent& event : again.events) {
    if (event.kind == update::kEventDownloaded) {
      EXPECT_EQ(event.text, "");
      EXPECT_EQ(event.total, 0u);
    }
  }
  // The one hit is from the first run. Zips that are already there and fit the list are used as
  // they are.
  EXPECT_EQ(Hits(*first_, ServedPath("sub/c.txt.zip")), 1);
  EXPECT_EQ(Hits(*first_, ServedPath("pack.zip")), 1);
}

// ---- server failover ------------------------------------------------------

struct BadServer {
  const char* name;
  // Builds the server's behaviour from the size of the zip, so that a cut or a changed byte falls
  // into the middle of it.
  std::function<peers::HttpRule(int64_t size)> rule;
};
// Shown by the test output as the case it is.
void PrintTo(const BadServer& c, std::ostream* os) { *os << c.name; }

// Runs each kind of server trouble through both tests below: once with a good second server and
// once with both servers bad.
class TaskFailover : public TaskRun, public ::testing::WithParamInterface<BadServer> {
 protected:
  // The trace keeps its file open once it has a line: one is written first.
  static size_t OpenHandlesWithTheLogOpen() {
    utility::LogRecord(__FILE__, __LINE__, utility::LogInfo).stream() << "failover case";
    // Counts the open handles of the whole process. Taken before the run and again after the
    // manager is gone, the two counts must agree.
    return platform::HandleTable::Count();
  }
};

TEST_P(TaskFailover, TheBadFileAndEveryLaterFileComeFromTheSecondServer) {
  Publish();
  const int64_t size = static_cast<int64_t>(fs::file_size(output_ + "/" + kNetPath + "sub/c.txt.zip"));
  // sub/c.txt.zip is the first zip to be fetched, so the package after it shows which server is
  // used once the first has failed.
  first_->Rule(ServedPath("sub/c.txt.zip"), GetParam().rule(size));
  const size_t open_handles = OpenHandlesWithTheLogOpen();
  // Shortens the wait for a silent server to 1.5 seconds, which keeps the stalling case short.
  const Result run = Run(3, [](update::UpdateTask& task) { task.set_stall_limit_ms(1500); });
  ASSERT_TRUE(EndsWith(run, update::kEventFinished)) << KindsText(run.events);
  EXPECT_EQ(Count(run.events, update::kEventFailed), 0);
  EXPECT_EQ(Hits(*first_, "/Update/Games/Chess/Chess.xml.zip"), 1);
  EXPECT_EQ(Hits(*first_, ServedPath("sub/c.txt.zip")), 1);
  // The first server would have delivered the package, but after a failure the task stays with the
  // next server for all later files.
  EXPECT_EQ(Hits(*first_, ServedPath("pack.zip")), 0);
  // The list from the first server stays in use and is not fetched again after the change.
  EXPECT_EQ(Hits(*second_, "/Update/Games/Chess/Chess.xml.zip"), 0);
  EXPECT_EQ(Hits(*second_, ServedPath("sub/c.txt.zip")), 1);
  EXPECT_EQ(Hits(*second_, ServedPath("pack.zip")), 1);
  auto expected = NewDigests();
  expected["version.check"] = common::Md5OfText(published_.list_checksum);
  EXPECT_EQ(InstalledDigests(), expected);
  EXPECT_TRUE(Temporaries(root_.path()).empty());
  // The failed attempt's file, the task's thread and its stop event are closed.
  manager_.reset();
  EXPECT_EQ(platform::HandleTable::Count(), open_handles);
}

TEST_P(TaskFailover, WhenEveryServerIsBadTheTaskFailsAndNothingChanges) {
  Publish();
  const int64_t size = static_cast<int64_t>(fs::file_size(output_ + "/" + kNetPath + "sub/c.txt.zip"));
  first_->Rule(ServedPath("sub/c.txt.zip"), GetParam().rule(size));
  // With the same rule on both servers no good copy can be had.
  second_->Rule(ServedPath("sub/c.txt.zip"), GetParam().rule(size));
  const auto before = InstalledDigests();
  const size_t open_handles = OpenHandlesWithTheLogOpen();
  const Result run = Run(3, [](update::UpdateTask& task) { task.set_stall_limit_ms(1500); });
  ASSERT_TRUE(EndsWith(run, update::kEventFailed, "更新服务器连接出错...")) << KindsText(run.events);
  // One failure is reported for the whole task, not one for each server that was tried.
  EXPECT_EQ(Count(run.events, update::kEventFailed), 1);
  EXPECT_EQ(InstalledDigests(), before);
  EXPECT_TRUE(Temporaries(root_.path()).empty());
  // A broken or incomplete download must not appear under the zip's final name, where a later run
  // would look for it.
  EXPECT_FALSE(fs::exists(Local("sub/c.txt.zip")));
  manager_.reset();
  EXPECT_EQ(platform::HandleTable::Count(), open_handles);
}

// In the first four cases the transfer itself goes wrong. With FlippedByte the answer is complete
// and has the right length, so it has to be noticed from the content.
INSTANTIATE_TEST_SUITE_P(
    Cases, TaskFailover,
    ::testing::Values(BadServer{"NotFound", [](int64_t) { peers::HttpRule r; r.status = 404; return r; }},
                      BadServer{"Refuses", [](int64_t) { peers::HttpRule r; r.refuse = true; return r; }},
                      BadServer{"CutHalfway", [](int64_t size) { peers::HttpRule r; r.cut = size / 2; return r; }},
                      BadServer{"Stalls", [](int64_t size) { peers::HttpRule r; r.stall = size / 2; return r; }},
                      BadServer{"FlippedByte", [](int64_t size) { peers::HttpRule r; r.corrupt_offset = size / 2; return r; }}),
    [](const ::testing::TestParamInfo<BadServer>& info) { return std::string(info.param.name); });

TEST_F(TaskRun, AServerThatRefusesConnectionsIsSkipped) {
  Publish();
  // Takes the place of the manager from Publish, whose first server works. The ping of 5 puts the
  // closed port ahead of the second server.
  manager_ = std::make_unique<update::UpdateTaskManager>();
  manager_->SetProgramFolder(root_.System("prog"));
  manager_->SetNotifyWindow(window_);
  manager_->AddServer("closed", "http://127.0.0.1:" + std::to_string(peers::RefusedPort()) + "/", 0, 5);
  manager_->AddServer("second", second_->Url("/"), 0, 100);
  const Result run = Run(3);
  ASSERT_TRUE(EndsWith(run, update::kEventFinished)) << KindsText(run.events);
  EXPECT_EQ(Hits(*second_, "/Update/Games/Chess/Chess.xml.zip"), 1);
}

TEST_F(TaskRun, AnAddressThatLeavesTheServerIsRefused) {
  Publish();
  const auto before = InstalledDigests();
  // A complete address that names another host than either server. The task ends before any
  // request is sent, and the counts below show it for both servers.
  const Result run = Run(3, {}, "http://127.0.0.2:1/Update/Games/Chess/Chess.xml.zip");
  ASSERT_TRUE(EndsWith(run, update::kEventFailed, "自动更新文件地址解析出错...")) << KindsText(run.events);
  EXPECT_EQ(first_->RequestCount() + second_->RequestCount(), 0u);
  EXPECT_EQ(InstalledDigests(), before);
}

TEST_F(TaskRun, TheSpeedLimitReachesTheTransfer) {
  Publish();
  const Result run = Run(1, [](update::UpdateTask& task) { task.set_speed_limit(32 * 1024); });
  ASSERT_TRUE(EndsWith(run, update::kEventFinished)) << KindsText(run.events);
  // The package zip of about 48 KiB at 32 KiB per second.
  EXPECT_GE(run.ms, 900);
}

// Under a limit the bytes are paced in the write callback; Progress and
// Speed still come about every 500 ms. The gaps between the events as they
// arrive are measured, not the total time, so a loaded machine (which only
// slows the transfer) does not fail it.
TEST_F(TaskRun, UnderASpeedLimitProgressComesAboutEveryHalfSecond) {
  constexpr int32_t kLimit = 128 * 1024;
  // Three times the limit is 384 KiB, about three seconds of transfer. The bytes are random so
  // that the zip stays about as large. The installed tree has no big.bin, so it has to be
  // downloaded.
  WriteFile(root_.Linux("new/big.bin"), RandomBytes(3 * kLimit, 7));
  new_files_["big.bin"] = ReadFile(root_.Linux("new/big.bin"));
  Publish();
  const Result run = Run(1, [&](update::UpdateTask& task) { task.set_speed_limit(kLimit); });
  ASSERT_TRUE(EndsWith(run, update::kEventFinished)) << KindsText(run.events);
  // The events of big.bin's transfer, from its first Progress to its
  // Downloaded.
  size_t first = run.events.size(), last = 0;
  // `first` equal to the number of events means that no Progress was seen yet. Downloaded is also
  // sent before a transfer begins, and the test `first < i` skips that one. If either end is not
  // found, the assertion after the loop fails.
  for (size_t i = 0; i < run.events.size(); ++i) {
    const TaskEvent& e = run.events[i];
    if (e.text != "big.bin") continue;
    if (e.kind == update::kEventProgress && first == run.events.size()) first = i;
    if (e.kind == update::kEventDownloaded && first < i) last = i;
  }
  ASSERT_LT(first, last) << KindsText(run.events);
  // The widest gap between two Progress events and between two Speed
  // events, each from the first Progress to the Downloaded.
  int speeds = 0;
  int64_t last_progress = run.received_ms[first], last_speed = last_progress;
  int64_t widest_progress = 0, widest_speed = 0;
  for (size_t i = first + 1; i <= last; ++i) {
    const int64_t at = run.received_ms[i];
    const int32_t kind = run.events[i].kind;
    if (kind == update::kEventProgress || i == last) {
      widest_progress = std::max(widest_progress, at - last_progress);
      last_progress = at;
    }
    if (kind == update::kEventSpeed || i == last) {
      widest_speed = std::max(widest_speed, at - last_speed);
      last_speed = at;
    }
    if (kind == update::kEventSpeed) {
      ++speeds;
      // A single measurement may lie up to a quarter above the limit: 163840 for a limit of 131072
      // bytes per second.
      EXPECT_LE(run.events[i].speed, kLimit * 5 / 4);
    }
  }
  EXPECT_LE(widest_progress, 1000 * platform::testing::kSlowdown) << "ms between two Progress events";
  EXPECT_LE(widest_speed, 1000 * platform::testing::kSlowdown) << "ms between two Speed events";
  // Three seconds of transfer at least: a Speed event every 500 ms.
  EXPECT_GE(speeds, 4);
}

// ---- cancelling -----------------------------------------------------------

TEST_F(TaskRun, CancellingDuringAStalledTransferEndsWithAbortedWithinTheStopTime) {
  Publish();
  peers::HttpRule stall;
  // The answer stops after 100 bytes and the connection stays open, so the worker is left waiting
  // for data.
  stall.stall = 100;
  first_->Rule(ServedPath("sub/c.txt.zip"), stall);
  Result result;
  // Does by hand what Run does, because Run would not return before the task had ended.
  result.id = manager_->AddTask(kKey, "象棋", 0, kListAddress, kNetPath, kInstallPath, kLocalPath, 3);
  const auto before = InstalledDigests();
  ASSERT_TRUE(manager_->FindTask(result.id)->Start());
  // Wait until the stalled transfer is under way.
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (Hits(*first_, ServedPath("sub/c.txt.zip")) == 0 && std::chrono::steady_clock::now() < until) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  ASSERT_EQ(Hits(*first_, ServedPath("sub/c.txt.zip")), 1);
  // The hit shows just that the request has reached the server. The pause lets the worker get into
  // its wait for the rest.
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  update::UpdateTask* task = manager_->FindTask(result.id);
  const auto started = std::chrono::steady_clock::now();
  // Stop returns when the worker has ended, so IsRunning must be false right after it, with no
  // further waiting.
  task->Stop();
  const auto stop_ms =
      std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started).count();
  EXPECT_LT(stop_ms, 3000);
  EXPECT_FALSE(task->IsRunning());
  // The events were posted while nobody pumped; they are still in the queue and are collected now.
  Pump(&result, 2000);
  ASSERT_TRUE(EndsWith(result, update::kEventAborted, "任务被终止!")) << KindsText(result.events);
  EXPECT_EQ(Count(result.events, update::kEventFailed), 0);
  EXPECT_EQ(Count(result.events, update::kEventAborted), 1);
  EXPECT_EQ(InstalledDigests(), before);
  EXPECT_TRUE(Temporaries(root_.path()).empty());
  // A cancelled transfer is not a server failure, so the task must not turn to the next server.
  EXPECT_EQ(Hits(*second_, ServedPath("sub/c.txt.zip")), 0);
}

TEST_F(TaskRun, CancellingBetweenTwoStagedFilesLeavesTheTreeUnchanged) {
  Publish();
  const auto before = InstalledDigests();
  const Result run = Run(3, [](update::UpdateTask& task) {
    task.SetObserver([&task](const char* point, int index) {
      // Cancels right after the first of three files was staged. Cancel just sets the request, and
      // the run itself comes to its end at the next test of it.
      if (std::string(point) == "staged" && index == 0) task.Cancel();
    });
  });
  ASSERT_TRUE(EndsWith(run, update::kEventAborted, "任务被终止!")) << KindsText(run.events);
  EXPECT_EQ(Count(run.events, update::kEventFailed), 0);
  // The Installing event of the first file was sent before the cancel; the two other files were
  // not begun.
  EXPECT_EQ(Count(run.events, update::kEventInstalling), 1);
  // sub/c.txt was staged but not committed, so even the file that got furthest still has its old
  // content.
  EXPECT_EQ(InstalledDigests(), before);
  EXPECT_TRUE(Temporaries(root_.path()).empty());
  EXPECT_FALSE(fs::exists(Local()));
}

// ---- version refusal ------------------------------------------------------

TEST_F(TaskRun, AListVersionNotAboveTheCurrentOneIsRefused) {
  Publish();
  const auto before = InstalledDigests();
  // The published version is 20. An equal version is refused as well as a higher current one, so a
  // list must be strictly newer.
  const Result same = Run(3, [](update::UpdateTask& task) { task.SetCurrentVersion("20"); });
  ASSERT_TRUE(EndsWith(same, update::kEventFailed, "更新包版本(20)低于(等于)当前可运行版本(20).")) << KindsText(same.events);
  EXPECT_EQ(InstalledDigests(), before);
  // The refusal follows from the list alone, before the first zip is requested.
  EXPECT_EQ(Hits(*first_, ServedPath("sub/c.txt.zip")), 0);

  const Result older = Run(3, [](update::UpdateTask& task) { task.SetCurrentVersion("19"); });
  EXPECT_TRUE(EndsWith(older, update::kEventFinished)) << KindsText(older.events);
}

TEST_F(TaskRun, AnEmptyCurrentVersionComparesNothing) {
  Publish([](peers::update::PublishOptions& options) { options.version = "abc"; });
  const Result run = Run(3, [](update::UpdateTask& task) { task.SetCurrentVersion(""); });
  EXPECT_TRUE(EndsWith(run, update::kEventFinished)) << KindsText(run.events);
}

TEST_F(TaskRun, ACurrentVersionWithoutDigitsCountsAsZero) {
  Publish([](peers::update::PublishOptions& options) { options.version = "1"; });
  // "beta" has no leading digits and is read as 0, so version 1 is above it.
  const Result run = Run(3, [](update::UpdateTask& task) { task.SetCurrentVersion("beta"); });
  EXPECT_TRUE(EndsWith(run, update::kEventFinished)) << KindsText(run.events);
}

// ---- hostile lists --------------------------------------------------------

struct HostileList {
  const char* name;
  std::function<void(peers::update::PublishOptions&)> tweak;
  // The beginning of the Failed event's text; a failed installation adds the zip's path after it.
  const char* failure;
  const char* logged;  // what the debug trace tells of it
};
// Shown by the test output as the case it is.
void PrintTo(const HostileList& c, std::ostream* os) { *os << c.name; }

class TaskHostileList : public TaskRun, public ::testing::WithParamInterface<HostileList> {};

TEST_P(TaskHostileList, FailsBeforeAnythingIsWritten) {
  Publish(GetParam().tweak);
  const auto before = InstalledDigests();
  // Taken after publishing, so the publisher's own output is already part of it and does not count
  // as new below.
  const auto outside = TreeDigests(root_.path());
  const Result run = Run(3);
  ASSERT_TRUE(EndsWith(run, update::kEventFailed)) << KindsText(run.events);
  // rfind with position 0 finds the text only at the very beginning, so this tests a prefix.
  EXPECT_EQ(Last(run)->text.rfind(GetParam().failure, 0), 0u) << Last(run)->text;
  // Several causes share one failure text for the user; the log line shows that the intended check
  // refused the list.
  EXPECT_NE(LogText().find(GetParam().logged), std::string::npos) << LogText();
  EXPECT_EQ(InstalledDigests(), before);
  EXPECT_EQ(ReadFile(root_.Linux("x")), "sentinel");
  EXPECT_FALSE(fs::exists(root_.Linux("abs")));
  EXPECT_FALSE(fs::exists(Installed("version.check")));
  EXPECT_TRUE(Temporaries(root_.path()).empty());
  // Nothing appeared outside the program folder.
  for (const auto& [path, md5] : TreeDigests(root_.path())) {
    // The program folder is left out because the log and the downloads change there legitimately.
    // Its installed files were compared above.
    if (path.rfind("prog/", 0) == 0) continue;
    EXPECT_TRUE(outside.count(path)) << path;
  }
}

TEST_P(TaskHostileList, RefusedNamesFetchNoZip) {
  // Applies to the cases whose names are refused while the list is being loaded. In the others the
  // list is valid, so their zips are fetched before the installation fails.
  if (std::string(GetParam().failure) != "无法加载列表文件!") GTEST_SKIP() << "the names are plain";
  Publish(GetParam().tweak);
  Run(3);
  EXPECT_EQ(first_->RequestCount(), 1u);  // the list only
  EXPECT_EQ(second_->RequestCount(), 0u);
}

// The first four cases put a bad name into the list, and loading it fails. The last two keep the
// list plain and change the entry names inside the zips. Entries are looked up by the name the
// list gives, so "../" or "/" before it means that the file is not found, and no entry name
// decides where something is written.
INSTANTIATE_TEST_SUITE_P(
    Cases, TaskHostileList,
    ::testing::Values(
        HostileList{"FileClimbsOut", [](peers::update::PublishOptions& o) { o.list_names["a.txt"] = "..\\..\\x"; },
                    "无法加载列表文件!", "列表中的名字无效(File \"..\\..\\x\"): 名字含路径分隔符"},
        HostileList{"DirectoryIsAbsolute", [](peers::update::PublishOptions& o) { o.list_names["sub"] = "/abs"; },
                    "无法加载列表文件!", "列表中的名字无效(Directory \"/abs\"): 名字含路径分隔符"},
        HostileList{"PackageHasADrive",
                    [](peers::update::PublishOptions& o) {
                      // The default "pack" already holds p1.dat and p2.dat, so it is removed
                      // before they go into the package with the bad name.
                      o.packages.clear();
                      o.packages["C:\\x"] = {"p1.dat", "p2.dat"};
                    },
                    "无法加载列表文件!", "列表中的名字无效(Package \"C:\\x\"): 名字含':'"},
        HostileList{"DotDotNames", [](peers::update::PublishOptions& o) { o.dotdot_names = true; },
                    "无法加载列表文件!", "): 名字含路径分隔符"},
        HostileList{"ZipEntriesClimbOut", [](peers::update::PublishOptions& o) { o.entry_prefix = "../"; },
                    "安装文件出错!", "): 压缩包无法打开或其中没有该文件"},
        HostileList{"ZipEntriesAreAbsolute", [](peers::update::PublishOptions& o) { o.entry_prefix = "/"; },
                    "安装文件出错!", "): 压缩包无法打开或其中没有该文件"}),
    [](const ::testing::TestParamInfo<HostileList>& info) { return std::string(info.param.name); });

// ---- list cases -----------------------------------------------------------

// A list read from the local folder (flags 2) whose folders nest `depth`
// elements deep and hold no file.
TEST_F(TaskRun, AListNestedBeyondTheXmlBoundFailsAndOneAtTheBoundIsRead) {
  struct Case {
    int depth;
    int32_t last_kind;
  };
  // At the bound the list is read, and with no files in it there is nothing to update. One level
  // more makes the whole list fail.
  const Case cases[] = {{common::kDefaultXmlDepthLimit, update::kEventUpToDate},
                        {common::kDefaultXmlDepthLimit + 1, update::kEventFailed}};
  // Needed for the manager; the runs themselves read the list that is written to the local folder
  // below.
  Publish();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.depth);
    std::string list = "<List Version=\"20\"><Directory>";
    // List is level 1 and the top Directory level 2, so the loop adds depth - 2 more. For a depth
    // of 5 it runs three times.
    for (int i = 2; i < c.depth; ++i) list += "<Directory Name=\"d\">";
    for (int i = 2; i < c.depth; ++i) list += "</Directory>";
    list += "</Directory></List>";
    WriteFile(Local("Chess.xml"), list);
    const Result run = Run(2, {}, "Update/Games/Chess/Chess.xml");
    ASSERT_TRUE(EndsWith(run, c.last_kind)) << KindsText(run.events);
  }
  EXPECT_NE(LogText().find("XML nested deeper than " + std::to_string(common::kDefaultXmlDepthLimit) + " levels"),
            std::string::npos)
      << LogText();
}

TEST_F(TaskRun, ATopDirectoryThatBeginsWithACommentStillYieldsItsFiles) {
  Publish([](peers::update::PublishOptions& options) { options.comment_first = true; });
  const Result run = Run(3);
  ASSERT_TRUE(EndsWith(run, update::kEventFinished)) << KindsText(run.events);
  // All five files are still found, those of the top folder included, although a comment is the
  // folder's first child.
  EXPECT_EQ(Count(run.events, update::kEventChecking), 5);
  EXPECT_EQ(ReadFile(Installed("sub/c.txt")), new_files_["sub/c.txt"]);
}

TEST_F(TaskRun, AListZipThatDoesNotUnpackFailsEvenWithAnOldListBesideIt) {
  Publish();
  // The transfer succeeds with status 200 and the answer even begins like a zip. Both servers give
  // it, so changing the server can't help.
  first_->Answer("/Update/Games/Chess/Chess.xml.zip", {200, "application/zip", "PK this is no zip", {}});
  second_->Answer("/Update/Games/Chess/Chess.xml.zip", {200, "application/zip", "PK this is no zip", {}});
  // A list of an earlier run in the local folder.
  WriteFile(Local("Chess.xml"), ReadFile(published_.list_path));
  const auto before = InstalledDigests();
  const Result run = Run(3);
  ASSERT_TRUE(EndsWith(run, update::kEventFailed, "无法加载列表文件!")) << KindsText(run.events);
  EXPECT_EQ(Count(run.events, update::kEventChecking), 0);
  EXPECT_EQ(InstalledDigests(), before);
  // The old list would have loaded, so a failed unpacking must not fall back to it. It is gone
  // after the run.
  EXPECT_FALSE(fs::exists(Local("Chess.xml")));
}

TEST_F(TaskRun, AnInstallOnlyTaskWithABrokenLocalListZipFails) {
  Publish();
  // The damaged zip takes precedence over the good plain list beside it, and the task fails
  // without asking a server.
  WriteFile(Local("Chess.xml.zip"), "not a zip");
  WriteFile(Local("Chess.xml"), ReadFile(published_.list_path));
  const Result run = Run(2);
  ASSERT_TRUE(EndsWith(run, update::kEventFailed, "无法加载列表文件!")) << KindsText(run.events);
  EXPECT_EQ(first_->RequestCount() + second_->RequestCount(), 0u);
}

TEST_F(TaskRun, AnUpperCaseMd5MakesTheFileOutdatedAndAListWithoutZipIsReadDirectly) {
  Publish();
  // The list served plain, with a's MD5 in upper case.
  std::string list = ReadFile(published_.list_path);
  const std::string md5 = common::Md5OfText(new_files_["a.txt"]);
  std::string upper = md5;
  std::transform(upper.begin(), upper.end(), upper.begin(), ::toupper);
  const size_t at = list.find("MD5=\"" + md5 + "\"");
  ASSERT_NE(at, std::string::npos);
  // The 5 skips the characters MD5=" before the value, so just the digits are replaced.
  list.replace(at + 5, md5.size(), upper);
  WriteFile(output_ + "/Update/Games/Chess/Chess.xml", list);
  // An address without ".zip" means that the list is served plain and is read without unpacking.
  const Result run = Run(1, {}, "Update/Games/Chess/Chess.xml");
  ASSERT_TRUE(EndsWith(run, update::kEventFinished)) << KindsText(run.events);
  EXPECT_EQ(Hits(*first_, "/Update/Games/Chess/Chess.xml"), 1);
  EXPECT_EQ(Hits(*first_, "/Update/Games/Chess/Chess.xml.zip"), 0);
  EXPECT_EQ(Hits(*first_, ServedPath("a.txt.zip")), 1);  // outdated by letter case alone
  EXPECT_EQ(Hits(*first_, ServedPath("b.txt.zip")), 0);
  // The checksum is that of the list as it was served, so it follows the edit and differs from the
  // publisher's value.
  EXPECT_EQ(manager_->FindTask(run.id)->ListChecksum(), common::Md5OfText(list));
}

TEST_F(TaskRun, AStoppedTaskStartedAgainCancelsItselfAtOnce) {
  Publish();
  // Makes the installed tree current. Without the cancel the run would end with UpToDate, so
  // Aborted can only come from the request made before Start.
  for (const auto& [path, bytes] : new_files_) WriteFile(Installed(path), bytes);
  Result result;
  result.id = manager_->AddTask(kKey, "象棋", 0, kListAddress, kNetPath, kInstallPath, kLocalPath, 3);
  update::UpdateTask* task = manager_->FindTask(result.id);
  task->Cancel();  // a stopped task that is started cancels itself at its first test
  ASSERT_TRUE(task->Start());
  Pump(&result, 10000);
  ASSERT_TRUE(EndsWith(result, update::kEventAborted)) << KindsText(result.events);
  EXPECT_EQ(Count(result.events, update::kEventUpToDate), 0);
  EXPECT_EQ(Count(result.events, update::kEventFinished), 0);
}

// ---- installing -----------------------------------------------------------

TEST_F(TaskRun, ATargetThatCannotBeWrittenIsTriedAgainAndFailsOnlyAfterTheLastTry) {
  const struct {
    const char* name;
    int writable_at;  // the try at which the folder is writable again; 0: never
  } cases[] = {{"never writable", 0}, {"writable at the second try", 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Also gives the second case a new manager. The local folder and the installed tree carry over
    // from the first one.
    Publish();
    // Makes b.txt outdated, so that something has to be staged in the folder that is about to lose
    // its write permission.
    WriteFile(Installed("b.txt"), "bravo, an old copy\n");  // b has a zip of its own, in the top folder
    // Downloads first, while everything is writable, so that just the installation meets the
    // obstacle.
    ASSERT_TRUE(EndsWith(Run(1), update::kEventFinished));
    const auto before = InstalledDigests();
    if (!MakeUnwritable(Installed(""))) GTEST_SKIP() << "no way to make a folder unwritable here";
    // The retries wait on the layer clock: a fast pace keeps the test short.
    platform::clock::SetTestClock(GetTickCount(), 200.0);
    int tries = 1;
    const Result run = Run(2, [&](update::UpdateTask& task) {
      task.SetObserver([&](const char* point, int index) {
        if (std::string(point) != "retry") return;
        // The first try sends no "retry"; the first repetition comes with index 1 and is the
        // second try. Without success the last index is 19, which makes 20 tries.
        tries = index + 1;
        if (index == c.writable_at) MakeWritable(Installed(""));
      });
    });
    // Clock and permissions are restored before the assertions, because a failed ASSERT leaves the
    // test at once and would hand the changed clock to the tests after it.
    platform::clock::UseRealClock();
    MakeWritable(Installed(""));
    if (c.writable_at == 0) {
      ASSERT_TRUE(EndsWith(run, update::kEventFailed)) << KindsText(run.events);
      EXPECT_EQ(tries, 20);
      // The text names the zip of the file that could not be written, with its path from the
      // program folder.
      EXPECT_EQ(Last(run)->text, "安装文件出错!(Update\\Chess\\b.txt.zip)");
      // sub/c.txt lies in another folder, yet it is not replaced either: one target that can't be
      // staged keeps the whole set from being installed.
      EXPECT_EQ(InstalledDigests(), before);
      EXPECT_TRUE(fs::exists(Local("pack.zip")));  // the local folder stays for a later run
    } else {
      ASSERT_TRUE(EndsWith(run, update::kEventFinished)) << KindsText(run.events);
      EXPECT_EQ(tries, c.writable_at + 1);
      EXPECT_EQ(ReadFile(Installed("b.txt")), new_files_["b.txt"]);
    }
    EXPECT_TRUE(Temporaries(root_.path()).empty());
  }
}

TEST_F(TaskRun, AnInterruptedCommitIsRepairedByTheNextRun) {
  Publish();
  ASSERT_TRUE(EndsWith(Run(1), update::kEventFinished));
  // As the folders look when a commit stopped after its first rename: c is
  // new, p1 and p2 are old with their staged copies beside them.
  WriteFile(Installed("sub/c.txt"), new_files_["sub/c.txt"]);
  WriteFile(Installed(std::string("p1.dat") + update::kStagedSuffix), new_files_["p1.dat"]);
  // A copy of 100 bytes, as if its writing had been cut off. It must neither be installed nor
  // stand in the way of a new copy under the same name.
  WriteFile(Installed(std::string("p2.dat") + update::kStagedSuffix), new_files_["p2.dat"].substr(0, 100));
  WriteFile(Local(std::string("pack.zip") + update::kDownloadSuffix), "half a download");
  const Result run = Run(3);
  ASSERT_TRUE(EndsWith(run, update::kEventFinished)) << KindsText(run.events);
  // sub/c.txt already matches the list, so just p1.dat and p2.dat are installed.
  EXPECT_EQ(Count(run.events, update::kEventInstalling), 2);
  auto expected = NewDigests();
  expected["version.check"] = common::Md5OfText(published_.list_checksum);
  EXPECT_EQ(InstalledDigests(), expected);
  EXPECT_TRUE(Temporaries(root_.path()).empty());
}

TEST_F(TaskRun, AnInstallOnlyTaskWithoutItsZipFails) {
  Publish();
  ASSERT_TRUE(EndsWith(Run(1), update::kEventFinished));
  // One zip is taken away between download and installation. With flags 2 it is not fetched again,
  // and the failure names its path.
  fs::remove(Local("sub/c.txt.zip"));
  const auto before = InstalledDigests();
  const Result run = Run(2);
  ASSERT_TRUE(EndsWith(run, update::kEventFailed, "安装文件出错!(Update\\Chess\\sub\\c.txt.zip)")) << KindsText(run.events);
  // p1.dat and p2.dat could have been installed from their package, but one absent zip keeps all
  // targets as they were.
  EXPECT_EQ(InstalledDigests(), before);
}

TEST_F(TaskRun, AZipWhoseContentDiffersFromTheListIsNotInstalled) {
  // The zip arrives and unpacks, but the file's size in the list does not fit, so the failure
  // comes from the comparison during installation.
  Publish([](peers::update::PublishOptions& options) { options.wrong_size = true; });
  const auto before = InstalledDigests();
  const Result run = Run(3);
  ASSERT_TRUE(EndsWith(run, update::kEventFailed)) << KindsText(run.events);
  EXPECT_EQ(Last(run)->text.rfind("安装文件出错!", 0), 0u);
  // The log names the check that failed, not a zip that does not unpack.
  EXPECT_NE(LogText().find("安装文件校验出错(c.txt在"), std::string::npos) << LogText();
  EXPECT_NE(LogText().find("): 文件大小与列表不符"), std::string::npos) << LogText();
  EXPECT_EQ(LogText().find("无法解压文件"), std::string::npos) << LogText();
  EXPECT_EQ(InstalledDigests(), before);
  EXPECT_TRUE(Temporaries(root_.path()).empty());
}

TEST_F(TaskRun, FoldersRefusedByTheTaskFailBeforeItStarts) {
  Publish();
  const std::pair<const char*, const char*> cases[] = {
      {"Games\\Chess\\", ""},               // the local folder is the program folder
      {"Games\\Chess\\", "..\\elsewhere\\"},  // climbs out
      {"Games\\Chess\\", "Games\\"},        // holds the install folder
      {"Games\\Chess\\", "Games\\Chess\\"},  // is the install folder
      {"\\tmp\\x\\", "Update\\Chess\\"},    // absolute
      {"C:\\Games\\", "Update\\Chess\\"},   // a drive
  };
  for (const auto& [install, local] : cases) {
    const int32_t id = manager_->AddTask(kKey, "象棋", 0, kListAddress, kNetPath, install, local, 3);
    update::UpdateTask* task = manager_->FindTask(id);
    // Start refuses at once and no worker runs, but a Failed event is still sent, so a listener
    // needs no second way to learn of it.
    EXPECT_FALSE(task->Start()) << install << " " << local;
    Result result;
    result.id = id;
    // Pumped by hand because Run does not look at Start's return value, which is part of this
    // test.
    Pump(&result, 2000);
    EXPECT_TRUE(EndsWith(result, update::kEventFailed, "更新任务的目录无效!")) << install << " " << local;
  }
  // The folders are checked before the list is requested.
  EXPECT_EQ(first_->RequestCount(), 0u);
  EXPECT_EQ(ReadFile(root_.Linux("x")), "sentinel");
}

}  // namespace
}  // namespace update_test
