// Common controls, owner drawing, scroll bars and image lists with Win32's
// names and numbers: the controls are our own window classes on the window
// and drawing layers (see README.md).
#pragma once

#include "platform/gdi/wingdi.h"
#include "platform/user/winuser.h"

// ---- Owner drawing -------------------------------------------------------
constexpr UINT ODT_MENU = 1, ODT_LISTBOX = 2, ODT_COMBOBOX = 3, ODT_BUTTON = 4, ODT_STATIC = 5;
// These start at 100, well clear of the ODT_ values above, so one CtlType switch can tell a
// header, tab or list view from the simple controls.
constexpr UINT ODT_HEADER = 100, ODT_TAB = 101, ODT_LISTVIEW = 102;
// The action bits say why a draw is requested and can be combined. ODA_DRAWENTIRE asks for the
// whole item, while the other two report only a change of selection or focus.
constexpr UINT ODA_DRAWENTIRE = 1, ODA_SELECT = 2, ODA_FOCUS = 4;
// State bits describe how the item looks after the change, so a handler that tests itemAction
// alone can't tell selecting from deselecting. Several are set at once: a selected item with the
// focus gives 0x1 | 0x10 = 0x11.
constexpr UINT ODS_SELECTED = 0x1, ODS_GRAYED = 0x2, ODS_DISABLED = 0x4, ODS_CHECKED = 0x8, ODS_FOCUS = 0x10,
               ODS_DEFAULT = 0x20, ODS_HOTLIGHT = 0x40, ODS_INACTIVE = 0x80, ODS_NOACCEL = 0x100,
               ODS_NOFOCUSRECT = 0x200, ODS_COMBOBOXEDIT = 0x1000;

// Passed by pointer in the lParam of WM_DRAWITEM. The HDC is lent for the duration of the message:
// by the Win32 contract the handler puts back whatever pens, brushes and fonts it selected before
// it returns.
struct DRAWITEMSTRUCT {
  UINT CtlType;
  UINT CtlID;
  // The index for list and combo boxes, the command identifier for menus. Win32 passes -1 for an
  // empty list box, which reads as 0xFFFFFFFF in this unsigned field, so test for it before using
  // the value as an index.
  UINT itemID;
  UINT itemAction;
  UINT itemState;
  // For ODT_MENU Win32 puts the menu's handle here, not a window's, so check CtlType before
  // passing it to a window function.
  HWND hwndItem;
  HDC hDC;
  // In the coordinates of hDC. Win32 clips the drawing to it for controls but not for menus, where
  // a handler can paint over neighbouring items.
  RECT rcItem;
  ULONG_PTR itemData;
};
typedef DRAWITEMSTRUCT* LPDRAWITEMSTRUCT;
// An in-out structure: the sender fills the identifying fields and the WM_MEASUREITEM handler
// writes itemWidth and itemHeight back. There is no window handle in it, so a parent with several
// owner-drawn controls tells them apart by CtlType and CtlID.
struct MEASUREITEMSTRUCT {
  UINT CtlType;
  UINT CtlID;
  UINT itemID;
  UINT itemWidth;
  UINT itemHeight;
  ULONG_PTR itemData;
};
typedef MEASUREITEMSTRUCT* LPMEASUREITEMSTRUCT;
// Sent with WM_DELETEITEM when an item goes away, the point where an owner that keeps a heap
// pointer in itemData can release it.
struct DELETEITEMSTRUCT {
  UINT CtlType;
  UINT CtlID;
  UINT itemID;
  HWND hwndItem;
  ULONG_PTR itemData;
};
typedef DELETEITEMSTRUCT* LPDELETEITEMSTRUCT;
// Carries two items for WM_COMPAREITEM. The handler answers -1, 0 or 1 as the first sorts before,
// equal to or after the second. Sorted owner-drawn lists without strings need this, as the control
// has no text to compare.
struct COMPAREITEMSTRUCT {
  UINT CtlType;
  UINT CtlID;
  HWND hwndItem;
  UINT itemID1;
  ULONG_PTR itemData1;
  UINT itemID2;
  ULONG_PTR itemData2;
  DWORD dwLocaleId;
};
typedef COMPAREITEMSTRUCT* LPCOMPAREITEMSTRUCT;

// ---- Notifications -------------------------------------------------------
struct NMHDR {
  // The receiver of WM_NOTIFY gets only a pointer to this header and casts it to a larger
  // structure once hwndFrom or idFrom and code have identified the sender and event. That works
  // because the notification structures below begin with an NMHDR, directly or through a nested
  // NMCUSTOMDRAW; a member placed before it would break the cast.
  HWND hwndFrom;
  UINT_PTR idFrom;
  // Unsigned, while the codes are defined as negative numbers: NM_CLICK is -2 cast to UINT,
  // 0xFFFFFFFE. Compare with the named constants, since an ordering test such as code < 0 is false
  // for every value.
  UINT code;
};
typedef NMHDR* LPNMHDR;
constexpr UINT NM_OUTOFMEMORY = static_cast<UINT>(-1), NM_CLICK = static_cast<UINT>(-2),
               NM_DBLCLK = static_cast<UINT>(-3), NM_RETURN = static_cast<UINT>(-4), NM_RCLICK = static_cast<UINT>(-5),
               NM_RDBLCLK = static_cast<UINT>(-6), NM_SETFOCUS = static_cast<UINT>(-7),
               NM_KILLFOCUS = static_cast<UINT>(-8), NM_CUSTOMDRAW = static_cast<UINT>(-12),
               NM_HOVER = static_cast<UINT>(-13);

// Custom draw
constexpr DWORD CDDS_PREPAINT = 0x1, CDDS_POSTPAINT = 0x2, CDDS_PREERASE = 0x3, CDDS_POSTERASE = 0x4,
                CDDS_ITEM = 0x10000, CDDS_ITEMPREPAINT = 0x10001, CDDS_ITEMPOSTPAINT = 0x10002,
                CDDS_SUBITEM = 0x20000;
// Returned by the handler to steer the next steps. The two values of 0x20 are the same bit, told
// apart by the stage at which it is returned: at CDDS_PREPAINT it asks for a call per item, at
// CDDS_ITEMPREPAINT for a call per subitem. Returning CDRF_DODEFAULT at the first stage ends the
// exchange for that paint.
constexpr LRESULT CDRF_DODEFAULT = 0x0, CDRF_NEWFONT = 0x2, CDRF_SKIPDEFAULT = 0x4, CDRF_NOTIFYPOSTPAINT = 0x10,
                  CDRF_NOTIFYITEMDRAW = 0x20, CDRF_NOTIFYSUBITEMDRAW = 0x20, CDRF_NOTIFYPOSTERASE = 0x40;
// Numerically equal to the ODS_ bits of the same names up to CDIS_HOT, which matches ODS_HOTLIGHT
// (0x40).
constexpr UINT CDIS_SELECTED = 0x1, CDIS_GRAYED = 0x2, CDIS_DISABLED = 0x4, CDIS_CHECKED = 0x8, CDIS_FOCUS = 0x10,
               CDIS_DEFAULT = 0x20, CDIS_HOT = 0x40;
struct NMCUSTOMDRAW {
  NMHDR hdr;
  // A combination of a phase and a scope, to be compared as a whole. CDDS_ITEMPREPAINT is
  // CDDS_ITEM | CDDS_PREPAINT = 0x10001, and a subitem's turn is CDDS_SUBITEM | CDDS_ITEMPREPAINT
  // = 0x30001. The phases are numbers, not bits: CDDS_PREERASE (3) contains both 1 and 2.
  DWORD dwDrawStage;
  HDC hdc;
  RECT rc;
  // What identifies the item depends on the control: Win32 passes the index for a list view and
  // the HTREEITEM for a tree view, which is why the type is pointer-sized.
  DWORD_PTR dwItemSpec;
  UINT uItemState;
  LPARAM lItemlParam;
};
typedef NMCUSTOMDRAW* LPNMCUSTOMDRAW;

// Both markers have a non-zero top byte, which a colour made with RGB() lacks, so they can't
// collide with a real colour. Test for them before painting: the low 24 bits of CLR_DEFAULT are
// zero and would come out as black.
constexpr COLORREF CLR_NONE = 0xFFFFFFFF;
constexpr COLORREF CLR_DEFAULT = 0xFF000000;

// ---- Scroll bars ---------------------------------------------------------
constexpr DWORD ERROR_NO_SCROLLBARS = 1447;
// The first two pick a standard bar of the window. With SB_CTL the window handle is the scroll bar
// control itself, and SB_BOTH has meaning only for showing and enabling, not for reading or
// setting one position.
constexpr int SB_HORZ = 0, SB_VERT = 1, SB_CTL = 2, SB_BOTH = 3;
// Request codes found in the low word of wParam of WM_HSCROLL and WM_VSCROLL. The vertical and
// horizontal names share values because the message already tells the direction. They are a
// separate set from the bar selectors above, though both start at 0.
constexpr int SB_LINEUP = 0, SB_LINELEFT = 0, SB_LINEDOWN = 1, SB_LINERIGHT = 1, SB_PAGEUP = 2, SB_PAGELEFT = 2,
              SB_PAGEDOWN = 3, SB_PAGERIGHT = 3, SB_THUMBPOSITION = 4, SB_THUMBTRACK = 5, SB_TOP = 6, SB_LEFT = 6,
              SB_BOTTOM = 7, SB_RIGHT = 7, SB_ENDSCROLL = 8;
// Each bit says which SCROLLINFO members are meant. SIF_ALL is 0x1 | 0x2 | 0x4 | 0x10 = 0x17 and
// leaves out SIF_DISABLENOSCROLL, which is a request to disable rather than hide a bar that isn't
// needed and has to be added explicitly.
constexpr UINT SIF_RANGE = 0x1, SIF_PAGE = 0x2, SIF_POS = 0x4, SIF_DISABLENOSCROLL = 0x8, SIF_TRACKPOS = 0x10,
               SIF_ALL = SIF_RANGE | SIF_PAGE | SIF_POS | SIF_TRACKPOS;
// These name the arrows to disable, so 0 enables both and 3 is the two single bits together. The
// names for up and left share a bit, as do those for down and right.
constexpr UINT ESB_ENABLE_BOTH = 0, ESB_DISABLE_LTUP = 1, ESB_DISABLE_LEFT = 1, ESB_DISABLE_UP = 1,
               ESB_DISABLE_RTDN = 2, ESB_DISABLE_RIGHT = 2, ESB_DISABLE_DOWN = 2, ESB_DISABLE_BOTH = 3;
// SBS_HORZ is zero and can't be tested with a mask; a bar is horizontal when SBS_VERT is absent.
constexpr DWORD SBS_HORZ = 0x0, SBS_VERT = 0x1;
constexpr UINT SBM_SETPOS = 0xE0, SBM_GETPOS = 0xE1, SBM_SETRANGE = 0xE2, SBM_GETRANGE = 0xE3,
               SBM_ENABLE_ARROWS = 0xE4, SBM_SETRANGEREDRAW = 0xE6, SBM_SETSCROLLINFO = 0xE9,
               SBM_GETSCROLLINFO = 0xEA;

// In Win32 nMax is inclusive and the page shortens the reachable range: with nMin 0, nMax 99 and
// nPage 10 the last position is 99 - 10 + 1 = 90, not 99. The caller sets cbSize and fMask before
// either a get or a set.
struct SCROLLINFO {
  UINT cbSize;
  UINT fMask;
  int nMin;
  int nMax;
  // Unsigned while its neighbours are signed. Convert it to int before mixing it with positions,
  // otherwise a negative intermediate result wraps to a huge value.
  UINT nPage;
  int nPos;
  // The thumb's position while it is being dragged. Win32 ignores it on a set; it exists because
  // the position in the scroll messages is cut to 16 bits.
  int nTrackPos;
};
// Seven four-byte members without padding, 7 * 4 = 28. A size checked through cbSize stays
// compatible only while this holds, so adding or widening a member stops the build here.
static_assert(sizeof(SCROLLINFO) == 28, "SCROLLINFO is 28 bytes");
typedef SCROLLINFO* LPSCROLLINFO;
typedef const SCROLLINFO* LPCSCROLLINFO;

// The scroll functions of the layer. Each first consults the override table
// (platform::mfc::SetScrollBarOverrides) and calls the replacement when one is
// installed.
int SetScrollInfo(HWND hwnd, int bar, LPCSCROLLINFO info, BOOL redraw);
BOOL GetScrollInfo(HWND hwnd, int bar, LPSCROLLINFO info);
// Win32 returns the previous position, where 0 is also a valid answer and so doesn't by itself
// signal failure.
int SetScrollPos(HWND hwnd, int bar, int pos, BOOL redraw);
int GetScrollPos(HWND hwnd, int bar);
BOOL SetScrollRange(HWND hwnd, int bar, int min_pos, int max_pos, BOOL redraw);
// Both pointers are outputs, and the maximum is inclusive like nMax.
BOOL GetScrollRange(HWND hwnd, int bar, int* min_pos, int* max_pos);
BOOL ShowScrollBar(HWND hwnd, int bar, BOOL show);
// Takes the bar selector as UINT, unlike its neighbours, and enable_scroll_bar in the override
// table has to match that signature.
BOOL EnableScrollBar(HWND hwnd, UINT bar, UINT arrows);

namespace platform::mfc {

// The process-wide override table of the eight scroll functions. A null
// entry leaves the layer's own function in place.
struct ScrollBarFunctions {
  // A replacement that calls the public SetScrollInfo arrives at this same entry again and
  // recurses without end. To fall back on the built-in behaviour it calls the matching entry of
  // SystemScrollBarFunctions(), and the same goes for the other seven.
  int (*set_scroll_info)(HWND, int, LPCSCROLLINFO, BOOL);
  BOOL (*get_scroll_info)(HWND, int, LPSCROLLINFO);
  int (*set_scroll_pos)(HWND, int, int, BOOL);
  int (*get_scroll_pos)(HWND, int);
  BOOL (*set_scroll_range)(HWND, int, int, int, BOOL);
  BOOL (*get_scroll_range)(HWND, int, int*, int*);
  BOOL (*show_scroll_bar)(HWND, int, BOOL);
  BOOL (*enable_scroll_bar)(HWND, UINT, UINT);
};
// Installs a table (copied) or, with nullptr, removes it.
void SetScrollBarOverrides(const ScrollBarFunctions* table);
// The layer's own functions, never overridden (what replacements call for
// windows they do not handle).
const ScrollBarFunctions& SystemScrollBarFunctions();

// Where the pieces of a scroll bar lie along its length (pixels from its
// start): the arrows take `arrow` pixels at each end; the thumb is
// MulDiv(page, track, range) long (at least 8) and placed by the position.
struct BarGeometry {
  int start = 0;        // first pixel of the track
  int end = 0;          // one past the track
  // Measured from the start of the bar like the track, not from the start of the track, and
  // half-open: the length is thumb_end - thumb_start. With the defaults both are 0, an empty
  // thumb.
  int thumb_start = 0;
  int thumb_end = 0;    // one past the thumb
  bool active = false;  // a range to scroll: the thumb exists
};
// Works on numbers alone, with no window or device context, so painting and hit testing can share
// one result. Example: a length of 200 with 16-pixel arrows leaves a track from 16 to 184, 168
// pixels; a page of 10 in a range of 100 gives MulDiv(10, 168, 100) = 17, as MulDiv rounds 16.8 to
// the nearest. A page of 1 would give 2 and is raised to 8.
BarGeometry ComputeBar(int length, int arrow, const SCROLLINFO& info);

}  // namespace platform::mfc

// ---- Tree view -----------------------------------------------------------
#define WC_TREEVIEWA "SysTreeView32"
// Declared without a definition, so HTREEITEM is an opaque handle: callers can store and compare
// it but not look inside, and the compiler rejects other handle types in its place.
struct _TREEITEM;
typedef _TREEITEM* HTREEITEM;
// Markers, not addresses: they must be recognised by comparison before a handle is dereferenced.
// The cast through intptr_t sign-extends, so -0x10000 is 0xFFFF0000 with 32-bit pointers and
// 0xFFFFFFFFFFFF0000 with 64-bit ones. They are macros because reinterpret_cast isn't allowed in a
// constant expression.
#define TVI_ROOT (reinterpret_cast<HTREEITEM>(static_cast<intptr_t>(-0x10000)))
// This and the next two are meant for hInsertAfter, while TVI_ROOT stands for a parent.
#define TVI_FIRST (reinterpret_cast<HTREEITEM>(static_cast<intptr_t>(-0x0FFFF)))
#define TVI_LAST (reinterpret_cast<HTREEITEM>(static_cast<intptr_t>(-0x0FFFE)))
#define TVI_SORT (reinterpret_cast<HTREEITEM>(static_cast<intptr_t>(-0x0FFFD)))

constexpr DWORD TVS_HASBUTTONS = 0x1, TVS_HASLINES = 0x2, TVS_LINESATROOT = 0x4, TVS_EDITLABELS = 0x8,
                TVS_DISABLEDRAGDROP = 0x10, TVS_SHOWSELALWAYS = 0x20, TVS_NOTOOLTIPS = 0x80,
                TVS_TRACKSELECT = 0x200, TVS_SINGLEEXPAND = 0x400, TVS_FULLROWSELECT = 0x1000,
                TVS_NOSCROLL = 0x2000, TVS_NOHSCROLL = 0x8000;
// Says which TVITEMA members are valid. On a set, members without their bit are left alone; on a
// get, they aren't filled in.
constexpr UINT TVIF_TEXT = 0x1, TVIF_IMAGE = 0x2, TVIF_PARAM = 0x4, TVIF_STATE = 0x8, TVIF_HANDLE = 0x10,
               TVIF_SELECTEDIMAGE = 0x20, TVIF_CHILDREN = 0x40;
constexpr UINT TVIS_SELECTED = 0x2, TVIS_CUT = 0x4, TVIS_DROPHILITED = 0x8, TVIS_BOLD = 0x10, TVIS_EXPANDED = 0x20,
               TVIS_EXPANDEDONCE = 0x40;
// TVE_TOGGLE is the other two bits together (1 | 2 = 3), so a test such as action & TVE_EXPAND
// also matches a toggle. Mask out the action and compare it as a whole.
constexpr UINT TVE_COLLAPSE = 0x1, TVE_EXPAND = 0x2, TVE_TOGGLE = 0x3;
// Relations for TVM_GETNEXTITEM; TVGN_CARET, TVGN_DROPHILITE and TVGN_FIRSTVISIBLE also serve
// TVM_SELECTITEM, where they choose what is set. TVGN_ROOT is 0, so these are values to compare,
// not flags.
constexpr UINT TVGN_ROOT = 0x0, TVGN_NEXT = 0x1, TVGN_PREVIOUS = 0x2, TVGN_PARENT = 0x3, TVGN_CHILD = 0x4,
               TVGN_FIRSTVISIBLE = 0x5, TVGN_NEXTVISIBLE = 0x6, TVGN_PREVIOUSVISIBLE = 0x7, TVGN_DROPHILITE = 0x8,
               TVGN_CARET = 0x9, TVGN_LASTVISIBLE = 0xA;
constexpr UINT TVSIL_NORMAL = 0, TVSIL_STATE = 2;
// TVHT_ONITEM is 0x2 | 0x4 | 0x40 = 0x46. It leaves out the indent, the expand button and the
// space to the right of the label, so a click on the button isn't taken for one on the item.
constexpr UINT TVHT_NOWHERE = 0x1, TVHT_ONITEMICON = 0x2, TVHT_ONITEMLABEL = 0x4, TVHT_ONITEMINDENT = 0x8,
               TVHT_ONITEMBUTTON = 0x10, TVHT_ONITEMRIGHT = 0x20, TVHT_ONITEMSTATEICON = 0x40,
               TVHT_ONITEM = TVHT_ONITEMICON | TVHT_ONITEMLABEL | TVHT_ONITEMSTATEICON, TVHT_ABOVE = 0x100,
               TVHT_BELOW = 0x200, TVHT_TORIGHT = 0x400, TVHT_TOLEFT = 0x800;
constexpr UINT TVC_UNKNOWN = 0, TVC_BYMOUSE = 1, TVC_BYKEYBOARD = 2;
// Tree view messages lie from 0x1100, header messages from 0x1200 and list view messages from
// 0x1000, so the three ranges don't overlap.
constexpr UINT TVM_INSERTITEMA = 0x1100, TVM_DELETEITEM = 0x1101, TVM_EXPAND = 0x1102, TVM_GETITEMRECT = 0x1104,
               TVM_GETCOUNT = 0x1105, TVM_GETINDENT = 0x1106, TVM_SETINDENT = 0x1107, TVM_GETIMAGELIST = 0x1108,
               TVM_SETIMAGELIST = 0x1109, TVM_GETNEXTITEM = 0x110A, TVM_SELECTITEM = 0x110B,
               TVM_GETITEMA = 0x110C, TVM_SETITEMA = 0x110D, TVM_GETVISIBLECOUNT = 0x1110, TVM_HITTEST = 0x1111,
               TVM_SORTCHILDREN = 0x1113, TVM_ENSUREVISIBLE = 0x1114, TVM_SETITEMHEIGHT = 0x111B,
               TVM_GETITEMHEIGHT = 0x111C, TVM_SETBKCOLOR = 0x111D, TVM_SETTEXTCOLOR = 0x111E,
               TVM_GETBKCOLOR = 0x111F, TVM_GETTEXTCOLOR = 0x1120, TVM_GETITEMSTATE = 0x1127;
// Codes for NMHDR.code, carried by NMTREEVIEWA. In Win32 the "changing" and "expanding" forms come
// before the event and a non-zero result refuses it; the "changed" and "expanded" forms come after
// and can't.
constexpr UINT TVN_SELCHANGINGA = static_cast<UINT>(-401), TVN_SELCHANGEDA = static_cast<UINT>(-402),
               TVN_ITEMEXPANDINGA = static_cast<UINT>(-405), TVN_ITEMEXPANDEDA = static_cast<UINT>(-406),
               TVN_DELETEITEMA = static_cast<UINT>(-409);
constexpr UINT TVN_SELCHANGING = TVN_SELCHANGINGA, TVN_SELCHANGED = TVN_SELCHANGEDA,
               TVN_ITEMEXPANDING = TVN_ITEMEXPANDINGA, TVN_ITEMEXPANDED = TVN_ITEMEXPANDEDA,
               TVN_DELETEITEM = TVN_DELETEITEMA;
constexpr UINT TVM_INSERTITEM = TVM_INSERTITEMA, TVM_GETITEM = TVM_GETITEMA, TVM_SETITEM = TVM_SETITEMA;

struct TVITEMA {
  UINT mask;
  HTREEITEM hItem;
  // Works with stateMask: only the bits set there are changed or reported. To clear the selection,
  // pass state 0 with stateMask TVIS_SELECTED; with stateMask 0 nothing changes.
  UINT state;
  UINT stateMask;
  LPSTR pszText;
  // The size of the buffer at pszText, terminator included, when text is read. It isn't used when
  // text is set, where the string is zero-terminated.
  int cchTextMax;
  int iImage;
  int iSelectedImage;
  int cChildren;
  LPARAM lParam;
};
typedef TVITEMA TVITEM;
typedef TVITEMA* LPTVITEMA;
typedef TVITEMA* LPTVITEM;
struct TVINSERTSTRUCTA {
  // In Win32 both TVI_ROOT and null mean a top-level item.
  HTREEITEM hParent;
  HTREEITEM hInsertAfter;
  TVITEMA item;
};
typedef TVINSERTSTRUCTA TVINSERTSTRUCT;
typedef TVINSERTSTRUCTA* LPTVINSERTSTRUCT;
// The caller fills pt in client coordinates; flags and hItem come back. Check flags as well as
// hItem, since a point on the indent or button of a row also yields an item.
struct TVHITTESTINFO {
  POINT pt;
  UINT flags;
  HTREEITEM hItem;
};
typedef TVHITTESTINFO* LPTVHITTESTINFO;
struct NMTREEVIEWA {
  NMHDR hdr;
  UINT action;
  // Which of the two items is filled depends on the code: a selection change uses both, an
  // expansion itemNew and a deletion itemOld. In Win32 their mask and text aren't generally valid,
  // so request the text with TVM_GETITEM.
  TVITEMA itemOld;
  TVITEMA itemNew;
  POINT ptDrag;
};
typedef NMTREEVIEWA NMTREEVIEW;
typedef NMTREEVIEWA* LPNMTREEVIEW;
struct NMTVCUSTOMDRAW {
  NMCUSTOMDRAW nmcd;
  // The handler can change the two colours at CDDS_ITEMPREPAINT and the control then draws the
  // item with them.
  COLORREF clrText;
  COLORREF clrTextBk;
  int iLevel;
};
typedef NMTVCUSTOMDRAW* LPNMTVCUSTOMDRAW;

// ---- Header --------------------------------------------------------------
#define WC_HEADERA "SysHeader32"
constexpr DWORD HDS_HORZ = 0x0, HDS_BUTTONS = 0x2, HDS_HOTTRACK = 0x4, HDS_HIDDEN = 0x8, HDS_FULLDRAG = 0x80;
// HDI_WIDTH and HDI_HEIGHT are one bit because both refer to the single cxy member.
constexpr UINT HDI_WIDTH = 0x1, HDI_HEIGHT = 0x1, HDI_TEXT = 0x2, HDI_FORMAT = 0x4, HDI_LPARAM = 0x8,
               HDI_BITMAP = 0x10, HDI_IMAGE = 0x20, HDI_ORDER = 0x80;
// The low two bits are one alignment field: extract it with HDF_JUSTIFYMASK and compare, as
// HDF_LEFT is 0. The remaining values are independent bits, and HDF_STRING has to be present for
// the text to show.
constexpr int HDF_LEFT = 0x0, HDF_RIGHT = 0x1, HDF_CENTER = 0x2, HDF_JUSTIFYMASK = 0x3, HDF_IMAGE = 0x800,
              HDF_BITMAP = 0x2000, HDF_STRING = 0x4000, HDF_OWNERDRAW = 0x8000, HDF_SORTUP = 0x400,
              HDF_SORTDOWN = 0x200;
constexpr UINT HHT_NOWHERE = 0x1, HHT_ONHEADER = 0x2, HHT_ONDIVIDER = 0x4, HHT_ONDIVOPEN = 0x8;
constexpr UINT HDM_GETITEMCOUNT = 0x1200, HDM_INSERTITEMA = 0x1201, HDM_DELETEITEM = 0x1202,
               HDM_GETITEMA = 0x1203, HDM_SETITEMA = 0x1204, HDM_LAYOUT = 0x1205, HDM_HITTEST = 0x1206,
               HDM_GETITEMRECT = 0x1207;
constexpr UINT HDM_INSERTITEM = HDM_INSERTITEMA, HDM_GETITEM = HDM_GETITEMA, HDM_SETITEM = HDM_SETITEMA;
constexpr UINT HDN_ITEMCHANGINGA = static_cast<UINT>(-300), HDN_ITEMCHANGEDA = static_cast<UINT>(-301),
               HDN_ITEMCLICKA = static_cast<UINT>(-302), HDN_DIVIDERDBLCLICKA = static_cast<UINT>(-305),
               HDN_BEGINTRACKA = static_cast<UINT>(-306), HDN_ENDTRACKA = static_cast<UINT>(-307),
               HDN_TRACKA = static_cast<UINT>(-308);
constexpr UINT HDN_ITEMCHANGING = HDN_ITEMCHANGINGA, HDN_ITEMCHANGED = HDN_ITEMCHANGEDA,
               HDN_ITEMCLICK = HDN_ITEMCLICKA, HDN_BEGINTRACK = HDN_BEGINTRACKA, HDN_ENDTRACK = HDN_ENDTRACKA,
               HDN_TRACK = HDN_TRACKA;
struct HDITEMA {
  UINT mask;
  int cxy;
  LPSTR pszText;
  HBITMAP hbm;
  int cchTextMax;
  int fmt;
  LPARAM lParam;
  int iImage;
  int iOrder;
};
typedef HDITEMA HDITEM;
typedef HDITEMA* LPHDITEM;
// Used by HDM_LAYOUT: prc points to the area available in the parent, and the header writes its
// placement to pwpos for the caller to hand to SetWindowPos. Both structures belong to the caller
// and must be set, not null.
struct HDLAYOUT {
  RECT* prc;
  WINDOWPOS* pwpos;
};
typedef HDLAYOUT* LPHDLAYOUT;
struct HDHITTESTINFO {
  POINT pt;
  UINT flags;
  int iItem;
};
struct NMHEADERA {
  NMHDR hdr;
  int iItem;
  int iButton;
  // A pointer, unlike the items embedded in NMTREEVIEWA. It can be null for codes that carry no
  // item data, and its mask tells which members are valid.
  HDITEMA* pitem;
};
typedef NMHEADERA NMHEADER;
typedef NMHEADERA* LPNMHEADER;

// ---- List view -----------------------------------------------------------
#define WC_LISTVIEWA "SysListView32"
// The low two bits hold the view as a number: LVS_LIST (3) contains the bits of both LVS_REPORT
// and LVS_SMALLICON. Use (style & LVS_TYPEMASK) == LVS_REPORT, since style & LVS_REPORT is also
// true for a list.
constexpr DWORD LVS_ICON = 0x0, LVS_REPORT = 0x1, LVS_SMALLICON = 0x2, LVS_LIST = 0x3, LVS_TYPEMASK = 0x3,
                LVS_SINGLESEL = 0x4, LVS_SHOWSELALWAYS = 0x8, LVS_SORTASCENDING = 0x10,
                LVS_SORTDESCENDING = 0x20, LVS_SHAREIMAGELISTS = 0x40, LVS_NOLABELWRAP = 0x80,
                LVS_OWNERDATA = 0x1000, LVS_OWNERDRAWFIXED = 0x400, LVS_NOSCROLL = 0x2000,
                LVS_NOCOLUMNHEADER = 0x4000, LVS_NOSORTHEADER = 0x8000;
// A separate set of bits, passed with LVM_SETEXTENDEDLISTVIEWSTYLE and not in the window style.
// LVS_EX_GRIDLINES is 0x1, so in the window style it would read as LVS_REPORT.
constexpr DWORD LVS_EX_GRIDLINES = 0x1, LVS_EX_TRACKSELECT = 0x8, LVS_EX_HEADERDRAGDROP = 0x10,
                LVS_EX_FULLROWSELECT = 0x20, LVS_EX_ONECLICKACTIVATE = 0x40, LVS_EX_DOUBLEBUFFER = 0x10000;
constexpr UINT LVIF_TEXT = 0x1, LVIF_IMAGE = 0x2, LVIF_PARAM = 0x4, LVIF_STATE = 0x8, LVIF_INDENT = 0x10;
constexpr UINT LVIS_FOCUSED = 0x1, LVIS_SELECTED = 0x2, LVIS_CUT = 0x4, LVIS_DROPHILITED = 0x8;
// With LVM_GETNEXTITEM the search begins after the given index: start with -1, pass each result
// back in, and stop when -1 returns.
constexpr UINT LVNI_ALL = 0x0, LVNI_FOCUSED = 0x1, LVNI_SELECTED = 0x2, LVNI_ABOVE = 0x100, LVNI_BELOW = 0x200;
constexpr UINT LVCF_FMT = 0x1, LVCF_WIDTH = 0x2, LVCF_TEXT = 0x4, LVCF_SUBITEM = 0x8, LVCF_ORDER = 0x20;
constexpr int LVCFMT_LEFT = 0x0, LVCFMT_RIGHT = 0x1, LVCFMT_CENTER = 0x2, LVCFMT_JUSTIFYMASK = 0x3;
// LVHT_ABOVE and LVHT_ONITEMSTATEICON share 0x8, which also lies inside LVHT_ONITEM (0xE). The
// flags alone can't separate the two, so look at iItem, which is -1 when the point is on no item.
constexpr UINT LVHT_NOWHERE = 0x1, LVHT_ONITEMICON = 0x2, LVHT_ONITEMLABEL = 0x4, LVHT_ONITEMSTATEICON = 0x8,
               LVHT_ONITEM = 0xE, LVHT_ABOVE = 0x8, LVHT_BELOW = 0x10, LVHT_TORIGHT = 0x20, LVHT_TOLEFT = 0x40;
constexpr int LVIR_BOUNDS = 0, LVIR_ICON = 1, LVIR_LABEL = 2, LVIR_SELECTBOUNDS = 3;
constexpr int LVSIL_NORMAL = 0, LVSIL_SMALL = 1, LVSIL_STATE = 2;
// Negative markers passed in place of a column width; handle them before any arithmetic on widths.
constexpr int LVSCW_AUTOSIZE = -1, LVSCW_AUTOSIZE_USEHEADER = -2;
constexpr UINT LVM_SETBKCOLOR = 0x1001, LVM_GETIMAGELIST = 0x1002, LVM_SETIMAGELIST = 0x1003,
               LVM_GETITEMCOUNT = 0x1004, LVM_GETITEMA = 0x1005, LVM_SETITEMA = 0x1006,
               LVM_INSERTITEMA = 0x1007, LVM_DELETEITEM = 0x1008, LVM_DELETEALLITEMS = 0x1009,
               LVM_GETNEXTITEM = 0x100C, LVM_GETITEMRECT = 0x100E, LVM_HITTEST = 0x1012,
               LVM_ENSUREVISIBLE = 0x1013, LVM_SCROLL = 0x1014, LVM_REDRAWITEMS = 0x1015,
               LVM_GETCOLUMNA = 0x1019, LVM_SETCOLUMNA = 0x101A, LVM_INSERTCOLUMNA = 0x101B,
               LVM_DELETECOLUMN = 0x101C, LVM_GETCOLUMNWIDTH = 0x101D, LVM_SETCOLUMNWIDTH = 0x101E,
               LVM_GETHEADER = 0x101F, LVM_SETTEXTCOLOR = 0x1024, LVM_SETTEXTBKCOLOR = 0x1026,
               LVM_GETTOPINDEX = 0x1027, LVM_GETCOUNTPERPAGE = 0x1028, LVM_SETITEMSTATE = 0x102B,
               LVM_GETITEMSTATE = 0x102C, LVM_GETITEMTEXTA = 0x102D, LVM_SETITEMTEXTA = 0x102E,
               LVM_SORTITEMS = 0x1030, LVM_GETSELECTEDCOUNT = 0x1032, LVM_SETEXTENDEDLISTVIEWSTYLE = 0x1036,
               LVM_GETEXTENDEDLISTVIEWSTYLE = 0x1037, LVM_GETSUBITEMRECT = 0x1038, LVM_SUBITEMHITTEST = 0x1039,
               LVM_SETHOTITEM = 0x103C, LVM_GETHOTITEM = 0x103D, LVM_SORTITEMSEX = 0x1051;
constexpr UINT LVM_GETITEM = LVM_GETITEMA, LVM_SETITEM = LVM_SETITEMA, LVM_INSERTITEM = LVM_INSERTITEMA,
               LVM_GETCOLUMN = LVM_GETCOLUMNA, LVM_SETCOLUMN = LVM_SETCOLUMNA, LVM_INSERTCOLUMN = LVM_INSERTCOLUMNA,
               LVM_GETITEMTEXT = LVM_GETITEMTEXTA, LVM_SETITEMTEXT = LVM_SETITEMTEXTA;
// LVN_ITEMCHANGING can be refused with a non-zero result, LVN_ITEMCHANGED only reports. Selecting
// another row sends them for the row that loses the selection and for the one that gains it.
constexpr UINT LVN_ITEMCHANGING = static_cast<UINT>(-100), LVN_ITEMCHANGED = static_cast<UINT>(-101),
               LVN_INSERTITEM = static_cast<UINT>(-102), LVN_DELETEITEM = static_cast<UINT>(-103),
               LVN_DELETEALLITEMS = static_cast<UINT>(-104), LVN_COLUMNCLICK = static_cast<UINT>(-108),
               LVN_KEYDOWN = static_cast<UINT>(-155), LVN_HOTTRACK = static_cast<UINT>(-121);
struct LVITEMA {
  UINT mask;
  int iItem;
  // 0 is the item itself, 1 and up the further columns. State and lParam belong to the item as a
  // whole, so they go with subitem 0.
  int iSubItem;
  UINT state;
  UINT stateMask;
  LPSTR pszText;
  int cchTextMax;
  int iImage;
  LPARAM lParam;
  int iIndent;
};
typedef LVITEMA LVITEM;
typedef LVITEMA* LPLVITEM;
struct LVCOLUMNA {
  UINT mask;
  int fmt;
  int cx;
  LPSTR pszText;
  int cchTextMax;
  // The subitem this column shows, which needn't equal the column's index; iOrder is the position
  // on screen and is independent of both.
  int iSubItem;
  int iImage;
  int iOrder;
};
typedef LVCOLUMNA LVCOLUMN;
typedef LVCOLUMNA* LPLVCOLUMN;
struct LVHITTESTINFO {
  POINT pt;
  UINT flags;
  int iItem;
  int iSubItem;
};
typedef LVHITTESTINFO* LPLVHITTESTINFO;
struct NMLISTVIEW {
  NMHDR hdr;
  int iItem;
  int iSubItem;
  // Compare with uOldState to find the transition: an item has just been selected when
  // LVIS_SELECTED is in uNewState and not in uOldState. uChanged holds LVIF_ bits and tells
  // whether the states are meaningful at all.
  UINT uNewState;
  UINT uOldState;
  UINT uChanged;
  POINT ptAction;
  LPARAM lParam;
};
typedef NMLISTVIEW* LPNMLISTVIEW;
// The same members in the same order as NMLISTVIEW, with the key flags added at the end, so code
// that reads the common part works with either. Keep the two in step.
struct NMITEMACTIVATE {
  NMHDR hdr;
  int iItem;
  int iSubItem;
  UINT uNewState;
  UINT uOldState;
  UINT uChanged;
  POINT ptAction;
  LPARAM lParam;
  UINT uKeyFlags;
};
typedef NMITEMACTIVATE* LPNMITEMACTIVATE;
struct NMLVCUSTOMDRAW {
  NMCUSTOMDRAW nmcd;
  COLORREF clrText;
  COLORREF clrTextBk;
  // Valid only at the subitem stages, when CDDS_SUBITEM is in dwDrawStage.
  int iSubItem;
};
typedef NMLVCUSTOMDRAW* LPNMLVCUSTOMDRAW;
// Returns a negative, zero or positive number. LVM_SORTITEMS passes the lParam values of two
// items, LVM_SORTITEMSEX their current indexes; the third argument is the caller's own value. A
// comparison by index therefore works only with the second message.
typedef int(CALLBACK* PFNLVCOMPARE)(LPARAM, LPARAM, LPARAM);

// ---- Edit ----------------------------------------------------------------
constexpr DWORD ES_LEFT = 0x0, ES_CENTER = 0x1, ES_RIGHT = 0x2, ES_MULTILINE = 0x4, ES_UPPERCASE = 0x8,
                ES_LOWERCASE = 0x10, ES_PASSWORD = 0x20, ES_AUTOVSCROLL = 0x40, ES_AUTOHSCROLL = 0x80,
                ES_NOHIDESEL = 0x100, ES_READONLY = 0x800, ES_WANTRETURN = 0x1000, ES_NUMBER = 0x2000;
// EM_LIMITTEXT and EM_SETLIMITTEXT are two names for 0xC5, so they can't both be cases of one
// switch.
constexpr UINT EM_GETSEL = 0xB0, EM_SETSEL = 0xB1, EM_GETRECT = 0xB2, EM_SCROLLCARET = 0xB7, EM_GETMODIFY = 0xB8,
               EM_SETMODIFY = 0xB9, EM_GETLINECOUNT = 0xBA, EM_REPLACESEL = 0xC2, EM_LIMITTEXT = 0xC5,
               EM_SETLIMITTEXT = 0xC5, EM_CANUNDO = 0xC6, EM_UNDO = 0xC7, EM_SETPASSWORDCHAR = 0xCC,
               EM_EMPTYUNDOBUFFER = 0xCD, EM_SETREADONLY = 0xCF, EM_GETPASSWORDCHAR = 0xD2,
               EM_GETLIMITTEXT = 0xD5, EM_SETCUEBANNER = 0x1501, EM_GETCUEBANNER = 0x1502;
// Notification codes are WORDs because they arrive in the high word of wParam of WM_COMMAND, with
// the control's identifier in the low word.
constexpr WORD EN_SETFOCUS = 0x100, EN_KILLFOCUS = 0x200, EN_CHANGE = 0x300, EN_UPDATE = 0x400, EN_ERRSPACE = 0x500,
               EN_MAXTEXT = 0x501, EN_HSCROLL = 0x601, EN_VSCROLL = 0x602;

// ---- Buttons -------------------------------------------------------------
constexpr DWORD BS_PUSHBUTTON = 0x0, BS_DEFPUSHBUTTON = 0x1, BS_CHECKBOX = 0x2, BS_AUTOCHECKBOX = 0x3,
                BS_RADIOBUTTON = 0x4, BS_3STATE = 0x5, BS_AUTO3STATE = 0x6, BS_GROUPBOX = 0x7,
                BS_AUTORADIOBUTTON = 0x9, BS_OWNERDRAW = 0xB, BS_TYPEMASK = 0xF, BS_LEFTTEXT = 0x20,
                BS_ICON = 0x40, BS_BITMAP = 0x80, BS_LEFT = 0x100, BS_RIGHT = 0x200, BS_CENTER = 0x300,
                BS_PUSHLIKE = 0x1000, BS_MULTILINE = 0x2000, BS_NOTIFY = 0x4000, BS_FLAT = 0x8000;
// BM_GETCHECK gives only the check value, while BM_GETSTATE adds the pushed and focus bits of
// BST_. A checked button with the focus reports 0x1 | 0x8 = 0x9, so mask with 3 before comparing
// with BST_CHECKED.
constexpr UINT BM_GETCHECK = 0xF0, BM_SETCHECK = 0xF1, BM_GETSTATE = 0xF2, BM_SETSTATE = 0xF3, BM_SETSTYLE = 0xF4,
               BM_CLICK = 0xF5, BM_GETIMAGE = 0xF6, BM_SETIMAGE = 0xF7;
constexpr UINT BST_UNCHECKED = 0x0, BST_CHECKED = 0x1, BST_INDETERMINATE = 0x2, BST_PUSHED = 0x4, BST_FOCUS = 0x8;
constexpr WORD BN_CLICKED = 0, BN_DOUBLECLICKED = 5, BN_SETFOCUS = 6, BN_KILLFOCUS = 7;

// ---- Static --------------------------------------------------------------
constexpr DWORD SS_LEFT = 0x0, SS_CENTER = 0x1, SS_RIGHT = 0x2, SS_ICON = 0x3, SS_BLACKRECT = 0x4,
                SS_WHITERECT = 0x6, SS_SIMPLE = 0xB, SS_LEFTNOWORDWRAP = 0xC, SS_OWNERDRAW = 0xD, SS_BITMAP = 0xE,
                SS_ETCHEDFRAME = 0x12, SS_TYPEMASK = 0x1F, SS_NOPREFIX = 0x80, SS_NOTIFY = 0x100,
                SS_CENTERIMAGE = 0x200, SS_SUNKEN = 0x1000;
constexpr UINT STM_SETICON = 0x170, STM_GETICON = 0x171, STM_SETIMAGE = 0x172, STM_GETIMAGE = 0x173;
constexpr WORD STN_CLICKED = 0, STN_DBLCLK = 1;

// ---- List box ------------------------------------------------------------
constexpr DWORD LBS_NOTIFY = 0x1, LBS_SORT = 0x2, LBS_NOREDRAW = 0x4, LBS_MULTIPLESEL = 0x8,
                LBS_OWNERDRAWFIXED = 0x10, LBS_OWNERDRAWVARIABLE = 0x20, LBS_HASSTRINGS = 0x40,
                LBS_USETABSTOPS = 0x80, LBS_NOINTEGRALHEIGHT = 0x100, LBS_WANTKEYBOARDINPUT = 0x400,
                LBS_EXTENDEDSEL = 0x800, LBS_NOSEL = 0x4000, LBS_STANDARD = 0x00A00003;
constexpr UINT LB_ADDSTRING = 0x180, LB_INSERTSTRING = 0x181, LB_DELETESTRING = 0x182, LB_RESETCONTENT = 0x184,
               LB_SETSEL = 0x185, LB_SETCURSEL = 0x186, LB_GETSEL = 0x187, LB_GETCURSEL = 0x188,
               LB_GETTEXT = 0x189, LB_GETTEXTLEN = 0x18A, LB_GETCOUNT = 0x18B, LB_SELECTSTRING = 0x18C,
               LB_GETTOPINDEX = 0x18E, LB_FINDSTRING = 0x18F, LB_SETTOPINDEX = 0x197, LB_GETITEMRECT = 0x198,
               LB_GETITEMDATA = 0x199, LB_SETITEMDATA = 0x19A, LB_SETITEMHEIGHT = 0x1A0,
               LB_GETITEMHEIGHT = 0x1A1, LB_FINDSTRINGEXACT = 0x1A2, LB_ITEMFROMPOINT = 0x1A9;
// Signed results, so compare them as LRESULT. LB_GETITEMDATA returns the stored value itself, and
// an item whose data is -1 looks the same as LB_ERR.
constexpr LRESULT LB_OKAY = 0, LB_ERR = -1, LB_ERRSPACE = -2;
// The cast makes LBN_ERRSPACE 0xFFFE, the form a high word of wParam has; compared with a plain -2
// it wouldn't match.
constexpr WORD LBN_ERRSPACE = static_cast<WORD>(-2), LBN_SELCHANGE = 1, LBN_DBLCLK = 2, LBN_SELCANCEL = 3,
               LBN_SETFOCUS = 4, LBN_KILLFOCUS = 5;

// ---- Combo box -----------------------------------------------------------
constexpr DWORD CBS_SIMPLE = 0x1, CBS_DROPDOWN = 0x2, CBS_DROPDOWNLIST = 0x3, CBS_OWNERDRAWFIXED = 0x10,
                CBS_OWNERDRAWVARIABLE = 0x20, CBS_AUTOHSCROLL = 0x40, CBS_OEMCONVERT = 0x80, CBS_SORT = 0x100,
                CBS_HASSTRINGS = 0x200, CBS_NOINTEGRALHEIGHT = 0x400, CBS_DISABLENOSCROLL = 0x800;
constexpr UINT CB_GETEDITSEL = 0x140, CB_LIMITTEXT = 0x141, CB_SETEDITSEL = 0x142, CB_ADDSTRING = 0x143,
               CB_DELETESTRING = 0x144, CB_GETCOUNT = 0x146, CB_GETCURSEL = 0x147, CB_GETLBTEXT = 0x148,
               CB_GETLBTEXTLEN = 0x149, CB_INSERTSTRING = 0x14A, CB_RESETCONTENT = 0x14B, CB_FINDSTRING = 0x14C,
               CB_SELECTSTRING = 0x14D, CB_SETCURSEL = 0x14E, CB_SHOWDROPDOWN = 0x14F, CB_GETITEMDATA = 0x150,
               CB_SETITEMDATA = 0x151, CB_GETDROPPEDCONTROLRECT = 0x152, CB_SETITEMHEIGHT = 0x153,
               CB_GETITEMHEIGHT = 0x154, CB_GETDROPPEDSTATE = 0x157, CB_FINDSTRINGEXACT = 0x158,
               CB_GETTOPINDEX = 0x15B, CB_SETTOPINDEX = 0x15C, CB_GETCOMBOBOXINFO = 0x164;
constexpr LRESULT CB_OKAY = 0, CB_ERR = -1, CB_ERRSPACE = -2;
// Not numbered like the list box codes: CBN_SETFOCUS is 3 where LBN_SETFOCUS is 4, and
// CBN_ERRSPACE is -1 (0xFFFF) while the message result CB_ERRSPACE is -2.
constexpr WORD CBN_ERRSPACE = static_cast<WORD>(-1), CBN_SELCHANGE = 1, CBN_DBLCLK = 2, CBN_SETFOCUS = 3,
               CBN_KILLFOCUS = 4, CBN_EDITCHANGE = 5, CBN_EDITUPDATE = 6, CBN_DROPDOWN = 7, CBN_CLOSEUP = 8,
               CBN_SELENDOK = 9, CBN_SELENDCANCEL = 10;
struct COMBOBOXINFO {
  // Set by the caller to sizeof(COMBOBOXINFO) before the call; the other members are outputs.
  DWORD cbSize;
  RECT rcItem;
  RECT rcButton;
  DWORD stateButton;
  HWND hwndCombo;
  HWND hwndItem;
  HWND hwndList;
};
typedef COMBOBOXINFO* PCOMBOBOXINFO;
BOOL GetComboBoxInfo(HWND combo, PCOMBOBOXINFO info);

// ---- Progress bar --------------------------------------------------------
#define PROGRESS_CLASSA "msctls_progress32"
constexpr DWORD PBS_SMOOTH = 0x1, PBS_VERTICAL = 0x4;
// PBM_SETRANGE packs both limits into the two 16-bit halves of lParam, so larger limits need
// PBM_SETRANGE32. These numbers from 0x401 up are private to the class: TTM_ACTIVATE is 0x401 too,
// and a message sent to the wrong kind of control is taken for another.
constexpr UINT PBM_SETRANGE = 0x401, PBM_SETPOS = 0x402, PBM_DELTAPOS = 0x403, PBM_SETSTEP = 0x404,
               PBM_STEPIT = 0x405, PBM_SETRANGE32 = 0x406, PBM_GETRANGE = 0x407, PBM_GETPOS = 0x408,
               PBM_SETBARCOLOR = 0x409, PBM_SETBKCOLOR = 0x2001;
struct PBRANGE {
  int iLow;
  int iHigh;
};

// ---- Tooltips ------------------------------------------------------------
#define TOOLTIPS_CLASSA "tooltips_class32"
constexpr DWORD TTS_ALWAYSTIP = 0x1, TTS_NOPREFIX = 0x2, TTS_NOANIMATE = 0x10, TTS_NOFADE = 0x20,
                TTS_BALLOON = 0x40, TTS_CLOSE = 0x80;
// TTF_IDISHWND changes the meaning of TOOLINFOA.uId from a number to a window handle, and the tool
// then covers that whole window instead of rect. Without TTF_SUBCLASS the owner has to forward
// mouse messages with TTM_RELAYEVENT.
constexpr UINT TTF_IDISHWND = 0x1, TTF_CENTERTIP = 0x2, TTF_RTLREADING = 0x4, TTF_SUBCLASS = 0x10,
               TTF_TRACK = 0x20, TTF_ABSOLUTE = 0x80, TTF_TRANSPARENT = 0x100, TTF_PARSELINKS = 0x1000;
constexpr UINT TTM_ACTIVATE = 0x401, TTM_SETDELAYTIME = 0x403, TTM_ADDTOOLA = 0x404, TTM_DELTOOLA = 0x405,
               TTM_NEWTOOLRECTA = 0x406, TTM_RELAYEVENT = 0x407, TTM_GETTOOLINFOA = 0x408,
               TTM_SETTOOLINFOA = 0x409, TTM_GETTEXTA = 0x40B, TTM_UPDATETIPTEXTA = 0x40C,
               TTM_GETTOOLCOUNT = 0x40D, TTM_TRACKACTIVATE = 0x411, TTM_TRACKPOSITION = 0x412,
               TTM_SETTIPBKCOLOR = 0x413, TTM_SETTIPTEXTCOLOR = 0x414, TTM_SETMAXTIPWIDTH = 0x418,
               TTM_POP = 0x41C, TTM_UPDATE = 0x41D, TTM_POPUP = 0x422, TTM_SETTITLEA = 0x420;
constexpr UINT TTM_ADDTOOL = TTM_ADDTOOLA, TTM_DELTOOL = TTM_DELTOOLA, TTM_NEWTOOLRECT = TTM_NEWTOOLRECTA,
               TTM_GETTOOLINFO = TTM_GETTOOLINFOA, TTM_SETTOOLINFO = TTM_SETTOOLINFOA,
               TTM_UPDATETIPTEXT = TTM_UPDATETIPTEXTA, TTM_GETTEXT = TTM_GETTEXTA;
// A marker in place of text: the tooltip asks the owner for the string when it is needed. Compare
// with it before treating lpszText as a pointer to characters.
#define LPSTR_TEXTCALLBACKA (reinterpret_cast<LPSTR>(static_cast<intptr_t>(-1)))
struct TOOLINFOA {
  UINT cbSize;
  UINT uFlags;
  // Together with uId this identifies a tool, so later messages that change or delete it must give
  // the same pair.
  HWND hwnd;
  UINT_PTR uId;
  RECT rect;
  HINSTANCE hinst;
  LPSTR lpszText;
  LPARAM lParam;
};
typedef TOOLINFOA TOOLINFO;
typedef TOOLINFOA TTTOOLINFOA;
typedef TOOLINFOA* LPTOOLINFO;

// ---- Image lists ---------------------------------------------------------
typedef struct _IMAGELIST* HIMAGELIST;
// The depth is a number in the bits under 0xFE, not a set of flags: ILC_COLOR24 (0x18) contains
// the bits of ILC_COLOR16 and ILC_COLOR8. For ILC_COLOR24 | ILC_MASK = 0x19, masking with 0xFE
// gives 0x18, which is compared as a whole.
constexpr UINT ILC_MASK = 0x1, ILC_COLOR = 0x0, ILC_COLORDDB = 0xFE, ILC_COLOR4 = 0x4, ILC_COLOR8 = 0x8,
               ILC_COLOR16 = 0x10, ILC_COLOR24 = 0x18, ILC_COLOR32 = 0x20;
constexpr UINT ILD_NORMAL = 0x0, ILD_TRANSPARENT = 0x1, ILD_MASK = 0x10, ILD_IMAGE = 0x20;
// cx and cy are the size of one image and fix how later bitmaps are cut. The caller owns the list
// and ends it with ImageList_Destroy.
HIMAGELIST ImageList_Create(int cx, int cy, UINT flags, int initial, int grow);
BOOL ImageList_Destroy(HIMAGELIST list);
int ImageList_GetImageCount(HIMAGELIST list);
// Adds the bitmap's frames (its width cut into cx-wide images); pixels where
// the mask bitmap is white are transparent. The index of the first, or -1.
int ImageList_Add(HIMAGELIST list, HBITMAP image, HBITMAP mask);
// The same with every pixel of colour `mask` transparent.
int ImageList_AddMasked(HIMAGELIST list, HBITMAP image, COLORREF mask);
// In Win32 the images after the removed one move down by one, so stored indexes above it must be
// adjusted, and an index of -1 removes all images.
BOOL ImageList_Remove(HIMAGELIST list, int index);
BOOL ImageList_Draw(HIMAGELIST list, int index, HDC dc, int x, int y, UINT style);
BOOL ImageList_GetIconSize(HIMAGELIST list, int* cx, int* cy);
// Returns the previous colour, so a temporary change can be undone. CLR_NONE stands for no
// background, which leaves masked pixels transparent.
COLORREF ImageList_SetBkColor(HIMAGELIST list, COLORREF colour);

// ---- Initialisation ------------------------------------------------------
struct INITCOMMONCONTROLSEX {
  DWORD dwSize;
  DWORD dwICC;
};
// ICC_WIN95_CLASSES (0xFF) already covers the list view, tree view, bar, tab and progress bits,
// but not ICC_STANDARD_CLASSES (0x4000).
constexpr DWORD ICC_LISTVIEW_CLASSES = 0x1, ICC_TREEVIEW_CLASSES = 0x2, ICC_BAR_CLASSES = 0x4,
                ICC_TAB_CLASSES = 0x8, ICC_PROGRESS_CLASS = 0x20, ICC_WIN95_CLASSES = 0xFF,
                ICC_STANDARD_CLASSES = 0x4000;
void InitCommonControls();
BOOL InitCommonControlsEx(const INITCOMMONCONTROLSEX* init);

namespace platform::mfc {
// Registers every control class of the layer (idempotent). Called by the
// dialog manager, the window classes and InitCommonControls(Ex).
void RegisterControlClasses();
}  // namespace platform::mfc
