// Which documents get the page interface: those of the configured page's
// origin (scheme, host and port), or local files when that page is local.
#pragma once

#include <string>

namespace webviewer {

struct PageOrigin {
  enum class Kind { None, Local, Web };
  Kind kind = Kind::None;
  std::string scheme;  // lower case
  std::string host;    // lower case
  int port = 0;

  bool operator==(const PageOrigin&) const = default;
};

// A path without a scheme or a "file:" address is local; http and https
// addresses have an origin; anything else (about:, javascript:, ...) none.
PageOrigin OriginOf(const std::string& address);
// Whether a document at `document` may see the interface of a viewer that
// was given `configured`.
bool MayUseExternal(const std::string& configured, const std::string& document);

}  // namespace webviewer
