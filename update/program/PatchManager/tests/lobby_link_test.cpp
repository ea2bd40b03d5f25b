// The real update program in a copied work tree, started and driven by
// lobby-update-harness (one real update client of the lobby), against
// packages of update-publish served over HTTP.
#include <gtest/gtest.h>

#include <json/json.h>
#include <spawn.h>
#include <sys/wait.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "peers/http_responder.h"
#include "platform/automation/automation.h"
#include "peers/update/publisher.h"
#include "platform/kernel/codepage.h"
#include "platform/kernel/owned.h"
#include "platform/kernel/path.h"
#include "platform/kernel/process.h"
#include "platform/kernel/sync.h"
#include "platform/kernel/slowdown.h"
#include "json_lines.h"
#include "test_files.h"
#include "utility/VersionsFile.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

std::string U8(const char* gbk) { return platform::GbkToUtf8(gbk); }

std::string LinkPictureFolder() {
  const std::string folder = fs::temp_directory_path() / "patchmanager-pictures" / "lobby-link";
  fs::create_directories(folder);
  return folder;
}

const auto& Lines = update_test::JsonLines;

Json::Value Call(const char* op, std::initializer_list<Json::Value> args = {}) {
  Json::Value call;
  call["op"] = op;
  call["args"] = Json::Value(Json::arrayValue);
  for (const auto& a : args) call["args"].append(a);
  return call;
}
Json::Value Pump(const char* until, int timeoutMs = 60000) {
  Json::Value call;
  call["pump_until"] = until;
  call["timeout_ms"] = timeoutMs;
  return call;
}

class LobbyLinkTest : public ::testing::Test {
 protected:
  void SetUp() override { NewTree(); }

  // A new work tree with copies of the programs and the libraries they load.
  void NewTree() {
    tree_ = std::make_unique<update_test::TempRoot>();
    update_test::TempRoot& root_ = *tree_;
    fs::copy_file(PATCHMANAGER, root_.Linux("PatchManager"));
    fs::copy_file(LOBBY_UPDATE_HARNESS, root_.Linux("Lobby"));  // the lobby of the tree
    fs::create_directories(root_.Linux("Bin"));
    for (const auto& entry : fs::directory_iterator(fs::path(PATCHMANAGER).parent_path() / "Bin")) {
      const std::string name = entry.path().filename().string();
      if (name.rfind("lib", 0) == 0 && entry.path().extension() == ".so") {
        fs::copy_file(entry.path(), root_.Linux("Bin/" + name));
      }
    }
    platform_ = "LINK." + std::to_string(getpid()) + "." + std::to_string(++runs_);
  }

  // A package "Chess" of two files, published below "served".
  void PublishGame(const std::string& gameBytes) {
    update_test::WriteFile(tree_->Linux("source/game.bin"), gameBytes);
    update_test::WriteFile(tree_->Linux("source/data/readme.txt"), "rules, second edition");
    peers::update::PublishOptions options;
    options.source = tree_->Linux("source");
    options.output = tree_->Linux("served");
    options.key = "Chess";
    options.version = "2.0";
    std::string error;
    ASSERT_TRUE(peers::update::Publish(options, &published_, &error)) << error;
  }

  // Runs the harness with its calls; its record.
  std::vector<Json::Value> RunHarness(const Json::Value& calls) {
    Json::Value script;
    script["record"] = tree_->Linux("harness.jsonl");
    script["calls"] = calls;
    update_test::WriteFile(tree_->Linux("harness.json"), Json::writeString(Json::StreamWriterBuilder(), script));
    const std::string program = tree_->Linux("Lobby");
    const std::string path = tree_->Linux("harness.json");
    char* argv[] = {const_cast<char*>(program.c_str()), const_cast<char*>(path.c_str()), nullptr};
    pid_t pid = 0;
    EXPECT_EQ(posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv, environ), 0);
    int status = 0;
    waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    return Lines(tree_->Linux("harness.jsonl"));
  }

  Json::Value FirstCalls() {
    Json::Value calls(Json::arrayValue);
    calls.append(Call("SetPlatform", {platform_}));
    calls.append(Call("SetListener"));
    calls.append(Call("SetVersionsPath", {"versions.dat"}));
    calls.append(Call("Initialize"));
    return calls;
  }

  // Waits until the file is gone (or there); false after 20 s.
  bool WaitFor(const std::string& linuxPath, bool exists) {
    for (int i = 0; i < 2000 * platform::testing::kSlowdown; ++i) {
      if (fs::exists(linuxPath) == exists) return true;
      usleep(10000);
    }
    return false;
  }

  static std::string ListTree(const std::string& folder) {
    std::string out;
    for (const auto& e : fs::recursive_directory_iterator(folder)) out += e.path().string() + "\n";
    return out;
  }

  std::map<std::string, std::string> Installed() { return update_test::TreeDigests(tree_->Linux("Games/Chess")); }

  std::unique_ptr<update_test::TempRoot> tree_;
  std::string platform_;
  peers::update::PublishResult published_;
  static int runs_;
};
int LobbyLinkTest::runs_ = 0;

// A game update through the program: one server cuts a file halfway and the
// other one serves it; a flipped byte on the only server fails the update
// and leaves the installed game as it was.
TEST_F(LobbyLinkTest, AGameUpdateIsInstalledOrLeavesTheGameAsItWas) {
  struct Row {
    const char* name;
    bool secondServer;
    bool flipByte;  // else the first server cuts the file halfway
    int status;
  } rows[] = {
      {"failover", true, false, 0},
      {"flipped byte", false, true, 1},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    NewTree();
    const std::string game = update_test::RandomBytes(40000, 7);
    PublishGame(game);
    if (HasFatalFailure()) return;
    update_test::WriteFile(tree_->Linux("Games/Chess/game.bin"), "the old game");
    update_test::WriteFile(tree_->Linux("Games/Chess/data/readme.txt"), "rules, first edition");
    {
      utility::VersionsFile store(tree_->System("versions.dat"));
      store.SetVersion("Chess", "1.0", "old");
    }
    const auto before = Installed();
    const std::string versionsBefore = update_test::ReadFile(tree_->Linux("versions.dat"));

    peers::HttpResponder first;
    first.ServeFolder(tree_->Linux("served"));
    peers::HttpResponder second;
    second.ServeFolder(tree_->Linux("served"));
    const std::string zip = "/Update/Games/Chess/game.bin.zip";
    const int64_t zipSize = static_cast<int64_t>(fs::file_size(tree_->Linux("served") + zip));
    peers::HttpRule bad;
    if (row.flipByte) {
      bad.corrupt_offset = zipSize / 2;
    } else {
      bad.cut = zipSize / 2;
    }
    first.Rule(zip, bad);
    // While the second server sends the file, the panel shows its row.
    peers::HttpRule slow;
    slow.bytes_per_second = 100000;
    second.Rule(zip, slow);
    std::string picture;
    second.SetObserver([&](const peers::HttpRequest& request) {
      if (request.path != zip || !picture.empty()) return;
      for (DWORD pid : platform::FindProcessesByProgramName("PatchManager.exe")) {
        const auto panel = platform::automation::WaitForWindow(
            platform::automation::WindowOfClass("Vantor.UpgradePanel", pid), 0);
        if (!panel || !panel->visible) continue;
        const auto saved = platform::automation::SavePicture(panel->hwnd, LinkPictureFolder());
        if (!saved) continue;
        picture = LinkPictureFolder() + "/game-update-panel.png";
        std::error_code ignored;
        fs::rename(*saved, picture, ignored);
      }
    });

    Json::Value calls = FirstCalls();
    calls.append(Call("AddServer", {first.Url("/"), 1, 10}));
    if (row.secondServer) calls.append(Call("AddServer", {second.Url("/"), 1, 100}));
    calls.append(Call("LoadVersionCombine", {tree_->System("served/versioncombine.zip")}));
    calls.append(Call("DownloadGame", {"Chess", "Chess", 0}));
    calls.append(Pump("listener"));
    // 12823 places the panel (one SetWindowPos of the six values).
    calls.append(Call("SendWindowPos", {0, 120, 140, 460, 187, 0x14}));
    Json::Value placed = Pump("panel_at", 20000);
    placed["x"] = 120;
    placed["y"] = 140;
    calls.append(placed);
    calls.append(Call("SendClose", {0}));
    calls.append(Pump("program_gone", 20000));
    const auto harness = RunHarness(calls);

    Json::Value done;
    bool ended = false;
    bool atPlace = false;
    for (const auto& line : harness) {
      if (line.isObject() && line["listener"] == "OnPackagesDone") done = line;
      if (line.isObject() && line["pump_until"] == "program_gone") ended = line["result"].asBool();
      if (line.isObject() && line["pump_until"] == "panel_at") atPlace = line["result"].asBool();
    }
    EXPECT_TRUE(atPlace) << "the panel where 12823 put it";
    ASSERT_EQ(done["results"].size(), 1u) << update_test::ReadFile(tree_->Linux("log/patchmanager.log"));
    EXPECT_EQ(done["results"][0]["key"], "Chess");
    EXPECT_EQ(done["results"][0]["status"], row.status);
    EXPECT_TRUE(ended) << "12822 ends the program";
    EXPECT_TRUE(update_test::Temporaries(tree_->Linux("Games")).empty());
    if (row.status == 0) {
      EXPECT_EQ(done["results"][0]["text"], U8("完成更新"));
      EXPECT_EQ(update_test::ReadFile(tree_->Linux("Games/Chess/game.bin")), game);
      EXPECT_EQ(update_test::ReadFile(tree_->Linux("Games/Chess/data/readme.txt")), "rules, second edition");
      EXPECT_EQ(second.Hits()[zip], 1);
      EXPECT_FALSE(picture.empty()) << "a picture of the panel while it downloads";
      utility::VersionsFile store(tree_->System("versions.dat"));
      std::string version, checksum;
      store.GetVersion("Chess", &version, &checksum);
      EXPECT_EQ(version, "2.0");
      EXPECT_EQ(checksum, published_.list_checksum);
    } else {
      EXPECT_FALSE(done["results"][0]["text"].asString().empty());
      EXPECT_EQ(Installed(), before);
      EXPECT_EQ(update_test::ReadFile(tree_->Linux("versions.dat")), versionsBefore);
    }
  }
}

// The lobby's own update by the self-renewal copy: nothing to fetch (a
// stale flag is reset and the lobby goes on), a newer package (fetched,
// the lobby quits, the copy installs it and starts the lobby again), a
// corrupted download (the lobby is told, no flag is set).
TEST_F(LobbyLinkTest, TheSelfRenewalCopyUpdatesTheLobby) {
  struct Row {
    const char* name;
    const char* installed;  // the lobby file before
    bool flipByte;
    const char* until;      // what the harness waits for
    bool quits;
    bool installs;
  } rows[] = {
      {"up to date", "lobby, third edition", false, "disconnected", false, false},
      {"newer", "lobby, second edition", false, "disconnected", true, true},
      {"corrupted", "lobby, second edition", true, "listener", false, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    NewTree();
    update_test::WriteFile(tree_->Linux("lobbysrc/lobby.dat"), "lobby, third edition");
    update_test::WriteFile(tree_->Linux("lobbysrc/Skins/lobby.txt"), "a look");
    peers::update::PublishOptions options;
    options.source = tree_->Linux("lobbysrc");
    options.output = tree_->Linux("served");
    options.lobby = true;
    options.version = "3.1";
    std::string error;
    ASSERT_TRUE(peers::update::Publish(options, &published_, &error)) << error;
    update_test::WriteFile(tree_->Linux("lobby.dat"), row.installed);
    update_test::WriteFile(tree_->Linux("Skins/lobby.txt"), "a look");
    // Up to date: a flag left from an earlier run must not make it quit.
    const bool stale = std::string(row.name) == "up to date";
    update_test::WriteFile(tree_->Linux("Update/Config.ini"),
                           stale ? "[VERSION]\r\nUpdate=1\r\nPreUpdate=0\r\n" : "[VERSION]\r\n");

    peers::HttpResponder server;
    server.ServeFolder(tree_->Linux("served"));
    if (row.flipByte) {
      peers::HttpRule flip;
      flip.corrupt_offset = 40;
      server.Rule("/Update/Lobby/lobby.dat.zip", flip);
    }
    Json::Value calls = FirstCalls();
    calls.append(Call("AddServer", {server.Url("/"), 1, 10}));
    calls.append(Call("StartUpdate", {1, "", 1, 0}));
    calls.append(Pump("connected", 20000));
    if (std::string(row.until) == "disconnected") {
      Json::Value gone = Pump("connected", 30000);
      gone["count"] = 0;
      calls.append(gone);
    } else {
      calls.append(Pump(row.until, 30000));
    }
    const auto harness = RunHarness(calls);
    bool quit = false;
    bool failed = false;
    for (const auto& line : harness) {
      quit = quit || line == Json::Value("quit");
      failed = failed || (line.isObject() && line["listener"] == "OnUpdateFailed" && line["status"] == 1);
    }
    EXPECT_EQ(quit, row.quits);
    EXPECT_EQ(failed, row.flipByte);
    // The copy ends and its file goes.
    EXPECT_TRUE(WaitFor(tree_->Linux("SelfRenew"), false)) << update_test::ReadFile(tree_->Linux("log/patchmanager.log"));
    const std::string flags = update_test::ReadFile(tree_->Linux("Update/Config.ini"));
    EXPECT_EQ(flags.find("Update=1"), std::string::npos) << flags;
    if (row.installs) {
      ASSERT_TRUE(WaitFor(tree_->Linux("lobby-starts.txt"), true));
      EXPECT_EQ(update_test::ReadFile(tree_->Linux("lobby.dat")), "lobby, third edition");
      EXPECT_NE(flags.find("PreUpdate=0"), std::string::npos) << flags;
      utility::VersionsFile store(tree_->System("versions.dat"));
      std::string version, checksum;
      store.GetVersion("Lobby", &version, &checksum);
      EXPECT_EQ(version, "3.1");
      EXPECT_EQ(checksum, published_.list_checksum);
      EXPECT_NE(update_test::ReadFile(tree_->Linux("Config.ini")).find("Tips=1"), std::string::npos);
      EXPECT_FALSE(fs::exists(tree_->Linux("Update/Lobby")));
    } else {
      EXPECT_EQ(update_test::ReadFile(tree_->Linux("lobby.dat")), row.installed);
      EXPECT_FALSE(fs::exists(tree_->Linux("lobby-starts.txt")));
    }
  }
}

// The predownload run of the self-renewal copy, started as the lobby starts
// it, with version scripts served over HTTP: its exit codes, the request's
// address and the sandbox.
TEST_F(LobbyLinkTest, APredownloadRunEndsByItsVersionScript) {
  update_test::WriteFile(tree_->Linux("lobbysrc/lobby.dat"), "lobby, fourth edition");
  peers::update::PublishOptions options;
  options.source = tree_->Linux("lobbysrc");
  options.output = tree_->Linux("served");
  options.lobby = true;
  options.version = "4.0";
  std::string error;
  ASSERT_TRUE(peers::update::Publish(options, &published_, &error)) << error;
  fs::copy_file(tree_->Linux("PatchManager"), tree_->Linux("SelfRenew"));
  update_test::WriteFile(tree_->Linux("Config.ini"), "[DEBUG]\r\nLevel=0\r\n");
  // The program's folders as it names them (found regardless of case).
  auto written = [&](const std::string& system) { return platform::ToLinuxPath(tree_->System(system)); };
  peers::HttpResponder server;
  server.ServeFolder(tree_->Linux("served"));
  {
    utility::VersionsFile store(tree_->System("versions.dat"));
    store.SetVersion("Lobby", "3.9", "x");
  }
  const std::string servers = "dlservers = {{name = 'a', url = '" + server.Url("/") + "', type = 1, ping = 5}}\n";
  struct Row {
    const char* name;
    std::string script;
    const char* query;  // "" when the address names one already
    DWORD exit;
    const char* logged;   // a line the log holds
    const char* written;  // what must (predownload) or must not (others) exist after
  } rows[] = {
      {"filtered", "version = '4.0' netpath = 'Update/Lobby/' function filter() return 1 end\n" + servers, "?x=1",
       6, "当前玩家暂不需要更新", "update\\predownload\\lobby"},
      {"same version, no servers",
       "version = '3.9' netpath = 'Update/Lobby/' function filter() return '0' end dlservers = {}\n", "", 5,
       "获取服务器地址出错.", "update\\predownload\\lobby"},
      {"runtime error",
       "local function check() error('bad filter') end\nfunction filter() check() end\nversion = nil .. 'x'\n", "",
       1, "\t<call stack>", "update\\predownload\\lobby"},
      {"os.execute", "os.execute('touch started')\nversion = '4.0'\n", "", 1, "获取版本更新文件出错", "started"},
      {"io.open", "io.open('written', 'w')\n", "", 1, "获取版本更新文件出错", "written"},
      {"climbing out", "version = '4.0' installpath = '..\\\\..\\\\' netpath = 'Update/Lobby/'\n" + servers, "", 1,
       "not a plain relative folder", "update\\predownload\\lobby"},
      {"endless", "while true do pcall(function() while true do end end) end\n", "", 1, "instruction budget exceeded",
       "update\\predownload\\lobby"},
      {"pre-downloaded", "version = '4.0' netpath = 'Update/Lobby/' speedlimit = 30\n" + servers, "", 0,
       "开始下载预更新文件", "update\\predownload\\lobby\\lobby.dat.zip"},
  };
  int n = 0;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const std::string file = "/v" + std::to_string(++n) + ".lua";
    update_test::WriteFile(tree_->Linux("served") + file, row.script);
    const std::string address = server.Url(file) + (std::string(row.query).empty() ? "" : row.query);
    std::string commandLine = "\"" + tree_->System("SelfRenew.exe") + "\" runmode=predownload;userid=u1;numid=n2;"
                              "machineid=m3;urlversion=" + address + ";callprocessid=" +
                              std::to_string(GetCurrentProcessId()) + ";platform=" + platform_ + ";";
    const std::string environment = std::string("VERSIONSDATPATH=versions.dat") + '\0';
    STARTUPINFOA start{};
    PROCESS_INFORMATION started{};
    ASSERT_TRUE(CreateProcessA(tree_->System("SelfRenew.exe").c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0,
                               const_cast<char*>(environment.c_str()), tree_->System("").c_str(), &start, &started));
    const platform::OwnedProcess program(started);
    ASSERT_EQ(WaitForSingleObject(started.hProcess, 30000 * platform::testing::kSlowdown), WAIT_OBJECT_0);
    DWORD code = 99;
    GetExitCodeProcess(started.hProcess, &code);
    const std::string log = update_test::ReadFile(tree_->Linux("log/patchmanager.log"));
    EXPECT_EQ(code, row.exit) << log;
    EXPECT_NE(log.find(row.logged), std::string::npos) << log << ListTree(tree_->path());
    EXPECT_EQ(fs::exists(written(row.written)), row.exit == 0) << row.written << ListTree(tree_->path());
    // The copy removes its own file; the next row runs a new one.
    if (!fs::exists(tree_->Linux("SelfRenew"))) fs::copy_file(tree_->Linux("PatchManager"), tree_->Linux("SelfRenew"));
  }
  // The address got its tick after a '?' or an '&'.
  std::vector<std::string> queries;
  for (const auto& request : server.Requests()) {
    if (request.path.rfind("/v", 0) == 0) queries.push_back(request.query);
  }
  ASSERT_EQ(queries.size(), std::size(rows));
  EXPECT_EQ(queries[0].rfind("x=1&tick=", 0), 0u) << queries[0];
  EXPECT_EQ(queries[1].rfind("tick=", 0), 0u) << queries[1];
  const std::string flags = update_test::ReadFile(written("Update\\Config.ini"));
  EXPECT_NE(flags.find("PreUpdate=1"), std::string::npos) << flags;
  EXPECT_EQ(flags.find("\nUpdate=1"), std::string::npos) << flags;
}

// The program killed while it fetches a file: the game stays as it was and
// the lobby sees the link break; the next download completes the update.
TEST_F(LobbyLinkTest, AKilledProgramLeavesTheGameAndTheNextDownloadCompletesIt) {
  const std::string game = update_test::RandomBytes(60000, 11);
  PublishGame(game);
  if (HasFatalFailure()) return;
  update_test::WriteFile(tree_->Linux("Games/Chess/game.bin"), "the old game");
  update_test::WriteFile(tree_->Linux("Games/Chess/data/readme.txt"), "rules, first edition");
  const auto before = Installed();
  peers::HttpResponder server;
  server.ServeFolder(tree_->Linux("served"));
  const std::string zip = "/Update/Games/Chess/game.bin.zip";
  peers::HttpRule slow;
  slow.bytes_per_second = 200000;
  server.Rule(zip, slow);
  std::atomic<int> killed{0};
  server.SetObserver([&](const peers::HttpRequest& request) {
    if (request.path != zip || killed.load() != 0) return;
    for (DWORD pid : platform::FindProcessesByProgramName("PatchManager.exe")) {
      if (kill(static_cast<pid_t>(pid), SIGKILL) == 0) ++killed;
    }
  });
  Json::Value calls = FirstCalls();
  calls.append(Call("AddServer", {server.Url("/"), 1, 10}));
  calls.append(Call("LoadVersionCombine", {tree_->System("served/versioncombine.zip")}));
  calls.append(Call("DownloadGame", {"Chess", "Chess", 0}));
  calls.append(Pump("connected", 20000));
  Json::Value broken = Pump("connected", 20000);
  broken["count"] = 0;
  calls.append(broken);
  calls.append(Call("GetActiveCount"));
  auto harness = RunHarness(calls);
  ASSERT_GE(harness.size(), 10u);
  EXPECT_EQ(killed.load(), 1);
  EXPECT_EQ(harness[7]["result"], true);  // linked
  EXPECT_EQ(harness[8]["result"], true);  // and broken
  EXPECT_EQ(harness[9]["result"], 0);     // nothing pending
  EXPECT_EQ(Installed(), before);

  fs::remove(tree_->Linux("harness.jsonl"));
  calls = FirstCalls();
  calls.append(Call("AddServer", {server.Url("/"), 1, 10}));
  calls.append(Call("LoadVersionCombine", {tree_->System("served/versioncombine.zip")}));
  calls.append(Call("DownloadGame", {"Chess", "Chess", 0}));
  calls.append(Pump("listener"));
  calls.append(Call("SendClose", {0}));
  calls.append(Pump("program_gone", 20000));
  harness = RunHarness(calls);
  Json::Value done;
  for (const auto& line : harness) {
    if (line.isObject() && line["listener"] == "OnPackagesDone") done = line;
  }
  ASSERT_EQ(done["results"].size(), 1u) << update_test::ReadFile(tree_->Linux("log/patchmanager.log"));
  EXPECT_EQ(done["results"][0]["status"], 0);
  EXPECT_EQ(update_test::ReadFile(tree_->Linux("Games/Chess/game.bin")), game);
  EXPECT_EQ(server.Hits()[zip], 2);  // fetched again
  EXPECT_TRUE(update_test::Temporaries(tree_->Linux("Games")).empty());
  EXPECT_TRUE(update_test::Temporaries(tree_->Linux("Update")).empty());
}

// Start-up as processes: a run mode of the wrong case ends at once with 0;
// a second predownload of a platform ends with 0 while the first waits, and
// the first ends with 1 at the watch tick after its caller has gone.
TEST_F(LobbyLinkTest, TheStartUpRulesHoldForTheProgram) {
  auto start = [&](const std::string& parameters, PROCESS_INFORMATION* started) {
    std::string commandLine = "\"" + tree_->System("PatchManager.exe") + "\" " + parameters;
    STARTUPINFOA info{};
    return CreateProcessA(tree_->System("PatchManager.exe").c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0,
                          nullptr, tree_->System("").c_str(), &info, started) != 0;
  };
  auto exitCode = [](const PROCESS_INFORMATION& p, DWORD ms) {
    if (WaitForSingleObject(p.hProcess, ms * platform::testing::kSlowdown) != WAIT_OBJECT_0) return DWORD{999};
    DWORD code = 998;
    GetExitCodeProcess(p.hProcess, &code);
    return code;
  };
  update_test::WriteFile(tree_->Linux("Config.ini"), "[DEBUG]\r\nLevel=0\r\n");
  // The caller: a process of ours that we end.
  const char* sleeper[] = {"/bin/sleep", "60", nullptr};
  pid_t caller = 0;
  ASSERT_EQ(posix_spawn(&caller, sleeper[0], nullptr, nullptr, const_cast<char**>(sleeper), environ), 0);

  PROCESS_INFORMATION refused{};
  ASSERT_TRUE(start("runmode=Install;platform=" + platform_, &refused));
  const platform::OwnedProcess refusedHandles(refused);
  EXPECT_EQ(exitCode(refused, 10000), 0u);

  PROCESS_INFORMATION first{};
  ASSERT_TRUE(start("runmode=predownload;callprocessid=" + std::to_string(caller) + ";platform=" + platform_ + ";",
                    &first));
  const platform::OwnedProcess firstHandles(first);
  // The first holds its mutex once its main window has started.
  bool running = false;
  for (int i = 0; i < 1000 * platform::testing::kSlowdown && !running; ++i) {
    running = update_test::ReadFile(tree_->Linux("log/patchmanager.log")).find("版本数据文件存放路径") !=
              std::string::npos;
    if (!running) usleep(10000);
  }
  ASSERT_TRUE(running);
  // Its main window, dialog 102: sized to nothing, no taskbar button, the
  // about item in its system menu.
  namespace automation = platform::automation;
  automation::WindowQuery shown = automation::WindowOfClass("#32770", first.dwProcessId);
  shown.visible = true;  // once it has started
  const auto main = automation::WaitForWindow(shown, 10000);
  ASSERT_TRUE(main) << main.error();
  EXPECT_EQ(main->text, "Korvale棋牌自动更新");
  EXPECT_EQ(main->window.right - main->window.left, 0);
  EXPECT_EQ(main->window.bottom - main->window.top, 0);
  EXPECT_TRUE(main->ex_style & WS_EX_TOOLWINDOW);
  EXPECT_FALSE(main->ex_style & WS_EX_APPWINDOW);
  EXPECT_NE(GetForegroundWindow(), main->hwnd) << "it takes no activation";
  ASSERT_TRUE(PostMessageA(main->hwnd, WM_SYSCOMMAND, 16, 0));
  const auto about = automation::WaitForWindow(automation::WindowTitled("关于 PatchManager", first.dwProcessId), 10000);
  ASSERT_TRUE(about) << about.error();
  EXPECT_EQ(about->owner, main->hwnd);
  PostMessageA(about->hwnd, WM_COMMAND, IDOK, 0);
  EXPECT_TRUE(automation::WaitForWindowGone(about->hwnd, 10000));
  PROCESS_INFORMATION second{};
  ASSERT_TRUE(start("runmode=predownload;callprocessid=" + std::to_string(caller) + ";platform=" + platform_ + ";",
                    &second));
  const platform::OwnedProcess secondHandles(second);
  EXPECT_EQ(exitCode(second, 10000), 0u);
  EXPECT_EQ(exitCode(first, 0), 999u) << "the first still waits";

  kill(caller, SIGKILL);
  waitpid(caller, nullptr, 0);
  EXPECT_EQ(exitCode(first, 10000), 1u);
}

// A game package handed to the self-renewal copy (flags 3): installed, but
// the copy reports nothing for it and sets no lobby-update flag.
TEST_F(LobbyLinkTest, TheSelfRenewalCopyReportsNothingForAGameTask) {
  PublishGame("the new game");
  if (HasFatalFailure()) return;
  peers::HttpResponder server;
  server.ServeFolder(tree_->Linux("served"));
  Json::Value calls = FirstCalls();
  calls.append(Call("AddServer", {server.Url("/"), 1, 10}));
  calls.append(Call("LoadVersionCombine", {tree_->System("served/versioncombine.zip")}));
  calls.append(Call("StartUpdate", {1, "", 1, 0}));  // the copy; its lobby task finds no package
  calls.append(Pump("connected", 20000));
  calls.append(Call("DownloadGame", {"Chess", "Chess", 0}));  // to the copy, which is linked
  Json::Value installed = Pump("file_exists", 20000);
  installed["path"] = tree_->Linux("Games/Chess/version.check");
  calls.append(installed);
  // Two placements answered in turn: the copy has handled the game task's
  // end by then (its events were queued before them).
  for (int x : {30, 60}) {
    calls.append(Call("SendWindowPos", {0, x, 40, 460, 187, 0x14}));
    Json::Value placed = Pump("panel_at", 20000);
    placed["x"] = x;
    placed["y"] = 40;
    calls.append(placed);
  }
  calls.append(Pump("listener", 20000));  // the lobby task's failure
  const auto harness = RunHarness(calls);
  bool done = false;
  bool failed = false;
  bool gameInstalled = false;
  for (const auto& line : harness) {
    done = done || (line.isObject() && line["listener"] == "OnPackagesDone");
    failed = failed || (line.isObject() && line["listener"] == "OnUpdateFailed");
    if (line.isObject() && line["pump_until"] == "file_exists") gameInstalled = line["result"].asBool();
    if (line.isObject() && line["pump_until"] == "panel_at") {
      EXPECT_EQ(line["result"], true);
    }
  }
  EXPECT_TRUE(gameInstalled);
  EXPECT_TRUE(failed);
  EXPECT_FALSE(done) << "no result for the game from the copy";
  EXPECT_EQ(update_test::ReadFile(tree_->Linux("Games/Chess/game.bin")), "the new game");
  EXPECT_FALSE(fs::exists(platform::ToLinuxPath(tree_->System("Update\\Config.ini"))));
  EXPECT_TRUE(WaitFor(tree_->Linux("SelfRenew"), false));
}

}  // namespace
