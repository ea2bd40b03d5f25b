// The game view inside a framework made in process whose link sends on an
// in-memory socket: four players seated, the game messages delivered as the
// link hands them over, and what the view sent read back by the server end.
#pragma once

#include "guandan/table/card_area.h"
#include "guandan/table/game_messages.h"
#include "guandan/table/tribute_cards_game_ui.h"
#include "card_notation.h"
#include "engine/file/paths.h"
#include "engine/gui/adopt_child.h"
#include "protocol/testing/memory_peer.h"
#include "protocol/testing/memory_transport.h"
#include "protocol/v10/ids.h"
#include "table_framework.h"
#include "table_window.h"
#include "test_support.h"
#include "view_looks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace guandan::test {

struct SentMessage {
  uint16_t id;
  std::vector<uint8_t> body;
};

class ViewFixture : public TableWindow {
 protected:
  static constexpr uint32_t kOwnId = 1001, kArea = 7;
  ViewFixture() {
    width_ = 1024;
    height_ = 738;
  }
  void SetUp() override {
    TableWindow::SetUp();
    std::remove(engine::test::LinuxForm(engine::MakeEnginePath("Config.ini", nullptr, 0)).c_str());
    MakeViewLooks();
    sounds_.Start(engine::test::LinuxForm(engine::test::TempFolder("view_sounds")));
    frame::FrameworkContext context;
    context.transport = protocol::testing::MemoryTransport::Interface();
    framework_ = new TableFramework(std::move(context));
    ASSERT_TRUE(framework_->frame::adapter::Element::Create("游戏客户端主框架", 1024, 738, nullptr, 0));
    ASSERT_TRUE(kernel_->AddChild(framework_, 0, 0));
    framework_->Own(kOwnId, kArea);
    view_ = engine::AdoptChild(framework_, std::make_unique<RecordingView>(),
                               [&](RecordingView& v) { return v.Create("GameUI", 1024, 738, nullptr, 0) != FALSE; });
    ASSERT_NE(view_, nullptr);
    view_->SetSize(1024, 738);
    ASSERT_EQ(framework_->CreateSocket(), 1);
    framework_->Connect(1, "127.0.0.1");
    peer_ = std::make_unique<protocol::testing::MemoryPeer>(*protocol::testing::MemoryTransport::Last(),
                                                            protocol::ServerHandshake::Config{});
  }
  void TearDown() override {
    if (framework_) kernel_->RemoveChild(framework_, FALSE);
    delete framework_;
    framework_ = nullptr;
    peer_.reset();
    protocol::testing::MemoryTransport::Reset();
    MSG quit{};
    PeekMessageA(&quit, 0, WM_QUIT, WM_QUIT, PM_REMOVE);
    sounds_.Stop();
    TableWindow::TearDown();
  }
  void ReleaseTablePools() override { ReleaseCardSpritePool(); }

  // Seats 0 to 3, the own player at `own` with the framework state given
  // (5: a watcher); the others named "p1" to "p3" by seat ("p0" too).
  void SeatFour(uint16_t own = 0, uint16_t ownState = 0, uint32_t ownMember = 0, int64_t ownWealth = 50000) {
    for (uint16_t s = 0; s < 4; ++s) {
      TableFramework::Seated p;
      p.low = s == own ? kOwnId : 2000 + s;
      p.high = kArea;
      p.seat = s;
      names_[s] = s == own ? "own" : "p" + std::to_string(s);
      p.name = names_[s].c_str();
      p.state = s == own ? ownState : 0;
      p.member = s == own ? ownMember : 0;
      p.wealth = s == own ? ownWealth : 0;
      framework_->Seat(p);
    }
  }

  template <class Body>
  void Deliver(const Body& body) {
    const std::vector<uint8_t> bytes = messages::EncodeBody(body);
    view_->OnGameMessage(Body::kId, bytes.data(), static_cast<uint16_t>(bytes.size()));
  }
  // The game messages the view sent since the last call (the framework's
  // own inner messages with `framework`).
  std::vector<SentMessage> Taken(bool framework = false) {
    peer_->Serve();
    std::vector<SentMessage> out;
    const auto& received = peer_->received();
    for (; seen_ < received.size(); ++seen_) {
      const auto& message = received[seen_];
      if (message.id != Protocol::V10::Game::GameSeat::CMDT_GAME_TOSERVER || message.body.size() < 4) continue;
      const uint16_t id = static_cast<uint16_t>(message.body[0] | message.body[1] << 8);
      if (id < 1024 && !framework) continue;
      out.push_back({id, std::vector<uint8_t>(message.body.begin() + 4, message.body.end())});
    }
    return out;
  }
  // The one message of that kind sent since the last call; false when
  // there is none or another.
  template <class Body>
  bool TakeOne(Body* out) {
    const std::vector<SentMessage> sent = Taken();
    if (sent.size() != 1 || sent[0].id != Body::kId) return false;
    return messages::DecodeBody(sent[0].body.data(), sent[0].body.size(), out);
  }
  bool Quit() {
    MSG quit{};
    return PeekMessageA(&quit, 0, WM_QUIT, WM_QUIT, PM_REMOVE) != 0;
  }
  int Countdown(int id) {
    int32_t seconds = 0;
    framework_->GetCountdown(id, &seconds);
    return seconds;
  }
  bool Said(const std::string& text) const {
    return std::any_of(framework_->texts.begin(), framework_->texts.end(),
                       [&](const std::string& t) { return t.size() >= 9 && t.substr(9) == text; });
  }
  size_t SoundCount(const std::string& name) { return sounds_.Count(name); }

 public:
  // Card bytes of the notation, into a 27-byte field.
  static void Bytes(const std::string& cards, uint8_t* out) {
    const std::vector<GuandanCard> parsed = ParseCards(cards);
    GuandanRules::EncodeCards(parsed.data(), out, static_cast<int>(parsed.size()));
  }
  static uint32_t Count(const std::string& cards) { return static_cast<uint32_t>(ParseCards(cards).size()); }
  // The cards of an area in notation.
  static std::string CardsOf(CardArea* area) {
    GuandanCard cards[kMaxCards] = {};
    const int32_t n = area->GetAllCards(cards);
    return FormatCards(cards, n);
  }
  static std::string RaisedOf(CardArea* area) {
    GuandanCard cards[kMaxCards] = {};
    const int32_t n = area->GetRaisedCards(cards);
    return FormatCards(cards, n);
  }
 protected:
  void Raise(const std::string& cards) {
    const std::vector<GuandanCard> parsed = ParseCards(cards);
    view_->Hand(1)->LowerAll(true);
    view_->Hand(1)->RaiseCards(parsed.data(), static_cast<int32_t>(parsed.size()));
  }

  // A running table in phase 2 (level 2 of hearts): the own seat 0 holds
  // `own`, every seat can play, 27 cards elsewhere; the top play `top` of
  // `owner`, the turn at `turn`.
  static messages::TableSnapshot Running(const std::string& own, int32_t turn, int32_t owner,
                                         const std::string& top = "") {
    messages::TableSnapshot s{};
    s.phase = 2;
    s.levelCard = 27;  // 2 of hearts
    s.trickOwner = static_cast<uint32_t>(owner);
    s.turnSeat = static_cast<uint32_t>(turn);
    s.secondsLeft = 15;
    Bytes(own, s.hands[0]);
    s.handCounts[0] = Count(own);
    for (int seat = 1; seat < 4; ++seat) s.handCounts[seat] = 27;
    Bytes(top, s.topPlay);
    s.topCount = Count(top);
    if (owner >= 0 && owner < 4) {
      Bytes(top, s.outCards[owner]);
      s.outCounts[owner] = s.topCount;
    }
    for (auto& state : s.seatStates) state = 3;
    for (auto& v : s.levels) v = 2;
    s.levelPlayed = 2;
    std::fill(std::begin(s.requiredValues), std::end(s.requiredValues), -1);
    return s;
  }
  static messages::TableOptions Options() {
    messages::TableOptions o{};
    o.baseScore = 100;
    o.trustTurnTime = 3;
    o.firstTurnTime = 20;
    o.tributeTime = 15;
    o.turnTime = 15;
    o.configTime = 10;
    o.phraseSeconds = 3;
    return o;
  }

  TableFramework* framework_ = nullptr;
  RecordingView* view_ = nullptr;
  TableSounds sounds_;
  std::unique_ptr<protocol::testing::MemoryPeer> peer_;
  size_t seen_ = 0;
  std::string names_[4];
};

}  // namespace guandan::test
