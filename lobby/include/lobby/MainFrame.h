// The lobby's root element and message hub. This part holds the module
// bindings (login and catalogue), the room-module registry and the open room
// panels, the copy of the login record and the property values the URL
// macros read, and the opening of web pages in the main web view. Its
// children (tab bar, main web view, message panel) are reached through the
// pointers the frame's creation sets.
#pragma once

#include "engine/gui/gui.h"
#include "lobby/GameLaunch.h"
#include "lobby/LobbyServices.h"
#include "lobby/PanelModules.h"
#include "lobby/UrlMacros.h"
#include "panel/LoginRecord.h"

#include <array>
#include <map>
#include <string>

class CatalogPanelInterface;
class TableRoomPanelInterface;
struct WebUrlEntry;

namespace lobby {

class LabelBar;
class WebViewElement;

class MainFrame : public engine::GUI, public LobbyCommandSink {
 public:
  static constexpr const char* kElementName = "主游戏框架";
  // Message flags of ShowMessage: icon bits and the buttons in the low bits.
  static constexpr uint32_t kMessageError = 0x4000;
  static constexpr uint32_t kMessageInformation = 0x2000;

  // Registers the frame as the process's lobby command handler (the one
  // before it comes back with the frame's end).
  MainFrame();
  ~MainFrame() override;

  // The lobby commands; 0 for every code until the command table lands.
  int32_t OnCommand(uint32_t code, uintptr_t a, uintptr_t b) override;

  // --- children the frame's creation sets ---
  void SetLabelBar(LabelBar* bar) { labelBar_ = bar; }
  void SetMainWebView(WebViewElement* view) { mainWebView_ = view; }
  void SetMessagePanelWindow(HWND window) { messagePanelWindow_ = window; }
  LabelBar* labelBar() const { return labelBar_; }
  WebViewElement* mainWebView() const { return mainWebView_; }

  // A message to the player (flags: kMessageError or kMessageInformation
  // with the buttons); shown as a system message box until the frame's
  // message panel lands. 1.
  int ShowMessage(const char* text, uint32_t flags, int32_t id, uintptr_t context);

  // --- module bindings ---
  BoundPanelModule& loginModule() { return login_; }
  BoundPanelModule& catalogModule() { return catalog_; }
  CatalogPanelInterface* catalogPanel() const;
  ModuleRegistry& moduleRegistry() { return registry_; }

  // --- room panels: room window -> its panel ---
  // For the room opening; a window already present keeps its panel (0).
  int AddRoomPanel(HWND window, TableRoomPanelInterface* panel);
  int CloseAllRoomPanels();
  void MoveRoomPanels(int32_t x, int32_t y, int32_t width, int32_t height);
  // 1 when every room may close; the first refusal shows
  // "请先关闭游戏客户端或退出房间游戏！" and gives 0.
  int CanCloseRooms();
  int RoomMayLeave(HWND window);
  void RequestRoomClose(HWND window);
  int FindRoomPanel(HWND window, TableRoomPanelInterface** panel);
  // The panel is not released: the caller does that.
  int RemoveRoomPanel(HWND window);
  size_t RoomPanelCount() const { return roomPanels_.size(); }
  // Rooms, registry, message panel, catalogue, login: in this order.
  void ReleasePanelModules();

  // --- the account ---
  void SetLoginRecord(const LoginRecord& record) { loginRecord_ = record; }
  const LoginRecord& loginRecord() const { return loginRecord_; }
  void SetPropertyValues(const std::array<int32_t, 3>& values) { propertyValues_ = values; }
  const std::array<int32_t, 3>& propertyValues() const { return propertyValues_; }
  // The record copy and the charm (the second property value).
  MacroValues macroValues() const { return MacroValues{&loginRecord_, propertyValues_[1]}; }
  int ExpandUrlMacros(std::string& text, uint32_t timestamp) const;

  // --- web addresses and pages ---
  std::string GetWebUrlText(int32_t number) const;
  int GetWebUrlRecord(int32_t number, WebUrlEntry* record) const;
  // "$POPUP$" anywhere asks for a new window; then the template forms.
  void ShowWebView(const char* url_template, const char* post_data, uint32_t flags);
  // Trimmed, macros expanded, navigated; the tab bar goes to the lobby tab.
  void NavigateMainView(const char* url, const char* post_data, uint32_t flags);

  // A game without rooms, with the account's values.
  int StartGameProcess(const GameLaunch& launch) const { return lobby::StartGameProcess(launch, macroValues()); }

 private:
  LobbyCommandSink* previousSink_ = nullptr;
  LabelBar* labelBar_ = nullptr;
  WebViewElement* mainWebView_ = nullptr;
  HWND messagePanelWindow_ = 0;

  BoundPanelModule login_;
  BoundPanelModule catalog_;
  ModuleRegistry registry_;
  std::map<HWND, TableRoomPanelInterface*> roomPanels_;

  LoginRecord loginRecord_{};
  std::array<int32_t, 3> propertyValues_{};
};

}  // namespace lobby
