#include "engine/sound/sound.h"
#include "engine/sound/sound_generation.h"

#include "base/system.h"
#include "engine/base/utility.h"
#include "engine/log/engine_log.h"
#include "engine/pack/resource_packs.h"
#include "sound/sound_internal.h"

#include <algorithm>
#include <vector>

namespace engine {

const SoundLogTexts kSoundLogTexts = {
    "Can't load sound module %s!",
    "Incorrect sound module %s version!",
    "Sound system init failed, using no sound!",
    "Can't create sound effect: Not enough memory!",
    "Can't load effect! filename = %s",
    "Can't load effect! memory size = %d",
    "Can't load stream! filename = %s",
    "Can't load stream! memory size = %d",
};

namespace {

void* ReadEngineFile(const char* name, DWORD* size) { return LoadDiskFile(name, size, FALSE); }
void FreeEngineFile(void* bytes) { SafeFree(bytes); }

}  // namespace

const SoundFileReader kSoundFileReader = {ReadEngineFile, FreeEngineFile};

namespace {

constexpr const char* kDefaultModule = "BASS.DLL";
constexpr DWORD kEffectPlaybacks = 4;

struct KeptStream {
  HSTREAM stream;
  void* bytes;
  void (*free)(void* bytes);
};

struct SoundModule {
  HMODULE library = 0;
  SoundFunctions functions;
  bool no_sound = false;
  std::vector<KeptStream> kept;
  int (*errorGetCode)() = nullptr;  // bound after BASS_Init where asked
};

SoundModule g_sound;

// The library's error code on the effect loader's fallback; the answer is
// not used.
void AskErrorCode() {
  if (g_sound.errorGetCode != nullptr) g_sound.errorGetCode();
}

// The bytes of an effect or stream source: a file read whole (owned) or the
// caller's block.
struct SourceBytes {
  const void* data = nullptr;
  DWORD size = 0;
  void* owned = nullptr;
  const SoundFileReader& reader;

  SourceBytes(const void* source, DWORD given, const SoundFileReader& file_reader) : reader(file_reader) {
    if (given != 0) {
      data = source;
      size = given;
    } else if (source != nullptr) {
      owned = reader.read(static_cast<const char*>(source), &size);
      data = owned;
    }
  }
  ~SourceBytes() {
    if (owned != nullptr) reader.free(owned);
  }
  SourceBytes(const SourceBytes&) = delete;
  SourceBytes& operator=(const SourceBytes&) = delete;
  // Hands the file's bytes over to the caller.
  void* Release() {
    void* bytes = owned;
    owned = nullptr;
    return bytes;
  }
};

// Writes a loader line to the log the texts name.
template <typename... Args>
void LogLine(const SoundLogTexts& texts, const char* format, Args... args) {
  if (texts.writeLog != nullptr)
    texts.writeLog(0, format, args...);
  else
    WriteLog(0, format, args...);
}

bool Usable() { return g_sound.library != 0 && !g_sound.no_sound; }

// Makes a sample of data that only a decoding stream reads: the sample
// receives exactly the bytes the decoder gives, in the decoder's format.
HSAMPLE SampleFromDecoder(const SourceBytes& bytes, bool* out_of_memory) {
  const SoundFunctions& f = g_sound.functions;
  if (!f.StreamCreateFile) return 0;
  HSTREAM decoder = f.StreamCreateFile(TRUE, bytes.data, 0, bytes.size, BASS_STREAM_DECODE);
  AskErrorCode();
  if (decoder == 0) return 0;
  QWORD length = f.ChannelGetLength ? f.ChannelGetLength(decoder) : BASS_QWORD_ERROR;
  BASS_CHANNELINFO info{};
  bool described = f.ChannelGetInfo && f.ChannelGetInfo(decoder, &info);
  void* buffer = nullptr;
  if (described && length != 0 && length < BASS_DWORD_ERROR && f.SampleCreate && f.ChannelGetData &&
      f.SampleCreateDone)
    buffer = f.SampleCreate(static_cast<DWORD>(length), info.freq, info.chans, kEffectPlaybacks,
                            info.flags | BASS_SAMPLE_OVER_VOL);
  HSAMPLE sample = 0;
  if (buffer != nullptr) {
    f.ChannelGetData(decoder, buffer, static_cast<DWORD>(length));
    sample = f.SampleCreateDone();
  } else {
    AskErrorCode();
    *out_of_memory = true;
  }
  if (f.StreamFree) f.StreamFree(decoder);
  return sample;
}

}  // namespace

namespace sound_internal {
size_t KeptStreamCount() { return g_sound.kept.size(); }
}  // namespace sound_internal

BOOL LoadSoundModule(const char* name, DWORD frequency, const SoundLogTexts& texts, HWND owner) {
  if (g_sound.library != 0) return TRUE;
  const char* file = name != nullptr && name[0] != 0 ? name : kDefaultModule;
  HMODULE library = sys::LoadLibrary(file);
  if (library == 0) {
    LogLine(texts, texts.missingModule, file);
    return FALSE;
  }
  auto get_version = reinterpret_cast<decltype(&::BASS_GetVersion)>(sys::GetProcAddress(library, "BASS_GetVersion"));
  DWORD version = get_version != nullptr ? get_version() : 0;
  if ((version >> 16) != BASS_VERSION_MAJOR_MINOR) {
    LogLine(texts, texts.wrongVersion, file);
    sys::FreeLibrary(library);
    return FALSE;
  }
  SoundFunctions& f = g_sound.functions;
#define ENGINE_SOUND_BIND(entry) \
  f.entry = reinterpret_cast<decltype(f.entry)>(sys::GetProcAddress(library, "BASS_" #entry));
  ENGINE_SOUND_ENTRY_POINTS(ENGINE_SOUND_BIND)
#undef ENGINE_SOUND_BIND
  g_sound.library = library;
  g_sound.no_sound = false;
  if (!f.Init || !f.Init(BASS_DEVICE_DEFAULT, frequency, 0, owner, nullptr)) {
    LogLine(texts, "%s", texts.noDevice);
    if (f.Init) f.Init(BASS_DEVICE_NOSOUND, frequency, 0, owner, nullptr);
    g_sound.no_sound = true;
  }
  if constexpr (kSoundAsksErrorCode)
    g_sound.errorGetCode = reinterpret_cast<int (*)()>(sys::GetProcAddress(library, "BASS_ErrorGetCode"));
  if (f.SetConfig) {
    f.SetConfig(BASS_CONFIG_GVOL_SAMPLE, 100);
    f.SetConfig(BASS_CONFIG_GVOL_STREAM, 100);
  }
  return TRUE;
}

BOOL UnloadSoundModule() {
  if (g_sound.library == 0) return TRUE;
  const SoundFunctions& f = g_sound.functions;
  if (f.Stop) f.Stop();
  if (f.Free) f.Free();
  sys::FreeLibrary(g_sound.library);
  g_sound.library = 0;
  g_sound.functions = SoundFunctions{};
  g_sound.errorGetCode = nullptr;
  g_sound.no_sound = false;
  for (const KeptStream& kept : g_sound.kept) kept.free(kept.bytes);
  g_sound.kept.clear();
  return TRUE;
}

const SoundFunctions* GetSoundFunctions() { return g_sound.library != 0 ? &g_sound.functions : nullptr; }

HMODULE GetSoundModuleHandle() { return g_sound.library; }

bool IsOnNoSoundDevice() { return g_sound.library != 0 && g_sound.no_sound; }

HSAMPLE LoadSoundEffect(const void* source, DWORD size, const SoundLogTexts& texts, const SoundFileReader& reader) {
  if (!Usable()) return 0;
  SourceBytes bytes(source, size, reader);
  if (bytes.data == nullptr) return 0;
  const SoundFunctions& f = g_sound.functions;
  HSAMPLE sample =
      f.SampleLoad ? f.SampleLoad(TRUE, bytes.data, 0, bytes.size, kEffectPlaybacks, BASS_SAMPLE_OVER_VOL) : 0;
  if (sample != 0) return sample;
  AskErrorCode();
  bool out_of_memory = false;
  sample = SampleFromDecoder(bytes, &out_of_memory);
  if (out_of_memory) LogLine(texts, "%s", texts.noMemory);
  else if (sample == 0 && size == 0) LogLine(texts, texts.effectFile, static_cast<const char*>(source));
  else if (sample == 0) LogLine(texts, texts.effectMemory, static_cast<int>(size));
  return sample;
}

void FreeSoundEffect(HSAMPLE sample) {
  if (g_sound.library != 0 && g_sound.functions.SampleFree) g_sound.functions.SampleFree(sample);
}

HCHANNEL PlaySoundEffect(HSAMPLE sample) {
  const SoundFunctions& f = g_sound.functions;
  if (g_sound.library == 0 || !f.SampleGetChannel) return 0;
  HCHANNEL channel = f.SampleGetChannel(sample, FALSE);
  if (f.ChannelPlay) f.ChannelPlay(channel, TRUE);
  return channel;
}

HSTREAM LoadSoundStream(const void* source, DWORD size, const SoundLogTexts& texts, const SoundFileReader& reader) {
  if (!Usable()) return 0;
  SourceBytes bytes(source, size, reader);
  const SoundFunctions& f = g_sound.functions;
  HSTREAM stream = bytes.data != nullptr && f.StreamCreateFile
                       ? f.StreamCreateFile(TRUE, bytes.data, 0, bytes.size, 0)
                       : 0;
  if (stream == 0) {
    if (size != 0) LogLine(texts, texts.streamMemory, static_cast<int>(size));
    else LogLine(texts, texts.streamFile, source ? static_cast<const char*>(source) : "");
    return 0;
  }
  if (size == 0) g_sound.kept.push_back(KeptStream{stream, bytes.Release(), reader.free});
  return stream;
}

BOOL FreeSoundStream(HSTREAM stream) {
  if (g_sound.library == 0 || !g_sound.functions.StreamFree) return FALSE;
  // The library may read the kept bytes until the stream is gone.
  BOOL result = g_sound.functions.StreamFree(stream);
  auto kept = std::find_if(g_sound.kept.begin(), g_sound.kept.end(),
                           [stream](const KeptStream& k) { return k.stream == stream; });
  if (kept != g_sound.kept.end()) {
    kept->free(kept->bytes);
    g_sound.kept.erase(kept);
  }
  return result;
}

}  // namespace engine
