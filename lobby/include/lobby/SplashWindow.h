// The splash window shown while the lobby starts: dialog template 130 with
// bitmap 141, turned into a layered window showing the skin image
// "SplashScreen.QuorraLogo" when the image list and the system's
// "UpdateLayeredWindow" are there.
#pragma once

#include "QrLib/Painter/SkinImage.h"
#include "platform/gdi/wingdi.h"
#include "platform/mfc/afxwin.h"

namespace lobby {

class SplashWindow : public CDialog {
 public:
  static constexpr UINT kTemplateId = 130;
  static constexpr UINT kBitmapId = 141;
  static constexpr const char* kLogoImage = "SplashScreen.QuorraLogo";

  SplashWindow() : CDialog(kTemplateId) {}
  ~SplashWindow() override;

  // Looks up the layered update and the logo; with the logo the window goes
  // topmost at the logo's pixel size.
  BOOL OnInitDialog() override;
  // The dialog's own painting, then the layered update from the logo.
  void OnPaint() override;

  const QrLib::SkinImage* logo() const { return logo_; }

 private:
  using UpdateLayeredFn = BOOL (*)(HWND, HDC, POINT*, SIZE*, HDC, POINT*, COLORREF, BLENDFUNCTION*, DWORD);
  // The loaded system library, freed with the window.
  class Library {
   public:
    Library() = default;
    ~Library();
    Library(const Library&) = delete;
    Library& operator=(const Library&) = delete;
    void Load(const char* name);
    HMODULE get() const { return module_; }

   private:
    HMODULE module_ = 0;
  };

  const QrLib::SkinImage* logo_ = nullptr;
  int logoWidth_ = 0;
  int logoHeight_ = 0;
  BLENDFUNCTION blend_{};
  Library user32_;
  UpdateLayeredFn updateLayered_ = nullptr;
};

}  // namespace lobby
