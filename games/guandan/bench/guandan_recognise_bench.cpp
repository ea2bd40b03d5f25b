// Recognition of a selection, the beat test and the count sort over a seeded
// corpus at level 7 (wild card 7h), each call against the 33 ms frame budget:
// the table recognises the selection on every change of it.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <random>
#include <vector>

#include "card_notation.h"
#include "guandan/guandan_rules.h"

namespace {

using guandan::GuandanCard;
using guandan::GuandanRules;
using guandan::kMaxCards;

constexpr double kFrameBudgetNs = 33e6;
const GuandanCard kWild{3, 7, 0};

struct Cards {
  GuandanCard cards[kMaxCards] = {};
  int count = 0;
};

Cards CardsOf(const std::vector<GuandanCard>& list) {
  Cards cards;
  for (const GuandanCard& card : list) cards.cards[cards.count++] = card;
  return cards;
}

// Selections of 1 to 27 cards holding 0, 1 or 2 wild cards, 30 of each kind.
const std::vector<Cards>& Selections() {
  static const auto corpus = [] {
    std::mt19937 random(90);
    std::vector<Cards> all;
    for (int size = 1; size <= kMaxCards; ++size) {
      for (int wilds = 0; wilds <= std::min(2, size); ++wilds) {
        for (int i = 0; i < 30; ++i) all.push_back(CardsOf(guandan::test::RandomSelection(random, size, wilds, kWild)));
      }
    }
    return all;
  }();
  return corpus;
}

// One previous play of each type, Single to JokerBomb.
const std::vector<Cards>& PreviousPlays() {
  static const auto plays = [] {
    std::vector<Cards> all;
    for (const char* text :
         {"Kd", "9d 9c", "8d 8c 8s", "3d 4c 5h 6s 7d", "4d 4c 5d 5c 6d 6c", "9d 9c 9h 10d 10c 10h",
          "Jd Jc Js 3d 3c", "6d 6c 6h 6s", "8s 9s 10s Js Qs", "4d 4c 4h 4s 4d 4c", "SJ SJ BJ BJ"}) {
      all.push_back(CardsOf(guandan::test::ParseCards(text)));
    }
    return all;
  }();
  return plays;
}

// Full hands of 27 cards dealt from the two packs.
const std::vector<Cards>& FullHands() {
  static const auto hands = [] {
    std::mt19937 random(27);
    std::vector<Cards> all;
    for (int i = 0; i < 500; ++i) {
      auto pack = guandan::test::DoublePack();
      std::shuffle(pack.begin(), pack.end(), random);
      pack.resize(kMaxCards);
      all.push_back(CardsOf(pack));
    }
    return all;
  }();
  return hands;
}

double NowNs() {
  return std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

// Runs `call` on every item of the corpus (each on a fresh copy, as the
// calls sort in place); reports the mean and, each item timed over many
// repetitions, the slowest item, both per call and over the frame budget.
template <typename Call>
void RunCorpus(benchmark::State& state, const std::vector<Cards>& corpus, Call call) {
  GuandanRules rules;
  rules.wild = kWild;
  for (auto _ : state) {
    for (const Cards& item : corpus) {
      Cards copy = item;
      benchmark::DoNotOptimize(call(rules, copy));
    }
  }
  const double calls = static_cast<double>(state.iterations() * corpus.size());

  double worstNs = 0, totalNs = 0;
  constexpr int kRepeat = 32;
  for (const Cards& item : corpus) {
    const double start = NowNs();
    for (int r = 0; r < kRepeat; ++r) {
      Cards copy = item;
      benchmark::DoNotOptimize(call(rules, copy));
    }
    const double perCall = (NowNs() - start) / kRepeat;
    totalNs += perCall;
    worstNs = std::max(worstNs, perCall);
  }
  const double mean = totalNs / static_cast<double>(corpus.size());
  state.counters["calls_per_s"] = benchmark::Counter(calls, benchmark::Counter::kIsRate);
  state.counters["mean_ns"] = mean;
  state.counters["worst_ns"] = worstNs;
  state.counters["mean_over_budget"] = mean / kFrameBudgetNs;
  state.counters["worst_over_budget"] = worstNs / kFrameBudgetNs;
}

void BM_RecogniseLead(benchmark::State& state) {
  RunCorpus(state, Selections(), [](GuandanRules& rules, Cards& selection) {
    GuandanCard out[kMaxCards];
    int strength = 0;
    return rules.Recognise(selection.cards, selection.count, out, 6, &strength);
  });
}
BENCHMARK(BM_RecogniseLead);

void BM_CanBeatEachType(benchmark::State& state) {
  const auto& previous = PreviousPlays();
  RunCorpus(state, Selections(), [&previous](GuandanRules& rules, Cards& selection) {
    int beaten = 0;
    for (const Cards& play : previous) {
      Cards copy = selection;
      beaten += rules.CanBeat(copy.cards, copy.count, play.cards, play.count);
    }
    return beaten;
  });
  // One item is a call against each previous play.
  const double perItem = static_cast<double>(previous.size());
  state.counters["calls_per_s"].value *= perItem;
  for (const char* name : {"mean_ns", "worst_ns", "mean_over_budget", "worst_over_budget"}) {
    state.counters[name].value /= perItem;
  }
}
BENCHMARK(BM_CanBeatEachType);

void BM_SortByCountFullHand(benchmark::State& state) {
  RunCorpus(state, FullHands(), [](GuandanRules& rules, Cards& hand) {
    return rules.SortByCount(hand.cards, hand.count);
  });
}
BENCHMARK(BM_SortByCountFullHand);

}  // namespace
