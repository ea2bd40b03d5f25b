// The application object started for real on the headless desktop, each
// scenario in a child process: the resources named by the configuration
// file, the loading window, the pack built once, the failures.
#include "doudizhu/app/doudizhu_app.h"
#include "doudizhu/app/loading_window.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "child_lines.h"
#include "child_process.h"
#include "doudizhu/engine/path/engine_paths.h"
#include "doudizhu/engine/resource/resource_manager.h"
#include "image_fixture.h"
#include "platform/kernel/path.h"
#include "platform/user/winuser.h"
#include "shell_fixture.h"
#include "test_folder.h"

namespace doudizhu {
namespace {

// The application without its game frame: a plain stand-in.
class TestApp : public DoudizhuApp {
 public:
  using DoudizhuApp::DoudizhuApp;
  // Succeeds without making a frame, so frame_ stays null and WindowProc hands every message to
  // BaseFrame.
  int CreateFrame(engine::GUI*) override { return 1; }
  int QueryClose() override { return 1; }
};

// Filled in the child process only; the parent's copy stays empty, so the child has to write it to
// a file.
std::vector<std::string> progress;

LRESULT CALLBACK LoadingProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == engine::kResourceProgressMessage) {
    // The high word of lparam is the position and the low word the total: 1 << 16 | 2 is noted as
    // "1/2", with " shown" added while the window is visible.
    progress.push_back(std::to_string(lparam >> 16) + "/" + std::to_string(lparam & 0xFFFF) +
                       (IsWindowVisible(window) ? " shown" : ""));
    return 0;
  }
  return DefWindowProcA(window, message, wparam, lparam);
}

HWND MakeLoadingWindow() {
  WNDCLASSA wc{};
  wc.lpfnWndProc = LoadingProc;
  wc.lpszClassName = "LoadingTestWindow";
  RegisterClassA(&wc);
  // Created hidden, as WS_VISIBLE is not given, so a visible window later proves that
  // LoadResources showed it. The centring check relies on the size 100 x 50.
  return CreateWindowExA(0, "LoadingTestWindow", "loading", WS_POPUP, 0, 0, 100, 50, 0, 0, 0, nullptr);
}

class DoudizhuAppTest : public engine::test::TestFolder {
 protected:
  std::string LogText() { return ReadFile(Path("game~0.log")); }
  // Runs a scenario in a child process started as the program in the test's folder. The body
  // returns 0 when all is well or the number of the check that failed, which is all the parent
  // learns of it directly.
  int InChild(const std::function<int()>& body) {
    return engine::test::ExitCodeOfChild([&] {
      engine::test::StartAsProgramIn(folder_);
      return body();
    });
  }
  // Writes a resource list with the given number of textures, t0, t1 and so on, and a picture file
  // for each. With 0 the list is empty but still loads.
  void WriteList(const std::string& name, int textures) {
    std::string list = "<list><resources name=\"\">";
    for (int i = 0; i < textures; ++i) {
      list += "<texture filename=\"t" + std::to_string(i) + ".bmp\" resname=\"t" + std::to_string(i) + "\"/>";
      ::engine::test::BmpSpec spec;
      spec.width = 4, spec.height = 4, spec.bits = 24;
      // Four pixels of 3 bytes make rows of 12 bytes, a multiple of 4, so the bitmap rows need no
      // padding.
      spec.rows.assign(4 * 12, 0x40);
      WriteFile(Path("t" + std::to_string(i) + ".bmp"), ::engine::test::EncodeBmp(spec));
    }
    list += "</resources></list>";
    WriteFile(Path(name), list);
  }
  // Turns the sound off and leaves the other fields at their defaults, which the start record test
  // compares with.
  static FrameConfig Config() {
    FrameConfig config;
    config.soundOn = 0;
    return config;
  }
};

TEST_F(DoudizhuAppTest, LoadsTheNamedListAtOnceReportingToTheLoadingWindow) {
  WriteFile(Path("Config.ini"), "[CONFIG]\r\nSCRIPT=list.xml\r\n");
  WriteList("list.xml", 2);
  const std::string report = Path("progress.txt");
  int code = InChild([&] {
    FrameConfig config = Config();
    config.loadingWindow = MakeLoadingWindow();
    if (config.loadingWindow == 0) return 1;
    TestApp app(config);
    if (app.Initialize(0, "doudizhu", 64, 48, 10, nullptr) != 1) return 2;
    // Nothing may be pending once Initialize returns: the list was loaded at once and not left for
    // later.
    if (engine::GetResourceManager()->PendingCount() != 0) return 3;
    if (engine::GetResourceManager()->GetTexture("t1") == nullptr) return 4;
    RECT rect{};
    GetWindowRect(config.loadingWindow, &rect);
    // 100 and 50 are the size MakeLoadingWindow gave the window.
    if (rect.left != (GetSystemMetrics(SM_CXSCREEN) - 100) / 2 || rect.top != (GetSystemMetrics(SM_CYSCREEN) - 50) / 2)
      return 5;
    // Still visible after Initialize, since it is OnStarted, called in Run, that hides it.
    if (!IsWindowVisible(config.loadingWindow)) return 6;
    // The main window takes the loading window's place.
    PostQuitMessage(0);
    // The quit message is already waiting, so Run completes the start, showing the main window,
    // and then returns instead of looping.
    if (app.Run(0, 30, 1) != 1) return 7;
    if (IsWindowVisible(config.loadingWindow) || !IsWindowVisible(app.GetWindow())) return 8;
    // Written before the child ends, as its memory is lost with it.
    engine::test::WriteLines(report, progress);
    app.Release();
    return 0;
  });
  ASSERT_EQ(code, 0);
  // Each load is reported unless a message of the window was waiting (the
  // first show's paint); the last one always is, with the window shown.
  const std::string reports = ReadFile(report);
  // Positions count from 0, so "1/2" is the second and last of the two textures.
  EXPECT_TRUE(reports == "0/2 shown\n1/2 shown\n" || reports == "1/2 shown\n") << reports;
  const std::string log = LogText();
  EXPECT_NE(log.find("Ready to load the configuration file list.xml resources ."), std::string::npos);
  EXPECT_NE(log.find("ResourceManager : Resource loading completed."), std::string::npos);
  // The folder had no pack before, so LoadResources must have built this one.
  EXPECT_FALSE(ReadFile(Path("resource.dat")).empty());
}

TEST_F(DoudizhuAppTest, ThePackIsBuiltOnlyWhenMissing) {
  struct Case {
    const char* name;
    bool config;  // without one the list is "resource.xml"
    bool packThere;
  } cases[] = {
      {"named list, no pack", true, false},
      {"default list, no pack", false, false},
      {"named list, pack there", true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share one folder. Left in place, the first case's pack would stop the second from
    // building its own, and its Config.ini would still name mine.xml.
    std::remove(Path("resource.dat").c_str());
    std::remove(Path("Config.ini").c_str());
    if (c.config) WriteFile(Path("Config.ini"), "[CONFIG]\r\nSCRIPT=mine.xml\r\n");
    WriteList(c.config ? "mine.xml" : "resource.xml", 1);
    // These bytes are no real pack, so finding them unchanged afterwards shows that the file was
    // not rewritten.
    if (c.packThere) WriteFile(Path("resource.dat"), "kept");
    int code = InChild([&] {
      TestApp app(Config());
      const int ok = app.Initialize(0, "doudizhu", 64, 48, 10, nullptr);
      app.Release();
      return ok == 1 ? 0 : 1;
    });
    EXPECT_EQ(code, 0);
    const std::string pack = ReadFile(Path("resource.dat"));
    if (c.packThere) {
      EXPECT_EQ(pack, "kept");
    } else {
      // The pack is a zip archive, which begins with the letters PK.
      EXPECT_EQ(pack.substr(0, 2), "PK");
    }
  }
}

TEST_F(DoudizhuAppTest, FailuresAreLoggedAndHideTheLoadingWindow) {
  struct Case {
    const char* name;
    bool brokenTexture;
    const char* line;
  } cases[] = {
      {"list missing", false, "Loading resources configuration missing.xml failure!"},
      {"texture broken", true, "Loading resources data failure!"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.brokenTexture) {
      WriteFile(Path("Config.ini"), "[CONFIG]\r\nSCRIPT=list.xml\r\n");
      WriteList("list.xml", 1);
      // Overwrites the good picture WriteList has just made, so the list itself loads and only
      // LoadAll fails.
      WriteFile(Path("t0.bmp"), "not an image");
    } else {
      WriteFile(Path("Config.ini"), "[CONFIG]\r\nSCRIPT=missing.xml\r\n");
    }
    int code = InChild([&] {
      FrameConfig config = Config();
      config.loadingWindow = MakeLoadingWindow();
      TestApp app(config);
      // A LoadResources that returns 0 makes Initialize return 0 as well.
      if (app.Initialize(0, "doudizhu", 64, 48, 10, nullptr) != 0) return 1;
      if (c.brokenTexture && IsWindowVisible(config.loadingWindow)) return 2;
      app.Release();
      return 0;
    });
    EXPECT_EQ(code, 0);
    const std::string log = LogText();
    EXPECT_NE(log.find(c.line), std::string::npos);
    EXPECT_NE(log.find("Can't load resource!"), std::string::npos);
  }
}

TEST_F(DoudizhuAppTest, TheStartRecordComesFromTheFrameRecord) {
  // There is no Config.ini here, so the default list name is used; an empty list lets the start
  // succeed without pictures.
  WriteList("resource.xml", 0);
  int code = InChild([&] {
    FrameConfig config = Config();
    config.noLogFile = 1;
    // Bounded by the size of the caption array, so a longer title would be cut and still end in a
    // zero.
    std::snprintf(config.caption, sizeof config.caption, "%s", "斗地主");
    TestApp app(config);
    const engine::ProgramStart start = app.StartRecord(0);
    // Only the title was set above; the size, style and frame rate are the defaults of FrameConfig
    // as StartRecord passes them on.
    if (std::string(start.title) != "斗地主" || start.width != 800 || start.height != 600 || start.style != 10 ||
        start.framesPerSecond != 30)
      return 1;
    engine::EngineConfig words;
    app.GetConfig(&words);
    // GetConfig does not touch soundLibrary, so it keeps its null.
    if (words.soundOn != 0 || words.noLog != 1 || words.console != 0 || words.soundLibrary != nullptr) return 2;
    if (app.Initialize(0, start.title, 64, 48, start.style, nullptr) != 1) return 3;
    app.Release();
    return 0;
  });
  EXPECT_EQ(code, 0);
  // No log file.
  EXPECT_TRUE(ReadFile(Path("game~0.log")).empty());
}

// The pixels of the loading window's text band (y 107 to 130) that are
// near black and near white (the text's edges are smoothed).
std::pair<int, int> BandInk(HWND window) {
  // Counts black pixels in first and white ones in second. The grey 0x404040 of the test picture
  // is neither, as 0x40 lies between the limits 0x20 and 0xE0, so any ink found on it comes from
  // the text.
  std::pair<int, int> ink{0, 0};
  for (int y = 107; y < kLoadingHeight; ++y) {
    for (int x = 0; x < kLoadingWidth; ++x) {
      const uint32_t pixel = ::engine::test::WindowPixel(window, x, y);
      const uint32_t r = pixel >> 16 & 0xFF, g = pixel >> 8 & 0xFF, b = pixel & 0xFF;
      // The comparison adds 1 when all three channels pass and 0 otherwise.
      ink.first += r < 0x20 && g < 0x20 && b < 0x20;
      ink.second += r > 0xE0 && g > 0xE0 && b > 0xE0;
    }
  }
  return ink;
}

// The dialog of template 118 with its picture (the file, else bitmap 109),
// its size, and the progress text drawn with its shadow; then the start
// showing it while the resources load and hiding it once the table shows.
TEST_F(DoudizhuAppTest, TheLoadingWindowShowsItsPictureAndTheLoadingText) {
  ::engine::test::BmpSpec grey;
  grey.width = kLoadingWidth, grey.height = kLoadingHeight, grey.bits = 24;
  // A row is 136 * 3 = 408 bytes, a multiple of 4, so no padding is needed: 408 * 130 = 53040
  // bytes in all.
  grey.rows.assign(static_cast<size_t>(kLoadingWidth * 3 * kLoadingHeight), 0x40);
  WriteFile(Path("dlg_loading.bmp"), ::engine::test::EncodeBmp(grey));
  WriteFile(Path("Config.ini"), "[CONFIG]\r\nSCRIPT=list.xml\r\n");
  WriteList("list.xml", 3);
  // CreateLoadingWindow takes a system path, so the test folder's path is converted first.
  const std::string picture = platform::ToSystemPath(Path("dlg_loading.bmp"));
  int code = InChild([&] {
    struct Case {
      const char* picture;
      bool file_shown;
    } cases[] = {{picture.c_str(), true}, {"C:\\missing\\dlg_loading.bmp", false}};
    // The first path exists and the second does not, so the second window has to fall back to the
    // bitmap resource.
    for (const Case& c : cases) {
      HWND window = CreateLoadingWindow(0, c.picture);
      if (window == 0) return 1;
      if (IsWindowVisible(window)) return 2;
      RECT rect{};
      GetWindowRect(window, &rect);
      if (rect.right - rect.left != kLoadingWidth || rect.bottom - rect.top != kLoadingHeight) return 3;
      ShowWindow(window, SW_SHOWNOACTIVATE);
      // Paints at once, so the pixels can be read without running a message loop.
      UpdateWindow(window);
      // The file is grey all over, so this one pixel tells it from the bitmap resource.
      if ((::engine::test::WindowPixel(window, 5, 5) == 0x404040) != c.file_shown) return 4;
      // No text before the first progress message; this also needs both pictures to be free of
      // near black and near white in the band.
      if (BandInk(window) != std::pair<int, int>{0, 0}) return 5;
      // Reports position 1 of 3. The dialog writes the same text whatever the numbers are.
      SendMessageA(window, engine::kResourceProgressMessage, 0, 1 << 16 | 3);
      const auto [black, white] = BandInk(window);
      if (black == 0) return 6;
      if (white == 0) return 11;
      DestroyWindow(window);
    }
    FrameConfig config = Config();
    config.loadingWindow = CreateLoadingWindow(0, picture.c_str());
    {
      // The application holds a copy of the configuration, so the local one still has the handle
      // to check after this block has destroyed the application.
      TestApp app(config);
      if (app.Initialize(0, "doudizhu", 64, 48, 10, nullptr) != 1) return 7;
      // White pixels in the band show that the real loading sent its progress to the dialog.
      if (!IsWindowVisible(config.loadingWindow) || BandInk(config.loadingWindow).second == 0) return 8;
      PostQuitMessage(0);
      if (app.Run(0, 30, 1) != 1) return 9;
      if (IsWindowVisible(config.loadingWindow) || !IsWindowVisible(app.GetWindow())) return 10;
      app.Release();
    }
    // The loading window goes with the app.
    if (IsWindow(config.loadingWindow)) return 12;
    return 0;
  });
  EXPECT_EQ(code, 0);
}

}  // namespace
}  // namespace doudizhu
