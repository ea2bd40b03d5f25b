// The framework's test game: a hook table and a small game view whose
// choices come from FRAME_TEST_* variables and whose observations go, one
// line each, to the file named by FRAME_TEST_RECORD.
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <algorithm>
#include <cstring>
#include <string>
#include <thread>

#include "engine/base/utility.h"
#include "engine/file/paths.h"
#include "engine/pack/resource_packs.h"
#include "engine/resource/resource_manager.h"
#include "frame/framework/game_area.h"
#include "frame/framework/game_framework.h"
#include "frame/framework/game_hooks.h"
#include "frame/browser/browser_list.h"
#include "frame/framework/rich_view.h"
#include "frame/framework/window_chat_view.h"
#include "frame/framework/title_bar.h"
#include "frame/framework/user_list.h"
#include "frame/framework/web_chat_view.h"
#include "frame/framework/web_control.h"
#include "platform/page/browser.h"
#include "media_driver.h"
#include "platform/display/display.h"
#include "platform/kernel/codepage.h"
#include "platform/kernel/module.h"
#include "platform/user/modal.h"
#include "platform/user/winuser.h"
#include "props_moves.h"
#include "record.h"

namespace {

using test_game::Env;
using test_game::Record;

// Game message of the peer that carries a command for the test game (its
// payload the command text).
constexpr uint16_t kCommandPacket = 2000;

frame::GameFramework* Framework() {
  frame::GameFramework* framework = nullptr;
  frame::GetGameFramework(&framework);
  return framework;
}

// The engine of a web shell's browser control, null without one.
platform::com::BrowserEngine* EngineOfShell(TLN::IWebShell* shell) {
  IWebBrowser2* browser = nullptr;
  if (!shell || shell->QueryBrowser(&browser) != 0 || !browser) return nullptr;
  platform::com::BrowserEngine* engine = platform::com::EngineOf(browser);
  browser->Release();
  return engine;
}

// The control of a browser host, with a reference (null without one); a
// profile uses one of the two.
[[maybe_unused]] IWebBrowser2* BrowserOfHost(frame::WEBImplement* host) {
  IWebBrowser2* browser = nullptr;
  return host && host->QueryBrowser(&browser) == 1 ? browser : nullptr;
}
template <class Host>
IWebBrowser2* BrowserOfHost(Host* host) {
  return host ? host->Browser() : nullptr;
}

// What the chat view's document holds after its page: the written document
// of the browser host's view, the body ("chat") of the web shell's.
std::string ChatDocument(frame::GameFramework* framework) {
  if constexpr (frame::adapter::kWebShellViews) {
    auto* view = static_cast<frame::WebChatView*>(framework->GetChatRichView());
    platform::com::BrowserEngine* engine = view ? EngineOfShell(view->shell()) : nullptr;
    return engine ? engine->ElementHtml("chat") : "no chat view";
  } else {
    auto* view = static_cast<frame::ChatRichView*>(framework->GetChatRichView());
    IWebBrowser2* browser = view ? BrowserOfHost(view->browser()) : nullptr;
    if (!browser) return "no chat view";
    platform::com::BrowserEngine* engine = platform::com::EngineOf(browser);
    browser->Release();
    return engine ? engine->Record().written_html : "no engine";
  }
}

// The chat view's host window: its class, whether it is a child of the
// engine window, and the host's flags; builds whose view has no window of its
// own say so.
[[maybe_unused]] std::string HostOf(frame::RichView*) { return "no window"; }
template <class Browser>
std::string HostOf(frame::WindowChatView<Browser>* view) {
  if (!view || !view->browser()) return "no chat view";
  char name[32] = {};
  GetClassNameA(view->window(), name, sizeof name);
  return std::string(name) + (GetParent(view->window()) == view->GetShellWindow() ? " child" : " other") +
         " flags " + std::to_string(view->browser()->GetHostFlags());
}
std::string ChatHost(frame::GameFramework* framework) {
  return HostOf(static_cast<frame::ChatRichView*>(framework->GetChatRichView()));
}


// The address the web view of that id and keyword last loaded, or "none".
std::string LastNavigation(frame::GameFramework* framework, int id, const char* keyword) {
  std::string last = "none";
  if constexpr (frame::adapter::kWebShellViews) {
    auto* view = static_cast<frame::TWBWebControl*>(framework->FindControl("HtmlView", id, keyword));
    platform::com::BrowserEngine* engine = view ? EngineOfShell(view->shell()) : nullptr;
    if (engine && !engine->Record().navigations.empty()) last = engine->Record().navigations.back().url;
  } else {
    auto* view = static_cast<frame::HtmlView*>(framework->FindControl("HtmlView", id, keyword));
    IWebBrowser2* browser = nullptr;
    frame::WEBImplement* web = view ? frame::FindBrowser(view->host_window()) : nullptr;
    if (web && web->QueryBrowser(&browser) == 1) {
      const auto& navigations = platform::com::EngineOf(browser)->Record().navigations;
      if (!navigations.empty()) last = navigations.back().url;
      browser->Release();
    }
  }
  return last;
}

// Whether the game view holds back the framework window's WM_CLOSE.
bool g_hold_close = false;
// Game hook 4's answer to a chat line about to go out.
int g_chat_send_answer = 0;

// The commands of kCommandPacket; each records its result.
void RunCommand(const std::string& command, HWND window) {
  frame::GameFramework* framework = Framework();
  if (!framework) return;
  char word[32] = {};
  std::sscanf(command.c_str(), "%31s", word);
  const std::string verb = word;
  const char* rest = command.c_str() + std::min(command.size(), verb.size() + 1);
  if (verb == "send" || verb == "sendnull") {
    // send <id> <size>: a payload of <size> bytes 0x5A (null for sendnull).
    unsigned id = 0, size = 0;
    std::sscanf(rest, "%u %u", &id, &size);
    std::string payload(size, '\x5A');
    Record("senddata %u %u %d", id, size,
           framework->SendGameData(static_cast<uint16_t>(id), verb == "send" ? payload.data() : nullptr,
                                   static_cast<uint16_t>(size)));
  } else if (verb == "chat") {
    Record("sendchat %d", framework->SendChat(0xFF00FF00u, rest));
  } else if (verb == "chatto") {
    // chatto <colour hex> <text>: the chat line of a build whose chat is
    // outer 107.
    unsigned colour = 0;
    int used = 0;
    std::sscanf(rest, "%x %n", &colour, &used);
    Record("chatto %d", framework->SendChatToTarget(colour, rest + used));
  } else if (verb == "useprops") {
    // useprops <props id> <count> [text]: for the player 3:1001.
    unsigned id = 0, count = 0;
    int used = 0;
    std::sscanf(rest, "%u %u %n", &id, &count, &used);
    Record("useprops %d", framework->UseProps(id, count, 3, 1001, used > 0 ? rest + used : ""));
  } else if (verb == "chathook") {
    std::sscanf(rest, "%d", &g_chat_send_answer);
    Record("chathook %d", g_chat_send_answer);
  } else if (verb == "chatbox") {
    // chatbox <text>: the text in the chat edit, then the send button.
    auto* edit = static_cast<frame::adapter::EditCtrl*>(framework->FindControl("EditCtrl", 542, "KW_CHAT_PANEL_EDIT_CTRL"));
    if (edit) {
      edit->ClearText();
      edit->InsertText(rest, 0, FALSE);
    }
    Record("chatbox %d", framework->OnControlEvent(frame::adapter::kClickCode, 0, 0, "Button", 543,
                                                   "KW_CHAT_PANEL_BTN_SEND"));
  } else if (verb == "skin") {
    unsigned flag = 0;
    std::sscanf(rest, "%u", &flag);
    Record("skin %d", framework->RebuildFramePanel(flag));
  } else if (verb == "rows") {
    // The user list's rows in their order, by their first cell.
    auto* list = static_cast<frame::UserList*>(framework->GetUserList());
    std::string rows;
    for (int32_t i = 0; list && list->list() && i < list->list()->GetRowCount(); ++i) {
      const char* text = list->list()->GetItemText(list->list()->GetRowAt(i), 0);
      rows += std::string(" [") + (text ? text : "") + "]";
    }
    Record("rows%s", rows.c_str());
  } else if (verb == "chatmsg") {
    // chatmsg <text colour hex> <name colour hex> <name> <text>
    unsigned text_colour = 0, name_colour = 0;
    char name[64] = {};
    int used = 0;
    std::sscanf(rest, "%x %x %63s %n", &text_colour, &name_colour, name, &used);
    Record("chatmsg %d", framework->ShowChatMessage(text_colour, rest + used, name_colour, name));
  } else if (verb == "pagemenu") {
    unsigned kind = 0;
    std::sscanf(rest, "%u", &kind);
    // Asked as the chat page asks its view where the view is a web shell's.
    if constexpr (frame::adapter::kWebShellViews) {
      auto* view = static_cast<frame::WebChatView*>(framework->GetChatRichView());
      Record("pagemenu %d", view ? view->AnswerContextMenu(kind) : -1);
    } else {
      Record("pagemenu %d", framework->OnChatPageMenu(kind));
    }
  } else if (verb == "holdclose") {
    unsigned on = 0;
    std::sscanf(rest, "%u", &on);
    g_hold_close = on != 0;
    Record("holdclose %u", on);
  } else if (verb == "menu") {
    unsigned command = 0, low = 0;
    std::sscanf(rest, "%u %u", &command, &low);
    Record("menu %d", framework->OnPlayerMenu(command, low, 3));
  } else if (verb == "hide") {
    unsigned flag = 0;
    std::sscanf(rest, "%u", &flag);
    Record("hide %d", framework->SetHideOtherPlayers(flag));
  } else if (verb == "cells") {
    // cells <low>: the user-list row of the player 3:<low>, cell by cell.
    unsigned low = 0;
    std::sscanf(rest, "%u", &low);
    auto* list = static_cast<frame::UserList*>(framework->GetUserList());
    std::string cells;
    if (list && list->list()) {
      for (int32_t column = 0; column < list->list()->GetColumnCount(); ++column) {
        const char* text = list->list()->GetItemText(list->RowOf(low, 3), column);
        cells += std::string(" [") + (text ? text : "") + "]";
      }
    }
    Record("cells %u%s", low, cells.c_str());
  } else if (verb == "ready") {
    Record("ready %d", framework->SendPlayerReady());
  } else if (verb == "target") {
    unsigned low = 0, high = 0;
    std::sscanf(rest, "%u %u", &low, &high);
    Record("target %d", framework->SetChatTarget(low, high));
  } else if (verb == "message12") {
    unsigned a = 0, b = 0, c = 0, d = 0;
    std::sscanf(rest, "%u %u %u %u", &a, &b, &c, &d);
    Record("message12 %d", framework->SendPlayerMessage12(a, b, c, d, 1, 2));
  } else if (verb == "players") {
    // The player map in id order, and the user list's rows and columns.
    std::string ids;
    frame::Player* p = nullptr;
    for (unsigned low : {1001u, 2002u, 3003u}) {
      if (framework->GetPlayer(low, 3, &p)) ids += " " + std::to_string(low) + ":" + p->GetNickname();
    }
    auto* list = static_cast<frame::UserList*>(framework->GetUserList());
    Record("players%s | rows %d columns %d", ids.c_str(), list ? static_cast<int>(list->RowCount()) : -1,
           list && list->list() ? list->list()->GetColumnCount() : -1);
  } else if (verb == "link") {
    Record("link %u", framework->IsServerLinkUp());
  } else if (verb == "flags") {
    Record("flags leave_refused %d maximized %d iconic %d", framework->leave_refused() ? 1 : 0,
           framework->IsTitleBarMaximized(), IsIconic(window) ? 1 : 0);
  } else if (verb == "chathost") {
    Record("chathost %s", ChatHost(framework).c_str());
  } else if (verb == "chatdoc") {
    // The document is kept as UTF-8.
    Record("chatdoc %s", platform::Utf8ToGbk(ChatDocument(framework)).c_str());
  } else if (verb == "faces") {
    unsigned low = 0, high = 0;
    std::sscanf(rest, "%u %u", &low, &high);
    Record("faces %d", framework->RequestPlayerFaces(high, low));
  } else if (verb == "navigate") {
    // navigate <id> <keyword> <address>: the result and the view's last navigation.
    int id = 0;
    char keyword[64] = {}, address[256] = {};
    std::sscanf(rest, "%d %63s %255s", &id, keyword, address);
    const int result = framework->NavigateHtmlView(id, keyword, address);
    Record("navigate %d %s", result, LastNavigation(framework, id, keyword).c_str());
  } else if (verb == "webarea") {
    // webarea <kind> <area> <address> <id>: the result and the last
    // navigation of the view with that id and the area as its keyword.
    int kind = 0, id = 0;
    char area[64] = {}, address[256] = {};
    std::sscanf(rest, "%d %63s %255s %d", &kind, area, address, &id);
    const int result = framework->ShowWebArea(kind, area, address);
    Record("webarea %d %s", result, LastNavigation(framework, id, area).c_str());
  } else if (verb == "edit" || verb == "clearedit") {
    auto* edit = static_cast<frame::adapter::EditCtrl*>(framework->FindControl("EditCtrl", 542, "KW_CHAT_PANEL_EDIT_CTRL"));
    if (verb == "clearedit" && edit) edit->ClearText();
    Record("edit [%s]", framework->ChatEditText().c_str());
  } else {
    Record("unknown command %s", command.c_str());
  }
}

class TestArea : public frame::GameArea {
 public:
  int OnGamePacket(uint16_t id, const uint8_t* payload, uint16_t size) override {
    Record("packet %d %d", id, size);
    if (id == kCommandPacket) RunCommand(std::string(reinterpret_cast<const char*>(payload), size), GetShellWindow());
    return 0;
  }
  // Game hook 1: the link to the game server was lost (1.0.928.0).
  int Reserved2(uint32_t a, uint32_t, uint32_t, uint32_t) override {
    Record("linklost %u", a);
    return 0;
  }
  int OnControlEvent(uint32_t code, uint32_t, uint32_t, const char* kind, int id, const char* keyword) override {
    Record("control %u %s %d %s", code, kind, id, keyword);
    return Env("FRAME_TEST_TAKE_CONTROLS") == "1" ? 1 : 0;
  }
  int OnChatSend(uint32_t, const char*) override { return g_chat_send_answer; }
  int OnSystemText(uint32_t colour, const char* text) override {
    Record("system %08x %s", colour, text);
    return 0;
  }
  int MatchPlayer(uint32_t, uint32_t, void*, frame::Player*) override { return 1; }
  int OnPlayerEnter(uint32_t low, uint32_t high, uint32_t) override {
    Record("enter %u %u", low, high);
    return 0;
  }
  int OnPlayerEvent6(uint32_t low, uint32_t high, uint32_t value) override {
    Record("event6 %u %u %u", low, high, value);
    return 0;
  }
  int OnPlayerLeave(uint32_t low, uint32_t high, const uint8_t*) override {
    Record("leave %u %u", low, high);
    return 0;
  }
  int OnPlayerEvent8(uint32_t low, uint32_t high, uint32_t value) override {
    Record("event8 %u %u %u", low, high, value);
    return 0;
  }
  int OnPlayerEvent9(uint32_t low, uint32_t high, uint32_t b, uint32_t a) override {
    Record("event9 %u %u %u %u", low, high, b, a);
    return 0;
  }
  int OnPlayerAction12(uint32_t p1_low, uint32_t p1_high, uint32_t p2_low, uint32_t p2_high, uint32_t x,
                       uint32_t y) override {
    Record("action12 %u %u %u %u %u %u", p1_low, p1_high, p2_low, p2_high, x, y);
    return 0;
  }
  int OnPlayerAction13(uint32_t p1_low, uint32_t p1_high, uint32_t p2_low, uint32_t p2_high, uint32_t x,
                       uint32_t y) override {
    Record("action13 %u %u %u %u %u %u", p1_low, p1_high, p2_low, p2_high, x, y);
    return 0;
  }
  int OnCountdownTick(int32_t id, int32_t seconds) override {
    Record("tick %d %d", id, seconds);
    return 0;
  }
  int Reserved13(uint32_t, uint32_t, uint32_t) override { return 0; }
  int GetVideoPanelPlacement(uint32_t low, uint32_t high, frame::VideoPanelPlacement* out) override {
    return test_game::AnswerPlacement(low, high, out);
  }
  int OnPlayerMenu(uint32_t command, uint32_t low, uint32_t) override {
    Record("menuhook %u %u", command, low);
    return 0;
  }
  int OnMediaUserState(uint32_t low, uint32_t high, uint8_t camera_open, uint8_t video_shown) override {
    Record("mediastate %u %u %u %u", low, high, camera_open, video_shown);
    return 0;
  }
  // Shows the chat page's selection menu (0).
  int OnChatPageMenu() override {
    Record("pagemenuhook");
    return 0;
  }
  void BeforeRelayout() override { Record("relayout before"); }
  void AfterRelayout() override { Record("relayout after"); }
  LRESULT OnFrameworkWindowMessage(UINT message, WPARAM, LPARAM, int* handled) override {
    if (message == WM_CLOSE && g_hold_close) {
      Record("close held");
      *handled = 1;
    }
    return 0;
  }
  void GetGameVersion(uint32_t* version) override { *version = 100000123; }
  void OnLayoutChanged() override { Record("layout changed"); }
  uint32_t GetPropsTextColour() override { return 0xFF00FF00u; }
  int OnHintUseProps(uint32_t a, uint32_t b, uint32_t c, uint32_t d, uint32_t e, uint32_t f,
                     const char* text) override {
    Record("hint %u %u %u %u %u %u %s", a, b, c, d, e, f, text);
    return 0;
  }
  // Player 3003's chat target has the game's own label.
  int GetChatTargetText(uint32_t low, uint32_t, const char** out) override {
    if (low != 3003) return 0;
    *out = "\xD3\xCE\xCF\xB7\xB1\xEA\xC7\xA9";  // 游戏标签
    return 1;
  }

 private:
  bool switched_ = false;
  bool messages_sent_ = false;
  bool chat_targets_done_ = false;
  test_game::PropsMoves props_moves_;

  // FRAME_TEST_CHAT_TARGET=1: two players join, then the chat target is
  // chosen as own id, an unknown id and each player; the label and the
  // stored target are recorded.
  void ChooseChatTargets(frame::GameFramework* framework) {
    const struct {
      uint32_t low;
      const char* name;
    } joining[] = {{2002, "\xD2\xD2\xB7\xBD"}, {3003, "\xB1\xFB\xB7\xBD"}};  // 乙方, 丙方
    for (const auto& j : joining) {
      uint8_t info[frame::kGamePlayerInfoSize] = {};
      const uint32_t high = 3;
      std::memcpy(info + frame::player_info::kIdHigh, &high, 4);
      std::memcpy(info + frame::player_info::kIdLow, &j.low, 4);
      std::memcpy(info + frame::player_info::kNickname, j.name, std::strlen(j.name));
      frame::GamePlayerStatus status{high, j.low, 0};
      framework->AddPlayer(j.low, high, info, &status);
    }
    for (uint32_t low : {1001u, 9999u, 2002u, 3003u}) {
      const int result = framework->SetChatTarget(low, 3);
      auto* label = static_cast<frame::adapter::TextCtrl*>(
          framework->FindControl("TextCtrl", 0, "KW_CHAT_PANEL_TEXT_CHAT_TO"));
      Record("chat to %u %d [%s] %llx", low, result, label ? label->GetText() : "no label",
             static_cast<unsigned long long>(framework->chat_target()));
    }
  }

 public:

  BOOL OnCreate(int32_t width, int32_t height) override {
    frame::GameFramework* framework = nullptr;
    frame::GetGameFramework(&framework);
    // FRAME_TEST_COUNTDOWN="id:seconds"
    const std::string countdown = Env("FRAME_TEST_COUNTDOWN");
    if (framework && !countdown.empty()) {
      framework->SetCountdown(std::atoi(countdown.c_str()), std::atoi(countdown.c_str() + countdown.find(':') + 1));
    }
    // The title bar's maximise clicked while the framework's panel is not
    // built yet, as a game view does from its settings.
    if (framework && Env("FRAME_TEST_MAXIMISE_AT_CREATE") == "1")
      framework->OnControlEvent(528, 0, 0, "Button", 0, "KW_TITLE_BAR_BTN_MAXIMIZE");
    const std::string exit_after = Env("FRAME_TEST_EXIT_GAME");
    if (framework && !exit_after.empty()) framework->ExitGame(std::atoi(exit_after.c_str()));
    return frame::GameArea::OnCreate(width, height);
  }
  BOOL OnUpdate(float seconds) override {
    // FRAME_TEST_SWITCH_GROUP: asked once, on the first frame.
    const std::string group = Env("FRAME_TEST_SWITCH_GROUP");
    frame::GameFramework* framework = nullptr;
    if (!switched_ && !group.empty() && frame::GetGameFramework(&framework) == 0) {
      switched_ = true;
      Record("switch %s %d", group.c_str(), framework->SwitchLayoutGroup(std::atoi(group.c_str())));
    }
    // FRAME_TEST_PLAYER_MESSAGES=1: once accepted, two players join and the
    // player messages go out.
    if (!messages_sent_ && Env("FRAME_TEST_PLAYER_MESSAGES") == "1" && frame::GetGameFramework(&framework) == 0 &&
        framework->state() == frame::GameServerLink::kAccepted) {
      messages_sent_ = true;
      SendPlayerMessages(framework);
    }
    if (frame::GetGameFramework(&framework) == 0) test_game::DriveMedia(framework, Record);
    if (!chat_targets_done_ && Env("FRAME_TEST_CHAT_TARGET") == "1" && frame::GetGameFramework(&framework) == 0) {
      chat_targets_done_ = true;
      ChooseChatTargets(framework);
    }
    if (Env("FRAME_TEST_PROPS") == "1" && frame::GetGameFramework(&framework) == 0) props_moves_.OnFrame(framework);
    return frame::GameArea::OnUpdate(seconds);
  }
  static void SendPlayerMessages(frame::GameFramework* framework) {
    for (uint32_t low : {1001u, 2002u}) {
      uint8_t info[frame::kGamePlayerInfoSize] = {};
      const uint32_t words[2] = {3, low};  // area id, number id
      std::memcpy(info, words, sizeof words);
      framework->AddPlayer(low, 3, info, nullptr);
    }
    Record("message12 %d", framework->SendPlayerMessage12(1001, 3, 2002, 3, 0x11223344, 7));
    Record("message12 unknown %d", framework->SendPlayerMessage12(1001, 3, 9999, 3, 1, 2));
    Record("message13 %d", framework->SendPlayerMessage13(2002, 3, 1001, 3, 5, 6));
    Record("message14 %d", framework->SendMessage14(0xA0B0C0D0, 9));
  }
  void OnSize(int32_t width, int32_t height) override {
    Record("area %d %d %d %d", GetX(), GetY(), width, height);
    frame::GameArea::OnSize(width, height);
  }
};

class TestHooks : public frame::GameHookTable {
 public:
  BOOL GetEngineConfig(engine::EngineStartInfo* info) override {
    info->logName = "FrameTest";
    return Env("FRAME_TEST_ENGINE_CONFIG", "1") != "0";
  }
  BOOL GetAppInfo(frame::GameAppInfo* info) override {
    info->caption = "FrameTest";
    info->style = 353;
    info->width = std::atoi(Env("FRAME_TEST_WIDTH", "640").c_str());
    info->height = std::atoi(Env("FRAME_TEST_HEIGHT", "480").c_str());
    info->extra = 0;
    return Env("FRAME_TEST_APP_INFO", "1") != "0";
  }
  void OnExit() override { Record("exit"); }
  BOOL AttachGameResources() override {
    // Waits (at most 20 s) until the test has looked at the loading window.
    const std::string wait = Env("FRAME_TEST_WAIT_FILE");
    for (int i = 0; !wait.empty() && i < 2000; ++i) {
      if (FILE* f = std::fopen(wait.c_str(), "r")) {
        std::fclose(f);
        break;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // The emotion looks where the test gives them, as a game of the table
    // attaches its own pack.
    char pack[MAX_PATH];
    engine::MakeEnginePath("Emotion.Dat", pack, sizeof pack);
    if (engine::AttachPack(pack, nullptr, FALSE)) {
      DWORD size = 0;
      void* index = engine::LoadDiskFile("Emotion.xml", &size, FALSE);
      if (!index || !engine::LoadResourceIndex(static_cast<const char*>(index), size, nullptr, 0)) Record("emotion looks refused");
      engine::SafeFree(index);
    }
    return 1;
  }
  const char* GetPacketKitName() override {
    packet_kit_ = Env("FRAME_TEST_PACKETKIT", "PacketKit.dll");
    return packet_kit_.c_str();
  }
  const char* GetLayoutSource(uint32_t* length) override {
    layout_ = Env("FRAME_TEST_LAYOUT_TEXT");
    if (!layout_.empty()) {
      *length = static_cast<uint32_t>(layout_.size());
      return layout_.c_str();
    }
    layout_ = Env("FRAME_TEST_LAYOUT_FILE");
    return layout_.empty() ? nullptr : layout_.c_str();
  }
  frame::GameArea* CreateGameArea(uint32_t, uint32_t, uint32_t) override {
    auto* area = new TestArea;
    if (!area->Create("GameArea", 1, 1, nullptr, 0)) {
      delete area;
      return nullptr;
    }
    game_area = area;
    return area;
  }

 private:
  std::string packet_kit_;
  std::string layout_;
};

}  // namespace

int main() {
  test_game::PrepareScreen();
  platform::display::Start();
  frame::GameFramework* framework = nullptr;
  Record("framework before %d %d", frame::GetGameFramework(&framework), framework == nullptr ? 1 : 0);
  // Started by a room: the game server's address it was given.
  if (const char* host = std::getenv("ZK_ENVAR_GS_HOST")) Record("address %s %s", host, Env("ZK_ENVAR_GS_PORT").c_str());
  TestHooks hooks;
  const int result = frame::RunGameFramework(GetModuleHandleA(nullptr), &hooks);
  for (const platform::user::ModalRequest& box : platform::user::ModalLog()) {
    Record("box %s: %s", box.caption.c_str(), box.text.c_str());
  }
  Record("run %d", result);
  return 0;
}
