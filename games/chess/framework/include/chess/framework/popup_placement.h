// Where the framework's pop-up windows go: the blog window by the way the
// editor was opened, the menu window at the cursor kept inside the
// framework window's right and bottom edges.
#pragma once

#include <cstdint>

#include "platform/wintypes.h"

namespace chess::framework {

// How the blog editor was opened; it picks where the blog window stands vertically.
enum BlogOpening : uint8_t { kBlogByService = 0, kBlogByTitleBar = 1, kBlogByGameArea = 2 };

// The blog window's top-left corner for the framework window's screen
// rectangle `framework` and the blog window's height.
POINT BlogWindowPosition(const RECT& framework, LONG blogHeight, uint8_t opening);

// The menu window's top-left corner: at the cursor, to its left when the
// menu would pass the framework's right edge, above it when it would pass
// the bottom edge.
POINT MenuPosition(POINT cursor, const RECT& framework, LONG menuWidth, LONG menuHeight);

}  // namespace chess::framework
