#include "json_setting.h"

#include "engine/log/engine_log.h"

#include <json/json.h>

#include <memory>

namespace webviewer {

int ApplyJsonSetting(const std::string& word, const std::string& context) {
  if (word != "JSON") return 0;
  Json::CharReaderBuilder builder;
  builder["allowComments"] = true;
  builder["collectComments"] = false;
  const std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
  Json::Value document;
  std::string errors;
  if (!reader->parse(context.data(), context.data() + context.size(), &document, &errors)) {
    engine::WriteLog(1, "Setting => json error: %s", errors.c_str());
    return 0;
  }
  return 1;
}

}  // namespace webviewer
