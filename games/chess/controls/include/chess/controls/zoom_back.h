// A picture file scaled to a size and centred on the element: the game's
// background, a player's photo or a blog picture, read from a file of the
// program's folder tree at run time, with the skin's game background in
// place of a file that cannot be read.
#pragma once

#include "chess/engine/base_controls.h"
#include "chess/engine/gui.h"
#include "engine/pool/object_pools.h"
#include "platform/gdi/owned.h"

#include <cstdint>
#include <string>

namespace chess::controls {

using ::chess::engine::GUI;

// A texture of the engine's pool released when its owner ends.
using OwnedTexture = platform::gdi::OwnedHandle<&::engine::ReleaseTexture>;

inline constexpr char kBackImageResource[] = "BackImage";
inline constexpr char kGameBackTexture[] = "GC.ImageGameBack";

// The path of a file named by `name` inside the base directory's tree: a
// relative name of plain parts, or an absolute one below the base. False
// for any other (".." parts, another folder, a drive elsewhere).
bool ProgramTreeFile(const char* name, std::string* path);

// No type-info record of its own: it answers as GUI.
class uiZoomBack : public GUI {
 public:
  // Loads the file, scales it to width x height and shows it; a file that
  // cannot be read (or lies outside the program's tree) shows the skin's
  // game background. False for an empty name (nothing changes) or when the
  // texture cannot be made (no picture then).
  bool SetBackImage(const char* file, int32_t width, int32_t height);
  ::chess::engine::uiQuadCtrl* GetPicture() const { return picture_; }
  DWORD GetScaledTexture() const { return scaled_.get(); }

  // The quad child "缩放层"; 0 when it cannot be made.
  BOOL OnCreate(int32_t width, int32_t height) override;
  // The scaled texture stretched over the new size, centred.
  void OnSize(int32_t width, int32_t height) override;

 private:
  // The quad on the scaled texture, sized and centred on the element.
  void ShowPicture(int32_t width, int32_t height);

  ::chess::engine::uiQuadCtrl* picture_ = nullptr;
  OwnedTexture scaled_;
};

}  // namespace chess::controls
