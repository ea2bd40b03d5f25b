// The update client hosted by lobby-update-harness in a work tree of its
// own, with pipe-peer installed as PatchManager.
#include <gtest/gtest.h>

#include <json/json.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "peers/http_responder.h"
#include "peers/update/publisher.h"
#include "platform/kernel/codepage.h"
#include "platform/kernel/slowdown.h"
#include "json_lines.h"
#include "test_files.h"
#include "utility/VersionsFile.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

using update_test::JsonLines;
const auto& Lines = JsonLines;

// Expected texts are GBK literals, while the two programs' records hold UTF-8.
std::string U8(const char* gbk) { return platform::GbkToUtf8(gbk); }

// Each test writes two scripts, one with the calls the harness makes on the client and one with
// the steps the peer follows, then runs the harness and checks the records both leave as JSON
// lines. A call or a pump step leaves one line with its result, in script order, so the tests
// index the harness record by position. Listener events add lines of their own, which shifts the
// positions after them.
class ProxyLifecycleTest : public ::testing::Test {
 protected:
  // The client starts the copy named PatchManager that lies beside its host, so both programs have
  // to be in the same folder before Run.
  void SetUp() override {
    fs::copy_file(LOBBY_UPDATE_HARNESS, root_.Linux("lobby-update-harness"));
    fs::copy_file(PIPE_PEER, root_.Linux("PatchManager"));
  }

  // Runs the harness with the two scripts; its exit code.
  int Run(const Json::Value& calls, const Json::Value& peerSteps, bool loop, Json::Value extra = Json::Value()) {
    // extra carries harness settings such as echo and clock_pace; the record, calls and loop
    // members set below overwrite members of the same name.
    Json::Value harness = extra.isNull() ? Json::Value(Json::objectValue) : extra;
    harness["record"] = root_.Linux("harness.jsonl");
    harness["calls"] = calls;
    harness["loop"] = loop;
    Json::Value peer;
    peer["record"] = root_.Linux("peer.jsonl");
    peer["steps"] = peerSteps;
    Json::StreamWriterBuilder builder;
    builder["emitUTF8"] = true;
    update_test::WriteFile(root_.Linux("harness.json"), Json::writeString(builder, harness));
    update_test::WriteFile(root_.Linux("peer.json"), Json::writeString(builder, peer));
    // Set in this process because the peer is started by the client, not by the test: harness and
    // peer inherit it in turn. It must be in place before the spawn and is removed once the
    // harness has ended.
    setenv("PIPE_PEER_SCRIPT", root_.Linux("peer.json").c_str(), 1);
    const std::string program = root_.Linux("lobby-update-harness");
    const std::string script = root_.Linux("harness.json");
    char* argv[] = {const_cast<char*>(program.c_str()), const_cast<char*>(script.c_str()), nullptr};
    pid_t pid = 0;
    if (posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv, environ) != 0) return -1;
    int status = 0;
    waitpid(pid, &status, 0);
    unsetenv("PIPE_PEER_SCRIPT");
    // A harness ended by a signal gives -1, as does a failed spawn, so neither can pass for exit
    // code 0.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  // The peer's record once it has ended (it outlives the harness briefly).
  std::vector<Json::Value> PeerLines() {
    // Polls every 10 ms, up to 500 times or about 5 seconds, multiplied by kSlowdown.
    for (int i = 0; i < 500 * platform::testing::kSlowdown; ++i) {
      const auto lines = Lines(root_.Linux("peer.jsonl"));
      if (!lines.empty() && lines.back() == Json::Value("end")) return lines;
      usleep(10000);
    }
    // On timeout the unfinished record is returned, so the caller's checks show how far the peer
    // got.
    return Lines(root_.Linux("peer.jsonl"));
  }
  // Keeps the lines that stand for received blocks; the start, hello and end lines have no id.
  std::vector<Json::Value> Blocks(const std::vector<Json::Value>& lines) {
    std::vector<Json::Value> blocks;
    for (const auto& line : lines) {
      if (line.isObject() && line.isMember("id")) blocks.push_back(line);
    }
    return blocks;
  }

  static Json::Value Call(const char* op, Json::Value args = Json::Value(Json::arrayValue)) {
    Json::Value call;
    call["op"] = op;
    call["args"] = args;
    return call;
  }
  static Json::Value Args(std::initializer_list<Json::Value> values) {
    Json::Value args(Json::arrayValue);
    for (const auto& v : values) args.append(v);
    return args;
  }
  // The key names the kind of step and value is its argument, such as a block id for expect;
  // fields is added only when given.
  static Json::Value Step(const char* key, Json::Value value, Json::Value fields = Json::Value()) {
    Json::Value step;
    step[key] = value;
    if (!fields.isNull()) step["fields"] = fields;
    return step;
  }
  // These calls take positions 0 to 2 of the harness record, so a test's own calls start at 3.
  Json::Value Setup(const std::string& platform) {
    Json::Value calls(Json::arrayValue);
    calls.append(Call("SetPlatform", Args({platform})));
    calls.append(Call("SetListener"));
    calls.append(Call("SetVersionsPath", Args({"versions.dat"})));
    return calls;
  }

  update_test::TempRoot root_;
};

// The peer first waits for the window placement, which the second StartUpdate sends, and then
// reports failure, so both StartUpdate calls are done before the listener hears of it.
TEST_F(ProxyLifecycleTest, StartUpdateRenewsTheProgramAndSendsServersKeyCaseAndTheRequest) {
  Json::Value calls = Setup("HALCYONWARE.7");
  calls.append(Call("Initialize"));
  calls.append(Call("Initialize"));  // a second one: 0
  calls.append(Call("AddServer", Args({"http://a/", 1, 30})));
  calls.append(Call("AddServer", Args({"http://b/", 2, 0})));
  calls.append(Call("AddServer", Args({"http://a/", 1, 30})));  // listed already
  calls.append(Call("SetHwnd", Args({1312})));
  calls.append(Call("StartUpdate", Args({1, "", 1, 0})));
  calls.append(Json::Value());
  // The second StartUpdate must come after the program is linked, hence the pump between the two.
  calls[calls.size() - 1]["pump_until"] = "connected";
  calls.append(Call("StartUpdate", Args({1, "", 1, 0})));  // running: only the placement
  calls.append(Json::Value());
  calls[calls.size() - 1]["pump_until"] = "listener";

  Json::Value steps(Json::arrayValue);
  steps.append(Step("hello", true));
  Json::Value windowPos;
  windowPos["insert_after"] = 0;
  windowPos["x"] = -1;
  windowPos["flags"] = 0x43;
  steps.append(Step("expect", 12823, windowPos));
  Json::Value failed;
  failed["outcome"] = 1;
  failed["text"] = U8("网络错误");
  steps.append(Step("send", 12821, failed));
  steps.append(Step("wait_blocks", 99, Json::Value()));  // until the lobby closes
  // Far fewer than 99 blocks come, so the step holds the link open until the lobby drops it or,
  // failing that, for ten seconds.
  steps[steps.size() - 1]["timeout_ms"] = 10000;

  ASSERT_EQ(Run(calls, steps, false), 0);
  const auto harness = Lines(root_.Linux("harness.jsonl"));
  ASSERT_GE(harness.size(), 12u);
  EXPECT_EQ(harness[3]["result"], 1);
  EXPECT_EQ(harness[4]["result"], 0);
  // The listener's line can follow the calls at any position, so it is searched for rather than
  // indexed.
  bool failedTold = false;
  for (const auto& line : harness) {
    // A record line can be a plain string such as quit, and JsonCpp refuses a member lookup on a
    // string, so isObject is asked first.
    if (line.isObject() && line["listener"] == "OnUpdateFailed") {
      failedTold = true;
      EXPECT_EQ(line["status"], 1);
      EXPECT_EQ(line["text"], U8("网络错误"));
    }
  }
  EXPECT_TRUE(failedTold);
  // StartUpdate has put SelfRenew into the work tree; the next test shows it missing when
  // PatchManager is.
  EXPECT_TRUE(fs::exists(root_.Linux("SelfRenew")));

  const auto peer = PeerLines();
  ASSERT_FALSE(peer.empty());
  const std::string pid = std::to_string(peer[0]["pid"].asUInt());
  EXPECT_EQ(peer[0]["versionsdatpath"], "versions.dat");
  const std::string commandLine = peer[0]["command_line"].asString();
  // Compares the start alone, since the harness's process id that follows isn't known here.
  EXPECT_EQ(commandLine.substr(0, std::string("runmode=normal;hwnd=1312;callprocessid=").size()),
            "runmode=normal;hwnd=1312;callprocessid=");
  EXPECT_NE(commandLine.find(";platform=HALCYONWARE.7;"), std::string::npos) << commandLine;
  const auto blocks = Blocks(peer);
  ASSERT_GE(blocks.size(), 5u);
  // The order counts: both servers once each, although one was added twice, then the key case, the
  // install request and last the placement.
  EXPECT_EQ(blocks[0]["id"], 12817);
  EXPECT_EQ(blocks[0]["address"], "http://a/");
  EXPECT_EQ(blocks[0]["ping"], 30);
  EXPECT_EQ(blocks[1]["address"], "http://b/");
  EXPECT_EQ(blocks[1]["type"], 2);
  EXPECT_EQ(blocks[2]["id"], 12824);
  EXPECT_EQ(blocks[2]["value"], 0);
  EXPECT_EQ(blocks[3]["id"], 12820);
  EXPECT_EQ(blocks[3]["mode"], 1);
  EXPECT_EQ(blocks[3]["kind"], 1);
  EXPECT_EQ(blocks[3]["title"], U8("大厅更新包"));
  EXPECT_EQ(blocks[3]["net_path"], "Update/Lobby/");
  EXPECT_EQ(blocks[3]["local_folder"], "Update\\Lobby\\");
  // The lobby path is the host program's own path, which is the harness here.
  EXPECT_NE(blocks[3]["lobby_path"].asString().find("lobby-update-harness"), std::string::npos);
  EXPECT_EQ(blocks[4]["id"], 12823);
  EXPECT_EQ(blocks[4]["flags"], 0x43);
  for (const auto& line : peer) EXPECT_FALSE(line.isObject() && line.isMember("missed")) << line;
}

// Without the update program beside it the lobby's own update logs the
// missing copy and starts nothing.
TEST_F(ProxyLifecycleTest, AMissingUpdateProgramIsLoggedAndNothingStarts) {
  fs::remove(root_.Linux("PatchManager"));
  Json::Value calls = Setup("HALCYONWARE.9");
  calls.append(Call("Initialize"));
  calls.append(Call("StartUpdate", Args({1, "", 1, 0})));
  calls.append(Call("GetActiveCount"));
  ASSERT_EQ(Run(calls, Json::Value(Json::arrayValue), false), 0);
  const std::string log = update_test::ReadFile(root_.Linux("debug.log"));
  EXPECT_NE(log.find("自动更新进程不存在:"), std::string::npos) << log;
  EXPECT_NE(log.find("SelfRenew"), std::string::npos) << log;
  EXPECT_FALSE(fs::exists(root_.Linux("SelfRenew")));
  EXPECT_FALSE(fs::exists(root_.Linux("peer.jsonl")));  // no program ran
}

TEST_F(ProxyLifecycleTest, InitializeWithoutAPlatformMakesNothing) {
  // Without Setup no platform is set, and the record's positions start at 0.
  Json::Value calls(Json::arrayValue);
  calls.append(Call("Initialize"));
  calls.append(Call("State"));
  calls.append(Call("IsConnected"));
  ASSERT_EQ(Run(calls, Json::Value(Json::arrayValue), false), 0);
  const auto harness = Lines(root_.Linux("harness.jsonl"));
  ASSERT_GE(harness.size(), 3u);
  EXPECT_EQ(harness[0]["result"], 0);
  // The State call shows that no channel, window or event was left behind by the refused
  // Initialize.
  EXPECT_EQ(harness[1]["result"]["channel"], false);
  EXPECT_EQ(harness[1]["result"]["window"], false);
  EXPECT_EQ(harness[1]["result"]["event"], false);
  EXPECT_EQ(harness[2]["result"], 0);
}

// ddz and sound aren't in the versions file yet and so pend, while cards has no checksum on either
// side and counts as current. Two packages go to the peer, but the listener gets three results.
TEST_F(ProxyLifecycleTest, PackageResultsReachTheListenerAndTheVersionsFile) {
  update_test::WriteZip(root_.Linux("versioncombine.zip"),
                        {{"versioncombine.xml",
                          "<list><module key=\"ddz\" name=\"game\" type=\"Game\" localpath=\"Games\\\" "
                          "netpath=\"Update/Games/\" temppath=\"Update\\\"><versions version=\"3\" checksum=\"c3\"/>"
                          "<reqmodules><module key=\"sound\" name=\"snd\" type=\"Module\" localpath=\"Common\\\" "
                          "netpath=\"Update/Common/\" temppath=\"Update\\\"><versions version=\"1\" checksum=\"s1\"/>"
                          "</module><module key=\"cards\" type=\"Module\"/></reqmodules></module></list>"}});
  Json::Value calls = Setup("HALCYONWARE.8");
  calls.append(Call("Initialize"));
  calls.append(Call("LoadVersionCombine", Args({root_.System("versioncombine.zip")})));
  calls.append(Call("DownloadGame", Args({"Game", "ddz", 0})));  // ddz and sound pend
  calls.append(Call("GetActiveCount"));
  calls.append(Call("DownloadGame", Args({"Game", "ddz", 0})));  // queued already: 0
  calls.append(Json::Value());
  calls[calls.size() - 1]["pump_until"] = "listener";
  // Follows the listener's event, so it shows the count after the package has completed.
  calls.append(Call("GetActiveCount"));

  Json::Value steps(Json::arrayValue);
  steps.append(Step("hello", true));
  Json::Value game;
  game["key"] = "ddz";
  game["install_folder"] = "Games\\ddz\\";
  game["net_path"] = "Update/Games/ddz/";
  game["local_folder"] = "Update\\ddz\\";
  steps.append(Step("expect", 12818, game));
  Json::Value sound;
  sound["key"] = "sound";
  sound["install_folder"] = "Common\\";
  steps.append(Step("expect", 12818, sound));
  Json::Value first;
  first["key"] = "ddz";
  first["outcome"] = 0;
  first["text"] = U8("完成更新");
  Json::Value second = first;
  second["key"] = "sound";
  Json::Value many(Json::arrayValue);
  Json::Value a;
  a["send"] = 12819;
  a["fields"] = first;
  Json::Value b = a;
  b["fields"] = second;
  many.append(a);
  many.append(b);
  steps.append(Step("send_many", many));
  steps.append(Step("wait_blocks", 99));
  steps[steps.size() - 1]["timeout_ms"] = 10000;

  ASSERT_EQ(Run(calls, steps, false), 0);
  const auto harness = Lines(root_.Linux("harness.jsonl"));
  ASSERT_GE(harness.size(), 9u);
  EXPECT_EQ(harness[4]["result"], 1);
  EXPECT_EQ(harness[5]["result"], 0);
  EXPECT_EQ(harness[6]["result"], 2);
  EXPECT_EQ(harness[7]["result"], 0);
  Json::Value done;
  for (const auto& line : harness) {
    if (line.isObject() && line["listener"] == "OnPackagesDone") done = line;
  }
  ASSERT_EQ(done["results"].size(), 3u);
  // Results keep the package's order: the game itself first, then its required modules as listed.
  EXPECT_EQ(done["results"][0]["key"], "ddz");
  EXPECT_EQ(done["results"][0]["status"], 0);
  EXPECT_EQ(done["results"][0]["text"], U8("完成更新"));
  EXPECT_EQ(done["results"][1]["key"], "sound");
  EXPECT_EQ(done["results"][2]["key"], "cards");
  EXPECT_EQ(done["results"][2]["status"], 3);
  EXPECT_EQ(done["results"][2]["text"], "");
  // The record holds one line after the last call's answer, so that answer is second from the end.
  EXPECT_EQ(harness[harness.size() - 2]["result"], 0);  // nothing pending after

  // Opened after the harness has ended, so it reads what was written to disk.
  utility::VersionsFile store(root_.System("versions.dat"));
  std::string version, checksum;
  store.GetVersion("ddz", &version, &checksum);
  EXPECT_EQ(version, "3");
  EXPECT_EQ(checksum, "c3");
  store.GetVersion("sound", &version, &checksum);
  EXPECT_EQ(checksum, "s1");

  const auto peer = PeerLines();
  ASSERT_FALSE(peer.empty());
  // rfind with position 0 tests for a prefix. No SetHwnd call was made, so no hwnd pair appears
  // before callprocessid.
  EXPECT_EQ(peer[0]["command_line"].asString().rfind("runmode=normal;callprocessid=", 0), 0u);
  for (const auto& line : peer) EXPECT_FALSE(line.isObject() && line.isMember("missed")) << line;
}

TEST_F(ProxyLifecycleTest, ASuccessfulLobbyUpdateQuitsOnlyWhenItAskedForTheInstall) {
  // The rounds differ in the Update flag of Config.ini. With 1, the peer's success brings a second
  // request with mode 2, and the lobby then quits; with 0, the success is the end of it and the
  // lobby stays.
  for (const bool waiting : {true, false}) {
    SCOPED_TRACE(waiting);
    // Both rounds share one work tree, so the first round's records are removed to keep them out
    // of the second round's checks.
    fs::remove(root_.Linux("harness.jsonl"));
    fs::remove(root_.Linux("peer.jsonl"));
    update_test::WriteFile(root_.Linux("Update/Config.ini"),
                           waiting ? "[VERSION]\r\nUpdate=1\r\n" : "[VERSION]\r\nUpdate=0\r\n");
    Json::Value calls = Setup(waiting ? "HALCYONWARE.9" : "HALCYONWARE.10");
    calls.append(Call("Initialize"));
    calls.append(Call("StartUpdate", Args({1, "", 1, 0})));
    calls.append(Json::Value());
    calls[calls.size() - 1]["pump_until"] = "connected";
    calls.append(Json::Value());
    calls[calls.size() - 1]["pump_until"] = "connected";
    // A count of 0 turns the wait round: it lasts until no link is left.
    calls[calls.size() - 1]["count"] = 0;
    Json::Value steps(Json::arrayValue);
    steps.append(Step("hello", true));
    Json::Value request;
    request["mode"] = 1;
    steps.append(Step("expect", 12820, request));
    Json::Value ok;
    ok["outcome"] = 0;
    steps.append(Step("send", 12821, ok));
    steps.append(Step("wait_blocks", 99));
    steps[steps.size() - 1]["timeout_ms"] = 10000;
    ASSERT_EQ(Run(calls, steps, false), 0);

    const auto harness = Lines(root_.Linux("harness.jsonl"));
    bool quit = false;
    for (const auto& line : harness) quit = quit || line == Json::Value("quit");
    EXPECT_EQ(quit, waiting);
    const auto blocks = Blocks(PeerLines());
    int installs = 0;
    for (const auto& block : blocks) {
      if (block["id"] == 12820 && block["mode"] == 2) {
        ++installs;
        EXPECT_EQ(block["stay_open"], 0);
      }
    }
    EXPECT_EQ(installs, waiting ? 1 : 0);
  }
}

// The ping thread hangs in an echo that never answers, so Shutdown must give up waiting after
// three seconds and leave it running. Positions 4, 6 and 7 are the three refresh calls, 8 is the
// pump and 9 the shutdown.
TEST_F(ProxyLifecycleTest, ShutdownLeavesAPingThatNeverAnswersAfterThreeSeconds) {
  Json::Value calls = Setup("HALCYONWARE.11");
  calls.append(Call("Initialize"));
  calls.append(Call("RefreshServerPings", Args({1})));  // no servers: 0
  calls.append(Call("AddServer", Args({"http://10.0.0.1/", 1, 0})));
  calls.append(Call("RefreshServerPings", Args({1})));
  calls.append(Call("RefreshServerPings", Args({1})));  // one runs already: 0
  // Shut down once the ping waits in its echo (before that, the stop ends
  // the thread at once).
  Json::Value echoing;
  echoing["pump_until"] = "echoing";
  echoing["timeout_ms"] = 100000;  // layer time, ten times faster
  calls.append(echoing);
  calls.append(Call("Shutdown"));
  Json::Value extra;
  extra["echo"] = "never";
  // The clock runs ten times as fast, so the three seconds pass in about 0.3 s of real time and
  // the 100000 ms limit in 10 s.
  extra["clock_pace"] = 10;
  ASSERT_EQ(Run(calls, Json::Value(Json::arrayValue), false, extra), 0);
  const auto harness = Lines(root_.Linux("harness.jsonl"));
  ASSERT_GE(harness.size(), 10u);
  EXPECT_EQ(harness[4]["result"], 0);
  EXPECT_EQ(harness[6]["result"], 1);
  EXPECT_EQ(harness[7]["result"], 0);
  ASSERT_EQ(harness[8]["result"], true) << "the ping reached its echo";
  const Json::Value shutdown = harness[9]["result"];
  // The lower limit shows that the wait ran its full time, the upper one that it wasn't repeated
  // or stretched.
  EXPECT_GE(shutdown["elapsed_ms"].asUInt64(), 3000u);
  EXPECT_LT(shutdown["elapsed_ms"].asUInt64(), 6000u);
  // Window, event and thread handle are given up even though the thread still runs.
  EXPECT_EQ(shutdown["window"], false);
  EXPECT_EQ(shutdown["event"], false);
  EXPECT_EQ(shutdown["thread"], false);
  EXPECT_EQ(shutdown["left_running"], true);
  EXPECT_FALSE(fs::exists(root_.Linux("Config/serverschedule.xml")));
}

TEST_F(ProxyLifecycleTest, ABrokenLinkForgetsThePackagesAndTheNextProgramGetsTheServersFirst) {
  update_test::WriteZip(root_.Linux("versioncombine.zip"),
                        {{"versioncombine.xml", "<list><module key=\"ddz\" type=\"Game\"><versions checksum=\"c\"/>"
                                                "</module></list>"}});
  Json::Value calls = Setup("HALCYONWARE.12");
  calls.append(Call("Initialize"));
  calls.append(Call("AddServer", Args({"http://a/", 1, 0})));
  calls.append(Call("LoadVersionCombine", Args({root_.System("versioncombine.zip")})));
  // Each round queues ddz, waits for the link, then for its loss when the peer closes, and asks
  // for the active count. The second request must start a new program, and that program has to get
  // the servers and the key case again before its package.
  for (int round = 0; round < 2; ++round) {
    calls.append(Call("DownloadGame", Args({"Game", "ddz", 0})));
    calls.append(Json::Value());
    calls[calls.size() - 1]["pump_until"] = "connected";
    calls.append(Json::Value());
    calls[calls.size() - 1]["pump_until"] = "connected";
    calls[calls.size() - 1]["count"] = 0;
    calls.append(Call("GetActiveCount"));
  }
  // Both programs run the same steps and add to the same record file.
  Json::Value steps(Json::arrayValue);
  steps.append(Step("hello", true));
  Json::Value game;
  game["key"] = "ddz";
  steps.append(Step("expect", 12818, game));
  // The peer closes the link without sending a result, so the package is still pending at that
  // time.
  steps.append(Step("close", true));
  ASSERT_EQ(Run(calls, steps, false), 0);

  const auto harness = Lines(root_.Linux("harness.jsonl"));
  ASSERT_GE(harness.size(), 14u);
  for (size_t round = 0; round < 2; ++round) {
    // Three Setup calls and three more come first, so round 0 starts at 6; with four calls a
    // round, round 1 starts at 10.
    const size_t at = 6 + 4 * round;
    EXPECT_EQ(harness[at]["result"], 0) << round;          // requested
    EXPECT_EQ(harness[at + 1]["result"], true) << round;   // connected
    EXPECT_EQ(harness[at + 2]["result"], true) << round;   // the link broke
    EXPECT_EQ(harness[at + 3]["result"], 0) << round;      // the package forgotten
  }
  const auto peer = PeerLines();
  std::vector<int> ids;
  int programs = 0;
  for (const auto& line : peer) {
    if (line.isObject() && line.isMember("command_line")) ++programs;
    if (line.isObject() && line.isMember("id")) ids.push_back(line["id"].asInt());
    EXPECT_FALSE(line.isObject() && line.isMember("missed")) << line;
  }
  EXPECT_EQ(programs, 2);
  EXPECT_EQ(ids, (std::vector<int>{12817, 12824, 12818, 12817, 12824, 12818}));
}

TEST_F(ProxyLifecycleTest, AProcessTheClientDidNotStartIsRefusedAndTheServerEndWaitsAgain) {
  update_test::WriteZip(root_.Linux("versioncombine.zip"),
                        {{"versioncombine.xml", "<list><module key=\"ddz\" type=\"Game\"/></list>"}});
  Json::Value calls = Setup("HALCYONWARE.13");
  calls.append(Call("Initialize"));
  // The stranger opens the client's channel without having been started by the client, so the link
  // must be dropped and never count as connected.
  calls.append(Call("ConnectStranger", Args({"HALCYONWARE.13"})));
  calls.append(Json::Value());
  calls[calls.size() - 1]["pump_until"] = "stranger_dropped";
  calls.append(Call("IsConnected"));
  calls.append(Call("LoadVersionCombine", Args({root_.System("versioncombine.zip")})));
  // Forced, because ddz has no checksum in the list or in the store and would otherwise count as
  // current.
  calls.append(Call("DownloadGame", Args({"Game", "ddz", 1})));
  calls.append(Json::Value());
  calls[calls.size() - 1]["pump_until"] = "connected";
  Json::Value steps(Json::arrayValue);
  steps.append(Step("hello", true));
  steps.append(Step("expect", 12818, Json::Value()));
  ASSERT_EQ(Run(calls, steps, false), 0);
  const auto harness = Lines(root_.Linux("harness.jsonl"));
  ASSERT_GE(harness.size(), 10u);
  EXPECT_EQ(harness[4]["result"], 1);     // the stranger's end opened
  EXPECT_EQ(harness[5]["result"], true);  // and was dropped
  EXPECT_EQ(harness[6]["result"], 0);
  EXPECT_EQ(harness[8]["result"], 0);
  EXPECT_EQ(harness[9]["result"], true);  // the program it started links
  for (const auto& line : harness) {
    if (line.isObject() && line.isMember("stranger_connected")) {
      EXPECT_EQ(line["stranger_connected"], 1);
    }
  }
}

TEST_F(ProxyLifecycleTest, CheckGameUpdateAnswers) {
  update_test::WriteZip(
      root_.Linux("versioncombine.zip"),
      {{"versioncombine.xml",
        "<list><module key=\"ddz\"><versions checksum=\"c3\"/><reqmodules><module key=\"sound\">"
        "<versions checksum=\"s1\"/></module></reqmodules></module>"
        "<module key=\"xq\"><versions checksum=\"x1\"/></module>"
        "<module key=\"mj\"><versions checksum=\"m1\"/><reqmodules><module key=\"tiles\">"
        "<versions checksum=\"t1\"/></module></reqmodules></module>"
        "<module key=\"nov\"/></list>"}});
  {
    // The scope ends the store before the harness opens the same file.
    utility::VersionsFile store(root_.System("versions.dat"));
    store.SetVersion("ddz", "3", "c3");
    store.SetVersion("sound", "1", "s1");
    store.SetVersion("xq", "0", "x0");
    // mj itself is current, but its required module tiles isn't, which is enough for an update; xq
    // is outdated itself.
    store.SetVersion("mj", "1", "m1");
    store.SetVersion("tiles", "0", "t0");
  }
  // The rows pair an outdated package (1 with out 2), a current one (0, out untouched) and a key
  // not in the list (out 1, with the force flag as the answer). Force doesn't make a current
  // package outdated: ddz and nov stay at 0. An empty key answers 0 and leaves out alone; DDZ
  // isn't found while keys are compared exactly.
  struct Row {
    const char* key;
    int force;
    int value;
    int out;  // -1: untouched
  } rows[] = {
      {"ddz", 1, 0, -1},  {"xq", 0, 1, 2},  {"mj", 0, 1, 2}, {"none", 0, 0, 1},
      {"none", 1, 1, 1},  {"", 1, 0, -1},   {"nov", 1, 0, -1}, {"DDZ", 0, 0, 1},
  };
  // No Initialize: the checks need only the list and the versions file, so no channel or program
  // is involved.
  Json::Value calls = Setup("HALCYONWARE.14");
  calls.append(Call("LoadVersionCombine", Args({root_.System("versioncombine.zip")})));
  for (const Row& row : rows) calls.append(Call("CheckGameUpdate", Args({row.key, row.force})));
  calls.append(Call("SetKeyCase", Args({1})));
  // Keys are folded as the list is stored, so a change of the key case takes full effect with the
  // next load.
  calls.append(Call("LoadVersionCombine", Args({root_.System("versioncombine.zip")})));
  calls.append(Call("CheckGameUpdate", Args({"DDZ", 1})));
  ASSERT_EQ(Run(calls, Json::Value(Json::arrayValue), false), 0);
  const auto harness = Lines(root_.Linux("harness.jsonl"));
  ASSERT_GE(harness.size(), 15u);
  EXPECT_EQ(harness[3]["result"], 1);
  for (size_t i = 0; i < std::size(rows); ++i) {
    // Three Setup calls and the load come first, so row i has position 4 + i.
    const Json::Value result = harness[4 + i]["result"];
    EXPECT_EQ(result["value"], rows[i].value) << rows[i].key << " " << rows[i].force;
    EXPECT_EQ(result["out"], rows[i].out) << rows[i].key << " " << rows[i].force;
  }
  EXPECT_EQ(harness[14]["result"]["value"], 0);  // found in lower case, current
  EXPECT_EQ(harness[14]["result"]["out"], -1);
}

TEST_F(ProxyLifecycleTest, DownloadGameCountsPendingModulesAndAForcedOneSendsEveryModule) {
  update_test::WriteZip(
      root_.Linux("versioncombine.zip"),
      {{"versioncombine.xml",
        "<list><module key=\"p\" name=\"pg\" type=\"Game\" localpath=\"Games\\\" netpath=\"Update/Games/\" "
        "temppath=\"Update\\\"><versions version=\"2\" checksum=\"p2\"/><reqmodules>"
        "<module key=\"m\" type=\"Module\" localpath=\"Common\\\" netpath=\"Update/Common/\" temppath=\"Update\\\">"
        "<versions version=\"2\" checksum=\"m2\"/></module></reqmodules></module>"
        "<module key=\"q\" type=\"Game\"><versions checksum=\"q2\"/><reqmodules><module key=\"n\" type=\"Module\">"
        "<versions checksum=\"n2\"/></module></reqmodules></module>"
        "<module key=\"r\" type=\"Game\"><versions checksum=\"r1\"/><reqmodules><module key=\"s\" type=\"Module\">"
        "<versions checksum=\"s1\"/></module></reqmodules></module></list>"}});
  {
    // p and m are outdated, r and s current, and q and n have no entry at all and so count as
    // outdated.
    utility::VersionsFile store(root_.System("versions.dat"));
    store.SetVersion("p", "1", "p1");
    store.SetVersion("m", "1", "m1");
    store.SetVersion("r", "1", "r1");
    store.SetVersion("s", "1", "s1");
  }
  Json::Value calls = Setup("HALCYONWARE.15");
  calls.append(Call("Initialize"));
  calls.append(Call("LoadVersionCombine", Args({root_.System("versioncombine.zip")})));
  calls.append(Call("DownloadGame", Args({"Game", "p", 0})));  // 5: p and m pend
  calls.append(Call("GetActiveCount"));                          // 6
  // p's two pending modules and q's two make 4, over the limit of 3, so q is turned down with the
  // answer 4 and never reaches the peer.
  calls.append(Call("DownloadGame", Args({"Game", "q", 0})));  // 7: 2 + 2 > 3
  calls.append(Call("DownloadGame", Args({"Game", "p", 1})));  // 8: queued
  calls.append(Call("DownloadGame", Args({"Game", "r", 0})));  // 9: current
  calls.append(Json::Value());                                  // 10: p's results
  calls[calls.size() - 1]["pump_until"] = "listener";
  calls.append(Call("DownloadGame", Args({"Game", "r", 1})));  // 11: forced
  calls.append(Call("GetActiveCount"));                          // 12
  calls.append(Json::Value());                                  // 13: r's results
  calls[calls.size() - 1]["pump_until"] = "listener";
  // Counts the listener's events from the start of the run: p's was the first, r's is the second.
  calls[calls.size() - 1]["count"] = 2;

  auto module = [](const char* key) {
    Json::Value fields;
    fields["key"] = key;
    return fields;
  };
  // Builds a send step for a success result; extra can put in false header values, and bytewise
  // asks for the block in single bytes, which the client has to join again.
  auto result = [](const char* key, bool bytewise, Json::Value extra = Json::Value()) {
    Json::Value fields = extra.isNull() ? Json::Value(Json::objectValue) : extra;
    fields["key"] = key;
    fields["outcome"] = 0;
    fields["text"] = U8("完成更新");
    Json::Value step = Step("send", 12819, fields);
    step["bytewise"] = bytewise;
    return step;
  };
  Json::Value steps(Json::arrayValue);
  steps.append(Step("hello", true));
  Json::Value game = module("p");
  game["title"] = "pg";
  game["install_folder"] = "Games\\p\\";
  game["net_path"] = "Update/Games/p/";
  game["local_folder"] = "Update\\p\\";
  steps.append(Step("expect", 12818, game));
  Json::Value common = module("m");
  common["install_folder"] = "Common\\";
  common["net_path"] = "Update/Common/m/";
  steps.append(Step("expect", 12818, common));
  // A result whose size field lies, and one a byte short: both dropped.
  Json::Value lying;
  lying["size"] = 1000;
  steps.append(result("m", false, lying));
  Json::Value shortened;
  shortened["length"] = 1547;
  steps.append(result("m", false, shortened));
  // Sent after the two false ones, these show that the client finds the start of the next block
  // again after dropping them.
  steps.append(result("p", true));
  steps.append(result("m", true));
  steps.append(Step("expect", 12818, module("r")));
  steps.append(Step("expect", 12818, module("s")));
  // Sent in reverse, s before r; the results at the end still come in package order, r first.
  Json::Value many(Json::arrayValue);
  many.append(result("s", false));
  many.append(result("r", false));
  steps.append(Step("send_many", many));
  steps.append(Step("wait_blocks", 99));

  ASSERT_EQ(Run(calls, steps, false), 0);
  std::vector<Json::Value> results;  // one per call
  std::vector<Json::Value> done;
  // Keeps calls and listener events apart, so positions in results match the numbers noted beside
  // the calls.
  for (const auto& line : Lines(root_.Linux("harness.jsonl"))) {
    if (line.isObject() && line.isMember("result")) results.push_back(line["result"]);
    if (line.isObject() && line["listener"] == "OnPackagesDone") done.push_back(line);
  }
  ASSERT_GE(results.size(), 14u);
  // The answers of calls 5 to 9: request taken, two pending, over the limit, queued already,
  // nothing to update.
  const int answers[] = {0, 2, 4, 0, 2};
  for (size_t i = 0; i < std::size(answers); ++i) EXPECT_EQ(results[5 + i], answers[i]) << 5 + i;
  EXPECT_EQ(results[10], true);
  EXPECT_EQ(results[11], 0);
  EXPECT_EQ(results[12], 2);
  EXPECT_EQ(results[13], true);
  ASSERT_EQ(done.size(), 2u);  // the dropped blocks completed nothing
  ASSERT_EQ(done[0]["results"].size(), 2u);
  EXPECT_EQ(done[0]["results"][1]["status"], 0);
  EXPECT_EQ(done[1]["results"][0]["key"], "r");
  EXPECT_EQ(done[1]["results"][1]["key"], "s");

  const auto blocks = Blocks(PeerLines());
  std::vector<std::string> sent;
  for (const auto& block : blocks) {
    if (block["id"] == 12818) sent.push_back(block["key"].asString());
  }
  EXPECT_EQ(sent, (std::vector<std::string>{"p", "m", "r", "s"}));  // never q
  for (const auto& line : PeerLines()) EXPECT_FALSE(line.isObject() && line.isMember("missed")) << line;
}

TEST_F(ProxyLifecycleTest, AForgedHelloIsRefusedAndTheProgramGetsNothing) {
  update_test::WriteZip(root_.Linux("versioncombine.zip"),
                        {{"versioncombine.xml", "<list><module key=\"ddz\" type=\"Game\"/></list>"}});
  Json::Value calls = Setup("HALCYONWARE.16");
  calls.append(Call("Initialize"));
  calls.append(Call("AddServer", Args({"http://a/", 1, 0})));
  calls.append(Call("LoadVersionCombine", Args({root_.System("versioncombine.zip")})));
  calls.append(Call("DownloadGame", Args({"Game", "ddz", 1})));  // 6
  calls.append(Json::Value());                                    // 7: refused, it ended
  calls[calls.size() - 1]["pump_until"] = "program_gone";
  calls.append(Call("IsConnected"));  // 8
  Json::Value steps(Json::arrayValue);
  Json::Value forged = Step("hello", true);
  // The peer claims process id 1 in its hello. The client started the program under another id, so
  // the two don't agree and the link is refused.
  forged["pid"] = 1;
  steps.append(forged);
  steps.append(Step("wait_blocks", 1));  // ends when the lobby drops the link
  ASSERT_EQ(Run(calls, steps, false), 0);
  const auto harness = Lines(root_.Linux("harness.jsonl"));
  ASSERT_GE(harness.size(), 9u);
  EXPECT_EQ(harness[6]["result"], 0);
  EXPECT_EQ(harness[7]["result"], true);
  EXPECT_EQ(harness[8]["result"], 0);
  // Not even the server and key case blocks were sent, which go out first on an accepted link.
  EXPECT_TRUE(Blocks(PeerLines()).empty());
}

// Pings from the schedule file when it is fresh, measured by the ping
// thread (and the file written) when not, and nothing without ICMP.
TEST_F(ProxyLifecycleTest, ServerPingsComeFromAFreshScheduleOrTheThread) {
  // The fresh round uses an echo that never answers, so the run can end only if the stored pings
  // are used. The stale file is four hours old, or 14400 seconds. In the round without ICMP both
  // servers keep the 7 given to AddServer, and no file is written.
  struct Row {
    const char* name;
    const char* echo;
    long age_s;  // -1: no schedule file
    int ping;    // of both servers after
    bool written;
  } rows[] = {
      {"fresh", "never", 0, -1, false},
      {"stale", "zero", 4 * 3600, 262144, true},
      {"no file", "zero", -1, 262144, true},
      {"no icmp", "none", -1, 7, false},
  };
  int platform = 17;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // The stale round writes a new schedule, which the round without a file would otherwise find
    // and take as fresh.
    fs::remove_all(root_.Linux("Config"));
    fs::remove(root_.Linux("harness.jsonl"));
    fs::remove(root_.Linux("debug.log"));
    // Taken before the run, as after is taken behind it; a written updatetime has to lie between
    // the two.
    const long long now = static_cast<long long>(std::time(nullptr));
    if (row.age_s >= 0) {
      // The servers stand here in the opposite order to the AddServer calls, so the pings must be
      // matched by address and not by position.
      update_test::WriteFile(root_.Linux("Config/serverschedule.xml"),
                             "<serverpings version=\"1.0.0.0\" updatetime=\"" + std::to_string(now - row.age_s) +
                                 "\"><server url=\"http://10.0.0.2/\" ping=\"30\" />"
                                 "<server url=\"http://10.0.0.1/\" ping=\"65536\" /></serverpings>");
    }
    Json::Value calls = Setup("HALCYONWARE." + std::to_string(platform++));
    calls.append(Call("Initialize"));
    calls.append(Call("AddServer", Args({"http://10.0.0.1/", 1, 7})));
    calls.append(Call("AddServer", Args({"http://10.0.0.2/", 1, 7})));
    calls.append(Call("RefreshServerPings", Args({3})));  // 6
    calls.append(Json::Value());                          // 7
    calls[calls.size() - 1]["pump_until"] = "pings_done";
    calls.append(Call("Servers"));  // 8
    Json::Value extra;
    extra["echo"] = row.echo;
    ASSERT_EQ(Run(calls, Json::Value(Json::arrayValue), false, extra), 0);
    const long long after = static_cast<long long>(std::time(nullptr));
    const auto harness = Lines(root_.Linux("harness.jsonl"));
    ASSERT_GE(harness.size(), 9u);
    EXPECT_EQ(harness[6]["result"], 1);
    EXPECT_EQ(harness[7]["result"], true);
    const Json::Value servers = harness[8]["result"];
    ASSERT_EQ(servers.size(), 2u);
    if (row.ping < 0) {  // the stored ones
      EXPECT_EQ(servers[0]["ping"], 65536);
      EXPECT_EQ(servers[1]["ping"], 30);
    } else {
      EXPECT_EQ(servers[0]["ping"], row.ping);
      EXPECT_EQ(servers[1]["ping"], row.ping);
    }
    const std::string schedule = row.age_s >= 0 || row.written
                                     ? update_test::ReadFile(root_.Linux("Config/serverschedule.xml"))
                                     : std::string();
    if (row.written) {
      const size_t at = schedule.find("updatetime=\"");
      ASSERT_NE(at, std::string::npos) << schedule;
      // 12 is the length of the searched text, so the number starts right after the opening quote.
      const long long written = std::stoll(schedule.substr(at + 12));
      EXPECT_GE(written, now);
      EXPECT_LE(written, after);
      EXPECT_NE(schedule.find("    <server url=\"http://10.0.0.1/\" ping=\"262144\" />\n"
                              "    <server url=\"http://10.0.0.2/\" ping=\"262144\" />\n"),
                std::string::npos)
          << schedule;
    } else {
      // Nothing was written: a file is there only if the test made it, and with its old time.
      EXPECT_EQ(fs::exists(root_.Linux("Config/serverschedule.xml")), row.age_s >= 0);
      if (row.age_s >= 0) {
        EXPECT_NE(schedule.find(std::to_string(now - row.age_s)), std::string::npos);
      }
    }
    // The log entry has to be there without ICMP and absent in the other rounds; debug.log was
    // removed above for that.
    const bool noIcmp = std::string(row.echo) == "none";
    EXPECT_EQ(update_test::ReadFile(root_.Linux("debug.log")).find("初始化Ping模块出错") != std::string::npos, noIcmp);
  }
}

// The checks against a package published by update-publish and served
// over HTTP: the description of a game comes from the servers until the
// combined list is loaded.
TEST_F(ProxyLifecycleTest, PublishedPackagesAreCheckedAgainstTheServers) {
  update_test::WriteFile(root_.Linux("source/game.bin"), "game bytes");
  const std::string served = root_.Linux("served");
  peers::update::PublishResult xq;
  peers::update::PublishResult chess;
  std::string error;
  peers::update::PublishOptions options;
  options.source = root_.Linux("source");
  options.output = served;
  options.key = "Xq";
  options.name = "象棋";  // GBK, as the servers publish it
  ASSERT_TRUE(peers::update::Publish(options, &xq, &error)) << error;
  // The same options are changed and used again, so both packages go to one output folder.
  options.key = "Chess";
  options.name = "Chess";
  options.version = "2.0.1";
  ASSERT_TRUE(peers::update::Publish(options, &chess, &error)) << error;  // its combined list stays
  {
    utility::VersionsFile store(root_.System("versions.dat"));
    // The versions file holds the checksum of the published list, which is what the check
    // compares, so Chess counts as installed.
    store.SetVersion("Chess", "2.0.1", chess.list_checksum);
  }
  peers::HttpResponder server;
  server.ServeFolder(served);

  Json::Value calls = Setup("HALCYONWARE.21");
  calls.append(Call("Initialize"));
  calls.append(Call("AddServer", Args({server.Url("/"), 1, 0})));
  // No list is loaded yet, so each check asks the server. The answers follow the same pattern as
  // with a list: 2 in out for an update, 1 for an unknown key.
  struct Row {
    const char* key;
    int force;
    int value;
    int out;
  } rows[] = {
      {"Chess", 0, 0, -1},  // installed as published
      {"Xq", 0, 1, 2},      // not installed
      {"None", 1, 1, 1},    // no server knows it
      {"None", 0, 0, 1},
  };
  for (const Row& row : rows) calls.append(Call("CheckGameUpdate", Args({row.key, row.force})));  // 5..8
  calls.append(Call("LoadVersionCombine", Args({root_.System("served/versioncombine.zip")})));  // 9
  calls.append(Call("CheckGameUpdate", Args({"Chess", 0})));                                  // 10
  calls.append(Call("DownloadGame", Args({"", "Xq", 0})));                                    // 11
  calls.append(Json::Value());                                                                 // 12
  calls[calls.size() - 1]["pump_until"] = "connected";
  calls.append(Json::Value());  // 13: the peer's answer
  calls[calls.size() - 1]["pump_until"] = "listener";
  Json::Value steps(Json::arrayValue);
  steps.append(Step("hello", true));
  Json::Value package;
  package["key"] = "Xq";
  package["title"] = U8("象棋");
  package["install_folder"] = "Games\\Xq\\";
  package["net_path"] = "Update/Games/Xq/";
  steps.append(Step("expect", 12818, package));
  Json::Value installed;
  installed["key"] = "Xq";
  // The result has no title or text; the name the listener gets comes from the client's own
  // record.
  installed["outcome"] = 0;
  steps.append(Step("send", 12819, installed));
  steps.append(Step("wait_blocks", 99));
  ASSERT_EQ(Run(calls, steps, false), 0);

  const auto harness = Lines(root_.Linux("harness.jsonl"));
  // The event at 13 comes before the answer of the pump step that waited for it, hence at least 15
  // lines.
  ASSERT_GE(harness.size(), 15u);
  for (size_t i = 0; i < std::size(rows); ++i) {
    EXPECT_EQ(harness[5 + i]["result"]["value"], rows[i].value) << rows[i].key << " " << rows[i].force;
    EXPECT_EQ(harness[5 + i]["result"]["out"], rows[i].out) << rows[i].key << " " << rows[i].force;
  }
  EXPECT_EQ(harness[9]["result"], 1);
  EXPECT_EQ(harness[10]["result"]["value"], 0);
  EXPECT_EQ(harness[11]["result"], 0);
  EXPECT_EQ(harness[12]["result"], true);
  EXPECT_EQ(harness[13]["listener"], "OnPackagesDone");
  EXPECT_EQ(harness[13]["results"][0]["name"], U8("象棋"));
  const auto hits = server.Hits();
  // at() throws if the path was never asked for; the count of 1 comes from the first check of
  // Chess.
  EXPECT_EQ(hits.at("/Update/Games/Chess/version.check"), 1);  // not asked once the list was loaded
  for (const auto& line : PeerLines()) EXPECT_FALSE(line.isObject() && line.isMember("missed")) << line;
}

}  // namespace
