// The skin image a widget's text property names.
#pragma once

#include "QrLib/Painter/SkinImage.h"
#include "QrLib/Widget/Widget.h"

namespace QrLib {

// Null for an absent or empty property and for an unknown image.
inline const SkinImage* PropertyImage(const Widget& widget, const char* property) {
  const std::string& name = widget.GetProperty(property);
  return name.empty() ? nullptr : SkinImageManager::Instance().GetImage(name);
}

}  // namespace QrLib
