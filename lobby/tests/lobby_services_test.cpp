// The lobby services with recording stand-ins of the login
// and catalogue panels, the update client and the title bar, a real
// catalogue object and the real online-count service: what a login loads
// and announces, the update listener, the versions file, the cookie date,
// the promotion window's start and the online counts.
#include "lobby/FrameServices.h"

#include "catalog/CatalogObjectFactory.h"
#include "catalog_nodes.h"
#include "engine/file/paths.h"
#include "frame_stand_ins.h"
#include "lobby/LobbyState.h"
#include "outside/start_record.h"
#include "peers/http_responder.h"
#include "platform/automation/automation.h"
#include "platform/kernel/env.h"
#include "platform/kernel/path.h"
#include "platform/user/winuser.h"
#include "test_support.h"
#include "transport_support.h"
#include "utility/ListContainer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <thread>

namespace lobby {
namespace {

using lobby_test::Calls;
using lobby_test::Hex;
using lobby_test::ShownMessage;

namespace fs = std::filesystem;

using Node = lobby_test::TestNode;

// A tree with no lookups or inserts of its own. OnlineCountsTest needs only an object that its
// hand-built nodes can point to and that carries their root.
class Tree : public CatalogTree {
 public:
  HTREEITEM InsertInto(CTreeCtrl*, int32_t, int32_t, int32_t) override { return 0; }
  void CloneInto(CatalogNode*) override {}
  CatalogNode* FindNodeFrom(int32_t, int32_t, CatalogNode*) override { return nullptr; }
  CatalogNode* FindNode(int32_t, int32_t) override { return nullptr; }
};

// The INI file as section -> "key=value" lines in file order.
std::map<std::string, std::vector<std::string>> ReadIni(const std::string& linux_path) {
  std::map<std::string, std::vector<std::string>> sections;
  std::ifstream in(linux_path);
  std::string line, section;
  while (std::getline(in, line)) {
    // getline cuts at the line feed only, so a file written with CR LF would keep the CR at the
    // end of its values and fail the comparisons.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty()) continue;
    if (line.front() == '[') {
      // The second argument is a length: in "[WEBURL]" the bracket is at 7, so 6 characters are
      // taken from position 1.
      section = line.substr(1, line.find(']') - 1);
      // Naming the section is enough to create it, so a section without keys still shows up in the
      // result. A section that appears twice is merged.
      sections[section];
    } else {
      // Lines ahead of the first header are kept under the empty section name.
      sections[section].push_back(line);
    }
  }
  return sections;
}

class LobbyServicesTest : public testing::Test {
 protected:
  void SetUp() override {
    // A fatal failure here ends SetUp and gtest skips the test body, so no test runs with an
    // online-count service that lacks its transport.
    ASSERT_TRUE(transport_.loaded());
    fs::create_directories(folder_ / "User");
    fs::create_directories(folder_ / "Work");
    SetEnvironmentVariableA("ZK_ENVAR_DIR_USER", System("User").c_str());
    SetEnvironmentVariableA("ZK_ENVAR_DIR_WORK", System("Work").c_str());
    // The environment belongs to the process and outlives a test. The area variables are removed
    // so that the 12 set by the banner test does not reach a later one.
    SetEnvironmentVariableA("ZK_ENVAR_AREAID", nullptr);
    SetEnvironmentVariableA("ZK_ENVAR_AREATYPEID", nullptr);
    frame_.catalogModule().panel = &catalogPanel_;
    frame_.loginModule().panel = &loginPanel_;
    frame_.SetPatchManager(&patch_);
    frame_.SetTitleBanner(&banner_);
    frame_.SetOnlineCountService(&service_);
  }
  void TearDown() override {
    frame_.catalogModule().panel = nullptr;
    frame_.loginModule().panel = nullptr;
    // Queries are cancelled before the service lets go of its objects, both while the frame and
    // the catalogue still exist.
    service_.CancelAll();
    service_.ReleaseAll();
    // LoadUserCatalogs makes catalog_ the lobby's global catalogue. It is destroyed with the
    // fixture, so the global pointer must be cleared first.
    SetLobbyCatalog(nullptr);
  }
  std::string System(const std::string& relative) const { return platform::ToSystemPath(folder_ / relative); }
  // The catalogue holds these web addresses (type, address).
  void LoadUrls(const std::vector<std::pair<int, std::string>>& urls) {
    // The addresses go into the XML unescaped, so callers must not pass ampersands, quotes or
    // angle brackets. The ids just count from 1; the lobby finds an entry by its type, as the lone
    // banner entry with id 1 and type 8 shows.
    std::string xml = "<Root><WebURL>";
    int id = 1;
    for (const auto& [type, url] : urls) {
      xml += "<u id=\"" + std::to_string(id++) + "\" type=\"" + std::to_string(type) + "\" url=\"" + url + "\"/>";
    }
    xml += "</WebURL></Root>";
    outside_test::WriteFile(folder_ / "list.dat", utility::EncodeListContainer(xml));
    // An ASSERT in a helper returns from the helper only. The calling test goes on, with the
    // failure recorded.
    ASSERT_TRUE(catalog_->Load(System("list.dat").c_str(), 0));
  }

  // The order of the members matters: service_ is built from transport_, and catalogPanel_ from
  // catalog_. frame_ comes last, so it is destroyed first, before the objects it points to.
  outside_test::TempFolder folder_;
  outside_test::Transport transport_;
  OnlineCountService service_{transport_.factory};
  std::unique_ptr<GameCatalogObject> catalog_ = catalog::CreateCatalogObject();
  lobby_test::StandInCatalogPanel catalogPanel_{catalog_.get()};
  lobby_test::StandInLoginPanel loginPanel_;
  lobby_test::StandInPatchManager patch_;
  lobby_test::StandInBanner banner_;
  lobby_test::RecordingFrame frame_;
};

TEST_F(LobbyServicesTest, TheAreaTypeChoosesTheUsersArchive) {
  const std::string user = System("User");
  // Type 0 picks gamecatalog_1.zip and type 3 unattachedgamecatalog_1.zip; the area id 5 does not
  // appear in the name. Loading clears the panel's catalogue first, while the reload further down
  // loads the file without a clear.
  EXPECT_EQ(frame_.LoadUserCatalogs(5, 0), 1);
  EXPECT_EQ(catalogPanel_.Take(), (Calls{"ClearCatalog", "LoadGameCatalog " + user + "\\gamecatalog_1.zip"}));
  EXPECT_EQ(LobbyCatalog(), catalog_.get());
  EXPECT_EQ(frame_.LoadUserCatalogs(5, 3), 1);
  EXPECT_EQ(catalogPanel_.Take(), (Calls{"ClearCatalog", "LoadGameCatalog " + user + "\\unattachedgamecatalog_1.zip"}));
  frame_.ReloadCatalogs(5, 3);
  EXPECT_EQ(catalogPanel_.Take(), (Calls{"LoadCatalogFile " + user + "\\unattachedgamecatalog_1.zip"}));
  frame_.ReloadCatalogs(5, 0);
  EXPECT_EQ(catalogPanel_.Take(), (Calls{"LoadCatalogFile " + user + "\\gamecatalog_1.zip"}));
}

TEST_F(LobbyServicesTest, TheBannerIsOffWithoutEntryEightAndItsAreaIsFilledIn) {
  // At this point the catalogue holds no web address, which gives the "off " call with an empty
  // address at the head of the expected list.
  frame_.LoadUserCatalogs(5, 0);
  LoadUrls({{8, "http://ad/{AREAID}/{AREATYPEID}/{AREAID}"}});
  // The address must take the area id from the environment, 12, and not the 5 passed as an
  // argument. The area type is not set there and comes out as 0. Both {AREAID} marks are replaced,
  // not just the first.
  SetEnvironmentVariableA("ZK_ENVAR_AREAID", "12");
  frame_.LoadUserCatalogs(5, 0);
  EXPECT_EQ(banner_.calls, (Calls{"off ", "on http://ad/12/0/12"}));
}

TEST_F(LobbyServicesTest, TheWebAddressesAreKeptInTheUsersConfig) {
  // The entries are given out of order and one is left out on purpose. The file must still list
  // its keys in a fixed order, and the key without an entry, Question, is written with an empty
  // value.
  LoadUrls({{28, "http://down/"}, {26, "http://top/"}, {8, "http://ad/"}, {9, "http://site/"}});
  frame_.LoadUserCatalogs(5, 0);
  const auto ini = ReadIni(folder_ / "User/Config.ini");
  // Has to be fatal, since at() below throws when the section is absent.
  ASSERT_EQ(ini.count("WEBURL"), 1u);
  EXPECT_EQ(ini.at("WEBURL"), (std::vector<std::string>{"DownLoadLobby=http://down/", "Question=", "LobbyTop=http://top/",
                                                         "LobbyTopAd=http://ad/", "LobbyWebSite=http://site/"}));
}

TEST_F(LobbyServicesTest, ALoginRegistersTheCentresAndAnnouncesThePackages) {
  loginPanel_.record.areaId = 7;
  loginPanel_.record.areaTypeId = 2;
  loginPanel_.record.numberId = 4711;
  loginPanel_.block.networkType = 85;  // the fifth word
  loginPanel_.block.loginType = 3;
  // The second value of an online centre must arrive as the netType of the registered server, and
  // the third as its address.
  catalog_->GetOnlineCenters().push_back({1, 2, "http://count-a/"});
  catalog_->GetOnlineCenters().push_back({2, 3, "http://count-b/"});
  // Of a download centre, the fourth value and the second one reach the update client: "PkgA" and
  // 11 become "AddServer PkgA 11 0". The "k" does not appear in the recorded call.
  catalog_->GetDownloadCenters().push_back({0, 11, "k", "PkgA"});
  catalog_->GetDownloadCenters().push_back({0, 12, "", "PkgB"});
  outside_test::WriteFile(folder_ / "Work/versioncombine.zip", "zip");

  // The login record and block are set on the panel, and the checks below find them in the frame,
  // so OnLoginDone has to fetch them from there. The patch client must get the server type before
  // the servers, and the combined versions file last.
  EXPECT_EQ(frame_.OnLoginDone(7, 2), 0);
  EXPECT_EQ(frame_.loginCount(), 1);
  EXPECT_EQ(frame_.loginRecord().numberId, 4711);
  EXPECT_EQ(frame_.loginBlock().networkType, 85u);
  EXPECT_EQ(catalog_->GetUserValue(), 7);
  // The area type itself is stored, 2 here, so this value is not a plain yes or no.
  EXPECT_EQ(catalog_->IsUnattached(), 2);
  const std::vector<CountServer> servers = service_.Servers();
  ASSERT_EQ(servers.size(), 2u);
  EXPECT_EQ(servers[0].address, "http://count-a/");
  EXPECT_EQ(servers[0].netType, 2);
  EXPECT_EQ(servers[1].address, "http://count-b/");
  EXPECT_EQ(servers[1].netType, 3);
  EXPECT_EQ(patch_.Take(), (Calls{"SetServerType 85", "AddServer PkgA 11 0", "AddServer PkgB 12 0",
                                  "LoadVersionCombine " + System("Work") + "\\versioncombine.zip"}));

  // A second login registers its area's centres only.
  catalog_->GetOnlineCenters().pop_back();
  // The first login registered two centres and one is left now. A count of 1 rather than 3 shows
  // that a login replaces the registered servers and does not add to them.
  frame_.OnLoginDone(7, 2);
  EXPECT_EQ(service_.Servers().size(), 1u);
  EXPECT_EQ(frame_.loginCount(), 2);
}

TEST_F(LobbyServicesTest, WithoutPackagesNothingIsAdded) {
  // An empty list of packages still sends the server type, which is 0 because nobody has logged
  // in. Without a catalogue, as below, the client is not called at all.
  EXPECT_EQ(frame_.AnnouncePackages(), 0);
  EXPECT_EQ(patch_.Take(), (Calls{"SetServerType 0"}));
  catalogPanel_.catalog = nullptr;
  EXPECT_EQ(frame_.AnnouncePackages(), 0);
  EXPECT_EQ(patch_.Take(), Calls{});
}

TEST_F(LobbyServicesTest, ReloadingTellsTheUpdateClientByItsState) {
  // The server type goes out first in both states. With connected at 0 the client is then started;
  // with 2 it is not started again and only gets a window position message.
  patch_.connected = 0;
  frame_.ReloadCatalogs(1, 0);
  EXPECT_EQ(patch_.Take(), (Calls{"SetServerType 0", "StartUpdate 1 '' 1 0"}));
  patch_.connected = 2;
  frame_.ReloadCatalogs(1, 0);
  EXPECT_EQ(patch_.Take(), (Calls{"SetServerType 0", "SendWindowPos 0 -1 -1 -1 -1 0x43"}));
}

TEST_F(LobbyServicesTest, PackageResults) {
  Node a(1, catalog_kind::kGame), b(2, catalog_kind::kGame);
  // The text is a space, the name, a space and the rest. With no name found the two spaces meet,
  // which is why the row for a package that is not pending expects a text with two leading spaces.
  const std::string success = " 游戏B 安装成功,双击站点进入游戏...";
  // One call of OnPackagesDone: the installs waited for by package name, the results, the client's
  // open tasks, and then what the panel, the client and the user must see. A result ends in its
  // status: 0 and 3 count as success, 1 and 2 as failure. left is the number of installs still
  // waited for afterwards.
  struct Row {
    const char* what;
    std::map<std::string, CatalogNode*> pending;
    std::vector<ResultRecord> results;
    int pendingTasks;
    Calls panel;
    Calls client;
    std::vector<ShownMessage> messages;
    size_t left;
  } rows[] = {
      {"one success", {{"PkgB", &b}}, {{"PkgB", "游戏B", "", 0}}, 1,
       {"RefreshGameIcon " + Hex(&b), "RedrawTree"}, {}, {{success, 0x2001, 0, 0}}, 0},
      {"a failure, then a success: both leave, the second is announced, no message",
       {{"PkgA", &a}, {"PkgB", &b}}, {{"PkgA", "游戏A", "", 1}, {"PkgB", "游戏B", "", 3}}, 1,
       {"RefreshGameIcon " + Hex(&b), "RedrawTree"}, {}, {}, 0},
      {"status 2 fails too", {{"PkgA", &a}}, {{"PkgA", "游戏A", "", 2}}, 1, {"RedrawTree"}, {}, {}, 0},
      {"a package without an item", {{"PkgB", nullptr}}, {{"PkgB", "游戏B", "", 0}}, 1, {"RedrawTree"}, {},
       {{success, 0x2001, 0, 0}}, 0},
      {"not pending: passed over, the name stays empty", {{"PkgA", &a}}, {{"PkgC", "游戏C", "", 0}}, 1, {"RedrawTree"}, {},
       {{"  安装成功,双击站点进入游戏...", 0x2001, 0, 0}}, 1},
      {"no pending task closes the client", {{"PkgB", &b}}, {{"PkgB", "游戏B", "", 0}}, 0,
       {"RefreshGameIcon " + Hex(&b), "RedrawTree"}, {"SendClose 0"}, {{success, 0x2001, 0, 0}}, 0},
  };
  for (Row& row : rows) {
    SCOPED_TRACE(row.what);
    // All rows share one frame, so the pending installs are set anew here and the Take calls below
    // empty the recorders before the next row.
    frame_.pendingInstalls() = row.pending;
    patch_.pendingTasks = row.pendingTasks;
    frame_.OnPackagesDone(row.results);
    EXPECT_EQ(catalogPanel_.Take(), row.panel);
    EXPECT_EQ(patch_.Take(), row.client);
    EXPECT_EQ(frame_.TakeMessages(), row.messages);
    EXPECT_EQ(frame_.pendingInstalls().size(), row.left);
  }
}

TEST_F(LobbyServicesTest, UpdateStatusCodeOneIsAFailedLobbyUpdate) {
  // With no task pending the client is closed after the message, as in the last row of
  // PackageResults. The second half has code 2 and two tasks, and expects neither message nor
  // close.
  patch_.pendingTasks = 0;
  frame_.OnUpdateFailed(1, "网络错误");
  EXPECT_EQ(frame_.TakeMessages(), (std::vector<ShownMessage>{{"大厅更新失败, 网络错误", 0x2001, 0, 0}}));
  EXPECT_EQ(patch_.Take(), (Calls{"SendClose 0"}));
  patch_.pendingTasks = 2;
  frame_.OnUpdateFailed(2, "x");
  EXPECT_TRUE(frame_.TakeMessages().empty());
  EXPECT_EQ(patch_.Take(), Calls{});
}

TEST(BuildVersionsFileTest, OnlyFoldersWithAChecksumGetKeys) {
  outside_test::TempFolder folder;
  fs::create_directories(folder / "Games/Alpha");
  fs::create_directories(folder / "Games/Bravo");
  fs::create_directories(folder / "Games/Charlie");
  // Only the first line counts as the checksum, without its line end. Bravo has no such file and
  // gets no key, and the loose files in Games itself must not be taken for a folder.
  outside_test::WriteFile(folder / "Games/Alpha/version.check", "a1b2\r\nsecond line\r\n");
  outside_test::WriteFile(folder / "Games/Charlie/version.check", "c3\n");
  outside_test::WriteFile(folder / "Games/version.check", "not a folder's");
  outside_test::WriteFile(folder / "Games/file.txt", "x");
  const std::string versions = platform::ToSystemPath(folder / "versions.dat");
  BuildVersionsFile(platform::ToSystemPath(folder / "Games").c_str(), versions.c_str());
  auto ini = ReadIni(folder / "versions.dat");
  // The keys follow the order in which the folders are enumerated, which is not fixed, so they are
  // sorted before the comparison.
  for (auto& [section, lines] : ini) std::sort(lines.begin(), lines.end());
  EXPECT_EQ(ini, (std::map<std::string, std::vector<std::string>>{{"CHECKSUM", {"Alpha=a1b2", "Charlie=c3"}},
                                                                   {"VERSIONS", {"Alpha=", "Charlie="}}}));
}

TEST(CookieDateTest, OneYearLaterInTheHttpForm) {
  // SYSTEMTIME lists year, month, weekday, day. The weekday has to be worked out for the new year:
  // Tuesday 31 December 2019 becomes a Thursday, two days on, because 2020 is a leap year. 29
  // February 2012 has no counterpart in 2013 and becomes the 28th. The day has no leading zero,
  // the time has.
  struct Row {
    SYSTEMTIME time;
    const char* text;
  } rows[] = {
      {{2012, 3, 1, 12, 8, 5, 9, 0}, "Tue, 12 Mar 2013 08:05:09 GMT"},
      {{2012, 9, 1, 3, 23, 59, 0, 0}, "Tue, 3 Sep 2013 23:59:00 GMT"},
      {{2019, 12, 2, 31, 0, 0, 1, 0}, "Thu, 31 Dec 2020 00:00:01 GMT"},
      {{2012, 2, 3, 29, 1, 2, 3, 0}, "Thu, 28 Feb 2013 01:02:03 GMT"},
  };
  for (const Row& row : rows) EXPECT_EQ(FormatCookieDate(row.time), row.text);
}

// --- the promotion window ---

class PromoPopupLaunchTest : public testing::Test {
 protected:
  void SetUp() override {
    // The probe takes the place of the promotion program and records how it was started. The copy
    // has no extension, although the launch names PromoPopup.exe.
    fs::copy_file(GAME_PROBE, tree_ / "PromoPopup");
    engine::SetBaseDirectory(platform::ToSystemPath(tree_.path()).c_str());
    SetEnvironmentVariableA("LOBBY_OWN_VARIABLE", "kept");
    // Start records of earlier tests remain, so a new start is recognised by a count above this
    // one.
    earlier_ = outside::ReadStartRecords("PromoPopup").size();
  }
  void TearDown() override { SetEnvironmentVariableA("LOBBY_OWN_VARIABLE", nullptr); }
  outside::StartRecord Started() {
    // Waits up to 500 times 10 ms, about five seconds. After a timeout the failure is recorded and
    // an empty record returned, since a fatal assertion cannot be used in a function that returns
    // a value.
    for (int i = 0; i < 500; ++i) {
      auto records = outside::ReadStartRecords("PromoPopup");
      if (records.size() > earlier_) return records.back();
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ADD_FAILURE() << "the probe never started";
    return {};
  }
  std::string Program() {
    char path[MAX_PATH] = {};
    return engine::MakeEnginePath("PromoPopup.exe", path, sizeof path);
  }

  outside_test::TempFolder tree_;
  size_t earlier_ = 0;
};

TEST_F(PromoPopupLaunchTest, TheAddressIsOneArgumentWithItsSlashes) {
  // The numbers all differ, so a mix-up of two fields would show in the environment below. The
  // negative x must keep its sign.
  PromoWindowPlacement placement;
  placement.align = 9;
  placement.x = -10;
  placement.y = 20;
  placement.width = 300;
  placement.height = 250;
  std::snprintf(placement.style, sizeof placement.style, "%s", "frame");
  std::snprintf(placement.title, sizeof placement.title, "%s", "标题");
  const std::string address = "http://ads.example/promo/page.html?a=1&b=2";
  ASSERT_EQ(LaunchPromoPopup(placement, address.c_str()), 1);
  const outside::StartRecord started = Started();
  // The program path stands without quotes and the address within them, so the slashes, the
  // question mark and the ampersand arrive unchanged as one argument.
  EXPECT_EQ(started.command_line, Program() + " \"" + address + "\"");
  ASSERT_EQ(started.args.size(), 2u);
  EXPECT_EQ(started.args[1], address);

  const std::vector<std::string> seven = {"PROMOWND_ALIGN=9", "PROMOWND_X=-10", "PROMOWND_Y=20",
                                          "PROMOWND_W=300", "PROMOWND_H=250", "PROMOWND_STYLE=frame",
                                          "PROMOWND_TITLE=标题"};
  // The layer adds its own few variables at the end of a child's block.
  const std::vector<std::string>& env = started.environment;
  // The seven variables must stand together in this order, so the first one is looked up and the
  // run after it is compared as a whole.
  const auto first = std::find(env.begin(), env.end(), seven.front());
  ASSERT_LE(first + 7, env.end());
  EXPECT_EQ(std::vector<std::string>(first, first + 7), seven);
  // The child also gets the lobby's own variables, and these come before the seven.
  const auto own = std::find(env.begin(), env.end(), "LOBBY_OWN_VARIABLE=kept");
  EXPECT_TRUE(own < first);
}

TEST_F(PromoPopupLaunchTest, ALineFeedInTheTitleAddsNoVariable) {
  PromoWindowPlacement placement;
  // The line breaks are dropped and the rest is joined, so the title arrives as the single entry
  // "PROMOWND_TITLE=adPROMOWND_X=99EXTRA=1".
  std::snprintf(placement.title, sizeof placement.title, "%s", "ad\nPROMOWND_X=99\r\nEXTRA=1");
  std::snprintf(placement.style, sizeof placement.style, "%s", "s\nLOBBY_OWN_VARIABLE=changed");
  ASSERT_EQ(LaunchPromoPopup(placement, "http://a/"), 1);
  const outside::StartRecord started = Started();
  int x_entries = 0;
  for (const std::string& entry : started.environment) {
    // rfind with position 0 is a test for a prefix. The title contains "PROMOWND_X=" too, but
    // further in, so only the real variable is counted.
    if (entry.rfind("PROMOWND_X=", 0) == 0) ++x_entries;
    EXPECT_NE(entry, "EXTRA=1");
    EXPECT_NE(entry, "LOBBY_OWN_VARIABLE=changed");
  }
  EXPECT_EQ(x_entries, 1);
  const std::vector<std::string>& env = started.environment;
  const auto style = std::find(env.begin(), env.end(), "PROMOWND_STYLE=sLOBBY_OWN_VARIABLE=changed");
  ASSERT_NE(style, env.end());
  ASSERT_NE(style + 1, env.end());
  EXPECT_EQ(style[1], "PROMOWND_TITLE=adPROMOWND_X=99EXTRA=1");
  EXPECT_NE(std::find(env.begin(), env.end(), "LOBBY_OWN_VARIABLE=kept"), env.end());
}

TEST_F(PromoPopupLaunchTest, QuotesAndTildesAreEscapedAndALongLineIsRefused) {
  // The tilde is the escape character: a quote becomes tilde and quote, and a tilde is doubled.
  const std::optional<std::string> line = PromoCommandLine("http://a/?q=\"x\"~y");
  ASSERT_TRUE(line);
  EXPECT_EQ(*line, Program() + " \"http://a/?q=~\"x~\"~~y\"");
  // The 3 covers the space after the program and the two quotes, and the letter a needs no
  // escaping. The line is therefore exactly as long as the limit allows, and one more letter must
  // be refused.
  const std::string room(kPromoCommandLineLimit - Program().size() - 3, 'a');
  EXPECT_TRUE(PromoCommandLine(room.c_str()));
  EXPECT_FALSE(PromoCommandLine((room + "b").c_str()));
  EXPECT_EQ(LaunchPromoPopup(PromoWindowPlacement{}, (room + "b").c_str()), 0);
  // Gives a probe started against expectation time to leave its record before the count is
  // compared.
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  EXPECT_EQ(outside::ReadStartRecords("PromoPopup").size(), earlier_);
}

TEST(PromoPopupProgramTest, TheRealProgramLandsAtItsPlacement) {
  outside_test::TempFolder pages;
  outside_test::WriteFile(pages / "ad.html", "<html><body style=\"margin:0\">advertisement</body></html>");
  // Moves the base directory from a test tree to the lobby's work folder, so that the launch finds
  // the real program.
  engine::SetBaseDirectory(platform::ToSystemPath(LOBBY_WORK_DIR).c_str());
  PromoWindowPlacement placement;
  placement.align = 10;  // absolute: the offsets alone
  placement.x = 120;
  placement.y = 60;
  placement.width = 320;
  placement.height = 200;
  std::snprintf(placement.title, sizeof placement.title, "%s", "推广");
  ASSERT_EQ(LaunchPromoPopup(placement, ("file://" + pages / "ad.html").c_str()), 1);
  auto window = platform::automation::WaitForWindow(platform::automation::WindowOfClass("PromoPopup"), 20000);
  ASSERT_TRUE(window) << window.error();
  EXPECT_EQ(window->window.left, 120);
  EXPECT_EQ(window->window.top, 60);
  EXPECT_EQ(window->window.right - window->window.left, 320);
  EXPECT_EQ(window->window.bottom - window->window.top, 200);
  // The title is set once the window opens its page.
  EXPECT_TRUE(platform::automation::WaitUntil(
      [&] {
        auto text = platform::automation::WindowText(window->hwnd);
        return text && *text == "推广";
      },
      "the title", 10000));
  // The message is posted, so the test does not wait inside the call; it then waits for the window
  // to go, so that none is left for a later search by class.
  PostMessageA(window->hwnd, WM_CLOSE, 0, 0);
  EXPECT_TRUE(platform::automation::WaitForWindowGone(window->hwnd, 10000));
}

// --- online counts ---

class OnlineCountsTest : public LobbyServicesTest {
 protected:
  void SetUp() override {
    LobbyServicesTest::SetUp();
    tree_.root = &root_;
    // The nodes know their parents from construction, but the tree has to be set by hand. copy_
    // stays outside: it is linked only through the game's favoriteCopies and has the game's id,
    // 40.
    for (Node* node : {&root_, &branch_, &game_, &site_, &room_}) node->tree = &tree_;
    game_.favoriteCopies.push_back(&copy_);
  }
  Tree tree_;
  Node root_{1, catalog_kind::kRoot};
  Node branch_{3, catalog_kind::kBranch, &root_};
  Node game_{40, catalog_kind::kGame, &branch_};
  Node site_{41, catalog_kind::kSite, &game_};
  Node room_{42, catalog_kind::kRoom, &site_};
  Node copy_{40, catalog_kind::kGame};
  // Maps a node id to the id and its count. The branch 3 and the site 41 are left out, so their
  // counts must stay as they were.
  OnlineCountMap counts_{{1, {1, 900}}, {40, {40, 30}}, {42, {42, 12}}};
};

TEST_F(OnlineCountsTest, AnAreaAnswerFillsTheLinkedEntry) {
  // An answer for the root is applied to the whole tree. The root is then refreshed with 4, is not
  // marked as counted, and its 900 goes to the panel.
  frame_.OnOnlineCounts(counts_, &root_);
  EXPECT_EQ(root_.playerCount, 900);
  EXPECT_EQ(game_.playerCount, 30);
  EXPECT_EQ(room_.playerCount, 12);
  EXPECT_EQ(site_.playerCount, 0);
  EXPECT_EQ(copy_.playerCount, 30);
  EXPECT_EQ(root_.refreshes, std::vector<int32_t>{4});
  EXPECT_EQ(root_.onlineCounted, 0);
  EXPECT_EQ(catalogPanel_.Take(), (Calls{"RedrawTree", "ShowOnlineCount 900"}));
}

TEST_F(OnlineCountsTest, AGameAnswerFillsTheGameAndMarksIt) {
  // The entry for the root is there to be ignored, because only the part below the game is filled.
  // The panel is therefore told 0, the root's untouched count, and not the game's 31.
  OnlineCountMap counts{{40, {40, 31}}, {42, {42, 13}}, {1, {1, 5}}};
  frame_.OnOnlineCounts(counts, &game_);
  EXPECT_EQ(game_.playerCount, 31);
  EXPECT_EQ(room_.playerCount, 13);
  EXPECT_EQ(copy_.playerCount, 31);
  EXPECT_EQ(root_.playerCount, 0) << "only the game's own part of the tree";
  EXPECT_EQ(game_.onlineCounted, 1);
  EXPECT_EQ(game_.refreshes, std::vector<int32_t>{7});
  EXPECT_EQ(catalogPanel_.Take(), (Calls{"RedrawTree", "ShowOnlineCount 0"}));
}

TEST_F(OnlineCountsTest, OtherKindsApplyNothingAndAnExcludedNodeShowsNoCount) {
  // An answer for a site changes no count, not even that of the room below it, yet the tree is
  // redrawn and a count is shown.
  frame_.OnOnlineCounts(counts_, &site_);
  EXPECT_EQ(room_.playerCount, 0);
  EXPECT_TRUE(site_.refreshes.empty());
  EXPECT_EQ(catalogPanel_.Take(), (Calls{"RedrawTree", "ShowOnlineCount 0"}));
  root_.showsOnlineCount = 0;
  frame_.OnOnlineCounts(counts_, &root_);
  EXPECT_EQ(catalogPanel_.Take(), (Calls{"RedrawTree"}));
}

TEST(ApplyOnlineCountsTest, ChildrenAndTheSecondList) {
  Node game(7, catalog_kind::kGame);
  Node site(8, catalog_kind::kSite, &game);
  Node room(9, catalog_kind::kRoom, &site);
  Node other(10, catalog_kind::kRoom, &site);
  Node copy(7, catalog_kind::kGame);
  game.favoriteCopies.push_back(&copy);
  // A value other than 0, to tell "left alone" from "set to 0" for a node that the map does not
  // name.
  other.playerCount = 55;
  ApplyOnlineCounts({{7, {7, 100}}, {9, {9, 3}}}, &game);
  EXPECT_EQ(game.playerCount, 100);
  EXPECT_EQ(room.playerCount, 3);
  EXPECT_EQ(other.playerCount, 55) << "not in the map: kept";
  EXPECT_EQ(copy.playerCount, 100);
  // A site passes nothing to a second list.
  Node copy_of_site(8, catalog_kind::kSite);
  site.favoriteCopies.push_back(&copy_of_site);
  ApplyOnlineCounts({{8, {8, 4}}}, &site);
  EXPECT_EQ(copy_of_site.playerCount, 0);
}

TEST_F(OnlineCountsTest, TheQueryAsksTheAreaForTheFirstTree) {
  peers::HttpResponder http;
  // The test looks for the 5 at the node with id 40; the text before the id must not disturb the
  // reading.
  http.Answer("/online", {200, "text/plain", "xx40:5:2:9", {}});
  catalog_->GetOnlineCenters().push_back({1, 1, http.Url("/online")});
  catalog_->GetDownloadCenters().push_back({0, 1, "", "http://down/"});
  frame_.StartOnlineCountQuery();  // no tree of archive 1 yet: nothing asked
  EXPECT_EQ(service_.PendingCount(), 0u);
  outside_test::WriteFile(folder_ / "tree.dat",
                          utility::EncodeListContainer("<R><GameTrees><t nodename='all' id='1'><n id='2' nodetypeid='3'>"
                                                       "<n id='40' nodetypeid='4'/></n></t></GameTrees></R>"));
  ASSERT_TRUE(catalog_->Load(System("tree.dat").c_str(), 0));
  // The lambda is called on the spot to fill the record. Area 3 and type 1 are what the query
  // string must contain.
  frame_.SetLoginRecord([] {
    LoginRecord record;
    record.areaId = 3;
    record.areaTypeId = 1;
    return record;
  }());
  frame_.LoadUserCatalogs(3, 1);
  // Drops the calls made by loading, so that the last check sees only those caused by the answer.
  catalogPanel_.Take();
  frame_.StartOnlineCountQuery();
  // Waiting for the request first gives the next line its meaning: a pending count of 0 then says
  // that the query was answered, not that it was never sent.
  ASSERT_TRUE(http.WaitForRequests(1, std::chrono::seconds(5)));
  ASSERT_TRUE(outside_test::PumpUntil([&] { return service_.PendingCount() == 0; }, 3000));
  EXPECT_EQ(http.Requests()[0].query, "areaid=3&areatypeid=1");
  CatalogTree* tree = catalog_->FindTreeByArchive(1);
  ASSERT_NE(tree, nullptr);
  // The game's count, summed up to the root by the refresh with 4.
  EXPECT_EQ(tree->root->playerCount, 5);
  EXPECT_EQ(catalogPanel_.Take(), (Calls{"RedrawTree", "ShowOnlineCount 5"}));
}

}  // namespace
}  // namespace lobby
