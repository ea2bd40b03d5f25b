// The automation library against the probe program in a child process.
#include "probe_process.h"

#include "platform/automation/testing.h"
#include "platform/kernel/clock.h"
#include "platform/user/messages.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

namespace automation_test {
namespace {

std::string ReadFile(const std::string& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

uint64_t Now() { return platform::clock::NowMs(); }

std::string TextOf(HWND hwnd) {
  auto text = automation::WindowText(hwnd);
  return text ? *text : "(" + text.error() + ")";
}

TEST(Automation, ChildrenOfAForeignWindowAreThoseEnumChildWindowsGivesThere) {
  const std::string list = TestDesktop() + "/children-" + std::to_string(getpid()) + ".txt";
  ProbeProcess probe(list);
  ASSERT_NE(probe.main(), 0u);
  ASSERT_DONE(automation::WaitUntil([&] { return std::filesystem::exists(list); }, "the probe's own list"));
  std::vector<HWND> inside;
  std::istringstream lines(ReadFile(list));
  for (unsigned long h; lines >> h;) inside.push_back(static_cast<HWND>(h));

  auto children = automation::ListChildren(probe.main());
  ASSERT_TRUE(children) << children.error();
  std::vector<HWND> outside;
  for (const auto& c : *children) outside.push_back(c.hwnd);
  EXPECT_EQ(outside, inside);

  struct Row {
    int64_t id;
    const char* class_name;
    const char* text;
    bool visible, enabled;
    RECT client_of_main;  // window rectangle in the main window's client area
  };
  const Row rows[] = {{100, "EDIT", "", true, true, {10, 10, 210, 34}},
                      {101, "BUTTON", "确定", true, true, {220, 10, 300, 34}},
                      {103, "static", "标签", true, true, {15, 55, 115, 75}},
                      {104, "BUTTON", "隐藏", false, false, {10, 200, 90, 224}}};
  auto main = automation::GetWindow(probe.main());
  ASSERT_TRUE(main);
  for (const Row& row : rows) {
    SCOPED_TRACE(row.id);
    const automation::Window* found = nullptr;
    for (const auto& c : *children) {
      if (c.id == row.id) found = &c;
    }
    ASSERT_NE(found, nullptr);
    EXPECT_TRUE(strcasecmp(found->class_name.c_str(), row.class_name) == 0) << found->class_name;
    EXPECT_EQ(found->text, row.text);
    EXPECT_EQ(found->visible, row.visible);
    EXPECT_EQ(found->enabled, row.enabled);
    EXPECT_EQ(found->process_id, probe.pid());
    EXPECT_EQ(found->window.left - main->client.left, row.client_of_main.left);
    EXPECT_EQ(found->window.top - main->client.top, row.client_of_main.top);
    EXPECT_EQ(found->window.right - main->client.left, row.client_of_main.right);
    EXPECT_EQ(found->window.bottom - main->client.top, row.client_of_main.bottom);
  }
}

TEST(Automation, TypedGbkTextAndKeysReachTheFocusWindowOfTheForegroundWindow) {
  ProbeProcess probe;
  ASSERT_NE(probe.main(), 0u);
  const HWND edit = probe.Child(100);
  ASSERT_NE(edit, 0u);
  ASSERT_DONE(automation::Type(probe.main(), "游戏abc"));
  std::string text;
  EXPECT_DONE(automation::WaitUntil([&] { return (text = TextOf(edit)) == "游戏abc"; },
                                    "the typed text in the edit", 10000, probe.main()))
      << text;
  ASSERT_DONE(automation::PressKey(probe.main(), VK_BACK));
  EXPECT_DONE(automation::WaitUntil([&] { return (text = TextOf(edit)) == "游戏ab"; },
                                    "a character taken back", 10000, probe.main()))
      << text;
}

TEST(Automation, AChildWindowIsAnElementThatTakesClicks) {
  ProbeProcess probe;
  ASSERT_NE(probe.main(), 0u);
  auto d = automation::Describe(probe.main());
  ASSERT_TRUE(d) << d.error();
  EXPECT_FALSE(d->hooked);
  const automation::Element* button = d->Find(automation::ElementWithText("确定"));
  ASSERT_NE(button, nullptr) << d->Tree();
  EXPECT_EQ(button->control_id, 101);
  EXPECT_EQ(button->window, probe.main());
  EXPECT_EQ(button->rect.left, 220);
  EXPECT_EQ(button->rect.top, 10);
  const automation::Element* label = d->Find(automation::ElementWithText("标签"));
  ASSERT_NE(label, nullptr) << d->Tree();
  EXPECT_EQ(label->window, probe.Child(102)) << "nested: in its panel's coordinates";
  EXPECT_EQ(label->rect.left, 5);
  ASSERT_DONE(automation::Click(*button));
  EXPECT_DONE(automation::WaitUntil([&] { return automation::WindowText(probe.main()).value() == "已点击"; },
                                    "the title the click gives", 10000, probe.main()));
}

TEST(Automation, AVisibleOnlySearchFindsWhatIsShownAllTheWayUp) {
  ProbeProcess probe;
  ASSERT_NE(probe.main(), 0u);
  ASSERT_NE(probe.Child(106), 0u);
  auto d = automation::Describe(probe.main());
  ASSERT_TRUE(d) << d.error();
  struct Row {
    const char* name;
    bool seen;
  };
  const Row rows[] = {{"ShownChain", true},
                      {"UnderHiddenParent", false},
                      {"UnderHiddenGrandparent", false},
                      {"HiddenItself", false},
                      {"InHiddenWindow", false}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    automation::ElementQuery query = automation::ElementNamed(row.name);
    EXPECT_EQ(d->Find(query) != nullptr, row.seen) << d->Tree();
    EXPECT_EQ(d->FindAll(query).size(), row.seen ? 1u : 0u);
    query.visible = false;
    EXPECT_NE(d->Find(query), nullptr) << "a search of every element still finds it";
  }

  automation::ElementQuery any = automation::ElementNamed("HiddenPanel");
  any.visible = false;
  const automation::Element* hidden_panel = d->Find(any);
  const automation::Element* shown_outer = d->Find(automation::ElementNamed("ShownOuter"));
  ASSERT_NE(hidden_panel, nullptr);
  ASSERT_NE(shown_outer, nullptr);
  EXPECT_EQ(hidden_panel->Find(automation::ElementNamed("Twin")), nullptr);
  const automation::Element* inner_twin = shown_outer->Find(automation::ElementNamed("Twin"));
  ASSERT_NE(inner_twin, nullptr);
  EXPECT_EQ(inner_twin->rect.top, 60);

  auto twin = automation::WaitForElement(probe.main(), automation::ElementNamed("Twin"), 5000);
  ASSERT_TRUE(twin) << twin.error();
  EXPECT_EQ(twin->rect.top, 60) << "the shown one, not the first in a hidden panel";
  EXPECT_EQ(twin->window, probe.Child(105));
}

TEST(Automation, AWindowOfAnEndedProcessIsGoneAtOnce) {
  ProbeProcess probe;
  const HWND main = probe.main();
  ASSERT_NE(main, 0u);
  ASSERT_TRUE(automation::GetWindow(main));
  probe.End();
  const uint64_t start = Now();
  auto gone = automation::GetWindow(main);
  EXPECT_FALSE(gone);
  EXPECT_NE(gone.error().find("no such window"), std::string::npos) << gone.error();
  EXPECT_FALSE(automation::ListChildren(main));
  EXPECT_FALSE(automation::Describe(main));
  EXPECT_FALSE(automation::Click(main, {5, 5}));
  EXPECT_TRUE(automation::WaitForWindowGone(main, 0));
  EXPECT_LT(Now() - start, 2000u);
}

TEST(Automation, AFailedWaitEndsInTimeNamingTheWindowsAndAPicture) {
  ProbeProcess probe;
  ASSERT_NE(probe.main(), 0u);
  const std::string reports = TestDesktop() + "/reports-" + std::to_string(getpid());
  automation::SetReportFolder(reports);
  const uint64_t start = Now();
  auto w = automation::WaitForWindow(automation::WindowOfClass("NeverMade"), 300);
  const uint64_t waited = Now() - start;
  ASSERT_FALSE(w);
  EXPECT_GE(waited, 300u);
  EXPECT_LT(waited, 300u + 5000u) << "the wait and its report";
  EXPECT_NE(w.error().find("class 'NeverMade'"), std::string::npos) << w.error();
  EXPECT_NE(w.error().find("'AutomationProbe' '探针窗口'"), std::string::npos) << w.error();
  const size_t at = w.error().find(" in " + reports);
  ASSERT_NE(at, std::string::npos) << w.error();
  const std::string folder = w.error().substr(at + 4);
  char name[64];
  std::snprintf(name, sizeof name, "/%u-%08x.png", static_cast<unsigned>(probe.pid()), probe.main());
  EXPECT_TRUE(std::filesystem::exists(folder + name)) << folder + name << "\n" << w.error();
}

TEST(Automation, DescribeHooksThatFailGiveErrorAnswers) {
  ProbeProcess probe;
  ASSERT_NE(probe.main(), 0u);
  struct Row {
    const char* window_class;
    DWORD error;
    DWORD timeout_ms;  // generous where the hook answers at once, so load cannot turn it into a time-out
  };
  const Row rows[] = {{"ThrowingHook", ERROR_INVALID_DATA, 5000},
                      {"BigHook", ERROR_INSUFFICIENT_BUFFER, 5000},
                      {"SlowHook", ERROR_TIMEOUT, 500}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.window_class);
    const HWND window = probe.Window(row.window_class);
    ASSERT_NE(window, 0u);
    std::string json = "untouched";
    const uint64_t start = Now();
    EXPECT_FALSE(platform::user::DescribeWindow(window, &json, row.timeout_ms));
    EXPECT_EQ(GetLastError(), row.error);
    EXPECT_EQ(json, "untouched");
    EXPECT_LT(Now() - start, row.timeout_ms + 2500u) << "never a hung caller";
  }
  EXPECT_TRUE(automation::Describe(probe.main())) << "the process still answers";
}

}  // namespace
}  // namespace automation_test
