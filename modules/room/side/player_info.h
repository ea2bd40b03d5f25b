// The own player's info page of the side panel: PlayerInfoPanel with its
// ten text lines, the face frame and the member button, and FacePicture,
// the element that shows a player's photo from the face folder.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "engine/controls/button.h"
#include "engine/controls/style_ctrl.h"
#include "engine/controls/text_ctrl.h"
#include "room_dialogs.h"

class GameCatalogObject;

namespace TableRoomOne {

struct PlayerRecord;
class WebStrip;

// "空闲", "坐下", "准备", "开始", "游戏"; any other state "空闲".
const char* StateText(uint16_t state);

class FacePicture : public engine::GUI {
 public:
  static const engine::EngineTypeInfo kTypeInfo;
  ~FacePicture() override;
  const engine::EngineTypeInfo* GetTypeInfo() const override;
  BOOL OnPaint(int32_t x, int32_t y, int32_t width, int32_t height) override;

  // Size 1 "z", 4 "m", 2 "s", else no suffix: "Face\<id>\<id><suffix>.jpg"
  // of the engine base directory. A file that exists and is not empty is
  // loaded as the pending texture; whether one was found.
  bool SetFace(uint32_t number_id, int size);
  DWORD current() const { return current_; }
  DWORD pending() const { return pending_; }

 private:
  DWORD current_ = 0;
  DWORD pending_ = 0;
};

class PlayerInfoPanel : public engine::uiStyleCtrl {
 public:
  static const engine::EngineTypeInfo kTypeInfo;
  static constexpr int kLines = 10;
  static constexpr uint32_t kLineColour = 0xFF222222u;

  ~PlayerInfoPanel() override;
  const engine::EngineTypeInfo* GetTypeInfo() const override;
  BOOL OnCreate(int32_t width, int32_t height) override;
  void OnSize(int32_t width, int32_t height) override;
  void OnShow(BOOL visible) override;
  LRESULT OnNotify(GUI* sender, uint32_t code, WPARAM wparam, LPARAM lparam) override;

  void ShowPlayer(const PlayerRecord* record);
  // A line outside 0..9 is ignored.
  void SetLineText(int line, const char* text);
  void SetLineNumber(int line, int32_t value);
  void SetLineInt64(int line, int64_t value);

  // Where the member button's page comes from and what goes into it.
  void SetMemberPage(GameCatalogObject* catalog, std::function<MemberPageValues()> values) {
    catalog_ = catalog, member_values_ = std::move(values);
  }
  void SetCatalog(GameCatalogObject* catalog) { catalog_ = catalog; }
  bool OpenMemberPage();

  engine::uiTextCtrl* line(int n) const;
  engine::uiButton* member_button() const { return member_; }
  FacePicture* face() const { return face_; }
  GUI* default_face() const { return default_face_; }
  GUI* face_frame() const { return frame_; }

 private:
  DWORD font_ = 0;
  GUI* frame_ = nullptr;
  WebStrip* web_ = nullptr;
  GUI* default_face_ = nullptr;
  GUI* self_info_ = nullptr;
  GUI* record_info_ = nullptr;
  GUI* widgets_[12] = {};
  FacePicture* face_ = nullptr;
  engine::uiButton* member_ = nullptr;
  std::map<int, engine::uiTextCtrl*> lines_;
  GameCatalogObject* catalog_ = nullptr;
  std::function<MemberPageValues()> member_values_;
};

}  // namespace TableRoomOne
