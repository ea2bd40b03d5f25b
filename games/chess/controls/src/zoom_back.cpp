/*
 * Shows a background picture stretched to a requested size. SetBackImage loads the file under a
 * fixed resource name, falls back to the game's own background when that fails, and scales the
 * pixels into a texture that the control owns. ShowPicture then puts that texture on the child
 * quad made in OnCreate, and OnSize calls it again for each new size. File names are first
 * resolved against the program's base directory.
 */
#include "chess/controls/zoom_back.h"

#include "chess/engine/resource_manager.h"
#include "engine/bitmap/rotate_image.h"
#include "engine/file/paths.h"
#include "platform/kernel/path.h"

#include <cctype>
#include <string_view>

namespace chess::controls {

namespace {

constexpr DWORD kTextureKind = 1;

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

// A drive, a leading separator or a UNC prefix.
bool IsAbsolute(std::string_view name) {
  return (!name.empty() && IsSeparator(name[0])) || (name.size() >= 2 && name[1] == ':');
}

// The rest of `name` below `folder` (either separator, ASCII letter case
// ignored), or false.
bool Below(std::string_view folder, std::string_view name, std::string_view* rest) {
  while (!folder.empty() && IsSeparator(folder.back())) folder.remove_suffix(1);
  // The character after the folder must be a separator, so "C:\Games\a.png" is not below
  // "C:\Game". The folder itself is not below itself either.
  if (folder.empty() || name.size() <= folder.size() || !IsSeparator(name[folder.size()])) return false;
  // With folder "C:\Game\" and name "c:/game/data/a.png", the trailing separator is dropped, the
  // seven characters match, and the rest is "data/a.png".
  for (size_t i = 0; i < folder.size(); ++i) {
    const char a = folder[i], b = name[i];
    if (IsSeparator(a) && IsSeparator(b)) continue;
    if (std::tolower(static_cast<unsigned char>(a)) != std::tolower(static_cast<unsigned char>(b))) return false;
  }
  *rest = name.substr(folder.size() + 1);
  return true;
}

}  // namespace

bool ProgramTreeFile(const char* name, std::string* path) {
  if (name == nullptr || *name == '\0') return false;
  const std::string_view base = ::engine::GetBaseDirectory(nullptr, 0);
  std::string_view rest = name;
  // An absolute name is accepted only below the base directory and is cut down to its relative
  // part. Below takes the name by value, so rest can be both input and output.
  if (IsAbsolute(rest) && !Below(base, rest, &rest)) return false;
  return platform::JoinUnder(base, rest, path);
}

bool uiZoomBack::SetBackImage(const char* file, int32_t width, int32_t height) {
  if (file == nullptr || *file == '\0') return false;
  scaled_.Reset();
  scaled_.Reset(::engine::CreateTexture(width, height, 0));
  if (!scaled_) return false;
  // Each picture uses the same resource name, so the previous one has to go before the new file is
  // loaded under it.
  if (::chess::engine::ResourceExists(kTextureKind, kBackImageResource))
    ::chess::engine::RemoveResource(kTextureKind, kBackImageResource);
  std::string path;
  const bool loaded = ProgramTreeFile(file, &path) &&
                      ::chess::engine::LoadResource(kTextureKind, kBackImageResource, path.c_str(), 0);
  // Texture resources are handles carried in a pointer, hence the cast back to DWORD. A zero
  // handle skips the scaling, and the function still returns true.
  const auto source = static_cast<DWORD>(reinterpret_cast<uintptr_t>(
      ::chess::engine::GetResource(kTextureKind, loaded ? kBackImageResource : kGameBackTexture)));
  const ::engine::Bitmap* picture = source != 0 ? ::engine::GetTextureBitmap(source) : nullptr;
  uint32_t* pixels = ::engine::GetTexturePixels(scaled_.get());
  if (picture != nullptr && picture->GetWidth() > 0 && picture->GetHeight() > 0 && pixels != nullptr) {
    const ::engine::ArgbPixels to{pixels, width, height, ::engine::GetTextureWidth(scaled_.get(), FALSE)};
    const ::engine::ConstArgbPixels from{picture->GetPixels(), picture->GetWidth(), picture->GetHeight(),
                                         picture->GetStride()};
    ::engine::RotateImage(to, from, 0.0f, static_cast<float>(width) / static_cast<float>(from.width),
                          static_cast<float>(height) / static_cast<float>(from.height), 0.0f, 0.0f);
  }
  ShowPicture(width, height);
  return true;
}

BOOL uiZoomBack::OnCreate(int32_t, int32_t) {
  auto* quad = new ::chess::engine::uiQuadCtrl;
  if (!quad->Create("缩放层", 0, 0, nullptr, 0) || !AddChild(quad, 0, 0)) {
    delete quad;
    return FALSE;
  }
  quad->SetStretch(TRUE);
  picture_ = quad;
  return TRUE;
}

void uiZoomBack::ShowPicture(int32_t width, int32_t height) {
  // A size change can arrive before OnCreate has made the quad.
  if (picture_ == nullptr) return;
  if (scaled_) {
    picture_->SetQuad(scaled_.get(), 0, 0, ::engine::GetTextureWidth(scaled_.get(), TRUE),
                      ::engine::GetTextureHeight(scaled_.get()), 255);
  } else {
    picture_->SetQuad(0, 0, 0, 0, 0, 255);
  }
  picture_->SetSize(width, height);
  picture_->CenterOn(this, 0, 0);
}

void uiZoomBack::OnSize(int32_t width, int32_t height) {
  GUI::OnSize(width, height);
  ShowPicture(width, height);
}

}  // namespace chess::controls
