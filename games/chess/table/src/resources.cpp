/*
 * Supplies the table with cursors, fonts and shortened text. ProgramCursor keeps loaded cursors
 * for the life of the program, while OwnedFont holds one engine font and releases it when it is
 * replaced or destroyed.
 */
#include "chess/table/resources.h"

#include "engine/pool/object_pools.h"
#include "platform/kernel/module.h"
#include "platform/user/winuser.h"

#include <cstring>
#include <map>
#include <mutex>

namespace chess::table {

HCURSOR ProgramCursor(int id) {
  // The layer makes a new handle per load: each id is loaded once.
  static std::mutex lock;
  static std::map<int, HCURSOR> loaded;
  std::lock_guard<std::mutex> guard(lock);
  auto found = loaded.find(id);
  if (found != loaded.end()) return found->second;
  HCURSOR cursor = LoadCursorA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(id));
  // The result is stored whatever it is, so a failed load is remembered and not tried again.
  loaded.emplace(id, cursor);
  return cursor;
}

OwnedFont::~OwnedFont() { Reset(0); }

// Releases the held font first, so the font already held must not be passed in.
void OwnedFont::Reset(DWORD font) {
  if (font_ != 0) ::engine::ReleaseXFont(font_);
  font_ = font;
}

DWORD OwnedFont::Create(const char* face, int32_t height, DWORD flags) {
  Reset(::engine::CreateXFont(face, height, flags, 0));
  return font_;
}

DWORD OwnedFont::CreateSystem(const char* face, int32_t height, int32_t weight, uint8_t charset) {
  LOGFONTA log{};
  log.lfHeight = height;
  log.lfWeight = weight;
  log.lfCharSet = charset;
  // The structure starts zeroed and its last byte is never written, so a long name is cut but
  // still terminated.
  std::strncpy(log.lfFaceName, face, sizeof log.lfFaceName - 1);
  Reset(::engine::CreateXFontIndirect(&log, 0, 0));
  return font_;
}

// Counts a double-byte character as one. With count 2 the bytes B0 A1 41 42 give B0 A1 41. A lead
// byte at the very end of the text is dropped, so no half character gets out.
std::string FirstCharacters(const char* text, size_t count) {
  std::string out;
  if (text == nullptr) return out;
  const auto* p = reinterpret_cast<const unsigned char*>(text);
  for (size_t taken = 0; *p != 0 && taken < count; ++taken) {
    if (*p >= 0x81) {
      if (p[1] == 0) break;
      out.append(reinterpret_cast<const char*>(p), 2);
      p += 2;
    } else {
      out.push_back(static_cast<char>(*p++));
    }
  }
  return out;
}

}  // namespace chess::table
