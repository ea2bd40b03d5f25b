// Packages written by the publisher, read back with this library and the
// lobby utility layer's extraction: digests and unpacked files agree.
#include "update/qrlib/FileUtil.h"
#include "platform/kernel/path.h"
#include "update/qrlib/Md5.h"

#include "peers/update/publisher.h"
#include "temp_folder.h"
#include "utility/ZipFileReader.h"

#include <filesystem>

namespace update::qrlib {
namespace {

class PublishedPackage : public qrlib_test::TempFolder {
 protected:
  void SetUp() override {
    TempFolder::SetUp();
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
  ASSERT_TRUE(peers::update::Publish(options_, &result, &error)) << error;
  ASSERT_EQ(result.files.size(), 4u);
  for (const auto& file : result.files) {
    SCOPED_TRACE(file.path);
    EXPECT_EQ(FileMd5(System("src/" + file.path)), file.md5);
    const std::string zip = "www/" + result.net_path + file.path + ".zip";
    EXPECT_EQ(FileMd5(System(zip)), file.zip_md5);
    EXPECT_EQ(FileSize(System(zip)), static_cast<double>(file.zip_size));
    const std::string folder = System("unpacked/" + std::filesystem::path(file.path).parent_path().string());
    ASSERT_TRUE(utility::UnzipArchive(System(zip).c_str(), folder.c_str(), false));
    EXPECT_EQ(Read("unpacked/" + file.path), Read("src/" + file.path));
  }
  EXPECT_EQ(FileMd5(platform::ToSystemPath(result.list_path)), result.list_checksum);
  ASSERT_TRUE(utility::UnzipArchive(platform::ToSystemPath(result.list_zip_path).c_str(), System("list").c_str(), false));
  EXPECT_EQ(FileMd5(System("list/Chess.xml")), result.list_checksum);
}

TEST_F(PublishedPackage, ClimbingEntryNamesAreRefused) {
  for (const char* prefix : {"../", "/", "..\\"}) {
    options_.entry_prefix = prefix;
    options_.output = Linux(std::string("www") + std::to_string(prefix[0] == '/' ? 1 : prefix[2] == '/' ? 2 : 3));
    peers::update::PublishResult result;
    std::string error;
    ASSERT_TRUE(peers::update::Publish(options_, &result, &error)) << error;
    Write("dest/sentinel", "same");
    const std::string zip = platform::ToSystemPath(options_.output + "/" + result.net_path + "readme.txt.zip");
    EXPECT_FALSE(utility::UnzipArchive(zip.c_str(), System("dest/inner").c_str(), false)) << prefix;
    EXPECT_EQ(Read("dest/sentinel"), "same");
    EXPECT_FALSE(Exists("dest/readme.txt")) << prefix;
  }
}

}  // namespace
}  // namespace update::qrlib
