// IniFile's value operations, a run of slots every engine generation's
// interface has in this order (ini_interface.h includes it). No include
// guard: it is part of the class body.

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
