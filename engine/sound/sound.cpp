#include "engine/sound/sound.h"
#include "engine/sound/sound_generation.h"

#include "base/system.h"
#include "engine/base/utility.h"
#include "engine/log/engine_log.h"
#include "engine/pack/resource_packs.h"
#include "sound/sound_internal.h"

#include <algorithm>
#include <cstdio>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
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

// Writes a loader line to the log the texts name.
template <typename... Args>
void LogLine(const SoundLogTexts& texts, const char* format, Args... args) {
  if (texts.writeLog != nullptr)
    texts.writeLog(0, format, args...);
  else
    WriteLog(0, format, args...);
}

// The log lines of a load: written at once, or kept until the thread that
// waits for a start on a thread of its own writes them (the logs are
// written by the threads that use the engine, never by the loader).
class LoadLog {
 public:
  LoadLog(const SoundLogTexts& texts, bool keep) : texts_(texts), keep_(keep) {}

  const SoundLogTexts& Texts() const { return texts_; }
  template <typename... Args>
  void Line(const char* format, Args... args) {
    if (!keep_) return LogLine(texts_, format, args...);
    int length = std::snprintf(nullptr, 0, format, args...);
    if (length < 0) return;
    std::string line(static_cast<size_t>(length), '\0');
    std::snprintf(line.data(), line.size() + 1, format, args...);
    kept_.push_back(std::move(line));
  }
  void WriteKept() {
    for (const std::string& line : kept_) LogLine(texts_, "%s", line.c_str());
    kept_.clear();
  }

 private:
  SoundLogTexts texts_;  // a copy: a start outlives its caller's call
  bool keep_;
  std::vector<std::string> kept_;
};

// Loads the library into `sound`, which holds none.
BOOL Load(SoundModule& sound, const char* name, DWORD frequency, LoadLog& log, HWND owner) {
  const char* file = name != nullptr && name[0] != 0 ? name : kDefaultModule;
  HMODULE library = sys::LoadLibrary(file);
  if (library == 0) {
    log.Line(log.Texts().missingModule, file);
    return FALSE;
  }
  auto get_version = reinterpret_cast<decltype(&::BASS_GetVersion)>(sys::GetProcAddress(library, "BASS_GetVersion"));
  DWORD version = get_version != nullptr ? get_version() : 0;
  if ((version >> 16) != BASS_VERSION_MAJOR_MINOR) {
    log.Line(log.Texts().wrongVersion, file);
    sys::FreeLibrary(library);
    return FALSE;
  }
  SoundFunctions& f = sound.functions;
#define ENGINE_SOUND_BIND(entry) \
  f.entry = reinterpret_cast<decltype(f.entry)>(sys::GetProcAddress(library, "BASS_" #entry));
  ENGINE_SOUND_ENTRY_POINTS(ENGINE_SOUND_BIND)
#undef ENGINE_SOUND_BIND
  sound.library = library;
  sound.no_sound = false;
  if (!f.Init || !f.Init(BASS_DEVICE_DEFAULT, frequency, 0, owner, nullptr)) {
    log.Line("%s", log.Texts().noDevice);
    if (f.Init) f.Init(BASS_DEVICE_NOSOUND, frequency, 0, owner, nullptr);
    sound.no_sound = true;
  }
  if constexpr (kSoundAsksErrorCode)
    sound.errorGetCode = reinterpret_cast<int (*)()>(sys::GetProcAddress(library, "BASS_ErrorGetCode"));
  if (f.SetConfig) {
    f.SetConfig(BASS_CONFIG_GVOL_SAMPLE, 100);
    f.SetConfig(BASS_CONFIG_GVOL_STREAM, 100);
  }
  return TRUE;
}

SoundModule g_sound;

// A load of g_sound on a thread of its own. While it runs only that thread
// touches g_sound; the join publishes what it wrote to the waiting thread,
// which then writes the load's log lines.
class SoundStart {
 public:
  SoundStart() = default;
  SoundStart(const SoundStart&) = delete;
  SoundStart& operator=(const SoundStart&) = delete;
  // At the program's exit a running load is waited for; its lines are
  // dropped with the log.
  ~SoundStart() {
    std::lock_guard<std::mutex> guard(lock_);
    if (thread_.joinable()) thread_.join();
  }

  // Waits for a running load, then loads on the thread unless a module is
  // loaded.
  void Launch(const char* name, DWORD frequency, const SoundLogTexts& texts, HWND owner) {
    std::lock_guard<std::mutex> guard(lock_);
    SettleLocked();
    if (g_sound.library != 0) return;
    log_.emplace(texts, true);
    thread_ = std::thread([this, file = std::string(name != nullptr ? name : ""), frequency, owner] {
      Load(g_sound, file.c_str(), frequency, *log_, owner);
    });
  }
  // Waits for a running load and writes its log lines.
  void Settle() {
    std::lock_guard<std::mutex> guard(lock_);
    SettleLocked();
  }

 private:
  void SettleLocked() {
    if (!thread_.joinable()) return;
    thread_.join();
    log_->WriteKept();
    log_.reset();
  }

  std::mutex lock_;
  std::optional<LoadLog> log_;
  std::thread thread_;
};

// Declared after g_sound: destroyed first, so a load running at the exit
// ends before g_sound goes.
SoundStart g_start;

// The module, once a start on a thread of its own has ended: every use of
// g_sound outside the loader goes through here.
SoundModule& Sound() {
  g_start.Settle();
  return g_sound;
}

// The library's error code on the effect loader's fallback; the answer is
// not used.
void AskErrorCode(const SoundModule& sound) {
  if (sound.errorGetCode != nullptr) sound.errorGetCode();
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

bool Usable(const SoundModule& sound) { return sound.library != 0 && !sound.no_sound; }

// Makes a sample of data that only a decoding stream reads: the sample
// receives exactly the bytes the decoder gives, in the decoder's format.
HSAMPLE SampleFromDecoder(const SoundModule& sound, const SourceBytes& bytes, bool* out_of_memory) {
  const SoundFunctions& f = sound.functions;
  if (!f.StreamCreateFile) return 0;
  HSTREAM decoder = f.StreamCreateFile(TRUE, bytes.data, 0, bytes.size, BASS_STREAM_DECODE);
  AskErrorCode(sound);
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
    AskErrorCode(sound);
    *out_of_memory = true;
  }
  if (f.StreamFree) f.StreamFree(decoder);
  return sample;
}

}  // namespace

namespace sound_internal {
size_t KeptStreamCount() { return Sound().kept.size(); }
}  // namespace sound_internal

BOOL LoadSoundModule(const char* name, DWORD frequency, const SoundLogTexts& texts, HWND owner) {
  SoundModule& sound = Sound();
  if (sound.library != 0) return TRUE;
  LoadLog log(texts, false);
  return Load(sound, name, frequency, log, owner);
}

void StartSoundModule(const char* name, DWORD frequency, const SoundLogTexts& texts, HWND owner) {
  g_start.Launch(name, frequency, texts, owner);
}

BOOL UnloadSoundModule() {
  SoundModule& sound = Sound();
  if (sound.library == 0) return TRUE;
  const SoundFunctions& f = sound.functions;
  if (f.Stop) f.Stop();
  if (f.Free) f.Free();
  sys::FreeLibrary(sound.library);
  sound.library = 0;
  sound.functions = SoundFunctions{};
  sound.errorGetCode = nullptr;
  sound.no_sound = false;
  for (const KeptStream& kept : sound.kept) kept.free(kept.bytes);
  sound.kept.clear();
  return TRUE;
}

const SoundFunctions* GetSoundFunctions() {
  SoundModule& sound = Sound();
  return sound.library != 0 ? &sound.functions : nullptr;
}

HMODULE GetSoundModuleHandle() { return Sound().library; }

bool IsOnNoSoundDevice() {
  const SoundModule& sound = Sound();
  return sound.library != 0 && sound.no_sound;
}

HSAMPLE LoadSoundEffect(const void* source, DWORD size, const SoundLogTexts& texts, const SoundFileReader& reader) {
  const SoundModule& sound = Sound();
  if (!Usable(sound)) return 0;
  SourceBytes bytes(source, size, reader);
  if (bytes.data == nullptr) return 0;
  const SoundFunctions& f = sound.functions;
  HSAMPLE sample =
      f.SampleLoad ? f.SampleLoad(TRUE, bytes.data, 0, bytes.size, kEffectPlaybacks, BASS_SAMPLE_OVER_VOL) : 0;
  if (sample != 0) return sample;
  AskErrorCode(sound);
  bool out_of_memory = false;
  sample = SampleFromDecoder(sound, bytes, &out_of_memory);
  if (out_of_memory) LogLine(texts, "%s", texts.noMemory);
  else if (sample == 0 && size == 0) LogLine(texts, texts.effectFile, static_cast<const char*>(source));
  else if (sample == 0) LogLine(texts, texts.effectMemory, static_cast<int>(size));
  return sample;
}

void FreeSoundEffect(HSAMPLE sample) {
  const SoundModule& sound = Sound();
  if (sound.library != 0 && sound.functions.SampleFree) sound.functions.SampleFree(sample);
}

HCHANNEL PlaySoundEffect(HSAMPLE sample) {
  const SoundModule& sound = Sound();
  const SoundFunctions& f = sound.functions;
  if (sound.library == 0 || !f.SampleGetChannel) return 0;
  HCHANNEL channel = f.SampleGetChannel(sample, FALSE);
  if (f.ChannelPlay) f.ChannelPlay(channel, TRUE);
  return channel;
}

HSTREAM LoadSoundStream(const void* source, DWORD size, const SoundLogTexts& texts, const SoundFileReader& reader) {
  SoundModule& sound = Sound();
  if (!Usable(sound)) return 0;
  SourceBytes bytes(source, size, reader);
  const SoundFunctions& f = sound.functions;
  HSTREAM stream = bytes.data != nullptr && f.StreamCreateFile
                       ? f.StreamCreateFile(TRUE, bytes.data, 0, bytes.size, 0)
                       : 0;
  if (stream == 0) {
    if (size != 0) LogLine(texts, texts.streamMemory, static_cast<int>(size));
    else LogLine(texts, texts.streamFile, source ? static_cast<const char*>(source) : "");
    return 0;
  }
  if (size == 0) sound.kept.push_back(KeptStream{stream, bytes.Release(), reader.free});
  return stream;
}

BOOL FreeSoundStream(HSTREAM stream) {
  SoundModule& sound = Sound();
  if (sound.library == 0 || !sound.functions.StreamFree) return FALSE;
  // The library may read the kept bytes until the stream is gone.
  BOOL result = sound.functions.StreamFree(stream);
  auto kept = std::find_if(sound.kept.begin(), sound.kept.end(),
                           [stream](const KeptStream& k) { return k.stream == stream; });
  if (kept != sound.kept.end()) {
    kept->free(kept->bytes);
    sound.kept.erase(kept);
  }
  return result;
}

}  // namespace engine
