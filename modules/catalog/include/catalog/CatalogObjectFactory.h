// The catalogue module's implementation of GameCatalogObject. The module
// keeps one for its whole life; tests make their own.
#pragma once

#include "panel/GameCatalogObject.h"

#include <memory>

namespace catalog {

// Built-in default icons (bitmap resources of the module that embeds them
// with catalog_builtin_icons in CMake), by node kind.
inline constexpr int32_t kBranchBitmap = 3002;
inline constexpr int32_t kGameBitmap = 3003;
inline constexpr int32_t kRootBitmap = 3005;
inline constexpr int32_t kSiteBitmap = 3006;
inline constexpr int32_t kWebBitmap = 3007;
inline constexpr int32_t kRoomBitmap = 3009;

// Id under which a kind's map of icons holds the kind's default.
inline constexpr int32_t kDefaultIconId = 0x10000;
// Id and key of the favourites tree.
inline constexpr int32_t kFavoriteTreeId = 2009;
inline constexpr const char* kFavoriteTreeKey = "Favorite";

std::unique_ptr<GameCatalogObject> CreateCatalogObject();

// `MaxFavorite` of [SIGNINPANEL] in the area's "Config\Config.ini"; 5 when
// the file is missing or has no such key.
int32_t ReadMaxFavorite();

}  // namespace catalog
