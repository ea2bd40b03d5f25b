// Main-view windows on the headless desktop: the factory and the reference
// count, the requests of the framework, window messages to the caller and
// the resource packs a window loads.
#include "chess/framework/main_view.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <vector>

#include "chess/controls/card_hand.h"
#include "chess/controls/cards_list.h"
#include "chess/controls/clock.h"
#include "chess/engine/resource_manager.h"
#include "chess/framework/pools.h"
#include "engine/pack/resource_packs.h"
#include "framework_fixture.h"
#include "platform/kernel/file.h"

namespace chess::framework {
namespace {

using ::chess::engine::GUI;

// A key command record: the key, then bytes at their offsets.
std::vector<uint8_t> KeyRecord(size_t size, const std::string& key,
                               std::vector<std::pair<size_t, std::vector<uint8_t>>> fields = {}) {
  // The zero fill ends the key, which is copied without its own terminator, so a key has to be
  // shorter than its field.
  std::vector<uint8_t> record(size, 0);
  std::memcpy(record.data(), key.data(), key.size());
  // Each entry overwrites bytes from its offset on, and nothing checks the end: {64, {2, 0, 5, 9}}
  // sets bytes 64 to 67, so the record must be at least 68 long.
  for (const auto& [at, bytes] : fields) std::memcpy(record.data() + at, bytes.data(), bytes.size());
  return record;
}

// Gives every test a parent window and one main-view object that has not been opened yet; a test
// calls Open when it needs the real window.
class MainViewTest : public test::FrameworkTest {
 protected:
  void SetUp() override {
    FrameworkTest::SetUp();
    MakeWindow(400, 300);
    ASSERT_EQ(CreateMainViewWindow(kIidMainViewWindow, &made_), 0);
    // The factory returns the object with one reference, and the smart pointer takes it over.
    // made_ remains a plain copy that owns nothing.
    window_object_.reset(made_);
  }
  void TearDown() override {
    // The main view goes before the base class tears down the fixture it was created in.
    window_object_.reset();
    FrameworkTest::TearDown();
  }
  HWND Open(int32_t width = 300, int32_t height = 200) {
    return window_object_->Create("游戏区", width, height, ::chess::engine::kShellChild, window_, folder_.c_str());
  }
  int Request(uint32_t code, void* buffer, uint32_t size) {
    return window_object_->Request(&caller_, code, buffer, size);
  }
  int Build(const std::string& groups, const char* key = "main") {
    // Each call rewrites screens.xml with the given groups, so a later request in the same test
    // that names the file sees the latest ones.
    WriteScreens("screens.xml", {groups});
    BuildRequest request = BuildOf(Path("screens.xml"), key);
    return Request(kRequestBuild, &request, sizeof request);
  }

  MainViewWindow* made_ = nullptr;
  MainViewWindowPtr window_object_;
  test::RecordingCaller caller_;
};

TEST_F(MainViewTest, FactoryAndInterfaces) {
  MainViewWindow* out = nullptr;
  const GUID other = {1, 2, 3, {4, 5, 6, 7, 8, 9, 10, 11}};
  EXPECT_EQ(CreateMainViewWindow(kIidMainViewWindow, nullptr), kNoOutPointer);
  EXPECT_EQ(CreateMainViewWindow(other, &out), kOtherInterface);
  // A refused interface leaves the caller's pointer untouched, still null.
  EXPECT_EQ(out, nullptr);
  ASSERT_EQ(CreateMainViewWindow(kIidMainViewWindow2, &out), 0);
  EXPECT_EQ(out->references(), 1u);
  void* again = nullptr;
  EXPECT_EQ(out->QueryInterface(other, &again), kOtherInterface);
  EXPECT_EQ(out->QueryInterface(kIidMainViewWindow, nullptr), kNoOutPointer);
  EXPECT_EQ(out->QueryInterface(kIidMainViewWindow, &again), 0);
  EXPECT_EQ(again, out);
  // The factory gave one reference and the successful QueryInterface a second, so the releases
  // count down to 1 and then 0. The refused queries added none.
  EXPECT_EQ(out->Release(), 1u);
  EXPECT_EQ(out->Release(), 0u);  // freed
}

TEST_F(MainViewTest, CreatedOnceStartedAtFiftyAndFilledByTheView) {
  // The same null request is refused once the window is open, as the next test but one line of its
  // own shows with -1.
  EXPECT_EQ(Request(kRequestFind, nullptr, 0), 0);  // no main view yet: nothing to refuse
  const HWND first = Open();
  ASSERT_NE(first, 0u);
  // A second Create returns the existing window and ignores the new size, which is why the view
  // below is still 300 wide.
  EXPECT_EQ(Open(100, 100), first);
  ::chess::engine::GuiShell* shell = window_object_->shell();
  EXPECT_EQ(shell->GetFrameRate(), 50u);
  MainView* view = window_object_->view();
  ASSERT_NE(view, nullptr);
  EXPECT_STREQ(view->GetName(), "主视图");
  EXPECT_EQ(view->GetWidth(), 300);
  // The view holds the shell's callback role, which ties the shell's events to it.
  EXPECT_EQ(shell->GetRoleHolder(::chess::engine::kRoleCallback), view);
  window_object_->SetWindowRect(0, 0, 220, 120, TRUE, FALSE);
  EXPECT_EQ(view->GetWidth(), 220);
  EXPECT_EQ(view->GetHeight(), 120);
}

TEST_F(MainViewTest, BuildFindAndTheBinderRequests) {
  ASSERT_NE(Open(), 0u);
  ASSERT_EQ(Build(R"(<GUI Key="main" Type="Gui" Caption="main" Size="300,200">)"
                  R"(<GUI Key="ok" Type="Button" Caption="ok" Res="Skin.Button" Offset="10,10"/>)"
                  R"(<GUI Key="box" Type="Gui" Caption="box" Size="50,40" Offset="100,50"/></GUI>)"),
            0);
  // The record is both question and answer: the request writes the control it found into element.
  FindRequest find = FindOf("box");
  ASSERT_EQ(Request(kRequestFind, &find, sizeof find), 0);
  ASSERT_NE(find.element, nullptr);
  EXPECT_EQ(find.element->GetX(), 100);
  // An empty key stands for the main view itself and is not an error.
  FindRequest view = FindOf("");
  ASSERT_EQ(Request(kRequestFind, &view, sizeof view), 0);
  EXPECT_EQ(view.element, window_object_->view());
  FindRequest missing = FindOf("nobody");
  EXPECT_EQ(Request(kRequestFind, &missing, sizeof missing), -1);
  EXPECT_EQ(Request(kRequestFind, nullptr, 0), -1);

  // Key commands: each size exactly, then the control of the key.
  uint8_t show[68] = {};
  std::strcpy(reinterpret_cast<char*>(show), "box");
  EXPECT_EQ(Request(50, show, sizeof show), 0);
  EXPECT_FALSE(find.element->IsVisible());
  // One byte less than the record is refused, although the key in it is valid.
  EXPECT_EQ(Request(50, show, 67), -1);
  uint8_t enable[68] = {};
  std::strcpy(reinterpret_cast<char*>(enable), "box");  // not a button
  EXPECT_EQ(Request(200, enable, sizeof enable), -1);
  std::strcpy(reinterpret_cast<char*>(enable), "ok");
  // The same command and size now succeed, so the refusal of "box" came from the type of the
  // control.
  EXPECT_EQ(Request(200, enable, sizeof enable), 0);
  uint8_t clock[72] = {};
  EXPECT_EQ(Request(205, clock, 71), -1);
  // The binder's services: layout by key, the empty text of 10.
  char key[64] = "box";
  EXPECT_EQ(Request(15, key, sizeof key), 0);
  EXPECT_EQ(Request(17, key, sizeof key), 0);
  char nobody[64] = "nobody";
  EXPECT_EQ(Request(15, nobody, sizeof nobody), -1);
  char empty[64] = "";
  EXPECT_EQ(Request(10, empty, sizeof empty), 0);
  // The key exists, but its 64 bytes are not a FindRequest, so the size check has to come before
  // anything is written to element.
  EXPECT_EQ(Request(kRequestFind, key, sizeof key), -1);  // not a find record's size
  EXPECT_EQ(Request(99, key, sizeof key), -1);

  // A build needs a caller that answers the notification interface.
  BuildRequest request = BuildOf(Path("screens.xml"), "main");
  // The null caller is the sole difference from a build that works, as file and key are the same.
  EXPECT_EQ(window_object_->Request(nullptr, kRequestBuild, &request, sizeof request), -1);
  // The file is readable but has no group called "absent", which is a failure too.
  EXPECT_EQ(Build("<GUI Key=\"x\" Type=\"Gui\" Caption=\"x\"/>", "absent"), -1);
}

// The clock, hand and card-row commands go through the view's requests to
// their controls like the show and text commands.
TEST_F(MainViewTest, ClockHandAndRowCommands) {
  ASSERT_NE(Open(), 0u);
  ASSERT_EQ(Build(R"(<GUI Key="main" Type="Gui" Caption="main" Size="300,200">)"
                  R"(<GUI Key="clock" Type="Clock" Caption="clock" Res="Skin.Button" ResNum="Skin.Button"/>)"
                  R"(<GUI Key="hand" Type="PlayCard" Caption="hand" Size="0,0" Offset="10,100"/>)"
                  R"(<GUI Key="rows" Type="CardsList" Caption="rows" Res="Skin.Button" ResBtnClose="Skin.Button")"
                  R"( ResHint="Skin.Button" Size="0,0"/></GUI>)"),
            0);
  // Returns null for a key that is not found, so the assertion below covers all three look-ups at
  // once.
  auto find = [&](const char* key) {
    FindRequest request = FindOf(key);
    return Request(kRequestFind, &request, sizeof request) == 0 ? request.element : nullptr;
  };
  // These casts are unchecked and depend on the Type attributes above; changing a Type means
  // changing its cast.
  auto* clock = static_cast<controls::uiClock*>(find("clock"));
  auto* hand = static_cast<controls::uiPlayCards*>(find("hand"));
  auto* rows = static_cast<controls::uiCardsList*>(find("rows"));
  ASSERT_TRUE(clock != nullptr && hand != nullptr && rows != nullptr);
  // Asks the hand anew on each call, so every check sees the state after its own command.
  auto cards = [&] {
    controls::CardCodes codes;
    hand->GetCards(&codes);
    return codes;
  };

  struct Case {
    const char* name;
    uint32_t code;
    std::vector<uint8_t> record;
    int result;
    std::function<void(const std::vector<uint8_t>&)> check;
  };
  // The cases share the three controls and run in order: the stop needs the start before it, the
  // read returns the cards just set, and the clearing removes the row just added.
  const Case cases[] = {
      {"clock started", 205, KeyRecord(72, "clock", {{64, {7, 0, 0, 0, 30}}}), 0,
       [&](const auto&) { EXPECT_TRUE(clock->IsRunning() && clock->IsVisible()); }},
      {"a hand is no clock", 205, KeyRecord(72, "hand", {{64, {7, 0, 0, 0, 30}}}), -1, nullptr},
      {"clock stopped", 206, KeyRecord(68, "clock"), 0,
       [&](const auto&) { EXPECT_FALSE(clock->IsRunning() || clock->IsVisible()); }},
      {"cards set", 220, KeyRecord(390, "hand", {{64, {2, 0, 5, 9}}}), 0,
       [&](const auto&) { EXPECT_EQ(cards(), (std::vector<uint8_t>{5, 9})); }},
      {"cards read into the record", 221, KeyRecord(390, "hand"), 0,
       [](const auto& record) {
         // The record went in with the key alone, so the count 2 and the codes 5 and 9 were
         // written back by the request.
         EXPECT_EQ(record[64], 2);
         EXPECT_EQ(record[66], 5);
         EXPECT_EQ(record[67], 9);
       }},
      {"a short read", 221, KeyRecord(389, "hand"), -1, nullptr},
      {"cards moved into the hand without a source", 225,
       KeyRecord(458, "nobody", {{64, {'h', 'a', 'n', 'd'}}, {128, {1, 0, 7}}, {454, {3}}}), 1,
       [&](const auto&) { EXPECT_EQ(cards(), (std::vector<uint8_t>{7})); }},
      {"row added", 231, KeyRecord(458, "rows", {{64, {2, 0, 5, 9}}, {390, {'p', 'a', 'i', 'r'}}}), 0,
       [&](const auto&) { EXPECT_EQ(rows->rows().size(), 1u); }},
      {"rows cleared", 230, KeyRecord(64, "rows"), 0, [&](const auto&) { EXPECT_TRUE(rows->rows().empty()); }},
      {"a hand has no rows", 230, KeyRecord(64, "hand"), -1, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Requests may write into the record, so each one gets a copy and the table stays unchanged.
    std::vector<uint8_t> record = c.record;
    EXPECT_EQ(Request(c.code, record.data(), static_cast<uint32_t>(record.size())), c.result);
    // Refused commands have no check, and an empty std::function would throw if it were called.
    if (c.check) c.check(record);
  }
}

TEST_F(MainViewTest, WindowMessagesReachTheCallerAsNotification12) {
  ASSERT_NE(Open(), 0u);
  ASSERT_EQ(Build(R"(<GUI Key="main" Type="Gui" Caption="main" Size="300,200"/>)"), 0);
  const HWND view_window = window_object_->GetWindowHandle();
  // SendMessageA returns after the window has handled the message, so the notification is already
  // recorded when the loop starts.
  SendMessageA(view_window, WM_USER + 7, 3, 4);
  bool seen = false;
  for (const auto& note : caller_.notes) {
    if (note.code != kNotifyWindowMessage) continue;
    // The size is asserted first because the memcpy below reads a full record from the note.
    ASSERT_EQ(note.data.size(), sizeof(WindowMessageRecord));
    WindowMessageRecord record;
    std::memcpy(&record, note.data.data(), sizeof record);
    EXPECT_EQ(note.sender, window_object_.get());
    for (uint8_t b : record.zero) EXPECT_EQ(b, 0);
    // Other messages may have reached the caller as well, so the loop looks for this one and does
    // not rely on its position.
    if (record.message == WM_USER + 7) {
      seen = true;
      EXPECT_EQ(record.wparam, 3u);
      EXPECT_EQ(record.lparam, 4);
    }
  }
  EXPECT_TRUE(seen);
  // A handled close stops the shell's own handling: the window stays.
  caller_.handleMessage = WM_CLOSE;
  SendMessageA(view_window, WM_CLOSE, 0, 0);
  EXPECT_TRUE(IsWindow(view_window));
  // With the caller no longer claiming WM_CLOSE, the same message reaches the shell and destroys
  // the window.
  caller_.handleMessage = 0;
  SendMessageA(view_window, WM_CLOSE, 0, 0);
  EXPECT_FALSE(IsWindow(view_window));
}

TEST_F(MainViewTest, ResourcePacksOfTheRequest) {
  ASSERT_NE(Open(), 0u);
  Write("panel.png", ::engine::test::SolidPng(30, 30, 200, 10, 10));
  Write("panel.xml", R"(<resources><texture resname="panel" filename="panel.png"/></resources>)");
  // Zeroing the request gives every text field its end and leaves the fields not filled in below
  // empty.
  ResourceLoadRequest request{};
  std::strcpy(request.packPath, Path("panel.Dat").c_str());
  std::strcpy(request.listName, "panel.xml");
  std::strcpy(request.diskList, Path("panel.xml").c_str());
  std::strcpy(request.password, "fixture-pass");
  // The size must match exactly, and a null buffer is refused even with the right size.
  EXPECT_EQ(Request(kRequestLoadResources, &request, sizeof request - 1), -1);
  EXPECT_EQ(Request(kRequestLoadResources, nullptr, sizeof request), -1);
  // The missing pack is built from the disk list, then attached and read.
  EXPECT_EQ(Request(kRequestLoadResources, &request, sizeof request), 0);
  EXPECT_EQ(GetFileAttributesA(Path("panel.Dat").c_str()) != INVALID_FILE_ATTRIBUTES, true);
  // The name comes from resname in the list, not from the file name of the picture.
  EXPECT_TRUE(::chess::engine::ResourceExists(1, "panel"));
  // The log is checked because the return value does not report a failed load, as the last part of
  // this test shows.
  for (const std::string& line : TakeLog()) EXPECT_EQ(line.find("failure"), std::string::npos) << line;

  // Neither the pack nor the list to build it from exists now, so there is nothing to load.
  std::strcpy(request.packPath, Path("nowhere\\none.Dat").c_str());
  std::strcpy(request.diskList, Path("missing.xml").c_str());
  EXPECT_EQ(Request(kRequestLoadResources, &request, sizeof request), 0);  // logged only
  bool logged = false;
  // The log line is the one sign of the failure, since the request itself answered 0.
  for (const std::string& line : TakeLog())
    logged |= line.find("Loading resources configuration") != std::string::npos;
  EXPECT_TRUE(logged);
}

}  // namespace
}  // namespace chess::framework
