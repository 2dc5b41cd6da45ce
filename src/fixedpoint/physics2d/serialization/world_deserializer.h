#pragma once

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string_view>

namespace lumen::Keelson::Physics2D {

class World;

// A text that is not a world's XML.
class XMLFragmentException : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Reads back what Serialize wrote. Masses come from the densities, since the format holds no others, and user
// data comes back as its type name and text.
namespace WorldSerializer {

std::unique_ptr<World> Deserialize(std::string_view xml);
std::unique_ptr<World> DeserializeFile(const std::filesystem::path& filename);

}  // namespace WorldSerializer
}  // namespace lumen::Keelson::Physics2D
