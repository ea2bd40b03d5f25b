// The small dialogs of the room panel: the table settings panel, the table
// password dialog, the find-player dialog and the loudspeaker dialog, and
// the number edit they share. Each reports its result to its event target
// (the controller) by a notification.
#pragma once

#include <cstdint>
#include <string>

#include "engine/controls/button.h"
#include "engine/controls/edit_ctrl.h"
#include "engine/controls/style_ctrl.h"
#include "engine/controls/text_ctrl.h"
#include "room_strings.h"

class GameCatalogObject;

namespace TableRoomOne {

class PlayersModel;
class TableViewOps;

enum DialogNotifyCode : uint32_t {
  kNotifyLoudspeakerSend = 1041,
  kNotifyDeskRulesConfirmed = 1046,
  kNotifyTablePassword = 1047,
  kNotifyLoudspeakerClosed = 1124,
};

inline constexpr uint32_t kDialogRed = 0xFFFF0000u;
inline constexpr uint32_t kDialogBlack = 0xFF000000u;
inline constexpr int kMemberPageUrlId = 11;


class NumberEdit : public engine::uiEditCtrl {
 public:
  static const engine::EngineTypeInfo kTypeInfo;
  const engine::EngineTypeInfo* GetTypeInfo() const override;
  LRESULT FilterChar(uint32_t character) override;
  void OnTextChanged() override;
  virtual int AcceptsKey(uint32_t character, int extended);
  virtual void Clamp();

  void SetFreeText(int on) { free_text_ = on; }
  void SetRange(int64_t minimum, int64_t maximum) { min_ = minimum, max_ = maximum; }
  // The text as a number; empty is 0.
  int64_t Value() const;

 private:
  int32_t free_text_ = 0;
  int64_t min_ = 0;
  int64_t max_ = 0;
};

// The 64-byte table rules record.
struct DeskRules {
  static constexpr size_t kSize = 64;
  uint8_t bytes[kSize] = {};
};

// The values put into the member page's address.
struct MemberPageValues {
  uint32_t area_id = 0;
  uint32_t number_id = 0;
  std::string account;
  uint32_t game_id = 0;
  uint32_t room_id = 0;
};

// The five macros of the room's page addresses replaced, every value
// form-encoded.
void ExpandMemberMacros(std::string& address, const MemberPageValues& values);

// Opens the catalogue's member page (entry 11) with the values form-encoded
// into its five macros; only an http or https address is opened. False when
// there is no page or the address is refused.
bool OpenMemberPage(GameCatalogObject* catalog, const MemberPageValues& values, HWND owner);

class uiDeskRule : public engine::uiStyleCtrl {
 public:
  static const engine::EngineTypeInfo kTypeInfo;
  // The boxes in flag-bit order of the record.
  enum Box { kValueless = 0, kDisconnect, kMinScore, kMaxScore, kMinWealth, kMaxWealth, kBoxes };
  static constexpr int kPasswordChars = 19;

  const engine::EngineTypeInfo* GetTypeInfo() const override;
  BOOL OnCreate(int32_t width, int32_t height) override;
  void OnSize(int32_t width, int32_t height) override;
  LRESULT OnNotify(GUI* sender, uint32_t code, WPARAM wparam, LPARAM lparam) override;

  int ShowRules(const DeskRules& rules, int member);
  int ReadRules(DeskRules* out);
  void SetMemberPage(GameCatalogObject* catalog, const MemberPageValues& values) {
    catalog_ = catalog, member_values_ = values;
  }
  // Opens the member page (http and https only); false when there is none.
  bool OpenMemberPage();

  engine::uiPushButton* box(Box b) const { return boxes_[b]; }
  NumberEdit* edit(Box b) const { return b == kValueless ? nullptr : edits_[b]; }
  NumberEdit* password() const { return password_; }
  engine::uiButton* member_button() const { return member_; }
  engine::uiButton* ok_button() const { return ok_; }
  engine::uiButton* close_button() const { return close_; }
  engine::uiTextCtrl* note() const { return note_; }

 private:
  engine::uiButton* close_ = nullptr;
  engine::uiButton* ok_ = nullptr;
  engine::uiButton* member_ = nullptr;
  engine::uiTextCtrl* note_ = nullptr;
  engine::uiPushButton* unused_box_ = nullptr;
  engine::uiPushButton* boxes_[kBoxes] = {};
  NumberEdit* edits_[kBoxes] = {};
  NumberEdit* password_ = nullptr;
  GameCatalogObject* catalog_ = nullptr;
  MemberPageValues member_values_;
};

class TablePasswordDialog : public engine::uiStyleCtrl {
 public:
  static const engine::EngineTypeInfo kTypeInfo;
  const engine::EngineTypeInfo* GetTypeInfo() const override;
  BOOL OnCreate(int32_t width, int32_t height) override;
  LRESULT OnNotify(GUI* sender, uint32_t code, WPARAM wparam, LPARAM lparam) override;

  int Open(uint16_t table, uint8_t chair);
  uint16_t table() const { return table_; }
  uint8_t chair() const { return chair_; }
  const char* password() const { return edit_ ? edit_->GetText() : ""; }
  NumberEdit* edit() const { return edit_; }
  engine::uiButton* ok_button() const { return ok_; }
  engine::uiButton* cancel_button() const { return cancel_; }

 private:
  NumberEdit* edit_ = nullptr;
  engine::uiButton* ok_ = nullptr;
  engine::uiButton* cancel_ = nullptr;
  uint16_t table_ = 0xFFFF;
  uint8_t chair_ = 0xFF;
};

class FindPlayerDialog : public engine::uiStyleCtrl {
 public:
  static const engine::EngineTypeInfo kTypeInfo;
  const engine::EngineTypeInfo* GetTypeInfo() const override;
  BOOL OnCreate(int32_t width, int32_t height) override;
  void OnSize(int32_t width, int32_t height) override;
  void OnShow(BOOL visible) override;
  LRESULT OnNotify(GUI* sender, uint32_t code, WPARAM wparam, LPARAM lparam) override;

  void SetSources(const PlayersModel* players, TableViewOps* tables) { players_ = players, tables_ = tables; }
  // What OK does with the typed nickname.
  void Find();
  engine::uiEditCtrl* edit() const { return edit_; }
  engine::uiTextCtrl* info() const { return info_; }
  engine::uiButton* ok_button() const { return ok_; }

 private:
  engine::uiButton* close_ = nullptr;
  engine::uiButton* ok_ = nullptr;
  engine::uiEditCtrl* edit_ = nullptr;
  engine::uiTextCtrl* info_ = nullptr;
  const PlayersModel* players_ = nullptr;
  TableViewOps* tables_ = nullptr;
};

class LoudspeakerEdit : public engine::uiEditCtrl {
 public:
  static const engine::EngineTypeInfo kTypeInfo;
  const engine::EngineTypeInfo* GetTypeInfo() const override;
  void OnKey(UINT key, LPARAM lparam, BOOL down) override;
  void OnChar(UINT character, LPARAM lparam) override;
  void SetPastePermission(int allowed) { paste_ = allowed; }

 private:
  int paste_ = 0;
};

class LoudspeakerDialog : public engine::uiStyleCtrl {
 public:
  static const engine::EngineTypeInfo kTypeInfo;
  static constexpr int kMaxChars = 256;
  const engine::EngineTypeInfo* GetTypeInfo() const override;
  BOOL OnCreate(int32_t width, int32_t height) override;
  LRESULT OnNotify(GUI* sender, uint32_t code, WPARAM wparam, LPARAM lparam) override;

  void Open(const char* prompt, int paste_permission, GUI* anchor);
  void Send();
  LoudspeakerEdit* edit() const { return edit_; }
  engine::uiTextCtrl* prompt() const { return prompt_; }
  engine::uiTextCtrl* note() const { return note_; }

 private:
  engine::uiTextCtrl* prompt_ = nullptr;
  engine::uiTextCtrl* note_ = nullptr;
  engine::uiButton* close_ = nullptr;
  engine::uiButton* ok_ = nullptr;
  LoudspeakerEdit* edit_ = nullptr;
  char sent_[1024] = {};
};

}  // namespace TableRoomOne
