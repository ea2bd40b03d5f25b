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
//
// Naming rule of the last component: Program drops ".exe", Module maps
// ".dll"/".ocx"/".ax" (any case) to ".so" and gives a name without an
// extension ".so". Any uses the name as given when it exists, else the
// deliverable spelling (so "Lobby.exe" finds the program "Lobby" and a new
// "X.dll" is written where the loader looks for it).
//
// Prefixes: "C:" drives and "\\?\" are dropped (the path is absolute); a
// UNC "\\server\share\x" is the absolute path "/server/share/x", so the
// layer's own absolute paths survive being written with a doubled '\'.
//
// The look-ups read each folder's listing once and keep it while the
// folder's time is unchanged; a listing read while the folder's time is
// not yet older than the file system clock is used once and not kept.
std::string ToLinuxPath(std::string_view system_path, PathKind kind = PathKind::Any);

// Called by the layer's functions that add, remove or rename the file or
// folder at `linux_path` (as ToLinuxPath gave it): the kept listing of its
// folder is read again at its next look-up.
void NoteLayerWrite(const std::string& linux_path);

// The system's view of a Linux path: '\' separators, absolute paths begin
// with '\', names in GBK; programs end in ".exe" and modules in ".dll" when
// `kind` says so.
std::string ToSystemPath(std::string_view linux_path, PathKind kind = PathKind::Any);

// Checked join: the only way an outside name (a server's file name, a zip
// entry, a list entry) becomes a path. Refuses empty names, "..", absolute
// parts, drive or UNC prefixes, ':' and NUL bytes; "." parts are dropped and
// either separator is accepted. On success writes folder + '\' + name with
// '\' separators.
bool JoinUnder(std::string_view folder, std::string_view outside_name, std::string* out);

// The deliverable spelling of a file name (last component, GBK) under the
// naming rule for `kind`; Any maps ".dll"/".ocx"/".ax" to ".so" and drops
// ".exe".
std::string DeliverableName(std::string_view name, PathKind kind);

}  // namespace platform
