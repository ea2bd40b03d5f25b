// The game view on outside inner messages, through the framework's entry
// the server link hands them to (framework messages 1 to 1023, game
// messages above): the engine, the window and the looks made once, then per
// input a framework and its view with four players seated (the own one at
// seat 0), and the input's records delivered one by one. A record of id 0
// is no message: it runs a frame of the view (the clock 200 ms on). A crash
// or a read past a body is a finding.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "card_notation.h"
#include "engine/app/base_app.h"
#include "engine/gui/adopt_child.h"
#include "engine/shell/base_wnd.h"
#include "guandan/guandan_rules.h"
#include "guandan/table/card_sprite.h"
#include "guandan/table/game_messages.h"
#include "guandan/table/table_dialogs.h"
#include "guandan/table/table_panels.h"
#include "guandan/table/tribute_cards_game_ui.h"
#include "platform/display/display.h"
#include "platform/fuzz/fuzz.h"
#include "platform/fuzz/records.h"
#include "platform/gdi/fonts.h"
#include "platform/kernel/clock.h"
#include "platform/kernel/desktop.h"
#include "table_framework.h"
#include "table_looks.h"
#include "view_looks.h"

namespace guandan {
namespace {

namespace m = messages;
constexpr int32_t kWidth = 1024, kHeight = 738;
constexpr uint32_t kOwnId = 1001, kArea = 7;

class Window : public engine::BaseWnd {};

// The framework with the server link's entry in reach.
class Framework : public test::TableFramework {
 public:
  using frame::GameFramework::OnGamePayload;
};

// The engine on the headless back end with a desktop folder of its own, the
// table's and the view's looks, one window; closed at exit before the
// engine's pools go (which leave what is still held to the system).
engine::BaseApp* shared_app = nullptr;
Window* shared_window = nullptr;

engine::GuiKernel* SharedKernel() {
  static engine::GuiKernel* kernel = []() -> engine::GuiKernel* {
    char folder[] = "/tmp/guandan-fuzz-XXXXXX";
    if (char* dir = mkdtemp(folder)) setenv(platform::kEnvDesktop, dir, 1);
    setenv(platform::kEnvDisplay, "headless", 1);
    if (!platform::display::Start()) return nullptr;
    platform::gdi::UseBoxGlyphs(true);
    platform::clock::SetTestClock(5000, 0);
    engine::EngineStartInfo info;
    info.flags = engine::EngineStartInfo::kNoLogFile;
    shared_app = new engine::BaseApp;
    if (!shared_app->Initialize(0, &info, nullptr)) return nullptr;
    test::MakeTableLooks();
    test::MakeViewLooks();
    shared_window = new Window;
    if (shared_window->Create("guandan fuzz", kWidth, kHeight, engine::kShellPopup, 0) == 0) return nullptr;
    std::atexit([] {
      delete shared_window;
      ReleaseLookRequestDialogs();
      ReleasePropsItemPool();
      ReleaseCardSpritePool();
      shared_app->Release(nullptr);
      delete shared_app;
    });
    return shared_window->GetKernel();
  }();
  return kernel;
}

void Run(const uint8_t* data, size_t size) {
  engine::GuiKernel* kernel = SharedKernel();
  if (kernel == nullptr) std::abort();
  auto* framework = new Framework;
  if (!framework->frame::adapter::Element::Create("游戏客户端主框架", kWidth, kHeight, nullptr, 0) ||
      !kernel->AddChild(framework, 0, 0))
    std::abort();
  framework->Own(kOwnId, kArea);
  auto* view = engine::AdoptChild(framework, std::make_unique<TributeCardsGameUI>(), [](TributeCardsGameUI& v) {
    return v.Create("GameUI", kWidth, kHeight, nullptr, 0) != FALSE;
  });
  if (view == nullptr) std::abort();
  view->SetSize(kWidth, kHeight);
  const char* names[] = {"own", "p1", "p2", "p3"};
  for (uint16_t seat = 0; seat < 4; ++seat) {
    test::TableFramework::Seated p;
    p.low = seat == 0 ? kOwnId : 2000u + seat;
    p.high = kArea;
    p.seat = seat;
    p.name = names[seat];
    p.wealth = 50000;
    framework->Seat(p);
  }
  fuzz_records::ForEach(data, size, [&](uint16_t id, const std::vector<uint8_t>& body) {
    if (id == 0) {
      platform::clock::Advance(200);
      framework->OnUpdate(0.2f);
      return;
    }
    framework->OnGamePayload(id, body.empty() ? nullptr : body.data(), static_cast<uint16_t>(body.size()));
  });
  kernel->RemoveChild(framework, FALSE);
  delete framework;
  ReleaseLookRequestDialogs();
  ReleasePropsItemPool();
  ReleaseCardSpritePool();
}

void Cards(const std::string& text, uint8_t* out) {
  const std::vector<GuandanCard> cards = test::ParseCards(text);
  GuandanRules::EncodeCards(cards.data(), out, static_cast<int>(cards.size()));
}

template <class Body>
void Append(std::string* out, const Body& body) {
  fuzz_records::Append(out, Body::kId, m::EncodeBody(body));
}

}  // namespace
}  // namespace guandan

std::vector<std::string> FuzzSeeds() {
  using namespace guandan;
  // A hand as the server opens it: the options, the deal, the running table
  // with the own seat to lead, a frame, a play of seat 1.
  std::string hand;
  m::TableOptions options{};
  options.baseScore = 100;
  options.trustTurnTime = 3;
  options.firstTurnTime = 20;
  options.tributeTime = 15;
  options.turnTime = 15;
  options.configTime = 10;
  options.phraseSeconds = 3;
  Append(&hand, options);
  m::HandStart start{};
  start.phase = 2;
  start.levelCard = 27;
  const std::vector<GuandanCard> pack = test::DoublePack();
  for (int seat = 0; seat < 4; ++seat) {
    GuandanRules::EncodeCards(pack.data() + 27 * seat, start.hands[seat], 27);
    start.handCounts[seat] = 27;
    start.seatStates[seat] = 3;
  }
  Append(&hand, start);
  m::TableSnapshot running{};
  running.phase = 2;
  running.levelCard = 27;
  running.secondsLeft = 15;
  Cards("3d 3c 4c 5d 5c 5h 5s Kd Ah", running.hands[0]);
  running.handCounts[0] = 9;
  for (int seat = 1; seat < 4; ++seat) running.handCounts[seat] = 27;
  for (auto& state : running.seatStates) state = 3;
  for (auto& level : running.levels) level = 2;
  running.levelPlayed = 2;
  for (auto& value : running.requiredValues) value = -1;
  Append(&hand, running);
  fuzz_records::Append(&hand, 0, std::string());
  m::PlayUpdate play{};
  play.turnSeat = 2;
  Append(&hand, play);
  // Every listed id at its exact size, zero-filled.
  std::string each;
  for (const m::GameMessageSpec& spec : m::GameMessageTable())
    fuzz_records::Append(&each, spec.id, std::string(spec.size > 0 ? size_t(spec.size) : 0, '\0'));
  return {hand, each};
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  guandan::Run(data, size);
  return 0;
}
