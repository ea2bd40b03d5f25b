// Sound of this generation: the core's binding of the audio library (2.3,
// the same 33 entry points in the same order) with this generation's log
// texts and the extended play call.
#pragma once

#include "engine/sound/sound.h"
#include "platform/wintypes.h"

namespace chess::engine {

// This generation's log lines: a final point instead of an exclamation mark.
extern const ::engine::SoundLogTexts kSoundTexts;

// Null or empty name: "BASS.DLL". 1 also when started on the no-sound device.
BOOL LoadSoundModule(const char* file_name, DWORD frequency);
using ::engine::UnloadSoundModule;
HSAMPLE LoadSoundEffect(const void* source, DWORD size);
using ::engine::FreeSoundEffect;
using ::engine::PlaySoundEffect;
// Volume 0..100, pan -100..100, speed 1.0 = the sample's own rate, loop
// nonzero repeats until stopped. 0 without a module.
HCHANNEL PlaySoundEffectEx(HSAMPLE sample, int volume, int pan, float speed, BOOL loop);
HSTREAM LoadSoundStream(const void* source, DWORD size);
using ::engine::FreeSoundStream;

}  // namespace chess::engine
