// The lobby list and the verified installation, in this process.
#include "lobby_fixture.h"

#include "common/xml_depth.h"
#include "platform/kernel/path.h"
#include "update/installer/LobbyInstall.h"
#include "update/qrlib/IniDocument.h"

#include <filesystem>

namespace update_test {
namespace {

namespace fs = std::filesystem;
using patchagent::InstallOutcome;

// Checks the reading of Lobby.xml and the installation of the published packages by calling both
// directly, without a window or a second process. The list tests write small XML texts and compare
// the parsed entries. The installation tests publish an update into a temporary tree, run Install,
// compare digests of the lobby and download folders, and then hand the outcome to
// RecordLobbyVersion, since installing and recording are separate steps. The failure suite reruns
// that path with one defect per case and expects the tree as it was before.
std::string Value(const std::string& linux_path, const char* section, const char* key) {
  update::qrlib::IniDocument ini(platform::ToSystemPath(linux_path));
  ini.Load();
  return ini.GetValue(section, key, "<missing>");
}

TEST(LobbyList, EveryChildElementOfEveryDirectoryIsRead) {
  TempRoot root;
  WriteFile(root.Linux("Lobby.xml"),
            "<?xml version=\"1.0\" encoding=\"GBK\"?>\n<Package Version=\"9\">"
            "<Directory Name=\"Lobby\"><!-- first a comment -->"
            "<File Name=\"X\" Size=\"30\" ZipSize=\"12\" MD5=\"m\"/>"
            "<Directory Name=\"Skins\">some text<File Name=\"Y\" Size=\"70\" ZipMD5=\"z\"/>"
            "<Directory Name=\"Deep\"><!-- --><File Name=\"W\" Size=\"x\"/></Directory></Directory>"
            "<ZipPackages><Package Name=\"P\"><File MD5=\"m\"/></Package></ZipPackages>"
            "</Directory></Package>");
  // Three entries are expected although four File elements are present: the one inside ZipPackages
  // lies under a Package, not a Directory, and has no name. The comments and the loose text
  // between elements must not stop the walk either.
  patchagent::LobbyList list;
  ASSERT_TRUE(patchagent::LoadLobbyList(root.System("Lobby.xml"), &list));
  EXPECT_EQ(list.version, "9");
  ASSERT_EQ(list.entries.size(), 3u);
  // The top folder Lobby is dropped from the stored directory, so a file directly in it has an
  // empty one, and deeper folders are joined with backslashes.
  EXPECT_EQ(list.entries[0].directory, "");
  EXPECT_EQ(list.entries[0].name, "X");
  EXPECT_EQ(list.entries[0].zip_size, 12);
  EXPECT_EQ(list.entries[0].md5, "m");
  EXPECT_EQ(list.entries[1].directory, "Skins");
  EXPECT_EQ(list.entries[1].zip_md5, "z");
  EXPECT_EQ(list.entries[2].directory, "Skins\\Deep");
  // A Size that is no number reads as 0 instead of refusing the list, so the total is 30 + 70 + 0
  // = 100.
  EXPECT_EQ(list.entries[2].size, 0);
  EXPECT_EQ(list.total, 100);
  // The package path puts the dropped top folder back under Update and appends .zip to the full
  // file name; with an empty directory no doubled backslash may appear.
  EXPECT_EQ(patchagent::PackageZipPath("", list.entries[2]), "Update\\Lobby\\Skins\\Deep\\W.zip");
  EXPECT_EQ(patchagent::PackageZipPath("", list.entries[0]), "Update\\Lobby\\X.zip");
}

// A list whose File lies `depth` elements deep.
std::string ListOfDepth(int depth) {
  std::string text = "<P><Directory Name=\"Lobby\">";
  // P is element 1, the Lobby folder 2 and the File the last, so depth - 3 folders go between. A
  // depth of 5 gives P, Lobby, d, d, File. A depth below 3 still gives the three fixed elements.
  for (int i = 3; i < depth; ++i) text += "<Directory Name=\"d\">";
  text += "<File Name=\"x\"/>";
  for (int i = 3; i < depth; ++i) text += "</Directory>";
  return text + "</Directory></P>";
}

TEST(LobbyList, RefusedNamesMissingTopsAndBrokenFilesGiveNothing) {
  TempRoot root;
  // Kept in a named string because the array below holds bare pointers, which must stay valid for
  // the whole loop.
  const std::string too_deep = ListOfDepth(common::kDefaultXmlDepthLimit + 1);
  const char* lists[] = {
      too_deep.c_str(),
      "<P><Directory Name=\"Lobby\"><File Name=\"..\\..\\x\"/></Directory></P>",
      "<P><Directory Name=\"Lobby\"><Directory Name=\"/abs\"><File Name=\"x\"/></Directory></Directory></P>",
      "<P><Directory Name=\"C:\\x\"><File Name=\"x\"/></Directory></P>",
      "<P><Directory Name=\"Lobby\"><File Name=\"a:b\"/></Directory></P>",
      "<P><File Name=\"x\"/></P>",
      "<P><Directory",
  };
  for (const char* text : lists) {
    WriteFile(root.Linux("Lobby.xml"), text);
    // A fresh list for each text, so that entries left by an earlier case cannot hide or cause a
    // failure of the emptiness check.
    patchagent::LobbyList list;
    EXPECT_FALSE(patchagent::LoadLobbyList(root.System("Lobby.xml"), &list)) << text;
    EXPECT_TRUE(list.entries.empty()) << text;
  }
  patchagent::LobbyList list;
  EXPECT_FALSE(patchagent::LoadLobbyList(root.System("missing.xml"), &list));
  // At the nesting bound the list reads.
  WriteFile(root.Linux("Lobby.xml"), ListOfDepth(common::kDefaultXmlDepthLimit));
  ASSERT_TRUE(patchagent::LoadLobbyList(root.System("Lobby.xml"), &list));
  ASSERT_EQ(list.entries.size(), 1u);
  // The bound leaves limit - 3 folders named d, each one letter plus a backslash except the last:
  // three folders give "d\d\d", 3 * 2 - 1 = 5 characters.
  EXPECT_EQ(list.entries[0].directory.size(), (common::kDefaultXmlDepthLimit - 3) * 2 - 1u);
}

class LobbyInstall : public LobbyTree {
 protected:
  // Both folder arguments are the same tree. The progress list is emptied first, so it holds the
  // reports of this run alone, in the order they came.
  InstallOutcome Install() {
    progress_.clear();
    return patchagent::InstallLobbyUpdate(TreeSystem(), TreeSystem(), [this](int p) { progress_.push_back(p); });
  }
  std::vector<int> progress_;
};

TEST_F(LobbyInstall, EveryPackageIsInstalledAndTheVersionRecorded) {
  Publish();
  const InstallOutcome outcome = Install();
  ASSERT_TRUE(outcome.installed) << outcome.failure;
  EXPECT_EQ(outcome.version, "7");
  EXPECT_EQ(LobbyDigests(), NewDigests());
  EXPECT_FALSE(fs::exists(Tree("Update/Lobby")));
  EXPECT_TRUE(Temporaries(Tree()).empty());
  ASSERT_FALSE(progress_.empty());
  EXPECT_EQ(progress_.back(), 100);
  // Sorted allows equal neighbours: the bar may repeat a value but must not step back.
  EXPECT_TRUE(std::is_sorted(progress_.begin(), progress_.end()));
  // Until this call the installation is not noted in the ini files. It must set the version and
  // clear the Update marks in both of them, while the unrelated OTHER section survives the
  // rewrite.
  patchagent::RecordLobbyVersion(TreeSystem(), outcome);
  EXPECT_EQ(Value(Tree("Config.ini"), "VERSION", "Version"), "7");
  EXPECT_EQ(Value(Tree("Config.ini"), "VERSION", "Update"), "0");
  EXPECT_EQ(Value(Tree("Config.ini"), "OTHER", "key"), "value");
  EXPECT_EQ(Value(Tree("Update/Config.ini"), "VERSION", "Update"), "0");
  EXPECT_EQ(Value(Tree("Update/Config.ini"), "VERSION", "PreUpdate"), "0");
}

// Only the top folder "Lobby" is the lobby's own: a sub-folder of that name
// stays a folder below it.
TEST_F(LobbyInstall, ASubFolderNamedLobbyIsInstalledBelowTheLobbysFolder) {
  // The same text goes into the map and into the source folder, because the first is what the
  // checks compare with and the second is what gets published.
  new_files_["Lobby/W.txt"] = "w, in a folder named Lobby\n";
  WriteFile(root_.Linux("src/Lobby/W.txt"), new_files_["Lobby/W.txt"]);
  Publish();
  const InstallOutcome outcome = Install();
  ASSERT_TRUE(outcome.installed) << outcome.failure;
  EXPECT_EQ(ReadFile(Tree("Lobby/W.txt")), new_files_["Lobby/W.txt"]);
  // The file would land here if the name Lobby were dropped at the second level as well as at the
  // top.
  EXPECT_FALSE(fs::exists(Tree("W.txt")));
  EXPECT_EQ(LobbyDigests(), NewDigests());
}

TEST_F(LobbyInstall, AListOfEmptyFilesEndsTheBarAtAHundred) {
  new_files_ = {{"Empty.txt", ""}};
  // The fixture's own source files must go, or their sizes would make the total more than zero.
  fs::remove_all(root_.Linux("src"));
  WriteFile(root_.Linux("src/Empty.txt"), "");
  Publish();
  const InstallOutcome outcome = Install();
  ASSERT_TRUE(outcome.installed) << outcome.failure;
  // With a total of 0 bytes no share of it can be worked out, so exactly one report is expected,
  // the closing 100.
  EXPECT_EQ(progress_, std::vector<int>{100});
}

// Each case spoils the download folder (its Linux path) or the publication.
struct BrokenDownload {
  // Also the suffix of the generated test name, so it must be unique and made of letters, digits
  // or underscores.
  const char* name;
  // Handed to Publish, so it changes how the update is made, before there is a download to spoil.
  std::function<void(peers::update::PublishOptions&)> tweak;
  // Runs on the finished download and may be empty, which is why the test checks it before the
  // call.
  std::function<void(const std::string& download)> spoil;
};
// Shown by the test output as the case it is.
void PrintTo(const BrokenDownload& c, std::ostream* os) { *os << c.name; }

// The parameter comes in through WithParamInterface, since the fixture already brings the test
// base class and TestWithParam would add a second one.
class LobbyInstallFailure : public LobbyInstall, public ::testing::WithParamInterface<BrokenDownload> {};

TEST_P(LobbyInstallFailure, NothingIsReplacedNoVersionIsWrittenAndTheDownloadIsKept) {
  Publish(GetParam().tweak);
  if (GetParam().spoil) GetParam().spoil(Tree("Update/Lobby"));
  // Both snapshots are taken after the spoiling, so they describe the damaged state that the
  // failed run has to leave alone.
  const auto lobby = LobbyDigests();
  const auto download = DownloadDigests();
  const InstallOutcome outcome = Install();
  EXPECT_FALSE(outcome.installed);
  EXPECT_FALSE(outcome.failure.empty());
  EXPECT_EQ(LobbyDigests(), lobby);
  EXPECT_EQ(DownloadDigests(), download);
  EXPECT_TRUE(Temporaries(Tree()).empty());
  EXPECT_FALSE(fs::exists(Tree("Skins/default")));  // the folder made for Z is gone again
  ASSERT_FALSE(progress_.empty());
  // The bar ends at 100 on failure too.
  EXPECT_EQ(progress_.back(), 100);
  // Recording a failed outcome clears the Update marks but leaves the version at 6.
  patchagent::RecordLobbyVersion(TreeSystem(), outcome);
  EXPECT_EQ(Value(Tree("Config.ini"), "VERSION", "Version"), "6");
  EXPECT_EQ(Value(Tree("Config.ini"), "VERSION", "Update"), "0");
  EXPECT_EQ(Value(Tree("Update/Config.ini"), "VERSION", "Update"), "0");
}

// For the cases that damage just the files, so Publish gets a callable function from each case.
void NoTweak(peers::update::PublishOptions&) {}

INSTANTIATE_TEST_SUITE_P(
    Cases, LobbyInstallFailure,
    ::testing::Values(
        BrokenDownload{"PackageMissing", NoTweak, [](const std::string& d) { fs::remove(d + "/Skins/default/Z.bin.zip"); }},
        BrokenDownload{"OneByteShort", NoTweak,
                       [](const std::string& d) {
                         const std::string zip = d + "/Skins/default/Z.bin.zip";
                         // The package is still there and nearly whole, so a test for its
                         // existence alone would let it pass.
                         fs::resize_file(zip, fs::file_size(zip) - 1);
                       }},
        BrokenDownload{"Corrupted", NoTweak,
                       [](const std::string& d) {
                         const std::string zip = d + "/Skins/default/Z.bin.zip";
                         std::string bytes = ReadFile(zip);
                         // Flipping one bit keeps the length and is sure to change the byte,
                         // whatever it was, so the size alone cannot reveal this damage.
                         bytes[bytes.size() / 2] ^= 0x20;
                         WriteFile(zip, bytes);
                       }},
        BrokenDownload{"ContentDiffersFromTheList", [](peers::update::PublishOptions& o) { o.wrong_size = true; }, {}},
        BrokenDownload{"NameClimbsOut", [](peers::update::PublishOptions& o) { o.list_names["X.txt"] = "..\\x"; }, {}},
        BrokenDownload{"EntryClimbsOut", [](peers::update::PublishOptions& o) { o.entry_prefix = "../"; }, {}},
        BrokenDownload{"NoList", NoTweak, [](const std::string& d) { fs::remove(d + "/Lobby.xml"); }}),
    [](const ::testing::TestParamInfo<BrokenDownload>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace update_test
