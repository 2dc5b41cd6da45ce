#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace lumen {

class Texture;

// The game's art by name: assets/art/**/NAME.svg is found as "NAME", whatever its folder.
class Sprites {
 public:
  // Null for an empty name. An unknown name gives null too, and an error line the first time.
  static std::shared_ptr<Texture> Find(std::string_view name);
  // Asks without logging; for names that come from other players or the backend.
  static bool Has(std::string_view name);
  static std::vector<std::string> Names();
  // Adds or replaces a picture made at run time.
  static void Register(const std::string& name, std::shared_ptr<Texture> texture);
};

}  // namespace lumen
