/*
 * Sets up a shell window with the chess skin and sounds, drives it with mouse events and reports
 * which effects were played. SetUp names a log file in the environment, loads the recording audio
 * module, then registers the looks and one sample per sound name. TakeSounds reads that log, turns
 * the sample handles in it back into resource names and deletes it. The mouse and drawing helpers
 * need the window that OpenWindow makes.
 */
#include "table_fixture.h"

#include "chess/engine/gui_shell.h"
#include "chess/engine/resource_manager.h"
#include "chess/engine/sound.h"
#include "platform/user/input.h"
#include "resource_fixture.h"
#include "test_support.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>

namespace chess::table::test {

namespace {

constexpr DWORD kTexture = 1, kAnimation = 2, kEffect = 3;

// SetUp registers these names and TakeSounds looks their handles up again, so a sound missing here
// would be reported as "sample" and a number instead of its name.
const char* const kSounds[] = {"Sound.cannot", "Sound.snd_mousedown", "Sound.R1", "Sound.R2", "Sound.R3",
                               "Sound.R4",     "Sound.R5",            "Sound.R6", "Sound.R7", "Sound.R8",
                               "Sound.R9",     "Sound.R10"};

// A file that cannot be opened gives an empty string: LoadChessLooks fails on that, while
// TakeSounds takes it as no sounds played.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// An animation whose frames are the strip's pieces side by side.
void LoadStrip(const std::string& name, const std::string& png, int frames, int width, int height) {
  std::string texture = name + "_strip";
  // With the dots replaced, the only dot in the script's texture reference is the one after
  // _GLOBAL: "a.b" becomes "a_b_strip".
  for (char& c : texture)
    if (c == '.') c = '_';
  ASSERT_TRUE(chess::engine::LoadResource(kTexture, texture.c_str(), png.data(), static_cast<DWORD>(png.size())));
  // This generation reads animation scripts only.
  std::string script = "<animation size=\"0, 0\">";
  // Frame i starts i widths from the left: with a width of 40 the third frame's rectangle begins
  // at 80.
  for (int i = 0; i < frames; ++i)
    script += "<aniframe texture=\"_GLOBAL." + texture + "\" rectangle=\"" + std::to_string(i * width) + ", 0, " +
              std::to_string(width) + ", " + std::to_string(height) + "\" delaytime=\"2\" alpha=\"255\"/>";
  script += "</animation>";
  ASSERT_TRUE(
      chess::engine::LoadResource(kAnimation, name.c_str(), script.data(), static_cast<DWORD>(script.size())))
      << name;
}

}  // namespace

void LoadChessLooks() {
  std::istringstream list(ReadFile(std::string(CHESS_SKIN) + "/looks.txt"));
  std::string line;
  while (std::getline(list, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream fields(line);
    std::string kind, name, file;
    int frames = 0, width = 0, height = 0;
    // The file name comes last, so a texture line must carry the three numbers as well, though
    // only strips use them.
    fields >> kind >> name >> frames >> width >> height >> file;
    const std::string png = ReadFile(std::string(CHESS_SKIN) + "/" + file);
    ASSERT_FALSE(png.empty()) << file;
    if (kind == "texture")
      ASSERT_TRUE(chess::engine::LoadResource(kTexture, name.c_str(), png.data(), static_cast<DWORD>(png.size())));
    else
      LoadStrip(name, png, frames, width, height);
  }
}

void TableTest::SetUp() {
  ShellTest::SetUp();
  calls_ = ::engine::test::LinuxForm(folder_) + "/sound-calls.txt";
  // Set before the module is loaded, so that the path is there from its first call.
  setenv("RECORDING_SOUND_LOG", calls_.c_str(), 1);
  ASSERT_TRUE(chess::engine::LoadSoundModule("RecordingSound.dll", 44100));
  LoadChessLooks();
  for (const char* name : kSounds) {
    const std::string sample = std::string("SAMP-") + name;
    ASSERT_TRUE(chess::engine::LoadResource(kEffect, name, sample.data(), static_cast<DWORD>(sample.size())));
  }
  // Drops the calls logged during setup, so a test's first TakeSounds reports only its own
  // effects.
  TakeSounds();
}

void TableTest::TearDown() {
  // Every engine log line still untaken fails the test, so a test that expects one must take it
  // first.
  for (const std::string& line : TakeLog()) ADD_FAILURE() << "engine log: " << line;
  ReleaseCapture();
  ShellTest::TearDown();
  unsetenv("RECORDING_SOUND_LOG");
}

void TableTest::OpenWindow(int32_t width, int32_t height) {
  MakeWindow(width, height);
  StartShell(100);
}

// Sent, not posted: the tick has been handled when this returns.
void TableTest::Tick() { SendMessageA(window_, chess::engine::kShellTickMessage, 0, 0); }

// The tick after the first move updates the shell's mouse state, and the second move to the same
// point then arrives with that state in place.
void TableTest::Over(int32_t x, int32_t y) {
  MoveTo(x, y);
  Tick();
  MoveTo(x, y);
}

// Clicks wherever the mouse was last moved, with no tick between down and up.
void TableTest::Press(bool left) {
  const auto button = left ? platform::user::MouseButton::Left : platform::user::MouseButton::Right;
  Button(button, true);
  Button(button, false);
}

void TableTest::Draw() {
  // Without this, Render could leave out areas that have not changed.
  shell()->GetSurface()->InvalidateAll();
  shell()->Render();
}

std::vector<std::string> TableTest::TakeSounds() {
  std::map<uintptr_t, std::string> names;
  for (const char* name : kSounds)
    names[reinterpret_cast<uintptr_t>(chess::engine::GetResource(kEffect, name))] = name;
  const std::string text = ReadFile(calls_);
  std::remove(calls_.c_str());
  std::vector<std::string> played;
  std::istringstream lines(text);
  std::string line;
  const std::string call = "BASS_SampleGetChannel(";
  while (std::getline(lines, line)) {
    // Keeps only lines that begin with the call; strtoul then reads the decimal handle and stops
    // at the first character that is no digit.
    if (line.rfind(call, 0) != 0) continue;
    const uintptr_t sample = std::strtoul(line.c_str() + call.size(), nullptr, 10);
    played.push_back(names.count(sample) ? names[sample] : "sample " + std::to_string(sample));
  }
  return played;
}

}  // namespace chess::table::test
