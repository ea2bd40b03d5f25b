/*
 * Chooses which SDL audio drivers to try and probes whether ALSA has an output, reaching libasound
 * through pointers looked up at run time, so the library need not be installed. The probe and the
 * error routing share one loaded copy; the choice of drivers depends only on its arguments.
 */
#include "drivers.h"

#include "platform/kernel/debug.h"

#include <dlfcn.h>

#include <cstdarg>
#include <cstdio>
#include <cstdlib>

namespace bass {
namespace {

// libasound, loaded as SDL's ALSA driver loads it and left loaded.
struct Alsa {
  using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
  int (*set_error_handler)(Handler) = nullptr;
  int (*card_next)(int*) = nullptr;
  int (*pcm_open)(void**, const char*, int, int) = nullptr;
  int (*pcm_close)(void*) = nullptr;

  static const Alsa& Get() {
    static const Alsa alsa;
    return alsa;
  }

 private:
  // When the library or a symbol is not found, the pointers concerned stay null, so callers must
  // test them before use.
  Alsa() {
    void* library = dlopen("libasound.so.2", RTLD_NOW | RTLD_GLOBAL);
    if (library == nullptr) return;
    set_error_handler = reinterpret_cast<decltype(set_error_handler)>(dlsym(library, "snd_lib_error_set_handler"));
    card_next = reinterpret_cast<decltype(card_next)>(dlsym(library, "snd_card_next"));
    pcm_open = reinterpret_cast<decltype(pcm_open)>(dlsym(library, "snd_pcm_open"));
    pcm_close = reinterpret_cast<decltype(pcm_close)>(dlsym(library, "snd_pcm_close"));
  }
};

void AlsaReport(const char*, int, const char*, int, const char* format, ...) {
  char text[512];
  va_list args;
  va_start(args, format);
  std::vsnprintf(text, sizeof text, format, args);
  va_end(args);
  OutputDebugStringA(("ALSA: " + std::string(text) + "\n").c_str());
}

}  // namespace

// With alsa_plays false, "pulseaudio", "alsa", "jack", "dummy" gives "pulseaudio,jack"; nullopt
// means that no name was left.
std::optional<std::string> DefaultOutputDrivers(const std::vector<std::string>& sdl_drivers, bool alsa_plays) {
  if (alsa_plays) return std::string();
  std::string list;
  for (const std::string& name : sdl_drivers) {
    if (name == "alsa" || name == "sndio" || name == "disk" || name == "dummy") continue;
    if (!list.empty()) list += ',';
    list += name;
  }
  if (list.empty()) return std::nullopt;
  return list;
}

void RouteAlsaReports() {
  // A static's initializer runs once, even with several threads, so later calls do nothing.
  static const bool routed = [] {
    const Alsa& alsa = Alsa::Get();
    return alsa.set_error_handler != nullptr && alsa.set_error_handler(&AlsaReport) == 0;
  }();
  (void)routed;
}

bool AlsaOutputOpens() {
  const Alsa& alsa = Alsa::Get();
  if (alsa.card_next == nullptr || alsa.pcm_open == nullptr || alsa.pcm_close == nullptr) return false;
  int card = -1;
  // Starting from -1 asks for the first card; card stays -1 when there is none, and then a device
  // that needs no card may still open below.
  if (alsa.card_next(&card) == 0 && card >= 0) return true;
  constexpr int kPlayback = 0, kNonBlocking = 1;  // SND_PCM_STREAM_PLAYBACK, SND_PCM_NONBLOCK
  const char* name = std::getenv("AUDIODEV");
  void* pcm = nullptr;
  // An empty AUDIODEV counts as unset. Non-blocking mode keeps the open from waiting on a busy
  // device.
  if (alsa.pcm_open(&pcm, name != nullptr && *name != 0 ? name : "default", kPlayback, kNonBlocking) != 0) return false;
  alsa.pcm_close(pcm);
  return true;
}

}  // namespace bass
