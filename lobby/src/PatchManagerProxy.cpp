#include "lobby/PatchManagerProxy.h"

#include <utility>

namespace lobby {

namespace {

PatchManagerFactory g_factory = nullptr;

}  // namespace

PatchManagerFactory SetPatchManagerFactory(PatchManagerFactory factory) { return std::exchange(g_factory, factory); }

PatchManagerProxy* CreatePatchManagerProxy() { return g_factory != nullptr ? g_factory() : nullptr; }

}  // namespace lobby
