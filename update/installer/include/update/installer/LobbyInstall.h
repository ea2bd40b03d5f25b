// The installation of a downloaded lobby update: the list
// "Update\Lobby\Lobby.xml", the packages beside it, and the records written
// afterwards. Every package is checked first (present, its ZipSize, and its
// ZipMD5 when the list gives one), every file is staged and verified
// (Size, and MD5 when given) through the task engine's staged installation
// before the first one replaces an installed file. Any failure replaces
// nothing, records no version and keeps the download folder.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace patchagent {

// Below the working folder (the lobby's folder).
inline constexpr const char kDownloadFolder[] = "Update\\Lobby\\";
inline constexpr const char kListPath[] = "Update\\Lobby\\Lobby.xml";
inline constexpr const char kVersionFile[] = "Config.ini";
inline constexpr const char kUpdateFlagFile[] = "Update\\Config.ini";
inline constexpr const char kSkinList[] = "Sinks\\Theme\\PatchAgent\\Update.xml";

struct InstallEntry {
  std::string directory;  // below the lobby's folder, parts joined with '\'; empty for the top
  std::string md5;        // of the installed file; checked when given
  std::string zip_md5;    // of the zip; checked when given
  std::string name;       // the zip is Name + ".zip"
  int32_t size = 0;       // bytes installed, the unit of progress
  int32_t zip_size = 0;   // exact size of the zip
  bool valid = false;
};

struct LobbyList {
  std::string version;  // the root's "Version"
  std::vector<InstallEntry> entries;
  int64_t total = 0;  // the entries' Size
};

// Reads a list: every "File" below the root's first "Directory" (all child
// elements, whatever nodes come first; the top folder named "Lobby" is the
// lobby's folder). False when the file is not XML, has no top "Directory",
// or names a folder or file that is not one plain path component.
bool LoadLobbyList(const std::string& path, LobbyList* list);

// "<download folder><Directory>\<Name>.zip", or without the folder part.
std::string PackageZipPath(const std::string& work_folder, const InstallEntry& entry);

struct InstallOutcome {
  bool installed = false;
  std::string version;  // the list's, once installed
  std::string failure;  // what went wrong, for the trace log
};

// The install thread's work. `work_folder` holds the download folder (a
// system path with its trailing '\', or "" for the current folder); files
// go below `program_folder`. `progress` gets whole percents (from the
// install thread); it is given 100 at the end. On success the download
// folder is removed.
InstallOutcome InstallLobbyUpdate(const std::string& work_folder, const std::string& program_folder,
                                  const std::function<void(int percent)>& progress);

// After the install: "Config.ini" gets [VERSION] Version (only when
// installed) and Update=0; "Update\Config.ini" gets [VERSION] Update=0,
// which is what the lobby reads.
void RecordLobbyVersion(const std::string& work_folder, const InstallOutcome& outcome);

// Whether a process runs the program "Lobby.exe" (exact name).
bool IsLobbyRunning();
// Starts "<program folder>Lobby.exe" by its absolute path, quoted, shown
// maximised, without a shell.
bool StartLobby(const std::string& program_folder);

}  // namespace patchagent
