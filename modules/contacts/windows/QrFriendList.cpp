#include "contacts/windows/QrFriendList.h"

#include "update/qrlib/Controls/QrBorder.h"
#include "update/qrlib/Widget/Widget.h"

#include <algorithm>
#include <cstdio>

namespace contacts {

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kCountGrey = RGB(0x8C, 0x8C, 0x8C);
constexpr COLORREF kStatusGrey = RGB(0x89, 0x89, 0x89);
constexpr UINT kRowTextFormat = 0x8810;  // DT_WORDBREAK | DT_NOPREFIX | DT_END_ELLIPSIS

class ContactItem : public FriendTreeItem {
 public:
  using FriendTreeItem::FriendTreeItem;
  int Height() const override { return 40; }
  int GetKind() const override { return kContact; }
  void StepFlash(int step) override {
    if (step == -1) {
      flash = -1;
      return;
    }
    for (FriendTreeItem* up = parent(); up && up->parent(); up = up->parent()) {
      if (!up->expanded) {
        up->StepFlash(step);
        return;
      }
    }
    flash = flash < 0 ? 0 : (flash + 1) % 4;
  }
  void Draw(HDC dc, const RECT& rect) override {
    const auto* contact = static_cast<const ContactRecord*>(data());
    const QrFriendList::Images& images = list()->images();
    list()->DrawRowBackground(dc, *this, rect);
    static const POINT kShake[4] = {{-1, 0}, {0, -1}, {1, 0}, {0, -1}};
    const POINT shake = flash >= 0 && flash < 4 ? kShake[flash] : POINT{0, 0};
    QrLib::SkinDC skin(dc, FALSE);
    const int x = rect.left, y = rect.top;
    skin.DrawImageAt(images.facebox, x + shake.x + 19, y + shake.y + 3, 255);
    if (contact) {
      const bool offline = contact->presence == 0 || contact->presence == 4;
      const int head = (contact->head == '0' ? 0 : 1) + (offline ? 2 : 0);
      skin.DrawImageAt(images.head[head], x + shake.x + 21, y + shake.y + 4, 255);
      if (contact->presence >= 0 && contact->presence < 5) {
        skin.DrawImageAt(images.presence[contact->presence], x + 61, y + 5, 255);
      }
      list()->DrawRowText(dc, contact->DisplayName(), x + 77, y + 4, kBlack);
      list()->DrawRowText(dc, contact->StatusText(), x + 77, y + 23, kStatusGrey);
    }
  }
};

class GroupItem : public FriendTreeItem {
 public:
  GroupItem(int handle, QrFriendList* list, FriendTreeItem* parent, void* data)
      : FriendTreeItem(handle, list, parent, data) {
    expanded = true;
  }
  int Height() const override { return 20; }
  int GetKind() const override { return kGroup; }
  void StepFlash(int step) override { flash = step == -1 ? -1 : (flash == 0 ? 1 : 0); }
  void SortChildren() override {
    std::stable_partition(children().begin(), children().end(), [](const FriendTreeItem* item) {
      const auto* contact = static_cast<const ContactRecord*>(item->data());
      return item->GetKind() != kContact || !contact || contact->presence != 0;
    });
  }
  void Draw(HDC dc, const RECT& rect) override {
    const auto* group = static_cast<const GroupRecord*>(data());
    const QrFriendList::Images& images = list()->images();
    list()->DrawRowBackground(dc, *this, rect);
    QrLib::SkinDC skin(dc, FALSE);
    const int x = rect.left, y = rect.top;
    if (expanded) {
      skin.DrawImageAt(images.group_expanded, x + 6, y + 3, 255);
    } else {
      skin.DrawImageAt(images.group_collapsed, x + 6, y + 4, 255);
    }
    if (!group) return;
    const bool lit = flash != -1 && flash != 0;
    const std::string& name = group->name;
    SIZE size{};
    ::GetTextExtentPoint32A(dc, name.c_str(), static_cast<int>(name.size()), &size);
    const int text_y = y + (Height() - size.cy) / 2;
    list()->DrawRowText(dc, name, x + 20, text_y, lit ? kWhite : kBlack);
    char count[32];
    std::snprintf(count, sizeof count, "(%d/%d)", group->OnlineCount(), group->MemberCount());
    COLORREF colour = kWhite;
    if (flash == -1) {
      colour = selected ? kBlack : kCountGrey;
    } else if (flash == 0) {
      colour = kCountGrey;
    }
    list()->DrawRowText(dc, count, list()->TextEnd(dc, name, x + 20) + 25, text_y, colour);
  }
};

bool IsFixedGroupName(const std::string& name) { return name == "陌生人" || name == "我的好友" || name == "黑名单"; }

}  // namespace

QrFriendList::QrFriendList() {
  auto root = std::make_unique<FriendTreeItem>(next_handle_++, this, nullptr, nullptr);
  root->expanded = true;
  root_ = root.get();
  items_.emplace(root_->handle(), std::move(root));
}

QrFriendList::~QrFriendList() {
  hover_ = pressed_ = selected_ = nullptr;
  items_.clear();
}

BOOL QrFriendList::CreateList(const RECT& rect, HWND parent) {
  return CreateHostWindow(rect, "QrFriendList", 0, WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_TABSTOP, parent);
}

int QrFriendList::OnCreate(LPCREATESTRUCTA cs) {
  font_.Reset(::CreateFontA(12, 0, 0, 0, FW_NORMAL, 0, 0, 0, GB2312_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                            DEFAULT_QUALITY, DEFAULT_PITCH, "宋体"));
  root_->expanded = true;
  scroll_bar_.Create(WS_CHILD | WS_VISIBLE | SBS_VERT, RECT{0, 0, 0, 0}, this, kScrollBarId);
  LoadImages();
  SetTimer(kFlashTimer, 200);
  return update::qrlib::HostWnd::OnCreate(cs);
}

void QrFriendList::LoadImages() {
  using update::qrlib::FindKitImage;
  for (int i = 0; i < 4; ++i) images_.head[i] = FindKitImage("friendlist.head" + std::to_string(i));
  images_.facebox = FindKitImage("friendlist.facebox");
  for (int i = 0; i < 5; ++i) images_.presence[i] = FindKitImage("friendlist.onlinestate" + std::to_string(i));
  images_.group_collapsed = FindKitImage("friendskin.listview.iconexpand");
  images_.group_expanded = FindKitImage("friendskin.listview.iconclose");
  images_.row = FindKitImage("gametree.bar.bg");
  images_.row_selected = FindKitImage("gametree.bar.select");
  images_.row_hover = FindKitImage("gametree.bar.hover");
}

void QrFriendList::OnRefresh() {
  LoadImages();
  scroll_bar_.LoadImages();
  ::InvalidateRect(m_hWnd, nullptr, FALSE);
  if (scroll_bar_.m_hWnd) ::InvalidateRect(scroll_bar_.m_hWnd, nullptr, FALSE);
}

// ---- items ------------------------------------------------------------------------

FriendTreeItem* QrFriendList::GetItem(int handle) const {
  auto it = items_.find(handle);
  return it == items_.end() ? nullptr : it->second.get();
}

int QrFriendList::Insert(std::unique_ptr<FriendTreeItem> item, FriendTreeItem* parent, bool before_last_two) {
  FriendTreeItem* raw = item.get();
  auto& siblings = parent->children();
  if (before_last_two && siblings.size() >= 3) {
    siblings.insert(siblings.end() - 2, raw);
  } else {
    siblings.push_back(raw);
  }
  items_.emplace(raw->handle(), std::move(item));
  content_dirty_ = true;
  UpdateScrollBar();
  return raw->handle();
}

int QrFriendList::InsertContact(ContactRecord* contact, int parent) {
  FriendTreeItem* under = parent == 0 ? root_ : GetItem(parent);
  if (!under) return -1;
  return Insert(std::make_unique<ContactItem>(next_handle_++, this, under, contact), under, false);
}

int QrFriendList::InsertGroup(GroupRecord* group, int parent) {
  FriendTreeItem* under = parent == 0 ? root_ : GetItem(parent);
  if (!under) return -1;
  const bool before = group && !IsFixedGroupName(group->name);
  return Insert(std::make_unique<GroupItem>(next_handle_++, this, under, group), under, before);
}

void QrFriendList::Forget(FriendTreeItem* item) {
  for (FriendTreeItem** role : {&hover_, &pressed_, &selected_}) {
    for (FriendTreeItem* up = *role; up; up = up->parent()) {
      if (up == item) {
        *role = nullptr;
        break;
      }
    }
  }
}

void QrFriendList::DeleteTree(FriendTreeItem* item) {
  for (FriendTreeItem* child : std::vector<FriendTreeItem*>(item->children())) DeleteTree(child);
  item->children().clear();
  flashing_.erase(item->handle());
  items_.erase(item->handle());
}

void QrFriendList::DeleteItem(int handle) {
  FriendTreeItem* item = GetItem(handle);
  if (item && item != root_) {
    auto& siblings = item->parent()->children();
    siblings.erase(std::remove(siblings.begin(), siblings.end(), item), siblings.end());
    Forget(item);
    DeleteTree(item);
    content_dirty_ = true;
  }
  UpdateScrollBar();
}

void QrFriendList::SetFlash(int handle, bool on) {
  FriendTreeItem* item = GetItem(handle);
  if (!item) return;
  if (on) {
    flashing_.insert(handle);
    return;
  }
  item->flash = -1;
  flashing_.erase(handle);
  if (m_hWnd) ::InvalidateRect(m_hWnd, nullptr, FALSE);
}

void QrFriendList::SortGroupContacts(int group) {
  if (FriendTreeItem* item = GetItem(group)) item->SortChildren();
}

void QrFriendList::SortGroups() {
  std::stable_sort(root_->children().begin(), root_->children().end(), [](FriendTreeItem* a, FriendTreeItem* b) {
    const auto* ga = a->GetKind() == FriendTreeItem::kGroup ? static_cast<const GroupRecord*>(a->data()) : nullptr;
    const auto* gb = b->GetKind() == FriendTreeItem::kGroup ? static_cast<const GroupRecord*>(b->data()) : nullptr;
    return (ga ? ga->id : 0) < (gb ? gb->id : 0);
  });
}

void QrFriendList::Clear() {
  for (FriendTreeItem* child : std::vector<FriendTreeItem*>(root_->children())) DeleteTree(child);
  root_->children().clear();
  flashing_.clear();
  hover_ = pressed_ = selected_ = nullptr;
  content_height_ = 0;
  content_dirty_ = true;
  scroll_pos_ = 0;
  UpdateScrollBar();
  if (m_hWnd) ::InvalidateRect(m_hWnd, nullptr, FALSE);
}

// ---- geometry ---------------------------------------------------------------------

int QrFriendList::ClientHeight() const {
  RECT client{};
  if (m_hWnd) ::GetClientRect(m_hWnd, &client);
  return client.bottom;
}

template <class Visit>
void QrFriendList::WalkRows(Visit&& visit, bool stop_at_bottom) {
  RECT client{};
  if (m_hWnd) ::GetClientRect(m_hWnd, &client);
  int y = -scroll_pos_;
  // Depth-first in order; children follow an expanded item.
  std::vector<std::pair<const std::vector<FriendTreeItem*>*, size_t>> stack{{&root_->children(), 0}};
  while (!stack.empty()) {
    auto& [rows, index] = stack.back();
    if (index >= rows->size()) {
      stack.pop_back();
      continue;
    }
    FriendTreeItem* item = (*rows)[index++];
    if (stop_at_bottom && y >= client.bottom) return;
    item->rect = RECT{0, y, client.right, y + item->Height()};
    y += item->Height();
    if (!visit(item)) return;
    if (item->expanded && !item->children().empty()) stack.push_back({&item->children(), 0});
  }
}

int QrFriendList::GetContentHeight() {
  if (content_dirty_) {
    int height = root_->Height();
    WalkRows([&](FriendTreeItem* item) { return height += item->Height(), true; }, false);
    content_height_ = height;
    content_dirty_ = false;
  }
  return content_height_;
}

FriendTreeItem* QrFriendList::HitTestItem(POINT point) {
  FriendTreeItem* hit = nullptr;
  WalkRows(
      [&](FriendTreeItem* item) {
        if (!::PtInRect(&item->rect, point)) return true;
        hit = item;
        return false;
      },
      true);
  return hit;
}

void QrFriendList::UpdateScrollBar() {
  const int content = GetContentHeight();
  if (!m_hWnd) return;
  RECT client{};
  ::GetClientRect(m_hWnd, &client);
  const int height = client.bottom;
  scroll_pos_ = std::clamp(scroll_pos_, 0, std::max(0, content - height + 1));
  if (scroll_bar_.m_hWnd) {
    SCROLLINFO info{sizeof(SCROLLINFO), SIF_RANGE | SIF_PAGE | SIF_POS, 0, content, static_cast<UINT>(height),
                    scroll_pos_, 0};
    scroll_bar_.SetScrollInfo(&info, TRUE);
    if (height < content) {
      const int width = ::GetSystemMetrics(SM_CXHSCROLL);
      ::MoveWindow(scroll_bar_.m_hWnd, client.right - width, 0, width, height, TRUE);
      ::ShowWindow(scroll_bar_.m_hWnd, SW_SHOWNA);
    } else {
      ::ShowWindow(scroll_bar_.m_hWnd, SW_HIDE);
    }
  }
  ::InvalidateRect(m_hWnd, nullptr, FALSE);
}

void QrFriendList::InvalidateRow(const FriendTreeItem* item) {
  if (!m_hWnd || !item) return;
  RECT client{};
  ::GetClientRect(m_hWnd, &client);
  RECT row{0, item->rect.top, client.right, item->rect.bottom};
  ::InvalidateRect(m_hWnd, &row, FALSE);
}

// ---- drawing ----------------------------------------------------------------------

void QrFriendList::DrawRowBackground(HDC dc, const FriendTreeItem& item, const RECT& rect) const {
  QrLib::SkinDC skin(dc, FALSE);
  const QrLib::SkinImage* framed = item.selected ? images_.row_selected : item.hover ? images_.row_hover : nullptr;
  if (framed) {
    update::qrlib::DrawImageNine(skin, framed, rect, 3, 3, 3, 3);
  } else {
    skin.DrawImageInRect(images_.row, &rect, 255);
  }
}

void QrFriendList::DrawRowText(HDC dc, const std::string& text, int x, int y, COLORREF colour) const {
  SIZE size{};
  ::GetTextExtentPoint32A(dc, text.c_str(), static_cast<int>(text.size()), &size);
  RECT box{x, y, x + size.cx, y + size.cy};
  ::DrawTextA(dc, text.c_str(), -1, &box, kRowTextFormat | DT_CALCRECT);
  ::SetBkMode(dc, TRANSPARENT);
  ::SetTextColor(dc, colour);
  ::DrawTextA(dc, text.c_str(), -1, &box, kRowTextFormat);
}

int QrFriendList::TextEnd(HDC dc, const std::string& text, int x) const {
  SIZE size{};
  ::GetTextExtentPoint32A(dc, text.c_str(), static_cast<int>(text.size()), &size);
  return x + size.cx;
}

BOOL QrFriendList::OnEraseBkgnd(CDC*) { return TRUE; }

void QrFriendList::OnPaint() {
  PAINTSTRUCT ps{};
  HDC paint_dc = ::BeginPaint(m_hWnd, &ps);
  if (paint_dc) {
    RECT client{};
    ::GetClientRect(m_hWnd, &client);
    update::qrlib::BufferedDC buffer(paint_dc, client);
    HDC dc = buffer.dc();
    const int saved = ::SaveDC(dc);
    platform::gdi::ScopedSelect with_font(dc, font_.get());
    WalkRows(
        [&](FriendTreeItem* item) {
          RECT visible{};
          if (::IntersectRect(&visible, &item->rect, &client) && ::RectVisible(dc, &item->rect)) {
            item->Draw(dc, item->rect);
            ::ExcludeClipRect(dc, item->rect.left, item->rect.top, item->rect.right, item->rect.bottom);
          }
          return true;
        },
        true);
    platform::gdi::OwnedObject white(::CreateSolidBrush(kWhite));
    ::FillRect(dc, &client, static_cast<HBRUSH>(white.get()));
    ::RestoreDC(dc, saved);
    buffer.CopyBack();
  }
  ::EndPaint(m_hWnd, &ps);
}

// ---- messages ---------------------------------------------------------------------

void QrFriendList::OnSize(UINT type, int cx, int cy) {
  UpdateScrollBar();
  update::qrlib::HostWnd::OnSize(type, cx, cy);
}

void QrFriendList::OnMouseMove(UINT flags, CPoint point) {
  if (hover_ && !::PtInRect(&hover_->rect, point)) {
    hover_->hover = false;
    InvalidateRow(hover_);
    hover_ = nullptr;
  }
  if (!hover_) {
    if (FriendTreeItem* hit = HitTestItem(point)) {
      hover_ = hit;
      hit->hover = true;
      InvalidateRow(hit);
    }
  }
  update::qrlib::HostWnd::OnMouseMove(flags, point);
}

void QrFriendList::OnLButtonDown(UINT flags, CPoint point) {
  ::SetFocus(m_hWnd);
  pressed_ = hover_;
  update::qrlib::HostWnd::OnLButtonDown(flags, point);
}

void QrFriendList::OnLButtonUp(UINT flags, CPoint point) {
  FriendTreeItem* pressed = pressed_;
  pressed_ = nullptr;
  if (pressed == hover_ && hover_) {
    FriendTreeItem* item = hover_;
    item->expanded = !item->expanded;
    if (item->expanded) item->StepFlash(-1);
    content_dirty_ = true;
    UpdateScrollBar();
    if (selected_ && selected_ != item) {
      selected_->selected = false;
      InvalidateRow(selected_);
    }
    selected_ = item;
    item->selected = true;
    click_signal.Emit(item);
    if (GetItem(item->handle()) == item) InvalidateRow(item);
  }
  update::qrlib::HostWnd::OnLButtonUp(flags, point);
}

void QrFriendList::OnLButtonDblClk(UINT, CPoint) {
  if (hover_) double_click_signal.Emit(hover_);
}

void QrFriendList::OnRButtonDown(UINT flags, CPoint point) {
  if (hover_) {
    if (selected_ && selected_ != hover_) {
      selected_->selected = false;
      InvalidateRow(selected_);
    }
    selected_ = hover_;
    hover_->selected = true;
    InvalidateRow(hover_);
  }
  update::qrlib::HostWnd::OnRButtonDown(flags, point);
}

void QrFriendList::OnRButtonUp(UINT flags, CPoint point) {
  right_click_signal.Emit(hover_);
  update::qrlib::HostWnd::OnRButtonUp(flags, point);
}

BOOL QrFriendList::OnMouseWheel(UINT flags, short delta, CPoint point) {
  scroll_pos_ = std::max(0, scroll_pos_ + ::GetSystemMetrics(SM_CXHSCROLL) * delta * -3 / 120);
  UpdateScrollBar();
  return update::qrlib::HostWnd::OnMouseWheel(flags, delta, point);
}

void QrFriendList::OnScroll(UINT code, int pos) {
  ::SetFocus(m_hWnd);
  switch (code) {
    case SB_LINEUP: scroll_pos_ -= 32; break;
    case SB_LINEDOWN: scroll_pos_ += 32; break;
    case SB_PAGEUP: scroll_pos_ -= ClientHeight(); break;
    case SB_PAGEDOWN: scroll_pos_ += ClientHeight(); break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: scroll_pos_ = pos; break;
    case SB_TOP: scroll_pos_ = 0; break;
    case SB_BOTTOM: scroll_pos_ = 0xFFFFFF; break;
    default: return;
  }
  UpdateScrollBar();
}

BOOL QrFriendList::OnWndMsg(UINT message, WPARAM wparam, LPARAM lparam, LRESULT* result) {
  if (message == WM_VSCROLL) {
    OnScroll(LOWORD(wparam), static_cast<short>(HIWORD(wparam)));
    *result = 0;
    return TRUE;
  }
  if (message == WM_TIMER && wparam == kFlashTimer) {
    if (!flashing_.empty()) {
      for (int handle : std::set<int>(flashing_)) {
        if (FriendTreeItem* item = GetItem(handle)) item->StepFlash(0);
      }
      ::InvalidateRect(m_hWnd, nullptr, FALSE);
    }
    *result = 0;
    return TRUE;
  }
  return update::qrlib::HostWnd::OnWndMsg(message, wparam, lparam, result);
}

}  // namespace contacts
