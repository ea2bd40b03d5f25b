// Which of SDL's audio drivers the default output tries.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace bass {

// The SDL_AUDIODRIVER list for the default output, from SDL's drivers in
// SDL's order: empty for SDL's own choice, nothing when none can play.
// SDL's ALSA driver, once started, quits only when its device watcher next
// wakes (up to 100 ms), so where ALSA's default output does not open it is
// left out, with sndio, which plays through ALSA here. The file and silent
// drivers are never the default output.
std::optional<std::string> DefaultOutputDrivers(const std::vector<std::string>& sdl_drivers, bool alsa_plays);

// ALSA's reports go to the debugger output instead of standard error (a
// machine without a sound card gives eight lines). Once per process.
void RouteAlsaReports();

// Whether ALSA's default output (AUDIODEV, as SDL reads it, or "default")
// can be opened: true where a sound card exists without opening anything;
// without one, only a plug-in device behind the name opens.
bool AlsaOutputOpens();

}  // namespace bass
