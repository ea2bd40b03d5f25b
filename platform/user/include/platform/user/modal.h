// Modal system UI (message boxes, file dialogs) goes through one handler.
// A display back end with real windows installs a handler that shows a plain
// window; headless, the answer comes from a script (tests, or the
// PLATFORM_ANSWERS variable) and every request is logged to stderr.
#pragma once

#include "platform/wintypes.h"

#include <functional>
#include <string>
#include <vector>

namespace platform::user {

enum class ModalKind { MessageBox, OpenFile, SaveFile };

struct ModalRequest {
  ModalKind kind = ModalKind::MessageBox;
  HWND owner = 0;
  std::string caption;  // GBK
  std::string text;     // GBK; file dialogs: the initial file name
  UINT type = 0;        // message boxes: MB_* flags; file dialogs: OFN_* flags
  std::string filter;   // file dialogs: the filter pairs joined with '|'
  std::string initial_dir;
  std::string default_ext;
};

struct ModalAnswer {
  int result = 0;    // message boxes: IDOK...; file dialogs: 1 chosen, 0 cancelled
  std::string file;  // file dialogs: the chosen path
};

using ModalHandler = std::function<ModalAnswer(const ModalRequest&)>;

// Installs the handler of a display back end (an empty one restores the
// scripted handler).
void SetModalHandler(ModalHandler handler);

// Scripted answers: the first entry whose `match` is empty, "*", or a part of
// the caption, the text or (file dialogs) the filter answers. Without a match a message box answers its
// default button and a file dialog is cancelled.
//
// PLATFORM_ANSWERS="<match>=<answer>;..." with answers ok, cancel, yes, no,
// abort, retry, ignore, a number, or file:<path> (GBK bytes throughout).
void AddScriptedAnswer(const std::string& match, const ModalAnswer& answer);
// Forgets the added answers; PLATFORM_ANSWERS is read again on the next use.
void ClearScriptedAnswers();

// Requests shown so far in this process, oldest first (for tests).
std::vector<ModalRequest> ModalLog();
void ClearModalLog();

}  // namespace platform::user
