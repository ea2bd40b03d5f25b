#include "road_tree.h"

#include <filesystem>
#include <fstream>
#include <iterator>


namespace room_road {

namespace fs = std::filesystem;

namespace {

struct Fail {
  std::string why;
};

// A file of the tree's own (a hard link to the work tree's goes first).
void Write(const fs::path& path, const std::string& bytes) {
  fs::create_directories(path.parent_path());
  fs::remove(path);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
  if (!out) throw Fail{"cannot write " + path.string()};
}

std::string Read(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The work tree's files into the tree: hard links where the file system
// allows (the platform layer loads modules only from inside the program's
// tree, so no symbolic links), copies elsewhere. Existing files stay; the
// work tree's logs stay out (the tree's programs write their own), and so
// does what is in its Temp folder: other programs of the build write and
// remove their scratch files there while the tree is filled.
void Mirror(const fs::path& work, const fs::path& tree) {
  for (auto it = fs::recursive_directory_iterator(work); it != fs::recursive_directory_iterator(); ++it) {
    const fs::path relative = fs::relative(it->path(), work);
    const fs::path at = tree / relative;
    const fs::file_status status = it->symlink_status();
    if (fs::is_directory(status)) {
      fs::create_directories(at);
      if (relative == "Temp") it.disable_recursion_pending();
    } else if (fs::is_regular_file(status) && it->path().extension() != ".log" && !fs::exists(at)) {
      std::error_code linked;
      fs::create_hard_link(it->path(), at, linked);
      if (linked) fs::copy_file(it->path(), at);
    }
  }
}

// The looks the road's programs load first: the work tree ships them (the
// skins of assets/, installed by the build).
constexpr const char* kShippedLooks[] = {"Skins/Interface/Index.xml", "Skins/Lobby/Index.xml",
                                         "Skins/SignInPanel/Index.xml", "Skins/GameCatalog/Index.xml",
                                         "Theme/Mics/TreeView.xml", "Theme/Mics/ScrollBar.xml"};

void CheckShippedLooks(const fs::path& work) {
  for (const char* look : kShippedLooks) {
    if (!fs::exists(work / look)) throw Fail{"no " + (work / look).string() + " (the build installs the skins)"};
  }
  if (!fs::exists(work / kRoadArea / "ToolBar/ToolBar.xml")) throw Fail{"no toolbar file in " + (work / kRoadArea).string()};
}

// A file of the work tree's put at `at` in place of what is there.
void Replace(const fs::path& from, const fs::path& at) {
  if (!fs::exists(from)) throw Fail{"no " + from.string()};
  fs::create_directories(at.parent_path());
  fs::remove(at);
  std::error_code linked;
  fs::create_hard_link(from, at, linked);
  if (linked) fs::copy_file(from, at);
}

// The game folder's program and channel library as the options ask. The
// folder's own files (the framework's looks and layout, PacketKit) serve
// the test game too.
void WriteGameFolder(const RoadTreeOptions& o, const fs::path& tree) {
  const fs::path folder = tree / "Games" / o.game_folder, work = fs::absolute(o.work);
  if (!o.test_game.empty()) {
    Replace(fs::absolute(o.test_game), folder / o.game_folder);
    const fs::path record = folder / kTestGameRecord;
    fs::remove(record);
    Write(folder / "FrameTest.env", "FRAME_TEST_RECORD=" + record.string() + "\n");
  }
  if (o.pipe_channel) Replace(work / "Bin/PipeChannel.so", folder / "PipeChannel.so");
}

// The area's toolbar file with the "Tips" of one button's entry taken out,
// so the room leaves that button out.
void WriteToolBarFile(const fs::path& work, const fs::path& tree) {
  const fs::path file = fs::path(kRoadArea) / "RoomToolBar/RoomToolBar.xml";
  std::string text = Read(work / file);
  // The button's entry, not the "更多功能" menu's item of the same command.
  const std::string command = "Command=\"" + std::to_string(kUntippedCommand) + "\"";
  size_t tips = std::string::npos;
  for (size_t at = text.find(command); at != std::string::npos && tips == std::string::npos;
       at = text.find(command, at + 1)) {
    const size_t found = text.find(" Tips=\"", at);
    if (found < text.find('>', at)) tips = found;
  }
  const size_t end = tips == std::string::npos ? tips : text.find('"', tips + 7);
  if (end == std::string::npos) throw Fail{"no tipped entry in " + (work / file).string()};
  text.erase(tips, end + 1 - tips);
  Write(tree / file, text);
}

void Fill(const RoadTreeOptions& o) {
  const fs::path work = fs::absolute(o.work), tree = fs::absolute(o.tree);
  if (!fs::exists(work / "Lobby")) throw Fail{"no Lobby in " + o.work};
  CheckShippedLooks(work);
  fs::create_directories(tree);
  Mirror(work, tree);
  // The programs build their packs from the folders (BOOT.INI's build): a
  // pack of the work tree is not written through its link.
  std::error_code ignored;
  for (const char* pack : {"Interface", "Lobby", "SignInPanel", "GameCatalog"})
    fs::remove(tree / "Skins" / (std::string(pack) + ".skin"), ignored);
  // The road names no update server and carries no update program: its
  // games are entered without a forced update check, and the lobby logs the
  // missing program and goes on.
  fs::remove(tree / "PatchManager", ignored);
  Write(tree / "BOOT.INI", "[CONFIG]\r\nAREAID=1\r\nAREATYPEID=0\r\nForceUpdate=0\r\n[INSIDE]\r\nbuild=1\r\n");
  const std::string port = std::to_string(o.login_port);
  Write(tree / kRoadArea / "AppConfig.xml",
        "<App areaid=\"1\" areatypeid=\"0\" areaname=\"演示大区\"><LobbyServer><Server id=\"1\" name=\"演示服务器\" "
        "ip=\"127.0.0.1\" port=\"" + port + "\" areaid=\"1\"/></LobbyServer></App>");
  Write(tree / kRoadArea / "Config/online.xml", "<o type='0'><totallevel show='1'/><gamelevel show='1'/></o>");
  if (o.untipped_toolbar_entry) WriteToolBarFile(work, tree);
  WriteGameFolder(o, tree);
}

}  // namespace

bool WriteRoadTree(const RoadTreeOptions& options, std::string* error) {
  try {
    Fill(options);
    return true;
  } catch (const Fail& f) {
    *error = f.why;
  } catch (const fs::filesystem_error& e) {
    *error = e.what();
  }
  return false;
}

}  // namespace room_road
