// The lobby's answer to the eight scroll-bar functions for windows with
// skinned scroll bars ("PROP_SkinSB", QrLib's AttachSkinScrollBar): while
// the hooks are installed, a call for such a window is answered from its
// SkinScrollState and the skinned bar is redrawn; any other window gets the
// layer's own function unchanged. The layer owns the eight functions and
// consults its override table first (platform::mfc::SetScrollBarOverrides):
// Install fills the table, Remove clears it; no code is patched.
#pragma once

#include "QrLib/Controls/SkinScrollBar.h"
#include "platform/mfc/commctrl.h"

// Both always succeed here (true).
bool InstallScrollBarHooks();
bool RemoveScrollBarHooks();

// The window has a non-null "PROP_SkinSB".
bool IsSkinScrollWindow(HWND hwnd);

// The skinned operations, with the system functions' signatures and results.
int SkinSB_SetScrollInfo(HWND hwnd, int bar, LPCSCROLLINFO info, BOOL redraw);
BOOL SkinSB_GetScrollInfo(HWND hwnd, int bar, LPSCROLLINFO info);
int SkinSB_SetScrollPos(HWND hwnd, int bar, int position, BOOL redraw);
int SkinSB_GetScrollPos(HWND hwnd, int bar);
BOOL SkinSB_SetScrollRange(HWND hwnd, int bar, int minimum, int maximum, BOOL redraw);
BOOL SkinSB_GetScrollRange(HWND hwnd, int bar, int* minimum, int* maximum);
BOOL SkinSB_ShowScrollBar(HWND hwnd, int bar, BOOL show);
BOOL SkinSB_EnableScrollBar(HWND hwnd, UINT bar, UINT arrows);

// Disables arrows cumulatively (only 0 enables both again); 1 when the
// bits changed.
BOOL SkinSB_EnableArrows(QrLib::SkinScrollState* state, int bar, UINT arrows);
// Applies a caller's values to one bar's record the way the system does;
// whether the record changed. `previous` chooses whether `position_out`
// gets the position before or after the change.
BOOL SkinSB_UpdateInfo(SCROLLINFO* record, UINT mask, int minimum, int maximum, UINT page, int position,
                       int track_position, BOOL* show, int* position_out, BOOL previous);
