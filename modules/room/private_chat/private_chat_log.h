// The history document of a private conversation: a "privatemessage" XML
// document (declared GB2312) with its description, options, the partner's
// title and location. It lives in memory; the room only reads the file.
#pragma once

#include <string>

#include <tinyxml.h>

namespace TableRoomOne {

class PrivateChatLog {
 public:
  // Loads the file (a missing or unreadable one gives an empty document);
  // a missing or foreign root starts a new document; `describe` is added
  // when missing; its `updated` becomes the local time "MM/DD/YY hh:mm:ss".
  void Open(const char* path);
  // The value of the first option of that name (letter case aside), or the fallback.
  const char* GetOption(const char* name, const char* fallback) const;
  // Sets the first option of that name, or appends one ("setting" is made when needed).
  void SetOption(const char* name, const char* value);
  // Text of a child element of the root ("userinfo", "location"), made when needed.
  void SetText(const char* element, const char* text);

  const std::string& path() const { return path_; }
  TiXmlDocument& document() { return document_; }

 private:
  TiXmlElement* Root();
  TiXmlElement* Child(const char* name);

  std::string path_;
  TiXmlDocument document_;
};

// Creates every missing folder of a path, walking it from after its drive
// (":\" or a leading "\\") component by component ('\' or '/' between
// them); a trailing separator is dropped; the walk stops at the first
// folder that cannot be made.
void CreateDirectoryTree(const char* path);

}  // namespace TableRoomOne
