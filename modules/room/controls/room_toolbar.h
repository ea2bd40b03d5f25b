// The strip of command buttons at the top of a room, with the room title on
// its left. The controller chooses which commands exist and which show; the
// toolbar lays the shown ones out from the right edge and turns clicks into
// command notifications to its event target.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/controls/style_ctrl.h"

class TiXmlDocument;
namespace engine {
class uiEditCtrl;
}
namespace QrLib {
class QrSkinMenu;
}

namespace TableRoomOne {

// Toolbar command identifiers (the notification codes of their clicks).
inline constexpr uint32_t kCommandFirst = 1025;
inline constexpr uint32_t kCommandScoreReset = 1026;
inline constexpr uint32_t kCommandShop = 1027;
inline constexpr uint32_t kCommandReconnect = 1028;
inline constexpr uint32_t kCommandJoin = 1029;
inline constexpr uint32_t kCommandFind = 1030;
inline constexpr uint32_t kCommandOwnTable = 1031;
inline constexpr uint32_t kCommandTableSettings = 1032;
inline constexpr uint32_t kCommandHelp = 1033;
inline constexpr uint32_t kCommandBank = 1034;
inline constexpr uint32_t kCommandMore = 1035;
inline constexpr uint32_t kCommandExit = 1036;
inline constexpr uint32_t kCommandFastPay = 1037;
inline constexpr uint32_t kCommandLast = 1037;

// A button of two parts: the right-most arrow-width pixels are the arrow,
// the rest the main part. A click reports 544 with the identifier and 1 for
// the main part, 0 for the arrow.
class SplitButton : public engine::GUI {
 public:
  static const engine::EngineTypeInfo kTypeInfo;
  // Frames of the skin.
  static constexpr int32_t kFrameNormal = 0, kFrameHot = 1, kFrameArrowPressed = 2, kFrameMainPressed = 3;

  const engine::EngineTypeInfo* GetTypeInfo() const override;
  // Four frames of the animation, sized to it.
  BOOL CreateButton(const char* name, const char* animation);

  // 0 normal, 1 hot, 2 pressed (the part under x).
  virtual void SetVisualState(int32_t state, int32_t x, int32_t extra);
  virtual void Click(int32_t x);

  void OnMouseEnter() override;
  void OnMouseLeave() override;
  void OnLButton(int32_t local_x, int32_t local_y, int32_t state) override;

  void SetArrowWidth(int32_t width) { arrow_width_ = width; }
  int32_t arrow_width() const { return arrow_width_; }
  void SetEnabled(int32_t enabled) { enabled_ = enabled; }
  void SetIdentifier(uint32_t identifier) { identifier_ = identifier; }

 private:
  uint32_t identifier_ = 0;
  int32_t enabled_ = 1;
  int32_t arrow_width_ = 10;
};

class RoomToolBar : public engine::uiStyleCtrl {
 public:
  static const engine::EngineTypeInfo kTypeInfo;
  static constexpr int32_t kJoinArrowWidth = 16;

  const engine::EngineTypeInfo* GetTypeInfo() const override;
  // The title, then every button; 0 when any of them cannot be made.
  BOOL OnCreate(int32_t width, int32_t height) override;
  void OnSize(int32_t width, int32_t height) override;
  LRESULT OnNotify(GUI* sender, uint32_t code, WPARAM wparam, LPARAM lparam) override;

  // Only 1025..1037, each once.
  void AddCommand(uint32_t command);
  // Only for an enabled command; relayout runs the layout in any case.
  void SetCommandVisible(uint32_t command, int visible, int relayout);
  // The button of an enabled command, else null.
  GUI* GetCommandButton(uint32_t command) const;
  void SetTitle(const char* text);

  const std::vector<uint32_t>& commands() const { return commands_; }
  engine::uiEditCtrl* title() const { return title_; }
  SplitButton* join_button() const { return join_; }

 private:
  struct Slot {
    uint32_t command;
    GUI* button;
  };
  // The button of a command whether enabled or not.
  GUI* ButtonOf(uint32_t command) const;
  bool IsEnabled(uint32_t command) const;

  Slot buttons_[12] = {};
  SplitButton* join_ = nullptr;
  engine::uiEditCtrl* title_ = nullptr;
  std::vector<uint32_t> commands_;
};

// --- the toolbar definition file ("RoomToolBar\RoomToolBar.xml") ---

// A button of the file: an element under the document element with all of
// "Name", "Command", "Show" and "Tips" (element names play no part).
struct ToolbarButtonEntry {
  std::string name;
  uint32_t command = 0;  // decimal, 1026 to 1037 for the toolbar's buttons
  int show = 0;          // 1 shown, 0 hidden
  std::string tips;
};
// The file's buttons in their order.
std::vector<ToolbarButtonEntry> ReadToolbarButtons(const TiXmlDocument& document);

// An item of the "更多功能" menu: a child of the 1035 button with all of
// "Name", "Command" and "Show".
struct ToolbarMenuEntry {
  std::string name;
  uint32_t command = 0;
  int show = 0;
};
// The items under the first button with Command 1035 (none without one).
std::vector<ToolbarMenuEntry> ReadMoreMenuEntries(const TiXmlDocument& document);

// The room window commands of the "更多功能" menu's items, each with the
// toolbar command it stands for.
struct MoreMenuCommand {
  uint32_t toolbar_command;
  uint32_t menu_command;
};
inline constexpr MoreMenuCommand kMoreMenuCommands[] = {
    {kCommandScoreReset, 12819}, {kCommandShop, 12822},     {kCommandReconnect, 12820},     {kCommandJoin, 12824},
    {kCommandFind, 12826},       {kCommandOwnTable, 12827}, {kCommandTableSettings, 12823}, {kCommandHelp, 12825},
    {kCommandFastPay, 12818},    {kCommandBank, 12821},     {kCommandExit, 12828}};
// The menu command of a toolbar command; 0 when the menu has no item for it.
uint32_t MoreMenuCommandOf(uint32_t toolbar_command);

// The "更多功能" menu filled from the file: an item per entry with a menu
// command (the bank's only while its button shows; any other command is
// logged and skipped); in the queue modes (3 and 200) without table
// settings, find player, own table, score reset and quick join.
void FillMoreMenu(QrLib::QrSkinMenu& menu, const TiXmlDocument& document, bool bank_shown, int room_mode);

}  // namespace TableRoomOne
