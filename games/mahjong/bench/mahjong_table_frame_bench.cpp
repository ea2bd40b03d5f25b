// One frame of the mahjong table at 800 x 600 on the headless back end: the
// game view inside a framework made in process, filled through its game
// messages (the opening of a hand, then both hands with two melds each,
// both discard piles at their list's room of 80 tiles and the turn clock).
// The full frame invalidates the whole view and runs the window kernel's
// frame (update, paint of every control, present); in the same loop a still
// frame runs the kernel's frame with nothing changed. Counters: the full
// frame against the 4 ms goal ("frame_over_budget") and against the still
// frame ("frame_over_still"), from the median times; the p95 and the
// slowest full frame beside them.
//   build/bench/mahjong_table_frame
#include "bench_window.h"
#include "mahjong/table/game_messages.h"
#include "mahjong/table/status_panels.h"
#include "mahjong/table/tile_areas.h"
#include "platform/user/winuser.h"

#include "paired_times.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <thread>
#include <vector>

namespace mahjong {
namespace {

namespace m = messages;

constexpr double kBudgetMs = 4.0;
constexpr int32_t kWidth = 800, kHeight = 600;
constexpr uint16_t kOwnSeat = 1;
constexpr float kFrameSeconds = 1.0f / 30;

template <class Body>
test::InnerMessage Message(const Body& body) {
  return {Body::kId, m::EncodeBody(body)};
}

MeldEntry Meld(uint8_t kind, MahjongTile tile, int16_t seat) {
  MeldEntry meld;
  meld.kind = kind;
  const bool chow = kind == kMeldChow;
  meld.tileCount = kind >= kMeldExposedKong ? 4 : 3;
  for (int i = 0; i < 4; ++i) meld.tiles[i] = chow ? static_cast<MahjongTile>(tile + (i < 3 ? i : 1)) : tile;
  meld.seat = seat;
  return meld;
}

// After the opening: each seat two melds and seven concealed tiles (the own
// seat with its drawn tile), both piles full, the clock on the own seat.
std::vector<test::InnerMessage> FullTable() {
  std::vector<test::InnerMessage> out = test::OpeningTranscript(kOwnSeat);
  for (uint16_t seat : {uint16_t{0}, uint16_t{1}}) {
    const auto other = static_cast<int16_t>(1 - seat);
    m::SeatHand hand{};
    hand.seat = seat;
    hand.meldCount = 2;
    hand.melds[0] = Meld(seat == kOwnSeat ? kMeldChow : kMeldPung, seat == kOwnSeat ? 0x11 : 0x27, other);
    hand.melds[1] = Meld(seat == kOwnSeat ? kMeldExposedKong : kMeldConcealedKong, seat == kOwnSeat ? 0x41 : 0x52,
                         other);
    hand.concealedCount = 7;
    const MahjongTile concealed[7] = {0x14, 0x15, 0x16, 0x23, 0x23, 0x31, 0x32};
    std::memcpy(hand.concealed, concealed, sizeof concealed);
    hand.hasDrawn = seat == kOwnSeat ? 1 : 0;
    hand.drawn = hand.hasDrawn ? 0x33 : 0;
    out.push_back(Message(hand));
    m::DiscardList pile{};
    pile.seat = seat;
    pile.count = static_cast<uint8_t>(m::kDiscardRoom);
    for (size_t i = 0; i < m::kDiscardRoom; ++i) pile.tiles[i] = static_cast<MahjongTile>(0x11 + 0x10 * (i / 9 % 3) + i % 9);
    out.push_back(Message(pile));
  }
  out.push_back(Message(m::TurnTimer{kOwnSeat, 15}));
  return out;
}

struct Scene {
  bench::BenchWindow window;
  bench::GameTable table;

  bool Start() {
    if (!window.Start("mahjong table frame", kWidth, kHeight, [] {
          test::MakeViewSkin();
          return true;
        }))
      return false;
    ShowWindow(window.window, SW_SHOW);
    if (!table.Make(window.kernel, kWidth, kHeight, kOwnSeat)) return false;
    for (const test::InnerMessage& message : FullTable())
      if (table.view->OnGameMessage(message.id, message.body.empty() ? nullptr : message.body.data(),
                                    static_cast<uint16_t>(message.body.size())) != 1)
        return false;
    // What moves after the messages (the action bar sliding in, the
    // opposite discard's flight) comes to rest first.
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(1500);
    while (std::chrono::steady_clock::now() < until) {
      window.kernel->RunFrame(kFrameSeconds);
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return Filled();
  }
  // Both piles, four melds, the clock.
  bool Filled() const {
    int melds = 0, piled = 0;
    for (int v = 0; v < 2; ++v) {
      melds += table.view->GameState().tableRecord.meldCount[v];
      piled += table.view->Pile(v)->TileCount();
    }
    return melds == 4 && piled == 2 * static_cast<int>(m::kDiscardRoom) && table.view->Clock()->IsVisible();
  }
};

void FullFrameOfTheTable(benchmark::State& state) {
  Scene* scene = bench::SceneOnce<Scene>();
  if (scene == nullptr) {
    state.SkipWithError("the table is not filled");
    return;
  }
  engine::GuiKernel* kernel = scene->window.kernel;
  std::vector<double> full, still;
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    scene->table.framework->Invalidate(nullptr, TRUE);
    kernel->RunFrame(kFrameSeconds);
    const auto t1 = std::chrono::steady_clock::now();
    kernel->RunFrame(kFrameSeconds);
    const auto t2 = std::chrono::steady_clock::now();
    full.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
    still.push_back(std::chrono::duration<double, std::milli>(t2 - t1).count());
  }
  if (!scene->Filled()) state.SkipWithError("the table changed while it was drawn");
  const double fullMs = bench::Median(full), stillMs = bench::Median(still);
  state.counters["full_frame_us"] = benchmark::Counter(fullMs * 1e3);
  state.counters["p95_frame_us"] = benchmark::Counter(::bench::Quantile(full, 0.95) * 1e3);
  state.counters["worst_frame_us"] = benchmark::Counter(*std::max_element(full.begin(), full.end()) * 1e3);
  state.counters["still_frame_us"] = benchmark::Counter(stillMs * 1e3);
  state.counters["frame_over_budget"] = benchmark::Counter(fullMs / kBudgetMs);
  state.counters["frame_over_still"] = benchmark::Counter(stillMs > 0 ? fullMs / stillMs : 0);
}
BENCHMARK(FullFrameOfTheTable)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace mahjong
