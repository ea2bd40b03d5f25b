// Building a generated screen of 301 nodes (types 1 to 5 and 9, four levels,
// with "Ref" links between siblings): load, build, register the references,
// lay it out and tear it down, against parsing the same file with TinyXML
// alone, in one loop. Counter "over_tinyxml" (build over parse) and
// "us_per_screen".
//   build/bench/chess_screen_build
#include "app_hooks.h"
#include "bench_engine.h"
#include "chess/engine/resource_manager.h"
#include "paired_times.h"
#include "resource_fixture.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <string>
#include <tinyxml.h>
#include <unistd.h>
#include <vector>

namespace chess::controls {
namespace {

using Clock = std::chrono::steady_clock;

// Set by Prepare, which has to run before ParseOnce builds its path from it.
std::string g_folder;

// Root, 6 panels, 7 groups in each, 6 leaves in each group; every second
// leaf is placed against the next one.
std::string ScreenXml() {
  // Indexed by the leaf number 0 to 5, so each group holds one of each entry. The nodes add up to
  // 1 + 6 + 42 + 252 = 301.
  static const char* const kLeaves[] = {
      R"(Type="Button" Res="Skin.Button")",
      R"(Type="StyleCtrl" Res="Skin.Button" Vertical="1")",
      R"(Type="TextCtrl" Text="棋局" TextColor="0xFF202020")",
      R"(Type="EditCtrl" Size="80,18" LineLimit="16")",
      R"(Type="TitleBar" Size="120,20")",
      R"(Type="Gui" Size="10,10")"};
  std::string xml = R"(<Screens><GUI Key="main" Type="Gui" Caption="main" Size="800,600">)";
  for (int p = 0; p < 6; ++p) {
    const std::string panel = "p" + std::to_string(p);
    xml += "<GUI Key=\"" + panel + "\" Type=\"Gui\" Caption=\"" + panel + "\" Size=\"400,300\" HorAlign=\"CC\">";
    for (int g = 0; g < 7; ++g) {
      const std::string group = panel + "g" + std::to_string(g);
      xml += "<GUI Key=\"" + group + "\" Type=\"Gui\" Caption=\"" + group + "\" EndOffset=\"-4,-4\">";
      for (int l = 0; l < 6; ++l) {
        const std::string key = group + "l" + std::to_string(l);
        // Leaves 0, 2 and 4 point at 1, 3 and 5, so no link leaves its group. The target stands
        // later in the file than the leaf that names it.
        const std::string ref =
            l % 2 == 0 ? " Ref=\"" + group + "l" + std::to_string(l + 1) + "\" HorAlign=\"RIGHT\"" : "";
        xml += "<GUI Key=\"" + key + "\" Caption=\"" + key + "\" " + kLeaves[l] + ref + " Offset=\"2,2\"/>";
      }
      xml += "</GUI>";
    }
    xml += "</GUI>";
  }
  return xml + "</GUI></Screens>";
}

bool Prepare() {
  // Runs once a process; a failure is remembered and every later call returns false.
  static const bool ready = [] {
    g_folder = bench::StartBenchEngine("chess-screen-build");
    if (g_folder.empty()) return false;
    std::ofstream(g_folder + "/b.png", std::ios::binary) << ::engine::test::SolidPng(40, 20, 90, 120, 150);
    std::ofstream(g_folder + "/screen.xml", std::ios::binary) << ScreenXml();
    std::string look = "<animation>";
    for (int i = 0; i < 4; ++i) look += R"(<aniframe texture="b" rectangle="0, 0, 40, 20" alpha="255"/>)";
    look += "</animation>";
    // The picture is loaded first because the animation's frames name it as their texture "b". The
    // chain stops at the first step that fails.
    return ::chess::engine::LoadResource(1, "b", "b.png", 0) &&
           ::chess::engine::LoadResource(2, "Skin.Button", look.data(), static_cast<DWORD>(look.size())) &&
           AcquireGuiCfgFactory() && AcquireGuiBinderFactory();
  }();
  return ready;
}

// Seconds for one build with its teardown, or -1 on failure, which a steady clock's difference
// cannot be.
double BuildOnce(GUI* parent) {
  const auto start = Clock::now();
  GuiBinder* root = CreateGuiBinder(1);
  const bool built = root != nullptr && root->CreateFromFile("screen.xml", "main", parent);
  if (built) {
    // References are registered only once the whole tree exists, since they point forward to later
    // siblings, and before the layout that places the leaves.
    root->RegisterRefs();
    root->LayoutByKey("");
    root->DestroyChildren();
    // The node is fetched while the binder still exists, because it is reached through it. The
    // children go first, then the control leaves the parent, and the binder and its node are
    // destroyed last.
    GuiCfg* cfg = root->GetCfg();
    root->GetControl()->RemoveFromParent(FALSE);
    DestroyGuiBinder(root);
    DestroyGuiCfg(cfg);
  }
  return built ? std::chrono::duration<double>(Clock::now() - start).count() : -1;
}

// The clock is read before the document goes out of scope, so freeing the parsed tree is not
// counted. TinyXML gets the full path, as it knows nothing of the engine's base directory.
double ParseOnce() {
  const auto start = Clock::now();
  TiXmlDocument document;
  const bool loaded = document.LoadFile((g_folder + "/screen.xml").c_str(), TIXML_ENCODING_LEGACY);
  benchmark::DoNotOptimize(document.RootElement());
  return loaded ? std::chrono::duration<double>(Clock::now() - start).count() : -1;
}

void BM_ScreenBuild(benchmark::State& state) {
  if (!Prepare()) {
    state.SkipWithError("the engine or the screen does not start");
    return;
  }
  // One parent serves all passes; BuildOnce takes its screen off again each time.
  GUI parent;
  parent.Create("parent", 800, 600, nullptr, 0);
  // Taking turns at going first; medians.
  std::vector<double> builds, parses;
  for (auto _ : state) {
    // One entry is added per pass, so passes 0, 2, 4 build first and 1, 3, 5 parse first. Either
    // way a pass parses exactly once; the 0 in p0 is never used as a time.
    const bool build_first = builds.size() % 2 == 0;
    const double p0 = build_first ? 0 : ParseOnce();
    const double b = BuildOnce(&parent);
    const double p = build_first ? ParseOnce() : p0;
    // Ending the run here keeps a -1 out of the medians.
    if (b < 0 || p < 0) {
      state.SkipWithError("the screen does not build");
      return;
    }
    builds.push_back(b);
    parses.push_back(p);
  }
  const double build = ::bench::Median(builds), parse = ::bench::Median(parses);
  // The floor avoids a division by zero. A 3 ms build against a 1 ms parse gives 3 here and 3000
  // in the next counter.
  state.counters["over_tinyxml"] = build / std::max(parse, 1e-12);
  state.counters["us_per_screen"] = build * 1e6;
}
BENCHMARK(BM_ScreenBuild)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace chess::controls
