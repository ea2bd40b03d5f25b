/*
 * Draws the pictures for the board and panels in memory and registers them, so that no image files
 * are needed. Each sheet function paints shapes on a Canvas, which blends them into an RGBA buffer
 * and encodes it as PNG bytes. LoadBoardLooks hands those bytes to the resource manager as a
 * texture, then registers animations whose XML from FramesXml cuts frames out of that texture. The
 * pixel positions used while painting and the bounds given to FramesXml describe the same layout
 * twice, so the two must change together.
 */
#include "board_looks.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "image_fixture.h"
#include "tilematch/board/link_grid.h"
#include "tilematch/engine/resource/resource_manager.h"

namespace tilematch::client::test {

namespace {

using engine::GetResourceManager;

// Straight colour, not multiplied by alpha; Canvas::Blend relies on this when it weighs the
// channels.
struct Rgba {
  uint8_t r, g, b, a;
};

// A row-major RGBA buffer of four bytes per pixel that starts fully transparent. The shapes reach
// the pixels through Blend, so clipping to the edges happens in one place and later shapes cover
// earlier ones.
class Canvas {
 public:
  // Widening w before the multiplication makes the whole product size_t, so it cannot overflow
  // int.
  Canvas(int w, int h) : w_(w), h_(h), pixels_(static_cast<size_t>(w) * h * 4, 0) {}
  // Blends a colour over the pixel with coverage 0..1.
  void Blend(int x, int y, Rgba c, double coverage) {
    // RoundRect visits a margin around its shape and hands over pixels outside the canvas or with
    // negative coverage; both end here, so callers need not clip.
    if (x < 0 || y < 0 || x >= w_ || y >= h_ || coverage <= 0) return;
    uint8_t* p = &pixels_[(static_cast<size_t>(y) * w_ + x) * 4];
    // Coverage deep inside a shape is far above 1, so it is capped before it scales the colour's
    // alpha.
    const double a = std::min(1.0, coverage) * c.a / 255.0;
    const double under = p[3] / 255.0;
    // The usual "over" rule: the new colour takes its share a, and what lies below keeps the rest.
    // White with alpha 110 at full coverage over an opaque pixel gives a = 0.43, so the result is
    // 43% white and stays opaque.
    const double out = a + under * (1 - a);
    auto mix = [&](uint8_t top, uint8_t bottom) {
      // Dividing by the resulting alpha turns the sum back into straight colour. The test for out
      // > 0 avoids 0 / 0 when a fully transparent colour meets an empty pixel; adding 0.5 rounds
      // to the nearest value.
      return static_cast<uint8_t>(out > 0 ? (top * a + bottom * under * (1 - a)) / out + 0.5 : 0);
    };
    p[0] = mix(c.r, p[0]);
    p[1] = mix(c.g, p[1]);
    p[2] = mix(c.b, p[2]);
    p[3] = static_cast<uint8_t>(out * 255 + 0.5);
  }
  // Anti-aliased rounded rectangle.
  void RoundRect(double x0, double y0, double x1, double y1, double radius, Rgba c) {
    // The bounds go one pixel beyond the shape because its soft edge reaches half a pixel outside
    // the exact outline.
    for (int y = static_cast<int>(y0) - 1; y <= static_cast<int>(y1) + 1; ++y) {
      for (int x = static_cast<int>(x0) - 1; x <= static_cast<int>(x1) + 1; ++x) {
        const double px = x + 0.5, py = y + 0.5;
        // qx and qy measure how far the pixel centre lies outside an inner rectangle that is
        // smaller by the radius on each side. They are 0 within it, so straight edges and corners
        // share one distance formula.
        const double qx = std::max(std::abs(px - (x0 + x1) / 2) - ((x1 - x0) / 2 - radius), 0.0);
        const double qy = std::max(std::abs(py - (y0 + y1) / 2) - ((y1 - y0) / 2 - radius), 0.0);
        // Coverage falls from 1 to 0 across one pixel centred on the outline. For a radius of 6, a
        // distance of 5.5 gives 1, 6 gives 0.5 and 6.5 gives 0.
        Blend(x, y, c, radius + 0.5 - std::hypot(qx, qy));
      }
    }
  }
  // With half the side equal to the radius the inner rectangle shrinks to the centre point, and
  // the rounded rectangle becomes a circle.
  void Disc(double cx, double cy, double radius, Rgba c) { RoundRect(cx - radius, cy - radius, cx + radius, cy + radius, radius, c); }
  std::string Png() const {
    ::engine::test::PngSpec spec;
    spec.width = static_cast<uint32_t>(w_);
    spec.height = static_cast<uint32_t>(h_);
    // PNG colour type 6 is truecolour with alpha, which matches the four bytes per pixel of
    // pixels_.
    spec.colour_type = 6;
    spec.pixels = pixels_;
    return ::engine::test::EncodePng(spec);
  }

 private:
  int w_, h_;
  std::vector<uint8_t> pixels_;
};

// Thirty face colours around the hue circle, three lightness bands.
Rgba KindColour(int kind) {
  // Kinds ten apart share a hue and differ in lightness: 3, 13 and 23 all have hue 108.
  const double hue = (kind % 10) * 36.0;
  const double light = kind < 10 ? 0.42 : kind < 20 ? 0.30 : 0.55;
  // Converts hue, a saturation of 0.85 and lightness to RGB. Kind 3 has light 0.42, so chroma is
  // 0.84 * 0.85 = 0.714; hp is 1.8, so x is 0.714 * 0.2 = 0.143. The second sector sets r = x and
  // g = chroma, and with m = 0.063 the bytes become (52, 198, 16).
  const double chroma = (1 - std::abs(2 * light - 1)) * 0.85;
  const double hp = hue / 60.0;
  const double x = chroma * (1 - std::abs(std::fmod(hp, 2.0) - 1));
  double r = 0, g = 0, b = 0;
  if (hp < 1) r = chroma, g = x; else if (hp < 2) r = x, g = chroma; else if (hp < 3) g = chroma, b = x;
  else if (hp < 4) g = x, b = chroma; else if (hp < 5) r = x, b = chroma; else r = chroma, b = x;
  const double m = light - chroma / 2;
  // The clamp keeps rounding errors from pushing a value out of the byte range before the cast.
  auto byte = [&](double v) { return static_cast<uint8_t>(std::clamp((v + m) * 255, 0.0, 255.0)); };
  return {byte(r), byte(g), byte(b), 255};
}

// One tile face: a shadow, an ivory body with a bevel and the kind's
// emblem (1 to 3 discs by band, in the kind's colour).
void DrawFace(Canvas& canvas, int x0, int w, int h, int kind) {
  // The measures are written for a tile 37 wide and scaled by width, so the 8-wide face gets s =
  // 0.22 and the same design.
  const double s = w / 37.0;
  // Painted from back to front: each body layer ends further from the right and bottom edges,
  // which leaves the bevel and the shadow visible there.
  canvas.RoundRect(x0 + 2 * s, 2 * s, x0 + w - 0.5, h - 0.5, 4 * s, {60, 45, 30, 150});
  canvas.RoundRect(x0 + 0.5, 0.5, x0 + w - 3 * s, h - 3 * s, 4 * s, {196, 170, 120, 255});
  canvas.RoundRect(x0 + 1.5 * s, 1.5 * s, x0 + w - 4.5 * s, h - 5 * s, 3.5 * s, {250, 244, 226, 255});
  const Rgba colour = KindColour(kind);
  // The emblem is centred on the ivory body, not on the whole tile; for 37 x 41 that is (17, 18.5)
  // from the corner.
  const double cx = x0 + (w - 3 * s) / 2, cy = (h - 4 * s) / 2;
  const int discs = kind / 10 + 1;
  const double r = (discs == 1 ? 10 : discs == 2 ? 7 : 6) * s;
  for (int d = 0; d < discs; ++d) {
    // Offsets are symmetric about the centre. Two discs of radius 7 lie at -7.75 and +7.75; three
    // of radius 6 are squeezed by 0.82 to -11.07, 0 and +11.07, so that the column still fits on
    // the body.
    const double dy = (d - (discs - 1) / 2.0) * (2 * r + 1.5 * s) * (discs == 3 ? 0.82 : 1.0);
    canvas.Disc(cx, cy + dy, r, colour);
    canvas.Disc(cx - r * 0.3, cy + dy - r * 0.3, r * 0.35, {255, 255, 255, 110});
  }
}

// Faces stand side by side in order of kind, so frame index and kind are the same number in the
// animation cut from this strip.
std::string TileFaces(int w, int h) {
  Canvas canvas(w * kTileKinds, h);
  for (int kind = 0; kind < kTileKinds; ++kind) DrawFace(canvas, kind * w, w, h, kind);
  return canvas.Png();
}

// The element sheet: the selection marker (a gold frame) at (527, 170).
std::string ElementSheet() {
  // The canvas has to reach past (556, 202), where the marker ends. The marker is 29 x 32 with a
  // border of 4 pixels, and its middle stays transparent so that the selected tile shows through.
  Canvas frame(600, 210);
  for (int y = 170; y < 202; ++y) {
    for (int x = 527; x < 556; ++x) {
      const bool inside = x >= 531 && x < 552 && y >= 174 && y < 198;
      if (!inside) frame.Blend(x, y, {255, 196, 30, 255}, 1);
    }
  }
  return frame.Png();
}

// Link pieces: a glowing bar across or down, end sparks and corner hooks,
// frame by frame a little brighter.
std::string PieceSheet() {
  // Four frames of 64 pixels. Within each, the row bar starts at x 0, the column bar at 32, the
  // end spark at 40 and the corner at (42, 40); LoadBoardLooks repeats these offsets when it cuts
  // the pieces.
  const int w = 256, h = 64;
  Canvas canvas(w, h);
  for (int f = 0; f < kPieceFrames; ++f) {
    // The blue channel climbs 150, 180, 210, 240. A fifth frame would reach 270, which does not
    // fit a byte, and would also fall outside the sheet.
    const uint8_t glow = static_cast<uint8_t>(150 + 30 * f);
    const Rgba core{255, 255, glow, 255}, halo{255, 140, 20, 170};
    const int fx = f * 64;
    // Each halo is painted before its core. Both run the full length of the bar, so pieces in
    // neighbouring cells meet end to end.
    canvas.RoundRect(fx, 0, fx + kRowPieceW, kRowPieceH, 3.5, halo);
    canvas.RoundRect(fx, 2, fx + kRowPieceW, kRowPieceH - 2, 2, core);
    canvas.RoundRect(fx + 32, 0, fx + 32 + kColumnPieceW, kColumnPieceH, 3.5, halo);
    canvas.RoundRect(fx + 34, 0, fx + 32 + kColumnPieceW - 2, kColumnPieceH, 2, core);
    canvas.Disc(fx + 52, 12, kEndPieceSize / 2.0 - 1, halo);
    // The core's radius grows from 6 to 9 over the frames, while the halo stays at 11.
    canvas.Disc(fx + 52, 12, kEndPieceSize / 4.0 + f, core);
    canvas.RoundRect(fx + 42, 40, fx + 42 + kCornerSize, 40 + kCornerSize, 6, halo);
    canvas.RoundRect(fx + 46, 44, fx + 42 + kCornerSize - 4, 40 + kCornerSize - 4, 4, core);
  }
  return canvas.Png();
}

// Digits 0 to 9 of the timer, 16 x 24 each: gold seven-segment figures.
std::string DigitStrip() {
  static constexpr uint8_t kSegments[10] = {0x3F, 0x06, 0x5B, 0x4F, 0x66, 0x6D, 0x7D, 0x07, 0x7F, 0x6F};
  Canvas canvas(16 * 10, 24);
  for (int d = 0; d < 10; ++d) {
    // The bars keep to x + 2 up to x + 14, so no figure spills into the next digit's 16 pixels.
    const double x = d * 16;
    const struct {
      double x0, y0, x1, y1;
    } bars[7] = {{x + 4, 1, x + 12, 4},   {x + 11, 3, x + 14, 11}, {x + 11, 13, x + 14, 21}, {x + 4, 20, x + 12, 23},
                 {x + 2, 13, x + 5, 21},  {x + 2, 3, x + 5, 11},   {x + 4, 10.5, x + 12, 13.5}};
    // Bit b of a digit's entry switches on bars[b], so both tables must keep the same order.
    for (int b = 0; b < 7; ++b) {
      if (kSegments[d] & (1 << b)) canvas.RoundRect(bars[b].x0, bars[b].y0, bars[b].x1, bars[b].y1, 1.5, {255, 214, 60, 255});
    }
  }
  return canvas.Png();
}

// A button in four states (normal, hover, pressed, disabled), 64 x 26
// each: a rounded green face with a lighter top and a dark rim.
std::string ButtonStrip(Rgba face = {46, 150, 70, 255}, int w = 64, int h = 26) {
  Canvas canvas(w * 4, h);
  // Shifts the three channels by d within the byte range and makes the result opaque. The default
  // face gives (78, 182, 102) for hover and (22, 126, 46) for pressed.
  auto shade = [&](int d) {
    auto c = [&](int v) { return static_cast<uint8_t>(std::clamp(v + d, 0, 255)); };
    return Rgba{c(face.r), c(face.g), c(face.b), 255};
  };
  // The array order is the frame order. The disabled grey is fixed and does not depend on the face
  // argument.
  const Rgba faces[4] = {face, shade(32), shade(-24), {120, 128, 120, 255}};
  for (int f = 0; f < 4; ++f) {
    const double x = f * w;
    canvas.RoundRect(x + 0.5, 0.5, x + w - 0.5, h - 0.5, 8, {20, 40, 30, 255});
    canvas.RoundRect(x + 2, 2, x + w - 2, h - 2, 6.5, faces[f]);
    canvas.RoundRect(x + 5, 3.5, x + w - 5, h * 0.42, 4, {255, 255, 255, 60});
  }
  return canvas.Png();
}

// The message panel: a dark wooden board with a light inner field, 260 x 120.
std::string HitPanelFace() {
  // Layers go from the outer rim inwards; the last one is a faint white gloss along the top edge.
  Canvas canvas(260, 120);
  canvas.RoundRect(0.5, 0.5, 259.5, 119.5, 12, {70, 40, 20, 235});
  canvas.RoundRect(3, 3, 257, 117, 10, {150, 96, 48, 245});
  canvas.RoundRect(8, 24, 252, 80, 6, {92, 56, 28, 230});
  canvas.RoundRect(10, 5, 250, 14, 5, {255, 255, 255, 40});
  return canvas.Png();
}

// The result sheet: the score panel (360 x 200 at the origin), four placing
// medals at (250 + 21 i, 200) and the won and lost plates at (2, 221) and
// (136, 221).
std::string ResultSheet() {
  // The medals occupy y 201 to 219, between the score panel above and the plates below, so no part
  // overlaps another.
  Canvas canvas(360, 267);
  canvas.RoundRect(0.5, 0.5, 359.5, 199.5, 14, {60, 34, 18, 240});
  canvas.RoundRect(4, 4, 356, 196, 11, {120, 72, 36, 240});
  canvas.RoundRect(14, 60, 346, 160, 6, {80, 46, 22, 220});
  const Rgba medals[4] = {{240, 196, 40, 255}, {200, 204, 212, 255}, {196, 120, 60, 255}, {120, 120, 130, 255}};
  for (int i = 0; i < 4; ++i) {
    canvas.Disc(250 + 21 * i + 10, 210, 9, {40, 24, 10, 255});
    canvas.Disc(250 + 21 * i + 10, 210, 7.5, medals[i]);
  }
  canvas.RoundRect(2.5, 221.5, 134.5, 266.5, 10, {250, 200, 50, 255});
  canvas.RoundRect(6, 225, 131, 263, 8, {200, 60, 40, 255});
  canvas.RoundRect(136.5, 221.5, 268.5, 266.5, 10, {140, 150, 170, 255});
  canvas.RoundRect(140, 225, 265, 263, 8, {60, 70, 100, 255});
  return canvas.Png();
}

// Sparkles beside the title, two frames.
std::string TitleSparkles(Rgba colour) {
  Canvas canvas(80, 40);
  for (int f = 0; f < 2; ++f) {
    // The two discs trade heights between frames: (12, 12) and (28, 28) first, then (12, 22) and
    // (28, 18), which reads as twinkling.
    canvas.Disc(f * 40 + 12, 12 + 10 * f, 6, colour);
    canvas.Disc(f * 40 + 28, 28 - 10 * f, 4, colour);
  }
  return canvas.Png();
}

// The vertical scroll bar's 13 pieces, 12 x 12: arrows up and down in
// three states each, the thumb in three, the track and its ends.
std::string ScrollBarStrip() {
  Canvas canvas(12 * 13, 12);
  for (int f = 0; f < 13; ++f) {
    const double x = f * 12;
    // f % 3 is the state within a group of three, giving 110, 150 or 190; pieces 9 to 12 ignore
    // it.
    const uint8_t light = static_cast<uint8_t>(110 + (f % 3) * 40);
    if (f >= 9) {
      canvas.RoundRect(x + 3, 0, x + 9, 12, 2, {60, 40, 24, 200});
    } else {
      canvas.RoundRect(x + 0.5, 0.5, x + 11.5, 11.5, 3, {light, static_cast<uint8_t>(light * 3 / 4), 60, 255});
    }
  }
  return canvas.Png();
}

// The settings panel: 220 x 140 with a title band.
std::string GamePanelFace() {
  Canvas canvas(220, 140);
  canvas.RoundRect(0.5, 0.5, 219.5, 139.5, 10, {50, 30, 16, 240});
  canvas.RoundRect(3, 3, 217, 137, 8, {132, 84, 42, 245});
  canvas.RoundRect(6, 5, 214, 26, 6, {96, 58, 28, 240});
  return canvas.Png();
}

// A switch in two frames: an empty box and a ticked one, 16 x 16.
std::string SwitchStrip() {
  Canvas canvas(32, 16);
  for (int f = 0; f < 2; ++f) {
    canvas.RoundRect(f * 16 + 0.5, 0.5, f * 16 + 15.5, 15.5, 3, {40, 24, 10, 255});
    canvas.RoundRect(f * 16 + 2, 2, f * 16 + 14, 14, 2, {246, 236, 210, 255});
    // Both frames share the box; the second adds the green mark, so frame 1 is the ticked one.
    if (f == 1) canvas.RoundRect(f * 16 + 4.5, 4.5, f * 16 + 11.5, 11.5, 2, {40, 150, 60, 255});
  }
  return canvas.Png();
}

// A small square close button in four states, 20 x 20.
std::string CloseStrip() {
  Canvas canvas(80, 20);
  for (int f = 0; f < 4; ++f) {
    // Red rises 170, 195, 220 and the fourth state repeats the first.
    canvas.RoundRect(f * 20 + 0.5, 0.5, f * 20 + 19.5, 19.5, 5, {static_cast<uint8_t>(170 + 25 * (f % 3)), 50, 40, 255});
    canvas.RoundRect(f * 20 + 5, 9, f * 20 + 15, 11, 1, {255, 240, 230, 255});
  }
  return canvas.Png();
}

// Column header pieces: for each sort state a left end, a middle and a
// right end, 8 x 20, darker left to right; state 1 bluer, state 2 redder.
std::string HeaderStrip() {
  Canvas canvas(8 * 9, 20);
  for (int state = 0; state < 3; ++state) {
    for (int piece = 0; piece < 3; ++piece) {
      // Base runs 200, 150, 100 over the pieces. The largest subtraction below is 100, so the
      // darkest piece just reaches 0 and nothing wraps.
      const uint8_t base = static_cast<uint8_t>(200 - 50 * piece);
      const Rgba colour = {static_cast<uint8_t>(state == 2 ? 230 : base - 40), static_cast<uint8_t>(base - 60),
                           static_cast<uint8_t>(state == 1 ? 230 : base - 100), 255};
      canvas.RoundRect((3 * state + piece) * 8, 0, (3 * state + piece) * 8 + 8, 20, 0.01, colour);
    }
  }
  return canvas.Png();
}

// Builds an animation whose frame i has its left edge at x0 + i * step. Step is separate from w
// because a piece may be narrower than its slot: with x0 32, step 64 and size 8 x 35, the second
// frame is "96,0,8,35". The texture name goes into the XML unescaped.
std::string FramesXml(const char* texture, int count, int x0, int step, int y, int w, int h) {
  std::string out = "<animation>";
  for (int i = 0; i < count; ++i) {
    out += "<aniframe texture=\"" + std::string(texture) + "\" bounds=\"" + std::to_string(x0 + i * step) + "," +
           std::to_string(y) + "," + std::to_string(w) + "," + std::to_string(h) + "\" alpha=\"255\" sleep=\"2\"/>";
  }
  return out + "</animation>";
}

// The size is passed along because PNG bytes contain zeros and cannot be treated as a C string.
bool Load(DWORD kind, const char* name, const std::string& bytes) {
  return GetResourceManager()->LoadResource(kind, name, bytes.data(), static_cast<DWORD>(bytes.size())) != 0;
}

}  // namespace

// Using &= instead of && means that a refused look does not stop the remaining ones from being
// loaded. Each texture comes before the animations that name it.
bool LoadBoardLooks() {
  bool loaded = true;
  using engine::kResourceAnimation;
  using engine::kResourceTexture;
  loaded &= Load(kResourceTexture, "ChessFaces", TileFaces(37, 41));
  loaded &= Load(kResourceTexture, "SmallChessFaces", TileFaces(8, 10));
  loaded &= Load(kResourceTexture, "Default.Element", ElementSheet());
  loaded &= Load(kResourceTexture, "LinkPieces", PieceSheet());
  loaded &= Load(kResourceAnimation, "Default.chess", FramesXml("ChessFaces", 30, 0, 37, 0, 37, 41));
  loaded &= Load(kResourceAnimation, "Default.SmallChessAni", FramesXml("SmallChessFaces", 30, 0, 8, 0, 8, 10));
  loaded &= Load(kResourceAnimation, "Default.ANI_LINE_ROW", FramesXml("LinkPieces", kPieceFrames, 0, 64, 0, kRowPieceW, kRowPieceH));
  // The x start of 32, and 40 and 42 below, are the places where PieceSheet painted these pieces.
  loaded &= Load(kResourceAnimation, "Default.ANI_LINE_COL",
       FramesXml("LinkPieces", kPieceFrames, 32, 64, 0, kColumnPieceW, kColumnPieceH));
  loaded &= Load(kResourceAnimation, "Default.ANI_BOMB",
       FramesXml("LinkPieces", kPieceFrames, 40, 64, 0, kEndPieceSize, kEndPieceSize));
  // The four corner animations share one picture; they differ in name alone.
  for (const char* corner : {"Default.ANI_LINE_LT", "Default.ANI_LINE_RB", "Default.ANI_LINE_RT", "Default.ANI_LINE_LB"}) {
    loaded &= Load(kResourceAnimation, corner, FramesXml("LinkPieces", kPieceFrames, 42, 64, 40, kCornerSize, kCornerSize));
  }
  loaded &= Load(kResourceTexture, "Digits", DigitStrip());
  loaded &= Load(kResourceAnimation, "Default.number2", FramesXml("Digits", 10, 0, 16, 0, 16, 24));
  loaded &= Load(kResourceTexture, "Buttons", ButtonStrip());
  loaded &= Load(kResourceAnimation, "Default.BtnHitOK", FramesXml("Buttons", 4, 0, 64, 0, 64, 26));
  loaded &= Load(kResourceTexture, "CancelButtons", ButtonStrip({200, 70, 50, 255}));
  loaded &= Load(kResourceAnimation, "Default.BtnHitCancel", FramesXml("CancelButtons", 4, 0, 64, 0, 64, 26));
  loaded &= Load(kResourceTexture, "HitPanelFace", HitPanelFace());
  loaded &= Load(kResourceAnimation, "Default.HitPanel", FramesXml("HitPanelFace", 1, 0, 0, 0, 260, 120));
  loaded &= Load(kResourceTexture, "Default.ResultScore", ResultSheet());
  // The texture and this animation share a name and differ in kind. The frame covers just the
  // score panel, not the medals and plates lower on the sheet.
  loaded &= Load(kResourceAnimation, "Default.ResultScore", FramesXml("Default.ResultScore", 1, 0, 0, 0, 360, 200));
  loaded &= Load(kResourceTexture, "WinSparkles", TitleSparkles({255, 230, 90, 255}));
  loaded &= Load(kResourceAnimation, "Default.ResultWinAni", FramesXml("WinSparkles", 2, 0, 40, 0, 40, 40));
  loaded &= Load(kResourceTexture, "LoseSparkles", TitleSparkles({150, 170, 220, 255}));
  loaded &= Load(kResourceAnimation, "Default.ResultLoseAni", FramesXml("LoseSparkles", 2, 0, 40, 0, 40, 40));
  loaded &= Load(kResourceTexture, "ScrollPieces", ScrollBarStrip());
  loaded &= Load(kResourceAnimation, "Default.ScrollBarV", FramesXml("ScrollPieces", 13, 0, 12, 0, 12, 12));
  loaded &= Load(kResourceTexture, "GamePanelFace", GamePanelFace());
  loaded &= Load(kResourceAnimation, "Default.GamePanel", FramesXml("GamePanelFace", 1, 0, 0, 0, 220, 140));
  loaded &= Load(kResourceTexture, "Switches", SwitchStrip());
  loaded &= Load(kResourceAnimation, "Default.dlgpushbutton", FramesXml("Switches", 2, 0, 16, 0, 16, 16));
  loaded &= Load(kResourceTexture, "CloseButtons", CloseStrip());
  loaded &= Load(kResourceAnimation, "Default.dlgbuttonclose", FramesXml("CloseButtons", 4, 0, 20, 0, 20, 20));
  loaded &= Load(kResourceTexture, "SmallButtons", ButtonStrip({60, 120, 180, 255}, 56, 24));
  for (const char* button : {"Default.dlgbuttonok", "Default.dlgbuttoncancel", "Default.MoreHelp"}) {
    loaded &= Load(kResourceAnimation, button, FramesXml("SmallButtons", 4, 0, 56, 0, 56, 24));
  }
  loaded &= Load(kResourceTexture, "HeaderPieces", HeaderStrip());
  loaded &= Load(kResourceAnimation, "Default.ListHead", FramesXml("HeaderPieces", 9, 0, 8, 0, 8, 20));
  // The short header cuts the first four pieces: the three of state 0 and the left end of state 1.
  loaded &= Load(kResourceAnimation, "Default.ListHeadShort", FramesXml("HeaderPieces", 4, 0, 8, 0, 8, 20));
  return loaded;
}

}  // namespace tilematch::client::test
