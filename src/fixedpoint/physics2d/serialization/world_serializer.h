#pragma once

#include <filesystem>
#include <string>

namespace lumen::Keelson::Physics2D {

class World;

// A world as indented XML. Numbers keep seven digits, so this is a record to look at and not an exact copy.
namespace WorldSerializer {

// Throws std::invalid_argument for a kind of shape that the format does not know.
std::string Serialize(const World& world);
// Also throws std::runtime_error when the file cannot be written.
void Serialize(const World& world, const std::filesystem::path& filename);

}  // namespace WorldSerializer
}  // namespace lumen::Keelson::Physics2D
