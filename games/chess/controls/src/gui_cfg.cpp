/*
 * Loads one screen of a GUI description from XML into a tree of GuiCfg nodes, then lets callers
 * find nodes by key and change them. LoadFromFile picks the screen element, ReadAttributes fills
 * the node's record through the typed readers, and LoadChildren repeats this for the nested
 * elements, depth first. The readers depend on record_->element, which points into the XML
 * document and is cleared across the tree before that document goes. SetAttribute later changes
 * the same fields by name, with no XML involved.
 */
#include "chess/controls/gui_cfg.h"

#include "chess/controls/cfg_pool.h"
#include "engine/file/paths.h"
#include "engine/log/engine_log.h"
#include "platform/kernel/path.h"
#include "utility/XmlDepth.h"

#include <cstring>
#include <tinyxml.h>

namespace chess::controls {

// The message is an argument and not the format itself, so a percent sign in a file name or
// caption is printed as it stands.
void LogXmlBinder(const std::string& message) { ::engine::WriteLog(0, "[XML_BINDER_LOG]%s ", message.c_str()); }

namespace {

// The getters return references, so they need an object that outlives the call when there is no
// record.
const std::string kEmpty;


}  // namespace

GuiCfg::GuiCfg() : record_(std::make_unique<GuiCfgRecord>()) {}

GuiCfg::~GuiCfg() = default;

// Overwrites the record in place, so pointers to it stay valid. The children are not touched.
void GuiCfg::ResetRecord() {
  if (record_) *record_ = GuiCfgRecord{};
}

// Once a load has finished, element is null and a lookup here gives null, the same answer as for a
// missing attribute.
const char* GuiCfg::Attr(const char* name) const {
  return record_ && record_->element != nullptr ? record_->element->Attribute(name) : nullptr;
}

// Library names win over extension names. A null name stops after the first lookup and never
// reaches GetExtKindByName.
int32_t GuiCfg::TypeFromName(const char* name) const {
  const int32_t type = LibraryTypeFromName(name);
  return type != 0 || name == nullptr ? type : GetExtKindByName(name);
}

// Reverse of TypeFromName: 1 to kLibraryTypeCount are library types, other values go to the
// extension kinds. An unknown type gives an empty string, because a std::string must not be built
// from null.
std::string GuiCfg::NameFromType(int32_t type) const {
  if (type >= 1 && type <= kLibraryTypeCount) return LibraryTypeName(type);
  const char* name = GetExtKindName(type);
  return name != nullptr ? name : "";
}

// The result tells whether text was present, not whether it was understood: an unknown name with
// fallback 3 stores 3 and still returns true.
bool GuiCfg::ParseType(const char* text, int32_t* out, int32_t fallback) const {
  *out = fallback;
  if (text == nullptr) return false;
  if (const int32_t type = TypeFromName(text); type != 0) *out = type;
  return true;
}

// Fields other than the type pass their current value as the fallback, so what the record held
// before the call matters.
bool GuiCfg::ReadAttributes() {
  if (!record_) return false;
  GuiCfgRecord& r = *record_;
  ParseType(Attr("Type"), &r.type, 0);
  ReadNumberAttr("ID", reinterpret_cast<int32_t*>(&r.id), static_cast<int32_t>(r.id));
  // Keyword is a second spelling, tried only when reading Key reports false.
  if (!ReadTextAttr("Key", &r.key, r.key)) ReadTextAttr("Keyword", &r.key, r.key);
  ReadTextAttr("Caption", &r.caption, r.caption);
  ReadFlagAttr("Render", &r.render, r.render);
  ReadFlagAttr("Capture", &r.capture, r.capture);
  ReadFlagAttr("DragDrop", &r.dragDrop, r.dragDrop);
  ReadFlagAttr("Filling", &r.filling, r.filling);
  ReadFlagAttr("UnfixPos", &r.unfixPos, r.unfixPos);
  ReadHorAnchorAttr("HorAlign", &r.horAlign, r.horAlign);
  ReadVerAnchorAttr("VerAlign", &r.verAlign, r.verAlign);
  ReadPairAttr("Offset", &r.offset, r.offset);
  ReadFlagAttr("SyncWndSize", &r.syncWndSize, r.syncWndSize);
  // A node has either a size or an end anchor. The flag is cleared first so that a repeated read
  // does not keep an old choice, and the End attributes are looked at only when no Size was read.
  r.useEndAnchor = false;
  if (!ReadPairAttr("Size", &r.size, r.size)) {
    r.useEndAnchor = true;
    ReadHorAnchorAttr("EndHorAlign", &r.endHorAlign, r.endHorAlign);
    ReadVerAnchorAttr("EndVerAlign", &r.endVerAlign, r.endVerAlign);
    ReadPairAttr("EndOffset", &r.endOffset, r.endOffset);
  }
  ReadTextAttr("Res", &r.res, r.res);
  ReadTextAttr("Ref", &r.ref, r.ref);
  ReadTextAttr("TipText", &r.tipText, r.tipText);
  ReadTextAttr("TipKey", &r.tipKey, r.tipKey);
  ReadExtraAttributes();
  return true;
}

// Stops at the first bad child and reports failure for the whole subtree. Siblings loaded before
// it stay in children_ until ClearChildren runs. An element without GUI children succeeds.
bool GuiCfg::LoadChildren() {
  if (!record_ || record_->element == nullptr) {
    LogXmlBinder(Bracketed(Describe()) + " pElem is Null ! ");
    return false;
  }
  for (const TiXmlElement* e = record_->element->FirstChildElement("GUI"); e != nullptr;
       e = e->NextSiblingElement("GUI")) {
    const char* type_text = e->Attribute("Type");
    const std::string shown = type_text != nullptr ? type_text : "";
    const int32_t type = type_text != nullptr ? TypeFromName(type_text) : 0;
    // A missing Type and an unknown name both end up as 0, and the log shows the missing one as an
    // empty pair of quotes.
    if (type == 0) {
      LogXmlBinder(Bracketed(Describe()) + " Child Node With Error Type ! Error Type = \"" + shown + "\" !");
      return false;
    }
    GuiCfg* child = CreateGuiCfg(type);
    if (child == nullptr) {
      LogXmlBinder(Bracketed(Describe()) + " Child Node CreateGUICfg Failed ! Error Type = \"" + shown + "\" ! ");
      return false;
    }
    GuiCfgRecord& c = *child->GetRecord();
    // Must be set before ReadAttributes, which finds its attributes through this pointer. The root
    // is handed down from node to node in the same way.
    c.element = e;
    c.root = record_->root;
    c.parent = this;
    if (!child->ReadAttributes()) {
      LogXmlBinder(Bracketed(child->Describe()) + " Load Node Failed ! ");
      DestroyGuiCfg(child);
      return false;
    }
    if (!child->LoadChildren()) {
      // The description has to be built before the child is destroyed.
      LogXmlBinder(Bracketed(child->Describe()) + " Load Child Node Failed ! ");
      DestroyGuiCfg(child);
      return false;
    }
    // The child joins the list only when its own subtree is complete. Until then this loop is
    // responsible for destroying it.
    children_.push_back(child);
  }
  return true;
}

// Drops the old children before anything is read, so a failed load does not bring the earlier tree
// back. The record is not reset, so its old values serve as fallbacks for the new screen.
bool GuiCfg::LoadFromFile(const char* file_name, const char* key) {
  if (!record_) return false;
  ClearChildren();
  const std::string name = file_name != nullptr ? file_name : "";
  const std::string wanted = key != nullptr ? key : "";
  char path[MAX_PATH] = {};
  ::engine::MakeEnginePath(name.c_str(), path, sizeof path);
  TiXmlDocument document;
  if (!utility::LoadXmlFileWithinDepth(&document, platform::ToLinuxPath(path).c_str(), TIXML_ENCODING_LEGACY)) {
    LogXmlBinder(Bracketed(name) + " Load XML Failed ! ");
    return false;
  }
  const TiXmlElement* root = document.RootElement();
  if (root == nullptr) {
    LogXmlBinder(Bracketed(name) + " RootNode is Null ! ");
    return false;
  }
  GuiCfgRecord& r = *record_;
  // Cleared first, so that a null after the loop means no screen matched.
  r.element = nullptr;
  // Looks only at direct children of the document's root, and the first match wins. Keyword counts
  // only where Key is absent: a screen with Key "a" and Keyword "b" is found as "a", not as "b".
  for (const TiXmlElement* screen = root->FirstChildElement("GUI"); screen != nullptr;
       screen = screen->NextSiblingElement("GUI")) {
    const char* screen_key = screen->Attribute("Key");
    if (screen_key == nullptr) screen_key = screen->Attribute("Keyword");
    if (screen_key != nullptr && wanted == screen_key) {
      r.element = screen;
      break;
    }
  }
  if (r.element == nullptr) {
    LogXmlBinder("[" + name + ", " + wanted + "] Can't Find the Key ! ");
    return false;
  }
  // Set before LoadChildren, which copies this root into the children.
  r.root = this;
  r.parent = nullptr;
  bool loaded = ReadAttributes();
  if (!loaded)
    LogXmlBinder(Bracketed(Describe()) + " Load Node Failed ! ");
  else
    loaded = LoadChildren();
  // The document goes with this call: no element is used after it.
  std::vector<GuiCfg*> pending{this};
  // Walks the tree with its own stack instead of recursion. It runs after a failed load too,
  // because children read before the failure are still attached and would otherwise point into a
  // destroyed document.
  while (!pending.empty()) {
    GuiCfg* node = pending.back();
    pending.pop_back();
    node->record_->element = nullptr;
    pending.insert(pending.end(), node->children_.begin(), node->children_.end());
  }
  return loaded;
}

// The list is swapped out first, so children_ is already empty while the nodes are being
// destroyed.
void GuiCfg::ClearChildren() {
  std::vector<GuiCfg*> children;
  children.swap(children_);
  for (GuiCfg* child : children) DestroyGuiCfg(child);
}

// Returns true for a name handled here, even if the value could not be parsed, since the comma
// operator drops the parser's result. Other names go to SetExtraAttribute and give false whatever
// it does with them.
bool GuiCfg::SetAttribute(const char* name, const char* value) {
  if (!record_ || name == nullptr) return false;
  GuiCfgRecord& r = *record_;
  const std::string n = name;
  // Unlike in ReadAttributes, an unknown type name keeps the present type instead of falling to 0.
  if (n == "Type") return ParseType(value, &r.type, r.type), true;
  if (n == "ID") return ParseGuiNumber(value, reinterpret_cast<int32_t*>(&r.id), static_cast<int32_t>(r.id)), true;
  if (n == "Key" || n == "Keyword") return ParseGuiText(value, &r.key, r.key), true;
  if (n == "Caption") return ParseGuiText(value, &r.caption, r.caption), true;
  struct Flag {
    const char* name;
    bool GuiCfgRecord::*field;
  };
  // Pointers to members let one loop serve all the flags; a new flag needs one more row here and a
  // read in ReadAttributes.
  static const Flag kFlags[] = {{"Render", &GuiCfgRecord::render},         {"Capture", &GuiCfgRecord::capture},
                                {"DragDrop", &GuiCfgRecord::dragDrop},     {"Filling", &GuiCfgRecord::filling},
                                {"UnfixPos", &GuiCfgRecord::unfixPos},     {"SyncWndSize", &GuiCfgRecord::syncWndSize}};
  for (const Flag& f : kFlags)
    if (n == f.name) return ParseGuiFlag(value, &(r.*f.field), r.*f.field), true;
  if (n == "HorAlign") return ParseHorAnchor(value, &r.horAlign, r.horAlign), true;
  if (n == "VerAlign") return ParseVerAnchor(value, &r.verAlign, r.verAlign), true;
  if (n == "Offset") return ParseGuiPair(value, &r.offset, r.offset), true;
  if (n == "Size") return ParseGuiPair(value, &r.size, r.size), true;
  if (n == "EndHorAlign") return ParseHorAnchor(value, &r.endHorAlign, r.endHorAlign), true;
  if (n == "EndVerAlign") return ParseVerAnchor(value, &r.endVerAlign, r.endVerAlign), true;
  if (n == "EndOffset") return ParseGuiPair(value, &r.endOffset, r.endOffset), true;
  struct Text {
    const char* name;
    std::string GuiCfgRecord::*field;
  };
  static const Text kTexts[] = {{"Res", &GuiCfgRecord::res},
                                {"Ref", &GuiCfgRecord::ref},
                                {"TipText", &GuiCfgRecord::tipText},
                                {"TipKey", &GuiCfgRecord::tipKey}};
  for (const Text& t : kTexts)
    if (n == t.name) return ParseGuiText(value, &(r.*t.field), r.*t.field), true;
  SetExtraAttribute(name, value);
  return false;
}

// Tests the node itself, then its children in order, each with its full subtree. With duplicate
// keys the first in that order is returned.
GuiCfg* GuiCfg::FindByKey(const std::string& key) {
  if (!record_) return nullptr;
  if (record_->key == key) return this;
  for (size_t i = 0; i < children_.size(); ++i) {
    // An empty slot is logged and skipped, so later siblings are still searched.
    if (children_[i] == nullptr) {
      LogXmlBinder(Bracketed(Describe()) + ", Children[" + std::to_string(i) + "] is Null ! ");
      continue;
    }
    if (GuiCfg* hit = children_[i]->FindByKey(key)) return hit;
  }
  return nullptr;
}

GuiCfg* GuiCfg::FindByKeyFromRoot(const std::string& key) {
  GuiCfg* root = GetRoot();
  return root != nullptr ? root->FindByKey(key) : nullptr;
}

// Key, type name, caption and resource for log lines. Key "ok" with an unknown type, caption "Go"
// and resource "a" gives "ok,,Go,a"; without a record the same four parts are empty.
std::string GuiCfg::Describe() const {
  if (!record_) return ",,,";
  return record_->key + "," + NameFromType(record_->type) + "," + record_->caption + "," + record_->res;
}

// The reference leads into the record and so shows later changes; copy the string to keep the old
// text.
const std::string& GuiCfg::GetKey() const { return record_ ? record_->key : kEmpty; }
const std::string& GuiCfg::GetCaption() const { return record_ ? record_->caption : kEmpty; }
const std::string& GuiCfg::GetRes() const { return record_ ? record_->res : kEmpty; }

namespace {
// An empty field still counts as success. False means there is no record or no place to write, and
// nothing is written then.
bool CopyOut(const GuiCfgRecord* r, std::string GuiCfgRecord::*field, std::string* out) {
  if (r == nullptr || out == nullptr) return false;
  *out = r->*field;
  return true;
}
}  // namespace

bool GuiCfg::GetRef(std::string* out) const { return CopyOut(record_.get(), &GuiCfgRecord::ref, out); }
bool GuiCfg::GetTipText(std::string* out) const { return CopyOut(record_.get(), &GuiCfgRecord::tipText, out); }
bool GuiCfg::GetTipKey(std::string* out) const { return CopyOut(record_.get(), &GuiCfgRecord::tipKey, out); }

// These setters change only the record; they do not start a layout.
void GuiCfg::SetOffset(int32_t x, int32_t y) {
  if (record_) record_->offset = {x, y};
}
void GuiCfg::SetSize(int32_t width, int32_t height) {
  if (record_) record_->size = {width, height};
}
void GuiCfg::SetEndOffset(int32_t x, int32_t y) {
  if (record_) record_->endOffset = {x, y};
}
void GuiCfg::SetRef(const std::string& key) {
  if (record_) record_->ref = key;
}

// The typed readers differ only in the parser given to ReadWith. Their result matters:
// ReadAttributes uses it to choose between Key and Keyword, and between Size and the end anchor.
// Here fallback may be the very string out points to, so a parser must not clear out before it has
// used fallback.
bool GuiCfg::ReadTextAttr(const char* name, std::string* out, const std::string& fallback) const {
  return ReadWith(ParseGuiText, name, out, fallback);
}
bool GuiCfg::ReadFlagAttr(const char* name, bool* out, bool fallback) const {
  return ReadWith(ParseGuiFlag, name, out, fallback);
}
bool GuiCfg::ReadIntegerAttr(const char* name, int32_t* out, int32_t fallback) const {
  return ReadWith(ParseGuiInteger, name, out, fallback);
}
bool GuiCfg::ReadNumberAttr(const char* name, int32_t* out, int32_t fallback) const {
  return ReadWith(ParseGuiNumber, name, out, fallback);
}
bool GuiCfg::ReadByteAttr(const char* name, uint8_t* out, uint8_t fallback) const {
  return ReadWith(ParseGuiByte, name, out, fallback);
}
bool GuiCfg::ReadCharAttr(const char* name, char* out, char fallback) const {
  return ReadWith(ParseGuiChar, name, out, fallback);
}
bool GuiCfg::ReadPairAttr(const char* name, GuiPair* out, GuiPair fallback) const {
  return ReadWith(ParseGuiPair, name, out, fallback);
}
bool GuiCfg::ReadHorAnchorAttr(const char* name, int32_t* out, int32_t fallback) const {
  return ReadWith(ParseHorAnchor, name, out, fallback);
}
bool GuiCfg::ReadVerAnchorAttr(const char* name, int32_t* out, int32_t fallback) const {
  return ReadWith(ParseVerAnchor, name, out, fallback);
}
bool GuiCfg::ReadLineAlignAttr(const char* name, int32_t* out, int32_t fallback) const {
  return ReadWith(ParseLineAlign, name, out, fallback);
}

}  // namespace chess::controls
