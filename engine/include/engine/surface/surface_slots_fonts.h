// ISurface's fonts, a run of slots every engine generation's interface has
// in this order (surface_interface.h includes it). No include guard: it is
// part of the class body.

  virtual DWORD SelectFont(DWORD font);  // the previous one
  virtual DWORD GetDefaultFont();
  virtual DWORD GetFont();  // the current font, else the default one
