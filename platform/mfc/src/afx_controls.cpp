// Window-library classes of the common controls.
#include "internal.h"
#include "platform/mfc/afxcmn.h"

#include <cstring>
#include <vector>

namespace {
// Shared by the four Create methods of child controls below: WS_CHILD is added here, so callers
// pass just the remaining style bits. The window starts with an empty title; text, where a control
// has it, is set later by messages.
BOOL CreateControl(CWnd* wnd, LPCSTR cls, DWORD style, const RECT& r, CWnd* parent, UINT id) {
  return wnd->CreateEx(0, cls, "", style | WS_CHILD, r, parent, id);
}
}  // namespace

// Asks the list view for its header window and wraps the answer. A permanent wrapper wins if it
// really is a CHeaderCtrl, so a subclass with its own DrawItem is found again. Otherwise a
// temporary wrapper is handed out; the static_cast relies on the type and the factory passed here
// naming the same class. Returns null when the list reports no header.
CHeaderCtrl* CListCtrl::GetHeaderCtrl() const {
  const HWND header = static_cast<HWND>(SendMessage(LVM_GETHEADER));
  if (!header) return nullptr;
  if (auto* own = dynamic_cast<CHeaderCtrl*>(FromHandlePermanent(header))) return own;
  return static_cast<CHeaderCtrl*>(platform::mfc::detail::TemporaryWindow(
      header, typeid(CHeaderCtrl), []() -> CWnd* { return new CHeaderCtrl; }));
}

BOOL CHeaderCtrl::Create(DWORD style, const RECT& r, CWnd* parent, UINT id) {
  return CreateControl(this, WC_HEADERA, style, r, parent, id);
}
void CHeaderCtrl::DrawItem(LPDRAWITEMSTRUCT) {}
// WM_DRAWITEM goes to the parent window, so this hook is how the header gets to draw itself: it
// turns the message into a call of the virtual DrawItem. Returning TRUE marks the message as
// handled even where DrawItem is the empty base version; other messages get FALSE and leave
// *result untouched.
BOOL CHeaderCtrl::OnChildNotify(UINT message, WPARAM, LPARAM lparam, LRESULT* result) {
  if (message != WM_DRAWITEM) return FALSE;
  DrawItem(reinterpret_cast<LPDRAWITEMSTRUCT>(lparam));
  *result = TRUE;
  return TRUE;
}

BOOL CListCtrl::Create(DWORD style, const RECT& r, CWnd* parent, UINT id) {
  return CreateControl(this, WC_LISTVIEWA, style, r, parent, id);
}
// Text and alignment are sent in every case. A negative width or sub_item means "not given": the
// field is still filled in, but its mask bit stays off and the control ignores it. With width -1
// and sub_item 2, the mask is TEXT, FMT and SUBITEM.
int CListCtrl::InsertColumn(int col, LPCSTR heading, int format, int width, int sub_item) {
  LVCOLUMNA c{LVCF_TEXT | LVCF_FMT, format, width, const_cast<LPSTR>(heading), 0, sub_item, 0, 0};
  // Zero passes this test, so a width of 0 makes a hidden column and does not fall back to the
  // default.
  if (width >= 0) c.mask |= LVCF_WIDTH;
  if (sub_item >= 0) c.mask |= LVCF_SUBITEM;
  return static_cast<int>(SendMessage(LVM_INSERTCOLUMNA, static_cast<WPARAM>(col), reinterpret_cast<LPARAM>(&c)));
}
// Builds the structure for the overload that takes an LVITEMA. The cast drops const just to fit
// the field's type, as an insertion reads the text and does not write to it.
int CListCtrl::InsertItem(int index, LPCSTR text) {
  LVITEMA item{};
  item.mask = LVIF_TEXT;
  item.iItem = index;
  item.pszText = const_cast<LPSTR>(text);
  return InsertItem(&item);
}
// This message takes the row from wparam and the column from iSubItem, so neither iItem nor mask
// needs a value. Column 0 is the item's own label.
BOOL CListCtrl::SetItemText(int index, int sub, LPCSTR text) {
  LVITEMA item{};
  item.iSubItem = sub;
  item.pszText = const_cast<LPSTR>(text);
  return static_cast<BOOL>(SendMessage(LVM_SETITEMTEXTA, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item)));
}
// Reads through a fixed buffer of 1024 bytes, so a longer text comes back cut to 1023 characters
// plus the terminator. The message returns the number of characters copied, which sets the length
// of the result; zero or less gives an empty string.
std::string CListCtrl::GetItemText(int index, int sub) const {
  std::vector<char> buffer(1024);
  LVITEMA item{};
  item.iSubItem = sub;
  item.pszText = buffer.data();
  item.cchTextMax = static_cast<int>(buffer.size());
  LRESULT n = SendMessage(LVM_GETITEMTEXTA, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item));
  return std::string(buffer.data(), static_cast<size_t>(n > 0 ? n : 0));
}
// The value belongs to the whole row, so iSubItem stays 0. It is an opaque number to the control:
// whatever it points to remains the caller's to keep alive and free.
BOOL CListCtrl::SetItemData(int index, DWORD_PTR data) {
  LVITEMA item{};
  item.mask = LVIF_PARAM;
  item.iItem = index;
  item.lParam = static_cast<LPARAM>(data);
  return static_cast<BOOL>(SendMessage(LVM_SETITEMA, 0, reinterpret_cast<LPARAM>(&item)));
}
// The result of the message is not checked. Because the structure starts zeroed, a failed lookup
// yields 0, which a caller cannot tell from a stored 0.
DWORD_PTR CListCtrl::GetItemData(int index) const {
  LVITEMA item{};
  item.mask = LVIF_PARAM;
  item.iItem = index;
  SendMessage(LVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&item));
  return static_cast<DWORD_PTR>(item.lParam);
}
// Only bits set in mask change. With mask LVIS_SELECTED and LVIS_FOCUSED but state LVIS_SELECTED,
// the row becomes selected and loses the focus mark, while its other states stay as they were. An
// index of -1 applies the change to every row.
BOOL CListCtrl::SetItemState(int index, UINT state, UINT mask) {
  LVITEMA item{};
  item.state = state;
  item.stateMask = mask;
  return static_cast<BOOL>(SendMessage(LVM_SETITEMSTATE, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item)));
}
BOOL CListCtrl::GetItemRect(int index, LPRECT r, UINT code) const {
  // The rectangle is input as well as output: the control reads from left which part is wanted
  // (bounds, icon, label) before it overwrites all four fields.
  r->left = static_cast<LONG>(code);
  return static_cast<BOOL>(SendMessage(LVM_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(r)));
}
BOOL CListCtrl::GetSubItemRect(int index, int sub, int code, RECT& r) const {
  // As in GetItemRect, the request travels inside the output: top carries the column and left the
  // part wanted. Both must be set before the message is sent.
  r.top = sub;
  r.left = code;
  return static_cast<BOOL>(SendMessage(LVM_GETSUBITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&r)));
}
int CListCtrl::HitTest(CPoint point, UINT* flags) const {
  // The item starts at -1, the value for "no row", not at 0, which would be a valid row.
  LVHITTESTINFO info{point, 0, -1, 0};
  int at = HitTest(&info);
  // The flags tell which part of the row was hit, or on which side of the list the point lies.
  // Callers who need just the row pass null.
  if (flags) *flags = info.flags;
  return at;
}
CImageList* CListCtrl::SetImageList(CImageList* list, int kind) {
  // A null list sends a null handle, which takes the current images of that kind away from the
  // control.
  SendMessage(LVM_SETIMAGELIST, static_cast<WPARAM>(kind), reinterpret_cast<LPARAM>(list ? list->m_hImageList : nullptr));
  return nullptr;
}
void CListCtrl::DrawItem(LPDRAWITEMSTRUCT) {}
BOOL CListCtrl::OnChildNotify(UINT message, WPARAM, LPARAM lparam, LRESULT* result) {
  if (message != WM_DRAWITEM) return FALSE;
  DrawItem(reinterpret_cast<LPDRAWITEMSTRUCT>(lparam));
  *result = TRUE;
  return TRUE;
}

BOOL CTreeCtrl::Create(DWORD style, const RECT& r, CWnd* parent, UINT id) {
  return CreateControl(this, WC_TREEVIEWA, style, r, parent, id);
}
// Inserts a text-only node. The parent and after arguments go through unchanged, so special values
// such as TVI_ROOT and TVI_LAST work here too.
HTREEITEM CTreeCtrl::InsertItem(LPCSTR text, HTREEITEM parent, HTREEITEM after) {
  TVINSERTSTRUCTA ins{};
  ins.hParent = parent;
  ins.hInsertAfter = after;
  ins.item.mask = TVIF_TEXT;
  ins.item.pszText = const_cast<LPSTR>(text);
  return InsertItem(&ins);
}
HTREEITEM CTreeCtrl::InsertItem(LPCSTR text, int image, int selected_image, HTREEITEM parent, HTREEITEM after) {
  TVINSERTSTRUCTA ins{};
  ins.hParent = parent;
  ins.hInsertAfter = after;
  // The image fields count only because their mask bits are set. The selected image is separate
  // from the normal one; pass the same index twice for a node whose picture should not change on
  // selection.
  ins.item.mask = TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE;
  ins.item.pszText = const_cast<LPSTR>(text);
  ins.item.iImage = image;
  ins.item.iSelectedImage = selected_image;
  return InsertItem(&ins);
}
BOOL CTreeCtrl::GetItemRect(HTREEITEM item, LPRECT r, BOOL text_only) const {
  // The control expects the item handle in the first bytes of the rectangle it is about to fill.
  // The handle can be wider than a single field, hence a byte copy and not an assignment to left.
  std::memcpy(r, &item, sizeof(item));
  return static_cast<BOOL>(SendMessage(TVM_GETITEMRECT, static_cast<WPARAM>(text_only), reinterpret_cast<LPARAM>(r)));
}
// Tree messages find the node by hItem, and TVIF_HANDLE says that this field is valid. As with the
// list, just the bits in mask are changed.
BOOL CTreeCtrl::SetItemState(HTREEITEM item, UINT state, UINT mask) {
  TVITEMA it{};
  it.mask = TVIF_STATE | TVIF_HANDLE;
  it.hItem = item;
  it.state = state;
  it.stateMask = mask;
  return static_cast<BOOL>(SendMessage(TVM_SETITEMA, 0, reinterpret_cast<LPARAM>(&it)));
}
DWORD_PTR CTreeCtrl::GetItemData(HTREEITEM item) const {
  TVITEMA it{};
  it.mask = TVIF_PARAM | TVIF_HANDLE;
  it.hItem = item;
  // A failed lookup leaves lParam at its initial 0, the same answer as for a node without data.
  SendMessage(TVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&it));
  return static_cast<DWORD_PTR>(it.lParam);
}
BOOL CTreeCtrl::SetItemData(HTREEITEM item, DWORD_PTR data) {
  TVITEMA it{};
  it.mask = TVIF_PARAM | TVIF_HANDLE;
  it.hItem = item;
  it.lParam = static_cast<LPARAM>(data);
  return static_cast<BOOL>(SendMessage(TVM_SETITEMA, 0, reinterpret_cast<LPARAM>(&it)));
}
std::string CTreeCtrl::GetItemText(HTREEITEM item) const {
  std::vector<char> buffer(1024);
  TVITEMA it{};
  it.mask = TVIF_TEXT | TVIF_HANDLE;
  it.hItem = item;
  it.pszText = buffer.data();
  it.cchTextMax = static_cast<int>(buffer.size());
  // Unlike the list's text message, this one reports success and not a length, so the string is
  // built up to the terminator in the buffer.
  if (!SendMessage(TVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&it))) return {};
  return buffer.data();
}
BOOL CTreeCtrl::SetItemText(HTREEITEM item, LPCSTR text) {
  TVITEMA it{};
  it.mask = TVIF_TEXT | TVIF_HANDLE;
  it.hItem = item;
  it.pszText = const_cast<LPSTR>(text);
  return static_cast<BOOL>(SendMessage(TVM_SETITEMA, 0, reinterpret_cast<LPARAM>(&it)));
}
HTREEITEM CTreeCtrl::HitTest(CPoint point, UINT* flags) const {
  // The item starts as null, which stands for a point that is on no node.
  TVHITTESTINFO info{point, 0, nullptr};
  HTREEITEM item = HitTest(&info);
  if (flags) *flags = info.flags;
  return item;
}
CImageList* CTreeCtrl::SetImageList(CImageList* list, int kind) {
  SendMessage(TVM_SETIMAGELIST, static_cast<WPARAM>(kind), reinterpret_cast<LPARAM>(list ? list->m_hImageList : nullptr));
  return nullptr;
}

BOOL CProgressCtrl::Create(DWORD style, const RECT& r, CWnd* parent, UINT id) {
  return CreateControl(this, PROGRESS_CLASSA, style, r, parent, id);
}

BOOL CToolTipCtrl::Create(CWnd* parent, DWORD style) {
  // A tooltip is a popup, not a child, so it can extend past its parent's edges; the parent handle
  // makes that window its owner. WS_EX_NOACTIVATE keeps it from taking activation when it appears.
  // The size is zero because the control sizes itself to its text.
  return CreateEx(WS_EX_TOPMOST | WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE, TOOLTIPS_CLASSA, "", WS_POPUP | style, 0, 0, 0, 0,
                  parent ? parent->m_hWnd : 0, 0);
}
// Registers either an area or a whole window. With a rect, the tool is that part of wnd's client
// area, known by id. Without one, the window itself becomes the tool and the id argument is
// replaced.
BOOL CToolTipCtrl::AddTool(CWnd* wnd, LPCSTR text, LPCRECT rect, UINT_PTR id) {
  TOOLINFOA info{sizeof(TOOLINFOA), 0, wnd ? wnd->m_hWnd : 0, id, {}, 0, const_cast<LPSTR>(text), 0};
  if (rect) {
    info.rect = *rect;
  } else if (wnd) {
    // TTF_IDISHWND makes uId a window handle, and TTF_SUBCLASS lets the tooltip watch that
    // window's mouse messages itself. Area tools get neither flag, so their mouse messages have to
    // be relayed to the tooltip.
    info.uFlags |= TTF_IDISHWND | TTF_SUBCLASS;
    info.uId = static_cast<UINT_PTR>(wnd->m_hWnd);
    // The tool is filed under the parent window; a top-level window has none and stands in for it.
    info.hwnd = ::GetParent(wnd->m_hWnd) ? ::GetParent(wnd->m_hWnd) : wnd->m_hWnd;
  }
  return static_cast<BOOL>(SendMessage(TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&info)));
}
void CToolTipCtrl::DelTool(CWnd* wnd, UINT_PTR id) {
  // A tool is identified by its window handle and id together, the pair AddTool stores for an
  // area.
  TOOLINFOA info{sizeof(TOOLINFOA), 0, wnd ? wnd->m_hWnd : 0, id, {}, 0, nullptr, 0};
  SendMessage(TTM_DELTOOLA, 0, reinterpret_cast<LPARAM>(&info));
}
// The rect is dereferenced without a test and must not be null. Tool and text stay the same; just
// the area moves, for instance after a layout change.
void CToolTipCtrl::SetToolRect(CWnd* wnd, UINT_PTR id, LPCRECT rect) {
  TOOLINFOA info{sizeof(TOOLINFOA), 0, wnd ? wnd->m_hWnd : 0, id, *rect, 0, nullptr, 0};
  SendMessage(TTM_NEWTOOLRECTA, 0, reinterpret_cast<LPARAM>(&info));
}
// Changes the text of an existing tool, found by the same pair of window and id as in DelTool.
void CToolTipCtrl::UpdateTipText(LPCSTR text, CWnd* wnd, UINT_PTR id) {
  TOOLINFOA info{sizeof(TOOLINFOA), 0, wnd ? wnd->m_hWnd : 0, id, {}, 0, const_cast<LPSTR>(text), 0};
  SendMessage(TTM_UPDATETIPTEXTA, 0, reinterpret_cast<LPARAM>(&info));
}
