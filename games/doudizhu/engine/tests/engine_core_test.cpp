/*
 * Checks seeded random numbers, path normalization and CPU features directly, and the start, use
 * and release of the core inside child processes. InChild gives a child its program path, a
 * recorder for message boxes and a 64 by 48 window, then runs the scenario's body. A body returns
 * 0 when its checks hold, or a number that tells which check failed first, and the parent compares
 * that exit code. The log, the main scene and the kept window are used between StartEngineCore and
 * ReleaseEngineCore. Logged text is read by the parent from the test folder after the child has
 * ended.
 */
#include "doudizhu/engine/core/engine_core.h"

#include "child_process.h"
#include "doudizhu/engine/gui/gui.h"
#include "doudizhu/engine/log/engine_log.h"
#include "doudizhu/engine/path/engine_paths.h"
#include "doudizhu/engine/scene/scene_functions.h"
#include "doudizhu/engine/scene/scene_canvas.h"
#include "platform/kernel/path.h"
#include "platform/user/modal.h"
#include "platform/user/winuser.h"
#include "shell_fixture.h"
#include "test_folder.h"
#include "test_window.h"

#include <climits>
#include <string>
#include <vector>

namespace doudizhu::engine {
namespace {

TEST(EngineRandomTest, Ranges) {
  struct Case {
    int32_t low, high;
  };
  SeedRandom(12345);
  // The pairs cover equal bounds, a range across zero, the full 32-bit range, whose 2^32 values
  // don't fit a 32-bit width, and reversed bounds.
  for (const Case& c : {Case{5, 5}, Case{-3, 3}, Case{0, 1}, Case{INT32_MIN, INT32_MAX}, Case{INT32_MIN, 0},
                        Case{10, 2}}) {
    for (int i = 0; i < 200; ++i) {
      int32_t value = RandomInt(c.low, c.high);
      // Reversed bounds give back low unchanged: 10 and 2 yield 10 on every draw.
      if (c.high < c.low) {
        ASSERT_EQ(value, c.low);
      } else {
        ASSERT_GE(value, c.low);
        ASSERT_LE(value, c.high);
      }
    }
  }
  // SeedRandom returns the seed now in force, and the same seed restarts the same sequence, so the
  // first draw after each seeding with 7 must agree.
  EXPECT_EQ(SeedRandom(7), 7u);
  int32_t first = RandomInt(0, 1000);
  SeedRandom(7);
  EXPECT_EQ(RandomInt(0, 1000), first);
  // A seed of 0 is not taken as it stands: the value returned is some other, nonzero seed.
  EXPECT_NE(SeedRandom(0), 0u);
  for (int i = 0; i < 200; ++i) {
    float value = RandomFloat(-2.0f, 3.0f);
    ASSERT_GE(value, -2.0f);
    ASSERT_LE(value, 3.0f);
  }
}

TEST(EnginePathTest, NormalizeAgainstABase) {
  struct Case {
    const char* path;
    const char* base;
    const char* expected;
  };
  // A base counts as a folder with or without its last separator, so "bin" is what "../" removes
  // in both of the first two cases. A path with its own drive comes back as it is, even with ".."
  // inside. A path that starts with a backslash takes just the drive of the base. Steps that climb
  // above a relative base pile up: "../" and "../../a" make "../../../a". The result uses the
  // separator of the base.
  for (const Case& c : {
           Case{"../data/a.ini", "C:\\game\\bin\\", "C:\\game\\data\\a.ini"},
           Case{"../data/a.ini", "C:\\game\\bin", "C:\\game\\data\\a.ini"},
           Case{"D:\\x\\..\\y", "C:\\game\\", "D:\\x\\..\\y"},
           Case{"../a", "/srv/game/bin/", "/srv/game/a"},
           Case{"./b/c", "/srv/", "/srv/b/c"},
           Case{"\\root.txt", "C:\\game\\bin\\", "C:\\root.txt"},
           Case{"/x/y", "/srv/game/", "/x/y"},
           Case{"../../a", "../", "../../../a"},
           Case{"name", "", "name"},
           Case{"a.ini", "C:\\game\\", "C:\\game\\a.ini"},
       }) {
    const char* got = NormalizePath(c.path, c.base);
    ASSERT_NE(got, nullptr);
    EXPECT_EQ(std::string(got), c.expected) << c.path << " against " << c.base;
  }
  EXPECT_EQ(NormalizePath(nullptr, "C:\\"), nullptr);
}

TEST(EngineCpuTest, FeaturesOnThisMachine) {
#if defined(__x86_64__)
  EXPECT_NE(GetCpuFeatures() & 0x10, 0u);  // every x86-64 has the time-stamp counter
#endif
}

// Each scenario in a child: the log opens its file 0 once per process.
class EngineCoreTest : public test::TestFolder {
 protected:
  // Static, so that the scenario lambdas can use it with an empty capture list.
  inline static HWND window_ = 0;
  std::string LogText() { return ReadFile(Path("game~0.log")); }
  // Runs the body in a child whose log goes to game~0.log in the test folder. The handler stores a
  // copy of every box request and answers OK at once, so no scenario waits for a user. If the
  // window can't be made the exit code is 99, well apart from the small numbers the bodies return.
  int InChild(const std::function<int(std::vector<platform::user::ModalRequest>&)>& body) {
    return test::ExitCodeOfChild([&] {
      UseProgramFile((platform::ToSystemPath(folder_) + "\\game").c_str());
      std::vector<platform::user::ModalRequest> boxes;
      platform::user::SetModalHandler([&](const platform::user::ModalRequest& request) {
        boxes.push_back(request);
        return platform::user::ModalAnswer{IDOK, ""};
      });
      test::UseTestWindowClass("OlderCoreTest");
      window_ = CreateWindowExA(0, "OlderCoreTest", "core", WS_POPUP | WS_VISIBLE, 0, 0, 64, 48, 0, 0, 0, nullptr);
      if (window_ == 0) return 99;
      return body(boxes);
    });
  }
};

TEST_F(EngineCoreTest, AWrongVersionWordDoesNothing) {
  int code = InChild([](std::vector<platform::user::ModalRequest>&) {
    EngineConfig config;
    // The low word 0x04B5 is 1205, one above the 1204 that the log prints; the release below tries
    // 0x04B3, which is 1203. A near match is refused on either side.
    if (StartEngineCore(0x010104B5, 0, window_, 64, 48, &config) != 0) return 1;
    if (GetEngineLog() != nullptr) return 2;
    if (StartEngineCore(kEngineVersion, 0, window_, 64, 48, &config) != 1) return 3;
    // A refused release must leave the running core alone, so the log still has to exist here. The
    // matching word then takes it down.
    if (ReleaseEngineCore(0x010104B3) != 0 || GetEngineLog() == nullptr) return 4;
    if (ReleaseEngineCore(kEngineVersion) != 1 || GetEngineLog() != nullptr) return 5;
    return 0;
  });
  EXPECT_EQ(code, 0);
  std::string text = LogText();
  for (const char* line : {"TARN'S GAME ENGINE.", "Version: 1.1.1204", "Successful release."})
    EXPECT_NE(text.find(line), std::string::npos) << line;
}

TEST_F(EngineCoreTest, LevelsAndTheNoLogSwitch) {
  struct Case {
    uint32_t no_log;
  };
  // Both runs send the same three messages. With a log, types 1 and 2 each raise a box and type 0
  // raises none; with noLog set there is neither a box nor a log object.
  for (const Case& c : {Case{0}, Case{1}}) {
    int code = InChild([&](std::vector<platform::user::ModalRequest>& boxes) {
      EngineConfig config;
      config.noLog = c.no_log;
      config.console = 1;
      if (StartEngineCore(kEngineVersion, 0, window_, 64, 48, &config) != 1) return 1;
      // StartEngineCore writes to the caller's config: console goes in as 1 and must come back as
      // 0.
      if (config.console != 0) return 2;
      LogMessage(0, "plain");
      LogMessage(1, "careful");
      LogMessage(2, "stop");
      if (c.no_log != 0) return boxes.empty() && GetEngineLog() == nullptr ? 0 : 3;
      if (boxes.size() != 2) return 4;
      if (boxes[0].caption != "Warning," || boxes[0].text != "careful") return 5;
      if (boxes[1].caption != "Hint" || boxes[1].text != "stop") return 6;
      ReleaseEngineCore(kEngineVersion);
      return 0;
    });
    EXPECT_EQ(code, 0) << c.no_log;
  }
}

TEST_F(EngineCoreTest, ASecondSceneKeepsTheFirst) {
  int code = InChild([](std::vector<platform::user::ModalRequest>&) {
    EngineConfig config;
    config.noLog = 1;
    if (StartEngineCore(kEngineVersion, 0, window_, 64, 48, &config) != 1) return 1;
    SceneCanvas* first = GetMainScene();
    // A second start returns 0 and leaves the first canvas in place, so the size stays 64 by 48
    // instead of becoming 32 by 32.
    if (first == nullptr || StartScene(window_, 32, 32) != 0 || GetMainScene() != first) return 2;
    if (GetSceneWidth() != 64 || GetSceneHeight() != 48) return 3;
    ReleaseEngineCore(kEngineVersion);
    return GetMainScene() == nullptr ? 0 : 4;
  });
  EXPECT_EQ(code, 0);
}

TEST_F(EngineCoreTest, NestedBeginAndTheClip) {
  int code = InChild([](std::vector<platform::user::ModalRequest>& boxes) {
    EngineConfig config;
    if (StartEngineCore(kEngineVersion, 0, window_, 64, 48, &config) != 1) return 1;
    if (BeginScene(nullptr) != 1) return 2;
    // A begin inside an open scene returns 0 and warns through a box. The log is left on in this
    // scenario because the box comes from it.
    if (BeginScene(nullptr) != 0) return 3;
    if (boxes.size() != 1 || boxes[0].text != "Can't begin scene!" || boxes[0].caption != "Warning,") return 4;
    RECT clip;
    // The setter takes a position and a size, the getter gives edges: 5 + 10 = 15 on the right and
    // 6 + 20 = 26 at the bottom.
    SetClipRect(5, 6, 10, 20);
    GetClipRect(&clip);
    if (clip.left != 5 || clip.top != 6 || clip.right != 15 || clip.bottom != 26) return 5;
    SetClipRect(10, 10, 0, 50);
    GetClipRect(&clip);
    // A width of 0 must leave an empty clip. The test accepts any rectangle without area rather
    // than exact edges.
    if (clip.right > clip.left && clip.bottom > clip.top) return 6;
    EndScene(1);
    // After EndScene a new begin succeeds, so the refused nested begin left no extra level open.
    if (BeginScene(nullptr) != 1) return 7;
    EndScene(0);
    ReleaseEngineCore(kEngineVersion);
    return 0;
  });
  EXPECT_EQ(code, 0);
}

TEST_F(EngineCoreTest, MainWindowOperationsActOnTheKeptWindow) {
  int code = InChild([](std::vector<platform::user::ModalRequest>&) {
    EngineConfig config;
    config.noLog = 1;
    if (StartEngineCore(kEngineVersion, 0, window_, 64, 48, &config) != 1) return 1;
    if (GetMainWindow() != window_) return 2;
    MoveMainWindow(5, 6, 40, 30, 1);  // a popup has no frame to add
    RECT rect;
    GetWindowRect(window_, &rect);
    // The arguments are position and size, so the edges are 5 + 40 = 45 and 6 + 30 = 36.
    if (rect.left != 5 || rect.top != 6 || rect.right != 45 || rect.bottom != 36) return 3;
    if (PlaySoundByName("none", 100, 0, 1.0f, 0) != 0) return 4;  // no sound system
    ReleaseEngineCore(kEngineVersion);
    return 0;
  });
  EXPECT_EQ(code, 0);
}

}  // namespace
}  // namespace doudizhu::engine
