// The game tree's item renderers, one per kind of catalogue node.
#include "gametree/QrGameTree.h"

#include "QrLib/Painter/SkinDC.h"

#include <cstdio>
#include <strings.h>

namespace QrLib {
namespace {

constexpr const char* kDownloadHint = "[请双击下载]";
constexpr COLORREF kHintColour = RGB(233, 13, 13);

SkinImage* Image(const char* key, CallSite asked_by = CallSite::Current()) {
  return SkinImageManager::Instance().GetImage(key, asked_by);
}

// Null, a node of another kind, absent content and content of another type all come back as null,
// so callers need a single test.
const GameEntry* GameOf(const CatalogNode* node) {
  return node && node->kind == catalog_kind::kGame ? dynamic_cast<const GameEntry*>(node->content) : nullptr;
}

// The comparison is exact, unlike the one in CountGames. No game gives false, so a site with no
// game above it counts as not being an "MMORPG" one.
bool IsMmorpg(const GameEntry* game) { return game && game->roomModule == "MMORPG"; }

// The nearest game above the node.
const CatalogNode* GameAncestor(const CatalogNode* node) {
  // The walk starts at the parent, so a game node is not its own ancestor.
  for (const CatalogNode* p = node ? node->parent : nullptr; p; p = p->parent) {
    if (p->kind == catalog_kind::kGame) return p;
  }
  return nullptr;
}

// Game descendants at any depth, and those served by "MMORPG" (any case).
void CountGames(const CatalogNode* node, int* games, int* mmorpg) {
  // The counters are added to and not reset, so the caller must start them at 0.
  for (const CatalogNode* child : node->children) {
    if (!child) continue;
    if (child->kind == catalog_kind::kGame) {
      ++*games;
      const GameEntry* game = GameOf(child);
      // Case is ignored here but not in IsMmorpg: a game with "mmorpg" raises the group's second
      // count and still shows its own online text.
      if (game && strcasecmp(game->roomModule.c_str(), "MMORPG") == 0) ++*mmorpg;
    }
    CountGames(child, games, mmorpg);
  }
}

// The row background: alternating fills, then the selection or hover image.
class RowRenderer : public GameTreeRenderer {
 public:
  // The images are looked up once, at construction, and kept as plain pointers that this class
  // does not free.
  RowRenderer() : select_(Image("TreeView.BgSelect")), hover_(Image("TreeView.BgHover")) {}
  int Draw(SkinDC& dc, HTREEITEM item, QrGameTree& tree, bool odd_row) override {
    CRect row;
    tree.GetItemRect(item, &row, FALSE);
    if (tree.NodeOf(item)) dc.FillSolidRect(&row, odd_row ? RGB(243, 243, 243) : RGB(254, 254, 254));
    CRect inner = row;
    inner.DeflateRect(2, 0);
    // The selected image wins when the selected item is also the hot one.
    if (item == tree.GetSelectedItem()) {
      dc.DrawImageInRect(select_, &inner, 255);
    } else if (item == tree.HotItem()) {
      dc.DrawImageInRect(hover_, &inner, 255);
    }
    return 1;
  }

 private:
  SkinImage* select_;
  SkinImage* hover_;
};

// Kinds 1 and 3 to 7: background, expander or arrow, icon, name, download
// hint (games) and online text.
class NodeRenderer : public GameTreeRenderer {
 public:
  // The image pointers a kind does not use stay null, and DrawExpander relies on that.
  NodeRenderer(int32_t kind, int weight, COLORREF colour) : kind_(kind), colour_(colour) {
    if (kind == catalog_kind::kRoom) {
      arrow_ = Image("TreeView.IcoArrow");
    } else {
      collapse_ = Image("TreeView.CollapseIcon");
      expand_ = Image("TreeView.ExpandIcon");
    }
    LOGFONTA lf{};
    lf.lfHeight = 12;
    lf.lfWeight = weight;
    lf.lfCharSet = 134;
    lf.lfPitchAndFamily = 0x10;
    std::snprintf(lf.lfFaceName, sizeof lf.lfFaceName, "%s", "宋体");
    font_.CreateFontIndirect(&lf);
  }

  int Draw(SkinDC& dc, HTREEITEM item, QrGameTree& tree, bool odd_row) override {
    // The background must come first: it fills the whole row and would cover anything drawn before
    // it.
    row_.Draw(dc, item, tree, odd_row);
    CatalogNode* node = tree.NodeOf(item);
    CRect row, text_rect;
    tree.GetItemRect(item, &row, FALSE);
    tree.GetItemRect(item, &text_rect, TRUE);
    DrawExpander(dc, tree, item, node, row, text_rect);
    // The icon is centred as if 16 pixels high: a 22-pixel row puts it (22 - 16) / 2 = 3 pixels
    // below the top.
    if (node && node->icon) dc.DrawTransparent(node->icon, text_rect.left - 19, text_rect.top + (row.Height() - 16) / 2, 0xFFFFFF);

    std::string name = tree.GetItemText(item);
    // The DC is the caller's, so the old font and colour are kept here and put back before
    // returning.
    CFont* old_font = dc.SelectObject(&font_);
    dc.SetBkMode(TRANSPARENT);
    COLORREF old_colour = dc.SetTextColor(colour_);
    CSize extent = dc.GetTextExtent(name);
    CRect name_rect = text_rect;
    if (kind_ == catalog_kind::kRoot) {
      name_rect.top += (name_rect.Height() - extent.cy) / 2;
    } else {
      // With a 22-pixel rectangle and 12-pixel text this gives 1 + (22 - 2 - 12) / 2 = 5 pixels
      // from the top.
      name_rect.top = text_rect.top + 1 + (text_rect.Height() - 2 - extent.cy) / 2;
      name_rect.bottom = text_rect.bottom - 1;
    }
    // For these kinds the rectangle shrinks to the measured name, so the online text follows the
    // name directly. The other kinds keep the right edge of the item's text rectangle.
    if (kind_ == catalog_kind::kRoot || kind_ == catalog_kind::kBranch || kind_ == catalog_kind::kWeb) {
      name_rect.right = name_rect.left + extent.cx;
    }
    dc.DrawText(name, &name_rect, 0);

    int online_left = name_rect.right;
    const GameEntry* game = GameOf(node);
    // The hot test stands before GameInstalled, so a repaint looks on disk for the one hot game
    // and not for every game row.
    if (kind_ == catalog_kind::kGame && game && item == tree.HotItem() && !QrGameTree::GameInstalled(*game)) {
      CSize hint = dc.GetTextExtent(kDownloadHint);
      CRect hint_rect(text_rect.right - 8, row.top + (row.Height() - hint.cy) / 2, text_rect.right - 8 + hint.cx, row.bottom);
      dc.SetTextColor(kHintColour);
      dc.DrawText(kDownloadHint, &hint_rect, 0);
      dc.SetTextColor(colour_);
      // The online text moves behind the hint, otherwise the two would overlap.
      online_left = hint_rect.right;
    }
    if (catalog && node && ShowsOnlineText(node)) {
      std::string online;
      catalog->FormatOnlineCount(node->playerCount, kind_, online, nullptr);
      if (!online.empty()) {
        CSize size = dc.GetTextExtent(online);
        CRect r(online_left, row.top + (row.Height() - size.cy) / 2, online_left + size.cx, row.bottom);
        dc.DrawText(online, &r, 0);
      }
    }
    dc.SetTextColor(old_colour);
    dc.SelectObject(old_font);
    return 1;
  }

 private:
  void DrawExpander(SkinDC& dc, QrGameTree& tree, HTREEITEM item, const CatalogNode* node, const CRect& row,
                    const CRect& text) {
    if (kind_ == catalog_kind::kRoom) {
      // The arrow ends 22 pixels left of the text, 3 pixels clear of the icon that starts 19
      // pixels left of it.
      if (arrow_ && node && node->favoriteCopy) dc.DrawImageAt(arrow_, row.left + text.left - arrow_->width - 22, row.top + 5, 255);
      return;
    }
    if (!collapse_ || !expand_) return;
    SkinImage* icon = nullptr;
    if (tree.ItemHasChildren(item)) {
      // expand_ is the image for an open item and collapse_ the one for a closed item.
      icon = (tree.GetItemState(item, TVIS_EXPANDED) & TVIS_EXPANDED) ? expand_ : collapse_;
    } else if ((kind_ == catalog_kind::kGame || kind_ == catalog_kind::kWeb) && node && node->hasSubTree &&
               !node->subTreeLoaded) {
      icon = collapse_;
    }
    if (icon) dc.DrawImageAt(icon, row.left + text.left - icon->width - 22, row.top + (row.Height() - icon->height) / 2, 255);
  }

  bool ShowsOnlineText(const CatalogNode* node) const {
    switch (kind_) {
      case catalog_kind::kBranch: {
        if (!node->showsOnlineCount) return false;
        int games = 0, mmorpg = 0;
        CountGames(node, &games, &mmorpg);
        // Counts of 3 and 1 show the text; 2 and 2 hide it, and so do 0 and 0, a group without
        // games.
        return games != mmorpg;
      }
      case catalog_kind::kGame: {
        const GameEntry* game = GameOf(node);
        return game && !IsMmorpg(game);
      }
      case catalog_kind::kSite: return !IsMmorpg(GameOf(GameAncestor(node)));
      case catalog_kind::kRoom:
        return node->content && node->content->kind == catalog_kind::kRoom && !IsMmorpg(GameOf(GameAncestor(node)));
      default: return false;
    }
  }

  int32_t kind_;
  COLORREF colour_;
  SkinImage* collapse_ = nullptr;
  SkinImage* expand_ = nullptr;
  SkinImage* arrow_ = nullptr;
  CFont font_;
  RowRenderer row_;
};

}  // namespace

// The set is a plain member of QrGameTree, so constructing a tree already looks up these images
// and creates the fonts. Slots 0 and 2 stay null.
GameTreeRendererSet::GameTreeRendererSet() {
  byKind[catalog_kind::kRoot] = std::make_unique<NodeRenderer>(catalog_kind::kRoot, FW_BOLD, RGB(0, 0, 0));
  byKind[catalog_kind::kBranch] = std::make_unique<NodeRenderer>(catalog_kind::kBranch, FW_BOLD, RGB(18, 136, 186));
  byKind[catalog_kind::kGame] = std::make_unique<NodeRenderer>(catalog_kind::kGame, FW_NORMAL, RGB(80, 80, 80));
  byKind[catalog_kind::kWeb] = std::make_unique<NodeRenderer>(catalog_kind::kWeb, FW_NORMAL, RGB(0, 0, 0));
  byKind[catalog_kind::kSite] = std::make_unique<NodeRenderer>(catalog_kind::kSite, FW_NORMAL, RGB(0, 0, 0));
  byKind[catalog_kind::kRoom] = std::make_unique<NodeRenderer>(catalog_kind::kRoom, FW_NORMAL, RGB(0, 0, 0));
  fallback = std::make_unique<RowRenderer>();
}

GameTreeRendererSet::~GameTreeRendererSet() = default;

GameTreeRenderer* GameTreeRendererSet::ForKind(int32_t kind) const {
  if (kind == 2) return nullptr;
  // The range test guards the array index: 0, 8 or a negative kind goes to the fallback.
  if (kind >= 1 && kind <= 7) return byKind[kind].get();
  return fallback.get();
}

void GameTreeRendererSet::SetCatalog(GameCatalogObject* catalog) {
  for (auto& r : byKind) {
    // Slots 0 and 2 hold no renderer. The pointer is shared, not owned; null turns the online
    // texts off.
    if (r) r->catalog = catalog;
  }
  fallback->catalog = catalog;
}

}  // namespace QrLib
