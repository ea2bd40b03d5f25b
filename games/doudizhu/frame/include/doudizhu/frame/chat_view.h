// The right panel's chat view (coloured lines that wrap, a scroll bar) and
// score list (four rows: name, score gained, points, wealth), both cut from
// the skin texture "frame.MainWnd".
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "doudizhu/engine/gui/gui.h"
#include "doudizhu/engine/logic/game_logic_area.h"
#include "doudizhu/engine/scene/scene_functions.h"
#include "doudizhu/engine/scroll_bar/ui_scroll_bar.h"
#include "doudizhu/engine/widgets/widgets.h"

namespace doudizhu {

inline constexpr const char* kFrameSkin = "frame.MainWnd";
// A row of the score list was picked: the name, or null for none.
inline constexpr int32_t kNotifyPlayerPicked = 11224;
inline constexpr int kChatWrapLimit = 29;
inline constexpr size_t kChatWrapSize = 10240;

// Line breaks before a single-byte character once the line holds 28 bytes,
// before a double-byte one when it would pass 29; cut to `capacity`.
void WrapChatText(const char* text, char* out, size_t capacity, int limit = kChatWrapLimit);

class ChatTextList : public engine::GUI {
 public:
  static const engine::EngineTypeInfo kTypeInfo;
  ~ChatTextList() override;
  const engine::EngineTypeInfo* GetTypeInfo() const override;
  int OnPaint(int32_t x, int32_t y, int32_t width, int32_t height) override;
  int OnSize(int32_t width, int32_t height) override;

  // Pixels between two lines, and between the wrapped lines of one text.
  static constexpr int32_t kLineGap = 4;

  // One line control of the wrapped text, the newest at the bottom.
  int AddLine(uint32_t colour, const char* text);
  // The last line's bottom at the list's height + offset, the others above
  // with a gap between.
  void StackFrom(int32_t offset);
  // The lines' height (each with its gap) beyond the list's.
  int32_t Overflow() const;

 private:
  std::vector<std::unique_ptr<engine::uiTextCtrl>> pool_;
  // The lines' font: the scene's text font with the gap between wrapped lines.
  engine::SceneFont font_;
};

class uiTextView : public engine::GUI {
 public:
  static const engine::EngineTypeInfo kTypeInfo;
  const engine::EngineTypeInfo* GetTypeInfo() const override;
  int OnCreate(int32_t width, int32_t height) override;
  int OnSize(int32_t width, int32_t height) override;
  void OnNotify(engine::GUI* sender, int32_t code, WPARAM wparam, LPARAM lparam) override;

  void AddLine(uint32_t colour, const char* text);
  ChatTextList* list() const { return list_; }
  engine::uiScrollBar* scroll_bar() const { return scroll_; }

 private:
  void UpdateScroll();

  engine::GUI* top_ = nullptr;
  engine::GUI* centre_ = nullptr;
  engine::GUI* bottom_ = nullptr;
  ChatTextList* list_ = nullptr;
  engine::uiScrollBar* scroll_ = nullptr;
};

class ScoreRow : public engine::GUI {
 public:
  static const engine::EngineTypeInfo kTypeInfo;
  const engine::EngineTypeInfo* GetTypeInfo() const override;
  int OnCreate(int32_t width, int32_t height) override;
  void OnLButton(int32_t x, int32_t y, int32_t state) override;

  void SetData(const engine::SeatPlayer& player, int32_t score_gained, int32_t wealth, int32_t points, int32_t flags);
  void Clear();
  engine::uiTextCtrl* name() const { return texts_[0]; }
  engine::uiTextCtrl* score_gained() const { return texts_[1]; }
  engine::uiTextCtrl* points() const { return texts_[2]; }
  engine::uiTextCtrl* wealth() const { return texts_[3]; }

 private:
  engine::uiTextCtrl* texts_[4] = {};
};

class uiPlayerList : public engine::GUI {
 public:
  static const engine::EngineTypeInfo kTypeInfo;
  static constexpr int kRows = 4;
  const engine::EngineTypeInfo* GetTypeInfo() const override;
  int OnCreate(int32_t width, int32_t height) override;
  void OnNotify(engine::GUI* sender, int32_t code, WPARAM wparam, LPARAM lparam) override;
  void OnMouseLeave() override;
  void OnLButton(int32_t x, int32_t y, int32_t state) override;

  void SetRow(int row, const engine::SeatPlayer& player, int32_t score_gained, int32_t wealth, int32_t points,
              int32_t flags);
  void ClearRows();
  ScoreRow* row(int index) const { return rows_[index]; }
  engine::GUI* highlight() const { return highlight_; }

 private:
  engine::GUI* highlight_ = nullptr;
  ScoreRow* rows_[kRows] = {};
};

// The name as the score list shows it: up to 8 bytes whole, a longer one
// cut after the character that reaches 8 bytes, then "...".
std::string ScoreRowName(const char* name);

}  // namespace doudizhu
