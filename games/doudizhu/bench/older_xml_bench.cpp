// The older engine's XML reader on a generated resource list of some
// thousands of entries, against rapidxml doing like work on the same text in
// the same iteration: parsing, finding every entry of a name, and selecting
// by path. Counters give both times and their ratio.
#include "doudizhu/engine/xml/xml_document.h"

#include <benchmark/benchmark.h>
#include <rapidxml.hpp>

#include "paired_times.h"

#include <chrono>
#include <cstring>
#include <string>
#include <vector>

namespace {

using doudizhu::engine::XmlDocument;
using doudizhu::engine::XmlNodeList;
using doudizhu::engine::XmlNodeRef;

// Together with four frames in each animation, these make 9000 elements below the root.
constexpr int kTextures = 4000;
constexpr int kAnimations = 1000;

// Mixes decimal and "0x" attribute values: texture 77 gets x="13" and y="0x7". Nothing in the
// generated text needs more than ASCII, whatever encoding the header declares.
std::string ResourceList() {
  std::string text = "<?xml version=\"1.0\" encoding=\"gbk\"?>\n<Resources version=\"3\">\n";
  for (int i = 0; i < kTextures; ++i)
    text += "  <Texture name=\"tex" + std::to_string(i) + "\" file=\"Image\\tex" + std::to_string(i) +
            ".png\" x=\"" + std::to_string(i % 64) + "\" y=\"0x" + std::to_string(i % 10) + "\"/>\n";
  for (int i = 0; i < kAnimations; ++i) {
    text += "  <Animation name=\"ani" + std::to_string(i) + "\" loop=\"1\">\n";
    for (int f = 0; f < 4; ++f) text += "    <Frame texture=\"tex" + std::to_string(f) + "\" delay=\"3\"/>\n";
    text += "  </Animation>\n";
  }
  return text + "</Resources>\n";
}

// Counts matching elements below root, not root itself, in document order. It needs neither
// recursion nor a stack, because rapidxml nodes link to their parent. A root without children
// gives 0.
int CountNamed(rapidxml::xml_node<>* root, const char* name) {
  int count = 0;
  rapidxml::xml_node<>* node = root->first_node();
  while (node != nullptr) {
    // first_node and next_sibling also return nodes that are not elements, such as text, so the
    // type is checked as well as the name.
    if (node->type() == rapidxml::node_element && std::strcmp(node->name(), name) == 0) ++count;
    // Children come before siblings. At a leaf, the loop below climbs until a node has a next
    // sibling; reaching root ends the walk with nullptr. After the last Frame of one Animation it
    // climbs to that Animation and moves on to the next.
    if (node->first_node() != nullptr) {
      node = node->first_node();
      continue;
    }
    while (node != nullptr && node->next_sibling() == nullptr) node = node->parent() == root ? nullptr : node->parent();
    if (node != nullptr) node = node->next_sibling();
  }
  return count;
}

void BM_ParseResourceList(benchmark::State& state) {
  const std::string source = ResourceList();
  std::vector<char> ours_text, theirs_text;
  bench::PairedTimes times;
  for (auto _ : state) {
    // Fresh copies are made for each iteration, outside the timed part, because rapidxml parses in
    // place and writes into its text. A second parse of the same buffer would not see the original
    // input.
    ours_text.assign(source.begin(), source.end());
    // rapidxml needs the terminating zero; LoadText gets the length without it.
    ours_text.push_back(0);
    theirs_text = ours_text;
    times.Time(
        [&] {
          // The document is created and destroyed inside the timed call on both sides, so freeing
          // the tree counts as well as building it.
          XmlDocument document;
          document.LoadText(ours_text.data(), source.size(), 0x2BDC);
          benchmark::DoNotOptimize(document.GetRoot().GetChildCount());
        },
        [&] {
          rapidxml::xml_document<> rapid;
          rapid.parse<0>(theirs_text.data());
          benchmark::DoNotOptimize(rapid.first_node());
        });
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * source.size()));
  state.counters["older_ms"] = times.Ours() * 1e3;
  state.counters["rapidxml_ms"] = times.Theirs() * 1e3;
  state.counters["ratio"] = times.Ratio();
}
BENCHMARK(BM_ParseResourceList)->Unit(benchmark::kMillisecond);

void BM_FindAllAndSelect(benchmark::State& state) {
  const std::string source = ResourceList();
  std::vector<char> ours_text(source.begin(), source.end()), theirs_text;
  ours_text.push_back(0);
  // rapidxml's nodes point into this buffer, so it must stay alive and unchanged while the tree is
  // in use. Both trees are built once before the loop, which leaves only the searching to be
  // timed.
  theirs_text = ours_text;
  XmlDocument document;
  document.LoadText(ours_text.data(), source.size(), 0x2BDC);
  rapidxml::xml_document<> rapid;
  rapid.parse<0>(theirs_text.data());
  XmlNodeRef root = document.GetRoot();
  bench::PairedTimes times;
  for (auto _ : state) {
    XmlNodeList frames;
    XmlNodeRef last;
    int count = 0;
    rapidxml::xml_node<>* first = nullptr;
    times.Time(
        [&] {
          root.FindAll("Frame", &frames);
          last = root.Select("Resources/Animation/Frame", "/");
        },
        [&] {
          // Starts at the document node, so Resources and all below it are visited. The expected
          // count is 1000 animations times 4 frames, 4000.
          count = CountNamed(&rapid, "Frame");
          first = rapid.first_node("Resources")->first_node("Animation")->first_node("Frame");
        });
    // Checked after every timed pair: both sides must find the same number of frames, and both
    // path lookups must find something, or the ratio would compare unequal work.
    if (static_cast<int>(frames.size()) != count || last.IsNull() || first == nullptr) state.SkipWithError("mismatch");
  }
  state.counters["older_us"] = times.Ours() * 1e6;
  state.counters["rapidxml_us"] = times.Theirs() * 1e6;
  state.counters["ratio"] = times.Ratio();
}
BENCHMARK(BM_FindAllAndSelect)->Unit(benchmark::kMicrosecond);

// Select with the sibling retries: the wanted child sits in the last of
// many same-named siblings.
void BM_SelectWithRetries(benchmark::State& state) {
  // Builds 4001 Group elements, of which only the last holds a Sound. A search that followed just
  // the first Group would end without a match, so Select has to go on through 4000 failing
  // siblings.
  std::string source = "<Resources>";
  for (int i = 0; i < kTextures; ++i) source += "<Group><Texture/></Group>";
  source += "<Group><Sound name=\"last\"/></Group></Resources>";
  std::vector<char> text(source.begin(), source.end());
  text.push_back(0);
  XmlDocument document;
  document.LoadText(text.data(), source.size(), 0x2BDC);
  for (auto _ : state) {
    XmlNodeRef found = document.GetRoot().Select("/Resources/Group/Sound", "/");
    // A null result would mean the retries stopped early, and the time would then describe a
    // shorter search.
    if (found.IsNull()) state.SkipWithError("not found");
    benchmark::DoNotOptimize(found);
  }
}
BENCHMARK(BM_SelectWithRetries)->Unit(benchmark::kMicrosecond);

}  // namespace
