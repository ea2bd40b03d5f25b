// The own seat's moves in the whole hand of the game peer's transcript
// (games/mahjong/client/tests/whole_hand_transcript.json), made as a person
// makes them: the table's elements are found in the window's description
// and clicked or hovered at their centres through the desktop automation.
// The process test (MahjongPair against the peer) and the in-process test
// (the view in a framework linked to the peer) run the same moves; each
// move is polled until what it waits for shows, then made once.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "peers/game_role.h"
#include "peers/mahjong_fields.h"
#include "peers/mahjong_script.h"
#include "platform/automation/automation.h"
#include "platform/kernel/clock.h"

namespace mahjong::test {

// The client's messages of the hand, in order.
inline const std::vector<std::string>& WholeHandMessages() {
  static const std::vector<std::string> names = {"ThrowDice", "DiceShown",   "DealShown",      "ActionAnnounce", "TileDiscard",
                                                 "ClaimMeld", "TileDiscard", "ActionAnnounce", "Ready"};
  return names;
}

using peers::SentNames;

class WholeHandDriver {
 public:
  using Element = platform::automation::Element;
  using Description = platform::automation::Description;
  using Find = std::function<const Element*(const Description&)>;
  enum class Act { kClick, kClickTwice, kHover, kHoverAndClick, kLook };
  struct Move {
    std::string what;
    std::function<bool()> due;  // what the peer's record must show first
    Find find;
    bool settled = false;     // the element has stood still for a while
    Act act = Act::kClick;
    std::string picture = {};  // saved once found (with a pictures folder)
  };

  // `pictures`: where the moves' pictures go, under their names ("" saves
  // none).
  WholeHandDriver(HWND window, const peers::GamePeerConfig& peer, std::string pictures = "")
      : window_(window), peer_(peer), pictures_(std::move(pictures)) {
    auto record = [this] { return peer_.mahjong_record; };
    auto sent = [record](std::string name, size_t n) { return [record, name, n] { return Sent(*record(), name) >= n; }; };
    auto asked = [this, record](std::string name, int nth) {
      const size_t step = StepOfExpect(peer_.mahjong_steps, name, nth);
      return [record, step] { return record()->StepsRun() >= step; };
    };
    auto always = [] { return true; };
    auto both = [](std::function<bool()> a, std::function<bool()> b) { return [a, b] { return a() && b(); }; };
    moves_ = {
        {"the throw-dice button", always, [](const Description& d) { return ViewChild(d, "掷骰子"); }},
        {"the dealt hands with the own drawn East wind", sent("DealShown", 1),
         [](const Description& d) { return OwnTile(d, "东风"); }, false, Act::kLook, "whole_hand_dealt.png"},
        // Discard and pass offered (a pass alone shows no action bar).
        {"the play phase's sorting button", asked("ActionAnnounce", 1),
         [](const Description& d) { return ViewChild(d, "开始排序"); }, false, Act::kLook},
        {"the own drawn East wind, clicked twice", always, [](const Description& d) { return OwnTile(d, "东风"); },
         false, Act::kClickTwice},
        {"the chow button", sent("TileDiscard", 1), [](const Description& d) { return ActionButton(d, "吃按钮"); },
         true, Act::kHover},
        {"the claim list with two chows", always, [](const Description& d) { return ClaimRow(d, 1); }, false,
         Act::kLook, "whole_hand_claims.png"},
        {"the claim list's second chow", always, [](const Description& d) { return ClaimRow(d, 1); }, false,
         Act::kHoverAndClick},
        // The hand after the chow (11 tiles) and the discard asked for (the
        // options without a claim take the action bar away).
        {"the own 2 of characters after the chow", both(sent("ClaimMeld", 1), asked("TileDiscard", 2)),
         [](const Description& d) { return ViewChild(d, "行牌面版") ? nullptr : OwnTileInRowOf(d, "二万", 11); }},
        {"the win button", sent("TileDiscard", 2), [](const Description& d) { return ActionButton(d, "和按钮"); },
         true},
        {"the result panel and the start button", sent("ActionAnnounce", 2),
         [](const Description& d) { return ViewChild(d, "结算面版") ? ViewChild(d, "开始按钮") : nullptr; }, false,
         Act::kLook, "whole_hand_result.png"},
        {"the start button", always, [](const Description& d) { return ViewChild(d, "开始按钮"); }},
    };
  }

  size_t MoveCount() const { return moves_.size(); }
  const std::string& What(size_t i) const { return moves_[i].what; }
  // The pictures saved so far (paths in the pictures folder).
  const std::vector<std::string>& Pictures() const { return saved_; }
  // The window's description at the last look, for a failure's message.
  const std::string& LastTree() const { return last_tree_; }

  // One look for move i: true once it has been made.
  bool Poll(size_t i) {
    const Move& move = moves_[i];
    if (!move.due()) return false;
    auto d = platform::automation::Describe(window_);
    if (!d) return false;
    last_tree_ = d->Tree();
    const Element* e = move.find(*d);
    if (e == nullptr) return false;
    // Settled: at the same place for a while (a sliding bar stands still
    // between two of its frames).
    const DWORD now = GetTickCount();
    if (e->rect.left != before_.left || e->rect.top != before_.top) {
      before_ = e->rect;
      since_ = now;
    }
    if (move.settled && now - since_ < kSettledMs) return false;
    before_ = RECT{-1, -1, -1, -1};
    namespace automation = platform::automation;
    switch (move.act) {
      case Act::kClickTwice:
        automation::Click(*e);
        automation::Click(*e);
        break;
      case Act::kHover:
        automation::MoveMouse(window_, e->Centre());
        break;
      case Act::kHoverAndClick:
        automation::MoveMouse(window_, e->Centre());
        automation::Click(*e);
        break;
      case Act::kClick:
        automation::Click(*e);
        break;
      case Act::kLook:
        break;
    }
    if (!move.picture.empty() && !pictures_.empty()) {
      auto saved = automation::SavePicture(window_, pictures_);
      std::error_code error;
      if (saved) std::filesystem::rename(*saved, pictures_ + "/" + move.picture, error);
      if (saved && !error) saved_.push_back(pictures_ + "/" + move.picture);
    }
    return true;
  }

  // --- what the moves look for ---

  // The view's own control of that name (the n-th of them), visible.
  static const Element* ViewChild(const Description& d, const std::string& name, size_t nth = 0) {
    const Element* view = d.Find(platform::automation::ElementNamed("GameArea"));
    if (view == nullptr) return nullptr;
    for (const Element& child : view->children) {
      if (child.name == name && nth-- == 0) return child.visible ? &child : nullptr;
    }
    return nullptr;
  }
  // A visible element below `parent`, through visible elements only.
  static const Element* Inside(const Element* parent, const std::string& name) {
    return parent == nullptr ? nullptr : parent->Find(platform::automation::ElementNamed(name));
  }
  // A tile of the own hand, the view's second hand area (view seat 1).
  static const Element* OwnTile(const Description& d, const std::string& name) {
    return Inside(ViewChild(d, "玩家麻将", 1), name);
  }
  // The tile while the own row holding it shows `count` tiles.
  static const Element* OwnTileInRowOf(const Description& d, const std::string& name, size_t count) {
    const Element* area = ViewChild(d, "玩家麻将", 1);
    if (area == nullptr) return nullptr;
    for (const Element& row : area->children) {
      if (!row.visible) continue;
      size_t shown = 0;
      const Element* tile = nullptr;
      for (const Element& child : row.children) {
        if (!child.visible || child.children.empty()) continue;  // a shadow, not a tile
        ++shown;
        if (child.name == name) tile = &child;
      }
      if (tile) return shown == count ? tile : nullptr;
    }
    return nullptr;
  }
  static const Element* ActionButton(const Description& d, const std::string& name) {
    return Inside(ViewChild(d, "行牌面版"), name);
  }
  // Row i of the claim list while it shows two rows of tiles.
  static const Element* ClaimRow(const Description& d, size_t i) {
    const Element* list = ViewChild(d, "供选吃碰杠麻将列表");
    if (list == nullptr) return nullptr;
    std::vector<const Element*> rows;
    for (const Element& child : list->children)
      if (child.visible && child.name == "麻将" && !child.children.empty()) rows.push_back(&child);
    return rows.size() == 2 ? rows[i] : nullptr;
  }

  // --- the peer's record ---

  static size_t Sent(const peers::MahjongRecord& record, const std::string& name) {
    size_t n = 0;
    for (const peers::MahjongSentMessage& m : record.Messages()) n += m.name == name;
    return n;
  }
  // The index of the n-th expect of that message: the peer has sent
  // everything before it once it has run that many steps.
  static size_t StepOfExpect(const std::vector<peers::MahjongStep>& steps, const std::string& name, int nth) {
    const peers::MahjongMessageLayout* layout = peers::FindMahjongLayout(name);
    int seen = 0;
    for (size_t i = 0; i < steps.size(); ++i) {
      if (steps[i].kind == peers::MahjongStep::kExpect && layout && steps[i].id == layout->id && ++seen == nth) return i;
    }
    return steps.size();
  }

 private:
  HWND window_;
  const peers::GamePeerConfig& peer_;
  std::string pictures_;
  std::vector<Move> moves_;
  static constexpr DWORD kSettledMs = 150;
  RECT before_{-1, -1, -1, -1};
  DWORD since_ = 0;
  std::vector<std::string> saved_;
  std::string last_tree_;
};

// Plays the driver's moves against a game peer whose record of the
// client's messages grows in `record_file`, each move awaited up to
// `timeout_ms`, then waits for the last step at the peer. A failure names
// the move, what the client sent, what the peer found and the table. Any
// game's driver with the moves' operations of WholeHandDriver serves.
template <class Driver>
platform::automation::Status PlayRecordedHand(Driver& driver, peers::MahjongRecord& record,
                                              const std::string& record_file, HWND window, DWORD timeout_ms) {
  namespace automation = platform::automation;
  const auto joined = [](const std::vector<std::string>& texts) {
    std::string out;
    for (const std::string& t : texts) out += (out.empty() ? "" : ", ") + t;
    return "[" + out + "]";
  };
  for (size_t i = 0; i < driver.MoveCount(); ++i) {
    const automation::Status done = automation::WaitUntil(
        [&] { return record.ReadFile(record_file) && driver.Poll(i); }, driver.What(i), timeout_ms, window);
    if (!done) {
      return automation::Status::Fail(done.error() + "\nthe client sent " + joined(SentNames(record)) +
                                      ", the peer found " + joined(record.Failures()) +
                                      "; the table at the last look:\n" + driver.LastTree());
    }
  }
  return automation::WaitUntil([&] { return record.ReadFile(record_file) && record.Finished(); },
                               "the hand's last step at the peer", timeout_ms);
}

}  // namespace mahjong::test
