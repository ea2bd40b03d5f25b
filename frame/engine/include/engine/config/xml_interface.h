// The virtual interface of this line's XmlParser in slot order (the file
// loaded before memory), included inside the class. No include guard: it is
// part of the class body.

  virtual ~XmlParser() = default;
  virtual void Release() = 0;
  // Drops the document, the handles, the source copy and the error text.
  virtual void Clear() = 0;
  virtual BOOL LoadFile(const char* path, int mode) = 0;
  // Copies `length` bytes (no terminator needed) and parses the copy in
  // place. Mode above 1: 0 and the loaded document stays.
  virtual BOOL LoadData(const char* text, size_t length, int mode) = 0;
#include "engine/config/xml_slots_queries.h"
