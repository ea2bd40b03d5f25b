// The chess game messages of the game area: each received body checked for
// its exact size and handled, and the messages the client sends.
#include <algorithm>
#include <climits>
#include <string>

#include "chess/client/river_board_game_area.h"
#include "chess/framework/game_framework.h"
#include "engine/log/engine_log.h"
#include "player_facts.h"
#include "texts.h"

namespace chess::client {

namespace {

// Shared by the score lines that OnGameOver prints.
constexpr uint32_t kScoreTextColour = 0xFFEB7038;
constexpr uint32_t kRulePanelSeconds = 20;
constexpr uint32_t kRuleIdleMode = 4;
// OnTurn enables the action buttons only once the board's history holds this many half moves, so
// with 5 recorded they stay off and with 6 they come on.
constexpr int32_t kButtonsAfterHalfMoves = 6;

// Received seats go through this before they index two-element arrays such as scoreChange, and
// before 1 - seat is taken as the other seat, which only works for 0 and 1.
bool IsSeat(int32_t seat) { return seat == 0 || seat == 1; }

}  // namespace

// Returns 0 for an unknown id, a null body or a wrong size; past those checks the handler's own
// result is passed on. Handlers still have to check the values themselves, because only the length
// has been verified here.
int RiverBoardGameArea::OnGameMessage(uint16_t id, const void* body, uint16_t size) {
  // The table is reset before the size is looked at.
  if (id == kMsgPrepare) return OnPrepare(body != nullptr ? size : 0);
  // GameMessageSize answers 0 for an id it does not know, so the one test below turns away unknown
  // ids as well as wrong lengths. The null test must come before Body is built over the pointer.
  const uint16_t expected = GameMessageSize(id);
  if (expected == 0 || body == nullptr || size != expected) return 0;
  const Body bytes(static_cast<const uint8_t*>(body), size);
  switch (id) {
    case kMsgIdle: return OnIdle();
    case kMsgTurn: return OnTurn(ReadTurnNotice(bytes));
    case kMsgRules: return OnRules(ReadGameRules(bytes));
    case kMsgStart: return OnStart(ReadGameStartNotice(bytes));
    case kMsgUndo: return OnUndo(ReadSeatRequest(bytes));
    case kMsgMove: return OnMove(ReadChessMove(bytes));
    case kMsgGameOver: return OnGameOver(ReadGameOverNotice(bytes));
    case kMsgDraw: return OnDraw(ReadSeatRequest(bytes));
    // A resignation counts as handled but changes nothing at the table here.
    case kMsgResign: return 1;
    case kMsgRuleTalk: return OnRuleTalk(ReadRuleTalk(bytes));
    case kMsgSnapshot: return OnSnapshot(ReadTableSnapshot(bytes));
    case kMsgTableState: return OnTableState(ReadTableState(bytes));
    case kMsgTimes: return OnTimes(ReadTimeSettings(bytes));
    case kMsgManualRecord: return OnManualRecord(ReadManualRecordNotice(bytes));
    default: return 0;
  }
}

// Works in two stages: the reset and the hiding run for whatever size arrives, and only a body of
// exactly kPrepareSize goes on to the manual buttons. OnGameMessage passes a null body as size 0.
int RiverBoardGameArea::OnPrepare(uint16_t size) {
  ResetTable();
  ShowFrameworkControl("KW_BTN_START_GAME", FALSE);
  ShowReadyMark(-1, FALSE);
  if (screen.hintPanel != nullptr) screen.hintPanel->Show(FALSE);
  ShowStartClock(FALSE);
  if (size != kPrepareSize) return 0;
  // Before a game the load button is offered and the read button hidden; OnIdle swaps the two.
  if (screen.loadManualButton != nullptr) {
    screen.loadManualButton->Show(TRUE);
    EnableManualButton(screen.loadManualButton);
  }
  if (screen.readManualButton != nullptr) screen.readManualButton->Show(FALSE);
  if (chess::table::ManualView* manual = manualView()) {
    manual->Reset();
    manual->SetGameRunning(1);
  }
  return 1;
}

// Brings the table to rest: a piece being carried is dropped first, then buttons, clocks and the
// waiting display are switched off. The stored times in gameTimeLeft and moveTime are not touched,
// only the clocks that show them.
int RiverBoardGameArea::OnIdle() {
  if (chess::table::ChessBoardView* view = boardView()) view->CancelCarry();
  if (screen.loadManualButton != nullptr) screen.loadManualButton->Show(FALSE);
  if (screen.readManualButton != nullptr) {
    screen.readManualButton->Show(TRUE);
    EnableManualButton(screen.readManualButton);
  }
  if (chess::table::ManualView* manual = manualView()) manual->SetGameRunning(0);
  EnableActionButtons(FALSE);
  ShowWaitRule(FALSE, 0);
  for (int v = 0; v < 2; ++v) {
    for (chess::table::DigitClock* clock : {screen.gameClock[v], screen.moveClock[v]}) {
      if (clock == nullptr) continue;
      clock->Stop();
      clock->SetTime(0);
    }
  }
  if (framework != nullptr) {
    for (int16_t seat = 0; seat < 2; ++seat) {
      PlayerRecord* player = nullptr;
      // The player pointer is used only when GetPlayerBySeat reports success, so an empty seat
      // asks for nothing.
      if (framework->GetPlayerBySeat(seat, &player)) RequestRecentPosts(*player);
    }
  }
  return 1;
}

// Charges the used seconds to the seat now to move and picks which of its two clocks runs: the
// game clock while it has time, after that the move clock. The other seat's clocks both stop.
// Action buttons and board input are then set from whether the turn is the own player's.
int RiverBoardGameArea::OnTurn(const TurnNotice& turn) {
  if (!IsSeat(turn.seat)) return 0;
  for (int32_t seat = 0; seat < 2; ++seat) {
    // Clocks, gameTimeLeft and moveTime are indexed by view side, not by seat, so each seat has to
    // be translated first.
    const int32_t v = SeatToViewSide(seat);
    chess::table::DigitClock* game = screen.gameClock[v];
    chess::table::DigitClock* move = screen.moveClock[v];
    // Reads the clock and not gameTimeLeft, so SetTime must come before the test. A missing game
    // clock counts as out of time, which is why game->Start() below needs no null test of its own.
    auto has_time = [game] { return game != nullptr && game->remaining() > 0; };
    auto set_move = [move](int64_t seconds) {
      if (move == nullptr) return;
      // The clock takes an unsigned value, so a negative result is raised to 0 here; cast
      // directly, it would turn into a huge time.
      move->SetTime(static_cast<uint32_t>(std::clamp<int64_t>(seconds, 0, INT32_MAX)));
      move->Start();
    };
    if (seat != turn.seat) {
      if (move != nullptr) move->Stop();
      if (game != nullptr) game->Stop();
      // The waiting side's move clock is refilled to the full move time, but only once its game
      // time is gone; until then the display is left as it was.
      if (!has_time() && move != nullptr) move->SetTime(static_cast<uint32_t>(std::max(moveTime[v], 0)));
      continue;
    }
    const int32_t used = turn.usedSeconds;
    // With nothing used the game clock keeps the time it shows and simply runs on. A negative
    // value matches neither branch, so no time is charged.
    if (used == 0) {
      if (has_time()) {
        if (move != nullptr) move->Stop();
      } else {
        set_move(moveTime[v]);
      }
    } else if (used > 0) {
      // The time before the charge is kept, because the move clock below needs it after
      // gameTimeLeft has been overwritten.
      const int32_t old = gameTimeLeft[v];
      // Comparing before subtracting keeps the result at 0 or above: 10 left and 4 used gives 6,
      // 10 left and 25 used gives 0.
      gameTimeLeft[v] = used >= old ? 0 : old - used;
      if (game != nullptr) game->SetTime(static_cast<uint32_t>(gameTimeLeft[v]));
      if (has_time()) {
        if (move != nullptr) move->Stop();
      } else {
        // Clamped: more used than the move time and the time left gives 0.
        set_move(int64_t{moveTime[v]} - used + old);
      }
    }
    if (has_time()) game->Start();
  }
  // Switched off for everyone first, so the buttons come on only through the own-turn test below.
  EnableActionButtons(FALSE);
  const PlayerRecord* self = SelfPlayer();
  const bool player = self != nullptr && !IsSpectator(self);
  const bool own_turn = player && SeatOf(*self) == turn.seat;
  chess::table::ChessBoardView* view = boardView();
  if (own_turn && view != nullptr && view->model().HistoryCount() >= kButtonsAfterHalfMoves)
    EnableActionButtons(TRUE);
  // Set on each turn notice, so a spectator and the player who is waiting both have board input
  // turned off.
  if (view != nullptr) view->SetInputEnabled(own_turn);
  if (self == nullptr) return 1;
  ShowTurnMark(turn.seat, TRUE);
  ShowTurnMark(1 - turn.seat, FALSE);
  if (player && framework != nullptr) FlashIfSelf(framework->GetShellWindow(), SeatOf(*self), turn.seat, settings);
  return 1;
}

// Keeps the table's rules for later handlers: OnStart copies the per-game counts into the
// remaining ones, and OnRuleTalk shows ruleValue when a seat is asked for rules. The check and
// chase limits also go into the board model, which holds its own copy.
int RiverBoardGameArea::OnRules(const GameRules& rules) {
  ruleValue = rules.ruleValue;
  takeBackPerGame = rules.takeBackPerGame;
  drawPerGame = rules.drawPerGame;
  checkLimit = rules.checkLimit;
  chaseLimit = rules.chaseLimit;
  if (chess::table::ChessBoardView* view = boardView()) {
    view->model().checkLimit = checkLimit;
    view->model().chaseLimit = chaseLimit;
  }
  return 1;
}

// Sets up a new game as seen from the own seat. Without an own player record, or with a red seat
// other than 0 or 1, it returns 0 before the board is changed.
int RiverBoardGameArea::OnStart(const GameStartNotice& start) {
  PlayGameSound("Sound.Start");
  const PlayerRecord* self = SelfPlayer();
  if (self == nullptr || !IsSeat(start.redSeat)) return 0;
  ShowWaitRule(FALSE, 0);
  if (screen.rulePanel != nullptr) screen.rulePanel->Show(FALSE);
  if (screen.hintPanel != nullptr) screen.hintPanel->Show(FALSE);
  for (uiTextCtrl* label : screen.lastMoveLabel) {
    if (label == nullptr) continue;
    label->SetText("");
    label->Show(TRUE);
  }
  // Decides the orientation of everything below: a viewer in the red seat sees the board
  // unflipped, the other seat sees it turned round.
  const bool red = SeatOf(*self) == start.redSeat;
  if (chess::table::ChessBoardView* view = boardView()) {
    view->flipped = red ? FALSE : TRUE;
    view->ownSide = red ? SideRed : SideBlack;
    view->model().NewGame();
    view->Refresh();
    view->ShowFileNumbers(TRUE);
  }
  for (int v = 0; v < 2; ++v) {
    if (GUI* mark = FindViewControl(("JiangShuai_" + std::to_string(v)).c_str(), -1)) {
      // View side 1 is the own side, and frame 0 ends up on red's side either way: a red viewer
      // gets frame 1 on side 0 and frame 0 on side 1, a black viewer gets frame 0 on side 0 and
      // frame 1 on side 1.
      mark->SetFrame(red ? 1 - v : v, TRUE, TRUE);
      mark->Show(TRUE);
    }
  }
  EnableManualButton(screen.loadManualButton);
  if (chess::table::ManualView* manual = manualView()) {
    manual->SetGameRunning(1);
    manual->SetOrientation(red ? 0 : 1, FALSE);
  }
  if (screen.rulePanel != nullptr) screen.rulePanel->mode = kRuleIdleMode;
  // The counts come from the last OnRules, so the rules must have arrived before the start for
  // these to be the table's numbers.
  takeBackLeft = takeBackPerGame;
  drawLeft = drawPerGame;
  redSeat = start.redSeat;
  startExtra = start.extra;
  return 1;
}

// Plays a received move on the board model and shows it. The model has the last word: if PlayMove
// refuses, the handler returns 0 and leaves the buttons and the answered flags as they were.
int RiverBoardGameArea::OnMove(const ChessMove& move) {
  chess::table::ChessBoardView* view = boardView();
  if (view == nullptr) return 0;
  // Squares from the network are checked before the board reads them.
  if (!IsOnBoard(move.fromFile, move.fromRank) || !IsOnBoard(move.toFile, move.toRank)) return 0;
  ChessBoard& board = view->model();
  // Only the low 16 bits name the seat, so 0x00050001 is read as seat 1.
  const int16_t mover_seat = static_cast<int16_t>(move.seat & 0xFFFF);
  if (!IsSeat(mover_seat)) return 0;
  // Both cells are copied before PlayMove changes the board; afterwards the mover's side and the
  // captured piece could no longer be read from these squares.
  const BoardCell mover = *board.CellAt(move.fromFile, move.fromRank);
  const BoardCell target = *board.CellAt(move.toFile, move.toRank);
  const bool capture = target.kind != 0 && target.side != 0;
  view->HideMarks();
  if (!board.PlayMove(move.fromFile, move.fromRank, move.toFile, move.toRank)) {
    ::engine::WriteLog(0, "RiverBoard => move (%d, %d) to (%d, %d) refused.", move.fromFile, move.fromRank,
                       move.toFile, move.toRank);
    // The old marks are already hidden, and the mover's label is emptied too, so no earlier move
    // is shown as if it were this one.
    SetLastMoveText(SeatToViewSide(mover_seat), "", mover.side);
    view->Refresh();
    return 0;
  }
  view->MarkFrom(move.fromFile, move.fromRank);
  view->MarkTo(move.toFile, move.toRank);
  view->Refresh();
  // Asked after the move is played, so it tests the side that has to reply.
  if (board.IsInCheck(board.SideToMove())) {
    if (GUI* check = screen.boardPanel->checkAnimation()) {
      // Rewound to its first frame, so a second check in a row plays from the beginning.
      check->SetFrame(0, TRUE, TRUE);
      check->Show(TRUE);
      check->SetAnimationPlayMode(1, 1, FALSE);
    }
    PlayGameSound("Sound.sndJiang");
  } else {
    PlayGameSound(capture ? "Sound.sndPata" : "Sound.sndPa");
  }
  // The buttons stay off until the next turn notice decides again. The answered flags, set by
  // OnHintAnswer, are cleared because a played move opens a new chance to ask.
  EnableActionButtons(FALSE);
  takeBackAnswered = 0;
  drawAnswered = 0;
  SetLastMoveText(SeatToViewSide(mover_seat), board.LastNotation(), mover.side);
  return 1;
}

// Side selects only the colour, and a value other than SideRed gets the black one. An empty text
// clears the label, which is how OnMove uses it after a refused move.
void RiverBoardGameArea::SetLastMoveText(int32_t view_side, const std::string& text, uint32_t side) {
  if (view_side < 0 || view_side > 1 || screen.lastMoveLabel[view_side] == nullptr) return;
  uiTextCtrl* label = screen.lastMoveLabel[view_side];
  label->SetTextColor(side == SideRed ? kRedMoveText : kBlackMoveText);
  label->SetText(text.c_str());
}

// Announces the result as text, on the end panel and by sound. The return value is 0 after full
// handling too, so it does not tell a refused notice from a shown one.
int RiverBoardGameArea::OnGameOver(const GameOverNotice& over) {
  if (!IsSeat(static_cast<int32_t>(over.winner))) return 0;
  if (screen.boardPanel != nullptr) screen.boardPanel->HideNotice();
  if (over.shortGame != 0) ShowSystemText(kWhiteText, "时间不满2分钟，赢家不得分。");
  // The player pointer starts as null and stays so when no player is found, which gives an empty
  // name instead of a failed lookup.
  auto name_of = [this](int32_t seat) {
    PlayerRecord* player = nullptr;
    if (framework != nullptr && IsSeat(seat)) framework->GetPlayerBySeat(static_cast<int16_t>(seat), &player);
    return player != nullptr ? Nickname(*player) : std::string();
  };
  const int32_t winner = static_cast<int32_t>(over.winner);
  const int32_t other = 1 - winner;
  ShowSystemText(kScoreTextColour, "【系统提示】得分如下:");
  // Scores are indexed by seat but printed winner first: with winner 1 and changes {-5, 5} the
  // first line shows 5 and the second -5.
  ShowSystemText(kScoreTextColour,
                 Printed("【系统提示】%s:%d", name_of(winner).c_str(), over.scoreChange[winner]).c_str());
  ShowSystemText(kScoreTextColour,
                 Printed("【系统提示】%s:%d", name_of(other).c_str(), over.scoreChange[other]).c_str());
  if (screen.rulePanel != nullptr) screen.rulePanel->mode = kRuleIdleMode;
  if (screen.endPanel != nullptr) {
    // Seat order here, not winner first as in the text lines; names and scores must stay paired by
    // index.
    chess::table::EndResult result{name_of(0), name_of(1), over.scoreChange[0], over.scoreChange[1]};
    const chess::table::ManualView* manual = manualView();
    screen.endPanel->SetResult(result, manual != nullptr && const_cast<chess::table::ManualView*>(manual)->log().Count() > 0);
  }
  ShowEndDisplay(TRUE, winner, over.endKind, over.reason);
  // A draw names a winner seat too: only the own winner of a decided game wins.
  const PlayerRecord* self = SelfPlayer();
  const bool own_win = self != nullptr && !IsSpectator(self) && SeatOf(*self) == static_cast<int32_t>(over.winner) &&
                       !IsDrawOutcome(over.endKind, over.reason);
  // Spectators, the loser and both players of a draw all hear the second sound.
  PlayGameSound(own_win ? "Sound.sndwin" : "Sound.sndlost");
  return 0;
}

// Only the opponent of the requesting seat gets a hint; the requester and spectators return 1 with
// nothing shown. An agreed draw shows no hint here either.
int RiverBoardGameArea::OnDraw(const SeatRequest& request) {
  if (!IsSeat(request.seat)) return 0;
  const PlayerRecord* self = SelfPlayer();
  if (self == nullptr || IsSpectator(self) || SeatOf(*self) == request.seat) return 1;
  if (request.kind == kRequestAsk) {
    ShowHint("对方要求和棋，是否同意？", chess::table::kHintDrawOffered);
  } else if (request.kind == kRequestRefused) {
    ShowHint(Printed("对方不同意和棋，对局继续！\n （每局有%d次和棋机会）", drawPerGame).c_str(),
             chess::table::kHintInformation);
  }
  return 1;
}

// The hints are for the opponent of the sending seat only, but an agreed take back changes the
// board for everybody, spectators included, so that part must stay outside the other_player test.
int RiverBoardGameArea::OnUndo(const SeatRequest& request) {
  if (!IsSeat(request.seat)) return 0;
  const PlayerRecord* self = SelfPlayer();
  const bool other_player = self != nullptr && !IsSpectator(self) && SeatOf(*self) != request.seat;
  if (request.kind == kRequestAsk) {
    if (other_player) ShowHint("对方要求悔棋，是否同意？", chess::table::kHintTakeBackAsked);
  } else if (request.kind == kRequestAgreed) {
    if (other_player)
      ShowHint(Printed(" 对方同意了悔棋的请求。\n （每局有%d次悔棋机会）", takeBackPerGame).c_str(),
               chess::table::kHintInformation);
    if (chess::table::ChessBoardView* view = boardView()) {
      ChessBoard& board = view->model();
      board.StepBy(-1);
      board.TakeBack();
      view->HideMarks();
      // Read after the take back, so it is the move that is now the latest. If its squares are not
      // on the board, the marks stay hidden.
      const MoveRecord& live = board.LiveRecord();
      if (IsOnBoard(live.fromFile, live.fromRank) && IsOnBoard(live.toFile, live.toRank)) {
        view->MarkFrom(live.fromFile, live.fromRank);
        view->MarkTo(live.toFile, live.toRank);
      }
      view->Refresh();
    }
    // The manual has to follow the board, or its list would still hold the moves taken back.
    if (chess::table::ManualView* manual = manualView()) manual->TakeBackTwo();
    for (uiTextCtrl* label : screen.lastMoveLabel)
      if (label != nullptr) label->SetText("");
  } else if (request.kind == kRequestRefused) {
    if (other_player)
      ShowHint(Printed("对方拒绝悔棋请求，对局继续！\n  （每局有%d次悔棋机会）", takeBackPerGame).c_str(),
               chess::table::kHintInformation);
  }
  return 1;
}

// Turns a rule talk into a panel mode: asking a seat gives 0, a proposal 1 and an altered proposal
// 3. Mode 2 is not set from the network but by OnRuleAnswer when the player chooses to change the
// values.
int RiverBoardGameArea::OnRuleTalk(const RuleTalk& talk) {
  if (!IsSeat(talk.seat)) return 0;
  const PlayerRecord* self = SelfPlayer();
  if (self == nullptr || IsSpectator(self)) {
    ShowWaitRule(TRUE, 0);
    return 1;
  }
  if (screen.rulePanel == nullptr) return 1;
  if (talk.kind != kTalkAskSeat && talk.kind != kTalkPropose && talk.kind != kTalkAltered) return 1;
  const uint32_t mode = talk.kind == kTalkAskSeat ? 0 : talk.kind == kTalkPropose ? 1 : 3;
  screen.rulePanel->mode = mode;
  screen.rulePanel->seat = talk.seat;
  // A seat asked for rules starts from the table's values stored by OnRules; a proposal or an
  // alteration carries its own.
  const auto& values = talk.kind == kTalkAskSeat ? ruleValue : talk.ruleValue;
  screen.rulePanel->SetValues(values[0], values[1], values[2]);
  // The seat in the talk is the one that must answer: it gets the buttons and a 20 second
  // countdown, while the other player sees the waiting display and no panel.
  if (talk.seat == SeatOf(*self)) {
    if (mode != 0) ShowWaitRule(FALSE, 0);
    screen.rulePanel->SetCountdown(kRulePanelSeconds);
    screen.rulePanel->ShowButtons(mode);
    screen.rulePanel->BringToFront();
    FlashProgramWindow();
  } else {
    ShowWaitRule(TRUE, mode == 0 ? 0 : 1);
    screen.rulePanel->Show(FALSE);
  }
  return 1;
}

// Rebuilds times, counts and position from one message. It acts only when OnTableState has already
// stored the running state; before that the snapshot is dropped and 1 returned.
int RiverBoardGameArea::OnSnapshot(const TableSnapshot& snapshot) {
  if (tableState != kTableRunning) return 1;
  const int32_t own = OwnSeat();
  for (int32_t seat = 0; seat < 2; ++seat) {
    const int32_t v = SeatToViewSide(seat);
    // The snapshot is ordered by seat and the members by view side. The member keeps the value as
    // received, and only the clock display is raised to at least 0.
    gameTimeLeft[v] = snapshot.gameTimeLeft[seat];
    if (screen.gameClock[v] != nullptr) screen.gameClock[v]->SetTime(static_cast<uint32_t>(std::max(gameTimeLeft[v], 0)));
  }
  // Without a seat of its own the client has no counts to restore, and the index would be out of
  // range.
  if (IsSeat(own)) {
    takeBackLeft = snapshot.takeBackLeft[own];
    drawLeft = snapshot.drawLeft[own];
  }
  takeBackAnswered = snapshot.takeBackAnswered;
  drawAnswered = snapshot.drawAnswered;
  chess::table::ChessBoardView* view = boardView();
  if (view == nullptr) return 1;
  // A late joiner never saw the start: the moves replay on a new game.
  ChessBoard& board = view->model();
  board.NewGame();
  const SnapshotMove* last = nullptr;
  // The used count comes from the network, so the array size bounds the loop as well. Replay ends
  // at the first bad move and keeps those before it: if the fifth is refused, four stand and the
  // fourth is marked.
  for (size_t i = 0; i < snapshot.used && i < snapshot.moves.size(); ++i) {
    const SnapshotMove& move = snapshot.moves[i];
    if (!IsOnBoard(move.fromFile, move.fromRank) || !IsOnBoard(move.toFile, move.toRank)) break;
    if (!board.PlayMove(move.fromFile, move.fromRank, move.toFile, move.toRank)) break;
    last = &move;
  }
  view->HideMarks();
  if (last != nullptr) {
    view->MarkFrom(last->fromFile, last->fromRank);
    view->MarkTo(last->toFile, last->toRank);
  }
  for (uiTextCtrl* label : screen.lastMoveLabel)
    if (label != nullptr) label->Show(TRUE);
  view->Refresh();
  return 1;
}

// The stored state gates OnSnapshot and decides in OnHintAnswer whether the resign button comes
// back.
int RiverBoardGameArea::OnTableState(uint32_t state) {
  tableState = state;
  return 0;
}

// Both sides receive the same times and no clock is started; OnTurn does that once a seat is to
// move.
int RiverBoardGameArea::OnTimes(const TimeSettings& times) {
  for (int v = 0; v < 2; ++v) {
    gameTimeLeft[v] = times.gameTime;
    timeMiddleValue[v] = times.middle;
    moveTime[v] = times.moveTime;
    if (screen.gameClock[v] != nullptr) screen.gameClock[v]->SetTime(static_cast<uint32_t>(std::max(times.gameTime, 0)));
    if (screen.moveClock[v] != nullptr) screen.moveClock[v]->SetTime(static_cast<uint32_t>(std::max(times.moveTime, 0)));
  }
  return 1;
}

// The record goes into the manual whether or not it is to be shown; the show value decides only
// about the last-move label.
int RiverBoardGameArea::OnManualRecord(const ManualRecordNotice& notice) {
  const ReplayRecord& record = notice.record;
  if (!IsOnBoard(record.fromFile, record.fromRank) || !IsOnBoard(record.toFile, record.toRank)) return 0;
  if (chess::table::ManualView* manual = manualView()) manual->AddRecord(record);
  if (notice.show == 0) return 1;
  const chess::table::ChessBoardView* view = boardView();
  const bool own = view != nullptr && record.side == view->ownSide;
  SetLastMoveText(own ? 1 : 0, ShownMoveText(record), record.side);
  return 1;
}

// --- sending ---

int RiverBoardGameArea::SendMove(int32_t from_file, int32_t from_rank, int32_t to_file, int32_t to_rank) {
  // Only sends the move. The board changes in OnMove when a move message arrives.
  ChessMove move;
  move.seat = static_cast<int16_t>(OwnSeat());
  move.fromFile = from_file;
  move.fromRank = from_rank;
  move.toFile = to_file;
  move.toRank = to_rank;
  const Bytes body = WriteChessMove(move);
  return SendGameData(kMsgMove, body.data(), static_cast<uint16_t>(body.size()));
}

// Undo, draw and resign share this body, so the id alone tells the receiver which request is
// meant.
int RiverBoardGameArea::SendSeatRequest(uint16_t id, uint32_t kind) {
  const Bytes body = WriteSeatRequest({kind, OwnSeat()});
  return SendGameData(id, body.data(), static_cast<uint16_t>(body.size()));
}

int RiverBoardGameArea::SendRuleTalk(const RuleTalk& talk) {
  const Bytes body = WriteRuleTalk(talk);
  return SendGameData(kMsgRuleTalk, body.data(), static_cast<uint16_t>(body.size()));
}

// Carries out the player's reply to a hint, where the type is the hint that was on show. Some
// replies go to the network, others only change the local panels.
void RiverBoardGameArea::OnHintAnswer(WPARAM type, LPARAM yes) {
  switch (type) {
    case chess::table::kHintConfirmResign:
      if (yes)
        SendSeatRequest(kMsgResign, kRequestAsk);
      else if (screen.resignButton != nullptr && tableState != kTableIdle)
        screen.resignButton->SetEnable(TRUE);
      break;
    case chess::table::kHintTakeBackAsked:
      SendSeatRequest(kMsgUndo, yes ? kRequestAgreed : kRequestRefused);
      // Set for a yes and a no alike; the next move played in OnMove clears it. The draw answer
      // below works the same way.
      takeBackAnswered = 1;
      break;
    case chess::table::kHintDrawOffered:
      SendSeatRequest(kMsgDraw, yes ? kRequestAgreed : kRequestRefused);
      drawAnswered = 1;
      break;
    case chess::table::kHintInformation:
      if (screen.hintPanel != nullptr) screen.hintPanel->Show(FALSE);
      break;
    case chess::table::kHintQuestion:
      if (yes) {
        if (framework != nullptr) framework->ExitGame(0);
      } else {
        if (screen.hintPanel != nullptr) screen.hintPanel->Show(FALSE);
        // The question may have covered the rule talk, so staying in the game brings that panel
        // back.
        ReshowRulePanel();
      }
      break;
    default: break;
  }
}

void RiverBoardGameArea::OnRuleAnswer(WPARAM answer) {
  if (screen.rulePanel == nullptr) return;
  RuleTalk talk;
  switch (answer) {
    case chess::table::kRuleProposed:
    case chess::table::kRuleAltered:
    case chess::table::kRuleAgreed:
      // The panel's answer goes out as the talk kind unchanged, so these three answers must keep
      // the numbers of the matching talk kinds.
      talk.kind = static_cast<uint32_t>(answer);
      talk.seat = OwnSeat();
      screen.rulePanel->GetValues(&talk.ruleValue[0], &talk.ruleValue[1], &talk.ruleValue[2]);
      break;
    // A refusal sends only its kind; seat and values stay at the defaults of RuleTalk.
    case chess::table::kRuleRejected: talk.kind = kTalkRefuse; break;
    case chess::table::kRuleChange:
      // Nothing is sent yet: the panel switches to mode 2 with a fresh countdown and waits for
      // another answer, so this case must return before the send below.
      screen.rulePanel->mode = 2;
      screen.rulePanel->SetCountdown(kRulePanelSeconds);
      screen.rulePanel->ShowButtons(2);
      return;
    default: return;
  }
  SendRuleTalk(talk);
  screen.rulePanel->SetCountdown(0);
  screen.rulePanel->Show(FALSE);
}

}  // namespace chess::client
