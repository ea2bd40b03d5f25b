// Default icons per kind, the area's icon files, the games' bitmaps and
// program icons.
#include "catalog_fixture.h"

#include "platform/kernel/file.h"
#include "platform/kernel/path.h"
#include "platform/user/display.h"
#include "platform/user/shellapi.h"

#include <filesystem>

namespace catalog_test {
namespace {

using CatalogIcons = CatalogTest;

// The colour at (8, 8), as PixelOf reads it, of a built-in picture of
// assets/catalog (a 24-bit bottom-up bitmap).
int64_t BuiltinPixel(const char* name) {
  std::string bmp;
  if (!platform::ReadWholeFile(platform::ToSystemPath(std::string(CATALOG_ASSETS) + "/" + name), &bmp) || bmp.size() < 54)
    return -1;
  // Each byte becomes unsigned before it is shifted; a plain char of 0x80 or more could be
  // negative and spoil the higher bits.
  auto word = [&](size_t at) {
    return static_cast<uint32_t>(static_cast<uint8_t>(bmp[at])) | static_cast<uint8_t>(bmp[at + 1]) << 8 |
           static_cast<uint8_t>(bmp[at + 2]) << 16 | static_cast<uint32_t>(static_cast<uint8_t>(bmp[at + 3])) << 24;
  };
  const uint32_t data = word(10), width = word(18), height = word(22);
  // Rows are stored from the bottom up and padded to 4 bytes. For a 16 x 16 picture with data at
  // 54, row 8 from the top is stored row 7, so the offset is 54 + 7 * 48 + 8 * 3 = 414.
  const size_t at = data + (height - 1 - 8) * ((width * 3 + 3) / 4 * 4) + 8 * 3;
  if (at + 2 >= bmp.size()) return -1;
  return int64_t{static_cast<uint8_t>(bmp[at + 2])} << 16 | static_cast<uint8_t>(bmp[at + 1]) << 8 |
         static_cast<uint8_t>(bmp[at]);
}
const int64_t kBuiltinGame = BuiltinPixel("game.bmp");
const int64_t kBuiltinBranch = BuiltinPixel("branch.bmp");

TEST_F(CatalogIcons, DefaultsComeFromTheModuleThenFromTheAreaFolder) {
  catalog_->LoadBuiltinIcons();
  EXPECT_EQ(PixelOf(catalog_->GetIcon(catalog::kDefaultIconId, catalog_kind::kGame, 0)), kBuiltinGame);
  // The last argument decides what happens when an id has no icon: 1 falls back to the kind's
  // default, 0 gives null, as the next check shows.
  EXPECT_EQ(PixelOf(catalog_->GetIcon(7, catalog_kind::kBranch, 1)), kBuiltinBranch) << "the default for an unknown id";
  EXPECT_EQ(catalog_->GetIcon(7, catalog_kind::kBranch, 0), 0u);
  for (int32_t kind : {catalog_kind::kRoot, catalog_kind::kBranch, catalog_kind::kGame, catalog_kind::kWeb,
                       catalog_kind::kSite, catalog_kind::kRoom}) {
    EXPECT_NE(catalog_->GetIcon(catalog::kDefaultIconId, kind, 1), 0u) << kind;
  }
  // SetIcon has no effect for these kinds: even with the fallback allowed, nothing comes back.
  for (int32_t kind : {0, 2, 8, 14}) {
    catalog_->SetIcon(catalog::kDefaultIconId, catalog_->GetIcon(catalog::kDefaultIconId, catalog_kind::kGame, 0), kind);
    EXPECT_EQ(catalog_->GetIcon(catalog::kDefaultIconId, kind, 1), 0u) << "kind " << kind << " has no icon";
  }

  // Three different channel values, so a swapped red and blue would show.
  WriteFile("Area/Icon/game.bmp", SolidBitmap(1, 2, 3));
  WriteFile("Area/Icon/branch.bmp", "not a bitmap");
  // Runs after the built-in icons are in place: a file that loads replaces the default of its
  // kind.
  catalog_->LoadIconFiles();
  EXPECT_EQ(PixelOf(catalog_->GetIcon(catalog::kDefaultIconId, catalog_kind::kGame, 0)), 0x010203);
  EXPECT_EQ(PixelOf(catalog_->GetIcon(catalog::kDefaultIconId, catalog_kind::kBranch, 0)), kBuiltinBranch)
      << "a file that does not load leaves the built-in default";

  // Clears the defaults too, so even the fallback finds nothing.
  catalog_->ClearIcons();
  EXPECT_EQ(catalog_->GetIcon(catalog::kDefaultIconId, catalog_kind::kGame, 1), 0u);
}

TEST_F(CatalogIcons, GameIconsAreLoadedUnderTheBaseDirectoryAndStoredOnceFound) {
  catalog_->LoadBuiltinIcons();
  HBITMAP fallback = catalog_->GetIcon(catalog::kDefaultIconId, catalog_kind::kGame, 0);
  // The fallback is returned but not stored under id 10. Had it been stored, the file written next
  // would not be picked up by the second call.
  EXPECT_EQ(catalog_->GetGameIcon("chess", 10), fallback);
  EXPECT_EQ(catalog_->GetIcon(10, catalog_kind::kGame, 0), 0u) << "nothing stored without gameico.bmp";

  WriteFile("Base/Games/chess/Config/gameico.bmp", SolidBitmap(9, 8, 7));
  HBITMAP icon = catalog_->GetGameIcon("chess", 10);
  EXPECT_EQ(PixelOf(icon), 0x090807);
  EXPECT_EQ(catalog_->GetIcon(10, catalog_kind::kGame, 0), icon);
  // Games/other does not exist here; the icon is found by id before the keyword matters.
  EXPECT_EQ(catalog_->GetGameIcon("other", 10), icon) << "stored under the game id";

  GameEntry game;
  game.id = 11;
  game.kind = catalog_kind::kGame;
  game.keyword = "chess";
  CatalogNode* node = nullptr;
  // RefreshGameIcon takes a node of the catalogue's own kind; any node will do.
  struct Plain : CatalogNode {
    // Empty bodies that only make the type complete enough to create; the test relies on the
    // node's fields alone.
    void SumPlayerCounts(int32_t) override {}
    int32_t HasChildren() override { return 0; }
    HTREEITEM InsertChildren(CTreeCtrl*, HTREEITEM, int32_t, int32_t) override { return 0; }
    void CloneChildrenInto(CatalogNode*) override {}
    void RemoveChild(CatalogNode*) override {}
  } plain;
  // The icon is found through the node's content. Id 11 has nothing stored yet, so the keyword
  // "chess" leads to the file written above.
  plain.kind = catalog_kind::kGame;
  plain.content = &game;
  node = &plain;
  EXPECT_EQ(catalog_->RefreshGameIcon(node), 1);
  EXPECT_EQ(PixelOf(node->icon), 0x090807);
  // Only the kind changes, so the 0 below comes from the kind and not from a missing file.
  plain.kind = catalog_kind::kRoom;
  EXPECT_EQ(catalog_->RefreshGameIcon(node), 0);
}

TEST_F(CatalogIcons, KeywordsThatAreNotOneFolderNameGetNoIcon) {
  // These files lie where some of the keywords would lead if joined to Base/Games as they are:
  // ".." to Base/Config, "a/b" to Games/a/b/Config and "..\.." to Config beside Base. Without them
  // a null icon would prove nothing.
  WriteFile("Base/Config/gameico.bmp", SolidBitmap(1, 1, 1));
  WriteFile("Base/Games/a/b/Config/gameico.bmp", SolidBitmap(1, 1, 1));
  WriteFile("Config/gameico.bmp", SolidBitmap(1, 1, 1));
  for (const char* keyword : {"..", "a\\b", "a/b", "", "..\\..", "\\abs"}) {
    EXPECT_EQ(catalog_->LoadGameBitmap(keyword), 0u) << keyword;
    EXPECT_EQ(catalog_->GetGameExeIcon(keyword), 0u) << keyword;
  }
  EXPECT_EQ(catalog_->LoadGameBitmap(nullptr), 0u);
}

TEST_F(CatalogIcons, ProgramIconIsTheFirstIconGroupTheProgramEmbeds) {
  // Stored without an extension, while the ExtractIconA calls below name iconic.exe and still
  // reach it.
  CopyFile(ICONIC_PROGRAM, "Base/Games/iconic/iconic");
  CopyFile(PLAIN_PROGRAM, "Base/Games/plain/plain");
  HICON icon = catalog_->GetGameExeIcon("iconic");
  ASSERT_NE(icon, 0u);
  platform::user::CursorDescription description;
  ASSERT_TRUE(platform::user::DescribeCursor(icon, &description));
  // Resource name and image together show which group was taken: the first, whose picture equals
  // game.bmp byte for byte.
  EXPECT_EQ(description.resource, "#101");
  std::string expected;
  ASSERT_TRUE(platform::ReadWholeFile(platform::ToSystemPath(std::string(CATALOG_ASSETS) + "/game.bmp"), &expected));
  EXPECT_EQ(description.image, expected);
  EXPECT_EQ(ExtractIconA(0, System("Base/Games/iconic/iconic.exe").c_str(), 1) != 0, true) << "the second group";
  // Indexes count from 0, so index 2 lies past the program's two groups.
  EXPECT_EQ(ExtractIconA(0, System("Base/Games/iconic/iconic.exe").c_str(), 2), 0u);
  // Unlike GetGameIcon, this call has no default: a program without icons, a missing one and a
  // file that is no program each give null.
  EXPECT_EQ(catalog_->GetGameExeIcon("plain"), 0u);
  EXPECT_EQ(catalog_->GetGameExeIcon("missing"), 0u);
  WriteFile("Base/Games/text/text", "not a program");
  EXPECT_EQ(catalog_->GetGameExeIcon("text"), 0u);
}

}  // namespace
}  // namespace catalog_test
