// The game view on outside inner messages, through the framework's entry
// the server link hands them to (framework messages 1 to 1023, game
// messages above): the window and the skin made once, then per input a
// framework and its view, the own player and the other seated, and the
// input's records delivered one by one. A record of id 0 is no message: it
// runs a frame of the view (the clock 200 ms on). A crash or a read past a
// body is a finding.
#include <cstdint>
#include <string>
#include <vector>

#include "bench_window.h"
#include "mahjong/table/game_messages.h"
#include "platform/fuzz/fuzz.h"
#include "platform/fuzz/records.h"
#include "platform/kernel/clock.h"

namespace mahjong {
namespace {

constexpr int32_t kWidth = 1000, kHeight = 700;

// Made once; closed at exit before the engine's pools go (which leave what
// is still held to the system).
bench::BenchWindow* shared_window = nullptr;

engine::GuiKernel* SharedKernel() {
  static engine::GuiKernel* kernel = [] {
    platform::clock::SetTestClock(5000, 0);
    shared_window = new bench::BenchWindow;
    const bool started = shared_window->Start("mahjong fuzz", kWidth, kHeight, [] {
      test::MakeViewSkin();
      return true;
    });
    if (!started) return static_cast<engine::GuiKernel*>(nullptr);
    std::atexit([] { delete shared_window; });
    return shared_window->kernel;
  }();
  return kernel;
}

void Run(const uint8_t* data, size_t size) {
  engine::GuiKernel* kernel = SharedKernel();
  if (kernel == nullptr) std::abort();
  bench::GameTable table;
  if (!table.Make(kernel, kWidth, kHeight, 1)) std::abort();
  fuzz_records::ForEach(data, size, [&](uint16_t id, const std::vector<uint8_t>& body) {
    if (id == 0) {
      platform::clock::Advance(200);
      table.framework->OnUpdate(0.2f);
      return;
    }
    table.framework->Deliver(id, body);
  });
  kernel->RemoveChild(table.framework, FALSE);
  delete table.framework;
  DrainTileSpritePool();
}

}  // namespace
}  // namespace mahjong

std::vector<std::string> FuzzSeeds() {
  using namespace mahjong;
  std::string opening;
  for (const test::InnerMessage& message : test::OpeningTranscript(1)) fuzz_records::Append(&opening, message.id, message.body);
  const std::vector<uint8_t> none;
  fuzz_records::Append(&opening, 0, none);
  std::string without_jokers;
  for (const test::InnerMessage& message : test::OpeningTranscript(0, false))
    fuzz_records::Append(&without_jokers, message.id, message.body);
  // Every listed id at its exact size, zero-filled.
  std::string each;
  for (const messages::GameMessageSpec& spec : messages::GameMessageTable())
    fuzz_records::Append(&each, spec.id, std::vector<uint8_t>(spec.size > 0 ? size_t(spec.size) : 0));
  return {opening, without_jokers, each};
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  mahjong::Run(data, size);
  return 0;
}
