// The bound classes of the text, list and clock nodes, each on the
// creation frame of Bound (the node stored, the control made, joined to its
// parent, its flags, the layout) with its type's own steps.
#pragma once

#include "chess/controls/blog_edit.h"
#include "chess/controls/border_font.h"
#include "chess/controls/bound_controls.h"
#include "chess/controls/clock.h"
#include "chess/controls/control_cfgs.h"
#include "chess/controls/floating_text.h"
#include "chess/controls/list_view.h"
#include "chess/controls/menu_ctrl.h"
#include "chess/controls/zoom_back.h"
#include "chess/engine/base_controls.h"
#include "chess/engine/list_controls.h"

namespace chess::controls {

// "Number" (13): a plain element, then its digits on the "Res" animation
// (creation goes on whatever that gives).
class BoundNumber : public Bound<uiNumber> {
 public:
  bool CreateSelf(GuiCfg* cfg, GUI* parent) override;
};

// "ZoomBack" (14): a plain element.
class BoundZoomBack : public Bound<uiZoomBack> {
 public:
  bool CreateSelf(GuiCfg* cfg, GUI* parent) override;
};

// "PushButton" (15): the engine's two-state button on the "Res" look.
class BoundPushButton : public Bound<::chess::engine::uiPushButton> {
 public:
  bool CreateSelf(GuiCfg* cfg, GUI* parent) override;
};

// "Clock" (20): the style from the node ("Res" the background, "ResNum",
// "PtNum", "Effect", "Time"), then a plain element that builds its parts.
class BoundClock : public Bound<uiClock> {
 public:
  bool CreateSelf(GuiCfg* cfg, GUI* parent) override;
};

// Events of these kinds (code, record size).
inline constexpr uint32_t kEventListRow = 13;  // 129: key[64], row key[64], flag (0 left, 1 right)
inline constexpr uint32_t kEventBlogSend = 16;  // 1280: screenshot[256], text[1024]

// The "ListView" node's style: its attributes, the colour lists of
// "BkColor" and "Color".
ListViewStyle ListViewStyleOf(const ListViewFields& fields);

// "ListView" (6): the style, a plain element; the child bars
// "KW_LIST_VIEW_SCROLLH" and "KW_LIST_VIEW_SCROLLV" handed over once the
// children are made; row presses as event 13.
class BoundListView : public Bound<uiListView> {
 public:
  bool CreateSelf(GuiCfg* cfg, GUI* parent) override;
  bool CreateChildren() override;
  void OnRowPressed(const ListRowEntry& entry) override { SendRow(entry, 0); }
  void OnRowRightPressed(const ListRowEntry& entry) override { SendRow(entry, 1); }

 private:
  void SendRow(const ListRowEntry& entry, uint8_t flag);
};

// "BorderFont" (11): a GDI font of "FontName" and "FontSize", the colours
// ("BackColor" the outline) and "Text".
class BoundBorderFont : public Bound<uiBorderFontDraw> {
 public:
  bool CreateSelf(GuiCfg* cfg, GUI* parent) override;
};

// "MenuCtrl" (12): the item look, width and colours, a look from "Res",
// its style "Vertical". As the shell's role-0 holder it hands window
// messages to the sink (event 12, which may mark them handled); a change of
// its size sends 11 and lays the whole screen out again.
class BoundMenuCtrl : public Bound<uiMenuCtrl> {
 public:
  bool CreateSelf(GuiCfg* cfg, GUI* parent) override;
  LRESULT OnShellMessage(UINT message, WPARAM wparam, LPARAM lparam, BOOL* handled) override;
  void OnSize(int32_t width, int32_t height) override;

 private:
  bool relayingOut_ = false;
  int32_t seenWidth_ = 0, seenHeight_ = 0;
};

// "BlogEdit" (16): the warning in "TextColor"; a send reaches the sink as
// event 16 while the binder is attached. A size change lays the node out
// first.
class BoundBlogEdit : public Bound<uiBlogEdit> {
 public:
  bool CreateSelf(GuiCfg* cfg, GUI* parent) override;
  BOOL OnSend(const char* screenshot, const char* text) override;
  void OnSize(int32_t width, int32_t height) override;

 private:
  bool layingOut_ = false;
};

// "MovingText" (17) and "TextClock" (19): a plain element with the font of
// the node, released in OnRelease.
class BoundMovingText : public BoundWithFont<uiMovingText> {
 public:
  bool CreateSelf(GuiCfg* cfg, GUI* parent) override;
};

class BoundTextClock : public BoundWithFont<uiTextClock> {
 public:
  bool CreateSelf(GuiCfg* cfg, GUI* parent) override;
};

// "ScrollBar" (38): the bar of "Res" (a plain element without one), its
// range 100 with "ScrollPage" and "ScrollLine".
class BoundScrollBar : public Bound<::chess::engine::uiScrollBar> {
 public:
  bool CreateSelf(GuiCfg* cfg, GUI* parent) override;
};

}  // namespace chess::controls
