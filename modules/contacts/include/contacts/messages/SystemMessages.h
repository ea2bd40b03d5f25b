// The server's system messages: the filter by identifier, the plain and
// "TYPE_JSON" kinds, and the history of shown identifiers in
// "ChatHis\SysMessage.zip" (a small binary file, not an archive).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace contacts {

// A history younger than this many seconds is used.
constexpr uint32_t kHistoryLifetime = 86400;

struct SystemMessageHistory {
  std::vector<uint32_t> shown;  // every shown identifier, ascending
  uint32_t last_shown = 0;      // the largest of them
  uint32_t time = 0;            // the time stamp written with the list
};

// Reads the history file (a system path). `now` in seconds since 1970
// becomes the stamp; the stored list counts only when its stamp is less
// than a day before `now`. A missing, short or foreign file gives none.
SystemMessageHistory LoadSystemMessageHistory(const std::string& path, uint32_t now);
// Writes the file anew, making its folder when it is missing; nothing when
// the list is empty. False when it could not be written whole.
bool SaveSystemMessageHistory(const std::string& path, const SystemMessageHistory& history);

// What the frame window does with a message the filter let through.
class SystemMessageShow {
 public:
  // The popup with the theme page, the title, the text and the link.
  virtual void ShowPopup(const std::string& title, const std::string& text, const std::string& link) = 0;
  // Message 2540 with a "TYPE_JSON" content as received.
  virtual void NotifyJson(const std::string& content) = 0;

 protected:
  ~SystemMessageShow() = default;
};

class SystemMessages {
 public:
  explicit SystemMessages(SystemMessageShow& show) : show_(show) {}

  void Load(const std::string& path, uint32_t now) { history_ = LoadSystemMessageHistory(path, now); }
  bool Save(const std::string& path) const { return SaveSystemMessageHistory(path, history_); }
  // The sink's event: identifiers not above the last shown one are dropped;
  // a shown one joins the history.
  void OnSystemMessage(uint32_t id, const std::string& title, const std::string& content, const std::string& link);
  uint32_t LastShownId() const { return history_.last_shown; }
  const SystemMessageHistory& History() const { return history_; }

 private:
  void Remember(uint32_t id);

  SystemMessageShow& show_;
  SystemMessageHistory history_;
};

// Server HTML made safe for a local page: formatting elements, `a` with an
// http or https `href`, `img` with an http or https `src`; scripts, styles,
// frames, objects and forms go with their content, other elements lose
// their tags, and so do `on*` and `style` attributes and any address that
// is not http or https.
std::string SanitizeMessageHtml(std::string_view html);

}  // namespace contacts
