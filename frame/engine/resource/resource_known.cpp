// Whether a name is listed in an index or already loaded.
#include "engine/resource/resource_manager.h"

namespace engine {

BOOL ResourceIsKnown(DWORD kind, const char* name) {
  ResourceManager* manager = GetResourceManager();
  char qualified[kResourceNameSize];
  if (manager == nullptr || kind >= kResourceKindCount || !manager->QualifyName(qualified, name)) return FALSE;
  return manager->IsKnown(kind, qualified);
}

}  // namespace engine
