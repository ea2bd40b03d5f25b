// The item model shared by list boxes and the drop lists of combo boxes.
#pragma once

#include "internal.h"

#include <string>
#include <vector>

namespace platform::mfc::detail {

struct ListItem {
  std::string text;
  ULONG_PTR data = 0;
  int height = 0;
};

struct ListModel : ControlState {
  std::vector<ListItem> items;
  int selected = -1;
  int top = 0;
  int item_height = 14;
  bool owner_draw_fixed = false, owner_draw_variable = false, has_strings = false, sorted = false;
  HWND combo = 0;  // the combo box a drop list belongs to
  bool tracking_bar = false;  // a drop list's scroll bar follows a press
  bool OwnerDraw() const;
  int ItemHeight(int index) const;
  // The first item after `start` (wrapping) whose text starts with, or is,
  // `text`, ignoring case; -1 for none.
  int Find(int start, const std::string& text, bool exact) const;
};

// A drop list tells its combo box about clicks and selection (wparam: code).
constexpr UINT kListNotify = WM_USER + 0x7F0;
constexpr WPARAM kListClick = 0x7FFF;
// A press outside the open drop list, or its capture taken away.
constexpr WPARAM kListDismiss = 0x7FFE;

ListModel* ListOf(HWND hwnd);
// The LB_ messages of the item model; true when handled.
bool ListMessage(HWND hwnd, ListModel* list, UINT msg, WPARAM wparam, LPARAM lparam, LRESULT* result);
RECT ItemRect(HWND hwnd, ListModel* list, int index);
void RegisterListBoxClasses();

}  // namespace platform::mfc::detail
