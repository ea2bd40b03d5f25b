// The engine text font a control makes for itself and releases.
#pragma once

#include "engine/pool/object_pools.h"
#include "platform/gdi/owned.h"

#include <cstdint>
#include <string>

namespace chess::controls {

// An engine text font released when its owner ends or by Release.
using OwnedXFont = platform::gdi::OwnedHandle<&::engine::ReleaseXFont>;

// The font a bound control makes from its node's font attributes; the
// control releases it in OnRelease.
class FontRecord {
 public:
  DWORD Make(const std::string& face, int32_t size, uint32_t style, uint32_t style_ex) {
    font_.Reset(::engine::CreateXFont(face.c_str(), size, style, style_ex));
    return font_.get();
  }
  DWORD get() const { return font_.get(); }
  void Release() { font_.Reset(); }

 private:
  OwnedXFont font_;
};

}  // namespace chess::controls
