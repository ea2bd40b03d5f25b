// Drawing interface with Win32 GDI's names, numbers and semantics: device
// contexts, bitmaps and DIB sections, blits and blends, pens, brushes,
// shapes, regions, clipping, fonts and text. COLORREF is 0x00BBGGRR and
// 32-bit DIB pixels are B, G, R, A bytes in memory.
#pragma once

#include "platform/wintypes.h"

typedef INT* LPINT;

// ---- colours ---------------------------------------------------------------

constexpr COLORREF RGB(BYTE r, BYTE g, BYTE b) {
  // Each channel is widened to COLORREF before the shift, so the shifts work on unsigned values.
  // Red lands in the low byte: RGB(0x12, 0x34, 0x56) gives 0x00563412. The 32-bit pixels of
  // pixels.h hold red and blue the other way round (0xAARRGGBB), so a colour passed between the
  // two forms needs those channels swapped.
  return static_cast<COLORREF>(r) | (static_cast<COLORREF>(g) << 8) | (static_cast<COLORREF>(b) << 16);
}
constexpr BYTE GetRValue(COLORREF c) { return static_cast<BYTE>(c & 0xFF); }
constexpr BYTE GetGValue(COLORREF c) { return static_cast<BYTE>((c >> 8) & 0xFF); }
constexpr BYTE GetBValue(COLORREF c) { return static_cast<BYTE>((c >> 16) & 0xFF); }

// RGB leaves the top byte zero, so this value cannot collide with a colour it builds; white is
// 0x00FFFFFF.
constexpr COLORREF CLR_INVALID = 0xFFFFFFFFu;
// As an int this is -1. Compared with a DWORD result it converts back to 0xFFFFFFFF, so the same
// constant serves signed and unsigned returns.
constexpr int GDI_ERROR = static_cast<int>(0xFFFFFFFF);
// Initialised from an unsigned number, which works because handles are integers here and not
// pointers. Zero is a different value, so a test for a null handle does not catch this one.
constexpr HGDIOBJ HGDI_ERROR = 0xFFFFFFFFu;

// ---- records ---------------------------------------------------------------

struct RGBQUAD {
  BYTE rgbBlue;
  BYTE rgbGreen;
  BYTE rgbRed;
  BYTE rgbReserved;
};

// Header of a device-independent bitmap. biSize holds the header's own length, 40. A positive
// biHeight means rows stored bottom-up, a negative one top-down, so take the absolute value before
// computing sizes. biClrUsed 0 with 8 bits or fewer means a full table of 2^biBitCount colours.
struct BITMAPINFOHEADER {
  DWORD biSize;
  LONG biWidth;
  LONG biHeight;
  WORD biPlanes;
  WORD biBitCount;
  DWORD biCompression;
  DWORD biSizeImage;
  LONG biXPelsPerMeter;
  LONG biYPelsPerMeter;
  DWORD biClrUsed;
  DWORD biClrImportant;
};
// Callers pass this record as raw bytes and BMP files store it directly, so the layout must be
// exact: 3 x 4 + 2 x 2 + 6 x 4 = 40. A LONG of 8 bytes, as plain long is on 64-bit Linux, would
// fail here.
static_assert(sizeof(BITMAPINFOHEADER) == 40);

// Variable-length record: bmiColors is declared with one entry but the real table runs on past the
// struct. A full 8-bit table needs 40 + 256 x 4 = 1064 bytes, while sizeof gives only 44, so
// allocate by the entry count. With BI_BITFIELDS and a 40-byte header, three DWORD channel masks
// stand in place of the colours.
struct BITMAPINFO {
  BITMAPINFOHEADER bmiHeader;
  RGBQUAD bmiColors[1];
};

#pragma pack(push, 2)
// Starts a BMP file. The 2-byte packing keeps bfSize at offset 2; with normal alignment it would
// move to offset 4 and the struct would grow to 16 bytes, misreading every field after bfType.
// bfOffBits counts from the start of the file, not from the end of the headers.
struct BITMAPFILEHEADER {
  WORD bfType;
  DWORD bfSize;
  WORD bfReserved1;
  WORD bfReserved2;
  DWORD bfOffBits;
};
#pragma pack(pop)
static_assert(sizeof(BITMAPFILEHEADER) == 14);

// bmWidthBytes is the distance between rows including padding, so step rows by it and not by width
// times pixel size. A DIB 5 pixels wide at 24 bits has 15 bytes of pixels but 16 per row.
struct BITMAP {
  LONG bmType;
  LONG bmWidth;
  LONG bmHeight;
  LONG bmWidthBytes;
  WORD bmPlanes;
  WORD bmBitsPixel;
  LPVOID bmBits;
};

// dsBm comes first, so the leading bytes of this record are a plain BITMAP. Code that knows only
// BITMAP can ask GetObjectA for that smaller size.
struct DIBSECTION {
  BITMAP dsBm;
  BITMAPINFOHEADER dsBmih;
  DWORD dsBitfields[3];
  HANDLE dshSection;
  DWORD dsOffset;
};

// lbStyle decides how lbHatch is read: an HS_ value for BS_HATCHED, a bitmap handle for
// BS_PATTERN, ignored for BS_SOLID. That is why the field has a pointer-sized type.
struct LOGBRUSH {
  UINT lbStyle;
  COLORREF lbColor;
  ULONG_PTR lbHatch;
};

// lopnWidth is a POINT, but only its x is the pen width; y is unused.
struct LOGPEN {
  UINT lopnStyle;
  POINT lopnWidth;
  COLORREF lopnColor;
};

// Counts the terminating zero, so a face name has at most 31 bytes of text.
constexpr int LF_FACESIZE = 32;

// A negative lfHeight asks for a character (em) height, a positive one for a cell height including
// internal leading, and 0 for a default size. At 96 dots per inch a 9-point font is -(9 x 96 / 72)
// = -12. lfEscapement and lfOrientation are in tenths of a degree, so 900 is a quarter turn.
struct LOGFONTA {
  LONG lfHeight;
  LONG lfWidth;
  LONG lfEscapement;
  LONG lfOrientation;
  LONG lfWeight;
  BYTE lfItalic;
  BYTE lfUnderline;
  BYTE lfStrikeOut;
  BYTE lfCharSet;
  BYTE lfOutPrecision;
  BYTE lfClipPrecision;
  BYTE lfQuality;
  BYTE lfPitchAndFamily;
  CHAR lfFaceName[LF_FACESIZE];
};
// Five LONGs, eight BYTEs and the name: 20 + 8 + 32 = 60, with no padding.
static_assert(sizeof(LOGFONTA) == 60);
typedef LOGFONTA LOGFONT;

// tmHeight is tmAscent + tmDescent. Internal leading lies inside that height and external leading
// outside it, so line spacing is tmHeight + tmExternalLeading, while the em height that a negative
// lfHeight asks for is tmHeight - tmInternalLeading.
struct TEXTMETRICA {
  LONG tmHeight;
  LONG tmAscent;
  LONG tmDescent;
  LONG tmInternalLeading;
  LONG tmExternalLeading;
  LONG tmAveCharWidth;
  LONG tmMaxCharWidth;
  LONG tmWeight;
  LONG tmOverhang;
  LONG tmDigitizedAspectX;
  LONG tmDigitizedAspectY;
  BYTE tmFirstChar;
  BYTE tmLastChar;
  BYTE tmDefaultChar;
  BYTE tmBreakChar;
  BYTE tmItalic;
  BYTE tmUnderlined;
  BYTE tmStruckOut;
  BYTE tmPitchAndFamily;
  BYTE tmCharSet;
};
typedef TEXTMETRICA TEXTMETRIC;

// A 16.16 fixed-point number equal to value + fract / 65536. The fraction is unsigned even for
// negative numbers: 1.5 is value 1, fract 0x8000, and -0.5 is value -1, fract 0x8000. With the
// fraction first, a little-endian machine can read the pair as one 32-bit integer.
struct FIXED {
  WORD fract;
  SHORT value;
};

// Glyph transform of GetGlyphOutlineA. The identity has value 1 in eM11 and eM22 and zero
// elsewhere; an all-zero matrix is not the identity.
struct MAT2 {
  FIXED eM11;
  FIXED eM12;
  FIXED eM21;
  FIXED eM22;
};

// The black box is the size of the inked bitmap, gmptGlyphOrigin places its upper left corner
// relative to the baseline origin with y upwards, and gmCellIncX is the advance to the next
// character. The advance may differ from the box width, so do not use one for the other.
struct GLYPHMETRICS {
  UINT gmBlackBoxX;
  UINT gmBlackBoxY;
  POINT gmptGlyphOrigin;
  SHORT gmCellIncX;
  SHORT gmCellIncY;
};

// With AC_SRC_ALPHA in AlphaFormat the source must be premultiplied, each colour channel no larger
// than its alpha. SourceConstantAlpha scales the whole source as well, so 255 leaves pixel alpha
// alone and 0 makes the source invisible.
struct BLENDFUNCTION {
  BYTE BlendOp;
  BYTE BlendFlags;
  BYTE SourceConstantAlpha;
  BYTE AlphaFormat;
};

typedef USHORT COLOR16;

// Channels are 16 bits with the usual 8-bit value in the high byte: 0x80 is written 0x8000.
// Storing 0x0080 instead would give almost black.
struct TRIVERTEX {
  LONG x;
  LONG y;
  COLOR16 Red;
  COLOR16 Green;
  COLOR16 Blue;
  COLOR16 Alpha;
};

// Both fields are indexes into the vertex array given to GradientFill, not coordinates, so they
// must be below vertex_count.
struct GRADIENT_RECT {
  ULONG UpperLeft;
  ULONG LowerRight;
};

struct GRADIENT_TRIANGLE {
  ULONG Vertex1;
  ULONG Vertex2;
  ULONG Vertex3;
};

// dwSize is the size of this header alone, 32 bytes, and nCount is the number of RECTs that follow
// it in RGNDATA::Buffer.
struct RGNDATAHEADER {
  DWORD dwSize;
  DWORD iType;
  DWORD nCount;
  DWORD nRgnSize;
  RECT rcBound;
};

// Buffer is the start of nCount RECTs, not one char. A region of 3 rectangles needs 32 + 3 x 16 =
// 80 bytes, which is why GetRegionData takes a size.
struct RGNDATA {
  RGNDATAHEADER rdh;
  char Buffer[1];
};

// Maps x' = x * eM11 + y * eM21 + eDx and y' = x * eM12 + y * eM22 + eDy. Unlike MAT2, it uses
// floats and carries a translation.
struct XFORM {
  FLOAT eM11;
  FLOAT eM12;
  FLOAT eM21;
  FLOAT eM22;
  FLOAT eDx;
  FLOAT eDy;
};

// The caller sets cbSize before the call. The margins and tab length are inputs, while
// uiLengthDrawn is written back with the number of characters processed.
struct DRAWTEXTPARAMS {
  UINT cbSize;
  int iTabLength;
  int iLeftMargin;
  int iRightMargin;
  UINT uiLengthDrawn;
};

// ---- constants ---------------------------------------------------------------

// Object types.
constexpr DWORD OBJ_PEN = 1;
constexpr DWORD OBJ_BRUSH = 2;
constexpr DWORD OBJ_DC = 3;
constexpr DWORD OBJ_PAL = 5;
constexpr DWORD OBJ_FONT = 6;
constexpr DWORD OBJ_BITMAP = 7;
constexpr DWORD OBJ_REGION = 8;
// Memory DCs have a type of their own, so a test for OBJ_DC alone misses them.
constexpr DWORD OBJ_MEMDC = 10;

// Stock objects.
constexpr int WHITE_BRUSH = 0;
constexpr int LTGRAY_BRUSH = 1;
constexpr int GRAY_BRUSH = 2;
constexpr int DKGRAY_BRUSH = 3;
constexpr int BLACK_BRUSH = 4;
constexpr int NULL_BRUSH = 5;
constexpr int HOLLOW_BRUSH = NULL_BRUSH;
constexpr int WHITE_PEN = 6;
constexpr int BLACK_PEN = 7;
constexpr int NULL_PEN = 8;
constexpr int OEM_FIXED_FONT = 10;
constexpr int ANSI_FIXED_FONT = 11;
constexpr int ANSI_VAR_FONT = 12;
constexpr int SYSTEM_FONT = 13;
constexpr int DEVICE_DEFAULT_FONT = 14;
constexpr int DEFAULT_PALETTE = 15;
constexpr int SYSTEM_FIXED_FONT = 16;
constexpr int DEFAULT_GUI_FONT = 17;
constexpr int DC_BRUSH = 18;
constexpr int DC_PEN = 19;

// Bitmap creation.
constexpr DWORD BI_RGB = 0;
constexpr DWORD BI_RLE8 = 1;
constexpr DWORD BI_RLE4 = 2;
constexpr DWORD BI_BITFIELDS = 3;
constexpr UINT DIB_RGB_COLORS = 0;
// Changes the colour table from RGBQUADs to 16-bit palette indexes, so the table takes 2 bytes per
// entry instead of 4 and the pixels after it start earlier.
constexpr UINT DIB_PAL_COLORS = 1;
constexpr DWORD CBM_INIT = 4;

// Raster operations.
constexpr DWORD SRCCOPY = 0x00CC0020;
// Bits 16 to 23 of a raster operation are its truth table, found by applying the operation to
// pattern 0xF0, source 0xCC and destination 0xAA. SRCPAINT is source OR destination: 0xCC | 0xAA =
// 0xEE. PATINVERT is 0xF0 ^ 0xAA = 0x5A.
constexpr DWORD SRCPAINT = 0x00EE0086;
constexpr DWORD SRCAND = 0x008800C6;
constexpr DWORD SRCINVERT = 0x00660046;
constexpr DWORD SRCERASE = 0x00440328;
constexpr DWORD NOTSRCCOPY = 0x00330008;
constexpr DWORD NOTSRCERASE = 0x001100A6;
constexpr DWORD MERGECOPY = 0x00C000CA;
constexpr DWORD MERGEPAINT = 0x00BB0226;
constexpr DWORD PATCOPY = 0x00F00021;
constexpr DWORD PATPAINT = 0x00FB0A09;
constexpr DWORD PATINVERT = 0x005A0049;
constexpr DWORD DSTINVERT = 0x00550009;
constexpr DWORD BLACKNESS = 0x00000042;
constexpr DWORD WHITENESS = 0x00FF0062;
// This and CAPTUREBLT are flags ORed onto an operation, above its truth table. Mask them off
// before comparing with a code such as SRCCOPY.
constexpr DWORD NOMIRRORBITMAP = 0x80000000;
constexpr DWORD CAPTUREBLT = 0x40000000;

// Binary raster operations of pens.
constexpr int R2_BLACK = 1;
// A pen mode minus 1 is a 4-bit truth table with pen 1100 and destination 1010. R2_XORPEN is 7 - 1
// = 0110, the XOR of the two; R2_COPYPEN is 13 - 1 = 1100, the pen itself; R2_NOP is 11 - 1 =
// 1010, the destination unchanged.
constexpr int R2_NOTMERGEPEN = 2;
constexpr int R2_MASKNOTPEN = 3;
constexpr int R2_NOTCOPYPEN = 4;
constexpr int R2_MASKPENNOT = 5;
constexpr int R2_NOT = 6;
constexpr int R2_XORPEN = 7;
constexpr int R2_NOTMASKPEN = 8;
constexpr int R2_MASKPEN = 9;
constexpr int R2_NOTXORPEN = 10;
constexpr int R2_NOP = 11;
constexpr int R2_MERGENOTPEN = 12;
constexpr int R2_COPYPEN = 13;
constexpr int R2_MERGEPENNOT = 14;
constexpr int R2_MERGEPEN = 15;
constexpr int R2_WHITE = 16;

// Stretch modes.
constexpr int BLACKONWHITE = 1;
constexpr int WHITEONBLACK = 2;
constexpr int COLORONCOLOR = 3;
constexpr int HALFTONE = 4;
constexpr int STRETCH_ANDSCANS = BLACKONWHITE;
constexpr int STRETCH_ORSCANS = WHITEONBLACK;
constexpr int STRETCH_DELETESCANS = COLORONCOLOR;
constexpr int STRETCH_HALFTONE = HALFTONE;

// Background modes.
constexpr int TRANSPARENT = 1;
constexpr int OPAQUE = 2;

// Mapping modes (only MM_TEXT is drawn).
constexpr int MM_TEXT = 1;
constexpr int MM_LOMETRIC = 2;
constexpr int MM_HIMETRIC = 3;
constexpr int MM_LOENGLISH = 4;
constexpr int MM_HIENGLISH = 5;
constexpr int MM_TWIPS = 6;
constexpr int MM_ISOTROPIC = 7;
constexpr int MM_ANISOTROPIC = 8;

// Polygon fill modes.
constexpr int ALTERNATE = 1;
// WINDING fills points with a non-zero winding number, ALTERNATE those with an odd number of
// crossings. The middle of a five-pointed star drawn in one stroke is filled by the first and left
// open by the second.
constexpr int WINDING = 2;

// Text alignment.
constexpr UINT TA_NOUPDATECP = 0;
constexpr UINT TA_UPDATECP = 1;
constexpr UINT TA_LEFT = 0;
constexpr UINT TA_RIGHT = 2;
// The horizontal choices share bits: TA_CENTER (6) includes TA_RIGHT (2). Mask with TA_CENTER and
// compare for equality, since testing the TA_RIGHT bit would also match centred text.
constexpr UINT TA_CENTER = 6;
constexpr UINT TA_TOP = 0;
constexpr UINT TA_BOTTOM = 8;
// Includes the TA_BOTTOM bit (24 = 16 + 8), so the vertical choice likewise needs masking with
// TA_BASELINE and an equality test.
constexpr UINT TA_BASELINE = 24;

// ExtTextOut options.
constexpr UINT ETO_OPAQUE = 0x0002;
constexpr UINT ETO_CLIPPED = 0x0004;

// Brush styles and hatches.
constexpr UINT BS_SOLID = 0;
constexpr UINT BS_NULL = 1;
constexpr UINT BS_HOLLOW = BS_NULL;
constexpr UINT BS_HATCHED = 2;
constexpr UINT BS_PATTERN = 3;
constexpr UINT BS_DIBPATTERN = 5;
constexpr int HS_HORIZONTAL = 0;
constexpr int HS_VERTICAL = 1;
constexpr int HS_FDIAGONAL = 2;
constexpr int HS_BDIAGONAL = 3;
constexpr int HS_CROSS = 4;
constexpr int HS_DIAGCROSS = 5;

// Pen styles.
constexpr int PS_SOLID = 0;
constexpr int PS_DASH = 1;
constexpr int PS_DOT = 2;
constexpr int PS_DASHDOT = 3;
constexpr int PS_DASHDOTDOT = 4;
constexpr int PS_NULL = 5;
constexpr int PS_INSIDEFRAME = 6;
// Takes the line style out of a pen style that may carry other bits above the low four.
constexpr int PS_STYLE_MASK = 0x0000000F;

// Region results and combination modes.
constexpr int ERROR = 0;
// Region results start at 1 because 0 is ERROR. An empty region is therefore a success, and a
// plain non-zero test does not show that there is an area.
constexpr int NULLREGION = 1;
constexpr int SIMPLEREGION = 2;
constexpr int COMPLEXREGION = 3;
constexpr int RGN_ERROR = ERROR;
// Region in region.h passes the bare numbers 1, 2 and 4 to Combine for Intersect, Union and
// Subtract. They match RGN_AND, RGN_OR and RGN_DIFF, so these values and those calls must stay in
// step.
constexpr int RGN_AND = 1;
constexpr int RGN_OR = 2;
constexpr int RGN_XOR = 3;
constexpr int RGN_DIFF = 4;
constexpr int RGN_COPY = 5;
constexpr DWORD RDH_RECTANGLES = 1;

// Alpha blending.
constexpr BYTE AC_SRC_OVER = 0x00;
constexpr BYTE AC_SRC_ALPHA = 0x01;

// Gradient fills.
constexpr ULONG GRADIENT_FILL_RECT_H = 0x00;
constexpr ULONG GRADIENT_FILL_RECT_V = 0x01;
constexpr ULONG GRADIENT_FILL_TRIANGLE = 0x02;

// Font weights, character sets, precisions, qualities, pitches and families.
constexpr int FW_DONTCARE = 0;
constexpr int FW_THIN = 100;
constexpr int FW_EXTRALIGHT = 200;
constexpr int FW_LIGHT = 300;
constexpr int FW_NORMAL = 400;
constexpr int FW_MEDIUM = 500;
constexpr int FW_SEMIBOLD = 600;
constexpr int FW_BOLD = 700;
constexpr int FW_EXTRABOLD = 800;
constexpr int FW_HEAVY = 900;
constexpr BYTE ANSI_CHARSET = 0;
// Not zero: a LOGFONTA cleared to zeros asks for ANSI_CHARSET, so the default character set has to
// be set explicitly.
constexpr BYTE DEFAULT_CHARSET = 1;
constexpr BYTE SYMBOL_CHARSET = 2;
constexpr BYTE GB2312_CHARSET = 134;
constexpr BYTE CHINESEBIG5_CHARSET = 136;
constexpr BYTE OEM_CHARSET = 255;
constexpr BYTE OUT_DEFAULT_PRECIS = 0;
constexpr BYTE OUT_STRING_PRECIS = 1;
constexpr BYTE OUT_CHARACTER_PRECIS = 2;
constexpr BYTE OUT_STROKE_PRECIS = 3;
constexpr BYTE OUT_TT_PRECIS = 4;
constexpr BYTE OUT_DEVICE_PRECIS = 5;
constexpr BYTE OUT_RASTER_PRECIS = 6;
constexpr BYTE OUT_TT_ONLY_PRECIS = 7;
constexpr BYTE CLIP_DEFAULT_PRECIS = 0;
constexpr BYTE DEFAULT_QUALITY = 0;
constexpr BYTE DRAFT_QUALITY = 1;
constexpr BYTE PROOF_QUALITY = 2;
constexpr BYTE NONANTIALIASED_QUALITY = 3;
constexpr BYTE ANTIALIASED_QUALITY = 4;
constexpr BYTE CLEARTYPE_QUALITY = 5;
constexpr BYTE DEFAULT_PITCH = 0;
constexpr BYTE FIXED_PITCH = 1;
constexpr BYTE VARIABLE_PITCH = 2;
constexpr BYTE FF_DONTCARE = 0x00;
// The family occupies the high four bits and the pitch the low two, so both fit in
// lfPitchAndFamily: FF_SWISS | VARIABLE_PITCH is 0x22.
constexpr BYTE FF_ROMAN = 0x10;
constexpr BYTE FF_SWISS = 0x20;
constexpr BYTE FF_MODERN = 0x30;
constexpr BYTE FF_SCRIPT = 0x40;
constexpr BYTE FF_DECORATIVE = 0x50;
// Reads opposite to its name: in tmPitchAndFamily this bit is set for variable-pitch fonts and
// clear for fixed-pitch ones. It shares the value 1 with FIXED_PITCH, which belongs to LOGFONTA
// and means the reverse.
constexpr BYTE TMPF_FIXED_PITCH = 0x01;
constexpr BYTE TMPF_VECTOR = 0x02;
constexpr BYTE TMPF_TRUETYPE = 0x04;

// Glyph outline formats.
constexpr UINT GGO_METRICS = 0;
constexpr UINT GGO_BITMAP = 1;
constexpr UINT GGO_NATIVE = 2;
constexpr UINT GGO_BEZIER = 3;
constexpr UINT GGO_GRAY2_BITMAP = 4;
constexpr UINT GGO_GRAY4_BITMAP = 5;
// The gray formats give one byte per pixel, but not up to 255: levels run 0 to 4, 0 to 16 and, for
// this one, 0 to 64. Scale by 255 / 64 to get an 8-bit coverage.
constexpr UINT GGO_GRAY8_BITMAP = 6;
// A flag ORed onto one of the formats above; it makes the character argument a glyph index.
constexpr UINT GGO_GLYPH_INDEX = 0x0080;
constexpr UINT GGO_UNHINTED = 0x0100;

// DrawText formats.
constexpr UINT DT_TOP = 0x00000000;
constexpr UINT DT_LEFT = 0x00000000;
// DT_LEFT and DT_TOP are zero and cannot be tested as bits. Left alignment is the absence of
// DT_CENTER and DT_RIGHT, and top the absence of DT_VCENTER and DT_BOTTOM.
constexpr UINT DT_CENTER = 0x00000001;
constexpr UINT DT_RIGHT = 0x00000002;
constexpr UINT DT_VCENTER = 0x00000004;
constexpr UINT DT_BOTTOM = 0x00000008;
constexpr UINT DT_WORDBREAK = 0x00000010;
constexpr UINT DT_SINGLELINE = 0x00000020;
constexpr UINT DT_EXPANDTABS = 0x00000040;
constexpr UINT DT_TABSTOP = 0x00000080;
constexpr UINT DT_NOCLIP = 0x00000100;
constexpr UINT DT_EXTERNALLEADING = 0x00000200;
// Measures only: the rectangle is adjusted to the text and nothing is drawn.
constexpr UINT DT_CALCRECT = 0x00000400;
constexpr UINT DT_NOPREFIX = 0x00000800;
constexpr UINT DT_INTERNAL = 0x00001000;
constexpr UINT DT_EDITCONTROL = 0x00002000;
constexpr UINT DT_PATH_ELLIPSIS = 0x00004000;
constexpr UINT DT_END_ELLIPSIS = 0x00008000;
constexpr UINT DT_MODIFYSTRING = 0x00010000;
constexpr UINT DT_RTLREADING = 0x00020000;
constexpr UINT DT_WORD_ELLIPSIS = 0x00040000;
constexpr UINT DT_NOFULLWIDTHCHARBREAK = 0x00080000;
constexpr UINT DT_HIDEPREFIX = 0x00100000;
constexpr UINT DT_PREFIXONLY = 0x00200000;

// DrawEdge.
constexpr UINT BDR_RAISEDOUTER = 0x0001;
constexpr UINT BDR_SUNKENOUTER = 0x0002;
constexpr UINT BDR_RAISEDINNER = 0x0004;
constexpr UINT BDR_SUNKENINNER = 0x0008;
// Mask for the outer ring of an edge, as BDR_INNER is for the inner one. EDGE_ETCHED is 2 | 4 = 6:
// masking gives a sunken outer ring (2) and a raised inner ring (4).
constexpr UINT BDR_OUTER = 0x0003;
constexpr UINT BDR_INNER = 0x000C;
constexpr UINT EDGE_RAISED = BDR_RAISEDOUTER | BDR_RAISEDINNER;
constexpr UINT EDGE_SUNKEN = BDR_SUNKENOUTER | BDR_SUNKENINNER;
constexpr UINT EDGE_ETCHED = BDR_SUNKENOUTER | BDR_RAISEDINNER;
constexpr UINT EDGE_BUMP = BDR_RAISEDOUTER | BDR_SUNKENINNER;
constexpr UINT BF_LEFT = 0x0001;
constexpr UINT BF_TOP = 0x0002;
constexpr UINT BF_RIGHT = 0x0004;
constexpr UINT BF_BOTTOM = 0x0008;
constexpr UINT BF_TOPLEFT = BF_TOP | BF_LEFT;
constexpr UINT BF_TOPRIGHT = BF_TOP | BF_RIGHT;
constexpr UINT BF_BOTTOMLEFT = BF_BOTTOM | BF_LEFT;
constexpr UINT BF_BOTTOMRIGHT = BF_BOTTOM | BF_RIGHT;
constexpr UINT BF_RECT = BF_LEFT | BF_TOP | BF_RIGHT | BF_BOTTOM;
constexpr UINT BF_DIAGONAL = 0x0010;
constexpr UINT BF_MIDDLE = 0x0800;
constexpr UINT BF_SOFT = 0x1000;
// DrawEdge then shrinks the caller's rectangle to the area inside the edge, which is why its rect
// parameter is not const.
constexpr UINT BF_ADJUST = 0x2000;
constexpr UINT BF_FLAT = 0x4000;
constexpr UINT BF_MONO = 0x8000;

// System colours.
constexpr int COLOR_SCROLLBAR = 0;
constexpr int COLOR_BACKGROUND = 1;
constexpr int COLOR_DESKTOP = COLOR_BACKGROUND;
constexpr int COLOR_ACTIVECAPTION = 2;
constexpr int COLOR_INACTIVECAPTION = 3;
constexpr int COLOR_MENU = 4;
constexpr int COLOR_WINDOW = 5;
constexpr int COLOR_WINDOWFRAME = 6;
constexpr int COLOR_MENUTEXT = 7;
constexpr int COLOR_WINDOWTEXT = 8;
constexpr int COLOR_CAPTIONTEXT = 9;
constexpr int COLOR_ACTIVEBORDER = 10;
constexpr int COLOR_INACTIVEBORDER = 11;
constexpr int COLOR_APPWORKSPACE = 12;
constexpr int COLOR_HIGHLIGHT = 13;
constexpr int COLOR_HIGHLIGHTTEXT = 14;
constexpr int COLOR_BTNFACE = 15;
constexpr int COLOR_3DFACE = COLOR_BTNFACE;
constexpr int COLOR_BTNSHADOW = 16;
constexpr int COLOR_3DSHADOW = COLOR_BTNSHADOW;
constexpr int COLOR_GRAYTEXT = 17;
constexpr int COLOR_BTNTEXT = 18;
constexpr int COLOR_INACTIVECAPTIONTEXT = 19;
constexpr int COLOR_BTNHIGHLIGHT = 20;
constexpr int COLOR_3DHIGHLIGHT = COLOR_BTNHIGHLIGHT;
constexpr int COLOR_3DHILIGHT = COLOR_BTNHIGHLIGHT;
constexpr int COLOR_3DDKSHADOW = 21;
constexpr int COLOR_3DLIGHT = 22;
constexpr int COLOR_INFOTEXT = 23;
constexpr int COLOR_INFOBK = 24;
constexpr int COLOR_HOTLIGHT = 26;
constexpr int COLOR_GRADIENTACTIVECAPTION = 27;
constexpr int COLOR_GRADIENTINACTIVECAPTION = 28;
constexpr int COLOR_MENUHILIGHT = 29;
constexpr int COLOR_MENUBAR = 30;

// GetDeviceCaps.
constexpr int DRIVERVERSION = 0;
constexpr int TECHNOLOGY = 2;
constexpr int HORZSIZE = 4;
constexpr int VERTSIZE = 6;
constexpr int HORZRES = 8;
constexpr int VERTRES = 10;
constexpr int BITSPIXEL = 12;
constexpr int PLANES = 14;
constexpr int NUMCOLORS = 24;
constexpr int RASTERCAPS = 38;
constexpr int LOGPIXELSX = 88;
constexpr int LOGPIXELSY = 90;
constexpr int SIZEPALETTE = 104;
constexpr int VREFRESH = 116;
constexpr int DESKTOPVERTRES = 117;
constexpr int DESKTOPHORZRES = 118;
constexpr int SHADEBLENDCAPS = 120;
constexpr int DT_RASDISPLAY = 1;
constexpr int RC_BITBLT = 1;
constexpr int RC_STRETCHBLT = 0x0800;
constexpr int RC_DI_BITMAP = 0x0080;
constexpr int RC_DIBTODEV = 0x0200;
constexpr int SB_CONST_ALPHA = 0x00000001;
constexpr int SB_PIXEL_ALPHA = 0x00000002;

// LoadImage.
constexpr UINT IMAGE_BITMAP = 0;
constexpr UINT IMAGE_ICON = 1;
constexpr UINT IMAGE_CURSOR = 2;
constexpr UINT LR_DEFAULTCOLOR = 0x00000000;
constexpr UINT LR_MONOCHROME = 0x00000001;
constexpr UINT LR_LOADFROMFILE = 0x00000010;
constexpr UINT LR_LOADTRANSPARENT = 0x00000020;
constexpr UINT LR_DEFAULTSIZE = 0x00000040;
constexpr UINT LR_CREATEDIBSECTION = 0x00002000;
constexpr UINT LR_SHARED = 0x00008000;

// ---- device contexts -------------------------------------------------------

// A memory DC holding a 1x1 monochrome bitmap; null means "like the screen".
HDC CreateCompatibleDC(HDC hdc);
BOOL DeleteDC(HDC hdc);
int SaveDC(HDC hdc);
// A positive `saved` is a level returned by SaveDC; a negative one counts back from the latest, so
// -1 undoes the last save. Restoring an older level discards the ones saved after it.
BOOL RestoreDC(HDC hdc, int saved);
int GetDeviceCaps(HDC hdc, int index);

// Returns the object of the same kind that was selected before. Keep it and select it back before
// deleting the new object or the DC.
HGDIOBJ SelectObject(HDC hdc, HGDIOBJ object);
// For objects the program created. Stock objects and GetSysColorBrush results are shared and are
// not the caller's to delete.
BOOL DeleteObject(HGDIOBJ object);
int GetObjectA(HGDIOBJ object, int size, LPVOID out);
DWORD GetObjectType(HGDIOBJ object);
HGDIOBJ GetStockObject(int index);
HGDIOBJ GetCurrentObject(HDC hdc, UINT type);

COLORREF SetTextColor(HDC hdc, COLORREF color);
COLORREF GetTextColor(HDC hdc);
COLORREF SetBkColor(HDC hdc, COLORREF color);
COLORREF GetBkColor(HDC hdc);
int SetBkMode(HDC hdc, int mode);
int GetBkMode(HDC hdc);
UINT SetTextAlign(HDC hdc, UINT align);
UINT GetTextAlign(HDC hdc);
int SetTextCharacterExtra(HDC hdc, int extra);
int GetTextCharacterExtra(HDC hdc);
int SetROP2(HDC hdc, int rop2);
int GetROP2(HDC hdc);
int SetStretchBltMode(HDC hdc, int mode);
int GetStretchBltMode(HDC hdc);
int SetPolyFillMode(HDC hdc, int mode);
int GetPolyFillMode(HDC hdc);
int SetMapMode(HDC hdc, int mode);
int GetMapMode(HDC hdc);
COLORREF SetDCBrushColor(HDC hdc, COLORREF color);
COLORREF GetDCBrushColor(HDC hdc);
COLORREF SetDCPenColor(HDC hdc, COLORREF color);
COLORREF GetDCPenColor(HDC hdc);

BOOL SetWindowOrgEx(HDC hdc, int x, int y, LPPOINT old);
BOOL GetWindowOrgEx(HDC hdc, LPPOINT out);
BOOL OffsetWindowOrgEx(HDC hdc, int dx, int dy, LPPOINT old);
BOOL SetViewportOrgEx(HDC hdc, int x, int y, LPPOINT old);
BOOL GetViewportOrgEx(HDC hdc, LPPOINT out);
BOOL OffsetViewportOrgEx(HDC hdc, int dx, int dy, LPPOINT old);
BOOL SetBrushOrgEx(HDC hdc, int x, int y, LPPOINT old);
BOOL GetBrushOrgEx(HDC hdc, LPPOINT out);
BOOL GetDCOrgEx(HDC hdc, LPPOINT out);
// In MM_TEXT, device = logical - window origin + viewport origin. With window origin x 10 and
// viewport origin x 100, logical 15 becomes device 105; DPtoLP runs it backwards. The points are
// converted in place.
BOOL LPtoDP(HDC hdc, LPPOINT points, int count);
BOOL DPtoLP(HDC hdc, LPPOINT points, int count);

// ---- bitmaps ---------------------------------------------------------------

HBITMAP CreateBitmap(int width, int height, UINT planes, UINT bits_per_pixel, const void* bits);
HBITMAP CreateBitmapIndirect(const BITMAP* bitmap);
HBITMAP CreateCompatibleBitmap(HDC hdc, int width, int height);
// Stores the address of the pixels through `bits`, so a program can write them directly. That
// memory belongs to the bitmap: do not free it or use it after DeleteObject.
HBITMAP CreateDIBSection(HDC hdc, const BITMAPINFO* info, UINT usage, void** bits, HANDLE section, DWORD offset);
HBITMAP CreateDIBitmap(HDC hdc, const BITMAPINFOHEADER* header, DWORD init, const void* bits,
                       const BITMAPINFO* info, UINT usage);
LONG GetBitmapBits(HBITMAP bitmap, LONG size, LPVOID out);
LONG SetBitmapBits(HBITMAP bitmap, DWORD size, const void* bits);
// With null `bits` the call only fills in the header, so callers can learn the format first and
// then size a buffer. `info` is written as well as read, and needs room for the colour table at 8
// bits or fewer.
int GetDIBits(HDC hdc, HBITMAP bitmap, UINT start, UINT lines, LPVOID bits, BITMAPINFO* info, UINT usage);
int SetDIBits(HDC hdc, HBITMAP bitmap, UINT start, UINT lines, const void* bits, const BITMAPINFO* info,
              UINT usage);
int SetDIBitsToDevice(HDC hdc, int x, int y, DWORD width, DWORD height, int src_x, int src_y, UINT start_scan,
                      UINT lines, const void* bits, const BITMAPINFO* info, UINT usage);
int StretchDIBits(HDC hdc, int x, int y, int width, int height, int src_x, int src_y, int src_width,
                  int src_height, const void* bits, const BITMAPINFO* info, UINT usage, DWORD rop);
COLORREF GetPixel(HDC hdc, int x, int y);
COLORREF SetPixel(HDC hdc, int x, int y, COLORREF color);
BOOL SetPixelV(HDC hdc, int x, int y, COLORREF color);

// Bitmaps from BMP files (LR_LOADFROMFILE; the name is a system path) or
// from RT_BITMAP resources of a module (0: the program).
HANDLE LoadImageA(HINSTANCE instance, LPCSTR name, UINT type, int width, int height, UINT flags);
HBITMAP LoadBitmapA(HINSTANCE instance, LPCSTR name);

// ---- blits -----------------------------------------------------------------

BOOL BitBlt(HDC dst, int x, int y, int width, int height, HDC src, int src_x, int src_y, DWORD rop);
BOOL StretchBlt(HDC dst, int x, int y, int width, int height, HDC src, int src_x, int src_y, int src_width,
                int src_height, DWORD rop);
BOOL PatBlt(HDC hdc, int x, int y, int width, int height, DWORD rop);
// Premultiplied blending computes source + destination x (255 - alpha) / 255. Half-transparent red
// (alpha 128, red 128) over a red channel of 255 gives 128 + 127 = 255; an unmultiplied red of 255
// would overflow the channel.
BOOL AlphaBlend(HDC dst, int x, int y, int width, int height, HDC src, int src_x, int src_y, int src_width,
                int src_height, BLENDFUNCTION blend);
// key_color is a COLORREF, so pure blue is 0x00FF0000 and not the 0x000000FF of a 32-bit pixel
// word.
BOOL TransparentBlt(HDC dst, int x, int y, int width, int height, HDC src, int src_x, int src_y, int src_width,
                    int src_height, UINT key_color);
// Rectangle modes only; GRADIENT_FILL_TRIANGLE fails with ERROR_INVALID_PARAMETER.
BOOL GradientFill(HDC hdc, TRIVERTEX* vertices, ULONG vertex_count, void* meshes, ULONG mesh_count, ULONG mode);

// ---- pens, brushes, shapes -------------------------------------------------

HPEN CreatePen(int style, int width, COLORREF color);
HPEN CreatePenIndirect(const LOGPEN* pen);
HBRUSH CreateSolidBrush(COLORREF color);
HBRUSH CreateBrushIndirect(const LOGBRUSH* brush);
HBRUSH CreateHatchBrush(int hatch, COLORREF color);
HBRUSH CreatePatternBrush(HBITMAP bitmap);
DWORD GetSysColor(int index);
HBRUSH GetSysColorBrush(int index);

// The right and bottom edges are excluded: a rectangle from 0 to 10 fills pixels 0 to 9, and
// neighbours that share an edge do not overlap.
int FillRect(HDC hdc, const RECT* rect, HBRUSH brush);
int FrameRect(HDC hdc, const RECT* rect, HBRUSH brush);
BOOL InvertRect(HDC hdc, const RECT* rect);
// Drawn by XOR, so a second call with the same rectangle removes it. Calls must be paired, with no
// repainting of that area in between.
BOOL DrawFocusRect(HDC hdc, const RECT* rect);
BOOL Rectangle(HDC hdc, int left, int top, int right, int bottom);
BOOL RoundRect(HDC hdc, int left, int top, int right, int bottom, int ellipse_width, int ellipse_height);
BOOL Ellipse(HDC hdc, int left, int top, int right, int bottom);
BOOL MoveToEx(HDC hdc, int x, int y, LPPOINT old);
// Draws from the current position up to but not including (x, y), then makes that point current.
// Chained calls thus touch each joint once, which matters with R2_XORPEN.
BOOL LineTo(HDC hdc, int x, int y);
BOOL GetCurrentPositionEx(HDC hdc, LPPOINT out);
BOOL Polyline(HDC hdc, const POINT* points, int count);
BOOL Polygon(HDC hdc, const POINT* points, int count);
BOOL DrawEdge(HDC hdc, LPRECT rect, UINT edge, UINT flags);

// ---- regions and clipping --------------------------------------------------

HRGN CreateRectRgn(int left, int top, int right, int bottom);
HRGN CreateRectRgnIndirect(const RECT* rect);
HRGN CreateRoundRectRgn(int left, int top, int right, int bottom, int ellipse_width, int ellipse_height);
HRGN CreateEllipticRgn(int left, int top, int right, int bottom);
HRGN CreatePolygonRgn(const POINT* points, int count, int fill_mode);
HRGN ExtCreateRegion(const XFORM* transform, DWORD size, const RGNDATA* data);
// `dst` must already be a valid region handle, since its shape is replaced and no handle is
// created. It may also be one of the sources.
int CombineRgn(HRGN dst, HRGN src1, HRGN src2, int mode);
int OffsetRgn(HRGN region, int dx, int dy);
BOOL SetRectRgn(HRGN region, int left, int top, int right, int bottom);
int GetRgnBox(HRGN region, LPRECT out);
BOOL PtInRegion(HRGN region, int x, int y);
BOOL RectInRegion(HRGN region, const RECT* rect);
BOOL EqualRgn(HRGN a, HRGN b);
// With a null `out` it returns the byte count needed, so callers ask twice: first for the size,
// then for the data.
DWORD GetRegionData(HRGN region, DWORD size, RGNDATA* out);
BOOL FillRgn(HDC hdc, HRGN region, HBRUSH brush);
BOOL FrameRgn(HDC hdc, HRGN region, HBRUSH brush, int width, int height);
BOOL PaintRgn(HDC hdc, HRGN region);
BOOL InvertRgn(HDC hdc, HRGN region);

// Takes the region in device coordinates and uses a copy, so the caller still owns the handle. A
// null region removes the clip.
int SelectClipRgn(HDC hdc, HRGN region);
int ExtSelectClipRgn(HDC hdc, HRGN region, int mode);
// Returns 1 when the DC has a clip region, 0 when it has none and -1 on failure. On 0 `out` is not
// filled, so test for 1 and not for non-zero.
int GetClipRgn(HDC hdc, HRGN out);
int GetClipBox(HDC hdc, LPRECT out);
// Takes logical coordinates, unlike SelectClipRgn, and can only shrink the clip. Wrap it in SaveDC
// and RestoreDC to get the wider clip back.
int IntersectClipRect(HDC hdc, int left, int top, int right, int bottom);
int ExcludeClipRect(HDC hdc, int left, int top, int right, int bottom);
int OffsetClipRgn(HDC hdc, int dx, int dy);
BOOL RectVisible(HDC hdc, const RECT* rect);
BOOL PtVisible(HDC hdc, int x, int y);

// ---- fonts and text --------------------------------------------------------

HFONT CreateFontIndirectA(const LOGFONTA* font);
HFONT CreateFontA(int height, int width, int escapement, int orientation, int weight, DWORD italic,
                  DWORD underline, DWORD strike_out, DWORD charset, DWORD out_precision, DWORD clip_precision,
                  DWORD quality, DWORD pitch_and_family, LPCSTR face);
BOOL TextOutA(HDC hdc, int x, int y, LPCSTR text, int length);
// `length` counts bytes, so a two-byte GBK character counts as 2. `dx`, when given, replaces the
// font's own advances.
BOOL ExtTextOutA(HDC hdc, int x, int y, UINT options, const RECT* rect, LPCSTR text, UINT length, const INT* dx);
int DrawTextA(HDC hdc, LPCSTR text, int length, LPRECT rect, UINT format);
int DrawTextExA(HDC hdc, LPSTR text, int length, LPRECT rect, UINT format, DRAWTEXTPARAMS* params);
BOOL GetTextExtentPoint32A(HDC hdc, LPCSTR text, int length, LPSIZE out);
// Unicode text, for pages whose characters GBK cannot hold.
BOOL TextOutW(HDC hdc, int x, int y, LPCWSTR text, int length);
BOOL GetTextExtentPoint32W(HDC hdc, LPCWSTR text, int length, LPSIZE out);
BOOL GetTextExtentPointA(HDC hdc, LPCSTR text, int length, LPSIZE out);
// `fit` receives how many characters fit within max_extent and `dx` the running widths, each
// measured from the start of the text and not per character.
BOOL GetTextExtentExPointA(HDC hdc, LPCSTR text, int length, int max_extent, LPINT fit, LPINT dx, LPSIZE out);
BOOL GetTextMetricsA(HDC hdc, TEXTMETRICA* out);
int GetTextFaceA(HDC hdc, int size, LPSTR out);
// The range includes `last`, so `out` needs last - first + 1 entries: 26 for 'A' to 'Z'.
BOOL GetCharWidth32A(HDC hdc, UINT first, UINT last, LPINT out);
// Call with size 0 and a null buffer to learn the byte count, then again to fetch the glyph.
// Bitmap rows are padded to 4 bytes: a gray glyph 5 pixels wide uses 8 bytes per row. A blank such
// as a space may need 0 bytes, which is not GDI_ERROR.
DWORD GetGlyphOutlineA(HDC hdc, UINT ch, UINT format, GLYPHMETRICS* metrics, DWORD size, LPVOID buffer,
                       const MAT2* matrix);

// Unsuffixed names the system code uses.
inline int GetObject(HGDIOBJ o, int size, LPVOID out) { return GetObjectA(o, size, out); }
inline HFONT CreateFontIndirect(const LOGFONTA* f) { return CreateFontIndirectA(f); }
inline HFONT CreateFont(int h, int w, int e, int o, int weight, DWORD i, DWORD u, DWORD s, DWORD cs, DWORD op, DWORD cp,
                        DWORD q, DWORD pf, LPCSTR face) {
  // Eight neighbouring arguments share the type DWORD, so the compiler would not notice two of
  // them swapped. The order must stay that of CreateFontA.
  return CreateFontA(h, w, e, o, weight, i, u, s, cs, op, cp, q, pf, face);
}
inline BOOL TextOut(HDC dc, int x, int y, LPCSTR t, int n) { return TextOutA(dc, x, y, t, n); }
inline BOOL ExtTextOut(HDC dc, int x, int y, UINT o, const RECT* r, LPCSTR t, UINT n, const INT* dx) {
  return ExtTextOutA(dc, x, y, o, r, t, n, dx);
}
inline int DrawText(HDC dc, LPCSTR t, int n, LPRECT r, UINT f) { return DrawTextA(dc, t, n, r, f); }
inline BOOL GetTextExtentPoint32(HDC dc, LPCSTR t, int n, LPSIZE s) { return GetTextExtentPoint32A(dc, t, n, s); }
inline BOOL GetTextMetrics(HDC dc, TEXTMETRICA* tm) { return GetTextMetricsA(dc, tm); }
inline int GetTextFace(HDC dc, int n, LPSTR out) { return GetTextFaceA(dc, n, out); }
inline DWORD GetGlyphOutline(HDC dc, UINT c, UINT f, GLYPHMETRICS* gm, DWORD n, LPVOID b, const MAT2* m) {
  return GetGlyphOutlineA(dc, c, f, gm, n, b, m);
}
inline HANDLE LoadImage(HINSTANCE i, LPCSTR n, UINT t, int w, int h, UINT f) { return LoadImageA(i, n, t, w, h, f); }
inline HBITMAP LoadBitmap(HINSTANCE i, LPCSTR n) { return LoadBitmapA(i, n); }
