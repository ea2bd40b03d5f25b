// The chat and system text view: a list of at most 300 wrapped lines,
// newest at the bottom, and a vertical scroll bar whose end shows them.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "tilematch/engine/controls/controls.h"
#include "tilematch/engine/gui/gui.h"

namespace tilematch::client {

class TextItemList : public engine::GUI {
 public:
  static constexpr int kMaxLines = 300;
  static constexpr int kWrapBytes = 24;

  static const engine::TypeInfo kTypeInfo;
  const engine::TypeInfo* GetTypeInfo() override;
  void OnSize(int32_t width, int32_t height) override;

  // Wraps the text into 23-byte display lines; the oldest line makes room
  // when 300 are shown.
  void AddLine(uint32_t colour, const char* text);
  // Lines stacked upwards from the bottom edge, moved down by `offset`;
  // lines not wholly inside the list are hidden.
  void Layout(int32_t offset);
  // Height of all lines (each with a pixel between) beyond the list's own.
  int32_t Overflow() const;
  int32_t offset() const { return offset_; }

 private:
  std::vector<std::unique_ptr<engine::uiTextCtrl>> pool_;  // lines out of the tree, for reuse
  int32_t offset_ = 0;
};

class TextView : public engine::GUI {
 public:
  static constexpr int32_t kWheelStep = 10;

  static const engine::TypeInfo kTypeInfo;
  const engine::TypeInfo* GetTypeInfo() override;
  BOOL OnCreate(int32_t width, int32_t height) override;
  void OnSize(int32_t width, int32_t height) override;
  void OnMouseWheel(int32_t x, int32_t y, int32_t delta) override;
  LRESULT OnNotify(GUI* sender, UINT code, WPARAM wparam, LPARAM lparam) override;

  void AppendLine(uint32_t colour, const char* text);
  TextItemList* list() const { return list_; }
  engine::uiScrollBar* bar() const { return bar_; }

 private:
  void FollowBar();
  void ScrollToNewest();

  TextItemList* list_ = nullptr;  // children
  engine::uiScrollBar* bar_ = nullptr;
};

}  // namespace tilematch::client
