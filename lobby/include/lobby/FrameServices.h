// The lobby services that are not the frame's window handling:
// the versions file of the installed games, the "installed" cookie of the
// embedded browser, the launch of the promotion window program and the
// walk that puts online counts into the catalogue's nodes.
#pragma once

#include "lobby/OnlineCountService.h"
#include "platform/wintypes.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace lobby {

// Every folder of `gamesFolder` (not "." and "..") whose "version.check"
// has a readable first line gets [CHECKSUM] <folder> = that line and
// [VERSIONS] <folder> = "" in the versions file.
void BuildVersionsFile(const char* gamesFolder, const char* versionsFile);

// One year after `time` (same month, day and time of day), as the HTTP date
// "Tue, 12 Mar 2013 08:05:09 GMT".
std::string FormatCookieDate(const SYSTEMTIME& time);

// The persistent cookie "Vantor" = value, expiring a year from now (UTC),
// for the site address; the cookie setter's result.
BOOL SetSiteCookie(const char* siteAddress, const char* value);

// The platform's web site: [Lobby] SiteAddress of Settings.ini, else
// kDefaultSiteAddress.
inline constexpr const char* kDefaultSiteAddress = "http://www.halcyonware.com/";
std::string LobbySiteAddress();

// [CONFIG] ForceUpdate of the program folder's BOOT.INI begins with "1"
// (default "1"); nothing when the program folder is not known.
std::optional<int> ForceUpdateFlag();

// Where and how the promotion window shows (PromoPopup's meanings).
struct PromoWindowPlacement {
  int32_t align = 0;
  int32_t x = 0;
  int32_t y = 0;
  int32_t width = 0;
  int32_t height = 0;
  char style[512] = {};
  char title[1280] = {};
};

// The longest command line the promotion program is started with.
inline constexpr size_t kPromoCommandLineLimit = 259;

// The work folder's "PromoPopup.exe" (only the program path is joined to
// the folder), a blank and the address in double quotes with PromoPopup's
// escapes: '"' as '~"', '~' as "~~". Nothing when the line would pass
// kPromoCommandLineLimit (refused, never cut).
std::optional<std::string> PromoCommandLine(const char* pageAddress);

// The lobby's environment, then PROMOWND_ALIGN, _X, _Y, _W, _H, _STYLE and
// _TITLE; CR, LF and NUL are dropped from the two texts, so no text can add
// or override a variable.
std::vector<std::string> PromoEnvironment(const PromoWindowPlacement& placement);

// Starts the promotion program with that line and environment (no inherited
// handles, the lobby's current folder); non-zero when the process started.
int LaunchPromoPopup(const PromoWindowPlacement& placement, const char* pageAddress);

// The node's count from the map (when its id is there), then every child in
// order; a game node (kind 4) then passes its count to each of its
// favourite copies (its second list).
void ApplyOnlineCounts(const OnlineCountMap& counts, CatalogNode* node);

}  // namespace lobby
