// Resource names of the client engine line: a plain name is a letter or '_'
// followed by letters, digits and '_'; a scoped name is two of them joined
// by one dot. Anything not scoped is stored under "_GLOBAL.".
#include "engine/base/text.h"
#include "engine/resource/resource_manager.h"

#include <cstdio>

namespace engine {

ResourceNameRules::ResourceNameRules()
    : plain("^[A-Za-z_][0-9A-Za-z_]*$"), scoped("^[A-Za-z_][0-9A-Za-z_]*\\.[A-Za-z_][0-9A-Za-z_]*$") {}

BOOL ResourceManager::QualifyName(char* out, const char* name) const {
  if (name == nullptr || name[0] == 0) return FALSE;
  if (nameRules.scoped.Matches(name))
    CopyText(out, kResourceNameSize, name);
  else
    std::snprintf(out, kResourceNameSize, "%s%c%s", kGlobalScope, '.', name);
  return TRUE;
}

BOOL ResourceManager::IsValidName(const char* text) const {
  return text != nullptr && text[0] != 0 && nameRules.plain.Matches(text) ? TRUE : FALSE;
}

}  // namespace engine
