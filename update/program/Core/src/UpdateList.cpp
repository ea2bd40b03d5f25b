#include "update/core/UpdateList.h"

#include "platform/kernel/codepage.h"
#include "platform/kernel/file.h"
#include "platform/kernel/path.h"
#include "update/core/StagedInstall.h"
#include "update/core/UpdateTask.h"
#include "update/qrlib/FileUtil.h"
#include "common/md5_stream.h"
#include "update/qrlib/Md5.h"
#include "utility/FolderFunctions.h"
#include "utility/LogRecord.h"
#include "utility/XmlDepth.h"

#include <tinyxml.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <map>

namespace update {
namespace {

std::string TextAttribute(const TiXmlElement* element, const char* name) {
  const char* text = element->Attribute(name);
  return text ? text : "";
}

bool EndsWithZip(const std::string& path) {
  return path.size() > 4 && platform::EqualsNoCase(path.substr(path.size() - 4), ".zip");
}

}  // namespace

const char* ListNameFault(const std::string& name) {
  if (name.empty()) return "名字为空";
  if (name == "." || name == "..") return "名字是\".\"或\"..\"";
  if (name.find('\0') != std::string::npos) return "名字含NUL字符";
  // ':' and '/' are never the second byte of a GBK character: every such
  // byte counts, also one after a lead byte; '\\' can be a second byte.
  if (name.find(':') != std::string::npos) return "名字含':'";
  if (platform::FindFirstChar(name, '\\') != std::string::npos || name.find('/') != std::string::npos) {
    return "名字含路径分隔符";
  }
  std::string joined;
  if (!platform::JoinUnder("x", name, &joined)) return "名字不是单一的路径部分";
  return nullptr;
}

bool IsPlainListName(const std::string& name) { return ListNameFault(name) == nullptr; }

bool CheckListName(const std::string& name, const char* what) {
  const char* fault = ListNameFault(name);
  if (!fault) return true;
  // The name as printable text: bytes below 0x20 as "\xNN".
  std::string shown;
  for (unsigned char c : name) {
    if (c < 0x20) {
      static const char kHex[] = "0123456789ABCDEF";
      shown += "\\x";
      shown += kHex[c >> 4];
      shown += kHex[c & 15];
    } else {
      shown += static_cast<char>(c);
    }
  }
  utility::LogRecord(__FILE__, __LINE__, utility::LogError).stream()
      << "列表中的名字无效(" << what << " \"" << shown << "\"): " << fault;
  return false;
}

int32_t ListNumber(const char* text) {
  if (!text) return 0;
  errno = 0;
  const long long value = std::strtoll(text, nullptr, 10);
  if (value > INT32_MAX) return INT32_MAX;
  if (value < INT32_MIN) return INT32_MIN;
  return static_cast<int32_t>(value);
}

int Parser::Fail() {
  task_->PostEvent(kEventFailed, texts::kListUnreadable);
  return 0;
}

int Parser::Load(const std::string& list_path) {
  std::string path = task_->program_folder() + list_path;
  checksum_.clear();
  task_->file_entries().clear();
  task_->packages().clear();
  if (EndsWithZip(path)) {
    const std::string list_file = path.substr(0, path.size() - 4);
    // A list left by an earlier run must never stand in for this one.
    if (utility::PathExists(list_file)) {
      SetFileAttributesA(list_file.c_str(), FILE_ATTRIBUTE_NORMAL);
      DeleteFileA(list_file.c_str());
      if (utility::PathExists(list_file)) return Fail();
    }
    const size_t cut = platform::FindLastSeparator(list_file, true);
    const std::string member = cut == std::string::npos ? list_file : list_file.substr(cut + 1);
    if (ExtractMember(path, member, list_file, kMaxListBytes, nullptr, nullptr) != StageResult::kOk) return Fail();
    path = list_file;
  }
  std::string text;
  if (!platform::ReadWholeFile(path, &text) || text.size() > kMaxListBytes) return Fail();
  uint8_t digest[16];
  common::Md5Stream md5;
  md5.Update(text.data(), text.size());
  md5.Final(digest);
  checksum_ = common::Md5Hex(digest);
  return ParseText(text);
}

int Parser::ParseText(const std::string& text) {
  TiXmlDocument document;
  utility::ParseXmlWithinDepth(&document, text.c_str(), TIXML_ENCODING_LEGACY);
  if (document.Error()) return Fail();
  return ParseList(document.RootElement());
}

int Parser::ParseList(const TiXmlElement* root) {
  if (!root) return Fail();
  name_ = TextAttribute(root, "Name");
  app_key_ = TextAttribute(root, "AppKey");
  version_ = TextAttribute(root, "Version");
  install_path_ = TextAttribute(root, "InstallPath");
  net_path_ = TextAttribute(root, "NetPath");
  temp_path_ = TextAttribute(root, "TempPath");
  const TiXmlElement* top = root->FirstChildElement("Directory");
  if (!top) {
    utility::LogRecord(__FILE__, __LINE__, utility::LogWarning).stream() << "没有找到XML_DIRECTORY节在列表文件中";
    return Fail();
  }
  if (!top->FirstChild()) {
    utility::LogRecord(__FILE__, __LINE__, utility::LogWarning).stream()
        << "TiXmlNode* pNode = dirsElem->FirstChild()出错";
    return Fail();
  }
  // Every child element, whatever nodes (comments, text) stand before it.
  std::vector<FileEntry> entries;
  for (const TiXmlElement* element = top->FirstChildElement(); element; element = element->NextSiblingElement()) {
    const int result = ParseNode(element, "", &entries);
    if (result == 0) return 0;
    if (result < 0) return Fail();
  }
  if (!ParsePackages(top)) return Fail();

  // What an earlier run left in the listed folders goes first.
  std::map<std::string, std::string> folders{{"", ""}};
  for (const FileEntry& entry : entries) folders.emplace(platform::AsciiLower(entry.directory), entry.directory);
  for (const auto& [key, folder] : folders) {
    SweepTemporaries(task_->InstallFolder() + folder);
    SweepTemporaries(task_->LocalFolder() + folder);
  }

  uint32_t total = 0;
  for (const FileEntry& entry : entries) total += static_cast<uint32_t>(entry.zip_size);
  uint32_t seen = 0;
  for (FileEntry& entry : entries) {
    entry.needs_update = IsOutdated(entry);
    if (entry.needs_update == 1) task_->file_entries().push_back(entry);
    if (task_->IsCancelled()) {
      task_->PostEvent(kEventAborted, texts::kTaskCancelled);
      return 0;
    }
    seen += static_cast<uint32_t>(entry.zip_size);
    task_->PostEvent(kEventChecking, entry.name, 0, 0, 0, seen, total);
  }
  if (!task_->file_entries().empty()) return 1;
  task_->WriteVersionCheck();
  task_->PostEvent(kEventUpToDate, "");
  return 0;
}

int Parser::ParseNode(const TiXmlElement* element, const std::string& prefix, std::vector<FileEntry>* entries) {
  if (task_->IsCancelled()) {
    task_->PostEvent(kEventAborted, texts::kTaskCancelled);
    return 0;
  }
  const std::string& kind = element->ValueStr();
  if (kind == "Directory") {
    const std::string name = TextAttribute(element, "Name");
    std::string inner = prefix;
    if (!name.empty()) {
      if (!CheckListName(name, "Directory")) return -1;
      inner += name + "\\";
    }
    for (const TiXmlElement* child = element->FirstChildElement(); child; child = child->NextSiblingElement()) {
      const int result = ParseNode(child, inner, entries);
      if (result <= 0) return result;
    }
  } else if (kind == "File") {
    FileEntry entry;
    entry.directory = prefix;
    entry.name = TextAttribute(element, "Name");
    if (!CheckListName(entry.name, "File")) return -1;
    entry.size = ListNumber(element->Attribute("Size"));
    entry.zip_size = ListNumber(element->Attribute("ZipSize"));
    entry.md5 = TextAttribute(element, "MD5");
    entry.zip_md5 = TextAttribute(element, "ZipMD5");
    entries->push_back(entry);
  }
  return 1;
}

bool Parser::ParsePackages(const TiXmlElement* top) {
  const TiXmlElement* packages = top->FirstChildElement("ZipPackages");
  if (!packages) return true;
  for (const TiXmlElement* element = packages->FirstChildElement("Package"); element;
       element = element->NextSiblingElement()) {
    auto package = std::make_unique<PackageEntry>();
    package->name = TextAttribute(element, "Name");
    if (!CheckListName(package->name, "Package")) return false;
    package->size = ListNumber(element->Attribute("Size"));
    package->md5 = TextAttribute(element, "MD5");
    for (const TiXmlElement* file = element->FirstChildElement("File"); file; file = file->NextSiblingElement()) {
      package->members.insert(TextAttribute(file, "MD5"));
    }
    task_->packages().push_back(std::move(package));
  }
  return true;
}

int Parser::IsOutdated(const FileEntry& entry) {
  if (task_->IsCancelled()) {
    task_->PostEvent(kEventAborted, texts::kTaskCancelled);
    return 0;
  }
  const std::string path = task_->InstallFolder() + entry.directory + entry.name;
  const DWORD attributes = GetFileAttributesA(path.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY)) return 1;
  if (qrlib::FileSize(path) != static_cast<double>(entry.size)) return 1;
  const std::string md5 = qrlib::FileMd5(path);
  if (md5.empty() || md5 != entry.md5) return 1;
  return 0;
}

}  // namespace update
