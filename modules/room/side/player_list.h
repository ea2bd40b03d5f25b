// The player list: PlayerListView, the engine element that
// listens to the players model and hosts the window, and PlayerListCtrl,
// the report-mode list control (the kit's QrListCtrl with a QrHeaderCtrl)
// with owner-drawn rows, sorting with the own player first, the hover tip
// and the context menu.
#pragma once

#include <cstdint>
#include <string>

#include "QrLib/Controls/QrListCtrl.h"
#include "QrLib/Controls/QrSkinMenu.h"
#include "QrLib/Painter/SkinFrame.h"
#include "engine/controls/style_ctrl.h"
#include "platform/gdi/owned.h"
#include "commands/room_commands.h"
#include "player_columns.h"
#include "player_tips.h"
#include "players_model.h"

class IImSession;

namespace TableRoomOne {

// The messages the list sends its parent window. Both carry a record's
// address in their long parameter: they stay within the process (the
// desktop bus never delivers 0x84C to another process).
inline constexpr UINT kPlayerMenuMessage = 0x84C;     // word: 261, 264, 265 or 266
inline constexpr WPARAM kPlayerClickedCommand = 1025;  // WM_COMMAND, long: a 248-byte copy
// The context menu's commands are the player menu's (room_commands.h).
// Module resources of the list.
inline constexpr int kScrollSkinBitmap = 118;
inline constexpr int kListIconsBitmap = 122;
inline constexpr int kScrollSkinBitmapGrey = 124;
inline constexpr int kListControlId = 65535;
inline constexpr int kListRowHeight = 18;
inline constexpr int kListHeaderHeight = 15;

// Colours of the rows (RGB).
inline constexpr COLORREF kHotRowColour = RGB(235, 238, 241);
inline constexpr COLORREF kSelectedRowColour = RGB(255, 231, 165);
inline constexpr COLORREF kGridColour = RGB(205, 214, 223);
inline constexpr COLORREF kRowTextColour = RGB(0, 4, 16);
inline constexpr COLORREF kSelectedTextColour = RGB(0, 4, 2);
inline constexpr COLORREF kMemberTextColour = RGB(255, 0, 0);

// Images of the 16 x 16 list (bitmap 122).
enum PlayerListImage { kImageBlank = 0, kImageMale = 1, kImageFemale = 2, kImageMember2 = 3, kImageMember1 = 4, kImageState0 = 5 };

// The contact service the context menu asks (the room's, module-wide;
// null: no friend or blacklist items). Set by the room.
IImSession* RoomContacts();

class PlayerListCtrl : public QrLib::QrListCtrl {
 public:
  PlayerListCtrl();
  ~PlayerListCtrl() override;

  // Another column definition document (before the columns are inserted).
  void LoadColumns(const char* document) { columns_.Load(document); }

  // After the window exists: image list, tips, menu, the header's skin and
  // height, the tip frame.
  bool Initialise();

  // --- the Part's virtual operations, in order ---
  void DrawItem(LPDRAWITEMSTRUCT dis) override;
  virtual void SortItems();
  virtual void ShowTipForItem(int row);

  const ColumnDefinitions& columns() const { return columns_; }
  // The own player's pair.
  void SetOwnPlayer(uint32_t number_id, uint32_t area_id) { own_number_ = number_id, own_area_ = area_id; }
  void SetAnonymous(bool on) { anonymous_ = on; }
  void SetIconMask(bool on) { icon_mask_ = on; }
  bool anonymous() const { return anonymous_; }
  bool icon_mask() const { return icon_mask_; }
  // The kit's direction flag: set by a click on a new column, toggled on
  // the sort column; set means descending here.
  bool Descending() const { return Ascending(); }
  const PlayerRecord* RowRecord(int row) const;
  int SelectedRow() const { return GetNextItem(-1, LVNI_SELECTED); }
  const Protocol::V10::PlayerInfoRecord& clicked_copy() const { return clicked_; }

  QrTipUserInfo& tip() { return tip_; }
  QrTipUserInfoEx& detail_tip() { return detail_tip_; }
  QrLib::QrSkinMenu& menu() { return menu_; }
  QrLib::QrHeaderCtrl& header() { return header_; }
  CImageList& images() { return images_; }
  // Full redraws of the whole window asked by the view.
  int full_redraws() const { return full_redraws_; }
  void RedrawNow();

  LRESULT WindowProc(UINT message, WPARAM wparam, LPARAM lparam) override;

 protected:
  void Sort() override { SortItems(); }
  void OnHotRowChanged(int row) override { ShowTipForItem(row); }
  void OnLButtonDown(UINT flags, CPoint point) override;
  void OnRButtonDown(UINT flags, CPoint point) override;
  BOOL OnCommand(WPARAM wparam, LPARAM lparam) override;
  void OnDestroy() override;

 private:
  static int CALLBACK CompareRows(LPARAM a, LPARAM b, LPARAM self);
  int Compare(const PlayerRecord* a, const PlayerRecord* b) const;
  void ShowMenu(CPoint client_point);

  CImageList images_;
  ColumnDefinitions columns_;
  QrTipUserInfo tip_;
  QrTipUserInfoEx detail_tip_;
  QrTipListEmpty empty_tip_;
  QrLib::QrSkinMenu menu_;
  QrLib::QrHeaderCtrl header_;
  QrLib::SkinFrame tip_frame_;
  Protocol::V10::PlayerInfoRecord clicked_{};
  uint32_t own_number_ = 0, own_area_ = 0;
  bool anonymous_ = false;
  bool icon_mask_ = false;
  int full_redraws_ = 0;
  COLORREF hot_colour_ = kHotRowColour;
  COLORREF selected_colour_ = kSelectedRowColour;
  COLORREF text_colour_ = kRowTextColour;
  COLORREF selected_text_colour_ = kSelectedTextColour;
};

class PlayerListView : public engine::uiStyleCtrl, public PlayersListener {
 public:
  static const engine::EngineTypeInfo kTypeInfo;
  static constexpr size_t kMaskSize = 64;

  // Listens to the model for its whole life.
  explicit PlayerListView(PlayersModel& model);
  ~PlayerListView() override;
  const engine::EngineTypeInfo* GetTypeInfo() const override;

  BOOL OnCreate(int32_t width, int32_t height) override;
  void OnSize(int32_t width, int32_t height) override;
  void OnMove(int32_t x, int32_t y) override;
  void OnShow(BOOL visible) override;
  void OnDetach(BOOL deleting) override;

  // The control window under `parent` (OnCreate gives the shell window):
  // columns, full-row selection, scroll-bar skin 118. 1 on success.
  BOOL CreateControl(HWND parent);
  // The window at (2, 2) of the element, 4 pixels smaller each way.
  void PlaceWindow();

  void SetColumnMask(int id, const char* text);
  void ClearColumnMasks();
  const char* ColumnMask(int id) const { return id >= 0 && id < kPlayerColumnIds ? masks_[id] : ""; }
  // The scroll-bar skin again: 124 when SKIN_INDEX is "1", else 118.
  void ApplySkinIndex();
  HBITMAP scroll_skin() const { return current_skin_; }

  // What the controller writes when it enters a room.
  void SetOwnPlayer(uint32_t number_id, uint32_t area_id);
  void SetAnonymous(bool on);
  void SetIconMask(bool on);
  bool anonymous() const { return anonymous_; }
  bool icon_mask() const { return icon_mask_; }

  PlayerListCtrl& control() { return control_; }
  // The row of a record, -1 when it has none.
  int FindRow(const PlayerRecord* record) const;

  // PlayersListener, in binding order (a null record is ignored).
  void PlayerUpdated(PlayerRecord* record, int redraw) override;
  void PlayerRemoved(PlayerRecord* record, int flag) override;
  void PlayerAdded(PlayerRecord* record, int redraw) override;
  void PlayersCleared() override;

 private:
  void FillRow(int row, PlayerRecord* record, int redraw);

  PlayersModel& model_;
  PlayerListCtrl control_;
  platform::gdi::OwnedObject skin_normal_;  // 118
  platform::gdi::OwnedObject skin_grey_;    // 124
  HBITMAP current_skin_ = 0;
  uint32_t own_number_ = 0, own_area_ = 0;
  bool anonymous_ = false;
  bool icon_mask_ = false;
  char masks_[kPlayerColumnIds][kMaskSize] = {};
};

}  // namespace TableRoomOne
