// The configuration of screens read from XML: one node object per "GUI"
// element with its record of the common attributes, its children in
// document order and the readers its type's own attributes use. Child nodes
// come from and go back to the configuration factory (`CreateGuiCfg`,
// `DestroyGuiCfg`), which picks the class of the child's type.
#pragma once

#include "chess/controls/gui_values.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class TiXmlElement;

namespace chess::controls {

class GuiCfg;

struct GuiCfgRecord {
  GuiCfg* root = nullptr;
  GuiCfg* parent = nullptr;
  uint32_t id = 0;
  int32_t type = 0;
  std::string key;
  std::string caption;
  bool render = true;
  bool capture = true;
  bool dragDrop = false;
  bool filling = false;
  bool unfixPos = false;
  int32_t horAlign = 0;
  int32_t verAlign = 0;
  GuiPair offset;
  bool useEndAnchor = false;  // no "Size": the end anchors give the size
  GuiPair size;
  int32_t endHorAlign = 6;
  int32_t endVerAlign = 6;
  GuiPair endOffset;
  std::string res;
  bool syncWndSize = false;
  std::string ref;
  std::string tipText;
  std::string tipKey;
  const TiXmlElement* element = nullptr;  // only while the file loads
};

// "[text]", as the log lines show descriptions and names.
inline std::string Bracketed(const std::string& text) { return "[" + text + "]"; }

// "[XML_BINDER_LOG]<message> " into the engine log.
void LogXmlBinder(const std::string& message);

class GuiCfg {
 public:
  GuiCfg();
  virtual ~GuiCfg();
  GuiCfg(const GuiCfg&) = delete;
  GuiCfg& operator=(const GuiCfg&) = delete;

  // The common attributes of the node's element, then the type's own.
  virtual bool ReadAttributes();
  // Makes and loads the child nodes; stops at the first that fails (the
  // ones before stay).
  virtual bool LoadChildren();
  virtual bool ReadExtraAttributes() { return true; }
  // One common attribute by name; another name goes to SetExtraAttribute
  // and the answer is false.
  virtual bool SetAttribute(const char* name, const char* value);
  virtual bool SetExtraAttribute(const char*, const char*) { return true; }
  // The library's types, else the application's (`GetExtKindByName`,
  // `GetExtKindName`).
  virtual int32_t TypeFromName(const char* name) const;
  virtual std::string NameFromType(int32_t type) const;
  // This node or the first of its subtree, depth first, with the key.
  virtual GuiCfg* FindByKey(const std::string& key);
  virtual GuiCfg* FindByKeyFromRoot(const std::string& key);

  // Every field at its default, no root, parent or element; a type with
  // fields of its own resets them after this.
  virtual void ResetRecord();
  // The screen of the key in a file under the base directory; this node
  // becomes its root.
  bool LoadFromFile(const char* file_name, const char* key);
  // Every child goes back to the factory.
  void ClearChildren();
  // "key,type name,caption,res".
  std::string Describe() const;

  bool IsValid() const { return record_ != nullptr; }
  GuiCfgRecord* GetRecord() const { return record_.get(); }
  const std::vector<GuiCfg*>& children() const { return children_; }
  const std::string& GetKey() const;
  const std::string& GetCaption() const;
  const std::string& GetRes() const;
  bool GetRef(std::string* out) const;
  bool GetTipText(std::string* out) const;
  bool GetTipKey(std::string* out) const;
  int32_t GetType() const { return record_ ? record_->type : 0; }
  GuiCfg* GetRoot() const { return record_ ? record_->root : nullptr; }
  GuiCfg* GetParent() const { return record_ ? record_->parent : nullptr; }
  bool GetRender() const { return record_ && record_->render; }
  bool GetCapture() const { return record_ && record_->capture; }
  bool GetDragDrop() const { return record_ && record_->dragDrop; }
  bool GetFilling() const { return record_ && record_->filling; }
  bool GetUnfixPos() const { return record_ && record_->unfixPos; }
  bool GetSyncWndSize() const { return record_ && record_->syncWndSize; }
  bool GetUseEndAnchor() const { return record_ && record_->useEndAnchor; }
  int32_t GetHorAlign() const { return record_ ? record_->horAlign : 0; }
  int32_t GetVerAlign() const { return record_ ? record_->verAlign : 0; }
  int32_t GetEndHorAlign() const { return record_ ? record_->endHorAlign : 0; }
  int32_t GetEndVerAlign() const { return record_ ? record_->endVerAlign : 0; }
  GuiPair GetOffset() const { return record_ ? record_->offset : GuiPair{}; }
  GuiPair GetEndOffset() const { return record_ ? record_->endOffset : GuiPair{}; }
  int32_t GetWidth() const { return record_ ? record_->size.x : 0; }
  int32_t GetHeight() const { return record_ ? record_->size.y : 0; }

  // Moves at run time, seen by the next layout.
  void SetOffset(int32_t x, int32_t y);
  void SetSize(int32_t width, int32_t height);
  void SetEndOffset(int32_t x, int32_t y);
  void SetRef(const std::string& key);

  // Attribute readers of the configuration classes: the field gets the
  // default, then the attribute of the node's element in its form; whether
  // it was there. Nothing without a record.
  bool ReadTextAttr(const char* name, std::string* out, const std::string& fallback) const;
  bool ReadFlagAttr(const char* name, bool* out, bool fallback) const;
  bool ReadIntegerAttr(const char* name, int32_t* out, int32_t fallback) const;
  bool ReadNumberAttr(const char* name, int32_t* out, int32_t fallback) const;
  bool ReadByteAttr(const char* name, uint8_t* out, uint8_t fallback) const;
  bool ReadCharAttr(const char* name, char* out, char fallback) const;
  bool ReadPairAttr(const char* name, GuiPair* out, GuiPair fallback) const;
  bool ReadHorAnchorAttr(const char* name, int32_t* out, int32_t fallback) const;
  bool ReadVerAnchorAttr(const char* name, int32_t* out, int32_t fallback) const;
  bool ReadLineAlignAttr(const char* name, int32_t* out, int32_t fallback) const;
  // A type name through TypeFromName; 0 keeps the default.
  bool ParseType(const char* text, int32_t* out, int32_t fallback) const;

 protected:
  // The attribute text of the node's element, null when absent.
  const char* Attr(const char* name) const;

 private:
  template <typename T, typename Fallback, typename Parse>
  bool ReadWith(Parse parse, const char* name, T* out, const Fallback& fallback) const {
    return record_ && parse(Attr(name), out, fallback);
  }
  std::unique_ptr<GuiCfgRecord> record_;
  std::vector<GuiCfg*> children_;
};

}  // namespace chess::controls
