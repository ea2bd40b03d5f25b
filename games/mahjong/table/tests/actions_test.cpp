// The own player's actions at the table, the view inside a framework made in
// process whose link sends on an in-memory socket: what the player does and
// the game messages that go out, read back by the server end of the link.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/animation.h"
#include "kernel_window.h"
#include "mahjong/table/action_bar.h"
#include "mahjong/table/claim_choice_list.h"
#include "mahjong/table/selection_band.h"
#include "mahjong/table/last_tile_panel.h"
#include "mahjong/table/mahjong_game_area.h"
#include "mahjong/table/status_panels.h"
#include "mahjong/table/table_dialogs.h"
#include "platform/display/display.h"
#include "platform/user/input.h"
#include "protocol/testing/memory_peer.h"
#include "protocol/testing/memory_transport.h"
#include "protocol/v10/ids.h"
#include "skin_fixture.h"
#include "view_fixture.h"

namespace mahjong {
namespace {

namespace m = messages;
using Bytes = std::vector<uint8_t>;
using protocol::testing::MemoryPeer;
using protocol::testing::MemoryTransport;

// Players are known by id in the seating calls and by server seat in the game messages, so both
// kinds of constant are needed.
constexpr uint32_t kOwnId = 2001, kOtherId = 2002, kArea = 9;
// The own server seat 0: the opposite view seat 0 is server seat 1, so a
// seat sent unconverted shows.
constexpr uint16_t kOwn = 0, kOther = 1;

// One game message cut down to its id and encoded body. Lists of these compare element by element,
// so a wrong order, a repeat or an extra message fails a test as surely as a wrong byte does.
struct Sent {
  uint16_t id;
  Bytes body;
  bool operator==(const Sent& o) const { return id == o.id && body == o.body; }
};

// Builds the expected message with the same encoder that Send uses. The whole body is compared, so
// fields a test never names must also match, zeros included.
template <class Body>
Sent Expect(const Body& body) {
  return {Body::kId, m::EncodeBody(body)};
}

// gtest finds this by argument lookup when a comparison fails. The bytes go through int, since a
// uint8_t would print as a character.
std::ostream& operator<<(std::ostream& out, const Sent& s) {
  out << s.id << " [";
  for (uint8_t b : s.body) out << ' ' << int(b);
  return out << " ]";
}

// Server messages go straight into the view through Send, the player acts by injected mouse steps
// or by direct OnNotify calls, and Taken drains what the view sent back over the link. Each test
// reads in that rhythm, because seen_ carries over from one Taken to the next.
class MahjongActions : public engine::test::KernelWindow {
 protected:
  // The same size as the view made in SetUp, so that an element's screen position is also the
  // mouse position in the window.
  MahjongActions() {
    width_ = 1000;
    height_ = 700;
  }
  // The order matters: the view needs the base class's kernel, the socket needs the transport
  // given in the context, and the peer needs a transport that a socket has already made.
  void SetUp() override {
    KernelWindow::SetUp();
    frame::FrameworkContext context;
    context.transport = MemoryTransport::Interface();
    view_ = test::MakeView(kernel_, &framework_, 1000, 700, kOwnId, kArea, test::kViewSkinConfig, context);
    ASSERT_NE(view_, nullptr);
    // The link's socket; the server end reads what it sends.
    ASSERT_EQ(framework_->CreateSocket(), 1);
    // The address is only a formality, as the transport behind the socket lives in memory.
    framework_->Connect(1, "127.0.0.1");
    // Last() is the transport behind the socket made just above. Another socket made in between
    // would tie the peer to the wrong link.
    peer_ = std::make_unique<MemoryPeer>(*MemoryTransport::Last(), protocol::ServerHandshake::Config{});
    Seat();
  }
  // The window goes first, while the peer still stands at the other end of the link. The peer was
  // built on the transport, so it goes before the transport is reset.
  void TearDown() override {
    KernelWindow::TearDown();
    DrainTileSpritePool();
    peer_.reset();
    MemoryTransport::Reset();
  }
  // Can be called again in the middle of a test to change the own state or the other player's
  // gender, or to put back the usual seating. Gender is a character, '0' or '1', not a number.
  void Seat(uint16_t ownState = 0, uint8_t otherGender = '1') {
    framework_->Seat(kOwnId, kArea, "own", kOwn, ownState);
    framework_->Seat(kOtherId, kArea, "other", kOther, 0, false, otherGender);
  }

  // Encodes the body and calls the view's handler directly, so incoming messages skip the link.
  // The ASSERT leaves only this helper when it fails; the calling test runs on.
  template <class Body>
  void Send(const Body& body) {
    const Bytes bytes = m::EncodeBody(body);
    ASSERT_EQ(view_->OnGameMessage(Body::kId, bytes.data(), static_cast<uint16_t>(bytes.size())), 1);
  }
  void NewHand() { ASSERT_EQ(view_->OnGameMessage(m::kNewHand, nullptr, 0), 1); }
  // The own hand: concealed tiles and, when not 0, a drawn tile.
  void OwnHand(std::vector<MahjongTile> tiles, MahjongTile drawn = 0) {
    m::SeatHand hand{};
    hand.seat = kOwn;
    hand.concealedCount = static_cast<uint8_t>(tiles.size());
    // The copy has no bound of its own, so callers must pass no more tiles than the concealed
    // array holds; the longest hand here has 13.
    std::memcpy(hand.concealed, tiles.data(), tiles.size());
    // Code 0 stands for no drawn tile, so a tile with that code could not be given as drawn.
    hand.hasDrawn = drawn ? 1 : 0;
    hand.drawn = drawn;
    Send(hand);
  }
  void Options(std::initializer_list<int> allowed) {
    // Starts from all zeros, so each call replaces the whole set: an option left out of the list
    // is sent as not allowed.
    m::ActionOptions options{};
    for (int i : allowed) options.allowed[i] = 1;
    Send(options);
  }

  // The game messages (ids from 1024) the view sent since the last call;
  // the framework's own inner messages with `framework` too.
  std::vector<Sent> Taken(bool framework = false) {
    // Lets the server end work through what the link has delivered; without it the received list
    // would lag behind the view.
    peer_->Serve();
    std::vector<Sent> out;
    const auto& received = peer_->received();
    // The index is a member, so a message is returned once at most. Messages skipped below count
    // as seen too, so a later call with `framework` does not bring them back.
    for (; seen_ < received.size(); ++seen_) {
      const auto& message = received[seen_];
      // A game message starts with a four-byte header, so a shorter body has no id to read.
      if (message.id != Protocol::V10::Game::GameSeat::CMDT_GAME_TOSERVER || message.body.size() < 4) continue;
      // The id is the header's first two bytes, low byte first: 0x00 0x04 gives 1024, the first id
      // that counts as a game message.
      const uint16_t id = static_cast<uint16_t>(message.body[0] | message.body[1] << 8);
      if (id < 1024 && !framework) continue;
      out.push_back({id, Bytes(message.body.begin() + 4, message.body.end())});
    }
    return out;
  }

  // Steps of a click at the centre of an element.
  std::vector<Step> ClickAt(engine::GUI* g) {
    // The position is read now, not when the steps run, so the element must already be at rest in
    // its final place.
    const int x = g->GetScreenX() + g->GetWidth() / 2, y = g->GetScreenY() + g->GetHeight() / 2;
    return {MouseTo(x, y), LeftButton(true), LeftButton(false)};
  }
  bool Click(engine::GUI* g) { return RunSteps(ClickAt(g)); }

  test::InProcessFramework* framework_ = nullptr;
  // Plain pointers filled by MakeView and SetUp; the fixture does not delete them.
  MahjongGameArea* view_ = nullptr;
  std::unique_ptr<MemoryPeer> peer_;
  // Index of the first received message that Taken has not looked at yet.
  size_t seen_ = 0;
};

// Thirteen codes in rising order, so a place in the sorted row is the same as a place in this
// array. Tests add 0x29 as the drawn fourteenth tile.
const MahjongTile kHand[13] = {0x11, 0x12, 0x14, 0x21, 0x22, 0x23, 0x31, 0x32, 0x33, 0x41, 0x41, 0x52, 0x52};

// --- the tile exchange ---

TEST_F(MahjongActions, TheExchangeChoosesTilesByClicksAndSendsThemAtTheirOffsets) {
  NewHand();
  // Unsorted: the row sorts it, and the exchange goes by the row's places.
  OwnHand({std::rbegin(kHand), std::rend(kHand)}, 0x29);
  Send(m::GamePhase{9});
  ASSERT_TRUE(view_->ExchangeButton()->IsVisible());
  ASSERT_FALSE(view_->ExchangeClosed());
  // Thirteen concealed tiles and the drawn one.
  ASSERT_EQ(view_->ExchangeCount(), 14);
  // Hand(1) is the own hand: the own player is at server seat 0 but at view seat 1.
  HandRow* concealed = view_->Hand(1)->GetConcealedRow();
  HandRow* drawn = view_->Hand(1)->GetDrawnRow();
  TileSprite* third = concealed->TileAt(2);
  const MahjongTile thirdCode = third->GetTileWord().code;
  // Taken before any click changes a face. The message must carry these real codes, also for the
  // tiles shown blank when it is sent.
  std::vector<MahjongTile> order = concealed->Codes();
  order.push_back(0x29);
  ASSERT_EQ(thirdCode, concealed->Codes()[2]);

  // Chosen: the blank face; chosen again: its own face.
  ASSERT_TRUE(Click(third));
  EXPECT_EQ(third->GetTileWord().code, 0x71);
  EXPECT_EQ(view_->ExchangeClicks()[2], 1);
  ASSERT_TRUE(Click(third));
  EXPECT_EQ(third->GetTileWord().code, thirdCode);
  EXPECT_EQ(view_->ExchangeClicks()[2], 0);
  // The drawn tile is the last index.
  ASSERT_TRUE(Click(drawn->TileAt(0)));
  EXPECT_EQ(view_->ExchangeClicks()[13], 1);
  EXPECT_EQ(drawn->TileAt(0)->GetTileWord().code, 0x71);
  // Leaves places 0 and 13 chosen, the first concealed tile and the drawn one, while place 2 has
  // been switched on and off again.
  ASSERT_TRUE(Click(concealed->TileAt(0)));
  EXPECT_TRUE(Taken().empty()) << "choosing sends nothing";

  ASSERT_TRUE(Click(view_->ExchangeButton()));
  const std::vector<Sent> sent = Taken();
  ASSERT_EQ(sent.size(), 1u);
  ASSERT_EQ(sent[0].id, m::kExchangeTiles);
  const Bytes& b = sent[0].body;
  // The layout is 22 tile codes, a four-byte count at 22, 22 choice flags at 26 and a four-byte
  // seat at 48, so 22 + 4 + 22 + 4 = 52.
  ASSERT_EQ(b.size(), 52u);
  EXPECT_EQ(Bytes(b.begin(), b.begin() + 14), Bytes(order.begin(), order.end()));
  uint32_t count = 0;
  // Copied out because offset 22 is not aligned for a uint32_t.
  std::memcpy(&count, b.data() + 22, 4);
  EXPECT_EQ(count, 14u);
  Bytes flags(22, 0);
  // The flags run parallel to the tile codes, so flag 13 belongs to the drawn tile at place 13.
  // The unused places up to 21 must be zero.
  flags[0] = flags[13] = 1;
  EXPECT_EQ(Bytes(b.begin() + 26, b.begin() + 48), flags);
  int32_t seat = -1;
  std::memcpy(&seat, b.data() + 48, 4);
  EXPECT_EQ(seat, kOwn);
  EXPECT_FALSE(view_->ExchangeButton()->IsVisible());
}

// --- discards ---

TEST_F(MahjongActions, TwoQuickClicksDiscardOnceWithThePassFirstWhenOffered) {
  struct Case {
    const char* name;
    uint8_t phase;
    std::initializer_list<int> options;
    // Whether the pass announcement and the discard are expected. Without the discard option the
    // click sends nothing, not even the pass that was offered.
    bool pass, discard;
  };
  const Case cases[] = {
      {"discard and pass", 10, {m::ActionOptions::kDiscard, m::ActionOptions::kPass}, true, true},
      {"discard alone", 10, {m::ActionOptions::kDiscard}, false, true},
      {"no discard option", 10, {m::ActionOptions::kPass}, false, false},
      {"not the play phase", 9, {m::ActionOptions::kDiscard}, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    NewHand();
    OwnHand({std::begin(kHand), std::end(kHand)}, 0x29);
    Send(m::ExchangeWait{1});
    Send(m::GamePhase{c.phase});
    Options(c.options);
    TileSprite* tile = view_->Hand(1)->GetConcealedRow()->TileAt(4);
    const MahjongTile code = tile->GetTileWord().code;
    // Four button steps at one spot: the second press comes before any answer from the server,
    // which is when a second discard could slip out.
    std::vector<Step> steps = ClickAt(tile);
    steps.push_back(LeftButton(true));
    steps.push_back(LeftButton(false));
    ASSERT_TRUE(RunSteps(steps));
    std::vector<Sent> expected;
    // Action 4 is the pass. It must stand before the discard, and the list comparison below checks
    // that order.
    if (c.pass) expected.push_back(Expect(m::ActionAnnounce{kOwn, 4}));
    if (c.discard) expected.push_back(Expect(m::TileDiscard{kOwn, code, 0}));
    EXPECT_EQ(Taken(), expected);
    EXPECT_EQ(view_->Hand(1)->GetConcealedRow()->TileCount(), 13) << "the tile waits for the server's discard";
  }
}

// --- claims ---

class MahjongClaims : public MahjongActions {
 protected:
  // The opposite seat discards `tile`; the own player may claim by the
  // option and pass.
  void Offer(std::vector<MahjongTile> hand, MahjongTile tile, int option = m::ActionOptions::kChow) {
    NewHand();
    OwnHand(hand);
    // The other hand is face down except for its drawn tile, which is the one it then discards.
    m::SeatHand theirs{};
    theirs.seat = kOther;
    theirs.concealedCount = 13;
    std::memset(theirs.concealed, kTileFaceDown, 13);
    theirs.hasDrawn = 1;
    theirs.drawn = tile;
    Send(theirs);
    Send(m::GamePhase{10});
    Send(m::TileDiscard{kOther, tile, 0});
    Options({option, m::ActionOptions::kPass});
    // The bar slides in first.
    ASSERT_TRUE(RunSteps({[&] { return !view_->Actions()->IsMoving(); }}));
  }
  // The codes of the own concealed tiles that are not laid down. While a claim is hovered these
  // are the tiles it would use; otherwise they are the whole hand.
  std::vector<MahjongTile> Standing() {
    std::vector<MahjongTile> codes;
    for (const TileWord& w : view_->Hand(1)->GetConcealedRow()->AllWords())
      if (!w.lying) codes.push_back(w.code);
    return codes;
  }
  ActionButton* ChowButton() { return view_->Actions()->Button(kActionChow); }
};

TEST_F(MahjongClaims, ASingleCandidateStandsItsHandTilesAndAClickClaimsIt) {
  // `standing` is what the hover leaves upright, `tiles` the start of the meld's tile array in the
  // message. For the chow that is the run 0x11 0x12 0x13 and then the claimed 0x13 again as a
  // fourth entry.
  struct Case {
    const char* name;
    std::vector<MahjongTile> hand;
    MahjongTile discard;
    int option, button;
    std::vector<MahjongTile> standing;
    uint8_t kind;
    std::vector<MahjongTile> tiles;
  };
  const Case cases[] = {
      {"chow", {0x11, 0x12, 0x15, 0x19, 0x27, 0x33}, 0x13, m::ActionOptions::kChow, kActionChow, {0x11, 0x12},
       kMeldChow, {0x11, 0x12, 0x13, 0x13}},
      {"pung", {0x11, 0x15, 0x15, 0x15, 0x27}, 0x15, m::ActionOptions::kPung, kActionPung, {0x15, 0x15}, kMeldPung,
       {0x15, 0x15, 0x15}},
      {"exposed kong", {0x11, 0x15, 0x15, 0x15, 0x27}, 0x15, m::ActionOptions::kExposedKong, kActionKong,
       {0x15, 0x15, 0x15}, kMeldExposedKong, {0x15, 0x15, 0x15, 0x15}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each hand allows one meld of its kind. For the chow, 0x13 could also go with 0x12 0x14 or
    // 0x14 0x15, but the hand has no 0x14.
    Offer(c.hand, c.discard, c.option);
    ActionButton* button = view_->Actions()->Button(c.button);
    ASSERT_TRUE(button->IsVisible());
    const int x = button->GetScreenX() + button->GetWidth() / 2;
    const int y = button->GetScreenY() + button->GetHeight() / 2;
    std::vector<MahjongTile> standing;
    // The standing tiles are read in a step of their own, while the mouse is still over the
    // button.
    ASSERT_TRUE(RunSteps({MouseTo(x, y), [&] { standing = Standing(); }}));
    EXPECT_EQ(standing, c.standing);
    EXPECT_FALSE(view_->ClaimList()->IsVisible());
    // The mouse leaves: the hand stands again.
    ASSERT_TRUE(RunSteps({MouseTo(5, 5), [&] { standing = Standing(); }}));
    EXPECT_EQ(standing.size(), c.hand.size());
    ASSERT_TRUE(Click(button));
    const std::vector<Sent> sent = Taken();
    ASSERT_EQ(sent.size(), 1u);
    m::ClaimMeld claim{};
    // Decoded rather than compared as a whole, so only the fields named below are checked.
    ASSERT_TRUE(m::DecodeBody(sent[0].body.data(), sent[0].body.size(), &claim));
    EXPECT_EQ(sent[0].id, m::kClaimMeld);
    EXPECT_EQ(claim.seat, kOwn);
    EXPECT_EQ(claim.meld.kind, c.kind);
    EXPECT_EQ(std::vector<MahjongTile>(claim.meld.tiles, claim.meld.tiles + c.tiles.size()), c.tiles);
    EXPECT_EQ(claim.meld.seat, kOther) << "the discarding seat as a server seat";
    EXPECT_FALSE(view_->Actions()->IsVisible());
  }
}

TEST_F(MahjongClaims, TwoChowsOpenTheListOnHoverAndTheChosenOneIsClaimed) {
  // The hand makes two chows with 0x13: 0x11 0x12 and 0x12 0x14. With more than one candidate the
  // hover must open the list instead of settling on one.
  Offer({0x11, 0x12, 0x14, 0x27, 0x33}, 0x13);
  const int x = ChowButton()->GetScreenX() + ChowButton()->GetWidth() / 2;
  const int y = ChowButton()->GetScreenY() + ChowButton()->GetHeight() / 2;
  ASSERT_TRUE(RunSteps({MouseTo(x, y)}));
  ClaimChoiceList* list = view_->ClaimList();
  ASSERT_TRUE(list->IsVisible());
  ASSERT_EQ(list->Rows().size(), 2u);
  EXPECT_TRUE(Taken().empty()) << "hovering claims nothing";
  ActionBar* bar = view_->Actions();
  ASSERT_TRUE(bar->IsVisible());
  // Two rectangles are apart when one ends before the other begins in either direction; touching
  // edges count as apart.
  EXPECT_TRUE(list->GetY() + list->GetHeight() <= bar->GetY() || bar->GetY() + bar->GetHeight() <= list->GetY() ||
              list->GetX() + list->GetWidth() <= bar->GetX() || bar->GetX() + bar->GetWidth() <= list->GetX())
      << "the list leaves the action bar's buttons uncovered";
  const std::string picture = std::string(MAHJONG_TABLE_PICTURES) + "/claim_list.png";
  // Saved from within a step, while the hover still holds the list open. The picture is not
  // compared with anything.
  ASSERT_TRUE(RunSteps({[&] { ASSERT_TRUE(platform::display::SaveWindowPng(window_, picture)); }}));
  // Hovering the second entry stands its tiles; pressing it claims it.
  std::vector<MahjongTile> standing;
  std::vector<Step> steps = ClickAt(list->Rows()[1]);
  // Goes in after the mouse move and before the press, since the press claims the meld and closes
  // the list.
  steps.insert(steps.begin() + 1, [&] { standing = Standing(); });
  ASSERT_TRUE(RunSteps(steps));
  EXPECT_EQ(standing, (std::vector<MahjongTile>{0x12, 0x14}));
  m::ClaimMeld claim{};
  claim.seat = kOwn;
  claim.meld.kind = kMeldChow;
  // The count is 3 although four entries are filled: the run 0x12 0x13 0x14, then the claimed 0x13
  // on its own.
  claim.meld.tileCount = 3;
  const MahjongTile tiles[4] = {0x12, 0x13, 0x14, 0x13};
  std::memcpy(claim.meld.tiles, tiles, 4);
  claim.meld.seat = kOther;
  EXPECT_EQ(Taken(), std::vector<Sent>{Expect(claim)});
  EXPECT_FALSE(list->IsVisible());
}

// --- the declarations of the action bar ---

TEST_F(MahjongActions, DeclarationsSendOnlyWhenTheirOptionIsSet) {
  struct Case {
    const char* name;
    int button;
    int option;
    std::vector<MahjongTile> hand;
    MahjongTile drawn;
    std::vector<Sent> sent;
  };
  const std::vector<MahjongTile> plain = {0x11, 0x12, 0x14};
  // The flower cases show which tile goes: with 0x63 and 0x61 in the hand and 0x62 drawn, 0x63 is
  // sent; only when the hand has no flower does the drawn 0x62 go.
  const Case cases[] = {
      {"pass", kActionPass, m::ActionOptions::kPass, plain, 0, {Expect(m::ActionAnnounce{kOwn, 4})}},
      {"ready hand", kActionReady, m::ActionOptions::kWait, plain, 0, {Expect(m::ActionAnnounce{kOwn, 5})}},
      {"win", kActionWin, m::ActionOptions::kWin, plain, 0, {Expect(m::ActionAnnounce{kOwn, 6})}},
      {"flower in the hand", kActionFlower, m::ActionOptions::kFlower, {0x11, 0x63, 0x61}, 0x62,
       {Expect(m::FlowerReplace{kOwn, 0x63})}},
      {"flower drawn", kActionFlower, m::ActionOptions::kFlower, plain, 0x62, {Expect(m::FlowerReplace{kOwn, 0x62})}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The round without the option comes first and must send nothing, so a message in the second
    // round is due to that option alone.
    for (bool set : {false, true}) {
      NewHand();
      OwnHand(c.hand, c.drawn);
      // Every other option is offered: only the button's own counts.
      std::vector<int> options;
      for (int i = 0; i < 10; ++i)
        if (i != c.option && i != m::ActionOptions::kDiscard) options.push_back(i);
      if (set) options.push_back(c.option);
      m::ActionOptions body{};
      for (int i : options) body.allowed[i] = 1;
      Send(body);
      // The notice is handed to the view directly, so its own check of the option is tested
      // whatever the bar shows.
      view_->OnNotify(view_->Actions(), kNotifyActionClick, 0, c.button);
      EXPECT_EQ(Taken(), set ? c.sent : std::vector<Sent>{}) << (set ? "set" : "not set");
    }
  }
  // Without a hand in play nothing goes.
  Send(m::ActionOptions{{0, 0, 0, 0, 0, 0, 1, 1, 1, 1}});
  // The stop comes after the options, so it must silence the buttons whatever was offered before.
  view_->GameState().StopHand();
  for (int button : {kActionPass, kActionReady, kActionWin, kActionFlower})
    view_->OnNotify(view_->Actions(), kNotifyActionClick, 0, button);
  EXPECT_TRUE(Taken().empty());
}

// --- auto-play ---

TEST_F(MahjongActions, ARightClickStopsAutoPlayOnce) {
  // Makes a step that injects the button once and then only reports whether the kernel has seen
  // it. `sent` lives in the closure because the step may be run many times while it waits.
  auto rightButton = [this](bool down) -> Step {
    return [this, down, sent = false]() mutable {
      if (!sent) platform::user::InjectMouseButton(platform::user::MouseButton::Right, down);
      sent = true;
      // Presses and releases take turns, so the message left by the step before cannot satisfy
      // this one.
      return kernel_->lastMouseMessage().message == static_cast<UINT>(down ? WM_RBUTTONDOWN : WM_RBUTTONUP);
    };
  };
  struct Case {
    const char* name;
    bool injected;  // two right clicks on the table (the auto-play panel covers it), else the view's own
  };
  for (const Case& c : {Case{"injected", true}, Case{"the view's", false}}) {
    SCOPED_TRACE(c.name);
    NewHand();
    Send(m::TrustState{kOther, 1});
    EXPECT_FALSE(view_->AutoPlayPanel()->IsVisible()) << "the other seat's auto-play";
    Send(m::TrustState{kOwn, 1});
    ASSERT_TRUE(view_->AutoPlayPanel()->IsVisible());
    ASSERT_TRUE(view_->TrustOn());
    if (c.injected) {
      ASSERT_TRUE(RunSteps({MouseTo(300, 300), rightButton(true), rightButton(false), rightButton(true),
                            rightButton(false)}));
    } else {
      view_->OnRButton(20, 20, 1);
      view_->OnRButton(20, 20, 1);
    }
    // Two clicks, one message: the first turns auto-play off at once, without waiting for the
    // server, and the second finds nothing to stop. No options are sent in this test, so it cannot
    // turn into a pass either.
    EXPECT_EQ(Taken(), std::vector<Sent>{Expect(m::TrustState{kOwn, 0})});
    EXPECT_FALSE(view_->AutoPlayPanel()->IsVisible());
    EXPECT_FALSE(view_->TrustOn());
  }
}

TEST_F(MahjongActions, RightClicksOnTheViewOrTheOwnHandPassWhenPassIsOffered) {
  struct Case {
    const char* name;
    bool onHand;
    bool pass;
  };
  for (const Case& c : {Case{"view, pass", false, true}, Case{"view, no pass", false, false},
                        Case{"hand, pass", true, true}, Case{"hand, no pass", true, false}}) {
    SCOPED_TRACE(c.name);
    NewHand();
    // Pung is offered in both cases, so without pass there is still an open claim, and the right
    // click must leave it unanswered.
    if (c.pass)
      Options({m::ActionOptions::kPung, m::ActionOptions::kPass});
    else
      Options({m::ActionOptions::kPung});
    // A right click on the hand reaches the view as a notice from that hand, a click on the table
    // as OnRButton; both must lead to the same pass.
    if (c.onHand)
      view_->OnNotify(view_->Hand(1), engine::kNotifyRButton, engine::kButtonDown, 0);
    else
      view_->OnRButton(30, 30, engine::kButtonDown);
    EXPECT_EQ(Taken(), c.pass ? std::vector<Sent>{Expect(m::ActionAnnounce{kOwn, 4})} : std::vector<Sent>{});
  }
}

TEST_F(MahjongActions, ThePanelsOkExitsOrResetsTheTable) {
  NewHand();
  Send(m::ThrowDice{kOwn});
  view_->OnNotify(view_->NoticePanel(), kNotifyMessageOk, 0, 0);
  // The dice button was shown only so that the reset has something visible to clear.
  EXPECT_FALSE(view_->ThrowDiceButton()->IsVisible()) << "the notice's OK resets the table view";
  EXPECT_EQ(framework_->auto_close_seconds(), 0);
  MSG quit{};
  // Only looks for a quit message and leaves the queue alone; the notice's OK must not have posted
  // one.
  EXPECT_FALSE(PeekMessageA(&quit, 0, WM_QUIT, WM_QUIT, PM_NOREMOVE));
  view_->OnNotify(view_->ExitPanel(), kNotifyMessageOk, 0, 0);
  // Takes the quit message off the thread's queue, where it would otherwise end the message loop
  // of a later test in the same process.
  EXPECT_TRUE(PeekMessageA(&quit, 0, WM_QUIT, WM_QUIT, PM_REMOVE)) << "the exit panel's OK ends the game";
}

// --- the last-tile offer ---

TEST_F(MahjongActions, TheLastTileOfferFillsThePanelAndItsButtonAnswers) {
  struct Case {
    const char* name;
    uint16_t ownState;
    uint32_t seat, chances;
    // Drawing is open only to a seated player, on the own offer, with chances left; each of the
    // other cases breaks one of these conditions.
    bool enabled;
    const char* shownName;
  };
  const Case cases[] = {
      {"seated, own offer", 0, kOwn, 2, true, "own"},
      {"seated, the other's offer", 0, kOther, 2, false, "other"},
      {"no chances left", 0, kOwn, 0, false, "own"},
      {"looker-on", 5, kOwn, 2, false, "other"},  // the seat's player is the seated one
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    framework_->Seat(kOwnId, kArea, "own", kOwn, c.ownState);
    // Own state 5 is the looker-on. Both players now share server seat 0, and the panel must name
    // the one who is seated there.
    if (c.ownState == 5) framework_->Seat(kOtherId, kArea, "other", kOwn);
    m::SeaBottomOffer offer{};
    offer.seat = c.seat;
    offer.chancesLeft = c.chances;
    offer.shownTiles = 2;
    // Three codes are filled but shownTiles is 2, so the third row must stay hidden although it
    // has a tile.
    offer.tiles[0] = 0x15, offer.tiles[1] = 0x16, offer.tiles[2] = 0x17;
    offer.showWaitOrder = 1;
    Send(offer);
    LastTilePanel* panel = view_->SeaBottomDialog();
    ASSERT_TRUE(panel->IsVisible());
    EXPECT_STREQ(panel->NameText()->GetText(), c.shownName);
    EXPECT_STREQ(panel->CountText()->GetText(), std::to_string(c.chances).c_str());
    EXPECT_TRUE(panel->TileRow(1)->IsVisible());
    EXPECT_FALSE(panel->TileRow(2)->IsVisible());
    EXPECT_EQ(panel->DrawButton()->IsEnable() != 0, c.enabled);
    EXPECT_EQ(view_->Clock()->GetX(), panel->GetX() + 88);
    EXPECT_EQ(view_->Clock()->GetY(), panel->GetY() + 110);
    // The offer carries a server seat and the signs go by view seat: server seat 0 becomes view
    // seat 1, and 1 - offered is the opponent.
    const int offered = view_->ToViewSeat(static_cast<int16_t>(c.seat));
    EXPECT_EQ(view_->WaitOrderSign(offered)->GetFrameIndex(), 0);
    EXPECT_EQ(view_->WaitOrderSign(1 - offered)->GetFrameIndex(), 1);
    // Puts the usual seating back, as the looker-on case would otherwise carry over into the
    // answer below.
    Seat();
  }
  // A direct notice does not depend on the draw button, which the last case left disabled.
  view_->OnNotify(view_->SeaBottomDialog(), kNotifyLastTileDraw, 0, 0);
  EXPECT_EQ(Taken(), std::vector<Sent>{Expect(m::SeaBottomAnswer{kOwn})});
}

// --- the dice and the pictures ---

TEST_F(MahjongActions, DiceValuesPickTheirAnimationsAndTheFirstDiesEndSendsDiceShown) {
  for (uint8_t a = 1; a <= 6; ++a) {
    // The two values add up to 7, so they always differ and swapped dice would show, while each
    // die still runs through all six.
    const uint8_t b = static_cast<uint8_t>(7 - a);
    Send(m::DiceResult{a, b});
    ASSERT_TRUE(view_->Die(0)->IsVisible());
    // In the test skin the animation for a value has that many frames, so the frame count tells
    // which one was picked.
    EXPECT_EQ(view_->Die(0)->GetFrameCount(), a) << "game.chip" << int(a);
    EXPECT_EQ(view_->Die(1)->GetFrameCount(), b);
    EXPECT_TRUE(Taken().empty());
    // Ten updates at most, so an animation that never ends fails the checks below instead of
    // hanging the test.
    for (int i = 0; i < 10 && view_->Die(0)->IsVisible(); ++i) view_->Die(0)->UpdateTree(0.03f);
    EXPECT_FALSE(view_->Die(0)->IsVisible());
    // Only the first die was updated; its end hides both.
    EXPECT_FALSE(view_->Die(1)->IsVisible());
    EXPECT_EQ(Taken(), std::vector<Sent>{Expect(m::DiceShown{kOwn})});
  }
  // A value that names no animation keeps no one waiting.
  Send(m::DiceResult{0, 3});
  // No update has run here: with 0 as the first value the answer goes out at once, though 3 alone
  // would have an animation.
  EXPECT_FALSE(view_->Die(0)->IsVisible());
  EXPECT_EQ(Taken(), std::vector<Sent>{Expect(m::DiceShown{kOwn})});
}

TEST_F(MahjongActions, ThrowDiceIsOfferedToTheOwnSeatAndSent) {
  Send(m::ThrowDice{kOwn});
  ASSERT_TRUE(view_->ThrowDiceButton()->IsVisible());
  ASSERT_TRUE(Click(view_->ThrowDiceButton()));
  EXPECT_FALSE(view_->ThrowDiceButton()->IsVisible());
  EXPECT_EQ(Taken(), std::vector<Sent>{Expect(m::ThrowDice{kOwn})});
}

TEST_F(MahjongActions, ActionPicturesFollowTheActionAndTheGender) {
  struct Case {
    const char* name;
    uint8_t gender;
    uint8_t action;
    const char* element;  // null: no picture
    int frames;
  };
  const Case cases[] = {
      {"male chow", '1', 0, "AC_CHOW", 3}, {"female pung", '0', 1, "AC_PUNG", 2},
      {"male kong", '1', 2, "AC_KONG", 3}, {"ready hand", '0', 5, nullptr, 0},
      {"win", '0', 6, nullptr, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Seat(0, c.gender);
    // Hides what the case before may have left, so a visible picture must come from this
    // announcement.
    view_->ActionPicture()->Show(FALSE);
    Send(m::ActionAnnounce{kOther, c.action});
    EXPECT_EQ(view_->ActionPicture()->IsVisible() != 0, c.element != nullptr);
    if (!c.element) continue;
    EXPECT_STREQ(view_->ActionPicture()->GetName(), c.element);
    EXPECT_EQ(view_->ActionPicture()->GetFrameCount(), c.frames);
    // The view counts as busy while the picture plays and is free again when it ends.
    EXPECT_TRUE(view_->Busy());
    for (int i = 0; i < 10 && view_->ActionPicture()->IsVisible(); ++i) view_->ActionPicture()->UpdateTree(0.03f);
    EXPECT_FALSE(view_->ActionPicture()->IsVisible());
    EXPECT_FALSE(view_->Busy());
  }
  // The ready hand's picture comes with WaitDeclared, the win picture's end
  // shows the result panel and the start button.
  Send(m::WaitDeclared{1, kOther});
  EXPECT_STREQ(view_->ActionPicture()->GetName(), "AC_WAIT");
  // Called directly, because announcing action 6 shows no picture, as the win case above has it.
  EXPECT_TRUE(view_->ShowActionPicture(6, true));
  for (int i = 0; i < 10 && view_->ActionPicture()->IsVisible(); ++i) view_->ActionPicture()->UpdateTree(0.03f);
  EXPECT_TRUE(view_->ResultPanel()->IsVisible());
  EXPECT_TRUE(view_->StartButton()->IsVisible());
  // Action 4, the pass, has no picture, and the result says so.
  EXPECT_FALSE(view_->ShowActionPicture(4, true));
}

// --- start, sorting ---

TEST_F(MahjongActions, StartRuleOneAtTheEndOfTheCountdownPressesTheStartButton) {
  m::TableConfig config{};
  // The start rule sits in the bits from 8 up, so this sets it to 1.
  config.last = 1 << 8;
  Send(config);
  view_->OnPlayerEvent6(kOwnId, kArea, 0);
  ASSERT_TRUE(view_->StartButton()->IsVisible());
  view_->OnPlayerEvent9(kOwnId, kArea, 0, 15);
  EXPECT_EQ(view_->CountdownSeat(), 1);
  // The tick with 0 left ends the own countdown. The seat then reads 2, which is neither of the
  // view seats 0 and 1.
  EXPECT_EQ(view_->OnCountdownTick(1, 0), 1);
  EXPECT_EQ(view_->CountdownSeat(), 2);
  EXPECT_FALSE(view_->StartButton()->IsVisible());
  // The ready message has id 8, below 1024, so a plain Taken would drop it for good.
  const std::vector<Sent> byRule = Taken(true);
  // The start button does the same.
  view_->StartButton()->Show(TRUE);
  ASSERT_TRUE(Click(view_->StartButton()));
  EXPECT_FALSE(view_->StartButton()->IsVisible());
  const std::vector<Sent> byButton = Taken(true);
  // Exactly one inner message since the link was made: nothing in the seating or the countdown may
  // send one of its own.
  ASSERT_EQ(byRule.size(), 1u);
  EXPECT_EQ(byRule[0].id, 8) << "the framework's ready message";
  EXPECT_EQ(byButton, byRule);
}

TEST_F(MahjongActions, LeavingTheSortingModeKeepsThePlayersOrderInTheRecord) {
  NewHand();
  OwnHand({0x11, 0x12, 0x14});
  Send(m::GamePhase{10});
  ASSERT_TRUE(Click(view_->StartSortButton()));
  HandRow* row = view_->Hand(1)->GetConcealedRow();
  EXPECT_EQ(row->GetMode(), kRowArrange);
  EXPECT_TRUE(view_->EndSortButton()->IsVisible());
  EXPECT_TRUE(view_->SortReminder()->IsVisible());
  // The player's new order stands in the row; leaving writes it back.
  row->SetTwoParts(std::vector<TileWord>{row->TileAt(2)->GetTileWord()},
                   std::vector<TileWord>{row->TileAt(0)->GetTileWord(), row->TileAt(1)->GetTileWord()},
                   row->GetStyle(), TRUE);
  // Leaving must copy the row back as it stands. If it sorted or reloaded the hand, the order 0x14
  // 0x11 0x12 set above would be lost.
  ASSERT_TRUE(Click(view_->EndSortButton()));
  EXPECT_EQ(row->GetMode(), kRowPlay);
  EXPECT_TRUE(view_->StartSortButton()->IsVisible());
  EXPECT_FALSE(view_->SortReminder()->IsVisible());
  // The record goes by view seat, so the own hand is at index 1.
  const MahjongTableRecord& r = view_->GameState().tableRecord;
  EXPECT_EQ(std::vector<MahjongTile>(r.handTiles[1], r.handTiles[1] + r.handCount[1]),
            (std::vector<MahjongTile>{0x14, 0x11, 0x12}));
}

TEST_F(MahjongActions, ARubberBandInTheSortingModeRaisesTheTilesItMeets) {
  NewHand();
  OwnHand({0x11, 0x12, 0x14, 0x21, 0x22});
  Send(m::GamePhase{10});
  ASSERT_TRUE(Click(view_->StartSortButton()));
  HandRow* row = view_->Hand(1)->GetConcealedRow();
  TileSprite* second = row->TileAt(1);
  TileSprite* third = row->TileAt(2);
  // From above the row, left of the second tile, to the middle of the third.
  const int x0 = second->GetScreenX() + 2, y0 = row->GetScreenY() - 40;
  const int x1 = third->GetScreenX() + third->GetWidth() / 2, y1 = third->GetScreenY() + third->GetHeight() / 2;
  // The stop halfway makes the band grow in two moves, as a real drag would.
  ASSERT_TRUE(RunSteps({MouseTo(x0, y0), LeftButton(true), MouseTo((x0 + x1) / 2, (y0 + y1) / 2), MouseTo(x1, y1),
                        LeftButton(false)}));
  std::vector<int> raised;
  for (int i = 0; i < row->TileCount(); ++i) raised.push_back(row->TileAt(i)->IsRaised() ? 1 : 0);
  // Meeting a tile is enough: the band covers only part of the third one, and it is raised all the
  // same.
  EXPECT_EQ(raised, (std::vector<int>{0, 1, 1, 0, 0}));
  EXPECT_FALSE(view_->Cover()->IsVisible());
}

}  // namespace
}  // namespace mahjong
