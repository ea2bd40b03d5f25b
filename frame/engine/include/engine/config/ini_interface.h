// The virtual interface of this line's IniFile in slot order (18
// operations, the file loaded before memory), included inside the class. No
// include guard: it is part of the class body.

  virtual ~IniFile() = default;
  virtual void Release() = 0;
  // Drops every section and value.
  virtual void Reset() = 0;
  // 3: read through LoadData; the path is not remembered.
  virtual BOOL LoadFile(const char* path, BOOL utf8) = 0;
  // 4: parses and adds to what is loaded. `utf8` sets UTF-8 mode only while
  // the document is still empty; the mode then stays.
  virtual BOOL LoadData(const char* text, size_t length, BOOL utf8) = 0;
  // 5: the path (at most 259 characters) SaveFile takes when it is given
  // none; 0 for a null or empty path.
  virtual BOOL SetFilePath(const char* path) = 0;
  // 6: null or empty path: the one of SetFilePath, else 0. Writes the UTF-8
  // signature in UTF-8 mode only.
  virtual BOOL SaveFile(const char* path) = 0;
  // Removes a key, or the whole section when key is null; `remove_empty`
  // also drops a section left empty.
  virtual BOOL Delete(const char* section, const char* key, BOOL remove_empty) = 0;
  virtual BOOL SetValue(const char* section, const char* key, const char* value, const char* comment) = 0;
  virtual const char* GetValue(const char* section, const char* key, const char* default_value) = 0;
  virtual BOOL SetLongValue(const char* section, const char* key, LONG value, const char* comment, BOOL hex) = 0;
  virtual LONG GetLongValue(const char* section, const char* key, LONG default_value) = 0;
  virtual BOOL SetBoolValue(const char* section, const char* key, BOOL value, const char* comment) = 0;
  virtual BOOL GetBoolValue(const char* section, const char* key, BOOL default_value) = 0;
  virtual int CountSections() = 0;
  virtual int CountKeys(const char* section) = 0;
  virtual int CountValues(const char* section, const char* key) = 0;
  // Always the empty text.
  virtual const char* GetErrorText() = 0;
