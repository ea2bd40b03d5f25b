#include "media_driver.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "engine/resource/resource_manager.h"
#include "frame/framework/game_area.h"
#include "frame/framework/game_framework.h"
#include "frame/framework/video_canvas.h"
#include "frame/framework/video_panel.h"
#include "platform/display/display.h"
#include "platform/vendor/anychat_testing.h"

namespace test_game {

namespace anychat = platform::anychat::testing;

namespace {

std::string Env(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

struct DriverState {
  std::streamoff read = 0;  // of the command file
  size_t calls = 0;         // of the SDK's call log
  std::map<uint64_t, std::string> panels;
  // Last recorded PanelPlaces text by the same key as panels. An entry first appears as an empty
  // string, so a panel's first places line is recorded.
  std::map<uint64_t, std::string> places;
  bool started = false;
};

DriverState& State() {
  static DriverState state;
  return state;
}

void AddPlayer(frame::GameFramework* framework, uint32_t low, uint32_t high, uint16_t state, const std::string& name) {
  uint8_t info[frame::kGamePlayerInfoSize] = {};
  std::memcpy(info + frame::player_info::kIdHigh, &high, 4);
  std::memcpy(info + frame::player_info::kIdLow, &low, 4);
  std::memcpy(info + frame::player_info::kNickname, name.data(), std::min<size_t>(name.size(), 63));
  std::memcpy(info + frame::player_info::kState, &state, 2);
  framework->AddPlayer(low, high, info, nullptr);
}

// Arguments that are missing from the line stay 0 or empty. An unknown verb does nothing, yet
// "done" is still recorded, so that line says the command was consumed, not that it succeeded.
void RunCommand(frame::GameFramework* framework, const std::string& line, RecordFn record) {
  std::istringstream in(line);
  std::string verb;
  in >> verb;
  if (verb == "post") {
    unsigned message = 0;
    // Read as signed, so a command can pass -1; the casts then carry it into the message
    // parameters.
    long long w = 0, l = 0;
    in >> message >> w >> l;
    anychat::PostNotice(message, static_cast<WPARAM>(w), static_cast<LPARAM>(l));
  } else if (verb == "result") {
    std::string function;
    unsigned long value = 0;
    in >> function >> value;
    anychat::SetResult(function, static_cast<DWORD>(value));
  } else if (verb == "player") {
    uint32_t low = 0, high = 0, state = 0;
    std::string name;
    in >> low >> high >> state >> name;
    // Preset to the very text DriveMedia builds for a missing panel, so nothing is recorded until
    // a panel appears. For a player already known, emplace keeps the last recorded text.
    State().panels.emplace(frame::PlayerKey(low, high), "nopanel " + std::to_string(low));
    AddPlayer(framework, low, high, static_cast<uint16_t>(state), name);
  } else if (verb == "leave") {
    uint32_t low = 0, high = 0;
    in >> low >> high;
    // The entry in panels stays, so DriveMedia can still record "nopanel" once the framework
    // returns no panel for this player.
    framework->RemovePlayer(low, high, nullptr);
  } else if (verb == "frame") {
    // A 4 x 4 frame of the media user's camera.
    uint32_t user = 0;
    in >> user;
    const uint32_t pixels[16] = {};
    anychat::DeliverFrame(user, 4, 4, pixels, sizeof pixels);
  } else if (verb == "picture") {
    uint32_t low = 0, high = 0;
    std::string name;
    int32_t frame_number = 0;
    in >> low >> high >> name >> frame_number;
    record("picture %u %d", low, framework->SetVideoPanelInfo(low, high, name.c_str(), frame_number));
  } else if (verb == "resize") {
    int32_t width = 0, height = 0;
    in >> width >> height;
    framework->MoveShellWindow(0, 0, width, height, TRUE);
  } else if (verb == "menu") {
    uint32_t command = 0, low = 0, high = 0;
    in >> command >> low >> high;
    // The framework call runs while the arguments are evaluated, so lines it records itself come
    // before this one.
    record("menu %u %u %d", command, low, framework->OnPlayerMenu(command, low, high));
  }
  record("done %s", line.c_str());
}

std::string PanelState(frame::uiVideoPanel* panel) {
  auto shown = [](frame::adapter::Element* e) { return e && e->IsVisible() ? 1 : 0; };
  // Gives "1e" for a shown, enabled button and "0d" for an absent one. The cast requires that the
  // part asked for is a button.
  auto button = [&](frame::uiVideoPanel::Part p) {
    auto* b = static_cast<frame::adapter::Button*>(panel->part(p));
    return std::to_string(shown(b)) + (b && b->IsEnable() ? "e" : "d");
  };
  char text[512];
  // The strings returned by button are temporaries that live until this call ends, which keeps
  // their c_str pointers valid.
  std::snprintf(text, sizeof text,
                "panel %u mode %d shown %d at %d,%d size %dx%d canvas %d open %s close %s rose %s diamond %s "
                "logo %d face %s name %s",
                panel->low(), panel->size_mode(), shown(panel), panel->GetX(), panel->GetY(), panel->GetWidth(),
                panel->GetHeight(), shown(panel->canvas()), button(frame::uiVideoPanel::kOpen).c_str(),
                button(frame::uiVideoPanel::kClose).c_str(), button(frame::uiVideoPanel::kRose).c_str(),
                button(frame::uiVideoPanel::kDiamond).c_str(), shown(panel->part(frame::uiVideoPanel::kLogo)),
                panel->face_resource().empty() ? "-" : panel->face_resource().c_str(),
                panel->name_text() ? panel->name_text()->GetText() : "-");
  return text;
}

std::string PanelPlaces(frame::uiVideoPanel* panel) {
  auto at = [](frame::adapter::Element* e) {
    return e ? std::to_string(e->GetX()) + "," + std::to_string(e->GetY()) : std::string("-");
  };
  return "places " + std::to_string(panel->low()) + " rose " + at(panel->part(frame::uiVideoPanel::kRose)) +
         " diamond " + at(panel->part(frame::uiVideoPanel::kDiamond)) + " open " +
         at(panel->part(frame::uiVideoPanel::kOpen)) + " close " + at(panel->part(frame::uiVideoPanel::kClose)) +
         " face " + at(panel->part(frame::uiVideoPanel::kFace)) + " name y " +
         std::to_string(panel->name_text() ? panel->name_text()->GetY() : -1);
}

}  // namespace

void PrepareScreen() {
  const std::string screen = Env("FRAME_TEST_SCREEN");
  int width = 0, height = 0;
  // Both numbers must parse; otherwise the display keeps its own size and work area.
  if (std::sscanf(screen.c_str(), "%d,%d", &width, &height) != 2) return;
  platform::display::SetScreenSize(width, height);
  platform::display::SetWorkArea(RECT{0, 0, width, height});
}

void DriveMedia(frame::GameFramework* framework, RecordFn record) {
  DriverState& s = State();
  if (!s.started) {
    s.started = true;
    // Applied once, before the first command runs; values other than "0" change nothing.
    if (Env("FRAME_TEST_CONNECT_ANSWERED") == "0") anychat::SetConnectAnswered(false);
  }
  const std::string path = Env("FRAME_TEST_COMMANDS");
  if (!path.empty()) {
    std::ifstream in(path, std::ios::binary);
    // The file is reopened on each pass, so continuing depends on this saved offset.
    in.seekg(s.read);
    std::string line;
    // Only whole lines: the test may be writing the next one.
    while (in.good()) {
      const std::streamoff at = in.tellg();
      // Reaching the end without a newline also counts as unfinished, and the offset returns to
      // that line's start. With "leave 1 3", a newline and then "fra", the first line runs, read
      // stays at 10, and "fra" is read again next time.
      if (!std::getline(in, line) || in.eof()) {
        s.read = at;
        break;
      }
      s.read = in.tellg();
      if (!line.empty()) RunCommand(framework, line, record);
    }
  }
  const std::vector<std::string> calls = anychat::CallLog();
  for (; s.calls < calls.size(); ++s.calls) record("sdk %s", calls[s.calls].c_str());
  for (auto& [key, last] : s.panels) {
    // Splits the key into its halves: 0x3000003E9 gives high 3 and low 1001.
    const auto low = static_cast<uint32_t>(key), high = static_cast<uint32_t>(key >> 32);
    frame::uiVideoPanel* panel = framework->GetVideoPanel(low, high);
    std::string now = panel ? PanelState(panel) : "nopanel " + std::to_string(low);
    if (now != last) {
      record("%s", now.c_str());
      last = std::move(now);
    }
    std::string places = panel ? PanelPlaces(panel) : "";
    // When the panel is gone the old text is kept, so a panel that returns to the same places adds
    // no places line.
    if (panel && places != s.places[key]) {
      record("%s", places.c_str());
      s.places[key] = std::move(places);
    }
  }
}

int AnswerPlacement(uint32_t, uint32_t, frame::VideoPanelPlacement* out) {
  const std::string placement = Env("FRAME_TEST_PLACEMENT");
  int x = 0, y = 0, mode = 0, visible = 0;
  // Four numbers are required: "10,20,1" returns 0 and leaves out untouched.
  if (std::sscanf(placement.c_str(), "%d,%d,%d,%d", &x, &y, &mode, &visible) != 4) return 0;
  *out = {x, y, mode, visible};
  return 1;
}

}  // namespace test_game
