/*
 * Turns package descriptions into records, compares them with the installed checksums and builds
 * the message that asks for one module. ReadPackage serves both ParseDescription and the combined
 * list, so the refusal of paths applies to both. CheckPackage then sets needsUpdate, which
 * PendingCount reads together with done.
 */
#include "update/client/VersionRecords.h"

#include "update/core/TaskPaths.h"

#include "platform/kernel/path.h"
#include "utility/LogRecord.h"
#include "utility/VersionsFile.h"
#include "utility/XmlDepth.h"

#include <tinyxml.h>

namespace update {

namespace {

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// A missing attribute reads as an empty string, so callers can't tell it from an empty one.
std::string Attribute(const TiXmlElement& element, const char* name) {
  const char* value = element.Attribute(name);
  return value != nullptr ? value : "";
}

void ReadVersions(const TiXmlElement& module, ModuleRecord* record) {
  const TiXmlElement* versions = module.FirstChildElement("versions");
  if (versions == nullptr) return;
  record->version = Attribute(*versions, "version");
  record->checksum = Attribute(*versions, "checksum");
  for (const TiXmlElement* c = versions->FirstChildElement("compatible"); c != nullptr;
       c = c->NextSiblingElement("compatible")) {
    record->compatible.push_back({Attribute(*c, "version"), Attribute(*c, "checksum")});
  }
}

ModuleRecord ReadModule(const TiXmlElement& element) {
  ModuleRecord record;
  record.key = Attribute(element, "key");
  record.name = Attribute(element, "name");
  record.type = Attribute(element, "type");
  record.desc = Attribute(element, "desc");
  record.localPath = Attribute(element, "localpath");
  record.netPath = Attribute(element, "netpath");
  record.tempPath = Attribute(element, "temppath");
  ReadVersions(element, &record);
  return record;
}

bool SafeModule(const ModuleRecord& m) {
  // These four fields go into the folders built by MakeUpdateInfo; name, type and desc never
  // become part of a path there.
  for (const std::string* field : {&m.key, &m.localPath, &m.netPath, &m.tempPath}) {
    if (!IsPlainRelativePath(*field)) {
      utility::LogRecord(__FILE__, __LINE__, utility::LogWarning).stream()
          << "module " << m.key << ": refused path " << *field;
      return false;
    }
  }
  return true;
}

}  // namespace

// An empty key matches nothing, not even another empty key.
bool KeysMatch(std::string_view a, std::string_view b, bool lowerCase) {
  if (a.empty() || a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (lowerCase ? Lower(a[i]) != Lower(b[i]) : a[i] != b[i]) return false;
  }
  return true;
}

std::string CaseKey(std::string key, bool lowerCase) {
  if (lowerCase) {
    for (char& c : key) c = Lower(c);
  }
  return key;
}

int PendingCount(const PackageRecord& package) {
  int count = package.module.needsUpdate && !package.module.done ? 1 : 0;
  for (const ModuleRecord& m : package.required) count += m.needsUpdate && !m.done ? 1 : 0;
  return count;
}

void CheckPackage(PackageRecord& package, const utility::VersionsFile& store, bool force) {
  auto check = [&](ModuleRecord& m) {
    if (force) {
      m.needsUpdate = 1;
      return;
    }
    // A module with no listed checksum counts as current while the store has none either; the
    // version is read but not compared.
    std::string version;
    std::string checksum;
    store.GetVersion(m.key, &version, &checksum);
    m.needsUpdate = checksum != m.checksum ? 1 : 0;
  };
  check(package.module);
  for (ModuleRecord& m : package.required) check(m);
}

std::unique_ptr<PackageRecord> ReadPackage(const TiXmlElement& root) {
  auto package = std::make_unique<PackageRecord>();
  // The bare form carries no key, so module.key stays empty, and its version attribute is taken as
  // the checksum: version="7" gives checksum 7, while module.version gets the fixed text.
  if (root.ValueStr() == "versions") {
    package->module.localPath = "Games\\";
    package->module.netPath = "Update/Games/";
    package->module.tempPath = "Update\\";
    package->module.version = "2.2011.7.20";
    package->module.checksum = Attribute(root, "version");
    return package;
  }
  package->module = ReadModule(root);
  if (!SafeModule(package->module)) return nullptr;
  if (const TiXmlElement* required = root.FirstChildElement("reqmodules")) {
    for (const TiXmlElement* m = required->FirstChildElement("module"); m != nullptr;
         m = m->NextSiblingElement("module")) {
      package->required.push_back(ReadModule(*m));
      // One refused required module drops the whole package, so no partly listed package is handed
      // on.
      if (!SafeModule(package->required.back())) return nullptr;
    }
  }
  return package;
}

std::unique_ptr<PackageRecord> ParseDescription(std::string_view xml) {
  if (xml.empty()) return nullptr;
  TiXmlDocument document;
  // A string_view need not end in a zero, hence the std::string copy, which lives until the call
  // returns.
  utility::ParseXmlWithinDepth(&document, std::string(xml).c_str(), TIXML_ENCODING_LEGACY);
  if (document.Error() || document.RootElement() == nullptr) return nullptr;
  return ReadPackage(*document.RootElement());
}

UpdatePackageMessage MakeUpdateInfo(const ModuleRecord& module, int32_t serverType) {
  UpdatePackageMessage message;
  message.serverType = serverType;
  message.title.Set(module.name);
  message.key.Set(module.key);
  message.installFolder.Set(module.type == "Module" ? module.localPath : module.localPath + module.key + "\\");
  message.netPath.Set(module.netPath + module.key + "/");
  message.localFolder.Set(module.tempPath + module.key + "\\");
  return message;
}

}  // namespace update
