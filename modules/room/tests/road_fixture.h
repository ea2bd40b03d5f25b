// The road's fixture: its peers (peers/road/start, ended by peers/road/stop),
// its work tree and the real Lobby started in it on the test's desktop,
// seen and driven through the desktop automation.
#pragma once

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <strings.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/resource/missing_looks.h"
#include "platform/automation/automation.h"
#include "platform/automation/testing.h"
#include "platform/kernel/path.h"
#include "platform/kernel/process.h"
#include "platform/kernel/slowdown.h"
#include "platform/user/winuser.h"
#include "road_tree.h"
#include "room_fixture.h"

namespace room_test {

namespace automation = platform::automation;
namespace fs = std::filesystem;

inline constexpr const char* kLobbyClass = "HALCYONWARE_LOBBY";
inline constexpr int64_t kAccountBoxId = 8213;  // the login window's account box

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

// The windows below `parent` (at any depth) of the class, in the order
// EnumChildWindows gives them.
inline std::vector<HWND> WindowsOfClass(HWND parent, const std::string& class_name) {
  std::vector<HWND> found;
  auto children = automation::ListChildren(parent);
  if (!children) return found;
  for (const automation::Window& w : *children)
    if (w.class_name == class_name) found.push_back(w.hwnd);
  return found;
}

// The first window below `parent` (at any depth) of the class.
inline HWND FindWindowOfClass(HWND parent, const std::string& class_name) {
  const std::vector<HWND> found = WindowsOfClass(parent, class_name);
  return found.empty() ? 0 : found.front();
}

// The texts of the window's elements of one kind (only the shown ones
// unless `hidden_too`), depth first.
inline std::vector<std::string> TextsOfKind(HWND window, const std::string& kind, bool hidden_too = false) {
  std::vector<std::string> texts;
  auto d = automation::Describe(window);
  if (!d) return texts;
  for (const automation::Element* e : d->FindAll(automation::ElementQuery{"", "", kind, !hidden_too})) texts.push_back(e->text);
  return texts;
}

// The room's loading panel: the widget host of the panel's size (269 x
// 60). Found from the window facts alone, so the first look at it waits
// in the room's thread while the room is still opening.
inline HWND FindLoadingPanel(HWND lobby) {
  auto children = automation::ListChildren(lobby);
  if (!children) return 0;
  for (const automation::Window& w : *children)
    if (w.class_name == "QrUI HostWnd" && w.window.right - w.window.left == 269 && w.window.bottom - w.window.top == 60)
      return w.hwnd;
  return 0;
}

// What the loading panel shows, read in one look on the room's thread:
// "hidden", or its text without the running dots, followed by
// " done/total" while its bar shows. Empty when the panel cannot be read.
inline std::string LoadingState(HWND panel) {
  auto d = automation::Describe(panel);
  if (!d || d->elements.empty()) return "";
  if (!d->elements.front().visible) return "hidden";  // the root of a hidden host
  const automation::Element* text = d->Find(automation::ElementQuery{"", "text", "", false});
  const automation::Element* bar = d->Find(automation::ElementQuery{"", "progress", "BarWidget", false});
  if (!text || !bar) return "";
  std::string state = text->text;
  while (!state.empty() && state.back() == '.') state.pop_back();
  if (bar->visible) state += " " + bar->text;
  return state;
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
inline std::optional<automation::Element> DeskElement(HWND panel, int desk, const std::string& name) {
  auto d = automation::Describe(panel);
  if (!d) return std::nullopt;
  const std::vector<const automation::Element*> desks = d->FindAll(automation::ElementOfKind("Desk"));
  if (desk < 0 || static_cast<size_t>(desk) >= desks.size()) return std::nullopt;
  for (const automation::Element& e : desks[desk]->children)
    if (e.name == name) return e;
  return std::nullopt;
}
inline std::optional<automation::Element> DeskChair(HWND panel, int desk, int chair) {
  return DeskElement(panel, desk, "Chair" + std::to_string(chair));
}
// Whether the chair shows a player: its name label is shown.
inline bool ChairTaken(HWND panel, int desk, int chair) {
  const auto name = DeskElement(panel, desk, "Name" + std::to_string(chair));
  return name && name->visible;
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
    // What the lobby started (a game client a failed test left, which asks
    // before it closes) ends with it: every program of the test's tree.
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator("/proc", error)) {
      const std::string name = entry.path().filename().string();
      if (name.find_first_not_of("0123456789") != std::string::npos) continue;
      const fs::path program = fs::read_symlink(entry.path() / "exe", error);
      if (!error && program.string().starts_with(folder_.string() + "/")) kill(std::stoi(name), SIGKILL);
    }
    std::error_code ignored;
    if (!HasFailure()) fs::remove_all(folder_, ignored);  // a failed run keeps its records
  }
  // The lobby's debugger output (its standard output and error, which the
  // game clients it starts inherit) goes to lobby_output_: a client still
  // running after the test never holds the test's own output open, which
  // ctest waits on.
  HANDLE StartLobby(const std::string& tree, const std::string& arguments) {
    std::string line = platform::ToSystemPath(tree + "/Lobby") + " " + arguments;
    STARTUPINFOA startup{};
    PROCESS_INFORMATION started{};
    lobby_output_ = folder_ / "lobby-output.txt";
    fs::create_directories(folder_);
    const int output = open(lobby_output_.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
    std::fflush(stdout);
    const int own_out = dup(STDOUT_FILENO), own_err = dup(STDERR_FILENO);
    if (output >= 0) dup2(output, STDOUT_FILENO), dup2(output, STDERR_FILENO);
    const BOOL ok = CreateProcessA(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr,
                                   platform::ToSystemPath(tree).c_str(), &startup, &started);
    if (own_out >= 0) dup2(own_out, STDOUT_FILENO), close(own_out);
    if (own_err >= 0) dup2(own_err, STDERR_FILENO), close(own_err);
    if (output >= 0) close(output);
    if (!ok) return 0;
    CloseHandle(started.hThread);
    lobby_ = started.hProcess;
    return lobby_;
  }
  // Types `text` into a box of `window` as a person does: a click on the
  // box, then the keys, until the box holds the text (`held`). A try whose
  // keys did not arrive whole (the window may still be filling its boxes
  // when it looks ready) is erased and typed again.
  void TypeInto(HWND window, const std::function<automation::Status()>& click, const std::string& text,
                const std::function<std::optional<std::string>()>& held, const std::string& what) {
    std::optional<std::string> now;
    for (int attempt = 0; attempt < 3; ++attempt) {
      ASSERT_DONE(click());
      now = held();
      if (now && !now->empty()) {
        ASSERT_DONE(automation::PressKey(window, VK_END));
        for (size_t i = 0; i < now->size(); ++i) ASSERT_DONE(automation::PressKey(window, VK_BACK));
      }
      ASSERT_DONE(automation::Type(window, text));
      const auto until = std::chrono::steady_clock::now() + platform::testing::Scaled(std::chrono::seconds(3));
      while ((now = held()) != text && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
      if (now == text) return;
    }
    FAIL() << what << ": the box holds '" << now.value_or("(nothing)") << "'\n" << automation::WaitFailure(what, window);
  }
  // Signs in at the lobby's login window as a person does: the account
  // typed into the account box, the password into its box, then the
  // sign-in button. Its picture is "login.png".
  void SignIn(HWND lobby, const std::string& account, const std::string& password) {
    const DWORD pid = GetProcessId(lobby_);
    // The lobby is shown (behind its login window) once its start is done.
    ASSERT_DONE(automation::WaitUntil([&] {
      auto facts = automation::GetWindow(lobby);
      return facts && facts->visible;
    }, "the lobby shown", 20000));
    HWND login = 0;
    ASSERT_DONE(automation::WaitUntil([&] {
      for (const automation::Window& w : automation::ListWindows())
        if (w.process_id == pid && w.visible && w.class_name == "DirectUIHWND") login = w.hwnd;
      return login != 0;
    }, "the login window", 20000));
    HWND account_box = 0, account_edit = 0;
    ASSERT_DONE(automation::WaitUntil([&] {
      auto children = automation::ListChildren(login);
      if (!children) return false;
      for (const automation::Window& w : *children)
        if (w.id == kAccountBoxId) account_box = w.hwnd;
      for (const automation::Window& w : *children)
        if (account_box && w.parent == account_box && strcasecmp(w.class_name.c_str(), "Edit") == 0) account_edit = w.hwnd;
      // Its inputs are enabled once the login window is ready.
      auto facts = account_edit ? automation::GetWindow(account_edit) : automation::Result<automation::Window>::Fail("");
      return facts && facts->visible && facts->enabled;
    }, "the login window's account box ready", 20000, login));
    TypeInto(login, [&] { return automation::Click(account_edit, POINT{10, 5}); }, account,
             [&]() -> std::optional<std::string> {
               auto typed = automation::WindowText(account_edit);
               return typed ? std::optional<std::string>(*typed) : std::nullopt;
             },
             "the account typed");
    if (HasFatalFailure()) return;
    const auto box = automation::WaitForElement(login, automation::ElementNamed("登录密码"), 10000);
    ASSERT_DONE(box);
    TypeInto(login, [&] { return automation::Click(*box); }, password,
             [&]() -> std::optional<std::string> {
               auto now = automation::Describe(login);
               const automation::Element* typed = now ? now->Find(automation::ElementNamed("登录密码")) : nullptr;
               return typed ? std::optional<std::string>(typed->text) : std::nullopt;
             },
             "the password typed");
    if (HasFatalFailure()) return;
    Picture(login, "login.png");
    const auto button = automation::WaitForElement(login, automation::ElementNamed("登录按钮"), 10000);
    ASSERT_DONE(button);
    ASSERT_DONE(automation::Click(*button));
  }
  // Starts the road's lobby, signs in with the demo account at its login
  // window and opens the mahjong room from the catalogue, until the room
  // has entered: its join answered, the loading panel hidden after the
  // player batch. The loading panel's states seen meanwhile, each once in
  // order, are in `loading_states_` (a room peer with a step delay shows
  // every one). Sets `lobby_window_`; check HasFatalFailure() after it.
  // Pictures: login, lobby, room-loading (when the panel was seen), room.
  // `game` and `room` are the catalogue's rows of another game's room.
  void OpenTheRoom(const Road& road, const std::string& game = "麻将", const std::string& room = "新手房") {
    ASSERT_TRUE(road.started());
    ASSERT_GT(road.port("login_port"), 0);
    const std::string tree = (folder_ / "tree").string();
    std::string error;
    room_road::RoadTreeOptions options{BuiltWorkDir(), tree, road.port("login_port")};
    options.untipped_toolbar_entry = true;
    ASSERT_TRUE(room_road::WriteRoadTree(options, &error)) << error;

    // The lobby starts at its login window.
    ASSERT_NE(StartLobby(tree, ""), HANDLE{0});
    auto window = automation::WaitForWindow(automation::WindowOfClass(kLobbyClass, GetProcessId(lobby_)), 20000);
    ASSERT_TRUE(window) << window.error();
    SignIn(window->hwnd, "demo", "demo123");
    if (HasFatalFailure()) return;
    ASSERT_DONE(automation::WaitUntil([&] { return road.Count("login", "\"id\":10107") == 1; }, "the login's last request",
                                      20000));
    // The sign-in carried the demo account and password (the peer refuses
    // another); its record keeps the account and never the password.
    EXPECT_EQ(road.Count("login", "\"id\":10101"), 1u);
    EXPECT_EQ(road.Count("login", Hex("demo") + "07" + Hex("*******")), 1u);
    EXPECT_EQ(road.Count("login", Hex("demo123")), 0u);
    EXPECT_EQ(road.Count("login", "demo123"), 0u);

    // The catalogue shows the pushed list: the mahjong game under its branch.
    HWND treeView = 0;
    ASSERT_DONE(automation::WaitUntil([&] {
      treeView = FindWindowOfClass(window->hwnd, "SysTreeView32");
      return treeView != 0 && TreeRow(treeView, "麻将");
    }, "the catalogue's mahjong game", 20000));
    ASSERT_DONE(automation::WaitUntil([&] { return IsWindowVisible(window->hwnd) != 0; }, "the lobby shown"));
    lobby_window_ = window->hwnd;
    Picture(window->hwnd, "lobby.png");

    // The game's row shows its rooms, the room's row opens the room: the
    // room module connects to the room peer, its loading panel shows the
    // steps of the entry.
    ASSERT_DONE(automation::Click(*TreeRow(treeView, game)));
    ASSERT_DONE(automation::PressKey(treeView, VK_RIGHT));
    ASSERT_DONE(automation::WaitUntil([&] { return TreeRow(treeView, room).has_value(); }, "the room's row", 10000));
    ASSERT_DONE(automation::DoubleClick(*TreeRow(treeView, room)));
    HWND loading = 0;
    bool pictured = false;
    loading_states_.clear();
    EXPECT_DONE(automation::WaitUntil([&] {
      if (!loading) loading = FindLoadingPanel(window->hwnd);
      if (!loading) return false;
      const std::string state = LoadingState(loading);
      if (state.empty()) return false;
      if (state != (loading_states_.empty() ? "hidden" : loading_states_.back())) loading_states_.push_back(state);
      // One picture while the room enters (a state of its own length).
      if (!pictured && state == "正在进入房间") {
        Picture(window->hwnd, "room-loading.png");
        pictured = true;
      }
      // Entered: the join answered, the panel hidden after the player batch.
      return state == "hidden" && road.Count("room", "\"id\":11007,") >= 1 && !TextsOfKind(PlayerList(), "ListItem").empty();
    }, "the room entered", 30000, window->hwnd));
    Picture(window->hwnd, "room.png");
  }
  // The missing-look lines the road's programs wrote: the engine logs of
  // the tree (the modules' beside their libraries, the game's in its
  // folder) and the lobby's output; each "<file>: <line>".
  std::vector<std::string> MissingLookLines() const {
    std::vector<fs::path> files{lobby_output_};
    std::error_code error;
    for (auto it = fs::recursive_directory_iterator(folder_ / "tree", error); !error && it != fs::end(it);
         it.increment(error)) {
      if (it->is_regular_file() && it->path().extension() == ".log") files.push_back(it->path());
    }
    std::vector<std::string> lines;
    for (const fs::path& file : files) {
      std::istringstream in(ReadAll(file));
      for (std::string line; std::getline(in, line);) {
        const size_t at = line.find(engine::kMissingLookPrefix);
        if (at == std::string::npos) continue;
        while (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(fs::relative(file, folder_).string() + ": " + line.substr(at));
      }
    }
    return lines;
  }
  // The room's player list (0 before the room made it).
  HWND PlayerList() const { return lobby_window_ ? FindWindowOfClass(lobby_window_, "SysListView32") : 0; }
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
  // The window's picture under the screen's name.
  void Picture(HWND window, const std::string& name) {
    const auto saved = automation::SavePicture(window, pictures_);
    ASSERT_TRUE(saved) << saved.error();
    std::error_code error;
    fs::rename(*saved, pictures_ + "/" + name, error);
    EXPECT_FALSE(error) << error.message();
  }

  fs::path folder_;
  std::string pictures_;
  HANDLE lobby_ = 0;
  fs::path lobby_output_;
  HWND lobby_window_ = 0;  // the signed-in lobby, set by OpenTheRoom
  std::vector<std::string> loading_states_;  // set by OpenTheRoom
};

}  // namespace room_test
