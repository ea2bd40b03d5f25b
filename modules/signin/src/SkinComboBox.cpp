#include "signin/SkinComboBox.h"

#include "QrLib/Painter/MemoryDC.h"
#include "QrLib/Painter/SkinDC.h"
#include "QrLib/Painter/SkinImage.h"
#include "platform/gdi/owned.h"
#include "platform/kernel/env.h"
#include "platform/user/winuser.h"

#include <cstdio>
#include <optional>
#include <string>

namespace signin {
namespace {

constexpr DWORD kChildStyle = 0x50800000;  // WS_CHILD | WS_VISIBLE | WS_BORDER
constexpr UINT kItemTextFormat = 0x8024;   // DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS
constexpr UINT kFieldTextFormat = 0x8020;  // DT_SINGLELINE | DT_END_ELLIPSIS
constexpr int kDeleteButtonSize = 16;
constexpr int kDeleteButtonTop = 8;
constexpr COLORREF kWhite = 0xFFFFFF;

// The solid brush of the disabled colour, made on first use.
class Brush {
 public:
  HBRUSH Get() {
    if (!handle_) handle_.Reset(CreateSolidBrush(SkinComboBox::kDisabledColour));
    return handle_.get();
  }

 private:
  platform::gdi::OwnedObject handle_;
};

// One set for every instance of the module.
struct ModuleState {
  SkinComboBox* current = nullptr;
  HWND currentWindow = 0;
  WNDPROC comboProc = nullptr;
  WNDPROC editProc = nullptr;
  WNDPROC listProc = nullptr;
  Brush brush;
};
ModuleState& State() {
  static ModuleState state;
  return state;
}

// "dt.<name>", or "dt_1.<name>" when SKIN_INDEX is exactly "1".
QrLib::SkinImage* Image(const char* name) {
  const std::optional<std::string> index = platform::env::Get("SKIN_INDEX");
  const std::string key = std::string(index && *index == "1" ? "dt_1." : "dt.") + name;
  return QrLib::SkinImageManager::Instance().GetImage(key);
}
QrLib::SkinImage* NumberedImage(const char* name, int number) {
  char text[64];
  std::snprintf(text, sizeof text, "%s%d", name, number);
  return Image(text);
}

bool Inside(const RECT& r, int x, int y) { return x >= r.left && x < r.right && y >= r.top && y < r.bottom; }

void FillColour(HDC dc, const RECT& r, COLORREF colour) {
  const platform::gdi::OwnedObject brush(CreateSolidBrush(colour));
  FillRect(dc, &r, brush.get());
}

WNDPROC Subclass(HWND window, WNDPROC proc) {
  return reinterpret_cast<WNDPROC>(SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(proc)));
}

LRESULT CallPrevious(WNDPROC previous, HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  return previous != nullptr ? CallWindowProcA(previous, hwnd, message, wparam, lparam)
                             : DefWindowProcA(hwnd, message, wparam, lparam);
}

}  // namespace

LRESULT CALLBACK EditProc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam);
LRESULT CALLBACK ListProc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam);

LRESULT CALLBACK ComboProc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  ModuleState& state = State();
  auto* self = reinterpret_cast<SkinComboBox*>(GetWindowLongPtrA(hwnd, GWLP_USERDATA));
  if (self != nullptr) self->MakeCurrent();
  const WNDPROC previous = state.comboProc;
  if (self == nullptr) return CallPrevious(previous, hwnd, message, wparam, lparam);
  switch (message) {
    case WM_SIZE:
      if (self->edit_ != 0) {
        const RECT& r = self->editRect_;
        ::MoveWindow(self->edit_, r.left, r.top, r.right, r.bottom, TRUE);
      }
      break;
    case WM_PAINT:
      self->Paint(hwnd);
      break;
    case WM_DRAWITEM:
      self->DrawItem(reinterpret_cast<LPDRAWITEMSTRUCT>(lparam));
      return 1;
    case WM_ERASEBKGND:
      return 1;
    case WM_MEASUREITEM:
      self->MeasureItem(reinterpret_cast<LPMEASUREITEMSTRUCT>(lparam));
      break;
    case WM_COMMAND:
      if (HIWORD(wparam) == EN_CHANGE) self->Send(kComboKey, 1);
      break;
    case WM_CTLCOLOREDIT:
      if (self->edit_ == 0) {
        HWND edit = static_cast<HWND>(lparam);
        const RECT& r = self->editRect_;
        ::MoveWindow(edit, r.left, r.top, r.right, r.bottom, TRUE);
        ::SendMessageA(edit, EM_LIMITTEXT, static_cast<WPARAM>(self->textLimit_), 0);
        self->edit_ = edit;
        WNDPROC old = Subclass(edit, EditProc);
        if (state.editProc == nullptr) state.editProc = old;
        ::InvalidateRect(hwnd, nullptr, TRUE);
      }
      return static_cast<LRESULT>(GetStockObject(WHITE_BRUSH));
    case WM_CTLCOLORLISTBOX:
      if (static_cast<HWND>(lparam) != self->list_) {
        self->list_ = static_cast<HWND>(lparam);
        WNDPROC old = Subclass(self->list_, ListProc);
        if (state.listProc == nullptr) state.listProc = old;
      }
      break;
    case WM_CTLCOLORSTATIC: {
      const RECT& r = self->editRect_;
      ::MoveWindow(static_cast<HWND>(lparam), r.left, r.top, r.right, r.bottom, TRUE);
      SetBkColor(static_cast<HDC>(wparam), SkinComboBox::kDisabledColour);
      return static_cast<LRESULT>(state.brush.Get());
    }
    case WM_MOUSEMOVE:
      self->OnMouseMove(static_cast<UINT>(wparam), GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam));
      break;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
      self->ShowDropDown(TRUE);
      return 1;
    case WM_MOUSEHOVER:
      self->OnMouseHover(static_cast<UINT>(wparam));
      break;
    case WM_MOUSELEAVE:
      self->OnMouseLeave();
      break;
    case WM_NCDESTROY:
      SetWindowLongPtrA(hwnd, GWLP_USERDATA, 0);
      if (state.current == self) {
        state.current = nullptr;
        state.currentWindow = 0;
      }
      break;
    default:
      break;
  }
  return CallPrevious(previous, hwnd, message, wparam, lparam);
}

LRESULT CALLBACK EditProc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  ModuleState& state = State();
  if (message == WM_KEYDOWN && state.current != nullptr) {
    SkinComboBox* combo = state.current;
    combo->typed_ = 1;
    combo->Send(kComboKey, 0);
    if (wparam == VK_BACK || wparam == VK_DELETE) combo->typed_ = 0;
    if (wparam == VK_TAB) combo->Send(kComboTab, static_cast<LPARAM>(hwnd));
    if (wparam == VK_RETURN) combo->Send(kComboEnter, static_cast<LPARAM>(hwnd));
  }
  return CallPrevious(state.editProc, hwnd, message, wparam, lparam);
}

LRESULT CALLBACK ListProc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  ModuleState& state = State();
  SkinComboBox* combo = state.current;
  if (combo != nullptr) {
    switch (message) {
      case WM_PAINT:
        combo->Paint(hwnd);
        return 1;
      case WM_MOUSEMOVE:
        combo->OnMouseMove(static_cast<UINT>(wparam), GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam));
        break;
      case WM_LBUTTONDOWN:
        if (combo->OnListClick(static_cast<UINT>(wparam), GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam))) return 1;
        break;
      default:
        break;
    }
  }
  return CallPrevious(state.listProc, hwnd, message, wparam, lparam);
}

SkinComboBox* SkinComboBox::Current() { return State().current; }

SkinComboBox::~SkinComboBox() {
  if (State().current == this) {
    State().current = nullptr;
    State().currentWindow = 0;
  }
}

bool SkinComboBox::Create(DWORD style, int drop_height, HWND owner, const ComboPlacement* placement, UINT id) {
  list_ = edit_ = 0;
  placement_ = {};
  dropHeight_ = drop_height;
  dropState_ = 0;
  tracking_ = FALSE;
  selected_ = 0;
  measureHeight_ = fieldHeight_ = kItemHeight;
  typed_ = 1;
  deleteButtons_ = 0;
  textLimit_ = 32;
  editRect_ = kEditRect;
  owner_ = owner;
  deleteOffset_ = 180;
  deleteState_ = 1;
  const RECT rect{0, 0, 100, drop_height > 100 ? drop_height : 100};
  if (!CComboBox::Create(style | kChildStyle, rect, CWnd::FromHandle(owner), id)) return false;
  WNDPROC old = Subclass(m_hWnd, ComboProc);
  if (State().comboProc == nullptr) State().comboProc = old;
  SetWindowLongPtrA(m_hWnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  MakeCurrent();
  if (placement != nullptr) {
    placement_ = *placement;
    ::SetWindowPos(m_hWnd, 0, placement->x, placement->y, placement->width, placement->height,
                 SWP_NOACTIVATE | SWP_NOZORDER);
  }
  return true;
}

void SkinComboBox::SetDropHeight(int rows, int row_height, int extra) {
  RECT r;
  ::GetWindowRect(m_hWnd, &r);
  const int height = extra + GetItemHeight(-1) + rows * row_height + 4 * GetSystemMetrics(SM_CYEDGE);
  ::SetWindowPos(m_hWnd, 0, 0, 0, r.right - r.left, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void SkinComboBox::SelectIndex(int index) {
  if (GetCount() < index) return;
  SetCurSel(index);
  selected_ = index;
}

void SkinComboBox::MakeCurrent() {
  State().current = this;
  State().currentWindow = m_hWnd;
}

void SkinComboBox::Send(WPARAM wparam, LPARAM lparam) const {
  if (owner_ != 0) ::SendMessageA(owner_, kComboNotifyMessage, wparam, lparam);
}

void SkinComboBox::MeasureItem(LPMEASUREITEMSTRUCT measure) {
  if (measure != nullptr) measure->itemHeight = static_cast<UINT>(measureHeight_);
}

void SkinComboBox::SetMousePoint(int x, int y) { mouse_ = {x, y}; }

BOOL SkinComboBox::IsSelected(int index) { return index == GetCurSel(); }

BOOL SkinComboBox::DeleteEntry(int index) {
  if (index != -1) {
    DeleteString(static_cast<UINT>(index));
    return TRUE;
  }
  if (selected_ != -1) {
    const int length = GetLBTextLen(selected_);
    if (length >= 0 && length <= kMaxTextLimit) {
      DeleteString(static_cast<UINT>(selected_));
      SetItemHeight(0, static_cast<UINT>(fieldHeight_));
    }
  }
  return TRUE;
}

int SkinComboBox::ItemAt(int x, int y, RECT* rect) const {
  if (list_ == 0) return -1;
  const int count = static_cast<int>(::SendMessageA(list_, LB_GETCOUNT, 0, 0));
  int index = static_cast<int>(::SendMessageA(list_, LB_GETTOPINDEX, 0, 0));
  if (count <= 0 || index < 0) return -1;
  int sum = 0;
  for (; index < count; ++index) {
    sum += static_cast<int>(::SendMessageA(m_hWnd, CB_GETITEMHEIGHT, static_cast<WPARAM>(index), 0));
    if (sum > y || index == count - 1) break;
  }
  RECT item{};
  if (::SendMessageA(list_, LB_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item)) == LB_ERR ||
      !Inside(item, x, y))
    return -1;
  if (rect != nullptr) *rect = item;
  return index;
}

bool SkinComboBox::OnDeleteButton(const RECT& item, int x, int y, int from) const {
  const int left = item.left + from;
  return x > left && x < left + kDeleteButtonSize && y > item.top + kDeleteButtonTop &&
         y < item.top + kDeleteButtonTop + kDeleteButtonSize;
}

void SkinComboBox::OnMouseMove(UINT, int x, int y) {
  RECT client;
  ::GetClientRect(m_hWnd, &client);
  if (Inside(client, x, y) && !tracking_) {
    TRACKMOUSEEVENT track{sizeof(TRACKMOUSEEVENT), TME_HOVER | TME_LEAVE, m_hWnd, 1};
    tracking_ = ::TrackMouseEvent(&track);
  }
  SetMousePoint(x, y);
  if (list_ == 0) return;
  RECT list_client;
  ::GetClientRect(list_, &list_client);
  if (Inside(list_client, x, y) && ItemAt(x, y, nullptr) >= 0) ::InvalidateRect(list_, nullptr, FALSE);
}

void SkinComboBox::OnMouseHover(UINT flags) {
  dropState_ = (flags & MK_LBUTTON) ? 0 : 1;
  ::InvalidateRect(m_hWnd, nullptr, TRUE);
}

void SkinComboBox::OnMouseLeave() {
  tracking_ = FALSE;
  dropState_ = 0;
  ::InvalidateRect(m_hWnd, nullptr, TRUE);
}

BOOL SkinComboBox::OnListClick(UINT, int x, int y) {
  RECT client;
  ::GetClientRect(list_, &client);
  RECT item;
  const int index = Inside(client, x, y) ? ItemAt(x, y, &item) : -1;
  if (index < 0) return FALSE;
  ::InvalidateRect(list_, nullptr, TRUE);
  bool delete_asked = false;
  if (deleteButtons_ && OnDeleteButton(item, x, y, deleteOffset_)) {
    SetTopIndex(index);
    ShowDropDown(FALSE);
    SelectIndex(index);
    delete_asked = true;
  } else {
    ::SetWindowTextA(m_hWnd, GetLBText(index).c_str());
    SetTopIndex(index);
    ShowDropDown(FALSE);
    SetCurSel(index);
    if (GetCount() >= index) selected_ = index;
  }
  const UINT id = static_cast<UINT>(::GetDlgCtrlID(m_hWnd));
  HWND parent = ::GetParent(m_hWnd);
  ::SendMessageA(parent, WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE), static_cast<LPARAM>(State().currentWindow));
  ::InvalidateRect(m_hWnd, nullptr, TRUE);
  if (delete_asked)
    ::SendMessageA(parent, WM_COMMAND, MAKEWPARAM(id, kComboDeleteEntry), static_cast<LPARAM>(m_hWnd));
  return TRUE;
}

void SkinComboBox::DrawItem(LPDRAWITEMSTRUCT item) {
  if (item == nullptr) return;
  const RECT& r = item->rcItem;
  QrLib::MemoryDC memory(item->hDC, r);
  QrLib::SkinDC dc(memory.m_hDC, FALSE);
  FillColour(memory.m_hDC, r, kWhite);
  const int id = static_cast<int>(item->itemID);
  if (id >= 0) {
    const bool hot = OnDeleteButton(r, mouse_.x, mouse_.y, deleteOffset_ + 1);
    deleteState_ = hot ? 3 : 1;
  }
  const bool selected = id >= 0 && IsSelected(id);
  if (QrLib::SkinImage* frame = Image("BGFrame"); selected && frame != nullptr) dc.DrawImageInRect(frame, &r, 255);
  if (id >= 0) {
    const std::string text = GetLBText(id);
    HGDIOBJ old_font = SelectObject(memory.m_hDC, static_cast<HGDIOBJ>(::SendMessageA(m_hWnd, WM_GETFONT, 0, 0)));
    SetBkMode(memory.m_hDC, TRANSPARENT);
    RECT text_rect{41, r.top, r.right, r.bottom};
    DrawTextA(memory.m_hDC, text.c_str(), -1, &text_rect, kItemTextFormat);
    if (old_font != 0) SelectObject(memory.m_hDC, old_font);
  }
  dc.DrawImageAt(Image("BGHead1"), 1, r.top, 255);
  if (selected && deleteButtons_)
    dc.DrawImageAt(NumberedImage("BGClose", deleteState_), deleteOffset_ + 1, r.top + kDeleteButtonTop, 255);
}

void SkinComboBox::Paint(HWND window) {
  if (window == m_hWnd)
    PaintCombo();
  else if (window == list_)
    PaintList();
}

void SkinComboBox::PaintCombo() {
  PAINTSTRUCT ps;
  HDC target = ::BeginPaint(m_hWnd, &ps);
  RECT client;
  ::GetClientRect(m_hWnd, &client);
  {
    QrLib::MemoryDC memory(target, client);
    QrLib::SkinDC dc(memory.m_hDC, FALSE);
    const bool enabled = ::IsWindowEnabled(m_hWnd);
    FillColour(memory.m_hDC, client, enabled ? kWhite : kDisabledColour);
    QrLib::SkinImage* left = Image("BGLeft");
    QrLib::SkinImage* middle = Image("BGMiddle");
    QrLib::SkinImage* right = Image("BGRight");
    if (left != nullptr && middle != nullptr && right != nullptr) {
      const int width = client.right - client.left;
      dc.DrawImageAt(left, 0, 0, 255);
      dc.AlphaBlendImage(middle, left->width, 0, width - left->width - right->width, middle->height, 255);
      dc.DrawImageAt(right, width - right->width, 0, 255);
    }
    dc.DrawImageAt(NumberedImage("BGDrop", dropState_ + 1), client.right - 24, 1, 255);
    if (kind_ == kComboDropList) {
      char text[kMaxTextLimit + 1] = {};
      ::GetWindowTextA(m_hWnd, text, sizeof text);
      HGDIOBJ old_font = SelectObject(memory.m_hDC, static_cast<HGDIOBJ>(::SendMessageA(m_hWnd, WM_GETFONT, 0, 0)));
      SetBkMode(memory.m_hDC, TRANSPARENT);
      ::SetTextColor(memory.m_hDC, enabled ? 0 : GetSysColor(COLOR_GRAYTEXT));
      RECT field = editRect_;
      DrawTextA(memory.m_hDC, text, -1, &field, kFieldTextFormat);
      if (old_font != 0) SelectObject(memory.m_hDC, old_font);
    }
  }
  ::EndPaint(m_hWnd, &ps);
}

void SkinComboBox::PaintList() {
  PAINTSTRUCT ps;
  HDC target = ::BeginPaint(list_, &ps);
  RECT client;
  ::GetClientRect(list_, &client);
  deleteOffset_ = client.right - client.left - 18;
  {
    QrLib::MemoryDC memory(target, client);
    FillColour(memory.m_hDC, client, kWhite);
    CallPrevious(State().listProc, list_, WM_PAINT, static_cast<WPARAM>(memory.m_hDC), 0);
  }
  ::EndPaint(list_, &ps);
}

void SkinComboBox::AutoComplete() {
  // Putting text back raises the edit's change notifications, and with them
  // the owner's call of this function again.
  if (!typed_ || completing_) return;
  completing_ = true;
  char text[kMaxTextLimit + 1] = {};
  ::GetWindowTextA(m_hWnd, text, sizeof text);
  const int length = static_cast<int>(std::string(text).size());
  if (length == 0) {
    // Every item starts with an empty text; a cleared field stays empty.
    completing_ = false;
    return;
  }
  const DWORD selection = GetEditSel();
  const bool had_selection = selection != static_cast<DWORD>(CB_ERR);
  const int found = SelectString(-1, text);
  if (found == CB_ERR) {
    ::SetWindowTextA(m_hWnd, text);
    if (had_selection) SetEditSel(LOWORD(selection), HIWORD(selection));
  } else {
    ::SetWindowTextA(m_hWnd, GetLBText(found).c_str());
  }
  if (had_selection && HIWORD(selection) < length)
    SetEditSel(LOWORD(selection), HIWORD(selection));
  else
    SetEditSel(length, -1);
  completing_ = false;
}

}  // namespace signin
