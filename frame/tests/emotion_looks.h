// The emotion panel's looks for the tests, from the faces the skin tool
// draws (assets/frame/emotion/panel): the files of a resource folder or
// pack and their index "Emotion" (textures, one-frame animations "e<n>",
// the nine background pieces cut from one picture, the hover frame).
#pragma once

#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#ifndef FRAME_EMOTION_FACES
#error FRAME_EMOTION_FACES names the folder of the emotion faces
#endif

namespace frame_test_looks {

using Files = std::vector<std::pair<std::string, std::string>>;

inline std::string EmotionAsset(const std::string& name) {
  std::ifstream in(std::string(FRAME_EMOTION_FACES) + "/" + name, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// The files (name, bytes) and the index that names them.
inline Files EmotionPanelLooks(std::string* index) {
  Files files;
  std::string xml = "<resources name=\"Emotion\">";
  auto animation = [&](const std::string& name, const std::string& texture, const std::string& rect) {
    files.emplace_back(name + ".xml", "<animation><aniframe texture=\"Emotion." + texture + "\" rectangle=\"" + rect +
                                          "\" alpha=\"255\"/></animation>");
    xml += "<animation filename=\"" + name + ".xml\" resname=\"" + name + "\"/>";
  };
  auto texture = [&](const std::string& file, const std::string& name) {
    files.emplace_back(file, EmotionAsset("panel/" + file));
    xml += "<texture filename=\"" + file + "\" resname=\"" + name + "\"/>";
  };
  texture("back.png", "BackPicture");
  texture("target.png", "TargetPicture");
  const char* pieces[9] = {"TL", "TC", "TR", "ML", "MC", "MR", "BL", "BC", "BR"};
  const int at[3] = {0, 6, 206}, size[3] = {6, 200, 6};
  for (int i = 0; i < 9; ++i) {
    const int col = i % 3, row = i / 3;
    animation(std::string("Back_") + pieces[i], "BackPicture",
              std::to_string(at[col]) + "," + std::to_string(at[row]) + "," + std::to_string(size[col]) + "," +
                  std::to_string(size[row]));
  }
  animation("Target", "TargetPicture", "0,0,20,20");
  for (int n = 0; n < 96; ++n) {
    texture("e" + std::to_string(n) + ".png", "Face" + std::to_string(n));
    animation("e" + std::to_string(n), "Face" + std::to_string(n), "0,0,20,20");
  }
  *index = xml + "</resources>";
  return files;
}

}  // namespace frame_test_looks
