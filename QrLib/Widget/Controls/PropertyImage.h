// The skin image a widget's text property names.
#pragma once

#include "QrLib/Painter/SkinImage.h"
#include "QrLib/Widget/Widget.h"

namespace QrLib {

// Null for an absent or empty property and for an unknown image (the
// widget's FindImage, asked by the caller).
inline const SkinImage* PropertyImage(const Widget& widget, const char* property,
                                      CallSite asked_by = CallSite::Current()) {
  const std::string& name = widget.GetProperty(property);
  return name.empty() ? nullptr : widget.FindImage(name, asked_by);
}

}  // namespace QrLib
