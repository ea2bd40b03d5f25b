/*
 * Turns the peer's script into an ordered list of pointer acts on a window, makes them, and
 * compares what the client sent with the script. The constructor builds the steps, giving each a
 * test of the peer's record and a finder for its element. Poll tries one step once, and PlayAll
 * repeats Poll until the step succeeds or its time runs out. A piece move goes through MovePiece,
 * which takes its points from GridPointOf. The driver holds the peer configuration by reference,
 * so that object and its record must outlive it.
 */
#include "whole_game_driver.h"

#include <json/json.h>

#include <cstdlib>
#include <filesystem>

#include "chess/client/screen_layout.h"
#include "chess/table/board_view.h"
#include "peers/chess_fields.h"
#include "peers/script.h"

namespace chess::test {

namespace automation = platform::automation;
using automation::Element;

namespace {

// These ids are compared with the ids in the script's steps. kReady also gets a fixed size in
// DifferencesFromScript when the field table has no layout for it.
constexpr uint16_t kReady = 8, kRuleTalk = 0x413, kMove = 0x40d, kTakeBack = 0x40c, kDraw = 0x410,
                   kGameOver = 0x40e;

// Numbers by value whatever their JSON kind, arrays element by element.
bool SameValue(const Json::Value& a, const Json::Value& b) {
  // Json's own == compares the kind first, so a signed 5 and an unsigned 5 would differ there;
  // here they are equal.
  if (a.isIntegral() && b.isIntegral()) {
    if (a.isInt64() && b.isInt64()) return a.asInt64() == b.asInt64();
    // Reached when a value lies outside the int64 range. A negative number fails isUInt64, so -1
    // does not match 18446744073709551615.
    return a.isUInt64() && b.isUInt64() && a.asUInt64() == b.asUInt64();
  }
  if (a.isArray() && b.isArray()) {
    // Without this test [1] would equal [1, 2], as the loop is bounded by the size of a alone.
    if (a.size() != b.size()) return false;
    for (Json::ArrayIndex i = 0; i < a.size(); ++i)
      if (!SameValue(a[i], b[i])) return false;
    return true;
  }
  // Strings, objects, fractions and mixed kinds end here, so integers inside an object are still
  // compared with their kind.
  return a == b;
}

}  // namespace

// The statuses are reduced to true or false, which drops their error text; MovePiece reports a
// failure in its own words.
PointerInput AutomationInput() {
  return {[](HWND window, POINT at) { return static_cast<bool>(automation::MoveMouse(window, at)); },
          [](HWND window, POINT at) { return static_cast<bool>(automation::Click(window, at)); }};
}

POINT GridPointOf(const automation::Element& board_view, Square square, bool black) {
  // A view at least as wide as the large layout's takes the large grid, and a narrower one takes
  // the small grid.
  const bool large = board_view.rect.right - board_view.rect.left >= table::LayoutOf(1).viewWidth;
  const table::BoardLayout& layout = table::LayoutOf(large ? 1 : 0);
  // Half a turn changes both coordinates: for black, file 1, rank 2 is drawn at file 7, rank 7.
  const int file = black ? 8 - square.file : square.file;
  const int rank = black ? 9 - square.rank : square.rank;
  return {board_view.rect.left + layout.originX + file * layout.stepFile,
          board_view.rect.top + layout.originY + rank * layout.stepRank};
}

std::vector<std::string> DifferencesFromScript(const Json::Value& sent, const peers::MahjongRecord& record) {
  std::vector<std::string> differences;
  const std::vector<peers::MahjongSentMessage> messages = record.Messages();
  for (const std::string& failure : record.Failures()) differences.push_back("the peer found: " + failure);
  // A wrong count is noted but does not end the comparison; the messages both lists have are still
  // checked by index.
  if (messages.size() != sent.size())
    differences.push_back("the client sent " + std::to_string(messages.size()) + " messages, not " +
                          std::to_string(sent.size()));
  for (Json::ArrayIndex i = 0; i < sent.size() && i < messages.size(); ++i) {
    const Json::Value& expected = sent[i];
    const peers::MahjongSentMessage& m = messages[i];
    const std::string where = "message " + std::to_string(i) + " (" + std::to_string(m.id) + " " + m.name + "): ";
    if (m.id != expected["id"].asUInt()) differences.push_back(where + "not " + expected["id"].asString());
    // The record holds only messages read at their table size.
    const peers::GameMessageLayout* layout = peers::ChessFieldTable().Find(m.id);
    // An id without a layout gets -1, which shows up as a difference against a real size; kReady
    // is the exception with 12.
    const int size = layout ? layout->size : m.id == kReady ? 12 : -1;
    if (size != expected["size"].asInt()) differences.push_back(where + "a size of " + std::to_string(size));
    Json::Value fields;
    if (!peers::ParseJsonText(m.fields, &fields, nullptr)) {
      differences.push_back(where + "no fields");
      continue;
    }
    // The script's field names lead, so extra fields in the message are not reported. A field the
    // message lacks reads as null and differs from a non-null expectation.
    for (const std::string& name : expected["fields"].getMemberNames())
      if (!SameValue(fields[name], expected["fields"][name]))
        differences.push_back(where + name + " is " + fields[name].toStyledString());
  }
  return differences;
}

automation::Status StandsOnGridPoint(const automation::Element& board_view, Square square, bool black) {
  const POINT at = GridPointOf(board_view, square, black);
  // The element's name carries the turned coordinates, so black's file 1, rank 2 is looked up as
  // m_pChessman[7][7].
  const int file = black ? 8 - square.file : square.file, rank = black ? 9 - square.rank : square.rank;
  const std::string name = "m_pChessman[" + std::to_string(file) + "][" + std::to_string(rank) + "]";
  const Element* man = nullptr;
  for (const Element& child : board_view.children)
    if (child.name == name) man = &child;
  if (man == nullptr) return automation::Status::Fail("no " + name + " on the board");
  // Each axis may be off by up to two pixels; three on either one fails.
  if (std::abs(man->Centre().x - at.x) > 2 || std::abs(man->Centre().y - at.y) > 2)
    return automation::Status::Fail(name + " stands at " + std::to_string(man->Centre().x) + "," +
                                    std::to_string(man->Centre().y) + ", its grid point is " + std::to_string(at.x) +
                                    "," + std::to_string(at.y));
  return {};
}

automation::Status MovePiece(const automation::Element& board_view, Square from, Square to, bool black,
                             const PointerInput& input) {
  // Checked before the pointer is used, so a missing or misplaced piece fails without a click on
  // the board.
  if (automation::Status placed = StandsOnGridPoint(board_view, from, black); !placed) return placed;
  const POINT a = GridPointOf(board_view, from, black);
  const POINT b = GridPointOf(board_view, to, black);
  const HWND window = board_view.window;
  if (!input.move(window, a) || !input.click(window, a)) return automation::Status::Fail("the piece was not picked up");
  // The stop halfway gives the window a pointer move between the squares. Its result is ignored;
  // the move to the target decides.
  input.move(window, {(a.x + b.x) / 2, (a.y + b.y) / 2});
  if (!input.move(window, b) || !input.click(window, b)) return automation::Status::Fail("the piece was not put down");
  return {};
}

WholeGameDriver::WholeGameDriver(HWND window, const peers::GamePeerConfig& peer, std::string pictures, bool black,
                                 std::function<void()> refresh)
    : window_(window),
      peer_(peer),
      pictures_(std::move(pictures)),
      black_(black),
      refresh_(std::move(refresh)) {
  auto asked = [this](uint16_t id, int nth) {
    // The index is worked out once, here. An expect at index 4 is due when four steps, 0 to 3,
    // have run.
    const size_t step = StepOfExpect(id, nth);
    return [this, step] { return peer_.mahjong_record->StepsRun() >= step; };
  };
  auto shown = [](const char* name) {
    return [name](const Description& d) {
      const Element* e = Shown(d, name);
      // A visible but disabled button counts as not found, so Poll keeps waiting until it can be
      // pressed.
      return e != nullptr && e->enabled ? e : nullptr;
    };
  };
  auto in = [](const char* panel, const char* button) {
    return [panel, button](const Description& d) { return Inside(Shown(d, panel), button); };
  };
  steps_.push_back({"the start button", asked(kReady, 1), shown(kStartButton)});
  steps_.push_back({"the rule panel's OK", asked(kRuleTalk, 1), in(client::kRulePanelName, "确定")});
  // The own moves are the script's confirmed ones, in its coordinates.
  int nth = 0;
  for (const peers::MahjongStep& step : peer_.mahjong_steps) {
    // nth counts confirms, while StepOfExpect counts expects as well; the two agree as long as the
    // script has no plain expect of kMove.
    if (step.kind != peers::MahjongStep::kConfirm || step.id != kMove) continue;
    Json::Value fields;
    peers::ParseJsonText(step.fields, &fields, nullptr);
    Step move{"own move " + std::to_string(++nth), asked(kMove, nth),
              [](const Description& d) { return Shown(d, kBoardViewName); }, Act::kMove};
    move.from = {fields["fromFile"].asInt(), fields["fromRank"].asInt()};
    move.to = {fields["toFile"].asInt(), fields["toRank"].asInt()};
    // Pictures are taken before the act, so the first shows the board before the own first move
    // and the second the board before the own second move.
    move.picture = nth == 1 ? "chess_start.png" : nth == 2 ? "chess_first_moves.png" : "";
    steps_.push_back(move);
  }
  steps_.push_back({"the take-back button", asked(kTakeBack, 1), shown(kTakeBackButton)});
  steps_.push_back({"the draw question's reject", asked(kDraw, 1), in(client::kHintPanelName, "拒绝")});
  // The last send of kGameOver counts. The test is a strict > because that send itself must have
  // run: at index 20, 21 steps are needed.
  size_t over = peer_.mahjong_steps.size();
  for (size_t i = 0; i < peer_.mahjong_steps.size(); ++i)
    if (peer_.mahjong_steps[i].kind == peers::MahjongStep::kSend && peer_.mahjong_steps[i].id == kGameOver) over = i;
  steps_.push_back({"the end panel's save", [this, over] { return peer_.mahjong_record->StepsRun() > over; },
                    in(client::kEndPanelName, "保存按钮"), Act::kClick, "chess_end.png"});
  steps_.push_back({"the read-manual button", [this] { return peer_.mahjong_record->Finished(); },
                    shown(kReadManualButton)});
  // The click has been taken once the manual window shows: a close asked
  // before it would find that window over its question.
  Step manual{"the manual window", [] { return true; },
              [](const Description& d) { return d.elements.empty() ? nullptr : &d.elements.front(); }, Act::kLook};
  manual.inManualWindow = true;
  steps_.push_back(manual);
}

HWND WholeGameDriver::ManualWindowOf(HWND game) {
  const auto facts = automation::GetWindow(game);
  if (!facts) return 0;
  // The title alone could match another running game's manual window, so the process must match
  // too.
  for (const automation::Window& w : automation::ListWindows())
    if (w.process_id == facts->process_id && w.visible && w.text == client::kManualWindowTitle) return w.hwnd;
  return 0;
}

bool WholeGameDriver::Poll(size_t i) {
  const Step& step = steps_[i];
  if (refresh_) refresh_();
  if (!step.due()) return false;
  const HWND window = step.inManualWindow ? ManualWindowOf(window_) : window_;
  if (window == 0) return false;
  auto d = automation::Describe(window);
  if (!d) return false;
  // Kept before the search, so a step whose element is not found still leaves the tree for
  // PlayAll's failure text.
  last_tree_ = d->Tree();
  const Element* e = step.find(*d);
  if (e == nullptr) return false;
  // The result is ignored: a picture that cannot be saved does not hold the act back.
  if (!step.picture.empty()) Save(step.picture);
  // The pointer comes over the button before it is pressed, as a person's does.
  if (step.act == Act::kClick) return input_.move(e->window, e->Centre()) && input_.click(e->window, e->Centre());
  if (step.act == Act::kLook) return true;
  const automation::Status moved = MovePiece(*e, step.from, step.to, black_, input_);
  // The reason joins the tree because Poll returns just true or false.
  if (!moved) last_tree_ += "\n" + moved.error();
  return static_cast<bool>(moved);
}

automation::Status WholeGameDriver::PlayAll(DWORD timeout_ms) {
  for (size_t i = 0; i < steps_.size(); ++i) {
    // The first step that fails ends the run, and the time limit starts afresh for each step.
    automation::Status made = automation::WaitUntil([&] { return Poll(i); }, What(i), timeout_ms, window_);
    if (!made)
      return automation::Status::Fail(made.error() + "\npeer steps run: " +
                                      std::to_string(peer_.mahjong_record->StepsRun()) + "\nlast look:\n" + last_tree_);
  }
  return {};
}

const WholeGameDriver::Element* WholeGameDriver::Shown(const Description& d, const std::string& name) {
  return d.Find(automation::ElementNamed(name));
}

const WholeGameDriver::Element* WholeGameDriver::Inside(const Element* parent, const std::string& name) {
  return parent == nullptr ? nullptr : parent->Find(automation::ElementNamed(name));
}

size_t WholeGameDriver::StepOfExpect(uint16_t id, int nth) const {
  int seen = 0;
  const std::vector<peers::MahjongStep>& steps = peer_.mahjong_steps;
  for (size_t i = 0; i < steps.size(); ++i) {
    const bool takes = steps[i].kind == peers::MahjongStep::kExpect || steps[i].kind == peers::MahjongStep::kConfirm;
    // seen grows just on a matching id, since && stops earlier. For expect, send, confirm of one
    // id, nth 2 gives index 2. With no such step the script's length is returned.
    if (takes && steps[i].id == id && ++seen == nth) return i;
  }
  return steps.size();
}

bool WholeGameDriver::Save(const std::string& picture) {
  if (pictures_.empty()) return false;
  auto saved = automation::SavePicture(window_, pictures_);
  if (!saved) return false;
  std::error_code error;
  // With an error code passed in, a failed rename is reported there instead of thrown, and the
  // picture is left out of saved_.
  std::filesystem::rename(*saved, pictures_ + "/" + picture, error);
  if (error) return false;
  saved_.push_back(pictures_ + "/" + picture);
  return true;
}

}  // namespace chess::test
