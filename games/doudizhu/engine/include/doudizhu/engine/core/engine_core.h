// The engine core: start and release behind the engine's version word, the
// process-wide values (instance, main window, sound switch), the random
// numbers, the processor probes, the path functions and the plain resource
// functions over the process's resource manager.
#pragma once

#include "platform/wintypes.h"

#include <cstdint>

namespace doudizhu::engine {

class AnimationState;

inline constexpr uint32_t kEngineVersion = 0x010104B4;  // 1.1.1204

struct EngineConfig {
  uint32_t reserved = 0;
  uint32_t soundOn = 0;
  uint32_t noLog = 0;
  uint32_t console = 0;
  const char* soundLibrary = nullptr;  // null or empty: "BASS.DLL"
};

// 1 when started; 0 for a wrong version word, a log that cannot be made or
// opened, or a scene or sound library that fails (the partial start is
// released).
int StartEngineCore(uint32_t version, HINSTANCE instance, HWND main_window, int32_t width, int32_t height,
                    EngineConfig* config);
// 0 for a wrong version word (nothing is done), else 1.
int ReleaseEngineCore(uint32_t version);
HWND GetMainWindow();
HINSTANCE GetEngineInstance();
int IsSoundSystemOn();
void DestroyMainWindow();

// Seed 0: the tick count. Returns the seed.
uint32_t SeedRandom(uint32_t seed);
// low .. high inclusive; low when high is below low.
int32_t RandomInt(int32_t low, int32_t high);
float RandomFloat(float low, float high);

// 0 on 386 and 486 processors, else the EDX bits of CPUID leaf 1.
uint32_t GetCpuFeatures();
// -1 without a time-stamp counter; measures for one second.
int32_t GetCpuSpeedMHz();

// The program file's folder with its trailing backslash.
const char* GetModuleFolder();
// Both return a shared buffer that the next call overwrites; null for a
// null path. ResolvePath also copies at most 259 characters and a
// terminator into `out` when given.
const char* NormalizePath(const char* path, const char* base);
const char* ResolvePath(const char* path, char* out);

// Forwarders to the process's resource manager; 0 (null) without one.
int LoadResourceList(const char* list, DWORD size, const char* pack_password);
int AddResource(int32_t kind, const char* name, const char* file_name);
int LoadAllResources(HWND window);
int BuildResourcePack(const char* pack, const char* password, const char* list);
int LoadNextResource();
int GetPendingResourceCount();
int GetResourceCount(int32_t kind);
int LoadResourceFromFile(int32_t kind, const char* name, const void* source, DWORD size);
int LoadResourceFromModule(int32_t kind, const char* name, HMODULE module, const char* type, int identifier);
const void* GetModuleResourceData(HMODULE module, const char* type, int identifier, DWORD* size);
uintptr_t FindResourceObject(int32_t kind, const char* name);
int BindAnimation(AnimationState* state, const char* name, int32_t first, int32_t count);
int BindTexture(AnimationState* state, const char* texture, int32_t x, int32_t y, int32_t width, int32_t height,
                int32_t a, int32_t b, uint8_t alpha);
void* FindAnimation(const char* name);
// The image file `name` as a QMX file (null output: name + ".qmx"),
// compressed when `option` is 1; 1 when saved.
int SaveAnimationData(const char* name, const char* output, int option);
// The animation script `name` as an ".ani" file (null output: name +
// ".ani"); 1 when written.
int ExportAnimation(const char* name, const char* output);

}  // namespace doudizhu::engine
