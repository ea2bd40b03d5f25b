/*
 * Gathers separate services for the lobby's main window: the list of installed game versions, the
 * site cookie, two INI settings, the promotion pop-up and the player counts of the catalogue tree.
 * They share no state. The pop-up is the one longer path: LaunchPromoPopup takes its command line
 * from PromoCommandLine and its environment from PromoEnvironment, checks their sizes and passes
 * both to StartChildProcess.
 */
#include "lobby/FrameServices.h"

#include "panel/GameCatalogObject.h"
#include "engine/config/engine_settings.h"
#include "engine/file/paths.h"
#include "launch/game_launch.h"
#include "platform/com/wininet.h"
#include "platform/kernel/clock.h"
#include "platform/kernel/env.h"
#include "platform/kernel/file.h"
#include "platform/kernel/owned.h"
#include "platform/kernel/path.h"
#include "lobby/UrlTemplates.h"
#include "utility/FolderFunctions.h"
#include "utility/VersionsFile.h"
#include "process_start.h"

#include <cstdio>
#include <fstream>

namespace lobby {

namespace {

// A fixed text field up to its terminator.
template <size_t N>
std::string FieldText(const char (&field)[N]) {
  // The length is bounded by N because a completely filled field has no terminator.
  size_t n = 0;
  while (n < N && field[n] != 0) ++n;
  return std::string(field, n);
}

// The first line of a file (without its line end); nothing when the file
// cannot be read.
std::optional<std::string> FirstLine(const std::string& system_path) {
  std::ifstream in(platform::ToLinuxPath(system_path), std::ios::binary);
  if (!in) return std::nullopt;
  std::string line;
  // An empty file gives nothing, but a file whose first line is blank gives an empty text.
  if (!std::getline(in, line) && line.empty()) return std::nullopt;
  while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.pop_back();
  return line;
}

// Day of the week of a Gregorian date (0 Sunday), Sakamoto's method.
int DayOfWeek(int year, int month, int day) {
  static const int offsets[] = {0, 3, 2, 5, 0, 3, 5, 1, 4, 6, 2, 4};
  // January and February count as part of the year before, which puts the leap day at the end of
  // the counted year.
  if (month < 3) year -= 1;
  return (year + year / 4 - year / 100 + year / 400 + offsets[(month - 1) % 12] + day) % 7;
}

}  // namespace

void BuildVersionsFile(const char* gamesFolder, const char* versionsFile) {
  if (gamesFolder == nullptr || versionsFile == nullptr) return;
  std::string folder = gamesFolder;
  utility::AppendBackslash(folder);
  const utility::VersionsFile versions(versionsFile);
  WIN32_FIND_DATAA found{};
  const platform::OwnedFindHandle find(FindFirstFileA((folder + "*.*").c_str(), &found));
  if (!find) return;
  do {
    const std::string name = found.cFileName;
    // The continue still evaluates the loop condition, so a skipped entry moves the search on.
    if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0 || name == "." || name == "..") continue;
    // A folder without a readable version.check gets no entry from this pass.
    if (const std::optional<std::string> checksum = FirstLine(folder + name + "\\version.check")) {
      versions.SetVersion(name, "", *checksum);
    }
  } while (FindNextFileA(find.get(), &found));
}

// Gives the moment one year after the passed time, with the weekday worked out for the new year.
// The time must be UTC, as the text ends in GMT.
std::string FormatCookieDate(const SYSTEMTIME& time) {
  static const char* const kDays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
  static const char* const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                        "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  const int year = time.wYear + 1;
  // A month outside 1 to 12 becomes 1, which keeps the index into kMonths in range.
  const int month = time.wMonth >= 1 && time.wMonth <= 12 ? time.wMonth : 1;
  int day = time.wDay;
  // 29 February has no twin a year later: the last day of that February.
  if (month == 2 && day == 29 && !(year % 4 == 0 && (year % 100 != 0 || year % 400 == 0))) day = 28;
  char text[64] = {};
  std::snprintf(text, sizeof text, "%s, %u %s %u %02u:%02u:%02u GMT", kDays[DayOfWeek(year, month, day)],
                static_cast<unsigned>(day), kMonths[month - 1], static_cast<unsigned>(year),
                static_cast<unsigned>(time.wHour), static_cast<unsigned>(time.wMinute),
                static_cast<unsigned>(time.wSecond));
  return text;
}

BOOL SetSiteCookie(const char* siteAddress, const char* value) {
  SYSTEMTIME now{};
  GetSystemTime(&now);
  // The expiry date makes the cookie outlast the session; without one WinINet would keep it only
  // in memory.
  const std::string data = std::string(value != nullptr ? value : "") + ";expires=" + FormatCookieDate(now);
  return InternetSetCookieA(siteAddress, "Vantor", data.c_str());
}

std::optional<int> ForceUpdateFlag() {
  const std::string folder = utility::GetModuleFolder(0);
  if (folder.empty()) return std::nullopt;
  // Only the first character counts, so "1" and "10" both give 1. A missing or empty key falls
  // back to "1", so the update is forced unless the file says otherwise.
  return ReadIniString((folder + "BOOT.INI").c_str(), "CONFIG", "ForceUpdate", "1")[0] == '1' ? 1 : 0;
}

std::string LobbySiteAddress() {
  // The default stays when the settings give no address or an empty one.
  std::string address = kDefaultSiteAddress;
  engine::ReadSettingsFile([&address](engine::IniFile& ini) {
    const char* value = ini.GetValue("Lobby", "SiteAddress", nullptr);
    if (value != nullptr && value[0] != 0) address = value;
  });
  return address;
}

std::optional<std::string> PromoCommandLine(const char* pageAddress) {
  char program[MAX_PATH] = {};
  engine::MakeEnginePath("PromoPopup.exe", program, sizeof program);
  std::string line = std::string(program) + " \"";
  for (const char* p = pageAddress != nullptr ? pageAddress : ""; *p != 0; ++p) {
    // A quote or tilde in the address gets a tilde in front: a~b"c becomes a~~b~"c.
    if (*p == '"' || *p == '~') line += '~';
    line += *p;
  }
  line += '"';
  // A line of exactly the limit passes; a longer one is refused, since a cut address would lead
  // elsewhere.
  if (line.size() > kPromoCommandLineLimit) return std::nullopt;
  return line;
}

std::vector<std::string> PromoEnvironment(const PromoWindowPlacement& placement) {
  std::vector<std::string> entries = platform::env::Entries();
  entries.push_back("PROMOWND_ALIGN=" + std::to_string(placement.align));
  entries.push_back("PROMOWND_X=" + std::to_string(placement.x));
  entries.push_back("PROMOWND_Y=" + std::to_string(placement.y));
  entries.push_back("PROMOWND_W=" + std::to_string(placement.width));
  entries.push_back("PROMOWND_H=" + std::to_string(placement.height));
  // Line breaks are taken out of the two free texts, so each stays a single-line entry.
  entries.push_back("PROMOWND_STYLE=" + launch::WithoutLineBreaks(FieldText(placement.style)));
  entries.push_back("PROMOWND_TITLE=" + launch::WithoutLineBreaks(FieldText(placement.title)));
  return entries;
}

int LaunchPromoPopup(const PromoWindowPlacement& placement, const char* pageAddress) {
  std::optional<std::string> line = PromoCommandLine(pageAddress);
  if (!line) return 0;
  // A block that would pass its size is refused, not cut.
  const std::vector<std::string> entries = PromoEnvironment(placement);
  // The count starts at 1 for the zero byte that ends the block, and each entry adds one for its
  // own: "A=1" and "BC=2" need 1 + 4 + 5 = 10 bytes.
  size_t size = 1;
  for (const std::string& entry : entries) size += entry.size() + 1;
  if (size > launch::kEnvironmentTextLimit) return 0;
  std::string block;
  for (const std::string& entry : entries) {
    block += entry;
    block += '\0';
  }
  block += '\0';
  return StartChildProcess(std::move(*line), std::move(block));
}

void ApplyOnlineCounts(const OnlineCountMap& counts, CatalogNode* node) {
  if (node == nullptr) return;
  const auto it = counts.find(node->id);
  // A node missing from the map keeps its previous count, and its children are still visited.
  if (it != counts.end()) node->playerCount = it->second.count;
  for (CatalogNode* child : node->children) ApplyOnlineCounts(counts, child);
  if (node->kind == catalog_kind::kGame) {
    // Favourite copies take the game's count directly, after it was updated above.
    for (CatalogNode* copy : node->favoriteCopies) {
      if (copy != nullptr) copy->playerCount = node->playerCount;
    }
  }
}

}  // namespace lobby
