// The contacts module's host with the fake ContactHub (probes/contact_hub_stand_in.cpp)
// loaded into this program, which exports its symbols so the module shares
// its layer: the popup and the panel window, the relay of the module's
// messages to a recording owner, the sign-in, the failures and the release.
#include "widget_window.h"

#include "contact_hub_probe.h"
#include "engine/log/engine_log.h"
#include "lobby/ImWindow.h"
#include "lobby/LobbyStartup.h"
#include "panel/PanelNotifyRecord.h"
#include "platform/display/layered.h"
#include "platform/kernel/module.h"
#include "platform/kernel/path.h"
#include "platform/user/modal.h"
#include "platform/user/winuser.h"
#include "test_support.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

// C linkage and default visibility let the loaded module find this function by name, so the module
// and the tests work on one and the same state.
extern "C" __attribute__((visibility("default"))) ContactHubProbeState* ContactHubProbe() {
  static ContactHubProbeState* state = new ContactHubProbeState;  // outlives the module
  return state;
}

namespace lobby {
namespace {

// A notification copied while it is being handled, because the record behind the message is read
// only during the call.
struct Notice {
  uint32_t code;
  uintptr_t a;
  uintptr_t b;
  HWND sender;
  std::string text;  // 0x3002: the text, read during the call
  size_t moduleCalls;  // calls the module had seen by then
};
// A window procedure has no access to the fixture, so the notices are collected in a global list
// that SetUp empties.
std::vector<Notice> g_notices;

LRESULT CALLBACK OwnerProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == kPanelNotifyMessage) {
    const auto* record = reinterpret_cast<const PanelNotifyRecord*>(lparam);
    // The number of module calls seen so far is stored to show the order of events. After the call
    // list was cleared, a 0 means that the notice came before the module was called.
    Notice notice{record->code, record->a,  record->b, static_cast<HWND>(wparam),
                  {},           ContactHubProbe()->calls.size()};
    // Only the system message carries a text address in b. For other codes b is stored as a plain
    // number and not followed.
    if (record->code == CImManage::kSystemMessageNotify && record->b != 0)
      notice.text = reinterpret_cast<const char*>(record->b);
    g_notices.push_back(notice);
    return 0;
  }
  return DefWindowProcA(window, message, wparam, lparam);
}

std::string EngineLogText() {
  engine::EngineLog* log = engine::GetEngineLog();
  if (log == nullptr) return {};
  // Lines may still be waiting in memory, so they are written out before the file is read.
  log->Flush();
  std::ifstream file(engine::test::LinuxForm(log->FilePath()), std::ios::binary);
  std::stringstream content;
  content << file.rdbuf();
  return content.str();
}

// Each test gets a visible owner window that records notifications, an engine log of its own and a
// redirect that makes the host load the fake module. The host is constructed here, but its window
// and module come only with Create in the test.
class ContactsHostTest : public widgets::test::WidgetWindow {
 protected:
  void SetUp() override {
    WidgetWindow::SetUp();
    if (IsSkipped()) return;
    ASSERT_TRUE(widgets::test::AddAnimation(CImManage::kBackgroundLook, 250, 500, {0xFF00FF}));
    ASSERT_TRUE(widgets::test::AddAnimation(CImManage::kCloseLook, 20, 20, {0x804040, 0xA06060, 0xC08080, 0x404040}));
    // The process id keeps the logs of tests running at the same time apart.
    const std::string name = "contacts-host-test-" + std::to_string(getpid());
    ASSERT_TRUE(engine::OpenEngineLog(name.c_str(), 0, FALSE));
    // Remembered now because the file is removed only after the log is closed, when the log can no
    // longer be asked for its path.
    logPath_ = engine::test::LinuxForm(engine::GetEngineLog()->FilePath());
    WNDCLASSA type{};
    type.lpfnWndProc = OwnerProc;
    type.lpszClassName = "ContactsHostTestOwner";
    RegisterClassA(&type);
    // The owner spans 384 to 1024 horizontally and starts at the top of the screen. The expected
    // popup position is worked out from these edges.
    owner_ = CreateWindowExA(0, type.lpszClassName, "owner", WS_POPUP | WS_VISIBLE, 1024 - 640, 0, 640, 480, 0, 0, 0,
                             nullptr);
    ASSERT_NE(owner_, 0u);
    g_notices.clear();
    platform::user::ClearModalLog();
    UseModule(CONTACT_HUB_STAND_IN);
  }
  void TearDown() override {
    // The host goes first: its release still calls into the module and its window belongs to the
    // owner.
    host_.reset();
    if (owner_ != 0) DestroyWindow(owner_);
    platform::ClearModuleStandIns();
    WidgetWindow::TearDown();
    engine::CloseEngineLog();
    if (!logPath_.empty()) std::remove(logPath_.c_str());
  }
  // The library ContactHubPath names is this file.
  static void UseModule(const std::string& file) {
    // A file "/a/b/hub.so" gives the module root "/a/b".
    platform::AddModuleRoot(file.substr(0, file.rfind('/')));
    platform::RegisterModuleRedirect("ContactHub.dll", file);
  }
  ContactHubProbeState& State() { return *ContactHubProbe(); }
  // Calls a function exported by the module, so the message takes the same way to the popup as a
  // real one from the module would. It needs a host whose Create has loaded the module, and gives
  // -1 when the export is not found.
  LRESULT ModuleSends(UINT message, WPARAM wparam) {
    auto send = reinterpret_cast<ContactHubProbeSendFunction>(
        GetProcAddress(host_->root()->module(), kContactHubProbeSend));
    return send != nullptr ? send(message, wparam) : -1;
  }
  bool Shown() { return IsWindowVisible(host_->GetWindow()) != 0; }

  HWND owner_ = 0;
  std::string logPath_;
  std::unique_ptr<ImWindow> host_ = std::make_unique<ImWindow>();
};

TEST_F(ContactsHostTest, ThePopupIsPlacedLeftOfTheOwnersRightEdgeWithThePanelWindowInside) {
  EXPECT_EQ(ContactHubPath(), ProgramFolder(0) + "\\Modules\\ContactHub.dll");
  ASSERT_TRUE(host_->Create(owner_));
  const HWND popup = host_->GetWindow();
  RECT area{};
  GetWindowRect(popup, &area);
  // The owner's right edge is at 1024. The popup is 250 wide and ends at 974, which leaves 50
  // beside it, and it starts 150 below the owner's top.
  EXPECT_EQ(area.left, 724);
  EXPECT_EQ(area.top, 150);
  EXPECT_EQ(area.right - area.left, 250);
  EXPECT_EQ(area.bottom - area.top, 500);
  EXPECT_FALSE(Shown());
  EXPECT_NE(GetWindowLongA(popup, GWL_EXSTYLE) & WS_EX_LAYERED, 0);
  COLORREF key = 0;
  BYTE alpha = 0;
  DWORD flags = 0;
  ASSERT_TRUE(GetLayeredWindowAttributes(popup, &key, &alpha, &flags));
  // The key is the colour that SetUp gives the background look, so those parts of the popup are
  // transparent. An alpha of 255 leaves the rest opaque.
  EXPECT_EQ(key, RGB(255, 0, 255));
  EXPECT_EQ(alpha, 255);
  EXPECT_EQ(flags, static_cast<DWORD>(LWA_COLORKEY | LWA_ALPHA));

  // The module's panel window: a child of the popup at (6, 22) - (244, 494).
  ASSERT_NE(State().panelWindow, 0u);
  EXPECT_EQ(State().parent, popup);
  EXPECT_EQ(GetParent(State().panelWindow), popup);
  EXPECT_EQ(State().style, 0x52000000u);
  RECT panel{};
  GetWindowRect(State().panelWindow, &panel);
  // In the popup of 250 by 500 this leaves 6 at the left, right and bottom and 22 at the top.
  EXPECT_EQ(panel.left - area.left, 6);
  EXPECT_EQ(panel.top - area.top, 22);
  EXPECT_EQ(panel.right - area.left, 244);
  EXPECT_EQ(panel.bottom - area.top, 494);
  EXPECT_EQ(State().notifyWindow, popup);
  // The panel window is made first, and the module learns where to send its messages after that.
  EXPECT_EQ(State().calls, (std::vector<std::string>{"CreatePanelWindow", "SetNotifyWindow"}));
  EXPECT_EQ(State().references, 2);  // the factory's object released; the two interfaces kept
  EXPECT_NE(host_->GetSession(), nullptr);
  EXPECT_NE(EngineLogText().find("ContactHub.dll  已加载成功！"), std::string::npos);

  // Created once: a second call changes nothing.
  EXPECT_FALSE(host_->Create(owner_));
  EXPECT_EQ(host_->GetWindow(), popup);
  EXPECT_EQ(State().objects, 1);
  EXPECT_TRUE(platform::user::ModalLog().empty());
}

TEST_F(ContactsHostTest, TheModulesMessagesReachTheOwnerAndTheUnreadCountDecidesShow) {
  ASSERT_TRUE(host_->Create(owner_));
  const HWND popup = host_->GetWindow();
  // The host passes the count on to its owner and also keeps it, because the count decides what a
  // later SW_SHOW does.
  ModuleSends(contacts::kUnreadCountMessage, 3);
  ASSERT_EQ(g_notices.size(), 1u);
  EXPECT_EQ(g_notices[0].code, 0x3001u);
  EXPECT_EQ(g_notices[0].a, 3u);
  EXPECT_EQ(g_notices[0].b, 0u);
  EXPECT_EQ(g_notices[0].sender, popup);

  State().calls.clear();
  // With three messages unread, showing opens the next one and leaves the popup hidden. Once the
  // count is 0, the same call shows the popup.
  host_->ShowContactsWindow(SW_SHOW);
  EXPECT_EQ(State().calls, std::vector<std::string>{"OpenNextUnread"});
  EXPECT_FALSE(Shown());

  ModuleSends(contacts::kUnreadCountMessage, 0);
  host_->ShowContactsWindow(SW_SHOW);
  EXPECT_TRUE(Shown());
  ModuleSends(contacts::kUnreadCountMessage, 4);
  // Hiding does not look at the count: four unread messages do not turn it into opening one.
  host_->ShowContactsWindow(SW_HIDE);
  EXPECT_FALSE(Shown());

  State().systemMessage = R"({"mode":1,"count":3,"text":"公告"})";
  g_notices.clear();
  ModuleSends(contacts::kSystemMessageMessage, 0);
  ASSERT_EQ(g_notices.size(), 1u);
  EXPECT_EQ(g_notices[0].code, 0x3002u);
  EXPECT_EQ(g_notices[0].a, 0u);
  // The owner gets the module's own address and not a copy, so a receiver has to read the text
  // during the call, as OwnerProc does.
  EXPECT_EQ(g_notices[0].b, reinterpret_cast<uintptr_t>(State().systemMessage.c_str()));
  EXPECT_EQ(g_notices[0].text, State().systemMessage);
  EXPECT_EQ(g_notices[0].sender, popup);
}

TEST_F(ContactsHostTest, LoginClearsTheCountFirstAndGivesOneOnlyForSOk) {
  ASSERT_TRUE(host_->Create(owner_));
  // Read as four little-endian 32-bit numbers this is 1, 2, 3, 4, which is why element 3 of the
  // recorded block is expected to be 4.
  const uint8_t session[16] = {1, 0, 0, 0, 2, 0, 0, 0, 3, 0, 0, 0, 4, 0, 0, 0};
  struct Case {
    HRESULT answer;
    int result;
  };
  // S_FALSE counts as a success code in COM, yet the sign-in must report 0 for it, so a general
  // test for success would not do.
  for (const Case c : {Case{S_OK, 1}, Case{S_FALSE, 0}, Case{E_FAIL, 0}}) {
    SCOPED_TRACE(c.answer);
    // Gives the sign-in a count to clear in each round. This sends a notice of its own, so the
    // recordings are emptied only afterwards.
    ModuleSends(contacts::kUnreadCountMessage, 2);
    g_notices.clear();
    State().calls.clear();
    State().loginAnswer = c.answer;
    EXPECT_EQ(host_->Login(1056, 4711, "Player", session), c.result);
    ASSERT_EQ(g_notices.size(), 1u);
    EXPECT_EQ(g_notices[0].code, 0x3001u);
    EXPECT_EQ(g_notices[0].a, 0u);
    EXPECT_EQ(g_notices[0].b, 0u);
    EXPECT_EQ(g_notices[0].moduleCalls, 0u);  // before the sign-in
    EXPECT_EQ(State().calls, std::vector<std::string>{"LoginViaCompanion"});
    // The count stays cleared after a refused sign-in too.
    EXPECT_EQ(host_->root()->unread(), 0u);
  }
  EXPECT_EQ(State().loginHost, "127.0.0.1");
  EXPECT_EQ(State().loginPort, 2000);
  EXPECT_EQ(State().loginA, 1056);
  EXPECT_EQ(State().loginB, 4711);
  EXPECT_EQ(State().loginName, "Player");
  EXPECT_EQ(State().loginBlock[3], 4);

  State().loginState = 1;
  EXPECT_EQ(host_->GetLoginState(), 1);
  host_->ApplySkin(0);
  EXPECT_EQ(host_->Logout(), 1);
  EXPECT_EQ(State().calls.back(), "Logout");
  // The skin call is second to last, so signing out added exactly one call after it, and the skin
  // number 0 arrived unchanged.
  EXPECT_EQ(State().calls[State().calls.size() - 2], "SetSkin 0");
}

TEST_F(ContactsHostTest, DestroyingTheWindowReleasesBothInterfacesAndUnloadsTheLibrary) {
  ASSERT_TRUE(host_->Create(owner_));
  // Taken before the host goes, so that the handle can still be tested after the module has been
  // unloaded.
  const HWND panel = State().panelWindow;
  State().calls.clear();
  host_.reset();
  EXPECT_EQ(State().calls, std::vector<std::string>{"DestroyPanelWindow"});
  // Create left two references, one for each interface kept. Both have to be given back for the
  // count to reach 0 and the object to disappear.
  EXPECT_EQ(State().references, 0);
  EXPECT_EQ(State().objects, 0);
  EXPECT_TRUE(State().unloaded);
  EXPECT_FALSE(IsWindow(panel));
}

// Resolves links and relative parts, so two spellings of one file compare equal. With the error
// code an unusable path gives an empty result instead of an exception.
std::string Canonical(const std::string& path) {
  std::error_code error;
  return std::filesystem::weakly_canonical(path, error).string();
}

// The module the build installs, found where a Lobby program in the work
// tree's root looks for it, is what the host loads and binds.
TEST_F(ContactsHostTest, TheInstalledModuleLiesWhereTheLobbyOfTheWorkTreeLooks) {
  const std::string wanted = platform::ToLinuxPath(ContactHubPath(platform::ToSystemPath(LOBBY_PROGRAM_FOLDER)),
                                                   platform::PathKind::Module);
  ASSERT_EQ(Canonical(wanted), Canonical(CONTACT_HUB_INSTALLED));
  // SetUp pointed the library name at the fake module. That redirect has to go, or the host would
  // load the fake one again.
  platform::ClearModuleStandIns();
  UseModule(wanted);
  const char* work = getenv("ZK_ENVAR_DIR_WORK");
  // Copied into a string because the pointer from getenv may become invalid once the variable is
  // set again.
  const std::string kept = work != nullptr ? work : "";
  setenv("ZK_ENVAR_DIR_WORK", platform::ToSystemPath(LOBBY_PROGRAM_FOLDER).c_str(), 1);
  const bool created = host_->Create(owner_);
  // The variable is put back, or removed if it was not set, before the result is checked. A failed
  // assertion leaves the test at once and would otherwise pass the changed value on to later
  // tests.
  if (work != nullptr) setenv("ZK_ENVAR_DIR_WORK", kept.c_str(), 1); else unsetenv("ZK_ENVAR_DIR_WORK");
  ASSERT_TRUE(created);
  // Asks the loaded module for its own path, which proves that the installed file was bound and
  // not merely found.
  EXPECT_EQ(Canonical(platform::ModuleLinuxPath(host_->root()->module())), Canonical(wanted));
  ASSERT_NE(host_->root()->panel(), nullptr);
  const HWND panel = host_->root()->panel()->GetPanelWindow();
  EXPECT_EQ(GetParent(panel), host_->GetWindow());
  EXPECT_NE(host_->GetSession(), nullptr);
  EXPECT_EQ(host_->GetLoginState(), 0);
  EXPECT_NE(EngineLogText().find("ContactHub.dll  已加载成功！"), std::string::npos);
  host_.reset();
  EXPECT_FALSE(IsWindow(panel));
}

// One way for loading to fail, with a piece of text that the engine log must then contain.
struct FailureCase {
  const char* name;
  const char* module;  // null: no library at all
  const char* logged;
};
// Lets the test framework print the case by its name instead of dumping its bytes.
void PrintTo(const FailureCase& c, std::ostream* out) { *out << c.name; }

class ContactsHostFailureTest : public ContactsHostTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(ContactsHostFailureTest, TheLoadFailureIsShownAndEveryLaterCallIsHarmless) {
  // SetUp has already registered a working module, which must be withdrawn before the failure can
  // be arranged.
  platform::ClearModuleStandIns();
  if (GetParam().module != nullptr) {
    UseModule(GetParam().module);
  } else {
    platform::RegisterMissingModule("ContactHub.dll");
  }
  EXPECT_FALSE(host_->Create(owner_));
  const std::vector<platform::user::ModalRequest> shown = platform::user::ModalLog();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].text, ImWindow::kLoadFailed);
  EXPECT_EQ(shown[0].caption, "系统提示");
  EXPECT_EQ(shown[0].owner, 0u);
  // The low four bits hold the choice of buttons. The icon and other flags are left unchecked.
  EXPECT_EQ(shown[0].type & 0xF, static_cast<UINT>(MB_OK));
  EXPECT_NE(EngineLogText().find(GetParam().logged), std::string::npos);

  const uint8_t session[16] = {};
  // From here each call runs without a module: the sign-in gives 0, the session is null and
  // signing out still reports 1.
  EXPECT_EQ(host_->Login(1, 2, "Player", session), 0);
  ASSERT_EQ(g_notices.size(), 1u);  // the count is still cleared first
  EXPECT_EQ(g_notices[0].code, 0x3001u);
  EXPECT_EQ(host_->GetLoginState(), 0);
  EXPECT_EQ(host_->GetSession(), nullptr);
  host_->ApplySkin(0);
  host_->OpenNextUnread();
  EXPECT_EQ(host_->Logout(), 1);
  // No message is unread, so this takes the showing path. The popup exists and can be shown
  // although Create returned FALSE.
  host_->ShowContactsWindow(SW_SHOW);
  EXPECT_TRUE(Shown());
  EXPECT_EQ(State().objects, 0);
}

// The first two cases set up the same missing library and differ only in the log line they look
// for. The third has a library that loads but offers no factory function.
INSTANTIATE_TEST_SUITE_P(
    Failures, ContactsHostFailureTest,
    ::testing::Values(FailureCase{"NoLibrary", nullptr, " CImManage::CreateObject  失败！  m_hContactHubDll 为空!"},
                      FailureCase{"NoLibraryLoadLine", nullptr, "加载 ContactHub.dll  失败！"},
                      FailureCase{"NoExport", CONTACT_HUB_WITHOUT_FACTORY,
                                  " CImManage::CreateObject  失败！  fnCreateInstance == NULL !"}),
    [](const ::testing::TestParamInfo<FailureCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace lobby
