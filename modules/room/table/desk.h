// One table of the room as the table view shows it: the table picture,
// number, lock and score labels, and per chair the face, name and marks.
// Its elements come from the desk layout (a WidgetLayout shared by all
// desks) and are found by name. `Desk` serves the standard styles,
// `VideoDesk` the video style.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "QrLib/WidgetBuilder/WidgetBuilder.h"
#include "QrLib/WidgetBuilder/WidgetLayout.h"
#include "engine/gui/gui.h"
#include "players_model.h"
#include "protocol/v10/bodies.h"

namespace TableRoomOne {

class LevelTable;

// Notifications of the desks to their event target.
enum DeskNotifyCode : uint32_t {
  kNotifyDeskLButton = 1048,
  kNotifyDeskRButton = 1049,
  kNotifyChairEnter = 1050,
  kNotifyChairLeave = 1051,
  kNotifyChairLButton = 1052,
  kNotifyChairRButton = 1053,
  kNotifyDeskStart = 1056,
  kNotifyMobileEnter = 1058,
  kNotifyMobileLeave = 1059,
};

inline constexpr int kDeskChairSlots = 8;
inline constexpr uint32_t kDeskLabelColour = 0xffffc835u;
inline constexpr uint32_t kVideoDeskLabelColour = 0xffffffffu;
inline constexpr int kDressUpFaceBase = 10001;

// Player fields the desk reads beyond the named ones: the first and third
// of the three words after the net speed are the head identifier and the
// video flag, the first of the two words after them the mobile kind.
inline uint32_t HeadId(const PlayerRecord& p) { return p.info.word_a; }
inline uint32_t VideoFlag(const PlayerRecord& p) { return p.info.word_c; }
inline uint32_t MobileKind(const PlayerRecord& p) { return p.info.word_d; }

// The nickname as a chair shows it: whole up to 10 bytes, else its
// characters up to the first boundary at or past 7 bytes and "...".
std::string ShortChairName(const char* nickname);
// A label text: "<prefix>%d" below 10000, else "<prefix>%0.1f万".
std::string DeskLabelText(const char* prefix, int32_t value);
// "ClothesProps" of [SIGNINPANEL] in the work folder's Config\Config.ini
// ("1" when missing); read again at every chair update.
std::string ReadClothesProps();
// A frame index wrapped into 0..count-1 (0 without frames).
int32_t WrapFrame(int32_t frame, int32_t count);

class Desk : public engine::GUI {
 public:
  static const engine::EngineTypeInfo kTypeInfo;
  Desk();
  ~Desk() override;
  const engine::EngineTypeInfo* GetTypeInfo() const override;

  // --- desk operations ---
  virtual int Init(int chairs);
  virtual void SetTable(const Protocol::V10::TableRecord& record);
  virtual int SetRuleScript(const char* script);
  virtual void SetChairPlayer(int chair, const PlayerRecord* player, const Protocol::V10::RoomInfoRecord* room);
  virtual GUI* GetChairElement(int chair);
  virtual void UpdateFace(const PlayerRecord* player);

  BOOL OnCreate(int32_t width, int32_t height) override;
  void OnLButton(int32_t x, int32_t y, int32_t state) override;
  void OnRButton(int32_t x, int32_t y, int32_t state) override;
  LRESULT OnNotify(GUI* sender, uint32_t code, WPARAM wparam, LPARAM lparam) override;

  void Reset();
  // Empty chairs below the table record's chair count; the first one (255
  // when none) into `first`.
  int CountFreeChairs(uint8_t* first) const;
  uint16_t GetTableNumber() const { return record_->table; }
  void SetTableNumber(uint16_t table) { record_->table = table; }
  const PlayerRecord* GetChairSlot(int chair) const;
  Protocol::V10::TableRecord* GetTableRecord() { return record_.get(); }

  int GetChairDirection(int chair, int chairs);
  int FaceFrame(int level, int sex, int state, int chair, int chairs);

  void SetLayout(const QrLib::WidgetLayout* layout) { layout_ = layout; }
  void SetLevelTable(const LevelTable* levels) { levels_ = levels; }
  void SetCaption(const std::string& caption) { caption_ = caption; }
  void SetHome(int32_t x, int32_t y) { home_x_ = x, home_y_ = y; }
  int32_t home_x() const { return home_x_; }
  int32_t home_y() const { return home_y_; }
  int chairs() const { return chairs_; }
  GUI* Find(const char* name) const;
  GUI* FindChairPart(const char* part, int chair) const;

 protected:
  virtual bool IsVideo() const { return false; }
  uint32_t LabelColour() const { return IsVideo() ? kVideoDeskLabelColour : kDeskLabelColour; }
  // The dress-up face (head identifier past 10001) or the level face.
  void ShowFace(int chair, const PlayerRecord& player, bool dress_up);
  // The member, camera and mobile marks and the name of a seated player.
  void ShowMarks(int chair, const PlayerRecord& player, const Protocol::V10::RoomInfoRecord* room);
  // The avatar level of a player by the level table.
  int PlayerLevel(const PlayerRecord& player) const;
  static int SexOf(const PlayerRecord& player);
  void SetFace(GUI* face, int32_t frame);

  int32_t home_x_ = 0, home_y_ = 0;
  std::string caption_;
  uint32_t reserved_ = 0;
  std::unique_ptr<QrLib::WidgetBuilder> elements_;
  const QrLib::WidgetLayout* layout_ = nullptr;
  const LevelTable* levels_ = nullptr;
  std::unique_ptr<Protocol::V10::TableRecord> record_;
  const PlayerRecord* slots_[kDeskChairSlots] = {};
  int chairs_ = 0;
};

class VideoDesk : public Desk {
 public:
  static const engine::EngineTypeInfo kTypeInfo;
  const engine::EngineTypeInfo* GetTypeInfo() const override;
  void SetChairPlayer(int chair, const PlayerRecord* player, const Protocol::V10::RoomInfoRecord* room) override;
  void UpdateFace(const PlayerRecord* player) override;

 protected:
  bool IsVideo() const override { return true; }
};

}  // namespace TableRoomOne
