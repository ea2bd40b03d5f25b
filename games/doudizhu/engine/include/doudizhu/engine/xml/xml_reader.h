// XmlReader: a document, a cursor and a table of 34 operations in slot
// order, over the older engine's XML reader. After a load the cursor is the
// document. Texts it returns stay valid until the next call that joins
// texts or reloads; numeric slots convert the text of the slot before them
// (double; signed and unsigned 32-bit long with base 0), 0 for empty text.
#pragma once

#include "platform/wintypes.h"

#include <cstddef>

namespace doudizhu::engine {

// The options the reader parses with: DTD parts, comments and CDATA kept;
// text, attribute values, CDATA, DTD bodies and comments trimmed at both
// ends; the internal subset parsed.
inline constexpr uint32_t kXmlReaderOptions = 0x2BDC;

class XmlReader {
 public:
  virtual void Release() = 0;                                    // 0
  virtual BOOL LoadFile(const char* path) = 0;                   // 1
  virtual BOOL LoadText(const char* text, size_t length) = 0;    // 2: parses a copy
  // index < 0: the first matching descendant of the cursor; else entry
  // `index` of all matching descendants. The cursor moves there.
  virtual BOOL SelectElement(const char* pattern, int index) = 0;  // 3
  // Null pattern: the cursor's child count.
  virtual int CountElements(const char* pattern) = 0;  // 4
  virtual BOOL SelectParent() = 0;                     // 5
  virtual const char* GetChildName(int index) = 0;     // 6
  // Joined: the texts of all the child's children that have text; else
  // the text of its first child.
  virtual const char* GetChildText(int index, BOOL joined) = 0;  // 7
  virtual double GetChildTextDouble(int index, BOOL joined) = 0;
  virtual LONG GetChildTextLong(int index, BOOL joined) = 0;
  virtual DWORD GetChildTextULong(int index, BOOL joined) = 0;
  virtual const char* GetChildAttribute(const char* name, int index) = 0;  // 11
  virtual double GetChildAttributeDouble(const char* name, int index) = 0;
  virtual LONG GetChildAttributeLong(const char* name, int index) = 0;
  virtual DWORD GetChildAttributeULong(const char* name, int index) = 0;
  // The element slot 3 would select (an empty pattern: the cursor itself).
  virtual const char* GetElementText(const char* pattern, int index, BOOL joined) = 0;  // 15
  virtual double GetElementTextDouble(const char* pattern, int index, BOOL joined) = 0;
  virtual LONG GetElementTextLong(const char* pattern, int index, BOOL joined) = 0;
  virtual DWORD GetElementTextULong(const char* pattern, int index, BOOL joined) = 0;
  virtual const char* GetElementAttribute(const char* name, const char* pattern, int index) = 0;  // 19
  virtual double GetElementAttributeDouble(const char* name, const char* pattern, int index) = 0;
  virtual LONG GetElementAttributeLong(const char* name, const char* pattern, int index) = 0;
  virtual DWORD GetElementAttributeULong(const char* name, const char* pattern, int index) = 0;
  // Select(path, "/"); with index >= 0, entry `index` of the descendants of
  // the cursor named like the node found. The cursor moves there.
  virtual BOOL SelectPath(const char* path, int index) = 0;  // 23
  virtual int CountPath(const char* path) = 0;               // 24
  virtual const char* GetPathText(const char* path, int index, BOOL joined) = 0;  // 25
  virtual double GetPathTextDouble(const char* path, int index, BOOL joined) = 0;
  virtual LONG GetPathTextLong(const char* path, int index, BOOL joined) = 0;
  virtual DWORD GetPathTextULong(const char* path, int index, BOOL joined) = 0;
  virtual const char* GetPathAttribute(const char* name, const char* path, int index) = 0;  // 29
  virtual double GetPathAttributeDouble(const char* name, const char* path, int index) = 0;
  virtual LONG GetPathAttributeLong(const char* name, const char* path, int index) = 0;
  virtual DWORD GetPathAttributeULong(const char* name, const char* path, int index) = 0;
  virtual ~XmlReader() = default;  // 33

 protected:
  XmlReader() = default;
};

// A new reader, or null when out of memory. Released with Release().
XmlReader* CreateXmlReader();

}  // namespace doudizhu::engine
