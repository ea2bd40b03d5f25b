/*
 * Plays a table sound by name through a replaceable sink if one is set, else through the engine;
 * setting an empty sink restores the engine.
 */
#include "doudizhu/table/table_sounds.h"

#include "doudizhu/engine/gui/gui.h"

namespace doudizhu {
namespace {

std::function<void(const std::string&)>& Sink() {
  static std::function<void(const std::string&)> sink;
  return sink;
}

}  // namespace

void PlayTableSound(const std::string& name) {
  if (Sink()) {
    Sink()(name);
    return;
  }
  engine::PlaySoundByName(name.c_str(), 100, 0, 1.0f, 0);
}

void SetTableSoundSink(std::function<void(const std::string&)> sink) { Sink() = std::move(sink); }

}  // namespace doudizhu
