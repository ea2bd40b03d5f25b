// The manual window beside a recording game window: records added during a
// game, replay files loaded and saved through scripted dialogs, stepping,
// take-backs, the two messages to the game window and the window drag.
#include "chess/table/manual_window.h"
#include "chess/table/replay_files.h"
#include "chess/table/resources.h"
#include "engine/base/engine_globals.h"
#include "platform/user/input.h"
#include "platform/user/modal.h"
#include "replay_writer.h"
#include "shell_fixture.h"
#include "table_fixture.h"
#include "test_support.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <memory>
#include <string>
#include <vector>

namespace chess::table {
namespace {

using platform::user::ModalAnswer;

// The defaulted comparison lets a test compare the whole list of messages at once, so an extra,
// missing or misordered message fails it.
struct Received {
  UINT message;
  WPARAM wparam;
  LPARAM lparam;
  bool operator==(const Received&) const = default;
};
// Global because a window procedure is a plain function with no way to the fixture. It outlives
// each test, so SetUp must clear it.
std::vector<Received> g_received;

// Keeps only the two messages of the manual window. The ordinary traffic of creating and
// destroying a window would otherwise end up in the list and break the exact comparisons.
LRESULT CALLBACK GameWindowProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == kManualClosedMessage || message == kManualAnswerMessage) g_received.push_back({message, wparam, lparam});
  return DefWindowProcA(window, message, wparam, lparam);
}

// The moves of a short opening, each with its record as the server sends it.
struct Played {
  // From square (f1, r1) to square (f2, r2), each a file and a rank counted from 0. Black's home
  // rank is 0 and red's is 9.
  int f1, r1, f2, r2;
  const char* text;
  uint8_t side;
};
// Later tests rely on these squares: the first move takes the cannon from (7, 7) to (4, 7), the
// second puts black's horse on (6, 2), the third puts red's horse on (6, 7).
const Played kOpening[] = {{7, 7, 4, 7, "炮二平五", 1},
                           {7, 0, 6, 2, "马8进7", 2},
                           {7, 9, 6, 7, "马二进三", 1},
                           {1, 0, 2, 2, "马2进3", 2}};

// Each record holds the position after its move, so one board plays on through the loop. Every
// call starts from a new game, so Opening(2) equals the first two records of Opening(4). `moves`
// may be at most 4, the length of kOpening.
std::vector<ReplayRecord> Opening(size_t moves) {
  ChessBoard board;
  board.NewGame();
  std::vector<ReplayRecord> records;
  for (size_t i = 0; i < moves; ++i) {
    const Played& p = kOpening[i];
    // EXPECT and not ASSERT, because a fatal assertion can only stand in a function returning
    // void.
    EXPECT_TRUE(board.PlayMove(p.f1, p.r1, p.f2, p.r2));
    records.push_back(chess::test::RecordOfPosition(board, p.f1, p.r1, p.f2, p.r2, p.text, p.side));
  }
  return records;
}

// Built from the range and not from a pointer, so zero bytes inside a replay file are kept.
std::string Bytes(const std::vector<uint8_t>& bytes) { return std::string(bytes.begin(), bytes.end()); }

// Every test gets a game window that records messages and a manual window created with it as
// parent. Dialogs are never answered by hand: a test scripts the answer first and then presses the
// button.
class ChessManual : public test::TableTest {
 protected:
  void SetUp() override {
    TableTest::SetUp();
    g_received.clear();
    // Scripted answers and the modal log are kept outside the fixture, so leftovers of another
    // test could answer a dialog here or upset the count of requests.
    platform::user::ClearScriptedAnswers();
    platform::user::ClearModalLog();
    WNDCLASSA game{};
    game.lpfnWndProc = GameWindowProc;
    game.hInstance = GetModuleHandleA(nullptr);
    game.lpszClassName = "ChessGameWindow";
    RegisterClassA(&game);
    game_ = CreateWindowExA(0, "ChessGameWindow", "中国象棋", WS_OVERLAPPEDWINDOW, 0, 0, 300, 200, 0, 0,
                            GetModuleHandleA(nullptr), nullptr);
    ASSERT_NE(game_, 0u);
    manual_ = std::make_unique<ManualWindow>();
    window_ = manual_->Create("棋谱窗口", ManualWindow::kWidth, ManualWindow::kHeight,
                              chess::engine::kShellPopup | chess::engine::kShellDoubleClicks, game_, 0);
    ASSERT_NE(window_, 0u);
    ASSERT_TRUE(manual_->Start(0, 0xFF203040u, 100, 0, 1));
    // SetUp goes no further until the update thread reports that it has started; only then is the
    // view fetched and used.
    ASSERT_TRUE(Pump([this] { return manual_->GetShell()->updateThread().Started() != 0; }));
    EXPECT_FALSE(IsWindowVisible(window_)) << "shown only when the game asks";
    ShowWindow(window_, SW_SHOW);
    view_ = manual_->view();
    ASSERT_NE(view_, nullptr);
    EXPECT_TRUE(view_->log().loadAllowed) << "no game has started: files may be read";
    EXPECT_TRUE(view_->button(ManualView::kRead)->IsEnable());
  }
  void TearDown() override {
    ReleaseCapture();
    // The manual window goes while the game window it reports to still exists. From here on view_
    // points to nothing valid.
    manual_.reset();
    // The inherited handle named the manual window, which is gone; zero keeps a stale handle from
    // the base class's TearDown.
    window_ = 0;
    DestroyWindow(game_);
    platform::user::ClearScriptedAnswers();
    TableTest::TearDown();
  }
  chess::engine::GuiShell* manualShell() const { return manual_->GetShell(); }

  // The dialog answers with this file (a path of the base folder).
  void Choose(const std::string& name) { platform::user::AddScriptedAnswer("*.rep", ModalAnswer{1, Path(name)}); }
  void WriteReplay(const std::string& name, const std::vector<uint8_t>& bytes) { Write(name, Bytes(bytes)); }
  // The texts in step order, whatever the order of the row keys. Steps count from 1, so step 1
  // fills index 0; at() throws if a step lies outside 1 to the number of lines.
  std::vector<std::string> Lines() const {
    std::vector<std::string> lines(view_->lineMap().size());
    for (const auto& [key, step] : view_->lineMap()) lines.at(step - 1) = view_->moveList()->GetCellText(key, 0);
    return lines;
  }
  // The notice on show, empty when hidden.
  std::string Notice() const {
    return view_->notice()->IsVisible() ? std::string(view_->notice()->message()->GetText()) : std::string();
  }
  // Takes the square as drawn, not as recorded. The two differ once the view is turned: recorded
  // (4, 7) is then found at (4, 2).
  const BoardCell& Shown(int32_t df, int32_t dr) const { return view_->board()->chessman(df, dr)->cell(); }
  // Counts visible sprites over all squares: 32 for a full set, 0 for an empty board.
  int PiecesShown() const {
    int n = 0;
    for (int f = 0; f < kFiles; ++f)
      for (int r = 0; r < kRanks; ++r) n += view_->board()->chessman(f, r)->sprite()->IsVisible() ? 1 : 0;
    return n;
  }
  void Press(ManualView::ButtonIndex index) { view_->button(index)->Click(); }
  // Searches the map backwards, from step to row key. Returns 0 when no line has that step.
  RowKey LineOf(int32_t step) const {
    for (const auto& [key, line_step] : view_->lineMap())
      if (line_step == step) return key;
    return 0;
  }
  // A line's text colour (the list tells it only in exchange for another).
  uint32_t TextColour(RowKey key) const {
    const uint32_t colour = view_->moveList()->SetItemValue(key, 0, 0);
    // Puts the colour back. Without this the line would stay at 0 and a second reading would
    // return 0.
    view_->moveList()->SetItemValue(key, 0, colour);
    return colour;
  }

  HWND game_ = 0;
  std::unique_ptr<ManualWindow> manual_;
  // Not owned: it belongs to the manual window and is valid only until manual_ is reset.
  ManualView* view_ = nullptr;
};

const BoardCell kRedCannon{6, SideRed, 0};
const BoardCell kBlackHorse{2, SideBlack, 0};

TEST_F(ChessManual, WindowAndButtonsUseTheProgramCursors) {
  WNDCLASSEXA manual_class{};
  manual_class.cbSize = sizeof manual_class;
  // The lookup goes by instance as well as name, so it needs the engine's instance, under which
  // the class is registered.
  ASSERT_TRUE(GetClassInfoExA(::engine::GetEngineInstance(), "RiverBoardManual", &manual_class));
  EXPECT_NE(manual_class.hCursor, 0u);
  // Handles are compared, not pictures, so ProgramCursor has to hand out the same handle each
  // time.
  EXPECT_EQ(manual_class.hCursor, ProgramCursor(kCursorButton));
  EXPECT_EQ(view_->notice()->okButton()->GetCursor(), ProgramCursor(kCursorButton));
}

TEST_F(ChessManual, FirstRecordShowsAtOnceLaterOnesOnlyAddLines) {
  const std::vector<ReplayRecord> game = Opening(2);
  EXPECT_FALSE(view_->button(ManualView::kSave)->IsEnable());
  view_->AddRecord(game[0]);
  EXPECT_EQ(view_->log().position, 1);
  EXPECT_EQ(Shown(4, 7), kRedCannon);
  EXPECT_EQ(Shown(7, 7), BoardCell{});
  // The hover mark shows where the piece came from, the focus mark where it went.
  EXPECT_TRUE(view_->board()->chessman(7, 7)->hoverMark()->IsVisible());
  EXPECT_TRUE(view_->board()->chessman(4, 7)->focusMark()->IsVisible());
  EXPECT_TRUE(view_->button(ManualView::kSave)->IsEnable());
  // The second record adds a line but leaves the position at 1, so somebody looking at an earlier
  // step is not pulled forward.
  view_->AddRecord(game[1]);
  EXPECT_EQ(Shown(6, 2), BoardCell{}) << "still the first step";
  EXPECT_EQ(Lines(), (std::vector<std::string>{" 1  炮二平五", " 2  马8进7"}));
  // The text colour follows the record's side: red for side 1, black for side 2.
  EXPECT_EQ(TextColour(LineOf(1)), 0xFFB70707u);
  EXPECT_EQ(TextColour(LineOf(2)), 0xFF000000u);
}

TEST_F(ChessManual, OneRecordFileLoadsWithOneLine) {
  WriteReplay("one.rep", chess::test::ReplayFileBytes(Opening(1)));
  Choose("one.rep");
  Press(ManualView::kRead);
  EXPECT_EQ(Notice(), "读取复盘文件成功。");
  EXPECT_EQ(Lines(), std::vector<std::string>{" 1  炮二平五"});
  // The loaded game is on the board without any further button.
  EXPECT_EQ(Shown(4, 7), kRedCannon);
  EXPECT_TRUE(view_->board()->upperStrip()->IsVisible());
}

TEST_F(ChessManual, ButtonsStepThroughALongerFile) {
  WriteReplay("four.rep", chess::test::ReplayFileBytes(Opening(4)));
  Choose("four.rep");
  view_->ReadManual();
  ASSERT_EQ(view_->log().Count(), 4);
  struct Step {
    ManualView::ButtonIndex button;
    int32_t position;
  };
  // Next on step 4 of 4 stays at 4 instead of running past the end.
  const Step steps[] = {{ManualView::kPrevious, 1}, {ManualView::kNext, 2}, {ManualView::kNext, 3},
                        {ManualView::kLast, 4},     {ManualView::kNext, 4}, {ManualView::kStart, 1}};
  for (const Step& s : steps) {
    Press(s.button);
    EXPECT_EQ(view_->log().position, s.position) << s.button;
    // Black's horse reaches (6, 2) with the second move, so this square tells whether the board
    // really followed the position: empty at step 1, filled from step 2 on.
    EXPECT_EQ(Shown(6, 2), s.position >= 2 ? kBlackHorse : BoardCell{}) << s.button;
    // The selected line must move along with the step, also when a button and not a click changed
    // it.
    const RowKey selected = view_->moveList()->GetSelected();
    EXPECT_EQ(view_->lineMap().at(selected), s.position);
  }
  // A click on a line shows its step.
  view_->OnNotify(view_->moveList(), chess::engine::kNotifyList, ::frame::kListLeftSelect,
                  static_cast<LPARAM>(LineOf(3)));
  // The notification carried the row key, not the step; the view translates it through its line
  // map.
  EXPECT_EQ(view_->log().position, 3);
}

TEST_F(ChessManual, OrientationOneTurnsPiecesAndMarksOnAnUnturnedBoard) {
  for (const ReplayRecord& record : Opening(2)) view_->AddRecord(record);
  // Turning maps file f to 8 - f and rank r to 9 - r for pieces and marks alike, while the board's
  // own flipped flag stays off. Setting both would turn the pieces twice.
  view_->SetOrientation(1, TRUE);
  ChessBoardView* board = view_->board();
  EXPECT_FALSE(board->flipped);
  // Recorded (4, 7) is drawn at (4, 2).
  EXPECT_EQ(Shown(8 - 4, 9 - 7), kRedCannon);
  EXPECT_EQ(Shown(7, 7), (BoardCell{6, SideBlack, 0})) << "black's cannon (1, 2) drawn below";
  // The marks go through the same mapping: from (7, 7) to (1, 2) and from (4, 7) to (4, 2).
  EXPECT_TRUE(board->chessman(8 - 7, 9 - 7)->hoverMark()->IsVisible());
  EXPECT_TRUE(board->chessman(8 - 4, 9 - 7)->focusMark()->IsVisible());
  EXPECT_EQ(board->ownSide, SideBlack);
  EXPECT_EQ(board->upperStrip()->GetAnimationState()->current, 1);
  view_->SetOrientation(0, TRUE);
  // Turning back restores the first picture, so the record itself was not changed by the turn.
  EXPECT_EQ(Shown(4, 7), kRedCannon);
}

TEST_F(ChessManual, DamagedRecordShowsNoMarksNoStrayPieceAndNoHalfCharacter) {
  std::vector<ReplayRecord> game = Opening(1);
  // 255 lies outside files 0 to 8 and ranks 0 to 9, so neither mark has a square to stand on.
  game[0].fromFile = game[0].fromRank = game[0].toFile = game[0].toRank = 255;
  game[0].position[0] = 200;  // outside the code table: an empty square
  // Sixteen bytes without an end, the last a lead byte without its trail.
  game[0].text.fill('a');
  // With no terminating zero the reader has to stop at the array's end, and a lone lead byte must
  // not reach the text.
  game[0].text[15] = 0xB0;
  game[0].side = 9;
  view_->AddRecord(game[0]);
  // Sixteen bytes less the dropped lead byte leave fifteen letters.
  EXPECT_EQ(Lines(), std::vector<std::string>{" 1  " + std::string(15, 'a')});
  EXPECT_EQ(TextColour(LineOf(1)), ::frame::kListCellColor) << "side 9 keeps the list's colour";
  int marks = 0;
  for (int f = 0; f < kFiles; ++f)
    for (int r = 0; r < kRanks; ++r) {
      ChessmanControl* man = view_->board()->chessman(f, r);
      marks += man->hoverMark()->IsVisible() + man->focusMark()->IsVisible();
    }
  EXPECT_EQ(marks, 0);
  EXPECT_EQ(Shown(0, 0), BoardCell{});
  // The full set of 32 less the piece in the corner (0, 0), whose code was overwritten.
  EXPECT_EQ(PiecesShown(), 31);
}

TEST_F(ChessManual, TakeBackTwo) {
  const std::vector<ReplayRecord> game = Opening(4);
  view_->AddRecord(game[0]);
  view_->AddRecord(game[1]);
  view_->TakeBackTwo();
  // Two records less two leave none: the list is empty and so is the board, which does not fall
  // back to the starting position.
  EXPECT_EQ(view_->log().Count(), 0);
  EXPECT_EQ(view_->moveList()->RowCount(), 0);
  EXPECT_EQ(PiecesShown(), 0);
  for (const ReplayRecord& record : game) view_->AddRecord(record);
  Press(ManualView::kLast);
  // The view stands on step 4, which is about to vanish, so it has to move back to step 2, the
  // last one left.
  view_->TakeBackTwo();
  EXPECT_EQ(view_->log().Count(), 2);
  EXPECT_EQ(Lines(), (std::vector<std::string>{" 1  炮二平五", " 2  马8进7"}));
  EXPECT_EQ(Shown(6, 2), kBlackHorse) << "the second step on show";
  EXPECT_EQ(Shown(6, 7), BoardCell{}) << "the third move is gone";
}

TEST_F(ChessManual, CloseAndQuestionAnswersGoToTheGameWindow) {
  const auto manual = static_cast<WPARAM>(window_);
  view_->closeButton()->Click();
  EXPECT_FALSE(IsWindowVisible(window_));
  // The first parameter carries the manual window's handle, so the game window can tell who is
  // speaking.
  EXPECT_EQ(g_received, (std::vector<Received>{{kManualClosedMessage, manual, 0}}));
  struct Case {
    uiButton* (HintPanel::*button)() const;
    LPARAM answer;
  };
  // OK answers 1 and cancel answers 0. The pointers to members let both buttons run through the
  // same checks.
  for (const Case& c : {Case{&HintPanel::okButton, 1}, Case{&HintPanel::cancelButton, 0}}) {
    g_received.clear();
    view_->ShowNotice("要离开吗？");
    // ShowNotice gives a question thirty seconds, in place of the panel's usual ten.
    EXPECT_EQ(view_->notice()->deadline(), NowSeconds() + 30);
    (view_->notice()->*c.button)()->Click();
    EXPECT_EQ(g_received, (std::vector<Received>{{kManualAnswerMessage, manual, c.answer}}));
  }
  g_received.clear();
  view_->notice()->ShowMessage("保存成功！", kHintInformation);
  view_->notice()->okButton()->Click();
  EXPECT_TRUE(g_received.empty()) << "only questions are answered";
  view_->ShowNotice("要离开吗？");
  view_->CloseAll();
  EXPECT_FALSE(view_->notice()->IsVisible());
  // A deadline of 0 means no countdown, so a closed notice cannot answer later by running out.
  EXPECT_EQ(view_->notice()->deadline(), 0u);
}

TEST_F(ChessManual, LoadResultsShowTheirNotices) {
  const std::vector<ReplayRecord> game = Opening(2);
  std::vector<uint8_t> version = chess::test::ReplayFileBytes(game);
  // Changing this one byte gives the version notice and not the one for a damaged file, so the two
  // checks are told apart.
  version[9] = '2';
  std::vector<uint8_t> longer = chess::test::ReplayFileBytes(game);
  // One byte too many after the last record is enough to refuse the file.
  longer.push_back(0);
  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;  // empty: no such file
    bool chosen;
    uint32_t running;
    std::string notice;
  };
  const Case cases[] = {
      {"version.rep", version, true, 0, "文件版本与游戏版本不符。"},
      {"header.rep", chess::test::ReplayFileBytes({}, 0), true, 0, "文件格式错误或文件已损坏。"},
      {"longer.rep", longer, true, 0, "文件格式错误或文件已损坏。"},
      {"missing.rep", {}, true, 0, "文件格式错误或文件已损坏。"},
      {"missing.rep", {}, true, 1, "游戏已经开始，不可读盘。"},
      {"cancelled.rep", chess::test::ReplayFileBytes(game), false, 0, ""},
  };
  // One line in the list beforehand, so that a refused or cancelled load can be seen to leave it
  // alone.
  view_->AddRecord(Opening(1)[0]);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A scripted answer stays in force until cleared. The cancelled case depends on there being
    // none.
    platform::user::ClearScriptedAnswers();
    if (!c.bytes.empty()) WriteReplay(c.name, c.bytes);
    if (c.chosen) Choose(c.name);
    // Hidden first, so the text read afterwards cannot be left over from the case before.
    view_->notice()->Show(FALSE);
    view_->SetGameRunning(c.running);
    EXPECT_EQ(view_->button(ManualView::kRead)->IsEnable(), c.running == 0);
    // Called directly because the button is disabled while a game runs. The same missing file
    // gives a different notice then, so the check for a running game comes before the file is
    // looked at.
    view_->ReadManual();
    EXPECT_EQ(Notice(), c.notice);
    EXPECT_EQ(view_->log().Count(), 1) << "the list stays";
    EXPECT_EQ(Lines(), std::vector<std::string>{" 1  炮二平五"});
  }
}

TEST_F(ChessManual, SavedFileLoadsAgainAndTheDialogStartsInRep) {
  const std::vector<ReplayRecord> game = Opening(3);
  for (const ReplayRecord& record : game) view_->AddRecord(record);
  const std::string rep = std::string(folder_) + "\\Rep";
  struct stat st {};
  ASSERT_NE(stat(::engine::test::LinuxForm(rep).c_str(), &st), 0) << "made by the first dialog";
  // Chosen without an extension; the file that appears is game.rep. This one answer also serves
  // the second save and the read further down.
  Choose("game");
  Press(ManualView::kSave);
  EXPECT_EQ(Notice(), "保存成功！");
  EXPECT_EQ(::engine::test::ReadBytes(Path("game.rep")), Bytes(chess::test::ReplayFileBytes(game)));
  // The data is written under a .part name and renamed when complete, so no .part file may remain
  // after a success.
  EXPECT_NE(stat(::engine::test::LinuxForm(Path("game.rep.part")).c_str(), &st), 0) << "no part file left";
  const std::vector<platform::user::ModalRequest> requests = platform::user::ModalLog();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].kind, platform::user::ModalKind::SaveFile);
  EXPECT_EQ(requests[0].filter, "Replay Files (*.rep)|*.rep");
  EXPECT_EQ(requests[0].default_ext, "rep");
  EXPECT_EQ(requests[0].initial_dir, rep);
  EXPECT_EQ(requests[0].text, "") << "an empty file name to start with";
  // Only these two flags are masked out and compared; other flags may be set freely.
  EXPECT_EQ(requests[0].type & (OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY), OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY);
  EXPECT_EQ(requests[0].owner, window_);
  ASSERT_EQ(stat(::engine::test::LinuxForm(rep).c_str(), &st), 0);
  EXPECT_TRUE(S_ISDIR(st.st_mode));

  // Saved again over the same name: the new file replaces the old one.
  const ReplayRecord fourth = Opening(4)[3];
  view_->AddRecord(fourth);
  Press(ManualView::kSave);
  std::vector<ReplayRecord> longer = game;
  longer.push_back(fourth);
  EXPECT_EQ(::engine::test::ReadBytes(Path("game.rep")), Bytes(chess::test::ReplayFileBytes(longer)));

  // Emptied first, so the lines and records checked below can only come from the file.
  view_->Reset();
  EXPECT_EQ(PiecesShown(), 0);
  Press(ManualView::kRead);
  EXPECT_EQ(Notice(), "读取复盘文件成功。");
  EXPECT_EQ(Lines(), (std::vector<std::string>{" 1  炮二平五", " 2  马8进7", " 3  马二进三", " 4  马2进3"}));
  EXPECT_EQ(view_->log().Records(), longer);
}

TEST_F(ChessManual, SaveThatCannotCompleteFailsAndKeepsWhatWasThere) {
  view_->AddRecord(Opening(1)[0]);
  const std::string base = ::engine::test::LinuxForm(folder_);
  struct stat st {};
  // A folder where the file should go: the part file is written, the
  // rename fails and the part file goes.
  ASSERT_EQ(mkdir((base + "/taken.rep").c_str(), 0755), 0);
  Choose("taken.rep");
  Press(ManualView::kSave);
  EXPECT_EQ(Notice(), "保存失败！");
  EXPECT_EQ(stat((base + "/taken.rep").c_str(), &st), 0);
  EXPECT_TRUE(S_ISDIR(st.st_mode));
  // The folder of that name is untouched and the part file has been removed after the failed
  // rename.
  EXPECT_NE(stat((base + "/taken.rep.part").c_str(), &st), 0);
  // No such folder: nothing can be opened.
  platform::user::ClearScriptedAnswers();
  // The next failure shows the same text, so the notice must be hidden or the old one would
  // satisfy the check.
  view_->notice()->Show(FALSE);
  Choose("nowhere\\game.rep");
  Press(ManualView::kSave);
  EXPECT_EQ(Notice(), "保存失败！");
  // Nothing chosen: nothing shown.
  platform::user::ClearScriptedAnswers();
  view_->notice()->Show(FALSE);
  Press(ManualView::kSave);
  EXPECT_EQ(Notice(), "");
}

TEST_F(ChessManual, SaveIntoAFolderThatIsNotWritableKeepsTheEarlierFile) {
  view_->AddRecord(Opening(1)[0]);
  const std::string locked = ::engine::test::LinuxForm(folder_) + "/locked";
  ASSERT_EQ(mkdir(locked.c_str(), 0755), 0);
  Write("locked\\old.rep", "earlier game");
  // Without write permission on the folder no part file can be created in it, so the save stops
  // before it touches the old file.
  ASSERT_EQ(chmod(locked.c_str(), 0555), 0);
  // Some users, root above all, may write in spite of the mode bits. The failure cannot be
  // provoked for them, so the test is skipped once the mode is restored.
  if (access(locked.c_str(), W_OK) == 0) {
    chmod(locked.c_str(), 0755);
    GTEST_SKIP() << "this user writes into any folder";
  }
  Choose("locked\\old.rep");
  Press(ManualView::kSave);
  // Restored before the checks, because files in a folder without write permission cannot be
  // deleted.
  chmod(locked.c_str(), 0755);
  EXPECT_EQ(Notice(), "保存失败！");
  EXPECT_EQ(::engine::test::ReadBytes(Path("locked\\old.rep")), "earlier game");
}

// When the window's move loop starts, the hand moves on and lets go; the
// loop takes both from the input queue.
class MovingHand : public GUI {
 public:
  // The window's move loop does not return until the button is released, so the test cannot send
  // the release after the press. This element queues the movement and the release at the moment
  // the loop begins.
  LRESULT OnShellMessage(UINT message, WPARAM, LPARAM, BOOL*) override {
    if (message == WM_ENTERSIZEMOVE) {
      ++loops;
      platform::user::InjectMouseMove(to.x, to.y);
      platform::user::InjectMouseButton(platform::user::MouseButton::Left, false);
    }
    return 0;
  }
  // The target of the movement, in screen coordinates.
  POINT to{};
  int loops = 0;
};

TEST_F(ChessManual, TitleStripDragsTheWindow) {
  RECT before{};
  GetWindowRect(window_, &before);
  MovingHand hand;
  ASSERT_TRUE(hand.Create("手", 1, 1, nullptr, 0));
  const POINT at = Screen(200, 10);
  // The pointer goes 40 right and 25 down; the window has to travel by exactly the same amount.
  hand.to = {at.x + 40, at.y + 25};
  manualShell()->SetCallbackElement(&hand);
  Over(200, 10);
  Button(platform::user::MouseButton::Left, true);  // the move loop runs until the release
  // The shell must let go of the element before the local `hand` is destroyed.
  manualShell()->SetCallbackElement(nullptr);
  EXPECT_EQ(hand.loops, 1);
  RECT after{};
  GetWindowRect(window_, &after);
  EXPECT_EQ(after.left, before.left + 40);
  EXPECT_EQ(after.top, before.top + 25);
  // Below the title strip a press moves nothing.
  hand.loops = 0;
  manualShell()->SetCallbackElement(&hand);
  Over(200, 40);
  Button(platform::user::MouseButton::Left, true);
  // No move loop runs here to take a queued release, so the test sends it itself.
  Button(platform::user::MouseButton::Left, false);
  manualShell()->SetCallbackElement(nullptr);
  EXPECT_EQ(hand.loops, 0);
}

TEST_F(ChessManual, ViewFollowsTheWindowSizeAndTheWheelScrollsTheList) {
  manualShell()->SetSize(700, 600);
  EXPECT_EQ(view_->GetWidth(), 700);
  EXPECT_EQ(view_->GetHeight(), 600);
  EXPECT_TRUE(view_->IsStretched());
  // The same record thirty times over: equal records still get a line each.
  for (int i = 0; i < 30; ++i) view_->AddRecord(Opening(1)[0]);
  // Thirty rows under the header line, 254 high.
  const int32_t extent = 20 + 30 * 20 - 254;
  EXPECT_EQ(view_->scrollBar()->GetRange(), extent);
  // One notch down moves the bar by 10 and the list's contents by the same amount upwards, hence
  // the negative offset.
  view_->OnMouseWheel(0, 0, FALSE);
  EXPECT_EQ(view_->scrollBar()->GetPos(), 10);
  EXPECT_EQ(view_->moveList()->GetScrollOffset().y, -10);
  view_->OnMouseWheel(0, 0, TRUE);
  // Two notches up from 10 would give -10; the position stops at 0.
  view_->OnMouseWheel(0, 0, TRUE);
  EXPECT_EQ(view_->scrollBar()->GetPos(), 0);
  Press(ManualView::kLast);
  EXPECT_EQ(view_->scrollBar()->GetPos(), extent) << "the last line scrolled into view";
  Press(ManualView::kStart);
  EXPECT_EQ(view_->scrollBar()->GetPos(), 0) << "and the first one back";
}

TEST_F(ChessManual, PictureOfALoadedGame) {
  WriteReplay("four.rep", chess::test::ReplayFileBytes(Opening(4)));
  Choose("four.rep");
  view_->ReadManual();
  // The notice of the successful load would otherwise be in the picture.
  view_->notice()->Show(FALSE);
  Press(ManualView::kNext);
  manualShell()->GetSurface()->InvalidateAll();
  manualShell()->Render();
  SavePicture("manual_window.png");
  const BoardCell shown = Shown(6, 2);
  EXPECT_EQ(shown, kBlackHorse);
  // 0x203040 is the colour handed to Start in SetUp, so another value at this point means
  // something was painted over it.
  EXPECT_NE(::engine::test::WindowPixel(window_, 430 + 60, 237 + 30), 0x203040u) << "the list is drawn";
}

}  // namespace
}  // namespace chess::table
