// Update tasks run in this process against two loopback HTTP servers
// (http-peer's responder) that serve packages written by the publisher.
// The program folder is a temporary folder; a sentinel file lies beside it.
#pragma once

#include "test_files.h"

#include "peers/http_responder.h"
#include "peers/update/publisher.h"
#include "platform/wintypes.h"
#include "update/core/UpdateTask.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace update_test {

class TaskRun : public ::testing::Test {
 public:
  struct Result {
    int32_t id = 0;
    std::vector<update::TaskEvent> events;
    std::vector<int64_t> received_ms;  // of each event, from Start
    int64_t ms = 0;  // from Start to the last event
    bool ended = false;
    std::chrono::steady_clock::time_point started = std::chrono::steady_clock::now();
  };

 protected:
  // The package of these tests: key "Chess", five files, two of them in the
  // package zip "pack"; the installed tree holds the old version of three.
  static constexpr const char* kKey = "Chess";
  static constexpr const char* kListAddress = "Update/Games/Chess/Chess.xml.zip";
  static constexpr const char* kNetPath = "Update/Games/Chess/";
  static constexpr const char* kInstallPath = "Games\\Chess\\";
  static constexpr const char* kLocalPath = "Update\\Chess\\";

  void SetUp() override;
  void TearDown() override;

  // Publishes the new version (with `tweak` applied) into a new output
  // folder, which both servers serve.
  void Publish(const std::function<void(peers::update::PublishOptions&)>& tweak = {});
  // A manager with both servers (first server ping 10, second 100).
  void MakeManager();

  // Adds, configures and starts a task and pumps its events until it ends.
  Result Run(int32_t flags, const std::function<void(update::UpdateTask&)>& configure = {},
             const std::string& list_address = kListAddress, int timeout_ms = 30000);
  // Pumps the notify window's messages into `result` until a final event
  // and the worker's end (or the time-out).
  void Pump(Result* result, int timeout_ms);

  std::string Installed(const std::string& relative) const { return root_.Linux("prog/Games/Chess/" + relative); }
  std::string Local(const std::string& relative = "") const {
    return root_.Linux("prog/Update/Chess" + (relative.empty() ? "" : "/" + relative));
  }
  std::map<std::string, std::string> InstalledDigests() const { return TreeDigests(root_.Linux("prog/Games/Chess")); }
  std::map<std::string, std::string> NewDigests() const;
  // What this test wrote to the debug trace (a file of the test's own; the
  // process's file is restored at the end).
  std::string LogText() const { return ReadFile(root_.Linux("prog/debug.log")); }
  std::string ServedPath(const std::string& relative) const { return "/" + std::string(kNetPath) + relative; }
  int Hits(const peers::HttpResponder& server, const std::string& path) const;

  TempRoot root_;
  std::map<std::string, std::string> new_files_;  // relative path -> bytes
  std::map<std::string, std::string> old_files_;
  std::string output_;
  peers::update::PublishResult published_;
  std::unique_ptr<peers::HttpResponder> first_;
  std::unique_ptr<peers::HttpResponder> second_;
  std::unique_ptr<update::UpdateTaskManager> manager_;
  HWND window_ = 0;
  int publications_ = 0;
  std::string kept_log_file_;
};

}  // namespace update_test
