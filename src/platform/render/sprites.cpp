/*
 * Keeps one catalogue of pictures by name, listed from the art folder at first use. Find opens a
 * listed file when its name is first asked for and keeps the texture for later callers. Register
 * writes to the same catalogue, so pictures made at run time are found in the same way.
 */
#include "platform/render/sprites.h"

#include <filesystem>
#include <map>
#include <set>

#include "platform/core/assets.h"
#include "platform/core/log.h"
#include "platform/render/texture.h"

namespace lumen {
namespace {

// The asset build renders every SVG at twice its size.
constexpr float kArtDensity = 2;

struct Entry {
  std::string path;
  std::shared_ptr<Texture> texture;
};

using Catalogue = std::map<std::string, Entry, std::less<>>;

// Names are looked up in a listing, never joined to a path, because some of them come from other players.
Catalogue ListArt() {
  Catalogue catalogue;
  std::error_code unreadable;
  // A folder that cannot be opened leaves the catalogue empty instead of throwing.
  for (const auto& file : std::filesystem::directory_iterator(Assets::Path("art"), unreadable)) {
    if (file.path().extension() == ".png") catalogue[file.path().stem()].path = file.path();
  }
  return catalogue;
}

Catalogue& Art() {
  static Catalogue catalogue = ListArt();
  return catalogue;
}

void ReportMissing(std::string_view name) {
  static std::set<std::string, std::less<>> reported;
  if (reported.emplace(name).second) Log::Error("Missing asset: art/{}", name);
}

}  // namespace

std::shared_ptr<Texture> Sprites::Find(std::string_view name) {
  if (name.empty()) return nullptr;
  if (const auto found = Art().find(name); found != Art().end()) {
    Entry& entry = found->second;
    // A failed load leaves the texture null, so the next call tries the file again.
    if (!entry.texture && (entry.texture = Texture::FromPngFile(entry.path, kArtDensity)))
      entry.texture->name = name;
    if (entry.texture) return entry.texture;
  }
  ReportMissing(name);
  return nullptr;
}

bool Sprites::Has(std::string_view name) { return Art().contains(name); }

std::vector<std::string> Sprites::Names() {
  std::vector<std::string> names;
  for (const auto& [name, entry] : Art()) names.push_back(name);
  return names;
}

void Sprites::Register(const std::string& name, std::shared_ptr<Texture> texture) {
  // A listed name keeps its path, but Find does not open the file while a texture is set.
  Art()[name].texture = std::move(texture);
}

}  // namespace lumen
