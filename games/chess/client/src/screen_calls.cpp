// Where the game area builds and lays out its screen and answers the title
// bar's own buttons. Until the screen construction of both layouts is in,
// the elements the game messages drive are made here at the area's corner.
#include <string>

#include "chess/client/river_board_game_area.h"

namespace chess::client {

namespace {

template <typename Element>
Element* AddElement(GUI* parent, const char* name, int32_t width, int32_t height, BOOL visible) {
  auto* element = new Element;
  if (!element->Create(name, width, height, parent, 0) || !parent->AddChild(element, 0, 0)) {
    delete element;
    return nullptr;
  }
  element->Show(visible);
  return element;
}

}  // namespace

bool RiverBoardGameArea::BuildScreenParts() {
  using namespace chess::table;
  boardPanel = AddElement<ChessBoardPanel>(this, "m_lpGame", 1, 1, TRUE);
  if (boardPanel == nullptr) return false;
  boardPanel->listener = this;
  if (ChessBoardView* view = boardView()) view->listener = this;
  for (int v = 0; v < 2; ++v) {
    gameClock[v] = AddElement<DigitClock>(this, "总时间标识", 1, 1, TRUE);
    moveClock[v] = AddElement<DigitClock>(this, "剩余时间标识", 1, 1, TRUE);
    lastMoveLabel[v] = AddElement<uiTextCtrl>(this, "棋谱", 94, 25, FALSE);
    if (gameClock[v] == nullptr || moveClock[v] == nullptr || lastMoveLabel[v] == nullptr) return false;
  }
  rulePanel = AddElement<RulePanel>(this, "规则面板", 0, 0, FALSE);
  endPanel = AddElement<EndPanel>(this, "结算对话框", 0, 0, FALSE);
  hintPanel = AddElement<HintPanel>(this, "提示面板", 0, 0, FALSE);
  if (rulePanel == nullptr || endPanel == nullptr || hintPanel == nullptr) return false;
  hintPanel->SetOwner(framework);
  endFlag = new GUI;
  if (!endFlag->CreateWithAnimation("结束标语", "Game.EndFlag", 0, 0, this, 0) || !endPanel->AddChild(endFlag, 0, 0)) {
    delete endFlag;
    endFlag = nullptr;
  }
  if (endFlag != nullptr) endFlag->Show(FALSE);
  return true;
}

void RiverBoardGameArea::PlaceScreenParts() {
  if (framework == nullptr) return;
  takeBackButton = FindAs<uiButton>("KW_BTN_REPENT");
  resignButton = FindAs<uiButton>("KW_BTN_GIVEUP");
  drawButton = FindAs<uiButton>("KW_BTN_PEACE");
  readManualButton = FindAs<uiButton>("KW_BTN_READ_MANUAL");
  loadManualButton = FindAs<uiButton>("KW_BTN_LOAD_MANUAL");
  if (manualWindow.GetWindow() == 0 &&
      manualWindow.Create("棋谱窗口", chess::table::ManualWindow::kWidth, chess::table::ManualWindow::kHeight,
                          chess::engine::kShellPopup | chess::engine::kShellDoubleClicks, framework->GetShellWindow(),
                          0) != 0) {
    manualWindow.Start(0, 0, 50, 0, 1);
  }
}

void RiverBoardGameArea::LayOutScreenParts(int32_t, int32_t) {}

void RiverBoardGameArea::OnScreenButton(const std::string&) {}

void RiverBoardGameArea::SaveScreenSettings() {}

}  // namespace chess::client
