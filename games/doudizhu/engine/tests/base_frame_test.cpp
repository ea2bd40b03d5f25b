// The application object started for real on the headless desktop: each
// scenario in a child process (the log, the root and the first show happen
// once per process), with the frozen test clock pacing the frame loop.
#include "doudizhu/engine/app/base_frame.h"

#include "child_lines.h"
#include "child_process.h"
#include "doudizhu/engine/path/engine_paths.h"
#include "doudizhu/engine/resource/resource_manager.h"
#include "doudizhu/engine/scene/scene_canvas.h"
#include "doudizhu/engine/scene/scene_functions.h"
#include "doudizhu/engine/surface/surface.h"
#include "image_fixture.h"
#include "platform/kernel/clock.h"
#include "platform/kernel/module.h"
#include "platform/kernel/path.h"
#include "platform/user/messages.h"
#include "platform/user/modal.h"
#include "platform/user/winuser.h"
#include "shell_fixture.h"
#include "test_folder.h"

#include <cstdio>
#include <string>
#include <vector>

namespace doudizhu::engine {
namespace {

// What a scenario wants the application to do. The defaults load nothing, succeed at each stage,
// agree to close and quit in the fourth frame.
struct Script {
  int pendingTextures = 0;
  int loadResult = 1;
  int createResult = 1;
  int queryClose = 1;
  bool quitAtFirstProgress = false;
  int quitAfterFrames = 4;
  // Frames count from 1, so -1 matches none.
  int slowFrame = -1;  // this frame's update takes `slowMs`
  DWORD slowMs = 0;
  bool markBackBuffer = false;  // each update notes a back-buffer pixel, then marks it
  bool dropChild = false;       // the first update removes a child of two records for deletion
};

// Records what happens as short lines.
std::vector<std::string> events;
// These lists fill up inside the child process, so the parent cannot read them; events go through
// a file, and times are first turned into events.
std::vector<uint64_t> frame_starts;
std::vector<float> steps;

void Record(const std::string& line) { events.push_back(line); }

// The one element in the frame, used as a probe: its update sees each frame's start time and step,
// and carries out what the script asks for in that frame.
class Ticker : public GUI {
 public:
  explicit Ticker(const Script& script) : script_(script) {}
  int OnUpdate(float seconds) override {
    frame_starts.push_back(platform::clock::NowMs());
    steps.push_back(seconds);
    // Taken after the step is stored, so the first update is frame 1.
    const int frame = static_cast<int>(steps.size());
    if (frame == script_.slowFrame) Sleep(script_.slowMs);
    if (script_.dropChild) {
      if (frame == 1) {
        GUI* doomed = new GUI;
        doomed->Create("doomed", 2, 2, nullptr, nullptr);
        GUI* inner = new GUI;
        inner->Create("inner", 1, 1, nullptr, nullptr);
        doomed->AddChild(inner, 0, 0);
        AddChild(doomed, 0, 0);
        // Counted with both elements already in the tree, so a difference of 0 after the removal
        // shows that they are still alive.
        const int32_t before = GetLiveGuiCount();
        RemoveChild(doomed, 1);
        Record("removed " + std::to_string(GetLiveGuiCount() - before));
      } else if (frame == 2) {
        // Compared with the count taken at the end of the first frame's branch, when the removed
        // pair was still included; -2 therefore means that both are gone.
        Record("next frame " + std::to_string(GetLiveGuiCount() - live_at_first_));
      }
      if (frame == 1) live_at_first_ = GetLiveGuiCount();
    }
    if (script_.markBackBuffer) {
      // Read before it is marked, so the text shows what the previous frame left: the marker
      // 123456 if nothing cleared it, otherwise the clear colour. The alpha byte is masked off.
      uint32_t& pixel = GetMainScene()->back_buffer()->pixels()[0];
      char text[16];
      std::snprintf(text, sizeof text, "pixel %06x", pixel & 0xFFFFFF);
      Record(text);
      pixel = 0xFF123456;
    }
    // The quit is merely posted, so this update still runs to its end.
    if (frame == script_.quitAfterFrames) PostQuitMessage(0);
    return GUI::OnUpdate(seconds);
  }

  int32_t live_at_first_ = 0;

 private:
  Script script_;
};

// Writes each call of the application's hooks into the event list with the window's visibility, so
// a test can compare the whole start-up order at once.
class TestApp : public BaseFrame {
 public:
  explicit TestApp(const Script& script) : script_(script) {}
  // Sound is off, so these tests need no sound library.
  void GetConfig(EngineConfig* config) override { config->soundOn = 0; }
  int LoadResources() override {
    // The list names t0.bmp, t1.bmp and so on, the files that WriteTextures makes, so a scenario
    // with pending textures has to write at least as many first.
    if (script_.pendingTextures > 0) {
      std::string list = "<list><resources name=\"\">";
      for (int i = 0; i < script_.pendingTextures; ++i)
        list += "<texture filename=\"t" + std::to_string(i) + ".bmp\" resname=\"t" + std::to_string(i) + "\"/>";
      list += "</resources></list>";
      if (GetResourceManager()->LoadResourceList(list.c_str(), static_cast<DWORD>(list.size()), nullptr) == 0) return 0;
    }
    return script_.loadResult;
  }
  int CreateFrame(GUI* root) override {
    Record(std::string("create visible=") + (IsWindowVisible(GetWindow()) ? "1" : "0"));
    if (script_.createResult == 0) return 0;
    auto* ticker = new Ticker(script_);
    ticker->Create("ticker", 10, 10, nullptr, nullptr);
    // The answer of AddChild doubles as the success value, so a ticker that could not be attached
    // fails the start.
    return root->AddChild(ticker, 0, 0);
  }
  int OnStarted() override {
    Record(std::string("started visible=") + (IsWindowVisible(GetWindow()) ? "1" : "0"));
    return 1;
  }
  int QueryClose() override {
    Record("query close");
    return script_.queryClose;
  }
  void OnLoadProgress(int32_t stage, int32_t percent) override {
    Record("progress " + std::to_string(stage) + " " + std::to_string(percent) +
           (IsWindowVisible(GetWindow()) ? " shown" : ""));
    if (script_.quitAtFirstProgress) PostQuitMessage(0);
  }

 private:
  Script script_;
};

// Starts each scenario in its own process and gathers what it leaves behind: an exit code, the log
// and the events file.
class BaseFrameTest : public test::TestFolder {
 protected:
  std::string LogText() { return ReadFile(Path("game~0.log")); }
  // Runs `body` in a child with the program in the test folder, message
  // boxes answered and logged to `boxes`, and the frozen clock.
  int InChild(const std::function<int(std::vector<platform::user::ModalRequest>&)>& body) {
    // The body's result becomes the child's exit code. Each check in a body returns a different
    // number, so a failing test tells which check stopped it; 0 means that all passed.
    return test::ExitCodeOfChild([&] {
      test::StartAsProgramIn(folder_);
      platform::clock::SetTestClock(1000000, 0);
      std::vector<platform::user::ModalRequest> boxes;
      // Answering OK at once keeps a message box from blocking a test without a user; the request
      // is kept so that the body can check its text.
      platform::user::SetModalHandler([&](const platform::user::ModalRequest& request) {
        boxes.push_back(request);
        return platform::user::ModalAnswer{IDOK, ""};
      });
      return body(boxes);
    });
  }
  void WriteTextures(int count) {
    ::engine::test::BmpSpec spec;
    spec.width = 4, spec.height = 4, spec.bits = 24;
    // Four pixels of three bytes make rows of 12, already a multiple of four, so the bitmap needs
    // no padding.
    spec.rows.assign(4 * 12, 0x40);
    for (int i = 0; i < count; ++i) WriteFile(Path("t" + std::to_string(i) + ".bmp"), ::engine::test::EncodeBmp(spec));
  }
  // The events of the child, written to a file it leaves behind.
  std::string SaveEvents() const { return folder_ + "/events.txt"; }
  static void WriteEvents(const std::string& path) { test::WriteLines(path, events); }
  std::vector<std::string> ReadEvents() const { return test::ReadLines(SaveEvents()); }
};

TEST_F(BaseFrameTest, LoadsPendingResourcesShowsAndRunsUntilQuit) {
  WriteTextures(2);
  const std::string path = SaveEvents();
  int code = InChild([&](std::vector<platform::user::ModalRequest>&) {
    Script script;
    script.pendingTextures = 2;
    TestApp app(script);
    if (app.Initialize(0, "test", 64, 48, kFrameMinimizeBox | kFrameDoubleClicks, nullptr) != 1) return 1;
    if (GetActiveFrame() != &app) return 2;
    // One application at a time: while the first is active, the second must fail and get no
    // window.
    TestApp second(script);
    if (second.Initialize(0, "second", 64, 48, 0, nullptr) != 0 || second.GetWindow() != 0) return 3;
    char class_name[64] = {};
    GetClassNameA(app.GetWindow(), class_name, sizeof(class_name));
    if (std::string(class_name) != kMainWindowClass) return 4;
    if (std::string(app.GetRoot()->GetName()) != "test" || app.GetRoot()->GetWidth() != 64) return 5;
    if (app.Run(0, 0, 1) != 1) return 6;
    // Saved from inside the child, since its event list ends with the process.
    WriteEvents(path);
    app.Release();
    return 0;
  });
  ASSERT_EQ(code, 0);
  // The window is still hidden at the first progress report and visible from the next one on. Each
  // of the two textures adds 50 percent, and the frame is created after both are in.
  EXPECT_EQ(ReadEvents(), (std::vector<std::string>{"progress 0 0", "progress 2 50 shown", "progress 2 100 shown",
                                                    "progress 1 0 shown", "create visible=1", "started visible=1"}));
  EXPECT_NE(LogText().find("Successful release."), std::string::npos);
}

// With nothing to load, the frame is created while the window is still hidden; it is visible by
// the time OnStarted runs.
TEST_F(BaseFrameTest, WithoutPendingResourcesThereIsNoProgressAndNoEarlyShow) {
  const std::string path = SaveEvents();
  int code = InChild([&](std::vector<platform::user::ModalRequest>&) {
    TestApp app(Script{});
    if (app.Initialize(0, "test", 64, 48, 0, nullptr) != 1) return 1;
    if (app.Run(0, 30, 1) != 1) return 2;
    WriteEvents(path);
    app.Release();
    return 0;
  });
  ASSERT_EQ(code, 0);
  EXPECT_EQ(ReadEvents(), (std::vector<std::string>{"create visible=0", "started visible=1"}));
}

TEST_F(BaseFrameTest, QuitDuringTheResourcePhaseEndsBeforeTheFrameShows) {
  WriteTextures(2);
  const std::string path = SaveEvents();
  int code = InChild([&](std::vector<platform::user::ModalRequest>&) {
    Script script;
    script.pendingTextures = 2;
    script.quitAtFirstProgress = true;
    TestApp app(script);
    if (app.Initialize(0, "test", 64, 48, 0, nullptr) != 1) return 1;
    // Quitting early is a normal end, so Run still answers 1, but the frame is never created.
    if (app.Run(0, 30, 1) != 1) return 2;
    WriteEvents(path);
    app.Release();
    return 0;
  });
  ASSERT_EQ(code, 0);
  EXPECT_EQ(ReadEvents(), (std::vector<std::string>{"progress 0 0"}));
}

TEST_F(BaseFrameTest, FramesArePacedAndASlowFrameStartsTheNextAtOnce) {
  const std::string path = SaveEvents();
  int code = InChild([&](std::vector<platform::user::ModalRequest>&) {
    Script script;
    script.quitAfterFrames = 5;
    script.slowFrame = 2;
    script.slowMs = 50;
    TestApp app(script);
    if (app.Initialize(0, "test", 64, 48, 0, nullptr) != 1) return 1;
    if (app.Run(0, 0, 1) != 1) return 2;
    // Five frames give four gaps, so the loop starts at 1. The step is in seconds; adding 0.5
    // rounds it to whole milliseconds, as 0.033 may be held as slightly less.
    for (size_t i = 1; i < frame_starts.size(); ++i)
      Record("gap " + std::to_string(frame_starts[i] - frame_starts[i - 1]) + " step " +
             std::to_string(static_cast<int>(steps[i] * 1000.0f + 0.5f)));
    WriteEvents(path);
    app.Release();
    return 0;
  });
  ASSERT_EQ(code, 0);
  // 1000 / 30 = 33 ms; the 50 ms frame is followed at once by one that
  // advances by 50 ms.
  EXPECT_EQ(ReadEvents(), (std::vector<std::string>{"create visible=0", "started visible=1", "gap 33 step 33",
                                                    "gap 50 step 50", "gap 33 step 33", "gap 33 step 33"}));
}

// With 0 the mark written in one frame is still there in the next; with a colour, later frames
// find that colour instead.
TEST_F(BaseFrameTest, AClearColourOfZeroRequestsNoClear) {
  struct Case {
    uint32_t clear;
    const char* afterFirst;
  } cases[] = {{0, "pixel 123456"}, {0xFF00FF00, "pixel 00ff00"}};
  for (const Case& c : cases) {
    const std::string path = SaveEvents();
    int code = InChild([&](std::vector<platform::user::ModalRequest>&) {
      Script script;
      script.markBackBuffer = true;
      // Three frames are needed: the first shows the starting state, the other two what happens
      // between frames.
      script.quitAfterFrames = 3;
      TestApp app(script);
      if (app.Initialize(0, "test", 64, 48, 0, nullptr) != 1) return 1;
      if (app.Run(c.clear, 30, 1) != 1) return 2;
      WriteEvents(path);
      app.Release();
      return 0;
    });
    ASSERT_EQ(code, 0);
    // The first frame finds what the first show cleared to.
    EXPECT_EQ(ReadEvents(), (std::vector<std::string>{"create visible=0", "started visible=1", "pixel 000000",
                                                      c.afterFirst, c.afterFirst}))
        << c.clear;
  }
}

TEST_F(BaseFrameTest, ElementsRemovedForDeletionGoAtTheEndOfTheFrame) {
  const std::string path = SaveEvents();
  int code = InChild([&](std::vector<platform::user::ModalRequest>&) {
    Script script;
    script.dropChild = true;
    script.quitAfterFrames = 3;
    TestApp app(script);
    if (app.Initialize(0, "test", 64, 48, 0, nullptr) != 1) return 1;
    if (app.Run(0, 30, 1) != 1) return 2;
    WriteEvents(path);
    app.Release();
    return 0;
  });
  ASSERT_EQ(code, 0);
  // Alive through the frame that removed it; both records gone by the next.
  EXPECT_EQ(ReadEvents(), (std::vector<std::string>{"create visible=0", "started visible=1", "removed 0",
                                                    "next frame -2"}));
}

TEST_F(BaseFrameTest, CloseOnlyWhenTheApplicationAgrees) {
  const std::string path = SaveEvents();
  int code = InChild([&](std::vector<platform::user::ModalRequest>&) {
    Script script;
    script.queryClose = 0;
    // Too many frames to be reached, so an end of the run can't come from the ticker.
    script.quitAfterFrames = 1000000;
    TestApp app(script);
    if (app.Initialize(0, "test", 64, 48, 0, nullptr) != 1) return 1;
    // Sent, not posted, so the question has been asked and answered before the next line looks at
    // the window.
    SendMessageA(app.GetWindow(), WM_CLOSE, 0, 0);
    if (!IsWindow(app.GetWindow())) return 2;
    // Alt+F4 is swallowed: no close question at all.
    SendMessageA(app.GetWindow(), WM_SYSKEYDOWN, VK_F4, 0);
    app.Release();
    // Written after the release, so a close question asked while shutting down would show up as a
    // second event.
    WriteEvents(path);
    return 0;
  });
  ASSERT_EQ(code, 0);
  EXPECT_EQ(ReadEvents(), (std::vector<std::string>{"query close"}));
}

TEST_F(BaseFrameTest, AgreedCloseDestroysTheWindowAndEndsTheLoop) {
  int code = InChild([&](std::vector<platform::user::ModalRequest>&) {
    Script script;
    script.quitAfterFrames = 1000000;
    TestApp app(script);
    if (app.Initialize(0, "test", 64, 48, 0, nullptr) != 1) return 1;
    // Posted before the loop starts, so it waits in the queue until Run handles it. The script
    // agrees to close, and the destroyed window is what ends the loop.
    PostMessageA(app.GetWindow(), WM_CLOSE, 0, 0);
    if (app.Run(0, 30, 1) != 1) return 2;
    if (IsWindow(app.GetWindow())) return 3;
    app.Release();
    return 0;
  });
  EXPECT_EQ(code, 0);
}

// The two failures surface at different points: refused resources make Initialize answer 0 and
// leave no active application, while a refused frame lets Initialize pass and makes Run answer 0.
// The window outlives the first and is gone after the second.
TEST_F(BaseFrameTest, FailuresReportAndAnswerZero) {
  struct Case {
    const char* name;
    int loadResult, createResult;
    const char* logLine;
    bool windowLeft;
  } cases[] = {
      {"resources", 0, 1, "Can't load resource!", true},
      {"frame", 1, 0, "Can't initialize base frame!", false},
  };
  for (const Case& c : cases) {
    int code = InChild([&](std::vector<platform::user::ModalRequest>&) {
      Script script;
      script.loadResult = c.loadResult;
      script.createResult = c.createResult;
      TestApp app(script);
      int ok = app.Initialize(0, "test", 64, 48, 0, nullptr);
      if (c.loadResult == 0) {
        if (ok != 0 || GetActiveFrame() != nullptr) return 1;
      } else if (ok != 1 || app.Run(0, 30, 1) != 0) {
        return 2;
      }
      if ((IsWindow(app.GetWindow()) != 0) != c.windowLeft) return 3;
      app.Release();
      return 0;
    });
    EXPECT_EQ(code, 0) << c.name;
    EXPECT_NE(LogText().find(c.logLine), std::string::npos) << c.name;
  }
}

TEST_F(BaseFrameTest, AWindowThatCannotBeMadeGivesTheHintBox) {
  int code = InChild([&](std::vector<platform::user::ModalRequest>& boxes) {
    // The class is taken already, by one whose windows refuse to be made.
    WNDCLASSA wc{};
    wc.lpfnWndProc = [](HWND window, UINT message, WPARAM wparam, LPARAM lparam) -> LRESULT {
      // Answering FALSE to WM_NCCREATE makes Windows give up creating the window, so the creation
      // call returns 0.
      return message == WM_NCCREATE ? FALSE : DefWindowProcA(window, message, wparam, lparam);
    };
    wc.lpszClassName = kMainWindowClass;
    wc.hInstance = reinterpret_cast<HINSTANCE>(GetModuleHandleA(nullptr));
    if (RegisterClassA(&wc) == 0) return 5;
    TestApp app(Script{});
    if (app.Initialize(0, "test", 64, 48, 0, nullptr) != 0) return 1;
    if (app.GetWindow() != 0) return 4;
    if (boxes.size() != 1) return 2;
    if (boxes[0].text != "Can't create window!" || boxes[0].caption != "Hint!" || boxes[0].owner != 0) return 3;
    app.Release();
    return 0;
  });
  EXPECT_EQ(code, 0);
}

TEST_F(BaseFrameTest, ReleaseReportsOnlyElementsNeverDeleted) {
  struct Case {
    bool leak;
    size_t boxes;
  } cases[] = {{false, 0}, {true, 1}};
  for (const Case& c : cases) {
    int code = InChild([&](std::vector<platform::user::ModalRequest>& boxes) {
      TestApp app(Script{});
      if (app.Initialize(0, "test", 64, 48, 0, nullptr) != 1) return 1;
      // Taken after Initialize, so the elements it made itself are already in the count.
      const int32_t before = GetLiveGuiCount();
      GUI* branch = new GUI;
      branch->Create("branch", 10, 10, nullptr, nullptr);
      for (int i = 0; i < 3; ++i) {
        GUI* leaf = new GUI;
        leaf->Create("leaf", 2, 2, nullptr, nullptr);
        branch->AddChild(leaf, i, 0);
      }
      app.GetRoot()->AddChild(branch, 0, 0);
      // The branch and its three leaves make 4.
      if (GetLiveGuiCount() != before + 4) return 2;
      // Removed with deletion: alive until the end of the frame.
      app.GetRoot()->RemoveChild(branch, 1);
      // One entry is pending although four elements wait, because the leaves go together with
      // their branch.
      if (GetLiveGuiCount() != before + 4 || PendingDeletionCount() != 1) return 3;
      FlushDeletedElements();
      if (GetLiveGuiCount() != before) return 4;
      // This element is not attached to the tree, so releasing the application cannot reach it and
      // has to report it.
      if (c.leak) (new GUI)->Create("leaked", 1, 1, nullptr, nullptr);
      app.Release();
      // Release takes down the application's own elements too, so the count falls to 0, or to 1
      // with the leaked one.
      if (GetLiveGuiCount() != (c.leak ? 1 : 0)) return 5;
      if (boxes.size() != c.boxes) return 6;
      if (c.leak && boxes[0].text != "提示 : 1个UI在程序退出时未删除或释放!") return 7;
      return 0;
    });
    EXPECT_EQ(code, 0) << c.leak;
  }
}

}  // namespace
}  // namespace doudizhu::engine
