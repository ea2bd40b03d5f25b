// The props panel of the side panel: the own player's props five at a time,
// each an icon with its count, paged by two buttons; a click on an icon tells
// how the props is used or starts its use.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/controls/button.h"
#include "engine/controls/text_ctrl.h"
#include "engine/gui/gui.h"

class GameCatalogObject;

namespace TableRoomOne {

class PlayerProps;

// The room window's commands and the notifications the panel sends.
inline constexpr WPARAM kCommandUseLoudspeaker = 12829;
inline constexpr WPARAM kCommandLoudspeakerPage = 12830;
inline constexpr uint32_t kNotifyScoreReset = 1026;
inline constexpr uint32_t kNotifyReloadProps = 18;
inline constexpr uint32_t kRoomNoticeKind = 8193;
inline constexpr int kLoudspeakerPageUrlId = 25;

class ItemCase : public engine::GUI {
 public:
  static const engine::EngineTypeInfo kTypeInfo;
  const engine::EngineTypeInfo* GetTypeInfo() const override;
  BOOL OnCreate(int32_t width, int32_t height) override;
  void OnMouseEnter() override;
  void OnMouseLeave() override;
  void OnLButton(int32_t local_x, int32_t local_y, int32_t state) override;

  // The icon "Items.Icons_<id>" (loaded from Theme\Props\<id>.png of the
  // area folder, else the work folder), or "Items.ItemIcon" without one.
  void SetItem(uint32_t id, uint32_t count);
  // No props: the count text cleared and no look.
  void Clear();

  uint32_t id() const { return id_; }
  uint32_t count() const { return count_; }
  engine::uiTextCtrl* count_text() const { return text_; }
  // The look's name ("" for none).
  const std::string& look() const { return look_; }

 private:
  uint32_t id_ = 0;
  uint32_t count_ = 0;
  engine::uiTextCtrl* text_ = nullptr;
  std::string look_;
};

class ItemView : public engine::GUI {
 public:
  static const engine::EngineTypeInfo kTypeInfo;
  static constexpr int kCases = 5;

  ~ItemView() override;
  const engine::EngineTypeInfo* GetTypeInfo() const override;
  BOOL OnCreate(int32_t width, int32_t height) override;
  LRESULT OnNotify(GUI* sender, uint32_t code, WPARAM wparam, LPARAM lparam) override;

  // The props shown and observed (null: none); the room notice (text, kind).
  void Init(PlayerProps* props, std::function<void(const char*, uint32_t)> notice);
  void SetCatalog(GameCatalogObject* catalog) { catalog_ = catalog; }
  // Up to five props from `first` (clamped to the last five).
  void ShowPage(int first);
  // What a click on a case with that props does.
  void UseItem(uint32_t id);

  int first() const { return first_; }
  ItemCase* item_case(int n) const { return n >= 0 && n < kCases ? cases_[n] : nullptr; }
  engine::uiButton* previous_button() const { return previous_; }
  engine::uiButton* next_button() const { return next_; }
  engine::uiButton* refresh_button() const { return refresh_; }

 private:
  void Notice(const char* text);

  PlayerProps* props_ = nullptr;
  std::function<void(const char*, uint32_t)> notice_;
  GameCatalogObject* catalog_ = nullptr;
  engine::uiButton* previous_ = nullptr;
  engine::uiButton* next_ = nullptr;
  engine::uiButton* refresh_ = nullptr;
  int first_ = 0;
  ItemCase* cases_[kCases] = {};
  engine::uiTextCtrl* caption_ = nullptr;
};

}  // namespace TableRoomOne
