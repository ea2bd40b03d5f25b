// Icons per node kind: built-in defaults, files of the area folder, and the
// games' own bitmaps and program icons under the base directory.
#include "CatalogObject.h"

#include "engine/base/engine_globals.h"
#include "engine/file/paths.h"
#include "engine/file/work_folders.h"
#include "platform/kernel/codepage.h"
#include "platform/kernel/file.h"
#include "platform/kernel/path.h"
#include "platform/kernel/resource.h"
#include "platform/user/shellapi.h"

namespace catalog {
namespace {

// Must equal the size of the icons_ array, as SetIcon checks its index against it.
constexpr size_t kIconKinds = 15;

// GetIcon relies on this test both to refuse kinds without icons and to keep its index within
// icons_.
bool IconKind(int32_t kind) { return kind == catalog_kind::kRoot || (kind >= catalog_kind::kBranch && kind <= catalog_kind::kRoom); }

// A file under the game's folder, or "" when the keyword is not one plain
// folder name (the lists are outside input).
std::string GameFilePath(const char* keyword, const std::string& tail) {
  if (!keyword || !*keyword) return {};
  std::string_view name(keyword);
  if (platform::FindFirstChar(name, '\\') != std::string_view::npos ||
      platform::FindFirstChar(name, '/') != std::string_view::npos) {
    return {};
  }
  std::string path;
  char base[MAX_PATH] = {};
  engine::GetBaseDirectory(base, sizeof base);
  if (!platform::JoinUnder(base, "Games\\" + std::string(name) + "\\" + tail, &path)) return {};
  // A file that does not exist gives "" too, so callers need to test only for an empty path.
  return PathFileExistsA(path.c_str()) ? path : std::string();
}

// The caller becomes the owner of the bitmap and has to hand it to SetIcon or looseBitmaps_. A
// file that cannot be loaded gives null.
HBITMAP LoadBitmapFile(const std::string& path) {
  return static_cast<HBITMAP>(LoadImageA(0, path.c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE));
}

}  // namespace

HBITMAP CatalogObject::DefaultIcon(int32_t kind) { return GetIcon(kDefaultIconId, kind, 0); }

// The exact id is tried first. The default of the same kind is used only if useDefault is not
// zero, so callers passing 0 can tell "no own icon" from "default icon".
HBITMAP CatalogObject::GetIcon(int32_t id, int32_t kind, int32_t useDefault) {
  if (!IconKind(kind)) return 0;
  auto& map = icons_[static_cast<size_t>(kind)];
  auto it = map.find(id);
  if (it != map.end()) return it->second.get();
  if (!useDefault) return 0;
  it = map.find(kDefaultIconId);
  return it == map.end() ? 0 : it->second.get();
}

// Takes ownership of the bitmap when it is stored. A null bitmap is ignored, which lets callers
// pass a failed load straight in and keep the icon set before.
void CatalogObject::SetIcon(int32_t id, HBITMAP bitmap, int32_t kind) {
  if (!bitmap || kind < 0 || static_cast<size_t>(kind) >= kIconKinds) return;
  platform::gdi::OwnedObject& slot = icons_[static_cast<size_t>(kind)][id];
  // Setting the same handle again must change nothing: otherwise it would be owned by both
  // looseBitmaps_ and the slot and be deleted twice.
  if (slot.get() == bitmap) return;
  if (slot) looseBitmaps_.push_back(std::move(slot));
  slot.Reset(bitmap);
}

// Nodes keep plain handles in their icon field, so they must not be drawn with them after this
// until they have been given new icons.
void CatalogObject::ClearIcons() {
  for (size_t kind = 1; kind < kIconKinds; ++kind) {
    icons_[kind].clear();
  }
}

void CatalogObject::LoadBuiltinIcons() {
  static constexpr std::pair<int32_t, int32_t> kBuiltin[] = {
      {catalog_kind::kRoot, kRootBitmap}, {catalog_kind::kBranch, kBranchBitmap}, {catalog_kind::kGame, kGameBitmap},
      {catalog_kind::kWeb, kWebBitmap},   {catalog_kind::kSite, kSiteBitmap},     {catalog_kind::kRoom, kRoomBitmap},
  };
  HMODULE module = engine::ThisModuleHandle();
  for (auto [kind, resource] : kBuiltin) {
    SetIcon(kDefaultIconId, static_cast<HBITMAP>(LoadImageA(module, MAKEINTRESOURCEA(resource), IMAGE_BITMAP, 0, 0, 0)),
            kind);
  }
}

// Meant to run after LoadBuiltinIcons, as Load does: a file that loads replaces the built-in
// default, and for one that does not, SetIcon ignores the null and the built-in icon stays.
void CatalogObject::LoadIconFiles() {
  static constexpr std::pair<int32_t, const char*> kFiles[] = {
      {catalog_kind::kRoot, "Icon\\root.bmp"}, {catalog_kind::kBranch, "Icon\\branch.bmp"},
      {catalog_kind::kSite, "Icon\\site.bmp"}, {catalog_kind::kGame, "Icon\\game.bmp"},
      {catalog_kind::kRoom, "Icon\\room.bmp"}, {catalog_kind::kWeb, "Icon\\web.bmp"},
  };
  for (auto [kind, file] : kFiles) {
    char path[MAX_PATH] = {};
    if (engine::GetAreaDirPath(file, path, sizeof path)) SetIcon(kDefaultIconId, LoadBitmapFile(path), kind);
  }
}

HBITMAP CatalogObject::LoadGameBitmap(const char* keyword) {
  std::string path = GameFilePath(keyword, "Config\\gameico.bmp");
  return path.empty() ? 0 : LoadBitmapFile(path);
}

HICON CatalogObject::GetGameExeIcon(const char* keyword) {
  // The file name is built before GameFilePath tests the keyword, so null has to be caught here; a
  // std::string must not be made from it. Keyword "abc" gives Games\abc\abc.exe. The caller owns
  // the returned icon.
  std::string path = GameFilePath(keyword, std::string(keyword ? keyword : "") + ".exe");
  return path.empty() ? 0 : ExtractIconA(0, path.c_str(), 0);
}

// A bitmap that loads is kept under the game's id, so its file is read once. A failure is not
// remembered: the default is returned and the next call tries the file again.
HBITMAP CatalogObject::GetGameIcon(const char* keyword, int32_t gameId) {
  auto& games = icons_[catalog_kind::kGame];
  if (auto it = games.find(gameId); it != games.end()) return it->second.get();
  if (HBITMAP bitmap = LoadGameBitmap(keyword)) {
    SetIcon(gameId, bitmap, catalog_kind::kGame);
    return bitmap;
  }
  return DefaultIcon(catalog_kind::kGame);
}

int32_t CatalogObject::RefreshGameIcon(CatalogNode* node) {
  if (!node || node->kind != catalog_kind::kGame || !node->content) return 0;
  node->icon = GetGameIcon(node->content->keyword.c_str(), node->content->id);
  return node->icon ? 1 : 0;
}

HBITMAP CatalogObject::ResolveNodeIcon(CatalogNode* node) {
  if (!node) return 0;
  if (node->content) {
    // Asked without the default, because a default found here would keep the game's own bitmap
    // from ever being tried.
    HBITMAP icon = GetIcon(node->content->id, catalog_kind::kGame, 0);
    node->icon = icon ? icon : GetGameIcon(node->content->keyword.c_str(), node->content->id);
  }
  return node->icon;
}

void CatalogObject::ResolvePendingIcons() {
  for (CatalogNode* node : pendingIcons_) ResolveNodeIcon(node);
  pendingIcons_.clear();
}

}  // namespace catalog
