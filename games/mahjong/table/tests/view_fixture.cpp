/*
 * Builds a complete game view inside an in-process framework and feeds it the traffic a server
 * would send. MakeView writes the skin and its generated pictures, creates the framework and lets
 * AddViewInFramework create the view and attach it. After that, Seat and Leave pack players into
 * byte images for the framework's message handler, while Deliver passes game messages to the
 * payload handler. OpeningTranscript supplies a ready sequence of such messages in the id and body
 * form that Deliver takes. The skin must exist before the view is created, because creation
 * depends on it.
 */
#include "view_fixture.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <utility>

#include "frame/core/players.h"
#include "engine/gui/adopt_child.h"
#include "mahjong/table/game_messages.h"
#include "mahjong/table/mahjong_game_area.h"
#include "skin_fixture.h"

namespace mahjong::test {

namespace m = messages;

// Group 1 is the large set and group 2 the small one. Only gather 1 of group 1 uses the large
// block and face; the other gathers share the small pictures and differ in their steps, for
// example 24, 28 and 22 in height. Both groups name the same pictures for the meld list.
const char kViewSkinConfig[] = R"(<?xml version="1.0"?>
<MahjongConfig>
  <MahGroup GroupID="1" Keyword="large" ResCombFrom="From" ResCombListTop="ListTop" ResCombListBack="ListBack"
            ResCombListBottom="ListBottom" ResCombListSelect="ListSelect" ResCombListThreeMahCircle="Circle3"
            ResCombListFourMahCircle="Circle4" ResCombListClose="ListClose">
    <Gather GatherID="1" ResMahBlock="SkinBlock" ResMahFace="SkinFace" ResJoker="SkinJoker" SetCount="1"
            FaceX="5" FaceY="6" MahDisWidth="30" MahDisHeight="40" MahDisOverlap="8"/>
    <Gather GatherID="2" ResMahBlock="SmallBlock" ResMahFace="SmallFace" ResJoker="SkinJoker" SetCount="1"
            FaceX="3" FaceY="4" MahDisWidth="20" MahDisHeight="24" MahDisOverlap="6"/>
    <Gather GatherID="3" ResMahBlock="SmallBlock" ResMahFace="SmallFace" ResJoker="SkinJoker" SetCount="1"
            FaceX="3" FaceY="4" MahDisWidth="20" MahDisHeight="28" MahDisOverlap="6"/>
  </MahGroup>
  <MahGroup GroupID="2" Keyword="small" ResCombFrom="From" ResCombListTop="ListTop" ResCombListBack="ListBack"
            ResCombListBottom="ListBottom" ResCombListSelect="ListSelect" ResCombListThreeMahCircle="Circle3"
            ResCombListFourMahCircle="Circle4" ResCombListClose="ListClose">
    <Gather GatherID="1" ResMahBlock="SmallBlock" ResMahFace="SmallFace" ResJoker="SkinJoker" SetCount="1"
            FaceX="3" FaceY="4" MahDisWidth="20" MahDisHeight="28" MahDisOverlap="6"/>
    <Gather GatherID="2" ResMahBlock="SmallBlock" ResMahFace="SmallFace" ResJoker="SkinJoker" SetCount="1"
            FaceX="3" FaceY="4" MahDisWidth="20" MahDisHeight="22" MahDisOverlap="6"/>
  </MahGroup>
</MahjongConfig>
)";

// Writes the configuration, then generates a plain coloured picture for each resource name listed.
// Numbers after a name are frame count, width, height and colour. The result is the skin folder,
// for callers that add files to it.
std::string MakeViewSkin(const std::string& config) {
  const std::string folder = WriteSkinFolder(config);
  MakeBarLooks();
  MakePanelLooks();
  MakeDialogLooks();
  const char* const corners[] = {"game.GameBack_TL", "game.GameBack_TR", "game.GameBack_BL", "game.GameBack_BR"};
  // The nine background pieces fit together: corners of 40 x 40, top and bottom edges 40 high,
  // side edges 40 wide, and a centre of 20 x 20 to repeat.
  for (const char* name : corners) SolidAnimation(name, 1, 40, 40, 10, 70, 40);
  for (const char* name : {"game.GameBack_TC", "game.GameBack_BC"}) SolidAnimation(name, 1, 20, 40, 12, 80, 45);
  for (const char* name : {"game.GameBack_CL", "game.GameBack_CR"}) SolidAnimation(name, 1, 40, 20, 12, 80, 45);
  SolidAnimation("game.GameBack_CC", 1, 20, 20, 20, 100, 60);
  SolidAnimation("game.GameLogo", 1, 120, 40, 40, 140, 90);
  SolidAnimation("game.StartSign", 1, 40, 20, 250, 250, 0);
  SolidAnimation("game.MenFeng", 1, 24, 24, 200, 100, 0);
  SolidAnimation("game.bankersign", 1, 30, 30, 250, 0, 0);
  SolidAnimation("game.waitsign", 1, 30, 30, 0, 0, 250);
  SolidAnimation("game.waitorder", 2, 30, 20, 0, 250, 250);
  SolidAnimation("game.RemindSort", 1, 160, 20, 250, 150, 150);
  // Buttons get four frames, where most of the plain signs above have one.
  for (const char* button : {"game.buttonstart", "game.buttonstartorder", "game.buttonendorder",
                             "game.ButtonThrowChip", "game.buttonchangecard"})
    SolidAnimation(button, 4, 70, 30, 90, 30, 160);
  // A texture and not an animation, unlike the pictures around it.
  SolidTexture("game.Others", 600, 400, 60, 60, 60);
  // The dice (value n has n frames) and the action pictures (female ones
  // 2 frames, male ones 3).
  for (int n = 1; n <= 6; ++n) SolidAnimation("game.chip" + std::to_string(n), n, 40, 40, 250, 250, 250);
  for (const char* action : {"chow", "pung", "kong", "wait", "mahjong"}) {
    // The differing frame counts let a test tell from the length alone which of the two pictures
    // was chosen.
    SolidAnimation(std::string("game.w_action") + action, 2, 120, 60, 250, 100, 100);
    SolidAnimation(std::string("game.m_action") + action, 3, 120, 60, 100, 100, 250);
  }
  return folder;
}

// Joins the framework to the parent and the view to the framework, in that order. A null result
// means one of the steps failed, and the view then does not exist.
MahjongGameArea* AddViewInFramework(engine::GUI* parent, InProcessFramework* framework, int32_t w, int32_t h,
                                    uint32_t ownLow, uint32_t ownHigh) {
  // The qualified name calls the Element version of Create directly, even if the framework class
  // overrides it.
  if (!framework->frame::adapter::Element::Create("游戏客户端主框架", w, h, nullptr, 0) ||
      !parent->AddChild(framework, 0, 0))
    return nullptr;
  // Attached once without a view, so the own player's id is already in place while the view is
  // being created; the second attach below adds the view.
  framework->Attach(ownLow, ownHigh, nullptr);
  // A view that fails to create or to join the tree (a bad skin script fails
  // it) is freed: a failed AddChild leaves nothing of it in the tree.
  MahjongGameArea* view = engine::AdoptChild(framework, std::make_unique<MahjongGameArea>(), [&](MahjongGameArea& e) {
    // Create returns a BOOL, and the comparison gives AdoptChild the bool that decides whether the
    // view is kept.
    return e.Create("GameArea", w, h, nullptr, 0) != FALSE;
  });
  if (view == nullptr) return nullptr;
  framework->Attach(ownLow, ownHigh, view);
  view->SetSize(w, h);
  return view;
}

// The framework is handed out through the pointer even when the view fails and the result is null,
// so a caller can still reach it.
MahjongGameArea* MakeView(engine::GUI* parent, InProcessFramework** framework, int32_t w, int32_t h, uint32_t ownLow,
                          uint32_t ownHigh, const std::string& skin, frame::FrameworkContext context) {
  MakeViewSkin(skin);
  *framework = new InProcessFramework(std::move(context));
  return AddViewInFramework(parent, *framework, w, h, ownLow, ownHigh);
}

// Player ids are split in two halves: the low one goes into number_id, the high one into area_id.
// The rest of the launch block stays zero.
void InProcessFramework::Attach(uint32_t ownLow, uint32_t ownHigh, frame::GameArea* area) {
  protocol::LaunchBlock launch{};
  launch.number_id = ownLow;
  launch.area_id = ownHigh;
  StandInProcess(launch, area);
}

// Sends the player's record as message 4 and, for a ready player, a status as message 5. The
// record goes first, because the status refers to the player by id alone.
void InProcessFramework::Seat(uint32_t low, uint32_t high, const char* name, uint16_t seat, uint16_t state, bool ready,
                              uint8_t gender) {
  uint8_t info[frame::kGamePlayerInfoSize] = {};
  std::memcpy(info + frame::player_info::kIdHigh, &high, 4);
  std::memcpy(info + frame::player_info::kIdLow, &low, 4);
  // At most 63 bytes are copied into a zeroed buffer, so a longer name is cut and the byte after
  // it remains 0.
  std::strncpy(reinterpret_cast<char*>(info + frame::player_info::kNickname), name, 63);
  info[frame::player_info::kGender] = gender;
  // Fields are copied bytewise to their offsets, which therefore need no alignment.
  std::memcpy(info + frame::player_info::kState, &state, 2);
  std::memcpy(info + frame::player_info::kSeat, &seat, 2);
  OnFrameworkMessage(4, info, sizeof info);
  if (ready) {
    frame::GamePlayerStatus status;
    status.id_high = high;
    status.id_low = low;
    status.status = 2;
    uint8_t image[frame::kGamePlayerStatusSize];
    frame::EncodeGamePlayerStatus(status, image);
    OnFrameworkMessage(5, image, sizeof image);
  }
}

void InProcessFramework::Leave(uint32_t low, uint32_t high) {
  uint8_t body[16] = {};
  // The high half of the id comes first here, then the low half at offset 4; the remaining 8 bytes
  // stay zero.
  std::memcpy(body, &high, 4);
  std::memcpy(body + 4, &low, 4);
  OnFrameworkMessage(7, body, sizeof body);
}

void InProcessFramework::Deliver(uint16_t id, const std::vector<uint8_t>& body) {
  // An empty body is passed as a null pointer with length 0, whatever data() of an empty vector
  // would return. The length is 16 bits wide, so bodies must stay below 65536 bytes.
  OnGamePayload(id, body.empty() ? nullptr : body.data(), static_cast<uint16_t>(body.size()));
}

void InProcessFramework::AppendFrameworkText(uint32_t colour, const char* text) {
  char c[16];
  // Eight hex digits, a space and the terminator need 10 of the 16 bytes. Colour 0xFF with the
  // text "hi" is stored as "000000ff hi".
  std::snprintf(c, sizeof c, "%08x ", colour);
  texts.push_back(c + std::string(text));
}

namespace {

// Pairs the id that the body type declares with its encoded bytes, so id and layout cannot get
// mixed up.
template <class Body>
InnerMessage Message(const Body& body) {
  return {Body::kId, m::EncodeBody(body)};
}

}  // namespace

// A hand in progress as seen from seat own, which must be 0 or 1, because the other seat is
// computed as 1 - own.
std::vector<InnerMessage> OpeningTranscript(uint16_t own, bool jokersInPlay) {
  const uint16_t other = static_cast<uint16_t>(1 - own);
  std::vector<InnerMessage> out;
  out.push_back({m::kNewHand, {}});
  m::RulesOptions options{};
  options.head = 1;
  // The joker tile below is sent in either case; this switch alone says whether jokers count.
  options.jokersInPlay = jokersInPlay ? 1 : 0;
  options.wallSize = 136;
  options.handSize = 14;
  out.push_back(Message(options));
  m::TableConfig config{};
  // The value sits in the second byte: 2 << 8 is 0x200.
  config.last = 2 << 8;  // start rule 2
  out.push_back(Message(config));
  m::HandSetup setup{};
  setup.wallStartPosition = 20;
  setup.firstSeat = own;
  setup.dealerSeat = own;
  setup.startSeat2 = other;
  out.push_back(Message(setup));
  m::JokerTiles jokers{};
  jokers.jokerCount = 1;
  jokers.jokerTiles[0] = 0x35;
  out.push_back(Message(jokers));
  m::WallTiles wall{};
  // 136 tiles less two hands of 13 leaves 110. The codes simply repeat 0x11 to 0x19 and are not a
  // real wall.
  wall.count = 110;
  for (int i = 0; i < wall.count; ++i) wall.tiles[i] = static_cast<MahjongTile>(0x11 + i % 9);
  out.push_back(Message(wall));
  // Holds two of the joker 0x35, and the draw further down brings a third.
  const MahjongTile ownHand[13] = {0x11, 0x12, 0x13, 0x24, 0x25, 0x26, 0x31, 0x32, 0x35, 0x35, 0x41, 0x41, 0x52};
  m::SeatHand mine{};
  mine.seat = own;
  mine.concealedCount = 13;
  std::memcpy(mine.concealed, ownHand, 13);
  out.push_back(Message(mine));
  m::SeatHand theirs{};
  theirs.seat = other;
  theirs.concealedCount = 13;
  // Runs from 0x21 to 0x29 and starts over, ending at 0x24.
  for (int i = 0; i < 13; ++i) theirs.concealed[i] = static_cast<MahjongTile>(0x21 + i % 9);
  // The other seat already has a drawn tile, the same 0x29 that it discards later in the sequence.
  theirs.hasDrawn = 1;
  theirs.drawn = 0x29;
  out.push_back(Message(theirs));
  m::GamePhase phase{10};
  out.push_back(Message(phase));
  m::DiscardList pile{};
  pile.seat = own;
  // With rows of eleven this gives two full rows and one tile in a third, so the pile's growth is
  // covered too.
  pile.count = 23;
  for (int i = 0; i < 23; ++i) pile.tiles[i] = static_cast<MahjongTile>(0x31 + i % 9);
  out.push_back(Message(pile));
  m::DiscardList theirPile{};
  theirPile.seat = other;
  theirPile.count = 5;
  for (int i = 0; i < 5; ++i) theirPile.tiles[i] = static_cast<MahjongTile>(0x11 + i);
  out.push_back(Message(theirPile));
  m::DrawTile draw{};
  draw.seat = own;
  draw.tile = 0x35;
  draw.extra = 5;
  out.push_back(Message(draw));
  m::TileDiscard discard{};
  discard.seat = other;
  discard.tile = 0x29;
  out.push_back(Message(discard));
  m::FlowerList flowers{};
  flowers.seat = own;
  flowers.count = 2;
  flowers.tiles[0] = 0x61;
  flowers.tiles[1] = 0x62;
  out.push_back(Message(flowers));
  m::ActionOptions actions{};
  // Discarding is the one action allowed; the zeroed structure leaves the others off.
  actions.allowed[m::ActionOptions::kDiscard] = 1;
  out.push_back(Message(actions));
  m::TurnTimer timer{};
  timer.seat = own;
  timer.value = 15;
  out.push_back(Message(timer));
  return out;
}

}  // namespace mahjong::test
