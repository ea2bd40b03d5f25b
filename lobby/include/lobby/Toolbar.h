// The title bar's row of command buttons, read from ToolBar\ToolBar.xml of
// the area folder. Buttons that do not fit go into a skinned drop-down menu
// opened by the "more" button; a click becomes a lobby command.
#pragma once

#include "QrLib/Controls/QrSkinMenu.h"
#include "QrLib/Painter/SkinFrame.h"
#include "engine/controls/button.h"
#include "widgets/NinePartFrame.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace lobby {

// The lobby command of a toolbar command code, 0 for none.
uint32_t ToolbarLobbyCommand(int32_t command);

struct ToolbarEntry {
  engine::uiButton* button = nullptr;
  int32_t command = 0;
  int32_t inBar = 0;
  std::string animation;
  std::string name;
  std::string tips;
  int32_t shown = 0;
};

class Toolbar : public widgets::NinePartFrame {
 public:
  static constexpr int32_t kHeight = 67;
  static constexpr UINT kTooltipFlags = 16;
  static constexpr int32_t kEdge = 5;

  Toolbar();
  ~Toolbar() override;

  // Reads the button file; 1 when it was read.
  BOOL LoadButtons(const char* path);
  engine::uiButton* AddButton(const char* name, int32_t command, const char* animation, const char* tips,
                              int32_t shown);
  // The first button of the command whose shown flag is 1, or null.
  engine::uiButton* FindButton(int32_t command);
  // Sets the shown flag of the first button of the command and lays out.
  void SetButtonFlag(int32_t command, int32_t value);
  void SetAvailableWidth(int32_t width);
  int32_t GetContentWidth();
  void RefreshTooltips();
  POINT GetButtonPosition(size_t index);

  engine::uiButton* moreButton() const { return moreButton_; }
  QrLib::QrSkinMenu* overflowMenu() const { return overflowMenu_.get(); }
  const std::vector<engine::uiButton*>& buttons() const { return buttons_; }
  const ToolbarEntry* EntryOf(engine::uiButton* button) const;
  int32_t availableWidth() const { return availableWidth_; }

  // Menu, more button and the buttons of the area's file; 0 (the toolbar is
  // not attached) when the file cannot be read.
  BOOL OnCreate(int32_t width, int32_t height) override;
  void OnSize(int32_t width, int32_t height) override;
  BOOL OnPaint(int32_t x, int32_t y, int32_t width, int32_t height) override;
  LRESULT OnNotify(engine::GUI* sender, uint32_t code, WPARAM wparam, LPARAM lparam) override;

 private:
  void Relayout(int32_t width);
  void OpenOverflowMenu();

  std::vector<engine::uiButton*> buttons_;
  std::map<engine::uiButton*, std::unique_ptr<ToolbarEntry>> entries_;
  engine::uiButton* moreButton_ = nullptr;
  std::unique_ptr<QrLib::QrSkinMenu> overflowMenu_;
  QrLib::SkinFrame menuFrame_;
  int32_t availableWidth_ = 365;
  int32_t spacing_ = 5;
  size_t firstIndex_ = 0;
};

}  // namespace lobby
