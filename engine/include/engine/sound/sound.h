// Sound effects and music streams through the audio library, loaded at run
// time by file name. Sample, channel and stream handles are the library's;
// 0 means failure.
#pragma once

#include "platform/vendor/bass.h"
#include "platform/wintypes.h"

namespace engine {

// The library's entry points, each bound by its exact name; one the library
// does not export stays null.
#define ENGINE_SOUND_ENTRY_POINTS(X)                                                                              \
  X(GetVersion) X(GetDeviceDescription) X(Init) X(Free) X(Start) X(Pause) X(Stop) X(SetConfig) X(GetConfig)        \
  X(SampleLoad) X(SampleCreate) X(SampleCreateDone) X(SampleGetInfo) X(SampleGetChannel) X(SampleFree)            \
  X(StreamCreateFile) X(StreamFree) X(ChannelGetInfo) X(ChannelGetAttributes) X(ChannelSetAttributes)             \
  X(ChannelSlideAttributes) X(ChannelIsSliding) X(ChannelSetFlags) X(ChannelGetData) X(ChannelPlay)               \
  X(ChannelPause) X(ChannelStop) X(ChannelIsActive) X(ChannelGetLength) X(ChannelGetPosition)                     \
  X(ChannelSetPosition) X(ChannelSeconds2Bytes) X(ChannelBytes2Seconds)

struct SoundFunctions {
#define ENGINE_SOUND_FIELD(name) decltype(&::BASS_##name) name = nullptr;
  ENGINE_SOUND_ENTRY_POINTS(ENGINE_SOUND_FIELD)
#undef ENGINE_SOUND_FIELD
};

// The log lines of the loaders; later engine generations word them apart.
struct SoundLogTexts {
  const char* missingModule;  // %s: the file name
  const char* wrongVersion;   // %s: the file name
  const char* noDevice;
  const char* noMemory;
  const char* effectFile;     // %s: the file name
  const char* effectMemory;   // %d: the size
  const char* streamFile;     // %s: the file name
  const char* streamMemory;   // %d: the size
  // The log the lines go to; null: the core's WriteLog.
  int (*writeLog)(int level, const char* format, ...) = nullptr;
};
// The core's own texts ("Can't load sound module %s!" ...).
extern const SoundLogTexts kSoundLogTexts;

// Loads the library (null or empty: "BASS.DLL"), requires version 2.3, binds
// the entry points and starts the default output at `frequency`; when that
// fails the no-sound device is used and the load still succeeds. 1 when a
// module is loaded (also when it already was), else 0.
// `owner` is handed to the library's start.
BOOL LoadSoundModule(const char* name, DWORD frequency, const SoundLogTexts& texts = kSoundLogTexts,
                     HWND owner = 0);
// LoadSoundModule on a thread of its own; returns at once. Every other call
// of this module (also a second start) first waits for the load to end, and
// sees the module as the load left it; the load's log lines are written
// then, by the waiting thread. `texts` is copied, the strings it points to
// must stay alive.
void StartSoundModule(const char* name, DWORD frequency, const SoundLogTexts& texts = kSoundLogTexts,
                      HWND owner = 0);
// Stops and frees the library and the stream memory kept for it. Always 1.
BOOL UnloadSoundModule();
// The bound entry points while a module is loaded, else null.
const SoundFunctions* GetSoundFunctions();
// The loaded library (0 when none), for entry points a generation binds
// beyond these.
HMODULE GetSoundModuleHandle();
// Whether the loaded library runs on its no-sound device.
bool IsOnNoSoundDevice();

// How the loaders read a file source whole, and give the bytes back. The
// core's reads through its packs and the disk.
struct SoundFileReader {
  void* (*read)(const char* name, DWORD* size);
  void (*free)(void* bytes);
};
extern const SoundFileReader kSoundFileReader;

// Size 0: `source` is a file name, read through the packs and the disk;
// otherwise a memory block of `size` bytes. 0 without a module, on the
// no-sound device, or when the data cannot be loaded.
HSAMPLE LoadSoundEffect(const void* source, DWORD size, const SoundLogTexts& texts = kSoundLogTexts,
                        const SoundFileReader& reader = kSoundFileReader);
void FreeSoundEffect(HSAMPLE sample);
// A channel of the sample, played from the start; 0 without a module.
HCHANNEL PlaySoundEffect(HSAMPLE sample);
// Same two forms as effects. A stream read from a file keeps the file's
// bytes until it is freed; one made from memory plays the caller's block,
// which must stay alive until then.
HSTREAM LoadSoundStream(const void* source, DWORD size, const SoundLogTexts& texts = kSoundLogTexts,
                        const SoundFileReader& reader = kSoundFileReader);
// The result of freeing the stream; 0 without a module.
BOOL FreeSoundStream(HSTREAM stream);

}  // namespace engine
