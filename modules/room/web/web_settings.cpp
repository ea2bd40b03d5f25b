/*
 * Copies the catalogue entry into a local buffer, parses it afresh on each call and hands out one
 * boolean member.
 */
#include "web/web_settings.h"

#include <json/json.h>

#include <cstring>
#include <memory>

#include "panel/GameCatalogObject.h"

namespace TableRoomOne {

bool ReadWebSettingBool(GameCatalogObject* catalog, const char* member, bool* value) {
  if (!catalog || !member || !value) return false;
  char entry[259] = {};
  if (catalog->GetWebUrl(17, entry, sizeof entry) <= 0 || !entry[0]) return false;
  Json::Value root;
  Json::CharReaderBuilder builder;
  std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
  const size_t length = strnlen(entry, sizeof entry);
  // Looking up a name is valid only on an object, so arrays and plain values stop here.
  if (!reader->parse(entry, entry + length, &root, nullptr) || !root.isObject()) return false;
  const Json::Value& found = root[member];
  // An absent member comes back as null and fails this test, as do 1 and "true"; the caller's
  // value then stays untouched.
  if (!found.isBool()) return false;
  *value = found.asBool();
  return true;
}

}  // namespace TableRoomOne
