// The skins a lobby of a test tree starts with: every look its window's
// elements are made from, each drawn from one small picture.
#pragma once

#include <fstream>
#include <map>

#include <string>
#include <vector>

namespace lobby_test {

inline void WriteSkinFile(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

// The looks the lobby window's elements are made from, by skin scope.
struct LookScope {
  std::string scope;
  std::vector<std::string> looks;
};
inline const std::vector<LookScope>& FrameLooks() {
  static const std::vector<LookScope> looks = {
      {"Interface",
       {"BtnMinimize", "BtnMaximize", "BtnRestore", "BtnClose", "FaceM", "BtnApply", "StyleView0", "StyleView1",
        "BtnRadio", "FaceLayer", "SlowLayer"}},
      {"MsgDlg",
       {"BGStyle", "IconInf", "Btnclose", "BtnOK", "BtnCancel", "BtnYes", "BtnNo", "BtnExitLobby", "BtnExitRoom",
        "Caption"}},
      {"Default",
       {"HtmlViewBack", "InfoBtnDimondG", "InfoBtnEKey", "InfoBtnLock", "InfoBtnRose", "InfoBtnUnLock",
        "InforBarBack", "LabelBarActive", "LabelBarButton", "LabelBarNormal", "LabelBaseLine", "LabelBtnClose",
        "LobbyBGMaskStyle", "LobbyBGStyle", "LobbyStatusBar", "SkinButton", "SkinIndex", "SkinPanel",
        "SplitBtnHorzL", "SplitBtnHorzR", "TitleBarBodyBack", "TitleBarTopBack", "TreeStyle", "VipHint"}},
      {"ToolBar", {"ButtonMore", "Message", "NumberBack", "Number"}}};
  return looks;
}

// The number of frames of a look: the lobby's style frames take nine-piece
// looks only, the others four.
inline int LookFrames(const std::string& scope, const std::string& look) {
  return scope == "Default" && (look == "LobbyBGStyle" || look == "LobbyStatusBar") ? 9 : 4;
}

// Skins/Interface (with the message box's looks), Skins/Lobby and the area's
// ToolBar folder of the tree, each look drawn from the picture `png`
// (16 x 16).
inline void WriteLobbySkins(const std::string& tree, const std::string& png, const std::string& area) {
  std::map<std::string, std::string> indexes;  // folder -> its resource groups
  for (const LookScope& skin : FrameLooks()) {
    const std::string folder = tree + "/" +
                               (skin.scope == "Interface" || skin.scope == "MsgDlg" ? std::string("Skins/Interface")
                                : skin.scope == "Default"                           ? std::string("Skins/Lobby")
                                                                                    : area + "/ToolBar") +
                               "/";
    WriteSkinFile(folder + "t.png", png);
    std::string& index = indexes[folder];
    index += "<resources name=\"" + skin.scope + "\"><texture filename=\"t.png\" resname=\"T\"/>";
    for (const std::string& look : skin.looks) {
      const std::string file = skin.scope + "_" + look + ".xml";
      index += "<animation filename=\"" + file + "\" resname=\"" + look + "\"/>";
      std::string frames;
      for (int i = 0; i < LookFrames(skin.scope, look); ++i) {
        frames += "<aniframe texture=\"" + skin.scope + ".T\" rectangle=\"0,0,16,16\" alpha=\"255\"/>";
      }
      WriteSkinFile(folder + file, "<animation>" + frames + "</animation>");
    }
    index += "</resources>";
  }
  for (const auto& [folder, groups] : indexes) WriteSkinFile(folder + "Index.xml", groups);
}

}  // namespace lobby_test
