// The host side of the panel module contract: loading a module library and
// binding its three exports (PanelModelInit, PanelModelExit,
// PanelInterfaceCreate), and the registry that holds each room module once
// per file name.
#pragma once

#include "panel/PanelInterface.h"
#include "platform/wintypes.h"

#include <map>
#include <memory>
#include <string>

namespace lobby {

// One loaded room module. Empty: path zero-filled and no module.
struct PanelModuleRecord {
  char path[256] = {};
  HMODULE module = 0;
  PanelModelInitFn init = nullptr;
  PanelModelExitFn exit = nullptr;
  PanelInterfaceCreateFn create = nullptr;
};

// The login or the catalogue module: loaded by the frame, bound here, with
// its single panel.
struct BoundPanelModule {
  HMODULE module = 0;
  PanelModelInitFn init = nullptr;
  PanelModelExitFn exit = nullptr;  // kept only while the module's init has run
  PanelInterfaceCreateFn create = nullptr;
  PanelInterface* panel = nullptr;
};

// 1 when the library at `path` has all three exports and its init answered
// nonzero; 0 otherwise, also when the record holds a module already. A
// refused library is unloaded; its exit runs only when its init ran.
int LoadPanelModule(PanelModuleRecord* record, const char* path);

// Releases the panel and runs the stored exit, then binds the exports of the
// loaded `module` and creates the panel: 1 with a panel, else 0 (a module
// whose init succeeded stays initialised; its exit runs at the next binding
// or at UnbindPanelModule).
int BindPanelModule(BoundPanelModule* binding);

// Take-down of a binding: panel released, exit run, library freed.
void UnbindPanelModule(BoundPanelModule* binding);

// A game whose module name is exactly "MMORPG" has no room module.
bool IsMmorpgModule(const char* name);

// A module file name the registry accepts: ASCII letters, digits and '_',
// optionally followed by ".dll" (any case). The name comes from the
// downloaded catalogue, so nothing else may reach the loader.
bool IsBareModuleName(const std::string& name);

class ModuleRegistry {
 public:
  ModuleRegistry() = default;
  ~ModuleRegistry();
  ModuleRegistry(const ModuleRegistry&) = delete;
  ModuleRegistry& operator=(const ModuleRegistry&) = delete;

  // At most 255 characters; null or empty clears the folder.
  void SetFolder(const char* folder);
  const char* folder() const { return folder_; }

  // 1 when the module is loaded (now or before), 0 when it cannot be.
  int Load(const char* name);
  // Case-insensitive.
  int IsLoaded(const char* name) const;
  // A new panel of a loaded module; null when it is not loaded or has no
  // create entry, or the entry gives none.
  PanelInterface* CreatePanel(const char* name);
  // Every module's exit and unload, in name order; the map is emptied. The
  // modules' panels must have been released before.
  void UnloadAll();

  size_t size() const { return modules_.size(); }

 private:
  const PanelModuleRecord* Find(const char* name) const;

  std::map<std::string, std::unique_ptr<PanelModuleRecord>> modules_;
  char folder_[256] = {};
};

}  // namespace lobby
