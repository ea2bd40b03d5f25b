/*
 * Creates the elements of the chess screen, hangs them into the framework's element tree and
 * arranges them for the small or large layout. BuildScreen comes first and records the board;
 * BuildFrameworkParts then links the piece channel to that board's view. LayoutScreen can run at
 * each size change, since it picks a row of constants by width and skips elements that are absent.
 * Framework controls are found by key through the finder, and the results are shared through the
 * ChessScreen record.
 */
#include "chess/client/screen_layout.h"

#include "chess/controls/card_tile_bindings.h"
#include "chess/controls/gui_binder.h"
#include "chess/controls/table_controls.h"
#include "chess/engine/gui_shell.h"
#include "chess/framework/game_framework.h"
#include "chess/table/resources.h"
#include "owned_ini.h"
#include "engine/file/paths.h"
#include "platform/user/winuser.h"

#include <initializer_list>
#include <utility>

namespace chess::client {
namespace {

using ::chess::controls::GuiBinder;

// The row order must match ScreenLayoutOf: small first, large second. The board rectangle holds
// width and height in its last two values, so {195, 23, 376, 419} is a board of 376 by 419 at
// (195, 23).
constexpr ScreenLayout kLayouts[2] = {
    {{195, 23, 376, 419}, "Game.MainBack_800", "Game.RightBack_800", {{10, 10}, {10, 278}}, {-5, -10},
     {-225, 36}, {210, 90}, {3, 270}, -6, {38, -35}, {97, 1}},
    {{209, 13, 573, 636}, "Game.MainBack_1024", "Game.RightBack_1024", {{18, 18}, {18, 388}}, {-7, -66},
     {-227, 41}, {210, 114}, {3, 294}, 25, {38, -15}, {128, 1}},
};

// Stops at null, so a tree that is too shallow gives null, which Add then turns into a failed
// creation.
GUI* Up(GUI* element, int steps) {
  for (int i = 0; i < steps && element != nullptr; ++i) element = element->GetParent();
  return element;
}

// A control of another kind is treated like a missing one, so that the cast is valid.
uiButton* FindButton(ControlFinder& finder, const char* group, const char* key) {
  GUI* control = finder.FindControl(group, key);
  return control != nullptr && control->IsKindOf(&uiButton::kTypeInfo) ? static_cast<uiButton*>(control) : nullptr;
}

// Not every control has a binder part; the cast gives null for those and callers skip the
// configured layout.
GuiBinder* BinderOf(GUI* control) { return control != nullptr ? dynamic_cast<GuiBinder*>(control) : nullptr; }

// Created, added at (x, y) of the parent, else deleted.
template <typename Element, typename Create>
Element* Add(GUI* parent, int32_t x, int32_t y, Create&& create) {
  if (parent == nullptr) return nullptr;
  auto* element = new Element;
  // Until AddChild succeeds the element has no owner, so both failures delete it here. Afterwards
  // it belongs to the tree and callers keep only a plain pointer.
  if (!create(element) || !parent->AddChild(element, x, y)) {
    delete element;
    return nullptr;
  }
  return element;
}

// A hidden draggable panel at (0, 0) of the parent.
template <typename Panel>
Panel* AddPanel(GUI* parent, const char* name, GUI* target) {
  // Created and added before it is hidden and made draggable; a null result means that nothing was
  // left in the tree.
  auto* panel = Add<Panel>(parent, 0, 0, [&](Panel* p) { return p->Create(name, 0, 0, target, 0) != FALSE; });
  if (panel == nullptr) return nullptr;
  panel->Show(FALSE);
  panel->SetDragFlag2(TRUE);
  return panel;
}

// Offset (and position) of a configured control.
void PlaceAt(GUI* control, POINT at) {
  // The configured offset is updated along with the position, so that the two agree. Controls
  // without a binder or configuration are just moved.
  if (GuiBinder* binder = BinderOf(control); binder != nullptr && binder->GetCfg() != nullptr)
    binder->GetCfg()->SetOffset(at.x, at.y);
  control->SetPosition(at.x, at.y);
}

// Changes the configured offset only; callers follow it with Relayout to make it take effect.
void SetOffset(GUI* control, POINT at) {
  if (GuiBinder* binder = BinderOf(control); binder != nullptr && binder->GetCfg() != nullptr)
    binder->GetCfg()->SetOffset(at.x, at.y);
}

void Relayout(GUI* control) {
  if (GuiBinder* binder = BinderOf(control)) binder->Layout();
}

void SetBackground(GUI* control, const char* look, const char* name) {
  // The look of the previous layout is dropped before the new one is set, as this runs again at
  // each size change.
  control->ClearLook();
  control->SetAnimation(look, 0, 0, TRUE);
  control->SetName(name);
}

}  // namespace

GUI* FrameworkControls::FindControl(const char* group, const char* key) {
  return framework_ != nullptr ? framework_->FindControl(group, key) : nullptr;
}

const ScreenLayout& ScreenLayoutOf(bool large) { return kLayouts[large ? 1 : 0]; }

HWND ProgramWindowOf(GUI* element) {
  const HWND window = element != nullptr ? element->GetShellWindow() : 0;
  // GA_ROOT walks up the chain of parent windows, so a child window yields its top-level window
  // and a top-level window yields itself.
  return window != 0 ? GetAncestor(window, GA_ROOT) : 0;
}

ChessScreen::ChessScreen() = default;
ChessScreen::~ChessScreen() = default;

std::string ReadHelpUrl(const char* layout_path) {
  detail::IniPtr ini = detail::OpenIni();
  if (!ini || layout_path == nullptr || !ini->LoadFile(layout_path, FALSE)) return {};
  const char* value = ini->GetValue("TITLEBAR", "ButtonHelp.URL", "");
  // The text is copied into the returned string before the INI document is released at the end of
  // the function.
  return value != nullptr ? value : "";
}

bool BuildScreen(GUI* area, table::MoveSender* mover, GUI* owner, ControlFinder& finder, ChessScreen* screen) {
  char path[MAX_PATH];
  screen->helpUrl = ReadHelpUrl(::engine::MakeEnginePath("layout.ini", path, sizeof path));

  auto* board = Add<table::ChessBoardPanel>(
      area, 0, 0, [&](table::ChessBoardPanel* p) { return p->Create(kBoardPanelName, 0, 0, area, 0) != FALSE; });
  if (board == nullptr) return false;
  screen->boardPanel = board;
  board->Show(TRUE);
  board->listener = mover;
  if (board->view() != nullptr) board->view()->listener = mover;

  const HCURSOR hand = table::ProgramCursor(table::kCursorButton);
  screen->takeBackButton = FindButton(finder, "", "KW_BTN_REPENT");
  screen->resignButton = FindButton(finder, "", "KW_BTN_GIVEUP");
  screen->drawButton = FindButton(finder, "", "KW_BTN_PEACE");
  // The three request buttons start disabled. A missing one is skipped and does not fail the
  // build.
  for (uiButton* button : {screen->takeBackButton, screen->resignButton, screen->drawButton}) {
    if (button == nullptr) continue;
    button->SetEnable(FALSE);
    if (hand != 0) button->SetCursor(hand);
  }
  screen->readManualButton = FindButton(finder, "", "KW_BTN_READ_MANUAL");
  screen->loadManualButton = FindButton(finder, "", "KW_BTN_LOAD_MANUAL");
  // The two manual buttons get the hand cursor only as a pair; if either is missing, both keep the
  // cursor they have.
  if (screen->readManualButton != nullptr && screen->loadManualButton != nullptr && hand != 0) {
    screen->readManualButton->SetCursor(hand);
    screen->loadManualButton->SetCursor(hand);
  }
  screen->startButton = FindButton(finder, "", "KW_BTN_START_GAME");
  if (screen->startButton != nullptr)
    if (HCURSOR arrow = table::ProgramCursor(table::kCursorArrow)) screen->startButton->SetCursor(arrow);

  GUI* top = Up(area, 3);
  // The pointer is stored before the test, so after a failure the record holds null for this panel
  // and the earlier elements remain recorded.
  if ((screen->rulePanel = AddPanel<table::RulePanel>(top, kRulePanelName, area)) == nullptr) return false;
  if ((screen->endPanel = AddPanel<table::EndPanel>(top, kEndPanelName, area)) == nullptr) return false;
  // A child of the end panel, so it follows the panel when that is dragged. Its offset of -40
  // starts it above the panel's top edge.
  screen->endFlag = Add<GUI>(screen->endPanel, kEndFlagAt.x, kEndFlagAt.y, [&](GUI* flag) {
    return flag->CreateWithAnimation(kEndFlagName, kEndFlagLook, 0, 0, area, 0) != FALSE;
  });
  if (screen->endFlag == nullptr) return false;
  screen->endFlag->Enable(FALSE);
  if ((screen->hintPanel = AddPanel<table::HintPanel>(top, kHintPanelName, area)) == nullptr) return false;
  screen->hintPanel->SetOwner(owner);
  return true;
}

bool BuildFrameworkParts(GUI* area, ControlFinder& finder, ChessScreen* screen) {
  // The manual window at the program window's top-left corner.
  RECT program{};
  // Without a program window the rectangle stays zero and the manual window is placed at the
  // screen's origin.
  if (HWND window = ProgramWindowOf(area->GetParent())) GetWindowRect(window, &program);
  auto manual = std::make_unique<table::ManualWindow>();
  // On failure the unique_ptr destroys the object and the record's pointer stays null, so users of
  // the manual window must test for it.
  if (manual->Create(kManualWindowTitle, 1, 1, 1, area->GetShellWindow(), 0) != 0) {
    manual->Start(1, 0, 30, 0, 1);
    manual->SetWindowRect(program.left, program.top, kManualWindowWidth, kManualWindowHeight, TRUE, TRUE);
    screen->manualWindow = std::move(manual);
  }

  for (int side = 0; side < 2; ++side) {
    const std::string digit = std::to_string(side);
    // The side number completes the key: side 0 looks for KW_PLAYER_BACK_0, side 1 for
    // KW_PLAYER_BACK_1.
    GUI* panel = finder.FindControl("GV", ("KW_PLAYER_BACK_" + digit).c_str());
    if (panel == nullptr) return false;
    // Builds either clock of a side: behind its siblings, disabled, hidden and at time 0 until it
    // is shown elsewhere. Null is passed on so that the caller can stop.
    auto clock = [&](const char* name, POINT at) {
      auto* made = Add<table::DigitClock>(panel, at.x, at.y, [&](table::DigitClock* c) {
        return c->Create(name, 1, 1, area, 0) != FALSE;
      });
      if (made != nullptr) {
        made->SendToBack();
        made->Enable(FALSE);
        made->Show(FALSE);
        made->SetTime(0);
      }
      return made;
    };
    if ((screen->gameClock[side] = clock(kGameClockName, kGameClockAt)) == nullptr) return false;
    if ((screen->moveClock[side] = clock(kMoveClockName, kMoveClockAt)) == nullptr) return false;
    auto* label = Add<uiTextCtrl>(panel, kLastMoveLabelAt.x, kLastMoveLabelAt.y, [&](uiTextCtrl* l) {
      return l->Create(kLastMoveLabelName, kLastMoveLabelWidth, kLastMoveLabelHeight, area, 0) != FALSE;
    });
    if (label == nullptr) return false;
    // The limit equals the label's width of 65, so lines are bounded by the label itself.
    label->SetLineLimit(kLastMoveLabelWidth);
    label->SendToBack();
    label->Show(FALSE);
    screen->lastMoveLabel[side] = label;
    // Sent back after the clocks and the label, as each of those was sent to the back too. This
    // control is optional, unlike the side panel.
    if (GUI* scroll = finder.FindControl("GV", ("ScrollBack_" + digit).c_str())) scroll->SendToBack();
  }

  // In this order: the settings box comes in front of the start button.
  const std::pair<const char*, const char*> in_front[] = {
      {"GV", "StartClock"}, {"", "KW_BTN_START_GAME"}, {"GV", "WaitRule"},          {"GV", "MessageBoxSet"},
      {"GV", "BufferBtns"}, {"", "KW_BTN_READ_MANUAL"}, {"", "KW_BTN_LOAD_MANUAL"}};
  for (const auto& [group, key] : in_front)
    if (GUI* control = finder.FindControl(group, key)) control->BringToFront();

  auto* channel = Add<table::ChessmanChannel>(Up(area, 2), 0, 0, [&](table::ChessmanChannel* c) {
    return c->Create(kChannelName, kChannelWidth, kChannelHeight, nullptr, 0) != FALSE;
  });
  if (channel == nullptr) return false;
  // Hidden but already in front, so that it lies over the elements brought forward above once it
  // is shown.
  channel->Show(FALSE);
  channel->BringToFront();
  screen->channel = channel;
  // The channel and the board's view point at each other, so both links are set together. Without
  // a board from BuildScreen the channel is still recorded, but unlinked.
  if (screen->boardPanel != nullptr && screen->boardPanel->view() != nullptr) {
    channel->SetListener(screen->boardPanel->view());
    screen->boardPanel->view()->channel = channel;
  }
  return true;
}

bool ClickMaximize(ControlFinder& finder) {
  GUI* button = finder.FindControl("", "KW_TITLE_BAR_BTN_MAXIMIZE");
  if (button == nullptr) return false;
  // Sends the button the notification of a click, so the maximising takes the same path as a
  // user's click.
  button->Notify(::chess::engine::kNotifyButtonClick, TRUE, 0);
  return true;
}

void ApplyStartSettings(GUI* area, ControlFinder& finder, const char* settings_path, ClientSettings* settings) {
  // Must come first, since the sound switch, the topmost flag and the click below all depend on
  // the loaded values.
  LoadSettings(settings_path, settings);
  if (::chess::engine::GuiShell* shell = area->GetShell()) shell->EnableSound(settings->sound != 0);
  SetTopmost(ProgramWindowOf(area), settings->windowTop);
  if (settings->largeScreen != 0) ClickMaximize(finder);
}

void LayoutScreen(GUI* area, GUI* framework_root, ControlFinder& finder, int32_t framework_width,
                  ChessScreen* screen, ClientSettings* settings) {
  // A width of 1006 still gives the small layout, 1007 the large one.
  const bool large = IsLargeLayout(framework_width);
  screen->large = large;
  // Changes the record only; the file gets the value when the settings are next saved.
  if (settings != nullptr) settings->largeScreen = large ? 1 : 0;
  const ScreenLayout& layout = ScreenLayoutOf(large);
  if (screen->boardPanel != nullptr) {
    // The board's flag is the reverse of the decision: TRUE stands for the small layout.
    screen->boardPanel->SetLayoutFlag(large ? FALSE : TRUE);
    // Right and bottom hold width and height here: the large board is 573 by 636 at (209, 13).
    screen->boardPanel->SetSize(layout.board.right, layout.board.bottom);
    screen->boardPanel->SetPosition(layout.board.left, layout.board.top);
  }

  GUI* mainBack = finder.FindControl("", "MainBack");
  GUI* rightBack = finder.FindControl("", "RightBack");
  GUI* panelBar = finder.FindControl("", "PanelBar");
  GUI* userList = finder.FindControl("", "KW_USER_LIST");
  GUI* chatView = finder.FindControl("", "KW_CHAT_PANEL_RICH_VIEW");
  GUI* sides[2] = {finder.FindControl("GV", "KW_PLAYER_BACK_0"), finder.FindControl("GV", "KW_PLAYER_BACK_1")};
  GUI* buffer = finder.FindControl("GV", "BufferBtns");
  GUI* readManual = finder.FindControl("GV", "KW_BTN_READ_MANUAL");
  bool all = true;
  // All nine controls are needed. If one is missing none is touched, which avoids a mix of two
  // layouts, while the board and the panels are still placed.
  for (GUI* control : {mainBack, rightBack, panelBar, userList, chatView, sides[0], sides[1], buffer, readManual})
    all = all && control != nullptr;
  if (all) {
    SetBackground(mainBack, layout.mainBack, kMainBackName);
    for (int side = 0; side < 2; ++side) PlaceAt(sides[side], layout.sidePanel[side]);
    if (GuiBinder* bar = BinderOf(panelBar); bar != nullptr && bar->GetCfg() != nullptr) {
      bar->GetCfg()->SetEndOffset(layout.panelBarEndOffset.x, layout.panelBarEndOffset.y);
      bar->GetCfg()->SetOffset(layout.panelBarOffset.x, layout.panelBarOffset.y);
    }
    if (GuiBinder* list = BinderOf(userList); list != nullptr && list->GetCfg() != nullptr)
      list->GetCfg()->SetSize(layout.userListSize.x, layout.userListSize.y);
    SetOffset(chatView, layout.chatViewOffset);
    SetBackground(rightBack, layout.rightBack, kRightBackName);
    // The bar is laid out after its new offsets are stored, and before the user list and the chat
    // view.
    Relayout(panelBar);
    // The user list and the chat view need not lie inside the bar.
    Relayout(userList);
    Relayout(chatView);
    panelBar->BringToFront();
    if (buffer->IsKindOf(&::chess::controls::uiBuffer::kTypeInfo)) {
      auto* box = static_cast<::chess::controls::uiBuffer*>(buffer);
      // Only the first gap depends on the layout; the second is read back and passed on unchanged.
      box->SetGaps(layout.bufferSpacing, box->disY());
    }
    SetOffset(buffer, layout.bufferOffset);
    Relayout(buffer);
    SetOffset(readManual, layout.readManualOffset);
    Relayout(readManual);
  }

  // The end panel is centred on the game area, the hint and rule panels on the whole framework.
  // Those two stay where they are when no framework root is given.
  if (screen->endPanel != nullptr) screen->endPanel->CenterOn(area, 0, 0);
  for (GUI* panel : {static_cast<GUI*>(screen->hintPanel), static_cast<GUI*>(screen->rulePanel)})
    if (panel != nullptr && framework_root != nullptr) panel->CenterOn(framework_root, -17, 0);
}

}  // namespace chess::client
