/*
 * Reads a list of movies from an XML file into memory and finds an entry by its command number.
 */
#include "doudizhu/table/magic_shows.h"

#include <cstring>
#include <memory>

#include "doudizhu/engine/xml/xml_reader.h"

namespace doudizhu {
namespace {

constexpr size_t kFieldSize = 255;

// The reader is given back through Release, not delete, on every way out of LoadMagicShows.
struct ReleaseXml {
  void operator()(engine::XmlReader* reader) const { reader->Release(); }
};

std::string Field(const char* text) {
  if (text == nullptr) return "";
  return std::string(text, strnlen(text, kFieldSize));
}

}  // namespace

// A null path or a file that does not load gives an empty list, just like a file without movies.
std::vector<MagicShow> LoadMagicShows(const char* path) {
  std::vector<MagicShow> shows;
  std::unique_ptr<engine::XmlReader, ReleaseXml> reader(engine::CreateXmlReader());
  if (!reader || path == nullptr || !reader->LoadFile(path)) return shows;
  const int count = reader->CountPath("movies/movie");
  for (int i = 0; i < count; ++i) {
    MagicShow show;
    show.command = static_cast<int32_t>(reader->GetPathAttributeLong("cmdid", "movies/movie", i));
    show.file = Field(reader->GetPathText("movies/movie/file", i, FALSE));
    show.name = Field(reader->GetPathText("movies/movie/name", i, FALSE));
    show.contents = Field(reader->GetPathText("movies/movie/contents", i, FALSE));
    shows.push_back(std::move(show));
  }
  return shows;
}

// The first match wins. The pointer refers into `shows` and is valid only while that vector is
// unchanged.
const MagicShow* FindMagicShow(const std::vector<MagicShow>& shows, int32_t command) {
  for (const MagicShow& show : shows) {
    if (show.command == command) return &show;
  }
  return nullptr;
}

}  // namespace doudizhu
