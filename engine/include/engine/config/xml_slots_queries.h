// XmlParser's lookups and readings, a run of slots every engine
// generation's interface has in this order (xml_interface.h includes it).
// No include guard: it is part of the class body.

  // Lookups by element name (null matches any element); case_sensitive 0
  // compares ASCII letters without case.
  virtual XmlNode FirstElement(const char* name, BOOL case_sensitive) = 0;
  // Node 0 or unknown: the document.
  virtual XmlNode FirstChildElement(XmlNode node, const char* name, BOOL case_sensitive) = 0;
  virtual XmlNode NextSiblingElement(XmlNode node, const char* name, BOOL case_sensitive) = 0;
  virtual XmlNode GetParent(XmlNode node) = 0;
  virtual const char* GetName(XmlNode node) = 0;
  virtual const char* GetValue(XmlNode node) = 0;
  virtual const char* GetAttribute(XmlNode node, const char* name, const char* default_value,
                                   BOOL case_sensitive) = 0;
  virtual float GetAttributeFloat(XmlNode node, const char* name, float default_value, BOOL case_sensitive) = 0;
  virtual LONG GetAttributeInt(XmlNode node, const char* name, LONG default_value, BOOL case_sensitive) = 0;
  // Number of children named `name` of the node (node 0 or unknown: the
  // first top-level element of that name); 0 when there is no such node.
  virtual int CountChildElements(XmlNode node, const char* name, BOOL case_sensitive) = 0;
  virtual const char* GetErrorText() = 0;
