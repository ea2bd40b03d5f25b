// The road: the road's peers (peers/road/start) and the real Lobby with its
// modules in the road's work tree, on this test's desktop, driven through
// the desktop automation. The lobby signs in with the demo account, the
// catalogue shows the pushed game list, and the mahjong room is opened.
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
#include "platform/kernel/slowdown.h"
#include "platform/kernel/clock.h"
#include "platform/user/winuser.h"
#include "road_tree.h"
#include "room_fixture.h"
#include "room_strings.h"

namespace room_test {
namespace {

namespace automation = platform::automation;
namespace fs = std::filesystem;

constexpr const char* kLobbyClass = "HALCYONWARE_LOBBY";

std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The peers of one run, ended by the road's stop script.
class Road {
 public:
  explicit Road(const fs::path& run) : run_(run) {
    const std::string start = std::string(ROOM_ROAD_SCRIPTS) + "/start --bin '" + BuiltWorkDir() + "/Bin' --run '" +
                              run.string() + "'";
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

std::string Hex(const std::string& text) {
  static const char* digits = "0123456789abcdef";
  std::string out;
  for (unsigned char c : text) out += digits[c >> 4], out += digits[c & 15];
  return out;
}

// The first window below `parent` (at any depth) of the class.
HWND FindWindowOfClass(HWND parent, const std::string& class_name) {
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
std::optional<automation::Element> TreeRow(HWND tree, const std::string& prefix) {
  auto d = automation::Describe(tree);
  if (!d) return std::nullopt;
  for (const automation::Element* e : d->FindAll(automation::ElementQuery{"", "", "TreeItem", true}))
    if (e->text.rfind(prefix, 0) == 0) return *e;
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
  void Picture(HWND window) {
    const auto picture = automation::SavePicture(window, pictures_);
    EXPECT_TRUE(picture) << picture.error();
  }

  fs::path folder_;
  std::string pictures_;
  HANDLE lobby_ = 0;
};

TEST_F(RoadTest, TheDemoAccountSignsInTheCatalogueListsTheMahjongRoomAndTheRoomOpens) {
  Road road(folder_ / "run");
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
  // The room fills its panel: the toolbar's title reads the location from
  // the game down to the room, and the toolbar holds the area file's buttons.
  const HWND panel = FindWindowOfClass(window->hwnd, "DirectUIHWND");
  ASSERT_NE(panel, HWND{0});
  const auto gbk = [](const std::u16string& text) { return TableRoomOne::Utf16ToAnsi(text); };
  const auto title = automation::WaitForElement(panel, automation::ElementWithText(gbk(u"您的位置:麻将 > 新手房")), 20000);
  EXPECT_TRUE(title) << title.error();
  auto described = automation::Describe(panel);
  ASSERT_TRUE(described) << described.error();
  const automation::Element* toolbar = described->Find(automation::ElementQuery{"", "ToolBar", "RoomToolBar", true});
  ASSERT_NE(toolbar, nullptr) << described->Tree();
  EXPECT_GT(toolbar->rect.right - toolbar->rect.left, 400);  // laid out, not its first size
  const struct {
    const char16_t* name;
    bool shown;
  } buttons[] = {{u"重连房间", true}, {u"找人", true},   {u"本桌", true},       {u"桌子设置", true},
                 {u"游戏帮助", true}, {u"更多功能", true}, {u"退出", true},      {u"商城", false},
                 {u"积分清零", false}, {u"快速支付", false}};
  for (const auto& b : buttons) {
    const std::string name = gbk(b.name);
    SCOPED_TRACE(name);
    const automation::Element* button = nullptr;
    for (const automation::Element& child : toolbar->children)
      if (child.name == name) button = &child;
    ASSERT_NE(button, nullptr) << described->Tree();
    EXPECT_EQ(button->visible, b.shown);
  }
  Picture(window->hwnd);

  PostMessageA(window->hwnd, WM_CLOSE, 0, 0);
}

}  // namespace
}  // namespace room_test
