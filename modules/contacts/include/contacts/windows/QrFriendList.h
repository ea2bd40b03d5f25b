// The contacts panel's friend tree: group bars and two-line contact rows,
// painted by the list itself (not through widgets) into a host window of
// the kit, with its own skinned scroll bar, hover, selection, flashing
// rows and the click, double-click and right-click signals.
#pragma once

#include "contacts/windows/FriendRecords.h"
#include "platform/gdi/owned.h"
#include "update/qrlib/Controls/QrScrollBar.h"
#include "update/qrlib/Widget/HostWnd.h"

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <vector>

namespace contacts {

class QrFriendList;

// One row of the tree (kind 0: the invisible root).
class FriendTreeItem {
 public:
  enum Kind { kRoot = 0, kContact = 1, kGroup = 2 };
  FriendTreeItem(int handle, QrFriendList* list, FriendTreeItem* parent, void* data)
      : handle_(handle), list_(list), parent_(parent), data_(data) {}
  virtual ~FriendTreeItem() = default;
  virtual void Draw(HDC /*dc*/, const RECT& /*rect*/) {}
  // 20 with children, 40 when empty.
  virtual int Height() const { return children_.empty() ? 40 : 20; }
  virtual int GetKind() const { return kRoot; }
  // -1 resets the flash frame, anything else steps it.
  virtual void StepFlash(int /*step*/) {}
  virtual void SortChildren() {}

  int handle() const { return handle_; }
  FriendTreeItem* parent() const { return parent_; }
  void* data() const { return data_; }
  std::vector<FriendTreeItem*>& children() { return children_; }
  const std::vector<FriendTreeItem*>& children() const { return children_; }
  bool expanded = false;
  bool hover = false;
  bool selected = false;
  int flash = -1;
  RECT rect{};

 protected:
  QrFriendList* list() const { return list_; }

 private:
  int handle_;
  QrFriendList* list_;
  FriendTreeItem* parent_;
  void* data_;
  std::vector<FriendTreeItem*> children_;
};

class QrFriendList : public update::qrlib::HostWnd {
 public:
  static constexpr UINT_PTR kFlashTimer = 3211;  // every 200 ms
  static constexpr UINT kScrollBarId = 2;

  QrFriendList();
  ~QrFriendList() override;

  // A child window named "QrFriendList".
  BOOL CreateList(const RECT& rect, HWND parent);

  // The new item's handle; -1 when the parent handle names no item.
  int InsertContact(ContactRecord* contact, int parent);
  int InsertGroup(GroupRecord* group, int parent);
  void DeleteItem(int handle);
  void SetFlash(int handle, bool on);
  void SortGroupContacts(int group);
  void SortGroups();
  void Clear();

  FriendTreeItem* GetItem(int handle) const;
  FriendTreeItem* GetRootItem() const { return root_; }
  FriendTreeItem* GetHoverItem() const { return hover_; }
  FriendTreeItem* GetSelectedItem() const { return selected_; }
  // The first row of the walk containing a client point; null when none.
  FriendTreeItem* HitTestItem(POINT point);
  int GetContentHeight();
  int GetScrollPosition() const { return scroll_pos_; }
  update::qrlib::QrScrollBar& ScrollBar() { return scroll_bar_; }
  size_t FlashingCount() const { return flashing_.size(); }

  update::qrlib::Signal<FriendTreeItem*> click_signal;
  update::qrlib::Signal<FriendTreeItem*> double_click_signal;
  update::qrlib::Signal<FriendTreeItem*> right_click_signal;

  // Drawing of the rows (used by the items).
  struct Images {
    const QrLib::SkinImage* head[4]{};
    const QrLib::SkinImage* facebox = nullptr;
    const QrLib::SkinImage* presence[5]{};
    const QrLib::SkinImage* group_collapsed = nullptr;
    const QrLib::SkinImage* group_expanded = nullptr;
    const QrLib::SkinImage* row = nullptr;
    const QrLib::SkinImage* row_selected = nullptr;
    const QrLib::SkinImage* row_hover = nullptr;
  };
  const Images& images() const { return images_; }
  void DrawRowBackground(HDC dc, const FriendTreeItem& item, const RECT& rect) const;
  // Text at (x, y) in a rectangle of exactly its size (format 0x8810).
  void DrawRowText(HDC dc, const std::string& text, int x, int y, COLORREF colour) const;
  // The text's end for text drawn at x (the count of a group bar follows it).
  int TextEnd(HDC dc, const std::string& text, int x) const;

  // --- window messages ---
  int OnCreate(LPCREATESTRUCTA cs) override;
  void OnSize(UINT type, int cx, int cy) override;
  void OnPaint() override;
  BOOL OnEraseBkgnd(CDC* dc) override;
  void OnMouseMove(UINT flags, CPoint point) override;
  void OnLButtonDown(UINT flags, CPoint point) override;
  void OnLButtonUp(UINT flags, CPoint point) override;
  void OnLButtonDblClk(UINT flags, CPoint point) override;
  void OnRButtonDown(UINT flags, CPoint point) override;
  void OnRButtonUp(UINT flags, CPoint point) override;
  BOOL OnMouseWheel(UINT flags, short delta, CPoint point) override;
  BOOL OnWndMsg(UINT message, WPARAM wparam, LPARAM lparam, LRESULT* result) override;
  void OnRefresh() override;

 private:
  template <class Visit>
  void WalkRows(Visit&& visit, bool stop_at_bottom);
  int Insert(std::unique_ptr<FriendTreeItem> item, FriendTreeItem* parent, bool before_last_two);
  void Forget(FriendTreeItem* item);
  void DeleteTree(FriendTreeItem* item);
  void UpdateScrollBar();
  void LoadImages();
  void InvalidateRow(const FriendTreeItem* item);
  void OnScroll(UINT code, int pos);
  int ClientHeight() const;

  platform::gdi::OwnedObject font_;
  FriendTreeItem* root_ = nullptr;
  update::qrlib::QrScrollBar scroll_bar_;
  Images images_;
  FriendTreeItem* hover_ = nullptr;
  FriendTreeItem* pressed_ = nullptr;
  FriendTreeItem* selected_ = nullptr;
  int content_height_ = 0;
  bool content_dirty_ = true;
  int scroll_pos_ = 0;
  std::map<int, std::unique_ptr<FriendTreeItem>> items_;
  std::set<int> flashing_;
  int next_handle_ = 1;
};

}  // namespace contacts
