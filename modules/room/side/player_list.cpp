/*
 * Shows the players of a model as an owner-drawn report list and keeps its rows in step with that
 * model. The view listens to the model and stores each record's address as its row's item data;
 * the control reads that address back to draw, sort, show tips and build the context menu. Column
 * texts are written when a record is added or updated, while icons and colours are taken from the
 * record at each paint. CreateControl makes the window, inserts the columns and then calls
 * Initialise, which needs the window.
 */
#include "player_list.h"

#include <cstring>
#include <string>

#include "QrLib/Controls/SkinScrollBar.h"
#include "QrLib/Painter/SkinImage.h"
#include "engine/base/engine_globals.h"
#include "engine/base/text.h"
#include "platform/kernel/env.h"
#include "panel/ImSession.h"
#include "room_panel.h"

namespace TableRoomOne {

namespace {

// LVS_OWNERDRAWFIXED works only together with LVS_REPORT; with it Windows sends one WM_DRAWITEM
// for a whole row, not for each cell, so DrawItem has to walk the columns itself.
constexpr DWORD kListStyle = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | LVS_OWNERDRAWFIXED |
                             LVS_SINGLESEL | LVS_REPORT;

// An unset SKIN_INDEX counts as the normal skin, as does a value other than exactly "1".
bool GreySkin() {
  const std::optional<std::string> index = platform::env::Get("SKIN_INDEX");
  return index && *index == "1";
}

// ILD_TRANSPARENT draws through the list's mask, so the selected or hot row colour stays visible
// around the icon.
void DrawCellImage(CImageList& images, HDC dc, int image, const RECT& cell) {
  ImageList_Draw(images.GetSafeHandle(), image, dc, cell.left, cell.top, ILD_TRANSPARENT);
}

}  // namespace

IImSession* RoomContacts() { return Module().contacts; }

// ---- control ---------------------------------------------------------------

PlayerListCtrl::PlayerListCtrl() { columns_.Load(kPlayerColumnDocument); }

// Destroying the window here, before the members go, lets this class's OnDestroy run while menu_
// and the tips still exist.
PlayerListCtrl::~PlayerListCtrl() {
  if (m_hWnd && ::IsWindow(m_hWnd)) DestroyWindow();
}

// Each part is made only when its handle is still empty, so a repeated call, after a failure or a
// new window, adds just what is lacking. A bitmap that does not load leaves the image list without
// icons and does not fail the call.
bool PlayerListCtrl::Initialise() {
  if (!m_hWnd) return false;
  if (!images_.GetSafeHandle()) {
    if (!images_.Create(16, 16, ILC_COLOR24 | ILC_MASK, 4, 10)) return false;
    if (const platform::gdi::OwnedObject icons(LoadBitmapA(engine::ThisModuleHandle(), MAKEINTRESOURCEA(kListIconsBitmap)));
        icons) {
      // Magenta pixels become the mask. The image list keeps its own copy, so the loaded bitmap
      // can be freed at the end of the block.
      ImageList_AddMasked(images_.GetSafeHandle(), icons.get(), RGB(255, 0, 255));
    }
  }
  QrLib::SkinImageManager& skins = QrLib::SkinImageManager::Instance();
  // The two arrays are paired by index and must keep the same order: index 4 puts
  // "TipBackground.Center" into tip_frame_.center.
  QrLib::SkinImage** parts[] = {&tip_frame_.topLeft, &tip_frame_.top,        &tip_frame_.topRight,
                                &tip_frame_.left,    &tip_frame_.center,     &tip_frame_.right,
                                &tip_frame_.bottomLeft, &tip_frame_.bottom, &tip_frame_.bottomRight};
  static const char* const kParts[] = {"TopLeft", "Top",        "TopRight", "Left",       "Center",
                                       "Right",   "BottomLeft", "Bottom",   "BottomRight"};
  for (size_t i = 0; i < std::size(parts); ++i) *parts[i] = skins.GetImage(std::string("TipBackground.") + kParts[i]);
  if (!tip_.m_hWnd && !tip_.Create(this, nullptr)) return false;
  // Wheel messages that reach the tip go to the list, which can then still scroll under it.
  tip_.SetWheelOwner(m_hWnd);
  if (!detail_tip_.m_hWnd && !detail_tip_.Create(this, nullptr)) return false;
  if (!empty_tip_.m_hWnd && !empty_tip_.Create(this, nullptr)) return false;
  if (!menu_.m_hWnd && !menu_.Create(this)) return false;
  if (CHeaderCtrl* header = GetHeaderCtrl(); header && header->m_hWnd && !header_.m_hWnd) {
    header_.SubclassWindow(header->m_hWnd);
    header_.SetHeight(kListHeaderHeight);
    header_.LoadSkin();
  }
  return true;
}

// Takes -1 as well, so callers can pass SelectedRow() straight in and test for null. The list does
// not own the record: a row has to be deleted before its record is freed.
const PlayerRecord* PlayerListCtrl::RowRecord(int row) const {
  if (row < 0 || row >= GetItemCount()) return nullptr;
  return reinterpret_cast<const PlayerRecord*>(GetItemData(row));
}

void PlayerListCtrl::RedrawNow() {
  ++full_redraws_;
  RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

LRESULT PlayerListCtrl::WindowProc(UINT message, WPARAM wparam, LPARAM lparam) {
  // The room's panel window hands owner-draw messages and notifications
  // back to the control that sent them; they are taken as reflected ones.
  LRESULT result = 0;
  // The handle test keeps this branch to the list's own rows; draw messages of other controls go
  // on to the base class.
  if (message == WM_DRAWITEM && lparam && reinterpret_cast<DRAWITEMSTRUCT*>(lparam)->hwndItem == m_hWnd) {
    DrawItem(reinterpret_cast<LPDRAWITEMSTRUCT>(lparam));
    return TRUE;
  }
  if (message == WM_NOTIFY && lparam && reinterpret_cast<NMHDR*>(lparam)->hwndFrom == m_hWnd) {
    // OnChildNotify puts the reply into result when it handles the notification; an unhandled one
    // answers 0 and is not passed to the base WindowProc.
    if (OnChildNotify(message, wparam, lparam, &result)) return result;
    return 0;
  }
  return QrListCtrl::WindowProc(message, wparam, lparam);
}

// Paints in layers: the row background, then for each visible column its grid line and its icon or
// text, and last the bottom line. A row that is neither selected nor hot gets no fill and shows
// the background already erased. A row without a record still gets its grid.
void PlayerListCtrl::DrawItem(LPDRAWITEMSTRUCT dis) {
  if (!dis || !dis->hDC) return;
  const int row = static_cast<int>(dis->itemID);
  const auto* record = reinterpret_cast<const PlayerRecord*>(dis->itemData);
  const HDC dc = dis->hDC;
  const RECT item = dis->rcItem;
  const bool selected = (dis->itemState & ODS_SELECTED) != 0;
  CDC* cdc = CDC::FromHandle(dc);
  if (selected) {
    cdc->FillSolidRect(&item, selected_colour_);
  } else if (row == HotRow()) {
    cdc->FillSolidRect(&item, hot_colour_);
  }
  const int old_mode = ::SetBkMode(dc, TRANSPARENT);
  // A player is identified by number and area together; the own row is exempt from the icon mask.
  const bool self = record && record->info.number_id == own_number_ && record->info.area_id == own_area_;
  const int count = header_.m_hWnd ? header_.GetItemCount() : 0;
  for (int column = 0; column < count; ++column) {
    CRect head;
    header_.GetItemRect(column, &head);
    // The cell takes its width from the header and its height from the row, so a resized column is
    // followed at the next paint.
    const RECT cell{head.left, item.top, head.right, item.bottom};
    if (cell.right < 0) continue;
    // Ending the loop here relies on the header's indexes running from left to right.
    if (cell.left > ClientWidth()) break;
    // The line stops one pixel short, where the row's bottom line runs: an 18-pixel row gets 17
    // pixels here.
    cdc->FillSolidRect(cell.right - 1, cell.top, 1, cell.bottom - 1 - cell.top, kGridColour);
    ::SetTextColor(dc, selected ? selected_text_colour_ : text_colour_);
    if (!record) continue;
    const int id = columns_.IdOfColumn(column);
    const bool icons = !icon_mask_ || self;
    if (id == SI_MEMBER) {
      if (icons && record->info.member_type == 2) DrawCellImage(images_, dc, kImageMember2, cell);
      if (icons && record->info.member_type == 1) DrawCellImage(images_, dc, kImageMember1, cell);
      continue;
    }
    if (id == SI_STATE) {
      const uint16_t state = record->info.state;
      // States 0 to 5 use images 5 to 10, and larger values fall back to image 5: state 3 draws
      // image 8, state 9 draws image 5.
      DrawCellImage(images_, dc, !icons ? kImageBlank : kImageState0 + (state <= 5 ? state : 0), cell);
      continue;
    }
    if (id == SI_SEX) {
      DrawCellImage(images_, dc, !icons ? kImageBlank : SexValue(*record) == 0 ? kImageFemale : kImageMale, cell);
      continue;
    }
    ::SetTextColor(dc, record->info.member_type != 0 && !icon_mask_ ? kMemberTextColour : RGB(0, 0, 0));
    // The stored item text is drawn, not the record's own value, so that a mask written by FillRow
    // is what appears.
    const std::string text = GetItemText(row, column);
    RECT box = cell;
    box.left += 5;
    DrawTextA(dc, text.c_str(), static_cast<int>(text.size()), &box,
              DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
  }
  cdc->FillSolidRect(item.left, item.bottom - 1, item.right - item.left, 1, kGridColour);
  ::SetBkMode(dc, old_mode);
}

// The own player is decided before the direction is applied, so that row stays on top in
// descending order too; only the result for two other players is negated.
int PlayerListCtrl::Compare(const PlayerRecord* a, const PlayerRecord* b) const {
  if (!a || !b) return 0;
  if (a->info.number_id == own_number_) return -1;
  if (b->info.number_id == own_number_) return 1;
  const int result = ComparePlayers(columns_.IdOfColumn(SortColumn()), *a, *b);
  return Descending() ? -result : result;
}

int CALLBACK PlayerListCtrl::CompareRows(LPARAM a, LPARAM b, LPARAM self) {
  return reinterpret_cast<const PlayerListCtrl*>(self)->Compare(reinterpret_cast<const PlayerRecord*>(a),
                                                                 reinterpret_cast<const PlayerRecord*>(b));
}

// CListCtrl::SortItems hands the callback the item data of two rows, not their indexes, which is
// why CompareRows can cast them to records. While the list is anonymous the rows keep their
// present order.
void PlayerListCtrl::SortItems() {
  if (anonymous_) return;
  CListCtrl::SortItems(&PlayerListCtrl::CompareRows, reinterpret_cast<DWORD_PTR>(this));
}

void PlayerListCtrl::ShowTipForItem(int row) {
  if (row < 0 || anonymous_) return;
  // An open menu or detail tip suppresses the hover tip, which would otherwise appear beside it.
  if ((menu_.m_hWnd && menu_.IsWindowVisible()) || detail_tip_.IsVisible()) return;
  if (const PlayerRecord* record = RowRecord(row)) tip_.Activate(const_cast<PlayerRecord*>(record), m_hWnd);
}

// The base handler runs first because it updates the selection that is read next.
void PlayerListCtrl::OnLButtonDown(UINT flags, CPoint point) {
  QrListCtrl::OnLButtonDown(flags, point);
  const PlayerRecord* record = RowRecord(SelectedRow());
  if (!record) return;
  // The parent gets a copy, which stays valid until the next click even if handling the message
  // removes the record from the model.
  std::memcpy(static_cast<void*>(&clicked_), &record->info, sizeof clicked_);
  if (HWND parent = ::GetParent(m_hWnd))
    ::SendMessageA(parent, WM_COMMAND, kPlayerClickedCommand, reinterpret_cast<LPARAM>(&clicked_));
}

void PlayerListCtrl::OnRButtonDown(UINT flags, CPoint point) {
  QrListCtrl::OnRButtonDown(flags, point);
  if (HotRow() < 0) return;
  // The tip is hidden before the anonymous test, so a right click closes it even when no menu
  // follows.
  tip_.Hide();
  if (anonymous_) return;
  ShowMenu(point);
}

// The items are rebuilt for each popup because the last two depend on the selected player: one who
// is a friend but not blacklisted gets details, chat, invite and blacklist, four in all. Without a
// contact service or a record only the first three appear.
void PlayerListCtrl::ShowMenu(CPoint point) {
  if (!menu_.m_hWnd) return;
  menu_.ClearItems();
  menu_.AppendItem(kMenuDetails, "详细资料", -1, FALSE, 0);
  menu_.AppendItem(kMenuPrivateChat, "玩家私聊", -1, FALSE, 0);
  menu_.AppendItem(kMenuInvite, "游戏邀请", -1, FALSE, 0);
  const PlayerRecord* record = RowRecord(SelectedRow());
  if (IImSession* contacts = RoomContacts(); record && contacts) {
    if (contacts->IsFriend(record->info.area_id, record->info.number_id, nullptr) == 0)
      menu_.AppendItem(kMenuAddFriend, "添加好友", -1, FALSE, 0);
    if (contacts->IsBlacklisted(record->info.area_id, record->info.number_id, nullptr) == 0)
      menu_.AppendItem(kMenuBlacklist, "添加黑名单", -1, FALSE, 0);
  }
  if (GreySkin()) {
    menu_.m_hotTop = RGB(156, 156, 156), menu_.m_hotBottom = RGB(128, 128, 128);
    menu_.m_band = RGB(106, 198, 244), menu_.m_border = RGB(128, 128, 128);
  } else {
    menu_.m_hotTop = RGB(241, 167, 44), menu_.m_hotBottom = RGB(227, 150, 23);
    menu_.m_band = RGB(240, 187, 75), menu_.m_border = RGB(242, 191, 84);
  }
  // The mouse point is in client coordinates, while the popup is placed on the screen.
  POINT screen = point;
  ::ClientToScreen(m_hWnd, &screen);
  menu_.TrackPopup(screen.x, screen.y, this);
}

BOOL PlayerListCtrl::OnCommand(WPARAM wparam, LPARAM lparam) {
  const UINT command = LOWORD(wparam);
  // The record is looked up again when the command arrives; if no row is selected by then, the
  // player commands are consumed without effect.
  const PlayerRecord* record = RowRecord(SelectedRow());
  switch (command) {
    case kMenuDetails: {
      if (!record) return TRUE;
      CRect window;
      GetWindowRect(&window);
      // The width must be known before the point is computed: with a width of 280 and the list's
      // left edge at 1000, the tip starts at x 665.
      detail_tip_.RecalcSize();
      const POINT at{window.left - detail_tip_.content_width - 55, window.top + 10};
      detail_tip_.ShowAt(at, const_cast<PlayerRecord*>(record), m_hWnd);
      return TRUE;
    }
    case kMenuPrivateChat:
    case kMenuInvite:
    case kMenuAddFriend:
    case kMenuBlacklist:
      // An in-process message with a record address (never across processes).
      if (record) {
        // This passes the live record, unlike a click, so the parent should use the address only
        // during the call.
        if (HWND parent = ::GetParent(m_hWnd))
          ::SendMessageA(parent, kPlayerMenuMessage, command, reinterpret_cast<LPARAM>(record));
      }
      return TRUE;
    default:
      return QrListCtrl::OnCommand(wparam, lparam);
  }
}

// Closes the popups while the list window still exists. The handle tests cover an Initialise that
// stopped halfway.
void PlayerListCtrl::OnDestroy() {
  if (menu_.m_hWnd) menu_.DestroyWindow();
  if (tip_.m_hWnd) tip_.DestroyWindow();
  if (detail_tip_.m_hWnd) detail_tip_.DestroyWindow();
  if (empty_tip_.m_hWnd) empty_tip_.DestroyWindow();
  QrListCtrl::OnDestroy();
}

// ---- view ------------------------------------------------------------------

const engine::EngineTypeInfo PlayerListView::kTypeInfo = {"PlayerListView", sizeof(PlayerListView),
                                                           &engine::uiStyleCtrl::kTypeInfo};
const engine::EngineTypeInfo* PlayerListView::GetTypeInfo() const { return &kTypeInfo; }

// The model is held by reference and must outlive the view, whose destructor still calls it.
PlayerListView::PlayerListView(PlayersModel& model) : model_(model) { model_.AddListener(this); }

PlayerListView::~PlayerListView() {
  model_.RemoveListener(this);
  if (control_.m_hWnd && ::IsWindow(control_.m_hWnd)) control_.DestroyWindow();
}

// The list is a real child window of the shell, so size, position and visibility have to be passed
// on to it by the handlers below.
BOOL PlayerListView::OnCreate(int32_t width, int32_t height) {
  if (!uiStyleCtrl::OnCreate(width, height)) return FALSE;
  return CreateControl(GetShellWindow());
}

BOOL PlayerListView::CreateControl(HWND parent) {
  if (!parent) return FALSE;
  // The window starts empty in size and gets its place from PlaceWindow. If a later step fails, it
  // stays until OnDetach or the destructor destroys it.
  if (!control_.Create(kListStyle, CRect(0, 0, 0, 0), CWnd::FromHandle(parent), kListControlId)) return FALSE;
  control_.SetExtendedStyle(control_.GetExtendedStyle() | LVS_EX_FULLROWSELECT);
  const HMODULE module = engine::ThisModuleHandle();
  // Both bitmaps are loaded once and owned by the view, so ApplySkinIndex can switch between them;
  // a missing one just leaves the scroll bar without a skin.
  if (!skin_grey_) skin_grey_.Reset(LoadBitmapA(module, MAKEINTRESOURCEA(kScrollSkinBitmapGrey)));
  if (!skin_normal_) skin_normal_.Reset(LoadBitmapA(module, MAKEINTRESOURCEA(kScrollSkinBitmap)));
  current_skin_ = skin_normal_.get();
  if (current_skin_) QrLib::AttachSkinScrollBar(control_.m_hWnd, current_skin_);
  int index = 0;
  for (const ColumnDefinition& column : control_.columns().columns())
    control_.InsertColumn(index++, column.caption.c_str(), LVCFMT_CENTER, column.width);
  if (!control_.Initialise()) return FALSE;
  control_.SetRowHeight(kListRowHeight);
  return TRUE;
}

void PlayerListView::PlaceWindow() {
  if (!control_.m_hWnd) return;
  POINT at{};
  GetScreenPosition(&at);
  // An element of 200 x 300 at (10, 20) gives a window of 196 x 296 at (12, 22).
  control_.MoveWindow(at.x + 2, at.y + 2, GetWidth() - 4, GetHeight() - 4, TRUE);
}

void PlayerListView::OnSize(int32_t width, int32_t height) {
  uiStyleCtrl::OnSize(width, height);
  PlaceWindow();
  if (control_.m_hWnd) control_.SetRowHeight(kListRowHeight);
}

void PlayerListView::OnMove(int32_t x, int32_t y) {
  uiStyleCtrl::OnMove(x, y);
  PlaceWindow();
}

void PlayerListView::OnShow(BOOL visible) {
  uiStyleCtrl::OnShow(visible);
  if (control_.m_hWnd) control_.ShowWindow(visible ? SW_SHOW : SW_HIDE);
}

void PlayerListView::OnDetach(BOOL deleting) {
  if (control_.m_hWnd && ::IsWindow(control_.m_hWnd)) control_.DestroyWindow();
  uiStyleCtrl::OnDetach(deleting);
}

// A null or empty text removes the mask. Rows already filled keep their text until FillRow runs
// for them again.
void PlayerListView::SetColumnMask(int id, const char* text) {
  if (id < 0 || id >= kPlayerColumnIds) return;
  engine::CopyText(masks_[id], kMaskSize, text ? std::string_view(text) : std::string_view());
}

void PlayerListView::ClearColumnMasks() {
  for (auto& mask : masks_) mask[0] = 0;
}

void PlayerListView::ApplySkinIndex() {
  if (!control_.m_hWnd) return;
  QrLib::DetachSkinScrollBar(control_.m_hWnd);
  // Falls to null when the chosen bitmap did not load; the old skin is detached either way.
  current_skin_ = GreySkin() ? skin_grey_.get() : skin_normal_.get();
  if (current_skin_) QrLib::AttachSkinScrollBar(control_.m_hWnd, current_skin_);
}

// The view needs the pair for masking and the control for drawing and sorting, so both keep it.
// Set it before rows are filled, since their texts are not rewritten here.
void PlayerListView::SetOwnPlayer(uint32_t number_id, uint32_t area_id) {
  own_number_ = number_id, own_area_ = area_id;
  control_.SetOwnPlayer(number_id, area_id);
}

// In the control this stops sorting, hover tips and the context menu; hiding column texts is left
// to the masks.
void PlayerListView::SetAnonymous(bool on) {
  anonymous_ = on;
  control_.SetAnonymous(on);
}

void PlayerListView::SetIconMask(bool on) {
  icon_mask_ = on;
  control_.SetIconMask(on);
}

// Rows move when the list is sorted, so the record's address is searched for each time. The record
// itself is not read.
int PlayerListView::FindRow(const PlayerRecord* record) const {
  if (!record || !control_.m_hWnd) return -1;
  const int count = control_.GetItemCount();
  for (int row = 0; row < count; ++row)
    if (reinterpret_cast<const PlayerRecord*>(control_.GetItemData(row)) == record) return row;
  return -1;
}

void PlayerListView::FillRow(int row, PlayerRecord* record, int redraw) {
  // The address is stored first, so a paint of this row finds its record.
  control_.SetItemData(row, reinterpret_cast<DWORD_PTR>(record));
  const bool self = record->info.number_id == own_number_ && record->info.area_id == own_area_;
  const ColumnDefinitions& columns = control_.columns();
  for (int id = SI_NICKNAME; id < kPlayerColumnIds; ++id) {
    const int column = columns.ColumnIndexOf(id);
    if (column < 0) continue;
    // The own player sees real values except in the table and seat columns, where a mask applies
    // to everyone: with nickname and seat masked, the own row shows its nickname but a masked
    // seat.
    const bool masked = masks_[id][0] && (!self || id == SI_TABLEID || id == SI_SEATID);
    control_.SetItemText(row, column, masked ? masks_[id] : PlayerColumnText(id, *record).c_str());
  }
  // A caller that changes many records can pass 0 and ask for the redraw with the last one.
  if (redraw) control_.RedrawNow();
}

void PlayerListView::PlayerUpdated(PlayerRecord* record, int redraw) {
  const int row = FindRow(record);
  if (row >= 0) FillRow(row, record, redraw);
}

void PlayerListView::PlayerRemoved(PlayerRecord* record, int) {
  const int row = FindRow(record);
  if (row < 0) return;
  control_.DeleteItem(row);
  Invalidate(nullptr, FALSE);
}

// The row goes to the end and is not sorted in here. The same record added twice would get two
// rows, of which FindRow finds the upper one.
void PlayerListView::PlayerAdded(PlayerRecord* record, int redraw) {
  if (!record || !control_.m_hWnd) return;
  const int row = control_.InsertItem(control_.GetItemCount(), "");
  if (row >= 0) FillRow(row, record, redraw);
}

void PlayerListView::PlayersCleared() {
  // Only the rows go; columns, masks and the own player's pair remain for the next fill.
  if (control_.m_hWnd) control_.DeleteAllItems();
}

}  // namespace TableRoomOne
