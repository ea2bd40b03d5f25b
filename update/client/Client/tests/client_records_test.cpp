/*
 * Tests the parsing, checking and lookup of package records, the book of queued packages, the
 * updater's parameter texts and the fetch of descriptions from servers. Several tests feed a
 * literal XML text through ParseDescription and follow the resulting record into CheckPackage,
 * MakeUpdateInfo or PackageBook. Files lie below a TempRoot, whose Linux and System calls give two
 * spellings of the same path: the tests write through the first and pass the second to the code
 * under test.
 */
#include "update/client/PackageBook.h"
#include "update/client/ServerPing.h"
#include "update/client/UpdaterStart.h"
#include "update/client/UrlFetcher.h"
#include "update/client/VersionCombine.h"
#include "update/client/VersionRecords.h"

#include <gtest/gtest.h>

#include "common/xml_depth.h"
#include "common/xml_depth_testing.h"
#include "peers/http_responder.h"
#include "platform/kernel/path.h"
#include "test_files.h"
#include "utility/VersionsFile.h"

namespace {

using namespace update;

// A game with checksum c3 and two required modules: sound has checksum s1, and cards has no
// versions element, so its checksum is empty. The checks below count on these three differing.
const char* const kModule =
    "<module key=\"ddz\" name=\"斗地主\" type=\"Game\" localpath=\"Games\\\" netpath=\"Update/Games/\" "
    "temppath=\"Update\\\"><versions version=\"3\" checksum=\"c3\"><compatible version=\"2\" checksum=\"c2\"/>"
    "</versions><reqmodules><module key=\"sound\" name=\"音效\" type=\"Module\" localpath=\"Common\\\" "
    "netpath=\"Update/Common/\" temppath=\"Update\\\"><versions version=\"1\" checksum=\"s1\"/></module>"
    "<module key=\"cards\" name=\"牌面\" type=\"Module\" localpath=\"Common\\\" netpath=\"Update/Common/\" "
    "temppath=\"Update\\\"/></reqmodules></module>";

// root must stay declared before file: members are built in declaration order, and file's path
// comes from root.
struct Store {
  Store() : file(root.System("versions.dat")) {}
  update_test::TempRoot root;
  utility::VersionsFile file;
};

TEST(VersionRecordsTest, BothDescriptionFormsAreRead) {
  auto module = ParseDescription(kModule);
  ASSERT_TRUE(module);
  EXPECT_EQ(module->module.key, "ddz");
  EXPECT_EQ(module->module.checksum, "c3");
  ASSERT_EQ(module->module.compatible.size(), 1u);
  ASSERT_EQ(module->required.size(), 2u);
  EXPECT_EQ(module->required[0].checksum, "s1");
  EXPECT_EQ(module->required[1].version, "");  // no "versions": empty
  // The parser sets no status, so this is the value a new record starts with; PackageBookTest
  // finds it again on modules that had nothing to do.
  EXPECT_EQ(module->required[1].status, 3);

  auto bare = ParseDescription("<versions version=\"7\"><compatible version=\"6\"/></versions>");
  ASSERT_TRUE(bare);
  EXPECT_EQ(bare->module.key, "");
  EXPECT_EQ(bare->module.checksum, "7");
  EXPECT_EQ(bare->module.version, "2.2011.7.20");
  EXPECT_EQ(bare->module.localPath, "Games\\");
  EXPECT_EQ(bare->module.netPath, "Update/Games/");
  EXPECT_EQ(bare->module.tempPath, "Update\\");
  EXPECT_TRUE(bare->required.empty());

  EXPECT_FALSE(ParseDescription(""));
  EXPECT_FALSE(ParseDescription("<module"));
}

TEST(VersionRecordsTest, KeysAndPathsOfADescriptionMustStayBelowTheirFolders) {
  const char* refused[] = {
      "<module key=\"..\"/>",
      "<module key=\"a\" localpath=\"..\\Windows\\\"/>",
      "<module key=\"a\" netpath=\"/etc/\"/>",
      "<module key=\"a\" temppath=\"C:\\Temp\\\"/>",
      "<module key=\"a\"><reqmodules><module key=\"b\" localpath=\"x\\..\\..\\\"/></reqmodules></module>",
  };
  for (const char* xml : refused) EXPECT_FALSE(ParseDescription(xml)) << xml;
  // Folders below the root are accepted in either slash style, and the missing temppath counts as
  // an empty path, which is accepted too.
  EXPECT_TRUE(ParseDescription("<module key=\"a\" localpath=\"Games\\sub\\\" netpath=\"Update/x/\"/>"));
}

TEST(VersionRecordsTest, KeysCompareExactlyOrRegardlessOfCase) {
  EXPECT_FALSE(KeysMatch("", "", false));
  EXPECT_TRUE(KeysMatch("Ddz", "Ddz", false));
  EXPECT_FALSE(KeysMatch("Ddz", "ddz", false));
  EXPECT_TRUE(KeysMatch("Ddz", "ddz", true));
  EXPECT_FALSE(KeysMatch("ddz", "ddz2", true));
  EXPECT_EQ(CaseKey("AbC", true), "abc");
  EXPECT_EQ(CaseKey("AbC", false), "AbC");
}

TEST(VersionRecordsTest, ThePackageCheckComparesInstalledChecksums) {
  Store store;
  store.file.SetVersion("ddz", "3", "c3");
  store.file.SetVersion("sound", "0", "s0");
  auto package = ParseDescription(kModule);
  // Without force only differing checksums count: ddz has c3 on both sides, sound has s0 installed
  // against s1 listed.
  CheckPackage(*package, store.file, false);
  EXPECT_EQ(package->module.needsUpdate, 0);
  EXPECT_EQ(package->required[0].needsUpdate, 1);
  EXPECT_EQ(package->required[1].needsUpdate, 0);  // both checksums empty
  EXPECT_EQ(PendingCount(*package), 1);
  // Force marks all three modules whatever the store holds; marking one done then takes it out of
  // the count, 3 to 2.
  CheckPackage(*package, store.file, true);
  EXPECT_EQ(PendingCount(*package), 3);
  package->required[0].done = 1;
  EXPECT_EQ(PendingCount(*package), 2);
}

TEST(VersionRecordsTest, TheUpdateInfoKeepsAModulesLocalPath) {
  auto package = ParseDescription(kModule);
  const UpdatePackageMessage game = MakeUpdateInfo(package->module, 2);
  EXPECT_EQ(game.serverType, 2);
  EXPECT_EQ(game.title.Get(), "斗地主");
  EXPECT_EQ(game.installFolder.Get(), "Games\\ddz\\");
  EXPECT_EQ(game.netPath.Get(), "Update/Games/ddz/");
  EXPECT_EQ(game.localFolder.Get(), "Update\\ddz\\");
  const UpdatePackageMessage module = MakeUpdateInfo(package->required[0], 2);
  EXPECT_EQ(module.installFolder.Get(), "Common\\");
  ModuleRecord lower = package->required[0];
  lower.type = "module";  // compared exactly
  EXPECT_EQ(MakeUpdateInfo(lower, 1).installFolder.Get(), "Common\\sound\\");
}

class VersionCombineTest : public ::testing::Test {
 protected:
  // The counter gives each call its own file, combine1.zip, combine2.zip and so on, so the zips of
  // one test don't overwrite each other.
  std::string Zip(const std::string& xml, const char* entry = "versioncombine.xml") {
    const std::string name = "combine" + std::to_string(++count_) + ".zip";
    EXPECT_TRUE(update_test::WriteZip(root_.Linux(name), {{entry, xml}}));
    return root_.System(name);
  }
  update_test::TempRoot root_;
  int count_ = 0;
};

TEST_F(VersionCombineTest, LoadsByKeyAndTheFirstOfDuplicatesWins) {
  VersionCombine combine;
  const std::string list = std::string("<list>") + kModule +
                           "<module key=\"ddz\" name=\"second\"/><module key=\"Xq\" name=\"象棋\"/></list>";
  EXPECT_EQ(combine.Load(Zip(list)), 1);
  EXPECT_EQ(combine.size(), 2u);
  EXPECT_EQ(combine.Find("ddz")->module.name, "斗地主");
  EXPECT_FALSE(combine.Find("xq"));
  auto copy = combine.Find("Xq");
  copy->module.name = "changed";
  EXPECT_EQ(combine.Find("Xq")->module.name, "象棋");

  VersionCombine lower;
  // The key case has to be set before Load, which folds the keys as it stores them: Xq is kept as
  // xq.
  lower.SetKeyCase(1);
  EXPECT_EQ(lower.Load(Zip(list)), 1);
  ASSERT_TRUE(lower.Find("XQ"));
  EXPECT_EQ(lower.Find("xq")->keyCase, 1);
}

TEST_F(VersionCombineTest, ANonElementNodeEndsTheLoadAndAnUnparsableListEmptiesTheModel) {
  VersionCombine combine;
  // The comment node after a stops the walk: Load answers 0, yet a stays stored and b is never
  // reached.
  EXPECT_EQ(combine.Load(Zip("<list><module key=\"a\"/><!-- stop --><module key=\"b\"/></list>")), 0);
  EXPECT_EQ(combine.size(), 1u);
  // Not opened or not read: the model stays.
  EXPECT_EQ(combine.Load(root_.System("missing.zip")), 0);
  EXPECT_EQ(combine.Load(Zip("<list/>", "other.xml")), 0);
  EXPECT_EQ(combine.Load(""), 0);
  EXPECT_EQ(combine.size(), 1u);
  // This zip can be read, so the old records are cleared before the parse fails.
  EXPECT_EQ(combine.Load(Zip("<list><module")), 0);
  EXPECT_EQ(combine.size(), 0u);
}

// The servers' documents and the stored schedule are read behind the
// nesting bound: one nested deeper is refused as unreadable, also one so
// deep that parsing it would exhaust the stack.
TEST_F(VersionCombineTest, DocumentsNestedBeyondTheXmlBoundAreRefused) {
  const int bound = common::kDefaultXmlDepthLimit;
  const struct {
    int depth;
    bool read;
  } cases[] = {{bound, true}, {bound + 1, false}, {200000, false}};
  for (const auto& c : cases) {
    EXPECT_EQ(ParseDescription(common::testing::NestedXml(c.depth, "versions")) != nullptr, c.read) << c.depth;
    VersionCombine combine;
    // The list element takes one level itself, so the nested part is one shorter to reach the same
    // depth.
    EXPECT_EQ(combine.Load(Zip("<list>" + common::testing::NestedXml(c.depth - 1, "module") + "</list>")),
              c.read ? 1 : 0)
        << c.depth;
    update_test::WriteFile(root_.Linux("serverpings.xml"), common::testing::NestedXml(c.depth, "serverpings"));
    std::map<std::string, int32_t> pings;
    uint64_t time = 0;
    EXPECT_EQ(LoadSchedule(root_.System("serverpings.xml"), &pings, &time), c.read) << c.depth;
  }
}

// Forces the check, so each module of the result pends whatever the store holds.
std::unique_ptr<PackageRecord> Pending(const std::string& xml, const utility::VersionsFile& store) {
  auto package = ParseDescription(xml);
  CheckPackage(*package, store, true);
  return package;
}

TEST(PackageBookTest, ResultsCompleteAPackageWithOneRecordPerModule) {
  Store store;
  PackageBook book;
  auto package = ParseDescription(kModule);
  store.file.SetVersion("ddz", "3", "c3");
  // Empty texts equal the empty checksum cards has in the list, so cards counts as current.
  store.file.SetVersion("cards", "", "");
  CheckPackage(*package, store.file, false);  // only "sound" needs one
  const auto sent = book.Add(std::move(package));
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].key, "sound");
  EXPECT_EQ(book.ActiveCount(), 1);
  EXPECT_TRUE(book.IsQueued("sound"));
  EXPECT_FALSE(book.IsQueued("ddz"));

  // A key that belongs to no queued package gives no results, and the book goes on waiting for
  // sound.
  EXPECT_FALSE(book.OnResult("nobody", 0, "", store.file));
  const auto results = book.OnResult("sound", 0, "完成更新", store.file);
  ASSERT_TRUE(results);
  // The results cover all three modules in package order, though only sound was sent; those not
  // sent keep status 3 and an empty text.
  ASSERT_EQ(results->size(), 3u);
  EXPECT_EQ((*results)[0].key, "ddz");
  EXPECT_EQ((*results)[0].status, 3);
  EXPECT_EQ((*results)[0].resultText, "");
  EXPECT_EQ((*results)[1].status, 0);
  EXPECT_EQ((*results)[1].resultText, "完成更新");
  EXPECT_EQ((*results)[2].status, 3);
  EXPECT_EQ(book.size(), 0u);
  std::string version, checksum;
  // On success the book writes the version and checksum listed in the description to the store.
  store.file.GetVersion("sound", &version, &checksum);
  EXPECT_EQ(version, "1");
  EXPECT_EQ(checksum, "s1");
  EXPECT_FALSE(book.OnResult("sound", 0, "", store.file));  // late: ignored
}

TEST(PackageBookTest, ASharedModuleIsSentOnceAndCompletesTheFirstPackageInKeyOrder) {
  Store store;
  PackageBook book;
  // b and shared are both sent; when a arrives needing shared as well, shared is already under
  // way, so just a goes out.
  const auto first = book.Add(Pending("<module key=\"b\"><reqmodules><module key=\"shared\"/></reqmodules></module>",
                                      store.file));
  EXPECT_EQ(first.size(), 2u);
  const auto second = book.Add(Pending(
      "<module key=\"a\"><versions checksum=\"x\"/><reqmodules><module key=\"shared\"/></reqmodules></module>",
      store.file));
  ASSERT_EQ(second.size(), 1u);
  EXPECT_EQ(second[0].key, "a");
  // Pending modules are counted per package: two in b and two in a, though three were sent.
  EXPECT_EQ(book.ActiveCount(), 4);

  EXPECT_FALSE(book.OnResult("shared", 1, "失败", store.file));  // "a" comes first; "a" itself pends
  const auto done = book.OnResult("a", 0, "完成更新", store.file);
  ASSERT_TRUE(done);
  EXPECT_EQ((*done)[0].key, "a");
  EXPECT_EQ((*done)[1].status, 1);
  // Package b still waits for both b and shared, as the one result of shared was used up by a.
  EXPECT_EQ(book.ActiveCount(), 2);
  std::string version, checksum;
  store.file.GetVersion("a", &version, &checksum);
  EXPECT_EQ(checksum, "x");
  store.file.GetVersion("shared", &version, &checksum);
  EXPECT_EQ(checksum, "");  // failed: not recorded
}

TEST(UpdaterStartTest, ParameterTexts) {
  UpdaterContext c;
  c.lobbyPath = "\\work\\Lobby.exe";
  c.processId = 4000;
  c.platform = "HALCYONWARE.5";
  UpdaterContext full = c;
  full.windowNumber = 1312;
  full.userId = "u1";
  full.urlVersion = "http://v/";
  full.numberId = "n2";
  full.machineId = "m3";
  // Values not set in the context leave out their pair, as the first and third rows show for hwnd.
  // Which pairs appear depends on kind and mode as well: with the same full context, user and
  // machine ids appear for kind 0 and not for kind 1.
  struct Row {
    int32_t kind, mode;
    const UpdaterContext* context;
    const char* text;
  } rows[] = {
      {1, 1, &full, "runmode=normal;hwnd=1312;callprocessid=4000;platform=HALCYONWARE.5;"},
      {1, 2, &full, "runmode=install;callapp=\\work\\Lobby.exe;hwnd=1312;callprocessid=4000;platform=HALCYONWARE.5;"},
      {1, 1, &c, "runmode=normal;callprocessid=4000;platform=HALCYONWARE.5;"},
      {0, 1, &c, "runmode=predownload;callprocessid=4000;platform=HALCYONWARE.5;"},
      {0, 2, &full,
       "runmode=preinstall;callapp=\\work\\Lobby.exe;userid=u1;urlversion=http://v/;numid=n2;machineid=m3;"
       "callprocessid=4000;platform=HALCYONWARE.5;"},
      {0, 3, &c, "callprocessid=4000;platform=HALCYONWARE.5;"},
      {2, 1, &full, "callprocessid=4000;platform=HALCYONWARE.5;"},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(LongParameterText(row.kind, row.mode, *row.context), row.text) << row.kind << " " << row.mode;
  }
  EXPECT_EQ(ShortParameterText(full), "runmode=normal;callprocessid=4000;platform=HALCYONWARE.5;hwnd=1312;");
  UpdaterContext bare;
  // An unset process id is still written, as 0, while an empty platform is left out.
  EXPECT_EQ(ShortParameterText(bare), "runmode=normal;callprocessid=0;");
  // Masking hides the three ids and keeps the other pairs and their order.
  EXPECT_EQ(MaskedParameterText(LongParameterText(0, 1, full)),
            "runmode=predownload;userid=***;urlversion=http://v/;numid=***;machineid=***;callprocessid=4000;"
            "platform=HALCYONWARE.5;");
}

TEST(UpdaterStartTest, OnlyTheValueOneMeansAnUpdateWaits) {
  update_test::TempRoot root;
  const std::string folder = root.System("") + "\\";
  // Config.ini doesn't exist yet, so a missing file reads as no update.
  EXPECT_EQ(ReadUpdateFlag(folder, "Update"), 0);
  update_test::WriteFile(root.Linux("Update/Config.ini"), "[VERSION]\r\nUpdate=1\r\nPreUpdate=2\r\n");
  EXPECT_EQ(ReadUpdateFlag(folder, "Update"), 1);
  EXPECT_EQ(ReadUpdateFlag(folder, "PreUpdate"), 0);
}

TEST(FetchDescriptionTest, TheServersAreTriedInOrderUntilOneAnswers) {
  peers::HttpResponder silent;
  // The first server answers 404 for ddz, which must send the request on to the second.
  silent.Answer("/Update/Games/ddz/version.check", {404, "text/plain", "gone"});
  peers::HttpResponder serving;
  serving.Answer("/Update/Games/ddz/version.check", {200, "text/xml", "<versions version=\"7\"/>"});
  serving.Answer("/Update/Games/big/version.check", {200, "text/xml", std::string(UrlFetcher::kBodyLimit + 1, ' ')});
  std::vector<DownloadServer> servers = {{"", silent.Url("/"), 1, 10}, {"", serving.Url(""), 1, 50}};
  auto found = FetchDescription(servers, 1, "ddz");
  ASSERT_TRUE(found);
  EXPECT_EQ(found->module.checksum, "7");
  EXPECT_FALSE(FetchDescription(servers, 1, "big"));
  EXPECT_FALSE(FetchDescription({}, 1, "ddz"));
}

}  // namespace
