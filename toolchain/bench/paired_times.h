// Two sides of a comparison timed in the same loop: each call of Time runs
// both once, the side that goes first changing every call, and the ratio is
// of their medians, so neither the order (warm caches, clock ramps) nor a
// sample preempted on the loaded machine decides it.
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

namespace bench {

// 0 without samples.
inline double Median(std::vector<double> samples) {
  if (samples.empty()) return 0;
  std::nth_element(samples.begin(), samples.begin() + samples.size() / 2, samples.end());
  return samples[samples.size() / 2];
}

// The sample below which `share` of them lie (0.95: the p95); 0 without samples.
inline double Quantile(std::vector<double> samples, double share) {
  if (samples.empty()) return 0;
  size_t at = std::min(samples.size() - 1, static_cast<size_t>(share * static_cast<double>(samples.size())));
  std::nth_element(samples.begin(), samples.begin() + at, samples.end());
  return samples[at];
}

class PairedTimes {
 public:
  // Runs both sides once, timing each; returns nothing of theirs.
  template <class Ours, class Theirs>
  void Time(Ours&& ours, Theirs&& theirs) {
    if (ours_first_) {
      ours_.push_back(Seconds(ours));
      theirs_.push_back(Seconds(theirs));
    } else {
      theirs_.push_back(Seconds(theirs));
      ours_.push_back(Seconds(ours));
    }
    ours_first_ = !ours_first_;
  }

  double Ours() const { return Median(ours_); }
  double Theirs() const { return Median(theirs_); }
  // Our median over theirs; 0 before the first sample.
  double Ratio() const {
    double theirs = Theirs();
    return theirs > 0 ? Ours() / theirs : 0;
  }
  const std::vector<double>& OursSamples() const { return ours_; }
  const std::vector<double>& TheirsSamples() const { return theirs_; }

  // Counters <ours>_us, <theirs>_us (medians of one sample, over `per_sample`
  // units of work) and <ratio>.
  void Report(benchmark::State& state, const std::string& ours, const std::string& theirs, const std::string& ratio,
              double per_sample = 1) const {
    state.counters[ours + "_us"] = Ours() * 1e6 / per_sample;
    state.counters[theirs + "_us"] = Theirs() * 1e6 / per_sample;
    state.counters[ratio] = Ratio();
  }

 private:
  template <class Side>
  static double Seconds(Side& side) {
    auto t0 = std::chrono::steady_clock::now();
    side();
    benchmark::ClobberMemory();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  }

  std::vector<double> ours_, theirs_;
  bool ours_first_ = true;
};

}  // namespace bench
