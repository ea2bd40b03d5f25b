/*
 * Builds what the catalogue panel shows: a frame with a background, an online label and a panel of
 * game trees. The trees are real child windows of the shell window, so the tree panel passes size,
 * visibility and destruction on to them itself. Their content comes from the shared catalogue,
 * whose trees insert themselves into the first control; the panel remembers the root items so that
 * it can replace or remove them. The frame keeps the login record that decides whether the main
 * tree is shown, and passes skin changes on to the scroll bars.
 */
#include "catalog_view.h"

#include <cstring>
#include <string>

#include "catalog/CatalogObjectFactory.h"
#include "catalog/CatalogPanel.h"
#include "catalog_module.h"
#include "engine/base/engine_globals.h"
#include "engine/gui/adopt_child.h"
#include "engine/shell/gui_shell.h"
#include "panel/PanelNotifyRecord.h"
#include "platform/gdi/owned.h"
#include "platform/kernel/resource.h"
#include "platform/user/winuser.h"

namespace catalog_module {

namespace {

constexpr UINT kFirstTreeId = 1001;
constexpr UINT kSecondTreeId = 1002;
constexpr uint32_t kOnlineLabelColor = 0xFFFFFFFFu;

void ScrollToTop(QrLib::QrGameTree& tree) {
  if (!tree.m_hWnd) return;
  // The control scrolls itself on this message, as if the user had done it; the separate scroll
  // bar then has to be refreshed to match.
  tree.SendMessage(WM_VSCROLL, MAKEWPARAM(SB_TOP, 0), 0);
  tree.Invalidate(TRUE);
  if (tree.ScrollBar().m_hWnd) tree.ScrollBar().Refresh(TRUE);
}

}  // namespace

// ---- tree panel ------------------------------------------------------------

const engine::EngineTypeInfo CatalogTreePanel::kTypeInfo = {"CatalogTreePanel", sizeof(CatalogTreePanel),
                                                             &engine::GUI::kTypeInfo};
const engine::EngineTypeInfo* CatalogTreePanel::GetTypeInfo() const { return &kTypeInfo; }

BOOL CatalogTreePanel::OnCreate(int32_t, int32_t) {
  const HWND panel = GetShellWindow();
  // The trees report to the parent of the shell window, not to the shell window they are created
  // in.
  const HWND notify = ::GetParent(panel);
  if (!images_.Create(16, 16, ILC_COLOR8 | ILC_MASK, 5, 5)) return 0;
  // The layer's image lists take bitmaps: the icon resource is embedded as
  // a bitmap of the same id.
  if (const platform::gdi::OwnedObject icon(LoadBitmapA(engine::ThisModuleHandle(), MAKEINTRESOURCEA(kIconResource)));
      icon) {
    // Magenta pixels become the transparent mask. The image list copies the bitmap, so the owned
    // handle may be freed at the end of this block; without the resource the list stays empty and
    // creation goes on.
    ImageList_AddMasked(images_, icon.get(), RGB(255, 0, 255));
  }
  GameCatalogObject* catalog = Module().catalog.get();
  for (QrLib::QrGameTree* tree : {&first_, &second_, &third_}) tree->SetCatalog(catalog);
  CWnd* parent = CWnd::FromHandle(panel);
  for (auto [tree, id] : {std::pair{&first_, kFirstTreeId}, std::pair{&second_, kSecondTreeId}}) {
    // The windows start with an empty rectangle, and OnSize gives the first tree its place later.
    // If either cannot be created, the whole panel fails.
    if (!tree->Create(kTreeStyle, CRect(0, 0, 0, 0), parent, id)) return 0;
    tree->SetNotifyWindow(notify);
    tree->SetItemHeight(kItemHeight);
    // The control refers to this image list and does not copy it, so images_ must outlive the
    // window.
    tree->SetImageList(&images_, TVSIL_NORMAL);
  }
  second_.ShowWindow(SW_HIDE);
  return 1;
}

void CatalogTreePanel::OnDetach(BOOL deleting) {
  // These windows are children of the shell window, so they are destroyed here and not left to the
  // engine's handling of its own elements.
  if (first_.m_hWnd) first_.DestroyWindow();
  if (second_.m_hWnd) second_.DestroyWindow();
  GUI::OnDetach(deleting);
}

void CatalogTreePanel::OnSize(int32_t width, int32_t height) {
  GUI::OnSize(width, height);
  if (!first_.m_hWnd) return;
  POINT at{};
  GetScreenPosition(&at);
  // MoveWindow counts from the parent window, so the panel's own position is added. A panel of 300
  // by 400 gives a tree of 281 by 396, set in by 2 and leaving 17 pixels free on the right.
  first_.MoveWindow(at.x + 2, at.y + 2, width - 19, height - 4, TRUE);
  first_.Invalidate(TRUE);
  first_.LayoutScrollBar();
}

void CatalogTreePanel::OnShow(BOOL visible) {
  GUI::OnShow(visible);
  // At most one of the two is true, so the trees are never visible together, and hiding the panel
  // hides both.
  const bool first = visible && mode_ == kModeFirst, second = visible && mode_ == kModeSecond;
  if (first_.m_hWnd) first_.ShowWindow(first ? SW_SHOW : SW_HIDE);
  if (second_.m_hWnd) second_.ShowWindow(second ? SW_SHOW : SW_HIDE);
}

void CatalogTreePanel::ShowMainTree(const uint8_t* login_record) {
  int32_t second_word = 0;
  // The record is plain bytes, so the word is copied out and not read through a cast, which could
  // be misaligned. login_record must hold at least 8 bytes; a negative word, such as -1, leaves
  // the main tree out, but both trees still scroll to the top.
  std::memcpy(&second_word, login_record + 4, sizeof second_word);
  GameCatalogObject* catalog = Module().catalog.get();
  if (second_word >= 0 && catalog && first_.m_hWnd) {
    if (CatalogTree* tree = catalog->FindTreeByArchive(1)) main_root_ = tree->InsertInto(&first_, 6, 1, 1);
  }
  ScrollToTop(first_);
  ScrollToTop(second_);
}

void CatalogTreePanel::RefreshFavorites() {
  if (!first_.m_hWnd) return;
  // The old branch goes first, or each refresh would add another. The handle is cleared before the
  // lookup, so a catalogue without favourites leaves no stale one behind.
  if (favorite_root_) {
    first_.DeleteItem(favorite_root_);
    favorite_root_ = nullptr;
  }
  GameCatalogObject* catalog = Module().catalog.get();
  CatalogTree* favorites = catalog ? catalog->FindTreeByKey(catalog::kFavoriteTreeKey) : nullptr;
  if (!favorites) return;
  favorite_root_ = favorites->InsertInto(&first_, 6, 1, 1);
  if (favorite_root_) first_.Expand(favorite_root_, TVE_EXPAND);
}

void CatalogTreePanel::ClearTrees() {
  if (main_root_ && first_.m_hWnd) first_.DeleteItem(main_root_);
  // Both handles are dropped because DeleteAllItems ends the items they name; otherwise the next
  // RefreshFavorites would delete an item that no longer exists.
  main_root_ = nullptr;
  favorite_root_ = nullptr;
  if (first_.m_hWnd) first_.DeleteAllItems();
  if (second_.m_hWnd) second_.DeleteAllItems();
}

void CatalogTreePanel::LayoutScrollBars() {
  for (QrLib::QrGameTree* tree : {&first_, &second_}) {
    if (tree->m_hWnd) tree->LayoutScrollBar();
  }
}

// ---- frame -----------------------------------------------------------------

const engine::EngineTypeInfo CatalogFrame::kTypeInfo = {"CatalogFrame", sizeof(CatalogFrame),
                                                         &engine::GUI::kTypeInfo};
const engine::EngineTypeInfo* CatalogFrame::GetTypeInfo() const { return &kTypeInfo; }

CatalogFrame::~CatalogFrame() { std::memset(login_, 0, sizeof login_); }

BOOL CatalogFrame::OnCreate(int32_t, int32_t) {
  SetShellRole(engine::kRoleCallback);
  background_ = engine::AdoptChild(this, std::make_unique<engine::uiStyleCtrl>(), [](engine::uiStyleCtrl& e) {
    return e.CreateWithAnimation("背景", "Default.TreeStyle", 0, 0, nullptr, 0) != FALSE;
  });
  if (!background_) return 0;
  label_ = engine::AdoptChild(this, std::make_unique<engine::uiTextCtrl>(), [](engine::uiTextCtrl& e) {
    return e.Create("总在线人数", 200, 15, nullptr, 0) != FALSE;
  });
  if (!label_) return 0;
  label_->Enable(FALSE);
  label_->Show(TRUE);
  label_->SetAutoSize(TRUE);
  // This has to follow the assignment of label_, since ShowOnlineCount does nothing without it.
  ShowOnlineCount(0);
  tree_panel_ = engine::AdoptChild(this, std::make_unique<CatalogTreePanel>(), [](CatalogTreePanel& e) {
    return e.Create("游戏树", 1, 1, nullptr, 0) != FALSE;
  });
  return tree_panel_ ? 1 : 0;
}

void CatalogFrame::OnSize(int32_t width, int32_t height) {
  if (background_) background_->SetSize(width, height);
  if (label_) label_->SetPosition(12, 9);
  if (tree_panel_) {
    tree_panel_->SetPosition(3, 27);
    // The margins are 3 on the left and right, 27 above for the label and 2 below: a frame of 306
    // by 429 gives a panel of 300 by 400. The null tests cover a size that arrives before the
    // children are made.
    tree_panel_->SetSize(width - 6, height - 29);
  }
}

void CatalogFrame::OnParentSize(int32_t width, int32_t height) { SetSize(width, height); }

void CatalogFrame::ShowOnlineCount(int32_t count) {
  if (!label_) return;
  std::string text;
  if (GameCatalogObject* catalog = Module().catalog.get()) catalog->FormatOnlineCount(count, 1, text, nullptr);
  label_->SetTextColor(kOnlineLabelColor);
  // No catalogue or an empty wording clears the label, so the prefix never stands there without a
  // count.
  if (text.empty()) {
    label_->ClearText();
  } else {
    label_->SetTextFormat("同时在线人数：%s", text.c_str());
  }
}

void CatalogFrame::SetLoginRecord(const void* record) {
  // No length is passed: the caller's record must be at least as long as login_.
  if (record) std::memcpy(login_, record, sizeof login_);
}

LRESULT CatalogFrame::WindowProc(UINT message, WPARAM wparam, LPARAM lparam) {
  if (message != kPanelNotifyMessage) return NinePartFrame::WindowProc(message, wparam, lparam);
  // The record is an address: the desktop bus never carries this message
  // from another process.
  if (lparam && tree_panel_) {
    const auto* record = reinterpret_cast<const PanelNotifyRecord*>(lparam);
    // Other codes are swallowed as well; the message never reaches NinePartFrame, and the answer
    // is 0 either way.
    if (record->code == catalog_panel_code::kSkinChanged) tree_panel_->LayoutScrollBars();
  }
  return 0;
}

}  // namespace catalog_module
