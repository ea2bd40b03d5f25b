/*
 * Turns the downloaded list into entries and installs them in separate passes: check the packages,
 * sweep old temporaries, stage, commit, remove the download. Paths are built by plain
 * concatenation, so folder arguments must end in '\' and names must have passed ParseListNode's
 * checks. The InstallOutcome carries the result on to RecordLobbyVersion, which has to run
 * afterwards for a failed install too. StartLobby and IsLobbyRunning stand apart and share no
 * state with the install.
 */
#include "update/installer/LobbyInstall.h"

#include "platform/kernel/file.h"
#include "platform/kernel/owned.h"
#include "platform/kernel/process.h"
#include "platform/user/winuser.h"
#include "update/core/Installer.h"
#include "update/core/StagedInstall.h"
#include "update/core/UpdateList.h"
#include "update/qrlib/FileUtil.h"
#include "update/qrlib/IniDocument.h"
#include "update/qrlib/Md5.h"
#include "utility/LogRecord.h"
#include "utility/XmlDepth.h"

#include <tinyxml.h>

#include <set>

namespace patchagent {
namespace {

// Attribute gives null for an absent attribute, which must not reach std::string; absent and empty
// therefore look the same to callers.
std::string TextAttribute(const TiXmlElement* element, const char* name) {
  const char* text = element->Attribute(name);
  return text ? text : "";
}

// false for a refused name. Only the top Directory named "Lobby" is the
// lobby's own folder; a folder "Lobby" below it is a folder like any other.
bool ParseListNode(const TiXmlElement* element, std::string folder, bool top, LobbyList* list) {
  // Kinds other than "Directory" and "File" fall through to true, and their children are not
  // visited. `folder` is a copy per call, so a subfolder's name does not leak into its siblings.
  const std::string& kind = element->ValueStr();
  if (kind == "Directory") {
    const std::string name = TextAttribute(element, "Name");
    // A Directory without a Name adds no level: its files belong to the parent's folder.
    if (!name.empty()) {
      if (!update::CheckListName(name, "Directory")) return false;
      if (!folder.empty()) folder += '\\';
      folder += name;
      // A top folder of another name is kept as the first part of every path below it.
      if (top && folder == "Lobby") folder.clear();
    }
    for (const TiXmlElement* child = element->FirstChildElement(); child; child = child->NextSiblingElement()) {
      if (!ParseListNode(child, folder, false, list)) return false;
    }
  } else if (kind == "File") {
    InstallEntry entry;
    entry.directory = folder;
    entry.name = TextAttribute(element, "Name");
    if (!update::CheckListName(entry.name, "File")) return false;
    entry.size = update::ListNumber(element->Attribute("Size"));
    entry.zip_size = update::ListNumber(element->Attribute("ZipSize"));
    entry.md5 = TextAttribute(element, "MD5");
    entry.zip_md5 = TextAttribute(element, "ZipMD5");
    entry.valid = true;
    // The sum is 64-bit because two entries near 2147483647 would already overflow an int32_t.
    list->total += entry.size;
    list->entries.push_back(std::move(entry));
  }
  return true;
}

// The line is a parameter because __LINE__ written here would be the same for every record.
void Log(int line, const std::string& text) {
  utility::LogRecord(__FILE__, line, utility::LogError).stream() << text;
}

}  // namespace

// Callers must go by the return value: a root without a "Directory" gives false with the version
// already filled in.
bool LoadLobbyList(const std::string& path, LobbyList* list) {
  *list = LobbyList{};
  std::string text;
  if (!platform::ReadWholeFile(path, &text) || text.size() > update::kMaxListBytes) return false;
  TiXmlDocument document;
  // The legacy encoding makes TinyXML keep the bytes as they are, so GBK names reach the file
  // calls unchanged.
  utility::ParseXmlWithinDepth(&document, text.c_str(), TIXML_ENCODING_LEGACY);
  const TiXmlElement* root = document.Error() ? nullptr : document.RootElement();
  if (!root) return false;
  list->version = TextAttribute(root, "Version");
  const TiXmlElement* top = root->FirstChildElement("Directory");
  if (!top) return false;
  // Entries read before the refused name are dropped too, so a list counts as a whole or not at
  // all.
  if (!ParseListNode(top, "", true, list)) {
    *list = LobbyList{};
    return false;
  }
  return true;
}

// With "C:\Game\", folder "Skins" and name "Y.txt" this gives
// "C:\Game\Update\Lobby\Skins\Y.txt.zip".
std::string PackageZipPath(const std::string& work_folder, const InstallEntry& entry) {
  const std::string folder = work_folder + kDownloadFolder;
  return entry.directory.empty() ? folder + entry.name + ".zip" : folder + entry.directory + "\\" + entry.name + ".zip";
}

InstallOutcome InstallLobbyUpdate(const std::string& work_folder, const std::string& program_folder,
                                  const std::function<void(int percent)>& progress) {
  InstallOutcome outcome;
  auto report = [&](int percent) {
    if (progress) progress(percent);
  };
  // Leaves `installed` false and `version` empty, and reports 100 so that the bar is full after a
  // failure as well.
  auto fail = [&](const std::string& why) {
    Log(__LINE__, why);
    outcome.failure = why;
    report(100);
    return outcome;
  };
  LobbyList list;
  if (!LoadLobbyList(work_folder + kListPath, &list)) return fail("无法加载列表文件(" + std::string(kListPath) + ")");

  // Every package first: present, of its size, of its digest when listed.
  for (const InstallEntry& entry : list.entries) {
    const std::string zip = PackageZipPath(work_folder, entry);
    const DWORD attributes = GetFileAttributesA(zip.c_str());
    // A folder that has the zip's name counts as a missing package.
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY)) {
      return fail("没有找到更新包(" + zip + ")");
    }
    if (update::qrlib::FileSize(zip) != static_cast<double>(entry.zip_size)) return fail("更新包大小不符(" + zip + ")");
    if (!entry.zip_md5.empty() && update::qrlib::FileMd5(zip) != entry.zip_md5) {
      return fail("更新包校验出错(" + zip + ")");
    }
  }
  // What an earlier run left beside the targets.
  std::set<std::string> folders;
  for (const InstallEntry& entry : list.entries) {
    const std::string folder = entry.directory.empty() ? program_folder : program_folder + entry.directory + "\\";
    // insert().second is true only for a folder's first entry, so each folder is swept once,
    // before this run stages anything there.
    if (folders.insert(folder).second) update::SweepTemporaries(folder);
  }
  // Every file staged and verified before the first one is replaced.
  update::StagedInstall staged;
  int64_t installed = 0;
  for (const InstallEntry& entry : list.entries) {
    const std::string zip = PackageZipPath(work_folder, entry);
    const std::string target =
        entry.directory.empty() ? program_folder + entry.name : program_folder + entry.directory + "\\" + entry.name;
    const update::StageResult result = staged.Stage(zip, entry.name, target, entry.size, entry.md5);
    if (result != update::StageResult::kOk) {
      return fail("无法解压文件(" + zip + ")到(" + target + "): " + update::StageCheckText(result));
    }
    installed += entry.size;
    // Sizes 30 and 70 report 30, then 100. The product is formed in 64 bits, and a total of 0
    // skips the division.
    if (list.total > 0) report(static_cast<int>(installed * 100 / list.total));
  }
  size_t failed = 0;
  if (!staged.Commit(update::Installer::kAttempts, update::Installer::kRetryMs, &failed)) {
    return fail("无法替换文件(" + staged.target(failed) + ")");
  }
  // Reached only after the commit; each earlier failure has returned by now, which is what keeps
  // the download for another try.
  update::qrlib::RemoveFolder(work_folder + kDownloadFolder, 0, true);
  outcome.installed = true;
  outcome.version = list.version;
  report(100);
  return outcome;
}

// A failed install clears Update as well but leaves Version alone. The second file lies in
// "Update\", above the removed download folder.
void RecordLobbyVersion(const std::string& work_folder, const InstallOutcome& outcome) {
  update::qrlib::IniDocument config(work_folder + kVersionFile);
  config.Load();
  if (outcome.installed) config.SetValue("VERSION", "Version", outcome.version, true);
  config.SetBoolValue("VERSION", "Update", false, true);
  config.Save();
  update::qrlib::IniDocument flags(work_folder + kUpdateFlagFile);
  flags.Load();
  flags.SetBoolValue("VERSION", "Update", false, true);
  flags.Save();
}

bool IsLobbyRunning() { return !platform::FindProcessesByProgramName("Lobby.exe").empty(); }

bool StartLobby(const std::string& program_folder) {
  std::string command = "\"" + program_folder + "Lobby.exe\"";
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  // Without this flag wShowWindow would be ignored.
  startup.dwFlags = STARTF_USESHOWWINDOW;
  startup.wShowWindow = SW_SHOWMAXIMIZED;
  PROCESS_INFORMATION started{};
  // With no application name the program comes from the command line, where the quotes hold a path
  // with spaces together. The call wants a writable buffer, hence data().
  if (!CreateProcessA(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &started)) {
    Log(__LINE__, "无法启动大厅(" + command + ")");
    return false;
  }
  // The lobby runs on its own: its handles are closed on return.
  const platform::OwnedProcess lobby(started);
  return true;
}

}  // namespace patchagent
