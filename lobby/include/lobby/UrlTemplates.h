// Web addresses of the lobby: the catalogue's address table, the template
// forms "$POST$" and "$PROFILE$" with their line-break escapes, the text
// replacement the macros use, the environment text of child programs and the
// lobby's two INI functions.
#pragma once

#include "platform/wintypes.h"

#include <cstdint>
#include <string>
#include <string_view>

class CatalogPanelInterface;
struct WebUrlEntry;

namespace lobby {

// Bit 0 of the expansion flags: open the page in a pop-up window.
inline constexpr uint32_t kOpenInNewWindow = 1;

// The text of web address `number` (at most 511 characters) through the
// catalogue panel's object; empty without panel, object or entry.
std::string GetWebUrlText(CatalogPanelInterface* catalog, int32_t number);
// 1 when the catalogue filled the (cleared) record, else 0.
int GetWebUrlRecord(CatalogPanelInterface* catalog, int32_t number, WebUrlEntry* record);

// A text beginning with "$POST$" (URL, POSTDATA) or "$PROFILE$" (also POPUP)
// is an INI text in the unnamed section: the text becomes its URL, the post
// data its POSTDATA, and a nonzero POPUP of a profile sets bit 0 of the
// flags. Any other text is a plain address and nothing changes. Always 0.
int ExpandUrlTemplate(std::string& text, std::string& post_data, uint32_t& flags);

// Replaces every occurrence, resuming behind each replacement; the count.
// An empty pattern replaces nothing.
int ReplaceAll(std::string& target, std::string_view pattern, std::string_view replacement);
// Every "{AREAID}" and "{AREATYPEID}" by ZK_ENVAR_AREAID and
// ZK_ENVAR_AREATYPEID ("0" when unset or empty).
std::string FillAreaPlaceholders(std::string text);
// The same with a printf-formatted replacement of at most 1023 characters.
int ReplaceAllFormatted(std::string& target, std::string_view pattern, const char* format, ...)
    __attribute__((format(printf, 3, 4)));

// Every "name=value" entry of the process's environment in its order, each
// followed by the separator.
std::string GetEnvironmentText(std::string_view separator);
// GetEnvironmentText("\n") when `wanted` is nonzero, else empty.
std::string GetEnvironmentBlockText(int wanted);

// The private-profile value (at most 4095 characters), or the default when
// the key is missing or empty.
std::string ReadIniString(const char* file, const char* section, const char* key, const char* default_value);
BOOL WriteIniString(const char* file, const char* section, const char* key, const char* value);

}  // namespace lobby
