// The room's side panel: a tab bar over three pages (the own player's
// info, the player list, the current game's room tree), the props panel,
// the notice strip, the public chat view and the chat bar; and the split
// buttons that collapse and expand it.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "gametree/QrGameTree.h"
#include "engine/controls/button.h"
#include "engine/controls/edit_ctrl.h"
#include "engine/controls/style_ctrl.h"
#include "platform/mfc/afxcmn.h"
#include "room_dialogs.h"

class CatalogNode;
class GameCatalogObject;

namespace TableRoomOne {

class ChatPageView;
class ItemView;
class PlayerInfoPanel;
class PlayerListView;
class PlayerProps;
class PlayersModel;
class WebStrip;
struct PlayerRecord;

// Tabs of the side panel.
inline constexpr uint32_t kTabPersonal = 8244;
inline constexpr uint32_t kTabPlayers = 8245;
inline constexpr uint32_t kTabRooms = 8246;
// Notifications of the side panel and the split buttons to the controller.
inline constexpr uint32_t kNotifySidePanel = 1038;   // (0, 0) collapse, (1, 0) expand
inline constexpr uint32_t kNotifySendChat = 1039;    // (length, text)
inline constexpr uint32_t kNotifyLoudspeaker = 1040; // (1, the button)
inline constexpr int kRoomTreeIcon = 3008;

// The catalogue node's "entered" mark, set by the room on the node of the
// room it entered (the node's second spare word).
inline int32_t& EnteredMark(CatalogNode& node) { return node.reserved1; }

class TabButton : public engine::GUI {
 public:
  static const engine::EngineTypeInfo kTypeInfo;
  // Frames of background and label.
  enum Look { kSelected = 0, kSelectedHot = 1, kPlain = 2, kPlainHot = 3 };

  TabButton(uint32_t id, std::string label) : id_(id), label_name_(std::move(label)) {}
  const engine::EngineTypeInfo* GetTypeInfo() const override;
  BOOL OnCreate(int32_t width, int32_t height) override;
  void OnSize(int32_t width, int32_t height) override;
  void OnMouseEnter() override;
  void OnMouseLeave() override;
  void OnLButton(int32_t local_x, int32_t local_y, int32_t state) override;

  void SetSelected(bool selected);
  bool selected() const { return selected_; }
  uint32_t id() const { return id_; }
  GUI* label() const { return label_; }

 private:
  void ShowLook(bool hot);

  uint32_t id_;
  bool selected_ = false;
  std::string label_name_;
  GUI* label_ = nullptr;
};

class TabBar : public engine::GUI {
 public:
  static const engine::EngineTypeInfo kTypeInfo;
  const engine::EngineTypeInfo* GetTypeInfo() const override;
  LRESULT OnNotify(GUI* sender, uint32_t code, WPARAM wparam, LPARAM lparam) override;

  // 1 when the button was made and added.
  int AddTab(const char* background, const char* label, uint32_t id);
  TabButton* FindTab(uint32_t id) const;
  void Select(uint32_t id);
  // 0 horizontal, 1 vertical, else free.
  void SetOrientation(int orientation) { orientation_ = orientation; }
  void SetAutoSize(bool on) { auto_size_ = on; }
  void Layout();
  const std::vector<TabButton*>& tabs() const { return tabs_; }

 private:
  std::vector<TabButton*> tabs_;
  std::map<uint32_t, TabButton*> by_id_;
  int orientation_ = 0;
  bool auto_size_ = true;
  int total_width_ = 0, total_height_ = 0;
};

class RoomTreePage : public engine::GUI {
 public:
  static const engine::EngineTypeInfo kTypeInfo;
  static constexpr DWORD kTreeStyle = WS_CHILD | WS_VISIBLE | TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT |
                                      TVS_SHOWSELALWAYS | TVS_FULLROWSELECT;
  ~RoomTreePage() override;
  const engine::EngineTypeInfo* GetTypeInfo() const override;
  BOOL OnCreate(int32_t width, int32_t height) override;
  void OnSize(int32_t width, int32_t height) override;
  void OnMove(int32_t x, int32_t y) override;
  BOOL OnUpdate(float seconds) override;
  void OnShow(BOOL visible) override;
  void OnDetach(BOOL deleting) override;

  // The tree of the game node above the node (the node itself is not
  // tested); empty without one, and left empty while the node has no
  // "entered" mark.
  void SetCurrentGame(CatalogNode* node);
  void SetCatalog(GameCatalogObject* catalog) { tree_.SetCatalog(catalog); }
  void PlaceWindow();
  QrLib::QrGameTree& tree() { return tree_; }

 private:
  QrLib::QrGameTree tree_;
  CImageList images_;
  float elapsed_ = 0;
};

class SplitButtons : public engine::GUI {
 public:
  static const engine::EngineTypeInfo kTypeInfo;
  const engine::EngineTypeInfo* GetTypeInfo() const override;
  BOOL OnCreate(int32_t width, int32_t height) override;
  void OnSize(int32_t width, int32_t height) override;
  LRESULT OnNotify(GUI* sender, uint32_t code, WPARAM wparam, LPARAM lparam) override;
  engine::uiButton* collapse_button() const { return left_; }
  engine::uiButton* expand_button() const { return right_; }

 private:
  engine::uiButton* left_ = nullptr;
  engine::uiButton* right_ = nullptr;
};

class InfoChatPanel : public engine::uiStyleCtrl {
 public:
  static const engine::EngineTypeInfo kTypeInfo;
  const engine::EngineTypeInfo* GetTypeInfo() const override;

  // Before OnCreate: the player list listens to it.
  void SetPlayersModel(PlayersModel* model) { model_ = model; }
  BOOL OnCreate(int32_t width, int32_t height) override;
  void OnShow(BOOL visible) override;
  void OnSize(int32_t width, int32_t height) override;
  void OnMove(int32_t x, int32_t y) override;
  LRESULT OnNotify(GUI* sender, uint32_t code, WPARAM wparam, LPARAM lparam) override;

  void ShowPlayer(const PlayerRecord* record);
  ChatPageView* GetChatView() const { return chat_view_; }
  void RefreshRoomTree();
  void SetNoticeUrl(const char* address);
  // The props panel's data and the room notice it shows; 0 (and "Can't
  // init item library!" logged) without props.
  int InitProps(PlayerProps* props, std::function<void(const char*, uint32_t)> notice);
  void ClearPlayers();
  void SetCurrentGame(CatalogNode* node);
  void SetCatalog(GameCatalogObject* catalog);
  void SetMemberPage(std::function<MemberPageValues()> values);

  uint32_t selected_tab() const { return selected_tab_; }
  TabBar* tab_bar() const { return tabs_; }
  PlayerInfoPanel* info_page() const { return info_page_; }
  PlayerListView* player_list() const { return player_list_; }
  RoomTreePage* room_tree() const { return room_tree_; }
  ItemView* props_panel() const { return props_; }
  WebStrip* notice_strip() const { return notice_; }
  engine::uiEditCtrl* chat_input() const { return input_; }
  engine::uiButton* speaker_button() const { return speaker_; }
  engine::uiButton* send_button() const { return send_; }
  GUI* chat_bar() const { return chat_bar_; }
  GUI* info_background() const { return info_back_; }

 private:
  void SelectPage(uint32_t tab);
  void SendChat();
  void Layout(int32_t width, int32_t height);

  PlayersModel* model_ = nullptr;
  GameCatalogObject* catalog_ = nullptr;
  uint32_t selected_tab_ = kTabPlayers;
  bool notice_given_ = false;
  GUI* info_back_ = nullptr;
  GUI* chat_back_ = nullptr;
  TabBar* tabs_ = nullptr;
  PlayerInfoPanel* info_page_ = nullptr;
  PlayerListView* player_list_ = nullptr;
  RoomTreePage* room_tree_ = nullptr;
  ItemView* props_ = nullptr;
  WebStrip* notice_ = nullptr;
  ChatPageView* chat_view_ = nullptr;
  GUI* chat_bar_ = nullptr;
  engine::uiButton* speaker_ = nullptr;
  engine::uiEditCtrl* input_ = nullptr;
  engine::uiButton* send_ = nullptr;
};

}  // namespace TableRoomOne
