// Shared helpers of the kit's tests: a private desktop with the headless
// display, temporary folders, and a small PNG writer for test sheets.
#pragma once

#include "QrLib/Painter/SkinImage.h"
#include "platform/display/display.h"
#include "platform/kernel/clock.h"
#include "platform/kernel/path.h"
#include "platform/mfc/afxcmn.h"
#include "platform/user/input.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

// Readable rectangles in failure messages.
inline void PrintTo(const CRect& r, std::ostream* os) {
  *os << "(" << r.left << ", " << r.top << ", " << r.right << ", " << r.bottom << ")";
}

namespace skin_test {

// Starts the headless display on a desktop folder of this test process.
inline void StartDesktop() {
  static bool started = [] {
    std::string folder = std::filesystem::temp_directory_path() / ("qrlib-desktop-" + std::to_string(getpid()));
    // The process's own desktop when it has one (the test main gives it one).
    if (const char* given = std::getenv("PLATFORM_DESKTOP"); given != nullptr && *given != '\0') folder = given;
    else std::filesystem::create_directories(folder);
    setenv("PLATFORM_DESKTOP", folder.c_str(), 1);
    setenv("PLATFORM_DISPLAY", "headless", 1);
    platform::display::Start();
    InitCommonControls();
    return true;
  }();
  (void)started;
}

// A fresh folder under the temporary directory, removed with the object.
class TempFolder {
 public:
  explicit TempFolder(const std::string& tag) {
    static int serial = 0;
    path_ = std::filesystem::temp_directory_path() /
            ("qrlib-" + tag + "-" + std::to_string(getpid()) + "-" + std::to_string(++serial));
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
  }
  ~TempFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  const std::filesystem::path& path() const { return path_; }
  // The system's view of a file inside the folder ("\tmp\...\name").
  std::string System(const std::string& relative = "") const {
    return platform::ToSystemPath((path_ / relative).string());
  }
  void Write(const std::string& relative, const std::string& contents) const {
    std::filesystem::create_directories((path_ / relative).parent_path());
    FILE* f = std::fopen((path_ / relative).c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fwrite(contents.data(), 1, contents.size(), f);
    std::fclose(f);
  }

 private:
  std::filesystem::path path_;
};

// PNG file bytes of raw rows (filter byte 0 is added per row), deflated as
// stored blocks. color_type: 0 grey, 2 RGB, 3 palette, 4 grey+alpha, 6 RGBA.
inline std::string MakePng(int width, int height, int bit_depth, int color_type, const std::vector<uint8_t>& pixels,
                           const std::vector<uint8_t>& palette = {}) {
  auto crc = [](const std::string& data) {
    uint32_t c = 0xFFFFFFFFu;
    for (unsigned char byte : data) {
      c ^= byte;
      for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1)));
    }
    return c ^ 0xFFFFFFFFu;
  };
  auto be32 = [](uint32_t v) {
    return std::string{static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8),
                       static_cast<char>(v)};
  };
  auto chunk = [&](const char* type, const std::string& data) {
    std::string body = std::string(type, 4) + data;
    return be32(static_cast<uint32_t>(data.size())) + body + be32(crc(body));
  };
  static const int channels[] = {1, 0, 3, 1, 2, 0, 4};
  const size_t row_bytes = (static_cast<size_t>(width) * channels[color_type] * bit_depth + 7) / 8;
  std::string raw;
  for (int y = 0; y < height; ++y) {
    raw.push_back(0);
    raw.append(reinterpret_cast<const char*>(pixels.data()) + y * row_bytes, row_bytes);
  }
  std::string z = "\x78\x01";
  for (size_t at = 0; at < raw.size() || at == 0; at += 65535) {
    size_t n = std::min<size_t>(65535, raw.size() - at);
    bool last = at + n >= raw.size();
    z.push_back(last ? 1 : 0);
    z.push_back(static_cast<char>(n & 0xFF));
    z.push_back(static_cast<char>(n >> 8));
    z.push_back(static_cast<char>(~n & 0xFF));
    z.push_back(static_cast<char>((~n >> 8) & 0xFF));
    z.append(raw, at, n);
    if (last) break;
  }
  uint32_t a = 1, b = 0;
  for (unsigned char byte : raw) a = (a + byte) % 65521, b = (b + a) % 65521;
  z += be32(b << 16 | a);
  std::string ihdr = be32(width) + be32(height);
  ihdr += static_cast<char>(bit_depth);
  ihdr += static_cast<char>(color_type);
  ihdr += std::string(3, '\0');
  std::string png = "\x89PNG\r\n\x1a\n";
  png += chunk("IHDR", ihdr);
  if (!palette.empty()) png += chunk("PLTE", std::string(palette.begin(), palette.end()));
  png += chunk("IDAT", z);
  png += chunk("IEND", "");
  return png;
}

// An 8-bit RGBA sheet filled with one colour.
inline std::string SolidRgbaPng(int width, int height, uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
  std::vector<uint8_t> px;
  for (int i = 0; i < width * height; ++i) px.insert(px.end(), {r, g, b, a});
  return MakePng(width, height, 8, 6, px);
}

// Handles everything queued for this thread.
inline void Pump() {
  MSG m;
  for (int i = 0; i < 10000 && PeekMessageA(&m, 0, 0, 0, PM_REMOVE); ++i) {
    TranslateMessage(&m);
    DispatchMessageA(&m);
  }
}

// A frozen layer clock for the test's lifetime; Tick moves it in 10 ms steps
// and handles what falls due at each step.
class FrozenClock {
 public:
  FrozenClock() { platform::clock::SetTestClock(5'000'000, 0.0); }
  ~FrozenClock() { platform::clock::UseRealClock(); }
  static void Tick(int ms) {
    for (int done = 0; done < ms; done += 10) {
      platform::clock::Advance(std::min(10, ms - done));
      Pump();
    }
  }
};

// Repaints a top-level window (frame and children) and reads one pixel of
// its picture as 0xRRGGBB (window coordinates), or 0xFFFFFFFF outside.
inline uint32_t PixelOf(HWND top, int x, int y) {
  RedrawWindow(top, nullptr, 0, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW | RDW_FRAME);
  auto surface = platform::display::WindowSurface(top);
  if (!surface || x < 0 || y < 0 || x >= surface->width() || y >= surface->height()) return 0xFFFFFFFFu;
  return surface->GetPixel(x, y) & 0xFFFFFF;
}

// The value an opaque 8-bit channel has in a sheet (premultiplied by /256).
constexpr uint32_t Stored(uint32_t rgb) {
  return ((rgb >> 16 & 0xFF) * 255 >> 8) << 16 | ((rgb >> 8 & 0xFF) * 255 >> 8) << 8 | ((rgb & 0xFF) * 255 >> 8);
}

// A plain window class whose windows record the messages they get.
struct Recorded {
  HWND hwnd;
  UINT msg;
  WPARAM wparam;
  LPARAM lparam;
};
inline std::vector<Recorded>& Records() {
  static std::vector<Recorded> log;
  return log;
}
inline LRESULT CALLBACK RecorderProc(HWND h, UINT msg, WPARAM w, LPARAM l) {
  if (msg == WM_COMMAND || msg == WM_HSCROLL || msg == WM_VSCROLL) Records().push_back({h, msg, w, l});
  return DefWindowProcA(h, msg, w, l);
}
// Registers a recording class under the name (once) and makes a window.
inline HWND MakeRecorder(const char* class_name, DWORD style, int x, int y, int w, int h, HWND parent = 0,
                         DWORD ex_style = 0, WNDPROC proc = RecorderProc) {
  WNDCLASSEXA wc{};
  wc.cbSize = sizeof(wc);
  wc.lpfnWndProc = proc;
  wc.hbrBackground = static_cast<HBRUSH>(COLOR_WINDOW + 1);
  wc.lpszClassName = class_name;
  RegisterClassExA(&wc);  // fails harmlessly when registered already
  return CreateWindowExA(ex_style, class_name, "test", style, x, y, w, h, parent, 0, 0, nullptr);
}
inline std::vector<Recorded> RecordsOf(UINT msg) {
  std::vector<Recorded> out;
  for (auto& r : Records()) {
    if (r.msg == msg) out.push_back(r);
  }
  return out;
}

// Registers an image list of solid cells: each entry is a name, its colour
// (0xRRGGBB, opaque) and its size; the cells sit side by side in one sheet.
struct Cell {
  std::string name;
  uint32_t rgb;
  int width;
  int height;
};
inline void RegisterCells(const TempFolder& dir, const std::string& list, const std::vector<Cell>& cells) {
  int width = 0, height = 1;
  for (auto& c : cells) width += c.width, height = std::max(height, c.height);
  std::vector<uint8_t> px(static_cast<size_t>(width) * height * 4, 0);
  std::string items;
  int x0 = 0;
  for (auto& c : cells) {
    for (int y = 0; y < c.height; ++y) {
      for (int x = 0; x < c.width; ++x) {
        uint8_t* p = &px[(static_cast<size_t>(y) * width + x0 + x) * 4];
        p[0] = c.rgb >> 16 & 0xFF, p[1] = c.rgb >> 8 & 0xFF, p[2] = c.rgb & 0xFF, p[3] = 255;
      }
    }
    items += "<Image Name=\"" + c.name + "\" XPos=\"" + std::to_string(x0) + "\" YPos=\"0\" Width=\"" +
             std::to_string(c.width) + "\" Height=\"" + std::to_string(c.height) + "\"/>";
    x0 += c.width;
  }
  dir.Write(list + ".png", MakePng(width, height, 8, 6, px));
  dir.Write(list + ".xml", "<List Name=\"" + list + "\" Imagefile=\"" + list + ".png\" RelativePath=\"1\">" + items +
                               "</List>");
  QrLib::SkinImageManager::Instance().LoadXml(dir.System(list + ".xml"));
}

}  // namespace skin_test
