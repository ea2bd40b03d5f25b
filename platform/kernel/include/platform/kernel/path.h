// Windows-style paths of system code and their Linux counterparts.
#pragma once

#include <string>
#include <string_view>

namespace platform {

// What a translated name stands for: programs lose ".exe", modules map
// ".dll"/".ocx"/".ax" to ".so".
enum class PathKind { Any, Program, Module };

// Translates a path as system code writes it (either separator, drive or UNC
// prefix, GBK bytes, any letter case) to the Linux path of the file on disk:
// each existing component is matched regardless of case when the exact name
// is missing; the missing tail keeps the given spelling; names become UTF-8.
std::string ToLinuxPath(std::string_view system_path, PathKind kind = PathKind::Any);

// The system's view of a Linux path: '\' separators, absolute paths begin
// with '\', names in GBK; programs end in ".exe" and modules in ".dll" when
// `kind` says so.
std::string ToSystemPath(std::string_view linux_path, PathKind kind = PathKind::Any);

// Checked join: the only way an outside name (a server's file name, a zip
// entry, a list entry) becomes a path. Refuses empty names, "..", absolute
// parts and drive or UNC prefixes; on success writes folder + '\' + name.
bool JoinUnder(std::string_view folder, std::string_view outside_name, std::string* out);

}  // namespace platform
