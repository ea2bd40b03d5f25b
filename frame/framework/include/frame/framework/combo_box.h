// The drop-down choice control of the 1.0.928.0 build: a background
// picture, a read-only edit with the chosen text, a drop-down button and
// text items that slide open below the edit; a click on an item chooses
// it, losing a shell role closes the list.
#pragma once

#include <cstdint>
#include <vector>

#include "frame/framework/adapter.h"

namespace frame {

// The looks of a combo box: the background's resource and the drop-down
// button's skin.
struct ComboBoxStyle {
  char background[260] = {};
  char button[260] = {};
};

// One text item of the open list: a black frame, the inside white (blue
// 0xFF316AC5 while the mouse is over it), the text black (white while
// hovered) 3 pixels in from the left.
class uiComboBoxItem : public adapter::TextCtrl {
 public:
  static const engine::EngineTypeInfo kTypeInfo;  // {"uiComboBoxItem", base "uiTextCtrl"}

  const engine::EngineTypeInfo* GetTypeInfo() const override;
  BOOL OnPaint(int32_t x, int32_t y, int32_t width, int32_t height) override;
  void OnMouseEnter() override;
  void OnMouseLeave() override;
  bool hovered() const { return hovered_; }

 private:
  bool hovered_ = false;
  // Where the frame and fill were last drawn: a move redraws both places.
  RECT painted_{};
};

class uiComboBox : public adapter::Element {
 public:
  static const engine::EngineTypeInfo kTypeInfo;  // {"uiComboBox", base "GUI"}
  static constexpr uint32_t kItemTextColour = 0xFF000000u;

  uiComboBox() = default;
  const engine::EngineTypeInfo* GetTypeInfo() const override;

  // Copies the style and creates the control with its children (background,
  // edit "6", button); 1 on success.
  BOOL Create(const char* name, const ComboBoxStyle& style, int32_t width, int32_t item_height,
              adapter::Element* event_target);
  // Appends a hidden item with the text; 0 in every case.
  int AddItem(const char* text);
  const char* GetText() const;
  int32_t SetText(const char* text);
  // Every item hidden and back at 0, 0; the control as high as the background.
  void CloseList();
  // The items slide to their places below the background; the control grows.
  void OpenList();

  BOOL OnCreate(int32_t width, int32_t height) override;
  void OnSize(int32_t width, int32_t height) override;
  void OnShellRole(int32_t role, BOOL on) override;
  LRESULT OnNotify(adapter::Element* sender, uint32_t code, WPARAM wparam, LPARAM lparam) override;

  adapter::Element* background() const { return background_; }
  adapter::EditCtrl* edit() const { return edit_; }
  adapter::Button* button() const { return button_; }
  const std::vector<uiComboBoxItem*>& items() const { return items_; }

 private:
  int32_t BackgroundHeight() const;

  ComboBoxStyle style_;
  int32_t item_height_ = 0;
  adapter::Element* background_ = nullptr;
  adapter::EditCtrl* edit_ = nullptr;
  adapter::Button* button_ = nullptr;
  std::vector<uiComboBoxItem*> items_;
};

}  // namespace frame
