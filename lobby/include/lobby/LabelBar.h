// The row of tabs under the lobby title bar: the home tab "游戏大厅" and one
// tab per open room. Selecting a tab shows that room's window and hides the
// others; a tab's close button asks its room to close.
#pragma once

#include "engine/controls/button.h"
#include "engine/controls/style_ctrl.h"
#include "engine/controls/text_ctrl.h"
#include "platform/wintypes.h"

#include <cstdint>
#include <string>

namespace lobby {

// Messages to room windows.
inline constexpr UINT kRoomCloseMessage = 8960;
inline constexpr UINT kRoomForcedCloseMessage = 8961;
// The tab's notification to the bar when its close button is clicked.
inline constexpr uint32_t kNotifyTabClose = 2334;
// Lobby commands of the bar.
inline constexpr uint32_t kCommandHomeContent = 513;  // (show, 0)
inline constexpr uint32_t kCommandRoomShown = 3;      // (window, 0)

// A caption as a tab shows it: at most 63 bytes; above 12 bytes cut at the
// first whole character where 9 bytes are reached, followed by "...".
std::string TabCaption(const char* text);

// One tab: a two-state button of the bar's radio group whose backgrounds,
// caption colour and font follow the checked state. Its user value is the
// room window it shows (0 for the home tab).
class uiLabelButton : public engine::uiPushButton {
 public:
  static const engine::EngineTypeInfo kTypeInfo;
  static constexpr uint32_t kNormalColor = 0xFF534D35u;
  static constexpr uint32_t kActiveColor = 0xFF522900u;

  uiLabelButton(DWORD active_font, DWORD normal_font) : activeFont_(active_font), normalFont_(normal_font) {}
  const engine::EngineTypeInfo* GetTypeInfo() const override;

  void SetCaption(const char* text);
  // The close button is enabled exactly when both keys are nonzero.
  void SetKeys(uint32_t game_id, uint32_t room_id);
  uint32_t gameId() const { return gameId_; }
  uint32_t roomId() const { return roomId_; }
  HWND window() const { return static_cast<HWND>(window_); }
  void SetWindow(HWND window) { window_ = window; }
  // Looks 0 and 1 unchecked, 2 and 3 checked (odd: under the mouse).
  void SetLook(int32_t look);
  // The look of the checked state and the mouse of the moment.
  void RefreshLook();

  engine::uiTextCtrl* caption() const { return caption_; }
  engine::uiButton* closeButton() const { return closeButton_; }
  engine::uiStyleCtrl* normalBack() const { return normalBack_; }
  engine::uiStyleCtrl* activeBack() const { return activeBack_; }

  BOOL OnCreate(int32_t width, int32_t height) override;
  void OnSize(int32_t width, int32_t height) override;
  void OnMouseEnter() override;
  void OnMouseLeave() override;
  LRESULT OnNotify(engine::GUI* sender, uint32_t code, WPARAM wparam, LPARAM lparam) override;

 private:
  void CentreCaption();

  DWORD activeFont_;
  DWORD normalFont_;
  engine::uiStyleCtrl* normalBack_ = nullptr;
  engine::uiStyleCtrl* activeBack_ = nullptr;
  engine::uiTextCtrl* caption_ = nullptr;
  engine::uiButton* closeButton_ = nullptr;
  uint32_t gameId_ = 0;
  uint32_t roomId_ = 0;
  HWND window_ = 0;
};

class LabelBar : public engine::uiStyleCtrl {
 public:
  static constexpr int32_t kRadioGroup = 255;
  static constexpr int32_t kFirstTabX = 6;
  static constexpr int32_t kTabGap = 1;

  ~LabelBar() override;

  // 0 for a null window; the new tab is not selected.
  BOOL AddTab(HWND window, uint32_t game_id, uint32_t room_id, const char* caption, uint32_t extra);
  // Checks the tab of the window (0: the home tab), shows its window and
  // hides the other rooms' windows; lobby commands 513 and 3.
  BOOL SelectTab(HWND window);
  // Selects the home tab, asks every room window to close (8961 when
  // forced, else 8960) and drops every room tab.
  void CloseAllTabs(BOOL force);
  // Drops the tab of one room window, then selects the nearest earlier room
  // tab whose window still exists, else the home tab. 0 when no tab has it.
  BOOL DropTab(HWND window);
  BOOL SetTabKeys(HWND window, uint32_t game_id, uint32_t room_id);
  uint32_t GetTabRoomId(HWND window);
  HWND FindTabWindow(uint32_t game_id);
  int32_t CountTabs();
  HWND GetCurrentWindow() const { return currentTab_ != nullptr ? currentTab_->window() : 0; }

  uiLabelButton* homeTab() const { return homeTab_; }
  uiLabelButton* currentTab() const { return currentTab_; }
  uiLabelButton* FindTab(HWND window);

  BOOL OnCreate(int32_t width, int32_t height) override;
  void OnSize(int32_t width, int32_t height) override;
  LRESULT OnNotify(engine::GUI* sender, uint32_t code, WPARAM wparam, LPARAM lparam) override;

 private:
  uiLabelButton* NewTab(HWND window, uint32_t game_id, uint32_t room_id, const char* caption);
  void Check(uiLabelButton* tab);
  void Layout();
  template <typename Visit>
  void ForEachTab(Visit&& visit);

  DWORD boldFont_ = 0;
  DWORD normalFont_ = 0;
  engine::uiStyleCtrl* baseLine_ = nullptr;
  uiLabelButton* homeTab_ = nullptr;
  uiLabelButton* currentTab_ = nullptr;
};

}  // namespace lobby
