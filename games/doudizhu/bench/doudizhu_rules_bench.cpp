// The card rules: classification with comparison over every play shape
// against a plain classifier by rank counts, and the hint search of one turn
// against the 33 ms frame.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <vector>

#include "card_notation.h"
#include "doudizhu/rules/combinations.h"
#include "doudizhu/rules/hints.h"
#include "play_corpus.h"
#include "paired_times.h"

namespace {

using doudizhu::CardByte;

// Only differences between two readings mean anything, since the clock's epoch is arbitrary;
// steady_clock never steps back, so a difference is never negative.
double NowNs() {
  return std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// Each play is classified, then compared with the play before it, as the
// play button's check does on every selection change; the reference does
// the same by rank counts. The corpus is a sample, the sides taking turns.
void BM_ClassifyAgainstReference(benchmark::State& state) {
  const std::vector<doudizhu::test::CorpusPlay> corpus = doudizhu::test::PlayShapeCorpus();
  // Wraps around, so the first play also has a predecessor: with three plays the pairs (last,
  // play) are (2,0), (0,1) and (1,2). It returns a reference into the constant corpus, so fetching
  // the previous play copies nothing inside the timed loops.
  auto last_of = [&](size_t i) -> const std::vector<CardByte>& {
    return corpus[i == 0 ? corpus.size() - 1 : i - 1].cards;
  };
  // An untimed pass over the whole corpus comes first: both sides must give the same answers
  // before their speeds are compared, and a disagreement returns before the timing loop starts.
  for (size_t i = 0; i < corpus.size(); ++i) {
    const auto& play = corpus[i];
    const auto& last = last_of(i);
    // ClassifyPlay works on this local copy, so whatever it does to the order of the cards cannot
    // reach the corpus, which CanPlay and the reference read directly. A play must hold at most
    // kMaxCards cards to fit.
    CardByte cards[doudizhu::kMaxCards];
    std::copy(play.cards.begin(), play.cards.end(), cards);
    doudizhu::PlayShape shape;
    const int n = static_cast<int>(play.cards.size());
    doudizhu::ClassifyPlay(cards, n, &shape);
    const bool ours = doudizhu::CanPlay(play.cards.data(), n, false, last.data(), static_cast<int>(last.size())) != 0;
    const bool reference =
        doudizhu::test::ReferenceBeats(play.cards.data(), n, last.data(), static_cast<int>(last.size()));
    // Three things must hold: our type and the reference's type both equal the corpus's expected
    // type, and both sides agree on whether the play beats the previous one. CanPlay's result was
    // reduced to a bool above so that it can be compared with the reference's.
    if (shape.type != play.expected || doudizhu::test::ReferenceClassify(play.cards.data(), n) != play.expected ||
        ours != reference) {
      state.SkipWithError(("the classifiers disagree on " + doudizhu::test::Notation(play.cards) + " after " +
                           doudizhu::test::Notation(last))
                              .c_str());
      return;
    }
  }
  bench::PairedTimes times;
  for (auto _ : state) {
    times.Time(
        [&] {
          for (size_t i = 0; i < corpus.size(); ++i) {
            const auto& play = corpus[i];
            const auto& last = last_of(i);
            CardByte cards[doudizhu::kMaxCards];
            const int n = static_cast<int>(play.cards.size());
            // The copy is repeated for each play and lies inside the timed part, so its cost
            // counts towards our side; the reference reads the corpus cards in place.
            std::memcpy(cards, play.cards.data(), play.cards.size());
            doudizhu::PlayShape shape;
            // The results are otherwise unused; DoNotOptimize keeps the compiler from dropping the
            // calls that produce them.
            benchmark::DoNotOptimize(doudizhu::ClassifyPlay(cards, n, &shape));
            benchmark::DoNotOptimize(
                doudizhu::CanPlay(play.cards.data(), n, false, last.data(), static_cast<int>(last.size())));
          }
        },
        [&] {
          for (size_t i = 0; i < corpus.size(); ++i) {
            const auto& play = corpus[i];
            const auto& last = last_of(i);
            const int n = static_cast<int>(play.cards.size());
            benchmark::DoNotOptimize(doudizhu::test::ReferenceShapeOf(play.cards.data(), n));
            benchmark::DoNotOptimize(
                doudizhu::test::ReferenceBeats(play.cards.data(), n, last.data(), static_cast<int>(last.size())));
          }
        });
  }
  const double shapes = static_cast<double>(corpus.size());
  // One timed call covers the entire corpus, so the rate is the corpus size over the time of a
  // pass. A "shape" here is one classification plus one comparison: 200 plays in 0.0001 s would
  // give 2 million per second.
  state.counters["shapes_per_s"] = shapes / times.Ours();
  state.counters["reference_shapes_per_s"] = shapes / times.Theirs();
  state.counters["ours_to_reference"] = times.Ratio();
}
BENCHMARK(BM_ClassifyAgainstReference);

// One turn's hint search for each 20-card hand against a last play of each
// type; the slowest turn over the frame budget.
void BM_BuildHintsPerTurn(benchmark::State& state) {
  std::vector<std::vector<CardByte>> hands;
  for (const auto& hand : doudizhu::test::HandCorpus()) {
    // Hands of other sizes in the corpus are left out, so the mean and the worst describe full
    // 20-card hands only.
    if (hand.size() == 20) hands.push_back(hand);
  }
  const char* const lasts[] = {"3",
                               "3 3",
                               "3 3 3",
                               "3 3 3 4",
                               "3 3 3 4 4 4 5 6",
                               "3 4 5 6 7",
                               "3 3 4 4 5 5",
                               "3 3 3 4 4 4",
                               "3 3 3 3 4 5",
                               "3 3 3 3",
                               "SJ BJ",
                               ""};
  // The notation is parsed once, before the loop, so no turn pays for it.
  std::vector<std::vector<CardByte>> plays;
  for (const char* text : lasts) plays.push_back(doudizhu::test::Cards(text));
  double worst_ns = 0;
  double total_ns = 0;
  size_t turns = 0;
  // One list serves all the turns, which keeps its construction out of the measured time.
  doudizhu::HintList list;
  for (auto _ : state) {
    for (const auto& hand : hands) {
      for (const auto& last : plays) {
        // Each Build is timed by hand because the benchmark library reports only an average over
        // iterations, and one iteration here is every hand against every last play. The worst
        // single turn would vanish in that average.
        const double start = NowNs();
        list.Build(hand.data(), static_cast<int>(hand.size()), last.data(), static_cast<int>(last.size()));
        const double spent = NowNs() - start;
        benchmark::DoNotOptimize(list.Units().size());
        worst_ns = std::max(worst_ns, spent);
        total_ns += spent;
        ++turns;
      }
    }
  }
  constexpr double kFrameNs = 33e6;
  // The sums are in nanoseconds, hence the division by 1e3 for microseconds. The mean is taken
  // over turns, not iterations, while the worst is a single turn: a slowest turn of 3.3e6 ns gives
  // 3300 us and 0.1 of the frame.
  state.counters["mean_turn_us"] = total_ns / static_cast<double>(turns) / 1e3;
  state.counters["worst_turn_us"] = worst_ns / 1e3;
  state.counters["worst_over_frame"] = worst_ns / kFrameNs;
}
BENCHMARK(BM_BuildHintsPerTurn);

}  // namespace
