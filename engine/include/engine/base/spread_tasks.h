// Independent tasks spread over the calling thread and a few more.
#pragma once

#include <cstddef>
#include <functional>

namespace engine {

// task(i) for every i below count, on the calling thread and up to three
// threads started here (one for each four tasks beyond the first four),
// which are joined before it returns. A thread that cannot be started
// leaves its share to the others. `task` throws nothing.
void SpreadTasks(size_t count, const std::function<void(size_t)>& task);

}  // namespace engine
