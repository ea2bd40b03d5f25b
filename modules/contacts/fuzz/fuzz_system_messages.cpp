// The system messages on outside input, as the frame window handles them:
// the input is a run of records {kind, size, body}. Kind 1: the bytes of
// the history file, loaded; kind 2: bytes of the server's stream, cut into
// notices and delivered, each system message through the filter by
// identifier to the popup, whose text is made safe; kind 3: server HTML
// made safe alone. Kept is a history file saved and read back unchanged.
// A crash, a history out of order, a safe text that is not in the
// allow-list's form (a tag or attribute outside the lists, an address that
// is not a web address, a bare angle) or a history changed by its file is
// a finding.
#include <unistd.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "contacts/link/FriendControler.h"
#include "contacts/messages/SystemMessages.h"
#include "platform/fuzz/fuzz.h"
#include "platform/fuzz/records.h"
#include "platform/kernel/path.h"

namespace {

constexpr uint32_t kNow = 1000000;

void Check(bool ok) {
  if (!ok) std::abort();
}

// An http or https address, after leading blanks.
bool StartsWithWeb(std::string_view value) {
  const size_t start = value.find_first_not_of(" \t\r\n");
  std::string scheme(value.substr(start == std::string_view::npos ? value.size() : start, 8));
  for (char& c : scheme) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return scheme.rfind("http://", 0) == 0 || scheme.rfind("https://", 0) == 0;
}

// The form every safe text has: text without bare angles, and tags
// <name( attribute="value")*> or </name> of the kept lists, values without
// quotes or angles, addresses only on a and img and of the web.
void CheckSafe(std::string_view html) {
  static const std::set<std::string> kElements = {
      "a",  "b",  "big", "blockquote", "br", "center", "code", "dd", "div", "dl", "dt", "em", "font", "h1", "h2",
      "h3", "h4", "h5",  "h6", "hr", "i", "img", "li", "ol", "p", "pre", "s", "small", "span", "strike", "strong",
      "sub", "sup", "table", "tbody", "td", "tfoot", "th", "thead", "tr", "u", "ul"};
  static const std::set<std::string> kAttributes = {"align", "alt",     "bgcolor", "border", "color", "colspan",
                                                    "face",  "height",  "rowspan", "size",   "title", "valign",
                                                    "width", "href",    "src"};
  size_t i = 0;
  while (i < html.size()) {
    if (html[i] == '>') std::abort();
    if (html[i] != '<') {
      ++i;
      continue;
    }
    ++i;
    const bool closing = i < html.size() && html[i] == '/';
    if (closing) ++i;
    const size_t name_at = i;
    while (i < html.size() && std::isalnum(static_cast<unsigned char>(html[i]))) ++i;
    const std::string name(html.substr(name_at, i - name_at));
    Check(kElements.count(name) == 1);
    while (!closing && i < html.size() && html[i] == ' ') {
      ++i;
      const size_t attribute_at = i;
      while (i < html.size() && std::isalpha(static_cast<unsigned char>(html[i]))) ++i;
      const std::string attribute(html.substr(attribute_at, i - attribute_at));
      Check(kAttributes.count(attribute) == 1);
      Check(html.compare(i, 2, "=\"") == 0);
      i += 2;
      const size_t value_at = i;
      while (i < html.size() && html[i] != '"') {
        Check(html[i] != '<' && html[i] != '>' && static_cast<unsigned char>(html[i]) >= 0x20);
        ++i;
      }
      Check(i < html.size());
      const std::string_view value = html.substr(value_at, i - value_at);
      if (attribute == "href") Check(name == "a" && StartsWithWeb(value));
      if (attribute == "src") Check(name == "img" && StartsWithWeb(value));
      ++i;
    }
    Check(i < html.size() && html[i] == '>');
    ++i;
  }
}

void CheckHistory(const contacts::SystemMessageHistory& history) {
  for (size_t k = 1; k < history.shown.size(); ++k) Check(history.shown[k - 1] < history.shown[k]);
  Check(history.last_shown == (history.shown.empty() ? 0 : history.shown.back()));
}

class Popup : public contacts::SystemMessageShow {
 public:
  void ShowPopup(const std::string&, const std::string& text, const std::string&) override {
    CheckSafe(contacts::SanitizeMessageHtml(text));
  }
  void NotifyJson(const std::string&) override {}
};

class Sink : public contacts::FriendControlerSink {
 public:
  explicit Sink(contacts::SystemMessages& messages) : messages_(messages) {}
  void OnLoginError(uint8_t, const std::string&) override {}
  void ShowLoginProgress(int, const std::string&) override {}
  void OnSelfProfile(uint8_t, const std::string&, const std::string&, uint8_t, uint32_t, const std::string&) override {}
  void OnGroup(const std::string&) override {}
  void OnContact(const std::string&, const std::string&, const std::string&, const std::string&) override {}
  void OnPresence(const std::string&, uint8_t) override {}
  void OnContactInfo(uint32_t, const std::string&, const std::string&) override {}
  void OnChatMessage(const std::string&, uint16_t, const std::string&) override {}
  void OnMessage62(uint32_t, const std::string&, const std::string&) override {}
  void OnGroupOp(uint8_t, const std::string&, const std::string&) override {}
  void OnContactMoved(const std::string&, const std::string&) override {}
  void OnMessage68(const std::string&, const std::string&, const std::string&) override {}
  void OnContactRemoved(const std::string&) override {}
  void OnNotice(uint32_t, const std::string&, uint8_t) override {}
  void ShowMessage(const std::string&, const std::string&) override {}
  void OnMessage74(uint32_t) override {}
  void OnFollowRoom(const std::string&) override {}
  void OnOpenPlatformUser(const std::string&, const std::string&) override {}
  void OnSystemMessage(uint32_t id, const std::string& title, const std::string& content,
                       const std::string& link) override {
    messages_.OnSystemMessage(id, title, content, link);
    CheckHistory(messages_.History());
  }
  void OnSetStatusText(const std::string&, const std::string&) override {}
  uint32_t GetLastSystemMessageId() override { return messages_.LastShownId(); }

 private:
  contacts::SystemMessages& messages_;
};

// The history file of this process, as a system path.
const std::string& HistoryPath() {
  static const std::string path = platform::ToSystemPath(
      (std::filesystem::temp_directory_path() / ("contacts_fuzz_" + std::to_string(getpid())) / "SysMessage.zip")
          .string());
  return path;
}

std::string Notice(uint32_t id, const std::string& title, const std::string& content, const std::string& link) {
  std::string body;
  for (int i = 0; i < 4; ++i) body += static_cast<char>(id >> (8 * i));
  for (const std::string* text : {&title, &content, &link}) {
    if (text->size() < 0xFF) {
      body += static_cast<char>(text->size());
    } else {
      body += '\xFF', body += static_cast<char>(text->size() & 0xFF), body += static_cast<char>(text->size() >> 8);
    }
    body += *text;
  }
  const size_t n = body.size();
  return std::string{char(contacts::wire::kSystemMessageNotice), char(n >> 16), char(n >> 8), char(n)} + body;
}

}  // namespace

std::vector<std::string> FuzzSeeds() {
  std::string history(28, '\0');
  history[0] = 'S', history[1] = 'M', history[2] = 'Z';
  const uint32_t stamp = kNow - 10;
  for (int i = 0; i < 4; ++i) history[16 + i] = static_cast<char>(stamp >> (8 * i));
  history[20] = 2;
  history += std::string("\x07\0\0\0\0\0\0\0\x03\0\0\0\0\0\0\0", 16);
  std::string whole;
  fuzz_records::Append(&whole, 1, history);
  fuzz_records::Append(&whole, 2,
                       Notice(9, "系统消息", "<b>欢迎</b> <a href=\"http://127.0.0.1/x\" onclick=\"x()\">看看</a>"
                                            "<script>alert(1)</script><img src=\"javascript:1\">",
                              "http://127.0.0.1/"));
  fuzz_records::Append(&whole, 2,
                       Notice(12, "TYPE_JSON",
                              "{\"broadcast\":{\"display\":{\"mode\":2},\"messages\":{\"text\":\"%3Cb%3Ehi%3C%2Fb%3E\"}}}",
                              ""));
  std::string html;
  fuzz_records::Append(&html, 3, std::string("<p align=left>a<b>b</b><font color='red' style=\"x\">c</font>"
                                             "<div title=\"<q>\"><br/><!-- x --><i>d</i></div>"));
  return {whole, html};
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::filesystem::remove(platform::ToLinuxPath(HistoryPath()));
  Popup popup;
  contacts::SystemMessages messages(popup);
  messages.Load(HistoryPath(), kNow);
  Sink sink(messages);
  contacts::wire::BufferPool pool;
  contacts::wire::FrameReader reader(pool);
  bool link_up = true;
  fuzz_records::ForEach(data, size, [&](uint16_t kind, const std::vector<uint8_t>& body) {
    switch (kind) {
      case 1: {
        if (FILE* file = std::fopen(platform::ToLinuxPath(HistoryPath()).c_str(), "wb")) {
          if (!body.empty()) std::fwrite(body.data(), 1, body.size(), file);
          std::fclose(file);
        }
        messages.Load(HistoryPath(), kNow);
        CheckHistory(messages.History());
        break;
      }
      case 2: {
        if (!link_up) break;
        link_up = reader.Append(body.data(), body.size());
        while (std::unique_ptr<contacts::wire::MessageBuffer> message = reader.Next()) {
          try {
            contacts::DeliverNotice(*message, 4242, sink);
          } catch (const biosexception&) {
          } catch (const agproexception&) {
          }
          pool.Give(std::move(message));
        }
        if (!link_up) reader.Reset();
        break;
      }
      case 3:
        CheckSafe(contacts::SanitizeMessageHtml(
            std::string_view(reinterpret_cast<const char*>(body.data()), body.size())));
        break;
      default:
        break;
    }
  });
  // What is saved is read back as it was.
  if (messages.Save(HistoryPath())) {
    const contacts::SystemMessageHistory kept = messages.History();
    messages.Load(HistoryPath(), kNow);
    Check(messages.History().shown == kept.shown && messages.History().last_shown == kept.last_shown);
  }
  return 0;
}
