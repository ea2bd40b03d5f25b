// Packages written by the publisher, read back with this library and the
// lobby utility layer's extraction: digests and unpacked files agree. The
// lobby's package is read back with minizip and TinyXML the way the
// installer walks it.
#include "update/qrlib/FileUtil.h"
#include "platform/kernel/path.h"
#include "update/qrlib/Md5.h"

#include "peers/update/publisher.h"
#include "temp_folder.h"
#include "utility/ZipFileReader.h"

#include <minizip/unzip.h>
#include <tinyxml.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <set>
#include <utility>
#include <vector>

namespace update::qrlib {
namespace {

// Every entry of a zip (name, bytes), read with minizip; an entry that does
// not read back whole (or fails its CRC) is named "<unreadable>".
std::vector<std::pair<std::string, std::string>> ZipEntries(const std::string& linux_path) {
  std::vector<std::pair<std::string, std::string>> entries;
  // The deleter closes the archive on every return. unique_ptr doesn't call it for null, so a
  // failed open is simply an empty result.
  std::unique_ptr<void, decltype(&unzClose)> zip(unzOpen64(linux_path.c_str()), unzClose);
  if (!zip) return entries;
  for (int status = unzGoToFirstFile(zip.get()); status == UNZ_OK; status = unzGoToNextFile(zip.get())) {
    char name[512];
    unz_file_info64 info{};
    if (unzGetCurrentFileInfo64(zip.get(), &info, name, sizeof name, nullptr, 0, nullptr, 0) != UNZ_OK ||
        unzOpenCurrentFile(zip.get()) != UNZ_OK) {
      // Adds a marker and does not just stop, so a damaged archive can't compare equal to a
      // shorter expected list.
      entries.emplace_back("<unreadable>", "");
      break;
    }
    std::string bytes;
    char block[4096];
    int n = 0;
    while ((n = unzReadCurrentFile(zip.get(), block, sizeof block)) > 0) bytes.append(block, n);
    // n is 0 at the regular end and negative after a read error. minizip reports a CRC mismatch
    // only when the entry is closed, so both results are needed.
    const bool whole = unzCloseCurrentFile(zip.get()) == UNZ_OK && n == 0;
    entries.emplace_back(whole ? name : "<unreadable>", bytes);
  }
  return entries;
}

// A "File" of the lobby's list as the installer takes it: its folder below
// the lobby's ('\' separators, the top "Lobby" folder counting as none).
struct InstallerFile {
  std::string directory;
  std::string name;
  // The defaults hold for attributes the list leaves out; such an entry then fails the comparison
  // with the real file.
  long long size = 0;
  long long zip_size = 0;
  std::string md5;
  std::string zip_md5;
};

// A missing attribute counts as 0, the same as text without a leading number.
long long NumberAttribute(const TiXmlElement* element, const char* name) {
  const char* text = element->Attribute(name);
  return text ? std::atoll(text) : 0;
}

// Collects the files depth first. The folder is passed by value, so each recursion extends its own
// copy and a sibling starts again from the parent's path.
void WalkInstallerList(const TiXmlElement* element, std::string folder, std::vector<InstallerFile>* files) {
  const char* name = element->Attribute("Name");
  if (element->ValueStr() == "Directory") {
    if (!folder.empty()) folder += '\\';
    folder += name ? name : "";
    // Compares the whole path so far, so only a top folder of that name is dropped: "Lobby" then
    // "skin" gives "skin", while "skin\Lobby" stays as it is.
    if (folder == "Lobby") folder.clear();
    const TiXmlNode* child = element->FirstChild();
    for (const TiXmlElement* at = child ? child->ToElement() : nullptr; at; at = at->NextSiblingElement()) {
      WalkInstallerList(at, folder, files);
    }
  } else if (element->ValueStr() == "File") {
    const char* md5 = element->Attribute("MD5");
    const char* zip_md5 = element->Attribute("ZipMD5");
    // Attribute returns null for a missing attribute, and a std::string must not be built from
    // null; hence the fallbacks to "".
    files->push_back({folder, name ? name : "", NumberAttribute(element, "Size"), NumberAttribute(element, "ZipSize"),
                      md5 ? md5 : "", zip_md5 ? zip_md5 : ""});
  }
}

// Prepares a small source tree and the publish options. Each test adjusts the options and runs the
// publisher itself.
class PublishedPackage : public qrlib_test::TempFolder {
 protected:
  void SetUp() override {
    // Has to come first: it creates the folder that Write and Linux build their paths on.
    TempFolder::SetUp();
    // The contents cover different risks: binary data of 5003 bytes, non-ASCII bytes in a nested
    // folder, an empty file, and CR LF that must not be converted.
    Write("src/Chess.bin", std::string(5000, '\x01') + "end");
    Write("src/skin/default/board.png", "png bytes \xB0\xE5");
    Write("src/skin/empty.txt", "");
    Write("src/readme.txt", "chess\r\n");
    options_.source = Linux("src");
    options_.output = Linux("www");
    options_.key = "Chess";
  }
  peers::update::PublishOptions options_;
};

TEST_F(PublishedPackage, DigestsAndUnpackedFilesMatchTheSource) {
  peers::update::PublishResult result;
  std::string error;
  // The ASSERT ends the test on failure, since the result is used in every later step.
  ASSERT_TRUE(peers::update::Publish(options_, &result, &error)) << error;
  ASSERT_EQ(result.files.size(), 4u);
  for (const auto& file : result.files) {
    SCOPED_TRACE(file.path);
    EXPECT_EQ(FileMd5(System("src/" + file.path)), file.md5);
    // net_path brings its own closing '/', so the file's path can be appended directly.
    const std::string zip = "www/" + result.net_path + file.path + ".zip";
    EXPECT_EQ(FileMd5(System(zip)), file.zip_md5);
    EXPECT_EQ(FileSize(System(zip)), static_cast<double>(file.zip_size));
    // The zip is unpacked into the parent folder of the file's path: "skin/default/board.png" goes
    // to "unpacked/skin/default", where the archive then supplies only "board.png".
    const std::string folder = System("unpacked/" + std::filesystem::path(file.path).parent_path().string());
    ASSERT_TRUE(utility::UnzipArchive(System(zip).c_str(), folder.c_str(), false));
    EXPECT_EQ(Read("unpacked/" + file.path), Read("src/" + file.path));
  }
  // list_path is a full Linux path already, so it is converted directly; System would put the
  // temporary folder in front of it again.
  EXPECT_EQ(FileMd5(platform::ToSystemPath(result.list_path)), result.list_checksum);
  ASSERT_TRUE(utility::UnzipArchive(platform::ToSystemPath(result.list_zip_path).c_str(), System("list").c_str(), false));
  // The unpacked list must have the same digest as the plain one, which shows that both published
  // forms carry the same bytes.
  EXPECT_EQ(FileMd5(System("list/Chess.xml")), result.list_checksum);
}

// Publishes archives whose entry names lead out of the target folder and expects extraction to
// fail without touching anything beside that folder.
TEST_F(PublishedPackage, ClimbingEntryNamesAreRefused) {
  for (const char* prefix : {"../", "/", "..\\"}) {
    options_.entry_prefix = prefix;
    // Gives each prefix its own output folder: "/" gets www1, "../" www2 and "..\" www3. The test
    // of the first character has to come first, because "/" is too short for prefix[2] to be read.
    options_.output = Linux(std::string("www") + std::to_string(prefix[0] == '/' ? 1 : prefix[2] == '/' ? 2 : 3));
    peers::update::PublishResult result;
    std::string error;
    ASSERT_TRUE(peers::update::Publish(options_, &result, &error)) << error;
    // The target is "dest/inner", so a climb of one level would land in "dest", next to this file.
    Write("dest/sentinel", "same");
    const std::string zip = platform::ToSystemPath(options_.output + "/" + result.net_path + "readme.txt.zip");
    EXPECT_FALSE(utility::UnzipArchive(zip.c_str(), System("dest/inner").c_str(), false)) << prefix;
    EXPECT_EQ(Read("dest/sentinel"), "same");
    // This is where "../readme.txt" would end up if it were joined to the target unchecked.
    EXPECT_FALSE(Exists("dest/readme.txt")) << prefix;
  }
}

// The lobby's package is the download folder the installer unpacks:
// "Update/Lobby/Lobby.xml" and, for each listed file, the zip at
// "Update/Lobby/<folder>/<name>.zip" of exactly ZipSize bytes holding the
// file under its name.
TEST_F(PublishedPackage, LobbyPackageIsTheInstallersDownloadFolder) {
  peers::update::PublishResult result;
  std::string error;
  options_.lobby = true;
  // The key set by the fixture doesn't go with the lobby layout. The refusal must also name the
  // lobby in its error text, and clearing the key makes the same options valid.
  EXPECT_FALSE(peers::update::Publish(options_, &result, &error)) << "a game's key with the lobby's layout";
  EXPECT_NE(error.find("Lobby"), std::string::npos) << error;
  options_.key.clear();
  options_.version = "3.1.4";
  ASSERT_TRUE(peers::update::Publish(options_, &result, &error)) << error;
  EXPECT_EQ(result.net_path, "Update/Lobby/");
  EXPECT_EQ(result.list_path, Linux("www/Update/Lobby/Lobby.xml"));

  const std::string list = Read("www/Update/Lobby/Lobby.xml");
  EXPECT_EQ(result.list_checksum, peers::update::Md5Hex(list));
  const std::vector<std::pair<std::string, std::string>> list_zip = {{"Lobby.xml", list}};
  // Comparing the whole vector demands exactly one entry, with the right name and the right bytes.
  EXPECT_EQ(ZipEntries(Linux("www/Update/Lobby/Lobby.xml.zip")), list_zip);

  TiXmlDocument document;
  ASSERT_TRUE(document.Parse(list.c_str())) << list;
  // The elements belong to the document and stay valid only as long as it lives, which is why the
  // walk copies everything into InstallerFile.
  const TiXmlElement* root = document.RootElement();
  ASSERT_NE(root, nullptr);
  ASSERT_NE(root->Attribute("Version"), nullptr);
  EXPECT_STREQ(root->Attribute("Version"), "3.1.4");
  const TiXmlElement* top = root->FirstChildElement("Directory");
  ASSERT_NE(top, nullptr);
  std::vector<InstallerFile> files;
  // Starts with an empty folder, so the top directory's own name is the first part of the path and
  // can be dropped when it is "Lobby".
  WalkInstallerList(top, "", &files);

  std::set<std::string> installed;
  for (const InstallerFile& file : files) {
    std::string folder = file.directory;
    // The walk joins folders with a backslash; the paths on disk need '/'.
    std::replace(folder.begin(), folder.end(), '\\', '/');
    const std::string path = folder.empty() ? file.name : folder + "/" + file.name;
    SCOPED_TRACE(path);
    installed.insert(path);
    const std::string zip = "www/Update/Lobby/" + path + ".zip";
    ASSERT_TRUE(Exists(zip));
    EXPECT_EQ(static_cast<long long>(std::filesystem::file_size(Linux(zip))), file.zip_size);
    // Uses the publisher's digest function on bytes read by the test, so the list is checked
    // against the files and not against the publish result.
    EXPECT_EQ(peers::update::Md5Hex(Read(zip)), file.zip_md5);
    const std::string content = Read("src/" + path);
    const std::vector<std::pair<std::string, std::string>> entries = {{file.name, content}};
    EXPECT_EQ(ZipEntries(Linux(zip)), entries);
    EXPECT_EQ(static_cast<long long>(content.size()), file.size);
    EXPECT_EQ(peers::update::Md5Hex(content), file.md5);
  }
  // The loop checks only what the list names. This comparison finds a source file left out of the
  // list, or one that should not be in it.
  EXPECT_EQ(installed, (std::set<std::string>{"Chess.bin", "readme.txt", "skin/default/board.png", "skin/empty.txt"}));
  // Publishing the lobby must not leave the game folder or the combined version archive behind.
  EXPECT_FALSE(Exists("www/Update/Games"));
  EXPECT_FALSE(Exists("www/versioncombine.zip"));
}

}  // namespace
}  // namespace update::qrlib
