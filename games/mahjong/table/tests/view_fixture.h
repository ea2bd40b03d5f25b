// What the game view's tests and benchmark share: every look the table
// names, a MahjongConfig.xml with the large (1) and small (2) tile groups,
// a framework made in process with seated players, and the opening
// messages of a hand as the server sends them.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "frame/framework/game_framework.h"

namespace mahjong {
class MahjongGameArea;
}

namespace mahjong::test {

// Groups 1 and 2, each with the standing (1) and flat (2) gathers; group 1
// also with the small standing tiles (3) of the result panel.
extern const char kViewSkinConfig[];

// The looks of the view's controls, its panels, the dice (value n has n
// frames), the action pictures (120 x 60, female ones 2 frames, male ones
// 3) and the skin above written into a new base directory; the folder.
std::string MakeViewSkin(const std::string& config = kViewSkinConfig);

// A framework that is never started: it holds the players and the
// countdowns, keeps the system texts it is asked to show and reports the
// own player from the start record it is given.
class InProcessFramework : public frame::GameFramework {
 public:
  // A transport in the context gives the framework a link to send on.
  explicit InProcessFramework(frame::FrameworkContext context = {}) : frame::GameFramework(std::move(context)) {}
  BOOL OnCreate(int32_t, int32_t) override { return TRUE; }
  BOOL OnUpdate(float seconds) override { return frame::adapter::Element::OnUpdate(seconds); }
  void OnSize(int32_t width, int32_t height) override { frame::adapter::Element::OnSize(width, height); }
  // The own player's id; the game view the framework talks to.
  void Attach(uint32_t ownLow, uint32_t ownHigh, frame::GameArea* area);
  // A player as framework message 4 adds him (ready: and message 5 with
  // status 2); his leaving as message 7.
  void Seat(uint32_t low, uint32_t high, const char* name, uint16_t seat, uint16_t state = 0, bool ready = false,
            uint8_t gender = '1');
  void Leave(uint32_t low, uint32_t high);
  // An inner game message as the server link hands it over.
  void Deliver(uint16_t id, const std::vector<uint8_t>& body);
  std::vector<std::string> texts;  // "%08x text"

 protected:
  void AppendFrameworkText(uint32_t colour, const char* text) override;
};

// The framework, made by the caller, created at w x h and added to `parent`
// knowing the own player's id, and the view in it at the same size; null
// when either is not made.
MahjongGameArea* AddViewInFramework(engine::GUI* parent, InProcessFramework* framework, int32_t w, int32_t h,
                                    uint32_t ownLow, uint32_t ownHigh);

// The view skin made, a framework of w x h (with the context) added to
// `parent` knowing the own player's id, and the view in it at the same
// size; null when the view is not made.
MahjongGameArea* MakeView(engine::GUI* parent, InProcessFramework** framework, int32_t w, int32_t h, uint32_t ownLow,
                          uint32_t ownHigh, const std::string& skin = kViewSkinConfig,
                          frame::FrameworkContext context = {});

struct InnerMessage {
  uint16_t id;
  std::vector<uint8_t> body;
};

// A hand's opening for the own server seat: NewHand, RulesOptions (jokers
// on or off), TableConfig, HandSetup (dealer the own seat), JokerTiles,
// WallTiles, both SeatHands (13 own tiles, 14 opposite), GamePhase 10,
// DiscardLists of 23 own and 5 opposite tiles, DrawTile, TileDiscard,
// FlowerList, ActionOptions, TurnTimer.
std::vector<InnerMessage> OpeningTranscript(uint16_t ownSeat, bool jokersInPlay = true);

}  // namespace mahjong::test
