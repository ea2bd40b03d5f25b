// The main window: its controls, layout, closing rules, start record and
// the game server link's callbacks.
#include "tilematch/client/main_wnd.h"

#include <cstdio>
#include <cstring>
#include <memory>

#include "engine/base/split_command_line.h"
#include "frame/core/launch_data.h"
#include "platform/kernel/cmdline.h"
#include "platform/kernel/clock.h"
#include "platform/user/winuser.h"
#include "tilematch/client/game_panel.h"
#include "tilematch/client/hit_panel.h"
#include "tilematch/client/outline_label.h"
#include "tilematch/client/result_panel.h"
#include "tilematch/client/text_view.h"
#include "tilematch/client/time_indicator.h"
#include "tilematch/client/user_list.h"
#include "tilematch/engine/app/base_app.h"
#include "tilematch/engine/config/ini_file.h"
#include "tilematch/engine/font/xfont.h"
#include "tilematch/engine/gui/adopt_child.h"
#include "tilematch/engine/log/engine_log.h"
#include "tilematch/engine/path/engine_paths.h"
#include "tilematch/engine/shell/ui_root.h"

namespace tilematch::client {

using engine::GUI;
using engine::TypeInfo;
using engine::uiButton;

namespace {

constexpr char kSection[] = "CLIENT";
constexpr uint32_t kLabelColour = 0xFFFFFF80;
constexpr uint32_t kDarkOutline = 0xFF100000;

// The shared game font "宋体" 24, made once for the program.
engine::XFont* g_gameFont = nullptr;

// The zeroed LOGFONTA leaves the other fields at 0, and the face name fits the 32-byte lfFaceName.
// A new font is made on each call, and its holder gives it back with ReleaseXFont.
engine::XFont* MakeGameFont() {
  LOGFONTA face{};
  face.lfHeight = 24;
  face.lfWeight = 400;
  std::strcpy(face.lfFaceName, "宋体");
  return engine::CreateXFontIndirect(&face, 0x10000002, 0);
}

}  // namespace

// Keeps the default settings when no reader can be made or the file does not load. "FullScreen" is
// stored inverted: 0 gives windowed 1, and another value gives windowed 0. The two sound switches
// become 1 or -1, never 0, so later code tests them with > 0.
ClientSettings ClientSettings::Read(const std::string& path) {
  ClientSettings s;
  engine::IniFile* ini = engine::CreateIniFile();
  if (ini == nullptr) return s;
  if (ini->LoadFile(path.c_str(), 0)) {
    s.windowed = ini->GetLongValue(kSection, "FullScreen", 0) == 0 ? 1 : 0;
    s.sound = ini->GetLongValue(kSection, "sound", 1) > 0 ? 1 : -1;
    // The music switch is stored under the key "effect". Write uses the same key, so the two must
    // change together.
    s.music = ini->GetLongValue(kSection, "effect", 1) > 0 ? 1 : -1;
  }
  ini->Release();
  return s;
}

// Stores values that Read turns back into the same settings: windowed 0 is saved as FullScreen 1,
// and a switch saved as -1 is read as -1. The load result is ignored, so the save is tried even
// when there was no file to load.
void ClientSettings::Write(const std::string& path) const {
  engine::IniFile* ini = engine::CreateIniFile();
  if (ini == nullptr) return;
  ini->LoadFile(path.c_str(), 0);
  ini->SetLongValue(kSection, "FullScreen", windowed == 0 ? 1 : 0);
  ini->SetLongValue(kSection, "sound", sound);
  ini->SetLongValue(kSection, "effect", music);
  ini->SaveFile(path.c_str());
  ini->Release();
}

const TypeInfo MainWnd::kTypeInfo = {"MainWnd", sizeof(MainWnd), &GUI::kTypeInfo};
const TypeInfo* MainWnd::GetTypeInfo() { return &kTypeInfo; }

// Settings are read here because OnCreate needs the window mode and LoadLaunchData needs the sound
// switches. font_ belongs to this window and draws the combo text, while g_gameFont is made only
// if it does not exist yet.
MainWnd::MainWnd(QTPInterfaceFn transport) : frame::GameServerLink(transport) {
  settings_ = ClientSettings::Read(FolderPath("Config.ini"));
  maps_.Load(FolderPath("AllMap.map"));
  if (g_gameFont == nullptr) g_gameFont = MakeGameFont();
  font_ = MakeGameFont();
}

// ApplySettings changes only the copy in memory, so this write is what carries a change over to
// the next start. g_gameFont returns to null after its release, so a window made later creates it
// again.
MainWnd::~MainWnd() {
  settings_.Write(FolderPath("Config.ini"));
  if (font_) engine::ReleaseXFont(font_);
  if (g_gameFont) engine::ReleaseXFont(g_gameFont);
  g_gameFont = nullptr;
}

// The returned string owns its characters, so the caller holds nothing that points into the local
// buffer.
std::string MainWnd::FolderPath(const char* name) const {
  char path[MAX_PATH] = {};
  return engine::MakeEnginePath(name, path);
}

// The order matters: SetWindowMode makes the background, then CreateControls makes the other
// children, and only then does LoadLaunchData connect, because the link callbacks write to
// textView_ and the seats. FALSE from either of the last two steps makes the creation fail.
BOOL MainWnd::OnCreate(int32_t, int32_t) {
  SetShellRole(6);
  SetShellRole(1);
  SetWindowMode(settings_.windowed);
  if (CreateControls() && LoadLaunchData()) return TRUE;
  // The root must not call a window that is about to go.
  for (int32_t role : {1, 6})
    if (GetShellRoleElement(role) == this) ClearShellRole(role);
  return FALSE;
}

// Builds the children from top to bottom and returns FALSE when one of the checked controls cannot
// be made. The checks cover the controls that OnSize uses without testing, so they must stay ahead
// of the OnSize call at the end. Positions given here last only for controls that OnSize does not
// move, such as the clock and the timer bar.
BOOL MainWnd::CreateControls() {
  // Common step of part and look: the make callback decides whether the element gets a texture or
  // an animation, and the name is not used here.
  auto element = [this](const char* /*name*/, auto make, int x, int y) {
    return engine::AdoptChild(this, std::make_unique<GUI>(), make, x, y);
  };
  auto part = [&](const char* name, const char* texture, int sx, int sy, int w, int h, int x = 0, int y = 0) {
    return element(name, [&](GUI& e) { return e.CreateWithTexture(name, texture, sx, sy, w, h, this, 0) != FALSE; },
                   x, y);
  };
  auto look = [&](const char* name, const char* animation, int x = 0, int y = 0) {
    return element(name, [&](GUI& e) { return e.CreateWithAnimation(name, animation, 0, 0, this, 0) != FALSE; }, x, y);
  };
  auto button = [this](const char* name, const char* animation, int x = 0, int y = 0) {
    return engine::AdoptChild(
        this, std::make_unique<uiButton>(), [&](uiButton& b) { return b.Create(name, animation, this) != FALSE; }, x, y);
  };
  auto label = [this](const char* name, int w, int h, uint32_t text, uint32_t outline, const char* caption) {
    OutlineLabel* l = engine::AdoptChild(
        this, std::make_unique<OutlineLabel>(), [&](OutlineLabel& o) { return o.Create(name, w, h, this, 0) != FALSE; },
        0, 0);
    // Colours and caption are set only on a label that was made; the null result is passed on to
    // the caller.
    if (l) {
      l->SetColors(text, outline);
      l->SetText(caption);
    }
    return l;
  };
  auto panel = [this](uint32_t mode, int sx, int sy, int w, int h) {
    return engine::AdoptChild(
        this, std::make_unique<GamePanel>(mode),
        [&](GamePanel& p) { return p.CreateWithTexture("设置对话框", "Default.GamePanel", sx, sy, w, h, this, 0) != FALSE; },
        0, 0);
  };
  // Accepts null, so it can wrap a creation call directly. It returns a GUI pointer, which is why
  // callers that need a button or label cast the result back to the type they passed in.
  auto hidden = [](GUI* e) {
    if (e) e->Show(FALSE);
    return e;
  };

  settingsPanel_ = panel(kSettingsPanel, 1, 1, 239, 150);
  helpPanel_ = panel(kHelpPanel, 295, 1, 339, 449);
  if (!settingsPanel_ || !helpPanel_) return FALSE;
  hidden(settingsPanel_);
  hidden(helpPanel_);
  waitBanner_ = hidden(part("等待其他玩家", "Default.Element", 222, 426, 343, 39));
  btnMinimize_ = button("BtnMinimize", "Default.BtnMinimize");
  btnRestore_ = button("BtnRestore", "Default.BtnRestore");
  btnClose_ = button("BtnClose", "Default.BtnClose");
  if (!btnMinimize_ || !btnRestore_ || !btnClose_) return FALSE;
  startAnimation1_ = look("StartAnimation1", "Default.StartAnimation1", 170, 300);
  // The first start animation plays at once. The second stays hidden until OnUpdate sees the first
  // one reach its last frame.
  if (startAnimation1_) startAnimation1_->PlayAnimation(1, 1, FALSE);
  startAnimation2_ = hidden(look("StartAnimation2", "Default.StartAnimation2", 170, 300));
  hand_ = hidden(look("Hand", "Default.Hand", 0, 0));
  userList_ = engine::AdoptChild(
      this, std::make_unique<uiUserList>(), [this](uiUserList& l) { return l.Create("uiUserList", 185, 130, this, 0) != FALSE; },
      615, 32);
  if (!userList_) return FALSE;
  // Created in this order; numbered hint, reset, bomb, hand, obstacle, speed.
  const struct {
    const char* name;
    const char* look;
    int index;
  } kItemButtons[] = {{"BTN_BOMB", "Default.BTN_BOMB", 2},       {"BTN_HAND", "Default.BTN_HAND", 3},
                      {"BTN_HINT", "Default.BTN_HINT", 0},       {"BTN_RESET", "Default.BTN_RESET", 1},
                      {"BTN_OBSTACLE", "Default.BTN_OBSTACLE", 4}, {"BTN_SPEED", "Default.BTN_SPEED", 5}};
  // The index in the table, not the creation order, decides the slot. Slot plus one is the item
  // number sent to the server, so bomb in slot 2 goes out as item 3 and speed in slot 5 as item 6.
  for (const auto& b : kItemButtons) {
    itemButtons_[b.index] = button(b.name, b.look);
    if (!itemButtons_[b.index]) return FALSE;
  }
  // These two are moving copies of the item buttons. OnItemUse shows them and sets them moving,
  // and OnUpdate fades them out.
  obstacleEffect_ = static_cast<uiButton*>(hidden(button("BTN_OBSTACLE", "Default.BTN_OBSTACLE")));
  speedEffect_ = static_cast<uiButton*>(hidden(button("BTN_SPEED", "Default.BTN_SPEED")));
  for (SeatView& s : seats_) {
    s.handIcon = static_cast<uiButton*>(hidden(button("BTN_HAND", "Default.BTN_HAND")));
    s.obstacleIcon = static_cast<uiButton*>(hidden(button("BTN_OBSTACLE", "Default.BTN_OBSTACLE")));
    s.speedIcon = static_cast<uiButton*>(hidden(button("BTN_SPEED", "Default.BTN_SPEED")));
  }
  scrollUp_ = button("BtnHelp", "Default.ScrollBarVBtnUp", 774, 149);
  scrollDown_ = button("BtnHelp", "Default.ScrollBarVBtnDown", 774, 161);
  btnHelp_ = button("BtnHelp", "Default.BtnHelp");
  btnSetup_ = button("Btnsetup", "Default.Btnsetup");
  if (!scrollUp_ || !scrollDown_ || !btnHelp_ || !btnSetup_) return FALSE;
  textView_ = engine::AdoptChild(
      this, std::make_unique<TextView>(), [this](TextView& v) { return v.Create("m_lpTextView", 200, 200, this, 0) != FALSE; },
      0, 0);
  chatInput_ = engine::AdoptChild(
      this, std::make_unique<engine::uiEditCtrl>(),
      [this](engine::uiEditCtrl& e) { return e.Create("聊天输入框", 123, 20, this, 0) != FALSE; }, 0, 0);
  if (!textView_ || !chatInput_) return FALSE;
  chatInput_->SetTextColor(0xFF000000);
  chatInput_->SetCaretColor(0xFF000000);
  for (SeatView& s : seats_) s.tileCount = static_cast<OutlineLabel*>(hidden(label("方块数", 20, 20, 0xFFFFCC00, 0xFF000000, "0")));
  for (OutlineLabel*& l : itemCounts_) l = label("道具数量", 15, 10, 0xFFFFFFFF, kDarkOutline, "");
  for (SeatView& s : seats_) {
    s.stateMark = hidden(look("playerstate", "Default.PlayerState"));
    s.panel = hidden(part("backplayer", "Default.Element", 16, 303, 184, 109));
    s.nickname = static_cast<OutlineLabel*>(hidden(label("昵称标识", 100, 15, kLabelColour, kDarkOutline, "昵称标识")));
    s.level = static_cast<OutlineLabel*>(hidden(label("等级标识", 100, 15, kLabelColour, kDarkOutline, "等级标识")));
    if (!s.nickname || !s.level) return FALSE;
  }
  clock_ = engine::AdoptChild(
      this, std::make_unique<TimeIndicator>(),
      [this](TimeIndicator& t) { return t.Create("剩余时间标识", 80, 24, this, 0) != FALSE; }, 10, 185);
  if (!clock_) return FALSE;
  // timerCaps_ holds two runs of one-pixel lines: slots 0 to 5 are the top end at y 240 to 245,
  // slots 6 to 12 the bottom end at y 544 to 550. DrawTimerBar relies on the same offset of 6. The
  // 27-pixel segments start right below the top run, at y 246.
  for (int i = 0; i < 6; ++i) timerCaps_[i] = hidden(part("TIME", "Default.Element", 814, 7 + i, 13, 1, 584, 240 + i));
  for (int j = 0; j < 7; ++j) timerCaps_[6 + j] = hidden(part("TIME", "Default.Element", 814, 55 + j, 13, 1, 584, 544 + j));
  for (GUI*& f : timerFills_) f = hidden(part("TIME", "Default.Element", 814, 27, 13, 1));
  for (int k = 0; k < kTimerSegments; ++k)
    timerSegments_[k] = hidden(part("TIME", "Default.Element", 814, 21, 13, 27, 584, 246 + 27 * k));
  timerMarker_ = hidden(part("TIME", "Default.Element", 815, 65, 13, 13));
  endPanel_ = engine::AdoptChild(
      this, std::make_unique<ResultPanel>(), [this](ResultPanel& p) { return p.Create("结束面板", 560, 380, this, 0) != FALSE; },
      0, 0);
  hintPanel_ = engine::AdoptChild(
      this, std::make_unique<HitPanel>(),
      [this](HitPanel& p) { return p.CreateWithAnimation("提示面板", "Default.HitPanel", 0, 0, this, 0) != FALSE; }, 0, 0);
  btnStart_ = button("BtnStart", "Default.BtnStart");
  btnPractice_ = button("BtnPractis", "Default.BtnPractis");
  btnSendChat_ = button("BtnSendChat", "Default.BtnSendChat");
  if (!endPanel_ || !hintPanel_ || !btnStart_ || !btnPractice_ || !btnSendChat_) return FALSE;
  hidden(endPanel_);
  hidden(hintPanel_);
  hidden(btnStart_);
  hidden(btnPractice_);
  board_ = engine::AdoptChild(
      this, std::make_unique<TileBoard>(), [this](TileBoard& b) { return b.Create("棋盘", 37, 41, this, 0) != FALSE; }, 11,
      204);
  if (!board_) return FALSE;
  // The sink is this window, so the requests of the board arrive in OnLinkRequest. The board stays
  // hidden until OnSeatBoard or StartPractice fills it.
  board_->SetSink(this);
  board_->Layout();
  board_->Show(FALSE);
  // LoadCursorA returns null on failure; SetCursorMode tests for that and then leaves the current
  // cursor alone.
  normalCursor_ = LoadCursorA(engine::GetEngineInstance(), MAKEINTRESOURCEA(kNormalCursor));
  targetCursor_ = LoadCursorA(engine::GetEngineInstance(), MAKEINTRESOURCEA(kTargetCursor));
  // Runs the layout by hand, because a size that arrived before the controls existed could not
  // place them.
  OnSize(GetWidth(), GetHeight());
  return TRUE;
}

void MainWnd::SetWindowMode(uint32_t mode) {
  // The background is made on the first call only; later calls just set its animation again. It
  // goes to the back and is disabled.
  if (back_ == nullptr) {
    back_ = engine::AdoptChild(
        this, std::make_unique<GUI>(), [this](GUI& e) { return e.Create("MainBack", 800, 570, this, 0) != FALSE; }, 0, 0);
    if (back_) {
      back_->SendToBack();
      back_->Enable(FALSE);
    }
  }
  if (back_) back_->SetAnimation("Default.MainWnd0", 0, 0, FALSE);
  settings_.windowed = mode;
  HWND window = GetShellWindow();
  if (window) {
    // Centres the fixed 800 by 570 window on the primary screen. On a 1920 by 1080 screen this
    // gives x = (1920 - 800) / 2 = 560 and y = (1080 - 570) / 2 = 255. The mode does not change
    // the size.
    const int x = (GetSystemMetrics(SM_CXSCREEN) - 800) / 2, y = (GetSystemMetrics(SM_CYSCREEN) - 570) / 2;
    MoveShellWindow(x, y, 800, 570, TRUE);
  }
}

void MainWnd::OnSize(int32_t width, int32_t height) {
  // A null close button means CreateControls has not run yet, so an early size goes only to the
  // base class.
  if (btnClose_) {
    btnClose_->SetPosition(width - 5 - btnClose_->GetWidth(), 4);
    // Placed from the close button, so the close button has to be positioned first.
    btnMinimize_->SetPosition(btnClose_->GetX() - btnMinimize_->GetWidth(), 4);
    btnRestore_->SetPosition(0, 0);
    btnRestore_->Show(FALSE);
    userList_->SetPosition(615, 32);
    userList_->SetSize(185, 130);
    textView_->SetPosition(615, 293);
    textView_->SetSize(173, 190);
    chatInput_->SetPosition(617, 488);
    // The board is laid out before the end panel copies its rectangle and the hint panel is
    // centred on it.
    board_->Layout();
    settingsPanel_->CenterOn(this, 0, 0);
    helpPanel_->CenterOn(this, 0, 0);
    endPanel_->SetPosition(board_->GetX(), board_->GetY());
    endPanel_->SetSize(board_->GetWidth(), board_->GetHeight());
    hintPanel_->CenterOn(board_, 0, 0);
    btnStart_->SetPosition(620, 517);
    btnPractice_->SetPosition(705, 517);
    btnSendChat_->SetPosition(740, 487);
    btnHelp_->SetPosition(573, 4);
    btnSetup_->SetPosition(643, 4);
    btnHelp_->Show(TRUE);
    btnSetup_->Show(TRUE);
    for (int i = 0; i < kItems; ++i) {
      // The six item buttons stand 29 pixels apart, at x 614, 643, 672, 701, 730 and 759.
      itemButtons_[i]->SetPosition(614 + 29 * i, 204);
      itemButtons_[i]->Enable(TRUE);
    }
  }
  GUI::OnSize(width, height);
}

void MainWnd::OnParentSize(int32_t width, int32_t height) { SetSize(width, height); }

// Takes the launch key from the second word of the command line, fetches the launch block with it
// and starts the connection. Each failure before the socket step is logged, and a FALSE here makes
// OnCreate fail too.
BOOL MainWnd::LoadLaunchData() {
  const std::vector<std::string> words = ::engine::SplitCommandLine(CommandLine() ? CommandLine() : "");
  if (words.size() < 2) {
    engine::WriteLog(1, "%s", frame::kTextCommandLineIncomplete);
    return FALSE;
  }
  const std::string& key = words[1];
  // The folder two levels up is tried first, then the program's own folder.
  if (!store_.Load(FolderPath("../../Shared.dll").c_str()) && !store_.Load(FolderPath("Shared.dll").c_str())) {
    engine::WriteLog(1, "%s", frame::kTextNoSharedStore);
    return FALSE;
  }
  if (!store_.FetchLaunchBlock(key.c_str())) {
    engine::WriteLog(1, frame::kTextFetchFailed, key.c_str());
    return FALSE;
  }
  store_.CopyLaunchBlock(&launch_);
  EnableShellEffects(settings_.sound > 0);
  EnableShellMusic(settings_.music > 0);
  // The host field may fill its 32 bytes without a terminator. The zeroed 33-byte buffer
  // guarantees one, and strnlen guards the port field in the same way.
  char host[33] = {};
  std::memcpy(host, launch_.host, 32);
  if (!CreateSocket()) {
    OnPrintErrorInfo("Can't create socket.");
    return FALSE;
  }
  return Connect(uint16_t(std::atoi(std::string(launch_.port, strnlen(launch_.port, 32)).c_str())), host);
}

// Refuses to close during a game and shows question 4 instead. If the player agrees, OnNotify sets
// the state to closed and posts a new close, which then gets past this test and reaches Leave.
BOOL MainWnd::QueryClose() {
  if (gameState_ == kGameOn) {
    hintPanel_->ShowMessage("正在游戏中，退出将被扣分？", 4);
    hintPanel_->BringToFront();
    return FALSE;
  }
  Leave();
  return TRUE;
}

// Entering kGameClosing starts a ten-step countdown, and entering it again starts over from ten.
// kGameClosed posts the close at once. Leaving kGameOn for either state also lets QueryClose pass.
void MainWnd::SetGameState(uint32_t state) {
  if (state == kGameClosed) {
    PostClose();
  } else if (state == kGameClosing) {
    countdown_ = 10;
    countdownStamp_ = Now() / 1000;
  }
  gameState_ = state;
}

// Runs once per frame but acts only when the second changes. From 10 it announces 9 down to 0 over
// ten changes, and the eleventh closes the window. A frame that lasts several seconds still counts
// as one step.
void MainWnd::FrameCountdown() {
  if (gameState_ != kGameClosing) return;
  const uint32_t second = Now() / 1000;
  if (second == countdownStamp_) return;
  countdownStamp_ = second;
  if (countdown_ > 0) {
    --countdown_;
    AppendText(kRedText, "【系统提示】程序将在%d秒后关闭！", int(countdown_));
  } else {
    SetGameState(kGameClosed);
  }
}

// State 1 in the top 42 rows drags the window. State 2 goes to ChooseTarget, which returns at once
// unless an item is waiting for a target.
void MainWnd::OnLButton(int32_t x, int32_t y, int32_t state) {
  if (state == 1 && y < 42) {
    DragShellWindow();
    return;
  }
  if (state == 2) ChooseTarget(x, y);
}

// Drops an item that is waiting for its target and gives the controls their input back.
void MainWnd::OnRButton(int32_t, int32_t, int32_t) {
  targetMode_ = 0;
  SetCursorMode(kNormalCursor);
}

LRESULT MainWnd::WindowProc(UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == WM_LBUTTONDOWN) SetShellRole(6);
  return GUI::WindowProc(message, wparam, lparam);
}

LRESULT MainWnd::OnNotify(GUI* sender, UINT code, WPARAM wparam, LPARAM lparam) {
  // Only answer 1 to question 4 leaves the game. gameState_ is set directly because SetGameState
  // would post a second close. PostClose only queues the message, so the state has changed by the
  // time QueryClose runs.
  if (sender == hintPanel_ && code == kNotifyPanelResult) {
    if (wparam == 4 && lparam == 1) {
      PostClose();
      gameState_ = kGameClosed;
    }
    return 0;
  }
  if (sender == settingsPanel_ && code == kNotifyPanelResult) {
    ApplySettings(uint32_t(wparam));
    return 0;
  }
  if (sender == chatInput_ && code == kNotifyEditEnter) {
    SendChat();
    return 0;
  }
  // Below this point there are only button clicks. The panel and edit notifications carry other
  // codes, so they must be handled above.
  if (code != kNotifyButtonClick) return GUI::OnNotify(sender, code, wparam, lparam);
  if (sender == btnClose_) {
    PlayGameSound("Default.bottondown");
    PostClose();
  } else if (sender == btnMinimize_) {
    MinimizeShellWindow();
    PlayGameSound("Default.bottondown");
  } else if (sender == btnStart_) {
    SendReady();
  } else if (sender == btnPractice_) {
    StartPractice();
  } else if (sender == btnSendChat_) {
    SendChat();
  } else if (sender == btnSetup_ || sender == btnHelp_) {
    // GamePanel has its own Show that takes the two switches, so the panel opens with the current
    // settings. Code that hides a panel calls GUI::Show by its full name.
    GamePanel* p = sender == btnSetup_ ? settingsPanel_ : helpPanel_;
    p->BringToFront();
    p->Show(settings_.sound, settings_.music);
  } else if (sender == scrollUp_ || sender == scrollDown_) {
    // 120 is one notch of a mouse wheel, so each click scrolls the list like one wheel step.
    userList_->OnMouseWheel(0, 0, sender == scrollUp_ ? 120 : -120);
  } else {
    // Senders are compared by pointer because names repeat: the two scroll buttons and the help
    // button are all called "BtnHelp".
    for (int i = 0; i < kItems; ++i)
      if (sender == itemButtons_[i]) OnItemButton(i);
  }
  return 0;
}

// Text beyond 1023 bytes is cut off, and the result is always terminated. Fixed messages are
// passed through "%s" so that a percent sign in them is not read as a format.
void MainWnd::AppendText(uint32_t colour, const char* format, ...) {
  char text[1024];
  va_list args;
  va_start(args, format);
  std::vsnprintf(text, sizeof text, format, args);
  va_end(args);
  textView_->AppendLine(colour, text);
}

// Link callbacks.

void MainWnd::OnConnectionState(int event) {
  if (event == kEventConnectFailed) AppendText(kRedText, "%s", "【系统提示】连接游戏服务器失败！");
  if (event == kEventClosed) AppendText(kRedText, "%s", "【系统提示】与游戏服务器连接断开！");
  // Events other than a successful connection start the closing countdown, whether or not a line
  // was printed for them.
  if (event != kEventConnected) SetGameState(kGameClosing);
}

// The area id is the high half of a player's identity and the number id the low half. Comparisons
// with idHigh and idLow elsewhere use the same pairing.
void MainWnd::GetPlayerConnectInfo(frame::PlayerConnectInfo* info) {
  std::memcpy(info->session, launch_.session, sizeof info->session);
  info->id_high = launch_.area_id;
  info->id_low = launch_.number_id;
  info->room_id = launch_.room_id;
}

void MainWnd::OnLoginResult(uint8_t result) {
  if (result != 0) {
    ShowLoginFailure();
    PostClose();
  }
  userList_->SetSelfId(launch_.number_id, launch_.area_id);
}

// Only formats into printBuffer_, so each new message replaces the one before.
void MainWnd::OnPrintErrorInfo(const char* format, ...) {
  va_list args;
  va_start(args, format);
  std::vsnprintf(printBuffer_, sizeof printBuffer_, format, args);
  va_end(args);
}

void MainWnd::OnGamePayload(uint16_t inner_id, const uint8_t* data, uint16_t size) {
  HandleInnerMessage(inner_id, data, size);
}

// Seams of the program.

int MainWnd::SendInner(uint16_t id, const std::vector<uint8_t>& body) {
  // The length travels as 16 bits, so a body must not exceed 65535 bytes.
  return SendGameMessage(id, body.data(), uint16_t(body.size()));
}

void MainWnd::PlayGameSound(const char* name) { PlaySound(name, 100, 0, 1.0f, FALSE); }

const char* MainWnd::CommandLine() { return GetCommandLineA(); }

void MainWnd::ShowLoginFailure() { MessageBoxA(GetShellWindow(), "登录游戏服务器失败", "提示", MB_OK); }

void MainWnd::PostClose() {
  // The close is queued, not carried out here, so the caller finishes first. Without a window
  // nothing is posted.
  if (HWND window = GetShellWindow()) PostMessageA(window, WM_CLOSE, 0, 0);
}

uint32_t MainWnd::Now() { return GetTickCount(); }

// Searches only the main buttons and the item buttons. "BtnHelp" therefore finds the help button
// and not a scroll button, and "BTN_HAND" finds the item button and not the icon of a seat.
// Returns null when no name matches.
engine::uiButton* MainWnd::button(const char* name) const {
  for (uiButton* b : {btnMinimize_, btnRestore_, btnClose_, btnHelp_, btnSetup_, btnStart_, btnPractice_, btnSendChat_})
    if (b && std::strcmp(b->GetName(), name) == 0) return b;
  for (uiButton* b : itemButtons_)
    if (b && std::strcmp(b->GetName(), name) == 0) return b;
  return nullptr;
}

}  // namespace tilematch::client
