// The dialog's web pages in WebViewer (the probe installed as WebViewer in
// the fixture work tree, and the real program), the viewer's answers, the
// panel window's messages, the lobby's requests, the automatic login and the
// hint texts.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <cstring>
#include <string>
#include <vector>

#include "engine/bitmap/bitmap.h"
#include "engine/resource/resource_manager.h"
#include "engine/shell/gui_shell.h"
#include "engine_log_lines.h"
#include "login_dialog_fixture.h"
#include "panel/SendPanelNotify.h"
#include "platform/automation/automation.h"
#include "platform/kernel/env.h"
#include "platform/kernel/process.h"
#include "platform/kernel/protect.h"
#include "platform/kernel/sync.h"
#include "outside/network.h"
#include "signin/ProxySettings.h"
#include "viewer_fixture.h"
#include "widget_window.h"

namespace {

using signin_test::EnvNames;
using signin_test::EnvOf;
using signin_test::g_notes;
using signin_test::PumpReal;

// The register page test compares this order with the child's environment, and takes the first
// name as the mark where the viewer's own variables begin.
const char* const kViewerVariables[] = {
    "ZK_ENVAR_WEBVIEWER_OWNER_HWND", "ZK_ENVAR_WEBVIEWER_OWNER_SSID", "ZK_ENVAR_WEBVIEWER_APPNAME",
    "ZK_ENVAR_WEBVIEWER_TITLE",      "ZK_ENVAR_WEBVIEWER_URL",        "ZK_ENVAR_WEBVIEWER_WINDOW_CX",
    "ZK_ENVAR_WEBVIEWER_WINDOW_CY",  "ZK_ENVAR_WEBVIEWER_WINDOW_TOP", "ZK_ENVAR_WEBVIEWER_SCROLL_NO",
    "ZK_ENVAR_WEBVIEWER_SKIN",       "ZK_ENVAR_WEBVIEWER_SETTING",    "ZK_ENVAR_WEBVIEWER_CONTEXT"};

// Variables the layer itself gives every child (not the caller's).
bool LayerVariable(const std::string& name) {
  static const char* const kLayer[] = {"DISPLAY", "WAYLAND_DISPLAY", "XDG_RUNTIME_DIR", "HOME", "PATH",
                                       "ASAN_OPTIONS", "LSAN_OPTIONS", "UBSAN_OPTIONS"};
  // Searching backwards from position 0 can only match at the start of the name, so these are
  // prefix tests.
  if (name.rfind("PLATFORM_", 0) == 0 || name.rfind("LD_", 0) == 0) return true;
  return std::any_of(std::begin(kLayer), std::end(kLayer), [&](const char* v) { return name == v; });
}

// Adds a WebViewer to the login dialog's fixture. A test opens the dialog with OpenWith, makes it
// start a viewer, and then reads the start record or waits for what the viewer's answer causes.
class WebSignInTest : public signin_test::LoginDialogTest {
 protected:
  void SetUp() override {
    LoginDialogTest::SetUp();
    // After a skip or a failed assertion in the base SetUp the tree may not exist, so it must not
    // be dereferenced.
    if (IsSkipped() || HasFatalFailure()) return;
    viewers_ = std::make_unique<signin_test::ViewerFixture>(*tree_);
    viewers_->InstallProbe();
  }
  void TearDown() override {
    // The dialog holds the viewers' process handles, so they are ended while it still exists. The
    // viewer fixture refers to the tree and therefore goes before the base class tears down.
    if (dialog_) signin_test::ViewerFixture::EndViewers(*dialog_);
    viewers_.reset();
    // Unset here too, so that a test that stops at a failed assertion does not pass the changed
    // owner id on to the next one.
    unsetenv("SIGNIN_PROBE_SSID");
    LoginDialogTest::TearDown();
  }

  // The area with the registration and recovery pages and the servers
  // (by default one on the peer's port).
  void OpenWith(const std::string& servers = "") {
    // The default entry needs the port of a running peer, so a test that relies on it calls
    // StartPeer first.
    const std::string list =
        servers.empty() && server_ ? "<Server id=\"1\" name=\"一区\" ip=\"127.0.0.1\" port=\"" +
                                         std::to_string(server_->port()) + "\" areaid=\"3\"/>"
                                   : servers;
    // The dialog gets its servers and page addresses from this file, so it is written before the
    // dialog opens. Type 13 is the registration page and type 12 the recovery page.
    WriteAppConfig("<App area=\"3\" areatypeid=\"4\"><WebURL><Url type=\"13\" url=\"http://127.0.0.1/reg\"/>"
                   "<Url type=\"12\" url=\"http://127.0.0.1/pass\"/></WebURL><LobbyServer>" +
                   list + "</LobbyServer></App>");
    OpenDialog();
    // If opening failed there may be no dialog to give the owner window and the catalog to.
    if (HasFatalFailure()) return;
    dialog_->SetOwnerWindow(lobby_);
    dialog_->SetGameCatalog(catalog_.get());
  }
  HWND Panel() const { return dialog_->GetShellWindow(); }
  // The first started viewer's record.
  outside::StartRecord FirstStart() {
    // A timeout is recorded as a failure that does not stop the test, so an empty record is
    // returned instead of reading the front of an empty list.
    EXPECT_TRUE(viewers_->WaitForStarts(1));
    const auto started = viewers_->Started();
    return started.empty() ? outside::StartRecord{} : started.front();
  }
  bool LoginReachedPeer(int ms = 8000) {
    return PumpReal([&] {
      // Calls the dialog's update on each round, as the test has no frame loop of its own to carry
      // the login forward, until the peer has received a request.
      dialog_->OnUpdate(0);
      return !Requests().empty();
    }, ms);
  }
  void Remember(const char* name, const char* password) {
    signin::UserInfoEntry entry;
    entry.AreaID = 3;
    entry.AreaTypeID = 4;
    std::strncpy(entry.Username, name, sizeof entry.Username - 1);
    // An empty password stands for an account whose name is remembered but whose password is not.
    entry.IsSavePassword = *password ? 1 : 0;
    std::strncpy(entry.Password, password, sizeof entry.Password - 1);
    dialog_->accounts().push_back(entry);
    // Refills the box from the account list, so the new entry can be found there. The 3 is the
    // area id given to the entry above.
    dialog_->FillAccountBox(3);
  }

  std::unique_ptr<signin_test::ViewerFixture> viewers_;
};

// ---- WebViewer launch -------------------------------------------------------------

TEST_F(WebSignInTest, RegisterPageStartsTheViewerWithTheCallersEnvironmentAndItsVariables) {
  setenv("SIGNIN_TEST_INHERITED", "kept as it is", 1);
  unsetenv("SKIN_INDEX");
  OpenWith("<Server id=\"1\" name=\"一区\" ip=\"127.0.0.1\" port=\"1\" areaid=\"3\"/>");
  ASSERT_FALSE(HasFatalFailure());
  // Taken just before the start, so it is the environment the child is expected to receive.
  const std::vector<std::string> caller = platform::env::Entries();
  dialog_->OpenRegisterPage();
  const outside::StartRecord started = FirstStart();
  ASSERT_FALSE(started.environment.empty());
  // The one argument is the program itself.
  EXPECT_EQ(started.args.size(), 1u) << "no arguments";

  const std::vector<std::string> names = EnvNames(started);
  // EnvNames gives one name per entry in the same order, so a position in the names can be
  // compared with a position in the environment, as is done below.
  const auto first = std::find(names.begin(), names.end(), kViewerVariables[0]);
  ASSERT_NE(first, names.end());
  // The caller's variables, as they are, before the viewer's.
  for (const std::string& entry : caller) {
    const std::string name = entry.substr(0, entry.find('='));
    if (LayerVariable(name)) continue;
    // Looks for the whole entry, name and value, so a variable passed on with a changed value
    // fails as well.
    const auto at = std::find(started.environment.begin(), started.environment.end(), entry);
    ASSERT_NE(at, started.environment.end()) << entry;
    EXPECT_LT(at - started.environment.begin(), first - names.begin()) << entry;
  }
  // Then the twelve, in order.
  std::vector<std::string> added;
  for (auto it = first; it != names.end(); ++it) {
    if (it->rfind("ZK_ENVAR_WEBVIEWER_", 0) == 0) added.push_back(*it);
  }
  // Compares the full sequence, so a missing, repeated, additional or misplaced variable fails.
  EXPECT_EQ(added, std::vector<std::string>(std::begin(kViewerVariables), std::end(kViewerVariables)));
  const struct {
    const char* name;
    std::string value;
  } values[] = {{"ZK_ENVAR_WEBVIEWER_OWNER_HWND", std::to_string(Panel())},
                {"ZK_ENVAR_WEBVIEWER_OWNER_SSID", "3524"},
                {"ZK_ENVAR_WEBVIEWER_APPNAME", "帐号申请"},
                {"ZK_ENVAR_WEBVIEWER_TITLE", "帐号申请"},
                {"ZK_ENVAR_WEBVIEWER_URL", "http://127.0.0.1/reg"},
                {"ZK_ENVAR_WEBVIEWER_WINDOW_CX", "600"},
                {"ZK_ENVAR_WEBVIEWER_WINDOW_CY", "510"},
                {"ZK_ENVAR_WEBVIEWER_WINDOW_TOP", "TRUE"},
                {"ZK_ENVAR_WEBVIEWER_SCROLL_NO", "TRUE"},
                {"ZK_ENVAR_WEBVIEWER_SKIN", ""},
                {"ZK_ENVAR_WEBVIEWER_SETTING", "JSON"},
                {"ZK_ENVAR_WEBVIEWER_CONTEXT", "{\"SHOWWINDOW\":\"TRUE\"}\n"}};
  // A variable that is absent gives no value, which differs from one that is present and empty.
  for (const auto& v : values) EXPECT_EQ(EnvOf(started, v.name), v.value) << v.name;
  EXPECT_EQ(EnvOf(started, "SIGNIN_TEST_INHERITED"), "kept as it is");
  unsetenv("SIGNIN_TEST_INHERITED");
}

TEST_F(WebSignInTest, RegisterAddressAndPopupChoice) {
  const struct {
    const char* name;
    std::string userConfig;
    std::string panelSettings;
    const char* viewerAddress;  // null: no viewer
    const char* shellAddress;   // null: no shell open
  } cases[] = {
      {"entry address", "", "", "http://127.0.0.1/reg", nullptr},
      {"REGISTER WEBURL replaces it", "[REGISTER]\r\nWEBURL=http://127.0.0.1/other\r\n", "",
       "http://127.0.0.1/other", nullptr},
      {"PopupRegister 1 opens the shell", "", "PopupRegister=1\r\n", nullptr, "http://127.0.0.1/reg"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> shell;
    // The hook receives the command line in place of the system's opener and reports success, so
    // no browser starts and the arguments can be compared.
    platform::SetOpenerHook([&](const std::vector<std::string>& argv) {
      shell = argv;
      return true;
    });
    // Both files are written anew for each case, so no setting of the previous case is left when
    // the panel settings are loaded again.
    tree_->Write("Users/Config.ini", c.userConfig);
    WritePanelSettings(c.panelSettings);
    // The dialog is opened in the first round and kept for the others, which is why the settings
    // are reloaded explicitly.
    if (!dialog_) OpenWith("<Server id=\"1\" name=\"一区\" ip=\"127.0.0.1\" port=\"1\" areaid=\"3\"/>");
    ASSERT_FALSE(HasFatalFailure());
    dialog_->LoadPanelSettings();
    // Moves the baseline, so a viewer started by an earlier case does not count for this one.
    viewers_->Forget();
    dialog_->OpenRegisterPage();
    if (c.viewerAddress) {
      EXPECT_EQ(EnvOf(FirstStart(), "ZK_ENVAR_WEBVIEWER_URL"), c.viewerAddress);
    } else {
      EXPECT_FALSE(viewers_->WaitForStarts(1, 500)) << "never started";
    }
    // Checked in both directions: a case that starts the viewer must leave the opener uncalled.
    const std::vector<std::string> expected =
        c.shellAddress ? std::vector<std::string>{"xdg-open", c.shellAddress} : std::vector<std::string>{};
    EXPECT_EQ(shell, expected);
  }
}

TEST_F(WebSignInTest, RecoveryAndRealNamePages) {
  OpenWith("<Server id=\"1\" name=\"一区\" ip=\"127.0.0.1\" port=\"1\" areaid=\"3\"/>");
  ASSERT_FALSE(HasFatalFailure());
  const std::string realName = "http://127.0.0.1/realname";
  // The real name page comes as a message with the length of the address in wparam and its pointer
  // in lparam. It passes 0 for both window sizes, where the recovery page has 800 by 600.
  const struct {
    const char* name;
    std::function<void()> open;
    const char *title, *url, *cx, *cy, *noScroll;
  } cases[] = {
      {"recovery", [&] { dialog_->OpenPasswordRecoveryPage(); }, "密码找回", "http://127.0.0.1/pass", "800", "600",
       "FALSE"},
      {"real name (0x5010)",
       [&] { SendPanelNotify(Panel(), lobby_, 0x5010, realName.size(), reinterpret_cast<uintptr_t>(realName.c_str())); },
       "实名认证", "http://127.0.0.1/realname", "0", "0", "TRUE"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    viewers_->Forget();
    c.open();
    const outside::StartRecord started = FirstStart();
    EXPECT_EQ(EnvOf(started, "ZK_ENVAR_WEBVIEWER_TITLE"), c.title);
    EXPECT_EQ(EnvOf(started, "ZK_ENVAR_WEBVIEWER_URL"), c.url);
    EXPECT_EQ(EnvOf(started, "ZK_ENVAR_WEBVIEWER_WINDOW_CX"), c.cx);
    EXPECT_EQ(EnvOf(started, "ZK_ENVAR_WEBVIEWER_WINDOW_CY"), c.cy);
    EXPECT_EQ(EnvOf(started, "ZK_ENVAR_WEBVIEWER_SCROLL_NO"), c.noScroll);
  }
  viewers_->Forget();
  // The pointer is still good here, so it is the length alone that stops the page from opening.
  SendPanelNotify(Panel(), lobby_, 0x5010, 0, reinterpret_cast<uintptr_t>(realName.c_str()));
  EXPECT_FALSE(viewers_->WaitForStarts(1, 300)) << "a length of 0 opens nothing";
}

TEST_F(WebSignInTest, RefusedValuesAndFailedStarts) {
  OpenWith("<Server id=\"1\" name=\"一区\" ip=\"127.0.0.1\" port=\"1\" areaid=\"3\"/>");
  ASSERT_FALSE(HasFatalFailure());
  // Each value carries a line feed followed by what looks like another variable. The viewer must
  // still start, but without the variable that would hold such a value. The title feeds two
  // variables, so both of them are missing in the first case.
  const struct {
    const char* name;
    std::string title, url;
    std::vector<std::string> missing;
  } cases[] = {
      {"title with a line feed", "a\nZK_ENVAR_WEBVIEWER_OWNER_SSID=1", "http://127.0.0.1/x",
       {"ZK_ENVAR_WEBVIEWER_APPNAME", "ZK_ENVAR_WEBVIEWER_TITLE"}},
      {"address with a line feed", "t", "http://127.0.0.1/x\nZK_ENVAR_WEBVIEWER_OWNER_HWND=1",
       {"ZK_ENVAR_WEBVIEWER_URL"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    viewers_->Forget();
    EXPECT_NE(dialog_->LaunchWebViewer(c.title.c_str(), c.url, 10, 10, true, false), 0);
    const outside::StartRecord started = FirstStart();
    for (const std::string& name : c.missing) EXPECT_FALSE(EnvOf(started, name)) << name;
    EXPECT_EQ(EnvOf(started, "ZK_ENVAR_WEBVIEWER_OWNER_SSID"), "3524");
    EXPECT_EQ(EnvOf(started, "ZK_ENVAR_WEBVIEWER_OWNER_HWND"), std::to_string(Panel()));
    const auto names = EnvNames(started);
    // EnvOf returns the first match only, so the count is needed to show that no second owner id
    // got in.
    EXPECT_EQ(std::count(names.begin(), names.end(), "ZK_ENVAR_WEBVIEWER_OWNER_SSID"), 1);
  }
  // Without the work folder nothing starts.
  viewers_->Forget();
  // The folder is kept and put back, so that the next step fails for the missing program and not
  // for the missing variable.
  const std::string work = platform::env::Get("ZK_ENVAR_DIR_WORK").value_or("");
  unsetenv("ZK_ENVAR_DIR_WORK");
  EXPECT_EQ(dialog_->LaunchWebViewer("t", "http://127.0.0.1/x", 1, 1, true, false), 0);
  setenv("ZK_ENVAR_DIR_WORK", work.c_str(), 1);
  // Without the program the start fails.
  std::filesystem::remove(tree_->Path("WebViewer"));
  // The work folder is known again, but its WebViewer is gone, so 0 now comes from the failed
  // start.
  EXPECT_EQ(dialog_->LaunchWebViewer("t", "http://127.0.0.1/x", 1, 1, true, false), 0);
  dialog_->OpenRegisterPage();  // falls back to the embedded view
  EXPECT_FALSE(viewers_->WaitForStarts(1, 300));
}

// ---- web sign-in ------------------------------------------------------------------

TEST_F(WebSignInTest, JoinLobbyServerAnswerSignsIn) {
  // The peer has to run before OpenWith, which writes its port into the server list.
  StartPeer();
  OpenWith();
  ASSERT_FALSE(HasFatalFailure());
  // Cleared first, so the ticked box checked below can only come from the answer's saveinfo of 1.
  dialog_->SetSavePasswordChecked(false);
  // Written before the page opens, so the answers are in place when the probe starts.
  viewers_->SetAnswers(
      {R"({"method":{"name":"JoinLobbyServer","args":{"username":"player1","password":"secret1","saveinfo":"1"}}})"});
  dialog_->OpenRegisterPage();
  ASSERT_TRUE(viewers_->WaitForStarts(1));
  // On a timeout the message shows how far the sign-in got: status text, account, ignored answers
  // and number of requests.
  ASSERT_TRUE(LoginReachedPeer()) << dialog_->statusText() << " / " << dialog_->GetAccountText() << " / "
                                  << Logged("ignored") << " / " << Requests().size();
  EXPECT_EQ(dialog_->GetAccountText(), "player1");
  EXPECT_TRUE(dialog_->savePasswordChecked());
  EXPECT_EQ(Requests().front(), 1u);
}

// Feeds answers directly to the handler, without a viewer. The result is 1 for readable JSON, even
// with an unknown method name, and 0 for text that does not parse. Of the saveinfo values tried, 1
// ticks the box, while true and 01 leave it clear.
TEST_F(WebSignInTest, AnswersTable) {
  OpenWith("<Server id=\"1\" name=\"一区\" ip=\"127.0.0.1\" port=\"1\" areaid=\"3\"/>");
  ASSERT_FALSE(HasFatalFailure());
  const struct {
    const char* name;
    std::string json;
    int32_t result;
    const char* account;  // after the answer
    const char* password;
    bool saved;
    bool loginStarted;
  } cases[] = {
      {"SetAccountInfo", R"({"method":{"name":"SetAccountInfo","args":{"username":"u1","password":"p1","saveinfo":"1"}}})",
       1, "u1", "p1", true, false},
      {"empty username changes nothing",
       R"({"method":{"name":"SetAccountInfo","args":{"username":"","password":"p2","saveinfo":"1"}}})", 1, "before",
       "old", false, false},
      {"saveinfo true", R"({"method":{"name":"SetAccountInfo","args":{"username":"u3","password":"p3","saveinfo":"true"}}})",
       1, "u3", "p3", false, false},
      {"saveinfo 01", R"({"method":{"name":"SetAccountInfo","args":{"username":"u4","password":"p4","saveinfo":"01"}}})",
       1, "u4", "p4", false, false},
      {"comments allowed", "// note\n{\"method\":{\"name\":\"SetAccountInfo\",\"args\":{\"username\":\"u5\"}}}", 1, "u5",
       "", false, false},
      {"JoinLobbyServer without args", R"({"method":{"name":"JoinLobbyServer"}})", 1, "before", "old", false, true},
      {"other name", R"({"method":{"name":"Other","args":{"username":"u6"}}})", 1, "before", "old", false, false},
      {"invalid JSON", "{\"method\":", 0, "before", "old", false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Every case starts from the same account, password and cleared box, so "before" and "old" in
    // the table mean that the answer changed nothing.
    dialog_->ApplyAccountInfo("before", "old", "0");
    g_notes.clear();
    // The log grows through all cases, so the lines of this case are counted as a difference.
    const int errors = Logged("json error: ");
    EXPECT_EQ(dialog_->HandleWebPageRequest(c.json.size(), c.json.data()), c.result);
    EXPECT_EQ(dialog_->GetAccountText(), c.account);
    EXPECT_EQ(dialog_->GetPasswordText(), c.password);
    EXPECT_EQ(dialog_->savePasswordChecked(), c.saved);
    EXPECT_EQ(Noted(login_notify::kLoginStarted), c.loginStarted);
    EXPECT_EQ(Logged("json error: ") - errors, c.result == 0 ? 1 : 0);
    // The case without args starts a login on the shared dialog, so the connection and the inputs
    // are reset before the next case.
    if (dialog_->loginConnection()) dialog_->loginConnection()->LoginStep(0);
    dialog_->EnableInputs(true);
  }
}

// Takes the two conditions apart: the right owner id from a process that is not a viewer of the
// dialog, then a viewer of the dialog with another id, then a probe with the right id that the
// dialog did not start. The account must stay "before" each time.
TEST_F(WebSignInTest, AnswersFromOtherSendersAreIgnored) {
  OpenWith("<Server id=\"1\" name=\"一区\" ip=\"127.0.0.1\" port=\"1\" areaid=\"3\"/>");
  ASSERT_FALSE(HasFatalFailure());
  const std::string answer = R"({"method":{"name":"SetAccountInfo","args":{"username":"intruder","password":"x"}}})";
  dialog_->ApplyAccountInfo("before", "old", "0");
  // From this process, with the right owner id.
  COPYDATASTRUCT data{};
  // The size leaves out the terminating zero, so a receiver has to go by cbData.
  data.cbData = static_cast<DWORD>(answer.size());
  data.lpData = const_cast<char*>(answer.data());
  EXPECT_EQ(SendMessageA(Panel(), WM_COPYDATA, 3524, reinterpret_cast<LPARAM>(&data)), 0);
  EXPECT_EQ(dialog_->GetAccountText(), "before");
  // From a viewer the dialog started, with another owner id.
  viewers_->SetAnswers({answer});
  setenv("SIGNIN_PROBE_SSID", "3525", 1);
  ASSERT_NE(dialog_->LaunchWebViewer("t", "http://127.0.0.1/x", 1, 1, true, false), 0);
  ASSERT_TRUE(viewers_->WaitForStarts(1));
  // The condition is never true, so this simply handles messages for 500 ms and gives a late
  // answer time to arrive.
  PumpReal([] { return false; }, 500);
  EXPECT_EQ(dialog_->GetAccountText(), "before");
  // From a probe that this dialog did not start.
  unsetenv("SIGNIN_PROBE_SSID");
  viewers_->Forget();
  // An environment block is a row of entries that each end in a zero character, closed by one more
  // zero. It is passed in place of the test's own environment, so the window, owner id and answers
  // file must all be named here.
  std::string block = "ZK_ENVAR_WEBVIEWER_OWNER_HWND=" + std::to_string(Panel()) + '\0' +
                      "ZK_ENVAR_WEBVIEWER_OWNER_SSID=3524" + '\0' + "SIGNIN_PROBE_ANSWERS=" +
                      tree_->Path("probe-answers.txt") + '\0' + '\0';
  std::string program = tree_->SystemPath("WebViewer.exe");
  // CreateProcessA may write to the command line, so it is a string of its own, quoted in case the
  // path has spaces.
  std::string command = "\"" + program + "\"";
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION info{};
  ASSERT_TRUE(CreateProcessA(program.c_str(), command.data(), nullptr, nullptr, FALSE, 0, block.data(), nullptr,
                             &startup, &info));
  ASSERT_TRUE(viewers_->WaitForStarts(1));
  PumpReal([] { return false; }, 500);
  EXPECT_EQ(dialog_->GetAccountText(), "before");
  // This process is not among the dialog's viewers, so TearDown would not end it. Both handles
  // belong to the test as well.
  TerminateProcess(info.hProcess, 9);
  WaitForSingleObject(info.hProcess, 5000);
  CloseHandle(info.hProcess);
  CloseHandle(info.hThread);
}

// ---- the panel window's messages --------------------------------------------------

TEST_F(WebSignInTest, WindowProcTable) {
  StartPeer();
  OpenWith();
  ASSERT_FALSE(HasFatalFailure());
  Remember("keeper", "kept1");
  Remember("forgetter", "");
  const HWND box = dialog_->accountBox()->m_hWnd;
  // 8213 is the id of the account box, sent in the low word as a real notification of that control
  // would be.
  auto command = [&](WORD code) { SendMessageA(Panel(), WM_COMMAND, MAKEWPARAM(8213, code), static_cast<LPARAM>(box)); };
  // Leaves "typed" in the password box before sending the message, so a change made by the handler
  // can be told from none. The lparam is 1 for changed text and 0 for a plain key press.
  auto typed = [&](const char* name, LPARAM lparam) {
    dialog_->ApplyAccountInfo("x", "typed", "0");
    SetWindowTextA(box, name);
    dialog_->ApplyAccountInfo(name, "typed", "0");
    SendMessageA(Panel(), 0x13A0, 1025, lparam);
  };

  // The delete button asks.
  command(0x400);
  EXPECT_EQ(dialog_->pendingQuestion(), signin::kDeleteAccountQuestion);
  EXPECT_TRUE(MessageShown());
  EXPECT_EQ(MessageText(), "您确定要删除该帐号吗？");
  // The question is answered so that it is not left open during the steps that follow.
  dialog_->OnMessageAnswer(2);

  // A chosen item selects its account.
  dialog_->accountBox()->SetCurSel(dialog_->accountBox()->FindStringExact(-1, "keeper"));
  // Other values go in first, because setting the selection by code sends no CBN_SELCHANGE. The
  // account can then only come from the message sent next.
  dialog_->ApplyAccountInfo("x", "y", "0");
  command(CBN_SELCHANGE);
  EXPECT_EQ(dialog_->GetAccountText(), "keeper");
  EXPECT_EQ(dialog_->GetPasswordText(), "kept1");

  // Typing: the password of a remembered name that keeps one, else empty;
  // a plain key press changes nothing.
  const struct {
    const char* name;
    LPARAM lparam;
    const char* password;
  } typing[] = {{"keeper", 1, "kept1"}, {"forgetter", 1, ""}, {"stranger", 1, ""}, {"keeper", 0, "typed"}};
  for (const auto& t : typing) {
    SCOPED_TRACE(t.name);
    typed(t.name, t.lparam);
    EXPECT_EQ(dialog_->GetPasswordText(), t.password);
  }

  // Tab makes the password box active.
  SendMessageA(Panel(), 0x13A0, 531, 0);
  EXPECT_EQ(dialog_->GetShell()->GetRole(engine::kRoleActive), signin_test::FindNamed(dialog_, "登录密码"));

  // Enable follows in the opposite sense for the parent.
  SetWindowLongPtrA(Panel(), GWLP_HWNDPARENT, static_cast<LONG_PTR>(lobby_));  // the lobby owns the panel
  ASSERT_EQ(GetParent(Panel()), lobby_);
  // Sends only the message and does not really disable the panel, so what happens to the lobby
  // window comes from the handler.
  SendMessageA(Panel(), WM_ENABLE, FALSE, 0);
  EXPECT_TRUE(IsWindowEnabled(lobby_));
  SendMessageA(Panel(), WM_ENABLE, TRUE, 0);
  EXPECT_FALSE(IsWindowEnabled(lobby_));
  // The lobby is enabled and the ownership removed again, so neither affects the login below.
  EnableWindow(lobby_, TRUE);
  SetWindowLongPtrA(Panel(), GWLP_HWNDPARENT, 0);

  // Enter starts a login.
  dialog_->ApplyAccountInfo("player1", "secret1", "0");
  SendMessageA(Panel(), 0x13A0, 530, 0);
  EXPECT_TRUE(LoginReachedPeer());
}

// ---- automatic login --------------------------------------------------------------

TEST_F(WebSignInTest, AutoLogin) {
  StartPeer();
  const std::string port = std::to_string(server_->port());
  // Server 7 comes first but points at port 1, while server 2 has the peer's port. A login that
  // reaches the peer therefore shows that the choice went by id and not by position.
  OpenWith("<Server id=\"7\" name=\"七区\" ip=\"127.0.0.1\" port=\"1\" areaid=\"3\"/>"
           "<Server id=\"2\" name=\"二区\" ip=\"127.0.0.1\" port=\"" + port + "\" areaid=\"3\"/>");
  ASSERT_FALSE(HasFatalFailure());
  // Ticked first, so the cleared box below is the work of the message.
  dialog_->SetSavePasswordChecked(true);
  AutoLoginRecord record;
  record.SetAccountName("player1");
  record.SetPassword("secret1");
  record.areaTypeId = 4;
  // The message carries the address of a local record. SendMessage returns after the handler is
  // done, so the record lives long enough.
  SendMessageA(Panel(), 0x5006, reinterpret_cast<WPARAM>(&record), 0);
  EXPECT_EQ(dialog_->GetAccountText(), "player1");
  EXPECT_EQ(dialog_->GetServerText(), "二区") << "the lowest id";
  EXPECT_FALSE(dialog_->savePasswordChecked());
  EXPECT_TRUE(LoginReachedPeer());
  EXPECT_FALSE(tree_->Exists("lobby.pxy")) << "kind 0 writes no proxy file";

  // Kind 2 stores the proxy.
  if (dialog_->loginConnection()) dialog_->loginConnection()->LoginStep(0);
  record.proxyKind = 2;
  record.proxyPort = 8080;
  record.SetProxyHost("proxy.test");
  record.SetProxyUser("pu");
  record.SetProxyPassword("pp");
  SendMessageA(Panel(), 0x5006, reinterpret_cast<WPARAM>(&record), 0);
  ProxySettingsFile file{};
  signin::ReadProxySettings(&file);
  EXPECT_EQ(file.proxyKind, 2u);
  // The record holds the port as a number and the file as text, so 8080 comes back as "8080".
  EXPECT_STREQ(file.port, "8080");
  std::string stored;
  // The proxy password is looked up in the credential store under its own name, not in the
  // settings file.
  ASSERT_TRUE(platform::protect::GetCredential(kProxyCredentialName, &stored));
  EXPECT_EQ(stored, "pp");
}

TEST_F(WebSignInTest, AutoLoginWithoutServersDoesNothing) {
  OpenWith("<Server/>");
  ASSERT_FALSE(HasFatalFailure());
  // Emptied by hand, so the result does not depend on what the dialog makes of a server entry
  // without attributes.
  dialog_->serverLists().servers.clear();
  AutoLoginRecord record;
  record.SetAccountName("player1");
  // The message returns 1 although no login can begin, so the unchanged account is what shows that
  // nothing was done.
  EXPECT_EQ(SendMessageA(Panel(), 0x5006, reinterpret_cast<WPARAM>(&record), 0), 1);
  EXPECT_NE(dialog_->GetAccountText(), "player1");
}

// ---- 0x5011 ------------------------------------------------------------------------

// A texture of one colour: the skin's own when it has one, else a new one.
void FillTexture(const char* name, uint32_t argb) {
  if (!engine::GetTextureResourceBitmap(name)) { ASSERT_TRUE(widgets::test::AddTexture(name, 4, 4, argb & 0xFFFFFF)); }
  // Fetched again, as the texture may have been added just now. The fill then sets the alpha too,
  // which was masked off for AddTexture, and runs over the full stride, including pixels past the
  // visible width.
  engine::Bitmap* b = engine::GetTextureResourceBitmap(name);
  ASSERT_NE(b, nullptr);
  std::fill(b->GetPixels(), b->GetPixels() + b->GetStride() * b->GetHeight(), argb);
}

TEST_F(WebSignInTest, SkinTintRequest) {
  OpenWith("<Server id=\"1\" name=\"一区\" ip=\"127.0.0.1\" port=\"1\" areaid=\"3\"/>");
  ASSERT_FALSE(HasFatalFailure());
  // A fatal assertion inside a helper returns from the helper only, so this macro is needed to end
  // the test as well.
  for (const char* name : {"SignInPanel.GfxBack", "MsgDlg.Message"}) ASSERT_NO_FATAL_FAILURE(FillTexture(name, 0xFF000000u));
  for (const char* name : {"Templet.GfxBack", "Templet.Message"}) ASSERT_NO_FATAL_FAILURE(FillTexture(name, 0xFF808080u));
  auto pixel = [](const char* name) { return engine::GetTextureResourceBitmap(name)->GetPixels()[0] & 0xFFFFFF; };
  // The order counts: the third case sends no record and expects the title colour left by the
  // second, although its title word is 1.
  const struct {
    const char* name;
    bool withRecord;
    int32_t titleWord;
    uint32_t title;
    bool tinted;
  } cases[] = {{"white title", true, 1, 0xFFFFFFFFu, true},
               {"own colour", true, 0, 0xFF7B3D00u, true},
               {"no record only repaints", false, 1, 0xFF7B3D00u, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    for (const char* name : {"SignInPanel.GfxBack", "MsgDlg.Message"}) {
      // The targets go back to black, otherwise the grey of the previous case would still be there
      // for a request that tints nothing.
      engine::Bitmap* b = engine::GetTextureResourceBitmap(name);
      std::fill(b->GetPixels(), b->GetPixels() + b->GetStride() * b->GetHeight(), 0xFF000000u);
    }
    // The first five words stay 0 and the sixth decides the title colour. With these zeros the
    // grey of the template textures is expected in the targets unchanged.
    const int32_t tint[6] = {0, 0, 0, 0, 0, c.titleWord};
    SendPanelNotify(Panel(), lobby_, 0x5011, 0, c.withRecord ? reinterpret_cast<uintptr_t>(tint) : 0);
    EXPECT_EQ(dialog_->areaTitleColour(), c.title);
    EXPECT_EQ(pixel("SignInPanel.GfxBack"), c.tinted ? 0x808080u : 0u);
    EXPECT_EQ(pixel("MsgDlg.Message"), c.tinted ? 0x808080u : 0u);
  }
}

// ---- hint texts ----------------------------------------------------------------------

TEST_F(WebSignInTest, HintsFromTheAreaFile) {
  // Written before the dialog opens, because the checks below expect the hints to be loaded by
  // then. Messages without a usable id are passed over, and the second text for id 3 replaces the
  // first.
  tree_->Write("Area/Config/message.xml",
               "<messages><module name=\"other\"><msg id=\"1\">不是</msg></module>"
               "<module name=\"SIGNINPANEL\"><msg id=\"3\">第一</msg><msg>无号</msg><msg id=\"\">空号</msg>"
               "<msg id=\"3\">第二</msg><msg id=\"5\">五</msg></module></messages>");
  OpenWith("<Server id=\"1\" name=\"一区\" ip=\"127.0.0.1\" port=\"1\" areaid=\"3\"/>");
  ASSERT_FALSE(HasFatalFailure());
  EXPECT_EQ(dialog_->GetAuthHintMsg(3), "第二");
  EXPECT_EQ(dialog_->GetAuthHintMsg(5), "五");
  // Id 1 appears only under another module, so it gives no text here.
  EXPECT_EQ(dialog_->GetAuthHintMsg(1), "");
  EXPECT_EQ(Logged("SetAuthHintMsg(3, 第一)"), 1);
  EXPECT_EQ(Logged("SetAuthHintMsg(3, 第二)"), 0) << "a replacement is silent";
  EXPECT_EQ(dialog_->SetAuthHintMsg(9, ""), 0);
  EXPECT_EQ(dialog_->GetAuthHintMsg(9), "");

  // A missing file and a file without this module's section count as success with 1, while a wrong
  // root element and broken XML give 0.
  const struct {
    const char* name;
    const char* file;  // null: no file
    int32_t result;
  } files[] = {{"missing file", nullptr, 1},
               {"no messages element", "<other/>", 0},
               {"no module of ours", "<messages><module name=\"x\"/></messages>", 1},
               {"broken", "<messages><module", 0}};
  for (const auto& f : files) {
    SCOPED_TRACE(f.name);
    // Removing a file that is not there is no error for this call, so it also works after the case
    // that writes none.
    std::filesystem::remove(tree_->Path("Area/Config/message.xml"));
    if (f.file) tree_->Write("Area/Config/message.xml", f.file);
    EXPECT_EQ(dialog_->LoadAuthHints(), f.result);
  }
}

// ---- the real WebViewer ---------------------------------------------------------------

TEST_F(WebSignInTest, RealViewerShowsTheRegisterPageAndSignsIn) {
  StartPeer();
  // Overwrites the probe that SetUp installed under the same name.
  viewers_->InstallRealViewer();
  const std::string page = tree_->Path("register.html");
  // The page's script hands the sign-in answer to the viewer as soon as it runs, so the login
  // needs no click.
  tree_->Write("register.html",
               "<html><head><title>reg</title></head><body>reg<script>"
               "window.external.WebViewerCallback(window.external.WebViewerWindowId(), 0,"
               "'{\"method\":{\"name\":\"JoinLobbyServer\",\"args\":{\"username\":\"player1\",\"password\":\"secret1\","
               "\"saveinfo\":\"1\"}}}');</script></body></html>");
  // The path begins with a slash, so the address gets its third slash from it. It must be in the
  // settings before the page is opened.
  tree_->Write("Users/Config.ini", "[REGISTER]\r\nWEBURL=file://" + page + "\r\n");
  OpenWith();
  ASSERT_FALSE(HasFatalFailure());
  dialog_->OpenRegisterPage();
  ASSERT_EQ(dialog_->webViewers().size(), 1u);
  const DWORD pid = dialog_->webViewers().front().pid;
  // The process id limits the search to the viewer just started, so a window of another process
  // with the same title is not taken.
  auto window = platform::automation::WaitForWindow(platform::automation::WindowTitled("帐号申请", pid), 15000);
  ASSERT_TRUE(window) << window.error();
  // The outer window must have the 600 by 510 that the register page asks for in the viewer's
  // variables.
  EXPECT_EQ(window->window.right - window->window.left, 600);
  EXPECT_EQ(window->window.bottom - window->window.top, 510);
  // Waits longer than the default 8 seconds, since a real page has to load and run its script
  // first.
  ASSERT_TRUE(LoginReachedPeer(30000));
  EXPECT_EQ(Requests().front(), 1u);
}

}  // namespace
