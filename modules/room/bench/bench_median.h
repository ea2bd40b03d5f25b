// The median of timed samples: a run preempted on the loaded machine does
// not decide a ratio.
#pragma once

#include <algorithm>
#include <vector>

namespace room_bench {

// 0 without samples.
inline double Median(std::vector<double> samples) {
  if (samples.empty()) return 0;
  std::nth_element(samples.begin(), samples.begin() + samples.size() / 2, samples.end());
  return samples[samples.size() / 2];
}

}  // namespace room_bench
