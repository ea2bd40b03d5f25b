// One zip pack of every file a resource list names, written with the core's
// pack writer (which encrypts entries itself when a password is given).
#include "doudizhu/engine/log/engine_log.h"
#include "doudizhu/engine/pack/file_data.h"
#include "doudizhu/engine/path/engine_paths.h"
#include "doudizhu/engine/resource/resource_manager.h"
#include "doudizhu/engine/xml/xml_reader.h"
#include "engine/pack/pack_memory.h"

#include <cstring>
#include <memory>
#include <string>

namespace doudizhu::engine {
namespace {

constexpr const char* kPackComment = "TARN'S GAME ENGINE.";
constexpr size_t kPasswordField = 64;
constexpr const char* kListKinds[] = {"texture", "effect", "stream", "animation"};

// Lets a unique_ptr hold the pack, so that each early return of BuildResourcePack still releases
// it.
struct PackRelease {
  void operator()(::engine::IPack* pack) const { pack->Release(); }
};

// Adds every file of one "resources" element; false when the list cannot be
// read further.
bool AddGroup(XmlReader* reader, ::engine::IPack* pack) {
  // Files go in by kind in the order of this array, not in the order of the document: a texture
  // listed after an effect is still packed before it.
  for (const char* kind : kListKinds) {
    int count = reader->CountElements(kind);
    for (int i = 0; i < count; ++i) {
      if (!reader->SelectElement(kind, i)) {
        LogMessage(0, "XML Loading document parser failure![data note err]");
        return false;
      }
      const char* value = reader->GetElementAttribute("filename", "", -1);
      std::string name = value != nullptr ? value : "";
      if (name.empty()) {
        LogMessage(0, "XML Loading resinfo error![FileName == NULL]");
        // Each successful SelectElement needs its SelectParent, on the skip path too; without it
        // the next search would start inside this element instead of its group.
        reader->SelectParent();
        continue;
      }
      DWORD size = 0;
      // A file that cannot be loaded is left out and the loop goes on, so one missing file does
      // not cost the rest of the pack.
      std::unique_ptr<uint8_t, void (*)(void*)> data(LoadFileData(name.c_str(), &size), FreeFileData);
      if (data && !pack->AddData(name.c_str(), data.get(), size))
        LogMessage(0, "Cant't write \"%s\" to zip!", name.c_str());
      reader->SelectParent();
    }
  }
  return true;
}

}  // namespace

// The list is loaded before the pack is opened, so a missing or unreadable list returns 0 without
// touching the target. A skipped file does not change the result: once the pack is open, only
// ClosePack decides between 1 and 0.
int ResourceManager::BuildResourcePack(const char* pack_path, const char* password, const char* list_path) {
  std::unique_ptr<XmlReader, void (*)(XmlReader*)> reader(CreateXmlReader(), [](XmlReader* r) { r->Release(); });
  if (!reader) {
    LogMessage(0, "Can't create xml parser! '%s'", list_path != nullptr ? list_path : "");
    return 0;
  }
  const char* list = list_path != nullptr ? CompleteEnginePath(list_path) : nullptr;
  // Kept as a copy, so the list path does not depend on what the second CompleteEnginePath call
  // below does with its own result.
  std::string list_full = list != nullptr ? list : (list_path != nullptr ? list_path : "");
  if (list == nullptr || !reader->LoadFile(list_full.c_str())) {
    LogMessage(0, "XML Loading document parser failure![%s]", list_full.c_str());
    return 0;
  }
  const char* target = pack_path != nullptr ? CompleteEnginePath(pack_path) : nullptr;
  std::unique_ptr<::engine::IPack, PackRelease> pack(::engine::CreatePackMemory());
  // The longest password accepted has 63 characters; one of 64 or more is refused before OpenFile
  // is reached.
  bool long_password = password != nullptr && std::strlen(password) >= kPasswordField;
  if (target == nullptr || !pack || long_password || !pack->OpenFile(target, password, 1)) {
    LogMessage(0, "Can't create zip file![%s]", pack_path != nullptr ? pack_path : "");
    return 0;
  }
  int groups = reader->CountElements("resources");
  for (int g = 0; g < groups; ++g) {
    if (!reader->SelectElement("resources", g)) {
      LogMessage(0, "XML Loading document parser failure![resources note err]");
      break;
    }
    // A group that cannot be read ends the loop but not the function: the entries added so far are
    // still closed into a pack.
    if (!AddGroup(reader.get(), pack.get())) break;
    reader->SelectParent();
  }
  return ::engine::ClosePack(pack.get(), kPackComment) ? 1 : 0;
}

}  // namespace doudizhu::engine
