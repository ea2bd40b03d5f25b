// The plain resource functions: each forwards to the process's manager.
#include "doudizhu/engine/core/engine_core.h"

#include "doudizhu/engine/animation/animation.h"
#include "doudizhu/engine/resource/resource_manager.h"

namespace doudizhu::engine {

// The manager is fetched anew on each call and not kept; without one the answer is 0.
int LoadResourceList(const char* list, DWORD size, const char* pack_password) {
  ResourceManager* manager = GetResourceManager();
  return manager != nullptr ? manager->LoadResourceList(list, size, pack_password) : 0;
}

int AddResource(int32_t kind, const char* name, const char* file_name) {
  ResourceManager* manager = GetResourceManager();
  return manager != nullptr ? manager->AttachResource(kind, name, file_name) : 0;
}

int LoadAllResources(HWND window) {
  ResourceManager* manager = GetResourceManager();
  return manager != nullptr ? manager->LoadAll(window) : 0;
}

int BuildResourcePack(const char* pack, const char* password, const char* list) {
  ResourceManager* manager = GetResourceManager();
  return manager != nullptr ? manager->BuildResourcePack(pack, password, list) : 0;
}

int LoadNextResource() {
  ResourceManager* manager = GetResourceManager();
  return manager != nullptr ? manager->LoadNext() : 0;
}

// A 0 can also mean that there is no manager, so by itself it does not prove that loading is
// complete.
int GetPendingResourceCount() {
  ResourceManager* manager = GetResourceManager();
  return manager != nullptr ? manager->PendingCount() : 0;
}

int GetResourceCount(int32_t kind) {
  ResourceManager* manager = GetResourceManager();
  return manager != nullptr ? manager->Count(kind) : 0;
}

// The source is an untyped pointer with a size, and both are passed on unread; their meaning for a
// given kind is up to the manager.
int LoadResourceFromFile(int32_t kind, const char* name, const void* source, DWORD size) {
  ResourceManager* manager = GetResourceManager();
  return manager != nullptr ? manager->LoadResource(kind, name, source, size) : 0;
}

int LoadResourceFromModule(int32_t kind, const char* name, HMODULE module, const char* type, int identifier) {
  ResourceManager* manager = GetResourceManager();
  return manager != nullptr ? manager->LoadModuleResource(kind, name, module, type, identifier) : 0;
}

// Takes the module directly and asks for no manager, unlike the loading function above.
const void* GetModuleResourceData(HMODULE module, const char* type, int identifier, DWORD* size) {
  return LoadModuleResourceData(module, type, identifier, size);
}

// One integer type carries the object whatever its kind, so the caller must cast it according to
// the kind it asked for.
uintptr_t FindResourceObject(int32_t kind, const char* name) {
  ResourceManager* manager = GetResourceManager();
  return manager != nullptr ? manager->GetResource(kind, name) : 0;
}

int BindAnimation(AnimationState* state, const char* name, int32_t first, int32_t count) {
  ResourceManager* manager = GetResourceManager();
  return manager != nullptr ? manager->CreateAnimation(state, name, first, count) : 0;
}

// Six neighbouring arguments share one type, so a swapped pair would still compile; keep their
// order equal to the manager's.
int BindTexture(AnimationState* state, const char* texture, int32_t x, int32_t y, int32_t width, int32_t height,
                int32_t a, int32_t b, uint8_t alpha) {
  ResourceManager* manager = GetResourceManager();
  return manager != nullptr ? manager->CreateTextureAnimation(state, texture, x, y, width, height, a, b, alpha) : 0;
}

// Returns an untyped pointer, null when there is no manager.
void* FindAnimation(const char* name) {
  ResourceManager* manager = GetResourceManager();
  return manager != nullptr ? manager->GetAnimation(name) : nullptr;
}

// The name goes straight to the image converter and is not looked up in the manager, so no loaded
// resource is needed here.
int SaveAnimationData(const char* name, const char* output, int option) {
  return ConvertImageToQmx(name, output, option);
}

// Also bypasses the manager; the converter's result is returned unchanged.
int ExportAnimation(const char* name, const char* output) {
  return ConvertAnimationScript(name, output);
}

}  // namespace doudizhu::engine
