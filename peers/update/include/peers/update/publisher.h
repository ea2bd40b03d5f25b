// The package publisher: from a source folder and a package key it writes,
// under an output folder that http-peer serves, what the update programs
// download: the update list (with every Size, ZipSize, MD5 and ZipMD5, and
// optional package zips), "<key>.xml.zip", one zip per file, the package
// zips, "Update/Games/<key>/version.check" and "versioncombine.zip"; or the
// lobby's package under "Update/Lobby/", as the installer unpacks it. It
// shares no code with the client side: its own XML writing, minizip's zip
// writer and OpenSSL's MD5. Options make broken fixtures on purpose.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace peers::update {

struct PublishOptions {
  std::string source;     // Linux folder of the package's files
  std::string output;     // Linux folder served to the update programs
  std::string key;        // package key, such as "Chess"
  // The lobby's package instead of a game's: "Update/Lobby/Lobby.xml" (top
  // "Directory" named "Lobby"), "Lobby.xml.zip" and the zips beside it; the
  // key is "Lobby" and no version files are written.
  bool lobby = false;
  std::string name;       // display name (default: the key)
  std::string version = "1.0.0";
  // Package zips: name -> members (paths below the source, '/' separators).
  std::map<std::string, std::vector<std::string>> packages;
  // "version.check" with a "versions" root (form 1) or a "module" root (2).
  int version_check_form = 2;

  // Broken fixtures.
  std::string entry_prefix;    // prepended to every per-file zip entry ("../", "/")
  bool wrong_zip_md5 = false;  // every ZipMD5 listed wrong
  bool wrong_size = false;     // every Size listed one byte too large
  bool dotdot_names = false;   // list names climb out ("..\\" before each)
  bool comment_first = false;  // the top "Directory" starts with a comment
  // The "Name" listed for a file or folder (its path below the source, '/'
  // separators) instead of its own, such as "..\\..\\x" or "/abs".
  std::map<std::string, std::string> list_names;
};

struct PublishedFile {
  std::string path;  // below the source, '/' separators
  long long size = 0;
  std::string md5;
  long long zip_size = 0;
  std::string zip_md5;
};

struct PublishResult {
  std::string net_path;         // "Update/Games/<key>/" or "Update/Lobby/"
  std::string list_path;        // Linux path of the list file
  std::string list_zip_path;    // Linux path of "<key>.xml.zip"
  std::string list_checksum;    // MD5 of the list file
  std::vector<PublishedFile> files;
};

bool Publish(const PublishOptions& options, PublishResult* result, std::string* error);

// MD5 of bytes and of a file (OpenSSL), 32 lower-case hexadecimal digits.
std::string Md5Hex(const std::string& bytes);
std::string FileMd5Hex(const std::string& linux_path);

}  // namespace peers::update
