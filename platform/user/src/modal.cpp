// Modal system UI through one handler: message boxes and file dialogs.
// The scripted handler takes no lock of the window services, so a box may
// come from any thread, also while the caller holds its own locks.
#include "platform/kernel/codepage.h"
#include "platform/kernel/desktop.h"
#include "platform/kernel/path.h"
#include "platform/user/commdlg.h"
#include "platform/user/dwmapi.h"
#include "platform/user/modal.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>

namespace platform::user {
namespace {

struct Script {
  std::string match;
  ModalAnswer answer;
};

struct ModalState {
  std::mutex mu;
  ModalHandler handler;
  std::vector<Script> script;
  std::vector<ModalRequest> log;
  bool env_read = false;
  DWORD last_error = 0;  // CommDlgExtendedError
};

ModalState& M() {
  static auto* m = new ModalState;
  return *m;
}

bool ParseAnswer(const std::string& text, ModalAnswer* out) {
  static const struct {
    const char* name;
    int id;
  } names[] = {{"ok", IDOK},         {"cancel", IDCANCEL}, {"abort", IDABORT},       {"retry", IDRETRY},
               {"ignore", IDIGNORE}, {"yes", IDYES},       {"no", IDNO},             {"close", IDCLOSE},
               {"help", IDHELP},     {"tryagain", IDTRYAGAIN}, {"continue", IDCONTINUE}};
  if (text.rfind("file:", 0) == 0) {
    out->result = 1;
    out->file = text.substr(5);
    return !out->file.empty();
  }
  for (auto& n : names) {
    if (text == n.name) {
      out->result = n.id;
      return true;
    }
  }
  char* end = nullptr;
  long v = std::strtol(text.c_str(), &end, 10);
  if (text.empty() || *end) return false;
  out->result = static_cast<int>(v);
  return true;
}

// PLATFORM_ANSWERS="<match>=<answer>;..." read once.
void ReadEnvLocked(ModalState& m) {
  if (m.env_read) return;
  m.env_read = true;
  const char* env = std::getenv(platform::kEnvAnswers);
  if (!env) return;
  std::string all = env;
  size_t start = 0;
  while (start <= all.size()) {
    size_t end = all.find(';', start);
    if (end == std::string::npos) end = all.size();
    std::string entry = all.substr(start, end - start);
    size_t eq = entry.find('=');
    ModalAnswer a;
    if (eq != std::string::npos && ParseAnswer(entry.substr(eq + 1), &a)) m.script.push_back({entry.substr(0, eq), a});
    start = end + 1;
  }
}

std::vector<int> Buttons(UINT type) {
  switch (type & MB_TYPEMASK) {
    case MB_OKCANCEL: return {IDOK, IDCANCEL};
    case MB_ABORTRETRYIGNORE: return {IDABORT, IDRETRY, IDIGNORE};
    case MB_YESNOCANCEL: return {IDYES, IDNO, IDCANCEL};
    case MB_YESNO: return {IDYES, IDNO};
    case MB_RETRYCANCEL: return {IDRETRY, IDCANCEL};
    case MB_CANCELTRYCONTINUE: return {IDCANCEL, IDTRYAGAIN, IDCONTINUE};
    default: return {IDOK};
  }
}

bool Matches(const std::string& match, const ModalRequest& r) {
  return match.empty() || match == "*" || r.caption.find(match) != std::string::npos ||
         r.text.find(match) != std::string::npos || r.filter.find(match) != std::string::npos;
}

ModalAnswer Scripted(const ModalRequest& r) {
  ModalState& m = M();
  ModalAnswer answer;
  bool found = false;
  {
    std::lock_guard<std::mutex> g(m.mu);
    ReadEnvLocked(m);
    for (auto& s : m.script) {
      if (Matches(s.match, r)) {
        answer = s.answer;
        found = true;
        break;
      }
    }
  }
  if (r.kind == ModalKind::MessageBox) {
    auto buttons = Buttons(r.type);
    bool valid = found && std::find(buttons.begin(), buttons.end(), answer.result) != buttons.end();
    if (!valid) {
      size_t def = (r.type & MB_DEFMASK) >> 8;
      answer.result = buttons[def < buttons.size() ? def : 0];
    }
  } else if (!found || answer.file.empty()) {
    answer = ModalAnswer{};  // cancelled
  }
  return answer;
}

const char* KindName(ModalKind k) {
  switch (k) {
    case ModalKind::OpenFile: return "OpenFile";
    case ModalKind::SaveFile: return "SaveFile";
    default: return "MessageBox";
  }
}

ModalAnswer Run(const ModalRequest& r) {
  ModalHandler handler;
  {
    std::lock_guard<std::mutex> g(M().mu);
    M().log.push_back(r);
    handler = M().handler;
  }
  ModalAnswer a = handler ? handler(r) : Scripted(r);
  if (!handler) {
    std::fprintf(stderr, "[modal] %s caption=\"%s\" text=\"%s\" type=0x%X -> %d%s%s\n", KindName(r.kind),
                 platform::GbkToUtf8(r.caption).c_str(), platform::GbkToUtf8(r.text).c_str(), r.type, a.result,
                 a.file.empty() ? "" : " ", platform::GbkToUtf8(a.file).c_str());
  }
  return a;
}

// Offset of the name part: after the last separator, skipping trail bytes.
size_t NameOffset(const std::string& path) {
  size_t name = 0;
  for (size_t i = 0; i < path.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(path[i]);
    if (c >= 0x81 && c <= 0xFE && i + 1 < path.size()) {
      ++i;
      continue;
    }
    if (c == '\\' || c == '/') name = i + 1;
  }
  return name;
}

BOOL FileDialog(LPOPENFILENAMEA ofn, ModalKind kind) {
  ModalState& m = M();
  if (!ofn || ofn->lStructSize != sizeof(OPENFILENAMEA) || !ofn->lpstrFile || ofn->nMaxFile == 0) {
    std::lock_guard<std::mutex> g(m.mu);
    m.last_error = ofn && ofn->lStructSize != sizeof(OPENFILENAMEA) ? CDERR_STRUCTSIZE : CDERR_DIALOGFAILURE;
    return FALSE;
  }
  ModalRequest r;
  r.kind = kind;
  r.owner = ofn->hwndOwner;
  if (ofn->lpstrTitle) r.caption = ofn->lpstrTitle;
  r.text = std::string(ofn->lpstrFile, strnlen(ofn->lpstrFile, ofn->nMaxFile));
  r.type = ofn->Flags;
  for (const char* f = ofn->lpstrFilter; f && *f; f += std::strlen(f) + 1) {
    if (!r.filter.empty()) r.filter += '|';
    r.filter += f;
  }
  if (ofn->lpstrInitialDir) r.initial_dir = ofn->lpstrInitialDir;
  if (ofn->lpstrDefExt) r.default_ext = ofn->lpstrDefExt;
  ModalAnswer a = Run(r);
  auto fail = [&](DWORD error) {
    std::lock_guard<std::mutex> g(m.mu);
    m.last_error = error;
    return FALSE;
  };
  if (a.result == 0 || a.file.empty()) return fail(0);
  std::string file = a.file;
  size_t name = NameOffset(file);
  if (!r.default_ext.empty() && file.find('.', name) == std::string::npos) file += "." + r.default_ext;
  if (kind == ModalKind::OpenFile && (ofn->Flags & OFN_FILEMUSTEXIST)) {
    struct stat st;
    if (stat(platform::ToLinuxPath(file).c_str(), &st) != 0) return fail(FNERR_INVALIDFILENAME);
  }
  if (file.size() + 1 > ofn->nMaxFile) {
    if (ofn->nMaxFile >= 2) {
      WORD need = static_cast<WORD>(std::min<size_t>(file.size() + 1, 0xFFFF));
      std::memcpy(ofn->lpstrFile, &need, sizeof(need));
    }
    return fail(FNERR_BUFFERTOOSMALL);
  }
  std::memcpy(ofn->lpstrFile, file.c_str(), file.size() + 1);
  size_t dot = file.rfind('.');
  ofn->nFileOffset = static_cast<WORD>(name);
  ofn->nFileExtension = static_cast<WORD>(dot != std::string::npos && dot >= name ? dot + 1 : 0);
  if (ofn->lpstrFileTitle && ofn->nMaxFileTitle > 0) {
    std::string title = file.substr(name);
    size_t n = std::min<size_t>(title.size(), ofn->nMaxFileTitle - 1);
    n = platform::SafeCutLength(title, n);
    std::memcpy(ofn->lpstrFileTitle, title.data(), n);
    ofn->lpstrFileTitle[n] = '\0';
  }
  std::lock_guard<std::mutex> g(m.mu);
  m.last_error = 0;
  return TRUE;
}

}  // namespace

void SetModalHandler(ModalHandler handler) {
  std::lock_guard<std::mutex> g(M().mu);
  M().handler = std::move(handler);
}

void AddScriptedAnswer(const std::string& match, const ModalAnswer& answer) {
  std::lock_guard<std::mutex> g(M().mu);
  ReadEnvLocked(M());
  M().script.push_back({match, answer});
}

void ClearScriptedAnswers() {
  std::lock_guard<std::mutex> g(M().mu);
  M().script.clear();
  M().env_read = false;  // back to the variable's answers
}

std::vector<ModalRequest> ModalLog() {
  std::lock_guard<std::mutex> g(M().mu);
  return M().log;
}

void ClearModalLog() {
  std::lock_guard<std::mutex> g(M().mu);
  M().log.clear();
}

}  // namespace platform::user

int MessageBoxA(HWND owner, LPCSTR text, LPCSTR caption, UINT type) {
  platform::user::ModalRequest r;
  r.kind = platform::user::ModalKind::MessageBox;
  r.owner = owner;
  r.caption = caption ? caption : "Error";
  r.text = text ? text : "";
  r.type = type;
  return platform::user::Run(r).result;
}

int MessageBoxExA(HWND owner, LPCSTR text, LPCSTR caption, UINT type, WORD) {
  return MessageBoxA(owner, text, caption, type);
}

BOOL MessageBeep(UINT) { return TRUE; }

BOOL GetOpenFileNameA(LPOPENFILENAMEA ofn) {
  return platform::user::FileDialog(ofn, platform::user::ModalKind::OpenFile);
}

BOOL GetSaveFileNameA(LPOPENFILENAMEA ofn) {
  return platform::user::FileDialog(ofn, platform::user::ModalKind::SaveFile);
}

DWORD CommDlgExtendedError() {
  std::lock_guard<std::mutex> g(platform::user::M().mu);
  return platform::user::M().last_error;
}

HRESULT DwmIsCompositionEnabled(BOOL* enabled) {
  if (!enabled) return static_cast<HRESULT>(0x80070057);  // E_INVALIDARG
  *enabled = FALSE;
  return 0;
}
