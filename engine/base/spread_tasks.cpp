#include "engine/base/spread_tasks.h"

#include <algorithm>
#include <atomic>
#include <system_error>
#include <thread>
#include <vector>

namespace engine {
namespace {

// Threads of a spread, the calling one included, and the tasks that make
// one more worth starting.
constexpr size_t kMaxSpreadThreads = 4;
constexpr size_t kTasksPerThread = 4;

}  // namespace

void SpreadTasks(size_t count, const std::function<void(size_t)>& task) {
  std::atomic<size_t> next{0};
  auto work = [&] {
    for (size_t i = next++; i < count; i = next++) task(i);
  };
  const size_t cores = std::max<size_t>(1, std::thread::hardware_concurrency());
  const size_t helpers = std::min(std::min(cores, kMaxSpreadThreads) - 1, count / kTasksPerThread);
  std::vector<std::jthread> crew;
  crew.reserve(helpers);
  for (size_t i = 0; i < helpers; ++i) {
    try {
      crew.emplace_back(work);
    } catch (const std::system_error&) {
      break;  // the threads started and this one do the rest
    }
  }
  work();
}

}  // namespace engine
