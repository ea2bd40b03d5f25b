/*
 * Trims the process's working set after a call to GetResourceManager.
 */
#include "engine/app/working_set.h"

#include "base/system.h"
#include "engine/resource/resource_manager.h"

namespace engine {

BOOL TrimWorkingSet() {
  GetResourceManager();
  return sys::TrimProcessWorkingSet();
}

}  // namespace engine
