// The road's fixture: its peers (peers/road/start, ended by peers/road/stop),
// its work tree and the real Lobby started in it on the test's desktop,
// seen and driven through the desktop automation.
#pragma once

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>

#include "platform/automation/automation.h"
#include "platform/automation/testing.h"
#include "platform/kernel/path.h"
#include "platform/kernel/process.h"
#include "platform/user/winuser.h"
#include "road_tree.h"
#include "room_fixture.h"

namespace room_test {

namespace automation = platform::automation;
namespace fs = std::filesystem;

inline constexpr const char* kLobbyClass = "HALCYONWARE_LOBBY";

inline std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The peers of one run, ended by the road's stop script; `options` are
// more arguments of the start script (such as "--game-script room").
class Road {
 public:
  explicit Road(const fs::path& run, const std::string& options = "") : run_(run) {
    const std::string start = std::string(ROOM_ROAD_SCRIPTS) + "/start --bin '" + BuiltWorkDir() + "/Bin' --run '" +
                              run.string() + "' " + options;
    started_ = std::system(start.c_str()) == 0;
    std::istringstream ports(ReadAll(run / "ports.env"));
    for (std::string line; std::getline(ports, line);) {
      const size_t eq = line.find('=');
      if (eq != std::string::npos) ports_[line.substr(0, eq)] = std::atoi(line.substr(eq + 1).c_str());
    }
  }
  ~Road() { std::system((std::string(ROOM_ROAD_SCRIPTS) + "/stop '" + run_.string() + "'").c_str()); }
  bool started() const { return started_; }
  int port(const std::string& name) const { return ports_.count(name) ? ports_.at(name) : 0; }
  // The record lines of a peer holding `text`.
  size_t Count(const std::string& peer, const std::string& text) const {
    std::istringstream in(ReadAll(run_ / (peer + ".jsonl")));
    size_t n = 0;
    for (std::string line; std::getline(in, line);) n += line.find(text) != std::string::npos;
    return n;
  }

 private:
  fs::path run_;
  bool started_ = false;
  std::map<std::string, int> ports_;
};

inline std::string Hex(const std::string& text) {
  static const char* digits = "0123456789abcdef";
  std::string out;
  for (unsigned char c : text) out += digits[c >> 4], out += digits[c & 15];
  return out;
}

// The first window below `parent` (at any depth) of the class.
inline HWND FindWindowOfClass(HWND parent, const std::string& class_name) {
  auto children = automation::ListChildren(parent);
  if (!children) return 0;
  for (const automation::Window& w : *children) {
    if (w.class_name == class_name) return w.hwnd;
    if (HWND found = FindWindowOfClass(w.hwnd, class_name)) return found;
  }
  return 0;
}

// A shown tree row whose text begins with `prefix` (rows carry their online
// count after the name).
inline std::optional<automation::Element> TreeRow(HWND tree, const std::string& prefix) {
  auto d = automation::Describe(tree);
  if (!d) return std::nullopt;
  for (const automation::Element* e : d->FindAll(automation::ElementQuery{"", "", "TreeItem", true}))
    if (e->text.rfind(prefix, 0) == 0) return *e;
  return std::nullopt;
}

// Chair `chair` of desk `desk` (from 0) in the room panel's table view: the
// desks (elements of kind "Desk", in their order) follow the view's
// background, each holding its chairs.
inline std::optional<automation::Element> DeskChair(HWND panel, int desk, int chair) {
  auto d = automation::Describe(panel);
  if (!d) return std::nullopt;
  const std::vector<const automation::Element*> desks = d->FindAll(automation::ElementOfKind("Desk"));
  if (desk < 0 || static_cast<size_t>(desk) >= desks.size()) return std::nullopt;
  const std::string chair_name = "Chair" + std::to_string(chair);
  for (const automation::Element& e : desks[desk]->children)
    if (e.name == chair_name) return e;
  return std::nullopt;
}

class RoadTest : public testing::Test {
 protected:
  void SetUp() override {
    // Beside the built tree, so the tree's files are hard links of it.
    folder_ = fs::path(BuiltWorkDir()).parent_path() / "road-test" / std::to_string(getpid());
    fs::remove_all(folder_);
    pictures_ = std::string(ROOM_TEST_PICTURES) + "/road";
    fs::create_directories(pictures_);
  }
  void TearDown() override {
    if (lobby_) {
      if (WaitForSingleObject(lobby_, 0) != WAIT_OBJECT_0) TerminateProcess(lobby_, 9);
      WaitForSingleObject(lobby_, 5000);
      CloseHandle(lobby_);
    }
    std::error_code ignored;
    if (!HasFailure()) fs::remove_all(folder_, ignored);  // a failed run keeps its records
  }
  HANDLE StartLobby(const std::string& tree, const std::string& arguments) {
    std::string line = platform::ToSystemPath(tree + "/Lobby") + " " + arguments;
    STARTUPINFOA startup{};
    PROCESS_INFORMATION started{};
    if (!CreateProcessA(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, platform::ToSystemPath(tree).c_str(),
                        &startup, &started)) {
      return 0;
    }
    CloseHandle(started.hThread);
    lobby_ = started.hProcess;
    return lobby_;
  }
  // Starts the road's lobby, signs in with the demo account and opens the
  // mahjong room from the catalogue, until the room peer answered its join.
  // Sets `lobby_window_`; check HasFatalFailure() after it.
  void OpenTheRoom(const Road& road) {
    ASSERT_TRUE(road.started());
    ASSERT_GT(road.port("login_port"), 0);
    const std::string tree = (folder_ / "tree").string();
    std::string error;
    ASSERT_TRUE(room_road::WriteRoadTree({BuiltWorkDir(), tree, road.port("login_port")}, &error)) << error;

    // The lobby signs in with the demo account (its automatic login).
    ASSERT_NE(StartLobby(tree, "-a 1 -n Demo -u demo -s demo123"), HANDLE{0});
    auto window = automation::WaitForWindow(automation::WindowOfClass(kLobbyClass, GetProcessId(lobby_)), 20000);
    ASSERT_TRUE(window) << window.error();
    ASSERT_DONE(automation::WaitUntil([&] { return road.Count("login", "\"id\":10107") == 1; }, "the login's last request",
                                      20000));
    // The sign-in carried the demo account and password.
    EXPECT_EQ(road.Count("login", "\"id\":10101"), 1u);
    EXPECT_EQ(road.Count("login", Hex("demo") + "07" + Hex("demo123")), 1u);

    // The catalogue shows the pushed list: the mahjong game under its branch.
    HWND treeView = 0;
    ASSERT_DONE(automation::WaitUntil([&] {
      treeView = FindWindowOfClass(window->hwnd, "SysTreeView32");
      return treeView != 0 && TreeRow(treeView, "麻将");
    }, "the catalogue's mahjong game", 20000));
    ASSERT_DONE(automation::WaitUntil([&] { return IsWindowVisible(window->hwnd) != 0; }, "the lobby shown"));
    lobby_window_ = window->hwnd;
    Picture(window->hwnd);

    // The game's row shows its rooms, the room's row opens the room: the
    // room module connects to the room peer.
    ASSERT_DONE(automation::Click(*TreeRow(treeView, "麻将")));
    ASSERT_DONE(automation::PressKey(treeView, VK_RIGHT));
    ASSERT_DONE(automation::WaitUntil([&] { return TreeRow(treeView, "新手房").has_value(); }, "the room's row", 10000));
    ASSERT_DONE(automation::DoubleClick(*TreeRow(treeView, "新手房")));
    EXPECT_DONE(automation::WaitUntil([&] { return road.Count("room", "\"id\":1,") >= 1; }, "the room's link", 20000));
    Picture(window->hwnd);
    // The room enters: its join is answered with the desks and the players.
    EXPECT_DONE(automation::WaitUntil([&] { return road.Count("room", "\"id\":11007,") >= 1; }, "the room's join", 20000));
  }
  // Takes chair `chair` of desk `desk` (from 0, as DeskChair) as a person
  // does: a click on the free chair of the room panel's table view, until
  // the room peer has the sit-down (11016 action 1 at that chair; the room
  // numbers its desks from 1).
  void TakeASeat(const Road& road, HWND panel, int desk, int chair) {
    std::optional<automation::Element> seat;
    ASSERT_DONE(automation::WaitUntil([&] { return (seat = DeskChair(panel, desk, chair)) && seat->visible; },
                                      "the desk's chair", 20000, panel));
    ASSERT_DONE(automation::Click(*seat));
    const std::string asked = "\"fields\":\"{1, " + std::to_string(desk + 1) + ", " + std::to_string(chair) + ",";
    ASSERT_DONE(automation::WaitUntil([&] { return road.Count("room", asked) == 1; }, "the sit-down at the peer", 20000));
  }
  void Picture(HWND window) {
    const auto picture = automation::SavePicture(window, pictures_);
    EXPECT_TRUE(picture) << picture.error();
  }

  fs::path folder_;
  std::string pictures_;
  HANDLE lobby_ = 0;
  HWND lobby_window_ = 0;  // the signed-in lobby, set by OpenTheRoom
};

}  // namespace room_test
