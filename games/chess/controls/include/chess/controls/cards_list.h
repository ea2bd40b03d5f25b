// A panel listing groups of cards, a row each: a caption, a read-only hand
// and a hint over it that lights under the mouse. Pressing a row reports its
// value (1121) and closes the panel; its rows are recycled.
#pragma once

#include "chess/controls/card_hand.h"
#include "chess/engine/base_controls.h"
#include "chess/engine/text_ctrl.h"

#include <string>
#include <vector>

namespace chess::controls {

inline constexpr uint32_t kNotifyCardsRowPressed = 1121;  // wParam the row's value

struct CardsListRow {
  uiPlayCards* hand = nullptr;
  ::chess::engine::uiTextCtrl* caption = nullptr;
  ::chess::engine::uiStyleCtrl* hint = nullptr;
  int32_t value = 0;
};

class uiCardsList : public ::chess::engine::uiStyleCtrl {
 public:
  static const EngineTypeInfo kTypeInfo;
  const EngineTypeInfo* GetTypeInfo() const override;
  ~uiCardsList() override;

  // The close button "关闭按钮" of the close style.
  BOOL OnCreate(int32_t width, int32_t height) override;
  LRESULT OnNotify(GUI* sender, uint32_t code, WPARAM wparam, LPARAM lparam) override;

  virtual void ClearRows();
  virtual int AddRow(const CardCodes& codes, const std::string& caption, int32_t value);
  virtual void LayoutRows();
  virtual int GetRow(CardsListRow* row);
  virtual int ReleaseRow(CardsListRow& row);
  virtual void DestroyPool();

  void SetHintStyle(const std::string& style) { hintStyle_ = style; }
  void SetCloseStyle(const std::string& style) { closeStyle_ = style; }
  void SetGroup(uint8_t group) { group_ = group; }
  void SetCaptionColor(uint32_t color) { captionColor_ = color; }
  void SetCaptionBackColor(uint32_t color) { captionBackColor_ = color; }
  void SetColumnSpacing(int32_t spacing) { columnSpacing_ = spacing; }

  const std::vector<CardsListRow>& rows() const { return rows_; }
  size_t PooledRows() const { return pool_.size(); }
  ::chess::engine::uiButton* closeButton() const { return close_; }
  const std::string& hintStyle() const { return hintStyle_; }
  const std::string& closeStyle() const { return closeStyle_; }
  uint8_t group() const { return group_; }
  uint32_t captionColor() const { return captionColor_; }
  uint32_t captionBackColor() const { return captionBackColor_; }
  int32_t columnSpacing() const { return columnSpacing_; }

 private:
  std::vector<CardsListRow> rows_;
  std::vector<CardsListRow> pool_;
  ::chess::engine::uiButton* close_ = nullptr;
  DWORD captionFont_ = 0;
  uint32_t captionColor_ = 0xFFFFFFFFu;
  uint32_t captionBackColor_ = 0;
  int32_t columnSpacing_ = 20;
  uint8_t group_ = 0;
  std::string hintStyle_ = "Cards.CardsListHint";
  std::string closeStyle_ = "Cards.CardsListBtnClose";
};

}  // namespace chess::controls
