#include "peers/update/publisher.h"

#include <minizip/zip.h>
#include <openssl/evp.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace peers::update {
namespace fs = std::filesystem;
namespace {

std::string XmlText(const std::string& text) {
  std::string out;
  for (char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      default: out += c;
    }
  }
  return out;
}

std::string ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

bool WriteBytes(const fs::path& path, const std::string& bytes) {
  fs::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary);
  out << bytes;
  return static_cast<bool>(out);
}

// A zip of the given entries (name, bytes), deflated.
bool WriteZip(const fs::path& path, const std::vector<std::pair<std::string, std::string>>& entries) {
  fs::create_directories(path.parent_path());
  zipFile zip = zipOpen64(path.c_str(), APPEND_STATUS_CREATE);
  if (!zip) return false;
  bool ok = true;
  for (const auto& [name, bytes] : entries) {
    zip_fileinfo info{};
    info.dosDate = (uint32_t((44 << 9) | (1 << 5) | 1) << 16);  // 2024-01-01
    ok = ok && zipOpenNewFileInZip64(zip, name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED, 6, 1) == ZIP_OK;
    ok = ok && (bytes.empty() || zipWriteInFileInZip(zip, bytes.data(), static_cast<unsigned>(bytes.size())) == ZIP_OK);
    ok = ok && zipCloseFileInZip(zip) == ZIP_OK;
  }
  return zipClose(zip, nullptr) == ZIP_OK && ok;
}

std::string Backslashed(std::string path) {
  std::replace(path.begin(), path.end(), '/', '\\');
  return path;
}

// Where a package's files go below the output folder and what its list says
// of them: a game's under "Update/Games/<key>/" with its list (the lobby sends
// the net path followed by the key and asks there for "<key>.xml.zip"), the
// lobby's under "Update/Lobby/"
// (the folder the installer unpacks from, its top "Directory" named
// "Lobby").
struct Layout {
  std::string key;
  std::string net_path;     // folder of the file and package zips
  std::string list_folder;  // folder of "<key>.xml" and "<key>.xml.zip"
  std::string install_path;
  std::string temp_path;
  std::string top_name;     // "Name" of the top "Directory", if any
  bool version_files;       // "version.check" and "versioncombine.zip"
};

Layout LayoutOf(const PublishOptions& options) {
  if (options.lobby) return {"Lobby", "Update/Lobby/", "Update/Lobby/", "", "Update\\Lobby\\", "Lobby", false};
  return {options.key,
          "Update/Games/" + options.key + "/",
          "Update/Games/" + options.key + "/",
          "Games\\" + options.key + "\\",
          "Update\\" + options.key + "\\",
          "",
          true};
}

struct Tree {
  std::map<std::string, Tree> folders;
  std::vector<const PublishedFile*> files;
};

// The listed name of a file or folder at `path` below the source.
std::string ListedName(const PublishOptions& options, const std::string& path, const std::string& name) {
  auto it = options.list_names.find(path);
  if (it != options.list_names.end()) return it->second;
  return (options.dotdot_names ? "..\\" : "") + name;
}

void WriteTree(const Tree& tree, const PublishOptions& options, const std::string& folder, const std::string& indent,
               std::string* xml) {
  for (const auto& [name, sub] : tree.folders) {
    const std::string path = folder.empty() ? name : folder + "/" + name;
    *xml += indent + "<Directory Name=\"" + XmlText(ListedName(options, path, name)) + "\">\n";
    WriteTree(sub, options, path, indent + "  ", xml);
    *xml += indent + "</Directory>\n";
  }
  for (const PublishedFile* file : tree.files) {
    const std::string name = ListedName(options, file->path, fs::path(file->path).filename().string());
    const long long size = file->size + (options.wrong_size ? 1 : 0);
    const std::string zip_md5 = options.wrong_zip_md5 ? std::string(32, '0') : file->zip_md5;
    *xml += indent + "<File Name=\"" + XmlText(name) + "\" Size=\"" +
            std::to_string(size) + "\" ZipSize=\"" + std::to_string(file->zip_size) + "\" MD5=\"" + file->md5 +
            "\" ZipMD5=\"" + zip_md5 + "\"/>\n";
  }
}

}  // namespace

std::string Md5Hex(const std::string& bytes) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  EVP_Digest(bytes.data(), bytes.size(), digest, &length, EVP_md5(), nullptr);
  static const char kDigits[] = "0123456789abcdef";
  std::string out;
  for (unsigned int i = 0; i < length; ++i) {
    out += kDigits[digest[i] >> 4];
    out += kDigits[digest[i] & 15];
  }
  return out;
}

std::string FileMd5Hex(const std::string& linux_path) { return Md5Hex(ReadBytes(linux_path)); }

bool Publish(const PublishOptions& options, PublishResult* result, std::string* error) {
  std::error_code ec;
  if (options.lobby && !options.key.empty() && options.key != "Lobby") {
    *error = "publish: the lobby's key is Lobby, not " + options.key;
    return false;
  }
  if ((options.key.empty() && !options.lobby) || !fs::is_directory(options.source, ec)) {
    *error = "publish: a key and an existing source folder are needed";
    return false;
  }
  const Layout layout = LayoutOf(options);
  const std::string& key = layout.key;
  const std::string display_name = options.name.empty() ? key : options.name;
  *result = PublishResult{};
  result->net_path = layout.net_path;
  const fs::path out = options.output;
  const fs::path net = out / result->net_path;
  std::vector<std::string> paths;
  for (const auto& entry : fs::recursive_directory_iterator(options.source)) {
    if (entry.is_regular_file()) paths.push_back(fs::relative(entry.path(), options.source).generic_string());
  }
  std::sort(paths.begin(), paths.end());
  for (const std::string& path : paths) {
    PublishedFile file;
    file.path = path;
    const std::string bytes = ReadBytes(fs::path(options.source) / path);
    file.size = static_cast<long long>(bytes.size());
    file.md5 = Md5Hex(bytes);
    const fs::path zip = net / (path + ".zip");
    const std::string entry = options.entry_prefix + fs::path(path).filename().string();
    if (!WriteZip(zip, {{entry, bytes}})) {
      *error = "publish: cannot write " + zip.string();
      return false;
    }
    file.zip_size = static_cast<long long>(fs::file_size(zip));
    file.zip_md5 = FileMd5Hex(zip.string());
    result->files.push_back(file);
  }
  Tree tree;
  for (const PublishedFile& file : result->files) {
    Tree* at = &tree;
    const fs::path parent = fs::path(file.path).parent_path();
    for (const auto& part : parent) at = &at->folders[part.string()];
    at->files.push_back(&file);
  }
  std::string xml = "<?xml version=\"1.0\" encoding=\"GBK\"?>\n";
  xml += "<Package Name=\"" + XmlText(display_name) + "\" AppKey=\"" + XmlText(key) + "\" Version=\"" +
         XmlText(options.version) + "\" InstallPath=\"" + XmlText(layout.install_path) + "\" NetPath=\"" +
         XmlText(layout.net_path) + "\" TempPath=\"" + XmlText(layout.temp_path) + "\">\n";
  xml += layout.top_name.empty() ? "  <Directory>\n" : "  <Directory Name=\"" + XmlText(layout.top_name) + "\">\n";
  if (options.comment_first) xml += "    <!-- published for tests -->\n";
  WriteTree(tree, options, "", "    ", &xml);
  if (!options.packages.empty()) {
    xml += "    <ZipPackages>\n";
    for (const auto& [name, members] : options.packages) {
      std::vector<std::pair<std::string, std::string>> entries;
      std::string files_xml;
      for (const std::string& member : members) {
        const std::string bytes = ReadBytes(fs::path(options.source) / member);
        entries.emplace_back(options.entry_prefix + Backslashed(member), bytes);
        files_xml += "        <File MD5=\"" + Md5Hex(bytes) + "\"/>\n";
      }
      const fs::path zip = net / (name + ".zip");
      if (!WriteZip(zip, entries)) {
        *error = "publish: cannot write " + zip.string();
        return false;
      }
      xml += "      <Package Name=\"" + XmlText(name) + "\" Size=\"" + std::to_string(fs::file_size(zip)) +
             "\" MD5=\"" + FileMd5Hex(zip.string()) + "\">\n" + files_xml + "      </Package>\n";
    }
    xml += "    </ZipPackages>\n";
  }
  xml += "  </Directory>\n</Package>\n";
  const std::string list_name = key + ".xml";
  const fs::path list = out / layout.list_folder / list_name;
  if (!WriteBytes(list, xml)) {
    *error = "publish: cannot write " + list.string();
    return false;
  }
  result->list_path = list.string();
  result->list_checksum = Md5Hex(xml);
  result->list_zip_path = list.string() + ".zip";
  if (!WriteZip(result->list_zip_path, {{list_name, xml}})) {
    *error = "publish: cannot write " + result->list_zip_path;
    return false;
  }
  if (!layout.version_files) return true;
  const std::string module = "<module key=\"" + XmlText(key) + "\" name=\"" + XmlText(display_name) +
                             "\" type=\"Game\" desc=\"\" localpath=\"Games\\\" netpath=\"Update/Games/\" "
                             "temppath=\"Update\\\">\n  <versions version=\"" +
                             XmlText(options.version) + "\" checksum=\"" + result->list_checksum +
                             "\"/>\n</module>\n";
  const std::string check = options.version_check_form == 1
                                ? "<versions version=\"" + result->list_checksum + "\"/>\n"
                                : module;
  if (!WriteBytes(net / "version.check", "<?xml version=\"1.0\" encoding=\"GBK\"?>\n" + check) ||
      !WriteZip(out / "versioncombine.zip",
                {{"versioncombine.xml", "<?xml version=\"1.0\" encoding=\"GBK\"?>\n<modules>\n" + module + "</modules>\n"}})) {
    *error = "publish: cannot write the version files";
    return false;
  }
  return true;
}

}  // namespace peers::update
