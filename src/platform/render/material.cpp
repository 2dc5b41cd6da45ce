/*
 * Keeps a colour and textures by name, with the main texture in a field of its own.
 */
#include "platform/render/material.h"

namespace lumen {
namespace {

constexpr const char* kMainTexture = "_MainTex";

}  // namespace

std::shared_ptr<Material> Material::Create(const Color& color, std::shared_ptr<Texture> mainTexture) {
  auto material = std::make_shared<Material>();
  material->color = color;
  material->mainTexture = std::move(mainTexture);
  return material;
}

void Material::SetTexture(const std::string& property, std::shared_ptr<Texture> texture) {
  (property == kMainTexture ? mainTexture : otherTextures_[property]) = std::move(texture);
}

// Looks up with `find`, since indexing would add an empty entry for an unknown name; such a name
// gives null.
std::shared_ptr<Texture> Material::GetTexture(const std::string& property) const {
  if (property == kMainTexture) return mainTexture;
  const auto found = otherTextures_.find(property);
  return found == otherTextures_.end() ? nullptr : found->second;
}

}  // namespace lumen
