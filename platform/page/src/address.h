// Page addresses: normalising what hosts and pages give, resolving relative
// references, the folders file pages may come from.
#pragma once

#include <string>
#include <string_view>

namespace platform::com {

enum class Scheme { About, File, Http, Https, JavaScript, Other };

struct Address {
  std::string url;        // normalised, UTF-8
  Scheme scheme = Scheme::Other;
  std::string file_path;  // Linux path of a file address
};

// Normalises an absolute address (UTF-8). Paths without a scheme ("C:\x",
// "\x\y.html", "/x/y.html") and file addresses in any spelling become
// "file://" plus the Linux path, found regardless of letter case as the
// layer's file functions do. An empty text is "about:blank".
Address NormalizeAddress(std::string_view text);

// `reference` as found in a page whose address is `base`. A reference with
// its own scheme stands alone.
Address ResolveAddress(const std::string& base, std::string_view reference);

// "scheme://host:port" of an http(s) address, "" for the rest.
std::string OriginOf(const std::string& url);

// The part after '#', without it ("" when none).
std::string FragmentOf(const std::string& url);

// True when the file (links resolved) lies inside a folder pages may come
// from: the work tree above the program, $WORK_DIR, or a folder added here.
bool InsidePageRoots(const std::string& linux_path);
void AddPageRootFolder(const std::string& linux_folder);

std::string PercentDecode(std::string_view text);

}  // namespace platform::com
