// The own seat's moves in the whole match of the game peer's script
// (peers/road/guandan_match.json), made as a person makes them: the table's
// elements are found in the window's description and clicked at their
// centres through the desktop automation. Each move is polled until what
// it waits for shows, then made once.
#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "peers/game_role.h"
#include "peers/guandan_fields.h"
#include "peers/mahjong_script.h"
#include "platform/automation/automation.h"

namespace guandan::test {

// The client's messages of the match, in order.
inline const std::vector<std::string>& WholeMatchMessages() {
  static const std::vector<std::string> names = {"Ready",     "SubmitTributeCard", "PlayCards",         "PassTurn",
                                                 "PlayCards", "LevelConfigAnswer", "LevelConfigAnswer", "LookAnswer"};
  return names;
}

using peers::SentNames;

class WholeMatchDriver {
 public:
  using Element = platform::automation::Element;
  using Description = platform::automation::Description;
  using Find = std::function<const Element*(const Description&)>;
  enum class Act { kClick, kDoubleClick, kLook, kType };
  // The line the chat move types.
  static constexpr const char* kChatLine = "hello partner";
  struct Move {
    std::string what;
    std::function<bool()> due;  // what the peer's record must show first
    Find find;
    Act act = Act::kClick;
    std::string picture = {};  // saved once found (with a pictures folder)
    bool settled = false;      // the element has stood still for a while
  };

  WholeMatchDriver(HWND window, const peers::GamePeerConfig& peer, std::string pictures = "")
      : window_(window), peer_(peer), pictures_(std::move(pictures)) {
    auto sent = [this](std::string name, size_t n) { return [this, name, n] { return Sent(name) >= n; }; };
    auto asked = [this](std::string name, int nth) {
      const size_t step = StepOfExpect(name, nth);
      return [this, step] { return peer_.mahjong_record->StepsRun() >= step; };
    };
    auto always = [] { return true; };
    moves_ = {
        {"the start button", always, [](const Description& d) { return ViewChild(d, "开始按钮"); }},
        // The first play's clock runs: the first five is clicked twice as
        // soon as the dealt hand shows.
        {"the dealt hand with the returned 3 of spades and no big joker: its first five, clicked twice",
         asked("PlayCards", 1),
         [](const Description& d) {
           const Element* hand = ViewChild(d, "玩家手牌区", 1);
           return Inside(hand, "KING") ? nullptr : Inside(hand, "黑桃3") ? Inside(hand, "方块5") : nullptr;
         },
         Act::kDoubleClick, "guandan_dealt.png"},
        {"the raised pair", always, [](const Description& d) { return RaisedPair(d); }, Act::kLook,
         "guandan_raised_pair.png"},
        {"the play button", always, [](const Description& d) { return ViewChild(d, "出牌按钮"); }},
        {"the hand's end with its notice and the start button", sent("PlayCards", 2),
         [](const Description& d) { return ShownChild(d, "背景") ? ViewChild(d, "开始按钮") : nullptr; }, Act::kLook,
         "guandan_hand_end.png"},
        // The level dialog and its drop-down list glide into place: each
        // is clicked once it stands still.
        {"the level list's drop button", asked("LevelConfigAnswer", 1),
         [](const Description& d) { return Inside(ViewChild(d, "玩家设置"), "下拉按钮"); }, Act::kClick, "", true},
        {"the level J in the list", always, [](const Description& d) { return ListItem(d, 3); }, Act::kClick, "",
         true},
        {"the level configuration's OK", always,
         [](const Description& d) { return ListItem(d, 3) ? nullptr : Inside(ViewChild(d, "玩家设置"), "确认"); },
         Act::kClick, "guandan_level_config.png", true},
        {"the agreement's Accept", asked("LevelConfigAnswer", 2),
         [](const Description& d) { return Inside(ViewChild(d, "玩家设置"), "同意"); }, Act::kClick,
         "guandan_level_agree.png", true},
        // The gift dialog stands where it shows; its offer runs out (the
        // whole-match test lengthens it for its fast clock).
        {"the gift dialog's rose", asked("LookAnswer", 1),
         [](const Description& d) { return Inside(ShownChild(d, "送道具"), "送玫瑰"); }},
        {"the look request's OK", always,
         [](const Description& d) { return Inside(ViewChild(d, "看牌申请"), "确认"); }, Act::kClick, "", true},
        {"the chat edit, a line typed and Enter", sent("LookAnswer", 1),
         [](const Description& d) { return Inside(d.Find(platform::automation::ElementNamed("标题栏")), "聊天输入"); },
         Act::kType},
        {"the title bar's close", always,
         [](const Description& d) { return Inside(d.Find(platform::automation::ElementNamed("标题栏")), "关闭"); }},
        {"the leave question's OK", always,
         [](const Description& d) { return Inside(ShownChild(d, "退出对话框"), "确认"); }},
    };
  }

  size_t MoveCount() const { return moves_.size(); }
  const std::string& What(size_t i) const { return moves_[i].what; }
  const std::vector<std::string>& Pictures() const { return saved_; }
  const std::string& LastTree() const { return last_tree_; }

  // One look for move i: true once it has been made.
  bool Poll(size_t i) {
    namespace automation = platform::automation;
    const Move& move = moves_[i];
    if (!move.due()) return false;
    auto d = automation::Describe(window_);
    if (!d) return false;
    last_tree_ = d->Tree();
    const Element* e = move.find(*d);
    if (e == nullptr) return false;
    // Settled: at the same place for a while (between two frames of its
    // glide it may stand still once).
    const auto now = std::chrono::steady_clock::now();
    if (e->rect.left != before_.left || e->rect.top != before_.top) {
      before_ = e->rect;
      since_ = now;
    }
    if (move.settled && now - since_ < kSettled) return false;
    // A click where the last one was, within the double-click time, would
    // be a double click: it waits (as a person's second click does).
    const POINT at = e->Centre();
    if (move.act == Act::kClick && at.x == lastClick_.x && at.y == lastClick_.y &&
        now - lastClickTime_ < std::chrono::milliseconds(GetDoubleClickTime() + 100))
      return false;
    before_ = RECT{-1, -1, -1, -1};
    if (!move.picture.empty() && !pictures_.empty()) {
      auto saved = automation::SavePicture(window_, pictures_);
      std::error_code error;
      if (saved) std::filesystem::rename(*saved, pictures_ + "/" + move.picture, error);
      if (saved && !error) saved_.push_back(pictures_ + "/" + move.picture);
    }
    if (move.act == Act::kDoubleClick) {
      automation::DoubleClick(*e);
    } else if (move.act == Act::kClick) {
      automation::Click(*e);
      lastClick_ = at;
      lastClickTime_ = now;
    } else if (move.act == Act::kType) {
      automation::Click(*e);
      automation::Type(window_, kChatLine);
      automation::PressKey(window_, VK_RETURN);
    }
    return true;
  }

  // --- what the moves look for ---

  // The view's own control of that name (the n-th of them), visible.
  static const Element* ViewChild(const Description& d, const std::string& name, size_t nth = 0) {
    const Element* view = d.Find(platform::automation::ElementNamed("GameUI"));
    if (view == nullptr) return nullptr;
    for (const Element& child : view->children)
      if (child.name == name && nth-- == 0) return child.visible ? &child : nullptr;
    return nullptr;
  }
  // The first visible control of the view with that name (a dialog brought
  // to the front stands after its hidden twin).
  static const Element* ShownChild(const Description& d, const std::string& name) {
    const Element* view = d.Find(platform::automation::ElementNamed("GameUI"));
    if (view == nullptr) return nullptr;
    for (const Element& child : view->children)
      if (child.name == name && child.visible) return &child;
    return nullptr;
  }
  // A visible element below `parent`, through visible elements only.
  static const Element* Inside(const Element* parent, const std::string& name) {
    return parent == nullptr ? nullptr : parent->Find(platform::automation::ElementNamed(name));
  }
  // The two fives standing above the other cards of the own hand.
  static const Element* RaisedPair(const Description& d) {
    const Element* hand = ViewChild(d, "玩家手牌区", 1);
    const Element* a = Inside(hand, "方块5");
    const Element* b = Inside(hand, "梅花5");
    const Element* other = Inside(hand, "方块6");
    if (!a || !b || !other) return nullptr;
    return a->rect.top < other->rect.top && b->rect.top < other->rect.top ? a : nullptr;
  }
  // Item i of the level list's open drop-down (the rows below the list's
  // own line).
  static const Element* ListItem(const Description& d, size_t i) {
    const Element* list = Inside(ViewChild(d, "玩家设置"), "配置");
    if (list == nullptr) return nullptr;
    std::vector<const Element*> items;
    Collect(list, "文本", &items);
    std::vector<const Element*> rows;
    for (const Element* item : items)
      if (item->rect.top >= list->rect.top + 15) rows.push_back(item);
    return rows.size() > i ? rows[i] : nullptr;
  }
  static void Collect(const Element* parent, const std::string& name, std::vector<const Element*>* out) {
    for (const Element& child : parent->children) {
      if (!child.visible) continue;
      if (child.name == name) out->push_back(&child);
      Collect(&child, name, out);
    }
  }

 private:
  size_t Sent(const std::string& name) const {
    size_t n = 0;
    for (const peers::MahjongSentMessage& m : peer_.mahjong_record->Messages()) n += m.name == name;
    return n;
  }
  // The index of the n-th expect of that message: the peer has sent
  // everything before it once it has run that many steps.
  size_t StepOfExpect(const std::string& name, int nth) const {
    uint16_t id = 0;
    for (const peers::GameMessageLayout& layout : peers::GuandanFieldTable().layouts)
      if (name == layout.name) id = layout.id;
    int seen = 0;
    const std::vector<peers::MahjongStep>& steps = peer_.mahjong_steps;
    for (size_t i = 0; i < steps.size(); ++i)
      if (steps[i].kind == peers::MahjongStep::kExpect && steps[i].id == id && ++seen == nth) return i;
    return steps.size();
  }

  static constexpr std::chrono::milliseconds kSettled{200};
  HWND window_;
  const peers::GamePeerConfig& peer_;
  RECT before_{-1, -1, -1, -1};
  std::chrono::steady_clock::time_point since_{};
  POINT lastClick_{-1, -1};
  std::chrono::steady_clock::time_point lastClickTime_{};
  std::string pictures_;
  std::vector<Move> moves_;
  std::vector<std::string> saved_;
  std::string last_tree_;
};

}  // namespace guandan::test
