// The room element's layout on every resize.
#include "QrLib/Controls/QrMsgWnd.h"
#include "QrLib/Controls/QrMsgWndPlacement.h"
#include "controls/anti_cheat_page.h"
#include "controls/room_toolbar.h"
#include "info_chat_panel.h"
#include "main_frame.h"
#include "notices/message_box_panel.h"
#include "notices/notice_strip.h"
#include "room_dialogs.h"
#include "room_helpers.h"

namespace TableRoomOne {

namespace {

constexpr int32_t kSidePanelWidth = 275;
constexpr int32_t kSplitBarGap = 7;
constexpr int32_t kToolBarHeight = 26;
constexpr int32_t kWebViewHeight = 162;
constexpr int32_t kNoticeBoardHeight = 26;
constexpr int32_t kScrollTextHeight = 20;

// Missing elements are skipped, so the layout can pass optional ones without testing them.
void Place(engine::GUI* element, int32_t x, int32_t y, int32_t width, int32_t height) {
  if (!element) return;
  element->SetPosition(x, y);
  element->SetSize(width, height);
}

}  // namespace

void MainFrame::OnParentSize(int32_t width, int32_t height) { SetSize(width, height); }

// Works from the outside in: the side panel fixes the split position, the toolbar and web view fix
// the height left over, and the table view takes the rest. Windows and dialogs centred on the
// table view follow once it has its place.
void MainFrame::OnSize(int32_t width, int32_t height) {
  const int32_t w = width, h = height;
  if (tool_panel_ && tool_panel_->IsVisible()) Place(tool_panel_, w - kSidePanelWidth, 0, kSidePanelWidth, h);
  // Reads the panel's width after it was placed; a hidden panel counts as 0. With w = 1000 the
  // split is at 718 when the panel shows and at 993 when it is hidden.
  const int32_t split_x = w - GetGuiVisibleWidth(tool_panel_) - kSplitBarGap;
  if (split_bar_) Place(split_bar_, split_x, 0, split_bar_->GetWidth(), h);
  Place(left_frame_, 2, 2, split_x - 2, h - 1);
  Place(toolbar_, 2, 4, split_x, kToolBarHeight);
  Place(chat_web_view_, 2, h - kWebViewHeight, split_x - 2, kWebViewHeight);
  const int32_t toolbar_h = GetGuiVisibleHeight(toolbar_);
  // Must follow the toolbar and web view, whose visible heights it subtracts. With h = 700 and
  // both shown, the view starts at 28 and is 700 - 26 - 162 - 4 = 508 high, ending 2 above the web
  // view at 538.
  Place(table_view_element_, 0, toolbar_h + 2, split_x - 6, h - toolbar_h - GetGuiVisibleHeight(chat_web_view_) - 4);
  if (notice_board_ && table_view_element_)
    Place(notice_board_, 3, toolbar_ ? toolbar_->GetHeight() : 0, table_view_element_->GetWidth() - 18,
          kNoticeBoardHeight);
  Place(commands_.anti_cheat, 2, toolbar_h + 2, split_x - 4, h - toolbar_h - 4);
  // The strip is a window of its own, so its corner is converted from shell to screen coordinates.
  // It is left hidden after the move.
  if (HWND strip = scroll_text_window()) {
    POINT corner{GetScreenX() + 5, GetScreenY() + toolbar_h + 5};
    ClientToScreen(GetShellWindow(), &corner);
    SetWindowPos(strip, 0, corner.x, corner.y, split_x - 25, kScrollTextHeight, SWP_NOZORDER | SWP_NOACTIVATE);
    ShowWindow(strip, SW_HIDE);
  }
  for (engine::GUI* back : {background_, background_mask_}) {
    if (back) back->SetSize(w, h);
  }
  if (background_mask_) background_mask_->SetPosition(0, 0);

  if (commands_.status && commands_.status->m_hWnd) commands_.status->PlaceAtElement(table_view_element_);
  if (left_frame_) left_frame_->Invalidate(nullptr, TRUE);
  if (table_view_element_) {
    // Centring needs the table view's new rectangle, so it comes after the placement above.
    for (engine::GUI* dialog : std::initializer_list<engine::GUI*>{loudspeaker_dialog_, desk_rule_, find_dialog_,
                                                                   password_dialog_, message_box_}) {
      if (dialog) dialog->CenterOn(table_view_element_, 0, 0);
    }
    if (loading_window_) {
      RECT area{};
      table_view_element_->GetScreenRect(&area, nullptr);
      RECT panel{};
      GetWindowRect(loading_window_, &panel);
      const int32_t pw = panel.right - panel.left, ph = panel.bottom - panel.top;
      SetWindowPos(loading_window_, 0, area.left + (area.right - area.left - pw) / 2,
                   area.top + (area.bottom - area.top - ph) / 2, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
  }
  UpdateLocationText();
  GUI::OnSize(width, height);
}

}  // namespace TableRoomOne
