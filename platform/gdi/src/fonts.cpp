// Faces through fontconfig, glyphs through FreeType.
//
// The Chinese faces of the system ("宋体" and its kin) are fixed-pitch
// double-byte faces: every single-byte character is half as wide as the
// em, every double-byte character a full em, and the cell height is the em.
// Their stand-in keeps exactly those metrics and draws WenQuanYi Micro Hei
// Mono glyphs into the cells (half-width glyphs narrowed to fit), so text
// measures as it was designed to. Other faces keep their own metrics.
#include "fonts.h"

#include "gdi_internal.h"
#include "platform/gdi/fonts.h"
#include "platform/kernel/codepage.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include FT_SIZES_H
#include FT_TRUETYPE_TABLES_H

#include <cmath>
#include <cstring>
#include <array>
#include <map>
#include <tuple>

namespace platform::gdi {

namespace {

// ---- GBK characters ---------------------------------------------------------------

// Unicode of each code from 0x80 up, 0 until first asked for.
struct GbkTable {
  // Indexed directly by code: a single byte by its value, a pair by lead * 256 + trail. Zero can
  // mean "not asked for yet" because a failed conversion is stored as U+FFFD.
  std::vector<char16_t> unicode = std::vector<char16_t>(65536, 0);
};

// Allocated once and not freed, so it is still there while the process shuts down. The vector is
// not resized, which lets DecodeGbkInto hold a plain pointer to its data.
GbkTable& Gbk() {
  static GbkTable* table = new GbkTable();
  return *table;
}

// 0x80 and 0xFF start no pair and are decoded as single bytes.
bool IsLeadByte(unsigned char c) { return c >= 0x81 && c <= 0xFE; }

// ---- face roles ---------------------------------------------------------------------

enum class Role { Cell, ProportionalCjk, Sans, Mono, Other };

// Works byte by byte without the locale. In UTF-8 names, the bytes of characters outside ASCII are
// 0x80 or more and stay unchanged.
std::string LowerAscii(std::string s) {
  for (char& c : s) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return s;
}

// Roles by face name as the system writes it (GBK).
Role RoleOf(const std::string& face) {
  // Keys must be written in lower case, because the lookup lowers the asked name first. The empty
  // name must stay a Cell: Realize clears the name to get the double-byte face, and its recursion
  // ends there.
  static const std::map<std::string, Role> kRoles = {
      {"", Role::Cell},
      {"宋体", Role::Cell}, {"新宋体", Role::Cell}, {"黑体", Role::Cell}, {"仿宋", Role::Cell},
      {"楷体", Role::Cell}, {"仿宋_gb2312", Role::Cell}, {"楷体_gb2312", Role::Cell},
      {"simsun", Role::Cell}, {"nsimsun", Role::Cell}, {"simhei", Role::Cell}, {"fangsong", Role::Cell},
      {"kaiti", Role::Cell}, {"system", Role::Cell}, {"fixedsys", Role::Cell}, {"terminal", Role::Cell},
      {"微软雅黑", Role::ProportionalCjk}, {"microsoft yahei", Role::ProportionalCjk},
      {"tahoma", Role::Sans}, {"arial", Role::Sans}, {"verdana", Role::Sans}, {"ms sans serif", Role::Sans},
      {"microsoft sans serif", Role::Sans}, {"ms shell dlg", Role::Sans}, {"ms shell dlg 2", Role::Sans},
      {"segoe ui", Role::Sans}, {"helvetica", Role::Sans}, {"calibri", Role::Sans},
      {"times new roman", Role::Sans}, {"georgia", Role::Sans},
      {"courier new", Role::Mono}, {"courier", Role::Mono}, {"consolas", Role::Mono},
      {"lucida console", Role::Mono},
  };
  auto it = kRoles.find(LowerAscii(face));
  return it == kRoles.end() ? Role::Other : it->second;
}

const char* FamilyOf(Role role) {
  switch (role) {
    case Role::Cell: return "WenQuanYi Micro Hei Mono";
    case Role::ProportionalCjk: return "WenQuanYi Micro Hei";
    case Role::Sans: return "DejaVu Sans";
    case Role::Mono: return "DejaVu Sans Mono";
    default: return nullptr;
  }
}

// ---- configuration -----------------------------------------------------------------

struct Config {
  bool loaded_env = false;
  // While this is not empty, ResolveFace uses this file for all fonts, whatever their name.
  std::string pinned_path;
  int pinned_index = 0;
  // Makes Realize build a BoxFont for each font, without opening a font file.
  bool boxes = false;
};

Config& Settings() {
  static Config* c = new Config();
  // The environment is read on the first call only. PinFontFile goes through here as well, so a
  // path it sets is not overwritten by the variable later.
  if (!c->loaded_env) {
    c->loaded_env = true;
    if (const char* env = std::getenv("PLATFORM_FONT_FILE"); env && *env) {
      std::string v = env;
      size_t colon = v.rfind(':');
      // A tail after the last colon counts as the face index only if it is all digits: "a.ttc:2"
      // gives "a.ttc" and index 2, while "a:b.ttf" stays whole. The index must be read before the
      // resize cuts it off.
      if (colon != std::string::npos && colon + 1 < v.size() &&
          v.find_first_not_of("0123456789", colon + 1) == std::string::npos) {
        c->pinned_index = std::atoi(v.c_str() + colon + 1);
        v.resize(colon);
      }
      c->pinned_path = v;
    }
  }
  return *c;
}

// A logical font's bytes as the cache key: a fixed array, so looking a font
// up (every text and glyph call does) allocates nothing.
using FontKey = std::array<char, sizeof(LOGFONTA)>;

// Holds realised fonts under the key from CacheKey. They are shared pointers, so whoever still
// holds a font keeps it alive when the cache is cleared.
std::map<FontKey, std::shared_ptr<RealFont>>& Cache() {
  static auto* cache = new std::map<FontKey, std::shared_ptr<RealFont>>();
  return *cache;
}

// ---- FreeType and fontconfig ----------------------------------------------------------

FT_Library Library() {
  // Started once. A failure is remembered as null; OpenFace then returns null and Realize falls
  // back to boxes.
  static FT_Library library = [] {
    FT_Library lib = nullptr;
    if (FT_Init_FreeType(&lib) != 0) return static_cast<FT_Library>(nullptr);
    return lib;
  }();
  return library;
}

// An empty path means no face was found. The two flags tell FreeTypeFont whether it must thicken
// or slant the outlines itself.
struct FaceFile {
  std::string path;
  int index = 0;
  bool bold = false;    // the file's face is bold itself
  bool italic = false;  // the file's face is slanted itself
};

// fontconfig, started once. Its configuration lives as long as the process:
// finishing it at exit crashed now and then inside fontconfig's own rule
// teardown, and the memory is the process's to give back anyway.
bool FontconfigReady() {
  // A failed start is remembered as well, and both lookups below then return an empty path.
  static const bool ready = FcInit() == FcTrue;
  return ready;
}

// Asks fontconfig for a family; empty path when it has no face of that name.
FaceFile MatchFamily(const std::string& family, bool bold, bool italic, bool exact) {
  FaceFile result;
  if (!FontconfigReady()) return result;
  FcPattern* pattern = FcPatternCreate();
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
  FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
  FcPatternAddInteger(pattern, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
  // FcFontMatch expects the configuration's rules and the defaults to be applied to the pattern
  // first.
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult res = FcResultNoMatch;
  FcPattern* match = FcFontMatch(nullptr, pattern, &res);
  FcPatternDestroy(pattern);
  if (!match) return result;
  FcChar8* file = nullptr;
  FcChar8* matched_family = nullptr;
  int index = 0, weight = FC_WEIGHT_REGULAR, slant = FC_SLANT_ROMAN;
  FcBool embolden = FcFalse;
  // The string belongs to match, so it is copied into result.path before match is destroyed.
  bool ok = FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch;
  FcPatternGetInteger(match, FC_INDEX, 0, &index);
  FcPatternGetInteger(match, FC_WEIGHT, 0, &weight);
  FcPatternGetInteger(match, FC_SLANT, 0, &slant);
  // fontconfig reports the weight it was asked for when it means to
  // embolden a regular face: such a face is not bold itself.
  FcPatternGetBool(match, FC_EMBOLDEN, 0, &embolden);
  FcMatrix* shear = nullptr;
  // A matrix with a non-zero xy means fontconfig would slant an upright face by shearing. The file
  // itself is then not italic, and FreeTypeFont has to do the shearing.
  const bool synthetic_slant = FcPatternGetMatrix(match, FC_MATRIX, 0, &shear) == FcResultMatch && shear &&
                               shear->xy != 0;
  // fontconfig answers with the nearest face even when the family is not installed, so an exact
  // request must compare names. A face can carry several, for instance in different languages, and
  // one match is enough.
  if (ok && exact) {
    ok = false;
    for (int i = 0; FcPatternGetString(match, FC_FAMILY, i, &matched_family) == FcResultMatch; ++i) {
      if (LowerAscii(reinterpret_cast<const char*>(matched_family)) == LowerAscii(family)) ok = true;
    }
  }
  if (ok) {
    result.path = reinterpret_cast<const char*>(file);
    result.index = index;
    result.bold = weight >= FC_WEIGHT_DEMIBOLD && !embolden;
    result.italic = slant != FC_SLANT_ROMAN && !synthetic_slant;
  }
  FcPatternDestroy(match);
  return result;
}

// A scalable face that has `cp`, for characters the chosen faces lack;
// empty path when no installed face has it.
FaceFile CoveringFace(char32_t cp, bool bold, bool italic) {
  // Looks for a face by one character instead of by name.
  FaceFile result;
  if (!FontconfigReady()) return result;
  FcCharSet* wanted = FcCharSetCreate();
  FcCharSetAddChar(wanted, static_cast<FcChar32>(cp));
  FcPattern* pattern = FcPatternCreate();
  FcPatternAddCharSet(pattern, FC_CHARSET, wanted);
  FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
  FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
  FcPatternAddInteger(pattern, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
  // The pattern keeps its own reference to the set, so this one can go now.
  FcCharSetDestroy(wanted);
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult res = FcResultNoMatch;
  FcPattern* match = FcFontMatch(nullptr, pattern, &res);
  FcPatternDestroy(pattern);
  if (!match) return result;
  FcChar8* file = nullptr;
  FcCharSet* has = nullptr;
  int index = 0;
  FcPatternGetInteger(match, FC_INDEX, 0, &index);
  // The best match may still lack the character, so its own character set is checked before the
  // path is accepted.
  if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch &&
      FcPatternGetCharSet(match, FC_CHARSET, 0, &has) == FcResultMatch &&
      FcCharSetHasChar(has, static_cast<FcChar32>(cp))) {
    result.path = reinterpret_cast<const char*>(file);
    result.index = index;
  }
  FcPatternDestroy(match);
  return result;
}

// Format and joining characters that no face needs to draw.
bool IsInvisibleFormat(char32_t cp) {
  // Zero-width and joining characters, line and direction controls, variation selectors and the
  // byte order mark. Where a proportional face lacks them they get no width and no box.
  return (cp >= 0x200B && cp <= 0x200F) || (cp >= 0x2028 && cp <= 0x202E) || (cp >= 0x2060 && cp <= 0x206F) ||
         (cp >= 0xFE00 && cp <= 0xFE0F) || cp == 0xFEFF || (cp >= 0xE0100 && cp <= 0xE01EF);
}

// The hollow box drawn for a character that no installed face has.
GlyphImage MissingGlyphBox(int advance, int ascent) {
  GlyphImage g;
  // Leaves a pixel free on each side: an advance of 12 gives a box 10 wide, and an ascent of 10 a
  // box 8 high. The least size of 3 keeps a hollow middle. A top equal to the height stands the
  // box on the baseline.
  g.left = 1;
  g.width = std::max(3, advance - 2);
  g.height = std::max(3, ascent * 4 / 5);
  g.top = g.height;
  g.coverage.assign(static_cast<size_t>(g.width) * static_cast<size_t>(g.height), 0);
  for (int y = 0; y < g.height; ++y) {
    for (int x = 0; x < g.width; ++x) {
      if (x == 0 || y == 0 || x == g.width - 1 || y == g.height - 1)
        g.coverage[static_cast<size_t>(y) * static_cast<size_t>(g.width) + static_cast<size_t>(x)] = 255;
    }
  }
  return g;
}

struct Resolved {
  FaceFile file;
  Role role = Role::Cell;
};

// Picks the role from the name first and the file second. The role decides the metrics, so it is
// needed even when the file is pinned.
Resolved ResolveFace(const LOGFONTA& lf) {
  // lfFaceName may fill its whole array without a terminator; the extra zero byte ends the string.
  char face[LF_FACESIZE + 1] = {};
  std::memcpy(face, lf.lfFaceName, LF_FACESIZE);
  Resolved r;
  r.role = RoleOf(face);
  bool bold = lf.lfWeight >= FW_SEMIBOLD;
  bool italic = lf.lfItalic != 0;
  const Config& c = Settings();
  if (r.role == Role::Other) {
    // An unlisted name is used only if fontconfig has that very family. Otherwise the font becomes
    // a Cell and takes on the fixed cell metrics too, not just the other glyphs.
    r.file = MatchFamily(platform::GbkToUtf8(face), bold, italic, true);
    if (r.file.path.empty()) r.role = Role::Cell;  // unknown faces fall back to the system face
  }
  // The pinned file replaces the glyphs but keeps the role. Both style flags are false, so bold
  // and italic are made from its outlines.
  if (!c.pinned_path.empty()) {
    r.file = FaceFile{c.pinned_path, c.pinned_index, false, false};
    return r;
  }
  if (r.file.path.empty() && FamilyOf(r.role)) r.file = MatchFamily(FamilyOf(r.role), bold, italic, false);
  return r;
}

// Faces stay open and are shared by fonts of different sizes, which is why each FreeTypeFont has
// its own FT_Size. A failure is stored as null, so a bad file is tried once.
FT_Face OpenFace(const std::string& path, int index) {
  static auto* faces = new std::map<std::pair<std::string, int>, FT_Face>();
  auto key = std::make_pair(path, index);
  auto it = faces->find(key);
  if (it != faces->end()) return it->second;
  FT_Face face = nullptr;
  if (!Library() || FT_New_Face(Library(), path.c_str(), index, &face) != 0) face = nullptr;
  (*faces)[key] = face;
  return face;
}

int Round(double v) { return static_cast<int>(std::lround(v)); }

// ---- fonts ------------------------------------------------------------------------------

void FillCommonMetrics(TEXTMETRICA& tm, const LOGFONTA& lf) {
  // A weight of 0 means "don't care" in a LOGFONT and is reported as normal.
  tm.tmWeight = lf.lfWeight == 0 ? FW_NORMAL : lf.lfWeight;
  tm.tmOverhang = 0;
  tm.tmDigitizedAspectX = 96;
  tm.tmDigitizedAspectY = 96;
  tm.tmFirstChar = 0x20;
  tm.tmLastChar = 0xFF;
  tm.tmDefaultChar = 0x1F;
  tm.tmBreakChar = 0x20;
  tm.tmItalic = lf.lfItalic ? 1 : 0;
  tm.tmUnderlined = lf.lfUnderline ? 1 : 0;
  tm.tmStruckOut = lf.lfStrikeOut ? 1 : 0;
  tm.tmCharSet = lf.lfCharSet == DEFAULT_CHARSET ? GB2312_CHARSET : lf.lfCharSet;
}

// Fixed cells of the double-byte faces.
void CellMetrics(TEXTMETRICA& tm, int ppem) {
  // At 12 pixels, 1.69 rounds to a descent of 2 and leaves an ascent of 10. The two add up to
  // ppem, so the cell height is exactly the em.
  int descent = std::max(1, Round(ppem * 0.141));
  tm.tmHeight = ppem;
  tm.tmAscent = ppem - descent;
  tm.tmDescent = descent;
  tm.tmInternalLeading = 0;
  tm.tmExternalLeading = 0;
  // Half the em, rounded up: 13 gives 7, so two half cells can be one pixel wider than a full one.
  tm.tmAveCharWidth = (ppem + 1) / 2;
  tm.tmMaxCharWidth = ppem;
  tm.tmPitchAndFamily = TMPF_VECTOR | TMPF_TRUETYPE | FF_MODERN;  // the low bit clear: fixed pitch
}

// In the cell faces height and em are the same, so 16 and -16 both give 16, and 0 gives 12.
int CellPpem(const LOGFONTA& lf) {
  if (lf.lfHeight < 0) return -lf.lfHeight;
  if (lf.lfHeight > 0) return lf.lfHeight;
  return 12;
}

// The font used when boxes are switched on or no face can be opened. It has the same cell metrics
// as the double-byte faces and draws filled rectangles, so text can still be measured and laid
// out.
class BoxFont : public RealFont {
 public:
  explicit BoxFont(const LOGFONTA& lf) {
    FillCommonMetrics(metrics_, lf);
    // At least 2, so that the descent of 1 leaves an ascent of 1.
    CellMetrics(metrics_, std::max(2, CellPpem(lf)));
    antialiased_ = false;
    fixed_cells_ = true;
    underline_offset_ = 1;
    strikeout_offset_ = metrics_.tmAscent / 3;
  }
  int Advance(char32_t cp) override { return cp < 0x80 ? metrics_.tmAveCharWidth : metrics_.tmMaxCharWidth; }
  // The mode is ignored, as a filled box is the same in both. The reference stays good while more
  // glyphs are added, because unordered_map does not move its elements.
  const GlyphImage& Glyph(char32_t cp, GlyphMode) override {
    auto it = glyphs_.find(cp);
    if (it != glyphs_.end()) return it->second;
    GlyphImage g;
    // Spaces and control characters keep an empty image but still advance by half a cell.
    if (cp > 0x20) {
      g.left = 0;
      // One pixel narrower than the advance, so neighbouring boxes stay apart: at 12 pixels an
      // ASCII box is 5 wide and a double-byte one 11.
      g.width = std::max(1, Advance(cp) - 1);
      g.top = metrics_.tmAscent - 1;
      g.height = std::max(1, metrics_.tmAscent - 1);
      g.coverage.assign(static_cast<size_t>(g.width) * static_cast<size_t>(g.height), 255);
    }
    return glyphs_.emplace(cp, std::move(g)).first->second;
  }

 private:
  std::unordered_map<char32_t, GlyphImage> glyphs_;
};

// A font of the same size and style over the face that has `cp`; null
// when none has it.
RealFont* CoveringFont(const LOGFONTA& lf, int ppem, char32_t cp);

// One size and style of a face that other fonts may share. Any step that loads scaled glyphs must
// first activate this font's own FT_Size, or it would use the size another font left active.
// Advances and images are kept per character once worked out.
class FreeTypeFont : public RealFont {
 public:
  FreeTypeFont(const LOGFONTA& lf, const Resolved& resolved, FT_Face face) : face_(face), logfont_(lf) {
    cell_ = resolved.role == Role::Cell;
    fixed_cells_ = cell_;
    FillCommonMetrics(metrics_, lf);
    antialiased_ = lf.lfQuality != NONANTIALIASED_QUALITY;
    // Thickening and slanting are done here only when the file's face does not have the style
    // already; otherwise it would be applied twice.
    bold_ = lf.lfWeight >= FW_SEMIBOLD && !resolved.file.bold;
    italic_ = lf.lfItalic && !resolved.file.italic;
    // The new size must be active before FT_Set_Pixel_Sizes below, which changes the active size
    // and would otherwise resize another font.
    FT_New_Size(face_, &size_);
    FT_Activate_Size(size_);
    // A face that is not scalable can report 0 units, and the divisions below need a non-zero
    // value.
    int upem = face_->units_per_EM ? face_->units_per_EM : 2048;
    const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face_, FT_SFNT_OS2));
    const auto* hhea = static_cast<const TT_HoriHeader*>(FT_Get_Sfnt_Table(face_, FT_SFNT_HHEA));
    double win_ascent = os2 && os2->usWinAscent ? os2->usWinAscent : face_->ascender;
    // Tests the ascent again, not the descent, so that both values come from the same table.
    double win_descent = os2 && os2->usWinAscent ? os2->usWinDescent : -face_->descender;
    if (cell_) {
      ppem_ = CellPpem(lf);
      CellMetrics(metrics_, ppem_);
    } else {
      // A negative height is the em, a positive one the whole cell. With 2048 units and an ascent
      // plus descent of 2400, height 16 gives 16 * 2048 / 2400 = 13.65, so an em of 14.
      if (lf.lfHeight < 0) {
        ppem_ = -lf.lfHeight;
      } else if (lf.lfHeight > 0) {
        ppem_ = std::max(1, Round(lf.lfHeight * upem / (win_ascent + win_descent)));
      } else {
        ppem_ = 12;
      }
      double scale = static_cast<double>(ppem_) / upem;
      metrics_.tmAscent = Round(win_ascent * scale);
      metrics_.tmDescent = Round(win_descent * scale);
      metrics_.tmHeight = metrics_.tmAscent + metrics_.tmDescent;
      // The part of the cell beyond the em: a height of 16 with an em of 14 gives 2. Realize
      // subtracts it from the height to size the fallback.
      metrics_.tmInternalLeading = std::max(0, static_cast<int>(metrics_.tmHeight) - ppem_);
      // External leading is what the hhea line spacing has beyond ascent plus descent, and 0 when
      // it has less.
      double line = hhea ? hhea->Ascender - hhea->Descender + hhea->Line_Gap : win_ascent + win_descent;
      metrics_.tmExternalLeading = std::max(0, Round((line - win_ascent - win_descent) * scale));
      metrics_.tmAveCharWidth = std::max(1, Round((os2 ? os2->xAvgCharWidth : upem / 2) * scale));
      metrics_.tmMaxCharWidth = std::max(1, Round((hhea ? hhea->advance_Width_Max : upem) * scale));
      bool fixed = FT_IS_FIXED_WIDTH(face_);
      // In GDI the TMPF_FIXED_PITCH bit is set for variable pitch, so it is left out for a
      // fixed-width face.
      metrics_.tmPitchAndFamily = static_cast<BYTE>(TMPF_VECTOR | TMPF_TRUETYPE | (fixed ? 0 : TMPF_FIXED_PITCH) |
                                                    (fixed ? FF_MODERN : FF_SWISS));
    }
    // Applies to size_, which is still the active one; half_size_ is made after it.
    FT_Set_Pixel_Sizes(face_, 0, static_cast<FT_UInt>(ppem_));
    if (cell_) {
      // Half-width glyphs are narrowed so that their advance is half a cell.
      FT_New_Size(face_, &half_size_);
      FT_Activate_Size(half_size_);
      FT_Fixed x_scale = 64 * ppem_;
      // The digit 0 stands for the half-width glyphs. Without scaling, its advance is in font
      // units. For a half cell of 8 pixels, 1000 units to the em and an advance of 600, the
      // horizontal size is 64 * 8 * 1000 / 600 = 853, or 13.3 pixels.
      if (FT_Load_Char(face_, '0', FT_LOAD_NO_SCALE) == 0 && face_->glyph->advance.x > 0) {
        x_scale = static_cast<FT_Fixed>(64.0 * metrics_.tmAveCharWidth * upem / face_->glyph->advance.x);
      }
      // Sizes are in 1/64 point, and at 72 dpi a point is a pixel. The minimum means glyphs are
      // narrowed but not widened, and the height stays the full em.
      FT_Set_Char_Size(face_, std::min<FT_Fixed>(x_scale, 64 * ppem_), 64 * ppem_, 72, 72);
    }
    underline_offset_ = std::max(1, metrics_.tmDescent / 2);
    strikeout_offset_ = std::max(1, static_cast<int>(metrics_.tmAscent) / 3);
    line_thickness_ = std::max(1, ppem_ / 14);
  }

  ~FreeTypeFont() override {
    // Only the sizes belong to this object. The face stays open for other fonts, in the map inside
    // OpenFace.
    if (size_) FT_Done_Size(size_);
    if (half_size_) FT_Done_Size(half_size_);
  }

  int Advance(char32_t cp) override {
    // Cells have fixed widths, so no glyph is loaded and a missing character measures the same as
    // a present one.
    if (cell_) return cp < 0x80 ? metrics_.tmAveCharWidth : metrics_.tmMaxCharWidth;
    if (cp < 0x20) return 0;
    auto it = advances_.find(cp);
    if (it != advances_.end()) return it->second;
    int advance = 0;
    // Measured by the font that will also draw the character, so width and image agree.
    if (RealFont* f = Fallback(cp)) {
      advance = f->Advance(cp);
    } else if (IsInvisibleFormat(cp) && !HasGlyph(cp)) {
      advance = 0;
    } else {
      FT_Activate_Size(size_);
      if (FT_Load_Char(face_, cp, FT_LOAD_DEFAULT) == 0) {
        // FreeType gives the advance in 1/64 pixel, and adding 32 rounds it: 455 gives 7 and 480
        // gives 8. Thickened glyphs get one pixel more room.
        advance = static_cast<int>((face_->glyph->advance.x + 32) >> 6) + (bold_ ? 1 : 0);
      }
    }
    advances_.emplace(cp, advance);
    return advance;
  }

  const GlyphImage& Glyph(char32_t cp, GlyphMode mode) override {
    // Code points fit well below bit 32, so that bit keeps the mono and the smooth image of a
    // character apart.
    uint64_t key = static_cast<uint64_t>(cp) | (mode == GlyphMode::Mono ? (uint64_t{1} << 32) : 0);
    auto it = glyphs_.find(key);
    if (it != glyphs_.end()) return it->second;
    GlyphImage g;
    if (RealFont* f = Fallback(cp)) {
      // The image is copied into this font's own map, so later calls do not go through the
      // fallback again.
      g = f->Glyph(cp, mode);
    } else if (cp >= 0x80 && !HasGlyph(cp)) {
      if (!IsInvisibleFormat(cp)) g = MissingGlyphBox(Advance(cp), metrics_.tmAscent);
    } else if (cp >= 0x20) {
      Render(cp, mode, &g);
    }
    return glyphs_.emplace(key, std::move(g)).first->second;
  }

  bool HasGlyph(char32_t cp) override { return FT_Get_Char_Index(face_, cp) != 0; }

  // Realize calls this for the fonts that are not cells, before the font goes into the cache.
  void SetFallback(std::shared_ptr<RealFont> fallback) { fallback_ = std::move(fallback); }

 private:
  // Characters this face lacks come from the double-byte face, as the
  // system links its Latin faces to its Chinese one, and else from any
  // installed face that has them.
  RealFont* Fallback(char32_t cp) {
    // ASCII does not fall back, even when the face lacks the character.
    if (cp < 0x80 || HasGlyph(cp)) return nullptr;
    auto it = covering_.find(cp);
    if (it != covering_.end()) return it->second;
    RealFont* found = nullptr;
    // A cell font is itself the double-byte face, so it goes straight to the search over installed
    // faces.
    if (!cell_ && fallback_ && fallback_->HasGlyph(cp)) {
      found = fallback_.get();
    } else if (!IsInvisibleFormat(cp)) {
      found = CoveringFont(logfont_, ppem_, cp);
    }
    // Null is stored too, so the slow fontconfig search runs once for a character that no face
    // has.
    covering_.emplace(cp, found);
    return found;
  }

  void Render(char32_t cp, GlyphMode mode, GlyphImage* g) {
    // ASCII in a cell font uses the narrowed size so that it fits half a cell.
    FT_Activate_Size(cell_ && cp < 0x80 ? half_size_ : size_);
    FT_UInt index = FT_Get_Char_Index(face_, cp);
    if (index == 0) return;
    // Embedded bitmaps are refused because the thickening and slanting below work on outlines
    // only.
    FT_Int32 flags = FT_LOAD_NO_BITMAP | (mode == GlyphMode::Mono ? FT_LOAD_TARGET_MONO : FT_LOAD_TARGET_NORMAL);
    if (FT_Load_Glyph(face_, index, flags) != 0) return;
    FT_GlyphSlot slot = face_->glyph;
    if (slot->format == FT_GLYPH_FORMAT_OUTLINE) {
      // Widens by ppem / 16 pixels, at least one, in units of 1/64 pixel. The vertical strength is
      // 0, so the glyph keeps its height.
      if (bold_) FT_Outline_EmboldenXY(&slot->outline, 64 * std::max(1, ppem_ / 16), 0);
      if (italic_) {
        // The values are 16.16 fixed point: 0x366A is about 0.21, so a point 10 pixels above the
        // baseline moves about 2 pixels to the right. This must come before rendering.
        FT_Matrix shear{0x10000, 0x0366A, 0, 0x10000};
        FT_Outline_Transform(&slot->outline, &shear);
      }
    }
    if (FT_Render_Glyph(slot, mode == GlyphMode::Mono ? FT_RENDER_MODE_MONO : FT_RENDER_MODE_NORMAL) != 0) return;
    const FT_Bitmap& bm = slot->bitmap;
    g->left = slot->bitmap_left;
    g->top = slot->bitmap_top;
    g->width = static_cast<int>(bm.width);
    g->height = static_cast<int>(bm.rows);
    g->coverage.assign(static_cast<size_t>(g->width) * static_cast<size_t>(g->height), 0);
    for (int y = 0; y < g->height; ++y) {
      // Rows in the bitmap can be padded, so the step is the pitch and not the width. The copy is
      // packed without padding.
      const unsigned char* row = bm.buffer + static_cast<ptrdiff_t>(y) * bm.pitch;
      uint8_t* out = g->coverage.data() + static_cast<size_t>(y) * static_cast<size_t>(g->width);
      for (int x = 0; x < g->width; ++x) {
        if (bm.pixel_mode == FT_PIXEL_MODE_MONO) {
          // Mono bitmaps hold eight pixels to a byte, the leftmost in the high bit: x 10 is byte
          // 1, mask 0x20. Spreading them to 0 and 255 gives both modes the same coverage format.
          out[x] = (row[x / 8] & (0x80 >> (x % 8))) ? 255 : 0;
        } else {
          out[x] = row[x];
        }
      }
    }
  }

  FT_Face face_;
  LOGFONTA logfont_;
  FT_Size size_ = nullptr;
  // Set for cell fonts only; the destructor skips it when null.
  FT_Size half_size_ = nullptr;
  int ppem_ = 12;
  bool cell_ = false;
  bool bold_ = false;
  bool italic_ = false;
  std::shared_ptr<RealFont> fallback_;
  // These pointers own nothing. They lead to fallback_, held above, or to a font that CoveringFont
  // keeps for the whole process.
  std::unordered_map<char32_t, RealFont*> covering_;
  std::unordered_map<char32_t, int> advances_;
  std::unordered_map<uint64_t, GlyphImage> glyphs_;
};

RealFont* CoveringFont(const LOGFONTA& lf, int ppem, char32_t cp) {
  if (!Settings().pinned_path.empty()) return nullptr;  // pinned tests draw boxes, never other faces
  const FaceFile file = CoveringFace(cp, lf.lfWeight >= FW_SEMIBOLD, lf.lfItalic != 0);
  if (file.path.empty()) return nullptr;
  // One font per face file and size, kept for the process like the cache.
  static auto* fonts = new std::map<std::tuple<std::string, int, int, LONG, BYTE>, std::shared_ptr<RealFont>>();
  // The asked face name is not part of the key, so fonts of different names share one covering
  // font of the same size, weight and slant.
  const auto key = std::make_tuple(file.path, file.index, ppem, lf.lfWeight, lf.lfItalic);
  auto it = fonts->find(key);
  if (it != fonts->end()) return it->second.get();
  FT_Face face = OpenFace(file.path, file.index);
  if (!face) return nullptr;
  LOGFONTA sized = lf;
  // A negative height makes ppem the em directly. With Role::Other the font keeps its own
  // proportions instead of being put into cells.
  sized.lfHeight = -ppem;
  Resolved resolved;
  resolved.file = file;
  resolved.role = Role::Other;
  auto font = std::make_shared<FreeTypeFont>(sized, resolved, face);
  return fonts->emplace(key, std::move(font)).first->second.get();
}

FontKey CacheKey(const LOGFONTA& lf) {
  LOGFONTA copy = lf;
  size_t n = strnlen(copy.lfFaceName, LF_FACESIZE);
  // Keys are compared byte by byte, so leftovers after the name's terminator would make equal
  // fonts look different.
  std::memset(copy.lfFaceName + n, 0, LF_FACESIZE - n);
  // No realised font uses width, escapement or orientation, so fonts that differ only there share
  // one entry. If one of them starts to matter, it must stay in the key.
  copy.lfWidth = 0;
  copy.lfEscapement = 0;
  copy.lfOrientation = 0;
  FontKey key;
  std::memcpy(key.data(), &copy, sizeof copy);
  return key;
}

}  // namespace

char32_t GbkCodeToUnicode(unsigned code) {
  // Keeps the index inside the table's 65536 entries.
  code &= 0xFFFF;
  if (code < 0x80) return code;
  GbkTable& t = Gbk();
  if (t.unicode[code] == 0) {
    char bytes[2];
    int n = 0;
    // Pairs go lead byte first: 0xD6D0 is passed as D6 D0 and gives U+4E2D. A code up to 0xFF is
    // passed as one byte.
    if (code > 0xFF) bytes[n++] = static_cast<char>(code >> 8);
    bytes[n++] = static_cast<char>(code & 0xFF);
    WCHAR wide[4] = {};
    int got = MultiByteToWideChar(CP_ACP, MB_ERR_INVALID_CHARS, bytes, n, wide, 4);
    // Bytes that do not convert to exactly one character become U+FFFD, which is stored, so they
    // are not converted again.
    t.unicode[code] = got == 1 ? wide[0] : u'\uFFFD';
  }
  return t.unicode[code];
}

std::vector<TextChar> DecodeGbk(const char* text, int length) {
  std::vector<TextChar> out;
  DecodeGbkInto(text, length, &out);
  return out;
}

void DecodeGbkInto(const char* text, int length, std::vector<TextChar>* out) {
  // Clearing keeps the vector's memory, so a caller that passes the same one again seldom
  // allocates.
  out->clear();
  if (!text) return;
  // A negative length means the text ends at its zero byte.
  if (length < 0) length = static_cast<int>(std::strlen(text));
  out->reserve(static_cast<size_t>(length));
  const char16_t* known = Gbk().unicode.data();
  for (int i = 0; i < length;) {
    auto c = static_cast<unsigned char>(text[i]);
    // A lead byte at the end of the text or before a zero byte has no partner and is decoded
    // alone, so the loop does not read past length.
    if (IsLeadByte(c) && i + 1 < length && text[i + 1] != 0) {
      unsigned code = (c << 8) | static_cast<unsigned char>(text[i + 1]);
      char32_t cp = known[code];
      // Holds the character, its byte offset and its length in bytes. The bytes 41 D6 D0 give
      // U+0041 at 0 with length 1 and U+4E2D at 1 with length 2. The table is read directly, and
      // the slower call is made only for codes still unknown.
      out->push_back(TextChar{cp != 0 ? cp : GbkCodeToUnicode(code), i, 2});
      i += 2;
    } else {
      out->push_back(TextChar{GbkCodeToUnicode(c), i, 1});
      i += 1;
    }
  }
}

std::vector<TextChar> DecodeUtf16(const char16_t* text, int length) {
  std::vector<TextChar> out;
  if (!text) return out;
  // length must be a real count of units; the negative form that DecodeGbkInto accepts does not
  // work here.
  out.reserve(static_cast<size_t>(length));
  for (int i = 0; i < length;) {
    char32_t cp = text[i];
    int units = 1;
    if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < length && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
      // Each half carries ten bits: D83D DE00 gives 0x10000 + 0xF400 + 0x200 = U+1F600.
      cp = 0x10000 + ((cp - 0xD800) << 10) + (text[i + 1] - 0xDC00);
      units = 2;
    } else if (cp >= 0xD800 && cp <= 0xDFFF) {
      cp = 0xFFFD;  // a lone surrogate
    }
    // In the double-byte cells a character takes the width of its GBK form:
    // one cell below 0x80, two otherwise.
    out.push_back(TextChar{cp, i, cp < 0x80 ? 1 : 2});
    // Steps by source units, not by the width stored above: a Chinese character is 2 wide but
    // usually one unit long.
    i += units;
  }
  return out;
}

// Finds or builds the font for a LOGFONT. It takes no lock itself, and the cache is shared, so the
// caller must hold Lock() where other threads may use fonts.
std::shared_ptr<RealFont> Realize(const LOGFONTA& font) {
  auto& cache = Cache();
  const FontKey key = CacheKey(font);
  auto it = cache.find(key);
  if (it != cache.end()) return it->second;
  std::shared_ptr<RealFont> real;
  if (Settings().boxes) {
    real = std::make_shared<BoxFont>(font);
  } else {
    Resolved resolved = ResolveFace(font);
    FT_Face face = resolved.file.path.empty() ? nullptr : OpenFace(resolved.file.path, resolved.file.index);
    if (!face) {
      real = std::make_shared<BoxFont>(font);  // no font file at all: boxes rather than nothing
    } else {
      auto ft = std::make_shared<FreeTypeFont>(font, resolved, face);
      if (resolved.role != Role::Cell) {
        LOGFONTA cjk = font;
        // An empty name has the Cell role, so the inner Realize call sets no fallback of its own
        // and the recursion stops after one step.
        std::memset(cjk.lfFaceName, 0, LF_FACESIZE);
        // Passes the em on as a negative height: 16 less a leading of 2 gives -14. The Chinese
        // glyphs then match the em of this face, not its taller cell.
        cjk.lfHeight = -static_cast<LONG>(ft->metrics().tmHeight - ft->metrics().tmInternalLeading);
        ft->SetFallback(Realize(cjk));
      }
      real = ft;
    }
  }
  cache.emplace(key, real);
  return real;
}

// Counts the clearings of the cache: a font object's realised font is good
// while the count is the one it was realised at.
unsigned& CacheGeneration() {
  static unsigned generation = 0;
  return generation;
}

std::shared_ptr<RealFont> DcFont(DcObject& dc) {
  // A zeroed LOGFONT has no name and no height, which gives the cell face at 12 pixels.
  if (!dc.state.font) return Realize(LOGFONTA{});
  FontObject& f = *dc.state.font;
  // The font object keeps its realised font to spare a cache lookup. The generation check drops it
  // once the cache has been cleared, since the settings behind it have changed.
  if (!f.realized || f.realized_generation != CacheGeneration()) {
    f.realized = Realize(f.logfont);
    f.realized_generation = CacheGeneration();
  }
  return f.realized;
}

void PinFontFile(const std::string& linux_path, int face_index) {
  std::lock_guard<std::recursive_mutex> lock(Lock());
  Config& c = Settings();
  c.pinned_path = linux_path;
  c.pinned_index = face_index;
  // Clearing and counting go together: clearing alone would leave font objects with their old
  // realised fonts. An empty path ends the pinning.
  Cache().clear();
  ++CacheGeneration();
}

void UseBoxGlyphs(bool on) {
  std::lock_guard<std::recursive_mutex> lock(Lock());
  // The switch affects fonts realised from now on, so the cache is cleared and the generation
  // raised here as well.
  Settings().boxes = on;
  Cache().clear();
  ++CacheGeneration();
}

bool HasFace(const std::string& face_name) {
  std::lock_guard<std::recursive_mutex> lock(Lock());
  if (RoleOf(face_name) != Role::Other) return true;
  return !face_name.empty() && !MatchFamily(platform::GbkToUtf8(face_name), false, false, true).path.empty();
}

std::string FontFileOf(const LOGFONTA& font, int* face_index) {
  std::lock_guard<std::recursive_mutex> lock(Lock());
  // With boxes on there is no file, and face_index is left untouched. Otherwise the path can still
  // be empty, when no face was found.
  if (Settings().boxes) return "";
  Resolved r = ResolveFace(font);
  if (face_index) *face_index = r.file.index;
  return r.file.path;
}

}  // namespace platform::gdi
