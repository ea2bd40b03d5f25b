// Building the pending resources with progress posted to a window of the
// headless desktop.
#include "engine/pool/object_pools.h"
#include "engine/resource/resource_manager.h"
#include "platform/display/display.h"
#include "platform/kernel/desktop.h"
#include "platform/user/winuser.h"
#include "resource_fixture.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

namespace engine {
namespace {

using Post = std::tuple<UINT, WPARAM, LPARAM>;
std::vector<Post> g_seen;
// What the window does with the message kListMore while a build runs.
constexpr UINT kListMore = WM_USER + 9;
std::function<void()> g_list_more;

LRESULT CALLBACK Record(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
  if (msg >= WM_USER) g_seen.emplace_back(msg, wparam, lparam);
  if (msg == kListMore && g_list_more) g_list_more();
  return DefWindowProcA(hwnd, msg, wparam, lparam);
}

class ResourceBuild : public test::ResourceTest {
 protected:
  static void SetUpTestSuite() {
    setenv(platform::kEnvDisplay, "headless", 1);
    ASSERT_TRUE(platform::display::Start());
    WNDCLASSA wc{};
    wc.lpfnWndProc = Record;
    wc.lpszClassName = "EngineResourceBuild";
    RegisterClassA(&wc);
  }
  void SetUp() override {
    test::ResourceTest::SetUp();
    window_ = CreateWindowExA(0, "EngineResourceBuild", "progress", WS_POPUP, 0, 0, 50, 20, 0, 0, 0, nullptr);
    ASSERT_NE(window_, 0u);
    g_seen.clear();
    for (const char* name : {"a.png", "b.png", "c.png"}) Write(name, test::SolidPng(2, 2));
    Write("walk.xml", "<animation><aniframe texture=\"a\" rectangle=\"0,0,2,2\"/></animation>");
  }
  void TearDown() override {
    g_list_more = nullptr;
    DestroyWindow(window_);
    test::ResourceTest::TearDown();
  }

  void LoadIndex(const std::string& extra = "") {
    std::string index = "<resources><texture filename=\"a.png\" resname=\"a\"/><texture filename=\"b.png\" "
                        "resname=\"b\"/><texture filename=\"c.png\" resname=\"c\"/>" +
                        extra + "<animation filename=\"walk.xml\" resname=\"walk\"/></resources>";
    ASSERT_TRUE(LoadResourceIndex(index.data(), static_cast<DWORD>(index.size()), nullptr, 0));
  }

  // What the window sees once its queue is pumped empty.
  std::vector<Post> Pump() {
    MSG msg;
    while (PeekMessageA(&msg, window_, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
    return g_seen;
  }

  HWND window_ = 0;
};

TEST_F(ResourceBuild, ProgressIsPostedUnlessAMessageWaitsWhichIsDispatchedInstead) {
  LoadIndex();
  ASSERT_TRUE(PostMessageA(window_, WM_USER + 5, 7, 8));
  ASSERT_TRUE(BuildResources(window_, 0x401));
  EXPECT_EQ(Pump(), (std::vector<Post>{{WM_USER + 5, 7, 8},  // dispatched while the first entry was built
                                       {0x401, 0, 0},        // the start, dispatched with the second entry
                                       {0x401, 1, (2 << 16) | 4},
                                       {0x401, 2, 0}}));
  EXPECT_NE(GetResource(kResourceAnimation, "walk"), nullptr);
}

TEST_F(ResourceBuild, EveryOtherEntryPostsWhenNothingElseWaits) {
  LoadIndex();
  ASSERT_TRUE(BuildResources(window_, 0x401));
  EXPECT_EQ(Pump(),
            (std::vector<Post>{{0x401, 0, 0}, {0x401, 1, (1 << 16) | 4}, {0x401, 1, (3 << 16) | 4}, {0x401, 2, 0}}));
}

TEST_F(ResourceBuild, MessageWmUserOrNoWindowReportsNothing) {
  LoadIndex();
  ASSERT_TRUE(BuildResources(window_, 0x400));
  EXPECT_TRUE(Pump().empty());
  EXPECT_EQ(test::ResourceTest::Names(Manager().Catalogue(kResourceTexture)),
            (test::Lines{"_GLOBAL.a", "_GLOBAL.b", "_GLOBAL.c"}));
}

TEST_F(ResourceBuild, AMissingTextureReportsFailure) {
  LoadIndex("<texture filename=\"gone.png\" resname=\"d\"/>");
  EXPECT_FALSE(BuildResources(window_, 0x401));
  EXPECT_EQ(Pump(), (std::vector<Post>{{0x401, 0, 0}, {0x401, 1, (1 << 16) | 5}, {0x401, 3, 0}}));
  EXPECT_TRUE(Manager().PendingTextures().empty());
  EXPECT_TRUE(Manager().PendingAnimations().empty()) << "the animation was released unbuilt";
  test::Lines missing;
  for (const std::string& line : TakeLog())
    if (line.rfind("missing look: ", 0) == 0) missing.push_back(line);
  EXPECT_EQ(missing, test::Lines{test::MissingLook("_GLOBAL.d", "listed with the file gone.png")});
  EXPECT_EQ(GetResource(kResourceAnimation, "walk"), nullptr);
}

TEST_F(ResourceBuild, TexturesListedWhileTheBuildRunsAreBuiltInTheirTurn) {
  LoadIndex();
  // Handled after the first entry's turn: one name lands between the entries
  // read ahead, one after them.
  g_list_more = [] {
    const std::string more = "<resources><texture filename=\"a.png\" resname=\"bb\"/>"
                             "<texture filename=\"b.png\" resname=\"z\"/></resources>";
    EXPECT_TRUE(LoadResourceIndex(more.data(), static_cast<DWORD>(more.size()), nullptr, 0));
  };
  ASSERT_TRUE(PostMessageA(window_, kListMore, 0, 0));
  ASSERT_TRUE(BuildResources(window_, 0x401));
  const ResourceManager::EntryMap& built = Manager().Catalogue(kResourceTexture);
  EXPECT_EQ(test::ResourceTest::Names(built),
            (test::Lines{"_GLOBAL.a", "_GLOBAL.b", "_GLOBAL.bb", "_GLOBAL.c", "_GLOBAL.z"}));
  uintptr_t previous = 0;
  for (const auto& [name, entry] : built) {
    const auto texture = reinterpret_cast<uintptr_t>(entry->object);
    EXPECT_GT(texture, previous) << name << ": handles in the order of the names";
    previous = texture;
  }
  auto pixels = [&built](const char* name) {
    return GetTextureBitmap(static_cast<DWORD>(reinterpret_cast<uintptr_t>(built.at(name)->object)))->GetPixels();
  };
  EXPECT_EQ(pixels("_GLOBAL.bb"), pixels("_GLOBAL.a"));
  EXPECT_EQ(pixels("_GLOBAL.z"), pixels("_GLOBAL.b"));
}

}  // namespace
}  // namespace engine
