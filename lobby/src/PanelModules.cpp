#include "lobby/PanelModules.h"

#include "engine/file/paths.h"
#include "platform/kernel/module.h"

#include <algorithm>
#include <cstring>
#include <strings.h>

namespace lobby {

namespace {

template <typename Fn>
Fn Export(HMODULE module, const char* name) {
  return reinterpret_cast<Fn>(GetProcAddress(module, name));
}

void CopyCut(char* out, size_t size, const char* text) {
  std::memset(out, 0, size);
  if (text != nullptr) std::strncpy(out, text, size - 1);
}

// The panel released, then the exit of an initialised module.
void ReleaseBoundPanel(BoundPanelModule* binding) {
  if (binding->panel != nullptr) {
    binding->panel->Release();
    binding->panel = nullptr;
  }
  if (binding->exit != nullptr) {
    binding->exit();
    binding->exit = nullptr;
  }
}

}  // namespace

int LoadPanelModule(PanelModuleRecord* record, const char* path) {
  if (record == nullptr || record->module != 0) return 0;
  record->module = path != nullptr ? LoadLibraryA(path) : 0;
  bool init_ran = false;
  if (record->module != 0) {
    record->init = Export<PanelModelInitFn>(record->module, "PanelModelInit");
    record->exit = Export<PanelModelExitFn>(record->module, "PanelModelExit");
    record->create = Export<PanelInterfaceCreateFn>(record->module, "PanelInterfaceCreate");
    if (record->init && record->exit && record->create) {
      init_ran = true;
      if (record->init() != 0) {
        CopyCut(record->path, sizeof record->path, path);
        return 1;
      }
    }
  }
  std::memset(record->path, 0, sizeof record->path);
  if (record->module != 0) {
    if (init_ran && record->exit) record->exit();
    FreeLibrary(record->module);
    record->module = 0;
  }
  return 0;
}

int BindPanelModule(BoundPanelModule* binding) {
  if (binding == nullptr) return 0;
  ReleaseBoundPanel(binding);
  if (binding->module == 0) return 0;
  binding->init = Export<PanelModelInitFn>(binding->module, "PanelModelInit");
  const auto exit = Export<PanelModelExitFn>(binding->module, "PanelModelExit");
  binding->create = Export<PanelInterfaceCreateFn>(binding->module, "PanelInterfaceCreate");
  if (binding->init && exit && binding->create) {
    binding->exit = exit;  // the init runs now, so its exit is due
    if (binding->init() != 0) {
      binding->panel = binding->create();
      return binding->panel != nullptr ? 1 : 0;
    }
  }
  if (binding->exit != nullptr) {
    binding->exit();
    binding->exit = nullptr;
  }
  return 0;
}

void UnbindPanelModule(BoundPanelModule* binding) {
  if (binding == nullptr) return;
  ReleaseBoundPanel(binding);
  if (binding->module != 0) {
    FreeLibrary(binding->module);
    binding->module = 0;
  }
}

bool IsMmorpgModule(const char* name) { return name != nullptr && std::strcmp(name, "MMORPG") == 0; }

bool IsBareModuleName(const std::string& name) {
  std::string stem = name;
  if (stem.size() > 4 && strcasecmp(stem.c_str() + stem.size() - 4, ".dll") == 0) stem.resize(stem.size() - 4);
  if (stem.empty()) return false;
  return std::all_of(stem.begin(), stem.end(), [](char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
  });
}

ModuleRegistry::~ModuleRegistry() { UnloadAll(); }

void ModuleRegistry::SetFolder(const char* folder) { CopyCut(folder_, sizeof folder_, folder); }

const PanelModuleRecord* ModuleRegistry::Find(const char* name) const {
  if (name == nullptr) return nullptr;
  for (const auto& [key, record] : modules_) {
    if (strcasecmp(key.c_str(), name) == 0) return record.get();
  }
  return nullptr;
}

int ModuleRegistry::IsLoaded(const char* name) const { return Find(name) != nullptr ? 1 : 0; }

int ModuleRegistry::Load(const char* name) {
  if (IsLoaded(name)) return 1;
  if (name == nullptr || !IsBareModuleName(name)) return 0;
  auto record = std::make_unique<PanelModuleRecord>();
  char path[256] = {};
  engine::CombinePath(name, folder_, path, sizeof path);
  if (!LoadPanelModule(record.get(), path)) return 0;
  modules_.emplace(name, std::move(record));
  return 1;
}

PanelInterface* ModuleRegistry::CreatePanel(const char* name) {
  const PanelModuleRecord* record = Find(name);
  if (record == nullptr || record->create == nullptr) return nullptr;
  return record->create();
}

void ModuleRegistry::UnloadAll() {
  for (auto& [name, record] : modules_) {
    std::memset(record->path, 0, sizeof record->path);
    if (record->module != 0) {
      if (record->exit) record->exit();
      FreeLibrary(record->module);
      record->module = 0;
    }
  }
  modules_.clear();
}

}  // namespace lobby
