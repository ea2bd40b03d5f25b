// A pop-up menu drawn from a style: a stack of text items, each with an id
// and a data word, enabled or greyed, highlighted under the mouse. A press
// on an item tells the menu's event target (1088 with id and data). Items
// live as long as the menu: clearing hides them, adding reuses hidden ones.
#pragma once

#include "chess/engine/base_controls.h"
#include "chess/engine/text_ctrl.h"

#include <cstdint>
#include <string>

namespace chess::controls {

using ::chess::engine::EngineTypeInfo;
using ::chess::engine::GUI;

inline constexpr uint32_t kNotifyMenuItem = 1088;

class uiListItr : public ::chess::engine::uiTextCtrl {
 public:
  static const EngineTypeInfo kTypeInfo;
  static constexpr uint8_t kHighlightOpacity = 200;
  const EngineTypeInfo* GetTypeInfo() const override;
  // The highlight's animation, taken when the item is created.
  void SetStyleName(const std::string& style) { style_ = style; }
  void SetItem(int32_t id, int32_t data) {
    id_ = id;
    data_ = data;
  }
  int32_t GetId() const { return id_; }
  int32_t GetData() const { return data_; }
  ::chess::engine::uiStyleCtrl* GetHighlight() const { return highlight_; }

  // The hidden highlight "项列表"; the text left and vertically centred,
  // not sized to itself.
  BOOL OnCreate(int32_t width, int32_t height) override;
  // The highlight under the text.
  BOOL OnPaint(int32_t x, int32_t y, int32_t width, int32_t height) override;
  void OnMouseEnter() override;
  void OnMouseLeave() override;

 private:
  ::chess::engine::uiStyleCtrl* highlight_ = nullptr;
  int32_t id_ = 0;
  int32_t data_ = 0;
  std::string style_;
};

class uiMenuCtrl : public ::chess::engine::uiStyleCtrl {
 public:
  static const EngineTypeInfo kTypeInfo;
  static constexpr int32_t kItemHeight = 22;
  const EngineTypeInfo* GetTypeInfo() const override;

  // A hidden item brought to the front, else a new "列表项"; its text
  // "  text" in the enabled or disabled colour, taking the mouse only when
  // enabled; then the menu is laid out again.
  void AddItem(int32_t id, int32_t data, const char* text, BOOL enabled);
  // Every item hidden; the menu narrows to the minimum width.
  void Clear();
  // The visible items stacked from the top, each 22 high and as wide as
  // the widest (at least the minimum width); the menu takes their size.
  void Relayout();
  uiListItr* FindHiddenItem() const;
  void SetItemStyle(const std::string& style) { itemStyle_ = style; }
  void SetEnabledColor(uint32_t colour) { enabledColour_ = colour; }
  void SetDisabledColor(uint32_t colour) { disabledColour_ = colour; }
  void SetMinWidth(int32_t width) { minWidth_ = width; }
  int32_t ItemCount() const;

  // The style and the items under a clip to the menu; 0.
  BOOL OnPaint(int32_t x, int32_t y, int32_t width, int32_t height) override;
  // A press of either button on an item: 1088 with its id and data. 0.
  LRESULT OnNotify(GUI* sender, uint32_t code, WPARAM wparam, LPARAM lparam) override;

 private:
  std::string itemStyle_;
  int32_t minWidth_ = 91;
  uint32_t enabledColour_ = 0xFFFFFFFFu;
  uint32_t disabledColour_ = 0xFF4D3C29u;
};

}  // namespace chess::controls
