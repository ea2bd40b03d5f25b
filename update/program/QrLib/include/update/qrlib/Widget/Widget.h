// The kit's widgets: QrLib's toolkit (routing, capture, hover, the 9912
// flush, painting) with what the update program's toolkit adds: each
// widget's own lock, the cursor hook and the build's image source (the
// painter's QrResource in the update build, QrLib's skin image manager in
// the contacts build). `Kit<Base>` gives any QrLib widget class these.
#pragma once

#include "QrLib/Widget/Controls/BarWidget.h"
#include "QrLib/Widget/Controls/PictureWidget.h"
#include "QrLib/Widget/Widget.h"
#include "update/qrlib/Widget/Lockable.h"

#include <string>

namespace update::qrlib {

using QrLib::CallSite;
using QrLib::SkinDC;
using QrLib::SkinImage;
using QrLib::WidgetEvent;

// The build's skin image of a key; null when there is none (reported once
// as a missing look).
SkinImage* FindKitImage(const std::string& key, CallSite asked_by = CallSite::Current());

// The kit's hooks beyond QrLib's widget.
class KitHooks {
 public:
  virtual ~KitHooks() = default;
  // WM_SETCURSOR over the widget (update build): 0 lets the host show the arrow.
  virtual BOOL OnSetCursor() { return 0; }
};

template <class Base>
class Kit : public Base, public KitHooks {
 public:
  using Base::Base;
  // Disconnects while the widget's lock is still the real one.
  ~Kit() override { this->DisconnectAll(); }
  void Lock() override { lock_.Lock(); }
  void Unlock() override { lock_.Unlock(); }
  SkinImage* FindImage(const std::string& key, CallSite asked_by) const override {
    return FindKitImage(key, asked_by);
  }
  // Adds the pair when the name is new (1); an existing name keeps its value (0).
  BOOL SetProperty(const std::string& name, const std::string& value) { return this->AddProperty(name, value) ? 1 : 0; }

 private:
  Lockable lock_;
};

using Widget = Kit<QrLib::Widget>;
using PictureWidget = Kit<QrLib::PictureWidget>;
using BarWidget = Kit<QrLib::BarWidget>;

}  // namespace update::qrlib
