#pragma once

#include <map>
#include <memory>
#include <string>

#include "platform/math/color.h"

namespace lumen {

class Texture;

// A look that several renderers can share by pointer, so that one change recolours them all.
class Material {
 public:
  static std::shared_ptr<Material> Create(const Color& color = Color{1, 1, 1, 1},
                                          std::shared_ptr<Texture> mainTexture = nullptr);
  std::shared_ptr<Material> Copy() const { return std::make_shared<Material>(*this); }

  // "_MainTex" is `mainTexture`. Textures of other names are kept for whoever reads them, and not drawn.
  void SetTexture(const std::string& property, std::shared_ptr<Texture> texture);
  std::shared_ptr<Texture> GetTexture(const std::string& property) const;

  Color color{1, 1, 1, 1};  // "_Color": multiplies the texture
  std::shared_ptr<Texture> mainTexture;

 private:
  std::map<std::string, std::shared_ptr<Texture>> otherTextures_;
};

}  // namespace lumen
