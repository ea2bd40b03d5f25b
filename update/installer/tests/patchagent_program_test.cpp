// PatchAgent as a real process on a desktop of the test's own, in a work
// tree made here: a copy of the program, its skin, an "Update\Lobby" tree
// from the publisher and a stand-in lobby that records its starts and ends
// when told.
#include "lobby_fixture.h"

#include "platform/automation/automation.h"
#include "platform/gdi/pixels.h"
#include "platform/kernel/path.h"
#include "platform/kernel/process.h"
#include "platform/kernel/sync.h"
#include "platform/kernel/thread.h"
#include "update/qrlib/IniDocument.h"

#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <thread>

namespace update_test {
namespace {

namespace fs = std::filesystem;
namespace automation = platform::automation;

// Runs the built PatchAgent as a separate process in a temporary tree and judges it from outside,
// by its window, exit code, files and the lobby it starts. SetUp lays out the programs, libraries
// and skin, and the test then publishes an update and calls Start. The lobby stub and the test
// talk through two files in the tree: lobby-starts.txt lists the starts, and lobby-exit tells a
// running stub to end. TearDown relies on that list to find lobbies that PatchAgent started, for
// which the test holds no handle.
std::string Value(const std::string& linux_path, const char* section, const char* key) {
  update::qrlib::IniDocument ini(platform::ToSystemPath(linux_path));
  ini.Load();
  return ini.GetValue(section, key, "<missing>");
}

class PatchAgentProgram : public LobbyTree {
 protected:
  // One desktop of the program's own, made before its first window.
  static void SetUpTestSuite() {
    // A static local, so the folder is made once per process although this function runs for both
    // suites, the plain one and the parameterised one.
    static const bool made = [] {
      // mkdtemp replaces the X letters in place. The array is static because the exit handler
      // captures nothing and must still find the name when the process ends.
      static char desktop[] = "/tmp/patchagent-desktop-XXXXXX";
      // Set in this process's environment, which the programs started later inherit, so test and
      // PatchAgent meet on the same desktop.
      setenv("PLATFORM_DESKTOP", mkdtemp(desktop), 1);
      setenv("PLATFORM_DISPLAY", "headless", 1);
      std::atexit([] {
        std::error_code ec;
        fs::remove_all(desktop, ec);
      });
      return true;
    }();
    (void)made;
  }

  void SetUp() override {
    LobbyTree::SetUp();
    fs::create_directories(Tree("Bin"));
    fs::copy_file(PATCHAGENT_PROGRAM, Tree("PatchAgent"));
    for (const auto& entry : fs::directory_iterator(std::string(PATCHAGENT_WORK_DIR) + "/Bin")) {
      const std::string name = entry.path().filename();
      // A prefix test: only names beginning with lib are linked into the tree's Bin, and
      // everything else in the build's Bin folder is left out.
      if (name.rfind("lib", 0) == 0) fs::create_symlink(entry.path(), Tree("Bin/" + name));
    }
    fs::create_directories(Tree("Sinks/Theme/PatchAgent"));
    for (const char* file : {"Update.xml", "Update.png"}) {
      fs::copy_file(std::string(PATCHAGENT_SKIN) + "/" + file, Tree(std::string("Sinks/Theme/PatchAgent/") + file));
    }
    // A real copy, not a link: the stub finds its folder through /proc/self/exe, which resolves
    // symbolic links, so a linked stub would write its starts beside the build's file instead of
    // in this tree.
    fs::copy_file(LOBBY_STUB, Tree("Lobby"));
  }

  void TearDown() override {
    // Every stand-in lobby still running is told to end; then our children.
    for (const auto& [pid, line] : LobbyStarts()) {
      HANDLE process = OpenProcess(SYNCHRONIZE | PROCESS_QUERY_INFORMATION, FALSE, pid);
      // No handle means that this lobby has already gone.
      if (!process) continue;
      // A stub removes lobby-exit when it obeys it, so with several running another one may take
      // the file meant for this process. The file is therefore written anew, up to three times
      // with 2 seconds of waiting each.
      for (int i = 0; i < 3 && WaitForSingleObject(process, 0) == WAIT_TIMEOUT; ++i) {
        WriteFile(Tree("lobby-exit"), "");
        WaitForSingleObject(process, 2000);
      }
      CloseHandle(process);
    }
    for (HANDLE process : processes_) {
      DWORD code = 0;
      // Whatever still runs is ended by force, so that no process keeps working in the tree after
      // the test. The wait that follows lets it really end before its handle is closed.
      if (GetExitCodeProcess(process, &code) && code == STILL_ACTIVE) TerminateProcess(process, 9);
      WaitForSingleObject(process, 5000);
      CloseHandle(process);
    }
  }

  // Starts a program of the tree with the tree as its working folder.
  HANDLE Start(const std::string& program) {
    // Numbered by the order of starts: the first program writes to stderr.0, the second to
    // stderr.1. Failure messages below rely on these numbers.
    const std::string err = Tree("stderr." + std::to_string(processes_.size()));
    const int saved = dup(2);
    const int file = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    // The child takes its error stream from descriptor 2, so that descriptor points at the file
    // while the process is created and is put back right after.
    dup2(file, 2);
    // Quoted because the path may contain blanks. It is a std::string of its own because
    // CreateProcessA wants a command line it may write to.
    std::string line = "\"" + platform::ToSystemPath(Tree(program)) + ".exe\"";
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION started{};
    const BOOL ok = CreateProcessA(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, TreeSystem().c_str(),
                                   &startup, &started);
    // Restored before the check below, so that a failure message reaches the test's own output and
    // not the child's file.
    dup2(saved, 2);
    close(saved);
    close(file);
    EXPECT_TRUE(ok) << line;
    if (!ok) return 0;
    CloseHandle(started.hThread);
    // The fixture owns the handle from here and TearDown closes it; callers use the returned value
    // without closing it.
    processes_.push_back(started.hProcess);
    return started.hProcess;
  }

  // (pid, program as started) of every start of the stand-in lobby.
  std::vector<std::pair<DWORD, std::string>> LobbyStarts() const {
    std::vector<std::pair<DWORD, std::string>> out;
    std::istringstream in(ReadFile(Tree("lobby-starts.txt")));
    for (std::string line; std::getline(in, line);) {
      // Split at the first blank only, so "123 C:\a b\Lobby.exe" gives 123 and the whole path with
      // its blank. A line without a blank is skipped.
      const size_t blank = line.find(' ');
      if (blank != std::string::npos) out.emplace_back(std::stoul(line.substr(0, blank)), line.substr(blank + 1));
    }
    return out;
  }

  bool WaitForStarts(size_t count, int ms = 20000) const {
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (LobbyStarts().size() < count && std::chrono::steady_clock::now() < until) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // Counted once more after the loop, so a start that arrives just at the deadline still counts.
    return LobbyStarts().size() >= count;
  }

  // The status holder's text, read from the window's children.
  static std::string Status(HWND window) {
    // The bracketed texts returned on failure match no real status, so a caller that polls simply
    // tries again.
    auto children = automation::ListChildren(window);
    if (!children) return "<no window>";
    for (const automation::Window& child : *children) {
      if (child.id == 1001) return child.text;
    }
    return "<no status>";
  }

  static int ExitCode(HANDLE process, DWORD ms) {
    // -100 stands for a process that has not ended in time, which keeps a timeout apart from the 0
    // the tests expect.
    if (WaitForSingleObject(process, ms) != WAIT_OBJECT_0) return -100;
    DWORD code = 0;
    GetExitCodeProcess(process, &code);
    return static_cast<int>(code);
  }

  // How the lobby is started again: by its absolute path.
  std::string RestartLine() const { return TreeSystem() + "Lobby.exe"; }

  std::vector<HANDLE> processes_;
};

TEST_F(PatchAgentProgram, WaitsForTheLobbyThenInstallsRecordsAndRestartsIt) {
  Publish();
  ASSERT_TRUE(Start("Lobby"));
  // The stub writes its line as it starts, so from here on the lobby is known to be running before
  // PatchAgent first looks for it.
  ASSERT_TRUE(WaitForStarts(1));
  const auto lobby_before = LobbyDigests();
  const auto download_before = DownloadDigests();
  HANDLE agent = Start("PatchAgent");
  ASSERT_TRUE(agent);
  // #32770 is the system's class for dialogs, shared by many windows, so the process id is needed
  // to pick PatchAgent's.
  auto window = automation::WaitForWindow(automation::WindowOfClass("#32770", GetProcessId(agent)), 20000);
  ASSERT_TRUE(window) << window.error();
  EXPECT_TRUE(window->ex_style & WS_EX_TOPMOST);
  ASSERT_TRUE(automation::WaitUntil([&] { return Status(window->hwnd) == "请先退出大厅程序..."; },
                                    "the wait for the lobby", 20000, window->hwnd));
  // While the lobby runs nothing changes.
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  EXPECT_EQ(Status(window->hwnd), "请先退出大厅程序...");
  EXPECT_EQ(LobbyDigests(), lobby_before);
  EXPECT_EQ(DownloadDigests(), download_before);
  // The update stays marked as pending for as long as PatchAgent waits.
  EXPECT_EQ(Value(Tree("Config.ini"), "VERSION", "Update"), "1");

  // Its picture: the nine-part background, the status text and the bar.
  // Pictures are taken until the window has drawn its text and bar (a slow
  // build can show the status before the next paint).
  fs::create_directories(PATCHAGENT_TEST_PICTURES);
  // The sheet's colours lose a little when drawn, as c * 255 >> 8: 236 becomes 60180 >> 8 = 235.
  // Comparing with the plain values would fail by one.
  auto skin = [](int r, int g, int b) { return static_cast<uint32_t>((r * 255 >> 8) << 16 | (g * 255 >> 8) << 8 | (b * 255 >> 8)); };
  const uint32_t centre = skin(236, 242, 248);
  std::shared_ptr<platform::gdi::PixelBuffer> picture;
  int w = 0, h = 0, text = 0, bar = 0;
  // Reads through the shared pointer, so it sees the newest picture, and drops the top byte to
  // compare colour alone.
  auto at = [&](int x, int y) { return picture->GetPixel(x, y) & 0xFFFFFFu; };
  automation::WaitUntil(
      [&] {
        const auto saved = automation::SavePicture(window->hwnd, PATCHAGENT_TEST_PICTURES);
        if (!saved) return false;
        picture = platform::gdi::LoadPng(*saved);
        if (!picture) return false;
        w = picture->width(), h = picture->height();
        // Set back for every picture, otherwise the counts of several half-drawn ones would add up
        // to a pass.
        text = bar = 0;
        for (int y = 8; y < h / 3; ++y) {
          // Counts pixels that differ from the plain background in the upper left part, starting 8
          // pixels in to stay clear of the frame.
          for (int x = 8; x < w / 2; ++x) text += at(x, y) != centre;
        }
        for (int x = 8; x < w - 8; ++x) bar += at(x, h * 3 / 5) != centre;  // the bar's row
        return text > 20 && bar > w / 2;
      },
      "the text and the bar drawn", 10000, window->hwnd);
  // The wait may have run out without a picture, and the pixel reads below need one.
  ASSERT_TRUE(picture);
  EXPECT_EQ(at(3, 3), skin(40, 84, 130));
  EXPECT_EQ(at(w / 2, 3), skin(52, 100, 150));
  EXPECT_EQ(at(w - 4, h - 3), skin(39, 81, 125));
  EXPECT_EQ(at(w / 2, h - 3), skin(34, 74, 116));
  EXPECT_GT(text, 20);
  EXPECT_GT(bar, w / 2);

  // The lobby ends: within a few timer periods the update is in place.
  WriteFile(Tree("lobby-exit"), "");
  const auto ended = std::chrono::steady_clock::now();
  // Index 1, since the lobby was started first and has stderr.0.
  ASSERT_EQ(ExitCode(agent, 20000), 0) << ReadFile(Tree("stderr.1"));
  // Stricter than the 20 seconds allowed above, which merely keep a hanging program from blocking
  // the test.
  EXPECT_LT(std::chrono::steady_clock::now() - ended, std::chrono::seconds(5));
  EXPECT_EQ(LobbyDigests(), NewDigests());
  EXPECT_FALSE(fs::exists(Tree("Update/Lobby")));
  EXPECT_EQ(Value(Tree("Config.ini"), "VERSION", "Version"), "7");
  EXPECT_EQ(Value(Tree("Config.ini"), "VERSION", "Update"), "0");
  EXPECT_EQ(Value(Tree("Config.ini"), "OTHER", "key"), "value");
  EXPECT_EQ(Value(Tree("Update/Config.ini"), "VERSION", "Update"), "0");
  // The stand-in lobby was started again by its path.
  ASSERT_TRUE(WaitForStarts(2));
  EXPECT_EQ(LobbyStarts()[1].second, RestartLine());
}

struct BrokenPackage {
  const char* name;
  // Must be set in each case, as the test calls it unchecked and an empty function would throw.
  std::function<void(const std::string& download)> spoil;
};
// Shown by the test output as the case it is.
void PrintTo(const BrokenPackage& c, std::ostream* os) { *os << c.name; }

class PatchAgentProgramFailure : public PatchAgentProgram, public ::testing::WithParamInterface<BrokenPackage> {};

TEST_P(PatchAgentProgramFailure, KeepsTheLobbyAndTheDownloadAndRestartsTheOldLobby) {
  Publish();
  GetParam().spoil(Tree("Update/Lobby"));
  const auto lobby_before = LobbyDigests();
  const auto download_before = DownloadDigests();
  HANDLE agent = Start("PatchAgent");
  ASSERT_TRUE(agent);
  // A failed installation still ends with exit code 0, so the outcome has to be read from the
  // files and the version below.
  ASSERT_EQ(ExitCode(agent, 30000), 0) << ReadFile(Tree("stderr.0"));
  EXPECT_EQ(LobbyDigests(), lobby_before);
  EXPECT_EQ(DownloadDigests(), download_before);
  EXPECT_EQ(Value(Tree("Config.ini"), "VERSION", "Version"), "6");
  EXPECT_EQ(Value(Tree("Config.ini"), "VERSION", "Update"), "0");
  EXPECT_EQ(Value(Tree("Update/Config.ini"), "VERSION", "Update"), "0");
  EXPECT_TRUE(Temporaries(Tree()).empty());
  ASSERT_TRUE(WaitForStarts(1));
  // Index 0 here: no lobby was running beforehand, so the first start recorded is PatchAgent's
  // own.
  EXPECT_EQ(LobbyStarts()[0].second, RestartLine());
}

// Two of the cases damage the same package in different ways, one by its length and one by its
// content, and the third removes another package altogether.
INSTANTIATE_TEST_SUITE_P(
    Cases, PatchAgentProgramFailure,
    ::testing::Values(BrokenPackage{"PackageMissing", [](const std::string& d) { fs::remove(d + "/Skins/Y.txt.zip"); }},
                      BrokenPackage{"OneByteShort",
                                    [](const std::string& d) {
                                      const std::string zip = d + "/Skins/default/Z.bin.zip";
                                      fs::resize_file(zip, fs::file_size(zip) - 1);
                                    }},
                      BrokenPackage{"Corrupted",
                                    [](const std::string& d) {
                                      const std::string zip = d + "/Skins/default/Z.bin.zip";
                                      std::string bytes = ReadFile(zip);
                                      bytes[bytes.size() / 2] ^= 0x20;
                                      WriteFile(zip, bytes);
                                    }}),
    [](const ::testing::TestParamInfo<BrokenPackage>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace update_test
