// Loading a large game list (2 000 games, 5 000 rooms, about 20 000 nodes,
// 200 sub-trees): Load and LoadArchives against zlib's uncompress plus a
// TinyXML parse of the same file, so the ratio is the cost of building the
// entries and trees. Peak and retained heap are reported as counters.
#include "catalog/CatalogObjectFactory.h"
#include "engine/file/paths.h"
#include "platform/kernel/env.h"
#include "platform/kernel/file.h"
#include "platform/kernel/path.h"
#include "utility/ListContainer.h"

#include <benchmark/benchmark.h>
#include <malloc.h>
#include <sys/resource.h>
#include <tinyxml.h>
#include <unistd.h>
#include <zlib.h>

#include <cstdlib>
#include <string>

namespace {

// LargeList deals games and rooms out in equal shares, so these divisions have to be exact: 2000 /
// 100 gives 20 games a branch and 5000 / 200 gives 25 rooms a sub-tree. A remainder would leave
// the last entries without a node. kSubTrees must not exceed kGames, since a sub-tree takes the id
// of a game node.
constexpr int kGames = 2000, kRooms = 5000, kSubTrees = 200, kBranches = 100, kSitesPerGame = 9;

std::string LargeList() {
  std::string xml = "<Root><WebURL><u id='1' type='19' url='http://web/'/></WebURL><Games>";
  for (int g = 0; g < kGames; ++g) {
    xml += "<g id='" + std::to_string(g) + "' keyword='game" + std::to_string(g) + "' name='游戏" + std::to_string(g) +
           "' url='http://g/' tableroom='TableRoom' config='c' md5='0123456789abcdef'/>";
  }
  xml += "</Games><TableRooms>";
  for (int r = 0; r < kRooms; ++r) {
    xml += "<r id='" + std::to_string(r) + "' name='房间" + std::to_string(r) +
           "' ip='10.0.0.1' port='9000' maxplayers='300' tablecnt='50' tablechaircnt='4' tablestyle='1' playtype='2'/>";
  }
  xml += "</TableRooms><GameTrees><t nodename='全部游戏' id='1' nodetypeid='1'>";
  // One counter numbers the branches, sites and room nodes: 100 + 18 000 + 5 000 ids, ending at 23
  // 100. That stays below 100000, where the ids of the game nodes begin, so the two series cannot
  // meet.
  int id = 1;
  for (int b = 0; b < kBranches; ++b) {
    xml += "<n id='" + std::to_string(id++) + "' nodetypeid='3' nodename='分类'>";
    for (int g = b * (kGames / kBranches); g < (b + 1) * (kGames / kBranches); ++g) {
      xml += "<n id='" + std::to_string(100000 + g) + "' nodetypeid='4' contentid='" + std::to_string(g) + "' havesubtree='1'>";
      for (int s = 0; s < kSitesPerGame; ++s) xml += "<n id='" + std::to_string(id++) + "' nodetypeid='6' nodename='站点'/>";
      xml += "</n>";
    }
    xml += "</n>";
  }
  xml += "</t></GameTrees>";
  for (int t = 0; t < kSubTrees; ++t) {
    // Sub-tree t carries the id of game node 100000 + t, so games 0 to 199 have one. With t = 2
    // the loop below puts in rooms 50 to 74.
    xml += "<SubTree id='" + std::to_string(100000 + t) + "'>";
    for (int r = t * (kRooms / kSubTrees); r < (t + 1) * (kRooms / kSubTrees); ++r)
      xml += "<n id='" + std::to_string(id++) + "' nodetypeid='7' contentid='" + std::to_string(r) + "'/>";
    xml += "</SubTree>";
  }
  return xml + "</Root>";
}

// The list written once as the user's gamecatalog_2.zip of a temporary tree.
struct Fixture {
  Fixture() {
    char folder[] = "/tmp/catalog-bench-XXXXXX";
    // mkdtemp replaces the X's in the buffer itself, so the folder's real name is read from it
    // after the call.
    root = mkdtemp(folder) ? folder : "/tmp";
    text = LargeList();
    file = utility::EncodeListContainer(text);
    path = platform::ToSystemPath(root + "/gamecatalog_2.zip");
    platform::WriteFileAtomic(path, file);
    // LoadArchives is given no path, so the folder has to be made known here, once the file is in
    // place.
    SetEnvironmentVariableA("ZK_ENVAR_DIR_USER", platform::ToSystemPath(root).c_str());
    engine::SetBaseDirectory(platform::ToSystemPath(root).c_str());
  }
  std::string root, text, file, path;
};

// Built on the first call. The benchmarks call this before they sample the heap and enter the
// timed loop, so making the list counts in neither figure.
Fixture& Data() {
  static Fixture fixture;
  return fixture;
}

void ReportMemory(benchmark::State& state, size_t heap_before) {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  state.counters["peak_rss_MiB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
  // The sizes are unsigned. Taking the smaller one off gives 0 when the heap has shrunk since the
  // start, where a plain subtraction would wrap to a huge number.
  state.counters["retained_heap_MiB"] =
      static_cast<double>(mallinfo2().uordblks - std::min(mallinfo2().uordblks, heap_before)) / (1024.0 * 1024.0);
}

void BM_UncompressAndParse(benchmark::State& state) {
  Fixture& d = Data();
  size_t heap = mallinfo2().uordblks;
  for (auto _ : state) {
    std::string file;
    platform::ReadWholeFile(d.path, &file);
    // uncompress is told the length without the extra byte, which therefore stays zero and ends
    // the text for Parse.
    std::string text(d.text.size() + 1, '\0');
    uLongf length = static_cast<uLongf>(d.text.size());
    uncompress(reinterpret_cast<Bytef*>(text.data()), &length,
               reinterpret_cast<const Bytef*>(file.data() + utility::kListHeaderSize),
               static_cast<uLong>(file.size() - utility::kListHeaderSize));
    TiXmlDocument document;
    document.Parse(text.c_str(), nullptr, TIXML_ENCODING_LEGACY);
    if (!document.RootElement()) state.SkipWithError("the list does not parse");
  }
  ReportMemory(state, heap);
}

void BM_Load(benchmark::State& state) {
  Fixture& d = Data();
  size_t heap = mallinfo2().uordblks;
  for (auto _ : state) {
    auto catalog = catalog::CreateCatalogObject();
    if (!catalog->Load(d.path.c_str(), 0)) state.SkipWithError("the list does not load");
    // Freeing the entries and trees is kept out of the load time. It still happens within the
    // iteration, so the retained heap shows what outlives the catalogue.
    state.PauseTiming();
    catalog.reset();
    state.ResumeTiming();
  }
  ReportMemory(state, heap);
}

// The main list kept by LoadArchives, then every sub-tree from it.
void BM_LoadArchivesAllSubTrees(benchmark::State& state) {
  Data();
  size_t heap = mallinfo2().uordblks;
  for (auto _ : state) {
    auto catalog = catalog::CreateCatalogObject();
    for (int t = 0; t < kSubTrees; ++t) {
      if (!catalog->LoadArchives(1, 100000 + t)) state.SkipWithError("a sub-tree does not load");
    }
    state.PauseTiming();
    catalog.reset();
    state.ResumeTiming();
  }
  ReportMemory(state, heap);
}

}  // namespace

// Benchmarks run in the order registered and a process's peak memory never falls, so a later
// peak_rss_MiB includes the earlier runs. Filter to one benchmark to get its own peak.
BENCHMARK(BM_UncompressAndParse)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Load)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadArchivesAllSubTrees)->Unit(benchmark::kMillisecond);
