// The checks of a task's folders and of the addresses its downloads go to.
#pragma once

#include <string>

namespace update {

// A folder text relative to the program folder in its normal form: parts
// joined with '\' and a trailing '\' (empty for the program folder itself);
// "." parts dropped, ".." taking back the part before it. False for a
// leading separator, a drive or any ':', NUL, or a ".." that climbs out.
bool NormalizeTaskFolder(const std::string& text, std::string* out);

// Both folders normalised; false when either is refused, when the local
// folder is empty (the program folder) or when it holds the install folder
// (is it, or a folder above it). Letter case is ignored (ASCII).
bool CheckTaskFolders(const std::string& install_path, const std::string& local_path, std::string* install_out,
                      std::string* local_out);

// Empty, or relative with every part a plain component (the layer's
// JoinUnder rules; a trailing separator allowed): what a text from outside
// may name as an install, download or server folder.
bool IsPlainRelativePath(std::string text);

// The address of `relative` on the server `base` (which ends with '/'). An
// absolute relative address is taken only when it keeps the base's scheme,
// host and port; a rooted one ("/x") replaces the base's path; otherwise it
// is appended to the base's folder. Dot segments are resolved (never above
// the root), bytes outside printable ASCII, blanks and the unsafe marks are
// percent-encoded. Only http and https. False when the base is no http(s)
// address or the result would leave the server.
bool CombineServerUrl(const std::string& base, const std::string& relative, std::string* out);
// The part of an http(s) address after its host and port ("" or "/" when
// there is none, as for "http://host").
std::string UrlObjectPart(const std::string& url);
std::string UrlHost(const std::string& url);

}  // namespace update
