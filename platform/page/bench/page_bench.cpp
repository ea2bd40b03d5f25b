// Appending a line to a long page and laying it out again: what a chat view
// does for every message.
#include "engine.h"

#include <benchmark/benchmark.h>

namespace {

using namespace platform::com;

class QuietEvents final : public EngineEvents {
 public:
  bool BeforeNavigate(int, const std::string&, LONG, const std::string&, const std::string*,
                      const std::string&) override {
    return false;
  }
  bool NewWindow(IDispatch** browser) override {
    *browser = nullptr;
    return true;
  }
  void NavigateComplete(int, const std::string&) override {}
  void DocumentComplete(int, const std::string&) override {}
  bool NavigateError(int, const std::string&, const std::string&, LONG) override { return false; }
  void DownloadBegin() override {}
  void DownloadComplete() override {}
  void ProgressChange(LONG, LONG) override {}
  void CommandStateChange(LONG, bool) override {}
  void TitleChange(const std::string&) override {}
  void StatusTextChange(const std::string&) override {}
  bool TranslateUrl(const std::string&, std::string*) override { return false; }
  IDispatch* External() override { return nullptr; }
  bool HostContextMenu(DWORD, POINT) override { return true; }
  bool ShowMessage(const std::string&, bool) override { return false; }
  bool ScriptAllowed(const std::string&) override { return true; }
  POINT ToScreen(POINT p) override { return p; }
  void Invalidate() override {}
  void TimersChanged() override {}
  void TakeFocus() override {}
};

void AppendLine(benchmark::State& state) {
  QuietEvents events;
  Engine engine(events);
  NavigationRequest blank;
  blank.url = "about:blank";
  engine.Navigate(blank);
  engine.SetViewRect(RECT{0, 0, 400, 300});
  engine.WriteDocument("<body><div id=log></div></body>");
  engine.CloseDocument();
  const uint32_t body = engine.DocumentDom()->Body()->id;
  const std::string line = reinterpret_cast<const char*>(u8"<p><b>玩家</b>: 你好, this is a chat line</p>");
  for (int i = 0; i < state.range(0); ++i) engine.InsertHtml(body, InsertWhere::BeforeEnd, line);
  engine.ScrollHeight();
  for (auto _ : state) {
    engine.InsertHtml(body, InsertWhere::BeforeEnd, line);
    benchmark::DoNotOptimize(engine.ScrollHeight());
  }
}
BENCHMARK(AppendLine)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace
