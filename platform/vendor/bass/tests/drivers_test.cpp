// The drivers the default output tries: SDL's own choice where ALSA plays,
// else SDL's list without the drivers whose start or end would cost the
// wait for ALSA's device watcher.
#include "drivers.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

TEST(DefaultOutputDrivers, AlsaLeftOutOnlyWhereItCannotPlay) {
  const std::vector<std::string> debian = {"pulseaudio", "alsa", "sndio", "pipewire", "dsp", "disk", "dummy"};
  struct Case {
    std::vector<std::string> drivers;
    bool alsa_plays;
    std::optional<std::string> list;
  } cases[] = {
      {debian, true, ""},
      {debian, false, "pulseaudio,pipewire,dsp"},
      {{"alsa", "pulseaudio"}, false, "pulseaudio"},
      {{"alsa", "sndio", "disk", "dummy"}, false, std::nullopt},
      {{}, false, std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(bass::DefaultOutputDrivers(c.drivers, c.alsa_plays), c.list) << testing::PrintToString(c.drivers);
  }
}

}  // namespace
